// The RTP audio client's control operations and the data paths against
// control calls from other threads.
#include "ClientAudioRig.h"
#include "EnvTestDebugLog.h"
#include "audiodevs/asio/SimulatedAsioDriver.h"

#include <atomic>
#include <cmath>
#include <limits>
#include <string>
#include <thread>

namespace
{
using namespace clienttest;

Network::RtpIoInfo Params(ClientAudioRig& rig)
{
    return rig.ClientParams(FormatOf(Codec::Pcm16));
}

void SetDevices(ClientAudioRig& rig)
{
    (void)rig.client->SetPlaybackDevice(EmulatedPlayback()).SetHandled(); // refused until ResetRtp
    (void)rig.client->SetCaptureDevice(EmulatedCapture()).SetHandled();
}

TEST(RtpAudioClient, TheStoredDeviceIsNotOpenedAgain)
{
    ClientAudioRig rig;
    // The audio system's default devices are the stored ones at first.
    const media::AudioDeviceRef capture = {L"Default", media::AudioDeviceType::Capture,
                                           media::AudioDriverType::Platform};
    const media::AudioDeviceRef playback = {L"Default", media::AudioDeviceType::Playback,
                                            media::AudioDriverType::Platform};
    EXPECT_TRUE(rig.client->SetCaptureDevice(capture).IsOk());
    EXPECT_TRUE(rig.client->SetPlaybackDevice(playback).IsOk());
    EXPECT_EQ(rig.captureInits + rig.playbackInits, 0);
}

TEST(RtpAudioClient, ControlErrorsNameTheirCause)
{
    ClientAudioRig rig;
    EXPECT_EQ(rig.client->ReconfigureRtp().SetHandled().GetText(), L"RTP params are not initialized");
    EXPECT_EQ(rig.client->InitCapture().SetHandled().GetText(),
              L"InitCapture error: rtp audio format is not specified yet");
    EXPECT_EQ(rig.client->InitPlayback().SetHandled().GetText(),
              L"InitPlayback error: rtp audio format is not specified yet");
    EXPECT_EQ(rig.client->CheckStartCapture().SetHandled().GetText(),
              L"CheckStartCapture error: capture device object not created");
    EXPECT_EQ(rig.client->CheckStartPlayback().SetHandled().GetText(),
              L"CheckStartPlayback error: playback device object not created");

    // Queue sizes of 0 are stored, and nothing is opened.
    rig.client->SetAudioParams(0, 0, 2, AdminAecSettings(), 1);
    SetDevices(rig);
    ASSERT_TRUE(rig.client->ResetRtp(Params(rig)).IsOk());
    EXPECT_EQ(rig.captureInits + rig.playbackInits, 0);
    EXPECT_EQ(rig.client->InitCapture().SetHandled().GetText(),
              L"InitCapture error: capture buffer size not specified");
    EXPECT_EQ(rig.client->InitPlayback().SetHandled().GetText(),
              L"InitPlayback error: playback buffer size not specified");

    // Incomplete parameters stop the audio and are refused.
    rig.client->SetAudioParams(50, 50, 2, AdminAecSettings(), 1);
    ASSERT_TRUE(rig.CaptureRuns());
    ASSERT_TRUE(rig.PlaybackRuns());
    Network::RtpIoInfo incomplete = Params(rig);
    incomplete.AudioFormat = media::AudioFormat();
    EXPECT_EQ(rig.client->ResetRtp(incomplete).SetHandled().GetText(),
              L"Can't reset RTP: got incomplete ClientRtpParams from server");
    EXPECT_FALSE(rig.CaptureRuns());
    EXPECT_FALSE(rig.PlaybackRuns());
}

TEST(RtpAudioClient, TcpWithoutPipeManagerLeavesTheTransceiverStoppedButAudioRuns)
{
    ClientAudioRig rig;
    rig.client->SetAudioParams(50, 50, 2, AdminAecSettings(), 1);
    SetDevices(rig);
    const Network::RtpIoInfo tcp = rig.ClientParams(FormatOf(Codec::Opus), true);
    ASSERT_TRUE(rig.client->ResetRtp(tcp).IsOk());
    EXPECT_EQ(rig.client->ReconfigureRtp().SetHandled().GetText(), L"RTP sender transport params are not valid");
    EXPECT_FALSE(rig.client->GetTransceiver()->IsStarted());
    EXPECT_TRUE(rig.CaptureRuns());
    EXPECT_TRUE(rig.PlaybackRuns());
    // With the pipe manager the same parameters work.
    rig.client->SetPacketPipeManager(rig.pipes);
    EXPECT_TRUE(rig.client->ReconfigureRtp().IsOk());
    EXPECT_TRUE(rig.client->GetTransceiver()->IsStarted());
}

struct GainCase
{
    const char* name;
    std::vector<float> given;
    bool linear;
    std::vector<float> expected; // two channels, from 1.0 each
};

class RtpAudioClientGains : public ::testing::TestWithParam<GainCase>
{
};

TEST_P(RtpAudioClientGains, SetsTheGivenChannelsOnly)
{
    const GainCase c = GetParam();
    ClientAudioRig rig;
    ASSERT_TRUE(rig.client->ResetRtp(rig.ClientParams(FormatOf(Codec::Pcm16, 2))).IsOk());
    ASSERT_EQ(rig.client->GetPlaybackGains(), (std::vector<float>{1.0f, 1.0f}));
    rig.client->SetPlaybackGains(c.given, c.linear);
    const std::vector<float> gains = rig.client->GetPlaybackGains();
    ASSERT_EQ(gains.size(), c.expected.size());
    for (size_t i = 0; i < gains.size(); ++i)
        EXPECT_NEAR(gains[i], c.expected[i], 1e-4) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RtpAudioClientGains,
    ::testing::Values(GainCase{"OneValueChangesChannelZero", {0.5f}, true, {0.5f, 1.0f}},
                      GainCase{"ExtraValuesAreIgnored", {0.25f, 0.5f, 0.75f}, true, {0.25f, 0.5f}},
                      GainCase{"DecibelsBecomeFactors", {-6.0f, 20.0f}, false, {0.501187f, 10.0f}},
                      GainCase{"NoValuesChangeNothing", {}, true, {1.0f, 1.0f}}),
    [](const ::testing::TestParamInfo<GainCase>& info) { return info.param.name; });

TEST(RtpAudioClient, ANanGainIsTakenOver)
{
    ClientAudioRig rig;
    ASSERT_TRUE(rig.client->ResetRtp(Params(rig)).IsOk());
    rig.client->SetPlaybackGains({std::numeric_limits<float>::quiet_NaN()}, true);
    EXPECT_TRUE(std::isnan(rig.client->GetPlaybackGains()[0]));
    rig.client->SetPlaybackGains({0.5f}, true);
    EXPECT_EQ(rig.client->GetPlaybackGains()[0], 0.5f);
}

TEST(RtpAudioClient, TheCapturePathFollowsAecActiveNotTheStoredSwitches)
{
    ClientAudioRig rig;
    rig.client->SetAudioParams(50, 50, 1, AdminAecSettings(), 1); // a processor without engine
    SetDevices(rig);
    rig.StartPeer(FormatOf(Codec::Pcm16));
    ASSERT_TRUE(rig.client->ResetRtp(Params(rig)).IsOk());
    EXPECT_TRUE(rig.client->IsAecActive());
    // Every switch off: the processor stays, but the capture path no longer
    // uses it, and the ring is not fed.
    auto off = AdminAecSettings();
    off.EnableEchoCanceller = false;
    rig.client->SetAudioParams(50, 50, 1, off, 1);
    EXPECT_FALSE(rig.client->IsAecActive());
    std::mt19937 random(3);
    std::normal_distribution<float> normal(0.0f, 0.1f);
    rig.probe = [&] { return normal(random); };
    const std::vector<float> silence(kPeriod, 0.0f);
    for (int t = 0; t < 100; ++t)
        rig.Tick(silence);
    EXPECT_EQ(rig.client->GetFarEndCount(), 0u);
    // Sent as captured: the samples arrive unchanged (16-bit), with no block
    // held back by a processor.
    const size_t n = rig.received.size();
    size_t lag = 0;
    while (lag < n / 2 && std::fabs(rig.received[n - 1] - rig.captured[n - 1 - lag]) > 1e-3f)
        ++lag;
    EXPECT_EQ(lag % kPeriod, 0u); // whole packets of queue, never a processor block on top
}

// The audio threads against the control threads: run under ThreadSanitizer
// (ORV_SANITIZE=thread) to see the races these operations once had.
TEST(RtpAudioClient, ControlCallsDuringThePlaybackPathAreSafe)
{
    ClientAudioRig rig;
    rig.client->SetAudioParams(50, 50, 2, AdminAecSettings(), 1);
    SetDevices(rig);
    ASSERT_TRUE(rig.client->ResetRtp(Params(rig)).IsOk());
    rig.client->StopAudio(); // the test's thread plays the device's part
    std::atomic<bool> done{false};
    std::atomic<int> blocks{0};
    std::thread playback([&] {
        std::vector<float> block(kPeriod);
        while (!done)
        {
            EXPECT_EQ(rig.client->OnPlaybackData(reinterpret_cast<uint8_t*>(block.data()), sizeof(float) * kPeriod),
                      sizeof(float) * kPeriod);
            ++blocks;
        }
    });
    for (int i = 0; i < 200; ++i)
    {
        // The ring is cleared and sized while the playback path appends
        // (ResetRtp starts playback before it sets up the canceller).
        rig.client->InitEchoCanceller();
        EXPECT_LE(rig.client->GetFarEndCount(), rig.client->GetFarEndCapacity());
        rig.client->MutePlayback(i % 2 == 0);
        rig.client->SetPlaybackGains({static_cast<float>(i % 7)}, false);
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return blocks.load() > 10; }));
    done = true;
    playback.join();
    EXPECT_LE(rig.client->GetFarEndCount(), rig.client->GetFarEndCapacity());
}

