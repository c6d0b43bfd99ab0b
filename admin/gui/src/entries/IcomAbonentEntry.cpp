/*
 * Ties a connection member to its connection, its channel record and the places it takes in slot
 * nodes. The queries walk the current links through `LinkedEntry` and treat a dead one as absent.
 * The connection itself is read without a check, so it has to outlive the member.
 */
#include "entries/IcomAbonentEntry.h"

#include "entries/AbonentEntry.h"
#include "entries/IcomConnectionEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"

#include <QtCore/QStringBuilder>

#include <utility>

namespace OrvAdmin::Ui
{
using OrvanelCommon::Ui::IntercomIoMode;

// `data` is declared before `id`, so `id` reads the stored record, not the moved-from `record`:
// connection `7` and abonent `12` give `7.12`. Later edits of `data` do not change it.
IcomAbonentEntry::IcomAbonentEntry(IcomConnectionEntry& owner, IcomAbonentData record, std::uint64_t position)
    : IntercomBaseEntry(EntryType::IcomAbonent),
      connection(&owner),
      index(position),
      data(std::move(record)),
      id(owner.data.connectionId % u'.' % data.abonentId),
      selfRef(MakeSelfRef(this))
{
}

IcomAbonentEntry::~IcomAbonentEntry() { ResetCell(selfRef); }

std::optional<SignalDirection> IcomAbonentEntry::GetDirection() const
{
    if (!channelLink)
        return std::nullopt;
    // The abonent's own direction wins; the channel's mode decides only when the abonent is gone
    // or has none.
    if (const AbonentEntry* abonent = LinkedEntry(channelLink->abonent))
        if (auto direction = abonent->GetDirection())
            return direction;
    switch (channelLink->data.ioMode)
    {
    case IntercomIoMode::In:
        return SignalDirection::Input;
    case IntercomIoMode::Out:
        return SignalDirection::Output;
    default:
        return std::nullopt;
    }
}

IcomAbonentEntry* IcomAbonentEntry::GetPartner() const
{
    if (connection->data.connectionType == OrvanelCommon::Ui::IntercomConnectionType::GroupConnection ||
        connection->members.size() < 2)
        return nullptr;
    // Compared by address, not by id. Of members A, B and C, A gets B and the others get A.
    for (auto& member : connection->members)
        if (&member != this)
            return &member;
    return nullptr;
}

AbonentEntry* IcomAbonentEntry::GetAbonentEntry() const
{
    return channelLink ? LinkedEntry(channelLink->abonent) : nullptr;
}

SlotEntry* IcomAbonentEntry::CheckGetOnlyOneSlot() const
{
    SlotEntry* found = nullptr;
    for (const auto& link : slotsInConnection)
    {
        const SlotInConnectionEntry* place = LinkedEntry(link);
        if (place == nullptr)
            continue;
        // A second live place makes the answer ambiguous, even on the same slot.
        if (found != nullptr)
            return nullptr;
        found = place->ioNode->GetSlot();
    }
    return found;
}

void IcomAbonentEntry::EnumerateSlotsInConnections(const std::function<void(const SlotInConnectionEntry&)>& fn) const
{
    EnumerateSlotsInConnectionsUntil([&fn](const SlotInConnectionEntry& place) {
        fn(place);
        return false;
    });
}

bool IcomAbonentEntry::EnumerateSlotsInConnectionsUntil(
    const std::function<bool(const SlotInConnectionEntry&)>& fn) const
{
    // `fn` must not add or remove places, since the loop runs over the vector itself.
    for (const auto& link : slotsInConnection)
        if (const SlotInConnectionEntry* place = LinkedEntry(link); place != nullptr && fn(*place))
            return true;
    return false;
}
} // namespace OrvAdmin::Ui
