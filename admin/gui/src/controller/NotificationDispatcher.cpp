/*
 * Routes each notification of a batch through a table that maps its type name to a handler. The
 * handler checks that the object really has the class the name promises, then passes its fields to
 * the receivers present in GuiReceivers. Everything runs synchronously inside Dispatch, so batch
 * order is also the order in which receivers are called. Records are lent by reference, and a row
 * whose receiver takes a shared pointer either shares ownership of the whole batch or makes a
 * copy.
 */
#include "controller/NotificationDispatcher.h"

#include "controller/ControllerLog.h"
#include "qtsupport/QtText.h"
#include "rest_api/AbonentNotify.h"
#include "rest_api/AutomationStateMachineNotify.h"
#include "rest_api/CustomAttributesConfigChangeNotify.h"
#include "rest_api/DectConfigChangeNotify.h"
#include "rest_api/DeviceChangeNotify.h"
#include "rest_api/DeviceCreateNotify.h"
#include "rest_api/DeviceDeletedNotify.h"
#include "rest_api/DeviceDiagnosticTestsStateChangeNotify.h"
#include "rest_api/DeviceStateNotify.h"
#include "rest_api/ErrorNotify.h"
#include "rest_api/EventLogQueryServicesChangeNotify.h"
#include "rest_api/GpioNotify.h"
#include "rest_api/GroupDeleteNotify.h"
#include "rest_api/GroupNotify.h"
#include "rest_api/InterchannelEchoCancellerConfigChangeNotify.h"
#include "rest_api/LayoutDeleteNotify.h"
#include "rest_api/LayoutNotify.h"
#include "rest_api/MailConfigChangeNotify.h"
#include "rest_api/MailServerNotify.h"
#include "rest_api/MediaServicesChangeNotify.h"
#include "rest_api/MixerConfigChangeNotify.h"
#include "rest_api/OrvIntercomConnectionNotify.h"
#include "rest_api/ServerIntercomConfigChangeNotify.h"
#include "rest_api/SessionDataNotify.h"
#include "rest_api/ShowModalWindowNotify.h"
#include "rest_api/SinusDetectorNotify.h"
#include "rest_api/TrunkNotify.h"
#include "rest_api/UserFiltersChangeNotify.h"
#include "rest_api/UserNotify.h"

#include <unordered_map>

namespace OrvAdmin::Ui
{
namespace
{
using OrvanelCommon::Event::NotifyList;

// What a handler gets besides its notification. Both members are references to what Dispatch
// holds, so a Context is valid only during that call and must not be stored.
struct Context
{
    const GuiReceivers& r;
    // Keeps the batch alive for receivers that share a record of it.
    const std::shared_ptr<const NotifyList>& batch;

