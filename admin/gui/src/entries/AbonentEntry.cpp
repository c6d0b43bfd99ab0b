/*
 * Gives an abonent its channel slots to suit its device and finds the connections it takes part in
 * through those slots. The constructor works out `slotsPerPage` and makes the first page, or a
 * desktop's whole grid; later pages come from `AddChannelSlotsPage`. The searches are layered:
 * slot nodes, then their places in connections, then the distinct members behind those places, and
 * a callback that returns true ends the walk at any layer. Links to the group, the buttons and the
 * trunk partner can go dead, so they are resolved through `LinkedEntry` before use, and the
 * destructor undoes them on both sides.
 */
#include "entries/AbonentEntry.h"

#include "entries/DesktopGrid.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/MatrixButtonEntry.h"
#include "entries/MatrixGroupEntry.h"
#include "entries/SharedTexts.h"
#include "intercom/AudioIoMode.h"
#include "intercom/DeviceCapabilities.h"
#include "qtsupport/UiEnumTables.h"

#include <type_traits>
#include <utility>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
using UiDeviceType = OrvanelCommon::Ui::DeviceType;

// Zero stands for no paged channel slots: the record holds no DECT data, its abonent type is not
// `Unit`, or its unit type is none of the three listed. The constructor derives `hasChannelSlots`
// from this result.
std::uint64_t DectSlotsPerPage(const AbonentData& data)
{
    const auto* dect = std::get_if<kAbonentDectSpecific>(&data.specific);
    if (dect == nullptr || dect->dectAbonentType != OrvanelCommon::Ui::DectAbonentType::Unit)
        return 0;
    switch (dect->dectUnitType)
    {
    case OrvanelCommon::Ui::DectCtrlType::DECT_606:
        return OrvanelCommon::GetDeviceSlotsPerPage(static_cast<std::int32_t>(OrvanelCommon::DeviceType::VX606));
    case OrvanelCommon::Ui::DectCtrlType::DECT_606M:
        return OrvanelCommon::GetDeviceSlotsPerPage(static_cast<std::int32_t>(OrvanelCommon::DeviceType::VX606M));
    case OrvanelCommon::Ui::DectCtrlType::DECT_606M2:
        return OrvanelCommon::GetDeviceSlotsPerPage(static_cast<std::int32_t>(OrvanelCommon::DeviceType::VX606M2));
    }
    return 0;
}

// The name of the page `page` of a VX-6xx panel; empty without one.
QString PageTitle(const DeviceData& device, std::uint64_t page)
{
    return std::visit(
        [page](const auto& specific) -> QString {
            // `pagesInfo` is reached only in types derived from `Vx6xxPanelData`; the test must be
            // made at compile time, or the lambda would have to compile that access for the other
            // alternatives too.
            if constexpr (std::is_base_of_v<Vx6xxPanelData, std::decay_t<decltype(specific)>>)
            {
                // Pages count from 0 here, as the caller passes the slot count divided by the page
                // size. With a repeated number the first entry wins.
                for (const auto& info : specific.pagesInfo)
                    if (info.Number == page)
                        return detail::SharedPageTitle(info.Name);
            }
            return {};
        },
        device.specific);
}

// Makes live the slots of `list` from `from` on, made with
// `SlotEntry::LiveWithPage`: each run of slots that lie one right after
// another (a page's block) in one registry call.
void RegisterSlotsFrom(const detail::BlockList<SlotEntry>& list, std::size_t from)
{
    if (list.InNewestBlock(from)) // a page after its `reserve`: one run
    {
        SlotEntry::RegisterRun(&list[from], list.size() - from);
        return;
    }
    // With `from` equal to the size, as when no slot was made, the loop does not run and nothing
    // is registered.
    std::size_t start = from;
    // `i` goes one past the last slot to close the final run, and the size test comes first so
    // that `list[size]` is not read. Five slots with a gap between 2 and 3 give a run of 3 from
    // slot 0 and, at `i` = 5, a run of 2 from slot 3.
    for (std::size_t i = from + 1; i <= list.size(); ++i)
        if (i == list.size() || &list[i] != &list[i - 1] + 1)
        {
            SlotEntry::RegisterRun(&list[start], i - start);
            start = i;
        }
}

