/*
 * Presents devices, their abonents, slots, slot nodes and places in connections as one Qt tree
 * whose indexes carry the address of the row's entry. Levels that offer no choice are folded into
 * the row above, and ChildOf, ChildCount, parent and IndexOfEntry have to apply the same folds.
 * data() picks the entry that answers for a folded row and limits how far it may ask its owners.
 * The Begin and End methods bracket a change to the entries: Begin works from the counts before
 * it, End runs after it, and a few member flags carry the state between the two.
 */
#include "models/DevAboSlotTreeModel.h"

#include "entries/AbonentEntry.h"
#include "entries/EntryCasts.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/SelectorLayoutEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "objects/IDeviceDataSource.h"
#include "uirecords/CustomAttributeItem.h"

#include <QtCore/QSet>

#include <initializer_list>
#include <limits>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
// The role sets below take these roles as numeric ranges, 302 to 311 for the devices table and 303
// to 309 for sorting. A renumbering that moves an end stops the build instead of changing a
// table's columns unnoticed.
static_assert(static_cast<int>(Role::DeviceConnectionState) == 302 && static_cast<int>(Role::DeviceMacAddr2) == 311);
static_assert(static_cast<int>(Role::DeviceConnectionStateA1) == 303 &&
              static_cast<int>(Role::DeviceServerRtpPort) == 309);

// A role from here on stands for a custom attribute: kFirstCustom + n is the attribute at position
// n of m_customAttributes.
constexpr int kFirstCustom = static_cast<int>(Role::FirstCustom);

// Every index carries its row's entry, as its `EntryBase` (entries have
// several bases).
const EntryBase* EntryOf(const QModelIndex& index) { return static_cast<const EntryBase*>(index.internalPointer()); }
// The conversion to `EntryBase` has to happen before the address becomes a `void*`. With several
// bases the address of the derived object may differ, and EntryOf casts back to `EntryBase`
// without any adjustment.
const void* Pointer(const EntryBase* entry) { return entry; }

// An unchecked downcast: the caller must already know the kind, usually from a switch on
// `entry->type`.
template <class T> const T& As(const EntryBase* entry) { return *static_cast<const T*>(entry); }

// The kinds of the tree's rows, all intercom entries; null for another.
const IntercomBaseEntry* RowEntry(const EntryBase* entry)
{
    if (entry == nullptr)
        return nullptr;
    switch (entry->type)
    {
    case EntryType::Device:
        return &As<DeviceEntry>(entry);
    case EntryType::Abonent:
        return &As<AbonentEntry>(entry);
    case EntryType::Slot:
        return &As<SlotEntry>(entry);
    case EntryType::SlotIoNode:
        return &As<SlotIoNodeEntry>(entry);
    case EntryType::SlotInConnection:
        return &As<SlotInConnectionEntry>(entry);
    default:
        return nullptr;
    }
}

// The abonent a device shows in its own row; null for a device that shows
// its abonents as rows, and for one of the kind that holds no abonent.
const AbonentEntry* MergedAbonent(const DeviceEntry& device)
{
    return device.alwaysOneAbonent && !device.abonents.empty() ? &device.abonents.front() : nullptr;
}

// Compares addresses, so the abonent must be the element in its device's own list, not a copy.
// That membership is also what keeps front() off an empty list.
bool IsMerged(const AbonentEntry& abonent)
{
    return abonent.device->alwaysOneAbonent && &abonent.device->abonents.front() == &abonent;
}

// A device shown as one row shows its first abonent only; the others (a
// server may still list more) have no row, nor have their slots.
bool HasRow(const AbonentEntry& abonent)
{
    return !abonent.device->alwaysOneAbonent || IsMerged(abonent);
}

// Whether the entry's rows are in the tree: a slot, node or place of an
// abonent without a row is not, and nothing of it may be signalled (a view's
// filter would map it below a row that does not hold it).
bool InTree(const EntryBase* entry)
{
    // Where no abonent is found there is nothing that could be left without a row, so the entry
    // counts as in the tree.
    const AbonentEntry* abonent = ToAbonentEntry(entry, true);
    return abonent == nullptr || HasRow(*abonent);
}

// Free slots come first and channel slots follow, each numbered within its own list: with 3 free
// slots, channel slot 2 is in row 5. Adding or removing a free slot therefore shifts all the
// channel rows. ChildOf does the reverse mapping and has to keep the same order.
int SlotRow(const SlotEntry& slot)
{
    const std::uint64_t row =
        slot.slotType == SlotType::Free ? slot.number : slot.abonent->freeSlots.size() + slot.number;
    return static_cast<int>(row);
}

// With the slot's show-only-occupied flag, a node is shown while it has a
// place; without it, always.
bool IsShown(const SlotIoNodeEntry& node) { return !node.GetSlot()->collapsed || node.HasConnections(); }

// The shown nodes before `node` in the order In, Out, Io: its row among them
// (for a node not yet shown, the row it will have once it is).
int NodesShownBefore(const SlotIoNodeEntry& node)
{
    // In a slot that shows only occupied nodes, with places in Out and Io but none in In, Out gets
    // row 0 and Io row 1. In would get row 0 as well, the row it takes once it has a place.
    const SlotEntry& slot = *node.GetSlot();
    int shown = 0;
    for (const SlotIoNodeEntry* other : {&slot.inNode, &slot.outNode, &slot.ioNode})
    {
        // The loop stops before counting the node itself, which is why the answer does not depend
        // on whether that node is shown yet.
        if (other == &node)
            break;
        shown += IsShown(*other) ? 1 : 0;
    }
    return shown;
}

int PlaceCount(const SlotIoNodeEntry& node) { return static_cast<int>(node.slotsInConnection.size()); }

