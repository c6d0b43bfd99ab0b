#pragma once
// Ids placed in request paths ("/api/device/" + id). An id may hold any
// character, so every byte of its UTF-8 text outside the unreserved
// characters (letters, digits, "-", ".", "_", "~") travels as %XX; "/", "?",
// "#" and "%" included, so the id can neither leave its path segment nor
// change the query or fragment. Ids in bodies and log lines stay as they are.

#include <string>
#include <string_view>

namespace RestApi
{
std::wstring EncodePathSegment(std::wstring_view id);
} // namespace RestApi
