#include "audiodevs/AudioDeviceRef.h"

#include "EnvTestDebugLog.h"
#include "json/JsonText.h"
#include "json/ParserErrors.h"
#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using media::AudioDeviceRef;
using media::AudioDeviceType;
using media::AudioDriverType;

const wchar_t* const kTypeLine = L"ERROR: Can't read JSON audio device type. Set def value Undefined";
const wchar_t* const kDriverLine = L"ERROR: Can't read JSON audio driver type. Set def value Platform";

std::wstring JsonText(const AudioDeviceRef& ref)
{
    JSON::Value value;
    ref.ToJson(value);
    return value.ToString();
}

// Reads `text` with a recording log attached; returns the lines written.
std::vector<std::wstring> ReadLogged(const std::wstring& text, AudioDeviceRef& ref)
{
    JSON::Value value;
    EXPECT_TRUE(JSON::ParseText(text, value)) << text;
    const auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog attach(log);
    EXPECT_TRUE(ref.FromJson(value));
    std::vector<std::wstring> lines;
    for (const auto& record : log->Records())
        lines.push_back(record.text);
    return lines;
}

TEST(AudioDeviceRef, DefaultIsUnnamedUndefinedPlatform)
{
    const AudioDeviceRef ref;
    EXPECT_TRUE(ref.Name.empty());
    EXPECT_EQ(ref.Type, AudioDeviceType::Undefined);
    EXPECT_EQ(ref.DriverType, AudioDriverType::Platform);
}

