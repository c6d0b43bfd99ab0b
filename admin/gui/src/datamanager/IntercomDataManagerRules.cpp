// Connection rules of the data manager: whether entries dropped onto
// others, or matrix buttons chosen together, may be connected, and the
// connection requests that connect them. Nothing changes locally: the
// server's connection notifications bring the result.

#include "datamanager/IntercomDataManager.h"
#include "datamanager/SlotNodesInUse.h"

#include "entries/EntryCasts.h"
#include "entries/MatrixButtonEntry.h"
#include "intercom/SlotAssignment.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/Abonent.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_client/IRestClient.h"
#include "uirecords/AbonentSpecificData.h"

#include <algorithm>
#include <deque>
#include <set>
#include <variant>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiE = OrvanelCommon::Ui;
using ConnectionRecord = RestApi::OrvIntercomConnection;
using MemberRecord = RestApi::OrvIntercomConnection::AbonentInfo;

std::optional<UiE::IntercomIoMode> ModeOf(std::optional<SignalDirection> direction)
{
    if (!direction)
        return std::nullopt;
    return *direction == SignalDirection::Input ? UiE::IntercomIoMode::In : UiE::IntercomIoMode::Out;
}

std::optional<SignalDirection> DirectionOf(const EntryBase& entry)
{
    const IntercomBaseEntry* intercom = ToIntercomBaseEntry(&entry);
    return intercom != nullptr ? intercom->GetDirection() : std::nullopt;
}

// VX-616S slots follow their selector layouts, never these rules.
bool IsSelectorLayoutSlotEntry(const SlotEntry* slot) { return slot != nullptr && slot->abonent->device->isVx616S; }

bool IsSlotKind(const EntryBase& entry)
{
    return entry.type == EntryType::Slot || entry.type == EntryType::SlotIoNode ||
           entry.type == EntryType::SlotInConnection;
}

// The slot's one node in use; with none in use, the node of the abonent's
// own direction. Whether the tree shows the slot expanded plays no part.
const SlotIoNodeEntry* NodeOfSlot(const SlotEntry& slot)
{
    int inUse = 0;
    if (const SlotIoNodeEntry* used = SoleNodeInUse(slot, &inUse))
        return used;
    if (inUse > 1)
        return nullptr;
    switch (slot.abonent->GetDirection().value_or(SignalDirection{}))
    {
    case SignalDirection::Input:
        return &slot.inNode;
    case SignalDirection::Output:
        return &slot.outNode;
    }
    return &slot.ioNode;
}

const SlotIoNodeEntry* NodeOfEntry(const EntryBase& entry)
{
    switch (entry.type)
    {
    case EntryType::SlotIoNode:
        return static_cast<const SlotIoNodeEntry*>(&entry);
    case EntryType::Slot:
        return NodeOfSlot(static_cast<const SlotEntry&>(entry));
    case EntryType::SlotInConnection:
        return static_cast<const SlotInConnectionEntry&>(entry).ioNode;
    default:
        return nullptr;
    }
}

// The entry's place in a connection: a place itself, or the one place of
// the node of a node or slot.
const SlotInConnectionEntry* PlaceOfEntry(const EntryBase& entry)
{
    if (entry.type == EntryType::SlotInConnection)
        return static_cast<const SlotInConnectionEntry*>(&entry);
    if (entry.type != EntryType::Slot && entry.type != EntryType::SlotIoNode)
        return nullptr;
    const SlotIoNodeEntry* node = NodeOfEntry(entry);
    return node != nullptr ? node->GetSingleSlotInConnection() : nullptr;
}

// A group connection itself, or the group connection of a member.
const IcomConnectionEntry* GroupConnectionOf(const EntryBase& entry)
{
    const IcomConnectionEntry* connection = nullptr;
    if (entry.type == EntryType::IcomConnection)
        connection = static_cast<const IcomConnectionEntry*>(&entry);
    else if (entry.type == EntryType::IcomAbonent)
        connection = static_cast<const IcomAbonentEntry&>(entry).connection;
    return connection != nullptr && connection->data.connectionType == UiE::IntercomConnectionType::GroupConnection
               ? connection
               : nullptr;
}

const IcomAbonentEntry* MemberWithId(const IcomConnectionEntry& connection, const QString& abonentId)
{
    for (const IcomAbonentEntry& member : connection.members)
        if (member.data.abonentId == abonentId)
            return &member;
    return nullptr;
}

MemberRecord* MemberRecordWithId(ConnectionRecord& record, const QString& abonentId)
{
    const std::wstring id = QtCommon::ToStdWString(abonentId);
    for (MemberRecord& member : record.abonents)
        if (member.abonentId == id)
            return &member;
    return nullptr;
}

