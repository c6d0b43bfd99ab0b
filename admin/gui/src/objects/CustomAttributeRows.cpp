/*
 * Keeps edited attribute rows tied to the ids they were filled for. A refresh carries rows over to
 * the current ids and then replaces `keys`; writing goes ahead only while both id lists agree.
 * Until that refresh, changed definitions therefore block every write.
 */
#include "objects/CustomAttributeRows.h"

#include "qtsupport/QtText.h"
#include "uirecords/CustomAttributeData.h"

#include <algorithm>

namespace OrvAdmin::Ui
{
QStringList CustomAttributeKeys(const IUiDataEditor::CustomAttributeList& attributes)
{
    QStringList keys;
    keys.reserve(static_cast<qsizetype>(attributes.size()));
    for (const CustomAttributeData* attribute : attributes)
        keys.push_back(attribute != nullptr ? attribute->id : QString());
    return keys;
}

bool WriteChangedCustomAttributes(const QStringList& keys, const QStringList& current, const QStringList& rows,
                                  const QStringList& stored, std::map<std::wstring, std::wstring>& values)
{
    if (keys != current)
        return false;
    bool written = false;
    const qsizetype count = std::min(keys.size(), rows.size());
    for (qsizetype i = 0; i < count; ++i)
    {
        // A row past the end of `stored` has nothing to compare with and is written.
        if (i < stored.size() && stored[i] == rows[i])
            continue;
        values[QtCommon::ToStdWString(keys[i])] = QtCommon::ToStdWString(rows[i]);
        written = true;
    }
    return written;
}

QStringList CarryCustomAttributeRows(const QStringList& keys, const QStringList& rows, const QStringList& current,
                                     const QStringList& stored)
{
    QStringList carried = stored;
    if (keys == current)
        return carried;
    const qsizetype count = std::min(current.size(), carried.size());
    for (qsizetype i = 0; i < count; ++i)
    {
        // With keys [a, b], rows [1, 9], current [b, c] and stored [2, 3], b brings its 9 along
        // and c keeps 3, giving [9, 3]. Empty ids are not looked up, since several missing
        // definitions would all match the first.
        const qsizetype before = current[i].isEmpty() ? -1 : keys.indexOf(current[i]);
        if (before >= 0 && before < rows.size())
            carried[i] = rows[before];
    }
    return carried;
}

bool RefreshCustomAttributeRows(QStringList& keys, const QStringList& current, QStringListModel& model,
                                const QStringList& stored)
{
    // Must be taken before `keys` is overwritten below; the carry needs the old keys too.
    const bool renumbered = keys != current;
    const QStringList rows = CarryCustomAttributeRows(keys, model.stringList(), current, stored);
    keys = current;
    if (model.stringList() != rows)
        model.setStringList(rows);
    return renumbered;
}
} // namespace OrvAdmin::Ui
