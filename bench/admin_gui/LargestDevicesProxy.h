#pragma once
// The views' sort and filter proxy over the device tree of a data manager
// that holds the largest generated configuration, made as the GUI
// controller makes it, with the columns a benchmark measures.

#include "LargestDataManager.h"

#include "models/DevAboSlotSortFilterModel.h"
#include "models/DevAboSlotTreeModel.h"
#include "models/IBaseItemModel.h"

namespace benchsupport
{
struct LargestDevicesProxy
{
    explicit LargestDevicesProxy(const OrvAdmin::Ui::ColumnDescriptors& columns)
    {
        LoadAll(made, Largest());
        OrvAdmin::Ui::DevAboSlotTreeModel& tree = made.manager.DevAboSlotTree();
        tree.SetColumns(columns);
        proxy.setSourceDevAboSlotTreeModel(&tree);
    }
    Manager made;
    OrvAdmin::Ui::DevAboSlotSortFilterModel proxy;
};
} // namespace benchsupport
