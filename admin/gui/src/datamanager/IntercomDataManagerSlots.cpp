// Where connection members sit on their abonents' keys: a member with slot
// numbers takes those channel slots (a node per I/O mode, shared with the
// other members on the same slot and mode through one channel record), a
// member without takes a free slot made for it alone. Paged abonents grow a
// page at a time so that a spare page follows the page of any slot in use,
// and shrink back when members leave. VX-616S panels show a selector layout
// per connection on their channel slots.

#include "datamanager/IntercomDataManager.h"
#include "datamanager/SlotNodesInUse.h"

#include "entries/DesktopGrid.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/MatrixButtonEntry.h"
#include "entries/SelectorLayoutEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "entryobjects/IcomAbonentObject.h"
#include "qtsupport/QtText.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiEnums = OrvanelCommon::Ui;

// The matrix button table's role of a button whose channel slot gained or
// lost its member.
constexpr int kSlotsButtonChannelSlotOccupied = 9;

// An abonent with no slots yet counts as paged too, since 0 is a multiple of any page size. With
// 12 slots per page, 24 slots are paged and 25 are not.
bool IsPaged(const AbonentEntry& abonent)
{
    return abonent.slotsPerPage != 0 && abonent.channelSlots.size() % abonent.slotsPerPage == 0;
}

// The slot counts as used as soon as one of its three nodes has a connection, whatever the I/O
// mode. Both the release of free slots and the trimming of pages rest on this test.
bool SlotInUse(const SlotEntry& slot)
{
    return slot.inNode.HasConnections() || slot.outNode.HasConnections() || slot.ioNode.HasConnections();
}

// A slot that took a new number: its places' ids name it.
void RenumberPlaces(SlotEntry& slot)
{
    // The place keeps its own number; calling Renumber with it makes the place take up the slot's
    // new number. The slot's number must therefore be set before this runs, as both callers do.
    for (SlotIoNodeEntry* node : {&slot.inNode, &slot.outNode, &slot.ioNode})
        for (SlotInConnectionEntry& place : node->slotsInConnection)
            place.Renumber(place.number);
}
} // namespace

// Looks up a channel slot and may grow the abonent on the way, so it is not a plain getter. Null
// means that the abonent has no channel slots, that the number is past what exists, or that the
// needed pages cannot be added.
SlotEntry* IntercomDataManager::GetChannelSlot(AbonentEntry& abonent, std::uint64_t number)
{
    if (!abonent.hasChannelSlots)
        return nullptr;
    // A VX602, or an abonent whose slots are not in whole pages, skips the growth and gets a
    // lookup among the slots it already has.
    if (IsPaged(abonent) && abonent.device->data.deviceType != UiEnums::DeviceType::VX602)
    {
        const std::uint64_t perPage = abonent.slotsPerPage;
        const std::uint64_t page = number / perPage;
        // The slot's page and the spare one after it must fit the limit;
        // otherwise nothing grows.
        if (page > kMaxChannelSlotPages - 2)
            return nullptr;
        // With 12 slots per page, number 30 lies on page 2, so pages are added until there are 4,
        // that is 48 slots. RemoveIcomAbonentSlots keeps the same count when it trims; the two
        // sums must stay in step, or a page would be dropped and grown again.
        for (std::uint64_t pages = abonent.channelSlots.size() / perPage; pages < page + 2; ++pages)
        {
            // Pages added by earlier rounds of this loop stay even when the next one is refused.
            if (!abonent.CanAddChannelSlotsPage())
                return nullptr;
            const auto first = static_cast<int>(abonent.channelSlots.size());
            // The model takes an inclusive row range and must hear of it before the slots exist.
            // For 24 slots and a page of 12 that is rows 24 to 35.
            m_devAboSlotTreeModel.BeginInsertChannelSlots(abonent, first, first + static_cast<int>(perPage) - 1);
            abonent.AddChannelSlotsPage();
            m_devAboSlotTreeModel.endInsertRows();
        }
    }
    return number < abonent.channelSlots.size() ? &abonent.channelSlots[number] : nullptr;
}

