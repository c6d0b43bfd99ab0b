/*
 * Checks the device protocol's messages in both directions: the exact JSON text each class writes,
 * and the fields it holds after reading good, odd and unacceptable input. Most reading tests go
 * through Receive or ReceiveAs, where the factory picks a class from "msg" and the new message
 * then reads itself from the same object. Tests about replacing earlier values call Deserialize on
 * a message that is already filled, because the factory path starts from a new one. Expected texts
 * are compared character by character, so key order, escaping and left-out members are part of
 * what is checked.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "net/SockAddr.h"
#include "core/StringConvert.h"
#include "core/UnpackedValue.h"
#include "jsonmsg/AsioDriverJsonMsgFactory.h"
#include "json/JsonException.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/AsioDriverJsonMsgs.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

namespace
{
using namespace Network;

using testsupport::ParsedJson;

// A failed Serialize is recorded with EXPECT because gtest's ASSERT macros return without a value
// and so do not compile in a function that returns one. The text is returned either way, and the
// caller's comparison still runs.
std::wstring Text(const JsonMsg& msg)
{
    JSON::Value value;
    EXPECT_TRUE(msg.Serialize(value).IsOk());
    return value.ToString();
}

// What the UDP reader does with a received object: the message the device
// factory makes for its name, read with its own Deserialize; null when the
// object is refused.
std::unique_ptr<JsonMsg> Receive(const std::wstring& text)
{
    // The sender argument is null because no test in this group reads the sender.
    return JsonMsg::CreateFromJson(ParsedJson(text), &AsioDriverJsonMsgFactory::Instance(), nullptr);
}

// Null stands for two outcomes, a refused object and an object that became some other class, so
// one ASSERT_NE in the caller covers both. The cast would also accept a class derived from Msg;
// the golden test compares exact types with typeid.
template <class Msg> std::unique_ptr<Msg> ReceiveAs(const std::wstring& text)
{
    std::unique_ptr<JsonMsg> msg = Receive(text);
    auto* typed = dynamic_cast<Msg*>(msg.get());
    if (typed == nullptr)
        return nullptr;
    // Ownership moves only after the cast has succeeded. On the early return above, msg still owns
    // the object and deletes it; here release() must come before the new unique_ptr takes over, or
    // the object would be deleted twice.
    msg.release();
    return std::unique_ptr<Msg>(typed);
}

SockAddr Addr(const wchar_t* host, int port)
{
    return SockAddr(host, port);
}

// The argument order runs from the largest unit to the smallest, and the values are stored as
// given, without a range check here.
UnpackedValue Time(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute, uint16_t second,
                   uint16_t ms)
{
    UnpackedValue time;
    time.year = year;
    time.month = month;
    time.day = day;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    time.milliseconds = ms;
    return time;
}

// Compares just the seven fields that Time() fills, so nothing else an UnpackedValue may carry can
// decide a test.
bool SameTime(const UnpackedValue& a, const UnpackedValue& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second && a.milliseconds == b.milliseconds;
}

// Builds a message with a fixed id. A constructor takes its id from a running counter, so without
// the fixed 7 the expected text would depend on how many messages were made before.
template <class Msg> std::unique_ptr<JsonMsg> Numbered(const std::function<void(Msg&)>& fill = {})
{
    auto msg = std::make_unique<Msg>();
    msg->SetMsgId(7);
    // The default argument is an empty std::function, which tests as false; calling it would throw
    // std::bad_function_call. A fill function runs after the id is set and may therefore add to it
    // or override it.
    if (fill)
        fill(*msg);
    return msg;
}

// ------------------------------------------------------------------------
// Every message: its exact text, and the message read back from that text is
// of the same class and writes the same text again.

struct GoldenCase
{
    const char* label;
    // A function rather than a finished message, because unique_ptr cannot be copied and a braced
    // vector initialiser copies its elements.
    std::function<std::unique_ptr<JsonMsg>()> make;
    std::wstring text;
};

std::vector<GoldenCase> GoldenCases()
{
    // Keys are expected in alphabetical order, whatever order the setters ran in. Classes differ
    // in what they leave out: "state" drops a zero frequency and an empty input list, "inputs" and
    // "set_inputs" drop an empty list, while "dev_info" writes its zeros and the "freq", quality
    // and RDS lists appear as [] when empty.
    return {
        {"dev_find", [] { return Numbered<JsonMsgDevFind>(); }, L"{\"msg\":\"dev_find\",\"msg_id\":7}"},
        {"get_dev_info", [] { return Numbered<JsonMsgGetDevInfo>(); }, L"{\"msg\":\"get_dev_info\",\"msg_id\":7}"},
        {"get_state", [] { return Numbered<JsonMsgGetState>(); }, L"{\"msg\":\"get_state\",\"msg_id\":7}"},
        {"get_inputs", [] { return Numbered<JsonMsgGetInputs>(); }, L"{\"msg\":\"get_inputs\",\"msg_id\":7}"},
        {"get_fm_freq", [] { return Numbered<JsonMsgGetFmFreq>(); }, L"{\"msg\":\"get_fm_freq\",\"msg_id\":7}"},
        {"get_fm_quality", [] { return Numbered<JsonMsgGetFmQuality>(); },
         L"{\"msg\":\"get_fm_quality\",\"msg_id\":7}"},
        {"get_rds_data", [] { return Numbered<JsonMsgGetRdsData>(); }, L"{\"msg\":\"get_rds_data\",\"msg_id\":7}"},
        {"get_bypass", [] { return Numbered<JsonMsgGetBypass>(); }, L"{\"msg\":\"get_bypass\",\"msg_id\":7}"},
        {"get_time answering", [] { return Numbered<JsonMsgGetTime>([](JsonMsg& m) { m.SetAckMsgId(3); }); },
         L"{\"ack_msg_id\":3,\"msg\":\"get_time\",\"msg_id\":7}"},
        {"dev_info initial", [] { return Numbered<JsonMsgDevInfo>(); },
         L"{\"audio_protocol\":1,\"control_protocol\":1,\"firmware\":1,\"hardware\":1,\"inputs\":0,"
         L"\"msg\":\"dev_info\",\"msg_id\":7,\"outputs\":0,\"rtp_port\":0,\"software\":1,\"unit_id\":\"\","
         L"\"unit_type\":\"\"}"},
        {"dev_info filled",
         []
         {
             return Numbered<JsonMsgDevInfo>(
                 [](JsonMsgDevInfo& m)
                 {
                     m.SetUnitId(L"A1-0042");
                     m.SetUnitType(L"VX305");
                     m.SetHardware(3);
                     // The largest 32-bit value must be written as 4294967295; a writer that went
                     // through a signed int would print -1.
                     m.SetFirmware(4294967295u);
                     m.SetSoftware(12);
                     m.SetAudioProtocol(2);
                     m.SetControlProtocol(5);
                     m.SetRtpPort(5004);
                     m.SetInputs(2);
                     m.SetOutputs(1);
                 });
         },
         L"{\"audio_protocol\":2,\"control_protocol\":5,\"firmware\":4294967295,\"hardware\":3,\"inputs\":2,"
         L"\"msg\":\"dev_info\",\"msg_id\":7,\"outputs\":1,\"rtp_port\":5004,\"software\":12,\"unit_id\":\"A1-0042\","
         L"\"unit_type\":\"VX305\"}"},
        {"state empty", [] { return Numbered<JsonMsgState>(); }, L"{\"msg\":\"state\",\"msg_id\":7}"},
        {"state frequency only", [] { return Numbered<JsonMsgState>([](JsonMsgState& m) { m.SetDeviceFreq(44100); }); },
         L"{\"device_freq\":44100,\"msg\":\"state\",\"msg_id\":7}"},
        {"set_state every kind of record",
         []
         {
             return Numbered<JsonMsgSetState>(
                 [](JsonMsgSetState& m)
                 {
                     m.SetDeviceFreq(48000);
                     // An empty record is written as {} and not skipped, since a record is tied to
                     // its input only by its position. The third record has frequency 0, so its
                     // "freq" is left out while gain and select stay.
                     m.SetInputs({{DeviceInputSelect::Aes, DeviceInputGain::Minus10dBu, 48000},
                                  {},
                                  {DeviceInputSelect::Analog, DeviceInputGain::Plus4dBu, 0}});
                 });
         },
         L"{\"device_freq\":48000,\"inputs\":[{\"freq\":48000,\"gain\":\"-10dBu\",\"select\":\"aes\"},{},"
         L"{\"gain\":\"+4dBu\",\"select\":\"analog\"}],\"msg\":\"set_state\",\"msg_id\":7}"},
        {"set_inputs empty", [] { return Numbered<JsonMsgSetInputs>(); }, L"{\"msg\":\"set_inputs\",\"msg_id\":7}"},
        {"set_inputs every kind of route",
         []
         {
             return Numbered<JsonMsgSetInputs>(
                 [](JsonMsgSetInputs& m) {
                     // A route is a flag plus an address, and three combinations have their own
                     // text: flag off gives "", flag on without an address gives "off", and flag
                     // on with an address gives "host:port".
                     m.SetInputs({{false, SockAddr()}, {true, SockAddr()}, {true, Addr(L"192.0.2.10", 5004)}});
                 });
         },
         L"{\"inputs\":[\"\",\"off\",\"192.0.2.10:5004\"],\"msg\":\"set_inputs\",\"msg_id\":7}"},
        {"inputs",
         [] {
             return Numbered<JsonMsgInputs>(
                 [](JsonMsgInputs& m) {
                     // There is no flag in this message, so an unset address can only become "".
                     // It still takes up its place in the list.
                     m.SetInputs({Addr(L"192.0.2.10", 5004), SockAddr()});
                 });
         },
         L"{\"inputs\":[\"192.0.2.10:5004\",\"\"],\"msg\":\"inputs\",\"msg_id\":7}"},
        {"inputs empty", [] { return Numbered<JsonMsgInputs>(); }, L"{\"msg\":\"inputs\",\"msg_id\":7}"},
        {"fm_freq empty", [] { return Numbered<JsonMsgFmFreq>(); }, L"{\"freq\":[],\"msg\":\"fm_freq\",\"msg_id\":7}"},
        {"set_fm_freq",
         [] {
             return Numbered<JsonMsgSetFmFreq>(
                 [](JsonMsgSetFmFreq& m) {
                     // The two extremes of int32_t. The lower one is spelled as a subtraction
                     // because 2147483648 does not fit an int, so -2147483648 would not be a plain
                     // int literal.
                     m.SetFreq({100500, -2147483647 - 1, 2147483647});
                 });
         },
         L"{\"freq\":[100500,-2147483648,2147483647],\"msg\":\"set_fm_freq\",\"msg_id\":7}"},
        {"fm_quality",
         []
         {
             return Numbered<JsonMsgFmQuality>(
                 [](JsonMsgFmQuality& m)
                 {
                     // These getters hand out references, and the lists are filled in place. The
                     // multipath list is left alone on purpose of the expected text, which shows
                     // it as [].
                     m.GetRssi() = {40, 38};
                     m.GetSnr() = {21};
                     m.GetPilot() = {-4};
                     m.GetValid() = {1, 0};
                 });
         },
         L"{\"msg\":\"fm_quality\",\"msg_id\":7,\"multipath\":[],\"pilot\":[-4],\"rssi\":[40,38],\"snr\":[21],"
         L"\"valid\":[1,0]}"},
        {"rds_data",
         []
         {
             return Numbered<JsonMsgRdsData>(
                 [](JsonMsgRdsData& m)
                 {
                     // An empty text is an element like the others and is written as "". The
                     // quotes in the next list must come out escaped.
                     m.GetPsrv() = {L"RADIO 1", L""};
                     m.GetText() = {L"say \"hi\""};
                 });
         },
         L"{\"msg\":\"rds_data\",\"msg_id\":7,\"psrv\":[\"RADIO 1\",\"\"],\"text\":[\"say \\\"hi\\\"\"],\"time\":[]}"},
        {"cur_time",
         []
         {
             return Numbered<JsonMsgCurTime>(
                 [](JsonMsgCurTime& m)
                 {
                     // Each part is padded with zeros to a fixed width, so 89 milliseconds become
                     // "089" and the text is 23 characters long, the length the reader insists on.
                     // The two hours differ, 5 and 4, so swapped keys would show.
                     m.SetLocalTime(Time(2026, 3, 4, 5, 6, 7, 89));
                     m.SetUtcTime(Time(2026, 3, 4, 4, 6, 7, 89));
                 });
         },
         // The writer escapes every '/' of a string.
         L"{\"msg\":\"cur_time\",\"msg_id\":7,\"td\":\"2026\\/03\\/04 05:06:07.089\","
         L"\"utc\":\"2026\\/03\\/04 04:06:07.089\"}"},
        {"set_bypass on", [] { return Numbered<JsonMsgSetBypass>([](JsonMsgSetBypass& m) { m.SetBypass(true); }); },
         L"{\"bypass\":\"on\",\"msg\":\"set_bypass\",\"msg_id\":7}"},
        {"bypass off", [] { return Numbered<JsonMsgBypass>(); },
         L"{\"bypass\":\"off\",\"msg\":\"bypass\",\"msg_id\":7}"},
    };
}

TEST(JsonMsgAsioDriverText, WritesExactTextAndReadsItBack)
{
    for (const GoldenCase& c : GoldenCases())
    {
        SCOPED_TRACE(c.label);
        std::unique_ptr<JsonMsg> msg = c.make();
        // ASSERT, because reading the expected text back says little about a message that did not
        // write it.
        ASSERT_EQ(Text(*msg), c.text);

        std::unique_ptr<JsonMsg> back = Receive(c.text);
        ASSERT_NE(back, nullptr);
        // typeid gives the class of the object itself only when applied to an expression of the
        // polymorphic class; on the unique_ptr it would name the pointer type and match for every
        // case.
        const JsonMsg& original = *msg;
        const JsonMsg& read = *back;
        EXPECT_EQ(typeid(read), typeid(original));
        EXPECT_EQ(back->GetName(), msg->GetName());
        // The new message took an id of its own when it was constructed, so 7 here shows that
        // reading replaced it with the one from the text.
        EXPECT_EQ(back->GetMsgId(), 7u);
        EXPECT_EQ(Text(*back), c.text);
    }
}

TEST(JsonMsgAsioDriverText, ReadFieldsEqualWrittenOnes)
{
    // The golden round trip compares texts; these compare the fields that a
    // writer could lose without changing its own text.
    JsonMsgSetInputs routes;
    // The first two routes hold the same unset address and differ only in the flag, so comparing
    // addresses alone would not tell them apart.
    routes.SetInputs({{false, SockAddr()}, {true, SockAddr()}, {true, Addr(L"192.0.2.10", 5004)}});
    auto routesBack = ReceiveAs<JsonMsgSetInputs>(Text(routes));
    ASSERT_NE(routesBack, nullptr);
    EXPECT_EQ(routesBack->GetInputs(), routes.GetInputs());

    JsonMsgState state;
    state.SetDeviceFreq(96000);
    // Gain None has no text and is left out of the record, so equality below also shows that a
    // missing "gain" reads as None.
    state.SetInputs({{DeviceInputSelect::Analog, DeviceInputGain::None, 44100}, {}});
    auto stateBack = ReceiveAs<JsonMsgState>(Text(state));
    ASSERT_NE(stateBack, nullptr);
    EXPECT_EQ(stateBack->GetDeviceFreq(), 96000u);
    EXPECT_EQ(stateBack->GetInputs(), state.GetInputs());

    JsonMsgCurTime time;
    // The times sit at opposite edges: the last millisecond of a year, and a time with zeros and a
    // single millisecond that depends on padding. They share no year, month or day, so a mix-up of
    // the two keys cannot pass.
    time.SetLocalTime(Time(2030, 12, 31, 23, 59, 59, 999));
    time.SetUtcTime(Time(1999, 1, 2, 0, 0, 0, 1));
    auto timeBack = ReceiveAs<JsonMsgCurTime>(Text(time));
    ASSERT_NE(timeBack, nullptr);
    EXPECT_TRUE(SameTime(timeBack->GetLocalTime(), time.GetLocalTime()));
    EXPECT_TRUE(SameTime(timeBack->GetUtcTime(), time.GetUtcTime()));
}

TEST(JsonMsgAsioDriverText, UnknownCodesAreNotWritten)
{
    // A code outside the tables has no text; the record keeps its place.
    JsonMsgState state;
    state.SetMsgId(1);
    // Neither cast value has a text and frequency 0 is not written, so all three members vanish
    // and {} remains.
    state.SetInputs({{static_cast<DeviceInputSelect>(9), static_cast<DeviceInputGain>(-1), 0}});
    EXPECT_EQ(Text(state), L"{\"inputs\":[{}],\"msg\":\"state\",\"msg_id\":1}");
}

// These values are what a sender transmits if it sets nothing. They matter for reading too: a
// member the reader skips would keep them, so a changed default can change what a receiver sees.
TEST(JsonMsgAsioDriverDefaults, NewMessagesHoldInitialValues)
{
    JsonMsgDevInfo info;
    EXPECT_EQ(info.GetUnitId(), L"");
    EXPECT_EQ(info.GetUnitType(), L"");
    // The version and protocol numbers start at 1, while the port and the two counts start at 0.
    EXPECT_EQ(info.GetHardware(), 1u);
    EXPECT_EQ(info.GetFirmware(), 1u);
    EXPECT_EQ(info.GetSoftware(), 1u);
    EXPECT_EQ(info.GetAudioProtocol(), 1u);
    EXPECT_EQ(info.GetControlProtocol(), 1u);
    EXPECT_EQ(info.GetRtpPort(), 0u);
    EXPECT_EQ(info.GetInputs(), 0u);
    EXPECT_EQ(info.GetOutputs(), 0u);

    EXPECT_FALSE(JsonMsgBypass().GetBypass());
    EXPECT_FALSE(JsonMsgSetBypass().GetBypass());
    EXPECT_EQ(JsonMsgState().GetDeviceFreq(), 0u);
    EXPECT_TRUE(JsonMsgSetState().GetInputs().empty());
}

TEST(JsonMsgAsioDriverDefaults, NewTimeMessageHoldsTheCurrentTimes)
{
    // The constructor stamps both times, so clock samples taken just before and just after it must
    // enclose them. The declaration of msg has to stay between the two pairs of samples.
    UnpackedValue utcBefore, localBefore;
    utcBefore.SetSystemNow();
    localBefore.SetLocalNow();
    JsonMsgCurTime msg;
    UnpackedValue utcAfter, localAfter;
    utcAfter.SetSystemNow();
    localAfter.SetLocalNow();

    // The comparisons allow equality because all samples may fall within the same millisecond. UTC
    // is held against UTC and local against local, so the time zone offset plays no part.
    EXPECT_LE(utcBefore.GetMilliseconds(), msg.GetUtcTime().GetMilliseconds());
    EXPECT_LE(msg.GetUtcTime().GetMilliseconds(), utcAfter.GetMilliseconds());
    EXPECT_LE(localBefore.GetMilliseconds(), msg.GetLocalTime().GetMilliseconds());
    EXPECT_LE(msg.GetLocalTime().GetMilliseconds(), localAfter.GetMilliseconds());
}

// ------------------------------------------------------------------------
// State readers, the same for "set_state" and "state".

struct StateCase
{
    const char* label;
    std::wstring members; // spliced after "msg" and "msg_id"
    // Zero is expected both when "device_freq" is missing and when it has a type the reader passes
    // over.
    uint32_t deviceFreq;
    std::vector<DeviceInputState> inputs;
};

// The name must belong to Msg: the factory chooses the class by name, and a mismatch makes
// ReceiveAs return null. An ASSERT in here leaves only this helper, so a failure for one class
// does not keep the other from being checked.
template <class Msg> void CheckStateReading(const wchar_t* name)
{
    // Here a wrong type is forgiven and a bad array element becomes an empty record, which keeps
    // later inputs at their index: in [5,{"select":"analog"}] the analog record stays at index 1.
    // A number with a fraction counts as a wrong type, even 44100.0. Integers outside 32 bits are
    // not forgiven; the Hostile tests cover them.
    const std::vector<StateCase> cases = {
        {"nothing given", L"", 0, {}},
        {"empty input array", L",\"inputs\":[]", 0, {}},
        {"number then analog", L",\"inputs\":[5,{\"select\":\"analog\"}]", 0, {{}, {DeviceInputSelect::Analog}}},
        {"array, text and null where records belong",
         L",\"inputs\":[[{\"select\":\"aes\"}],\"aes\",null]",
         0,
         {{}, {}, {}}},
        {"all fields",
         L",\"device_freq\":48000,\"inputs\":[{\"select\":\"aes\",\"gain\":\"+4dBu\",\"freq\":44100}]",
         48000,
         {{DeviceInputSelect::Aes, DeviceInputGain::Plus4dBu, 44100}}},
        {"texts compare exactly",
         L",\"inputs\":[{\"select\":\"AES\",\"gain\":\"+4 dBu\"},{\"select\":\"analog \",\"gain\":\"-10DBU\"}]",
         0,
         {{}, {}}},
        {"mistyped fields are passed over",
         L",\"device_freq\":\"48000\",\"inputs\":[{\"select\":1,\"gain\":2,\"freq\":\"44100\"},{\"freq\":44100.0}]",
         0,
         {{}, {}}},
        {"mistyped frequency kinds", L",\"device_freq\":48000.5", 0, {}},
        {"frequency at the top of the range", L",\"device_freq\":4294967295", 4294967295u, {}},
        {"inputs that is not an array", L",\"inputs\":{\"select\":\"aes\"}", 0, {}},
        {"inputs null", L",\"device_freq\":8000,\"inputs\":null", 8000, {}},
        {"unknown members",
         L",\"inputs\":[{\"colour\":\"blue\",\"select\":\"analog\"}],\"extra\":[1,2]",
         0,
         {{DeviceInputSelect::Analog}}},
    };
    for (const StateCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each members text brings its own leading comma, so an empty one still gives valid JSON:
        // {"msg":"state","msg_id":3}.
        auto msg = ReceiveAs<Msg>(L"{\"msg\":\"" + std::wstring(name) + L"\",\"msg_id\":3" + c.members + L"}");
        ASSERT_NE(msg, nullptr);
        EXPECT_EQ(msg->GetDeviceFreq(), c.deviceFreq);
        EXPECT_EQ(msg->GetInputs(), c.inputs);
    }
}

TEST(JsonMsgAsioDriverState, ReadsWhatIsGivenAndZeroesTheRest)
{
    CheckStateReading<JsonMsgState>(L"state");
    CheckStateReading<JsonMsgSetState>(L"set_state");
}

TEST(JsonMsgAsioDriverState, ReadingReplacesTheRecordList)
{
    JsonMsgState msg;
    // Three records are in place and the text brings one. The result must have one record with
    // select None, so neither the old length nor the Aes of the old first record may survive.
    msg.SetInputs({{DeviceInputSelect::Aes, DeviceInputGain::Plus4dBu, 48000}, {}, {}});
    // The object has no "msg": the name serves to choose a class and is not needed when
    // Deserialize is called directly.
    ASSERT_TRUE(msg.Deserialize(ParsedJson(L"{\"msg_id\":1,\"inputs\":[{\"gain\":\"-10dBu\"}]}")).IsOk());
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(msg.GetInputs(), (std::vector<DeviceInputState>{{DeviceInputSelect::None, DeviceInputGain::Minus10dBu}}));
}

// ------------------------------------------------------------------------
// Address lists.

TEST(JsonMsgAsioDriverInputs, RoutesReadEveryKindOfText)
{
    // Ten elements go in and ten routes must come out, since each element has to keep its position
    // whatever it holds.
    auto msg = ReceiveAs<JsonMsgSetInputs>(
        L"{\"msg\":\"set_inputs\",\"msg_id\":1,\"inputs\":[\"\",\"off\",\"192.0.2.10:5004\",7,null,{},\"OFF\","
        L"\"192.0.2.10\",\":5004\",\"198.51.100.1:0\"]}");
    ASSERT_NE(msg, nullptr);
    // Any non-empty text switches the flag on, and the address is set only if host, separator and
    // port can all be read. "OFF" therefore ends up equal to "off", but as an address that failed
    // to parse. Elements that are no text behave like the empty text.
    const std::vector<DeviceInputRoute> expected = {
        {false, SockAddr()},               // the empty text
        {true, SockAddr()},                // "off"
        {true, Addr(L"192.0.2.10", 5004)}, // an address
        {false, SockAddr()},               // a number
        {false, SockAddr()},               // null
        {false, SockAddr()},               // an object
        {true, SockAddr()},                // not "off", and no address either
        {true, SockAddr()},                // no port separator
        {true, SockAddr()},                // no host
        {true, Addr(L"198.51.100.1", 0)},  // port 0
    };
    EXPECT_EQ(msg->GetInputs(), expected);
}

TEST(JsonMsgAsioDriverInputs, AddressesReadEveryKindOfText)
{
    // Without a flag, everything that is not a readable address collapses into an unset one, "off"
    // included. A nested array is not unpacked, and the last address must still be found at index
    // 6.
    auto msg = ReceiveAs<JsonMsgInputs>(L"{\"msg\":\"inputs\",\"msg_id\":1,\"inputs\":[\"192.0.2.10:5004\",\"\",7,"
                                        L"[\"192.0.2.1:1\"],\"off\",\"192.0.2.10\",\"198.51.100.1:0\"]}");
    ASSERT_NE(msg, nullptr);
    const std::vector<SockAddr> expected = {
        Addr(L"192.0.2.10", 5004), SockAddr(), SockAddr(), SockAddr(), SockAddr(), SockAddr(),
        Addr(L"198.51.100.1", 0)};
    EXPECT_EQ(msg->GetInputs(), expected);
}

TEST(JsonMsgAsioDriverInputs, MissingListKeepsNoneAndPresentListReplaces)
{
    // A missing list is accepted and gives an empty one. This differs from a list that is present
    // but not an array, for which this message raises.
    auto none = ReceiveAs<JsonMsgInputs>(L"{\"msg\":\"inputs\",\"msg_id\":1}");
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->GetInputs().empty());

    JsonMsgInputs msg;
    // Two addresses are stored beforehand and one is read, so a reader that appended would end
    // with three.
    msg.SetInputs({Addr(L"192.0.2.1", 1), Addr(L"192.0.2.2", 2)});
    ASSERT_TRUE(msg.Deserialize(ParsedJson(L"{\"msg_id\":1,\"inputs\":[\"192.0.2.3:3\"]}")).IsOk());
    EXPECT_EQ(msg.GetInputs(), std::vector<SockAddr>{Addr(L"192.0.2.3", 3)});
}

// ------------------------------------------------------------------------
// Lists of numbers and texts: read up to the first bad element, never an
// error.

TEST(JsonMsgAsioDriverLists, NumberListsStopAtTheFirstBadElement)
{
    struct Case
    {
        const char* label;
        // Carries its own leading comma, like the members texts of the other tables.
        std::wstring freq; // the member text, empty for none
        std::vector<int32_t> expected;
    };
    // Reading ends at the first element that is not an integer within int32_t, and what follows is
    // lost even if it is good: [100500,"x",98000] gives just 100500. Unlike address lists, no
    // placeholder is inserted. A member that is no array gives an empty list and no error.
    const std::vector<Case> cases = {
        {"string in the middle", L",\"freq\":[100500,\"x\",98000]", {100500}},
        {"beyond the signed range", L",\"freq\":[1,2147483648,3]", {1}},
        {"below the signed range", L",\"freq\":[-2147483648,-2147483649]", {-2147483647 - 1}},
        {"a fraction", L",\"freq\":[1.5,2]", {}},
        {"null element", L",\"freq\":[7,null]", {7}},
        {"nested array", L",\"freq\":[[1],2]", {}},
        {"not an array", L",\"freq\":100500", {}},
        {"object in place of the array", L",\"freq\":{\"0\":100500}", {}},
        {"missing", L"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        for (const wchar_t* name : {L"fm_freq", L"set_fm_freq"})
        {
            const std::wstring text = L"{\"msg\":\"" + std::wstring(name) + L"\",\"msg_id\":1" + c.freq + L"}";
            std::unique_ptr<JsonMsg> msg = Receive(text);
            // The text is added to the failure output because the trace label is the same for both
            // message names.
            ASSERT_NE(msg, nullptr) << WideToUtf8(text);
            // The class depends on the name in this loop, so the check goes through the base
            // pointer. The final else keeps an unexpected class from passing without a single
            // comparison.
            if (auto* fm = dynamic_cast<JsonMsgFmFreq*>(msg.get()))
                EXPECT_EQ(fm->GetFreq(), c.expected);
            else if (auto* setFm = dynamic_cast<JsonMsgSetFmFreq*>(msg.get()))
                EXPECT_EQ(setFm->GetFreq(), c.expected);
            else
                ADD_FAILURE() << "wrong class for " << WideToUtf8(name);
        }
    }
}

TEST(JsonMsgAsioDriverLists, ReadingEmptiesTheListFirst)
{
    // The three old numbers must go even though the new member is no array; the list is emptied
    // before its content is looked at.
    JsonMsgFmFreq msg;
    msg.SetFreq({1, 2, 3});
    EXPECT_TRUE(msg.Deserialize(ParsedJson(L"{\"msg_id\":1,\"freq\":\"bad\"}")).IsOk());
    EXPECT_TRUE(msg.GetFreq().empty());

    // The same holds when the member is missing altogether, not just mistyped.
    JsonMsgRdsData rds;
    rds.GetTime() = {L"12:00"};
    EXPECT_TRUE(rds.Deserialize(ParsedJson(L"{\"msg_id\":1}")).IsOk());
    EXPECT_TRUE(rds.GetTime().empty());
}

TEST(JsonMsgAsioDriverLists, QualityListsAreReadEachOnItsOwn)
{
    // One bad list must not affect its neighbours: "rssi" ends at "x" after 40, yet "snr", which
    // follows it, is read in full. true does not count as the number 1, so "pilot" stays empty.
    auto msg = ReceiveAs<JsonMsgFmQuality>(
        L"{\"msg\":\"fm_quality\",\"msg_id\":1,\"rssi\":[40,\"x\",38],\"snr\":[21,22],\"multipath\":\"none\","
        L"\"pilot\":[true],\"valid\":[1,0,1]}");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->GetRssi(), std::vector<int32_t>{40});
    EXPECT_EQ(msg->GetSnr(), (std::vector<int32_t>{21, 22}));
    EXPECT_TRUE(msg->GetMultipath().empty());
    EXPECT_TRUE(msg->GetPilot().empty());
    EXPECT_EQ(msg->GetValid(), (std::vector<int32_t>{1, 0, 1}));
}

TEST(JsonMsgAsioDriverLists, TextListsStopAtTheFirstNonText)
{
    // The number in "psrv" ends that list, so "RADIO 2" is lost. An empty text is a valid element
    // and is kept in "time", while null ends the list. A lone text is not turned into a list of
    // one.
    auto msg = ReceiveAs<JsonMsgRdsData>(L"{\"msg\":\"rds_data\",\"msg_id\":1,\"psrv\":[\"RADIO 1\",1,\"RADIO 2\"],"
                                         L"\"text\":\"loose text\",\"time\":[\"\",\"12:00\",null]}");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->GetPsrv(), std::vector<std::wstring>{L"RADIO 1"});
    EXPECT_TRUE(msg->GetText().empty());
    EXPECT_EQ(msg->GetTime(), (std::vector<std::wstring>{L"", L"12:00"}));
}

// ------------------------------------------------------------------------
// Time.

TEST(JsonMsgAsioDriverTime, ReadsBothTimesOrFailsWithTheFixedText)
{
    // The two starting times differ from each other and from the time in the text, so each result
    // shows whether a field was read or left as it was.
    const UnpackedValue kLocal = Time(2001, 2, 3, 4, 5, 6, 7);
    const UnpackedValue kUtc = Time(2002, 3, 4, 5, 6, 7, 8);
    // Includes the JSON quotes, so it can be spliced in as a member value or as an array element.
    const std::wstring kGood = L"\"2026/03/04 05:06:07.089\"";
    const UnpackedValue kGoodTime = Time(2026, 3, 4, 5, 6, 7, 89);
    struct Case
    {
        const char* label;
        std::wstring members;
        bool ok;
        UnpackedValue local;
        UnpackedValue utc;
    };
    // The length decides between failure and success: 22 or 24 characters fail, while 23
    // characters pass even if they form no time, and then that field keeps its earlier value. "td"
    // is handled before "utc", so when only "utc" is bad the local time has already been replaced.
    const std::vector<Case> cases = {
        {"both good", L",\"td\":" + kGood + L",\"utc\":" + kGood, true, kGoodTime, kGoodTime},
        {"td of 22 characters", L",\"td\":\"2026/03/04 05:06:07.08\",\"utc\":" + kGood, false, kLocal, kUtc},
        {"td of 24 characters", L",\"td\":\"2026/03/04 05:06:07.0890\",\"utc\":" + kGood, false, kLocal, kUtc},
        {"td letters of the right length", L",\"td\":\"abcdefghijklmnopqrstuvw\",\"utc\":" + kGood, true, kLocal,
         kGoodTime},
        {"other separators of the right length", L",\"td\":\"2026-03-04 05:06:07.089\",\"utc\":" + kGood, true, kLocal,
         kGoodTime},
        {"td a number", L",\"td\":20260304,\"utc\":" + kGood, false, kLocal, kUtc},
        {"td missing", L",\"utc\":" + kGood, false, kLocal, kUtc},
        {"utc missing: td already taken", L",\"td\":" + kGood, false, kGoodTime, kUtc},
        {"utc an array", L",\"td\":" + kGood + L",\"utc\":[" + kGood + L"]", false, kGoodTime, kUtc},
        {"neither", L"", false, kLocal, kUtc},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        JsonMsgCurTime msg;
        // The starting times have to be set after construction, because the constructor fills in
        // the current time.
        msg.SetLocalTime(kLocal);
        msg.SetUtcTime(kUtc);
        ErrInfo err = msg.Deserialize(ParsedJson(L"{\"msg_id\":1" + c.members + L"}"));
        EXPECT_EQ(err.IsOk(), c.ok);
        if (!err.IsOk())
        {
            EXPECT_EQ(err.GetText(), L"Both time string parameters are mandatory for 'cur_time' message");
            err.SetHandled();
        }
        EXPECT_TRUE(SameTime(msg.GetLocalTime(), c.local));
        EXPECT_TRUE(SameTime(msg.GetUtcTime(), c.utc));
        // A received object the reader refuses gives no message.
        const bool delivered = Receive(L"{\"msg\":\"cur_time\",\"msg_id\":1" + c.members + L"}") != nullptr;
        // A message left half-filled by a failed read, as in the case without "utc", is visible
        // only to a direct caller of Deserialize; Receive returns null for it.
        EXPECT_EQ(delivered, c.ok);
    }
}

// ------------------------------------------------------------------------
// Bypass.

TEST(JsonMsgAsioDriverBypass, OnlyExactlyOnIsOn)
{
    struct Case
    {
        std::wstring members;
        bool expected;
    };
    // The comparison respects case and spaces, and a wrong type or a missing member means off
    // without an error. Even the JSON value true is off, because only a text can match.
    const std::vector<Case> cases = {
        {L",\"bypass\":\"on\"", true},   {L",\"bypass\":\"off\"", false},  {L",\"bypass\":\"ON\"", false},
        {L",\"bypass\":\" on\"", false}, {L",\"bypass\":\"\"", false},     {L",\"bypass\":1", false},
        {L",\"bypass\":true", false},    {L",\"bypass\":[\"on\"]", false}, {L"", false},
    };
    for (const Case& c : cases)
    {
        // The members text doubles as the label; for the case without a "bypass" member it is
        // empty.
        SCOPED_TRACE(WideToUtf8(c.members));
        auto bypass = ReceiveAs<JsonMsgBypass>(L"{\"msg\":\"bypass\",\"msg_id\":1" + c.members + L"}");
        auto setBypass = ReceiveAs<JsonMsgSetBypass>(L"{\"msg\":\"set_bypass\",\"msg_id\":1" + c.members + L"}");
        ASSERT_NE(bypass, nullptr);
        ASSERT_NE(setBypass, nullptr);
        EXPECT_EQ(bypass->GetBypass(), c.expected);
        EXPECT_EQ(setBypass->GetBypass(), c.expected);
    }
}

TEST(JsonMsgAsioDriverBypass, ReadingOverwritesAnEarlierFlag)
{
    JsonMsgBypass msg;
    // The flag starts as true because false is also the default and would prove nothing. A text
    // without "bypass" must turn it off, not leave it alone.
    msg.SetBypass(true);
    ASSERT_TRUE(msg.Deserialize(ParsedJson(L"{\"msg_id\":1}")).IsOk());
    EXPECT_FALSE(msg.GetBypass());
}

// ------------------------------------------------------------------------
// Members the readers cannot take: the accessor raises inside Deserialize,
// and the receiving side drops the object.

TEST(JsonMsgAsioDriverHostile, RequiredOrRangedMembersRaiseAndTheObjectIsDropped)
{
    // Holds every required "dev_info" member except "outputs", so the cases that use it differ
    // from a readable message in that one member.
    const std::wstring kInfo = L"\"unit_id\":\"U1\",\"unit_type\":\"VX922\",\"hardware\":1,\"firmware\":1,"
                               L"\"software\":1,\"audio_protocol\":2,\"control_protocol\":1,\"rtp_port\":5004,"
                               L"\"inputs\":2";
    struct Case
    {
        const char* label;
        std::wstring text;
    };
    // Required members raise when missing or mistyped; 1.0 is refused as a fraction, and
    // 4294967296 is one more than 32 bits can hold. The optional frequencies raise only for
    // integers out of range. "inputs" and "set_inputs" raise when their list is present but no
    // array, whereas "state" takes that as no inputs.
    const std::vector<Case> cases = {
        {"dev_info without outputs", L"{\"msg\":\"dev_info\",\"msg_id\":1," + kInfo + L"}"},
        {"dev_info outputs as text", L"{\"msg\":\"dev_info\",\"msg_id\":1," + kInfo + L",\"outputs\":\"1\"}"},
        {"dev_info outputs beyond 32 bits",
         L"{\"msg\":\"dev_info\",\"msg_id\":1," + kInfo + L",\"outputs\":4294967296}"},
        {"dev_info outputs negative", L"{\"msg\":\"dev_info\",\"msg_id\":1," + kInfo + L",\"outputs\":-1}"},
        {"dev_info outputs fraction", L"{\"msg\":\"dev_info\",\"msg_id\":1," + kInfo + L",\"outputs\":1.0}"},
        {"dev_info unit_id a number", L"{\"msg\":\"dev_info\",\"msg_id\":1,\"outputs\":1,\"unit_id\":7,\"unit_type\":"
                                      L"\"VX922\",\"hardware\":1,\"firmware\":1,\"software\":1,"
                                      L"\"audio_protocol\":2,\"control_protocol\":1,\"rtp_port\":5004,\"inputs\":2}"},
        {"dev_info empty object", L"{\"msg\":\"dev_info\",\"msg_id\":1}"},
        {"state device_freq beyond 32 bits", L"{\"msg\":\"state\",\"msg_id\":1,\"device_freq\":4294967296}"},
        {"state device_freq negative", L"{\"msg\":\"state\",\"msg_id\":1,\"device_freq\":-48000}"},
        {"set_state input freq beyond 32 bits",
         L"{\"msg\":\"set_state\",\"msg_id\":1,\"inputs\":[{\"freq\":9223372036854775807}]}"},
        {"state input freq negative", L"{\"msg\":\"state\",\"msg_id\":1,\"inputs\":[{},{\"freq\":-1}]}"},
        {"inputs as an object", L"{\"msg\":\"inputs\",\"msg_id\":1,\"inputs\":{\"0\":\"192.0.2.1:1\"}}"},
        {"inputs as a text", L"{\"msg\":\"inputs\",\"msg_id\":1,\"inputs\":\"192.0.2.1:1\"}"},
        {"set_inputs as a number", L"{\"msg\":\"set_inputs\",\"msg_id\":1,\"inputs\":5}"},
        {"set_inputs null", L"{\"msg\":\"set_inputs\",\"msg_id\":1,\"inputs\":null}"},
        {"request without msg_id", L"{\"msg\":\"get_state\"}"},
        {"bypass with msg_id as text", L"{\"msg\":\"bypass\",\"msg_id\":\"1\",\"bypass\":\"on\"}"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const JSON::Value value = ParsedJson(c.text);
        // The message is made by hand because CreateFromJson turns the exception into a null
        // result, which would hide how Deserialize failed.
        std::unique_ptr<JsonMsg> msg = AsioDriverJsonMsgFactory::Instance().Create(value.GetItem(L"msg").GetString());
        // Shows that the name is known, so the null from Receive below comes from the members and
        // not from an unknown message.
        ASSERT_NE(msg, nullptr);
        EXPECT_THROW(msg->Deserialize(value), JSON::Exception);
        EXPECT_EQ(Receive(c.text), nullptr);
    }
}

TEST(JsonMsgAsioDriverHostile, DevInfoAtTheEdgesOfTheRangeIsRead)
{
    // Reading checks only that numbers fit 32 bits. Zero versions, an unfamiliar unit type and a
    // port above 65535 are all stored as given, so code that uses them has to apply its own
    // limits. The unknown member "extra" is ignored.
    auto msg = ReceiveAs<JsonMsgDevInfo>(
        L"{\"msg\":\"dev_info\",\"msg_id\":1,\"unit_id\":\"\",\"unit_type\":\"unknown model\",\"hardware\":0,"
        L"\"firmware\":4294967295,\"software\":0,\"audio_protocol\":0,\"control_protocol\":0,\"rtp_port\":70000,"
        L"\"inputs\":0,\"outputs\":4294967295,\"extra\":{}}");
    ASSERT_NE(msg, nullptr);
    EXPECT_EQ(msg->GetUnitType(), L"unknown model");
    EXPECT_EQ(msg->GetHardware(), 0u);
    EXPECT_EQ(msg->GetFirmware(), 4294967295u);
    // The full value must survive; cut to 16 bits it would be 4464.
    EXPECT_EQ(msg->GetRtpPort(), 70000u);
    EXPECT_EQ(msg->GetOutputs(), 4294967295u);
}
} // namespace
