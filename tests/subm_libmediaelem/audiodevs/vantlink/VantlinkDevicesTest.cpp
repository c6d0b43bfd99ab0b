// The Vantlink capture and playback devices over simulated units, with the
// units' RTP replaced by a link the test ticks by hand.

#include "audiodevs/AudioDeviceInitSettingsVantlink.h"
#include "audiodevs/IAudioCaptureDevice.h"
#include "audiodevs/IAudioPlaybackDevice.h"
#include "audiodevs/system/AudioSystem.h"
#include "audiodevs/vantlink/AudioDeviceVantlink.h"
#include "audiodevs/vantlink/VantlinkStreamFormat.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "net/NetManagerFactory.h"

#include "../../../subm_common/audiounits/FakeRtpAudioLink.h"
#include "../winmm/FakeWaveAudio.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "VantlinkTestUnits.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
using media::AudioDeviceRef;
using media::AudioDeviceState;
using media::AudioDeviceType;
using media::AudioDriverType;
using media::AudioFormat;
using media::CodecType;

// Covers the way from channel ranges and formats to running Vantlink devices. The first two tests
// call the mask and format helpers alone; the others build simulated units, let Discover put them
// in the audio system's lists and take devices through Init, Start, Stop and Deinit. The capture
// and playback device of a unit share one link, which the audio system hands out by unit name, and
// audio moves when a test calls Tick on the fake link. Units answer control messages in their own
// time, so a test that opens a unit again first waits for the earlier exchange to finish.
TEST(VantlinkStreamFormatTest, ChannelMaskFromRanges)
{
    // One call of BuildChannelMask: numChans channels are wanted out of deviceChannels, picked by
    // ranges that include both ends. The mask is compared only when ok is true.
    struct Case
    {
        std::uint32_t numChans;
        std::uint32_t deviceChannels;
        std::vector<media::AudioChannelRange> ranges;
        bool ok;
        std::uint32_t mask;
    };
    // Without ranges the lowest numChans channels are taken: 2 gives 0x3. With ranges each named
    // channel sets its bit: {1, 2} and {2, 3} set bits 1, 2 and 3, which is 0xE. 32 channels fill
    // the mask completely and are accepted; 33 cannot fit its 32 bits.
    const Case cases[] = {
        {2, 4, {}, true, 0x3},
        {32, 32, {}, true, 0xFFFFFFFF},
        {0, 4, {}, false, 0},
        {5, 4, {}, false, 0},
        {33, 64, {}, false, 0},
        {2, 8, {{2, 3}}, true, 0xC},
        {3, 8, {{1, 2}, {2, 3}}, true, 0xE}, // overlap counts once
        {2, 8, {{1, 1}, {7, 7}}, true, 0x82},
        {2, 8, {{3, 1}, {0, 1}}, true, 0x3}, // first > last adds nothing
        {2, 4, {{3, 4}}, false, 0},          // channel 4 is not on the device
        {2, 8, {{0, 2}}, false, 0},          // three named for two
        {1, 64, {{0, 0xFFFFFFFF}}, false, 0},
    };
    for (const Case& c : cases)
    {
        media::VantlinkStreamFormat format;
        format.NumChans = c.numChans;
        EXPECT_EQ(format.BuildChannelMask(c.deviceChannels, c.ranges), c.ok) << c.numChans << " " << c.deviceChannels;
        if (c.ok)
        {
            EXPECT_EQ(format.ChannelMask, c.mask);
        }
    }
}