// Adds the member to its connection and links it with its places in both directions: the place
// refers to the member, and the member holds a link to the place. The removal code needs both. The
// returned reference is to the entry now stored in the connection's members.
IcomAbonentEntry& IntercomDataManager::OnIcomAbonentAdded(const RestApi::OrvIntercomConnection::AbonentInfo& record,
                                                          IcomConnectionEntry& connection, AbonentEntry& abonent,
                                                          bool notify)
{
    IcomChannelData channelData(record);
    // Read here because channelData is moved away further down, while the mode is still needed to
    // pick the node in each slot.
    const UiEnums::IntercomIoMode mode = channelData.ioMode;
    IcomAbonentData memberData(record, abonent.data.abonentId);
    // This moves channelData out, so it can run once per call. Both paths respect that: a member
    // without slot numbers calls it once, and a member with numbers either calls it or moves the
    // data into its own copy.
    const auto newRecord = [&]
    {
        auto item = std::make_shared<IcomChannelRecord>(abonent);
        item->data = std::move(channelData);
        return item;
    };

    if (memberData.slotNumbers.empty())
    {
        // The position in the connection is taken from the size before the insertion, so numbering
        // stays dense from 0.
        IcomAbonentEntry& member =
            connection.members.emplace_back(connection, std::move(memberData), connection.members.size());
        member.channelLink = newRecord();
        const std::uint64_t row = abonent.freeSlots.size();
        // The model is told of this row whatever notify says; the flag is looked at only for
        // members on channel slots.
        m_devAboSlotTreeModel.BeginInsertFreeSlot(abonent, static_cast<int>(row));
        SlotEntry& slot = abonent.freeSlots.emplace_back(abonent, SlotType::Free, row);
        SlotIoNodeEntry& node = slot.GetIoNode(mode);
        // The node and the member point to the same record, the link by which later code finds the
        // values of this node.
        node.channelLink = member.channelLink;
        SlotInConnectionEntry& place = node.slotsInConnection.emplace_back(node, node.slotsInConnection.size(), member);
        member.slotsInConnection.push_back(place.GetSelfRef());
        m_devAboSlotTreeModel.endInsertRows();
        return member;
    }

    // A member names a few slots: kept without an allocation.
    boost::container::small_vector<SlotEntry*, 8> slots;
    std::shared_ptr<IcomChannelRecord> item;
    std::unique_ptr<IcomChannelData> ownChannel;
    // The pointers gathered here are held while later numbers may still grow the abonent, so this
    // relies on growth leaving existing slots where they are. If several of the slots already hold
    // a record, the last one found is taken. A number listed twice yields the same slot twice, and
    // so two places in its node.
    for (const int number : memberData.slotNumbers)
    {
        SlotEntry* slot = number >= 0 ? GetChannelSlot(abonent, static_cast<std::uint64_t>(number)) : nullptr;
        if (slot == nullptr)
            continue; // the callers check the slot structure first
        slots.push_back(slot);
        if (const auto& held = slot->GetIoNode(mode).channelLink)
            item = held;
    }
    if (!item)
        item = newRecord();
    else
    {
        // Members of one node share the record the first of them filled;
        // each keeps its own values beside it for the time the first one
        // is gone.
        ownChannel = std::make_unique<IcomChannelData>(std::move(channelData));
        // The first member on a record has no copy of its own until someone joins. Say it set an
        // input gain of 3 and the newcomer brings 5: the record stays at 3, the newcomer keeps 5
        // beside it, and the first member gets a copy with 3 here. When the first leaves,
        // RefillSharedChannel can put 5 into the record. Peers that already have a copy keep it,
        // since the record may hold another member's values.
        for (SlotEntry* slot : slots)
            for (SlotInConnectionEntry& place : slot->GetIoNode(mode).slotsInConnection)
                if (IcomAbonentEntry* peer = place.GetIcomAbonentEntry();
                    peer != nullptr && !peer->ownChannel && peer->channelLink)
                    peer->ownChannel = std::make_unique<IcomChannelData>(peer->channelLink->data);
    }

    IcomAbonentEntry& member =
        connection.members.emplace_back(connection, std::move(memberData), connection.members.size());
    member.channelLink = std::move(item);
    // Stays null when the member filled a new record itself; its values are then the record's.
    member.ownChannel = std::move(ownChannel);
    member.slotsInConnection.reserve(slots.size());
    for (SlotEntry* slot : slots)
    {
        SlotIoNodeEntry& node = slot->GetIoNode(mode);
        node.channelLink = member.channelLink;
        // The result says whether the slot and node rows need a refresh as well. It does not say
        // whether the insertion was begun: the matching end call below is made whenever notify is
        // set.
        const bool refresh = notify && m_devAboSlotTreeModel.BeginInsertSlotInConnection(node);
        SlotInConnectionEntry& place = node.slotsInConnection.emplace_back(node, node.slotsInConnection.size(), member);
        member.slotsInConnection.push_back(place.GetSelfRef());
        // A load tells the views by its reset.
        if (!notify)
            continue;
        m_devAboSlotTreeModel.EndInsertSlotInConnection();
        if (refresh)
        {
            m_devAboSlotTreeModel.OnSlotEntryChanged(*slot, m_icomAbonentRoles);
            m_devAboSlotTreeModel.OnSlotIoNodeEntryChanged(node, m_icomAbonentRoles);
        }
        EmitObjectSignal(slot->object, "occupiedChanged()");
        // This runs after the place is in, because the buttons are found through the member the
        // slot now shows. Once a second member shares the slot, a device other than a VX-616S
        // shows no single member and no button is visited.
        EnumerateSlotMatrixButtons(
            *slot, [this](MatrixButtonEntry& button)
            { Q_EMIT matrixButtonDataChanged(reinterpret_cast<quint64>(&button), {kSlotsButtonChannelSlotOccupied}); });
    }
    return member;
}

