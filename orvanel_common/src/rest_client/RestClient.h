#pragma once
// The REST client's request path: starts requests through the pipeline,
// sends them to the chosen server, classifies the answers by status and
// reports the outcome as client events on the brain's queue.

#include "core/ErrInfo.h"
#include "core/ValueOrErrInfo.h"
#include "rest_client/HttpClient.h"
#include "rest_client/IRestClient.h"
#include "rest_client/IRestSession.h"
#include "rest_client/RequestPipeline.h"
#include "rest_client/RestClientConfig.h"
#include "rest_client/RestTask.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace Sync
{
class IEventSender;
}

namespace RestApi
{
class ServiceException;
struct Device;
struct DeviceState;

// The error value of REST results: an ErrInfo whose code is the HTTP status
// for failed answers.
class RestErrInfo : public ErrInfo
{
public:
    RestErrInfo();
    RestErrInfo(const ErrInfo& other) : ErrInfo(other) {}
    // An OK value located where it was made (a result that holds a value).
    RestErrInfo(const char* function, const char* file, int line) : ErrInfo(function, file, line) {}
    ~RestErrInfo() override;
};

template <class T> using RestValueOrErrInfo = cmn::ValueOrErrInfoBase<T, RestErrInfo>;

struct RestClientOptions
{
    // Worker threads of the request pipeline.
    std::size_t threads = 16;
};

class RestClient final : public IRestClient
{
public:
    // `events` receives the client events; it must outlive the client.
    RestClient(Sync::IEventSender& events, std::shared_ptr<IRestSession> session, RestClientOptions options = {});
    // Refuses new requests and waits for every queued and running one.
    ~RestClient() override;
    RestClient(const RestClient&) = delete;
    RestClient& operator=(const RestClient&) = delete;

    // IRestClient.
    [[nodiscard]] ErrInfo Init(const RestClientConfig& config) override;
    [[nodiscard]] ErrInfo Start() override;
    void Stop() override;
    void SetLoadInitialDataAfterLogin(bool load) override;
    void SetNotificationsEnabled(bool enabled) override;
    void FetchNotifications() override;
    void ReloadData() override;
    int Login(SharedRecord<LoginParams> params) override;
    int Logout() override;
    void StopLoading() override;
    int GetDevices() override;
    int GetDeviceStates() override;
    int ChangeDevice(SharedRecord<DeviceChangeRequest> request) override;
    int CreateDevice(SharedRecord<DeviceCreateRequest> request) override;
    int DeleteDevice(const std::wstring& deviceId) override;
    int ChangeDeviceAudioIoLayout(const std::wstring& deviceId, SharedRecord<DeviceAudioIoLayout> layout) override;
    int RestartDevices(const std::vector<std::wstring>& deviceIds) override;
    int UpdateDeviceFirmware(const std::wstring& deviceId) override;
    int IdentifyDevice(SharedRecord<PanelIdentificationRequest> request) override;
    int GetDeviceMetrics(const std::wstring& deviceId) override;
    int ReplaceDevice(const std::wstring& oldDeviceId, const std::wstring& newDeviceId) override;
    int ChangeAbonent(SharedRecord<Abonent> abonent) override;
    int ChangeAbonentOperatorData(SharedRecord<OperatorAbonentChangeRequest> request) override;
    int CreateAbonent(SharedRecord<AbonentCreateRequest> request) override;
    int DeleteAbonent(SharedRecord<AbonentDeleteRequest> request) override;
    int GetOrvIntercomConnections() override;
    int CreateOrvIntercomConnections(SharedRecordList<OrvIntercomConnection> connections) override;
    int ChangeOrvIntercomConnections(SharedRecordList<OrvIntercomConnection> connections) override;
    int DeleteOrvIntercomConnections(SharedRecordList<std::wstring> connectionIds) override;
    int GetServerConfig(int server) override;
    int GetSessions() override;
    int MarkSessionForDeletion(const std::wstring& sessionId) override;
    int GetPasswordPolicyConfig() override;
    int GetRedundancyParams(int server) override;
    int SetRedundancyParams(int server, SharedRecord<ReduParams> params) override;
    int GetServerStatistics(int server) override;
    int GetMixerConfig() override;
    int SetMixerConfig(SharedRecord<MixerConfig> config) override;
    int GetServerIntercomConfig() override;
    int SetServerIntercomConfig(SharedRecord<ServerIntercomConfig> config) override;
    int GetDectConfig() override;
    int GetUsers() override;
    int ChangeUser(SharedRecord<User> user) override;
    int CreateUser(SharedRecord<User> user) override;
    int DeleteUser(const std::wstring& userId) override;
    int ChangePassword(SharedRecord<PasswordChange> change) override;
    int GetMailConfig() override;
    int ChangeMailConfig(SharedRecord<MailConfigData> config) override;
    int ChangeMailServer(SharedRecord<MailServerData> server) override;
    int CreateMailServer(SharedRecord<MailServerData> server) override;
    int SendTestMail(SharedRecord<MailServerData> server) override;
    int DeleteMailServer(const std::wstring& mailServerId) override;
    int GetGpi(const std::wstring& deviceId) override;
    int GetGpo(const std::wstring& deviceId) override;
    int ChangeGpi(const std::wstring& deviceId, SharedRecordList<GPIData> inputs) override;
    int ChangeGpo(const std::wstring& deviceId, SharedRecordList<GPOData> outputs) override;
    int GetMatrixGroups() override;
    int CreateMatrixGroup(SharedRecord<Group> group) override;
    int ChangeMatrixGroup(SharedRecord<Group> group) override;
    int DeleteMatrixGroup(const std::wstring& groupId) override;
    int GetMatrixLayouts() override;
    int CreateMatrixLayout(SharedRecord<Layout> layout) override;
    int ChangeMatrixLayout(SharedRecord<Layout> layout) override;
    int DeleteMatrixLayout(const std::wstring& layoutId) override;
    int GetCustomAttributes() override;
    int CreateCustomAttribute(SharedRecord<OrvanelCommon::CustomAttribute> attribute) override;
    int ChangeCustomAttribute(SharedRecord<OrvanelCommon::CustomAttribute> attribute) override;
    int DeleteCustomAttribute(const std::wstring& attributeId) override;
    int GetPflParams() override;
    int SetPflParams(SharedRecord<PflParams> params) override;
    int GetTrunks() override;
    int ChangeTrunk(SharedRecord<TrunkData> trunk) override;
    int CreateTrunk(SharedRecord<TrunkData> trunk) override;
    int DeleteTrunk(const std::wstring& trunkId) override;
    int GetAutomationCapabilities() override;
    int GetAutomationStateMachines() override;
    int ChangeAutomationStateMachine(SharedRecord<AutomationStateMachine> machine) override;
    int CreateAutomationStateMachine(SharedRecord<AutomationStateMachine> machine) override;
    int DeleteAutomationStateMachine(const std::wstring& machineId) override;
    int GetEventLogQueryServices() override;
    std::int32_t GetFixedValue() override { return 10; }
    int MakeSipCall(const std::wstring& abonentId, const std::wstring& sipAddress) override;
    int SipHangup(const std::wstring& abonentId) override;
    int GetInterchannelEchoCancellerConfig() override;
    int SetInterchannelEchoCancellerConfig(SharedRecord<InterchannelEchoCancellerConfig> config) override;
    int StartMonitorDevice(const std::wstring& deviceId, SharedRecord<MonitorDeviceInfo> info) override;
    int StopMonitorDevice(const std::wstring& deviceId, SharedRecord<MonitorDeviceInfo> info) override;
    int GetUserFilters() override;
    int SetUserFilters(SharedRecord<UserFilters> filters) override;
    int GetDeviceDiagnosticTestsConfig() override;
    int SetDeviceDiagnosticTestsConfig(SharedRecord<DeviceDiagnosticTestsConfig> config) override;
    int GetDeviceDiagnosticTestsState() override;
    int GetSinusDetectorCommonConfig() override;
    int SetSinusDetectorCommonConfig(SharedRecord<SinusDetectorCommonConfig> config) override;
    int GetSinusDetectorAbonentStates() override;

