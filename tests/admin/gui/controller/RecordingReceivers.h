#pragma once
// Recording doubles of every receiver the GUI controller feeds. They live on
// the GUI thread; each call lands in one shared log, in call order, with the
// text of the call, the record it was given (to see that it is shared, not
// copied) and whether it ran on the GUI thread.

#include "controller/GuiReceivers.h"
#include "core/StringConvert.h"
#include "qtsupport/QtText.h"
#include "rest_api/Abonent.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/Device.h"
#include "rest_api/DeviceDiagnosticTestsState.h"
#include "rest_api/EchoCancellerItem.h"
#include "rest_api/EventLogQueryServiceConfig.h"
#include "rest_api/GpioData.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/MailConfigData.h"
#include "rest_api/MailServerData.h"
#include "rest_api/MediaServicesChangeNotify.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_api/SessionInfo.h"
#include "rest_api/SinusDetectorAbonentState.h"
#include "rest_api/TrunkState.h"
#include "rest_api/User.h"
#include "rest_client/RestPollState.h"
#include "tcp_client/JsonTcpBinaryClient.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
struct Call
{
    std::string text;
    const void* record = nullptr;
    bool onGuiThread = false;
};

class CallLog
{
public:
    void Add(std::string text, const void* record = nullptr)
    {
        const bool gui = QCoreApplication::instance() &&
                         QThread::currentThread() == QCoreApplication::instance()->thread();
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back({std::move(text), record, gui});
    }
    std::vector<Call> Calls() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_calls;
    }
    // The texts, in order.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Call& call : Calls())
            texts.push_back(call.text);
        return texts;
    }
    // The texts that start with `prefix`, in order.
    std::vector<std::string> TextsStartingWith(const std::string& prefix) const
    {
        std::vector<std::string> texts;
        for (const Call& call : Calls())
            if (call.text.rfind(prefix, 0) == 0)
                texts.push_back(call.text);
        return texts;
    }
    bool Contains(const std::string& text) const
    {
        for (const Call& call : Calls())
            if (call.text == text)
                return true;
        return false;
    }
    std::size_t Size() const
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_calls.size();
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.clear();
    }

private:
    mutable std::mutex m_lock;
    std::vector<Call> m_calls;
};

inline std::string U8(const std::wstring& text)
{
    return WideToUtf8(text);
}
inline std::string U8(const QString& text)
{
    return text.toStdString();
}
template <class T> std::string Size(const std::shared_ptr<const std::vector<T>>& list)
{
    return list ? std::to_string(list->size()) : "null";
}

class Recorder
{
public:
    explicit Recorder(std::shared_ptr<CallLog> log, std::string name) : m_log(std::move(log)), m_name(std::move(name)) {}

protected:
    void Add(const std::string& op, const void* record = nullptr) const { m_log->Add(m_name + "." + op, record); }

private:
    std::shared_ptr<CallLog> m_log;
    std::string m_name;
};

class RecordingBridge : public Ui::IQmlBridgeCalls, public Recorder
{
public:
    explicit RecordingBridge(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "bridge") {}

