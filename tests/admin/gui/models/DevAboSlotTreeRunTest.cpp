// The device tree under Qt's model tester while a seeded random run drives
// it as the data manager does: devices, abonents, channel pages and free
// slots come and go (renumbered behind an erased one), places join and
// leave the In, Out and Io nodes of slots that show all nodes or only the
// occupied ones (every folding of a slot and a node), the flag is switched,
// an abonent's children are rebuilt, the model is reset. After every step
// the tree equals the rows the entries give by the tree's rules, walked
// side by side, every row's entry gives back its row, and every column of
// some rows shows what the row's entry answers.
//
// The tester aborts the program on a fault it finds; the message handler
// then names the seed and the step (`LiveStepNote`).

#include "models/DevAboTreeSource.h"

#include <QtCore/QByteArray>
#include <QtTest/QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace
{
using namespace devabotest;

const EntryBase* DevAboEntryOf(const QModelIndex& index)
{
    return static_cast<const EntryBase*>(index.internalPointer());
}

// The rows by the tree's rules, from the entries alone.
struct DevAboRefRow
{
    const EntryBase* entry;
    std::vector<DevAboRefRow> children;
};
// An entry without a row of its own and the entry whose row shows it.
using DevAboFolded = std::vector<std::pair<const EntryBase*, const EntryBase*>>;

std::vector<const SlotIoNodeEntry*> DevAboShownNodes(const SlotEntry& slot)
{
    std::vector<const SlotIoNodeEntry*> shown;
    for (const SlotIoNodeEntry* node : {&slot.inNode, &slot.outNode, &slot.ioNode})
        if (!slot.collapsed || !node->slotsInConnection.empty())
            shown.push_back(node);
    return shown;
}

// The node a slot with at most one shown node shows in its row: the shown
// one, else the one of the abonent's direction.
const SlotIoNodeEntry& DevAboFoldedNode(const SlotEntry& slot)
{
    const std::vector<const SlotIoNodeEntry*> shown = DevAboShownNodes(slot);
    if (!shown.empty())
        return *shown.front();
    const std::optional<SignalDirection> direction = slot.abonent->GetDirection();
    if (direction == SignalDirection::Input)
        return slot.inNode;
    if (direction == SignalDirection::Output)
        return slot.outNode;
    return slot.ioNode;
}

std::vector<DevAboRefRow> DevAboPlaceRows(const SlotIoNodeEntry& node, const EntryBase* shownIn,
                                          DevAboFolded& folded)
{
    std::vector<DevAboRefRow> rows;
    if (node.slotsInConnection.size() == 1)
        folded.emplace_back(&node.slotsInConnection.front(), shownIn);
    if (node.slotsInConnection.size() >= 2)
        for (const SlotInConnectionEntry& place : node.slotsInConnection)
            rows.push_back({&place, {}});
    return rows;
}

DevAboRefRow DevAboSlotRow(const SlotEntry& slot, DevAboFolded& folded)
{
    DevAboRefRow row{&slot, {}};
    const std::vector<const SlotIoNodeEntry*> shown = DevAboShownNodes(slot);
    if (shown.size() > 1)
    {
        for (const SlotIoNodeEntry* node : shown)
            row.children.push_back({node, DevAboPlaceRows(*node, node, folded)});
        return row;
    }
    const SlotIoNodeEntry& node = DevAboFoldedNode(slot);
    folded.emplace_back(&node, &slot);
    row.children = DevAboPlaceRows(node, &slot, folded);
    return row;
}

std::vector<DevAboRefRow> DevAboAbonentChildren(const AbonentEntry& abonent, DevAboFolded& folded)
{
    std::vector<DevAboRefRow> rows;
    for (const SlotEntry& slot : abonent.freeSlots)
        rows.push_back(DevAboSlotRow(slot, folded));
    for (const SlotEntry& slot : abonent.channelSlots)
        rows.push_back(DevAboSlotRow(slot, folded));
    return rows;
}

std::vector<DevAboRefRow> DevAboReference(const DevAboTreeSource& source, DevAboFolded& folded)
{
    std::vector<DevAboRefRow> rows;
    for (const DeviceEntry* device : source.GetDevices())
    {
        DevAboRefRow row{device, {}};
        if (device->alwaysOneAbonent)
        {
            if (!device->abonents.empty())
            {
                folded.emplace_back(&device->abonents.front(), device);
                row.children = DevAboAbonentChildren(device->abonents.front(), folded);
            }
        }
        else
            for (const AbonentEntry& abonent : device->abonents)
                row.children.push_back({&abonent, DevAboAbonentChildren(abonent, folded)});
        rows.push_back(std::move(row));
    }
    return rows;
}

// The entry that answers for a row and how far a column's role may be
// passed on from it.
struct DevAboTarget
{
    const IntercomBaseEntry* entry;
    int depth;
};

DevAboTarget DevAboTargetOf(const EntryBase* row)
{
    switch (row->type)
    {
    case EntryType::Device:
    {
        const auto* device = static_cast<const DeviceEntry*>(row);
        if (device->alwaysOneAbonent && !device->abonents.empty())
            return {&device->abonents.front(), 1};
        return {device, 0};
    }
    case EntryType::Slot:
    {
        const auto* slot = static_cast<const SlotEntry*>(row);
        if (slot->abonent->device->isVx616S && slot->selectorLayout)
            return {slot->selectorLayout.get(), 0};
        if (DevAboShownNodes(*slot).size() > 1)
            return {slot, 0};
        const SlotIoNodeEntry& node = DevAboFoldedNode(*slot);
        if (node.slotsInConnection.size() == 1)
            return {&node.slotsInConnection.front(), 2};
        return {&node, 1};
    }
    case EntryType::SlotIoNode:
    {
        const auto* node = static_cast<const SlotIoNodeEntry*>(row);
        if (node->slotsInConnection.size() == 1)
            return {&node->slotsInConnection.front(), 2};
        return {node, 0};
    }
    case EntryType::SlotInConnection:
        return {static_cast<const SlotInConnectionEntry*>(row), 2};
    default:
        return {static_cast<const AbonentEntry*>(row), 0};
    }
}

QVariant DevAboCustomValue(const DevAboTreeSource& source, int n, const EntryBase* entry)
{
    const CustomAttributeItem* item = source.GetDevAboColumnCustomAttributes()[static_cast<std::size_t>(n)];
    const QList<QString>* values = nullptr;
    int position = -1;
    if (entry->type == EntryType::Device)
    {
        values = &static_cast<const DeviceEntry*>(entry)->customAttributeValues;
        position = item->deviceIndex;
    }
    if (entry->type == EntryType::Abonent)
    {
        values = &static_cast<const AbonentEntry*>(entry)->customAttributeValues;
        position = item->abonentIndex;
    }
    if (values == nullptr || position < 0 || position >= values->size())
        return {};
    return values->at(position);
}

// What a cell of the row shows for the display (text) or edit role.
QVariant DevAboExpectedCell(const DevAboTreeSource& source, const EntryBase* row, int columnRole, bool display)
{
    const DevAboTarget target = DevAboTargetOf(row);
    if (columnRole >= static_cast<int>(Role::FirstCustom))
    {
        const int n = columnRole - static_cast<int>(Role::FirstCustom);
        QVariant value = DevAboCustomValue(source, n, target.entry);
        if (value.toString().isEmpty() && target.depth > 0 && target.entry->type == EntryType::Abonent)
            value = DevAboCustomValue(source, n, static_cast<const AbonentEntry*>(target.entry)->device);
        return value.isValid() ? value : QVariant(QString());
    }
    QVariant value = target.entry->GetData(static_cast<unsigned>(columnRole), static_cast<unsigned>(target.depth),
                                           display);
    if (display && !value.isValid())
        return QString();
    return value;
}

class DevAboSlotTreeRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpRunTree(source, model);
    }

    // The model's rows under `parent` against the reference, depth first.
    void Compare(const QModelIndex& parent, const std::vector<DevAboRefRow>& expected,
                 std::vector<std::pair<const EntryBase*, QModelIndex>>& rows)
    {
        ASSERT_EQ(model.rowCount(parent), static_cast<int>(expected.size()));
        // No row beyond the count, also under a row that shows its one place.
        ASSERT_FALSE(model.index(static_cast<int>(expected.size()), 0, parent).isValid());
        const int lastColumn = model.columnCount(parent) - 1;
        for (std::size_t r = 0; r < expected.size(); ++r)
        {
            const int row = static_cast<int>(r);
            const QModelIndex index = model.index(row, 0, parent);
            ASSERT_TRUE(index.isValid()) << row;
            ASSERT_EQ(DevAboEntryOf(index), expected[r].entry) << row;
            ASSERT_EQ(index.row(), row);
            ASSERT_EQ(model.parent(index), parent) << row;
            ASSERT_EQ(model.IndexOfEntry(expected[r].entry), index) << row;
            const QModelIndex last = model.index(row, lastColumn, parent);
            ASSERT_EQ(DevAboEntryOf(last), expected[r].entry);
            ASSERT_EQ(model.parent(last), parent);
            ASSERT_EQ(model.rowCount(last), 0) << "children hang under column 0 only";
            rows.emplace_back(expected[r].entry, index);
            Compare(index, expected[r].children, rows);
        }
    }

    void Check()
    {
        DevAboFolded folded;
        const std::vector<DevAboRefRow> reference = DevAboReference(source, folded);
        std::vector<std::pair<const EntryBase*, QModelIndex>> rows;
        ASSERT_NO_FATAL_FAILURE(Compare(QModelIndex(), reference, rows));
        // An entry shown in another's row gives that row.
        for (const auto& [entry, shownIn] : folded)
            ASSERT_EQ(model.IndexOfEntry(entry), model.IndexOfEntry(shownIn));
        // Some rows, every column.
        for (int sample = 0; sample < 3 && !rows.empty(); ++sample)
        {
            const auto& [entry, index] = rows[changes.Below(rows.size())];
            for (int column = 0; column < model.columnCount(); ++column)
            {
                const QModelIndex cell = model.index(index.row(), column, index.parent());
                const int role = model.getColumnRole(column);
                ASSERT_EQ(model.data(cell, Qt::DisplayRole), DevAboExpectedCell(source, entry, role, true))
                    << column;
                ASSERT_EQ(model.data(cell, Qt::EditRole), DevAboExpectedCell(source, entry, role, false))
                    << column;
            }
            // Roles asked directly pass on without limit.
            const DevAboTarget target = DevAboTargetOf(entry);
            for (const Role role : {Role::TreeTitleOrId, Role::DeviceTitle, Role::AbonentId, Role::SlotName,
                                    Role::SelectorVisualType})
                ASSERT_EQ(model.data(index, static_cast<int>(role)),
                          target.entry->GetData(static_cast<unsigned>(role), std::numeric_limits<unsigned>::max(),
                                                false));
        }
    }

    DevAboTreeSource source;
    DevAboSlotTreeModel model{source};
    std::string step;
    LiveStepNote note{"device tree run", step};
    DevAboRandomChanges changes{source, model, step};

};

TEST_F(DevAboSlotTreeRun, StaysTheTreeTheEntriesGiveThroughEveryChange)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const unsigned seed : {1u, 2u, 3u, 4u})
    {
        changes.rng.seed(seed);
        for (int n = 0; n < 400; ++n)
        {
            step = "seed " + std::to_string(seed) + " step " + std::to_string(n) + ": ";
            if (!changes.Change())
                continue;
            SCOPED_TRACE(step);
            ASSERT_NO_FATAL_FAILURE(Check());
        }
    }
}
} // namespace
