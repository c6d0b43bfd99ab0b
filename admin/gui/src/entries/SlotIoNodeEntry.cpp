/*
 * Answers for one node by combining its own direction and places with the state of the slot around
 * it. Ids are built outwards: a place hands its tail to the node, which puts its direction in
 * front and passes the result to the slot. The main-node test and the row state depend on the
 * sibling nodes too, so a change in one node can alter the answers of another.
 */
#include "entries/SlotIoNodeEntry.h"

#include "entries/AbonentEntry.h"
#include "entries/DecimalText.h"
#include "entries/SlotEntry.h"

#include <QtCore/QStringBuilder>

namespace OrvAdmin::Ui
{
using OrvanelCommon::Ui::IntercomIoMode;

namespace
{
QStringView DirectionName(IntercomIoMode mode)
{
    switch (mode)
    {
    case IntercomIoMode::Io:
        return u"Io";
    case IntercomIoMode::In:
        return u"In";
    case IntercomIoMode::Out:
        return u"Out";
    }
    return {};
}
} // namespace

QString SlotIoNodeEntry::GetId() const { return GetIdWith({}); }

QString SlotIoNodeEntry::GetIdWith(QStringView tail) const
{
    const QStringView name = DirectionName(direction);
    // The tail joins the node's part before the slot is asked, so the slot builds the final text
    // in one go.
    detail::TextPieces<64> own;
    own.Append(u".").Append(name).Append(tail);
    return GetSlot()->GetIdWith(own.View());
}

std::optional<SignalDirection> SlotIoNodeEntry::GetDirection() const
{
    // A direction set by the abonent overrides the node's own, even for an `inNode` of an output
    // abonent.
    if (auto own = GetSlot()->abonent->GetDirection())
        return own;
    if (direction == IntercomIoMode::In)
        return SignalDirection::Input;
    if (direction == IntercomIoMode::Out)
        return SignalDirection::Output;
    return std::nullopt;
}

SlotInConnectionEntry* SlotIoNodeEntry::GetSingleSlotInConnection() const
{
    return slotsInConnection.size() == 1 ? const_cast<SlotInConnectionEntry*>(&slotsInConnection.front()) : nullptr;
}

IcomAbonentEntry* SlotIoNodeEntry::GetIcomAbonentEntry() const
{
    const SlotInConnectionEntry* single = GetSingleSlotInConnection();
    return single ? single->GetIcomAbonentEntry() : nullptr;
}

SlotInConnectionEntry* SlotIoNodeEntry::GetSomePartnerSlotInConnection() const
{
    const SlotInConnectionEntry* single = GetSingleSlotInConnection();
    return single ? single->GetSomePartnerSlotInConnection() : nullptr;
}

bool SlotIoNodeEntry::IsMainIoNode() const { return GetSlot()->GetMainIoNode() == this; }

int SlotIoNodeEntry::GetIoState() const
{
    // An expanded slot shows all three nodes, so the rows are fixed whatever is connected.
    if (!GetSlot()->collapsed)
        return direction == IntercomIoMode::In ? 0 : direction == IntercomIoMode::Out ? 1 : 2;
    const int connected = GetSlot()->CountConnectedIoNodes();
    if (connected == 0 || direction == IntercomIoMode::In)
        return 0;
    // `inNode` is the only node that can stand before this one.
    if (direction == IntercomIoMode::Out)
        return GetSlot()->inNode.HasConnections() ? 1 : 0;
    // For an `ioNode` with places of its own, the count less itself is the number of nodes before
    // it: with `outNode` also connected, 2 - 1 gives 1; with all three, 2.
    return connected - 1;
}
} // namespace OrvAdmin::Ui
