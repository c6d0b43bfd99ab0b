// Every message of the server control protocol that the binary client does
// not take itself, sent by the test server on both peers: the client answers
// each with "error" ("Unexpected message", code 0, its msg_id), keeps both
// connections, and goes on after a malformed message, which is dropped.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "ClientFixture.h"

#include "json/JsonMsgFactory.h"
#include "json/JsonValue.h"
#include "jsonmsg/JsonMsg.h"

namespace OrvanelCommon::tcptest
{
namespace
{
using testsupport::WaitFor;

class UnexpectedMessagesTest : public ClientFixture
{
protected:
    // The message as the protocol writes it at its defaults, with `msgId`.
    static json Written(const wchar_t* name, int msgId)
    {
        std::unique_ptr<Network::JsonMsg> msg = Network::Orvanel::JsonMsgFactory::Instance().Create(name);
        EXPECT_NE(msg, nullptr);
        JSON::Value value;
        EXPECT_TRUE(msg->Serialize(value).IsOk());
        json out = json::parse(value.ToUtf8String());
        out["msg_id"] = msgId;
        // At their defaults these two are refused as malformed: a login
        // names its peer and channels, a connect its RTP port and rate.
        if (out["msg"] == "login")
        {
            out["peer-id"] = "panel-1";
            out["peer-type"] = "VX604";
            out["num-chans"] = 2;
        }
        if (out["msg"] == "connect")
        {
            out["rtp-port"] = 5004;
            out["sampling-rate"] = 48000;
        }
        return out;
    }

    std::set<std::string> PeerIds()
    {
        std::set<std::string> ids;
        for (const char* kind : {"audio", "vu"})
            for (const json& peer : Peers(kind))
                ids.insert(peer["id"].dump());
        return ids;
    }
};

TEST_F(UnexpectedMessagesTest, EachIsAnsweredOnBothPeersAndTheConnectionsStay)
{
    MakeClient();
    ConnectToA();
    const std::set<std::string> peersBefore = PeerIds();
    ASSERT_EQ(peersBefore.size(), 2u);
    (void)TakeTcpLog();

    // The client takes "audio-connect" (audio peer), "screen" and the
    // notifications announcement itself; "sip-error" is an "error" and only
    // logged.
    const std::set<std::wstring> taken = {L"audio-connect", L"screen", L"rest-notifications-ready", L"sip-error"};
    std::map<int, std::wstring> sent;
    int msgId = 1000;
    for (const wchar_t* name : Network::Orvanel::JsonMsgFactory::TypeNames())
    {
        if (taken.count(name) != 0)
            continue;
        sent.emplace(++msgId, name);
        Control({{"cmd", "tcp.send"}, {"to", "all"}, {"message", Written(name, msgId)}});
    }
    ASSERT_EQ(sent.size(), 54u);

    std::map<int, std::set<std::string>> answeredOn; // msg_id -> peers
    bool allAnswered = false;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            for (const json& entry : TakeTcpLog())
            {
                if (entry.value("msg", "") != "error")
                    continue;
                EXPECT_EQ(entry["message"].value("txt", ""), "Unexpected message");
                EXPECT_EQ(entry["message"].value("code", -1), 0);
                answeredOn[entry["message"].value("ack_msg_id", 0)].insert(entry["peer"].dump());
            }
            allAnswered = true;
            for (const auto& [id, name] : sent)
                allAnswered = allAnswered && answeredOn[id].size() == 2;
            return allAnswered;
        },
        kWait))
        << [&] {
               std::string missing;
               for (const auto& [id, name] : sent)
                   if (answeredOn[id].size() != 2)
                       missing += " " + WideToUtf8(name) + "/" + std::to_string(answeredOn[id].size());
               return "not answered on both peers:" + missing;
           }();
    for (const auto& [id, peers] : answeredOn)
        EXPECT_EQ(sent.count(id), 1u) << "an answer to a message that was not sent: " << id;
    EXPECT_EQ(PeerIds(), peersBefore) << "a connection was closed or replaced";

    // "sip-error" is an error report: logged, not answered.
    Control({{"cmd", "tcp.send"}, {"to", "all"}, {"message", Written(L"sip-error", 2000)}});
    ASSERT_TRUE(WaitFor([&] { return m_log->Count(L"JsonTcpBinaryClient: Got error from server") >= 2; }, kWait));

    // A malformed message is dropped; the next one on the same connections
    // is answered as before.
    Control({{"cmd", "tcp.send"},
             {"to", "all"},
             {"message", {{"msg", "trunk-config"}, {"msg_id", 3000}, {"Abonents", 5}}}});
    Control({{"cmd", "tcp.send"}, {"to", "all"}, {"message", Written(L"conversations-list", 3001)}});
    std::set<std::string> answeredLast;
    ASSERT_TRUE(WaitFor(
        [&]
        {
            for (const json& entry : TakeTcpLog())
            {
                if (entry.value("msg", "") != "error")
                    continue;
                const int ack = entry["message"].value("ack_msg_id", 0);
                EXPECT_NE(ack, 2000) << "an error report was answered";
                EXPECT_NE(ack, 3000) << "a malformed message was answered";
                if (ack == 3001)
                    answeredLast.insert(entry["peer"].dump());
            }
            return answeredLast.size() == 2;
        },
        kWait));
    EXPECT_EQ(PeerIds(), peersBefore);
}
} // namespace
} // namespace OrvanelCommon::tcptest
