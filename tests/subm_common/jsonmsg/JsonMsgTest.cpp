/*
 * Checks the base message class and the common messages: how ids are numbered, which keys are
 * written, what optional members default to and how received JSON becomes an object of the right
 * class. CreateFromJson is at the centre: it resolves the common names itself, asks the factory
 * for other names, lets the new message read itself and answers any failure with null. CustomMsg
 * and CustomFactory play the part of a protocol built on top, and the factory records the names it
 * is asked for. The last part covers the log form, in which secret values are masked, against the
 * wire form, which keeps them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "net/SockAddr.h"
#include "jsonmsg/IJsonMsgFactory.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonMsgCommonDefs.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

namespace
{
using Network::JsonMsg;

using testsupport::ParsedJson;

// The text has no spaces and its keys are sorted, so tests can compare whole strings.
std::wstring SerializedText(const JsonMsg& msg)
{
    JSON::Value value;
    EXPECT_TRUE(msg.Serialize(value).IsOk());
    return value.ToString();
}

// A protocol message with a required member of its own, and a factory that
// knows it and also claims the common name "error".
class CustomMsg : public JsonMsg
{
public:
    CustomMsg() : JsonMsg(L"custom") {}
    ErrInfo Deserialize(const JSON::Value& value) override
    {
        // The base part goes first because it reads the id and the other shared members; if it
        // fails, its error is passed on unchanged.
        ErrInfo base = JsonMsg::Deserialize(value);
        if (!base.IsOk())
            return base;
        ErrInfo err(ERR_HERE);
        // The mere presence of "fail" refuses the object, whatever its value. This refusal is a
        // returned error, as opposed to the exception a missing or mistyped member raises, and
        // callers of CreateFromJson must get null for both.
        if (value.FindItem(L"fail") != nullptr)
            err.SetError(std::wstring(L"custom refused")).SetHandled();
        return err;
    }
};

// It would answer "error" and "metrics" with a CustomMsg, so a test can tell from the resulting
// class or from the recorded names whether it was consulted for them.
class CustomFactory : public Network::IJsonMsgFactory
{
public:
    std::unique_ptr<JsonMsg> Create(const std::wstring& name) override
    {
        // Recorded before the name is judged, so names that get no message are listed as well.
        asked.push_back(name);
        if (name == L"custom" || name == L"error" || name == L"metrics")
            return std::make_unique<CustomMsg>();
        return nullptr;
    }
    std::vector<std::wstring> asked;
};

TEST(JsonMsgId, CounterSkipsZeroOnWrap)
{
    // A counter of its own makes the numbers exact; the one used by constructors moves on with
    // each message made in the program.
    std::atomic<uint32_t> counter{1};
    EXPECT_EQ(JsonMsg::TakeMsgId(counter), 1u);
    EXPECT_EQ(JsonMsg::TakeMsgId(counter), 2u);

    // The sequence must be 4294967294, 4294967295, 1, 2. Zero is skipped because an "ack_msg_id"
    // of 0 means that no message is answered, so no message may carry it as its id.
    counter = 0xFFFFFFFEu;
    EXPECT_EQ(JsonMsg::TakeMsgId(counter), 0xFFFFFFFEu);
    EXPECT_EQ(JsonMsg::TakeMsgId(counter), 0xFFFFFFFFu);
    EXPECT_EQ(JsonMsg::TakeMsgId(counter), 1u);
    EXPECT_EQ(JsonMsg::TakeMsgId(counter), 2u);
}

TEST(JsonMsgId, ConstructionsTakeConsecutiveIds)
{
    // The ids are compared only with each other, since the shared counter has an unknown start
    // here. No other message may be constructed between these three lines.
    Network::JsonMsgPing first;
    Network::JsonMsgOk second(first.GetMsgId());
    JsonMsg third(L"x");
    EXPECT_NE(first.GetMsgId(), 0u);
    EXPECT_EQ(second.GetMsgId(), first.GetMsgId() + 1);
    EXPECT_EQ(third.GetMsgId(), first.GetMsgId() + 2);
    EXPECT_EQ(second.GetAckMsgId(), first.GetMsgId());
}

TEST(JsonMsgSerialize, BaseKeysOnlyWhenSet)
{
    Network::JsonMsgPing ping;
    ping.SetMsgId(17);
    EXPECT_EQ(SerializedText(ping), L"{\"msg\":\"ping\",\"msg_id\":17}");
    // The length confirms that nothing is added around the text: 26 characters, counting braces
    // and quotes.
    EXPECT_EQ(SerializedText(ping).size(), 26u);

    JsonMsg full(L"name");
    full.SetMsgId(4);
    full.SetReq(true);
    full.SetAckMsgId(9);
    // One more than 32 bits can hold, to show that "att" is written in 64 bits. The reader is
    // narrower and takes this same value as 0. "req" is written as the number 1, not as true.
    full.SetAtt(0x100000000ull);
    EXPECT_EQ(SerializedText(full), L"{\"ack_msg_id\":9,\"att\":4294967296,\"msg\":\"name\",\"msg_id\":4,\"req\":1}");
}

TEST(JsonMsgSerialize, CommonMessagesWriteTheirKeys)
{
    // Zeros are written here, unlike the optional base keys, because the reader requires all three
    // members of "attach".
    Network::JsonMsgAtt att;
    att.SetMsgId(3);
    EXPECT_EQ(SerializedText(att), L"{\"leader_id\":0,\"msg\":\"attach\",\"msg_id\":3,\"seg_count\":0,\"seg_number\":0}");

    Network::JsonMsgError error;
    error.SetMsgId(8);
    error.SetAckMsgId(2);
    error.SetCode(7);
    error.SetTxt(L"busy");
    EXPECT_EQ(SerializedText(error), L"{\"ack_msg_id\":2,\"code\":7,\"msg\":\"error\",\"msg_id\":8,\"txt\":\"busy\"}");

    // No factory is passed: the common messages can be read without one.
    std::unique_ptr<JsonMsg> back = JsonMsg::CreateFromJson(ParsedJson(SerializedText(error)), nullptr, nullptr);
    auto* read = dynamic_cast<Network::JsonMsgError*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCode(), 7u);
    EXPECT_EQ(read->GetTxt(), L"busy");
    EXPECT_EQ(read->GetAckMsgId(), 2u);
    EXPECT_EQ(SerializedText(*read), SerializedText(error));

    EXPECT_EQ(Network::JsonMsgAck().GetAckMsgId(), 0u);
    EXPECT_EQ(Network::JsonMsgAck(12).GetAckMsgId(), 12u);
}

TEST(JsonMsgDeserialize, OptionalMembersDefaultToZero)
{
    struct Case
    {
        const wchar_t* json;
        uint32_t ackMsgId;
        // Wider than the largest value the reader accepts, so a result that was not cut to 32 bits
        // would be noticed.
        uint64_t att;
    };
    // For "ack_msg_id" and "att", a wrong type, a negative number, a fraction or a value above
    // 4294967295 reads as 0 and the message is still delivered. The required "msg_id" is stricter:
    // the same mistakes there cost the whole message.
    const Case cases[] = {
        {L"{\"msg\":\"ok\",\"msg_id\":1}", 0, 0},
        {L"{\"msg\":\"ok\",\"msg_id\":1,\"ack_msg_id\":5,\"att\":7}", 5, 7},
        {L"{\"msg\":\"ok\",\"msg_id\":1,\"att\":-5}", 0, 0},
        {L"{\"msg\":\"ok\",\"msg_id\":1,\"att\":4294967296}", 0, 0},
        {L"{\"msg\":\"ok\",\"msg_id\":1,\"att\":4294967295}", 0, 4294967295u},
        {L"{\"msg\":\"ok\",\"msg_id\":1,\"att\":\"12\"}", 0, 0},
        {L"{\"msg\":\"ok\",\"msg_id\":1,\"ack_msg_id\":-1,\"att\":1.5}", 0, 0},
        {L"{\"msg\":\"ok\",\"msg_id\":1,\"ack_msg_id\":\"3\",\"req\":1}", 0, 0},
    };
    for (const Case& c : cases)
    {
        // Narrows the wide text character by character, which works because the cases are plain
        // ASCII.
        SCOPED_TRACE(std::string(c.json, c.json + std::wcslen(c.json)));
        std::unique_ptr<JsonMsg> msg = JsonMsg::CreateFromJson(ParsedJson(c.json), nullptr, nullptr);
        ASSERT_NE(dynamic_cast<Network::JsonMsgOk*>(msg.get()), nullptr);
        EXPECT_EQ(msg->GetMsgId(), 1u);
        EXPECT_EQ(msg->GetAckMsgId(), c.ackMsgId);
        EXPECT_EQ(msg->GetAtt(), c.att);
        // "req" is never taken from the wire.
        EXPECT_FALSE(msg->GetReq());
    }
}

TEST(JsonMsgCreate, CommonNamesMakeTheirClasses)
{
    CustomFactory factory;
    auto make = [&](const wchar_t* json) { return JsonMsg::CreateFromJson(ParsedJson(json), &factory, nullptr); };

    // The temporary unique_ptr lives until the end of the full expression, so the raw pointer is
    // still valid for the cast and the comparison.
    EXPECT_NE(dynamic_cast<Network::JsonMsgIdle*>(make(L"{\"msg\":\"idle\",\"msg_id\":1}").get()), nullptr);
    EXPECT_NE(dynamic_cast<Network::JsonMsgPing*>(make(L"{\"msg\":\"ping\",\"msg_id\":1}").get()), nullptr);
    EXPECT_NE(dynamic_cast<Network::JsonMsgAck*>(make(L"{\"msg\":\"ack\",\"msg_id\":1}").get()), nullptr);
    EXPECT_NE(dynamic_cast<Network::JsonMsgOk*>(make(L"{\"msg\":\"ok\",\"msg_id\":1}").get()), nullptr);
    // The factory claims "error" too; the common class wins and the factory
    // is not asked.
    EXPECT_NE(
        dynamic_cast<Network::JsonMsgError*>(make(L"{\"msg\":\"error\",\"msg_id\":1,\"code\":1,\"txt\":\"\"}").get()),
        nullptr);
    // Kept in a variable because att points into it and is used in the lines that follow.
    std::unique_ptr<JsonMsg> seg = make(L"{\"msg\":\"attach\",\"msg_id\":1,\"leader_id\":4,\"seg_count\":3,"
                                        L"\"seg_number\":2}");
    auto* att = dynamic_cast<Network::JsonMsgAtt*>(seg.get());
    ASSERT_NE(att, nullptr);
    EXPECT_EQ(att->GetLeaderId(), 4u);
    EXPECT_EQ(att->GetSegCount(), 3u);
    EXPECT_EQ(att->GetSegNumber(), 2u);
    // "metrics" gives no message although the factory would make one; the list checked at the end
    // shows that the factory was not even asked.
    EXPECT_EQ(make(L"{\"msg\":\"metrics\",\"msg_id\":1}"), nullptr);

    EXPECT_NE(dynamic_cast<CustomMsg*>(make(L"{\"msg\":\"custom\",\"msg_id\":1}").get()), nullptr);
    // Names respect case, so "Ping" is not the common "ping". It goes to the factory, which does
    // not know it either.
    EXPECT_EQ(make(L"{\"msg\":\"Ping\",\"msg_id\":1}"), nullptr);
    // Just the two names that are not common ones arrived, in the order of the calls.
    EXPECT_EQ(factory.asked, (std::vector<std::wstring>{L"custom", L"Ping"}));
}

TEST(JsonMsgCreate, SenderIsCopiedWhenGiven)
{
    const Network::SockAddr sender(L"127.0.0.1", 4000);
    const JSON::Value value = ParsedJson(L"{\"msg\":\"ping\",\"msg_id\":6}");
    std::unique_ptr<JsonMsg> with = JsonMsg::CreateFromJson(value, nullptr, &sender);
    // The same value is read twice, so the sender is the one thing that differs between the two
    // messages.
    std::unique_ptr<JsonMsg> without = JsonMsg::CreateFromJson(value, nullptr, nullptr);
    ASSERT_NE(with, nullptr);
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(with->GetSender(), sender);
    EXPECT_EQ(with->GetMsgId(), 6u);
    EXPECT_FALSE(without->GetSender().IsSet());
}

// Objects that are no message, or whose members do not read: no message and
// no exception, with and without a factory.
TEST(JsonMsgCreate, BadObjectsGiveNoMessage)
{
    // The list moves from values that are no object, through missing or unusable names and ids, to
    // known messages with a bad member. The last entry is refused by CustomMsg itself when the
    // factory is given, and is an unknown name without it.
    const wchar_t* const cases[] = {
        L"[1,2]",
        L"42",
        L"\"ping\"",
        L"{}",
        L"{\"msg_id\":1}",
        L"{\"msg\":\"\",\"msg_id\":1}",
        L"{\"msg\":5,\"msg_id\":1}",
        L"{\"msg\":null,\"msg_id\":1}",
        L"{\"msg\":\"ping\"}",
        L"{\"msg\":\"ping\",\"msg_id\":-1}",
        L"{\"msg\":\"ping\",\"msg_id\":\"1\"}",
        L"{\"msg\":\"ping\",\"msg_id\":4294967296}",
        L"{\"msg\":\"attach\",\"msg_id\":1,\"leader_id\":4,\"seg_count\":3}",
        L"{\"msg\":\"attach\",\"msg_id\":1,\"leader_id\":4,\"seg_count\":\"3\",\"seg_number\":0}",
        L"{\"msg\":\"error\",\"msg_id\":1,\"code\":7}",
        L"{\"msg\":\"error\",\"msg_id\":1,\"code\":7,\"txt\":3}",
        L"{\"msg\":\"error\",\"msg_id\":1,\"code\":-7,\"txt\":\"x\"}",
        L"{\"msg\":\"unknown\",\"msg_id\":1}",
        L"{\"msg\":\"custom\",\"msg_id\":1,\"fail\":1}",
    };
    CustomFactory factory;
    for (const wchar_t* json : cases)
    {
        SCOPED_TRACE(std::string(json, json + std::wcslen(json)));
        const JSON::Value value = ParsedJson(json);
        EXPECT_EQ(JsonMsg::CreateFromJson(value, &factory, nullptr), nullptr);
        EXPECT_EQ(JsonMsg::CreateFromJson(value, nullptr, nullptr), nullptr);
    }
    // A default-constructed value, which no JSON text produced, must be turned down in the same
    // way.
    EXPECT_EQ(JsonMsg::CreateFromJson(JSON::Value(), nullptr, nullptr), nullptr);
}
} // namespace

namespace
{
// A message that carries a password at the top, a nested secret inside an
// array of objects, and a harmless key that merely contains the word.
class SecretMsg : public JsonMsg
{
public:
    SecretMsg() : JsonMsg(L"secret") {}
    ErrInfo Serialize(JSON::Value& value) const override
    {
        // The base keys are written first, and the members below are then added to the same
        // object.
        ErrInfo base = JsonMsg::Serialize(value);
        if (!base.IsOk())
            return base;
        value.Item(L"Password").SetString(L"hunter2");
        value.Item(L"PasswordHint").SetString(L"pet");
        JSON::Value& list = value.Item(L"lines");
        list.MakeArray();
        // Both elements are created as objects up front, so that members can be set on them
        // directly.
        list.ResizeArray(2, JSON::Value::kObject);
        list.Element(0).Item(L"sip-pwd").SetString(L"s1p-secret");
        list.Element(0).Item(L"user").SetString(L"alice");
        // A secret stored as a number, to show that masking does not depend on the value being a
        // text.
        list.Element(1).Item(L"sip-pwd").SetUInt32(12345);
        return base;
    }

protected:
    // Whole keys are compared, so "PasswordHint" is not a secret. Only the key is passed in,
    // without its path, which is why "sip-pwd" is recognised inside the array too.
    bool IsSecretKey(std::wstring_view key) const override { return key == L"Password" || key == L"sip-pwd"; }
};
} // namespace

TEST(JsonMsgLogText, SecretsAreMaskedAtEveryDepthAndOnlyInTheLogForm)
{
    SecretMsg msg;
    const std::wstring log = msg.ToLogString();
    // Searches the entire log text, so a secret that leaked anywhere, even under another key,
    // would be found.
    for (const wchar_t* secret : {L"hunter2", L"s1p-secret", L"12345"})
        EXPECT_EQ(log.find(secret), std::wstring::npos) << std::wstring(secret);
    // The log form must still parse as JSON. The checks below then show that the masked keys stay
    // in place and the other values are untouched.
    JSON::Value logged = ParsedJson(log);
    EXPECT_EQ(logged.GetItem(L"Password").GetString(), L"***");
    EXPECT_EQ(logged.GetItem(L"PasswordHint").GetString(), L"pet");
    EXPECT_EQ(logged.GetItem(L"lines").GetElement(0).GetItem(L"sip-pwd").GetString(), L"***");
    EXPECT_EQ(logged.GetItem(L"lines").GetElement(0).GetItem(L"user").GetString(), L"alice");
    // The number has become the text "***", so the log form changes the type as well as the value.
    EXPECT_EQ(logged.GetItem(L"lines").GetElement(1).GetItem(L"sip-pwd").GetString(), L"***");

    // The wire form keeps the values.
    std::wstring wire;
    // Masking must work on a separate copy or text: after ToLogString the same message still has
    // to send the real password.
    ASSERT_TRUE(msg.ToString(wire).IsOk());
    EXPECT_NE(wire.find(L"hunter2"), std::wstring::npos);

    // A message without secrets logs its text unchanged.
    Network::JsonMsgAck ack;
    std::wstring plain;
    ASSERT_TRUE(ack.ToString(plain).IsOk());
    EXPECT_EQ(ack.ToLogString(), plain);
}
