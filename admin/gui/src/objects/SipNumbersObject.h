#pragma once
// The SIP numbers of a connection or a SIP proxy abonent as the property
// panel edits them: a list in the owner's edit buffer, shown to QML as one
// map per number ("value", "defaultNumber"). Every edit emits
// `setModified(true)`, which the owner connects to its own flag.

#include "uirecords/SipNumberData.h"

#include "objects/SipListEdit.h"

#include <QtCore/QObject>
#include <QtCore/QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <vector>

namespace OrvAdmin::Ui
{
class SipNumbersObject : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QVariantList sipValues READ sipValues WRITE setSipValues NOTIFY sipValuesChanged)
    Q_PROPERTY(bool withDefault READ withDefault CONSTANT)

public:
    using List = std::vector<SipNumberData>;
    // The lists, looked up through the owner on every access: `edit` in its
    // edit buffer, `stored` in its entry; null where the owner no longer has
    // them (a missing stored list reads as empty, a missing edit list leaves
    // nothing to edit).
    using EditSource = detail::SipListSources<List>::EditSource;
    using StoredSource = detail::SipListSources<List>::StoredSource;

    // `sipValues` stays empty until the owner's first `resetSipValues`.
    SipNumbersObject(EditSource edit, StoredSource stored, bool withDefault, QObject* parent = nullptr);

    QVariantList sipValues() const { return m_sipValues; }
    bool withDefault() const { return m_withDefault; }

    // Reloads the edit list from the stored one and shows it.
    void resetSipValues();
    // Shows the edit list as it is.
    void rebuildSipValues();
    // Drops the numbers without text; whether the edit list now differs
    // from the stored one.
    bool removeEmptySipValues();

    // Appends an empty number, the default one when it is the first.
    Q_INVOKABLE void addSipValue();
    Q_INVOKABLE void deleteSipValue(int index);
    // Stores the text without showing it again: the edited row keeps its
    // own text.
    Q_INVOKABLE void setSipValue(const QString& text, int index);
    // Makes the number at `index` the only checked one, or clears the marks.
    // An index outside the list changes nothing.
    Q_INVOKABLE void setCheckedNumber(bool checked, int index);

Q_SIGNALS:
    void sipValuesChanged();
    void setModified(bool modified);

public Q_SLOTS:
    // A whole list from QML: maps without "value" and "defaultNumber" are
    // skipped.
    void setSipValues(const QVariantList& values);

private:
    // Shows the edited list and reports the edit.
    void ShowEdited();

    QVariantList m_sipValues;
    detail::SipListSources<List> m_lists;
    const bool m_withDefault;
};
} // namespace OrvAdmin::Ui