// A single place shows in the row of its node (or slot): only two or more
// are rows.
int PlaceRows(const SlotIoNodeEntry& node)
{
    const int places = PlaceCount(node);
    return places >= 2 ? places : 0;
}

// A role without a case here, a custom attribute's included, is drawn as text.
VisualType VisualTypeOf(int columnRole)
{
    switch (static_cast<Role>(columnRole))
    {
    case Role::VuIndicator:
        return VisualType::VuIndicator;
    case Role::Status:
        return VisualType::StatusIcons;
    case Role::RtpState:
        return VisualType::RtpState;
    case Role::DeviceConnectionStateA1:
    case Role::DeviceConnectionStateA2:
    case Role::DeviceConnectionStateB1:
    case Role::DeviceConnectionStateB2:
        return VisualType::ConnectionState;
    case Role::DeviceDiagTestState:
        return VisualType::DiagnosticTestState;
    default:
        return VisualType::Text;
    }
}

using RoleSet = QSet<int>;

// The range is inclusive at both ends. `Role::First` as its start, the default, means no range at
// all.
RoleSet MakeRoleSet(std::initializer_list<Role> roles, Role rangeFirst = Role::First, Role rangeLast = Role::First)
{
    RoleSet set;
    for (const Role role : roles)
        set.insert(static_cast<int>(role));
    for (int role = static_cast<int>(rangeFirst); role <= static_cast<int>(rangeLast) && rangeFirst != Role::First;
         ++role)
        set.insert(role);
    return set;
}

// This set lists what is left out, while the table sets below list what is shown. A new role or
// custom attribute thus appears in the tree by itself, but in a table only once it is listed or,
// for an attribute, has a position there.
const RoleSet& RolesLeftOutOfTree()
{
    static const RoleSet roles = MakeRoleSet(
        {Role::DeviceId, Role::DeviceEnabled, Role::AbonentId, Role::AbonentTitle, Role::DeviceDiagTestState});
    return roles;
}

// The range at the end adds roles 302 to 311 to those listed.
const RoleSet& DevicesTableRoles()
{
    static const RoleSet roles = MakeRoleSet(
        {Role::ChannelInGain, Role::ChannelOutGain, Role::VuIndicator, Role::Comment, Role::TreeTitleOrId,
         Role::TreeType, Role::RtpState, Role::DeviceId, Role::DeviceAbonentsCount, Role::DeviceEnabled,
         Role::DeviceError, Role::DeviceSoftVersion, Role::DeviceVersion, Role::DeviceFPVersion,
         Role::DeviceUseOwnRtpQueueParams, Role::DeviceVx6xxCurrentPage, Role::DeviceVx6xxUseScreensaver,
         Role::DeviceVx612UseHeadset, Role::DeviceVx612HideMissedCallTime, Role::DeviceVx612AllowChangeIoDevice,
         Role::DeviceDiagTestState},
        Role::DeviceConnectionState, Role::DeviceMacAddr2);
    return roles;
}

const RoleSet& AbonentsTableRoles()
{
    static const RoleSet roles =
        MakeRoleSet({Role::VuIndicator, Role::Enabled, Role::TreeTitleOrId, Role::TreeType, Role::DeviceAbonentsCount,
                     Role::AbonentId, Role::AbonentInGain, Role::AbonentOutGain, Role::AbonentGlobalAutoMuteEnabled,
                     Role::AbonentMatrixGroupName});
    return roles;
}

// The range is narrower than that of the devices table: DeviceConnectionState (302) and
// DeviceMacAddr2 (311) can be columns there but do not sort.
const RoleSet& SortableRoles()
{
    static const RoleSet roles = MakeRoleSet(
        {Role::Id, Role::Comment, Role::Enabled, Role::TreeId, Role::TreeTitleOrId, Role::TreeType, Role::Status,
         Role::DeviceId, Role::DeviceTitle, Role::DeviceEnabled, Role::DeviceType, Role::DeviceSoftVersion,
         Role::DeviceUseOwnRtpQueueParams, Role::DeviceVx6xxUseScreensaver, Role::DeviceVx612UseHeadset,
         Role::AbonentId, Role::AbonentEnabled, Role::AbonentTitle, Role::AbonentTitleOrId,
         Role::AbonentGlobalAutoMuteEnabled, Role::SlotName, Role::IcomConnectionType,
         Role::IcomConnectionAutoMuteEnabled},
        Role::DeviceConnectionStateA1, Role::DeviceServerRtpPort);
    return roles;
}

// A table offers a custom attribute's column when the attribute has values
// for the table's kind.
bool UsedInTable(const std::vector<const CustomAttributeItem*>& attributes, int role, const RoleSet& roles,
                 int CustomAttributeItem::*position)
{
    // `position` selects the attribute's deviceIndex or abonentIndex, so one function serves both
    // tables. Fixed roles are decided by the set alone.
    if (role < kFirstCustom)
        return roles.contains(role);
    // Role kFirstCustom + 2 asks attribute 2. A number past the list, a null item or a position of
    // -1 leaves the column out of the table.
    const auto n = static_cast<std::size_t>(role - kFirstCustom);
    return n < attributes.size() && attributes[n] != nullptr && attributes[n]->*position != -1;
}

// Delegation depth -1 lets an entry pass a role on to its owners without
// limit.
unsigned int LevelsUp(int depth)
{
    return depth < 0 ? std::numeric_limits<unsigned int>::max() : static_cast<unsigned int>(depth);
}
} // namespace