TEST(VantlinkFormatTest, FirstPcmFormatThatFitsTheDirection)
{
    Vantlink::DeviceInfoEx info;
    // A rate of 0 sets no limit, so 44100 and 48000 both stay in the running.
    info.Info.SampleFreq = 0;
    // Each input carries two channels: 4 inputs take the 8 channels of index 1 but not the 10 of
    // index 0.
    info.Info.Inputs = 4;
    info.Info.Outputs = 1;
    const std::vector<AudioFormat> formats{AudioFormat(CodecType::PCM32Float, 48000, 10),
                                           AudioFormat(CodecType::PCM16Fixed, 44100, 8),
                                           AudioFormat(CodecType::OPUS, 48000, 2)};
    EXPECT_EQ(media::FindVantlinkFormat(formats, info, AudioDeviceType::Capture), 1u);
    // One output means two channels. Only the OPUS entry is small enough, and it is not PCM, so no
    // index is left.
    EXPECT_EQ(media::FindVantlinkFormat(formats, info, AudioDeviceType::Playback), 0xFFFFFFFFu);
    EXPECT_EQ(media::FindVantlinkFormat(formats, info, AudioDeviceType::Undefined), 0xFFFFFFFFu);
    // The unit's rate now rules out index 1, while index 0 still has two channels too many; 5
    // inputs then make room for its 10.
    info.Info.SampleFreq = 48000;
    EXPECT_EQ(media::FindVantlinkFormat(formats, info, AudioDeviceType::Capture), 0xFFFFFFFFu);
    info.Info.Inputs = 5;
    EXPECT_EQ(media::FindVantlinkFormat(formats, info, AudioDeviceType::Capture), 0u);
}

// The units of these tests take fixed ports on addresses of their own block.
consteval int UnitAt(int last)
{
    // Being consteval, the number is settled when the test is compiled. The tests use 31, 35, 39
    // and so on up to 55, each once, so no two of their units share one.
    return testsupport::InBlock(testsupport::kUnitDevicesBlock, last);
}

// Units are locals of the test bodies and so are destroyed before these members, among them the
// net manager they were made with.
class VantlinkDevicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_netManager.reset(Network::CreateNetManager(L"UnitTest", true, 1, false));
        // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
        // m_netManager without a check.
        ASSERT_TRUE(m_netManager);
    }
    // Discovers the units and lists them in the audio system.
    void Discover(const std::vector<const vantlinktest::TestUnit*>& units)
    {
        m_system.SetVantlinkAdapterLister(vantlinktest::HostsOf(units));
        std::vector<AudioDeviceRef> list;
        // Called for its refresh alone: the local list is dropped, but the audio system keeps what
        // it found, and later lookups without a refresh, playback ones too, answer from that.
        m_system.GetCaptureDevices(list, {AudioDriverType::Vantlink}, true);
    }
    // Leaves channel ranges, period and buffer at their defaults for the test to change. The
    // control port is a free one each time, since a fixed one could be in use.
    std::unique_ptr<media::AudioDeviceInitSettings> Settings(const std::wstring& name, CodecType codec,
                                                             std::uint32_t freq, std::uint32_t channels)
    {
        auto settings = m_system.CreateInitSettings(AudioDriverType::Vantlink);
        settings->Name = name;
        settings->Format = AudioFormat(codec, freq, channels);
        settings->AsVantlink()->LocalJsonPort = testsupport::FreeUdpPort();
        return settings;
    }

    testsupport::TempDir m_dir;
    wavetest::ScopedFakeWaveAudio m_layer{wavetest::FileConfig(m_dir / "out.raw", m_dir / "in.raw")};
    std::unique_ptr<Network::INetManager> m_netManager;
    unittest::ScopedFakeLinks m_links;
    unittest::ScopedUnitTiming m_timing{unittest::EveryHostAnsweredTiming()};
    // Declared last and so destroyed first, while the fake links, the timing and the layer are
    // still in place.
    media::AudioSystem m_system;
};