std::vector<std::uint32_t> SlotNumbersOf(const IcomAbonentEntry& member)
{
    std::vector<std::uint32_t> numbers;
    for (const int number : member.data.slotNumbers)
        if (number >= 0)
            numbers.push_back(static_cast<std::uint32_t>(number));
    return numbers;
}

bool HasSlotKind(const MemberRecord& record)
{
    return record.slot && record.slot->Kind == OrvanelCommon::SlotAssignmentKind::Slot;
}

// The connections of the places of `abonent` whose partner is `partnerId`.
std::set<const IcomConnectionEntry*> PartnerConnections(const AbonentEntry& abonent, const QString& partnerId,
                                                        std::set<const SlotInConnectionEntry*>& places)
{
    places = abonent.GetSlotsInPartnerConnectionsWithAbonent(partnerId);
    std::set<const IcomConnectionEntry*> connections;
    for (const SlotInConnectionEntry* place : places)
        if (const IcomAbonentEntry* member = place->GetIcomAbonentEntry())
            connections.insert(member->connection);
    return connections;
}

// Whether one of the places is on the channel slot.
bool UsesChannelSlot(const std::set<const SlotInConnectionEntry*>& places, const SlotEntry& slot)
{
    return std::any_of(places.begin(), places.end(), [&slot](const SlotInConnectionEntry* place) {
        const SlotEntry* own = place->ioNode->GetSlot();
        return own->slotType == SlotType::Channel && own->number == slot.number;
    });
}

// The slot a button shows is in a connection (or, for a free-slot button,
// the free slot it found for its type is).
bool ButtonSlotTaken(const MatrixButtonEntry& button)
{
    if (const SlotEntry* slot = button.GetSlot())
        return slot->HasAnyConnections();
    const SlotEntry* shown = LinkedEntry(button.channelSlot);
    return shown != nullptr && shown->HasAnyConnections();
}

// A request was handed to the client: it answers -1 when it sends nothing.
bool Sent(int requestId) { return requestId >= 0; }
} // namespace

// One call of the rules: the steps over its entries and the two request
// lists they fill, unless the call only checks. A deque keeps the records
// where they are while later steps append.
class ConnectionRuleRun
{
public:
    // Why a call is refused: the first refusal of its steps, so that a view
    // can tell the user what stands in the way.
    enum class Refusal
    {
        None,
        Objects,
        SelectorLayout,
        SameAbonent,
        DeviceOfSeveral,
        FreeSlot,
        PairOnSlot,
        OutOfSync,
        MasterTrunk,
        Direction,
        NotAGroup,
        Autogroup,
        AlreadyMember,
        SlotInGroup,
        Rearrange,
    };

    ConnectionRuleRun(const IntercomDataManager& manager, bool checkOnly) : m_manager(manager), m_checkOnly(checkOnly) {}

    // Records the refusal unless an earlier one is; false, as the step's
    // answer.
    bool Refuse(Refusal why)
    {
        if (m_refusal == Refusal::None)
            m_refusal = why;
        return false;
    }
    // The call's refusal; a step refused without a reason of its own
    // counts as objects that do not connect.
    Refusal GetRefusal() const { return m_refusal == Refusal::None ? Refusal::Objects : m_refusal; }

    bool SourceOntoAbonentOrSlot(const EntryBase& source, const EntryBase& dest)
    {
        switch (source.type)
        {
        case EntryType::Slot:
        case EntryType::SlotIoNode:
        case EntryType::SlotInConnection:
        {
            const SlotEntry* slot = ToSlotEntry(&source, true);
            if (slot == nullptr)
                return Refuse(Refusal::Objects);
            if (IsSelectorLayoutSlotEntry(slot))
                return Refuse(Refusal::SelectorLayout);
            if (slot->slotType != SlotType::Channel)
                return Refuse(Refusal::FreeSlot);
            return MakePartnerConnection(source, dest, NewCreateRecord());
        }
        case EntryType::Abonent:
        // A device stands for its one abonent, as it does as a destination.
        case EntryType::Device:
            return MakePartnerConnection(source, dest, NewCreateRecord());
        case EntryType::IcomConnection:
        {
            const auto& connection = static_cast<const IcomConnectionEntry&>(source);
            if (connection.data.connectionType == UiE::IntercomConnectionType::GroupConnection &&
                connection.data.subtype == UiE::IntercomConnectionSubtype::Multiabonent)
                return MakeReferencedMultiabonentConnection(connection, dest, NewCreateRecord());
            return AddToGroupConnection(dest, source, GetOrAddConnectionChange(source));
        }
        default:
            return Refuse(Refusal::Objects);
        }
    }

