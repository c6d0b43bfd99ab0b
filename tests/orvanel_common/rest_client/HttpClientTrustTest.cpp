// The trust of one HTTP client's TLS connections against the loopback test
// server: loaded once for the client and shared by its connections, still
// verifying every new connection, and read anew by a new client.

#include "BuildPaths.h"
#include "rest_client/HttpClient.h"

#include "FakeRestSession.h"
#include "TestServer.h"
#include "TestTempDir.h"
#include "core/StringConvert.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <string>

namespace
{
using nlohmann::json;

class HttpClientTrustTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        const json ready = json::parse(m_server.ReadyLine());
        m_serverCa = ready["ca_file"].get<std::string>();
        m_unrelatedCa = std::filesystem::path(m_serverCa).parent_path() / "unrelated-ca.pem";
        ASSERT_TRUE(std::filesystem::exists(m_unrelatedCa));
        m_baseUri = Utf8ToWide("https://" + ready["addresses"]["A"][0].get<std::string>() + ":" +
                               std::to_string(ready["rest_tls"]["A"].get<int>()));
        // The client's CA file is a copy the test can change.
        m_caFile = m_dir / "ca.pem";
        std::filesystem::copy_file(m_serverCa, m_caFile);
    }

    std::shared_ptr<Web::HttpClient> MakeClient()
    {
        Web::HttpClientOptions options;
        options.caFile = m_caFile.string();
        auto created = Web::HttpClient::Create(m_baseUri, options);
        EXPECT_TRUE(created.HasValue());
        return created.GetValue();
    }

    // A login goes on a connection of its own (it changes data): each call
    // is a new TLS connection with a new handshake. True when it succeeded.
    static bool ConnectAndLogIn(Web::HttpClient& client) { return !resttest::LoginTo(client).empty(); }

    void SetIdentity(const char* identity)
    {
        const json reply =
            json::parse(m_server.Control(json{{"cmd", "set_identity"}, {"server", "A"}, {"identity", identity}}.dump()),
                        nullptr, false);
        ASSERT_TRUE(reply.is_object() && reply.value("ok", false)) << reply.dump();
    }

    void ReplaceCaFile(const std::filesystem::path& with)
    {
        std::filesystem::copy_file(with, m_caFile, std::filesystem::copy_options::overwrite_existing);
    }

    testsupport::TestServer m_server{testsupport::TestServerProgram()};
    testsupport::TempDir m_dir;
    std::string m_serverCa;
    std::filesystem::path m_unrelatedCa;
    std::filesystem::path m_caFile;
    std::wstring m_baseUri;
};

// The store a client loaded on its first connection verifies each later
// connection's server: a certificate its CA did not sign is refused, and the
// server's own accepted again.
TEST_F(HttpClientTrustTest, EveryNewConnectionOfAClientIsVerifiedAgainstItsStore)
{
    const auto client = MakeClient();
    const struct
    {
        const char* identity;
        bool accepted;
    } cases[] = {{"server-a", true}, {"unrelated", false}, {"self-signed", false}, {"wrong-address", false},
                 {"server-a", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.identity);
        SetIdentity(c.identity);
        EXPECT_EQ(ConnectAndLogIn(*client), c.accepted);
    }
}

// The CA file is read once per client: replaced by another CA after the
// first connection, it does not change what the same client's next
// connections trust; a new client reads the file as it is now.
TEST_F(HttpClientTrustTest, AClientReadsItsCaFileOnceAndANewClientReadsItAnew)
{
    const auto first = MakeClient();
    ASSERT_TRUE(ConnectAndLogIn(*first));
    ReplaceCaFile(m_unrelatedCa);
    EXPECT_TRUE(ConnectAndLogIn(*first)) << "the second connection read the CA file again";

    const auto second = MakeClient();
    EXPECT_FALSE(ConnectAndLogIn(*second)) << "a new client trusted a CA file that no longer names the server's CA";
    ReplaceCaFile(m_serverCa);
    EXPECT_TRUE(ConnectAndLogIn(*MakeClient()));
}

// A CA file that cannot be read keeps nothing: each connection fails until
// the file is there, and the first one after that succeeds.
TEST_F(HttpClientTrustTest, AMissingCaFileFailsEachConnectionUntilItIsThere)
{
    std::filesystem::remove(m_caFile);
    const auto client = MakeClient();
    EXPECT_FALSE(ConnectAndLogIn(*client));
    EXPECT_FALSE(ConnectAndLogIn(*client));
    ReplaceCaFile(m_serverCa);
    EXPECT_TRUE(ConnectAndLogIn(*client));
}
} // namespace
