// Listing, naming, wave formats and the format probe of the Platform
// devices, over an ALSA configuration of null and file devices.

#include "audiodevs/winmm/WinmmDevices.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"

#include "EnvTestDebugLog.h"
#include "FakeWaveAudio.h"
#include "TestTempDir.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
using media::AudioDeviceRef;
using media::AudioDeviceType;
using media::AudioDriverType;
using media::AudioFormat;
using media::CodecType;

// The tests call the device functions under a fake wave layer that the fixture installs over a
// configuration in a temporary directory. Listing, device numbers and error texts are checked
// against the two configured names, nul and default. The probe tests also read the process debug
// log and the layer's fault switches through F(). The format and ring tests are pure arithmetic
// without a fixture, and the last two build an ALSA layer of their own from a configuration text.
class WinmmDevicesTest : public ::testing::Test
{
protected:
    // Declared before m_layer because that member's initializer reads m_dir; the reverse order of
    // destruction also takes the layer down while the directory still exists.
    testsupport::TempDir m_dir;
    wavetest::ScopedFakeWaveAudio m_layer{wavetest::FileConfig(m_dir / "out.raw", m_dir / "in.raw")};
};

TEST_F(WinmmDevicesTest, ListsDefaultFirstThenTheConfiguredDevices)
{
    // Both directions must give the same three entries, differing only in the type they carry.
    for (const AudioDeviceType type : {AudioDeviceType::Capture, AudioDeviceType::Playback})
    {
        std::vector<AudioDeviceRef> list;
        if (type == AudioDeviceType::Capture)
            media::EnumerateWinmmCaptureDevices(list);
        else
            media::EnumerateWinmmPlaybackDevices(list);
        // Stops the test on a wrong count, since the indexing below would otherwise run past the
        // end of the list.
        ASSERT_EQ(list.size(), 3u);
        EXPECT_EQ(list[0], (AudioDeviceRef{L"Default", type, AudioDriverType::Platform}));
        EXPECT_EQ(list[1], (AudioDeviceRef{L"nul", type, AudioDriverType::Platform}));
        EXPECT_EQ(list[2], (AudioDeviceRef{L"default", type, AudioDriverType::Platform}));
    }
}

TEST_F(WinmmDevicesTest, DeviceNumbersByExactName)
{
    // The number counts configured devices and leaves out the leading L"Default" entry of the
    // listing: nul is list entry 1 but device 0, default is entry 2 but device 1.
    EXPECT_EQ(media::GetWinmmDeviceId({L"nul", AudioDeviceType::Capture, AudioDriverType::Platform}), 0);
    EXPECT_EQ(media::GetWinmmDeviceId({L"default", AudioDeviceType::Playback, AudioDriverType::Platform}), 1);
    // "Default" is no device's name: it opens the default device.
    EXPECT_EQ(media::GetWinmmDeviceId({L"Default", AudioDeviceType::Capture, AudioDriverType::Platform}), -1);
    // The comparison is case-sensitive, which is also what keeps L"Default" and L"default" apart.
    EXPECT_EQ(media::GetWinmmDeviceId({L"NUL", AudioDeviceType::Capture, AudioDriverType::Platform}), -1);
    // An undefined type has no direction to search in, so even a configured name finds no number.
    EXPECT_EQ(media::GetWinmmDeviceId({L"nul", AudioDeviceType::Undefined, AudioDriverType::Platform}), -1);
}

TEST_F(WinmmDevicesTest, ErrorTextsNameTheDevice)
{
    // The number is turned back into the device's name and the negative errno value into the
    // system's text for it; -1 stands for the default device.
    EXPECT_EQ(media::GetWinmmInErrorText(0, -EBUSY), L"Device: 'nul'; Error: Device or resource busy");
    EXPECT_EQ(media::GetWinmmOutErrorText(-1, -EBUSY), L"Device: 'Default'; Error: Device or resource busy");
    // With two devices configured, 7 names none of them. The text then reports the failed lookup,
    // with the function name of the direction, and the -EBUSY passed in is dropped.
    EXPECT_EQ(media::GetWinmmInErrorText(7, -EBUSY), L"Bad device ID (for 'waveInGetDevCaps')");
    EXPECT_EQ(media::GetWinmmOutErrorText(7, -EBUSY), L"Bad device ID (for 'waveOutGetDevCaps')");
}

