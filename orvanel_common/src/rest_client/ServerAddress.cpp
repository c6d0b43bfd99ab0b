/*
 * Turns a configured address and port into a base URI, or into an error that says which rule the
 * address breaks. The port and the empty address are checked first; then a leading '[' or any ':'
 * sends the text to the IPv6 parser, and everything else to a character-by-character check of a
 * host name. Both paths take the reason for a misplaced character from the same table, and the URI
 * is put together only after one of them has accepted the text.
 */
#include "rest_client/ServerAddress.h"

#include "core/StringConvert.h"

#include <arpa/inet.h>

#include <optional>

namespace RestApi
{
namespace
{
// The longest host name that the name system carries.
constexpr std::size_t kMaxHostName = 253;
constexpr std::size_t kMaxLabel = 63;

bool IsNameCharacter(wchar_t c)
{
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'-' ||
           c == L'_';
}

// What a character that no host name holds would do in a URI, for the error.
std::wstring Misuse(wchar_t c)
{
    switch (c)
    {
    case L'@':
        return L"it holds a user part ('@')";
    case L'/':
    case L'\\':
        return L"it holds a path ('/')";
    case L'?':
        return L"it holds a query ('?')";
    case L'#':
        return L"it holds a fragment ('#')";
    case L':':
        return L"it holds a port (':') or is not a valid IPv6 address";
    case L'%':
        return L"it holds an escape ('%')";
    default:
        break;
    }
    // Tab, CR and LF are also below 0x20, so this test must come before the one for control
    // characters.
    if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n')
        return L"it holds blanks";
    if (c < 0x20 || c == 0x7F)
        return L"it holds a control character";
    if (c > 0x7F)
        return L"it holds a character outside ASCII (a name is given in its ASCII form)";
    return std::wstring(L"it holds the character '") + c + L"'";
}

// Dot-separated labels of letters, digits, '-' and '_'; one final dot (a
// fully qualified name) is allowed. Dotted IPv4 addresses are such names too.
std::optional<std::wstring> HostNameProblem(std::wstring_view name)
{
    if (name.size() > kMaxHostName + 1)
        return L"it is longer than " + std::to_wstring(kMaxHostName) + L" characters";
    // Characters since the last dot. In "a..b" the second dot finds 0 and is refused; in "host."
    // the loop ends after the dot, so the final one passes, while "." alone fails.
    std::size_t label = 0;
    for (std::size_t i = 0; i < name.size(); ++i)
    {
        const wchar_t c = name[i];
        if (c == L'.')
        {
            if (label == 0)
                return std::wstring(L"it holds an empty label ('..' or a leading '.')");
            label = 0;
            continue;
        }
        if (!IsNameCharacter(c))
            return Misuse(c);
        if (++label > kMaxLabel)
            return L"it holds a label longer than " + std::to_wstring(kMaxLabel) + L" characters";
    }
    return std::nullopt;
}

bool IsIpv6(std::wstring_view text)
{
    // Checked before the conversion, so that the parser gets plain ASCII only.
    for (const wchar_t c : text)
        if (c > 0x7F)
            return false;
    in6_addr parsed{};
    return inet_pton(AF_INET6, WideToUtf8(text).c_str(), &parsed) == 1;
}
} // namespace

cmn::ValueOrErrInfoBase<std::wstring> ServerBaseUri(bool https, std::wstring_view address, std::int32_t port)
{
    ErrInfo err(ERR_HERE);
    const auto refuse = [&err](const std::wstring& problem) {
        return err.SetError(L"The server address is not a host name, an IPv4 or an IPv6 address: " + problem)
            .SetHandled();
    };
    if (port <= 0 || port > 65535)
        return err.SetError(L"The server port " + std::to_wstring(port) + L" is outside 1-65535").SetHandled();
    // Must precede the look at the first character, which an empty view does not have.
    if (address.empty())
        return err.SetErrText(L"The server address is empty").SetHandled();

    std::wstring host;
    const bool bracketed = address.front() == L'[';
    if (bracketed || address.find(L':') != std::wstring_view::npos)
    {
        std::wstring_view inner = address;
        if (bracketed)
        {
            // "[::1]:8080" ends here. So does a lone "[", which leaves at least two characters for
            // the substr below.
            if (address.back() != L']')
                return refuse(L"it holds an opening '[' without its closing ']' at the end (a port?)");
            inner = address.substr(1, address.size() - 2);
        }
        if (!IsIpv6(inner))
        {
            // Names the first character that fits neither form: "user@host:80" is blamed on '@'.
            // "host:80" has none, so the ':' itself is blamed.
            for (const wchar_t c : inner)
                if (c != L':' && c != L'.' && !IsNameCharacter(c))
                    return refuse(Misuse(c));
            return refuse(Misuse(L':'));
        }
        host = L"[" + std::wstring(inner) + L"]";
    }
    else
    {
        if (const std::optional<std::wstring> problem = HostNameProblem(address))
            return refuse(*problem);
        host = address;
    }
    return (https ? L"https://" : L"http://") + host + L":" + std::to_wstring(port);
}
} // namespace RestApi
