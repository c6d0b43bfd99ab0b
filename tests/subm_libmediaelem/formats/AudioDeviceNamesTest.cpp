/*
 * Checks the conversions between the audio device enums and their names, in both directions and
 * over all byte values. Reading a text that is not a name has to give a default and write exactly
 * one line to the process debug log. The tests attach a recording log for the length of a scope
 * and then look at what it holds; one test runs with no log attached.
 */
#include "formats/AudioDeviceNames.h"

#include "EnvTestDebugLog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{
using media::AudioDeviceState;
using media::AudioDeviceType;
using media::AudioDriverType;

// Makes an enum value from a number, including numbers that have no enumerator, which the loop
// below needs.
template <class E>
E Value(uint8_t v)
{
    return static_cast<E>(v);
}

TEST(AudioDeviceNames, EveryNameBothWaysAndNothingBeyond)
{
    // The position in each list is the numeric value of the enumerator, so the lists fix the
    // numbering as well as the spelling.
    const std::vector<std::wstring> states = {L"Created", L"Initialized", L"Started", L"Draining", L"Recovery"};
    const std::vector<std::wstring> types = {L"Undefined", L"Capture", L"Playback"};
    const std::vector<std::wstring> drivers = {L"Platform",   L"ASIO",      L"Vantlink", L"Router",
                                               L"NullDevice", L"Emulation", L"Internet"};
    // The counter is wider than a byte because a uint8_t would wrap from 255 to 0 and never end
    // the loop.
    for (size_t v = 0; v < 256; ++v)
    {
        const auto byte = static_cast<uint8_t>(v);
        // Past the end of the list the expected name is the empty text, for example from 5 on for
        // states and from 3 on for types.
        const std::wstring state = v < states.size() ? states[v] : L"";
        const std::wstring type = v < types.size() ? types[v] : L"";
        const std::wstring driver = v < drivers.size() ? drivers[v] : L"";
        EXPECT_EQ(media::AudioDeviceStateToString(Value<AudioDeviceState>(byte)), state) << v;
        EXPECT_EQ(media::AudioDeviceTypeToString(Value<AudioDeviceType>(byte)), type) << v;
        EXPECT_EQ(media::AudioDriverTypeToString(Value<AudioDriverType>(byte)), driver) << v;
        // Only real names are read back; the empty text stands for many values and has no single
        // one to return to.
        if (!state.empty())
        {
            EXPECT_EQ(media::AudioDeviceStateFromString(state), Value<AudioDeviceState>(byte));
        }
        if (!type.empty())
        {
            EXPECT_EQ(media::AudioDeviceTypeFromString(type), Value<AudioDeviceType>(byte));
        }
        if (!driver.empty())
        {
            // The last driver serves as default, so a name that is not recognised shows up for
            // every driver except Internet itself.
            EXPECT_EQ(media::AudioDriverTypeFromString(driver, AudioDriverType::Internet),
                      Value<AudioDriverType>(byte));
        }
    }
}

TEST(AudioDeviceNames, UnknownTextLogsAndGivesTheDefault)
{
    struct Case
    {
        const char* what;
        std::wstring text;
        // Lambdas without captures convert to this plain function pointer, and returning a byte
        // lets one table cover three enum types.
        uint8_t (*read)(const std::wstring&);
        uint8_t expected;
        const wchar_t* line;
    };
    // Near misses: wrong case, a trailing blank, empty text, a mere prefix and an embedded NUL.
    // The length of 8 keeps the NUL behind the 7 letters of Started, so a comparison that stops at
    // NUL would wrongly accept it. The driver rows also show that the logged name follows the
    // caller's default.
    const Case cases[] = {
        {"driver, lower case", L"asio",
         [](const std::wstring& t) { return static_cast<uint8_t>(media::AudioDriverTypeFromString(t)); }, 0,
         L"ERROR: Can't read JSON audio driver type. Set def value Platform"},
        {"driver, caller's default", L"ASIO ",
         [](const std::wstring& t)
         { return static_cast<uint8_t>(media::AudioDriverTypeFromString(t, AudioDriverType::NullDevice)); },
         4, L"ERROR: Can't read JSON audio driver type. Set def value NullDevice"},
        {"type, empty text", L"",
         [](const std::wstring& t) { return static_cast<uint8_t>(media::AudioDeviceTypeFromString(t)); }, 0,
         L"ERROR: Can't read JSON audio device type. Set def value Undefined"},
        {"state, prefix of a name", L"Start",
         [](const std::wstring& t) { return static_cast<uint8_t>(media::AudioDeviceStateFromString(t)); }, 0,
         L"ERROR: Can't read JSON audio device state. Set def value Created"},
        {"state, embedded NUL", std::wstring(L"Started\0", 8),
         [](const std::wstring& t) { return static_cast<uint8_t>(media::AudioDeviceStateFromString(t)); }, 0,
         L"ERROR: Can't read JSON audio device state. Set def value Created"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto log = std::make_shared<envtest::RecordingDebugLog>();
        // A new log is attached for each case, so the count below covers one conversion only.
        envtest::ScopedProcessDebugLog attach(log);
        EXPECT_EQ(c.read(c.text), c.expected);
        const std::vector<envtest::RecordingDebugLog::Record> records = log->Records();
        // Ends the test when the count is wrong, because the next lines access the first record.
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].text, c.line);
        EXPECT_TRUE(records[0].takenOverWithoutLevel);
    }
}

TEST(AudioDeviceNames, KnownTextLogsNothingAndNoLogIsFine)
{
    {
        const auto log = std::make_shared<envtest::RecordingDebugLog>();
        envtest::ScopedProcessDebugLog attach(log);
        EXPECT_EQ(media::AudioDriverTypeFromString(L"Router"), AudioDriverType::Router);
        EXPECT_TRUE(log->Records().empty());
    }
    // Replaces the process log by none for the rest of the scope.
    envtest::ScopedProcessDebugLog none(nullptr);
    // The lower-case text is unknown, so this takes the path that would log and has to return the
    // default without a log to write to.
    EXPECT_EQ(media::AudioDeviceTypeFromString(L"capture"), AudioDeviceType::Undefined);
}
} // namespace