TEST(AudioDeviceRef, EqualityNeedsAllThreeFieldsExactly)
{
    const AudioDeviceRef base{L"Mic 1", AudioDeviceType::Capture, AudioDriverType::Platform};
    struct Case
    {
        const char* what;
        AudioDeviceRef other;
        bool equal;
    };
    const Case cases[] = {
        {"same", base, true},
        {"case of a letter", {L"mic 1", AudioDeviceType::Capture, AudioDriverType::Platform}, false},
        {"trailing space", {L"Mic 1 ", AudioDeviceType::Capture, AudioDriverType::Platform}, false},
        {"prefix", {L"Mic", AudioDeviceType::Capture, AudioDriverType::Platform}, false},
        {"embedded NUL then more",
         {std::wstring(L"Mic 1\0x", 7), AudioDeviceType::Capture, AudioDriverType::Platform},
         false},
        {"direction", {L"Mic 1", AudioDeviceType::Playback, AudioDriverType::Platform}, false},
        {"driver only", {L"Mic 1", AudioDeviceType::Capture, AudioDriverType::ASIO}, false},
        {"null device", {L"Mic 1", AudioDeviceType::Capture, AudioDriverType::NullDevice}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(base == c.other, c.equal);
        EXPECT_EQ(c.other == base, c.equal);
        EXPECT_EQ(base != c.other, !c.equal);
    }
}

TEST(AudioDeviceRef, WritesTheThreeKeysAsGolden)
{
    struct Case
    {
        AudioDeviceRef ref;
        const wchar_t* text;
    };
    const Case cases[] = {
        {{L"Mic 1", AudioDeviceType::Capture, AudioDriverType::Platform},
         LR"({"DriverType":"Platform","Name":"Mic 1","Type":"Capture"})"},
        {{L"Sinus", AudioDeviceType::Playback, AudioDriverType::Emulation},
         LR"({"DriverType":"Emulation","Name":"Sinus","Type":"Playback"})"},
        {{L"", AudioDeviceType::Undefined, AudioDriverType::Internet},
         LR"({"DriverType":"Internet","Name":"","Type":"Undefined"})"},
        // Values without a name are written as the empty text.
        {{L"x", static_cast<AudioDeviceType>(9), static_cast<AudioDriverType>(200)},
         LR"({"DriverType":"","Name":"x","Type":""})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JsonText(c.ref), c.text);
}

TEST(AudioDeviceRef, ToJsonReplacesWhateverTheValueHeld)
{
    JSON::Value value;
    ASSERT_TRUE(JSON::ParseText(LR"({"Name":"old","Extra":[1,2],"Type":"Playback"})", value));
    const AudioDeviceRef ref{L"Speakers", AudioDeviceType::Playback, AudioDriverType::Router};
    ref.ToJson(value);
    EXPECT_EQ(value.ToString(), LR"({"DriverType":"Router","Name":"Speakers","Type":"Playback"})");

    JSON::Value array;
    array.MakeArray();
    array.Element(0).SetInt32(5);
    ref.ToJson(array);
    EXPECT_EQ(array.GetType(), JSON::Value::kObject);
    EXPECT_EQ(array.GetObjectSize(), 3u);
}

TEST(AudioDeviceRef, EveryNamedValueRoundTrips)
{
    for (int type = 0; type <= 2; ++type)
        for (int driver = 0; driver <= 6; ++driver)
        {
            const AudioDeviceRef ref{L"Gerät \u00e9 \U0001F3A4", static_cast<AudioDeviceType>(type),
                                     static_cast<AudioDriverType>(driver)};
            JSON::Value value;
            ref.ToJson(value);
            JSON::Value reparsed;
            ASSERT_TRUE(JSON::ParseText(value.ToString(), reparsed));
            AudioDeviceRef back{L"stale", AudioDeviceType::Capture, AudioDriverType::Router};
            EXPECT_TRUE(back.FromJson(reparsed));
            EXPECT_EQ(back, ref) << type << "/" << driver;
        }
}

TEST(AudioDeviceRef, ReadsOddInputToDefaultsWithOneLinePerBadEnumeration)
{
    struct Case
    {
        const char* what;
        const wchar_t* text;
        AudioDeviceRef expected;
        std::vector<std::wstring> lines;
    };
    const Case cases[] = {
        {"golden",
         LR"({"Name":"Mic 1","Type":"Capture","DriverType":"Platform"})",
         {L"Mic 1", AudioDeviceType::Capture, AudioDriverType::Platform},
         {}},
        {"empty object", L"{}", {}, {kTypeLine, kDriverLine}},
        {"type in other case",
         LR"({"Name":"Mic 1","Type":"capture","DriverType":"ASIO"})",
         {L"Mic 1", AudioDeviceType::Undefined, AudioDriverType::ASIO},
         {kTypeLine}},
        {"driver in other case",
         LR"({"Name":"n","Type":"Playback","DriverType":"asio"})",
         {L"n", AudioDeviceType::Playback, AudioDriverType::Platform},
         {kDriverLine}},
        {"wrong member kinds", LR"({"Name":7,"Type":1,"DriverType":["Router"]})", {}, {kTypeLine, kDriverLine}},
        {"null members", LR"({"Name":null,"Type":null,"DriverType":null})", {}, {kTypeLine, kDriverLine}},
        {"not an object", LR"(["Mic 1","Capture","Platform"])", {}, {kTypeLine, kDriverLine}},
        {"a bare string", LR"("Mic 1")", {}, {kTypeLine, kDriverLine}},
        {"keys differ in case", LR"({"name":"a","type":"Capture","drivertype":"ASIO"})", {}, {kTypeLine, kDriverLine}},
        {"extra members ignored",
         LR"({"Name":"R","Type":"Capture","DriverType":"Vantlink","More":{"a":1}})",
         {L"R", AudioDeviceType::Capture, AudioDriverType::Vantlink},
         {}},
        {"name with escapes",
         LR"({"Name":"A\"B\\C\u0000D","Type":"Playback","DriverType":"NullDevice"})",
         {std::wstring(L"A\"B\\C\0D", 7), AudioDeviceType::Playback, AudioDriverType::NullDevice},
         {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioDeviceRef ref{L"stale", AudioDeviceType::Playback, AudioDriverType::Emulation};
        const std::vector<std::wstring> lines = ReadLogged(c.text, ref);
        EXPECT_EQ(ref, c.expected);
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(AudioDeviceRef, ReadsAnUndefinedValueAndDeepNestingWithoutHarm)
{
    envtest::ScopedProcessDebugLog none(nullptr);
    AudioDeviceRef ref{L"stale", AudioDeviceType::Playback, AudioDriverType::Emulation};
    EXPECT_TRUE(ref.FromJson(JSON::Value()));
    EXPECT_EQ(ref, AudioDeviceRef{});

    // The deepest "Type" the parser takes inside the record's own object;
    // one level more and the text is refused before any reader sees it.
    const auto nested = [](std::size_t levels) {
        std::wstring deep = LR"({"Name":"deep","Type":)";
        deep.append(levels, L'[');
        deep.append(levels, L']');
        return deep + LR"(,"DriverType":"Router"})";
    };
    JSON::Value value;
    ASSERT_TRUE(JSON::ParseText(nested(JSON::kMaxNestingDepth - 1), value));
    EXPECT_TRUE(ref.FromJson(value));
    EXPECT_EQ(ref, (AudioDeviceRef{L"deep", AudioDeviceType::Undefined, AudioDriverType::Router}));
    JSON::Value tooDeep;
    EXPECT_FALSE(JSON::ParseText(nested(JSON::kMaxNestingDepth), tooDeep));
}
} // namespace
