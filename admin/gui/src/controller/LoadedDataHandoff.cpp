/*
 * Routes each loaded payload from the thread that received it to the GUI objects that show it.
 * OnDataReceived visits the payload variant with a short-lived Handoff, whose overload for the
 * payload's type posts work to one or more receivers. The posted work carries its own share or
 * copy of the data, so it does not depend on the caller's variant or on the Handoff. The request
 * type matters only where the payload type cannot tell which server answered, and in log lines.
 * The free functions at the end turn a user or a password policy into bridge calls.
 */
#include "controller/LoadedDataHandoff.h"

#include <QtCore/QList>
#include <QtCore/QVariantMap>

#include "controller/ControllerLog.h"
#include "controller/UiPoster.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiEnumTables.h"
#include "rest_api/PasswordPolicyConfig.h"
#include "rest_api/PflParams.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/User.h"
#include "rest_api/UserFilters.h"
#include "rest_client/RequestType.h"

namespace OrvAdmin::Ui
{
namespace
{
using namespace OrvanelCommon::Event;

// Both servers' configurations arrive as the same payload type, so these request numbers are what
// tells them apart.
constexpr std::int32_t kServerAConfigurationRequest = 34;
constexpr std::int32_t kServerBConfigurationRequest = 35;

// One operator per payload kind; the kinds that are not handed over
// (device states, redundancy parameters, GPI and GPO lists) fall to the
// template and do nothing.
class Handoff
{
public:
    Handoff(const GuiReceivers& receivers, const UiPoster& poster, const ControllerLog& log, std::int32_t requestType)
        : r(receivers), post(poster), m_log(log), m_requestType(requestType)
    {
    }

    // On an equal match a non-template overload wins over this template. A payload whose type
    // matches no overload exactly lands here without a compile error or a log line, so a new kind
    // in the variant needs its own operator to be shown.
    template <class Other> void operator()(const Other&) const {}

    // Posts `load(payload)` to the receiver; on the GUI thread it runs only
    // for a payload that is not null.
    template <class R, class T, class Arg>
    void LoadWhenSet(const std::shared_ptr<R>& receiver, const std::shared_ptr<T>& payload, void (R::*load)(Arg)) const
    {
        // The captured pointer keeps the payload alive until the GUI thread runs the work. A null
        // payload leaves the receiver's present rows as they are, while an empty list is delivered
        // and can clear them.
        post.PostTo(receiver, [payload, load](R& to) {
            if (payload)
                (to.*load)(payload);
        });
    }

    void operator()(const std::monostate&) const
    {
        // The client never posts an empty payload; one that comes anyway is
        // dropped here rather than ending the brain thread.
        m_log.Log(0, L"Loaded data without a payload for request type " + std::to_wstring(m_requestType) +
                         L" dropped");
    }