    // A receiver's view of a record inside the batch, sharing the batch.
    template <class T> std::shared_ptr<const T> Share(const T& record) const
    {
        // Uses shared_ptr's aliasing constructor: the pointer leads to the record, while the
        // reference count is the batch's. No record is copied, but a receiver that keeps one
        // config out of a batch of 50 notifications keeps all 50 in memory. The record must lie
        // inside this batch, since nothing else would keep it alive.
        return std::shared_ptr<const T>(batch, &record);
    }
};

// Calls `call(receiver)` when the receiver is there.
template <class R, class F> void To(const std::shared_ptr<R>& receiver, F&& call)
{
    // A missing receiver drops the call silently. The handler still reports success, so this never
    // leads to the log entry about a wrong class.
    if (receiver)
        call(*receiver);
}

// False when the notification is not of the class its name stands for.
using Handler = bool (*)(const RestApi::Notify&, const Context&);

// Turns a row's lambda into a plain function pointer. The argument is there only to deduce F; its
// value is not used. The lambda returned here captures nothing, which is what lets it convert to
// Handler.
template <class N, class F> constexpr Handler Row(F)
{
    return [](const RestApi::Notify& notification, const Context& context) {
        // The pointer form of the cast gives null on a mismatch instead of throwing. An object of
        // a class derived from N passes as well.
        const N* typed = dynamic_cast<const N*>(&notification);
        if (!typed)
            return false;
        // Creates the row's lambda afresh from its type, which works only for lambdas without
        // captures. A row that captured something would not compile, so whatever it needs must
        // come through the notification or the context.
        F{}(*typed, context);
        return true;
    };
}

using DataManager = IDataManagerCalls;

// The single table behind both IsKnownKind and Dispatch, so a kind is known exactly when it has a
// row here. A new kind needs one row, in which the name and the class given to Row belong
// together: the compiler does not compare them, and a mix-up shows only when such a notification
// arrives.
const std::unordered_map<std::wstring_view, Handler>& Handlers()
{
    using namespace RestApi;
    // Built on the first call and constant afterwards. The keys are views of string literals,
    // which live as long as the program, so they never dangle. A name listed twice would still
    // have only one row, without any error.
    static const std::unordered_map<std::wstring_view, Handler> kHandlers{
        {L"SessionDataNotify", Row<SessionDataNotify>([](const SessionDataNotify& n, const Context& c) {
             // Without parameters the notification is accepted and has no effect.
             if (n.pflParams)
                 To(c.r.dataManager, [&](DataManager& to) { to.ApplySessionData(*n.pflParams); });
         })},
        {L"DeviceCreateNotify", Row<DeviceCreateNotify>([](const DeviceCreateNotify& n, const Context& c) {
             // The flag is false here, while the rows for created connections, groups, state
             // machines and layouts pass true. Keep that difference when using one of them as a
             // pattern for another.
             To(c.r.dataManager, [&](DataManager& to) { to.OnDeviceCreated(n.device, false); });
         })},
        {L"DeviceChangeNotify", Row<DeviceChangeNotify>([](const DeviceChangeNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) {
                 // The order matters to the receiver: it gets the changed device first, then the
                 // removals, then the additions. An abonent that appears in both lists is
                 // therefore announced last as added.
                 to.OnDeviceChanged(n.info);
                 // An empty list makes no call. With no removed and two added abonents the
                 // receiver gets two calls, OnDeviceChanged and one OnAbonentsAdded that carries
                 // both.
                 if (!n.removedAbonents.empty())
                     to.OnAbonentsRemoved(n.info, n.removedAbonents);
                 if (!n.addedAbonents.empty())
                     to.OnAbonentsAdded(n.info, n.addedAbonents);
             });
         })},
        {L"DeviceStateNotify", Row<DeviceStateNotify>([](const DeviceStateNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnDeviceState(n.id, n.state); });
         })},
        {L"DeviceDeletedNotify", Row<DeviceDeletedNotify>([](const DeviceDeletedNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnDeviceDeleted(n.deviceId); });
         })},
        {L"AbonentNotify", Row<AbonentNotify>([](const AbonentNotify& n, const Context& c) {
             // Two receivers keep data about abonents. Each is looked up by itself, so one that is
             // missing does not stop the other from being told.
             To(c.r.dataManager, [&](DataManager& to) { to.OnAbonentChanged(n.abonent); });
             To(c.r.sinusDetector, [&](ISinusDetectorModelCalls& to) { to.OnAbonentChanged(n.abonent); });
         })},
        {L"OrvIntercomConnectionCreateNotify",
         Row<OrvIntercomConnectionCreateNotify>([](const OrvIntercomConnectionCreateNotify& n, const Context& c) {
             // The data manager hears of a new connection before the diagnostics do, and the row
             // for deleted connections keeps the same order.
             To(c.r.dataManager, [&](DataManager& to) { to.OnConnectionCreated(n.connection, true); });
             To(c.r.diagnostics,
                [&](Diagnostic::IDiagnosticManagerCalls& to) { to.OnConnectionCreated(n.connection); });
         })},
        {L"OrvIntercomConnectionChangeNotify",
         Row<OrvIntercomConnectionChangeNotify>([](const OrvIntercomConnectionChangeNotify& n, const Context& c) {
             // Unlike creation and deletion, a change is not passed on to the diagnostics.
             To(c.r.dataManager, [&](DataManager& to) { to.OnConnectionChanged(n.connection); });
         })},
        {L"OrvIntercomConnectionDeleteNotify",
         Row<OrvIntercomConnectionDeleteNotify>([](const OrvIntercomConnectionDeleteNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnConnectionDeleted(n.connectionId); });
             To(c.r.diagnostics,
                [&](Diagnostic::IDiagnosticManagerCalls& to) { to.OnConnectionDeleted(n.connectionId); });
         })},
        {L"ServerIntercomConfigChangeNotify",
         Row<ServerIntercomConfigChangeNotify>([](const ServerIntercomConfigChangeNotify& n, const Context& c) {
             // The bridge takes shared ownership, so it gets a pointer that stays valid after
             // Dispatch returns. The config is a member of the notification, which the batch owns.
             To(c.r.bridge, [&](IQmlBridgeCalls& to) { to.ApplyServerIntercomConfig(c.Share(n.config)); });
         })},
        {L"MixerConfigChangeNotify", Row<MixerConfigChangeNotify>([](const MixerConfigChangeNotify& n, const Context& c) {
             To(c.r.bridge, [&](IQmlBridgeCalls& to) { to.ApplyMixerConfig(c.Share(n.config)); });
         })},
        {L"GPICreateNotify", Row<GPICreateNotify>([](const GPICreateNotify& n, const Context& c) {
             // The six GPI and GPO rows convert the device id to a QString for their calls,
             // whereas the device rows above pass ids on as they come.
             To(c.r.dataManager, [&](DataManager& to) { to.OnGpiCreated(QtCommon::ToQString(n.deviceId), n.gpi); });
         })},
        {L"GPOCreateNotify", Row<GPOCreateNotify>([](const GPOCreateNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnGpoCreated(QtCommon::ToQString(n.deviceId), n.gpo); });
         })},
        {L"GPIChangeNotify", Row<GPIChangeNotify>([](const GPIChangeNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnGpiChanged(QtCommon::ToQString(n.deviceId), n.gpi); });
         })},
        {L"GPOChangeNotify", Row<GPOChangeNotify>([](const GPOChangeNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnGpoChanged(QtCommon::ToQString(n.deviceId), n.gpo); });
         })},
        {L"GPIDeleteNotify", Row<GPIDeleteNotify>([](const GPIDeleteNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnGpiDeleted(QtCommon::ToQString(n.deviceId), n.gpi); });
         })},
        {L"GPODeleteNotify", Row<GPODeleteNotify>([](const GPODeleteNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnGpoDeleted(QtCommon::ToQString(n.deviceId), n.gpo); });
         })},
        {L"GroupCreateNotify", Row<GroupCreateNotify>([](const GroupCreateNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnGroupCreated(n.group, true); });
         })},
        {L"GroupChangeNotify", Row<GroupChangeNotify>([](const GroupChangeNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnGroupChanged(n.group); });
         })},
        {L"GroupDeleteNotify", Row<GroupDeleteNotify>([](const GroupDeleteNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnGroupDeleted(n.groupId); });
         })},
        {L"UserCreateNotify", Row<UserCreateNotify>([](const UserCreateNotify& n, const Context& c) {
             To(c.r.users, [&](IUsersModelCalls& to) { to.AddUser(n.user); });
         })},
        {L"UserChangeNotify", Row<UserChangeNotify>([](const UserChangeNotify& n, const Context& c) {
             To(c.r.users, [&](IUsersModelCalls& to) { to.OnUserChanged(n.user); });
         })},
        {L"UserDeleteNotify", Row<UserDeleteNotify>([](const UserDeleteNotify& n, const Context& c) {
             To(c.r.users, [&](IUsersModelCalls& to) { to.OnUserDeleted(n.userId); });
         })},
        {L"MailConfigChangeNotify", Row<MailConfigChangeNotify>([](const MailConfigChangeNotify& n, const Context& c) {
             // The general mail settings and the single mail servers go to the same model, through
             // different calls.
             To(c.r.mailServers, [&](IMailServersModelCalls& to) { to.OnMailConfigChanged(n.config); });
         })},
        {L"MailServerCreateNotify", Row<MailServerCreateNotify>([](const MailServerCreateNotify& n, const Context& c) {
             To(c.r.mailServers, [&](IMailServersModelCalls& to) { to.AddMailServer(n.mailServer); });
         })},
        {L"MailServerChangeNotify", Row<MailServerChangeNotify>([](const MailServerChangeNotify& n, const Context& c) {
             To(c.r.mailServers, [&](IMailServersModelCalls& to) { to.OnMailServerChanged(n.mailServer); });
         })},
        {L"MailServerDeleteNotify", Row<MailServerDeleteNotify>([](const MailServerDeleteNotify& n, const Context& c) {
             To(c.r.mailServers, [&](IMailServersModelCalls& to) { to.OnMailServerDeleted(n.id); });
         })},
        {L"AutomationStateMachineCreateNotify",
         Row<AutomationStateMachineCreateNotify>([](const AutomationStateMachineCreateNotify& n, const Context& c) {
             To(c.r.stateMachines, [&](IStateMachineModelCalls& to) { to.OnStateMachineCreated(n.stateMachine, true); });
         })},
        {L"AutomationStateMachineChangeNotify",
         Row<AutomationStateMachineChangeNotify>([](const AutomationStateMachineChangeNotify& n, const Context& c) {
             To(c.r.stateMachines, [&](IStateMachineModelCalls& to) { to.OnStateMachineChanged(n.stateMachine); });
         })},
        {L"AutomationStateMachineDeleteNotify",
         Row<AutomationStateMachineDeleteNotify>([](const AutomationStateMachineDeleteNotify& n, const Context& c) {
             To(c.r.stateMachines, [&](IStateMachineModelCalls& to) { to.OnStateMachineDeleted(n.stateMachineId); });
         })},
        {L"TrunkCreateNotify", Row<TrunkCreateNotify>([](const TrunkCreateNotify& n, const Context& c) {
             To(c.r.trunks, [&](ITrunksModelCalls& to) { to.OnTrunkCreated(n.trunk); });
         })},
        {L"TrunkChangeNotify", Row<TrunkChangeNotify>([](const TrunkChangeNotify& n, const Context& c) {
             To(c.r.trunks, [&](ITrunksModelCalls& to) { to.OnTrunkChanged(n.trunk); });
         })},
        {L"TrunkDeleteNotify", Row<TrunkDeleteNotify>([](const TrunkDeleteNotify& n, const Context& c) {
             To(c.r.trunks, [&](ITrunksModelCalls& to) { to.OnTrunkDeleted(n.uniqueId); });
         })},
        {L"DectConfigChangeNotify", Row<DectConfigChangeNotify>([](const DectConfigChangeNotify& n, const Context& c) {
             // A copy of its own: the bridge keeps it.
             To(c.r.bridge, [&](IQmlBridgeCalls& to) { to.ApplyDectConfig(std::make_shared<const DectConfig>(n.config)); });
         })},
        {L"EventLogQueryServicesChangeNotify",
         Row<EventLogQueryServicesChangeNotify>([](const EventLogQueryServicesChangeNotify& n, const Context& c) {
             // Statistics and logs are two receivers with the same interface, and both get the
             // same list. Either may be absent without affecting the other.
             To(c.r.statistics, [&](IQueryServicesModelCalls& to) { to.OnQueryServicesChanged(n.services.services); });
             To(c.r.logs, [&](IQueryServicesModelCalls& to) { to.OnQueryServicesChanged(n.services.services); });
         })},
        {L"ShowModalWindowNotify", Row<ShowModalWindowNotify>([](const ShowModalWindowNotify& n, const Context& c) {
             // The user check sits inside the call because it needs the bridge to ask for the
             // current user. Its early return leaves only this inner lambda, so a message meant
             // for someone else still counts as handled and is not logged as a mismatch.
             To(c.r.bridge, [&](IQmlBridgeCalls& to) {
                 // Shown to everyone when no user is named, else to that user
                 // only.
                 if (n.userId && *n.userId != QtCommon::ToStdWString(to.currentUserId()))
                     return;
                 to.EmitShowAutomationMessage(QtCommon::ToQString(n.stateMachineName), QtCommon::ToQString(n.message));
             });
         })},
        {L"LayoutCreateNotify", Row<LayoutCreateNotify>([](const LayoutCreateNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnLayoutCreated(n.layout, true); });
         })},
        {L"LayoutChangeNotify", Row<LayoutChangeNotify>([](const LayoutChangeNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnLayoutChanged(n.layout); });
         })},
        {L"LayoutDeleteNotify", Row<LayoutDeleteNotify>([](const LayoutDeleteNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnLayoutDeleted(n.layoutId); });
         })},
        {L"InterchannelEchoCancellerConfigChangeNotify",
         Row<InterchannelEchoCancellerConfigChangeNotify>(
             [](const InterchannelEchoCancellerConfigChangeNotify& n, const Context& c) {
                 // Shares the record with the batch, as the bridge's intercom and mixer rows do.
                 To(c.r.echoCanceller, [&](IEchoCancellerModelCalls& to) { to.LoadConfig(c.Share(n.config)); });
             })},
        {L"CustomAttributesConfigChangeNotify",
         Row<CustomAttributesConfigChangeNotify>([](const CustomAttributesConfigChangeNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnCustomAttributesChanged(n.attributes); });
         })},
        {L"DeviceDiagnosticTestsStateChangeNotify",
         Row<DeviceDiagnosticTestsStateChangeNotify>(
             [](const DeviceDiagnosticTestsStateChangeNotify& n, const Context& c) {
                 To(c.r.diagnostics, [&](Diagnostic::IDiagnosticManagerCalls& to) { to.OnTestsStateChanged(n.state); });
             })},
        {L"SinusDetectorAbonentStateChangeNotify",
         Row<SinusDetectorAbonentStateChangeNotify>(
             [](const SinusDetectorAbonentStateChangeNotify& n, const Context& c) {
                 To(c.r.sinusDetector, [&](ISinusDetectorModelCalls& to) { to.OnAbonentStateChanged(n.info); });
             })},
        {L"SinusDetectorAbonentStateCreateNotify",
         Row<SinusDetectorAbonentStateCreateNotify>(
             [](const SinusDetectorAbonentStateCreateNotify& n, const Context& c) {
                 To(c.r.sinusDetector, [&](ISinusDetectorModelCalls& to) { to.OnAbonentStateCreated(n.info); });
             })},
        {L"SinusDetectorAbonentStateDeletedNotify",
         Row<SinusDetectorAbonentStateDeletedNotify>(
             [](const SinusDetectorAbonentStateDeletedNotify& n, const Context& c) {
                 To(c.r.sinusDetector, [&](ISinusDetectorModelCalls& to) { to.OnAbonentStateDeleted(n.abonentId); });
             })},
        {L"MediaServicesChangeNotify",
         Row<MediaServicesChangeNotify>([](const MediaServicesChangeNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnMediaServicesChanged(n.Counters); });
         })},
        {L"ErrorNotify", Row<ErrorNotify>([](const ErrorNotify& n, const Context& c) {
             To(c.r.dataManager, [&](DataManager& to) { to.OnServerError(n); });
         })},
        {L"UserFiltersChangeNotify",
         Row<UserFiltersChangeNotify>([](const UserFiltersChangeNotify& n, const Context& c) {
             // The bridge is tested here directly because its login name is read outside To. A
             // change that does not include the automation devices filter ends here too.
             if (!c.r.bridge || !n.filters.automationDevicesFilter)
                 return;
             // This row matches by login name, while the modal window row matches by user id; the
             // two are not interchangeable.
             const QString login = c.r.bridge->loginUserName();
             // The empty login is ruled out first, since it would otherwise equal an empty user
             // name in the notification and apply a filter while no login name is set.
             if (login.isEmpty() || QtCommon::ToStdWString(login) != n.user)
                 return;
             To(c.r.gpio, [&](IGpioModelCalls& to) { to.ApplyAutomationDevicesFilter(*n.filters.automationDevicesFilter); });
         })},
    };
    return kHandlers;
}
} // namespace

