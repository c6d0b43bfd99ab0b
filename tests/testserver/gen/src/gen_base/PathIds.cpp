/*
 * Converts ids to and from their percent-encoded form, byte by byte, without interpreting UTF-8.
 * The encoder asks one predicate which bytes may stand as they are and writes the rest as two
 * upper-case hex digits; the decoder accepts either case and gives up at the first malformed
 * escape.
 */
#include "gen_base/PathIds.h"

namespace testserver::gen
{
namespace
{
// "%" is missing from the list on purpose: an id holding "%2F" becomes "%252F" and decodes back to
// "%2F", not to "/".
bool StaysInFragment(unsigned char c)
{
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        return true;
    switch (c)
    {
    case '-': case '.': case '_': case '~':                       // unreserved
    case '!': case '$': case '&': case '\'': case '(': case ')':  // sub-delims
    case '*': case '+': case ',': case ';': case '=':
    case ':': case '@': case '/': case '?':
        return true;
    default:
        return false;
    }
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

std::string EncodePathId(std::string_view id)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(id.size());
    for (char ch : id)
    {
        // Where char is signed, a byte such as 0xC3 would be negative and its shift would index
        // outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        if (StaysInFragment(c))
        {
            out += ch;
            continue;
        }
        out += '%';
        out += kHex[c >> 4];
        out += kHex[c & 0x0F];
    }
    return out;
}

std::optional<std::string> DecodePathId(std::string_view encoded)
{
    std::string out;
    out.reserve(encoded.size());
    for (size_t i = 0; i < encoded.size(); ++i)
    {
        if (encoded[i] != '%')
        {
            out += encoded[i];
            continue;
        }
        // Both digits must exist: "%4" has size 2, so 0 + 2 >= 2 rejects it, while "%41" passes.
        if (i + 2 >= encoded.size())
            return std::nullopt;
        const int high = HexValue(encoded[i + 1]);
        const int low = HexValue(encoded[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}
} // namespace testserver::gen