// The source is asked again later, for lookups by id, so it has to live as long as the model.
DevAboSlotTreeModel::DevAboSlotTreeModel(const IDeviceDataSource& source, QObject* parent)
    : EntryTreeModel(parent),
      m_source(source),
      m_devices(source.GetDevices()),
      m_customAttributes(source.GetDevAboColumnCustomAttributes())
{
}

DevAboSlotTreeModel::~DevAboSlotTreeModel() = default;

// ---------------------------------------------------------------------------
// Rows

QModelIndex DevAboSlotTreeModel::DeviceIndex(const DeviceEntry& device, int column) const
{
    // The row is taken from `device.index` unchecked, so that number must be the device's position
    // in m_devices.
    return createIndex(static_cast<int>(device.index), column, Pointer(&device));
}

QModelIndex DevAboSlotTreeModel::AbonentIndex(const AbonentEntry& abonent, int column) const
{
    // A merged abonent's index is its device's and carries the device's address. Code that reads
    // the entry back gets the device, and hiding the children of such an abonent hides those of
    // the device's row.
    if (IsMerged(abonent))
        return DeviceIndex(*abonent.device, column);
    return createIndex(static_cast<int>(abonent.index), column, Pointer(&abonent));
}

QModelIndex DevAboSlotTreeModel::SlotIndex(const SlotEntry& slot, int column) const
{
    return createIndex(SlotRow(slot), column, Pointer(&slot));
}

QModelIndex DevAboSlotTreeModel::NodeIndex(const SlotIoNodeEntry& node, int column) const
{
    // With more than one node in use each shown node has its own row. Otherwise the slot's row
    // stands for its main node, and any other node has no index. Callers must expect an invalid
    // index.
    const SlotEntry& slot = *node.GetSlot();
    if (slot.CountConnectedIoNodes() > 1)
        return IsShown(node) ? createIndex(NodesShownBefore(node), column, Pointer(&node)) : QModelIndex();
    return slot.GetMainIoNode() == &node ? SlotIndex(slot, column) : QModelIndex();
}

// Finds a child by going down through folded levels, which get no index of their own. Under a
// device that shows its abonent, row 1 is that abonent's second slot; under a slot that shows its
// node, the rows are the node's places. `row` must not be negative, which index() checks.
QModelIndex DevAboSlotTreeModel::ChildOf(const EntryBase* parent, int row, int column) const
{
    // Between HideChildren and ShowChildren this parent reports no children, although its entries
    // still exist, so that views see the same state the row signals announced.
    if (parent == m_childrenHidden)
        return {};
    switch (parent->type)
    {
    case EntryType::Device:
    {
        const auto& device = As<DeviceEntry>(parent);
        if (device.alwaysOneAbonent)
        {
            const AbonentEntry* merged = MergedAbonent(device);
            return merged != nullptr ? ChildOf(merged, row, column) : QModelIndex();
        }
        if (static_cast<std::size_t>(row) >= device.abonents.size())
            return {};
        return createIndex(row, column, Pointer(&device.abonents[static_cast<std::size_t>(row)]));
    }
    case EntryType::Abonent:
    {
        const auto& abonent = As<AbonentEntry>(parent);
        const auto at = static_cast<std::size_t>(row);
        // The reverse of SlotRow: with 3 free slots, row 5 is channelSlots[2], and a row past both
        // lists gives an invalid index.
        if (at < abonent.freeSlots.size())
            return createIndex(row, column, Pointer(&abonent.freeSlots[at]));
        if (at - abonent.freeSlots.size() < abonent.channelSlots.size())
            return createIndex(row, column, Pointer(&abonent.channelSlots[at - abonent.freeSlots.size()]));
        return {};
    }
    case EntryType::Slot:
    {
        const auto& slot = As<SlotEntry>(parent);
        // A slot with a main node passes the question on to it, so that node never appears as a
        // row. Only a slot without one has nodes as children.
        if (const SlotIoNodeEntry* merged = slot.GetMainIoNode())
            return ChildOf(merged, row, column);
        const SlotIoNodeEntry* node = slot.GetShownIoNode(static_cast<std::uint64_t>(row));
        return node != nullptr ? createIndex(row, column, Pointer(node)) : QModelIndex();
    }
    case EntryType::SlotIoNode:
    {
        // A single place has no row of its own: its node's row shows it.
        const auto& node = As<SlotIoNodeEntry>(parent);
        if (row >= PlaceRows(node))
            return {};
        return createIndex(row, column, Pointer(&node.slotsInConnection[static_cast<std::size_t>(row)]));
    }
    default:
        return {};
    }
}

// Takes the same folds as ChildOf. A count larger than what ChildOf can answer would have views
// ask for rows that get an invalid index.
int DevAboSlotTreeModel::ChildCount(const EntryBase* parent) const
{
    if (parent == m_childrenHidden)
        return 0;
    switch (parent->type)
    {
    case EntryType::Device:
    {
        const auto& device = As<DeviceEntry>(parent);
        if (device.alwaysOneAbonent)
        {
            const AbonentEntry* merged = MergedAbonent(device);
            return merged != nullptr ? ChildCount(merged) : 0;
        }
        return static_cast<int>(device.abonents.size());
    }
    case EntryType::Abonent:
        // This count has to equal the free and channel slots together, since those are the rows
        // ChildOf hands out.
        return static_cast<int>(As<AbonentEntry>(parent).GetSlotsCount());
    case EntryType::Slot:
    {
        const auto& slot = As<SlotEntry>(parent);
        if (const SlotIoNodeEntry* merged = slot.GetMainIoNode())
            return ChildCount(merged);
        return slot.CountConnectedIoNodes();
    }
    case EntryType::SlotIoNode:
        return PlaceRows(As<SlotIoNodeEntry>(parent));
    default:
        return 0;
    }
}

