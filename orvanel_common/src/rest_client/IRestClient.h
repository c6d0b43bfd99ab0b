#pragma once
// The one programming interface to the server's REST interface: the client's
// life cycle, the session switches and one operation per request.
//
// Every request operation returns at once: the request id (from one counter
// of the client, 0, 1, 2, ...), or -1 when nothing was started (the client
// is stopping, an argument is unusable, or a request of a type that is
// refused while busy is still running). The outcome arrives later as client
// events (ClientEvents.h) that carry the id. Records are handed over as
// shared pointers and read on another thread after the call: the caller
// leaves them unchanged. Callable from any thread.

#include "core/ErrInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Sync
{
class IEventSender;
}

namespace OrvanelCommon
{
struct CustomAttribute;
}

namespace RestApi
{
struct RestClientConfig;
class IRestSession;
struct LoginParams;
struct DeviceChangeRequest;
struct DeviceCreateRequest;
struct DeviceAudioIoLayout;
struct PanelIdentificationRequest;
struct Abonent;
struct OperatorAbonentChangeRequest;
struct AbonentCreateRequest;
struct AbonentDeleteRequest;
struct OrvIntercomConnection;
struct ReduParams;
struct MixerConfig;
struct ServerIntercomConfig;
struct User;
struct PasswordChange;
struct MailConfigData;
struct MailServerData;
struct GPIData;
struct GPOData;
struct Group;
struct Layout;
struct PflParams;
struct TrunkData;
struct AutomationStateMachine;
struct InterchannelEchoCancellerConfig;
struct MonitorDeviceInfo;
struct UserFilters;
struct DeviceDiagnosticTestsConfig;
struct SinusDetectorCommonConfig;

template <class T> using SharedRecord = std::shared_ptr<T>;
template <class T> using SharedRecordList = std::shared_ptr<std::vector<T>>;

class IRestClient
{
public:
    // Refuses new requests and waits for every queued and running one.
    virtual ~IRestClient() = default;

    // Takes the configuration (servers A and B); may be called again after
    // Stop to switch to another server pair. Always OK.
    [[nodiscard]] virtual ErrInfo Init(const RestClientConfig& config) = 0;
    [[nodiscard]] virtual ErrInfo Start() = 0;
    // Refuses new requests (all but GetServerStatistics) while it runs, stops
    // the session and waits for every queued and running request; requests
    // are accepted again when it returns.
    virtual void Stop() = 0;
    virtual void SetLoadInitialDataAfterLogin(bool load) = 0;
    virtual void SetNotificationsEnabled(bool enabled) = 0;
    // Does nothing when the configuration fetches notifications on sync ticks.
    virtual void FetchNotifications() = 0;
    virtual void ReloadData() = 0;
    virtual int Login(SharedRecord<LoginParams> params) = 0;
    virtual int Logout() = 0;
    // Gives up the login and loading under way (the user stops a load that
    // takes too long); nothing happens when none is.
    virtual void StopLoading() = 0;

    // Devices.
    virtual int GetDevices() = 0;
    virtual int GetDeviceStates() = 0;
    virtual int ChangeDevice(SharedRecord<DeviceChangeRequest> request) = 0;
    virtual int CreateDevice(SharedRecord<DeviceCreateRequest> request) = 0;
    virtual int DeleteDevice(const std::wstring& deviceId) = 0;
    virtual int ChangeDeviceAudioIoLayout(const std::wstring& deviceId, SharedRecord<DeviceAudioIoLayout> layout) = 0;
    virtual int RestartDevices(const std::vector<std::wstring>& deviceIds) = 0;
    virtual int UpdateDeviceFirmware(const std::wstring& deviceId) = 0;
    virtual int IdentifyDevice(SharedRecord<PanelIdentificationRequest> request) = 0;
    virtual int GetDeviceMetrics(const std::wstring& deviceId) = 0;
    virtual int ReplaceDevice(const std::wstring& oldDeviceId, const std::wstring& newDeviceId) = 0;

    // Abonents.
    virtual int ChangeAbonent(SharedRecord<Abonent> abonent) = 0;
    virtual int ChangeAbonentOperatorData(SharedRecord<OperatorAbonentChangeRequest> request) = 0;
    virtual int CreateAbonent(SharedRecord<AbonentCreateRequest> request) = 0;
    virtual int DeleteAbonent(SharedRecord<AbonentDeleteRequest> request) = 0;

    // Intercom connections.
    virtual int GetOrvIntercomConnections() = 0;
    virtual int CreateOrvIntercomConnections(SharedRecordList<OrvIntercomConnection> connections) = 0;
    virtual int ChangeOrvIntercomConnections(SharedRecordList<OrvIntercomConnection> connections) = 0;
    virtual int DeleteOrvIntercomConnections(SharedRecordList<std::wstring> connectionIds) = 0;

    // Servers: `server` 0 is server A, any other value server B.
    virtual int GetServerConfig(int server) = 0;
    virtual int GetSessions() = 0;
    virtual int MarkSessionForDeletion(const std::wstring& sessionId) = 0;
    virtual int GetPasswordPolicyConfig() = 0;
    virtual int GetRedundancyParams(int server) = 0;
    virtual int SetRedundancyParams(int server, SharedRecord<ReduParams> params) = 0;
    // Also started while the client stops.
    virtual int GetServerStatistics(int server) = 0;
    virtual int GetMixerConfig() = 0;
    virtual int SetMixerConfig(SharedRecord<MixerConfig> config) = 0;
    virtual int GetServerIntercomConfig() = 0;
    virtual int SetServerIntercomConfig(SharedRecord<ServerIntercomConfig> config) = 0;
    virtual int GetDectConfig() = 0;

