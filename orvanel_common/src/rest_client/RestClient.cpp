#include "rest_client/RestClient.h"

#include "events/IEventSender.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/OperationGuards.h"
#include "rest_client/RequestType.h"
#include "rest_client/ServiceException.h"

namespace RestApi
{
using detail::ByServer;
using detail::Missing;

RestErrInfo::RestErrInfo() : ErrInfo("RestApi::RestErrInfo::RestErrInfo", "rest_client/RestClient", __LINE__) {}

RestErrInfo::~RestErrInfo() = default;

RestClient::RestClient(Sync::IEventSender& events, std::shared_ptr<IRestSession> session, RestClientOptions options)
    : m_events(events), m_session(std::move(session))
{
    m_pipeline = std::make_unique<RequestPipeline>(options.threads, [this](int requestId, int requestType) {
        if (m_session)
            m_session->OnRequestFailed(requestType);
        PostRequestError(requestId, requestType);
    });
    if (m_session)
        m_session->Attach(*this);
}

RestClient::~RestClient()
{
    m_stopping.store(true);
    // The session's jobs use this object: they end before anything goes.
    if (m_session)
        m_session->Detach();
    // The bodies use this object and its pipeline: every one has ended before
    // the pipeline goes.
    m_pipeline->WaitForAll();
    m_pipeline.reset();
}

std::shared_ptr<IRestClient> CreateRestClient(Sync::IEventSender& events, std::shared_ptr<IRestSession> session)
{
    return std::make_shared<RestClient>(events, std::move(session));
}

std::shared_ptr<IRestClient> CreateRestClient(Sync::IEventSender& events, std::shared_ptr<IRestSession> session,
                                              const RestClientOptions& options)
{
    return std::make_shared<RestClient>(events, std::move(session), options);
}

ErrInfo RestClient::Init(const RestClientConfig& config)
{
    {
        std::lock_guard<std::mutex> lock(m_configLock);
        m_config = config;
    }
    if (m_session)
        return m_session->Init(config);
    return ErrInfo(ERR_HERE);
}

ErrInfo RestClient::Start()
{
    if (m_session)
        return m_session->Start();
    return ErrInfo(ERR_HERE);
}

void RestClient::Stop()
{
    std::lock_guard<std::mutex> lock(m_stopLock);
    m_stopping.exchange(true);
    if (m_session)
        m_session->Stop();
    m_pipeline->WaitForAll();
    m_stopping.exchange(false);
}

void RestClient::SetLoadInitialDataAfterLogin(bool load)
{
    m_loadInitialDataAfterLogin.exchange(load);
}

void RestClient::SetNotificationsEnabled(bool enabled)
{
    m_notificationsEnabled.exchange(enabled);
    if (m_session)
        m_session->OnNotificationsEnabledChanged(enabled);
}

void RestClient::FetchNotifications()
{
    if (Config().notificationsOnSync || !m_session)
        return;
    m_session->FetchNotifications();
}

void RestClient::ReloadData()
{
    if (m_session)
        m_session->ReloadData();
}

RestClientConfig RestClient::Config() const
{
    std::lock_guard<std::mutex> lock(m_configLock);
    return m_config;
}

int RestClient::Login(SharedRecord<LoginParams> params)
{
    if (m_stopping.load() || !params || !m_session)
        return -1;
    return m_session->Login(std::move(params));
}

int RestClient::Logout()
{
    if (m_stopping.load() || !m_session)
        return -1;
    return m_session->Logout();
}

int RestClient::StartOperation(int requestType, RequestPipeline::Body body)
{
    return StartRequestTask(requestType, std::move(body), SkipWhileBusy(requestType));
}

int RestClient::StartRequestTask(int requestType, RequestPipeline::Body body, bool busyCheck, int requestedId)
{
    if (m_stopping.load())
        return -1;
    return m_pipeline->StartRequestTask(requestType, std::move(body), busyCheck, requestedId);
}

int RestClient::StartRequestTaskWhileStopping(int requestType, RequestPipeline::Body body, bool busyCheck,
                                              int requestedId)
{
    return m_pipeline->StartRequestTask(requestType, std::move(body), busyCheck, requestedId);
}

int RestClient::NotAvailable(int /*requestType*/)
{
    return -1;
}


// The operations below check their arguments as every request does; their
// request bodies are added with the records they exchange.
int RestClient::GetDevices() { return m_stopping ? -1 : NotAvailable(5); }
int RestClient::GetDeviceStates() { return m_stopping ? -1 : NotAvailable(6); }
int RestClient::ChangeDevice(SharedRecord<DeviceChangeRequest> request)
{
    return m_stopping || Missing(request) ? -1 : NotAvailable(18);
}
int RestClient::CreateDevice(SharedRecord<DeviceCreateRequest> request)
{
    return m_stopping || Missing(request) ? -1 : NotAvailable(19);
}
int RestClient::DeleteDevice(const std::wstring& deviceId)
{
    return m_stopping || Missing(deviceId) ? -1 : NotAvailable(20);
}
int RestClient::ChangeDeviceAudioIoLayout(const std::wstring& deviceId, SharedRecord<DeviceAudioIoLayout> layout)
{
    return m_stopping || Missing(deviceId) || Missing(layout) ? -1 : NotAvailable(23);
}
int RestClient::RestartDevices(const std::vector<std::wstring>& deviceIds)
{
    return m_stopping || Missing(deviceIds) ? -1 : NotAvailable(24);
}
int RestClient::UpdateDeviceFirmware(const std::wstring& deviceId)
{
    return m_stopping || Missing(deviceId) ? -1 : NotAvailable(25);
}
int RestClient::IdentifyDevice(SharedRecord<PanelIdentificationRequest> request)
{
    return m_stopping || Missing(request) ? -1 : NotAvailable(21);
}
int RestClient::GetDeviceMetrics(const std::wstring& deviceId)
{
    return m_stopping || Missing(deviceId) ? -1 : NotAvailable(26);
}
int RestClient::ReplaceDevice(const std::wstring&, const std::wstring&)
{
    return m_stopping ? -1 : NotAvailable(22); // empty ids are accepted
}
int RestClient::ChangeAbonent(SharedRecord<Abonent> abonent)
{
    return m_stopping || Missing(abonent) ? -1 : NotAvailable(27);
}
int RestClient::ChangeAbonentOperatorData(SharedRecord<OperatorAbonentChangeRequest> request)
{
    return m_stopping || Missing(request) ? -1 : NotAvailable(28);
}
int RestClient::CreateAbonent(SharedRecord<AbonentCreateRequest> request)
{
    return m_stopping || Missing(request) ? -1 : NotAvailable(29);
}
int RestClient::DeleteAbonent(SharedRecord<AbonentDeleteRequest> request)
{
    return m_stopping || Missing(request) ? -1 : NotAvailable(30);
}
int RestClient::GetOrvIntercomConnections() { return m_stopping ? -1 : NotAvailable(7); }
int RestClient::CreateOrvIntercomConnections(SharedRecordList<OrvIntercomConnection> connections)
{
    return m_stopping || Missing(connections) ? -1 : NotAvailable(31);
}
int RestClient::ChangeOrvIntercomConnections(SharedRecordList<OrvIntercomConnection> connections)
{
    return m_stopping || Missing(connections) ? -1 : NotAvailable(32);
}
int RestClient::DeleteOrvIntercomConnections(SharedRecordList<std::wstring> connectionIds)
{
    return m_stopping || Missing(connectionIds) ? -1 : NotAvailable(33);
}
int RestClient::GetServerConfig(int server) { return m_stopping ? -1 : NotAvailable(ByServer(server, 34, 35)); }
int RestClient::GetRedundancyParams(int server) { return m_stopping ? -1 : NotAvailable(ByServer(server, 44, 45)); }
int RestClient::SetRedundancyParams(int server, SharedRecord<ReduParams> params)
{
    return m_stopping || Missing(params) ? -1 : NotAvailable(ByServer(server, 42, 43));
}

int RestClient::GetServerStatistics(int server)
{
    // Started also while the client stops: the statistics views keep
    // polling both servers through a switch of the server pair.
    const int type = ByServer(server, kServerAStatisticsRequestType, kServerBStatisticsRequestType);
    const ServerChoice choice = server == 0 ? ServerChoice::ServerA : ServerChoice::ServerB;
    return StartRequestTaskWhileStopping(
        type,
        [this, type, choice](int requestId) {
            Web::HttpRequest request;
            request.path = L"/api/server_statistics";
            auto answer = RequestResponse(requestId, std::move(request), type, choice, true, true);
            if (!answer.HasValue())
                return; // reported by RequestResponse; the error reports itself when dropped
            m_events.PostEvent(std::make_shared<OrvanelCommon::Event::RestClientDataReceived>(
                type, OrvanelCommon::Event::RestData(std::move(answer.GetValue())), requestId));
            Log(4, std::wstring(L"Server ") + (choice == ServerChoice::ServerA ? L"A" : L"B") +
                       L" Statistics Received");
        },
        SkipWhileBusy(type));
}

int RestClient::GetMixerConfig() { return m_stopping ? -1 : NotAvailable(63); }
int RestClient::SetMixerConfig(SharedRecord<MixerConfig> config)
{
    return m_stopping || Missing(config) ? -1 : NotAvailable(64);
}
int RestClient::GetServerIntercomConfig() { return m_stopping ? -1 : NotAvailable(65); }
int RestClient::SetServerIntercomConfig(SharedRecord<ServerIntercomConfig> config)
{
    return m_stopping || Missing(config) ? -1 : NotAvailable(66);
}
int RestClient::GetDectConfig() { return m_stopping ? -1 : NotAvailable(67); }
int RestClient::GetMailConfig() { return m_stopping ? -1 : NotAvailable(13); }
int RestClient::ChangeMailConfig(SharedRecord<MailConfigData> config)
{
    return m_stopping || Missing(config) ? -1 : NotAvailable(75);
}
int RestClient::ChangeMailServer(SharedRecord<MailServerData> server)
{
    return m_stopping || Missing(server) ? -1 : NotAvailable(71);
}
int RestClient::CreateMailServer(SharedRecord<MailServerData> server)
{
    return m_stopping || Missing(server) ? -1 : NotAvailable(72);
}
int RestClient::SendTestMail(SharedRecord<MailServerData> server)
{
    return m_stopping || Missing(server) ? -1 : NotAvailable(74);
}
int RestClient::DeleteMailServer(const std::wstring& mailServerId)
{
    return m_stopping || Missing(mailServerId) ? -1 : NotAvailable(73);
}
int RestClient::GetGpi(const std::wstring& deviceId) { return m_stopping || Missing(deviceId) ? -1 : NotAvailable(46); }
int RestClient::GetGpo(const std::wstring& deviceId) { return m_stopping || Missing(deviceId) ? -1 : NotAvailable(47); }
int RestClient::ChangeGpi(const std::wstring& deviceId, SharedRecordList<GPIData> inputs)
{
    return m_stopping || Missing(deviceId) || !inputs ? -1 : NotAvailable(48);
}
int RestClient::ChangeGpo(const std::wstring& deviceId, SharedRecordList<GPOData> outputs)
{
    return m_stopping || Missing(deviceId) || !outputs ? -1 : NotAvailable(49);
}
int RestClient::GetMatrixGroups() { return m_stopping ? -1 : NotAvailable(50); }
int RestClient::CreateMatrixGroup(SharedRecord<Group> group) { return m_stopping || Missing(group) ? -1 : NotAvailable(51); }
int RestClient::ChangeMatrixGroup(SharedRecord<Group> group) { return m_stopping || Missing(group) ? -1 : NotAvailable(52); }
int RestClient::DeleteMatrixGroup(const std::wstring& groupId)
{
    return m_stopping || Missing(groupId) ? -1 : NotAvailable(53);
}
int RestClient::GetMatrixLayouts() { return m_stopping ? -1 : NotAvailable(55); }
int RestClient::CreateMatrixLayout(SharedRecord<Layout> layout)
{
    return m_stopping || Missing(layout) ? -1 : NotAvailable(56);
}
int RestClient::ChangeMatrixLayout(SharedRecord<Layout> layout)
{
    return m_stopping || Missing(layout) ? -1 : NotAvailable(57);
}
int RestClient::DeleteMatrixLayout(const std::wstring& layoutId)
{
    return m_stopping || Missing(layoutId) ? -1 : NotAvailable(58);
}
int RestClient::GetCustomAttributes() { return m_stopping ? -1 : NotAvailable(9); }
int RestClient::CreateCustomAttribute(SharedRecord<OrvanelCommon::CustomAttribute> attribute)
{
    return m_stopping || Missing(attribute) ? -1 : NotAvailable(10);
}
int RestClient::ChangeCustomAttribute(SharedRecord<OrvanelCommon::CustomAttribute> attribute)
{
    return m_stopping || Missing(attribute) ? -1 : NotAvailable(11);
}
int RestClient::DeleteCustomAttribute(const std::wstring& attributeId)
{
    return m_stopping || Missing(attributeId) ? -1 : NotAvailable(12);
}
int RestClient::GetPflParams() { return m_stopping ? -1 : NotAvailable(61); }
int RestClient::SetPflParams(SharedRecord<PflParams> params)
{
    return m_stopping || Missing(params) ? -1 : NotAvailable(62);
}
int RestClient::GetTrunks() { return m_stopping ? -1 : NotAvailable(14); }
int RestClient::ChangeTrunk(SharedRecord<TrunkData> trunk) { return m_stopping || Missing(trunk) ? -1 : NotAvailable(68); }
int RestClient::CreateTrunk(SharedRecord<TrunkData> trunk) { return m_stopping || Missing(trunk) ? -1 : NotAvailable(69); }
int RestClient::DeleteTrunk(const std::wstring& trunkId)
{
    return m_stopping || Missing(trunkId) ? -1 : NotAvailable(70);
}
int RestClient::GetAutomationCapabilities() { return m_stopping ? -1 : NotAvailable(16); }
int RestClient::GetAutomationStateMachines() { return m_stopping ? -1 : NotAvailable(15); }
int RestClient::ChangeAutomationStateMachine(SharedRecord<AutomationStateMachine> machine)
{
    return m_stopping || Missing(machine) ? -1 : NotAvailable(76);
}
int RestClient::CreateAutomationStateMachine(SharedRecord<AutomationStateMachine> machine)
{
    return m_stopping || Missing(machine) ? -1 : NotAvailable(77);
}
int RestClient::DeleteAutomationStateMachine(const std::wstring&)
{
    return m_stopping ? -1 : NotAvailable(78); // an empty id is accepted
}
int RestClient::GetEventLogQueryServices() { return m_stopping ? -1 : NotAvailable(17); }
int RestClient::MakeSipCall(const std::wstring& abonentId, const std::wstring& sipAddress)
{
    return m_stopping || Missing(abonentId) || Missing(sipAddress) ? -1 : NotAvailable(79);
}
int RestClient::SipHangup(const std::wstring& abonentId)
{
    return m_stopping || Missing(abonentId) ? -1 : NotAvailable(80);
}
int RestClient::GetInterchannelEchoCancellerConfig() { return m_stopping ? -1 : NotAvailable(81); }
int RestClient::SetInterchannelEchoCancellerConfig(SharedRecord<InterchannelEchoCancellerConfig> config)
{
    return m_stopping || Missing(config) ? -1 : NotAvailable(82);
}
int RestClient::StartMonitorDevice(const std::wstring& deviceId, SharedRecord<MonitorDeviceInfo> info)
{
    return m_stopping || Missing(deviceId) || Missing(info) ? -1 : NotAvailable(86);
}
int RestClient::StopMonitorDevice(const std::wstring& deviceId, SharedRecord<MonitorDeviceInfo> info)
{
    return m_stopping || Missing(deviceId) || Missing(info) ? -1 : NotAvailable(87);
}
int RestClient::GetDeviceDiagnosticTestsConfig() { return m_stopping ? -1 : NotAvailable(83); }
int RestClient::SetDeviceDiagnosticTestsConfig(SharedRecord<DeviceDiagnosticTestsConfig> config)
{
    return m_stopping || Missing(config) ? -1 : NotAvailable(84);
}
int RestClient::GetDeviceDiagnosticTestsState() { return m_stopping ? -1 : NotAvailable(85); }
int RestClient::GetSinusDetectorCommonConfig() { return m_stopping ? -1 : NotAvailable(88); }
int RestClient::SetSinusDetectorCommonConfig(SharedRecord<SinusDetectorCommonConfig> config)
{
    return m_stopping || Missing(config) ? -1 : NotAvailable(89);
}
int RestClient::GetSinusDetectorAbonentStates() { return m_stopping ? -1 : NotAvailable(92); }

void RestClient::PostRequestError(int requestId, int requestType)
{
    m_events.PostEvent(std::make_shared<OrvanelCommon::Event::RestClientRequestError>(requestId, requestType));
}

void RestClient::PostRequestError(int requestId, int requestType, const ServiceException& error)
{
    m_events.PostEvent(
        std::make_shared<OrvanelCommon::Event::RestClientRequestError>(requestId, requestType, error));
}

void RestClient::PostRequestSuccess(int requestId, int requestType)
{
    m_events.PostEvent(std::make_shared<OrvanelCommon::Event::RestClientRequestSuccess>(requestId, requestType));
}

cmn::ValueOrErrInfoBase<std::wstring> RestClient::RequestResponse(int requestId, Web::HttpRequest request,
                                                                  int requestType, ServerChoice server,
                                                                  bool sessionNeeded, bool reportErrors)
{
    std::shared_ptr<Web::HttpClient> client = m_session ? m_session->GetClient(server) : nullptr;
    if (!client)
    {
        ErrInfo err(ERR_HERE);
        return err.SetError(L"No client available");
    }
    return RequestResponse(requestId, std::move(request), requestType, client, sessionNeeded, reportErrors);
}

cmn::ValueOrErrInfoBase<std::wstring> RestClient::RequestResponse(int requestId, Web::HttpRequest request,
                                                                  int requestType,
                                                                  const std::shared_ptr<Web::HttpClient>& client,
                                                                  bool sessionNeeded, bool reportErrors)
{
    ErrInfo err(ERR_HERE);
    if (!client)
        return err.SetError(L"No client available");

    std::shared_ptr<const std::wstring> sessionId;
    if (sessionNeeded)
    {
        sessionId = m_session ? m_session->GetSessionId() : nullptr;
        if (!sessionId || sessionId->empty())
        {
            PostRequestError(requestId, requestType);
            return err.SetError(L"No session ID");
        }
        request.headers.emplace_back(L"Orvanel-SessionId", *sessionId);
    }

    // Only failures use the description; it is made when one needs it.
    const auto description = [&] {
        return RequestPipeline::RequestText(requestId, requestType) + L": " + request.method + L" " +
               client->BaseUri() + request.path;
    };
    const CancelToken* token = RequestPipeline::CurrentToken();
    Web::HttpAnswer answer = client->Send(request, token);
    if (!answer.failure && token && token->IsCancelled())
    {
        // The work tasks were reset while the answer came: it belongs to a
        // session or server that is gone.
        answer.failure = L"Task was cancelled";
        answer.failureIsHttpError = false;
    }
    if (answer.failure)
    {
        // No status arrived: the failure text travels in the event's error
        // body, so that the user sees why.
        ServiceException error;
        error.Detail = *answer.failure;
        PostRequestError(requestId, requestType, error);
        if (answer.failureIsHttpError)
            return err.SetError(answer.failureCode, description() + L": HTTP exception: " + *answer.failure);
        return err.SetError(description() + L": Unprocessed exception: " + *answer.failure);
    }

    // The whole body has arrived by now, so one request never reports both
    // success and error.
    if (answer.status == 200)
    {
        PostRequestSuccess(requestId, requestType);
        return answer.body;
    }
    if (answer.status == 440)
    {
        if (m_session)
            m_session->OnSessionKickedOut(sessionId);
        return err.SetError(440, L"Session kicked out");
    }
    if (m_session)
    {
        if (answer.status == 401)
            m_session->OnUnauthorized();
        else
            m_session->OnRequestFailed(requestType);
    }

    // The error body is read leniently: empty, garbled or non-object bodies
    // leave an empty error, and the status is handled all the same.
    ServiceException error;
    JSON::Value body;
    (void)JSON::ParseString(answer.body, body); // a parse failure leaves what was read
    error.FromJson(body);
    m_pipeline->Log(0, description() + L": Code: " + std::to_wstring(answer.status) + L"; what: " + error.Title + L"; ");

    if (answer.status == 421 && (requestType == kNotificationsRequestType ||
                                 requestType == kServerAStatisticsRequestType ||
                                 requestType == kServerBStatisticsRequestType))
        return err.SetError(421, L"Request rejected by standby server");
    if (reportErrors)
        PostRequestError(requestId, requestType, error);
    return err.SetError(answer.status, answer.reason);
}
} // namespace RestApi