QModelIndex DevAboSlotTreeModel::index(int row, int column, const QModelIndex& parent) const
{
    // Without columns no index exists at all, not even for a device; code that makes indexes
    // directly has to check this itself.
    if (row < 0 || column < 0 || column >= columnCount())
        return {};
    if (!parent.isValid())
    {
        if (static_cast<std::size_t>(row) >= m_devices.size())
            return {};
        return DeviceIndex(*m_devices[static_cast<std::size_t>(row)], column);
    }
    // Children hang from column 0 only. The model is compared before the entry is read, because
    // another model's internal pointer means something else.
    if (parent.model() != this || parent.column() != 0 || EntryOf(parent) == nullptr)
        return {};
    return ChildOf(EntryOf(parent), row, column);
}

int DevAboSlotTreeModel::rowCount(const QModelIndex& parent) const
{
    if (!parent.isValid())
        return static_cast<int>(m_devices.size());
    // These are the guards of index(), so that a parent which reports rows also gives indexes for
    // them.
    if (parent.model() != this || parent.column() != 0 || EntryOf(parent) == nullptr)
        return 0;
    return ChildCount(EntryOf(parent));
}

QModelIndex DevAboSlotTreeModel::parent(const QModelIndex& child) const
{
    // The parent is found from the entry's owner alone. Each case returns the row that shows the
    // owner, which for a slot of a merged abonent is the device's row.
    const EntryBase* entry = child.isValid() ? EntryOf(child) : nullptr;
    if (entry == nullptr)
        return {};
    switch (entry->type)
    {
    case EntryType::Abonent:
        return DeviceIndex(*As<AbonentEntry>(entry).device);
    case EntryType::Slot:
        return AbonentIndex(*As<SlotEntry>(entry).abonent);
    case EntryType::SlotIoNode:
    {
        const SlotEntry& slot = *As<SlotIoNodeEntry>(entry).GetSlot();
        // The node the slot shows lies in the slot's row, among the slot's
        // siblings.
        return slot.GetMainIoNode() == entry ? AbonentIndex(*slot.abonent) : SlotIndex(slot);
    }
    case EntryType::SlotInConnection:
    {
        const SlotIoNodeEntry& node = *As<SlotInConnectionEntry>(entry).ioNode;
        // A single place is shown in its node's row, so its parent is that row's parent. Asking
        // again through NodeIndex also covers a node that is itself folded into its slot.
        if (PlaceCount(node) == 1)
            return parent(NodeIndex(node));
        return NodeIndex(node);
    }
    default:
        return {};
    }
}

QModelIndex DevAboSlotTreeModel::IndexOfEntry(const EntryBase* entry) const
{
    if (entry == nullptr || columnCount() == 0)
        return {};
    // Only an entry of a device in the list is in the tree.
    const DeviceEntry* device = ToDeviceEntry(entry, true);
    // Being in range is not enough: the device at that position must be this very one. An entry of
    // a device that has left the list, or whose number now belongs to another, gets an invalid
    // index.
    if (device == nullptr || device->index >= m_devices.size() || m_devices[device->index] != device ||
        !InTree(entry))
        return {};
    switch (entry->type)
    {
    case EntryType::Device:
        return DeviceIndex(*device);
    case EntryType::Abonent:
        return AbonentIndex(As<AbonentEntry>(entry));
    case EntryType::Slot:
        return SlotIndex(As<SlotEntry>(entry));
    case EntryType::SlotIoNode:
        return NodeIndex(As<SlotIoNodeEntry>(entry));
    case EntryType::SlotInConnection:
    {
        const auto& connection = As<SlotInConnectionEntry>(entry);
        // A single place resolves to its node's row, which may in turn be the slot's row.
        if (PlaceCount(*connection.ioNode) == 1)
            return NodeIndex(*connection.ioNode);
        return createIndex(static_cast<int>(connection.number), 0, Pointer(&connection));
    }
    default:
        return {};
    }
}

QPersistentModelIndex DevAboSlotTreeModel::persistentIndexOfEntry(const EntryBase* entry) const
{
    // Qt moves a persistent index along with signalled insertions and removals and makes it
    // invalid when its row goes. It follows its entry only as long as row changes are announced by
    // the Begin and End methods.
    return QPersistentModelIndex(IndexOfEntry(entry));
}

QPersistentModelIndex DevAboSlotTreeModel::GetAbonentPersistentModelIndex(const QString& abonentId) const
{
    // For an abonent shown in its device's row this is the device's index.
    return persistentIndexOfEntry(m_source.FindAbonent(abonentId));
}

QPersistentModelIndex DevAboSlotTreeModel::getDevicePersistentModelIndex(const QString& deviceId) const
{
    return persistentIndexOfEntry(m_source.FindDevice(deviceId));
}

// ---------------------------------------------------------------------------
// Cells

QVariant DevAboSlotTreeModel::CustomAttributeValue(int n, const EntryBase* entry) const
{
    // An attribute's column number and its place in an entry's values are two different positions.
    // Attribute 2 with an abonentIndex of 0 is read from the first value of an abonent, and with a
    // deviceIndex of -1 it has no value on a device.
    if (n < 0 || static_cast<std::size_t>(n) >= m_customAttributes.size() || entry == nullptr)
        return {};
    const CustomAttributeItem* item = m_customAttributes[static_cast<std::size_t>(n)];
    if (item == nullptr)
        return {};
    const QList<QString>* values = nullptr;
    int position = -1;
    if (entry->type == EntryType::Device)
    {
        values = &As<DeviceEntry>(entry).customAttributeValues;
        position = item->deviceIndex;
    }
    else if (entry->type == EntryType::Abonent)
    {
        values = &As<AbonentEntry>(entry).customAttributeValues;
        position = item->abonentIndex;
    }
    // Entries other than devices and abonents have no values, and a list too short for the
    // position counts as no value.
    if (values == nullptr || position < 0 || position >= values->size())
        return {};
    return QVariant(values->at(position));
}

