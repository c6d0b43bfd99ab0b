#pragma once
// Session ids are bearer tokens: whoever reads one can act as its user. Log
// lines name a session by a short tag instead, which tells sessions apart in
// a log but cannot be turned back into the id.

#include <string>
#include <string_view>

namespace RestApi
{
// "#" followed by eight hex digits of a 32-bit FNV-1a hash of the id's UTF-8
// text; the empty id gives "#-".
std::wstring SessionTag(std::wstring_view sessionId);
} // namespace RestApi
