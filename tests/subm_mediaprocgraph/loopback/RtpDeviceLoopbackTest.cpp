// Two transceivers joined over UDP on 127.0.0.1, fed and drained by the
// emulated audio devices: the capture device's tone goes out of A, and the
// playback device pulls it out of B's soxr stretch buffer. Both device
// clocks are driven by the test (no waiting for real time); after each
// capture period the test waits until B has taken the packet in, so the
// run is the same on a loaded machine. The playback clock may run 200 ppm
// faster or slower than the capture clock (its speed factor); the stretch
// buffer must then hold its fill near the target without underflow.

#include "receiver/RtpStretchReceiver.h"
#include "stretch_buf/SoxrStretchBuffer.h"
#include "transceiver/RtpStretchTransceiver.h"

#include "LoopbackPort.h"
#include "ManualSyncTime.h"
#include "WaitFor.h"
#include "audiodevs/AudioCaptureDeviceEmulation.h"
#include "audiodevs/AudioDeviceInitSettingsEmulation.h"
#include "audiodevs/AudioPlaybackDeviceEmulation.h"
#include "buffers/AudioBuffer.h"
#include "formats/AudioFormat.h"
#include "metrics/Registry.h"
#include "net/INetManager.h"
#include "net/ISyncManager.h"
#include "net/NetManagerFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <memory>
#include <vector>