TEST(RtpAudioClient, MutedPlaybackFeedsNoReference)
{
    ClientAudioRig rig;
    rig.client->SetAudioParams(50, 50, 2, AdminAecSettings(), 1);
    SetDevices(rig);
    ASSERT_TRUE(rig.client->ResetRtp(Params(rig)).IsOk());
    rig.client->StopAudio();
    std::vector<float> block(kPeriod, 0.5f);
    const uint64_t bytes = sizeof(float) * kPeriod;
    rig.client->MutePlayback(true);
    EXPECT_EQ(rig.client->OnPlaybackData(reinterpret_cast<uint8_t*>(block.data()), bytes), bytes);
    EXPECT_EQ(block, std::vector<float>(kPeriod, 0.0f));
    EXPECT_EQ(rig.client->GetFarEndCount(), 0u);
    rig.client->MutePlayback(false);
    // Nothing received yet: silence, but it is the reference now.
    EXPECT_EQ(rig.client->OnPlaybackData(reinterpret_cast<uint8_t*>(block.data()), bytes), bytes);
    EXPECT_EQ(rig.client->GetFarEndCount(), uint64_t{kPeriod});
    // A full ring takes nothing more until capture has consumed from it.
    const uint64_t capacity = rig.client->GetFarEndCapacity();
    for (uint64_t i = 0; i < capacity / kPeriod + 2; ++i)
        (void)rig.client->OnPlaybackData(reinterpret_cast<uint8_t*>(block.data()), bytes);
    EXPECT_EQ(rig.client->GetFarEndCount(), capacity);
    // An empty block is refused.
    EXPECT_EQ(rig.client->OnPlaybackData(reinterpret_cast<uint8_t*>(block.data()), 0), 0u);
}

