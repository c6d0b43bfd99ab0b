#include "intercom/NamePattern.h"

#include <algorithm>

namespace OrvanelCommon::Ui
{
namespace
{
bool IsNameChar(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'\u0410' && c <= L'\u042F') ||
           (c >= L'\u0430' && c <= L'\u044F') || (c >= L'0' && c <= L'9') || c == L'_' || c == L'-' || c == L'#' ||
           c == L'.';
}
} // namespace

// Checked character by character rather than with std::regex: the library's
// matcher recurses once per character and overflows the stack on a long
// identifier from the server. The tests hold this check against the pattern.
bool IsValidName(std::wstring_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), IsNameChar);
}
} // namespace OrvanelCommon::Ui