bool DevAboSlotTreeModel::IsEditableCell(const QModelIndex& index) const
{
    const EntryBase* entry = index.isValid() ? EntryOf(index) : nullptr;
    if (entry == nullptr)
        return false;
    // The row's own entry decides, not the one folded into it. In the row of a device that shows
    // its abonent, the DeviceTitle column is editable and the AbonentTitle column is not.
    const int role = getColumnRole(index.column());
    return (entry->type == EntryType::Device && role == static_cast<int>(Role::DeviceTitle)) ||
           (entry->type == EntryType::Abonent && role == static_cast<int>(Role::AbonentTitle));
}

QVariant DevAboSlotTreeModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this)
        return {};
    const bool display = role == Qt::DisplayRole;
    // The display and edit roles show the column's role; any other role is
    // asked as it is.
    const bool byColumn = display || role == Qt::EditRole;
    const int columnRole = getColumnRole(index.column());
    const int asked = byColumn ? columnRole : role;
    // Only display and edit need a column that has a role; a role asked by its own number is
    // answered in any column.
    if (byColumn && columnRole <= static_cast<int>(Role::First))
        return {};
    const EntryBase* entry = EntryOf(index);
    const IntercomBaseEntry* row = RowEntry(entry);
    if (row == nullptr)
        return {};

    // These roles are answered for the row itself, before any folding: EntryPtr gives the device's
    // address even where the row shows its abonent.
    switch (static_cast<Role>(asked))
    {
    case Role::VisualType:
        return static_cast<int>(VisualTypeOf(columnRole));
    case Role::EntryPtr:
        return QVariant::fromValue<qulonglong>(EntryAddress(entry));
    case Role::IcomPartnerEntryPtr:
    {
        // A row without a partner answers 0, not an invalid value.
        const IcomAbonentEntry* member = ToIcomAbonentEntry(entry, true);
        const IcomAbonentEntry* partner = member != nullptr ? member->GetPartner() : nullptr;
        return QVariant::fromValue<qulonglong>(partner != nullptr ? EntryAddress(partner) : 0);
    }
    case Role::Editable:
        return IsEditableCell(index);
    default:
        break;
    }

    // The entry that answers for the row, and how far it may pass a role on
    // to its owners: a column's role only as far as the folded levels reach.
    const int baseDepth = byColumn ? 0 : -1;
    // For a column the limit is the number of owners that may help out, for example 1 from a
    // merged abonent to its device, or 2 from a place to its node and slot. Further owners stay
    // silent, so their values do not repeat in the rows below. A role asked by number has no
    // limit.
    const auto depth = [byColumn](int levels) { return byColumn ? levels : -1; };
    const IntercomBaseEntry* target = row;
    int levels = baseDepth;
    switch (entry->type)
    {
    case EntryType::Device:
        if (const AbonentEntry* merged = MergedAbonent(As<DeviceEntry>(entry)))
        {
            target = merged;
            levels = depth(1);
        }
        break;
    case EntryType::Slot:
    {
        const auto& slot = As<SlotEntry>(entry);
        // The selector layout comes before any node on such a device. For a column its depth stays
        // 0, so the slot and its owners are not asked.
        if (slot.abonent->device->isVx616S && slot.selectorLayout)
            target = slot.selectorLayout.get();
        else if (const SlotIoNodeEntry* node = slot.GetMainIoNode())
        {
            // The folds add up: a slot whose one node has a single place answers from that place,
            // two levels down.
            if (const SlotInConnectionEntry* single = node->GetSingleSlotInConnection())
            {
                target = single;
                levels = depth(2);
            }
            else
            {
                target = node;
                levels = depth(1);
            }
        }
        break;
    }
    case EntryType::SlotIoNode:
        if (const SlotInConnectionEntry* single = As<SlotIoNodeEntry>(entry).GetSingleSlotInConnection())
        {
            target = single;
            levels = depth(2);
        }
        break;
    case EntryType::SlotInConnection:
        levels = depth(2);
        break;
    default:
        break;
    }

    QVariant value;
    if (asked >= kFirstCustom)
    {
        // Custom attributes always answer text; a folded abonent's missing
        // value is its device's.
        value = CustomAttributeValue(asked - kFirstCustom, target);
        // A positive depth on an abonent occurs only for a column's cell in a device row that
        // shows its abonent. If the abonent has no text for the attribute, the device's text fills
        // the cell.
        if ((!value.isValid() || value.toString().isEmpty()) && levels > 0 && target->type == EntryType::Abonent)
            value = CustomAttributeValue(asked - kFirstCustom, static_cast<const AbonentEntry*>(target)->device);
        return value.isValid() ? value : QVariant(QStringLiteral(""));
    }
    // The cast below would turn a negative role into a very large one.
    if (asked < 0)
        return {};
    value = target->GetData(static_cast<unsigned int>(asked), LevelsUp(levels), display);
    // Only the display role replaces a missing value with empty text; an edit or any other role
    // gets the invalid value and can tell the two apart.
    if (display && !value.isValid())
        return QVariant(QStringLiteral(""));
    return value;
}

Qt::ItemFlags DevAboSlotTreeModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags result = QAbstractItemModel::flags(index);
    if (IsEditableCell(index))
        result |= Qt::ItemIsEditable;
    return result;
}