// Each path writes its two statistics lines as one record when a minute
// boundary has passed since its previous call, never on its first call.
TEST(RtpAudioClient, StatisticsAreWrittenOnceAtEachMinuteBoundary)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log); // the client takes the log when it is made
    ClientAudioRig rig;
    std::atomic<int64_t> minutes{29'000'000};
    rig.client->SetMinuteClock([&minutes] { return minutes.load(); });
    const auto statistics = [&log](const wchar_t* path) {
        std::vector<std::wstring> found;
        for (const auto& record : log->Records())
            if (record.text.find(std::wstring(L"STATISTICS: RtpAudioClient: ") + path) != std::wstring::npos)
                found.push_back(record.text);
        return found;
    };
    // No device: the timing and the trigger run around an empty path.
    const auto call = [&rig](int times) {
        uint8_t byte = 0;
        for (int i = 0; i < times; ++i)
        {
            rig.client->OnCaptureData(&byte, 0);
            (void)rig.client->OnPlaybackData(&byte, 0);
        }
    };
    call(3);
    EXPECT_TRUE(statistics(L"Capture").empty());
    EXPECT_TRUE(statistics(L"Playback").empty());

    ++minutes;
    call(1); // the fourth call of each path crosses the boundary
    ASSERT_EQ(statistics(L"Capture").size(), 1u);
    ASSERT_EQ(statistics(L"Playback").size(), 1u);
    EXPECT_EQ(statistics(L"Capture")[0].find(L"STATISTICS: RtpAudioClient: Capture DO: steps=4"), 0u)
        << statistics(L"Capture")[0];
    EXPECT_NE(statistics(L"Capture")[0].find(L"\r\nSTATISTICS: RtpAudioClient: Capture WAIT: steps=3"),
              std::wstring::npos)
        << statistics(L"Capture")[0];
    EXPECT_EQ(statistics(L"Playback")[0].find(L"STATISTICS: RtpAudioClient: Playback DO: steps=4"), 0u);
    EXPECT_NE(statistics(L"Playback")[0].find(L"\r\nSTATISTICS: RtpAudioClient: Playback WAIT: steps=3"),
              std::wstring::npos);

    call(5); // the same minute: nothing more
    EXPECT_EQ(statistics(L"Capture").size(), 1u);
    minutes += 3; // several minutes later: one record, counted afresh
    call(1);
    ASSERT_EQ(statistics(L"Capture").size(), 2u);
    EXPECT_EQ(statistics(L"Capture")[1].find(L"STATISTICS: RtpAudioClient: Capture DO: steps=6"), 0u)
        << statistics(L"Capture")[1];
    EXPECT_EQ(statistics(L"Playback").size(), 2u);
}

// An ASIO capture device: the client hands it its own channel selection,
// which is empty, and the device refuses an empty selection for any channel
// count, so the client's rate check after a successful Init is never
// reached. The refusal comes back and nothing starts, now or later.
TEST(RtpAudioClient, AnAsioCaptureDeviceIsRefusedAndNotStarted)
{
    media::SimulatedAsioConfig config;
    config.inputs = 1;
    config.rate = 44100.0; // another rate than the stream's
    media::SimulatedAsio driver(L"Simulated ASIO", config);
    ClientAudioRig rig;
    rig.client->SetAudioParams(50, 50, 0, std::nullopt, 1);
    SetDevices(rig);
    ASSERT_TRUE(rig.client->ResetRtp(rig.ClientParams(FormatOf(Codec::Opus))).IsOk());
    EXPECT_EQ(rig.client
                  ->SetCaptureDevice({L"Simulated ASIO", media::AudioDeviceType::Capture, media::AudioDriverType::ASIO})
                  .SetHandled()
                  .GetText(),
              L"Cannot init: total number of chans for asio driver does not match audioformat");
    EXPECT_TRUE(rig.client->CheckStartCapture().IsOk());
    EXPECT_EQ(driver.Starts(), 0);
}
} // namespace
