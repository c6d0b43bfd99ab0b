#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/Packet.h"
#include "net/SockAddr.h"
#include "core/StringConvert.h"
#include "jsonmsg/IJsonMsgFactory.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonMsgCommonDefs.h"
#include "jsonmsg/JsonMsgStreamParser.h"

namespace
{
using Network::JsonMsg;
using Network::Packet;
using namespace std::string_literals;

std::string PacketBytes(const Packet& packet)
{
    return std::string(reinterpret_cast<const char*>(packet.GetData()), packet.GetSize());
}

Packet MakePacket(const std::string& bytes)
{
    Packet packet;
    packet.Append(bytes.data(), bytes.size());
    return packet;
}

std::vector<uint8_t> Vec(const std::string& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

// A message whose Serialize fails, and one whose JSON cannot be written.
class FailingMsg : public JsonMsg
{
public:
    FailingMsg() : JsonMsg(L"failing") {}
    ErrInfo Serialize(JSON::Value&) const override
    {
        ErrInfo err(ERR_HERE);
        err.SetError(std::wstring(L"no form")).SetHandled();
        return err;
    }
};

class UndefinedMemberMsg : public JsonMsg
{
public:
    UndefinedMemberMsg() : JsonMsg(L"undef") {}
    ErrInfo Serialize(JSON::Value& value) const override
    {
        ErrInfo base = JsonMsg::Serialize(value);
        value.Item(L"hole");
        return base;
    }
};

TEST(JsonFrameWrite, PingTextAndReplyFlag)
{
    Network::JsonMsgPing ping;
    ping.SetMsgId(5);
    Packet packet;
    ASSERT_TRUE(ping.ToPacket(packet, false).IsOk());
    EXPECT_EQ(PacketBytes(packet), "{\"msg\":\"ping\",\"msg_id\":5}\0"s);
    EXPECT_EQ(packet.GetSize(), 26u);

    // The flag asks for a reply without changing the message.
    ASSERT_TRUE(ping.ToPacket(packet, true).IsOk());
    EXPECT_EQ(PacketBytes(packet), "{\"msg\":\"ping\",\"msg_id\":5,\"req\":1}\0"s);
    EXPECT_EQ(packet.GetSize(), 34u);
    EXPECT_FALSE(ping.GetReq());
}

TEST(JsonFrameWrite, AttachmentFollowsTerminatorAndOldContentIsReplaced)
{
    JsonMsg msg(L"data");
    msg.SetMsgId(1);
    msg.SetAttachment({0x01, 0x02, 0x03});
    Packet packet = MakePacket(std::string(100, 'x'));
    ASSERT_TRUE(msg.ToPacket(packet, false).IsOk());
    EXPECT_EQ(PacketBytes(packet), "{\"att\":3,\"msg\":\"data\",\"msg_id\":1}\0\x01\x02\x03"s);
}

TEST(JsonFrameWrite, SizeLimitAppliesOnlyWhenThePacketMustGrow)
{
    JsonMsg big(L"big");
    big.SetAttachment(std::vector<uint8_t>(1500 - 40, 0xAB));

    Packet small(1472);
    small.Append("keep", 4);
    ErrInfo err = big.ToPacket(small, false, 1472);
    EXPECT_EQ(err.GetText(), L"Can not deserialize msg. Packet too small");
    err.SetHandled();
    EXPECT_EQ(PacketBytes(small), "keep");

    Packet roomy(4096);
    ASSERT_TRUE(big.ToPacket(roomy, false, 1472).IsOk());
    EXPECT_GT(roomy.GetSize(), 1472u);

    Packet unlimited;
    ASSERT_TRUE(big.ToPacket(unlimited, false, 0).IsOk());
    EXPECT_EQ(PacketBytes(unlimited), PacketBytes(roomy));
}

TEST(JsonFrameWrite, FailuresLeaveThePacketAndShowInLogText)
{
    Packet packet = MakePacket("old");
    FailingMsg failing;
    ErrInfo err = failing.ToPacket(packet, false);
    EXPECT_EQ(err.GetText(), L"no form");
    err.SetHandled();
    EXPECT_EQ(PacketBytes(packet), "old");
    EXPECT_EQ(failing.ToLogString().rfind(L"ERROR:", 0), 0u);
    EXPECT_NE(failing.ToLogString().find(L"no form"), std::wstring::npos);

    UndefinedMemberMsg undefined;
    ErrInfo thrown = undefined.ToPacket(packet, false);
    EXPECT_FALSE(thrown.IsOk());
    EXPECT_FALSE(thrown.GetText().empty());
    thrown.SetHandled();
    EXPECT_EQ(PacketBytes(packet), "old");
    EXPECT_EQ(undefined.ToLogString().rfind(L"ERROR:", 0), 0u);

    Network::JsonMsgOk ok(3);
    ok.SetMsgId(4);
    ok.SetReq(true);
    ok.SetAttachment({1, 2});
    EXPECT_EQ(ok.ToLogString(), L"{\"ack_msg_id\":3,\"att\":2,\"msg\":\"ok\",\"msg_id\":4,\"req\":1}");
}

TEST(JsonFrameDatagram, ReadsWhatTheWriterWrites)
{
    Network::JsonMsgError error;
    error.SetCode(9);
    error.SetTxt(L"caf\u00e9 \u20ac\nline");
    error.SetAckMsgId(77);
    error.SetAttachment({0x00, 0xFF, 0x7B, 0x00});
    Packet packet;
    ASSERT_TRUE(error.ToPacket(packet, true).IsOk());

    const Network::SockAddr sender(L"127.0.0.1", 15001);
    std::unique_ptr<JsonMsg> back = JsonMsg::FromPacket(packet, nullptr, &sender);
    auto* read = dynamic_cast<Network::JsonMsgError*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetMsgId(), error.GetMsgId());
    EXPECT_EQ(read->GetAckMsgId(), 77u);
    EXPECT_EQ(read->GetTxt(), error.GetTxt());
    EXPECT_EQ(read->GetAttachment(), error.GetAttachment());
    EXPECT_EQ(read->GetAtt(), 4u);
    EXPECT_EQ(read->GetSender(), sender);
}

TEST(JsonFrameDatagram, AttachmentAndLineBreakCases)
{
    struct Case
    {
        std::string datagram;
        std::string attachment; // the buffer the message gets
        uint64_t att;           // bytes present
    };
    const Case cases[] = {
        // Fewer bytes than announced: full-size buffer, att counts the present.
        {"{\"msg\":\"ping\",\"msg_id\":1,\"att\":10}\0abcd"s, "abcd\0\0\0\0\0\0"s, 4},
        // More than announced: the rest is ignored.
        {"{\"msg\":\"ping\",\"msg_id\":1,\"att\":2}\0abcd"s, "ab", 2},
        // None announced: bytes after the terminator are ignored.
        {"{\"msg\":\"ping\",\"msg_id\":1}\0abcd"s, "", 0},
        {"{\"msg\":\"ping\",\"msg_id\":1,\"att\":3}\0"s, "\0\0\0"s, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.datagram);
        std::unique_ptr<JsonMsg> msg = JsonMsg::FromPacket(MakePacket(c.datagram), nullptr, nullptr);
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(msg->GetAttachment(), Vec(c.attachment));
        EXPECT_EQ(msg->GetAtt(), c.att);
    }

    std::unique_ptr<JsonMsg> lines = JsonMsg::FromPacket(
        MakePacket("{\"msg\":\"error\",\"msg_id\":1,\"code\":0,\"txt\":\"a\nb\r\nc\"}\0"s), nullptr, nullptr);
    auto* error = dynamic_cast<Network::JsonMsgError*>(lines.get());
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->GetTxt(), L"a\nb\r\nc");
}