TEST_F(VantlinkDevicesTest, ListsUnitsByDirectionAndCreatesTheirDevices)
{
    unittest::UnitConfig recorder;
    recorder.unitId = L"recorder";
    recorder.outputs = 0;
    unittest::UnitConfig both;
    both.unitId = L"both";
    both.unitType = L"VX305";
    auto unitA = vantlinktest::MakeTestUnit(*m_netManager, UnitAt(31), recorder);
    auto unitB = vantlinktest::MakeTestUnit(*m_netManager, UnitAt(35), both);
    Discover({&unitA, &unitB});

    std::vector<AudioDeviceRef> capture;
    m_system.GetCaptureDevices(capture, {AudioDriverType::Vantlink}, false);
    // The unit both comes first although recorder was handed to Discover first, so the list does
    // not follow the order in which units are given.
    EXPECT_EQ(capture, (std::vector<AudioDeviceRef>{{L"both", AudioDeviceType::Capture, AudioDriverType::Vantlink},
                                                    {L"recorder", AudioDeviceType::Capture, AudioDriverType::Vantlink}}));
    std::vector<AudioDeviceRef> playback;
    m_system.GetPlaybackDevices(playback, {AudioDriverType::Vantlink}, false);
    EXPECT_EQ(playback,
              (std::vector<AudioDeviceRef>{{L"both", AudioDeviceType::Playback, AudioDriverType::Vantlink}}));
    // Undefined resolves to the side the unit has; asking for the side it lacks is an ordinary
    // miss and yields NullDevice.
    EXPECT_EQ(m_system.FindDevice(L"recorder", AudioDeviceType::Undefined, {AudioDriverType::Vantlink}, false).Type,
              AudioDeviceType::Capture);
    EXPECT_EQ(m_system.FindDevice(L"recorder", AudioDeviceType::Playback, {AudioDriverType::Vantlink}, false).DriverType,
              AudioDriverType::NullDevice);

    auto info = m_system.GetVantlinkDeviceInfo(L"both");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->Info.Type, Vantlink::DeviceType::VX305);
    EXPECT_EQ(info->UnitAddr.ToString(), L"127.0.0.35:15001");
    EXPECT_FALSE(m_system.GetVantlinkDeviceInfo(L"nobody"));

    const std::vector<AudioFormat> candidates{AudioFormat(CodecType::PCM32Float, 44100, 2),
                                              AudioFormat(CodecType::PCM32Float, 48000, 2)};
    EXPECT_EQ(m_system.FindSupportedFormat(candidates, capture[0]), 1u);

    EXPECT_TRUE(m_system.CreateCaptureDevice(AudioDriverType::Vantlink));
    EXPECT_TRUE(m_system.CreatePlaybackDevice(AudioDriverType::Vantlink));
}