    void ApplyPollState(const OrvanelCommon::RestPollState& state) override
    {
        Add("ApplyPollState(" + std::to_string(state.ServerStateA) + "," + std::to_string(state.ServerStateB) + ")");
    }
    void ApplyLoadingStatus(std::int32_t status, std::optional<std::int32_t> type) override
    {
        Add("ApplyLoadingStatus(" + std::to_string(status) + "," + (type ? std::to_string(*type) : "none") + ")");
    }
    void ApplyServerConfig(std::shared_ptr<const RestApi::ServerConfig> config, int serverIndex) override
    {
        Add("ApplyServerConfig(" + std::to_string(serverIndex) + ")", config.get());
    }
    void ApplyDectConfig(std::shared_ptr<const RestApi::DectConfig> config) override
    {
        Add("ApplyDectConfig", config.get());
        lastDect = config;
    }
    void ApplyMixerConfig(std::shared_ptr<const RestApi::MixerConfig> config) override
    {
        Add(config ? "ApplyMixerConfig" : "ApplyMixerConfig(null)", config.get());
    }
    void ApplyServerIntercomConfig(std::shared_ptr<const RestApi::ServerIntercomConfig> config) override
    {
        Add(config ? "ApplyServerIntercomConfig" : "ApplyServerIntercomConfig(null)", config.get());
    }
    void ApplySessionsInfo(std::shared_ptr<const std::vector<RestApi::SessionInfo>> sessions) override
    {
        Add("ApplySessionsInfo(" + Size(sessions) + ")", sessions.get());
    }
    void SetConnectionLogins(Ui::ConnectionLogins logins) override
    {
        std::string text;
        for (const auto& [id, login] : logins)
            text += (text.empty() ? "" : ",") + U8(id) + "=" + U8(login);
        Add("SetConnectionLogins(" + text + ")");
    }
    void SetCurrentServerConnection(std::shared_ptr<const ServerConnectionValue> connection) override
    {
        Add("SetCurrentServerConnection(" + U8(connection->Payload().Title) + ")", connection.get());
    }
    void SetUserPermissions(QList<int> list) override
    {
        std::string text;
        for (int permission : list)
            text += (text.empty() ? "" : ",") + std::to_string(permission);
        permissions = list;
        Add("SetUserPermissions(" + text + ")");
    }
    void logError(const QString& text, Ui::ErrorType type) override
    {
        Add("logError(" + U8(text) + "," + std::to_string(static_cast<int>(type)) + ")");
    }
    int stopMonitorDevice(const QString& deviceId) override
    {
        Add("stopMonitorDevice(" + U8(deviceId) + ")");
        return 0;
    }
    void setScreenRegionData(const QString& deviceId, int screenId, int x, int y, int width, int height,
                             const std::vector<std::uint8_t>& data) override
    {
        std::string bytes;
        for (std::uint8_t byte : data)
            bytes += (bytes.empty() ? "" : " ") + std::to_string(byte);
        Add("setScreenRegionData(" + U8(deviceId) + "," + std::to_string(screenId) + "," + std::to_string(x) + "," +
            std::to_string(y) + "," + std::to_string(width) + "x" + std::to_string(height) + ":" + bytes + ")");
    }

    void setLoginUserName(const QString& name) override
    {
        login = name;
        Add("setLoginUserName(" + U8(name) + ")");
    }
    QString loginUserName() const override { return login; }
    void setSessionId(const QString& id) override
    {
        sessionId = id;
        Add("setSessionId(" + U8(id) + ")");
    }
    void setCurrentUserId(const QString& id) override
    {
        userId = id;
        Add("setCurrentUserId(" + U8(id) + ")");
    }
    QString currentUserId() const override { return userId; }
    void setCurrentUserRole(int value) override
    {
        role = value;
        Add("setCurrentUserRole(" + std::to_string(value) + ")");
    }
    void setDataLoaded(bool loaded) override
    {
        dataLoaded = loaded;
        Add(std::string("setDataLoaded(") + (loaded ? "true" : "false") + ")");
    }
    void setPasswordPolicyConfig(const QVariantMap& config) override
    {
        Add(std::string("setPasswordPolicyConfig(") + (config.value("HideLiterals").toBool() ? "hide" : "show") + "," +
            (config.value("ShowLastLiteral").toBool() ? "last" : "nolast") + ")");
    }
    bool controllerModeEnabled() const override { return controllerMode; }
    QString controllerModeDeviceId() const override { return controllerDevice; }

    void EmitRequestCompleted(int id) override { Add("requestCompleted(" + std::to_string(id) + ")"); }
    void EmitChangePassRequestCompleted() override { Add("changePassRequestCompleted()"); }
    void EmitRequestFailed(int id, const QString& title, const QString& detail) override
    {
        Add("requestFailed(" + std::to_string(id) + "," + U8(title) + "," + U8(detail) + ")");
    }
    void EmitChangePassExceptReturned(const QString& detail, const QString& title) override
    {
        Add("changePassExceptReturned(" + U8(detail) + "," + U8(title) + ")");
    }
    void EmitPasswordExpired(const QString& userLogin) override { Add("passwordExpired(" + U8(userLogin) + ")"); }
    void EmitManagementEnabled(const QString& deviceId, bool enabled) override
    {
        Add("managementEnabled(" + U8(deviceId) + "," + (enabled ? "true" : "false") + ")");
    }
    void EmitScreenCleared(const QString& deviceId, int screenId) override
    {
        Add("screenCleared(" + U8(deviceId) + "," + std::to_string(screenId) + ")");
    }
    void EmitShowAutomationMessage(const QString& machine, const QString& message) override
    {
        Add("showAutomationMessage(" + U8(machine) + "," + U8(message) + ")");
    }

