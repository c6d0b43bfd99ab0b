// The server's change of one intercom connection: the fields it carries
// are compared with the entries and the differences stored (a field the
// record leaves out is unchanged), members leave and join in place, and a
// change the entries cannot take in place (another kind of connection, a
// member that moved to other slots or another I/O mode) replaces the
// connection, built from the stored one with the record laid over it. The
// rows, objects and matrix buttons hear once what changed.

#include "datamanager/IntercomDataManager.h"

#include "datamanager/AutomationMarks.h"

#include "entries/DeviceEntry.h"
#include "entries/IcomAbonentEntry.h"
#include "entries/MatrixButtonEntry.h"
#include "entries/SlotEntry.h"
#include "entries/SlotInConnectionEntry.h"
#include "entries/SlotIoNodeEntry.h"
#include "entryobjects/IcomAbonentObject.h"
#include "entryobjects/IcomConnectionObject.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
namespace UiE = OrvanelCommon::Ui;
using UiE::IntercomCommutationType;
using UiE::IntercomConnectionType;
using AbonentInfo = RestApi::OrvIntercomConnection::AbonentInfo;

// The changed-role lists are plain int lists, as the tree models take them, so each role goes
// through this cast on its way in and again whenever a list is searched for it.
constexpr int R(Role role) { return static_cast<int>(role); }

// The matrix button table's roles a connection change reaches.
constexpr int kButtonConnectionRole = 18;
constexpr int kButtonConnectionOperationMode = 19;
constexpr int kButtonConnectionState = 20;
constexpr int kButtonConnectionBlocked = 21;
constexpr int kButtonConnectionHasReplicationMaster = 22;

bool IsAdmin(const IcomConnectionEntry& connection)
{
    // Matrix buttons hear role, mode, state, blocked and replication master changes of admin
    // connections only; SignalConnectionChange asks this once and skips those button signals for
    // the other commutation types.
    return connection.data.commutationType == IntercomCommutationType::Admin;
}

IcomAbonentObject* ObjectOf(const IcomAbonentEntry& member)
{
    // The cast gives null both for a member without an object and for an object of another class,
    // so callers test the result before they refresh anything.
    return qobject_cast<IcomAbonentObject*>(member.object);
}

IcomConnectionObject* ObjectOf(const IcomConnectionEntry& connection)
{
    return qobject_cast<IcomConnectionObject*>(connection.object);
}

// The subtype a subtype record names; None for one left without a value.
UiE::IntercomConnectionSubtype SubtypeOf(const OrvanelCommon::ConnectionSubtypeData& value)
{
    if (value.Data.valueless_by_exception())
        return UiE::IntercomConnectionSubtype::None;
    return UiE::IntercomConnectionSubtypeTable().Convert(value.GetSubtype());
}

// The subtype record of a stored connection.
OrvanelCommon::ConnectionSubtypeData StoredSubtype(const IcomConnectionData& data)
{
    OrvanelCommon::ConnectionSubtypeData value;
    switch (UiE::IntercomConnectionSubtypeTable().Find(data.subtype))
    {
    case OrvanelCommon::ConnectionSubtype::Multiabonent:
        value.Data = OrvanelCommon::SubtypeMultiabonent{};
        break;
    case OrvanelCommon::ConnectionSubtype::MultiabonentReferenced:
        value.Data = OrvanelCommon::SubtypeMultiabonentReferenced{
            QtCommon::ToStdWString(data.referenceConnectionId.value_or(QString()))};
        break;
    case OrvanelCommon::ConnectionSubtype::Selector:
        value.Data = OrvanelCommon::SubtypeSelector{};
        break;
    case OrvanelCommon::ConnectionSubtype::Proxy:
    {
        OrvanelCommon::SubtypeProxy proxy;
        if (data.subtypeAbonents)
            for (const auto& [key, abonent] : *data.subtypeAbonents)
            {
                // The index operator makes the list for a key when it is first met, and the new
                // item is filled through the reference. Only the id and the type are stored on the
                // client, so the item's other fields keep their defaults.
                OrvanelCommon::TrunkProxyAbonentInfo& item = proxy.Abonents[QtCommon::ToStdWString(key)].emplace_back();
                item.Info.Ref.Id = QtCommon::ToStdWString(abonent.text);
                item.Info.Ref.Type = UiE::AbonentTypeTable().Find(abonent.abonentType);
            }
        value.Data = std::move(proxy);
        break;
    }
    default:
        value.Data = OrvanelCommon::SubtypeNone{};
        break;
    }
    return value;
}

template <class T> void LayOver(std::optional<T>& stored, const std::optional<T>& change)
{
    // What counts is whether the field is present, not its value: a stored gain of 3 becomes 0
    // when the change carries 0, and an empty text overwrites a name. With the field absent both
    // stay as they were.
    if (change)
        stored = change;
}

// The member fields the change carries, laid over the stored member's.
void LayOverMember(AbonentInfo& stored, const AbonentInfo& change)
{
    // The abonent id is not laid over, because LayOverConnection has already matched the two
    // records by it. A field missing from this list would silently keep its stored value whenever
    // a connection is replaced.
    LayOver(stored.type, change.type);
    LayOver(stored.ioMode, change.ioMode);
    LayOver(stored.inGain, change.inGain);
    LayOver(stored.outGain, change.outGain);
    LayOver(stored.slot, change.slot);
    LayOver(stored.operationMode, change.operationMode);
    LayOver(stored.voxMode, change.voxMode);
    LayOver(stored.tapMode, change.tapMode);
    LayOver(stored.role, change.role);
    LayOver(stored.speakControlMode, change.speakControlMode);
    LayOver(stored.stateControlMode, change.stateControlMode);
    LayOver(stored.connectionState, change.connectionState);
    LayOver(stored.specialAbilities, change.specialAbilities);
    LayOver(stored.slotName, change.slotName);
    LayOver(stored.missedCallIndicationEnabled, change.missedCallIndicationEnabled);
    LayOver(stored.incomingCallIndicationEnabled, change.incomingCallIndicationEnabled);
    LayOver(stored.activeConnectionIndicationEnabled, change.activeConnectionIndicationEnabled);
    LayOver(stored.partnerSignalDependentStateIndication, change.partnerSignalDependentStateIndication);
}

