#include "models/IcomConnectionAbonentsTableModel.h"

#include "entries/EntryBase.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/IcomConnectionEntry.h"

namespace OrvAdmin::Ui
{
IcomConnectionAbonentsTableModel::IcomConnectionAbonentsTableModel(QObject* parent) : OrvRootIndexProxyModel(parent) {}

IcomConnectionAbonentsTableModel::~IcomConnectionAbonentsTableModel() = default;

void IcomConnectionAbonentsTableModel::setSourceIcomConnectionsTreeModel(IcomConnectionsTreeModel* tree)
{
    m_tree = tree;
    setSourceModel(tree);
    if (tree != nullptr)
        m_allColumns.setBinding([tree] { return tree->bindableAllColumns().value(); });
    else
    {
        m_allColumns.takeBinding();
        if (!m_allColumns.value().isEmpty())
            m_allColumns.setValue({});
    }
    Q_EMIT sourceIcomConnectionsTreeModelChanged();
}

const ColumnDescriptors& IcomConnectionAbonentsTableModel::getColumnDescriptors() const
{
    static const ColumnDescriptors kNone;
    return m_tree != nullptr ? m_tree->getColumnDescriptors() : kNone;
}

int IcomConnectionAbonentsTableModel::getColumnRole(int column) const
{
    return ColumnRoleAt(getColumnDescriptors(), column);
}

QPersistentModelIndex IcomConnectionAbonentsTableModel::persistentIndexOfEntry(const EntryBase* entry) const
{
    if (m_tree == nullptr || entry == nullptr || entry->type != EntryType::IcomAbonent)
        return {};
    const auto* member = static_cast<const IcomAbonentEntry*>(static_cast<const IntercomBaseEntry*>(entry));
    // Only the root connection's members are rows of this table.
    const QModelIndex root = rootIndex();
    if (!root.isValid() || root.internalPointer() != static_cast<const EntryBase*>(member->connection))
        return {};
    return QPersistentModelIndex(index(static_cast<int>(member->index), 0));
}
} // namespace OrvAdmin::Ui
