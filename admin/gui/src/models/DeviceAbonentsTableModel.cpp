#include "models/DeviceAbonentsTableModel.h"

#include "entries/EntryBase.h"
#include "qtsupport/UiEnums.h"

namespace OrvAdmin::Ui
{
DeviceAbonentsTableModel::DeviceAbonentsTableModel(QObject* parent) : EntryTreeTableModel(parent) {}

DeviceAbonentsTableModel::~DeviceAbonentsTableModel() = default;

void DeviceAbonentsTableModel::setSourceDevAboSlotTreeModel(DevAboSlotTreeModel* tree)
{
    SetTree(tree);
    Q_EMIT sourceDevAboSlotTreeModelChanged();
}

QPersistentModelIndex DeviceAbonentsTableModel::persistentIndexOfEntry(const EntryBase* entry) const
{
    const DevAboSlotTreeModel* tree = sourceDevAboSlotTreeModel();
    if (tree == nullptr || entry == nullptr || entry->type != EntryType::Abonent)
        return {};
    return QPersistentModelIndex(mapFromSource(tree->IndexOfEntry(entry)));
}
} // namespace OrvAdmin::Ui