// The connection fields the change carries, laid over the stored ones; the
// members are the change's, each over its stored member where there is one.
void LayOverConnection(RestApi::OrvIntercomConnection& stored, const RestApi::OrvIntercomConnection& change)
{
    // The connection type is a plain value that each record carries, so it is assigned without a
    // test. The id is left alone: the stored record already holds the one ReplaceConnection
    // deletes and creates under.
    stored.connectionType = change.connectionType;
    LayOver(stored.commutationType, change.commutationType);
    LayOver(stored.name, change.name);
    LayOver(stored.description, change.description);
    LayOver(stored.autoType, change.autoType);
    LayOver(stored.blocked, change.blocked);
    LayOver(stored.userCreated, change.userCreated);
    LayOver(stored.dateCreated, change.dateCreated);
    LayOver(stored.sipNumbers, change.sipNumbers);
    LayOver(stored.automationId, change.automationId);
    LayOver(stored.sourceTransmissionMode, change.sourceTransmissionMode);
    LayOver(stored.telephoneHybridConferenceMode, change.telephoneHybridConferenceMode);
    LayOver(stored.telephoneHybridCallAutoHangup, change.telephoneHybridCallAutoHangup);
    LayOver(stored.subtypeData, change.subtypeData);
    LayOver(stored.matrices, change.matrices);
    LayOver(stored.autoMuteEnabled, change.autoMuteEnabled);
    LayOver(stored.telHybridAirSwitchMode, change.telHybridAirSwitchMode);
    LayOver(stored.igsDefaultMode, change.igsDefaultMode);
    for (const IcomRoleMute& mute : IcomRoleMutes())
    {
        LayOver(stored.*mute.restEnabled, change.*mute.restEnabled);
        LayOver(stored.*mute.restLevel, change.*mute.restLevel);
    }
    LayOver(stored.ignoreIgsAsLastActiveEnabled, change.ignoreIgsAsLastActiveEnabled);
    LayOver(stored.doShowLastActiveAbonentInGroup, change.doShowLastActiveAbonentInGroup);
    // Attributes are merged one by one. An attribute the change does not mention keeps its stored
    // value, while one the client has not stored yet is added.
    for (const auto& [attribute, value] : change.customAttributeValues)
        stored.customAttributeValues[attribute] = value;
    LayOver(stored.dynamicConnectionSpecificData, change.dynamicConnectionSpecificData);

    // Stored members are moved into a map by id and picked out again in the order of the change.
    // With A, B and C stored and B and D in the change, the result is the stored B with its
    // changed fields laid over, then D as sent; A and C are gone.
    std::map<std::wstring, AbonentInfo> members;
    for (AbonentInfo& member : stored.abonents)
        members.try_emplace(member.abonentId, std::move(member));
    std::vector<AbonentInfo> result;
    result.reserve(change.abonents.size());
    for (const AbonentInfo& member : change.abonents)
    {
        const auto found = members.find(member.abonentId);
        if (found == members.end())
        {
            // A member without a stored twin has nothing to fill its absent fields from, so it
            // goes in just as the change describes it.
            result.push_back(member);
            continue;
        }
        LayOverMember(found->second, member);
        result.push_back(std::move(found->second));
        // The entry has just been moved from, so it must not be found again: a second record with
        // the same id would otherwise be laid over an emptied member.
        members.erase(found);
    }
    stored.abonents = std::move(result);
}

// The slot reference keeps the member on its slots: a member on a free slot
// takes any free kind (its type may change in place), a member on channel
// slots the same numbers in the same order.
bool KeepsSlots(const IcomAbonentEntry& member, const OrvanelCommon::SlotAssignment& slot)
{
    // A reference of the Slot kind with an empty list names no channel and counts as a free slot.
    // So a member without slot numbers stays for it, while a member on channel slots does not and
    // has its connection replaced.
    const bool listsNumbers = slot.Kind == OrvanelCommon::SlotAssignmentKind::Slot && !slot.Slots.empty();
    if (member.data.slotNumbers.empty())
        return !listsNumbers;
    return listsNumbers && SlotEqualsRest(member.data, slot);
}

// The channel fields a member record carries, as the channel record took
// them, into the member's own values.
void KeepOwnChannel(IcomChannelData& own, const IcomChannelData& stored, const AbonentInfo& record)
{
    // Values are copied from the channel record, where they are already converted to client types,
    // so this has to run after ApplyMemberFields has taken the record's fields. The record itself
    // only decides which fields are copied. Role and free slot type are missing here because they
    // are kept in the member's data and not in a channel record.
    const auto keep = [&](const auto& field, auto IcomChannelData::*member) {
        if (field)
            own.*member = stored.*member;
    };
    keep(record.connectionState, &IcomChannelData::connectState);
    keep(record.inGain, &IcomChannelData::inGain);
    keep(record.outGain, &IcomChannelData::outGain);
    keep(record.operationMode, &IcomChannelData::operationMode);
    keep(record.tapMode, &IcomChannelData::tapMode);
    keep(record.voxMode, &IcomChannelData::voxMode);
    keep(record.speakControlMode, &IcomChannelData::speakControlMode);
    keep(record.stateControlMode, &IcomChannelData::stateControlMode);
    keep(record.missedCallIndicationEnabled, &IcomChannelData::missedCallIndicationEnabled);
    keep(record.incomingCallIndicationEnabled, &IcomChannelData::incomingCallIndicationEnabled);
    keep(record.activeConnectionIndicationEnabled, &IcomChannelData::activeConnectionIndicationEnabled);
    keep(record.partnerSignalDependentStateIndication, &IcomChannelData::partnerSignalDependentStateIndication);
    keep(record.specialAbilities, &IcomChannelData::specialAbilities);
    keep(record.slotName, &IcomChannelData::slotName);
}

// Stores `value` when it differs; whether it did.
template <class T> bool Take(T& stored, const T& value)
{
    // The test and the store are one step, so in a condition the call belongs last, behind the
    // check that the field is present. Both arguments must have the same type, which is why
    // callers convert first. Floats are compared exactly.
    if (stored == value)
        return false;
    stored = value;
    return true;
}

// An absent value gives false and leaves the stored one alone. The converter is a function
// pointer, and template deduction does not look through a lambda's conversion to one; that is why
// the callers put a plus sign before their lambdas.
template <class A, class B> bool TakeMapped(B& stored, const std::optional<A>& value, B (*convert)(const A&))
{
    return value && Take(stored, convert(*value));
}
} // namespace

// Collects what changed while the entries are updated, so that the models are told afterwards,
// once for each row, with all its roles together. It holds plain pointers to entries and owns none
// of them: an entry that goes away in between has to be taken out first, as DropConnectionMember
// does with its member.
struct IntercomDataManager::ConnectionChange
{
    explicit ConnectionChange(IcomConnectionEntry& entry) : connection(entry) {}

