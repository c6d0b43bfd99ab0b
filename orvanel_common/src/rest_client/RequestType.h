#pragma once
// The request types of the REST client, 1 to 95: with the request id they
// name a request in every client event and log line. Requests of one type
// run one after another; different types run in parallel.

#include <optional>
#include <string>
#include <string_view>

namespace RestApi
{
enum RequestType : int
{
    kFirstRequestType = 1,
    kLoginRequestType = 1,
    kLogoutRequestType = 2,
    kNotificationsRequestType = 4,
    kServerAStatisticsRequestType = 59,
    kServerBStatisticsRequestType = 60,
    kLastRequestType = 95
};

// The type's log text; empty for the types that have none (they are logged
// by number).
std::wstring RequestTypeToStr(int type);
// The same text as a copy; empty for a type without one.
std::optional<std::wstring> FindRequestTypeName(int type);
// The type named exactly by `text` (every name is distinct); empty for a
// text that names none.
std::optional<int> RequestTypeFromStr(std::wstring_view text);

// Whether a new request of the type is refused while the previous one is
// still queued or running (most fetches), rather than queued behind it.
bool SkipWhileBusy(int type);
} // namespace RestApi