    bool MakePartnerConnection(const EntryBase& source, const EntryBase& dest, ConnectionRecord* record)
    {
        const AbonentEntry* a = ToAbonentEntry(&source, true);
        const AbonentEntry* b = ToAbonentEntry(&dest, true);
        if (a == nullptr)
            return Refuse(NoAbonent(source));
        if (b == nullptr)
            return Refuse(NoAbonent(dest));
        if (a->data.abonentId == b->data.abonentId)
            return Refuse(Refusal::SameAbonent);
        std::set<const SlotInConnectionEntry*> placesOfA;
        std::set<const SlotInConnectionEntry*> placesOfB;
        const auto withB = PartnerConnections(*a, b->data.abonentId, placesOfA);
        const auto withA = PartnerConnections(*b, a->data.abonentId, placesOfB);
        if (withB != withA)
        {
            if (record != nullptr)
                m_manager.LogWarning(
                    IntercomDataManager::tr("Data inconsistency detected: links between partner %1 and %2 are out of sync")
                        .arg(a->data.abonentId, b->data.abonentId));
            return Refuse(Refusal::OutOfSync);
        }
        if (!withB.empty())
        {
            // One channel slot holds one partner connection of the pair.
            const SlotEntry* sourceSlot = ToSlotEntry(&source, true);
            if (sourceSlot != nullptr && sourceSlot->slotType == SlotType::Channel &&
                UsesChannelSlot(placesOfA, *sourceSlot))
                return Refuse(Refusal::PairOnSlot);
            const SlotEntry* destSlot = ToSlotEntry(&dest, true);
            if (destSlot != nullptr && destSlot->slotType == SlotType::Channel && UsesChannelSlot(placesOfB, *destSlot))
                return Refuse(Refusal::PairOnSlot);
        }
        if (!Fill(source, AppendMember(record), false, ModeOf(DirectionOf(dest))))
            return false;
        if (!Fill(dest, AppendMember(record), false, ModeOf(DirectionOf(source))))
            return false;
        if (record != nullptr)
            record->connectionType = OrvanelCommon::IntercomConnectionType::PartnerConnection;
        return true;
    }

    bool MakeReferencedMultiabonentConnection(const IcomConnectionEntry& group, const EntryBase& target,
                                              ConnectionRecord* record)
    {
        const AbonentEntry* abonent = ToAbonentEntry(&target, true);
        if (abonent == nullptr)
            return Refuse(NoAbonent(target));
        if (group.HasMemberWithId(abonent->data.abonentId))
            return Refuse(Refusal::AlreadyMember);
        if (!Fill(target, AppendMember(record), false, std::nullopt))
            return false;
        if (record != nullptr)
        {
            record->connectionType = OrvanelCommon::IntercomConnectionType::GroupConnection;
            OrvanelCommon::SubtypeMultiabonentReferenced referenced;
            referenced.ReferenceConnectionId = QtCommon::ToStdWString(group.data.connectionId);
            record->subtypeData.emplace().Data = std::move(referenced);
            record->name = QtCommon::ToStdWString(group.data.name);
        }
        return true;
    }

    // `source` joins the group connection of `dest`.
    bool AddToGroupConnection(const EntryBase& source, const EntryBase& dest, ConnectionRecord* change)
    {
        const IcomConnectionEntry* group = GroupConnectionOf(dest);
        if (group == nullptr)
            return Refuse(Refusal::NotAGroup);
        if (group->data.subtype == UiE::IntercomConnectionSubtype::MultiabonentReferenced)
            return Refuse(Refusal::Autogroup);
        const AbonentEntry* abonent = ToAbonentEntry(&source, true);
        if (abonent != nullptr && abonent->hasChannelSlots)
            return AddToGroupConnectionOnSlot(source, *group, *abonent, change);
        if (abonent == nullptr)
            return Refuse(NoAbonent(source));
        if (group->HasMemberWithId(abonent->data.abonentId))
            return Refuse(Refusal::AlreadyMember);
        return Fill(source, AppendMember(change), false, std::nullopt);
    }