// Datagrams that hold no message: null, nothing thrown.
TEST(JsonFrameDatagram, BadDatagramsGiveNoMessage)
{
    const std::string cases[] = {
        ""s,
        "{"s,
        "\0"s,
        "\0{\"msg\":\"ping\",\"msg_id\":1}"s,
        "{\"msg\":\"ping\",\"msg_id\":1}"s,
        "{\"msg\":\"ping\",\"msg_id\":1\0"s,
        "not json\0"s,
        "\xFF\x00\x02\x00\xAB\xCD"s,
        "{\"msg\":\"ping\"}\0"s,
        "{\"msg\":\"nobody\",\"msg_id\":1}\0"s,
        "{\"msg\":\"ping\",\"msg_id\":1,\"att\":4294967295}\0abc"s,
        std::string(100000, '[') + "\0"s,
        "{\"msg\":\"\xC3\x28\xFF\",\"msg_id\":1}\0"s,
    };
    for (const std::string& datagram : cases)
    {
        SCOPED_TRACE(datagram.substr(0, 40));
        EXPECT_EQ(JsonMsg::FromPacket(MakePacket(datagram), nullptr, nullptr), nullptr);
    }
}

// ------------------------------------------------------------------ stream

// Runs the bytes through a stream parser the way a connection does, piece by
// piece, and records what comes out: "name#msg_id" plus "+" and the
// attachment for every message, "error:<text>" for every error, "none" for a
// value that makes no message.
class StreamReader
{
public:
    void Feed(const std::string& piece)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(piece.data());
        size_t done = 0;
        while (done < piece.size())
        {
            ErrInfo err(ERR_HERE);
            const JSON::Value* value = nullptr;
            std::vector<uint8_t> attachment;
            const size_t used = m_parser.ConsumeUtf8Stream(bytes + done, piece.size() - done, err, value, attachment);
            ASSERT_GE(used, 1u);
            ASSERT_LE(used, piece.size() - done);
            done += used;
            if (!err.IsOk())
            {
                EXPECT_EQ(value, nullptr);
                EXPECT_EQ(std::string(err.GetMethod()).find("ConsumeUtf8Stream") != std::string::npos, true);
                events.push_back("error:" + WideToUtf8(err.GetText()));
                err.SetHandled();
                continue;
            }
            if (value == nullptr)
                continue;
            std::unique_ptr<JsonMsg> msg = JsonMsg::CreateFromJson(*value, nullptr, nullptr);
            if (msg == nullptr)
            {
                events.push_back("none");
                continue;
            }
            msg->SetAttachment(std::move(attachment));
            std::string event = WideToUtf8(msg->GetName()) + "#" + std::to_string(msg->GetMsgId());
            if (!msg->GetAttachment().empty())
                event += "+" + std::string(msg->GetAttachment().begin(), msg->GetAttachment().end());
            events.push_back(event);
        }
    }
    bool AtStart() const { return m_parser.IsAtMessageStart(); }

    std::vector<std::string> events;

