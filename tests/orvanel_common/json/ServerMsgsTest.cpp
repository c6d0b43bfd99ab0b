// The server control messages of the client's peers and front panels, their
// registry base and the factory: wire forms in both directions, the lenient
// readers and the few refusals, copies, secrets in the log form, and the
// factory's table.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <typeinfo>

#include "json/AudioMsgs.h"
#include "json/EasySerializableMsgBase.h"
#include "json/FrontPanelMsgs.h"
#include "json/JsonException.h"
#include "core/StringConvert.h"
#include "json/JsonMsgFactory.h"
#include "json/JsonMsgRestNotificationsReady.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "jsonmsg/JsonMsgCommonDefs.h"
#include "ParsedJson.h"

namespace Network::Orvanel
{
namespace
{
using testsupport::ParsedJson;

// Writes the message into a new value, so no key of an earlier write can linger. The check is an
// EXPECT because gtest's fatal ASSERT needs a function returning void; after a failure the caller
// still gets whatever was written.
JSON::Value Written(const Network::JsonMsg& msg)
{
    JSON::Value value;
    EXPECT_TRUE(msg.Serialize(value).IsOk());
    return value;
}

// A registry message of every kind, with a key registered twice.
class AllKindsMsg : public EasySerializableMsgBase
{
public:
    // The base is constructed before the members below, so when it receives this list they do not
    // exist yet: it may only bind to them, not read them. Their own initializers run afterwards.
    // Six entries with "u8" given twice leave five distinct keys.
    AllKindsMsg()
        : EasySerializableMsgBase(L"all-kinds", {{L"text", Text},
                                                 {L"u8", U8},
                                                 {L"u16", U16},
                                                 {L"i32", I32},
                                                 {L"num", Num},
                                                 {L"u8", Other}}) // the first registration counts
    {
    }
    std::wstring Text;
    std::uint8_t U8 = 0;
    std::uint16_t U16 = 0;
    std::int32_t I32 = 0;
    // The explicit std::int32_t starts the field on its integer side; a read can switch it to
    // float and back.
    IntOrFloat Num = std::int32_t{0};
    // Competes with U8 for the key "u8" and must keep this 0 when U8 is filled.
    std::uint8_t Other = 0;
};

TEST(EasySerializableMsgBaseTest, EachKindReadsAndWritesByItsRule)
{
    // One object serves both reads, so the second also shows that Num can change from float to
    // integer.
    AllKindsMsg msg;
    EXPECT_EQ(msg.FieldCount(), 5u);
    // The three integers are too wide for their members on purpose: 300 is 256 + 44, 70000 is
    // 65536 + 4464, and 4294967295 has all 32 bits set, which is -1 as a signed number. 2.5 is
    // exact in binary, so the float comparison needs no tolerance.
    ASSERT_TRUE(msg.Deserialize(ParsedJson(
                                    LR"({"msg_id":5,"text":"abc","u8":300,"u16":70000,"i32":4294967295,"num":2.5})"))
                    .IsOk());
    EXPECT_EQ(msg.Text, L"abc");
    EXPECT_EQ(msg.U8, 44) << "the low 8 bits of 300";
    EXPECT_EQ(msg.U16, 70000 - 65536);
    EXPECT_EQ(msg.I32, -1);
    EXPECT_EQ(msg.Num, EasySerializableMsgBase::IntOrFloat(2.5f));
    EXPECT_EQ(msg.Other, 0) << "a second registration of a key is ignored";

    // Writing starts from the stored members, not the text read: "u8" goes out as the narrowed 44,
    // while the -1 in I32 goes out as its unsigned pattern 4294967295.
    const JSON::Value out = Written(msg);
    EXPECT_EQ(out.GetItem(L"msg").GetString(), L"all-kinds");
    EXPECT_EQ(out.GetItem(L"i32").GetInt64(), 4294967295LL);
    EXPECT_EQ(out.GetItem(L"u8").GetInt64(), 44);
    EXPECT_EQ(out.GetItem(L"num").GetType(), JSON::Value::kDouble);
    EXPECT_DOUBLE_EQ(out.GetItem(L"num").GetDouble(), 2.5);

    ASSERT_TRUE(msg.Deserialize(ParsedJson(LR"({"msg_id":6,"num":7})")).IsOk());
    EXPECT_EQ(msg.Num, EasySerializableMsgBase::IntOrFloat(std::int32_t{7}));
    EXPECT_EQ(Written(msg).GetItem(L"num").GetType(), JSON::Value::kInteger);
}

TEST(EasySerializableMsgBaseTest, MissingOrUnusableKeysClearKindsZeroToThreeAndKeepKindFour)
{
    // Every member starts away from its cleared value, so a field the reader skipped would show up
    // as 9 or "old".
    AllKindsMsg msg;
    msg.Text = L"old";
    msg.U8 = 9;
    msg.U16 = 9;
    msg.I32 = 9;
    msg.Num = 1.5f;
    // Four keys are missing and "num" is present with the wrong type. The read still succeeds:
    // only the members tell that something was unusable.
    ASSERT_TRUE(msg.Deserialize(ParsedJson(LR"({"msg_id":1,"num":"x"})")).IsOk());
    EXPECT_EQ(msg.Text, L"");
    EXPECT_EQ(msg.U8, 0);
    EXPECT_EQ(msg.U16, 0);
    EXPECT_EQ(msg.I32, 0);
    EXPECT_EQ(msg.Num, EasySerializableMsgBase::IntOrFloat(1.5f)) << "a text leaves kind 4 as it was";

    // The "i32" reader takes unsigned 32-bit integers only. So -1 is refused although 4294967295
    // reads as -1, 4294967296 is one past the range, and 1.0 fails by its type despite its whole
    // value. Each row leaves the other key out or unusable too, which is why both members are
    // expected to be cleared every time.
    for (const wchar_t* text : {LR"({"msg_id":1,"i32":-1})", LR"({"msg_id":1,"i32":4294967296})",
                                LR"({"msg_id":1,"i32":1.0})", LR"({"msg_id":1,"i32":true})",
                                LR"({"msg_id":1,"i32":[1]})", LR"({"msg_id":1,"text":7})"})
    {
        // Set again for each text, since the previous read left both members cleared.
        msg.I32 = 9;
        msg.Text = L"old";
        ASSERT_TRUE(msg.Deserialize(ParsedJson(text)).IsOk()) << text;
        EXPECT_EQ(msg.I32, 0) << text;
        EXPECT_EQ(msg.Text, L"") << text;
    }
}

TEST(EasySerializableMsgBaseTest, RefusesAMissingMsgIdAndAnOversizedKindFourInteger)
{
    // Unlike an unusable field, a missing or non-numeric "msg_id" raises instead of clearing
    // something, so callers that read directly must expect an exception.
    AllKindsMsg msg;
    EXPECT_THROW((void)msg.Deserialize(ParsedJson(LR"({"i32":1})")), JSON::Exception);
    EXPECT_THROW((void)msg.Deserialize(ParsedJson(LR"({"msg_id":"1"})")), JSON::Exception);
    msg.Num = 1.5f;
    // 2147483648 is one more than the largest signed 32-bit integer. Here the range error raises,
    // where "i32" would be cleared silently.
    EXPECT_THROW((void)msg.Deserialize(ParsedJson(LR"({"msg_id":1,"num":2147483648})")), JSON::Exception);
    EXPECT_EQ(msg.Num, EasySerializableMsgBase::IntOrFloat(1.5f)) << "a refused integer is never taken";
    // The smallest 32-bit integer is one: taken as it is.
    EXPECT_TRUE(msg.Deserialize(ParsedJson(LR"({"msg_id":1,"num":-2147483648})")).IsOk());
    // Spelled as a subtraction because 2147483648 does not fit an int before the minus sign is
    // applied.
    EXPECT_EQ(msg.Num, EasySerializableMsgBase::IntOrFloat(std::int32_t{-2147483647 - 1}));
    // Kind four writes negative integers with their sign, in contrast to "i32", which writes the
    // unsigned pattern.
    EXPECT_EQ(Written(msg).GetItem(L"num").GetInt64(), -2147483648LL);
}

// The registry ties keys to members of one particular object, so a copy must end up tied to its
// own members. If it kept the source's ties, it would write the source's values and read into the
// source.
TEST(EasySerializableMsgBaseTest, ACopyReadsAndWritesItsOwnMembers)
{
    auto source = std::make_unique<JsonMsgScreen>();
    source->Width = 128;
    JsonMsgScreen copy(*source);
    // Changing the source after the copy, and destroying it below, separates the two objects: a
    // copy still tied to the source could not reliably write 128.
    source->Width = 5;
    // Built first and assigned afterwards, so that assignment is exercised and not copy
    // construction again.
    JsonMsgScreen assigned;
    assigned = copy;
    source.reset();

    EXPECT_EQ(Written(copy).GetItem(L"width").GetInt64(), 128);
    ASSERT_TRUE(copy.Deserialize(ParsedJson(LR"({"msg_id":1,"width":64})")).IsOk());
    EXPECT_EQ(copy.Width, 64);
    EXPECT_EQ(assigned.Width, 128) << "reading the copy changes only the copy";
    EXPECT_EQ(Written(assigned).GetItem(L"width").GetInt64(), 128);

    JsonMsgScreen moved(std::move(assigned));
    // Set after the move, so the 3 can reach the output only if the new object writes its own
    // member.
    moved.Height = 3;
    EXPECT_EQ(Written(moved).GetItem(L"height").GetInt64(), 3);
}

TEST(FrontPanelMsgsTest, ScreenReadsItsRegionAndDeviceId)
{
    JsonMsgScreen screen;
    // A leftover value that the first read, which has no "device_id", has to remove.
    screen.DeviceId = L"old";
    ASSERT_TRUE(screen.Deserialize(ParsedJson(LR"({"msg_id":1,"width":128,"x":-1})")).IsOk());
    EXPECT_EQ(screen.Width, 128);
    EXPECT_EQ(screen.X, 0) << "a negative number is not an unsigned 32-bit number";
    EXPECT_FALSE(screen.DeviceId.has_value());
    // An absent optional leaves the key out altogether instead of writing null or an empty text.
    EXPECT_EQ(Written(screen).FindItem(L"device_id"), nullptr);

    ASSERT_TRUE(screen.Deserialize(ParsedJson(LR"({"msg_id":1,"screen_id":2,"device_id":"dev-7"})")).IsOk());
    EXPECT_EQ(screen.ScreenId, 2);
    EXPECT_EQ(screen.DeviceId, L"dev-7");
    EXPECT_EQ(Written(screen).GetItem(L"device_id").GetString(), L"dev-7");
}

// Reading and writing "btn_id" are not mirror images. The reader takes signed 32-bit numbers, so
// -2 is kept and 4294967294 becomes 0; the writer sends -2 as 4294967294, that is 2^32 - 2.
// Changing either side alters what peers receive.
TEST(FrontPanelMsgsTest, ButtonIdsReadSignedAndNegativeIdsTravelAsUnsignedPatterns)
{
    struct Case
    {
        const wchar_t* text;
        std::int32_t btnId;
    };
    for (const Case& c : {Case{LR"({"msg_id":1,"btn_id":-2})", -2}, Case{LR"({"msg_id":1,"btn_id":4294967294})", 0},
                          Case{LR"({"msg_id":1,"btn_id":3000})", 3000}, Case{LR"({"msg_id":1,"btn_id":"3"})", 0},
                          Case{LR"({"msg_id":1})", 0}})
    {
        JsonMsgButtonEvent btn;
        // Neither a default nor an expected result, so each outcome, 0 included, must come from
        // the read.
        btn.BtnId = 99;
        ASSERT_TRUE(btn.Deserialize(ParsedJson(c.text)).IsOk()) << c.text;
        EXPECT_EQ(btn.BtnId, c.btnId) << c.text;
    }

    JsonMsgButtonEvent btn;
    btn.BtnId = -2;
    btn.DirectionId = 1;
    btn.Action = -1;
    // Present but empty, which differs from an absent id: the writer tests for presence, not for
    // length.
    btn.DeviceId = L"";
    const JSON::Value out = Written(btn);
    EXPECT_EQ(out.GetItem(L"btn_id").GetInt64(), 4294967294LL);
    EXPECT_EQ(out.GetItem(L"action").GetInt64(), 4294967295LL);
    EXPECT_EQ(out.GetItem(L"direction_id").GetInt64(), 1);
    ASSERT_NE(out.FindItem(L"device_id"), nullptr) << "an empty device id is still written";
    JsonMsgButtonEvent back;
    // Feeds the written value straight back: 4294967294 exceeds the signed range, so the id is
    // lost, while the positive direction survives.
    ASSERT_TRUE(back.Deserialize(out).IsOk());
    EXPECT_EQ(back.BtnId, 0) << "the wire form peers rely on: a negative id reads back as 0";
    EXPECT_EQ(back.DirectionId, 1);
}

TEST(FrontPanelMsgsTest, LedKeepsTheLowBitsOfItsColours)
{
    JsonMsgLed led;
    led.Green = 7;
    // 511 is 256 + 255, so its low 8 bits are 255; clamping would give the same here, but the
    // masking rule matches 300 becoming 44 above. "green" is missing and must replace the 7 with
    // 0.
    ASSERT_TRUE(led.Deserialize(ParsedJson(LR"({"msg_id":1,"led_id":3,"red":511,"blue":16})")).IsOk());
    EXPECT_EQ(led.LedId, 3);
    EXPECT_EQ(led.Red, 255);
    EXPECT_EQ(led.Green, 0);
    EXPECT_EQ(led.Blue, 16);
    EXPECT_EQ(Written(led).GetItem(L"red").GetInt64(), 255);
}

TEST(AudioMsgsTest, ANewAudioLoginWritesItsDefaults)
{
    // Nothing is set, yet all keys checked here are written: defaults are sent explicitly, even an
    // empty "StreamId".
    const JSON::Value out = Written(JsonMsgAudioLogin());
    EXPECT_EQ(out.GetItem(L"msg").GetString(), L"audio-login");
    EXPECT_EQ(out.GetItem(L"StreamId").GetString(), L"");
    EXPECT_EQ(out.GetItem(L"Channels").GetInt64(), 1);
    EXPECT_EQ(out.GetItem(L"OverriddenRecvDelay").GetInt64(), 0);
    EXPECT_EQ(out.GetItem(L"OverriddenRecvDelayMax").GetInt64(), 0);

    JsonMsgAudioLogin login;
    login.OverriddenRecvDelay = -1;
    EXPECT_EQ(Written(login).GetItem(L"OverriddenRecvDelay").GetInt64(), 4294967295LL);
    // Differs from the default of 1, so keeping the current count can be told apart from falling
    // back to the default.
    login.Channels = 4;
    // Two rules for unusable numbers meet in one read: "Channels" keeps its value, while
    // "OverriddenRecvDelay" becomes 0. The latter also shows that the 4294967295 written for -1
    // does not read back as -1.
    ASSERT_TRUE(login.Deserialize(ParsedJson(LR"({"msg_id":1,"Channels":-1,"OverriddenRecvDelay":4294967295,
                                            "StreamId":"s","OverriddenRecvDelayMax":30})"))
                    .IsOk());
    EXPECT_EQ(login.Channels, 4u) << "an unusable count keeps the current one";
    EXPECT_EQ(login.OverriddenRecvDelay, 0);
    EXPECT_EQ(login.OverriddenRecvDelayMax, 30);
    EXPECT_EQ(login.StreamId, L"s");
}

TEST(AudioMsgsTest, TheLogFormOfBothLoginsHidesTheSessionId)
{
    JsonMsgAudioLogin audio;
    audio.StreamId = L"session-secret-123";
    JsonMsgVuLogin vu;
    vu.StreamId = L"session-secret-123";
    // The casts give both pointers the one type that a braced list in a range-for needs, and make
    // the calls go through the base class.
    for (const Network::JsonMsg* msg : {static_cast<const Network::JsonMsg*>(&audio),
                                        static_cast<const Network::JsonMsg*>(&vu)})
    {
        const std::wstring text = msg->ToLogString();
        EXPECT_EQ(text.find(L"session-secret-123"), std::wstring::npos) << text;
        // The key must stay in the log with a masked value; dropping it entirely would pass the
        // check above but fail here.
        EXPECT_NE(text.find(L"\"StreamId\":\"***\""), std::wstring::npos) << text;
        std::wstring plain;
        ASSERT_TRUE(msg->ToString(plain).IsOk());
        EXPECT_NE(plain.find(L"session-secret-123"), std::wstring::npos) << "the wire keeps it";
    }
}

TEST(AudioMsgsTest, AudioConnectReadsItsSetUpLeniently)
{
    JsonMsgAudioConnect connect;
    EXPECT_EQ(connect.Channels, 1u) << "a message without \"Channels\" carries one channel";
    // Both parts are set away from their defaults, so the comparison after the read proves that
    // the whole structure is reset.
    connect.StretchBufParams.type = ::Orvanel::Core::StretchBufferType::DD;
    connect.StretchBufParams.args = L"old";
    ASSERT_TRUE(connect.Deserialize(ParsedJson(LR"({"msg_id":1,"RecvDelayMax":200,"RecvDelay":60,
                                             "SamplingRate":48000})"))
                    .IsOk());
    EXPECT_EQ(connect.RecvDelayMax, 200);
    EXPECT_EQ(connect.RecvDelay, 60);
    EXPECT_EQ(connect.SamplingRate, 48000);
    EXPECT_EQ(connect.Channels, 1u);
    // A missing packet length reads as 10, not 0.
    EXPECT_EQ(connect.RtpAudioPacketLengthMs, 10);
    EXPECT_EQ(connect.StretchBufParams, ::Orvanel::Core::StretchBufferParams()) << "reset when missing";

    // A text in "SamplingRate" replaces the earlier 48000 with 0, and an object holding only
    // "Args" is enough for the stretch parameters.
    ASSERT_TRUE(connect.Deserialize(ParsedJson(LR"({"msg_id":1,"Channels":2,"RtpAudioPacketLengthMs":20,
                                             "SamplingRate":"fast","StretchBufParams":{"Args":"a=1"}})"))
                    .IsOk());
    EXPECT_EQ(connect.Channels, 2u);
    EXPECT_EQ(connect.RtpAudioPacketLengthMs, 20);
    EXPECT_EQ(connect.SamplingRate, 0);
    EXPECT_EQ(connect.StretchBufParams.args, L"a=1");
    // Both values have the wrong type and the read still succeeds. "Channels" keeps the 2 of the
    // previous read, not the default 1.
    ASSERT_TRUE(connect.Deserialize(ParsedJson(LR"({"msg_id":1,"Channels":"two","StretchBufParams":7})")).IsOk());
    EXPECT_EQ(connect.Channels, 2u);

    // All six keys are expected even though the last text held only two of them, both unusable.
    const JSON::Value out = Written(connect);
    for (const wchar_t* key : {L"RecvDelayMax", L"RecvDelay", L"SamplingRate", L"Channels",
                               L"RtpAudioPacketLengthMs", L"StretchBufParams"})
        EXPECT_NE(out.FindItem(key), nullptr) << key;
    EXPECT_EQ(out.GetItem(L"StretchBufParams").GetType(), JSON::Value::kObject);
}

TEST(JsonMsgFactoryTest, CreatesTheClassesOfItsTableByExactName)
{
    JsonMsgFactory& factory = JsonMsgFactory::Instance();
    struct Row
    {
        const wchar_t* name;
        // A reference, because std::type_info cannot be copied; typeid results live until the
        // program ends.
        const std::type_info& type;
    };
    for (const Row& row : {Row{L"audio-login", typeid(JsonMsgAudioLogin)}, Row{L"vu-login", typeid(JsonMsgVuLogin)},
                           Row{L"audio-connect", typeid(JsonMsgAudioConnect)},
                           Row{L"btn", typeid(JsonMsgButtonEvent)}, Row{L"screen", typeid(JsonMsgScreen)},
                           Row{L"led", typeid(JsonMsgLed)},
                           Row{L"rest-notifications-ready", typeid(JsonMsgRestNotificationsReady)}})
    {
        const std::unique_ptr<Network::JsonMsg> msg = factory.Create(row.name);
        ASSERT_NE(msg, nullptr) << row.name;
        // Dereferencing makes typeid report the class actually created, not the JsonMsg base of
        // the pointer.
        EXPECT_EQ(typeid(*msg), row.type) << row.name;
        EXPECT_EQ(msg->GetName(), row.name);
    }
    // The lookup folds no case and trims no spaces, and an unknown name gives null instead of
    // raising.
    for (const wchar_t* name : {L"Btn", L"btn ", L"", L"error", L"idle", L"no-such-message"})
        EXPECT_EQ(factory.Create(name), nullptr) << name;
}

TEST(JsonMsgFactoryTest, ItsTableHoldsTheProtocolsFiftyEightDistinctNames)
{
    const auto names = JsonMsgFactory::TypeNames();
    // Must be fatal: the fixed index 27 below would run past the end of a shorter list. The
    // hostile input test checks the same 58, so a new message changes both numbers.
    ASSERT_EQ(names.size(), 58u);
    EXPECT_EQ(std::wstring(names.front()), L"login");
    EXPECT_EQ(std::wstring(names[27]), L"audio-login");
    EXPECT_EQ(std::wstring(names.back()), L"rest-notifications-ready");
    // Holds wide strings, not the pointers, so equal names are found by content even when stored
    // at different addresses.
    std::set<std::wstring> distinct(names.begin(), names.end());
    EXPECT_EQ(distinct.size(), names.size());
    for (const wchar_t* name : names)
    {
        // Every row creates its message, bearing the row's name.
        const std::unique_ptr<Network::JsonMsg> msg = JsonMsgFactory::Instance().Create(name);
        ASSERT_NE(msg, nullptr) << std::wstring(name);
        EXPECT_EQ(msg->GetName(), name);
    }
}

TEST(JsonMsgFactoryTest, NotificationsReadyReadsTheCommonKeysOnly)
{
    const JSON::Value text = ParsedJson(LR"({"msg":"rest-notifications-ready","msg_id":12,"extra":1})");
    std::unique_ptr<Network::JsonMsg> msg =
        Network::JsonMsg::CreateFromJson(text, &JsonMsgFactory::Instance(), nullptr);
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->GetMsgId(), 12u);
    const JSON::Value out = Written(*msg);
    // Unknown keys are accepted when read but not carried along, so a message cannot be used to
    // pass them on.
    EXPECT_EQ(out.FindItem(L"extra"), nullptr);
    // Through CreateFromJson a refused read appears as a null message, so this caller needs no try
    // block.
    EXPECT_EQ(Network::JsonMsg::CreateFromJson(ParsedJson(LR"({"msg":"screen","msg_id":"x"})"),
                                               &JsonMsgFactory::Instance(), nullptr),
              nullptr)
        << "a reader's refusal drops the message";
}
} // namespace
} // namespace Network::Orvanel