// Takes the member's places out of one node and returns whether there were any. Members whose
// shared values change as a result are appended to refilled, for the caller to pass on to the
// connections tree. The scan goes on after a hit, so a member with two places in the node loses
// both.
bool IntercomDataManager::RemoveIoNodeMembership(IcomAbonentEntry& member, SlotIoNodeEntry& node,
                                                 RefilledMembers& refilled)
{
    bool removed = false;
    for (std::size_t i = 0; i < node.slotsInConnection.size();)
    {
        SlotInConnectionEntry& place = node.slotsInConnection[i];
        if (place.GetIcomAbonentEntry() != &member)
        {
            ++i;
            continue;
        }
        // Must come first, while the place still exists and has its old row. The member's link is
        // dropped next, also before the erase, because it is found by comparing the address of the
        // live place.
        const bool refresh = m_devAboSlotTreeModel.BeginRemoveSlotInConnection(place);
        // The member keeps no handle of a place that is gone.
        std::erase_if(member.slotsInConnection,
                      [&place](const EntryLink<SlotInConnectionEntry>& link) { return LinkedEntry(link) == &place; });
        // From here on the place reference no longer stands for the removed entry, and the slot is
        // reached through the node instead. The index is not advanced, as the next place has moved
        // into it.
        node.slotsInConnection.erase(node.slotsInConnection.begin() + static_cast<std::ptrdiff_t>(i));
        for (std::size_t later = i; later < node.slotsInConnection.size(); ++later)
            node.slotsInConnection[later].Renumber(later);
        // An empty node must let go of its record. OnIcomAbonentAdded looks at this link, and
        // would otherwise make the next member share the values of one that has left.
        if (node.slotsInConnection.empty())
            node.channelLink.reset();
        SlotEntry& slot = *node.GetSlot();
        (void)slot.UpdateName();
        m_devAboSlotTreeModel.EndRemoveSlotInConnection();
        if (refresh)
        {
            m_devAboSlotTreeModel.OnSlotEntryChanged(slot, m_icomAbonentRoles);
            m_devAboSlotTreeModel.OnSlotIoNodeEntryChanged(node, m_icomAbonentRoles);
        }
        removed = true;
    }
    // Done after the whole scan, so that the front place belongs to a member that stays.
    if (removed)
        RefillSharedChannel(node, refilled);
    return removed;
}

