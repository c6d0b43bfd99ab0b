#pragma once
// What the test server's event-log stand-in logged of the requests it took:
// the requests themselves, and the headers a view set on one.

#include "../../../orvanel_common/rest_client/LoopbackServer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace guitest
{
using RequestHeaders = std::vector<std::pair<std::string, std::string>>;

// The event-log requests in the server's log, oldest first; with `clear`
// the log is emptied, so that the next call sees only newer ones.
inline std::vector<nlohmann::json> EventLogRequests(resttest::LoopbackServer& server, bool clear = true)
{
    nlohmann::json command{{"cmd", "log"}};
    if (clear)
        command["clear"] = true;
    std::vector<nlohmann::json> requests;
    for (const nlohmann::json& entry : server.Control(command).value("entries", nlohmann::json::array()))
        if (entry.value("source", "") == "event_log")
            requests.push_back(entry);
    return requests;
}

// The headers of a logged request whose names are in `names`, in order.
inline RequestHeaders HeadersNamed(const nlohmann::json& request, const std::set<std::string>& names)
{
    RequestHeaders headers;
    for (const nlohmann::json& header : request.value("headers", nlohmann::json::array()))
        if (names.count(header[0].get<std::string>()) != 0)
            headers.emplace_back(header[0].get<std::string>(), header[1].get<std::string>());
    return headers;
}

// The headers of a logged request that the view set, in order: those the
// HTTP stack adds to every request left out. `list` names the log's entry
// ("headers", or "headers_hex" for the bytes as hex).
inline RequestHeaders ViewHeaders(const nlohmann::json& request, const char* list = "headers")
{
    static const std::set<std::string> transport{"host", "connection", "accept-encoding", "accept-language",
                                                 "user-agent"};
    RequestHeaders headers;
    for (const nlohmann::json& header : request.value(list, nlohmann::json::array()))
    {
        std::string name = header[0].get<std::string>();
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!transport.count(name))
            headers.emplace_back(header[0].get<std::string>(), header[1].get<std::string>());
    }
    return headers;
}
} // namespace guitest
