#pragma once
// The REST client's request path: starts requests through the pipeline,
// sends them to the chosen server, classifies the answers by status and
// reports the outcome as client events on the brain's queue.

#include "core/ErrInfo.h"
#include "core/ValueOrErrInfo.h"
#include "rest_client/HttpClient.h"
#include "rest_client/IRestSession.h"
#include "rest_client/RequestPipeline.h"

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace Sync
{
class IEventSender;
}

namespace RestApi
{
class ServiceException;

// The error value of REST results: an ErrInfo whose code is the HTTP status
// for failed answers.
class RestErrInfo : public ErrInfo
{
public:
    RestErrInfo();
    RestErrInfo(const ErrInfo& other) : ErrInfo(other) {}
    ~RestErrInfo() override;
};

template <class T> using RestValueOrErrInfo = cmn::ValueOrErrInfoBase<T, RestErrInfo>;

struct RestClientOptions
{
    // Worker threads of the request pipeline.
    std::size_t threads = 16;
};

class RestClient
{
public:
    // `events` receives the client events; it must outlive the client.
    RestClient(Sync::IEventSender& events, std::shared_ptr<IRestSession> session, RestClientOptions options = {});
    // Waits for every queued and running request.
    ~RestClient();
    RestClient(const RestClient&) = delete;
    RestClient& operator=(const RestClient&) = delete;

    // -1 while the client stops; otherwise as RequestPipeline::StartRequestTask.
    int StartRequestTask(int requestType, RequestPipeline::Body body, bool busyCheck, int requestedId = -1);
    // The same, also while the client stops (the logout of a stop, the
    // server statistics).
    int StartRequestTaskWhileStopping(int requestType, RequestPipeline::Body body, bool busyCheck,
                                      int requestedId = -1);

    // Refuses new requests, waits for every queued and running one, then
    // accepts requests again.
    void Stop();
    bool IsStopping() const { return m_stopping.load(); }

    // Sends `request` to the chosen server and waits for the whole answer:
    // the answer text on status 200, otherwise the error (events and log
    // lines as the status asks). Never throws. Called from request bodies.
    [[nodiscard]] cmn::ValueOrErrInfoBase<std::wstring> RequestResponse(int requestId, Web::HttpRequest request,
                                                                       int requestType, ServerChoice server,
                                                                       bool sessionNeeded, bool reportErrors);
    // The same over the given client.
    [[nodiscard]] cmn::ValueOrErrInfoBase<std::wstring> RequestResponse(
        int requestId, Web::HttpRequest request, int requestType, const std::shared_ptr<Web::HttpClient>& client,
        bool sessionNeeded, bool reportErrors);

    void PostRequestError(int requestId, int requestType);
    void PostRequestError(int requestId, int requestType, const ServiceException& error);
    void PostRequestSuccess(int requestId, int requestType);

    RequestPipeline& Pipeline() { return *m_pipeline; }

private:
    Sync::IEventSender& m_events;
    std::shared_ptr<IRestSession> m_session;
    std::atomic<bool> m_stopping{false};
    std::mutex m_stopLock;
    std::unique_ptr<RequestPipeline> m_pipeline;
};
} // namespace RestApi
