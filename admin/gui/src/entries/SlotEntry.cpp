/*
 * Builds a slot with its three nodes and answers questions about its connections by walking the
 * places those nodes hold. Several lookups rest on one choice, the main node: the direction, the
 * single place and, through that place, the member and its partner. The choice depends on
 * `collapsed` and on which nodes have places at the moment, so it is worked out on each call and
 * nothing has to be refreshed when places come or go. For a VX-616S device the member is taken
 * from the selector layout instead of the nodes.
 */
#include "entries/SlotEntry.h"

#include "entries/AbonentEntry.h"
#include "entries/DecimalText.h"
#include "entries/DeviceEntry.h"
#include "entries/IcomConnectionEntry.h"

#include <QtCore/QStringBuilder>

#include <set>

namespace OrvAdmin::Ui
{
using OrvanelCommon::Ui::IntercomIoMode;

SlotEntry::SlotEntry(AbonentEntry& owner, SlotType kind, std::uint64_t slotNumber)
    : SlotEntry(owner, kind, slotNumber, QString())
{
}

SlotEntry::SlotEntry(AbonentEntry& owner, SlotType kind, std::uint64_t slotNumber, const QString& pageTitle)
    : SlotEntry(owner, kind, slotNumber, pageTitle, QString())
{
}

SlotEntry::SlotEntry(AbonentEntry& owner, SlotType kind, std::uint64_t slotNumber, const QString& pageTitle,
                     const QString& pagePrefix)
    : SlotEntry(owner, kind, slotNumber, pageTitle, pagePrefix, LiveWithPage{})
{
    // Live once whole, with its nodes.
    RegisterTogether(this, &inNode, &outNode, &ioNode);
}

SlotEntry::SlotEntry(AbonentEntry& owner, SlotType kind, std::uint64_t slotNumber, const QString& pageTitle,
                     const QString& pagePrefix, LiveWithPage)
    : IntercomBaseEntry(EntryType::Slot, RegisteredByOwner{}),
      abonent(&owner),
      number(slotNumber),
      slotType(kind),
      groupDescription(pageTitle),
      prefix(pagePrefix),
      inNode(*this, IntercomIoMode::In),
      outNode(*this, IntercomIoMode::Out),
      ioNode(*this, IntercomIoMode::Io)
{
    // The test is for null, not for empty: a prefix that is empty but not null counts as looked up
    // and is kept.
    if (prefix.isNull())
        UpdatePrefix();
}

void SlotEntry::RegisterRun(const SlotEntry* first, std::size_t n)
{
    // The parts of the first slot stand for those of the whole run, with the slot's size as the
    // step from one slot to the next. With `n` of 0 there may be no first slot whose nodes could
    // be named, so nothing is called.
    if (n != 0)
        EntryBase::RegisterRun(first, &first->inNode, &first->outNode, &first->ioNode, sizeof(SlotEntry), n);
}

QString SlotEntry::GetId() const { return GetIdWith({}); }

QString SlotEntry::GetIdWith(QStringView tail) const
{
    // A slot type other than Channel reads as free. Channel slot 5 of abonent "A" with the tail
    // ".In" gives "A.Chan.5.In".
    const QStringView kind = slotType == SlotType::Channel ? QStringView(u".Chan.") : QStringView(u".Free.");
    return abonent->data.abonentId % kind % detail::DecimalText(number).View() % tail;
}

SlotEntry::~SlotEntry()
{
    // The cell exists only if a link was ever asked for. It is reset first, before any part of the
    // slot is torn down.
    if (selfRef)
        ResetCell(*selfRef);
    // The layout entry points back at this slot, so it goes while the slot's members are still
    // whole; left to member destruction, it would go after `name` and `selfRef`.
    selectorLayout.reset();
}

EntryLink<SlotEntry> SlotEntry::GetSelfRef() const
{
    // Later calls copy the link made here rather than make another, so the destructor has a single
    // cell to reset.
    if (!selfRef)
        selfRef = std::make_unique<EntryLink<SlotEntry>>(MakeSelfRef(const_cast<SlotEntry*>(this)));
    return *selfRef;
}

std::optional<SignalDirection> SlotEntry::GetDirection() const
{
    if (auto own = abonent->GetDirection())
        return own;
    // Neither test below matches when there is no main node or when it is `ioNode`; both cases end
    // without a direction.
    const SlotIoNodeEntry* main = GetMainIoNode();
    if (main == &inNode)
        return SignalDirection::Input;
    if (main == &outNode)
        return SignalDirection::Output;
    return std::nullopt;
}

void SlotEntry::EnumerateConnections(const std::function<void(const IcomAbonentEntry&)>& fn) const
{
    // The callback answers false each time, so the walk runs through to the last place.
    EnumerateConnectionsUntil([&fn](const IcomAbonentEntry& member) {
        fn(member);
        return false;
    });
}

bool SlotEntry::EnumerateConnectionsUntil(const std::function<bool(const IcomAbonentEntry&)>& fn) const
{
    // Shared by all three nodes: a member placed in both `inNode` and `outNode` is passed to `fn`
    // once, for its place in `inNode`.
    std::set<const IcomAbonentEntry*> visited;
    for (const SlotIoNodeEntry* node : {&inNode, &outNode, &ioNode})
        for (const auto& place : node->slotsInConnection)
        {
            const IcomAbonentEntry* member = place.GetIcomAbonentEntry();
            if (member == nullptr || visited.contains(member))
                continue;
            if (fn(*member))
                return true;
            visited.insert(member);
        }
    return false;
}

bool SlotEntry::HasAnyConnections() const
{
    // Stops at the first live member. A place whose member is gone does not count here, while a
    // node's `HasConnections` still counts it.
    return EnumerateConnectionsUntil([](const IcomAbonentEntry&) { return true; });
}

bool SlotEntry::HasAdminConnection() const
{
    return EnumerateConnectionsUntil([](const IcomAbonentEntry& member) {
        return member.connection->data.commutationType == OrvanelCommon::Ui::IntercomCommutationType::Admin;
    });
}

SlotIoNodeEntry& SlotEntry::GetIoNode(IntercomIoMode mode)
{
    return mode == IntercomIoMode::In ? inNode : mode == IntercomIoMode::Out ? outNode : ioNode;
}

const SlotIoNodeEntry& SlotEntry::GetIoNode(IntercomIoMode mode) const
{
    return mode == IntercomIoMode::In ? inNode : mode == IntercomIoMode::Out ? outNode : ioNode;
}

int SlotEntry::CountConnectedIoNodes() const
{
    // Three is more than one, so an expanded slot never has a main node, even with a single
    // connection.
    if (!collapsed)
        return 3;
    return int(inNode.HasConnections()) + int(outNode.HasConnections()) + int(ioNode.HasConnections());
}

SlotIoNodeEntry* SlotEntry::GetMainIoNode() const
{
    auto* self = const_cast<SlotEntry*>(this);
    if (CountConnectedIoNodes() > 1)
        return nullptr;
    // At most one node can have places by now, so the order of this search does not affect the
    // result.
    for (SlotIoNodeEntry* node : {&self->inNode, &self->outNode, &self->ioNode})
        if (node->HasConnections())
            return node;
    // Without connections the abonent's audio I/O mode chooses.
    switch (abonent->GetDirection().value_or(SignalDirection{}))
    {
    case SignalDirection::Input:
        return &self->inNode;
    case SignalDirection::Output:
        return &self->outNode;
    }
    return &self->ioNode;
}

SlotIoNodeEntry* SlotEntry::GetShownIoNode(std::uint64_t index) const
{
    auto* self = const_cast<SlotEntry*>(this);
    std::uint64_t position = 0;
    for (SlotIoNodeEntry* node : {&self->inNode, &self->outNode, &self->ioNode})
    {
        // The index counts shown nodes only. In a collapsed slot with places in `inNode` and
        // `ioNode`, index 0 gives `inNode`, 1 gives `ioNode` and 2 gives null; expanded, the same
        // indexes give `inNode`, `outNode` and `ioNode`.
        if (collapsed && !node->HasConnections())
            continue;
        if (position++ == index)
            return node;
    }
    return nullptr;
}

SlotInConnectionEntry* SlotEntry::GetSingleSlotInConnection() const
{
    const SlotIoNodeEntry* main = GetMainIoNode();
    return main ? main->GetSingleSlotInConnection() : nullptr;
}

IcomAbonentEntry* SlotEntry::GetIcomAbonentEntry() const
{
    // The nodes are not consulted for this device, even when the layout is missing or its link is
    // dead: the result is then null.
    if (abonent->device->isVx616S)
        return selectorLayout ? LinkedEntry(selectorLayout->link) : nullptr;
    const SlotInConnectionEntry* single = GetSingleSlotInConnection();
    return single ? single->GetIcomAbonentEntry() : nullptr;
}

IcomAbonentEntry* SlotEntry::GetPartnerIcomAbonentEntry() const
{
    const IcomAbonentEntry* member = GetIcomAbonentEntry();
    return member ? member->GetPartner() : nullptr;
}

SlotInConnectionEntry* SlotEntry::GetSomePartnerSlotInConnection() const
{
    // Goes through the nodes for any device, so `selectorLayout` plays no part here, unlike in
    // `GetPartnerIcomAbonentEntry`.
    const SlotInConnectionEntry* single = GetSingleSlotInConnection();
    return single ? single->GetSomePartnerSlotInConnection() : nullptr;
}
} // namespace OrvAdmin::Ui
