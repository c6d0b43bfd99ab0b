/*
 * Checks the JSON form of the mail server record and how a newly constructed record differs from
 * one filled by FromJson. A new record proposes port 25 and TLS, but reading clears those
 * proposals, so an absent key ends as unset. The lenient cases read into the record built by
 * FullServer, whose optional members are all set, so that anything left from before the read shows
 * up. Writing is compared as exact text and then read back, and the last test applies the same
 * rules to the elements of a list.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "RestTestJson.h"
#include "rest_api/MailServerData.h"
#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace
{
using RestApi::MailServerData;
using resttest::Parsed;
using resttest::ReadFrom;
using resttest::Written;

// Each member differs from that of a new record, for example port 587 instead of 25 and TLS false
// instead of true. A default therefore cannot pass for a value that was written or read.
MailServerData FullServer()
{
    MailServerData server;
    server.id = L"ms-1";
    server.userAssignedName = L"Office";
    server.mailServerAddress = L"smtp.example.org";
    server.port = 587u;
    server.username = L"alerts";
    // Carried as the editor scrambled it; never converted by the record.
    server.password = L"9f3c01ab77e2";
    server.withTls = false;
    server.sslTlsVersion = L"TLS_v12_client";
    return server;
}

TEST(MailServerData, NewRecordProposesPort25AndTls)
{
    const MailServerData server;
    EXPECT_EQ(server.id, L"");
    EXPECT_EQ(server.port, 25u);
    EXPECT_EQ(server.withTls, true);
    EXPECT_FALSE(server.userAssignedName || server.mailServerAddress || server.username || server.password ||
                 server.sslTlsVersion);
    // The id is written even when empty, while unset optional members leave no key.
    EXPECT_EQ(Written(server), L"{\"Id\":\"\",\"Port\":25,\"WithTLS\":true}");
}

TEST(MailServerData, ReadingIsLenient)
{
    struct Case
    {
        std::wstring text;
        std::wstring id;
        std::optional<std::uint32_t> port;
        std::optional<bool> withTls;
        std::optional<std::wstring> address;
    };
    // A port that is negative, fractional, a text or too large reads as unset; 4294967296 is one
    // above the largest 32-bit unsigned value. For "WithTLS" null gives false and 1 gives true,
    // but a text leaves it unset, so false and unset must be kept apart.
    const std::vector<Case> cases = {
        // Reading replaces the proposals of a new record.
        {L"{}", L"", std::nullopt, std::nullopt, std::nullopt},
        {L"{\"Id\":\"a\",\"Port\":2525,\"WithTLS\":false}", L"a", 2525u, false, std::nullopt},
        {L"{\"Port\":-1}", L"", std::nullopt, std::nullopt, std::nullopt},
        {L"{\"Port\":25.0}", L"", std::nullopt, std::nullopt, std::nullopt},
        {L"{\"Port\":4294967296}", L"", std::nullopt, std::nullopt, std::nullopt},
        {L"{\"Port\":\"25\"}", L"", std::nullopt, std::nullopt, std::nullopt},
        {L"{\"WithTLS\":null}", L"", std::nullopt, false, std::nullopt},
        {L"{\"WithTLS\":\"yes\"}", L"", std::nullopt, std::nullopt, std::nullopt},
        {L"{\"WithTLS\":1}", L"", std::nullopt, true, std::nullopt},
        {L"{\"Id\":5,\"MailServerAddress\":[]}", L"", std::nullopt, std::nullopt, std::nullopt},
        {L"{\"MailServerAddress\":\"\"}", L"", std::nullopt, std::nullopt, L""},
        // Not an object: every member at its reading default, no exception.
        {L"[{\"Id\":\"a\"}]", L"", std::nullopt, std::nullopt, std::nullopt},
        {L"\"text\"", L"", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases)
    {
        MailServerData server = FullServer();
        // The result is true even for an array or a text, so it does not tell a caller that the
        // value was unusable.
        EXPECT_TRUE(server.FromJson(Parsed(c.text)));
        EXPECT_EQ(server.id, c.id) << testing::PrintToString(c.text);
        EXPECT_EQ(server.port, c.port) << testing::PrintToString(c.text);
        EXPECT_EQ(server.withTls, c.withTls) << testing::PrintToString(c.text);
        EXPECT_EQ(server.mailServerAddress, c.address) << testing::PrintToString(c.text);
        // None of the texts has a "Password", so the one set by FullServer must be cleared each
        // time.
        EXPECT_EQ(server.password, std::nullopt) << testing::PrintToString(c.text);
    }
}

TEST(MailServerData, WritesEverySetMemberByteExact)
{
    EXPECT_EQ(Written(FullServer()),
              L"{\"Id\":\"ms-1\",\"MailServerAddress\":\"smtp.example.org\",\"Password\":\"9f3c01ab77e2\","
              L"\"Port\":587,\"SslTlsVersion\":\"TLS_v12_client\",\"UserAssignedName\":\"Office\","
              L"\"Username\":\"alerts\",\"WithTLS\":false}");

    MailServerData bare;
    bare.id = L"x";
    // A new record starts with a port and TLS set; without the two resets both keys would be
    // written.
    bare.port.reset();
    bare.withTls.reset();
    EXPECT_EQ(Written(bare), L"{\"Id\":\"x\"}");
}

TEST(MailServerData, RoundTrips)
{
    // The new record comes back with port 25 and TLS on because both are written out, not because
    // reading supplies them.
    for (const MailServerData& server : {FullServer(), MailServerData()})
    {
        const MailServerData back = ReadFrom<MailServerData>(Written(server));
        EXPECT_EQ(back, server) << testing::PrintToString(Written(server));
    }
}

TEST(MailServerData, ListElementsStartNewAndAreReplacedByReading)
{
    // An element without "Port" reads with the port unset, although a new
    // element starts with 25.
    const JSON::Value config =
        Parsed(L"{\"MailServers\":[{\"Id\":\"a\",\"Port\":26},{\"Id\":\"b\"},5,{\"Id\":\"c\"}]}");
    std::vector<MailServerData> servers;
    RestApi::ReadRecordList(config, L"MailServers", servers);
    // The number in third place does not end the list: the element with id c still follows at
    // index 3. The size is asserted first because the checks below index up to 3.
    ASSERT_EQ(servers.size(), 4u); // a number reads as a record with all reading defaults
    EXPECT_EQ(servers[0].port, 26u);
    EXPECT_EQ(servers[1].id, L"b");
    EXPECT_EQ(servers[1].port, std::nullopt);
    EXPECT_EQ(servers[1].withTls, std::nullopt);
    EXPECT_EQ(servers[2].id, L"");
    EXPECT_EQ(servers[3].id, L"c");
}
} // namespace