    bool AddToGroupConnectionOnSlot(const EntryBase& source, const IcomConnectionEntry& group,
                                    const AbonentEntry& abonent, ConnectionRecord* change)
    {
        const IcomAbonentEntry* member = MemberWithId(group, abonent.data.abonentId);
        if (member == nullptr)
            return Fill(source, AppendMember(change), false, std::nullopt);
        // A member takes one more of its abonent's channel slots.
        const SlotEntry* slot = ToSlotEntry(&source, true);
        if (source.type == EntryType::Device || slot == nullptr)
            return Refuse(Refusal::AlreadyMember);
        if (slot->slotType != SlotType::Channel)
            return Refuse(Refusal::FreeSlot);
        const std::vector<int>& numbers = member->data.slotNumbers;
        if (std::find(numbers.begin(), numbers.end(), static_cast<std::int64_t>(slot->number)) != numbers.end())
            return Refuse(Refusal::SlotInGroup);
        if (change == nullptr)
            return Fill(source, nullptr, false, std::nullopt);
        MemberRecord* record = MemberRecordWithId(*change, abonent.data.abonentId);
        if (record == nullptr)
            return true;
        // The new slot joins the member's slots: the record starts from the
        // slots the member holds, so that the change keeps them.
        if (!HasSlotKind(*record) && !numbers.empty())
            record->slot = OrvanelCommon::SlotAssignment::FromSlotList(SlotNumbersOf(*member));
        return Fill(source, record, false, std::nullopt);
    }

    // Moves (or, with `copySlot`, copies) a member's place onto another
    // slot of its own abonent.
    bool RearrangeSameAbonentSlot(const EntryBase& source, const EntryBase& dest, bool copySlot)
    {
        const SlotEntry* sourceSlot = ToSlotEntry(&source, true);
        const SlotEntry* destSlot = ToSlotEntry(&dest, true);
        if (sourceSlot == nullptr || destSlot == nullptr || destSlot->slotType == SlotType::Free)
            return Refuse(Refusal::Rearrange);
        const SlotInConnectionEntry* place = PlaceOfEntry(source);
        if (place == nullptr || place == PlaceOfEntry(dest))
            return Refuse(Refusal::Rearrange);
        const IcomAbonentEntry* member = place->GetIcomAbonentEntry();
        if (member == nullptr || !member->channelLink)
            return Refuse(Refusal::Rearrange);
        const SlotIoNodeEntry* node = nullptr;
        if (const IcomAbonentEntry* partner = member->GetPartner())
        {
            const AbonentEntry* partnerAbonent = partner->GetAbonentEntry();
            if (partnerAbonent == nullptr)
                return Refuse(Refusal::Rearrange);
            const std::optional<UiE::IntercomIoMode> mode = ModeOf(partnerAbonent->GetDirection());
            if (dest.type == EntryType::SlotIoNode)
            {
                node = static_cast<const SlotIoNodeEntry*>(&dest);
                if (mode && *mode != node->direction)
                    return Refuse(Refusal::Rearrange);
            }
            else
                node = &destSlot->GetIoNode(mode.value_or(place->ioNode->direction));
            // The node holds one partner connection with the same partner.
            for (const SlotInConnectionEntry& other : node->slotsInConnection)
            {
                const IcomAbonentEntry* otherMember = other.GetIcomAbonentEntry();
                const IcomAbonentEntry* otherPartner = otherMember ? otherMember->GetPartner() : nullptr;
                if (otherPartner != nullptr && otherPartner->data.abonentId == partner->data.abonentId)
                    return Refuse(Refusal::Rearrange);
            }
        }
        else
            node = NodeOfEntry(dest);
        if (node == nullptr)
            return Refuse(Refusal::Rearrange);
        if (m_checkOnly)
            return true;

        // One change record per connection: a second source of the same
        // member goes on from what the first left in it.
        ConnectionRecord& change = ChangeRecordOf(*member->connection);
        MemberRecord* record = MemberRecordOfEntry(change, *member);
        if (record == nullptr)
            return false;
        OrvanelCommon::SlotAssignment slots = OrvanelCommon::SlotAssignment::FromSlotList(
            HasSlotKind(*record) ? record->slot->Slots : SlotNumbersOf(*member));
        if (sourceSlot->slotType == SlotType::Channel && !copySlot)
            (void)slots.RemoveSlot(static_cast<std::uint32_t>(sourceSlot->number)); // absent: nothing to move
        (void)slots.AddSlot(static_cast<std::uint32_t>(destSlot->number));     // present: kept once
        record->slot = std::move(slots);
        record->ioMode = UiE::IntercomIoModeTable().Find(node->direction);
        return true;
    }

    // The change record of the entry's group connection; none without one
    // or when the call only checks.
    ConnectionRecord* GetOrAddConnectionChange(const EntryBase& entry)
    {
        const IcomConnectionEntry* group = GroupConnectionOf(entry);
        if (m_checkOnly || group == nullptr)
            return nullptr;
        return &ChangeRecordOf(*group);
    }

    // A connection a drop makes is the administrator's own, as the matrix
    // buttons' are: it goes out as an Admin connection, so that the server
    // holds and announces it with that commutation type, the one this
    // client reads it as.
    ConnectionRecord* NewCreateRecord()
    {
        if (m_checkOnly)
            return nullptr;
        ConnectionRecord& record = m_creates.emplace_back();
        record.commutationType = OrvanelCommon::IntercomCommutationType::Admin;
        return &record;
    }