TEST_F(VantlinkDevicesTest, BothHalvesShareOneLinkAndMoveTheirChannels)
{
    unittest::UnitConfig config;
    config.unitId = L"vx";
    config.inputs = 2;  // capture channels 0..3
    config.outputs = 2; // playback channels 0..3
    auto unit = vantlinktest::MakeTestUnit(*m_netManager, UnitAt(39), config);
    Discover({&unit});

    auto capture = m_system.CreateCaptureDevice(AudioDriverType::Vantlink);
    auto playback = m_system.CreatePlaybackDevice(AudioDriverType::Vantlink);
    auto captureSettings = Settings(L"vx", CodecType::PCM16Fixed, 48000, 2);
    // The callback gets the two chosen channels packed side by side: device channel 1 in the even
    // samples, channel 3 in the odd ones. Each half keeps its own codec and channels although the
    // link is shared.
    captureSettings->AsVantlink()->Channels = {{1, 1}, {3, 3}};
    auto playbackSettings = Settings(L"vx", CodecType::PCM32Float, 48000, 2);
    playbackSettings->AsVantlink()->Channels = {{2, 3}};

    ErrInfo err = capture->Init(*captureSettings);
    ASSERT_TRUE(err.IsOk()) << err.GetText();
    ASSERT_TRUE(playback->Init(*playbackSettings).IsOk());
    EXPECT_EQ(unit.control->Count(L"get_dev_info"), 1u); // the second half only compared names
    EXPECT_EQ(capture->GetSampleRate(), 48000u);
    // No period was asked for; the device settles on 192 samples, 4 ms at 48000.
    EXPECT_EQ(playback->GetPeriodSizeSamples(), 192u);

    std::vector<std::int16_t> captured;
    capture->SetDataCallback([&](uint8_t* data, uint64_t size) {
        captured.assign(reinterpret_cast<std::int16_t*>(data), reinterpret_cast<std::int16_t*>(data + size));
    });
    std::uint64_t asked = 0;
    playback->SetDataCallback([&](uint8_t* data, uint64_t size) -> uint64_t {
        asked = size;
        float* frames = reinterpret_cast<float*>(data);
        // A frame is two floats, 8 bytes, so 1536 bytes make 192 frames.
        for (uint64_t i = 0; i < size / 8; ++i)
        {
            frames[2 * i] = 0.25f;
            frames[2 * i + 1] = -0.5f;
        }
        // The return value tells the device how many bytes are valid; less than size would send it
        // into draining.
        return size;
    });
    ASSERT_TRUE(capture->Start().IsOk());
    ASSERT_TRUE(playback->Start().IsOk());
    EXPECT_EQ(m_links.Record().info.RecvChans.size(), 2u);
    EXPECT_EQ(m_links.Record().info.SendChans.size(), 2u);

    // Device channel c of the unit carries the value c / 8.
    m_links.Record().fillRecv = [](const std::vector<float*>& buffers, std::uint32_t samples) {
        for (size_t c = 0; c < buffers.size(); ++c)
            std::fill(buffers[c], buffers[c] + samples, static_cast<float>(c) / 8.0f);
    };
    // One Tick serves both directions and has called both callbacks by the time it returns, so the
    // checks follow without a wait.
    m_links.Link()->Tick(192);
    ASSERT_EQ(captured.size(), 2u * 192u);
    // 0.125 is 4096 in 16 bits and 0.375 is 12288; the tolerance of 1 allows for rounding.
    EXPECT_NEAR(captured[0], 0.125 * 32768, 1.0); // device channel 1
    EXPECT_NEAR(captured[1], 0.375 * 32768, 1.0); // device channel 3
    EXPECT_EQ(asked, 192u * 8u);
    ASSERT_EQ(m_links.Record().sent.size(), 1u);
    // Used only before the next Tick, which adds an entry to the list this refers into.
    const auto& sent = m_links.Record().sent[0];
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_TRUE(sent[0].empty()); // channels outside the mask get nothing (silence)
    EXPECT_TRUE(sent[1].empty());
    ASSERT_EQ(sent[2].size(), 192u);
    EXPECT_EQ(sent[2][191], 0.25f);
    EXPECT_EQ(sent[3][0], -0.5f);
    EXPECT_EQ(capture->GetSamplePosition(), 192u);

    // Stopping one half keeps the link running for the other.
    capture->Stop();
    // Two halves were running, so the first Stop must leave the link alone: the next Tick still
    // sends a block, and only the Stop of the second half ends it.
    EXPECT_FALSE(m_links.Record().stopped);
    m_links.Link()->Tick(384);
    EXPECT_EQ(m_links.Record().sent.size(), 2u);
    playback->Stop();
    EXPECT_TRUE(m_links.Record().stopped);
    // The unit acknowledges before its worker has read the message.
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return unit.control->InputDestinations() == std::vector<Network::SockAddr>(2); })); // switched off

    // Both halves have to let go of the unit. Had one kept its hold, the Init below would find the
    // unit open and get_dev_info would stay at 1.
    capture->Deinit();
    EXPECT_EQ(capture->GetState(), AudioDeviceState::Created);
    playback->Deinit();
    EXPECT_EQ(playback->GetState(), AudioDeviceState::Created);
    // Everything given back: a new Init opens the unit again, once the unit
    // has answered the stop's "get_inputs" (the start asked the first).
    ASSERT_TRUE(testsupport::WaitFor([&] { return unit.control->IdleAfter(L"get_inputs", 2); }));
    ASSERT_TRUE(capture->Init(*captureSettings).IsOk());
    EXPECT_EQ(unit.control->Count(L"get_dev_info"), 2u);
}

TEST_F(VantlinkDevicesTest, ShortPlaybackBlockIsPaddedAndDrains)
{
    unittest::UnitConfig config;
    config.unitId = L"player";
    auto unit = vantlinktest::MakeTestUnit(*m_netManager, UnitAt(43), config);
    Discover({&unit});
    auto playback = m_system.CreatePlaybackDevice(AudioDriverType::Vantlink);
    ASSERT_TRUE(playback->Init(*Settings(L"player", CodecType::PCM32FloatP, 48000, 2)).IsOk());
    playback->SetDataCallback([&](uint8_t* data, uint64_t size) -> uint64_t {
        // Planar: fill all of both planes, but report only 100 frames.
        float* samples = reinterpret_cast<float*>(data);
        // With 1536 bytes this fills 384 floats, also those beyond the frames reported, so a
        // device that failed to clear the rest would send 0.75 there.
        std::fill(samples, samples + size / 4, 0.75f);
        // Bytes over both channels: 100 frames of two floats, 800 bytes.
        return 100 * 8;
    });
    ASSERT_TRUE(playback->Start().IsOk());
    m_links.Link()->Tick(192);
    // A short block marks the end of the stream: the device enters Draining by itself, and
    // IsStarted turns false without a Stop.
    EXPECT_EQ(playback->GetState(), AudioDeviceState::Draining);
    EXPECT_FALSE(playback->IsStarted());
    const auto& sent = m_links.Record().sent.at(0);
    ASSERT_EQ(sent.size(), 2u);
    // In each plane sample 99 is the last one reported and 100 the first replaced by silence; the
    // block keeps its full 192 samples.
    EXPECT_EQ(sent[0][99], 0.75f);
    EXPECT_EQ(sent[0][100], 0.0f);
    EXPECT_EQ(sent[1][99], 0.75f);
    EXPECT_EQ(sent[1][191], 0.0f);
    // Counts the frames the callback supplied and not the 92 of padding.
    EXPECT_EQ(playback->GetSamplePosition(), 100u);
    // Draining hands nothing further on.
    m_links.Link()->Tick(384);
    EXPECT_TRUE(m_links.Record().sent.at(1)[0].empty());
    playback->Deinit();
}

