#pragma once
// The custom attribute values of an abonent, a device or a group as their
// objects edit them: one model row per attribute, row i belonging to the
// i-th attribute of the editor's list as it stood when the rows were filled.
// The list can change under an open panel (a definition added or removed);
// the rows then no longer line up with the attributes, and nothing of them
// may go out under another attribute's key.

#include "objects/IUiDataEditor.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QStringListModel>

#include <map>
#include <string>

namespace OrvAdmin::Ui
{
// The ids of `attributes` in order; a missing definition gives an empty id.
QStringList CustomAttributeKeys(const IUiDataEditor::CustomAttributeList& attributes);

// Writes each row that differs from the stored value at its place under
// the key it was filled for, while `keys` are still the `current` ones;
// whether it wrote anything.
bool WriteChangedCustomAttributes(const QStringList& keys, const QStringList& current, const QStringList& rows,
                                  const QStringList& stored, std::map<std::wstring, std::wstring>& values);

// The rows an object shows once the entry's values (`stored`, for the
// attributes `current`) are read again: the entry's values while the rows'
// `keys` are still `current`. When the definitions changed, the row of an
// attribute that remains goes along with it (an unapplied edit included)
// and every other row is the entry's value: a definitions change moves the
// values by attribute id without changing one, so an unedited row equals
// the entry's value wherever its attribute went.
QStringList CarryCustomAttributeRows(const QStringList& keys, const QStringList& rows, const QStringList& current,
                                     const QStringList& stored);
// An object's refresh of its rows in `model` by the above; `keys` become
// `current`. Whether the definitions had changed (the object then checks
// whether it is still modified).
bool RefreshCustomAttributeRows(QStringList& keys, const QStringList& current, QStringListModel& model,
                                const QStringList& stored);
} // namespace OrvAdmin::Ui