// After a departure, gives the shared record the values of the member now first on the node, and
// refreshes what shows them. Nothing is done for an empty node.
void IntercomDataManager::RefillSharedChannel(SlotIoNodeEntry& node, RefilledMembers& refilled)
{
    if (!node.channelLink || !node.HasConnections())
        return;
    IcomAbonentEntry* first = node.slotsInConnection.front().GetIcomAbonentEntry();
    // Without a copy of its own the first member's values are already the record's. A member tied
    // to a different record than the node has no say over this one.
    if (first == nullptr || !first->ownChannel || first->channelLink != node.channelLink)
        return;
    IcomChannelData& shared = node.channelLink->data;
    // A full copy, needed to tell below which fields changed once the record is overwritten in
    // place.
    const IcomChannelData before = shared;
    // Other members with this record see the new values at once, since they hold the same object.
    // The copy is dropped only if none of the first member's nodes has a second place: a member
    // alone on slot 3 but sharing slot 4 keeps it.
    shared = *first->ownChannel;
    // Alone on its nodes again, the member's values are the record's.
    if (std::none_of(first->slotsInConnection.begin(), first->slotsInConnection.end(),
                     [](const EntryLink<SlotInConnectionEntry>& link) {
                         const SlotInConnectionEntry* place = LinkedEntry(link);
                         return place != nullptr && place->ioNode->slotsInConnection.size() > 1;
                     }))
        first->ownChannel.reset();
    // Two members with equal settings end here: the record has not changed, so there is nothing to
    // refresh.
    if (shared == before)
        return;

    SlotEntry& slot = *node.GetSlot();
    // The gains in the record may have changed, so what the device has cached for either direction
    // has to be marked stale.
    slot.abonent->device->inGainCache.dirty = true;
    slot.abonent->device->outGainCache.dirty = true;
    for (SlotInConnectionEntry& place : node.slotsInConnection)
    {
        IcomAbonentEntry* member = place.GetIcomAbonentEntry();
        if (member == nullptr)
            continue;
        // The cast yields null when the entry has no object, and the refresh calls are then
        // skipped; the tree rows are still updated below.
        if (IcomAbonentObject* object = qobject_cast<IcomAbonentObject*>(member->object))
        {
            using Refresh = void (IcomAbonentObject::*)();
            // Pairs each comparison with the method that refreshes that field, so that only
            // differing fields are refreshed. A field added to the channel data needs a row here,
            // or an open object keeps its old value after a refill.
            const std::pair<bool, Refresh> fields[] = {
                {before.connectState != shared.connectState, &IcomAbonentObject::refreshConnectionState},
                {before.inGain != shared.inGain, &IcomAbonentObject::refreshInGain},
                {before.outGain != shared.outGain, &IcomAbonentObject::refreshOutGain},
                {before.operationMode != shared.operationMode, &IcomAbonentObject::refreshOperationMode},
                {before.tapMode != shared.tapMode, &IcomAbonentObject::refreshTapMode},
                {before.voxMode != shared.voxMode, &IcomAbonentObject::refreshVoxMode},
                {before.speakControlMode != shared.speakControlMode, &IcomAbonentObject::refreshSpeakControlMode},
                {before.stateControlMode != shared.stateControlMode, &IcomAbonentObject::refreshStateControlMode},
                {before.missedCallIndicationEnabled != shared.missedCallIndicationEnabled,
                 &IcomAbonentObject::refreshMissedCallIndicationEnabled},
                {before.incomingCallIndicationEnabled != shared.incomingCallIndicationEnabled,
                 &IcomAbonentObject::refreshIncomingCallIndicationEnabled},
                {before.activeConnectionIndicationEnabled != shared.activeConnectionIndicationEnabled,
                 &IcomAbonentObject::refreshActiveConnectionIndicationEnabled},
                {before.partnerSignalDependentStateIndication != shared.partnerSignalDependentStateIndication,
                 &IcomAbonentObject::refreshPartnerSignalDependentStateIndication},
                {before.specialAbilities != shared.specialAbilities, &IcomAbonentObject::refreshMenuValues},
                {before.slotName != shared.slotName, &IcomAbonentObject::refreshSlotName},
            };
            for (const auto& [differs, refresh] : fields)
                if (differs)
                    (object->*refresh)();
            // Comes after the refreshes, so that the check works on the new values.
            object->checkModified();
        }
        // Collected as a link and not as a pointer, because the caller reports these members
        // later, and TellRefilledMembers skips links that no longer lead to an entry.
        refilled.push_back(member->GetSelfRef());
        m_devAboSlotTreeModel.OnSlotInConnectionEntryChanged(place, m_icomAbonentRoles);
    }
    m_devAboSlotTreeModel.OnSlotIoNodeEntryChanged(node, m_icomAbonentRoles);
    m_devAboSlotTreeModel.OnSlotEntryChanged(slot, m_icomAbonentRoles);
    EnumerateSlotMatrixButtons(slot, [this](MatrixButtonEntry& button) {
        Q_EMIT matrixButtonDataChanged(reinterpret_cast<quint64>(&button), {});
    });
}