    // The change list first, then the create list, each when not empty;
    // false when the client refused one of them.
    bool Send() const
    {
        bool sent = true;
        RestApi::IRestClient& client = m_manager.m_restClient;
        if (!m_changes.empty())
            sent = Sent(client.ChangeOrvIntercomConnections(
                       std::make_shared<std::vector<ConnectionRecord>>(m_changes.begin(), m_changes.end()))) &&
                   sent;
        if (!m_creates.empty())
            sent = Sent(client.CreateOrvIntercomConnections(
                       std::make_shared<std::vector<ConnectionRecord>>(m_creates.begin(), m_creates.end()))) &&
                   sent;
        return sent;
    }

private:
    // Why an entry gives no abonent: a device does so when it has several.
    static Refusal NoAbonent(const EntryBase& entry)
    {
        return entry.type == EntryType::Device ? Refusal::DeviceOfSeveral : Refusal::Objects;
    }
    // The manager's member record, refused for the reason it failed.
    bool Fill(const EntryBase& entry, MemberRecord* record, bool replaceSlots, std::optional<UiE::IntercomIoMode> ioMode)
    {
        if (m_manager.FillIcomAbonentInfo(entry, record, replaceSlots, ioMode))
            return true;
        const AbonentEntry* abonent = ToAbonentEntry(&entry, true);
        if (abonent == nullptr)
            return Refuse(NoAbonent(entry));
        return Refuse(abonent->IsMasterProxyTrunkAbonent() ? Refusal::MasterTrunk : Refusal::Direction);
    }

    static MemberRecord* AppendMember(ConnectionRecord* record)
    {
        return record != nullptr ? &record->abonents.emplace_back() : nullptr;
    }

    // The connection's change record: the ids record of the connection,
    // made once per call.
    ConnectionRecord& ChangeRecordOf(const IcomConnectionEntry& connection)
    {
        const std::wstring id = QtCommon::ToStdWString(connection.data.connectionId);
        for (ConnectionRecord& record : m_changes)
            if (record.id == id)
                return record;
        ConnectionRecord& record = m_changes.emplace_back();
        connection.FillRestConnectionIds(record);
        return record;
    }

    // The member's own record in its connection's change record: the ids
    // record lists the members in their order.
    static MemberRecord* MemberRecordOfEntry(ConnectionRecord& change, const IcomAbonentEntry& member)
    {
        std::size_t position = 0;
        for (const IcomAbonentEntry& other : member.connection->members)
        {
            if (&other == &member)
                return position < change.abonents.size() ? &change.abonents[position] : nullptr;
            ++position;
        }
        return nullptr;
    }

    const IntercomDataManager& m_manager;
    const bool m_checkOnly;
    Refusal m_refusal = Refusal::None;
    std::deque<ConnectionRecord> m_creates;
    std::deque<ConnectionRecord> m_changes;
};

