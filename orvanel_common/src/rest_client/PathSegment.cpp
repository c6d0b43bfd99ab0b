/*
 * Builds path text from an id byte by byte: what IsUnreserved accepts is copied, any other byte
 * becomes a percent sign and two upper-case hex digits.
 */
#include "rest_client/PathSegment.h"

#include "core/StringConvert.h"

namespace RestApi
{
namespace
{
bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}
} // namespace

std::wstring EncodePathSegment(std::wstring_view id)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    const std::string utf8 = WideToUtf8(id);
    std::wstring out;
    // Worst case, each byte grows to three characters, so the loop never reallocates.
    out.reserve(utf8.size() * 3);
    for (const char ch : utf8)
    {
        // Unsigned, so that c >> 4 stays within 0 to 15: byte 0xC3 gives %C3.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c))
        {
            out.push_back(static_cast<wchar_t>(c));
            continue;
        }
        out.push_back(L'%');
        out.push_back(static_cast<wchar_t>(kHex[c >> 4]));
        out.push_back(static_cast<wchar_t>(kHex[c & 0x0F]));
    }
    return out;
}
} // namespace RestApi
