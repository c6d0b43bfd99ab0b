#include "models/DeviceAbonentsTableModel.h"

#include "entries/EntryBase.h"
#include "models/DevAboSlotTreeModel.h"
#include "qtsupport/UiEnums.h"

namespace OrvAdmin::Ui
{
DeviceAbonentsTableModel::DeviceAbonentsTableModel(QObject* parent) : OrvRootIndexProxyModel(parent) {}

DeviceAbonentsTableModel::~DeviceAbonentsTableModel() = default;

void DeviceAbonentsTableModel::setSourceDevAboSlotTreeModel(DevAboSlotTreeModel* tree)
{
    m_tree = tree;
    setSourceModel(tree);
    if (tree != nullptr)
        m_allColumns.setBinding([tree = QPointer<DevAboSlotTreeModel>(tree)] {
            return tree ? tree->allColumns() : QVariantList();
        });
    else
    {
        m_allColumns.takeBinding();
        if (!m_allColumns.value().isEmpty())
            m_allColumns = QVariantList();
    }
    Q_EMIT sourceDevAboSlotTreeModelChanged();
}

const ColumnDescriptors& DeviceAbonentsTableModel::getColumnDescriptors() const
{
    static const ColumnDescriptors kNone;
    return m_tree ? m_tree->getColumnDescriptors() : kNone;
}

int DeviceAbonentsTableModel::getColumnRole(int column) const
{
    return ColumnRoleAt(getColumnDescriptors(), column);
}

QPersistentModelIndex DeviceAbonentsTableModel::persistentIndexOfEntry(const EntryBase* entry) const
{
    if (!m_tree || entry == nullptr || entry->type != EntryType::Abonent)
        return {};
    return QPersistentModelIndex(mapFromSource(m_tree->IndexOfEntry(entry)));
}
} // namespace OrvAdmin::Ui