    // A member's changed roles, each with whether its slot rows show it.
    using MemberRoles = std::vector<std::pair<int, bool>>;

    // A role is listed once for each member, and being visible on slots wins over not being
    // visible. When a group's name and its subtype abonents change together, IcomOppositeTitle
    // arrives first with false and then with true, and ends as one entry with true.
    void AddMemberRole(IcomAbonentEntry& member, int role, bool slotVisible)
    {
        MemberRoles& roles = memberRoles[&member];
        for (auto& [known, visible] : roles)
            if (known == role)
            {
                visible = visible || slotVisible;
                return;
            }
        roles.emplace_back(role, slotVisible);
    }
    void AddEveryMemberRole(int role, bool slotVisible)
    {
        // Reaches the members the connection has at the moment of the call. One called while
        // members are still being paired can include a member that is about to leave; dropping
        // that member removes its entry again.
        for (IcomAbonentEntry& member : connection.members)
            AddMemberRole(member, role, slotVisible);
    }
    void AddConnectionRole(int role)
    {
        if (!connectionRoles.contains(role))
            connectionRoles.append(role);
    }
    // The two gain roles do more than name a column: SignalConnectionChange marks the device's
    // matching gain cache as dirty when it finds them here.
    void AddDeviceRole(DeviceEntry& device, int role)
    {
        QList<int>& roles = deviceRoles[&device];
        if (!roles.contains(role))
            roles.append(role);
    }

    IcomConnectionEntry& connection;
    // Keyed by the address of the member entry, so a key must be erased before its member is
    // destroyed.
    std::map<IcomAbonentEntry*, MemberRoles> memberRoles;
    std::map<DeviceEntry*, QList<int>> deviceRoles;
    QList<int> connectionRoles;
    // Abonents that gained or lost a membership. A set, so that an abonent is told once of its
    // connections.
    std::set<AbonentEntry*> abonents;
    // Slot places of members that joined. They are told with the full list of abonent roles, since
    // for a new row there is no smaller set of changed ones.
    std::vector<SlotInConnectionEntry*> newPlaces;
    MatrixButtonSet buttons;
    // Decides whether SignalConnectionChange does anything at all; code that stores a difference
    // has to set it, or the rows keep showing the old value.
    bool changed = false;
    bool joined = false;
};

// Works in two stages. First the record is compared with the stored connection and any joining
// members are checked, without touching an entry; this stage can end in a replacement or a
// refusal. Only then are the members and the connection's own fields changed in place and the
// result signalled, so a refused record leaves nothing half applied.
void IntercomDataManager::OnConnectionChanged(const RestApi::OrvIntercomConnection& record)
{
    const QString id = QtCommon::ToQString(record.id);
    IcomConnectionEntry* found =
        FindEntryOrWarn(m_connections, id, QT_TR_NOOP("Unknown connection changed, ignoring: %1"));
    if (found == nullptr)
        return;
    IcomConnectionEntry& connection = *found;

    // A field the record leaves out is unchanged: the server sends only
    // what changed.
    const bool otherKind =
        UiE::IntercomConnectionTypeTable().Convert(record.connectionType) != connection.data.connectionType ||
        (record.commutationType &&
         UiE::IntercomCommutationTypeTable().Convert(*record.commutationType) != connection.data.commutationType) ||
        (record.subtypeData && SubtypeOf(*record.subtypeData) != connection.data.subtype);
    // Only the kind of subtype is compared. A record with the same subtype but other contents,
    // such as a proxy with other abonents, is not another kind and reaches ApplySubtypeData
    // through the in-place path.
    if (otherKind)
    {
        ReplaceConnection(connection, record);
        return;
    }

    // The members and the records by abonent id.
    std::map<std::wstring, std::pair<IcomAbonentEntry*, const AbonentInfo*>> pairs;
    // Indexing creates a pair of null pointers, so each side that is not filled in stays null.
    // With A and B stored and B and C in the record, A has only a member and leaves, B has both
    // and is updated, and C has only a record and joins.
    for (IcomAbonentEntry& member : connection.members)
        pairs[QtCommon::ToStdWString(member.data.abonentId)].first = &member;
    // Unlike the single fields, the member list is taken as complete: a stored member the record
    // does not name leaves, and an empty list empties the connection. If an id comes twice, the
    // later record counts.
    for (const AbonentInfo& memberRecord : record.abonents)
        pairs[memberRecord.abonentId].second = &memberRecord;

    bool replace = false;
    for (const auto& [abonentId, pair] : pairs)
    {
        const auto& [member, memberRecord] = pair;
        if (member != nullptr && memberRecord != nullptr)
        {
            // The channel link and the abonent entry are part of the test because
            // ApplyMemberFields uses the link without checking it. A member that lacks either
            // cannot be updated in place and is built anew with its connection.
            const bool stays =
                (!memberRecord->type || UiE::AbonentTypeTable().Convert(*memberRecord->type) == member->data.abonentType) &&
                (!memberRecord->slot || KeepsSlots(*member, *memberRecord->slot)) && member->channelLink &&
                member->GetAbonentEntry() != nullptr &&
                (!memberRecord->ioMode ||
                 UiE::IntercomIoModeTable().Convert(*memberRecord->ioMode) == member->channelLink->data.ioMode);
            // The loop does not stop at the first member that has to move. Later joining members
            // are still checked, and one incorrect record among them refuses the whole change,
            // replacement included.
            replace = replace || !stays;
        }
        else if (memberRecord != nullptr)
        {
            if (const std::optional<QString> error = CheckIcomAbonentInfo(*memberRecord))
            {
                LogWarning(tr("Connection %1 is incorrect: %2. Ignoring.").arg(id, *error));
                return;
            }
        }
    }
    if (replace)
    {
        ReplaceConnection(connection, record);
        return;
    }

    // A member that leaves takes its automation names with it: the marks of
    // its device are worked out again afterwards.
    std::set<DeviceEntry*> leaving;
    // Only members that have automation names matter here, and the set keeps a device once even if
    // several of its abonents leave.
    for (const auto& [abonentId, pair] : pairs)
        if (pair.first != nullptr && pair.second == nullptr && !pair.first->automationNames.empty())
            if (const AbonentEntry* abonent = pair.first->GetAbonentEntry())
                leaving.insert(abonent->device);
    // The marks have to be taken while the leaving members still exist. They are handed to
    // RefreshUsedInAutomation once the members are gone, and the id comparison that follows must
    // likewise come before ApplyConnectionFields stores the new id, after which both sides would
    // be equal.
    const detail::AutomationMarks marks = detail::TakeAutomationMarks(leaving);
    const bool automationIdChanged =
        record.automationId && QtCommon::ToQString(*record.automationId) != connection.data.automationId;

    ConnectionChange change(connection);
    // Updates, departures and joins run mixed, in the order of the abonent ids. A pair has at
    // least one side filled, so the last branch can use the record without testing it.
    for (const auto& [abonentId, pair] : pairs)
    {
        const auto& [member, memberRecord] = pair;
        if (member != nullptr && memberRecord != nullptr)
            ApplyMemberFields(*member, *memberRecord, change);
        else if (member != nullptr)
            DropConnectionMember(*member, change);
        else
            JoinConnectionMember(*memberRecord, change);
    }
    // Comes after the member loop so that a new name or description, which marks the rows of every
    // member, reaches those who have just joined and none who have left.
    ApplyConnectionFields(record, change);
    SignalConnectionChange(change);
    detail::RefreshUsedInAutomation(marks, m_devAboSlotTreeModel);
    // The machines name members by the automation id of their connection:
    // the handler marks the members again when one joined or the id changed.
    if ((change.joined || automationIdChanged) && m_connectionMade)
        if (const auto still = m_connections.find(id); still != m_connections.end())
            m_connectionMade(still->second);
}

