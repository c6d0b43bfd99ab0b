// Server addresses as they become base URIs: host names, IPv4 and IPv6
// addresses are taken; anything that would change the URI is refused.

#include "rest_client/ServerAddress.h"

#include "core/StringConvert.h"
#include "rest_client/HttpClient.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// One address with either the URI expected from it or, when `uri` is empty, a piece of the error
// text expected instead.
struct ServerAddressCase
{
    std::wstring address;
    std::wstring uri; // empty: refused
    const wchar_t* problem = L"";
};

TEST(ServerAddress, HostNamesAndAddressesAreTakenAndEverythingElseRefused)
{
    // Both spellings of the IPv6 loopback must give the same bracketed URI. The explicit length 3
    // keeps the null character inside the string; a plain literal would be cut to "a". The row of
    // 64 letters is one above the 63 that DNS allows in a label, and 254 is one above the 253 of a
    // full name.
    const ServerAddressCase cases[] = {
        {L"127.0.0.11", L"https://127.0.0.11:8443"},
        {L"orvanel-a.example.org", L"https://orvanel-a.example.org:8443"},
        {L"orvanel-a.example.org.", L"https://orvanel-a.example.org.:8443"},
        {L"server_b", L"https://server_b:8443"},
        {L"::1", L"https://[::1]:8443"},
        {L"[::1]", L"https://[::1]:8443"},
        {L"fd00:0:0:0::2", L"https://[fd00:0:0:0::2]:8443"},
        {L"::ffff:127.0.0.1", L"https://[::ffff:127.0.0.1]:8443"},
        {L"127.0.0.11/api", L"", L"a path"},
        {L"127.0.0.11/", L"", L"a path"},
        {L"127.0.0.11\\x", L"", L"a path"},
        {L"127.0.0.11?x=1", L"", L"a query"},
        {L"127.0.0.11#top", L"", L"a fragment"},
        {L"admin:secret@127.0.0.11", L"", L"a user part"},
        {L"admin@127.0.0.11", L"", L"a user part"},
        {L"admin@[::1]", L"", L"a user part"},
        {L"127.0.0.11:8080", L"", L"a port"},
        {L"[::1]:8080", L"", L"closing"},
        {L"[::1", L"", L"closing"},
        {L"[127.0.0.1]", L"", L"IPv6"},
        {L"fd00::1::2", L"", L"IPv6"},
        {L"fe80::1%eth0", L"", L"an escape"},
        {L"127.0.0%2e11", L"", L"an escape"},
        {L" 127.0.0.11", L"", L"blanks"},
        {L"127.0.0.11 ", L"", L"blanks"},
        {L"orvanel a", L"", L"blanks"},
        {L"a\tb", L"", L"blanks"},
        {L"a\nb", L"", L"blanks"},
        {std::wstring(L"a\0b", 3), L"", L"a control character"},
        {L"K\u00fcche.example", L"", L"outside ASCII"},
        {L"a..b", L"", L"an empty label"},
        {L".a", L"", L"an empty label"},
        {L"a,b", L"", L"the character ','"},
        {std::wstring(64, L'a') + L".example", L"", L"a label longer"},
        {std::wstring(254, L'a'), L"", L"longer than"},
    };
    for (const ServerAddressCase& c : cases)
    {
        SCOPED_TRACE(WideToUtf8(c.address));
        const auto uri = RestApi::ServerBaseUri(true, c.address, 8443);
        EXPECT_EQ(uri.HasValue(), !c.uri.empty()) << WideToUtf8(uri.GetErr().GetText());
        if (uri.HasValue())
        {
            EXPECT_EQ(uri.GetValue(), c.uri);
            // The library takes what is formed here.
            EXPECT_TRUE(Web::HttpClient::Create(uri.GetValue()).HasValue());
            // A taken address has no error to look at; what follows is for refused rows.
            continue;
        }
        const std::wstring text = uri.GetErr().GetText();
        // An empty `problem` would be found at position 0 of any text and prove nothing, so a
        // refused row has to name one.
        EXPECT_NE(text.find(c.problem), std::wstring::npos) << WideToUtf8(text);
        EXPECT_EQ(text.find(L"secret"), std::wstring::npos) << "the address, which may hold a password, is not repeated";
    }
    // Brackets do not depend on the scheme, and the port is written out even where it is the
    // default, as 80 is for http.
    EXPECT_EQ(RestApi::ServerBaseUri(false, L"::1", 80).GetValue(), L"http://[::1]:80");
    EXPECT_FALSE(RestApi::ServerBaseUri(true, L"", 8443).HasValue());
    // The address is one the table accepts, so the port alone causes the refusal: 0 and 65536 lie
    // just outside 1 to 65535.
    for (const int port : {0, -1, 65536})
        EXPECT_FALSE(RestApi::ServerBaseUri(true, L"127.0.0.11", port).HasValue()) << port;
}

// The HTTP client takes scheme, host and port only, so that nothing but the
// request's own path follows the host.
TEST(ServerAddress, TheHttpClientTakesABaseUriOfSchemeHostAndPortOnly)
{
    // A single slash after the port is still taken, while "/api" is refused. The user part, path,
    // query and fragment rows each add one such part to an otherwise plain https URI, so a failure
    // points at that part.
    const struct
    {
        const wchar_t* uri;
        bool taken;
    } cases[] = {
        {L"http://127.0.0.11:8080", true},
        {L"http://127.0.0.11:8080/", true},
        {L"https://[::1]:8443", true},
        {L"https://user:pw@127.0.0.11:8443", false},
        {L"https://127.0.0.11:8443/api", false},
        {L"https://127.0.0.11:8443?x=1", false},
        {L"https://127.0.0.11:8443#f", false},
        {L"ftp://127.0.0.11:21", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Web::HttpClient::Create(c.uri).HasValue(), c.taken) << WideToUtf8(c.uri);
}
} // namespace
