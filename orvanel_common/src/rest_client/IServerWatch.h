#pragma once
// What the session needs of the redundancy poller: the HTTP clients of the
// servers it watches, and a report whenever its view of the server pair
// changes. The program's watch is the poller itself; tests drive the session
// with scripted reports.

#include "core/ErrInfo.h"
#include "rest_client/IRestSession.h"

#include <functional>
#include <memory>
#include <string>

namespace Sync
{
class Event;
}

namespace RestApi
{
struct RestClientConfig;

struct ServerReport
{
    // Server A or server B is Active.
    bool hasActiveServer = false;
    // The requests go to server B (else A).
    bool currentIsB = false;
    // The report's text form, for the log.
    std::wstring text;
    // Client event 9 carrying a copy of the report.
    std::shared_ptr<Sync::Event> event;
};

class IServerWatch
{
public:
    virtual ~IServerWatch() = default;

    // Installed once, before Start; called on the watch's own thread, only
    // when the view changed.
    virtual void SetReportCallback(std::function<void(const ServerReport&)> callback) = 0;
    // Fails (naming the slot) for a server address that is not a host name,
    // an IPv4 or an IPv6 address; the other addresses are taken all the same.
    [[nodiscard]] virtual ErrInfo Init(const RestClientConfig& config) = 0;
    // OK when already running.
    [[nodiscard]] virtual ErrInfo Start() = 0;
    // Stops watching; the clients stay until ClearResults.
    virtual void Stop() = 0;
    // Forgets what it saw, so that the next Start reports afresh.
    virtual void ClearResults() = 0;
    // Empty when there is no client for that choice.
    virtual std::shared_ptr<Web::HttpClient> GetClient(ServerChoice choice) = 0;
    // Client event 9 with an all-zero report.
    virtual std::shared_ptr<Sync::Event> EmptyReportEvent() = 0;
};
} // namespace RestApi
