#pragma once
// The requests a recording REST client took, each as "Operation argument",
// a JSON argument in one canonical text (compact, keys in order) so that a
// test may write the records it expects in any key order. Both sides of a
// comparison go through it.

#include "RecordingRequestClient.h"
#include "core/StringConvert.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace settingsmodeltest
{
// "Operation argument" with the argument canonical when it is JSON.
inline std::wstring CanonicalRequest(const std::wstring& request)
{
    const std::size_t space = request.find(L' ');
    if (space == std::wstring::npos)
        return request;
    const nlohmann::json parsed = nlohmann::json::parse(WideToUtf8(request.substr(space + 1)), nullptr, false);
    if (parsed.is_discarded() || !parsed.is_structured())
        return request;
    return request.substr(0, space + 1) + Utf8ToWide(parsed.dump());
}

inline std::vector<std::wstring> CanonicalRequests(std::vector<std::wstring> requests)
{
    for (std::wstring& request : requests)
        request = CanonicalRequest(request);
    return requests;
}

// What the client took since it was last cleared, then cleared.
inline std::vector<std::wstring> TakeRequests(RestApi::testdouble::RecordingRequestClient& client)
{
    std::vector<std::wstring> sent;
    for (const auto& request : client.Requests())
        sent.push_back(CanonicalRequest(request.name + L" " + (request.args.empty() ? std::wstring() : request.args.front())));
    client.Clear();
    return sent;
}
} // namespace settingsmodeltest
