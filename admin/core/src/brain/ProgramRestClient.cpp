/*
 * Looks for the further CA file in the given folders and builds the factory through which the
 * brain gets its REST client. The factory that takes a path only fills in poller options and hands
 * them to the other one, so the client is created in one place.
 */
#include "brain/ProgramRestClient.h"

#include <filesystem>
#include <system_error>

#include "rest_client/RestClient.h"
#include "rest_client/RestClientInternal.h"
#include "rest_client/ServerPoller.h"

namespace OrvAdmin
{
const char* const kRestCaFileName = "certs/rest/ca.pem";

std::string FindRestCaFile(const std::vector<std::wstring>& folders)
{
    for (const std::wstring& folder : folders)
    {
        const std::filesystem::path base(folder);
        if (folder.empty() || !base.is_absolute())
            continue;
        const std::filesystem::path candidate = (base / kRestCaFileName).lexically_normal();
        // With an error_code, a path that cannot be examined counts as no file instead of
        // throwing, and the search goes on.
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec))
            return candidate.string();
    }
    return {};
}

RestClientFactory MakeRestClientFactory(const OrvanelCommon::ServerPollerOptions& poller)
{
    // The options are captured by value because the factory can run after the caller's object is
    // gone.
    return [poller](Sync::IEventSender& events) {
        return RestApi::CreateRestClient(events, RestApi::RestClientOptions{}, poller, RestApi::RestSessionOptions{});
    };
}

RestClientFactory MakeRestClientFactory(const std::string& caFile)
{
    OrvanelCommon::ServerPollerOptions poller;
    poller.http.caFile = caFile;
    return MakeRestClientFactory(poller);
}
} // namespace OrvAdmin