private:
    Network::JsonMsgStreamParser m_parser;
};

std::string Frame(const JsonMsg& msg)
{
    Packet packet;
    EXPECT_TRUE(msg.ToPacket(packet, false).IsOk());
    return PacketBytes(packet);
}

// Several messages, one attachment holding NUL, 0xFF and a brace, one empty.
struct Stream
{
    std::string bytes;
    std::vector<std::string> events;
};

Stream MakeStream()
{
    Stream s;
    Network::JsonMsgPing ping;
    s.bytes += Frame(ping);
    s.events.push_back("ping#" + std::to_string(ping.GetMsgId()));

    JsonMsg withAtt(L"ok");
    const std::string payload = "\0\xFF\x00{x}\0"s;
    withAtt.SetAttachment(Vec(payload));
    s.bytes += Frame(withAtt);
    s.events.push_back("ok#" + std::to_string(withAtt.GetMsgId()) + "+" + payload);

    Network::JsonMsgError error;
    error.SetTxt(L"\u00fcber \u6f22");
    s.bytes += Frame(error);
    s.events.push_back("error#" + std::to_string(error.GetMsgId()));

    JsonMsg oneByte(L"ack");
    oneByte.SetAttachment({0xFF});
    s.bytes += Frame(oneByte);
    s.events.push_back("ack#" + std::to_string(oneByte.GetMsgId()) + "+\xFF");

    Network::JsonMsgIdle idle;
    s.bytes += Frame(idle);
    s.events.push_back("idle#" + std::to_string(idle.GetMsgId()));
    return s;
}

TEST(JsonFrameStream, OneCallDeliversOneMessage)
{
    const Stream s = MakeStream();
    Network::JsonMsgStreamParser parser;
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.bytes.data());
    size_t done = 0;
    size_t messages = 0;
    while (done < s.bytes.size())
    {
        ErrInfo err(ERR_HERE);
        const JSON::Value* value = nullptr;
        std::vector<uint8_t> attachment;
        done += parser.ConsumeUtf8Stream(bytes + done, s.bytes.size() - done, err, value, attachment);
        ASSERT_TRUE(err.IsOk());
        // Every call ends exactly with a message's last byte.
        ASSERT_NE(value, nullptr);
        ++messages;
    }
    EXPECT_EQ(messages, s.events.size());
    ErrInfo err(ERR_HERE);
    const JSON::Value* value = nullptr;
    std::vector<uint8_t> attachment;
    EXPECT_EQ(parser.ConsumeUtf8Stream(bytes, 0, err, value, attachment), 0u);
}