// Rebuilds a complete server record from the entries, the base a partial change is laid over when
// the connection is replaced. Whatever is left out here would be lost in the replacement, unless
// the change happens to carry it.
RestApi::OrvIntercomConnection IntercomDataManager::StoredConnectionRecord(const IcomConnectionEntry& connection) const
{
    RestApi::OrvIntercomConnection record;
    connection.FillRestConnectionFull(record);
    // A value without a server twin (Undefined) is what an absent field
    // reads as: it stays absent.
    const auto unmapped = [](auto& field, const auto& table, const auto& value) {
        // The filled field is converted back and compared with the client's value. If the stored
        // value is Undefined, the server value written for it converts to something else, the two
        // differ and the field is cleared; a value with a true twin comes back equal and stays.
        if (field && table.Convert(*field) != value)
            field.reset();
    };
    const IcomConnectionData& data = connection.data;
    unmapped(record.commutationType, UiE::IntercomCommutationTypeTable(), data.commutationType);
    unmapped(record.sourceTransmissionMode, UiE::SourceTransmissionModeTable(), data.sourceTransmissionMode);
    unmapped(record.telephoneHybridConferenceMode, UiE::TelHybridConferenceModeTable(),
             data.telHybridConferenceMode);
    unmapped(record.telephoneHybridCallAutoHangup, UiE::TelephoneHybridCallAutoHangupTable(),
             data.telHybridCallAutoHangup);
    unmapped(record.telHybridAirSwitchMode, UiE::AirSwitchModeTable(), data.telHybridAirSwitchMode);
    unmapped(record.igsDefaultMode, UiE::IntercomOperationModeTable(), data.igsDefaultMode);
    record.subtypeData = StoredSubtype(data);
    if (data.isDynamic)
    {
        // The block is created for each dynamic connection, even when the creator is unknown; the
        // creator id then keeps its default.
        RestApi::DynamicConnectionSpecificData& dynamic = record.dynamicConnectionSpecificData.emplace();
        if (data.dynamicConnectionCreatorAbonentId)
            dynamic.CreatorId = QtCommon::ToStdWString(*data.dynamicConnectionCreatorAbonentId);
    }
    if (data.connectionType == IntercomConnectionType::GroupConnection)
        record.customAttributeValues = GetGroupCustomAttributeValuesMap(connection);
    // Walks the record's abonents in step with the members, which relies on FillRestConnectionFull
    // having written one abonent for each member in the same order. The position therefore
    // advances for members without any channel data too.
    std::size_t position = 0;
    for (const IcomAbonentEntry& member : connection.members)
    {
        // A member that shares its node's record is built again from its
        // own values.
        if (member.ownChannel)
            member.ownChannel->ToRest(record.abonents[position]);
        else if (member.channelLink)
            member.channelLink->data.ToRest(record.abonents[position]);
        ++position;
    }
    return record;
}

// Deletes the connection and creates it again under the same id from the merged record. A change
// that lacks most fields is enough, because the stored values fill the gaps.
void IntercomDataManager::ReplaceConnection(const IcomConnectionEntry& connection,
                                            const RestApi::OrvIntercomConnection& record)
{
    // Built before anything is deleted, since the connection passed in is the very entry that
    // goes. After the deletion only the replacement is used, its id included.
    RestApi::OrvIntercomConnection replacement = StoredConnectionRecord(connection);
    LayOverConnection(replacement, record);

    // Checked before the stored connection goes: a replacement that cannot
    // be made keeps what the client has.
    for (const AbonentInfo& member : replacement.abonents)
        if (const std::optional<QString> error = CheckIcomAbonentInfo(member))
        {
            LogWarning(tr("Connection %1 is incorrect: %2. Ignoring.").arg(connection.data.connectionId, *error));
            return;
        }
    // The old connection has to leave first, as the new one takes the same id.
    OnConnectionDeleted(replacement.id);
    OnConnectionCreated(replacement, true);
}

