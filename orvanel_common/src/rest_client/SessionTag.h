#pragma once
// Session ids are bearer tokens: whoever reads one can act as its user. Log
// lines name a session by a short tag instead, which tells sessions apart in
// a log but cannot be turned back into the id.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace RestApi
{
// "#" followed by eight hex digits of a 32-bit FNV-1a hash of the id's UTF-8
// text; the empty id gives "#-".
std::wstring SessionTag(std::wstring_view sessionId);

// The session id that a request path carries ("/api/session/<id>/..."),
// decoded from its path segment; nothing for a path without one.
std::optional<std::wstring> SessionIdInPath(std::wstring_view path);

// The log form of a request path: the segment of a carried session id
// replaced by the id's tag, so that its tag matches the tag of the
// operation's own log line. Other paths as they are.
std::wstring PathForLog(std::wstring_view path);

// `text` (a server's error title, a transport failure) with every
// occurrence of `sessionId`, as given or as an encoded path segment,
// replaced by its tag.
std::wstring HideSessionId(std::wstring text, std::wstring_view sessionId);

// `text` with every session id that a request carries hidden as above: the
// one its path names and the value of its "Orvanel-SessionId" header (the
// header's name compared without case, as HTTP does).
std::wstring HideRequestSessionIds(std::wstring text, std::wstring_view path,
                                   const std::vector<std::pair<std::wstring, std::wstring>>& headers);
} // namespace RestApi
