/*
 * Adapts the redundancy poller to the interface the session works with. Control calls go straight
 * to the poller; in the other direction each poll state passes through ToReport, which turns it
 * into a report before the session's callback sees it. The adapter keeps no state of its own
 * beside the poller.
 */
#include "rest_client/PollerServerWatch.h"

#include "rest_client/ClientEvents.h"

namespace RestApi
{
namespace
{
ServerReport ToReport(const OrvanelCommon::RestPollState& state)
{
    ServerReport report;
    report.hasActiveServer = state.HasActiveServer();
    report.currentIsB = state.IsCurrentServerB();
    report.text = state.ToString();
    report.event = std::make_shared<OrvanelCommon::Event::RestPollStateEvent>(state);
    return report;
}
} // namespace

PollerServerWatch::PollerServerWatch(OrvanelCommon::ServerPollerOptions options) : m_poller(std::move(options)) {}

void PollerServerWatch::SetReportCallback(std::function<void(const ServerReport&)> callback)
{
    // An empty function clears the poller's callback. Wrapped in the lambda below it would look
    // installed and throw std::bad_function_call at the first report.
    if (!callback)
    {
        m_poller.SetStateCallback(nullptr);
        return;
    }
    m_poller.SetStateCallback(
        [callback = std::move(callback)](const OrvanelCommon::RestPollState& state) { callback(ToReport(state)); });
}

ErrInfo PollerServerWatch::Init(const RestClientConfig& config)
{
    return m_poller.Init(config);
}

ErrInfo PollerServerWatch::Start()
{
    return m_poller.Start();
}

void PollerServerWatch::Stop()
{
    m_poller.Stop(false);
}

void PollerServerWatch::ClearResults()
{
    m_poller.ResetState();
}

std::shared_ptr<Web::HttpClient> PollerServerWatch::GetClient(ServerChoice choice)
{
    switch (choice)
    {
    case ServerChoice::ServerA:
        return m_poller.GetServerAHttpClient();
    case ServerChoice::ServerB:
        return m_poller.GetServerBHttpClient();
    // Leaves the switch for the return below, which also serves a value outside the enumerators.
    case ServerChoice::Current:
        break;
    }
    return m_poller.GetActiveHttpClient();
}

std::shared_ptr<Sync::Event> PollerServerWatch::EmptyReportEvent()
{
    return std::make_shared<OrvanelCommon::Event::RestPollStateEvent>(OrvanelCommon::RestPollState{});
}
} // namespace RestApi