// Takes the fields the record carries into the member and its channel record, and notes the roles
// to signal later. It needs a member with a channel link, which OnConnectionChanged has tested.
// Most values live in the channel record, which several members can share, so their objects are
// refreshed as well; row signals wait for SignalConnectionChange.
void IntercomDataManager::ApplyMemberFields(IcomAbonentEntry& member, const AbonentInfo& record,
                                            ConnectionChange& change)
{
    IcomChannelData& channel = member.channelLink->data;
    IcomConnectionEntry& connection = change.connection;
    bool changed = false;

    // The members that share the channel record: every member on a node the
    // record is on hears its fields.
    std::vector<IcomAbonentEntry*> sharing;
    // The list of sharing members is worked out at the first channel field that differs and reused
    // for the rest, so a record that changes nothing costs no walk. It starts with the member
    // itself, which is thus refreshed even without any slot place, and the search keeps a peer
    // from being refreshed twice.
    const auto channelChanged = [&](void (IcomAbonentObject::*refresh)()) {
        changed = true;
        if (sharing.empty())
        {
            sharing.push_back(&member);
            member.EnumerateSlotsInConnections([&sharing](const SlotInConnectionEntry& place) {
                for (const SlotInConnectionEntry& other : place.ioNode->slotsInConnection)
                    if (IcomAbonentEntry* peer = other.GetIcomAbonentEntry();
                        peer != nullptr && std::find(sharing.begin(), sharing.end(), peer) == sharing.end())
                        sharing.push_back(peer);
            });
        }
        for (IcomAbonentEntry* peer : sharing)
            if (IcomAbonentObject* object = ObjectOf(*peer))
                (object->*refresh)();
    };
    // For values in the member's own data, such as its role: no other member shares them, so only
    // its own object is refreshed.
    const auto memberChanged = [&](void (IcomAbonentObject::*refresh)()) {
        changed = true;
        if (IcomAbonentObject* object = ObjectOf(member))
            (object->*refresh)();
    };

    if (TakeMapped(channel.connectState, record.connectionState, +[](const OrvanelCommon::IntercomConnectionState& v) {
            return UiE::IntercomConnectionStateTable().Convert(v);
        }))
    {
        channelChanged(&IcomAbonentObject::refreshConnectionState);
        change.AddMemberRole(member, R(Role::IcomSelfConnectState), true);
        // In a group each member sees the others' states, so all rows get the opposite state and
        // the connection row changes too. In other connections only the partner, if there is one,
        // is affected.
        if (connection.data.connectionType == IntercomConnectionType::GroupConnection)
        {
            change.AddEveryMemberRole(R(Role::IcomOppositeConnectState), false);
            change.AddConnectionRole(R(Role::IcomSelfConnectState));
        }
        else if (IcomAbonentEntry* partner = member.GetPartner())
            change.AddMemberRole(*partner, R(Role::IcomOppositeConnectState), false);
    }
    // One gain is shown in two columns, the member's own and the channel's, so both roles are
    // noted. The device's combined gain is touched only by members that stand on numbered slots; a
    // member on a free slot leaves it as it is.
    const auto gain = [&](float& stored, const std::optional<float>& value, Role self, Role device,
                          void (IcomAbonentObject::*refresh)()) {
        if (!value || !Take(stored, *value))
            return;
        channelChanged(refresh);
        change.AddMemberRole(member, R(self), true);
        change.AddMemberRole(member, R(device), true);
        if (!member.data.slotNumbers.empty())
            if (AbonentEntry* abonent = member.GetAbonentEntry())
                change.AddDeviceRole(*abonent->device, R(device));
    };
    gain(channel.inGain, record.inGain, Role::IcomSelfInGain, Role::ChannelInGain, &IcomAbonentObject::refreshInGain);
    gain(channel.outGain, record.outGain, Role::IcomSelfOutGain, Role::ChannelOutGain,
         &IcomAbonentObject::refreshOutGain);
    if (TakeMapped(channel.operationMode, record.operationMode, +[](const OrvanelCommon::IntercomOperationMode& v) {
            return UiE::IntercomOperationModeTable().Convert(v);
        }))
    {
        channelChanged(&IcomAbonentObject::refreshOperationMode);
        change.AddMemberRole(member, R(Role::IcomSelfOperationMode), true);
    }
    if (record.role)
    {
        // The master is read before the new role is stored, because the test needs the old state.
        // If A is master and B is made master, B differs from A and the connection row's master
        // name is noted as changed; if A loses the role, its old role and its id match and the
        // same happens.
        const UiE::IntercomRole role = UiE::IntercomRoleTable().Convert(*record.role);
        const QString master = connection.GetReplicationMasterAbonentId();
        if ((role == UiE::IntercomRole::ReplicationMaster && member.data.abonentId != master) ||
            (member.data.role == UiE::IntercomRole::ReplicationMaster && member.data.abonentId == master))
            change.AddConnectionRole(R(Role::IcomConnectionReplicationMasterName));
        if (Take(member.data.role, role))
        {
            memberChanged(&IcomAbonentObject::refreshRole);
            change.AddMemberRole(member, R(Role::IcomSelfRole), false);
        }
    }
    // Shared by the four mode fields: the record's value is converted through the table given, and
    // only a real difference refreshes the objects and marks the member's row and slot rows.
    const auto mode = [&](auto& stored, const auto& value, const auto& table, Role role,
                          void (IcomAbonentObject::*refresh)()) {
        if (!value || !Take(stored, table.Convert(*value)))
            return;
        channelChanged(refresh);
        change.AddMemberRole(member, R(role), true);
    };
    mode(channel.tapMode, record.tapMode, UiE::IntercomTapModeTable(), Role::IcomSelfTapMode,
         &IcomAbonentObject::refreshTapMode);
    mode(channel.voxMode, record.voxMode, UiE::IntercomVoxModeTable(), Role::IcomSelfVoxMode,
         &IcomAbonentObject::refreshVoxMode);
    mode(channel.speakControlMode, record.speakControlMode, UiE::IntercomSpeakControlModeTable(),
         Role::IcomSelfSpeakControlMode, &IcomAbonentObject::refreshSpeakControlMode);
    mode(channel.stateControlMode, record.stateControlMode, UiE::IntercomStateControlModeTable(),
         Role::IcomSelfStateControlMode, &IcomAbonentObject::refreshStateControlMode);
    const auto flag = [&](bool& stored, const std::optional<bool>& value, Role role,
                          void (IcomAbonentObject::*refresh)()) {
        if (!value || !Take(stored, *value))
            return;
        channelChanged(refresh);
        change.AddMemberRole(member, R(role), true);
    };
    flag(channel.missedCallIndicationEnabled, record.missedCallIndicationEnabled,
         Role::IcomSelfMissiedCallIndicationEnabled, &IcomAbonentObject::refreshMissedCallIndicationEnabled);
    flag(channel.incomingCallIndicationEnabled, record.incomingCallIndicationEnabled,
         Role::IcomSelfIncomingCallIndicationEnabled, &IcomAbonentObject::refreshIncomingCallIndicationEnabled);
    flag(channel.activeConnectionIndicationEnabled, record.activeConnectionIndicationEnabled,
         Role::IcomSelfActiveConnectionIndicationEnabled, &IcomAbonentObject::refreshActiveConnectionIndicationEnabled);
    flag(channel.partnerSignalDependentStateIndication, record.partnerSignalDependentStateIndication,
         Role::IcomSelfPartnerSignalDependentStateIndication,
         &IcomAbonentObject::refreshPartnerSignalDependentStateIndication);
    if (record.specialAbilities && Take(channel.specialAbilities, SpecialAbilitiesFromRest(*record.specialAbilities)))
    {
        channelChanged(&IcomAbonentObject::refreshMenuValues);
        change.AddMemberRole(member, R(Role::IcomSelfSpecialAbilities), true);
    }
    if (record.slotName && Take(channel.slotName, QtCommon::ToQString(*record.slotName)))
    {
        channelChanged(&IcomAbonentObject::refreshSlotName);
        change.AddMemberRole(member, R(Role::SlotName), true);
    }
    // A record of the Slot kind has nothing to change here, as the member was already found to
    // keep its numbers. The other kinds come only with a member that has no slot numbers, because
    // a member on channel slots would have led to a replacement.
    if (record.slot && record.slot->Kind != OrvanelCommon::SlotAssignmentKind::Slot &&
        Take(member.data.freeChannelSlotType, ToSlotNumbers(*record.slot).freeChannelSlotType))
    {
        memberChanged(&IcomAbonentObject::refreshFreeChannelSlotType);
        change.AddMemberRole(member, R(Role::FreeSlotType), false);
    }

    // A member that shares its node's record keeps its own values beside
    // it.
    if (member.ownChannel)
        KeepOwnChannel(*member.ownChannel, channel, record);

    // The object checks its modified state once, after all fields are in, instead of after each
    // refresh.
    if (changed)
    {
        change.changed = true;
        if (IcomAbonentObject* object = ObjectOf(member))
            object->checkModified();
    }
}

