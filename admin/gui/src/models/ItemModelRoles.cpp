/*
 * Gives item models and exports their constant role tables: which role numbers have names, and
 * which roles belong to a column set, an export or a group of related values. Each public function
 * builds its table or list on the first call, keeps it in a function-local static and returns a
 * const reference to that object from then on. Name tables go through MakeTable and lists of Role
 * values through RolesOf, while several plain role lists are the keys of a name table, so naming a
 * role there extends both. Nothing is changed after it is built, and the order of calls does not
 * matter.
 */
#include "models/ItemModelRoles.h"

#include "qtsupport/UiEnums.h"

#include <initializer_list>
#include <utility>

namespace OrvAdmin::Ui
{
namespace
{
using Pair = std::pair<int, const char*>;

// The table of the pairs in their order (a later pair of a role replaces an
// earlier one, none does).
RoleNameTable MakeTable(std::initializer_list<Pair> pairs)
{
    // Room for all pairs is taken at once, so the inserts below need not grow the table. The cast
    // is there because initializer_list counts in unsigned size_t and Qt containers in signed
    // qsizetype.
    RoleNameTable table;
    table.reserve(static_cast<qsizetype>(pairs.size()));
    // The loop copies each literal into a QByteArray of its own, up to its terminating null, so
    // the table does not depend on the lifetime of the argument list.
    for (const auto& [role, name] : pairs)
        table.insert(role, QByteArray(name));
    return table;
}

// Scoped enums do not convert to int by themselves, while Qt passes roles as int; this cast and
// the next bridge the two. Being constexpr, they add no work when a table is built.
constexpr int R(Role role) { return static_cast<int>(role); }
// The same cast for the enums that single models have of their own. E is deduced from the
// argument, so the compiler accepts any enum here; the alias at the top of each table function is
// what ties its rows to one model's enum.
template <class E> constexpr int V(E value) { return static_cast<int>(value); }

// Turns enumerators into the int list Qt works with. The written order is kept and a role listed
// twice would appear twice, so position n of the result is the n-th role of the call.
QList<int> RolesOf(std::initializer_list<Role> roles)
{
    QList<int> list;
    list.reserve(static_cast<qsizetype>(roles.size()));
    for (Role role : roles)
        list.append(R(role));
    return list;
}
} // namespace

// The numbers are written out as offsets here, not taken from an enum, so the code that answers
// these roles has to use the same offsets. Qt::UserRole is 256: "id" is 256, "serverTitle" 257 and
// the last, "controllerModeDeviceId", 268.
const RoleNameTable& ServerConnectionsRoleNames()
{
    static const RoleNameTable table = MakeTable({
        {Qt::UserRole, "id"},
        {Qt::UserRole + 1, "serverTitle"},
        {Qt::UserRole + 2, "serverIpAddrA1"},
        {Qt::UserRole + 3, "serverIpAddrA2"},
        {Qt::UserRole + 4, "serverRestPortA"},
        {Qt::UserRole + 5, "serverIpAddrB1"},
        {Qt::UserRole + 6, "serverIpAddrB2"},
        {Qt::UserRole + 7, "serverRestPortB"},
        {Qt::UserRole + 8, "overrideServerRecvDelay"},
        {Qt::UserRole + 9, "overriddenRecvDelay"},
        {Qt::UserRole + 10, "overriddenRecvDelayMax"},
        {Qt::UserRole + 11, "controllerModeEnabled"},
        {Qt::UserRole + 12, "controllerModeDeviceId"},
    });
    return table;
}

const QList<int>& ServerConnectionsRoles()
{
    // Calling the table function first builds its static when needed, so this works whichever of
    // the two is called first. The list is taken once and holds just the named roles, in the order
    // keys() gives them; do not read the order of the rows above into it.
    static const QList<int> roles = ServerConnectionsRoleNames().keys();
    return roles;
}

// The strings are the names by which views and scripts reach the values, so their spelling,
// "usrBloked" included, is part of the interface: changing one means changing its users too. The
// enumerator on the left can be renamed freely, since just its number enters the table.
const RoleNameTable& UsersModelRoleNames()
{
    using U = UsersModelRole;
    // UserPermissions has no name here.
    static const RoleNameTable table = MakeTable({
        {Qt::DisplayRole, "display"},
        {V(U::Id), "id"},
        {V(U::UserName), "usrName"},
        {V(U::UserRole), "usrRole"},
        {V(U::UserVisibleTabs), "usrVisibleTabs"},
        {V(U::UserBloked), "usrBloked"},
        {V(U::UserBlockReason), "usrBlockReason"},
        {V(U::UserPasswordExpirationTime), "usrPasswordExpirationTime"},
    });
    return table;
}

const RoleNameTable& MailServersModelRoleNames()
{
    // Qt::UserRole offsets again, from 256 for "mailSrvId" to 262 for "mailSslTlsVersion". A new
    // role takes the next free offset; moving an existing one changes the number its name stands
    // for.
    static const RoleNameTable table = MakeTable({
        {Qt::UserRole, "mailSrvId"},
        {Qt::UserRole + 1, "mailSrvUserAssignedName"},
        {Qt::UserRole + 2, "mailSrvAddress"},
        {Qt::UserRole + 3, "mailSrvPort"},
        {Qt::UserRole + 4, "mailSrvLogin"},
        {Qt::UserRole + 5, "mailSrvPwd"},
        {Qt::UserRole + 6, "mailSslTlsVersion"},
    });
    return table;
}

const RoleNameTable& GpioModelRoleNames()
{
    using G = GpioRole;
    // "display" is the name Qt itself gives Qt::DisplayRole. The table lists it explicitly because
    // a roleNames() that returns this table replaces Qt's default names instead of adding to them.
    static const RoleNameTable table = MakeTable({
        {Qt::DisplayRole, "display"},
        {V(G::VisualType), "visualType"},
        {V(G::Type), "type"},
        {V(G::Name), "name"},
        {V(G::Id), "id"},
        {V(G::GPI), "gpi"},
        {V(G::GPO), "gpo"},
    });
    return table;
}

const RoleNameTable& AutomationStateMachineModelRoleNames()
{
    using A = AutomationStateMachineRole;
    // EntryPtr and Id have no name here.
    static const RoleNameTable table = MakeTable({
        {Qt::DisplayRole, "display"},
        {V(A::VisualType), "visualType"},
        {V(A::State), "state"},
        {V(A::Name), "name"},
        {V(A::Type), "type"},
        {V(A::Comment), "comment"},
        {V(A::ErrorValidation), "errorValidation"},
        {V(A::ErrorRuntime), "errorRuntime"},
        {V(A::TriggerCounter), "triggerCounter"},
    });
    return table;
}

// These names are also the keys of the map the model's get() returns for a row. "display" and
// "edit" give a column's value as text, while the other eight give values of their own, so a
// direction is "In" or "Out" through the first two and a flag through "abonentIn" or
// "refAbonentIn".
const RoleNameTable& InterchannelEchoCancellerConfigModelRoleNames()
{
    using E = InterchannelEchoCancellerConfigRole;
    static const RoleNameTable table = MakeTable({
        {Qt::DisplayRole, "display"},
        {Qt::EditRole, "edit"},
        {V(E::AbonentTitle), "abonentTitle"},
        {V(E::AbonentId), "abonentId"},
        {V(E::AbonentIn), "abonentIn"},
        {V(E::RefAbonentTitle), "refAbonentTitle"},
        {V(E::RefAbonentId), "refAbonentId"},
        {V(E::RefAbonentIn), "refAbonentIn"},
        {V(E::EchoDelayMs), "echoDelayMs"},
        {V(E::Enabled), "enabled"},
    });
    return table;
}

const RoleNameTable& ControlListModelRoleNames()
{
    static const RoleNameTable table = MakeTable({
        {Qt::UserRole, "abonentId"},
        {Qt::UserRole + 1, "abonentObject"},
        {Qt::UserRole + 2, "highlighted"},
        {Qt::UserRole + 3, "selected"},
        {Qt::UserRole + 4, "rightAdjacentSameGroupCount"},
        {Qt::UserRole + 5, "matrixGroupTitle"},
        {Qt::UserRole + 6, "matrixGroupColor"},
    });
    return table;
}

const QList<int>& ControlListModelRoles()
{
    // Derived from the names, so it holds the seven numbers 256 to 262. Qt::DisplayRole is not
    // among them, because the table does not name it.
    static const QList<int> roles = ControlListModelRoleNames().keys();
    return roles;
}

const RoleNameTable& RemoteVx6xxModelRoleNames()
{
    // Four consecutive numbers from Qt::UserRole, 256 to 259. They overlap with those of other
    // tables here, which is harmless as long as a number is read with the table of its own model:
    // 257 is "deviceObject" here but "abonentObject" in the control list.
    static const RoleNameTable table = MakeTable({
        {Qt::UserRole, "deviceId"},
        {Qt::UserRole + 1, "deviceObject"},
        {Qt::UserRole + 2, "deviceType"},
        {Qt::UserRole + 3, "managed"},
    });
    return table;
}

const QList<int>& RemoteVx6xxModelRoles()
{
    static const QList<int> roles = RemoteVx6xxModelRoleNames().keys();
    return roles;
}

const RoleNameTable& TrunksModelRoleNames()
{
    using T = TrunksModelRole;
    // Id and EntryPtr have no name.
    static const RoleNameTable table = MakeTable({
        {Qt::DisplayRole, "display"},
        {Qt::EditRole, "edit"},
        {V(T::UniqueId), "uniqueId"},
        {V(T::Title), "title"},
        {V(T::Comment), "comment"},
        {V(T::NumOfChannels), "numOfChannels"},
        {V(T::Enabled), "enabled"},
        {V(T::OperationMode), "operationMode"},
    });
    return table;
}

// An unnamed role can still be asked for by number through data(), but QML cannot reach it by
// name, and it is absent from StatisticsModelRoles() too, which is built from these names.
const RoleNameTable& StatisticsModelRoleNames()
{
    using S = StatisticsModelRole;
    // Id has no name.
    static const RoleNameTable table = MakeTable({
        {Qt::DisplayRole, "display"},
        {Qt::EditRole, "edit"},
        {V(S::Abonents), "abonents"},
        {V(S::CommutationType), "commutationType"},
        {V(S::ReplicationMasters), "replicationMasters"},
        {V(S::CreationTimestamp), "creationTimestamp"},
        {V(S::CreationAuthor), "creationAuthor"},
        {V(S::DeletionTimestamp), "deletionTimestamp"},
        {V(S::DeletionAuthor), "deletionAuthor"},
        {V(S::ExistenceTimeS), "existenceTimeS"},
        {V(S::IntervalExistenceTimeS), "intervalExistenceTimeS"},
        {V(S::ActiveTimeS), "activeTimeS"},
        {V(S::IsBlocked), "isBlocked"},
        {V(S::ConnectionId), "connectionId"},
        {V(S::VisualType), "visualType"},
    });
    return table;
}

const QList<int>& StatisticsModelRoles()
{
    // Unlike the lists made from Qt::UserRole tables, this one contains Qt::DisplayRole and
    // Qt::EditRole, because the table names both. The logs and sinus detector lists do the same.
    static const QList<int> roles = StatisticsModelRoleNames().keys();
    return roles;
}

const RoleNameTable& LogsModelRoleNames()
{
    using L = LogsModelRole;
    // "visualType" and other names recur in several tables, but each takes its number from its own
    // model's enum. Code should therefore look a role up in the table of the model it reads, not
    // carry the number over from another.
    static const RoleNameTable table = MakeTable({
        {Qt::DisplayRole, "display"},
        {Qt::EditRole, "edit"},
        {V(L::EventTimestamp), "eventTimestamp"},
        {V(L::EventAbonent), "eventAbonent"},
        {V(L::ConnectionInfo), "connectionInfo"},
        {V(L::ConnectButton), "connectButton"},
        {V(L::VariableType), "variableType"},
        {V(L::VariableValue), "variableValue"},
        {V(L::EventAuthor), "eventAuthor"},
        {V(L::PartnerName), "partnerName"},
        {V(L::VisualType), "visualType"},
        {V(L::EventId), "eventId"},
    });
    return table;
}

const QList<int>& LogsModelRoles()
{
    static const QList<int> roles = LogsModelRoleNames().keys();
    return roles;
}

const RoleNameTable& AuditModelRoleNames()
{
    using A = AuditModelRole;
    static const RoleNameTable table = MakeTable({
        {Qt::DisplayRole, "display"},
        {Qt::EditRole, "edit"},
        {V(A::EventTimestamp), "eventTimestamp"},
        {V(A::UserName), "userName"},
        {V(A::EventDescription), "eventDescription"},
        {V(A::Details), "details"},
        {V(A::VisualType), "visualType"},
    });
    return table;
}

const RoleNameTable& SystemLogModelRoleNames()
{
    using S = SystemLogModelRole;
    // ServerRole has no name.
    static const RoleNameTable table = MakeTable({
        {Qt::DisplayRole, "display"},
        {Qt::EditRole, "edit"},
        {V(S::EventTimestamp), "eventTimestamp"},
        {V(S::ThreadId), "threadId"},
        {V(S::Message), "message"},
        {V(S::LevelDisplay), "levelDisplay"},
        {V(S::Level), "level"},
        {V(S::VisualType), "visualType"},
    });
    return table;
}

const RoleNameTable& SinusDetectorModelRoleNames()
{
    using S = Diagnostic::SinusDetectorModelRole;
    // This enum sits in the nested namespace Diagnostic, hence the longer alias above; otherwise
    // the table is built like the others.
    static const RoleNameTable table = MakeTable({
        {Qt::DisplayRole, "display"},
        {Qt::EditRole, "edit"},
        {V(S::VisualType), "visualType"},
        {V(S::Time), "time"},
        {V(S::State), "state"},
        {V(S::Enabled), "enabled"},
        {V(S::AbonentId), "abonentId"},
        {V(S::BoardType), "boardType"},
        {V(S::Errors), "errors"},
        {V(S::TextLog), "textLog"},
        {V(S::TestMode), "testMode"},
    });
    return table;
}

const QList<int>& SinusDetectorModelRoles()
{
    static const QList<int> roles = SinusDetectorModelRoleNames().keys();
    return roles;
}

const RoleNameTable& MetricsModelRoleNames()
{
    using M = MetricsModelRole;
    // EntryPtr has no name.
    static const RoleNameTable table = MakeTable({
        {Qt::DisplayRole, "display"},
        {Qt::EditRole, "edit"},
        {V(M::ValidationField), "validationField"},
        {V(M::Name), "name"},
        {V(M::Avg), "avg"},
        {V(M::Min), "min"},
        {V(M::Max), "max"},
        {V(M::Steps), "steps"},
        {V(M::Value), "value"},
        {V(M::VisualType), "visualType"},
    });
    return table;
}

const RoleNameTable& MatrixGroupListModelRoleNames()
{
    // The offsets start at 1, so "entryPtr" is 257 and "color" 260; Qt::UserRole itself, 256, has
    // no name in this table.
    static const RoleNameTable table = MakeTable({
        {Qt::UserRole + 1, "entryPtr"},
        {Qt::UserRole + 2, "id"},
        {Qt::UserRole + 3, "name"},
        {Qt::UserRole + 4, "color"},
    });
    return table;
}

const RoleNameTable& MatrixLayoutsListModelRoleNames()
{
    // These roles are counted from 0, not from Qt::UserRole, so they share their numbers with Qt's
    // built-in roles: 0, "id" here, is also Qt::DisplayRole, and 2, "buttonFieldRows", is also
    // Qt::EditRole. A generic view asking for the display role thus asks for the number of "id".
    static const RoleNameTable table = MakeTable({
        {0, "id"},
        {1, "name"},
        {2, "buttonFieldRows"},
        {3, "buttonFieldColumns"},
    });
    return table;
}

// Role numbers of the button table run from 0 to 22 and are plain literals.
// MatrixButtonConnectionRoles() at the end of the file repeats some of them, so a renumbering has
// to be made in both places.
const RoleNameTable& MatrixButtonsTableModelRoleNames()
{
    // 2 (the abonent's entry) and 3 (the button's own member) have no name.
    static const RoleNameTable table = MakeTable({
        {0, "entryPtr"},
        {1, "deviceConnectionState"},
        {4, "abonentId"},
        {5, "abonentTitleOrId"},
        {6, "abonentAliasOrTitleOrId"},
        {7, "abonentTestMode"},
        {8, "freeSlotType"},
        {9, "channelSlotOccupied"},
        {10, "channelSlotIdx"},
        {11, "channelSlotPrefix"},
        {12, "matrixGroupTitle"},
        {13, "matrixGroupColor"},
        {14, "rightAdjacentSameGroupCount"},
        {15, "vuIndicator"},
        {16, "matrixConnectionId"},
        {17, "matrixConnectionType"},
        {18, "matrixConnectionRole"},
        {19, "matrixConnectionOperationMode"},
        {20, "matrixConnectionState"},
        {21, "matrixConnectionBlocked"},
        {22, "matrixConnectionHasReplicationMaster"},
    });
    return table;
}

const QList<int>& MatrixButtonsTableModelRoles()
{
    // Holds 21 numbers, 0 to 22 without 2 and 3, since unnamed roles are not keys of the table.
    // Whoever needs role 3 has to add it, as MatrixButtonConnectionRoles() does.
    static const QList<int> roles = MatrixButtonsTableModelRoleNames().keys();
    return roles;
}

namespace
{
// One source for the two abonent exports below, so a role added here reaches both. It builds a new
// list on each call; the callers keep the result.
QList<int> AbonentExportColumns()
{
    return RolesOf({Role::DeviceType, Role::AbonentId, Role::AbonentTitle, Role::AbonentInGain, Role::AbonentOutGain,
                    Role::AbonentChannelScreensPerPage, Role::AbonentMatrixGroupName,
                    Role::AbonentGlobalAutoMuteEnabled, Role::WorkError, Role::WorkErrorDesc, Role::Comment,
                    Role::Controlled, Role::AbonentEnabled, Role::NoiseGateEnabled, Role::NoiseGateThresholdDb});
}
} // namespace

const QList<int>& AbonentsSlotsExportRoles()
{
    // A separate static from the one in AbonentsExportRoles(), with equal contents: the two
    // exports can be given different columns by changing one function, without touching its
    // callers.
    static const QList<int> roles = AbonentExportColumns();
    return roles;
}

const QList<int>& AbonentsExportRoles()
{
    static const QList<int> roles = AbonentExportColumns();
    return roles;
}

const QList<int>& DevicesExportRoles()
{
    // The list fixes which device roles are exported and in what order: DeviceId is at index 0 and
    // DeviceAbonentsCount at 1. Inserting a role in the middle shifts every later index, while
    // appending leaves the existing ones alone.
    static const QList<int> roles = RolesOf({
        Role::DeviceId,
        Role::DeviceAbonentsCount,
        Role::DeviceTitle,
        Role::DeviceEnabled,
        Role::DeviceType,
        Role::DeviceConnectionState,
        Role::DeviceConnectionStateA1,
        Role::DeviceConnectionStateA2,
        Role::DeviceConnectionStateB1,
        Role::DeviceConnectionStateB2,
        Role::DeviceError,
        Role::DeviceLAN1,
        Role::DeviceLAN2,
        Role::DeviceSoftVersion,
        Role::DeviceVersion,
        Role::DeviceFPVersion,
        Role::DeviceUseOwnRtpQueueParams,
        Role::DeviceAlwaysOneAbonent,
        Role::DeviceMacAddr,
        Role::DeviceMacAddr2,
        Role::DeviceVx6xxCurrentPage,
        Role::DeviceVx6xxUseScreensaver,
        Role::DeviceVx6xxForcedScreensaver,
        Role::DeviceVx612UseHeadset,
        Role::DeviceVx612HideMissedCallTime,
        Role::DeviceVx612AllowChangeIoDevice,
    });
    return roles;
}

const QList<int>& SlotsExportRoles()
{
    // Slot roles and the roles of the slot's connection stand in one list, so a reader gets both
    // from the same row by asking for these roles in turn.
    static const QList<int> roles = RolesOf({
        Role::Id,
        Role::SlotType,
        Role::SlotName,
        Role::FreeSlotType,
        Role::SlotGroupDescription,
        Role::IcomConnectionType,
        Role::IcomConnectionDescription,
        Role::IcomConnectionSubtype,
        Role::IcomConnectionReplicationMasterName,
        Role::IcomOppositeTitle,
        Role::IcomSelfConnectState,
        Role::IcomOppositeConnectState,
        Role::IcomSelfRole,
        Role::IcomSelfOperationMode,
        Role::IcomSelfSpeakControlMode,
        Role::IcomSelfStateControlMode,
        Role::IcomSelfTapMode,
        Role::IcomSelfVoxMode,
        Role::IcomSelfInGain,
        Role::IcomSelfOutGain,
    });
    return roles;
}

const QList<int>& DevAboSlotTreeColumnRoles()
{
    // The index in this list is the position of the role, so the order is as important as the
    // contents: 0 is TreeTitleOrId, 3 is VuIndicator and 53, the last, SlotGroupDescription. Code
    // that keeps a column by its number is affected by any insertion before that column.
    static const QList<int> roles = RolesOf({
        Role::TreeTitleOrId,
        Role::TreeId,
        Role::TreeType,
        Role::VuIndicator,
        Role::Status,
        Role::RtpState,
        Role::Comment,
        Role::Enabled,
        Role::IcomSelfRole,
        Role::IcomSelfOperationMode,
        Role::IcomSelfConnectState,
        Role::IcomOppositeConnectState,
        Role::IcomSelfSpeakControlMode,
        Role::IcomSelfStateControlMode,
        Role::IcomSelfTapMode,
        Role::IcomSelfVoxMode,
        Role::SlotName,
        Role::ChannelInGain,
        Role::ChannelOutGain,
        Role::DeviceId,
        Role::DeviceAbonentsCount,
        Role::DeviceEnabled,
        Role::DeviceConnectionState,
        Role::DeviceConnectionStateA1,
        Role::DeviceConnectionStateA2,
        Role::DeviceConnectionStateB1,
        Role::DeviceConnectionStateB2,
        Role::DeviceUseOwnRtpQueueParams,
        Role::DeviceVx6xxUseScreensaver,
        Role::DeviceVx6xxCurrentPage,
        Role::DeviceVx612UseHeadset,
        Role::DeviceVx612SpeakerVolume,
        Role::DeviceVx612MicVolume,
        Role::DeviceVx612HideMissedCallTime,
        Role::DeviceVx612AllowChangeIoDevice,
        Role::AbonentId,
        Role::AbonentTitle,
        Role::AbonentMatrixGroupName,
        Role::AbonentGlobalAutoMuteEnabled,
        Role::AbonentInGain,
        Role::AbonentOutGain,
        Role::DeviceError,
        Role::DeviceLAN1,
        Role::DeviceLAN2,
        Role::DeviceServerRtpPort,
        Role::DeviceSoftVersion,
        Role::DeviceVersion,
        Role::DeviceFPVersion,
        Role::DeviceMacAddr,
        Role::DeviceMacAddr2,
        Role::NoiseGateEnabled,
        Role::NoiseGateThresholdDb,
        Role::FreeSlotType,
        Role::SlotGroupDescription,
    });
    return roles;
}

const QList<int>& IcomConnectionsTreeColumnRoles()
{
    // Starts with the same three tree roles as DevAboSlotTreeColumnRoles() and then departs from
    // it: index 3 is IcomSelfRole here and VuIndicator there. An index into one list must not be
    // used with the other.
    static const QList<int> roles = RolesOf({
        Role::TreeTitleOrId,
        Role::TreeId,
        Role::TreeType,
        Role::IcomSelfRole,
        Role::IcomSelfOperationMode,
        Role::IcomSelfConnectState,
        Role::IcomSelfSpeakControlMode,
        Role::IcomSelfStateControlMode,
        Role::IcomSelfTapMode,
        Role::IcomSelfVoxMode,
        Role::ChannelInGain,
        Role::ChannelOutGain,
        Role::IcomConnectionDescription,
        Role::IcomConnectionSubtype,
        Role::IcomConnectionReplicationMasterName,
        Role::IcomConnectionBlocked,
        Role::IcomConnectionAutoMuteEnabled,
        Role::Status,
        Role::NoiseGate,
        Role::AbonentInLevel,
        Role::AbonentInGain,
    });
    return roles;
}

const QList<int>& IcomAbonentRowRoles()
{
    // TreeId comes before TreeTitleOrId here, the reverse of the two column lists above, so this
    // list cannot stand in for either by position. It also carries the five IcomPartner roles that
    // IcomConnectionsTreeNamedRoles() lists.
    static const QList<int> roles = RolesOf({
        Role::TreeId,
        Role::TreeTitleOrId,
        Role::TreeType,
        Role::IcomConnectionIsDynamic,
        Role::IcomPartnerEntryPtr,
        Role::IcomPartnerAbonentEnabled,
        Role::IcomPartnerAbonentAvailable,
        Role::IcomPartnerDeviceConnectionState,
        Role::IcomPartnerDeviceEnabled,
        Role::IcomOppositeTitle,
        Role::IcomSelfConnectState,
        Role::IcomOppositeConnectState,
        Role::IcomSelfRole,
        Role::IcomSelfOperationMode,
        Role::IcomSelfSpeakControlMode,
        Role::IcomSelfStateControlMode,
        Role::IcomSelfTapMode,
        Role::IcomSelfVoxMode,
        Role::Status,
        Role::NoiseGate,
        Role::AbonentInLevel,
    });
    return roles;
}

const QList<int>& IcomConnectionsTreeNamedRoles()
{
    // Despite the function's name the list holds numbers and no names; whoever publishes these
    // roles supplies the strings.
    static const QList<int> roles = RolesOf({
        Role::EntryPtr,
        Role::AbonentEntryPtr,
        Role::Id,
        Role::Type,
        Role::IcomConnectionType,
        Role::IcomPartnerEntryPtr,
        Role::IcomPartnerAbonentEnabled,
        Role::IcomPartnerAbonentAvailable,
        Role::IcomPartnerDeviceConnectionState,
        Role::IcomPartnerDeviceEnabled,
    });
    return roles;
}

const QSet<int>& IcomAbonentForwardingRoles()
{
    // A set, because membership is what it answers: contains() takes about the same time however
    // many roles there are, and there is no order to rely on. The lambda runs once, when the
    // static is initialized, and lets the set be const although it is filled through a list.
    static const QSet<int> roles = [] {
        // The list needs a name because both iterators below must come from the same object; two
        // calls of RolesOf would give iterators into two different lists.
        const QList<int> list = RolesOf({Role::AbonentInGain, Role::AbonentOutGain, Role::NoiseGateEnabled,
                                         Role::NoiseGateThresholdDb, Role::WorkError, Role::WorkErrorDesc,
                                         Role::SpecificIcon, Role::SpecificIconDectConnectedDeviceId,
                                         Role::DeviceVx6xxRemoteControlled, Role::VolumeOffStateIcon,
                                         Role::DeviceVx612UseHeadset, Role::IcomSelfUsedInAutomation});
        return QSet<int>(list.cbegin(), list.cend());
    }();
    return roles;
}

const QList<int>& DisplayOnlyRoles()
{
    // The braces matter: they make a list with one element, Qt::DisplayRole, which is 0. With
    // parentheses the 0 would be taken as a size and the list would be empty, which Qt's
    // dataChanged() reads as "all roles changed".
    static const QList<int> roles{Qt::DisplayRole};
    return roles;
}

// Not a subset of MatrixButtonsTableModelRoles(): role 3 has no name and appears here alone. The
// others are 8, "freeSlotType", 9 to 11, the channel slot, and 16 to 22, from "matrixConnectionId"
// to "matrixConnectionHasReplicationMaster". A connection role added to the name table has to be
// added here by hand.
const QList<int>& MatrixButtonConnectionRoles()
{
    // The button table's own numbers: the member, the free slot type, the
    // channel slot and the connection's values.
    static const QList<int> roles{3, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 22};
    return roles;
}
} // namespace OrvAdmin::Ui