namespace
{
// The steps of a drop of `sources` onto `dest` through `run`: true when
// every source passes; otherwise the run holds the first refusal.
bool RunConnectRules(ConnectionRuleRun& run, const QList<quint64>& sources, quint64 dest,
                     bool rearrangeSameAbonentSlots, bool copySlot)
{
    using Refusal = ConnectionRuleRun::Refusal;
    const EntryBase* target = EntryFromAddress(dest);
    if (sources.isEmpty() || target == nullptr || ToIntercomBaseEntry(target) == nullptr)
        return run.Refuse(Refusal::Objects);
    // The first source refused refuses the whole call.
    const auto all = [&sources](const auto& step) {
        return std::all_of(sources.begin(), sources.end(), [&step](quint64 address) {
            const EntryBase* source = EntryFromAddress(address);
            return source != nullptr && step(*source);
        });
    };
    switch (target->type)
    {
    case EntryType::Device:
    case EntryType::Abonent:
        if (ToDeviceEntry(target, true)->isVx616S)
            return run.Refuse(Refusal::SelectorLayout);
        return all([&](const EntryBase& source) { return run.SourceOntoAbonentOrSlot(source, *target); });
    case EntryType::Slot:
    case EntryType::SlotIoNode:
    {
        const SlotEntry* destSlot = ToSlotEntry(target, true);
        if (destSlot == nullptr)
            return run.Refuse(Refusal::Objects);
        if (IsSelectorLayoutSlotEntry(destSlot))
            return run.Refuse(Refusal::SelectorLayout);
        return all([&](const EntryBase& source) {
            if (!IsSlotKind(source))
                return run.SourceOntoAbonentOrSlot(source, *target);
            const SlotEntry* sourceSlot = ToSlotEntry(&source, true);
            if (sourceSlot == nullptr)
                return run.Refuse(Refusal::Objects);
            if (IsSelectorLayoutSlotEntry(sourceSlot))
                return run.Refuse(Refusal::SelectorLayout);
            if (sourceSlot->abonent->data.abonentId != destSlot->abonent->data.abonentId)
                return run.SourceOntoAbonentOrSlot(source, *target);
            if (!rearrangeSameAbonentSlots)
                return run.Refuse(Refusal::SameAbonent);
            return run.RearrangeSameAbonentSlot(source, *target, copySlot);
        });
    }
    case EntryType::IcomAbonent:
    case EntryType::IcomConnection:
        return all([&](const EntryBase& source) {
            if (source.type != EntryType::Device && source.type != EntryType::Abonent &&
                source.type != EntryType::Slot)
                return run.Refuse(Refusal::Objects);
            return run.AddToGroupConnection(source, *target, run.GetOrAddConnectionChange(*target));
        });
    default:
        return run.Refuse(Refusal::Objects);
    }
}

QString RefusalText(ConnectionRuleRun::Refusal refusal)
{
    using Refusal = ConnectionRuleRun::Refusal;
    switch (refusal)
    {
    case Refusal::None:
        return {};
    case Refusal::Objects:
        break;
    case Refusal::SelectorLayout:
        return IntercomDataManager::tr("VX-616S slots follow its selector layouts and are not connected here");
    case Refusal::SameAbonent:
        return IntercomDataManager::tr("Both sides are the same abonent");
    case Refusal::DeviceOfSeveral:
        return IntercomDataManager::tr("A device of several abonents cannot be connected: choose one of its abonents");
    case Refusal::FreeSlot:
        return IntercomDataManager::tr("A free slot cannot be connected: choose a channel slot");
    case Refusal::PairOnSlot:
        return IntercomDataManager::tr("These abonents are already partners on this slot");
    case Refusal::OutOfSync:
        return IntercomDataManager::tr("The partner links of these abonents are out of sync");
    case Refusal::MasterTrunk:
        return IntercomDataManager::tr(
            "The master abonent of a proxy trunk is not connected: drop an abonent onto it to link them");
    case Refusal::Direction:
        return IntercomDataManager::tr("The input or output of the slot does not fit the other side");
    case Refusal::NotAGroup:
        return IntercomDataManager::tr("Only a group takes new members");
    case Refusal::Autogroup:
        return IntercomDataManager::tr("An autogroup takes no members of its own");
    case Refusal::AlreadyMember:
        return IntercomDataManager::tr("The abonent is already a member of this group");
    case Refusal::SlotInGroup:
        return IntercomDataManager::tr("This slot is already in the group");
    case Refusal::Rearrange:
        return IntercomDataManager::tr("The connection cannot be moved onto this slot");
    }
    return IntercomDataManager::tr("These objects cannot be connected");
}
} // namespace

bool IntercomDataManager::checkConnect(const QList<quint64>& sources, quint64 dest, bool rearrangeSameAbonentSlots,
                                       bool checkOnly, bool copySlot) const
{
    ConnectionRuleRun run(*this, checkOnly);
    if (!RunConnectRules(run, sources, dest, rearrangeSameAbonentSlots, copySlot))
        return false;
    return checkOnly || run.Send();
}

QString IntercomDataManager::connectRefusal(const QList<quint64>& sources, quint64 dest,
                                            bool rearrangeSameAbonentSlots, bool copySlot) const
{
    ConnectionRuleRun run(*this, true);
    if (RunConnectRules(run, sources, dest, rearrangeSameAbonentSlots, copySlot))
        return {};
    return RefusalText(run.GetRefusal());
}

bool IntercomDataManager::canConnect(const QList<quint64>& sources, quint64 dest) const
{
    return checkConnect(sources, dest, false, true, false);
}

bool IntercomDataManager::connect(const QList<quint64>& sources, quint64 dest) const
{
    return checkConnect(sources, dest, false, false, false);
}

bool IntercomDataManager::canConnectOrRearrange(const QList<quint64>& sources, quint64 dest) const
{
    return checkConnect(sources, dest, true, true, false);
}

bool IntercomDataManager::connectOrRearrange(const QList<quint64>& sources, quint64 dest, bool copySlot) const
{
    return checkConnect(sources, dest, true, false, copySlot);
}