namespace Network::Orvanel
{
TEST(JsonMsgFactoryTest, EveryMessageAtItsDefaultsReadsBackWhatItWrites)
{
    // What a peer sends without setting anything must be readable by the
    // same class: otherwise the message layer drops it as malformed. A
    // "login" names its peer and a "connect" its RTP port: at their defaults
    // both are refused on purpose.
    for (const wchar_t* name : JsonMsgFactory::TypeNames())
    {
        SCOPED_TRACE(WideToUtf8(name));
        // The view compares characters; comparing the bare pointers would test addresses instead.
        if (std::wstring_view(name) == L"login" || std::wstring_view(name) == L"connect")
            continue;
        const std::unique_ptr<Network::JsonMsg> msg = JsonMsgFactory::Instance().Create(name);
        JSON::Value written;
        ASSERT_TRUE(msg->Serialize(written).IsOk());
        // A second object, so that nothing held by the writer can help the read succeed. The test
        // checks only that the text is accepted, not that the values match.
        const std::unique_ptr<Network::JsonMsg> again = JsonMsgFactory::Instance().Create(name);
        try
        {
            ErrInfo read = again->Deserialize(written);
            read.SetHandled();
            EXPECT_TRUE(read.IsOk()) << read.ToString();
        }
        catch (const std::exception& e)
        {
            // Caught inside the loop, so one message that raises is reported with its JSON and the
            // remaining names still run.
            ADD_FAILURE() << "Deserialize raised: " << e.what() << " on " << written.ToUtf8String();
        }
    }
}
} // namespace Network::Orvanel