    void operator()(const SharedList<RestApi::Device>& devices) const { LoadWhenSet(r.dataManager, devices, &IDataManagerCalls::LoadDevices); }
    void operator()(const Shared<RestApi::DeviceMetrics>& metrics) const { LoadWhenSet(r.deviceMetrics, metrics, &IDeviceMetricsSourceCalls::ApplyDeviceMetrics); }
    void operator()(const SharedList<RestApi::User>& users) const
    {
        // Clearing comes before the null check, so a null list empties the model instead of
        // keeping the previous users. Clear and the additions run in one posted step, in list
        // order.
        post.PostTo(r.users, [users](IUsersModelCalls& to) {
            to.Clear();
            if (users)
                for (const RestApi::User& user : *users)
                    to.AddUser(user);
        });
    }
    void operator()(const Shared<RestApi::User>& user) const
    {
        // A null user is posted too: ApplyCurrentUser then resets the id, role and permissions, so
        // that nothing of the previous user stays.
        post.PostTo(r.bridge, [user](IQmlBridgeCalls& to) { ApplyCurrentUser(to, user.get()); });
    }
    void operator()(const SharedList<RestApi::OrvIntercomConnection>& connections) const { LoadWhenSet(r.dataManager, connections, &IDataManagerCalls::LoadConnections); }
    void operator()(const Shared<RestApi::ServerConfig>& config) const
    {
        // A server configuration that answers some other request is ignored, since it could not be
        // assigned to server A or B.
        if (m_requestType != kServerAConfigurationRequest && m_requestType != kServerBConfigurationRequest)
            return;
        // Request 35 gives index 1 (server B); after the check above the only other value is 34,
        // which gives index 0 (server A).
        const int serverIndex = m_requestType == kServerBConfigurationRequest ? 1 : 0;
        post.PostTo(r.bridge, [config, serverIndex](IQmlBridgeCalls& to) { to.ApplyServerConfig(config, serverIndex); });
        // The diagnostic manager gets the configuration of either server without an index, and
        // does nothing on null.
        post.PostTo(r.diagnostics, [config](Diagnostic::IDiagnosticManagerCalls& to) { to.ApplyServerConfig(config); });
    }
    // The session's PFL that the load fetches: the views show it from the
    // load on (the microphone follows it), not only from the server's next
    // session-data notice.
    void operator()(const Shared<RestApi::PflParams>& params) const
    {
        // The null check runs before posting because the posted work dereferences the pointer; a
        // null payload posts nothing.
        if (params)
            post.PostTo(r.dataManager, [params](IDataManagerCalls& to) { to.ApplySessionData(*params); });
    }
    void operator()(const Shared<RestApi::DectConfig>& config) const { LoadWhenSet(r.bridge, config, &IQmlBridgeCalls::ApplyDectConfig); }
    void operator()(const SharedList<OrvanelCommon::CustomAttribute>& attributes) const
    {
        if (attributes)
            post.PostTo(r.dataManager, [attributes](IDataManagerCalls& to) { to.LoadCustomAttributes(attributes); });
    }
    void operator()(const SharedList<RestApi::Group>& groups) const { LoadWhenSet(r.dataManager, groups, &IDataManagerCalls::LoadMatrixGroups); }
    void operator()(const SharedList<RestApi::Layout>& layouts) const { LoadWhenSet(r.dataManager, layouts, &IDataManagerCalls::LoadMatrixLayouts); }
    void operator()(const std::wstring& statistics) const
    {
        // The payload is plain text that does not name its server, so only the two statistics
        // request types are accepted and the type decides the server flag.
        if (m_requestType != RestApi::kServerAStatisticsRequestType &&
            m_requestType != RestApi::kServerBStatisticsRequestType)
            return;
        const bool serverB = m_requestType == RestApi::kServerBStatisticsRequestType;
        // The text is copied into the work, as the caller's string may be gone by the time the GUI
        // thread runs it.
        post.PostTo(r.serverMetrics, [statistics, serverB](IServerMetricsSourceCalls& to) {
            to.ApplyServerStatistics(statistics, serverB);
        });
    }
    void operator()(const Shared<RestApi::MixerConfig>& config) const
    {
        post.PostTo(r.bridge, [config](IQmlBridgeCalls& to) { to.ApplyMixerConfig(config); });
    }
    void operator()(const Shared<RestApi::ServerIntercomConfig>& config) const
    {
        post.PostTo(r.bridge, [config](IQmlBridgeCalls& to) { to.ApplyServerIntercomConfig(config); });
    }
    void operator()(const SharedList<RestApi::TrunkState>& trunks) const { LoadWhenSet(r.trunks, trunks, &ITrunksModelCalls::LoadTrunks); }
    void operator()(const SharedList<RestApi::EventLogQueryServiceConfig>& services) const
    {
        // Both models change in one step, so neither shows services the
        // other has dropped.
        std::weak_ptr<IQueryServicesModelCalls> logs = r.logs;
        // The logs model is captured weakly so that queued work does not prolong its life. Once
        // locked, it stays alive to the end of the step; if it has been released, statistics is
        // still updated.
        post.PostTo(r.statistics, [services, logs](IQueryServicesModelCalls& statistics) {
            const auto logsModel = logs.lock();
            statistics.Clear();
            if (logsModel)
                logsModel->Clear();
            // Null services leave both models cleared.
            if (!services)
                return;
            statistics.SetQueryServices(services);
            if (logsModel)
                logsModel->SetQueryServices(services);
        });
    }
    void operator()(const Shared<RestApi::MailConfigData>& config) const
    {
        // The rows are rebuilt first and the default is set last, so the server it names can
        // already have its row. A null configuration leaves the model empty; a missing server list
        // does not prevent the default from being set.
        post.PostTo(r.mailServers, [config](IMailServersModelCalls& to) {
            to.Clear();
            if (!config)
                return;
            if (config->mailServers)
                for (const RestApi::MailServerData& server : *config->mailServers)
                    to.AddMailServer(server);
            if (config->defaultSrvId)
                to.SetDefaultServer(*config->defaultSrvId);
        });
    }
    void operator()(const SharedList<RestApi::AutomationStateMachine>& machines) const { LoadWhenSet(r.stateMachines, machines, &IStateMachineModelCalls::LoadStateMachines); }
    void operator()(const Shared<OrvanelCommon::Automation::AutomationCapabilities>& capabilities) const { LoadWhenSet(r.dataManager, capabilities, &IDataManagerCalls::LoadAutomationCapabilities); }
    void operator()(const Shared<RestApi::InterchannelEchoCancellerConfig>& config) const { LoadWhenSet(r.echoCanceller, config, &IEchoCancellerModelCalls::LoadConfig); }
    void operator()(const Shared<RestApi::DeviceDiagnosticTestsConfig>& config) const { LoadWhenSet(r.diagnostics, config, &Diagnostic::IDiagnosticManagerCalls::ApplyTestsConfig); }
    void operator()(const Shared<RestApi::DeviceDiagnosticTestsState>& state) const { LoadWhenSet(r.diagnostics, state, &Diagnostic::IDiagnosticManagerCalls::ApplyTestsState); }
    void operator()(const SharedList<RestApi::SessionInfo>& sessions) const
    {
        // The bridge builds the list from its own session id, which the GUI
        // thread writes: it is built there too.
        post.PostTo(r.bridge, [sessions](IQmlBridgeCalls& to) { to.ApplySessionsInfo(sessions); });
    }
    void operator()(const Shared<RestApi::SinusDetectorCommonConfig>& config) const { LoadWhenSet(r.sinusDetector, config, &ISinusDetectorModelCalls::ApplyCommonConfig); }
    void operator()(const SharedList<RestApi::SinusDetectorAbonentState>& states) const { LoadWhenSet(r.sinusDetector, states, &ISinusDetectorModelCalls::LoadAbonentStates); }
    void operator()(const Shared<RestApi::PasswordPolicyConfig>& policy) const
    {
        // When the policy is off or incomplete nothing is posted, and the bridge keeps the
        // password settings it had.
        if (PasswordPolicyApplies(policy.get()))
            post.PostTo(r.bridge, [policy](IQmlBridgeCalls& to) { ApplyPasswordPolicy(to, *policy); });
    }
    void operator()(const Shared<RestApi::UserFilters>& filters) const
    {
        if (!filters || !filters->automationDevicesFilter)
            return;
        // The ids are copied into the work, so it needs no hold on the filters record. An empty id
        // list is still delivered, unlike an absent one.
        post.PostTo(r.gpio, [ids = *filters->automationDevicesFilter](IGpioModelCalls& to) {
            to.ApplyAutomationDevicesFilter(ids);
        });
    }

private:
    // These are references into the caller's objects, valid during the visit only. Posted work
    // must capture its values and never this object, which is gone before the work may run.
    const GuiReceivers& r;
    const UiPoster& post;
    const ControllerLog& m_log;
    std::int32_t m_requestType;
};
} // namespace

LoadedDataHandoff::LoadedDataHandoff(const GuiReceivers& receivers, const UiPoster& poster, const ControllerLog& log)
    : m_receivers(receivers), m_poster(poster), m_log(log)
{
}

void LoadedDataHandoff::OnDataReceived(std::int32_t requestType, const RestData& data) const
{
    // std::visit throws on a variant that lost its value to an exception, so this state is caught
    // first, logged and dropped like an empty payload.
    if (data.valueless_by_exception())
    {
        m_log.Log(0, L"Loaded data without a payload for request type " + std::to_wstring(requestType) + L" dropped");
        return;
    }
    std::visit(Handoff(m_receivers, m_poster, m_log, requestType), data);
}

void ApplyCurrentUser(IQmlBridgeCalls& bridge, const RestApi::User* user)
{
    // Operator is the role for a null user and for a user record that carries no role.
    int role = static_cast<int>(OrvanelCommon::Ui::UserRole::Operator);
    QList<int> permissions;
    if (user && user->role)
        role = static_cast<int>(OrvanelCommon::Ui::UserRoleTable().Convert(*user->role));
    if (user && user->permissions)
        for (const OrvanelCommon::UiPermission permission : *user->permissions)
            permissions.push_back(static_cast<int>(permission));
    // The id is written before the role, so whoever reacts to the role change can already read the
    // new id. A user without role and permissions ends up with their own id, Operator and an empty
    // list.
    bridge.setCurrentUserId(user ? QtCommon::ToQString(user->id) : QString());
    bridge.setCurrentUserRole(role);
    bridge.SetUserPermissions(std::move(permissions));
}

bool PasswordPolicyApplies(const RestApi::PasswordPolicyConfig* policy)
{
    // All three fields must be present and the policy switched on; the values of the two literal
    // flags do not matter. With use true, hide false and show true it applies; with use false it
    // does not.
    return policy && policy->usePasswordPolicy && policy->hideLiterals && policy->showLastLiteral &&
           *policy->usePasswordPolicy;
}

void ApplyPasswordPolicy(IQmlBridgeCalls& bridge, const RestApi::PasswordPolicyConfig& policy)
{
    QVariantMap config;
    // The map is read by these key names, so they must match its readers. The fallback to false
    // covers a caller that has not asked PasswordPolicyApplies first.
    config.insert(QStringLiteral("HideLiterals"), policy.hideLiterals.value_or(false));
    config.insert(QStringLiteral("ShowLastLiteral"), policy.showLastLiteral.value_or(false));
    bridge.setPasswordPolicyConfig(config);
}
} // namespace OrvAdmin::Ui
