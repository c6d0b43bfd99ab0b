/*
 * Pins how AdminConfig is read from and written to JSON: its defaults, its tolerance of missing or
 * unreadable members, the older audio form and the round trip. Texts are read over a freshly
 * constructed config, so whatever a text leaves out or gets wrong shows up as the default value.
 * FromJson is expected to succeed even then, so the tests judge the resulting fields and not the
 * return value.
 */
#include "config/AdminConfig.h"

#include <gtest/gtest.h>

#include "json/JsonText.h"
#include "json/JsonValue.h"

namespace OrvAdmin
{
namespace
{
// The checks are non-fatal because ASSERT macros cannot be used in a function that returns a
// value. A text that does not parse is printed with the failure and the test goes on.
AdminConfig Read(const wchar_t* text)
{
    JSON::Value value;
    EXPECT_TRUE(JSON::ParseText(text, value)) << text;
    AdminConfig config;
    EXPECT_TRUE(config.FromJson(value));
    return config;
}

media::AudioFormat Pcm16k(uint32_t channels)
{
    return media::AudioFormat(media::CodecType::PCM16Fixed, 16000, channels);
}

TEST(AdminConfigTest, Defaults)
{
    const AdminConfig config;
    EXPECT_TRUE(config.ServerConnectionId.empty());
    EXPECT_EQ(config.Language, OrvanelCommon::UiLanguage::En);
    EXPECT_EQ(config.SignalLevelFadePerSecond, 12);
    // The extra parentheses keep the commas inside the braces from being taken as separators of
    // macro arguments.
    EXPECT_EQ(config.InputAudioDevice,
              (media::AudioDeviceRef{L"Default", media::AudioDeviceType::Capture, media::AudioDriverType::Platform}));
    EXPECT_EQ(config.OutputAudioDevice,
              (media::AudioDeviceRef{L"Default", media::AudioDeviceType::Playback, media::AudioDriverType::Platform}));
    EXPECT_EQ(config.RecordQueueSizeMs, 50u);
    EXPECT_EQ(config.PlaybackQueueSizeMs, 50u);
    EXPECT_EQ(config.RtpAudioFormat, Pcm16k(2));
    EXPECT_TRUE(config.TreeViewShowDeviceName);
    EXPECT_TRUE(config.TreeViewShowAbonentName);
}

TEST(AdminConfigTest, OnlyTheSelectedIdReadsWithEveryOtherDefault)
{
    // Comparing whole objects also catches a field that the read changed by mistake.
    AdminConfig expected;
    expected.ServerConnectionId = L"4F00A1B2";
    EXPECT_EQ(Read(L"{\"ServerConnectionId\":\"4F00A1B2\"}"), expected);
}

TEST(AdminConfigTest, TheOlderFormGivesPcmAtSixteenKilohertz)
{
    // Channels counts only when RtpAudioFormat is absent: 1 gives 16000 Hz mono, while a missing
    // or non-numeric value falls back to two channels. With both present the object wins, so the
    // last case gives 48000 Hz and two channels despite "Channels":1.
    EXPECT_EQ(Read(L"{\"Channels\":1}").RtpAudioFormat, Pcm16k(1));
    EXPECT_EQ(Read(L"{}").RtpAudioFormat, Pcm16k(2));
    EXPECT_EQ(Read(L"{\"Channels\":\"one\"}").RtpAudioFormat, Pcm16k(2));
    EXPECT_EQ(Read(L"{\"Channels\":1,\"RtpAudioFormat\":{\"CodecType\":\"PCM16Fixed\",\"SampleFreq\":48000,"
                   L"\"NumChans\":2}}")
                  .RtpAudioFormat,
              media::AudioFormat(media::CodecType::PCM16Fixed, 48000, 2));
}

TEST(AdminConfigTest, UnreadableMembersKeepTheCurrentValues)
{
    // Members fail by kind or by range: -5 is negative, and 5000000000 is above 4294967295, the
    // largest 32-bit unsigned value. The audio format is refused as a whole, so its 48000 Hz and
    // single channel are not taken over either.
    const AdminConfig config = Read(
        L"{\"ServerConnectionId\":5,\"Language\":\"de\",\"SignalLevelFadePerSecond\":\"fast\",\"InputAudioDevice\":"
        L"\"mic\",\"OutputAudioDevice\":[],\"RecordQueueSizeMs\":-5,\"PlaybackQueueSizeMs\":5000000000,"
        L"\"RtpAudioFormat\":{\"CodecType\":\"OPUS\",\"SampleFreq\":48000,\"NumChans\":1,\"CodecPars\":7},"
        L"\"TreeViewShowDeviceName\":null,\"TreeViewShowAbonentName\":\"no\"}");
    EXPECT_EQ(config, AdminConfig());
}

TEST(AdminConfigTest, FlagsReadFromLiteralsAndNumbers)
{
    // Both flags default to true, so a false result shows that the member was really read. Among
    // numbers, 0 is false and 2 is true.
    EXPECT_FALSE(Read(L"{\"TreeViewShowDeviceName\":false}").TreeViewShowDeviceName);
    EXPECT_FALSE(Read(L"{\"TreeViewShowDeviceName\":0}").TreeViewShowDeviceName);
    EXPECT_TRUE(Read(L"{\"TreeViewShowDeviceName\":2}").TreeViewShowDeviceName);
    EXPECT_FALSE(Read(L"{\"TreeViewShowAbonentName\":false}").TreeViewShowAbonentName);
}

TEST(AdminConfigTest, WritesEveryFieldAndReadsBackEqual)
{
    // The values set here differ from the defaults, such as -3 against 12 and 120 against 50, so
    // one lost on the way would come back as its default and break the final equality.
    AdminConfig config;
    config.ServerConnectionId = L"ABCDEF01";
    config.Language = OrvanelCommon::UiLanguage::Ru;
    config.SignalLevelFadePerSecond = -3;
    config.InputAudioDevice = {L"Sinus", media::AudioDeviceType::Capture, media::AudioDriverType::Emulation};
    config.PlaybackQueueSizeMs = 120;
    config.RtpAudioFormat = media::AudioFormat(media::CodecType::PCM24Fixed, 48000, 1);
    config.TreeViewShowAbonentName = false;
    JSON::Value json;
    config.ToJson(json);
    EXPECT_EQ(json.GetItem(L"Language").GetString(), L"ru");
    // Channels is understood when reading but not written; the channel count travels inside the
    // audio format.
    EXPECT_EQ(json.FindItem(L"Channels"), nullptr);
    AdminConfig read;
    EXPECT_TRUE(read.FromJson(json));
    EXPECT_EQ(read, config);
}

TEST(AdminConfigTest, AnUnknownLanguageReadsAsEnglishAndIsWrittenSo)
{
    // The unknown code is not preserved: after a read and a write, "fr" has become "en".
    AdminConfig config = Read(L"{\"Language\":\"fr\"}");
    EXPECT_EQ(config.Language, OrvanelCommon::UiLanguage::En);
    JSON::Value json;
    config.ToJson(json);
    EXPECT_EQ(json.GetItem(L"Language").GetString(), L"en");
}
} // namespace
} // namespace OrvAdmin