// Both devices are used again after their refusals: a failed Init leaves a device uninitialised,
// which the Start of capture then reports, and playback needs a Deinit between its two accepted
// Inits.
TEST_F(VantlinkDevicesTest, RefusalsWithTheirTexts)
{
    unittest::UnitConfig config;
    config.unitId = L"mute";
    config.inputs = 0;
    config.outputs = 1;
    auto unit = vantlinktest::MakeTestUnit(*m_netManager, UnitAt(47), config);
    Discover({&unit});

    auto capture = m_system.CreateCaptureDevice(AudioDriverType::Vantlink);
    auto playback = m_system.CreatePlaybackDevice(AudioDriverType::Vantlink);
    media::AudioDeviceInitSettings plain;
    ErrInfo err = capture->Init(plain);
    EXPECT_EQ(err.SetHandled().GetText(), L"Invalid init settings struct, must be AudioDeviceInitSettingsVantlink");
    err = capture->Init(*Settings(L"ghost", CodecType::PCM32Float, 48000, 2));
    EXPECT_EQ(err.SetHandled().GetText(), L"Invalid Vantlink device Name: ghost (cannot find device info)");
    err = capture->Init(*Settings(L"mute", CodecType::PCM32Float, 48000, 2));
    EXPECT_EQ(err.SetHandled().GetText(), L"This Vantlink device cannot record");
    err = capture->Start();
    EXPECT_EQ(err.SetHandled().GetText(), L"Vantlink capture device not initialized");

    // A control port whose audio port (port + 2) would not exist.
    auto wrapping = Settings(L"mute", CodecType::PCM32Float, 48000, 2);
    // 65534 + 2 is 65536, one past the largest port; in 16 bits it would wrap to 0.
    wrapping->AsVantlink()->LocalJsonPort = 65534;
    err = playback->Init(*wrapping);
    EXPECT_EQ(err.SetHandled().GetText(), L"Invalid local ports for Vantlink device");

    // Init accepts a rate the unit does not have; the mismatch comes out in Start.
    ASSERT_TRUE(playback->Init(*Settings(L"mute", CodecType::PCM32Float, 44100, 2)).IsOk());
    err = playback->Init(*Settings(L"mute", CodecType::PCM32Float, 44100, 2));
    EXPECT_EQ(err.SetHandled().GetText(), L"Vantlink device already initialized");
    err = playback->Start();
    EXPECT_EQ(err.SetHandled().GetText(), L"Vantlink device does not support requested sample frequency");
    playback->Deinit();
    // The one Init that reached the unit asked for its bypass last.
    ASSERT_TRUE(testsupport::WaitFor([&] { return unit.control->IdleAfter(L"get_bypass", 1); }));
    // Three channels against the two of the unit's single output: this too passes Init and is
    // refused by Start.
    ASSERT_TRUE(playback->Init(*Settings(L"mute", CodecType::PCM32Float, 48000, 3)).IsOk());
    err = playback->Start();
    EXPECT_EQ(err.SetHandled().GetText(), L"Number of channels mismatch for playback on Vantlink device");
}

