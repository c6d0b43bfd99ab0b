#pragma once
// Ids inside request paths ("/api/device/" + id). An id may hold any
// character, a blank, "/", "?", "#" and "%" included, so it travels
// percent-encoded: the characters a URI fragment allows stay as they are
// ("/" and "?" among them), every other byte of its UTF-8 text becomes %XX.

#include <optional>
#include <string>
#include <string_view>

namespace testserver::gen
{
// The id as it stands in a request path. "%" itself is always encoded, so
// decoding gives back exactly the id.
std::string EncodePathId(std::string_view id);

// The id that an encoded path segment names; empty when an escape is cut
// short or is not two hexadecimal digits.
std::optional<std::string> DecodePathId(std::string_view encoded);
} // namespace testserver::gen
