#pragma once
// What the flat lists over the data manager's entries share: the row
// operations the data manager drives them with, the row count (no rows
// under a row, which a view would take for a tree node) and the signal of
// one entry's row. GUI thread only.

#include <QtCore/QAbstractListModel>
#include <QtCore/QList>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace OrvAdmin::Ui
{
class EntryListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::beginInsertRows;
    using QAbstractListModel::beginRemoveRows;
    using QAbstractListModel::beginResetModel;
    using QAbstractListModel::endInsertRows;
    using QAbstractListModel::endRemoveRows;
    using QAbstractListModel::endResetModel;

protected:
    EntryListModel() = default;

    // The rows of a list of `size` under `parent`.
    static int RowsUnder(const QModelIndex& parent, std::size_t size)
    {
        return parent.isValid() ? 0 : static_cast<int>(size);
    }
    // The entry of a row; null for a row the list does not have.
    template <class Entry>
    static const Entry* EntryAt(const std::vector<Entry*>& entries, int row)
    {
        if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
            return nullptr;
        return entries[static_cast<std::size_t>(row)];
    }
    // dataChanged of the entry's stored row in `roles`; nothing for a row
    // the list does not have.
    void EmitRowChanged(std::uint64_t row, const QList<int>& roles)
    {
        const QModelIndex cell = index(static_cast<int>(row), 0);
        if (cell.isValid())
            Q_EMIT dataChanged(cell, cell, roles);
    }
};
} // namespace OrvAdmin::Ui