// Removes one member in place. The order matters: the abonent, the device and the matrix buttons
// are reached through the member's links, so they are dealt with first; then its slots are
// released, and last the entry itself is erased. The member reference is invalid from then on.
void IntercomDataManager::DropConnectionMember(IcomAbonentEntry& member, ConnectionChange& change)
{
    IcomConnectionEntry& connection = change.connection;
    if (AbonentEntry* abonent = member.GetAbonentEntry())
    {
        if (abonent->device->isVx616S)
            ResetVx616SAbonentRows(*abonent);
        change.abonents.insert(abonent);
        // The channel gains the device aggregates lose the member's.
        change.AddDeviceRole(*abonent->device, R(Role::ChannelInGain));
        change.AddDeviceRole(*abonent->device, R(Role::ChannelOutGain));
    }
    // Has to happen while the member still has its slots, since the buttons are found through
    // them.
    ForEachMemberButton(member, [&change](MatrixButtonEntry& button, SlotEntry&) {
        UnlinkMatrixButton(button, change.buttons);
    });
    // Another member's change may already have noted roles for this one, for example the opposite
    // state in a group. Left in, the entry would make SignalConnectionChange use a destroyed
    // member.
    change.memberRoles.erase(&member);

    // The row is copied because the member's own index is gone once the entry is erased.
    const std::uint64_t row = member.index;
    m_icomConnectionsTreeModel.BeginRemoveIcomAbonent(connection, static_cast<int>(row));
    const RefilledMembers refilled = RemoveIcomAbonentSlots(member);
    auto at = connection.members.begin() + static_cast<std::ptrdiff_t>(row);
    at = connection.members.erase(at);
    // Closes the gap so that each index equals the position in the list again. With members 0 to 3
    // and row 1 removed, the former 2 and 3 become 1 and 2.
    for (; at != connection.members.end(); ++at)
        --at->index;
    m_icomConnectionsTreeModel.endRemoveRows();
    // Told only after the row removal is finished, so that no row signal is sent in the middle of
    // it, when positions and indexes may not agree.
    TellRefilledMembers(refilled);
    change.changed = true;
}

// Adds one member at the end of the list, so the indexes of the others stay as they are. The
// abonent is used without a null test, so it must be known by now; OnConnectionChanged has put the
// record through CheckIcomAbonentInfo before any member is changed.
void IntercomDataManager::JoinConnectionMember(const AbonentInfo& record, ConnectionChange& change)
{
    IcomConnectionEntry& connection = change.connection;
    AbonentEntry& abonent = *FindAbonent(QtCommon::ToQString(record.abonentId));
    m_icomConnectionsTreeModel.BeginInsertIcomAbonents(connection, static_cast<int>(connection.members.size()), 1);
    IcomAbonentEntry& member = OnIcomAbonentAdded(record, connection, abonent, true);
    m_icomConnectionsTreeModel.EndInsertIcomAbonents();
    change.abonents.insert(&abonent);
    // The channel gains the device aggregates take the member's in.
    change.AddDeviceRole(*abonent.device, R(Role::ChannelInGain));
    change.AddDeviceRole(*abonent.device, R(Role::ChannelOutGain));
    member.EnumerateSlotsInConnections([&change](const SlotInConnectionEntry& place) {
        // The walk hands out const references while the collected places are changeable pointers,
        // hence the cast. They are only gathered here and signalled at the end.
        change.newPlaces.push_back(const_cast<SlotInConnectionEntry*>(&place));
        // The slot's description names the connections it stands in.
        (void)place.ioNode->GetSlot()->UpdateName();
    });
    ForEachMemberButton(member, [this, &change](MatrixButtonEntry& button, SlotEntry& slot) {
        LinkMatrixButton(button, slot, change.buttons, true);
    });
    change.changed = true;
    // Tells OnConnectionChanged to call the connection-made handler after everything is signalled;
    // an update of existing members alone does not.
    change.joined = true;
}