// Removes a free slot and closes the gap in the numbering. The slot reference must not be used
// afterwards.
void IntercomDataManager::RemoveFreeSlot(SlotEntry& slot)
{
    AbonentEntry& abonent = *slot.abonent;
    const std::uint64_t index = slot.number;
    // The number doubles as the index in the list. A slot that is not a free one, or is not found
    // at its own index, is left alone.
    if (slot.slotType != SlotType::Free || index >= abonent.freeSlots.size() || &abonent.freeSlots[index] != &slot)
        return;
    m_devAboSlotTreeModel.BeginRemoveSlot(slot);
    abonent.freeSlots.erase(abonent.freeSlots.begin() + static_cast<std::ptrdiff_t>(index));
    // Removing slot 1 of 0 to 3 turns the old 2 into 1 and the old 3 into 2; their places must
    // follow because their ids contain the slot number.
    for (std::uint64_t later = index; later < abonent.freeSlots.size(); ++later)
    {
        abonent.freeSlots[later].number = later;
        RenumberPlaces(abonent.freeSlots[later]);
    }
    m_devAboSlotTreeModel.endRemoveRows();
}

// Removes channel slots first to last, both included. An empty abonent, a start past the end or a
// reversed range does nothing, and an end past the last slot is cut back. It does not ask whether
// the slots are in use; that is for the caller to settle.
void IntercomDataManager::RemoveChannelSlotRange(AbonentEntry& abonent, std::uint64_t first, std::uint64_t last)
{
    const std::uint64_t count = abonent.channelSlots.size();
    if (count == 0 || first >= count || last < first)
        return;
    last = std::min(last, count - 1);
    // For a range of 24 to 35 the loop below erases 35 first and 24 last, so an index still to be
    // erased is not shifted by the ones before it.
    m_devAboSlotTreeModel.BeginRemoveChannelSlots(abonent, static_cast<int>(first), static_cast<int>(last));
    // From the end: the newest slots give their room back at once.
    for (std::uint64_t number = last + 1; number-- > first;)
        abonent.channelSlots.erase(abonent.channelSlots.begin() + static_cast<std::ptrdiff_t>(number));
    // Has work only when slots remain behind the range; when the range runs to the end, no number
    // changes.
    for (std::uint64_t later = first; later < abonent.channelSlots.size(); ++later)
    {
        abonent.channelSlots[later].number = later;
        RenumberPlaces(abonent.channelSlots[later]);
    }
    m_devAboSlotTreeModel.endRemoveRows();
}

void IntercomDataManager::TellRefilledMembers(const RefilledMembers& members)
{
    for (const EntryLink<IcomAbonentEntry>& link : members)
        if (const IcomAbonentEntry* member = LinkedEntry(link))
            m_icomConnectionsTreeModel.OnIcomAbonentEntryChanged(*member, {});
}