// Makes `count` channel slots numbered from `list.size()` (`make(number)`
// makes one with `SlotEntry::LiveWithPage`) and then makes them live
// together; when one throws, those made before it are made live all the
// same, as each made alone would have been.
template <class Make> void AddSlotsLiveTogether(detail::BlockList<SlotEntry>& list, std::uint64_t count, Make make)
{
    // Taken before the first slot is made, since it marks both the first number and the start of
    // what is to be registered.
    const std::size_t from = list.size();
    try
    {
        for (std::uint64_t n = from; n < from + count; ++n)
            make(n);
    }
    catch (...)
    {
        RegisterSlotsFrom(list, from);
        throw;
    }
    RegisterSlotsFrom(list, from);
}
} // namespace

// Slots are made in the body, not in the initializer list, because they take a reference to this
// entry and its fields must be set by then. `record` has been moved from, so the body reads
// `data`.
AbonentEntry::AbonentEntry(DeviceEntry& owner, AbonentData record, std::uint64_t position)
    : IntercomBaseEntry(EntryType::Abonent),
      device(&owner),
      index(position),
      data(std::move(record)),
      selfRef(MakeSelfRef(this))
{
    switch (owner.data.deviceType)
    {
    case UiDeviceType::Desktop:
        // Desktops leave `slotsPerPage` at 0: the grid is made whole here and cannot grow by
        // pages. The flag is true even when the grid yields no slots.
        hasChannelSlots = true;
        if (const auto* desktop = std::get_if<DesktopDeviceData>(&owner.data.specific))
        {
            // A grid past the limits gets no slots; the data manager names it.
            const std::uint64_t count =
                DesktopGridSlots(desktop->layoutColumns, desktop->layoutRows).value_or(0);
            // One reservation for the whole grid puts the slots in one block, so they can be
            // registered as a single run.
            channelSlots.reserve(count);
            const QString none; // null: each slot builds its prefix
            AddSlotsLiveTogether(channelSlots, count, [&](std::uint64_t n) {
                channelSlots.emplace_back(*this, SlotType::Channel, n, none, none, SlotEntry::LiveWithPage{});
            });
        }
        break;
    case UiDeviceType::DECT:
        slotsPerPage = DectSlotsPerPage(data);
        hasChannelSlots = slotsPerPage != 0;
        break;
    default:
    {
        const std::int32_t serverType = owner.serverType;
        // The VX616S test comes first and fixes its page at 12 slots; other types take the size
        // from the device table, where 0 means no channel slots.
        slotsPerPage = OrvanelCommon::IsDeviceTypeVx616S(serverType) ? 12
                                                                    : OrvanelCommon::GetDeviceSlotsPerPage(serverType);
        hasChannelSlots = slotsPerPage != 0;
        break;
    }
    }
    // The list is still empty for a paged device, so it passes the check and starts with one page;
    // a page size of 0 fails it.
    if (CanAddChannelSlotsPage())
        AddChannelSlotsPage();
}

AbonentEntry::~AbonentEntry()
{
    // Done first, so that links to this entry already read as dead while the steps below run.
    ResetCell(selfRef);
    // The group can still use the reference, as the members of this entry are destroyed only after
    // the destructor's body.
    if (MatrixGroupEntry* group = LinkedEntry(matrixGroup))
        group->RemoveMember(*this);
    matrixGroup.reset();
    // Buttons are matched by their link cell: another abonent entry with the
    // same id keeps its buttons.
    for (auto& [layout, buttons] : matrixButtons)
        for (const auto& link : buttons)
            if (MatrixButtonEntry* button = LinkedEntry(link); button != nullptr && button->abonent == selfRef)
                button->abonent.reset();
    matrixButtons.clear();
    // Our cell is already null, so the partner's link is dead; it is cleared
    // all the same, as ClearLinkedAbonent does for a live pair.
    if (AbonentEntry* other = LinkedEntry(linkedAbonent); other != nullptr && other->linkedAbonent == selfRef)
        other->linkedAbonent.reset();
    linkedAbonent.reset();
}