    QString login;
    QString sessionId;
    QString userId;
    int role = 1;
    bool dataLoaded = false;
    QList<int> permissions;
    bool controllerMode = false;
    QString controllerDevice;
    std::shared_ptr<const RestApi::DectConfig> lastDect;
};

class RecordingDataManager : public Ui::IDataManagerCalls, public Recorder
{
public:
    explicit RecordingDataManager(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "dm") {}

    void LoadDevices(Ui::SharedRecords<RestApi::Device> list) override { Add("LoadDevices(" + Size(list) + ")", list.get()); }
    void LoadConnections(Ui::SharedRecords<RestApi::OrvIntercomConnection> list) override
    {
        Add("LoadConnections(" + Size(list) + ")", list.get());
    }
    void LoadCustomAttributes(Ui::SharedRecords<OrvanelCommon::CustomAttribute> list) override
    {
        Add("LoadCustomAttributes(" + Size(list) + ")", list.get());
    }
    void LoadAutomationCapabilities(Ui::SharedRecord<OrvanelCommon::Automation::AutomationCapabilities> caps) override
    {
        Add("LoadAutomationCapabilities", caps.get());
    }
    void LoadMatrixGroups(Ui::SharedRecords<RestApi::Group> list) override
    {
        Add("LoadMatrixGroups(" + Size(list) + ")", list.get());
    }
    void LoadMatrixLayouts(Ui::SharedRecords<RestApi::Layout> list) override
    {
        Add("LoadMatrixLayouts(" + Size(list) + ")", list.get());
    }
    void ApplySessionData(const RestApi::PflParams& info) override { Add("ApplySessionData", &info); }
    void ApplyMixerChannelVolumes(const std::vector<OrvanelCommon::RtpMixerChanVolumeInfo>& volumes) override
    {
        std::string text;
        for (const auto& record : volumes)
            text += (text.empty() ? "" : ",") + U8(record.Name) + "/" + std::to_string(record.Levels.size());
        Add("ApplyMixerChannelVolumes(" + text + ")");
    }
    void OnDeviceCreated(const RestApi::Device& device, bool flag) override
    {
        Add(std::string("OnDeviceCreated(") + (flag ? "true" : "false") + ")", &device);
    }
    void OnDeviceChanged(const RestApi::DeviceInfo& device) override { Add("OnDeviceChanged", &device); }
    void OnDeviceDeleted(const std::wstring& id) override { Add("OnDeviceDeleted(" + U8(id) + ")"); }
    void OnDeviceState(const std::wstring& id, const RestApi::DeviceState& state) override
    {
        Add("OnDeviceState(" + U8(id) + ")", &state);
    }
    void OnAbonentChanged(const RestApi::Abonent& abonent) override { Add("OnAbonentChanged", &abonent); }
    void OnAbonentsAdded(const RestApi::DeviceInfo& device, const std::vector<RestApi::Abonent>& added) override
    {
        Add("OnAbonentsAdded(" + std::to_string(added.size()) + ")", &device);
    }
    void OnAbonentsRemoved(const RestApi::DeviceInfo& device, const std::vector<std::wstring>& removed) override
    {
        Add("OnAbonentsRemoved(" + std::to_string(removed.size()) + ")", &device);
    }
    void OnConnectionCreated(const RestApi::OrvIntercomConnection& c, bool flag) override
    {
        Add(std::string("OnConnectionCreated(") + (flag ? "true" : "false") + ")", &c);
    }
    void OnConnectionChanged(const RestApi::OrvIntercomConnection& c) override { Add("OnConnectionChanged", &c); }
    void OnConnectionDeleted(const std::wstring& id) override { Add("OnConnectionDeleted(" + U8(id) + ")"); }
    void OnGroupCreated(const RestApi::Group& group, bool flag) override
    {
        Add(std::string("OnGroupCreated(") + (flag ? "true" : "false") + ")", &group);
    }
    void OnGroupChanged(const RestApi::Group& group) override { Add("OnGroupChanged", &group); }
    void OnGroupDeleted(const std::wstring& id) override { Add("OnGroupDeleted(" + U8(id) + ")"); }
    void OnLayoutCreated(const RestApi::Layout& layout, bool flag) override
    {
        Add(std::string("OnLayoutCreated(") + (flag ? "true" : "false") + ")", &layout);
    }
    void OnLayoutChanged(const RestApi::Layout& layout) override { Add("OnLayoutChanged", &layout); }
    void OnLayoutDeleted(const std::wstring& id) override { Add("OnLayoutDeleted(" + U8(id) + ")"); }
    void OnGpiCreated(const QString& id, const std::vector<RestApi::GPIData>& gpi) override
    {
        Add("OnGpiCreated(" + U8(id) + "," + std::to_string(gpi.size()) + ")");
    }
    void OnGpiChanged(const QString& id, const std::vector<RestApi::GPIData>& gpi) override
    {
        Add("OnGpiChanged(" + U8(id) + "," + std::to_string(gpi.size()) + ")");
    }
    void OnGpiDeleted(const QString& id, const std::vector<std::uint32_t>& gpi) override
    {
        Add("OnGpiDeleted(" + U8(id) + "," + std::to_string(gpi.size()) + ")");
    }
    void OnGpoCreated(const QString& id, const std::vector<RestApi::GPOData>& gpo) override
    {
        Add("OnGpoCreated(" + U8(id) + "," + std::to_string(gpo.size()) + ")");
    }
    void OnGpoChanged(const QString& id, const std::vector<RestApi::GPOData>& gpo) override
    {
        Add("OnGpoChanged(" + U8(id) + "," + std::to_string(gpo.size()) + ")");
    }
    void OnGpoDeleted(const QString& id, const std::vector<std::uint32_t>& gpo) override
    {
        Add("OnGpoDeleted(" + U8(id) + "," + std::to_string(gpo.size()) + ")");
    }
    void OnCustomAttributesChanged(const std::vector<OrvanelCommon::CustomAttribute>& list) override
    {
        Add("OnCustomAttributesChanged(" + std::to_string(list.size()) + ")");
    }
    void OnMediaServicesChanged(const std::vector<RestApi::MediaServiceCounters>& counters) override
    {
        Add("OnMediaServicesChanged(" + std::to_string(counters.size()) + ")");
    }
    void OnServerError(const RestApi::ErrorNotify& error) override { Add("OnServerError", &error); }
    void SetSignalLevelFade(std::int32_t fade) override
    {
        // Written from the brain thread; kept atomic as the real manager
        // keeps it.
        signalLevelFade.store(fade);
        ++fadeWrites;
    }
    void ClearAllData() override { Add("ClearAllData"); }

