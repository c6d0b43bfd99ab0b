#pragma once
// The removal of an entry the manager keeps twice: by id in a map, and in a
// list whose order gives the rows of a model (each entry knows its row).
// Included by the manager's sources only.

#include "datamanager/IntercomDataManager.h"

#include <cstddef>
#include <map>
#include <utility>
#include <vector>

namespace OrvAdmin::Ui
{
template <class Entry>
typename std::map<QString, Entry>::iterator IntercomDataManager::FindEntryToDelete(
    std::map<QString, Entry>& map, const std::vector<Entry*>& list, const QString& id, const char* unknown,
    const char* outOfRow)
{
    const auto at = map.find(id);
    if (KnownOrWarn(at == map.end() ? nullptr : &at->second, id, unknown) == nullptr)
        return at;
    const std::size_t row = at->second.index;
    if (row >= list.size() || list[row] != &at->second)
    {
        ReportDataInconsistency(tr(outOfRow).arg(id));
        return map.end();
    }
    return at;
}

template <class Model, class Entry, class Between>
void IntercomDataManager::RemoveListedEntry(Model& model, std::vector<Entry*>& list, std::map<QString, Entry>& map,
                                            typename std::map<QString, Entry>::iterator at, Between&& between)
{
    const std::size_t row = at->second.index;
    model.beginRemoveRows(QModelIndex(), static_cast<int>(row), static_cast<int>(row));
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(row));
    std::forward<Between>(between)();
    map.erase(at);
    for (std::size_t i = row; i < list.size(); ++i)
        list[i]->index = i;
    model.endRemoveRows();
}
} // namespace OrvAdmin::Ui