// Input is tested first and would win for a mode that counted as both. A mode that is neither
// gives no direction.
std::optional<SignalDirection> AbonentEntry::GetDirection() const
{
    const OrvanelCommon::AudioIoMode kind = OrvanelCommon::Ui::AudioIoModeTable().Find(data.audioIoMode);
    if (OrvanelCommon::IsInputSlotType(kind))
        return SignalDirection::Input;
    if (OrvanelCommon::IsOutputSlotType(kind))
        return SignalDirection::Output;
    return std::nullopt;
}

bool AbonentEntry::CanAddChannelSlotsPage() const
{
    // The zero test guards the modulo. With 12 slots a page, sizes 0, 12 and 24 allow another page
    // and 13 does not.
    return slotsPerPage != 0 && channelSlots.size() % slotsPerPage == 0;
}

// `slotsPerPage` must not be 0, as the page number is a division by it; ask
// `CanAddChannelSlotsPage` first. With 24 slots and 12 a page, this makes page 2 with slots 24 to
// 35.
void AbonentEntry::AddChannelSlotsPage()
{
    // Kept fixed while the list grows, because the prefix lookup below subtracts it: slot 24 takes
    // prefix 0 and slot 35 prefix 11.
    const std::uint64_t count = channelSlots.size();
    const QString title = PageTitle(device->data, count / slotsPerPage);
    // The page's prefixes once for the page (a page begins at a multiple of
    // its size), its slots in one block.
    const QString* prefixes = count % slotsPerPage == 0 ? detail::PagePrefixes(title, count / slotsPerPage,
                                                                               slotsPerPage, device->serverType)
                                                        : nullptr;
    const QString built; // null: the slot builds its own
    channelSlots.reserve(count + slotsPerPage);
    AddSlotsLiveTogether(channelSlots, slotsPerPage, [&](std::uint64_t n) {
        channelSlots.emplace_back(*this, SlotType::Channel, n, title, prefixes != nullptr ? prefixes[n - count] : built,
                                  SlotEntry::LiveWithPage{});
    });
}

void AbonentEntry::EnumerateSlots(const std::function<void(const SlotEntry&)>& fn) const
{
    for (const auto& slot : channelSlots)
        fn(slot);
    for (const auto& slot : freeSlots)
        fn(slot);
}

// Visits channel slots before free ones, and in a slot the in, out and io node in that order.
// Gives true as soon as `fn` does, false when the walk ran to its end. `fn` must not add or erase
// slots, since the loops iterate over the lists directly.
bool AbonentEntry::EnumerateSlotIoNodesUntil(const std::function<bool(const SlotIoNodeEntry&)>& fn) const
{
    for (const auto* list : {&channelSlots, &freeSlots})
        for (const auto& slot : *list)
            for (const SlotIoNodeEntry* node : {&slot.inNode, &slot.outNode, &slot.ioNode})
                if (fn(*node))
                    return true;
    return false;
}

void AbonentEntry::EnumerateSlotIoNodes(const std::function<void(const SlotIoNodeEntry&)>& fn) const
{
    // The constant false keeps the walk going to the end; the other forms without "Until" do the
    // same.
    EnumerateSlotIoNodesUntil([&fn](const SlotIoNodeEntry& node) {
        fn(node);
        return false;
    });
}

bool AbonentEntry::EnumerateSlotsInConnectionsUntil(const std::function<bool(const SlotInConnectionEntry&)>& fn) const
{
    return EnumerateSlotIoNodesUntil([&fn](const SlotIoNodeEntry& node) {
        for (const auto& place : node.slotsInConnection)
            if (fn(place))
                return true;
        return false;
    });
}

