// The program's JSON-over-TCP link against the loopback test server, with
// the brain and its GUI controller feeding recording receivers: a link that
// cannot connect is reported once in the error list and the debug log,
// however often it is retried, and its recovery once when the server's port
// answers.

#include "GuiControllerFixture.h"

#include "EnvTestDebugLog.h"
#include "brain/ProgramRestClient.h"
#include "core/StringConvert.h"
#include "net/TlsSettings.h"
#include "rest_api/LoginParams.h"
#include "rest_client/IRestClient.h"
#include "rest_client/ServerPoller.h"

#include "support/LoopbackSetup.h"
#include "../../../orvanel_common/tcp_client/TcpPeers.h"

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

// Keeps every line, the client's detail lines included.
class JsonTcpLinkLog : public envtest::RecordingDebugLog
{
public:
    JsonTcpLinkLog() { SetLoggingLevel(9); }

    std::size_t Count(const std::wstring& part) const { return Lines(part).size(); }
    // The lines that hold `part`, with their levels.
    std::vector<std::pair<std::wstring, int>> Lines(const std::wstring& part) const
    {
        std::vector<std::pair<std::wstring, int>> lines;
        for (const Record& record : Records())
            if (record.text.find(part) != std::wstring::npos)
                lines.emplace_back(record.text, record.level);
        return lines;
    }
};

// One message of the error list: its text and its type (0 notification,
// 2 error).
struct JsonTcpLinkMessage
{
    std::string text;
    int type = -1;
};

class JsonTcpLinkServerTest : public GuiControllerFixture
{
protected:
    static constexpr std::chrono::seconds kWait{90};

    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_server.Control({{"cmd", "set_accounts"}, {"accounts", json::array({{{"Login", "op1"}, {"Password", "pw1"}}})}});
        // The client's TLS sockets trust the server's CA, as the program's
        // entry makes them trust the installation's.
        m_previousTls = Network::GetTlsSettings();
        Network::TlsSettings tls = m_previousTls;
        tls.CaFile = Utf8ToWide(m_server.CaFile());
        Network::SetTlsSettings(tls);
        OrvanelCommon::JsonTcpBinaryClientTimings timings;
        timings.RetryMs = 50;
        timings.RetryCapMs = 200;
        jsonTcpTimings = timings;
    }
    void TearDown() override
    {
        EndBrain();
        Network::SetTlsSettings(m_previousTls);
    }

    // The error list's messages that name `part`.
    std::vector<JsonTcpLinkMessage> ErrorListNaming(const std::string& part) const
    {
        static const std::string kPrefix = "bridge.logError(";
        std::vector<JsonTcpLinkMessage> messages;
        for (const std::string& call : recording.log->Texts())
        {
            const std::size_t comma = call.rfind(',');
            if (call.rfind(kPrefix, 0) != 0 || comma == std::string::npos || call.find(part) == std::string::npos)
                continue;
            messages.push_back({call.substr(kPrefix.size(), comma - kPrefix.size()),
                                std::stoi(call.substr(comma + 1, call.size() - comma - 2))});
        }
        return messages;
    }

    std::shared_ptr<JsonTcpLinkLog> m_log = std::make_shared<JsonTcpLinkLog>();
    envtest::ScopedProcessDebugLog m_scoped{m_log};
    resttest::LoopbackServer m_server;
    Network::TlsSettings m_previousTls;
};

TEST_F(JsonTcpLinkServerTest, ALinkThatNeverConnectsIsReportedOnceAndItsRecoveryOnce)
{
    // Nothing listens on the JSON-over-TCP port of server A's first network.
    const std::string address = WideToUtf8(m_server.Address("A", 0));
    m_server.Control({{"cmd", "tcp.mode"}, {"address", address}, {"mode", "refuse"}});
    auto profile = std::make_shared<ServerConnectionValue>();
    profile->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"Title of C1", L"");
    const std::string target = address + ":" + std::to_string(profile->Payload().ServerJsonTcpPortA);
    StartBrain({{L"C1", profile}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
               MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server)));
    auto login = std::make_shared<RestApi::LoginParams>();
    login->login = L"op1";
    login->password = L"pw1";
    login->workstationId = L"ws-1";
    ASSERT_NE(brain->GetRestClient()->Login(login), -1);

    // Tried again and again, reported once: an error in the list, the same
    // text as an error in the debug log.
    ASSERT_TRUE(PumpUntil([&] { return !ErrorListNaming(target).empty(); }, kWait))
        << "the failed link was never reported; retries: " << m_log->Count(L"Retrying in ");
    const std::size_t retries = m_log->Count(L"Retrying in ");
    ASSERT_TRUE(PumpUntil([&] { return m_log->Count(L"Retrying in ") >= retries + 6; }, kWait));
    std::vector<JsonTcpLinkMessage> messages = ErrorListNaming(target);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, 2) << messages[0].text;
    const std::wstring down = Utf8ToWide(messages[0].text);
    const auto downLines = m_log->Lines(down);
    ASSERT_EQ(downLines.size(), 1u);
    EXPECT_EQ(downLines[0].second, 0);

    // The port answers: both peers come up, and the list says so once, as
    // a notification.
    m_server.Control({{"cmd", "tcp.mode"}, {"address", address}, {"mode", "answer"}});
    ASSERT_TRUE(PumpUntil([&] { return tcptest::BothPeersOn(m_server, "A") && ErrorListNaming(target).size() >= 2; },
                          kWait))
        << m_server.Control({{"cmd", "tcp.peers"}}).dump();
    messages = ErrorListNaming(target);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].text, WideToUtf8(down));
    EXPECT_EQ(messages[1].type, 0) << messages[1].text;
    EXPECT_EQ(m_log->Count(Utf8ToWide(messages[1].text)), 1u);
    EXPECT_EQ(m_log->Count(down), 1u);
}
} // namespace
} // namespace OrvAdmin::testdouble