namespace
{
using namespace Network;

constexpr std::uint32_t kDeviceRate = 48000;
constexpr std::uint32_t kPeriod = 480;
constexpr std::uint32_t kDeviceTone = 1000;

media::AudioDeviceInitSettingsEmulation DeviceSettings()
{
    media::AudioDeviceInitSettingsEmulation settings;
    settings.Format = media::AudioFormat(media::CodecType::PCM32Float, kDeviceRate, 1);
    settings.PeriodReqSizeSamples = kPeriod;
    settings.SinGenInfo.Frequency = kDeviceTone;
    settings.SinGenInfo.LevelDb = -6.0;
    return settings;
}

RtpIoInfo Info(int listen, int sendTo)
{
    RtpIoInfo info;
    info.name = L"dev";
    info.AudioFormat = media::AudioFormat(media::CodecType::PCM16Fixed, kDeviceRate, 1);
    info.FrameLengthMs = 10;
    info.SyncScheme = 2; // a soxr stretch buffer, no clock following
    info.receiverPullMode = true;
    info.recvTransport.Address1 = SockAddr(L"127.0.0.1", listen);
    info.recvTransport.RecvDelay = 40;
    info.recvTransport.RecvDelayMax = 120;
    info.sendTransport.Address1 = SockAddr(L"127.0.0.1", sendTo);
    return info;
}

double Rms(const std::vector<float>& samples, std::size_t from)
{
    double energy = 0;
    for (std::size_t i = from; i < samples.size(); ++i)
        energy += double{samples[i]} * samples[i];
    return std::sqrt(energy / static_cast<double>(samples.size() - from));
}

struct DriftCase
{
    const char* name;
    double ppm; // playback faster by this much
    int seconds;
    int settledSeconds;
};

class RtpDeviceLoopbackTest : public ::testing::TestWithParam<DriftCase>
{
};

TEST_P(RtpDeviceLoopbackTest, EmulatedCaptureToneCrossesTwoTransceiversToEmulatedPlayback)
{
    const DriftCase c = GetParam();
    std::unique_ptr<INetManager> manager(CreateNetManager(L"DeviceLoopback", true, 1, false));
    metrics::Registry registry;
    const auto ports = mediatest::FreeUdpPorts(2);
    const int portA = ports[0];
    const int portB = ports[1];
    auto a = RtpStretchTransceiver::Create(registry, manager.get(), L"A");
    auto b = RtpStretchTransceiver::Create(registry, manager.get(), L"B");
    RtpIoInfo infoA = Info(portA, portB);
    infoA.receiverWanted = false;
    RtpIoInfo infoB = Info(portB, portA);
    infoB.senderWanted = false;
    ASSERT_TRUE(a->Init(infoA).IsOk());
    ASSERT_TRUE(b->Init(infoB).IsOk());
    ASSERT_TRUE(a->Start().IsOk());
    ASSERT_TRUE(b->Start().IsOk());
    auto soxr = std::dynamic_pointer_cast<media::SoxrStretchBuffer>(b->GetReceiver()->GetStretchBuffer());
    ASSERT_TRUE(soxr);

    std::vector<float> sent;
    std::vector<float> played;
    std::vector<float> block(kPeriod);
    media::AudioCaptureDeviceEmulation capture(nullptr);
    capture.SetBufferCallback([&](media::AudioBufferHandle buffer) {
        buffer->ReadToFloat(block.data(), 1, false);
        sent.insert(sent.end(), block.begin(), block.end());
        a->SendAudio(*buffer);
    });
    media::AudioPlaybackDeviceEmulation playback;
    playback.SetBufferCallback([&](media::AudioBufferHandle buffer) {
        b->ReceiveAudio(*buffer);
        buffer->ReadToFloat(block.data(), 1, false);
        played.insert(played.end(), block.begin(), block.end());
    });
    // One time for both; the playback clock runs at its own speed on it.
    auto time = std::make_shared<testsupport::ManualTime>();
    ASSERT_TRUE(capture.Init(DeviceSettings()).IsOk());
    ASSERT_TRUE(playback.Init(DeviceSettings()).IsOk());
    testsupport::DriveClock(*capture.GetClock(), kDeviceRate, kPeriod, time);
    testsupport::DriveClock(*playback.GetClock(), kDeviceRate, kPeriod, time);
    ASSERT_TRUE(playback.GetClock()->SetSpeed(1.0 + c.ppm * 1e-6).IsOk());
    ASSERT_TRUE(capture.Start().IsOk());
    ASSERT_TRUE(playback.Start().IsOk());

    const std::size_t settledFrames = std::size_t{kDeviceRate} * static_cast<std::size_t>(c.settledSeconds);
    const std::size_t lastMinute =
        std::size_t{kDeviceRate} * static_cast<std::size_t>(std::max(c.settledSeconds, c.seconds - 60));
    int notRunning = 0;
    double fillSum = 0;
    int fillCount = 0;
    for (int ms = 0; ms < c.seconds * 1000; ++ms)
    {
        const std::size_t sentBefore = sent.size();
        capture.GetClock()->DoSync();
        if (sent.size() != sentBefore)
        {
            const auto expected = static_cast<std::int64_t>(sent.size());
            ASSERT_TRUE(testsupport::WaitFor([&] { return b->GetReceiver()->GetPosition() >= expected; }))
                << "at " << ms << " ms: " << b->GetReceiver()->GetPosition() << " of " << expected;
        }
        const std::size_t playedBefore = played.size();
        playback.GetClock()->DoSync();
        if (played.size() != playedBefore && played.size() > settledFrames)
        {
            if (soxr->GetState() != media::SoxrStretchBuffer::kRunning)
                ++notRunning;
            if (played.size() > lastMinute)
            {
                std::size_t fill = 0;
                soxr->GetSize(&fill);
                fillSum += static_cast<double>(fill) * 1000.0 / kDeviceRate;
                ++fillCount;
            }
        }
        time->AdvanceMs(1);
    }
    capture.Stop();
    playback.Stop();
    a->Stop();
    b->Stop();

    const double expectedPlayed = c.seconds * kDeviceRate * (1.0 + c.ppm * 1e-6);
    ASSERT_NEAR(static_cast<double>(played.size()), expectedPlayed, 2.0 * kPeriod);
    EXPECT_EQ(notRunning, 0);
    // Near the 40 ms target: drift leaves about drift x 60 s (12 ms at
    // 200 ppm), one period of reading and the control's ripple.
    ASSERT_GT(fillCount, 0);
    EXPECT_NEAR(fillSum / fillCount, 40.0, 20.0);
    const std::size_t from = settledFrames;
    // The level within 0.5 dB of what was captured.
    const double levelDb = 20.0 * std::log10(Rms(played, from) / Rms(sent, from));
    EXPECT_NEAR(levelDb, 0.0, 0.5);
    // The frequency from the rising zero crossings.
    std::size_t first = 0, last = 0, crossings = 0;
    for (std::size_t i = from + 1; i < played.size(); ++i)
    {
        if (played[i - 1] < 0.0f && played[i] >= 0.0f)
        {
            if (crossings == 0)
                first = i;
            last = i;
            ++crossings;
        }
    }
    ASSERT_GT(crossings, 100u);
    const double frequency = static_cast<double>(crossings - 1) * kDeviceRate / static_cast<double>(last - first);
    EXPECT_NEAR(frequency, kDeviceTone, 1.0);
    // The waveform: the best match of the played tail against the captured
    // signal over the delays the buffer can hold (up to 120 ms).
    const std::size_t length = kDeviceRate / 4;
    const std::size_t tail = played.size() - length;
    double best = -1.0;
    std::size_t bestDelay = 0;
    for (std::size_t delay = 0; delay <= kDeviceRate * 120 / 1000; ++delay)
    {
        double sxy = 0, sxx = 0, syy = 0;
        for (std::size_t i = tail; i < played.size(); ++i)
        {
            const double x = sent[i - delay];
            const double y = played[i];
            sxy += x * y, sxx += x * x, syy += y * y;
        }
        const double r = sxx > 0 && syy > 0 ? sxy / std::sqrt(sxx * syy) : 0.0;
        if (r > best)
            best = r, bestDelay = delay;
    }
    EXPECT_GT(best, 0.99) << "at " << bestDelay << " samples";
    std::cout << "[ figures  ] mean fill " << fillSum / fillCount << " ms, correlation " << best << ", level "
              << levelDb << " dB, " << frequency << " Hz\n";
}

INSTANTIATE_TEST_SUITE_P(Drift, RtpDeviceLoopbackTest,
                         ::testing::Values(DriftCase{"SameClocks", 0, 20, 5},
                                           DriftCase{"PlaybackFaster", 200, 600, 90},
                                           DriftCase{"PlaybackSlower", -200, 600, 90}),
                         [](const ::testing::TestParamInfo<DriftCase>& info) { return std::string(info.param.name); });
} // namespace