    // For the session part and the request bodies.

    // Starts a request of an interface operation: -1 while the client stops;
    // otherwise the pipeline's answer, with the type's busy rule.
    int StartOperation(int requestType, RequestPipeline::Body body);
    // -1 while the client stops; otherwise as RequestPipeline::StartRequestTask.
    int StartRequestTask(int requestType, RequestPipeline::Body body, bool busyCheck, int requestedId = -1);
    // The same, also while the client stops (the logout of a stop, the
    // server statistics).
    int StartRequestTaskWhileStopping(int requestType, RequestPipeline::Body body, bool busyCheck,
                                      int requestedId = -1);
    // The current-user request, the first step of the initial loading.
    int GetCurrentUser();
    // The next id of the client's one counter (the session's login and logout).
    int DrawRequestId() { return m_pipeline->DrawRequestId(); }
    // Drops the requests that have not started, cancels the running ones'
    // exchanges and waits for them (the session does it when the server or
    // the session goes away).
    void ResetWorkTasks() { m_pipeline->ResetWorkTasks(); }

    bool IsStopping() const { return m_stopping.load(); }
    bool LoadInitialDataAfterLogin() const { return m_loadInitialDataAfterLogin.load(); }
    bool NotificationsEnabled() const { return m_notificationsEnabled.load(); }
    RestClientConfig Config() const;