// Compares each field of the connection with its stored value and takes over those that differ. It
// runs when the member list is already final. The object's refresh functions are called at once,
// while the roles for the rows are gathered for SignalConnectionChange.
void IntercomDataManager::ApplyConnectionFields(const RestApi::OrvIntercomConnection& record, ConnectionChange& change)
{
    IcomConnectionEntry& connection = change.connection;
    IcomConnectionData& data = connection.data;
    IcomConnectionObject* object = ObjectOf(connection);
    const bool group = data.connectionType == IntercomConnectionType::GroupConnection;
    // Runs after a value has been stored. A field with no column in the connection tree passes no
    // role: its object is refreshed and the change counts, but no role is noted for the connection
    // row.
    const auto stored = [&](void (IcomConnectionObject::*refresh)(), std::optional<Role> role) {
        change.changed = true;
        if (object != nullptr)
            (object->*refresh)();
        if (role)
            change.AddConnectionRole(R(*role));
    };
    const auto text = [&](QString& value, const std::optional<std::wstring>& field) {
        return field && Take(value, QtCommon::ToQString(*field));
    };

    if (text(data.name, record.name))
    {
        // Members of a group are titled by the group on the opposite side, so a new name changes
        // all their rows as well as the connection's own.
        stored(&IcomConnectionObject::refreshName, Role::TreeTitleOrId);
        if (group)
            change.AddEveryMemberRole(R(Role::IcomOppositeTitle), false);
    }
    if (text(data.description, record.description))
    {
        stored(&IcomConnectionObject::refreshDescription, Role::IcomConnectionDescription);
        change.AddEveryMemberRole(R(Role::SlotGroupDescription), true);
    }
    if (record.blocked && Take(data.blocked, *record.blocked))
        stored(&IcomConnectionObject::refreshBlocked, Role::IcomConnectionBlocked);
    if (record.autoMuteEnabled && Take(data.autoMuteEnabled, *record.autoMuteEnabled))
        stored(&IcomConnectionObject::refreshAutoMuteEnabled, Role::IcomConnectionAutoMuteEnabled);
    if (record.sipNumbers && Take(data.sipNumbers, SipNumbersFromRest(*record.sipNumbers)))
        stored(&IcomConnectionObject::refreshSipNumbers, std::nullopt);
    if (text(data.automationId, record.automationId))
        stored(&IcomConnectionObject::refreshAutomationId, std::nullopt);
    // Called for each record that gets this far, whether or not it carries an automation id, and
    // after a new one has been stored.
    CheckAutomationId(record);
    if (record.sourceTransmissionMode &&
        Take(data.sourceTransmissionMode, UiE::SourceTransmissionModeTable().Convert(*record.sourceTransmissionMode)))
        stored(&IcomConnectionObject::refreshSourceTransmissionMode, std::nullopt);
    if (record.telephoneHybridConferenceMode &&
        Take(data.telHybridConferenceMode,
             UiE::TelHybridConferenceModeTable().Convert(*record.telephoneHybridConferenceMode)))
        stored(&IcomConnectionObject::refreshTelHybridConferenceMode, std::nullopt);
    if (record.telephoneHybridCallAutoHangup &&
        Take(data.telHybridCallAutoHangup,
             UiE::TelephoneHybridCallAutoHangupTable().Convert(*record.telephoneHybridCallAutoHangup)))
        stored(&IcomConnectionObject::refreshTelHybridCallAutoHangup, std::nullopt);
    if (record.telHybridAirSwitchMode &&
        Take(data.telHybridAirSwitchMode, UiE::AirSwitchModeTable().Convert(*record.telHybridAirSwitchMode)))
        stored(&IcomConnectionObject::refreshTelHybridAirSwitchMode, std::nullopt);
    if (record.igsDefaultMode &&
        Take(data.igsDefaultMode, UiE::IntercomOperationModeTable().Convert(*record.igsDefaultMode)))
        stored(&IcomConnectionObject::refreshIgsDefaultMode, std::nullopt);
    if (record.matrices && Take(data.matrices, *record.matrices))
        stored(&IcomConnectionObject::refreshIsIfbDestination, std::nullopt);

    using Refresh = void (IcomConnectionObject::*)();
    // Matched by position with IcomRoleMutes: entry i must refresh the properties of role mute i,
    // first its switch and then its level. If one list is reordered without the other, the wrong
    // property is refreshed, and the compiler will not notice.
    static constexpr std::pair<Refresh, Refresh> kMuteRefresh[kIcomRoleMuteCount] = {
        {&IcomConnectionObject::refreshEnableMasterRoleMute, &IcomConnectionObject::refreshMasterRoleMuteValueDb},
        {&IcomConnectionObject::refreshEnableReplicationMasterRoleMute,
         &IcomConnectionObject::refreshReplicationMasterRoleMuteValueDb},
        {&IcomConnectionObject::refreshEnableProgramRoleMute, &IcomConnectionObject::refreshProgramRoleMuteValueDb},
        {&IcomConnectionObject::refreshEnableIgsRoleMute, &IcomConnectionObject::refreshIgsRoleMuteValueDb},
        {&IcomConnectionObject::refreshEnableIgoRoleMute, &IcomConnectionObject::refreshIgoRoleMuteValueDb},
        {&IcomConnectionObject::refreshEnableIgeRoleMute, &IcomConnectionObject::refreshIgeRoleMuteValueDb},
        {&IcomConnectionObject::refreshEnableIgdRoleMute, &IcomConnectionObject::refreshIgdRoleMuteValueDb},
        {&IcomConnectionObject::refreshEnableThRoleMute, &IcomConnectionObject::refreshThRoleMuteValueDb},
    };
    for (std::size_t i = 0; i < kIcomRoleMuteCount; ++i)
    {
        const IcomRoleMute& mute = IcomRoleMutes()[i];
        if (const auto& enabled = record.*mute.restEnabled; enabled && Take(data.*mute.enabled, *enabled))
            stored(kMuteRefresh[i].first, std::nullopt);
        // The level is stored as an int, so the record's value is converted before the comparison
        // and not after it; a level that gives the same int counts as unchanged.
        if (const auto& level = record.*mute.restLevel; level && Take(data.*mute.level, static_cast<int>(*level)))
            stored(kMuteRefresh[i].second, std::nullopt);
    }
    if (record.doShowLastActiveAbonentInGroup &&
        Take(data.showLastActiveAbonentInGroup, *record.doShowLastActiveAbonentInGroup))
        stored(&IcomConnectionObject::refreshShowLastActiveAbonentInGroup, std::nullopt);
    if (record.ignoreIgsAsLastActiveEnabled &&
        Take(data.ignoreIgsAsLastActiveEnabled, *record.ignoreIgsAsLastActiveEnabled))
        stored(&IcomConnectionObject::refreshIgnoreIgsAsLastActiveEnabled, std::nullopt);
    if (group)
    {
        // Returns the roles of the attributes that really changed, so an empty list means there is
        // nothing to refresh or signal.
        const QList<int> roles = UpdateGroupCustomAttributes(connection, record.customAttributeValues);
        if (!roles.isEmpty())
        {
            if (object != nullptr)
                object->refreshCustomAttributes();
            for (const int role : roles)
                change.AddConnectionRole(role);
            change.changed = true;
        }
    }
    if (record.subtypeData)
    {
        // A copy is needed because ApplySubtypeData writes straight into the stored data;
        // comparing before and after is how a change is noticed. Other subtype abonents mean other
        // opposite titles, here on the slot rows too.
        const std::optional<IcomSubtypeAbonents> before = data.subtypeAbonents;
        ApplySubtypeData(data, *record.subtypeData);
        if (data.subtypeAbonents != before)
        {
            change.AddEveryMemberRole(R(Role::IcomOppositeTitle), true);
            change.changed = true;
        }
    }
}