TEST(JsonFrameStream, EverySplitGivesTheSameMessages)
{
    const Stream s = MakeStream();
    for (size_t cut = 0; cut <= s.bytes.size(); ++cut)
    {
        StreamReader reader;
        reader.Feed(s.bytes.substr(0, cut));
        reader.Feed(s.bytes.substr(cut));
        ASSERT_EQ(reader.events, s.events) << "cut at " << cut;
        ASSERT_TRUE(reader.AtStart());
    }
    // Two cuts: every piece boundary pair, including empty middle pieces.
    for (size_t first = 0; first <= s.bytes.size(); first += 3)
    {
        for (size_t second = first; second <= s.bytes.size(); ++second)
        {
            StreamReader reader;
            reader.Feed(s.bytes.substr(0, first));
            reader.Feed(s.bytes.substr(first, second - first));
            reader.Feed(s.bytes.substr(second));
            ASSERT_EQ(reader.events, s.events) << "cuts at " << first << ", " << second;
        }
    }
    StreamReader byteByByte;
    for (char c : s.bytes)
        byteByByte.Feed(std::string(1, c));
    EXPECT_EQ(byteByByte.events, s.events);
}

// Bad input followed by a good message: the error (or the swallowed bytes)
// and then how the parser gets back in step.
TEST(JsonFrameStream, BadInputIsReportedAndTheStreamResynchronises)
{
    Network::JsonMsgPing next;
    const std::string good = Frame(next);
    const std::string ping = "ping#" + std::to_string(next.GetMsgId());
    const std::string parseError = "error:Parse error";

    struct Case
    {
        const char* what;
        std::string bytes;
        std::vector<std::string> events;
        bool atStart; // whether the parser is between messages afterwards
    };
    const Case cases[] = {
        {"not JSON", "hello\0"s, {parseError, ping}, true},
        {"object without closing brace", "{\"msg\":\"ping\",\"msg_id\":1\0"s, {parseError, ping}, true},
        {"empty text", "\0"s, {parseError, ping}, true},
        {"binary bytes after a terminator", "\xFF\x00"s, {parseError, ping}, true},
        {"invalid UTF-8", "\xC3\x28\xFE\0"s, {parseError, ping}, true},
        {"deep nesting", std::string(200000, '[') + "\0"s, {parseError, ping}, true},
        {"negative att",
         "{\"msg\":\"ping\",\"msg_id\":1,\"att\":-1}\0"s,
         {"error:Attachment size is less than 0", ping},
         true},
        {"missing msg", "{\"msg_id\":1}\0"s, {"none", ping}, true},
        {"unknown msg", "{\"msg\":\"zzz\",\"msg_id\":1}\0"s, {"none", ping}, true},
        {"array", "[1]\0"s, {"none", ping}, true},
        {"att zero", "{\"msg\":\"ping\",\"msg_id\":1,\"att\":0}\0"s, {"ping#1", ping}, true},
        {"att above int32 reads as none",
         "{\"msg\":\"ping\",\"msg_id\":1,\"att\":2147483648}\0"s,
         {"ping#1", ping},
         true},
        {"att as text", "{\"msg\":\"ping\",\"msg_id\":1,\"att\":\"3\"}\0"s, {"ping#1", ping}, true},
        // The announced bytes are taken whatever they are, the next message
        // included: the stream stays out of step until more bytes arrive.
        {"att larger than what follows", "{\"msg\":\"ping\",\"msg_id\":1,\"att\":1000}\0ab"s, {}, false},
        {"huge att", "{\"msg\":\"ping\",\"msg_id\":1,\"att\":2147483647}\0"s, {}, false},
        {"unterminated text", "{\"msg\":\"ping\""s, {parseError}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        StreamReader reader;
        reader.Feed(c.bytes);
        reader.Feed(good);
        EXPECT_EQ(reader.events, c.events);
        EXPECT_EQ(reader.AtStart(), c.atStart);
    }
}

TEST(JsonFrameStream, OutOfStepStreamRecoversAtTheNextParsableText)
{
    StreamReader reader;
    // Announces 3 bytes but sends 2: the first byte of the next text is taken
    // as attachment; the rest of that text reads as a lone JSON string (the
    // JSON reader stops after the first complete value), which is no message;
    // the text after it is read normally.
    Network::JsonMsgPing lost;
    Network::JsonMsgIdle kept;
    reader.Feed("{\"msg\":\"ping\",\"msg_id\":1,\"att\":3}\0ab"s + Frame(lost) + Frame(kept));
    EXPECT_EQ(reader.events,
              (std::vector<std::string>{"ping#1+ab{", "none", "idle#" + std::to_string(kept.GetMsgId())}));
}
} // namespace