bool DevAboSlotTreeModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid() || index.model() != this || !HasEditHandler())
        return false;
    // Indexes hold their entries as const, while sending an edit takes a mutable one.
    auto* entry = const_cast<EntryBase*>(EntryOf(index));
    if (entry == nullptr)
        return false;
    // A negative answer means that this cell and role name nothing to edit, and nothing is sent.
    const int target = EditedRole(index, role);
    if (target < 0)
        return false;
    // The entry changes only when the server's notification arrives; the
    // answer says whether the change was sent.
    return SendEdit(*entry, value, target);
}

// ---------------------------------------------------------------------------
// Role tables

bool DevAboSlotTreeModel::roleIsUsedInDevAboSlotTree(int role) const { return !RolesLeftOutOfTree().contains(role); }

bool DevAboSlotTreeModel::roleIsUsedInDevicesTable(int role) const
{
    return UsedInTable(m_customAttributes, role, DevicesTableRoles(), &CustomAttributeItem::deviceIndex);
}

bool DevAboSlotTreeModel::roleIsUsedInAbonentsTable(int role) const
{
    return UsedInTable(m_customAttributes, role, AbonentsTableRoles(), &CustomAttributeItem::abonentIndex);
}

bool DevAboSlotTreeModel::sortingEnabledForRole(int role) const
{
    // Custom attribute columns sort without being listed.
    return role >= kFirstCustom || SortableRoles().contains(role);
}

bool DevAboSlotTreeModel::exportToCsv(const QString& url_file_name)
{
    // The tree is passed twice: once for its lock, once as the model whose top-level rows are
    // written.
    return !url_file_name.isEmpty() && WriteCsvFile(*this, url_file_name, this);
}

void DevAboSlotTreeModel::AddColumnFlags(QVariantMap& column, int role) const
{
    column.insert(QStringLiteral("usedInDevAboSlotTree"), roleIsUsedInDevAboSlotTree(role));
    column.insert(QStringLiteral("usedInDevicesTable"), roleIsUsedInDevicesTable(role));
    column.insert(QStringLiteral("usedInAbonentsTable"), roleIsUsedInAbonentsTable(role));
    column.insert(QStringLiteral("sortingEnabled"), sortingEnabledForRole(role));
}

void DevAboSlotTreeModel::AddFixedRoleNames(QHash<int, QByteArray>& names) const
{
    names.insert(Qt::DisplayRole, QByteArrayLiteral("display"));
    names.insert(Qt::EditRole, QByteArrayLiteral("edit"));
    names.insert(Qt::DecorationRole, QByteArrayLiteral("decoration"));
    AddRoleName(names, static_cast<int>(Role::VisualType));
}

// ---------------------------------------------------------------------------
// Value changes

void DevAboSlotTreeModel::OnDeviceEntryChanged(DeviceEntry& device, const QList<int>& roles)
{
    EmitRowDataChanged(&device, static_cast<int>(device.index), roles);
    // A change of a merged abonent arrives here too, so deviceChanged can carry abonent roles.
    Q_EMIT deviceChanged(&device, roles);
}

void DevAboSlotTreeModel::OnAbonentEntryChanged(AbonentEntry& abonent, const QList<int>& roles)
{
    if (!HasRow(abonent))
        return;
    if (IsMerged(abonent))
    {
        OnDeviceEntryChanged(*abonent.device, roles);
        return;
    }
    EmitRowDataChanged(&abonent, static_cast<int>(abonent.index), roles);
}

void DevAboSlotTreeModel::OnSlotEntryChanged(SlotEntry& slot, const QList<int>& roles)
{
    if (HasRow(*slot.abonent))
        EmitRowDataChanged(&slot, SlotRow(slot), roles);
}

void DevAboSlotTreeModel::OnAbonentSlotsChanged(AbonentEntry& abonent, const QList<int>& roles)
{
    // All slots go out as one range: with 2 free and 3 channel slots it is rows 0 to 4. If one
    // list is empty, the other supplies both ends, and the count check keeps front() and back()
    // off two empty lists.
    const std::size_t count = abonent.freeSlots.size() + abonent.channelSlots.size();
    if (count == 0 || !HasRow(abonent))
        return;
    SlotEntry& first = abonent.freeSlots.empty() ? abonent.channelSlots.front() : abonent.freeSlots.front();
    SlotEntry& last = abonent.channelSlots.empty() ? abonent.freeSlots.back() : abonent.channelSlots.back();
    EmitRowsDataChanged(&first, SlotRow(first), &last, SlotRow(last), roles);
}

void DevAboSlotTreeModel::OnSlotIoNodeEntryChanged(SlotIoNodeEntry& node, const QList<int>& roles)
{
    // The row may be the slot's, so the signal takes the entry from the index and not the node. A
    // node without a row signals nothing.
    const QModelIndex row = NodeIndex(node);
    if (row.isValid() && HasRow(*node.GetSlot()->abonent))
        EmitRowDataChanged(const_cast<EntryBase*>(EntryOf(row)), row.row(), roles);
}

void DevAboSlotTreeModel::OnSlotInConnectionEntryChanged(SlotInConnectionEntry& connection, const QList<int>& roles)
{
    SlotIoNodeEntry& node = *connection.ioNode;
    SlotEntry& slot = *node.GetSlot();
    if (!HasRow(*slot.abonent))
        return;
    if (roles.contains(static_cast<int>(Role::TreeTitleOrId)))
    {
        // The slot's and the node's titles name their places.
        static const QList<int> kTitle{static_cast<int>(Role::TreeTitleOrId)};
        EmitRowDataChanged(&slot, SlotRow(slot), kTitle);
        // Only with more than one node in use does the node have a row whose title needs the
        // signal.
        if (slot.CountConnectedIoNodes() > 1)
            EmitRowDataChanged(&node, NodesShownBefore(node), kTitle);
    }
    // A single place is shown by the row of its node or slot, so the change is signalled there;
    // otherwise the place's number is its row.
    if (PlaceCount(node) == 1)
        OnSlotIoNodeEntryChanged(node, roles);
    else
        EmitRowDataChanged(&connection, static_cast<int>(connection.number), roles);
}