// Takes the member off its abonent's slots, drops free slots left unused and trims spare pages.
// The returned members had their shared values changed and still have to be reported, for which
// TellRefilledMembers exists.
IntercomDataManager::RefilledMembers IntercomDataManager::RemoveIcomAbonentSlots(IcomAbonentEntry& member)
{
    RefilledMembers refilled;
    // Both the abonent and the mode come from the member's record, so this must run while the
    // member still has its link. Without it there is nothing to find and the result is empty.
    AbonentEntry* abonent = member.channelLink ? LinkedEntry(member.channelLink->abonent) : nullptr;
    if (abonent == nullptr)
        return refilled;
    const UiEnums::IntercomIoMode mode = member.channelLink->data.ioMode;

    for (std::uint64_t i = 0; i < abonent->freeSlots.size();)
    {
        SlotEntry& slot = abonent->freeSlots[i];
        (void)RemoveIoNodeMembership(member, slot.GetIoNode(mode), refilled);
        // Goes by use and not by member: a free slot that is still occupied stays, and an empty
        // one goes.
        if (SlotInUse(slot))
            ++i;
        else
            RemoveFreeSlot(slot); // the next slot takes this index
    }

    bool removed = false;
    const bool selector = abonent->device->isVx616S;
    for (SlotEntry& slot : abonent->channelSlots)
    {
        // The call stands left of the || on purpose: the other way round, the first hit would stop
        // the remaining slots from being searched, and the member's other places would stay
        // behind.
        removed = RemoveIoNodeMembership(member, slot.GetIoNode(mode), refilled) || removed;
        // Clears the layouts of the other connections as well. They are not put back here;
        // RebuildSelectorLayouts is the method that fills them again for the whole abonent.
        if (selector)
            slot.selectorLayout.reset();
    }
    // A VX-616S panel also grew pages for the selector layout of the
    // member's connection, wherever the member stood.
    if ((!removed && !selector) || !IsPaged(*abonent))
        return refilled;
    // One page stays even when no slot is in use.
    std::uint64_t keep = 1;
    for (std::uint64_t number = abonent->channelSlots.size(); number-- > 0;)
        if (SlotInUse(abonent->channelSlots[number]))
        {
            // With 12 slots per page and slot 14 the highest in use, this gives 1 + 2 = 3 pages.
            // Of 60 slots, 36 to 59 are then removed.
            keep = number / abonent->slotsPerPage + 2;
            break;
        }
    // Layout slots need not have members on them, so the search above can miss pages that a layout
    // still needs.
    if (selector)
        keep = std::max(keep, SelectorLayoutPages(*abonent, member));
    const std::uint64_t pages = abonent->channelSlots.size() / abonent->slotsPerPage;
    if (keep < pages)
        RemoveChannelSlotRange(*abonent, keep * abonent->slotsPerPage, abonent->channelSlots.size() - 1);
    return refilled;
}

// Counts the pages that the layouts shown on this panel need once the given member is gone. The
// leaving member is still in its connection's list at this point, and is left out by address. Zero
// means that no layout asks for pages.
std::uint64_t IntercomDataManager::SelectorLayoutPages(const AbonentEntry& abonent, const IcomAbonentEntry& leaving) const
{
    const auto* selector = std::get_if<Vx616SData>(&abonent.device->data.specific);
    if (selector == nullptr || abonent.slotsPerPage == 0)
        return 0;
    std::uint64_t pages = 0;
    for (const IcomConnectionEntry* connection : m_connectionList)
    {
        // As a load does: a connection shows the layout of its last member
        // on a VX-616S.
        const AbonentEntry* shown = nullptr;
        for (const IcomAbonentEntry& member : connection->members)
            if (const AbonentEntry* candidate = member.GetAbonentEntry();
                &member != &leaving && candidate != nullptr && candidate->device->isVx616S)
                shown = candidate;
        // The connection's layout is shown on another panel, or on none, and takes no pages here.
        if (shown != &abonent)
            continue;
        const auto layout = selector->layouts.find(connection->data.connectionId);
        if (layout == selector->layouts.end())
            continue;
        // The pages GetChannelSlot grows for each slot the layout names.
        for (const auto& pair : layout->second)
            if (const std::uint64_t page = static_cast<std::uint64_t>(pair.first) / abonent.slotsPerPage;
                pair.first >= 0 && page <= kMaxChannelSlotPages - 2)
                pages = std::max(pages, page + 2);
    }
    // With 12 slots per page, a layout naming slots 5 and 30 needs 2 and 4 pages, so 4 is
    // returned. Negative slots and those past the page limit do not count, as GetChannelSlot gives
    // no slot for them.
    return pages;
}