    // Sends `request` to the chosen server and waits for the whole answer:
    // the answer text on status 200, otherwise the error (events and log
    // lines as the status asks). Never throws. Called from request bodies;
    // when the work tasks are reset meanwhile it fails with "Task was
    // cancelled". `answeredStatus`, when given, receives the status the
    // server answered with, or 0 when no answer arrived (nothing sent, a
    // transport failure, cancelled).
    [[nodiscard]] cmn::ValueOrErrInfoBase<std::wstring> RequestResponse(int requestId, Web::HttpRequest request,
                                                                       int requestType, ServerChoice server,
                                                                       bool sessionNeeded, bool reportErrors,
                                                                       int* answeredStatus = nullptr);
    // The same over the given client.
    [[nodiscard]] cmn::ValueOrErrInfoBase<std::wstring> RequestResponse(
        int requestId, Web::HttpRequest request, int requestType, const std::shared_ptr<Web::HttpClient>& client,
        bool sessionNeeded, bool reportErrors, int* answeredStatus = nullptr);
    // The same, the answer left as the UTF-8 bytes that arrived, for a
    // caller that only parses it.
    [[nodiscard]] cmn::ValueOrErrInfoBase<std::string> RequestResponseUtf8(int requestId, Web::HttpRequest request,
                                                                          int requestType, ServerChoice server,
                                                                          bool sessionNeeded, bool reportErrors);
    // `confirmSuccess` false: a 200 answer posts no success event; the
    // caller posts it (PostRequestSuccess) once it found the answer usable,
    // or fails the request (a request never reports both).
    [[nodiscard]] cmn::ValueOrErrInfoBase<std::string> RequestResponseUtf8(
        int requestId, Web::HttpRequest request, int requestType, const std::shared_ptr<Web::HttpClient>& client,
        bool sessionNeeded, bool reportErrors, bool confirmSuccess = true);

    void PostRequestError(int requestId, int requestType);
    void PostRequestError(int requestId, int requestType, const ServiceException& error);
    void PostRequestSuccess(int requestId, int requestType);

    void Log(int level, const std::wstring& text) const { m_pipeline->Log(level, text); }
    void LogNarrow(int level, const std::string& text) const { m_pipeline->LogNarrow(level, text); }

    RequestPipeline& Pipeline() { return *m_pipeline; }

    // The typed reads and connection changes: the request id (-1 when
    // nothing was started, with an invalid task) and the task of the
    // request's result. A body that threw leaves a result without a record
    // and without an error; a request dropped unrun, the error "Task was
    // cancelled".
    template <class T> using Fetched = RestValueOrErrInfo<std::shared_ptr<T>>;
    template <class R> using Started = std::pair<int, RestTask<R>>;
    Started<Fetched<std::vector<Device>>> GetDevicesPair();
    Started<Fetched<std::vector<DeviceState>>> GetDeviceStatesPair();
    Started<Fetched<std::vector<OrvIntercomConnection>>> GetOrvIntercomConnectionsPair();
    Started<RestErrInfo> CreateOrvIntercomConnectionsPair(SharedRecordList<OrvIntercomConnection> connections);
    Started<RestErrInfo> ChangeOrvIntercomConnectionsPair(SharedRecordList<OrvIntercomConnection> connections);
    Started<RestErrInfo> DeleteOrvIntercomConnectionsPair(SharedRecordList<std::wstring> connectionIds);
    // `reportErrors` false: an error status posts no request-error event
    // (the session's check of a stored session).
    Started<Fetched<PflParams>> GetPflParamsPair(bool reportErrors);
    // One layout by its id, read by a request of its own (type 54; queued
    // behind earlier ones, never refused as busy): its own request id,
    // success or error event and exchange deadline, on a worker of its own,
    // so that it never waits behind or holds a layout list. No data event
    // is posted: the caller takes the layout from the task. Id -1 and an
    // invalid task while the client stops or for an empty id.
    Started<Fetched<Layout>> GetMatrixLayoutPair(const std::wstring& layoutId);
    RestTask<Fetched<PflParams>> GetPflParamsTask(bool reportErrors) { return GetPflParamsPair(reportErrors).second; }

    // For the request bodies: the brain's event queue, and the session's
    // part in a fetch's outcome.
    Sync::IEventSender& EventSender() { return m_events; }
    void ReportInitialData(int requestType)
    {
        if (m_session)
            m_session->OnInitialDataReceived(requestType);
    }
    void ReportRequestFailed(int requestType)
    {
        if (m_session)
            m_session->OnRequestFailed(requestType);
    }

private:
    // What both request forms share: the session header, the exchange, and
    // the handling of every status; the whole answer on status 200.
    [[nodiscard]] cmn::ValueOrErrInfoBase<Web::HttpAnswer> Exchange(int requestId, Web::HttpRequest request,
                                                                    int requestType,
                                                                    const std::shared_ptr<Web::HttpClient>& client,
                                                                    bool sessionNeeded, bool reportErrors,
                                                                    int* answeredStatus, bool confirmSuccess = true);

    Sync::IEventSender& m_events;
    std::shared_ptr<IRestSession> m_session;
    mutable std::mutex m_configLock;
    RestClientConfig m_config;
    std::atomic<bool> m_stopping{false};
    std::atomic<bool> m_loadInitialDataAfterLogin{true};
    std::atomic<bool> m_notificationsEnabled{true};
    std::mutex m_stopLock;
    std::unique_ptr<RequestPipeline> m_pipeline;
};

} // namespace RestApi
