#pragma once
// Configured server addresses become base URIs ("https://host:port") here
// and nowhere else. An address is a host name, an IPv4 address or an IPv6
// address (bracketed in the URI, as URIs require); anything else, such as a
// path, query, fragment, user part, port or blanks, would change which server
// or which resource the URI names, and is refused instead of spliced in.

#include "core/ValueOrErrInfo.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace RestApi
{
// "https://host:port" ("http://" when `https` is false); an IPv6 address,
// given with or without brackets, is written in brackets. Fails for an
// address that is none of the three forms and for a port outside 1-65535.
// The error names what is wrong but not the address, which may hold a
// password in a user part.
[[nodiscard]] cmn::ValueOrErrInfoBase<std::wstring> ServerBaseUri(bool https, std::wstring_view address,
                                                                 std::int32_t port);
} // namespace RestApi