void IntercomDataManager::ResetVx616SAbonentRows(AbonentEntry& abonent)
{
    if (!abonent.device->isVx616S)
        return;
    for (SlotEntry& slot : abonent.channelSlots)
        slot.selectorLayout.reset();
    m_devAboSlotTreeModel.ResetAbonentChildren(abonent);
}

// Puts one connection's layout onto the abonent's slots, growing pages where a named slot does not
// exist yet. Does nothing for a null abonent or a device without selector data.
void IntercomDataManager::UpdateSelectorLayouts(AbonentEntry* abonent, IcomConnectionEntry& connection, bool notify)
{
    if (abonent == nullptr)
        return;
    const auto* selector = std::get_if<Vx616SData>(&abonent->device->data.specific);
    if (selector == nullptr)
        return;
    const auto layout = selector->layouts.find(connection.data.connectionId);
    if (layout != selector->layouts.end())
    {
        // With notify, this connection's layout replaces whatever the slots showed. Without it the
        // entries add up, which RebuildSelectorLayouts needs when it calls this for several
        // connections in turn.
        if (notify)
            for (SlotEntry& slot : abonent->channelSlots)
                slot.selectorLayout.reset();
        for (const auto& [number, abonentId] : layout->second)
        {
            SlotEntry* slot = number >= 0 ? GetChannelSlot(*abonent, static_cast<std::uint64_t>(number)) : nullptr;
            if (slot == nullptr)
                continue;
            // A structured binding cannot be captured by every compiler.
            const QString& named = abonentId;
            const auto shown = std::find_if(connection.members.begin(), connection.members.end(),
                                            [&named](const IcomAbonentEntry& m) { return m.data.abonentId == named; });
            if (shown != connection.members.end())
            {
                // An entry that is already there keeps its title and connection id; just its link
                // moves to the member found here.
                if (!slot->selectorLayout)
                    slot->selectorLayout = std::make_unique<SelectorLayoutEntry>(*slot, shown->GetDisplayTitleOrId(),
                                                                                 connection.data.connectionId);
                slot->selectorLayout->link = shown->GetSelfRef();
            }
            else if (!slot->selectorLayout)
            {
                // Named after its layout too, without a member: such a key
                // is what deleting a layout's leftover keys looks for.
                const AbonentEntry* other = FindAbonent(abonentId);
                // The title falls back to the bare id when the abonent is unknown. No link is set,
                // and an entry already on the slot is not replaced by such a one.
                slot->selectorLayout = std::make_unique<SelectorLayoutEntry>(
                    *slot, other != nullptr ? other->GetTitleOrId() : abonentId, connection.data.connectionId);
            }
        }
    }
    if (notify)
        m_devAboSlotTreeModel.ResetAbonentChildren(*abonent);
}

// Brings the number of channel slots in line with the desktop grid, adding or removing at the end
// so that the remaining slots keep their numbers.
void IntercomDataManager::ResizeDesktopSlots(AbonentEntry& abonent, const DesktopDeviceData& layout, bool gridChanged)
{
    const std::optional<std::uint64_t> slots = DesktopGridSlots(layout.layoutColumns, layout.layoutRows);
    if (!slots)
    {
        // Warns just when the grid itself changed, so other updates of the same device do not
        // repeat the message.
        if (gridChanged)
            LogWarning(tr("Desktop client %1: a channel grid of %2 columns by %3 rows is past the limit of %4 by %5, "
                          "its channel slots stay as they were")
                           .arg(abonent.device->data.deviceId)
                           .arg(layout.layoutColumns)
                           .arg(layout.layoutRows)
                           .arg(kMaxDesktopGridColumns)
                           .arg(kMaxDesktopGridRows));
        return;
    }
    const std::uint64_t before = abonent.channelSlots.size();
    const std::uint64_t after = *slots;
    if (after > before)
    {
        // Going from 20 to 24 slots announces rows 20 to 23; the way back removes the same range.
        // Equal counts touch nothing.
        m_devAboSlotTreeModel.BeginInsertChannelSlots(abonent, static_cast<int>(before), static_cast<int>(after - 1));
        abonent.channelSlots.reserve(after);
        for (std::uint64_t number = before; number < after; ++number)
            abonent.channelSlots.emplace_back(abonent, SlotType::Channel, number);
        m_devAboSlotTreeModel.endInsertRows();
    }
    else if (after < before)
        RemoveChannelSlotRange(abonent, after, before - 1);
}