void AbonentEntry::EnumerateSlotsInConnections(const std::function<void(const SlotInConnectionEntry&)>& fn) const
{
    EnumerateSlotsInConnectionsUntil([&fn](const SlotInConnectionEntry& place) {
        fn(place);
        return false;
    });
}

bool AbonentEntry::EnumerateConnectionsUntil(const std::function<bool(const IcomAbonentEntry&)>& fn) const
{
    // An abonent may hold several places under one member. Places leading to A, none, A and B
    // report A and then B. Members are told apart by address, not by connection id.
    std::set<const IcomAbonentEntry*> visited;
    return EnumerateSlotsInConnectionsUntil([&](const SlotInConnectionEntry& place) {
        const IcomAbonentEntry* member = place.GetIcomAbonentEntry();
        if (member == nullptr || visited.contains(member))
            return false;
        if (fn(*member))
            return true;
        visited.insert(member);
        return false;
    });
}

void AbonentEntry::EnumerateConnections(const std::function<void(const IcomAbonentEntry&)>& fn) const
{
    EnumerateConnectionsUntil([&fn](const IcomAbonentEntry& member) {
        fn(member);
        return false;
    });
}

// The first member found ends the walk.
bool AbonentEntry::HasAnyConnections() const
{
    return EnumerateConnectionsUntil([](const IcomAbonentEntry&) { return true; });
}

IcomAbonentEntry* AbonentEntry::GetSelfInGroup(const QString& groupId) const
{
    const IcomAbonentEntry* found = nullptr;
    EnumerateConnectionsUntil([&](const IcomAbonentEntry& member) {
        const IcomConnectionData& connection = member.connection->data;
        // The type is checked along with the id, so a connection of another type with the same id
        // does not match.
        if (connection.connectionType != OrvanelCommon::Ui::IntercomConnectionType::GroupConnection ||
            connection.connectionId != groupId)
            return false;
        found = &member;
        return true;
    });
    // The walk hands out const references while callers get a changeable member; null when the
    // abonent is not in the group.
    return const_cast<IcomAbonentEntry*>(found);
}

QList<QString> AbonentEntry::GetAllIcomConnectionIds(bool partnersOnly) const
{
    // Distinct members may share a connection id, so the ids are gathered in a set, which also
    // gives the ascending order.
    std::set<QString> ids;
    EnumerateConnections([&](const IcomAbonentEntry& member) {
        const IcomConnectionData& connection = member.connection->data;
        if (partnersOnly &&
            connection.connectionType != OrvanelCommon::Ui::IntercomConnectionType::PartnerConnection)
            return;
        ids.insert(connection.connectionId);
    });
    return QList<QString>(ids.begin(), ids.end());
}

std::set<const SlotInConnectionEntry*>
AbonentEntry::GetSlotsInPartnerConnectionsWithAbonent(const QString& abonentId) const
{
    // Collects places, not members: a partner connection reached through two places adds both. The
    // pointers do not own the places and hold only while those live.
    std::set<const SlotInConnectionEntry*> places;
    EnumerateSlotsInConnections([&](const SlotInConnectionEntry& place) {
        const IcomAbonentEntry* member = place.GetIcomAbonentEntry();
        const IcomAbonentEntry* partner = member ? member->GetPartner() : nullptr;
        if (partner != nullptr && partner->data.abonentId == abonentId)
            places.insert(&place);
    });
    return places;
}

void AbonentEntry::ClearLinkedAbonent()
{
    // Resolved before either link is reset, as it is the way to the partner's side.
    AbonentEntry* other = LinkedEntry(linkedAbonent);
    if (other == nullptr)
        return;
    if (LinkedEntry(other->linkedAbonent) != nullptr)
        other->linkedAbonent.reset();
    linkedAbonent.reset();
}
} // namespace OrvAdmin::Ui
