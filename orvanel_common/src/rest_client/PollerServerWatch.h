#pragma once
// The session's view of the server pair through the redundancy poller: the
// poller's pictures become session reports (with client event 9 carrying a
// copy of the picture), and its HTTP clients serve the requests.

#include "rest_client/IServerWatch.h"
#include "rest_client/ServerPoller.h"

namespace RestApi
{
class PollerServerWatch final : public IServerWatch
{
public:
    explicit PollerServerWatch(OrvanelCommon::ServerPollerOptions options = {});

    void SetReportCallback(std::function<void(const ServerReport&)> callback) override;
    [[nodiscard]] ErrInfo Init(const RestClientConfig& config) override;
    [[nodiscard]] ErrInfo Start() override;
    void Stop() override;
    void ClearResults() override;
    std::shared_ptr<Web::HttpClient> GetClient(ServerChoice choice) override;
    std::shared_ptr<Sync::Event> EmptyReportEvent() override;

    OrvanelCommon::ServerPoller& Poller() { return m_poller; }

private:
    OrvanelCommon::ServerPoller m_poller;
};
} // namespace RestApi
