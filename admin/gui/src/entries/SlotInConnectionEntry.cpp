/*
 * Keeps a place tied to its node by pointer and to its connection member by a link that may die
 * first. The id is stored text, so it has to be rebuilt through `Renumber` when the position or
 * the slot's number changes. Lookups follow the link on each call and give null once the member is
 * gone.
 */
#include "entries/SlotInConnectionEntry.h"

#include "entries/IcomAbonentEntry.h"
#include "entries/DecimalText.h"
#include "entries/SlotIoNodeEntry.h"

#include <QtCore/QStringBuilder>

namespace OrvAdmin::Ui
{
namespace
{
QString PlaceId(const SlotIoNodeEntry& node, std::uint64_t placeNumber, const QString& memberId)
{
    // Place 0 of member "M" in node "A.Chan.5.In" gets the id "A.Chan.5.In.0.M".
    return node.GetIdWith(detail::TextPieces<64>()
                              .Append(u".")
                              .Append(detail::DecimalText(placeNumber).View())
                              .Append(u".")
                              .Append(memberId)
                              .View());
}
} // namespace

SlotInConnectionEntry::SlotInConnectionEntry(SlotIoNodeEntry& node, std::uint64_t placeNumber,
                                             const IcomAbonentEntry& member)
    : IntercomBaseEntry(EntryType::SlotInConnection),
      ioNode(&node),
      number(placeNumber),
      icomAbonent(member.GetSelfRef()),
      id(PlaceId(node, placeNumber, member.id)),
      selfRef(MakeSelfRef(this))
{
}

void SlotInConnectionEntry::Renumber(std::uint64_t placeNumber)
{
    // The position changes even when the member is gone; the id then keeps its former text, since
    // the member's part can no longer be read.
    number = placeNumber;
    // A place goes before its member does.
    if (const IcomAbonentEntry* member = GetIcomAbonentEntry())
        id = PlaceId(*ioNode, placeNumber, member->id);
}

SlotInConnectionEntry::~SlotInConnectionEntry() { ResetCell(selfRef); }

std::optional<SignalDirection> SlotInConnectionEntry::GetDirection() const { return ioNode->GetDirection(); }

IcomAbonentEntry* SlotInConnectionEntry::GetIcomAbonentEntry() const { return LinkedEntry(icomAbonent); }

SlotInConnectionEntry* SlotInConnectionEntry::GetSomePartnerSlotInConnection() const
{
    const IcomAbonentEntry* member = GetIcomAbonentEntry();
    const IcomAbonentEntry* partner = member ? member->GetPartner() : nullptr;
    if (partner == nullptr)
        return nullptr;
    // Dead links in the partner's list are passed over, so null means no member, no partner or no
    // live place.
    for (const auto& link : partner->slotsInConnection)
        if (SlotInConnectionEntry* place = LinkedEntry(link))
            return place;
    return nullptr;
}
} // namespace OrvAdmin::Ui