void DevAboSlotTreeModel::RefreshAbonentRow(const AbonentEntry& abonent)
{
    if (!HasRow(abonent))
        return;
    const QModelIndex cell = AbonentIndex(abonent);
    // Without columns the cell made above lies outside the model, so nothing is signalled.
    if (columnCount() != 0)
        Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
}

void DevAboSlotTreeModel::RefreshSlotRow(const SlotEntry& slot)
{
    if (!HasRow(*slot.abonent))
        return;
    const QModelIndex cell = SlotIndex(slot);
    if (columnCount() != 0)
        Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
}

// ---------------------------------------------------------------------------
// Row changes

void DevAboSlotTreeModel::BeginInsertAbonents(DeviceEntry& device, int first, int count)
{
    // With a count of 0 the last row would lie before the first, which Qt does not accept. Nothing
    // is begun then, so there is nothing to end.
    if (count != 0)
        beginInsertRows(DeviceIndex(device), first, first + count - 1);
}

void DevAboSlotTreeModel::BeginRemoveAbonent(DeviceEntry& device, int row)
{
    beginRemoveRows(DeviceIndex(device), row, row);
}

// Hides the base's function, which is not virtual, to drop signals for rows that are not in the
// tree. m_outOfTree remembers the decision for the matching end. There is one flag for insertions
// and removals alike, so begin and end pairs must not nest.
void DevAboSlotTreeModel::beginInsertRows(const QModelIndex& parent, int first, int last)
{
    // A reset already tells views to read everything again, and row signals inside it would
    // contradict that.
    if (m_resetting)
        return;
    m_outOfTree = !InTree(EntryOf(parent));
    if (!m_outOfTree)
        QAbstractItemModel::beginInsertRows(parent, first, last);
}

void DevAboSlotTreeModel::beginRemoveRows(const QModelIndex& parent, int first, int last)
{
    if (m_resetting)
        return;
    m_outOfTree = !InTree(EntryOf(parent));
    if (!m_outOfTree)
        QAbstractItemModel::beginRemoveRows(parent, first, last);
}

void DevAboSlotTreeModel::beginResetModel()
{
    // From here until endResetModel all row begin and end calls do nothing, so entries can be
    // changed through the usual methods during a reset.
    m_resetting = true;
    QAbstractItemModel::beginResetModel();
}

void DevAboSlotTreeModel::endInsertRows()
{
    // The end that was silenced also clears the flag, so the next pair starts fresh.
    if (!m_resetting && !std::exchange(m_outOfTree, false))
        QAbstractItemModel::endInsertRows();
}

void DevAboSlotTreeModel::endRemoveRows()
{
    if (!m_resetting && !std::exchange(m_outOfTree, false))
        QAbstractItemModel::endRemoveRows();
}

void DevAboSlotTreeModel::endResetModel()
{
    // The flag falls before the base ends the reset, so row changes made in answer to the reset
    // are signalled again.
    m_resetting = false;
    EntryTreeModel::endResetModel();
}

void DevAboSlotTreeModel::BeginInsertChannelSlots(AbonentEntry& abonent, int first, int last)
{
    // Channel numbers are shifted past the free slots: with 4 free slots, channels 0 to 1 become
    // rows 4 to 5.
    const int free = static_cast<int>(abonent.freeSlots.size());
    beginInsertRows(AbonentIndex(abonent), first + free, last + free);
}

void DevAboSlotTreeModel::BeginRemoveChannelSlots(AbonentEntry& abonent, int first, int last)
{
    const int free = static_cast<int>(abonent.freeSlots.size());
    beginRemoveRows(AbonentIndex(abonent), first + free, last + free);
}

void DevAboSlotTreeModel::BeginInsertFreeSlot(AbonentEntry& abonent, int row)
{
    // Free slots come first among the rows, so their numbers need no shift.
    beginInsertRows(AbonentIndex(abonent), row, row);
}

void DevAboSlotTreeModel::BeginRemoveSlot(SlotEntry& slot)
{
    // The row comes from the slot's current number, so this must run before the slot leaves its
    // list.
    const int row = SlotRow(slot);
    beginRemoveRows(AbonentIndex(*slot.abonent), row, row);
}

// Tells views that all rows below `parent` are gone while the entries are still there. The entries
// can then change freely, and ShowChildren announces whatever is there afterwards. Only one parent
// can be hidden at a time.
void DevAboSlotTreeModel::HideChildren(const QModelIndex& parent)
{
    const int rows = rowCount(parent);
    if (rows != 0)
        beginRemoveRows(parent, 0, rows - 1);
    // Set between begin and end, because Qt expects the old count until the removal is announced
    // and the new one when it ends. It is set without rows too, so that children added meanwhile
    // stay unseen until they are shown.
    m_childrenHidden = EntryOf(parent);
    if (rows != 0)
        endRemoveRows();
}

void DevAboSlotTreeModel::ShowChildren(const QModelIndex& parent)
{
    const EntryBase* entry = EntryOf(parent);
    // The mark is lifted just to count the children as they are now, then put back so that the
    // parent still reports none when the insertion is announced. It falls for good before the
    // insertion ends. If 3 rows were hidden and there are 5 now, views see rows 0 to 2 go and rows
    // 0 to 4 come.
    m_childrenHidden = nullptr;
    const int rows = entry != nullptr ? ChildCount(entry) : 0;
    m_childrenHidden = entry;
    if (rows != 0)
        beginInsertRows(parent, 0, rows - 1);
    m_childrenHidden = nullptr;
    if (rows != 0)
        endInsertRows();
}