// Turns the collected changes into signals once all entries are up to date, so whoever reads back
// on a signal finds the final values. It goes from the members to their devices, then to the
// connection row, the abonents, the new places and the buttons.
void IntercomDataManager::SignalConnectionChange(ConnectionChange& change)
{
    if (!change.changed)
        return;
    IcomConnectionEntry& connection = change.connection;
    // Copied because the entry is looked up again at the end, and the id must still be readable
    // then even if the entry is not.
    const QString id = connection.data.connectionId;
    const bool admin = IsAdmin(connection);
    if (IcomConnectionObject* object = ObjectOf(connection))
        object->checkModified();

    for (auto& [member, roles] : change.memberRoles)
    {
        if (roles.empty())
            continue;
        // Two lists, because the connection tree shows all changed roles while the device tree
        // shows only those marked as visible on slots.
        QList<int> all;
        QList<int> slotVisible;
        for (const auto& [role, visible] : roles)
        {
            all.append(role);
            if (visible)
                slotVisible.append(role);
        }
        // The opposite title also serves as the text of the member's tree row, so its general
        // title role goes along, unless it is listed already.
        if (all.contains(R(Role::IcomOppositeTitle)) && !all.contains(R(Role::TreeTitleOrId)))
            all.append(R(Role::TreeTitleOrId));
        m_icomConnectionsTreeModel.OnIcomAbonentEntryChanged(*member, all);

        // The nodes that share the member's channel record: a node holds one
        // record for all its members, so they are among the member's own
        // places' nodes (not a walk over every slot of a panel's pages).
        if (!slotVisible.isEmpty() && member->GetAbonentEntry() != nullptr && member->channelLink)
        {
            boost::container::small_vector<SlotIoNodeEntry*, 4> nodes;
            const auto& record = member->channelLink;
            member->EnumerateSlotsInConnections([&nodes, &record](const SlotInConnectionEntry& place) {
                SlotIoNodeEntry* node = place.ioNode;
                // Only nodes that use this member's channel record are wanted; a place may stand
                // on a node with another one. The search keeps a node from being told once for
                // each of its places.
                if (node->channelLink == record && std::find(nodes.begin(), nodes.end(), node) == nodes.end())
                    nodes.push_back(node);
            });
            for (SlotIoNodeEntry* node : nodes)
            {
                m_devAboSlotTreeModel.OnSlotIoNodeEntryChanged(*node, slotVisible);
                // The values changed for all members on the node, so each place row is told and
                // each peer's object checks its modified state, not just those of the member the
                // record named.
                for (SlotInConnectionEntry& place : node->slotsInConnection)
                {
                    m_devAboSlotTreeModel.OnSlotInConnectionEntryChanged(place, slotVisible);
                    if (IcomAbonentEntry* peer = place.GetIcomAbonentEntry())
                        if (IcomAbonentObject* object = ObjectOf(*peer))
                            object->checkModified();
                }
            }
        }
        if (admin)
        {
            // The button table has its own role numbers, so the member's roles are translated: a
            // changed IcomSelfRole is sent as 18, IcomSelfOperationMode as 19 and
            // IcomSelfConnectState as 20.
            QList<int> buttonRoles;
            if (all.contains(R(Role::IcomSelfRole)))
                buttonRoles.append(kButtonConnectionRole);
            if (all.contains(R(Role::IcomSelfOperationMode)))
                buttonRoles.append(kButtonConnectionOperationMode);
            if (all.contains(R(Role::IcomSelfConnectState)))
                buttonRoles.append(kButtonConnectionState);
            ForEachMemberButton(*member, [this, &buttonRoles](MatrixButtonEntry& button, SlotEntry&) {
                Q_EMIT matrixButtonDataChanged(EntryAddress(&button), buttonRoles);
            });
        }
        // A slot row is told of its name only when the name changed: the
        // values of its folded node and place rows were told above.
        member->EnumerateSlotsInConnections([this](const SlotInConnectionEntry& place) {
            SlotEntry& slot = *place.ioNode->GetSlot();
            // The old name is kept because UpdateName replaces it; without the copy there would be
            // nothing to compare the result with.
            const QString before = slot.GetName();
            if (slot.UpdateName() != before)
                m_devAboSlotTreeModel.OnSlotEntryChanged(slot, {});
        });
    }

    for (auto& [device, roles] : change.deviceRoles)
    {
        // The caches are marked before the device row is signalled, so that a view reading the
        // gain in answer to the signal gets a newly computed value and not the old one.
        if (roles.contains(R(Role::ChannelInGain)))
            device->inGainCache.dirty = true;
        if (roles.contains(R(Role::ChannelOutGain)))
            device->outGainCache.dirty = true;
        m_devAboSlotTreeModel.OnDeviceEntryChanged(*device, roles);
    }

    if (!change.connectionRoles.isEmpty())
    {
        m_icomConnectionsTreeModel.OnConnectionEntryChanged(connection, change.connectionRoles);
        if (admin)
        {
            // These two belong to the connection as a whole, so the buttons of all its members are
            // told: 21 for blocked and 22 for the replication master. A change of the name or
            // description alone sends nothing to the buttons from here.
            QList<int> buttonRoles;
            if (change.connectionRoles.contains(R(Role::IcomConnectionBlocked)))
                buttonRoles.append(kButtonConnectionBlocked);
            if (change.connectionRoles.contains(R(Role::IcomConnectionReplicationMasterName)))
                buttonRoles.append(kButtonConnectionHasReplicationMaster);
            if (!buttonRoles.isEmpty())
                for (const IcomAbonentEntry& member : connection.members)
                    ForEachMemberButton(member, [this, &buttonRoles](MatrixButtonEntry& button, SlotEntry&) {
                        Q_EMIT matrixButtonDataChanged(EntryAddress(&button), buttonRoles);
                    });
        }
    }

    // Here the abonents that joined or left hear of it, after the rows of the changed members,
    // devices and connection have been told.
    for (AbonentEntry* abonent : change.abonents)
        abonent->OnConnectionsChanged();
    for (SlotInConnectionEntry* place : change.newPlaces)
        m_devAboSlotTreeModel.OnSlotInConnectionEntryChanged(*place, m_icomAbonentRoles);
    EmitButtonsChanged(change.buttons, {});

    // The handlers called above may have removed the connection, so the earlier reference is not
    // used any more and the entry is looked up by its id.
    const auto still = m_connections.find(id);
    if (still == m_connections.end())
        return;
    // The selector layouts are updated once, through the first member found on such a device; the
    // search then stops.
    for (const IcomAbonentEntry& member : still->second.members)
        if (AbonentEntry* abonent = member.GetAbonentEntry(); abonent != nullptr && abonent->device->isVx616S)
        {
            UpdateSelectorLayouts(abonent, still->second, true);
            break;
        }
    still->second.OnConnectionsChanged();
}
} // namespace OrvAdmin::Ui