bool IntercomDataManager::FillIcomAbonentInfo(const EntryBase& entry, RestApi::OrvIntercomConnection::AbonentInfo* record,
                                              bool replaceSlots, std::optional<UiE::IntercomIoMode> ioMode) const
{
    const AbonentEntry* abonent = ToAbonentEntry(&entry, true);
    if (abonent == nullptr || abonent->IsMasterProxyTrunkAbonent())
        return false;
    if (entry.type == EntryType::Slot || entry.type == EntryType::SlotIoNode)
    {
        const SlotEntry* slot = ToSlotEntry(&entry, true);
        if (slot == nullptr)
            return false;
        const SlotIoNodeEntry* node = nullptr;
        if (!ioMode)
            node = NodeOfEntry(entry);
        else if (entry.type == EntryType::Slot)
            node = &slot->GetIoNode(*ioMode);
        else if (static_cast<const SlotIoNodeEntry&>(entry).direction == *ioMode)
            node = static_cast<const SlotIoNodeEntry*>(&entry);
        if (node == nullptr)
            return false;
        const std::optional<SignalDirection> own = abonent->GetDirection();
        if ((own == SignalDirection::Input && node->direction != UiE::IntercomIoMode::In) ||
            (own == SignalDirection::Output && node->direction != UiE::IntercomIoMode::Out))
            return false;
        if (slot->slotType == SlotType::Channel && record != nullptr)
        {
            const auto number = static_cast<std::uint32_t>(slot->number);
            // A free-slot assignment holds no numbers to add to.
            if (!HasSlotKind(*record) || replaceSlots)
                record->slot = OrvanelCommon::SlotAssignment::FromSlotNumber(number);
            else
                (void)record->slot->AddSlot(number); // present already: kept once
            record->ioMode = UiE::IntercomIoModeTable().Find(node->direction);
        }
    }
    if (record != nullptr)
    {
        record->abonentId = QtCommon::ToStdWString(abonent->data.abonentId);
        record->type = OrvanelCommon::AbonentType::Abonent;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Matrix buttons

bool IntercomDataManager::checkConnectMatrixButtons(UiE::IntercomConnectionType connType,
                                                    const QList<quint64>& buttons, int masterIdx, bool checkOnly)
{
    if (buttons.size() < 2)
        return false;
    ConnectionRecord record;
    record.commutationType = OrvanelCommon::IntercomCommutationType::Admin;
    record.connectionType = UiE::IntercomConnectionTypeTable().Find(connType);
    const auto appendMember = [&record, checkOnly]() -> MemberRecord* {
        return checkOnly ? nullptr : &record.abonents.emplace_back();
    };
    // The button and its live abonent; null when either is missing.
    const auto buttonAt = [](quint64 address, AbonentEntry*& abonent) -> MatrixButtonEntry* {
        MatrixButtonEntry* button = ToMatrixButtonEntry(EntryFromAddress(address));
        abonent = button != nullptr ? LinkedEntry(button->abonent) : nullptr;
        return abonent != nullptr ? button : nullptr;
    };
    switch (connType)
    {
    case UiE::IntercomConnectionType::PartnerConnection:
    {
        AbonentEntry* first = nullptr;
        AbonentEntry* second = nullptr;
        MatrixButtonEntry* one = buttons.size() == 2 ? buttonAt(buttons[0], first) : nullptr;
        MatrixButtonEntry* two = buttons.size() == 2 ? buttonAt(buttons[1], second) : nullptr;
        if (one == nullptr || two == nullptr || first->data.abonentId == second->data.abonentId)
            return false;
        if (!ConnectMatrixButtonSlot(*one, appendMember(), ModeOf(second->GetDirection())) ||
            !ConnectMatrixButtonSlot(*two, appendMember(), ModeOf(first->GetDirection())))
            return false;
        break;
    }
    case UiE::IntercomConnectionType::GroupConnection:
    {
        std::set<QString> abonentIds;
        for (const quint64 address : buttons)
        {
            AbonentEntry* abonent = nullptr;
            MatrixButtonEntry* button = buttonAt(address, abonent);
            if (button == nullptr)
                return false;
            abonentIds.insert(abonent->data.abonentId);
            if (!ConnectMatrixButtonSlot(*button, appendMember(), std::nullopt))
                return false;
        }
        if (abonentIds.size() != static_cast<std::size_t>(buttons.size()))
            return false;
        if (masterIdx >= 0)
        {
            if (masterIdx >= buttons.size())
                return false;
            if (!checkOnly)
                record.abonents[static_cast<std::size_t>(masterIdx)].role =
                    OrvanelCommon::IntercomRole::ReplicationMaster;
        }
        break;
    }
    default:
        return false;
    }
    if (checkOnly)
        return true;
    return Sent(m_restClient.CreateOrvIntercomConnections(
        std::make_shared<std::vector<ConnectionRecord>>(1, std::move(record))));
}

bool IntercomDataManager::ConnectMatrixButtonSlot(const MatrixButtonEntry& button, MemberRecord* record,
                                                  std::optional<UiE::IntercomIoMode> ioMode)
{
    AbonentEntry* abonent = LinkedEntry(button.abonent);
    if (abonent == nullptr || ButtonSlotTaken(button))
        return false;
    if (const int* number = std::get_if<int>(&button.data.slot))
    {
        SlotEntry* slot = *number >= 0 ? GetChannelSlot(*abonent, static_cast<std::uint64_t>(*number)) : nullptr;
        return slot != nullptr && FillIcomAbonentInfo(*slot, record, false, ioMode);
    }
    // A free-slot button: the abonent holds one operator connection on a
    // free slot.
    bool adminOnFreeSlot = false;
    for (const SlotEntry& free : abonent->freeSlots)
        adminOnFreeSlot = adminOnFreeSlot || free.HasAdminConnection();
    if (adminOnFreeSlot || !FillIcomAbonentInfo(*abonent, record, false, ioMode))
        return false;
    if (record != nullptr)
    {
        const auto* type = std::get_if<UiE::EFreeChannelSlotType>(&button.data.slot);
        record->slot = OrvanelCommon::SlotAssignment::FromFreeSlotType(
            UiE::FreeChannelSlotTypeTable().Find(type != nullptr ? *type : UiE::EFreeChannelSlotType::Permanent));
    }
    return true;
}

// ---------------------------------------------------------------------------
// Trunk links, selector layouts, diagnostics

bool IntercomDataManager::checkLinkTrunkAbonent(quint64 trunkPtr, quint64 otherPtr, bool checkOnly)
{
    const AbonentEntry* trunk = ToAbonentEntry(EntryFromAddress(trunkPtr), true);
    const AbonentEntry* other = ToAbonentEntry(EntryFromAddress(otherPtr), true);
    if (trunk == nullptr || other == nullptr || other->data.abonentId.isEmpty() || !trunk->IsMasterProxyTrunkAbonent())
        return false;
    const auto* linked = std::get_if<kAbonentLinkedAbonentId>(&trunk->data.specific);
    if (linked == nullptr || !linked->isEmpty() || LinkedEntry(trunk->linkedAbonent) != nullptr)
        return false;
    for (const AbonentEntry& sibling : trunk->device->abonents)
    {
        const auto* siblingLink = std::get_if<kAbonentLinkedAbonentId>(&sibling.data.specific);
        if (&sibling != trunk && siblingLink != nullptr && *siblingLink == other->data.abonentId)
            return false;
    }
    if (checkOnly)
        return true;
    const QString otherId = other->data.abonentId;
    return Sent(ApplyAbonentChange(*trunk, [&otherId](RestApi::Abonent& change) {
        FillRestLinkedAbonent(otherId, change);
    }));
}

bool IntercomDataManager::checkCanSelectorLayoutManage(quint64 entrySrcPtr, quint64 entryDstPtr) const
{
    const EntryBase* source = EntryFromAddress(entrySrcPtr);
    const EntryBase* dest = EntryFromAddress(entryDstPtr);
    if (source == nullptr || dest == nullptr || source == dest)
        return false;
    const SlotEntry* sourceSlot = ToSlotEntry(source, true);
    const SlotEntry* destSlot = ToSlotEntry(dest, true);
    return IsSelectorLayoutSlotEntry(sourceSlot) && destSlot != nullptr && sourceSlot->abonent == destSlot->abonent;
}

bool IntercomDataManager::isSelectorLayoutSlot(quint64 entryBasePtr) const
{
    return IsSelectorLayoutSlotEntry(ToSlotEntry(EntryFromAddress(entryBasePtr), true));
}

bool IntercomDataManager::isMasterProxyTrunkAbonent(quint64 entryBasePtr) const
{
    const AbonentEntry* abonent = ToAbonentEntry(EntryFromAddress(entryBasePtr), true);
    return abonent != nullptr && abonent->IsMasterProxyTrunkAbonent();
}

bool IntercomDataManager::CreateDiagnosticPartnerConnection(const AbonentEntry& source, const AbonentEntry& other)
{
    ConnectionRuleRun run(*this, false);
    ConnectionRecord record;
    if (!run.MakePartnerConnection(source, other, &record))
        return false;
    record.abonents[0].operationMode = OrvanelCommon::IntercomOperationMode::ForcedSpeak;
    record.abonents[0].connectionState = OrvanelCommon::IntercomConnectionState::Speak;
    record.abonents[1].operationMode = OrvanelCommon::IntercomOperationMode::ForcedListen;
    record.abonents[1].connectionState = OrvanelCommon::IntercomConnectionState::Listen;
    return Sent(m_restClient.CreateOrvIntercomConnections(
        std::make_shared<std::vector<ConnectionRecord>>(1, std::move(record))));
}
} // namespace OrvAdmin::Ui