// The slot's own row stays; the rows below it go until InsertSlotRow brings them back.
void DevAboSlotTreeModel::RemoveSlotRow(SlotEntry& slot) { HideChildren(SlotIndex(slot)); }

void DevAboSlotTreeModel::InsertSlotRow(SlotEntry& slot)
{
    const QModelIndex index = SlotIndex(slot);
    ShowChildren(index);
    // The slot's own cells show another node or place now (or itself).
    if (HasRow(*slot.abonent))
        for (int column = 0; column < columnCount(); ++column)
        {
            const QModelIndex cell = index.siblingAtColumn(column);
            Q_EMIT dataChanged(cell, cell);
        }
}

void DevAboSlotTreeModel::ResetAbonentChildren(AbonentEntry& abonent)
{
    // For a merged abonent this is the device's row, whose children are the abonent's slots.
    const QModelIndex parent = AbonentIndex(abonent);
    HideChildren(parent);
    ShowChildren(parent);
}

bool DevAboSlotTreeModel::BeginInsertSlotInConnection(SlotIoNodeEntry& node)
{
    // Must run before the place is added, since both counts describe the state before it.
    // EndInsertSlotInConnection follows once the place is in the list.
    const SlotEntry& slot = *node.GetSlot();
    const int places = PlaceCount(node);
    const int shown = slot.CountConnectedIoNodes();
    if (slot.collapsed && places == 0)
    {
        // The node comes into view.
        if (shown == 0)
            return true; // the slot's row shows the place
        if (shown == 1)
        {
            // The slot stops showing its one node: the node's places go, and
            // the two nodes come as rows.
            const QModelIndex parent = SlotIndex(slot);
            // HideChildren completes its own removal before the insertion begins, so the two
            // signals do not overlap. The slot stays marked as hidden, and so reports no rows,
            // until EndInsertSlotInConnection.
            HideChildren(parent);
            beginInsertRows(parent, 0, 1);
            m_insertPending = true;
            return true;
        }
        // Two or more nodes already have rows, so only the new one is inserted, at its place in
        // the order In, Out, Io.
        const int row = NodesShownBefore(node);
        beginInsertRows(SlotIndex(slot), row, row);
        m_insertPending = true;
        return false;
    }
    if (places == 0)
        return true; // the node's row shows the place
    // The node's row, or the slot's row for the node the slot shows.
    const QModelIndex parent = NodeIndex(node);
    if (places == 1)
    {
        // The place shown in the row and the new one become two rows.
        beginInsertRows(parent, 0, 1);
        m_insertPending = true;
        return true;
    }
    // The new place is expected at the end of the node's list: with 3 places there it becomes row
    // 3.
    beginInsertRows(parent, places, places);
    m_insertPending = true;
    return false;
}

void DevAboSlotTreeModel::EndInsertSlotInConnection()
{
    // Where the place only changed what an existing row shows, no insertion is open and this does
    // nothing.
    if (!m_insertPending)
        return;
    m_insertPending = false;
    // Lifted before the insertion ends, so that views then count both node rows.
    m_childrenHidden = nullptr;
    endInsertRows();
}

bool DevAboSlotTreeModel::BeginRemoveSlotInConnection(SlotInConnectionEntry& connection)
{
    // Must run while the place is still in its node's list, because the counts and the row number
    // are those before the removal.
    const SlotIoNodeEntry& node = *connection.ioNode;
    const SlotEntry& slot = *node.GetSlot();
    const int places = PlaceCount(node);
    const int shown = slot.CountConnectedIoNodes();
    if (places == 0 || shown == 0)
        return false;
    if (places == 1)
    {
        // The node goes out of use.
        if (!slot.collapsed || shown == 1)
            return true; // its row stays and shows no place
        const QModelIndex parent = SlotIndex(slot);
        if (shown == 2)
        {
            // The other node is then the one the slot shows: the two node
            // rows go, and that node's places come as the slot's rows.
            beginRemoveRows(parent, 0, 1);
            // Marks the slot as having no children once its two node rows are gone; otherwise the
            // remaining node's places would appear before they are announced.
            m_childrenHidden = &slot;
            m_removePending = true;
            m_reinsertChildren = true;
            return false;
        }
        const int row = NodesShownBefore(node);
        beginRemoveRows(parent, row, row);
        m_removePending = true;
        return true;
    }
    const QModelIndex parent = NodeIndex(node);
    if (places == 2)
    {
        // The place that stays is shown in the row above.
        beginRemoveRows(parent, 0, 1);
        m_removePending = true;
        return true;
    }
    const int row = static_cast<int>(connection.number);
    beginRemoveRows(parent, row, row);
    m_removePending = true;
    return false;
}

void DevAboSlotTreeModel::EndRemoveSlotInConnection()
{
    // The removal has to end before the other node's places are inserted. If In had 1 place and
    // Out has 3, views see rows 0 to 1 go and then rows 0 to 2 come; if Out has a single place,
    // nothing is inserted, since the slot's row shows it.
    if (m_removePending)
    {
        m_removePending = false;
        endRemoveRows();
    }
    if (m_reinsertChildren)
    {
        m_reinsertChildren = false;
        // The cast holds because BeginRemoveSlotInConnection stored the slot here when it set
        // m_reinsertChildren; ShowChildren then clears the mark.
        const auto& slot = As<SlotEntry>(m_childrenHidden);
        ShowChildren(SlotIndex(slot));
    }
}
} // namespace OrvAdmin::Ui