// Clears the slots once, adds the layouts of the connections concerned without notice, and resets
// the abonent's rows a single time at the end.
void IntercomDataManager::RebuildSelectorLayouts(AbonentEntry& abonent)
{
    for (SlotEntry& slot : abonent.channelSlots)
        slot.selectorLayout.reset();
    // A set, because the abonent may be in one connection through several members, and its layout
    // is to be applied once.
    std::set<const IcomConnectionEntry*> joined;
    abonent.EnumerateConnections([&joined](const IcomAbonentEntry& member) { joined.insert(member.connection); });
    // Walking the full list keeps its order, which matters when two connections name the same
    // slot: the first one creates the entry, and a later one can merely relink it.
    for (IcomConnectionEntry* connection : m_connectionList)
    {
        if (!joined.contains(connection))
            continue;
        // As a load does: a connection shows the layouts of its last member
        // on a VX-616S.
        const AbonentEntry* shown = nullptr;
        for (const IcomAbonentEntry& member : connection->members)
            if (const AbonentEntry* candidate = member.GetAbonentEntry();
                candidate != nullptr && candidate->device->isVx616S)
                shown = candidate;
        if (shown == &abonent)
            UpdateSelectorLayouts(&abonent, *connection, false);
    }
    m_devAboSlotTreeModel.ResetAbonentChildren(abonent);
}

// Finds the one member a slot stands for, or null if there is no single answer. On a VX-616S the
// selector layout decides; elsewhere exactly one node must be in use, with exactly one place in
// it.
const IcomAbonentEntry* IntercomDataManager::SlotShownMember(const SlotEntry& slot)
{
    if (slot.abonent->device->isVx616S)
        return slot.selectorLayout ? LinkedEntry(slot.selectorLayout->link) : nullptr;
    const SlotIoNodeEntry* used = SoleNodeInUse(slot);
    return used != nullptr && used->slotsInConnection.size() == 1 ? used->slotsInConnection.front().GetIcomAbonentEntry()
                                                                  : nullptr;
}

void IntercomDataManager::EnumerateSlotMatrixButtons(const SlotEntry& slot,
                                                     const std::function<void(MatrixButtonEntry&)>& visit)
{
    EnumerateSlotMatrixButtons(slot, SlotShownMember(slot), visit);
}

// This form takes the member from the caller instead of deriving it from the slot's present state.
// With a null member no button is visited.
void IntercomDataManager::EnumerateSlotMatrixButtons(const SlotEntry& slot, const IcomAbonentEntry* member,
                                                     const std::function<void(MatrixButtonEntry&)>& visit)
{
    const AbonentEntry& abonent = *slot.abonent;
    if (member == nullptr)
        return;

    for (const auto& [layoutId, buttons] : abonent.matrixButtons)
        for (const EntryLink<MatrixButtonEntry>& link : buttons)
        {
            MatrixButtonEntry* button = LinkedEntry(link);
            if (button == nullptr)
                continue;
            // The mismatch is only logged; the button is still tested and may be visited.
            if (button->data.abonentId != abonent.data.abonentId)
                LogWarning(
                    tr("Wrong reference from abonent (%1) to layout (%2) button (%3)")
                        .arg(abonent.data.abonentId, QtCommon::ToQString(layoutId), QString::number(button->index)));
            const auto* freeType = std::get_if<UiEnums::EFreeChannelSlotType>(&button->data.slot);
            const auto* number = std::get_if<int>(&button->data.slot);
            // A button names either a type of free slot or a channel number, and matches through
            // the member's own data. A member with slot number 7 alone matches a button for 7; one
            // with 7 and 8 matches neither number.
            const bool designated =
                (freeType != nullptr && slot.slotType == SlotType::Free &&
                 *freeType == member->data.freeChannelSlotType) ||
                (number != nullptr && slot.slotType == SlotType::Channel && member->data.slotNumbers.size() == 1 &&
                 member->data.slotNumbers.front() == *number);
            if (designated)
                visit(*button);
        }
}
} // namespace OrvAdmin::Ui
