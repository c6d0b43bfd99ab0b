/*
 * Puts a short hash tag in the place of session ids in log text. SessionSegment locates the id in
 * a path, and the path functions decode that segment before using it, so an id gets the same tag
 * whether it comes from a path or as plain text. HideRequestSessionIds collects the ids from a
 * request's headers and path and runs HideSessionId for each.
 */
#include "rest_client/SessionTag.h"

#include "core/StringConvert.h"
#include "rest_client/PathSegment.h"

#include <cpprest/base_uri.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cwctype>
#include <exception>

namespace RestApi
{
namespace
{
// The routes whose path names a session by its id.
constexpr std::array<std::wstring_view, 1> kSessionPathPrefixes = {L"/api/session/"};

struct SegmentPlace
{
    // Counted from the beginning of the whole path, not from the end of the prefix.
    std::size_t start = 0;
    std::size_t length = 0;
};

std::optional<SegmentPlace> SessionSegment(std::wstring_view path)
{
    for (const std::wstring_view prefix : kSessionPathPrefixes)
    {
        if (path.substr(0, prefix.size()) != prefix)
            continue;
        // For "/api/session/ab%25/x" the search starts at 13 and stops at the slash at 18, giving
        // a length of 5.
        const std::size_t end = path.find_first_of(L"/?#", prefix.size());
        const std::size_t length = (end == std::wstring_view::npos ? path.size() : end) - prefix.size();
        if (length == 0)
            return std::nullopt;
        return SegmentPlace{prefix.size(), length};
    }
    return std::nullopt;
}

void ReplaceAll(std::wstring& text, std::wstring_view what, const std::wstring& with)
{
    // An empty text is found at every position, so the loop below would never end.
    if (what.empty())
        return;
    // Goes on behind the inserted text, so a replacement that contains the searched text is not
    // replaced again.
    for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

std::wstring DecodeSegment(std::wstring_view segment)
{
    try
    {
        return Utf8ToWide(web::uri::decode(WideToUtf8(segment)));
    }
    catch (const std::exception&)
    {
        // Not made by the path encoder: named by the segment as it stands.
        return std::wstring(segment);
    }
}
} // namespace

std::wstring SessionTag(std::wstring_view sessionId)
{
    if (sessionId.empty())
        return L"#-";
    std::uint32_t hash = 2166136261u;
    for (const char c : WideToUtf8(sessionId))
    {
        // Without the cast, a signed char above 0x7F would be sign-extended and change the upper
        // bits of the hash.
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    // Needs 10 places: the "#", eight digits and the terminator.
    wchar_t text[16];
    std::swprintf(text, sizeof text / sizeof text[0], L"#%08x", static_cast<unsigned>(hash));
    return text;
}

std::optional<std::wstring> SessionIdInPath(std::wstring_view path)
{
    const std::optional<SegmentPlace> place = SessionSegment(path);
    if (!place)
        return std::nullopt;
    return DecodeSegment(path.substr(place->start, place->length));
}

std::wstring PathForLog(std::wstring_view path)
{
    std::wstring text(path);
    if (const std::optional<SegmentPlace> place = SessionSegment(path))
        text.replace(place->start, place->length,
                     SessionTag(DecodeSegment(path.substr(place->start, place->length))));
    return text;
}

std::wstring HideSessionId(std::wstring text, std::wstring_view sessionId)
{
    if (sessionId.empty())
        return text;
    const std::wstring tag = SessionTag(sessionId);
    // The encoded form first: the id as given may be a part of it ("ab%" of
    // "ab%25").
    const std::wstring encoded = EncodePathSegment(sessionId);
    if (encoded != sessionId)
        ReplaceAll(text, encoded, tag);
    ReplaceAll(text, sessionId, tag);
    return text;
}

std::wstring HideRequestSessionIds(std::wstring text, std::wstring_view path,
                                   const std::vector<std::pair<std::wstring, std::wstring>>& headers)
{
    static constexpr std::wstring_view kHeader = L"Orvanel-SessionId";
    // No break after a match: a repeated header may carry another id. The four-iterator std::equal
    // also compares lengths, so a name that is only a prefix does not match.
    for (const auto& [name, value] : headers)
        if (std::equal(name.begin(), name.end(), kHeader.begin(), kHeader.end(),
                       [](wchar_t a, wchar_t b) { return std::towlower(a) == std::towlower(b); }))
            text = HideSessionId(std::move(text), value);
    if (const std::optional<std::wstring> carried = SessionIdInPath(path))
        text = HideSessionId(std::move(text), *carried);
    return text;
}
} // namespace RestApi