TEST_F(VantlinkDevicesTest, LinkPortsAndQueueSizesFollowTheSettings)
{
    unittest::UnitConfig config;
    config.unitId = L"ports";
    auto unit = vantlinktest::MakeTestUnit(*m_netManager, UnitAt(51), config);
    Discover({&unit});
    struct Case
    {
        std::uint16_t rtpPort;
        std::uint32_t period;
        std::uint32_t buffer;
        std::uint32_t minQueue;
        std::uint32_t maxQueue;
    };
    // Counts over the whole loop, because one unit serves all cases and its message counts add up.
    size_t inits = 0;
    // The queue limits are in packets of 192 samples: a period of 960 gives a minimum of 5, a
    // buffer of 4800 a maximum of 25. In the last case the buffer of 960 would give 5 as well, and
    // the maximum is 7, two above the minimum. An RTP port of 0 means the control port plus 2.
    for (const Case& c : {Case{0, 0, 0, 2, 4}, Case{0, 960, 4800, 5, 25}, Case{41000, 960, 960, 5, 7}})
    {
        ++inits;
        auto capture = m_system.CreateCaptureDevice(AudioDriverType::Vantlink);
        auto settings = Settings(L"ports", CodecType::PCM32Float, 48000, 2);
        const std::uint16_t jsonPort = settings->AsVantlink()->LocalJsonPort;
        settings->AsVantlink()->LocalRtpPort = c.rtpPort;
        settings->PeriodReqSizeSamples = c.period;
        settings->BufferSizeSamples = c.buffer;
        ASSERT_TRUE(capture->Init(*settings).IsOk());
        // Takes a further hold on the link that Init opened under this name. It has to be matched
        // by ReleaseVantlinkDevice, or the unit would still be open when the next case begins.
        auto [link, info] = m_system.AcquireVantlinkDevice(L"ports");
        ASSERT_TRUE(link);
        {
            // The inner block drops the link's mutex before the release and the Deinit that
            // follow.
            std::lock_guard<std::mutex> lock(link->GetMutex());
            const Vantlink::StartParams& start = link->GetStartParams();
            EXPECT_EQ(start.RtpPort, c.rtpPort != 0 ? c.rtpPort : jsonPort + 2);
            EXPECT_EQ(start.MinQueuePackets, c.minQueue);
            EXPECT_EQ(start.MaxQueuePackets, c.maxQueue);
            EXPECT_FALSE(start.AllocateOutputBuffers);
            EXPECT_EQ(link->GetLocalAddress(), L"127.0.0.50");
        }
        m_system.ReleaseVantlinkDevice(L"ports");
        capture->Deinit();
        // Each Init asks for the bypass last.
        ASSERT_TRUE(testsupport::WaitFor([&] { return unit.control->IdleAfter(L"get_bypass", inits); }));
    }
}

// The destructor has to do the work of Stop and Deinit: stop the link and give back the name. The
// second get_dev_info at the end proves the latter, as a leftover hold would have kept the count
// at 1.
TEST_F(VantlinkDevicesTest, DestroyingAnInitialisedDeviceGivesItsHalfBack)
{
    unittest::UnitConfig config;
    config.unitId = L"gone";
    auto unit = vantlinktest::MakeTestUnit(*m_netManager, UnitAt(55), config);
    Discover({&unit});
    auto capture = m_system.CreateCaptureDevice(AudioDriverType::Vantlink);
    ASSERT_TRUE(capture->Init(*Settings(L"gone", CodecType::PCM32Float, 48000, 2)).IsOk());
    bool called = false;
    capture->SetDataCallback([&](uint8_t*, uint64_t) { called = true; });
    ASSERT_TRUE(capture->Start().IsOk());
    unittest::FakeRtpAudioLink* link = m_links.Link();
    capture.reset(); // no Stop, no Deinit
    // The record is reached through m_links and not through the device, so it can still be read
    // after the device is gone.
    EXPECT_TRUE(m_links.Record().stopped);
    (void)link;
    // The name was given back: the next device opens the unit afresh, once
    // the unit has answered the teardown's "get_inputs" (the start asked the
    // first); until then its answer to the closed host holds the next one up.
    ASSERT_TRUE(testsupport::WaitFor([&] { return unit.control->IdleAfter(L"get_inputs", 2); }));
    auto again = m_system.CreateCaptureDevice(AudioDriverType::Vantlink);
    ASSERT_TRUE(again->Init(*Settings(L"gone", CodecType::PCM32Float, 48000, 2)).IsOk());
    EXPECT_EQ(unit.control->Count(L"get_dev_info"), 2u);
    EXPECT_FALSE(called);
}
} // namespace