// Keeps references, not copies, so both objects must outlive the dispatcher. Receivers are read
// from the struct at each call, so one that is set or cleared there later counts from the next
// notification on.
NotificationDispatcher::NotificationDispatcher(const GuiReceivers& receivers, const ControllerLog& log)
    : m_receivers(receivers), m_log(log)
{
}

// The match is exact and case-sensitive: "GroupCreateNotify" is known, "groupCreateNotify" is not.
// A known name says nothing about whether its receiver is present.
bool NotificationDispatcher::IsKnownKind(std::wstring_view typeName)
{
    return Handlers().contains(typeName);
}

void NotificationDispatcher::Dispatch(const std::shared_ptr<const NotifyList>& batch) const
{
    // A null batch is ignored, and an empty one passes through the loop without effect.
    if (!batch)
        return;
    // Holds a reference to the caller's shared pointer, so sharing a record later adds an owner to
    // the same count.
    const Context context{m_receivers, batch};
    const auto& handlers = Handlers();
    for (const std::unique_ptr<RestApi::Notify>& notification : *batch)
    {
        // An empty slot is skipped and the rest of the batch still goes out.
        if (!notification)
            continue;
        // Asks first so that the text is not put together for every notification while the stream
        // is off. For a name without a row, this is the only trace it leaves.
        if (m_log.StreamEnabled())
            m_log.Log(4, L"Processing notification of type: " + notification->typeName);
        // There are three outcomes. A name without a row stops at the first condition, so no
        // handler is called. A row whose class fits does its work and returns true. A row whose
        // class does not fit returns false before touching any receiver, and that alone is logged,
        // whether or not the stream is enabled; the loop then goes on with the next notification.
        const auto found = handlers.find(notification->typeName);
        if (found != handlers.end() && !found->second(*notification, context))
            m_log.Log(0, L"Notification of type " + notification->typeName + L" does not carry its kind's fields; skipped");
    }
}
} // namespace OrvAdmin::Ui
