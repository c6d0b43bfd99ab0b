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
// then names the seed and the step.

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
        source.AddAttribute(0, 0);
        source.AddAttribute(1, -1);
        source.AddAttribute(-1, 1);
        model.SetColumns(DevAboTreeColumns({QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2")}));
        model.SetRoleNames(DevAboTreeRoleList());
        s_step = &step;
        s_previous = qInstallMessageHandler(&DevAboSlotTreeRun::NameTheStep);
    }
    void TearDown() override
    {
        qInstallMessageHandler(s_previous);
        s_step = nullptr;
    }

    // The tester reports its fault with qFatal: the step is named first.
    static void NameTheStep(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtFatalMsg && s_step != nullptr)
            std::fprintf(stderr, "device tree run, at %s\n", s_step->c_str());
        if (s_previous != nullptr)
            s_previous(type, context, message);
    }

    int Random(int below) { return std::uniform_int_distribution<int>(0, below - 1)(rng); }
    std::size_t Below(std::size_t count) { return static_cast<std::size_t>(Random(static_cast<int>(count))); }
    template <class T> T& Pick(const std::vector<T*>& from) { return *from[Below(from.size())]; }

    std::vector<AbonentEntry*> Abonents(bool pagedOnly = false)
    {
        std::vector<AbonentEntry*> abonents;
        for (DeviceEntry* device : source.GetDevices())
            for (AbonentEntry& abonent : device->abonents)
                if (!pagedOnly || abonent.slotsPerPage != 0)
                    abonents.push_back(&abonent);
        return abonents;
    }
    std::vector<SlotEntry*> Slots()
    {
        std::vector<SlotEntry*> slots;
        for (AbonentEntry* abonent : Abonents())
        {
            for (SlotEntry& slot : abonent->freeSlots)
                slots.push_back(&slot);
            for (SlotEntry& slot : abonent->channelSlots)
                slots.push_back(&slot);
        }
        return slots;
    }

    AbonentData NewAbonentData(UiEnums::DeviceType type)
    {
        AbonentData data = entrytest::MakeAbonent(QStringLiteral("A%1").arg(++made),
                                                  static_cast<UiEnums::AudioIoMode>(Random(4)));
        if (type == UiEnums::DeviceType::DECT)
        {
            AbonentDectSpecificData dect;
            dect.dectUnitType = UiEnums::DectCtrlType::DECT_606M;
            data.specific = dect;
        }
        data.abonentId = QStringLiteral("A%1").arg(made);
        return data;
    }

    void GiveValues(QList<QString>& values)
    {
        values.clear();
        for (int i = 0; i < 2; ++i)
            values.append(Random(3) == 0 ? QString() : QStringLiteral("v%1").arg(Random(100)));
    }

    void AddDevice()
    {
        static const UiEnums::DeviceType kTypes[] = {UiEnums::DeviceType::VX612, UiEnums::DeviceType::VX601,
                                                     UiEnums::DeviceType::VX616S, UiEnums::DeviceType::Desktop,
                                                     UiEnums::DeviceType::Trunk, UiEnums::DeviceType::DECT};
        const UiEnums::DeviceType type = kTypes[Random(6)];
        DeviceData data = type == UiEnums::DeviceType::Desktop
                              ? entrytest::MakeDesktop(QStringLiteral("D%1").arg(++made), 2, 2)
                              : entrytest::MakeDevice(QStringLiteral("D%1").arg(++made), type);
        step += " (type " + std::to_string(static_cast<int>(type)) + ")";
        driver.AddDevice(std::move(data), [this, type](DeviceEntry& device) {
            GiveValues(device.customAttributeValues);
            // A panel comes with its one abonent (and now and then without).
            const int abonents = device.alwaysOneAbonent ? (Random(6) == 0 ? 0 : 1) : Random(3);
            for (int i = 0; i < abonents; ++i)
            {
                AbonentEntry& abonent =
                    device.abonents.emplace_back(device, NewAbonentData(type), device.abonents.size());
                GiveValues(abonent.customAttributeValues);
                FitSelectorLayouts(abonent);
            }
        });
    }

    void FitSelectorLayouts(AbonentEntry& abonent)
    {
        if (!abonent.device->isVx616S)
            return;
        for (SlotEntry& slot : abonent.channelSlots)
            if (!slot.selectorLayout && slot.number % 2 == 0)
                slot.selectorLayout =
                    std::make_unique<SelectorLayoutEntry>(slot, QStringLiteral("L%1").arg(slot.number), QString());
    }

    // One random change; false when it found nothing to change.
    bool Change()
    {
        const std::vector<AbonentEntry*> abonents = Abonents();
        const std::vector<SlotEntry*> slots = Slots();
        const auto& devices = source.GetDevices();
        // The abonent and the slot a change of one of them is made on.
        AbonentEntry* const abonent = abonents.empty() ? nullptr : &Pick(abonents);
        SlotEntry* const slot = slots.empty() ? nullptr : &Pick(slots);
        switch (Random(16))
        {
        case 0:
            if (devices.size() >= 6)
                return false;
            step += "add a device";
            AddDevice();
            return true;
        case 1:
        {
            if (devices.empty())
                return false;
            const std::size_t row = Below(devices.size());
            step += "remove device row " + std::to_string(row);
            driver.RemoveDevice(row);
            return true;
        }
        case 2:
        {
            std::vector<DeviceEntry*> plain;
            for (DeviceEntry* device : devices)
                if (!device->alwaysOneAbonent && device->abonents.size() < 4)
                    plain.push_back(device);
            if (plain.empty())
                return false;
            DeviceEntry& device = Pick(plain);
            step += "add an abonent to device row " + std::to_string(device.index);
            AbonentEntry& abonent = driver.AddAbonent(device, NewAbonentData(device.data.deviceType));
            GiveValues(abonent.customAttributeValues);
            return true;
        }
        case 3:
        {
            std::vector<DeviceEntry*> plain;
            for (DeviceEntry* device : devices)
                if (!device->alwaysOneAbonent && !device->abonents.empty())
                    plain.push_back(device);
            if (plain.empty())
                return false;
            DeviceEntry& device = Pick(plain);
            const std::size_t row = Below(device.abonents.size());
            step += "remove abonent row " + std::to_string(row) + " of device row " + std::to_string(device.index);
            driver.RemoveAbonent(device, row);
            return true;
        }
        case 4:
        case 5:
        {
            const std::vector<AbonentEntry*> paged = Abonents(true);
            if (paged.empty())
                return false;
            AbonentEntry& owner = Pick(paged);
            const std::size_t pages = owner.channelSlots.size() / owner.slotsPerPage;
            if (Random(2) == 0 && pages < 3 && owner.CanAddChannelSlotsPage())
            {
                step += "add a channel page to " + owner.data.abonentId.toStdString();
                driver.AddChannelPage(owner);
                FitSelectorLayouts(owner);
                return true;
            }
            if (pages == 0)
                return false;
            step += "remove the last channel page of " + owner.data.abonentId.toStdString();
            driver.RemoveChannelPage(owner);
            return true;
        }
        case 6:
        case 7:
        {
            // A free slot added at the end, or one leaving from anywhere.
            if (abonent == nullptr)
                return false;
            if (abonent->freeSlots.size() < 5 && (abonent->freeSlots.empty() || Random(2) == 0))
            {
                step += "add a free slot to " + abonent->data.abonentId.toStdString();
                driver.AddFreeSlot(*abonent);
                return true;
            }
            const std::size_t at = Below(abonent->freeSlots.size());
            step += "remove free slot " + std::to_string(at) + " of " + abonent->data.abonentId.toStdString();
            driver.RemoveFreeSlot(*abonent, at);
            return true;
        }
        case 8:
        case 9:
        case 10:
        {
            if (slot == nullptr)
                return false;
            SlotIoNodeEntry* nodes[] = {&slot->inNode, &slot->outNode, &slot->ioNode};
            SlotIoNodeEntry& node = *nodes[Random(3)];
            const std::size_t places = node.slotsInConnection.size();
            step += "slot " + slot->GetId().toStdString() + " node " +
                    std::to_string(static_cast<int>(node.direction)) + " with " + std::to_string(places) +
                    " places, show-only-occupied " + std::to_string(slot->collapsed) + ": ";
            if (places < 4 && (places == 0 || Random(2) == 0))
            {
                step += "a place joins";
                driver.AddPlace(node);
            }
            else
            {
                const std::size_t at = Below(places);
                step += "place " + std::to_string(at) + " leaves";
                driver.RemovePlace(node, at);
            }
            return true;
        }
        case 11:
        case 12:
        {
            if (slot == nullptr)
                return false;
            step += "switch show-only-occupied of slot " + slot->GetId().toStdString();
            driver.SetShowOnlyOccupied(*slot, !slot->collapsed);
            return true;
        }
        case 13:
        {
            if (abonent == nullptr)
                return false;
            step += "rebuild the children of " + abonent->data.abonentId.toStdString();
            model.ResetAbonentChildren(*abonent);
            return true;
        }
        case 14:
        {
            // Values change: every row kind of one abonent reports its
            // changed roles.
            if (abonent == nullptr)
                return false;
            step += "values of " + abonent->data.abonentId.toStdString() + " change";
            const QList<int> roles{static_cast<int>(Role::TreeTitleOrId), static_cast<int>(Role::SlotName)};
            model.OnDeviceEntryChanged(*abonent->device, roles);
            model.OnAbonentEntryChanged(*abonent, roles);
            model.RefreshAbonentRow(*abonent);
            for (auto* list : {&abonent->freeSlots, &abonent->channelSlots})
                for (SlotEntry& each : *list)
                {
                    model.OnSlotEntryChanged(each, roles);
                    model.RefreshSlotRow(each);
                    for (SlotIoNodeEntry* node : {&each.inNode, &each.outNode, &each.ioNode})
                    {
                        model.OnSlotIoNodeEntryChanged(*node, roles);
                        for (SlotInConnectionEntry& place : node->slotsInConnection)
                            model.OnSlotInConnectionEntryChanged(place, roles);
                    }
                }
            return true;
        }
        default:
        {
            // A reload: the columns and names installed again inside the
            // reset, now and then every device dropped.
            step += "reset";
            model.beginResetModel();
            model.SetColumnsInReset(
                DevAboTreeColumns({QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2")}));
            model.SetRoleNamesInReset(DevAboTreeRoleList());
            if (Random(3) == 0)
                source.EraseAllDevices();
            model.endResetModel();
            return true;
        }
        }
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
            const auto& [entry, index] = rows[Below(rows.size())];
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
    DevAboTreeDriver driver{source, model};
    std::mt19937 rng;
    std::string step;
    int made = 0;

    static inline const std::string* s_step = nullptr;
    static inline QtMessageHandler s_previous = nullptr;
};

TEST_F(DevAboSlotTreeRun, StaysTheTreeTheEntriesGiveThroughEveryChange)
{
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    for (const unsigned seed : {1u, 2u, 3u, 4u})
    {
        rng.seed(seed);
        for (int n = 0; n < 400; ++n)
        {
            step = "seed " + std::to_string(seed) + " step " + std::to_string(n) + ": ";
            if (!Change())
                continue;
            SCOPED_TRACE(step);
            ASSERT_NO_FATAL_FAILURE(Check());
        }
    }
}
} // namespace