    // Users.
    virtual int GetUsers() = 0;
    virtual int ChangeUser(SharedRecord<User> user) = 0;
    virtual int CreateUser(SharedRecord<User> user) = 0;
    virtual int DeleteUser(const std::wstring& userId) = 0;
    virtual int ChangePassword(SharedRecord<PasswordChange> change) = 0;

    // Mail.
    virtual int GetMailConfig() = 0;
    virtual int ChangeMailConfig(SharedRecord<MailConfigData> config) = 0;
    virtual int ChangeMailServer(SharedRecord<MailServerData> server) = 0;
    virtual int CreateMailServer(SharedRecord<MailServerData> server) = 0;
    virtual int SendTestMail(SharedRecord<MailServerData> server) = 0;
    virtual int DeleteMailServer(const std::wstring& mailServerId) = 0;

    // GPIO.
    virtual int GetGpi(const std::wstring& deviceId) = 0;
    virtual int GetGpo(const std::wstring& deviceId) = 0;
    virtual int ChangeGpi(const std::wstring& deviceId, SharedRecordList<GPIData> inputs) = 0;
    virtual int ChangeGpo(const std::wstring& deviceId, SharedRecordList<GPOData> outputs) = 0;

    // Matrix groups and layouts.
    virtual int GetMatrixGroups() = 0;
    virtual int CreateMatrixGroup(SharedRecord<Group> group) = 0;
    virtual int ChangeMatrixGroup(SharedRecord<Group> group) = 0;
    virtual int DeleteMatrixGroup(const std::wstring& groupId) = 0;
    virtual int GetMatrixLayouts() = 0;
    virtual int CreateMatrixLayout(SharedRecord<Layout> layout) = 0;
    virtual int ChangeMatrixLayout(SharedRecord<Layout> layout) = 0;
    virtual int DeleteMatrixLayout(const std::wstring& layoutId) = 0;

    // Custom attributes.
    virtual int GetCustomAttributes() = 0;
    virtual int CreateCustomAttribute(SharedRecord<OrvanelCommon::CustomAttribute> attribute) = 0;
    virtual int ChangeCustomAttribute(SharedRecord<OrvanelCommon::CustomAttribute> attribute) = 0;
    virtual int DeleteCustomAttribute(const std::wstring& attributeId) = 0;

    // PFL.
    virtual int GetPflParams() = 0;
    virtual int SetPflParams(SharedRecord<PflParams> params) = 0;

    // Trunks.
    virtual int GetTrunks() = 0;
    virtual int ChangeTrunk(SharedRecord<TrunkData> trunk) = 0;
    virtual int CreateTrunk(SharedRecord<TrunkData> trunk) = 0;
    virtual int DeleteTrunk(const std::wstring& trunkId) = 0;

    // Automation.
    virtual int GetAutomationCapabilities() = 0;
    virtual int GetAutomationStateMachines() = 0;
    virtual int ChangeAutomationStateMachine(SharedRecord<AutomationStateMachine> machine) = 0;
    virtual int CreateAutomationStateMachine(SharedRecord<AutomationStateMachine> machine) = 0;
    virtual int DeleteAutomationStateMachine(const std::wstring& machineId) = 0;

    virtual int GetEventLogQueryServices() = 0;
    // 10; starts nothing.
    virtual std::int32_t GetFixedValue() = 0;

    // SIP.
    virtual int MakeSipCall(const std::wstring& abonentId, const std::wstring& sipAddress) = 0;
    virtual int SipHangup(const std::wstring& abonentId) = 0;

    virtual int GetInterchannelEchoCancellerConfig() = 0;
    virtual int SetInterchannelEchoCancellerConfig(SharedRecord<InterchannelEchoCancellerConfig> config) = 0;

    // Device monitoring.
    virtual int StartMonitorDevice(const std::wstring& deviceId, SharedRecord<MonitorDeviceInfo> info) = 0;
    virtual int StopMonitorDevice(const std::wstring& deviceId, SharedRecord<MonitorDeviceInfo> info) = 0;

    virtual int GetUserFilters() = 0;
    virtual int SetUserFilters(SharedRecord<UserFilters> filters) = 0;

    // Diagnostic tests.
    virtual int GetDeviceDiagnosticTestsConfig() = 0;
    virtual int SetDeviceDiagnosticTestsConfig(SharedRecord<DeviceDiagnosticTestsConfig> config) = 0;
    virtual int GetDeviceDiagnosticTestsState() = 0;

    // Sine detector.
    virtual int GetSinusDetectorCommonConfig() = 0;
    virtual int SetSinusDetectorCommonConfig(SharedRecord<SinusDetectorCommonConfig> config) = 0;
    virtual int GetSinusDetectorAbonentStates() = 0;
};

struct RestClientOptions;

// The client with its session following the redundancy poller (the
// program's entry); `events` receives the client events and must outlive it.
std::shared_ptr<IRestClient> CreateRestClient(Sync::IEventSender& events);
std::shared_ptr<IRestClient> CreateRestClient(Sync::IEventSender& events, const RestClientOptions& options);
// The client with a session part of the caller's (tests).
std::shared_ptr<IRestClient> CreateRestClient(Sync::IEventSender& events, std::shared_ptr<IRestSession> session);
std::shared_ptr<IRestClient> CreateRestClient(Sync::IEventSender& events, std::shared_ptr<IRestSession> session,
                                              const RestClientOptions& options);
} // namespace RestApi