    std::atomic<std::int32_t> signalLevelFade{0};
    std::atomic<int> fadeWrites{0};
};

class RecordingUsers : public Ui::IUsersModelCalls, public Recorder
{
public:
    explicit RecordingUsers(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "users") {}
    void AddUser(const RestApi::User& user) override { Add("AddUser(" + U8(user.id) + ")", &user); }
    void OnUserChanged(const RestApi::User& user) override { Add("OnUserChanged(" + U8(user.id) + ")", &user); }
    void OnUserDeleted(const std::wstring& id) override { Add("OnUserDeleted(" + U8(id) + ")"); }
    void Clear() override { Add("Clear"); }
};

class RecordingMailServers : public Ui::IMailServersModelCalls, public Recorder
{
public:
    explicit RecordingMailServers(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "mail") {}
    void AddMailServer(const RestApi::MailServerData& server) override { Add("AddMailServer(" + U8(server.id) + ")", &server); }
    void OnMailConfigChanged(const RestApi::MailConfigData& config) override { Add("OnMailConfigChanged", &config); }
    void OnMailServerChanged(const RestApi::MailServerData& server) override
    {
        Add("OnMailServerChanged(" + U8(server.id) + ")", &server);
    }
    void OnMailServerDeleted(const std::wstring& id) override { Add("OnMailServerDeleted(" + U8(id) + ")"); }
    void SetDefaultServer(const std::wstring& id) override { Add("SetDefaultServer(" + U8(id) + ")"); }
    void Clear() override { Add("Clear"); }
};

