/*
 * Shows the members of the tree's root connection as flat rows, and finds the row of a member by
 * its index within that connection. Entries of other types and members of other connections have
 * no row.
 */
#include "models/IcomConnectionAbonentsTableModel.h"

#include "entries/EntryBase.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"

namespace OrvAdmin::Ui
{
IcomConnectionAbonentsTableModel::IcomConnectionAbonentsTableModel(QObject* parent) : EntryTreeTableModel(parent) {}

IcomConnectionAbonentsTableModel::~IcomConnectionAbonentsTableModel() = default;

void IcomConnectionAbonentsTableModel::setSourceIcomConnectionsTreeModel(IcomConnectionsTreeModel* tree)
{
    SetTree(tree);
    Q_EMIT sourceIcomConnectionsTreeModelChanged();
}

QPersistentModelIndex IcomConnectionAbonentsTableModel::persistentIndexOfEntry(const EntryBase* entry) const
{
    if (Tree() == nullptr || entry == nullptr || entry->type != EntryType::IcomAbonent)
        return {};
    const auto* member = static_cast<const IcomAbonentEntry*>(static_cast<const IntercomBaseEntry*>(entry));
    // Only the root connection's members are rows of this table.
    const QModelIndex root = rootIndex();
    // The tree's index carries an untyped pointer to the `EntryBase` part, so the connection is
    // converted to that base first; the addresses are comparable only then.
    if (!root.isValid() || root.internalPointer() != static_cast<const EntryBase*>(member->connection))
        return {};
    return QPersistentModelIndex(index(static_cast<int>(member->index), 0));
}
} // namespace OrvAdmin::Ui
