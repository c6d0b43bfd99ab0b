/*
 * Pins the JSON and text forms of the microphone board record, the DECT roaming record and the
 * enumerations used around them. The readers get parsed literals, among them mistyped and
 * out-of-range ones, and the writers are compared with exact compact texts, so a renamed key or a
 * changed default fails at once. No state is shared: each test builds its own records and walks
 * its own list of cases. The enumeration test wraps the converters in lambdas over int, so that
 * one loop can serve unrelated types.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "intercom/BoardTypes.h"
#include "intercom/DectRoamingParam.h"
#include "intercom/DectTypes.h"
#include "intercom/DeviceConnectionState.h"
#include "intercom/SipTypes.h"
#include "intercom/Vx604MicBoardSpecific.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "ParsedJson.h"

using namespace OrvanelCommon;

namespace
{
using testsupport::ParsedJson;

TEST(AbonentMicBoard, ReadsGainModeAndOutputs)
{
    using Mode = Vx604MicBoardGainAdjustingMode;
    struct Case
    {
        const wchar_t* json;
        std::int32_t gain;
        Mode mode;
        // The list expected after reading: the elements before the first one that is no unsigned
        // 32-bit integer. For [1,2,"x",4] that is {1, 2}; the valid 4 behind the text is lost as
        // well.
        std::vector<std::uint32_t> gpo;
    };
    const Case cases[] = {
        // A missing list reads as empty, not as the four outputs of a new
        // record.
        {L"{}", 5, Mode::ImmediateGainUpdate, {}},
        {L"{\"Gain\":-3,\"GpoList\":[1,2,\"x\",4]}", -3, Mode::ImmediateGainUpdate, {1, 2}},
        {L"{\"GainAdjustingMode\":\"ZeroCrossingGainUpdate\",\"GpoList\":[4294967295,0]}",
         5,
         Mode::ZeroCrossingGainUpdate,
         {4294967295u, 0}},
        // Values that do not fit end the list or give the defaults.
        {L"{\"Gain\":2147483648,\"GpoList\":[3,4294967296,5]}", 5, Mode::ImmediateGainUpdate, {3}},
        {L"{\"Gain\":1.5,\"GpoList\":[-1,2]}", 5, Mode::ImmediateGainUpdate, {}},
        {L"{\"GainAdjustingMode\":\"zerocrossinggainupdate\",\"GpoList\":[1.0]}", 5, Mode::ImmediateGainUpdate, {}},
        {L"{\"GainAdjustingMode\":1,\"GpoList\":{\"0\":1}}", 5, Mode::ImmediateGainUpdate, {}},
        {L"[1,2]", 5, Mode::ImmediateGainUpdate, {}},
        {L"null", 5, Mode::ImmediateGainUpdate, {}},
    };
    for (const Case& c : cases)
    {
        // The rows share the same expectation lines, so each message carries the JSON text to tell
        // which row failed.
        const std::string name = testing::PrintToString(std::wstring(c.json));
        Vx604MicBoardSpecific mic;
        // Both members start away from their defaults (5 and ImmediateGainUpdate). A row that
        // expects a default therefore proves that the reader stores it, not that it left the
        // member alone.
        mic.Gain = 9;
        mic.GainAdjustingMode = Mode::ZeroCrossingGainUpdate;
        // Reading reports success even for an array or null: for this record, bad input means
        // default values, not a refusal.
        EXPECT_TRUE(mic.FromJson(ParsedJson(c.json))) << name;
        EXPECT_EQ(mic.Gain, c.gain) << name;
        EXPECT_EQ(mic.GainAdjustingMode, c.mode) << name;
        EXPECT_EQ(mic.GpoList, c.gpo) << name;
    }
}

TEST(AbonentMicBoard, WriterReplacesTheValueWithAllMembers)
{
    const Vx604MicBoardSpecific fresh;
    EXPECT_EQ(fresh.GpoList, (std::vector<std::uint32_t>{0, 0, 0, 0}));

    // The target already holds a foreign key. The exact comparison below passes only if the writer
    // drops it before adding its own members.
    JSON::Value value = ParsedJson(L"{\"Old\":1}");
    fresh.ToJson(value);
    EXPECT_EQ(value.ToString(), L"{\"Gain\":5,\"GainAdjustingMode\":\"ImmediateGainUpdate\",\"GpoList\":[0,0,0,0],"
                                L"\"Name\":\"Vx604MicBoardSpecific\"}");

    Vx604MicBoardSpecific mic;
    mic.Gain = -3;
    // Only 0 and 1 have a text, so 2 must be written as an empty text, with the key still present.
    // The cleared list likewise comes out as [] and is not left out.
    mic.GainAdjustingMode = static_cast<Vx604MicBoardGainAdjustingMode>(2);
    mic.GpoList.clear();
    JSON::Value other;
    mic.ToJson(other);
    EXPECT_EQ(other.ToString(),
              L"{\"Gain\":-3,\"GainAdjustingMode\":\"\",\"GpoList\":[],\"Name\":\"Vx604MicBoardSpecific\"}");

    // The value still holds the text of the fresh record, so this closes the round trip, with the
    // additional Name key in the input.
    Vx604MicBoardSpecific back;
    back.FromJson(value);
    EXPECT_EQ(back, fresh);
}

TEST(AbonentDectRoamingParam, EveryKeyReadsWithTheDefaultZero)
{
    const DectRoamingParam fresh;
    // Starting from an array shows that the writer turns the value into an object by itself.
    JSON::Value written = ParsedJson(L"[1]");
    fresh.ToJson(written);
    ASSERT_EQ(written.GetType(), JSON::Value::kObject);
    // The loop below walks the keys that the writer produced, so a member missing from the writer
    // would go unnoticed there. The count of 18 catches that and has to change along with the
    // record.
    EXPECT_EQ(written.GetObjectSize(), 18u);

    // Each key in turn is dropped, given a wrong type and pushed out of
    // range: only that member becomes 0.
    std::vector<std::wstring> keys;
    written.ForEachItem([&keys](const std::wstring& key, const JSON::Value&) { keys.push_back(key); });
    for (const std::wstring& key : keys)
    {
        // The empty text is a marker for dropping the key; the other texts are parsed and put in
        // as its value. 2147483648 is one above the largest signed 32-bit integer, and 1.0 is
        // refused although it is a whole number.
        for (const wchar_t* bad : {L"", L"\"96\"", L"2147483648", L"1.0", L"null"})
        {
            JSON::Value json = written;
            if (*bad == L'\0')
            {
                // The other members are copied into a new object, so the key is really absent.
                // Setting it to null would be a different case, which has its own entry in the
                // list.
                JSON::Value rebuilt;
                rebuilt.MakeObject();
                json.ForEachItem(
                    [&](const std::wstring& k, const JSON::Value& v)
                    {
                        if (k != key)
                            rebuilt.Item(k) = v;
                    });
                json = rebuilt;
            }
            else
            {
                json.Item(key) = ParsedJson(bad);
            }
            DectRoamingParam read;
            EXPECT_TRUE(read.FromJson(json));
            JSON::Value again;
            read.ToJson(again);
            // Expects the original with just this key at 0. Comparing the whole text also catches
            // a bad member that disturbs its neighbours.
            JSON::Value expected = written;
            expected.Item(key).Clear();
            expected.Item(key).SetInt32(0);
            EXPECT_EQ(again.ToString(), expected.ToString())
                << testing::PrintToString(key) << " " << testing::PrintToString(std::wstring(bad));
        }
    }

    DectRoamingParam back;
    back.FromJson(written);
    EXPECT_EQ(back, fresh);

    // An array has no keys, so a member that is read falls to 0. Reserved1 stays at 18, which
    // shows that reading does not reset it.
    DectRoamingParam fromArray;
    fromArray.FromJson(ParsedJson(L"[96,95]"));
    EXPECT_EQ(fromArray.RssiThrTxPowerOn, 0);
    EXPECT_EQ(fromArray.Reserved1, 18);
}

TEST(AbonentEnumTexts, ValuesAndTextsOfEachTable)
{
    // One converter pair with its table. Values travel as int, and the reader's result is
    // optional, so that readers with a fallback and readers that can return nothing fit the same
    // row type.
    struct Case
    {
        const char* name;
        std::function<std::wstring(int)> toStr;
        std::function<std::optional<int>(const std::wstring&)> fromStr;
        std::vector<std::pair<int, std::wstring>> rows;
        // Numbers that must give an empty text. The device connection state lists none, because
        // its writer answers NotConfigured for other numbers, as checked after the loop.
        std::vector<int> withoutText;
        // What a text without a row reads as (empty: nothing).
        std::optional<int> unknownText;
    };
    // The SIP status appears twice because it has two readers with different results for an
    // unknown text: StrToSipStatus falls back to 0 (Disabled), while SipStatusFromStr returns
    // nothing.
    const Case cases[] = {
        {"sip status",
         [](int v) { return SipStatusToStr(static_cast<SipStatus>(v)); },
         [](const std::wstring& t) { return std::optional<int>(static_cast<int>(StrToSipStatus(t))); },
         {{0, L"Disabled"}, {1, L"SipRegError"}, {2, L"Online"}, {3, L"Connecting"}, {4, L"Conversation"}},
         {5, -1},
         0},
        {"sip status, optional",
         [](int v) { return SipStatusToStr(static_cast<SipStatus>(v)); },
         [](const std::wstring& t) -> std::optional<int>
         {
             // The empty optional is passed on as it is. Turning it into a number would make an
             // unknown text look like Disabled, which is 0.
             const auto v = SipStatusFromStr(t);
             return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
         },
         {{0, L"Disabled"}, {4, L"Conversation"}},
         {},
         std::nullopt},
        {"call action on busy",
         [](int v) { return CallActionOnBusyToStr(static_cast<CallActionOnBusyAbonent>(v)); },
         [](const std::wstring& t) { return std::optional<int>(static_cast<int>(StrToCallActionOnBusy(t))); },
         {{0, L"Join"}, {1, L"Reject"}},
         {2},
         0},
        {"gain adjusting mode",
         [](int v) { return GainAdjustingModeToStr(static_cast<Vx604MicBoardGainAdjustingMode>(v)); },
         [](const std::wstring& t) { return std::optional<int>(static_cast<int>(GainAdjustingModeFromStr(t))); },
         {{0, L"ImmediateGainUpdate"}, {1, L"ZeroCrossingGainUpdate"}},
         {2, -1},
         0},
        {"dect unit type",
         [](int v) { return DectUnitTypeToStr(static_cast<DectCtrlType>(v)); },
         [](const std::wstring& t) -> std::optional<int>
         {
             const auto v = DectUnitTypeFromOptStr(t);
             return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
         },
         {{0, L"VX606"}, {1, L"VX606M"}, {2, L"VX606M2"}},
         {3},
         std::nullopt},
        {"dect abonent type",
         [](int v) { return DectAbonentTypeToStr(static_cast<DectAbonentType>(v)); },
         [](const std::wstring& t) -> std::optional<int>
         {
             const auto v = DectAbonentTypeFromOptStr(t);
             return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
         },
         {{0, L"Unit"}, {1, L"Router"}},
         {2},
         std::nullopt},
        {"device connection state",
         [](int v) { return DeviceConnectionStateToStr(static_cast<DeviceConnectionState>(v)); },
         [](const std::wstring& t) -> std::optional<int>
         {
             const auto v = DeviceConnectionStateFromOptStr(t);
             return v ? std::optional<int>(static_cast<int>(*v)) : std::nullopt;
         },
         {{0, L"Disconnected"}, {1, L"Connected"}},
         {},
         std::nullopt},
    };
    for (const Case& c : cases)
    {
        for (const auto& [value, text] : c.rows)
        {
            EXPECT_EQ(c.toStr(value), text) << c.name;
            // An optional equals a plain value only when it holds one, so a reader that returns
            // nothing fails here too.
            EXPECT_EQ(c.fromStr(text), value) << c.name;
        }
        for (const int value : c.withoutText)
            EXPECT_EQ(c.toStr(value), L"") << c.name << " " << value;
        // Texts compare exactly.
        for (const wchar_t* text : {L"", L"x", L"disabled", L"JOIN", L"Unit ", L"connected"})
            EXPECT_EQ(c.fromStr(text), c.unknownText) << c.name << " " << testing::PrintToString(std::wstring(text));
    }

    // Every link state but the two known ones is reported as not configured,
    // and that text is never read back as a state of its own.
    EXPECT_EQ(DeviceConnectionStateToStr(DeviceConnectionState::NotConfigured), L"NotConfigured");
    EXPECT_EQ(DeviceConnectionStateFromOptStr(std::wstring(L"NotConfigured")), std::nullopt);
    EXPECT_EQ(DeviceConnectionStateToStr(static_cast<DeviceConnectionState>(3)), L"NotConfigured");
    EXPECT_EQ(DeviceConnectionStateToStr(static_cast<DeviceConnectionState>(-1)), L"NotConfigured");
    EXPECT_EQ(DeviceConnectionStateFromOptStr(std::nullopt), std::nullopt);
    // The lenient reading takes every text but the two known ones as not configured.
    const std::pair<std::optional<std::wstring>, DeviceConnectionState> lenient[] = {
        {std::wstring(L"Connected"), DeviceConnectionState::Connected},
        {std::wstring(L"Disconnected"), DeviceConnectionState::Disconnected},
        {std::wstring(L"NotConfigured"), DeviceConnectionState::NotConfigured},
        {std::wstring(L"connected"), DeviceConnectionState::NotConfigured},
        {std::wstring(L""), DeviceConnectionState::NotConfigured},
        {std::nullopt, DeviceConnectionState::NotConfigured},
    };
    for (const auto& [text, state] : lenient)
        EXPECT_EQ(DeviceConnectionStateFromStrOr(text), state) << testing::PrintToString(text);
    // The reader takes an optional text, so an absent one passes through as nothing and the caller
    // needs no check of its own.
    EXPECT_EQ(DectUnitTypeFromOptStr(std::nullopt), std::nullopt);
}
} // namespace