class RecordingStateMachines : public Ui::IStateMachineModelCalls, public Recorder
{
public:
    explicit RecordingStateMachines(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "machines") {}
    void LoadStateMachines(Ui::SharedRecords<RestApi::AutomationStateMachine> list) override
    {
        Add("LoadStateMachines(" + Size(list) + ")", list.get());
    }
    void OnStateMachineCreated(const RestApi::AutomationStateMachine& m, bool flag) override
    {
        Add(std::string("OnStateMachineCreated(") + (flag ? "true" : "false") + ")", &m);
    }
    void OnStateMachineChanged(const RestApi::AutomationStateMachine& m) override { Add("OnStateMachineChanged", &m); }
    void OnStateMachineDeleted(const std::wstring& id) override { Add("OnStateMachineDeleted(" + U8(id) + ")"); }
};

class RecordingTrunks : public Ui::ITrunksModelCalls, public Recorder
{
public:
    explicit RecordingTrunks(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "trunks") {}
    void LoadTrunks(Ui::SharedRecords<RestApi::TrunkState> list) override { Add("LoadTrunks(" + Size(list) + ")", list.get()); }
    void OnTrunkCreated(const RestApi::TrunkState& t) override { Add("OnTrunkCreated", &t); }
    void OnTrunkChanged(const RestApi::TrunkState& t) override { Add("OnTrunkChanged", &t); }
    void OnTrunkDeleted(const std::wstring& id) override { Add("OnTrunkDeleted(" + U8(id) + ")"); }
};

class RecordingEchoCanceller : public Ui::IEchoCancellerModelCalls, public Recorder
{
public:
    explicit RecordingEchoCanceller(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "echo") {}
    void LoadConfig(Ui::SharedRecord<RestApi::InterchannelEchoCancellerConfig> config) override
    {
        Add("LoadConfig(" + std::to_string(config->echoCancellerItems.size()) + ")", config.get());
    }
    void Clear() override { Add("Clear"); }
};

class RecordingGpio : public Ui::IGpioModelCalls, public Recorder
{
public:
    explicit RecordingGpio(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "gpio") {}
    void ApplyAutomationDevicesFilter(const std::vector<std::wstring>& ids) override
    {
        std::string text;
        for (const std::wstring& id : ids)
            text += (text.empty() ? "" : ",") + U8(id);
        Add("ApplyAutomationDevicesFilter(" + text + ")");
    }
};

class RecordingControlCells : public Ui::IControlListModelCalls, public Recorder
{
public:
    explicit RecordingControlCells(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "cells") {}
    void setDeviceAbonentsCells(const QString& id) override { Add("setDeviceAbonentsCells(" + U8(id) + ")"); }
    void ReloadCells() override { Add("ReloadCells"); }
};

class RecordingRemotePanels : public Ui::IRemotePanelModelCalls, public Recorder
{
public:
    explicit RecordingRemotePanels(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "panels") {}
    void ReloadPanels() override { Add("ReloadPanels"); }
};

class RecordingQueryServices : public Ui::IQueryServicesModelCalls, public Recorder
{
public:
    RecordingQueryServices(std::shared_ptr<CallLog> log, std::string name) : Recorder(std::move(log), std::move(name)) {}
    void SetQueryServices(Ui::SharedRecords<RestApi::EventLogQueryServiceConfig> list) override
    {
        Add("SetQueryServices(" + Size(list) + ")", list.get());
    }
    void OnQueryServicesChanged(const std::vector<RestApi::EventLogQueryServiceConfig>& list) override
    {
        Add("OnQueryServicesChanged(" + std::to_string(list.size()) + ")", &list);
    }
    void Clear() override { Add("Clear"); }
};

class RecordingDiagnostics : public Ui::Diagnostic::IDiagnosticManagerCalls, public Recorder
{
public:
    explicit RecordingDiagnostics(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "diag") {}
    void ApplyServerConfig(Ui::SharedRecord<RestApi::ServerConfig> config) override
    {
        Add(config ? "ApplyServerConfig" : "ApplyServerConfig(null)", config.get());
    }
    void ApplyTestsConfig(Ui::SharedRecord<RestApi::DeviceDiagnosticTestsConfig> config) override
    {
        Add("ApplyTestsConfig", config.get());
    }
    void ApplyTestsState(Ui::SharedRecord<RestApi::DeviceDiagnosticTestsState> state) override
    {
        Add("ApplyTestsState", state.get());
    }
    void OnConnectionCreated(const RestApi::OrvIntercomConnection& c) override { Add("OnConnectionCreated", &c); }
    void OnConnectionDeleted(const std::wstring& id) override { Add("OnConnectionDeleted(" + U8(id) + ")"); }
    void OnTestsStateChanged(const RestApi::DeviceDiagnosticTestsState& state) override
    {
        Add("OnTestsStateChanged", &state);
    }
};

