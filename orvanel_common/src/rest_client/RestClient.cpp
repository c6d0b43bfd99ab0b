#include "rest_client/RestClient.h"

#include "events/IEventSender.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/RequestType.h"
#include "rest_client/ServiceException.h"
#include "rest_client/SessionTag.h"

#include <optional>

namespace RestApi
{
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

void RestClient::StopLoading()
{
    if (m_session)
        m_session->StopLoading();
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
                                                                  bool sessionNeeded, bool reportErrors,
                                                                  int* answeredStatus)
{
    if (answeredStatus)
        *answeredStatus = 0;
    std::shared_ptr<Web::HttpClient> client = m_session ? m_session->GetClient(server) : nullptr;
    if (!client)
    {
        ErrInfo err(ERR_HERE);
        return err.SetError(L"No client available");
    }
    return RequestResponse(requestId, std::move(request), requestType, client, sessionNeeded, reportErrors,
                           answeredStatus);
}

cmn::ValueOrErrInfoBase<std::wstring> RestClient::RequestResponse(int requestId, Web::HttpRequest request,
                                                                  int requestType,
                                                                  const std::shared_ptr<Web::HttpClient>& client,
                                                                  bool sessionNeeded, bool reportErrors,
                                                                  int* answeredStatus)
{
    request.utf8Answer = false;
    auto answer =
        Exchange(requestId, std::move(request), requestType, client, sessionNeeded, reportErrors, answeredStatus);
    if (!answer.HasValue())
        return std::move(answer.GetErr());
    // Moved, not copied: a batch of notifications is megabytes of text.
    return std::move(answer.GetValue().body);
}

cmn::ValueOrErrInfoBase<std::string> RestClient::RequestResponseUtf8(int requestId, Web::HttpRequest request,
                                                                    int requestType, ServerChoice server,
                                                                    bool sessionNeeded, bool reportErrors)
{
    std::shared_ptr<Web::HttpClient> client = m_session ? m_session->GetClient(server) : nullptr;
    if (!client)
    {
        ErrInfo err(ERR_HERE);
        return err.SetError(L"No client available");
    }
    return RequestResponseUtf8(requestId, std::move(request), requestType, client, sessionNeeded, reportErrors);
}

cmn::ValueOrErrInfoBase<std::string> RestClient::RequestResponseUtf8(int requestId, Web::HttpRequest request,
                                                                    int requestType,
                                                                    const std::shared_ptr<Web::HttpClient>& client,
                                                                    bool sessionNeeded, bool reportErrors,
                                                                    bool confirmSuccess)
{
    request.utf8Answer = true;
    auto answer = Exchange(requestId, std::move(request), requestType, client, sessionNeeded, reportErrors, nullptr,
                           confirmSuccess);
    if (!answer.HasValue())
        return std::move(answer.GetErr());
    return std::move(answer.GetValue().bodyUtf8);
}

cmn::ValueOrErrInfoBase<Web::HttpAnswer> RestClient::Exchange(int requestId, Web::HttpRequest request,
                                                              int requestType,
                                                              const std::shared_ptr<Web::HttpClient>& client,
                                                              bool sessionNeeded, bool reportErrors,
                                                              int* answeredStatus, bool confirmSuccess)
{
    ErrInfo err(ERR_HERE);
    if (answeredStatus)
        *answeredStatus = 0;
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

    // Only failures use the description; it is made when one needs it. A
    // path may carry a session id (another user's, to end that session): a
    // bearer token, which failure lines name by its tag only, also where the
    // server's or the transport's text repeats it.
    const auto description = [&] {
        return RequestPipeline::RequestText(requestId, requestType) + L": " + request.method + L" " +
               client->BaseUri() + PathForLog(request.path);
    };
    // The session header's id too: a server may repeat what it was sent in
    // its error texts, which reach the user and the log.
    const auto outsideText = [&](std::wstring text) {
        return HideRequestSessionIds(std::move(text), request.path, request.headers);
    };
    const CancelToken* token = RequestPipeline::CurrentToken();
    Web::HttpAnswer answer = client->Send(request, token);
    const bool cancelled = token && token->IsCancelled();
    if (!answer.failure && cancelled)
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
        error.Detail = outsideText(*answer.failure);
        PostRequestError(requestId, requestType, error);
        // The session learns of it at once, as of a failed status: a loading
        // step would otherwise wait for its deadline. A request cancelled by
        // the session's own reset belongs to what reset it.
        if (m_session && !cancelled)
            m_session->OnRequestFailed(requestType);
        if (answer.failureIsHttpError)
            return err.SetError(answer.failureCode,
                                description() + L": HTTP exception: " + outsideText(*answer.failure));
        return err.SetError(description() + L": Unprocessed exception: " + outsideText(*answer.failure));
    }

    if (answeredStatus)
        *answeredStatus = answer.status;
    // The whole body has arrived by now, so one request never reports both
    // success and error.
    if (answer.status == 200)
    {
        if (confirmSuccess)
            PostRequestSuccess(requestId, requestType);
        return answer;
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
    // A parse failure leaves what was read.
    if (request.utf8Answer)
        (void)JSON::ParseUtf8Text(answer.bodyUtf8, body);
    else
        (void)JSON::ParseString(answer.body, body);
    error.FromJson(body);
    error.Title = outsideText(std::move(error.Title));
    error.Detail = outsideText(std::move(error.Detail));
    // An answer without an error body of its own (an empty body, or the
    // body of an odd success status such as 299) still says what the server
    // answered: an error without a status reads as one that got no answer.
    if (error.Status == 0)
        error.Status = answer.status;
    if (error.Title.empty() && error.Detail.empty())
    {
        const std::wstring reason = outsideText(answer.reason);
        error.Title = reason.empty() ? L"Status " + std::to_wstring(answer.status) : reason;
        error.Detail = L"the server answered " + std::to_wstring(answer.status) +
                       (reason.empty() ? std::wstring() : L" " + reason) +
                       (answer.status >= 200 && answer.status < 300 ? L", a status this client does not take as success"
                                                                    : L" without an error body");
    }
    m_pipeline->Log(0, description() + L": Code: " + std::to_wstring(answer.status) + L"; what: " + error.Title +
                           L"; ");

    if (answer.status == 421 && (requestType == kNotificationsRequestType ||
                                 requestType == kServerAStatisticsRequestType ||
                                 requestType == kServerBStatisticsRequestType))
        return err.SetError(421, L"Request rejected by standby server");
    if (reportErrors)
        PostRequestError(requestId, requestType, error);
    return err.SetError(answer.status, outsideText(answer.reason));
}
} // namespace RestApi
