#pragma once
// The entries of the rows a device views' proxy shows under a parent, in
// the proxy's order.

#include "entries/EntryBase.h"
#include "models/BaseSortFilterProxyModel.h"

#include <cstddef>
#include <vector>

namespace devabotest
{
inline std::vector<const OrvAdmin::Ui::EntryBase*> ProxyRowEntries(const OrvAdmin::Ui::BaseSortFilterProxyModel& proxy,
                                                                   const QModelIndex& parent = {})
{
    std::vector<const OrvAdmin::Ui::EntryBase*> entries(static_cast<std::size_t>(proxy.rowCount(parent)));
    for (std::size_t row = 0; row < entries.size(); ++row)
        entries[row] = static_cast<const OrvAdmin::Ui::EntryBase*>(
            proxy.mapToSourceDataModel(proxy.index(static_cast<int>(row), 0, parent)).internalPointer());
    return entries;
}
} // namespace devabotest