class RecordingSinusDetector : public Ui::ISinusDetectorModelCalls, public Recorder
{
public:
    explicit RecordingSinusDetector(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "sinus") {}
    void ApplyCommonConfig(Ui::SharedRecord<RestApi::SinusDetectorCommonConfig> config) override
    {
        Add("ApplyCommonConfig", config.get());
    }
    void LoadAbonentStates(Ui::SharedRecords<RestApi::SinusDetectorAbonentState> list) override
    {
        Add("LoadAbonentStates(" + Size(list) + ")", list.get());
    }
    void OnAbonentChanged(const RestApi::Abonent& abonent) override { Add("OnAbonentChanged", &abonent); }
    void OnAbonentStateCreated(const RestApi::SinusDetectorAbonentState& s) override { Add("OnAbonentStateCreated", &s); }
    void OnAbonentStateChanged(const RestApi::SinusDetectorAbonentState& s) override { Add("OnAbonentStateChanged", &s); }
    void OnAbonentStateDeleted(const std::wstring& id) override { Add("OnAbonentStateDeleted(" + U8(id) + ")"); }
};

class RecordingDeviceMetrics : public Ui::IDeviceMetricsSourceCalls, public Recorder
{
public:
    explicit RecordingDeviceMetrics(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "devmetrics") {}
    void ApplyDeviceMetrics(Ui::SharedRecord<RestApi::DeviceMetrics> metrics) override
    {
        Add("ApplyDeviceMetrics", metrics.get());
    }
};

class RecordingServerMetrics : public Ui::IServerMetricsSourceCalls, public Recorder
{
public:
    explicit RecordingServerMetrics(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "srvmetrics") {}
    void ApplyServerStatistics(const std::wstring& text, bool serverB) override
    {
        Add("ApplyServerStatistics(" + U8(text) + "," + (serverB ? "B" : "A") + ")");
    }
};

class RecordingServerConnections : public Ui::IServerConnectionsModelCalls, public Recorder
{
public:
    explicit RecordingServerConnections(std::shared_ptr<CallLog> log) : Recorder(std::move(log), "connections") {}
    void AppendConnection(std::shared_ptr<const ServerConnectionValue> connection) override
    {
        Add("AppendConnection(" + U8(connection->Payload().Id) + ")", connection.get());
    }
};

// One of each, all writing to `log`.
struct RecordingReceivers
{
    explicit RecordingReceivers(std::shared_ptr<CallLog> callLog = std::make_shared<CallLog>())
        : log(std::move(callLog)), bridge(std::make_shared<RecordingBridge>(log)),
          dataManager(std::make_shared<RecordingDataManager>(log))
    {
        receivers.bridge = bridge;
        receivers.dataManager = dataManager;
        receivers.diagnostics = std::make_shared<RecordingDiagnostics>(log);
        receivers.sinusDetector = std::make_shared<RecordingSinusDetector>(log);
        receivers.users = std::make_shared<RecordingUsers>(log);
        receivers.controlCells = std::make_shared<RecordingControlCells>(log);
        receivers.mailServers = std::make_shared<RecordingMailServers>(log);
        receivers.gpio = std::make_shared<RecordingGpio>(log);
        receivers.stateMachines = std::make_shared<RecordingStateMachines>(log);
        receivers.trunks = std::make_shared<RecordingTrunks>(log);
        receivers.statistics = std::make_shared<RecordingQueryServices>(log, "stats");
        receivers.logs = std::make_shared<RecordingQueryServices>(log, "logs");
        receivers.echoCanceller = std::make_shared<RecordingEchoCanceller>(log);
        receivers.remotePanels = std::make_shared<RecordingRemotePanels>(log);
        receivers.deviceMetrics = std::make_shared<RecordingDeviceMetrics>(log);
        receivers.serverMetrics = std::make_shared<RecordingServerMetrics>(log);
        receivers.serverConnections = std::make_shared<RecordingServerConnections>(log);
    }

    std::shared_ptr<CallLog> log;
    std::shared_ptr<RecordingBridge> bridge;
    std::shared_ptr<RecordingDataManager> dataManager;
    Ui::GuiReceivers receivers;
};
} // namespace OrvAdmin::testdouble
