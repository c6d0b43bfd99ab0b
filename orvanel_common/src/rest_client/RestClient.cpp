#include "rest_client/RestClient.h"

#include "events/IEventSender.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "rest_client/ClientEvents.h"
#include "rest_client/RequestType.h"
#include "rest_client/ServiceException.h"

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
}

RestClient::~RestClient()
{
    // The pipeline's destructor waits for the bodies, which use this object.
    m_pipeline.reset();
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

void RestClient::Stop()
{
    std::lock_guard<std::mutex> lock(m_stopLock);
    m_stopping.store(true);
    m_pipeline->WaitForAll();
    m_stopping.store(false);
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

    const std::wstring description =
        RequestPipeline::RequestText(requestId, requestType) + L": " + request.method + L" " + client->BaseUri() +
        request.path;
    const Web::HttpAnswer answer = client->Send(request);
    if (answer.failure)
    {
        // No status arrived: the failure text travels in the event's error
        // body, so that the user sees why.
        ServiceException error;
        error.Detail = *answer.failure;
        PostRequestError(requestId, requestType, error);
        if (answer.failureIsHttpError)
            return err.SetError(answer.failureCode, description + L": HTTP exception: " + *answer.failure);
        return err.SetError(description + L": Unprocessed exception: " + *answer.failure);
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
    m_pipeline->Log(0, description + L": Code: " + std::to_wstring(answer.status) + L"; what: " + error.Title + L"; ");

    if (answer.status == 421 && (requestType == kNotificationsRequestType ||
                                 requestType == kServerAStatisticsRequestType ||
                                 requestType == kServerBStatisticsRequestType))
        return err.SetError(421, L"Request rejected by standby server");
    if (reportErrors)
        PostRequestError(requestId, requestType, error);
    return err.SetError(answer.status, answer.reason);
}
} // namespace RestApi