TEST(WaveFormatTest, FromAudioFormats)
{
    struct Case
    {
        CodecType codec;
        uint32_t rate;
        uint32_t channels;
        media::WaveFormat expected;
    };
    // Block size is channels times bytes per sample, and the byte rate is that times the sample
    // rate: 3 channels of 24 bits give 9 bytes, and 8000 * 9 = 72000. The leading tag is 1 for the
    // signed integer types here and 3 for float. The last two rows get tag 0 while their sizes are
    // still filled in.
    const Case cases[] = {
        {CodecType::PCM16Fixed, 48000, 2, {1, 2, 48000, 192000, 4, 16, 0}},
        {CodecType::PCM32Float, 44100, 1, {3, 1, 44100, 176400, 4, 32, 0}},
        {CodecType::PCM24FixedP, 8000, 3, {1, 3, 8000, 72000, 9, 24, 0}},
        {CodecType::PCM64Float, 16000, 2, {3, 2, 16000, 256000, 16, 64, 0}},
        {CodecType::PCM8FixedU, 8000, 1, {0, 1, 8000, 8000, 1, 8, 0}},
        {CodecType::PCM16FixedM, 8000, 1, {0, 1, 8000, 16000, 2, 16, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(media::ToWaveFormat(AudioFormat(c.codec, c.rate, c.channels)), c.expected)
            << static_cast<int>(c.codec);
    // A coded format has no fixed sample size to compute from, so it throws rather than returning
    // a format with tag 0.
    EXPECT_THROW(media::ToWaveFormat(AudioFormat(CodecType::OPUS, 48000, 2)), std::invalid_argument);
}

TEST(WaveRingTest, PeriodsOfARing)
{
    // The division rounds up, so a ring that is not a whole number of periods gets one more: 1000
    // over 960 gives 2.
    EXPECT_EQ(media::WaveRingPeriods(9600, 960), 10u);
    EXPECT_EQ(media::WaveRingPeriods(1000, 960), 2u);
    EXPECT_EQ(media::WaveRingPeriods(960, 960), 1u);
    // An empty ring still counts as one period, whereas a period length of 0 gives 0 in place of a
    // division by zero.
    EXPECT_EQ(media::WaveRingPeriods(0, 960), 1u);
    EXPECT_EQ(media::WaveRingPeriods(960, 0), 0u);
    // The largest quotient must come through whole, without wrapping in the rounding.
    EXPECT_EQ(media::WaveRingPeriods(0xFFFFFFFFu, 1), 0xFFFFFFFFu);
}

TEST_F(WinmmDevicesTest, ProbeTakesTheFirstFormatTheDeviceOpensWith)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog guard(log);
    const AudioDeviceRef nul{L"nul", AudioDeviceType::Capture, AudioDriverType::Platform};
    // The order matters: the result is an index into this list, and two refused formats come
    // before the one that opens, so 2 shows that both were tried and passed over.
    const std::vector<AudioFormat> candidates = {AudioFormat(CodecType::PCM8FixedU, 48000, 2),
                                                 AudioFormat(CodecType::OPUS, 48000, 2),
                                                 AudioFormat(CodecType::PCM16Fixed, 48000, 2)};
    EXPECT_EQ(media::ProbeWinmmFormat(candidates, nul), 2u);
    const auto records = log->Records();
    // One record for each refused candidate and none for the one accepted.
    ASSERT_EQ(records.size(), 2u);
    for (const auto& record : records)
    {
        EXPECT_EQ(record.level, 0);
        // rfind with start position 0 can match only at the beginning, so this is a starts-with
        // check.
        EXPECT_EQ(record.text.rfind(L"Tried format: {", 0), 0u) << record.text;
        EXPECT_NE(record.text.find(L"\nGot error code: -22, description: Device: 'nul'; Error: Invalid argument"),
                  std::wstring::npos)
            << record.text;
    }
    // The stream opened for the accepted format must be closed again too; a probe leaves nothing
    // open.
    EXPECT_EQ(m_layer.F().openStreams, 0);
}

TEST_F(WinmmDevicesTest, ProbeAcceptsEachPlayableSampleType)
{
    const AudioDeviceRef nul{L"nul", AudioDeviceType::Playback, AudioDriverType::Platform};
    for (const CodecType codec : {CodecType::PCM16Fixed, CodecType::PCM24Fixed, CodecType::PCM32Fixed,
                                  CodecType::PCM32Float, CodecType::PCM64Float})
        EXPECT_EQ(media::ProbeWinmmFormat({AudioFormat(codec, 44100, 2)}, nul), 0u) << static_cast<int>(codec);
    // Types that get format tag 0, such as PCM8FixedU and PCM16FixedM, cannot be opened;
    // 0xFFFFFFFF means that no candidate was accepted.
    for (const CodecType codec : {CodecType::PCM8FixedU, CodecType::PCM16FixedM, CodecType::PCM32FloatM})
        EXPECT_EQ(media::ProbeWinmmFormat({AudioFormat(codec, 44100, 2)}, nul), 0xFFFFFFFFu)
            << static_cast<int>(codec);
}

TEST_F(WinmmDevicesTest, ProbeRefusesOtherDevicesAndEmptyLists)
{
    const std::vector<AudioFormat> one = {AudioFormat(CodecType::PCM16Fixed, 48000, 2)};
    // The driver is checked as well as the name: nul exists, but not as an ASIO device.
    EXPECT_EQ(media::ProbeWinmmFormat(one, {L"nul", AudioDeviceType::Capture, AudioDriverType::ASIO}), 0xFFFFFFFFu);
    EXPECT_EQ(media::ProbeWinmmFormat(one, {L"nul", AudioDeviceType::Undefined, AudioDriverType::Platform}),
              0xFFFFFFFFu);
    EXPECT_EQ(media::ProbeWinmmFormat({}, {L"nul", AudioDeviceType::Capture, AudioDriverType::Platform}),
              0xFFFFFFFFu);
    // Set last because it stays in force: the calls above must be refused for their own reasons
    // and not because opening fails.
    m_layer.F().openCode = -EBUSY;
    EXPECT_EQ(media::ProbeWinmmFormat(one, {L"nul", AudioDeviceType::Capture, AudioDriverType::Platform}),
              0xFFFFFFFFu);
}

// Without a sound card ALSA says a dozen things at every listing and open;
// its callers log each failure with its code, so the library's own
// messages reach the debug log once in a process, not at every failure.
TEST(AlsaWaveAudioTest, TheLibrarysOwnMessagesReachTheDebugLogOnceNotAtEveryFailure)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog guard(log);
    std::wstring error;
    // A device of a card no computer has: each open has the library say so.
    const std::shared_ptr<media::IWaveAudio> alsa =
        media::CreateAlsaWaveAudio("pcm.broken { type hw card 99 }\n", error);
    ASSERT_NE(alsa, nullptr) << error;
    const media::WaveFormat format{1, 2, 48000, 192000, 4, 16, 0};
    // Three rounds of two opens, by number and by default, give six failures to set against at
    // most one message.
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        std::unique_ptr<media::IWaveStream> stream;
        EXPECT_LT(alsa->Open(media::WaveDirection::Playback, 0, format, 256, 4, stream), 0);
        EXPECT_LT(alsa->Open(media::WaveDirection::Playback, -1, format, 256, 4, stream), 0);
    }
    std::size_t fromAlsa = 0;
    for (const auto& record : log->Records())
        if (record.text.find(L"ALSA lib") != std::wstring::npos)
        {
            ++fromAlsa;
            EXPECT_NE(record.text.find(L"later messages are not logged"), std::wstring::npos) << record.text;
        }
    // At most one rather than exactly one: the limit holds for the whole process, so an earlier
    // test may already have used up the message.
    EXPECT_LE(fromAlsa, 1u);
}

TEST(AlsaWaveAudioTest, UnreadableConfigurationIsAnError)
{
    std::wstring error;
    // The text ends inside an open brace, so parsing fails; the caller gets a null layer and the
    // reason in error.
    EXPECT_EQ(media::CreateAlsaWaveAudio("pcm.x { type", error), nullptr);
    EXPECT_FALSE(error.empty());
}
} // namespace
