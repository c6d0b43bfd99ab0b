// The RTP audio client end to end: emulated capture and playback devices,
// the client's transceiver and a peer transceiver over UDP or the TCP audio
// pipes. The capture carries the device's near-end tone plus the played
// far-end audio through a synthetic echo path; the peer checks what reaches
// the server's end.
#include "ClientAudioRig.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>

namespace
{
using namespace clienttest;

constexpr double kPi = 3.14159265358979323846;
// Median ERLE of the AEC3 engine in the echo-canceller probe, less 3 dB.
constexpr double kRequiredErleDb = 24.2 - 3.0;

struct ToneFit
{
    double amplitude = 0; // mean over the windows
    double residual = 0;  // mean power of what is not the tone
};

// Fits the tone window by window (100 ms: a whole number of its periods)
// and reports its amplitude and the power of the rest.
ToneFit FitTone(const std::vector<float>& x, size_t from, size_t to,
              const std::function<bool(size_t)>& useWindow = nullptr)
{
    const size_t window = kRate / 10;
    ToneFit fit;
    int windows = 0;
    for (size_t start = from; start + window <= to; start += window)
    {
        if (useWindow && !useWindow(start))
            continue;
        double s = 0, c = 0;
        for (size_t i = 0; i < window; ++i)
        {
            const double phase = 2 * kPi * kTone * static_cast<double>(i) / kRate;
            s += x[start + i] * std::sin(phase);
            c += x[start + i] * std::cos(phase);
        }
        s *= 2.0 / window;
        c *= 2.0 / window;
        double rest = 0;
        for (size_t i = 0; i < window; ++i)
        {
            const double phase = 2 * kPi * kTone * static_cast<double>(i) / kRate;
            const double r = x[start + i] - s * std::sin(phase) - c * std::cos(phase);
            rest += r * r;
        }
        fit.amplitude += std::hypot(s, c);
        fit.residual += rest / window;
        ++windows;
    }
    if (windows > 0)
    {
        fit.amplitude /= windows;
        fit.residual /= windows;
    }
    return fit;
}

// Opens the client as the brain does: audio settings and devices first
// (refused until the server's parameters arrive), then the parameters.
void OpenClient(ClientAudioRig& rig, const media::AudioFormat& format, bool tcp, uint32_t engine, uint32_t mode,
                uint32_t queueMs = 50)
{
    rig.client->SetAudioParams(queueMs, queueMs, engine, AdminAecSettings(), mode);
    rig.client->SetPacketPipeManager(rig.pipes);
    EXPECT_EQ(rig.client->SetPlaybackDevice(EmulatedPlayback()).SetHandled().GetText(),
              L"SetPlaybackDevice error: audio format is not specified yet");
    EXPECT_EQ(rig.client->SetCaptureDevice(EmulatedCapture()).SetHandled().GetText(),
              L"SetCaptureDevice error: audio format is not specified yet");
    rig.StartPeer(format, tcp);
    ASSERT_TRUE(rig.client->ResetRtp(rig.ClientParams(format, tcp)).IsOk());
    ASSERT_TRUE(rig.client->GetTransceiver()->IsStarted());
    ASSERT_TRUE(rig.CaptureRuns());
    ASSERT_TRUE(rig.PlaybackRuns());
}

struct EchoCase
{
    const char* name;
    Codec codec;
    bool tcp;
    // 1 Sync, the administrator's; 0 Async, whose worker the rig lets finish
    // each block before the next (a driven clock would otherwise give it no
    // time, and the blocks it is still busy with pass unprocessed).
    uint32_t mode;
    // Devices that take 16-bit samples only: both paths convert.
    bool only16Bit = false;
};

class RtpAudioClientEcho : public ::testing::TestWithParam<EchoCase>
{
};

// The lag at which `y` best matches `x` (normalised cross-correlation).
int64_t BestLag(const std::vector<float>& x, const std::vector<float>& y, size_t from, size_t length, int64_t maxLag)
{
    int64_t best = -1;
    // A run that failed early leaves too little to compare.
    if (from < static_cast<size_t>(maxLag) || length > x.size() || length > y.size() || from > x.size() - length ||
        from > y.size() - length)
        return best;
    double bestScore = -1;
    for (int64_t lag = 0; lag <= maxLag; ++lag)
    {
        double xy = 0, yy = 0;
        for (size_t i = from; i < from + length; ++i)
        {
            const double a = x[i - static_cast<size_t>(lag)];
            xy += a * y[i];
            yy += double{y[i]} * y[i];
        }
        const double score = yy > 0 ? xy / std::sqrt(yy) : 0;
        if (score > bestScore)
        {
            bestScore = score;
            best = lag;
        }
    }
    return best;
}

// The tone sounds in every other second; the far end talks throughout.
bool ToneOn(size_t frame)
{
    return (frame / kRate) % 2 == 1;
}

struct EchoOutcome
{
    double toneDb = 0;       // the tone at the far end against the device's
    double echoResidual = 0; // power at the far end while the tone is off
};

EchoOutcome RunEcho(const EchoCase& c, uint32_t engine, int seconds)
{
    ClientAudioRig rig(c.only16Bit);
    rig.drainProcessor = c.mode == 0;
    const media::AudioFormat format = FormatOf(c.codec);
    OpenClient(rig, format, c.tcp, engine, c.mode);
    // 20 ms bulk delay and a 60 ms room, echo 6 dB below the far end.
    rig.echo = std::make_unique<EchoPath>(kPeriod * 2, kPeriod * 6, -6.0, 11);
    rig.toneGain = [](size_t frame) { return ToneOn(frame) ? 1.0f : 0.0f; };
    SpeechLikeNoise talker(5);
    std::vector<float> far(kPeriod);
    for (int t = 0; t < seconds * 100; ++t)
    {
        for (float& v : far)
            v = talker.Next();
        rig.Tick(far);
    }
    EXPECT_FALSE(rig.broken);
    const media::CodecType deviceType = c.only16Bit ? media::CodecType::PCM16Fixed : media::CodecType::PCM32Float;
    EXPECT_EQ(rig.captureType, deviceType);
    EXPECT_EQ(rig.playbackType, deviceType);
    // What reached the far end lags the capture by the path's latency:
    // found from the tone's onsets, whole windows then fall in one segment.
    const int64_t lag = BestLag(rig.tone, rig.received, rig.received.size() - 4 * kRate, 4 * kRate,
                                static_cast<int64_t>(kRate / 10));
    const auto segmentOf = [&](size_t start) { return start >= static_cast<size_t>(lag) ? start - lag : 0; };
    const size_t window = kRate / 10;
    // A margin for the lag's uncertainty (the tone repeats every 109 frames).
    const size_t margin = kRate / 20;
    const auto inside = [&](size_t start, bool on) {
        const size_t at = segmentOf(start);
        return at >= margin && ToneOn(at - margin) == on && ToneOn(at + window + margin) == on;
    };
    // The second half, after the canceller has converged.
    const size_t from = rig.received.size() / 2;
    const ToneFit toneFit =
        FitTone(rig.received, from, rig.received.size(), [&](size_t start) { return inside(start, true); });
    const ToneFit echoFit =
        FitTone(rig.received, from, rig.received.size(), [&](size_t start) { return inside(start, false); });
    const double deviceAmplitude = std::pow(10.0, kToneDb / 20);
    return {20 * std::log10(toneFit.amplitude / deviceAmplitude), echoFit.residual};
}

TEST_P(RtpAudioClientEcho, KeepsTheNearEndToneAndCancelsTheEcho)
{
    const EchoCase c = GetParam();
    const EchoOutcome without = RunEcho(c, 0, 12); // engine None: no canceller
    const EchoOutcome with = RunEcho(c, 2, 12);    // WebRTC3
    const double erleDb = 10 * std::log10(without.echoResidual / with.echoResidual);
    std::cout << c.name << ": tone " << with.toneDb << " dB, echo reduced by " << erleDb << " dB\n";
    EXPECT_NEAR(without.toneDb, 0.0, 1.0);
    EXPECT_NEAR(with.toneDb, 0.0, 1.0);
    EXPECT_GE(erleDb, kRequiredErleDb);
}

INSTANTIATE_TEST_SUITE_P(Paths, RtpAudioClientEcho,
                         ::testing::Values(EchoCase{"Pcm16UdpSync", Codec::Pcm16, false, 1},
                                           EchoCase{"OpusTcpSync", Codec::Opus, true, 1},
                                           EchoCase{"OpusUdpAsync", Codec::Opus, false, 0},
                                           EchoCase{"Pcm16UdpSync16BitDevices", Codec::Pcm16, false, 1, true}),
                         [](const ::testing::TestParamInfo<EchoCase>& info) { return info.param.name; });

int64_t ProbeLag(uint32_t engine, uint32_t mode)
{
    ClientAudioRig rig;
    OpenClient(rig, FormatOf(Codec::Pcm16), false, engine, mode);
    std::mt19937 random(17);
    std::normal_distribution<float> normal(0.0f, 0.1f);
    rig.probe = [&] { return normal(random); };
    // A silent far end: the canceller runs only with a reference.
    const std::vector<float> silence(kPeriod, 0.0f);
    for (int t = 0; t < 300; ++t)
        rig.Tick(silence);
    const size_t from = rig.received.size() - kRate;
    return BestLag(rig.captured, rig.received, from, kRate / 2, static_cast<int64_t>(from));
}

TEST(RtpAudioClientLatency, TheClientPathAddsExactlyTheProcessorsBlock)
{
    // The same run, the same network and queue: once without a processor,
    // once through the processor without an engine (engine kind Bypass),
    // which passes the capture on one block later.
    const int64_t direct = ProbeLag(0, 1);
    const int64_t sync = ProbeLag(1, 1);
    const int64_t async = ProbeLag(1, 0);
    std::cout << "lag without processor " << direct << ", with " << sync << " (Sync), " << async << " (Async)\n";
    EXPECT_EQ(sync - direct, static_cast<int64_t>(kPeriod));
    EXPECT_EQ(async - direct, static_cast<int64_t>(kPeriod));
}

// The processor without an engine (engine kind Bypass): the client's paths
// and the far-end ring work as with the canceller, and the near end passes
// unchanged, so levels compare exactly. (AEC3 attenuated a steady tone by
// 30 to 47 dB within the first two seconds of these runs; the echo test
// above covers the canceller over a longer run.)
constexpr uint32_t kPassThrough = 1;

// Runs `ticks` periods of far-end noise.
void RunFar(ClientAudioRig& rig, SpeechLikeNoise& talker, int ticks)
{
    std::vector<float> far(kPeriod);
    for (int t = 0; t < ticks; ++t)
    {
        for (float& v : far)
            v = talker.Next();
        rig.Tick(far);
    }
}

double ToneLevelOfLast(const ClientAudioRig& rig, size_t frames)
{
    const ToneFit fit = FitTone(rig.received, rig.received.size() - frames, rig.received.size());
    return 20 * std::log10(fit.amplitude / std::pow(10.0, kToneDb / 20));
}

double Rms(const std::vector<float>& x, size_t from, size_t to)
{
    double sum = 0;
    for (size_t i = from; i < to; ++i)
        sum += double{x[i]} * x[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

TEST(RtpAudioClientWhileAudioRuns, ResetRtpWithEqualParametersOnlyRestartsTheDevices)
{
    ClientAudioRig rig;
    const media::AudioFormat format = FormatOf(Codec::Pcm16);
    OpenClient(rig, format, false, kPassThrough, 1);
    SpeechLikeNoise talker(1);
    RunFar(rig, talker, 100);
    const int captureInits = rig.captureInits, playbackInits = rig.playbackInits;
    ASSERT_TRUE(rig.client->ResetRtp(rig.ClientParams(format)).IsOk());
    // The rebuilt transceiver starts a new stream: the server's end starts
    // afresh too.
    rig.StartPeer(format);
    EXPECT_EQ(rig.captureInits, captureInits);
    EXPECT_EQ(rig.playbackInits, playbackInits);
    EXPECT_TRUE(rig.CaptureRuns());
    EXPECT_TRUE(rig.PlaybackRuns());
    RunFar(rig, talker, 100);
    EXPECT_NEAR(ToneLevelOfLast(rig, kRate / 2), 0.0, 1.0);
}

TEST(RtpAudioClientWhileAudioRuns, ResetRtpWithChangedParametersReopensEverything)
{
    ClientAudioRig rig;
    OpenClient(rig, FormatOf(Codec::Pcm16), false, kPassThrough, 1);
    SpeechLikeNoise talker(2);
    RunFar(rig, talker, 100);
    const int captureInits = rig.captureInits, playbackInits = rig.playbackInits;
    // Opus over the pipes, now in stereo: every path of the client changes
    // its layout.
    const media::AudioFormat opus = FormatOf(Codec::Opus, 2);
    rig.StartPeer(opus, true);
    ASSERT_TRUE(rig.client->ResetRtp(rig.ClientParams(opus, true)).IsOk());
    EXPECT_EQ(rig.captureInits, captureInits + 1);
    EXPECT_EQ(rig.playbackInits, playbackInits + 1);
    ASSERT_TRUE(rig.CaptureRuns());
    ASSERT_TRUE(rig.PlaybackRuns());
    RunFar(rig, talker, 150);
    EXPECT_NEAR(ToneLevelOfLast(rig, kRate / 2), 0.0, 1.0);
    // The far-end ring holds at most what the capture side can take.
    EXPECT_LE(rig.client->GetFarEndCount(), rig.client->GetFarEndCapacity());
}

TEST(RtpAudioClientWhileAudioRuns, DeviceAndQueueChangesReopenOnlyTheirDirection)
{
    ClientAudioRig rig;
    OpenClient(rig, FormatOf(Codec::Pcm16), false, kPassThrough, 1);
    SpeechLikeNoise talker(3);
    RunFar(rig, talker, 50);
    int captureInits = rig.captureInits, playbackInits = rig.playbackInits;

    // Another capture device.
    ASSERT_TRUE(rig.client
                    ->SetCaptureDevice({L"Sinus 2", media::AudioDeviceType::Capture,
                                        media::AudioDriverType::Emulation})
                    .IsOk());
    EXPECT_EQ(rig.captureInits, ++captureInits);
    EXPECT_EQ(rig.playbackInits, playbackInits);
    // The same one again: nothing happens.
    ASSERT_TRUE(rig.client
                    ->SetCaptureDevice({L"Sinus 2", media::AudioDeviceType::Capture,
                                        media::AudioDriverType::Emulation})
                    .IsOk());
    EXPECT_EQ(rig.captureInits, captureInits);
    RunFar(rig, talker, 50);

    // Another playback device.
    ASSERT_TRUE(rig.client
                    ->SetPlaybackDevice({L"Null 2", media::AudioDeviceType::Playback,
                                         media::AudioDriverType::Emulation})
                    .IsOk());
    EXPECT_EQ(rig.playbackInits, ++playbackInits);
    EXPECT_EQ(rig.captureInits, captureInits);
    RunFar(rig, talker, 50);

    // The playback queue alone re-opens playback only.
    rig.client->SetAudioParams(50, 80, kPassThrough, AdminAecSettings(), 1);
    EXPECT_EQ(rig.playbackInits, ++playbackInits);
    EXPECT_EQ(rig.captureInits, captureInits);
    // The capture queue re-opens capture (and rebuilds the canceller).
    rig.client->SetAudioParams(80, 80, kPassThrough, AdminAecSettings(), 1);
    EXPECT_EQ(rig.captureInits, ++captureInits);
    EXPECT_EQ(rig.playbackInits, playbackInits);
    EXPECT_TRUE(rig.CaptureRuns());
    EXPECT_TRUE(rig.PlaybackRuns());
    RunFar(rig, talker, 100);
    EXPECT_NEAR(ToneLevelOfLast(rig, kRate / 2), 0.0, 1.0);
}

TEST(RtpAudioClientWhileAudioRuns, MuteSilencesPlaybackAndTheReference)
{
    ClientAudioRig rig;
    OpenClient(rig, FormatOf(Codec::Pcm16), false, kPassThrough, 1);
    SpeechLikeNoise talker(4);
    RunFar(rig, talker, 100);
    ASSERT_GT(Rms(rig.played, rig.played.size() - kRate / 2, rig.played.size()), 0.01);

    rig.client->MutePlayback(true);
    EXPECT_TRUE(rig.client->IsPlaybackMuted());
    const size_t mutedFrom = rig.played.size();
    for (int t = 0; t < 50; ++t)
    {
        RunFar(rig, talker, 1);
        // Capture takes a block from the ring each period; muted playback
        // puts nothing in, so the ring only empties.
        EXPECT_EQ(rig.client->GetFarEndCount(), 0u);
    }
    EXPECT_EQ(Rms(rig.played, mutedFrom, rig.played.size()), 0.0);

    rig.client->MutePlayback(false);
    const size_t unmutedFrom = rig.played.size();
    RunFar(rig, talker, 50);
    EXPECT_GT(Rms(rig.played, unmutedFrom, rig.played.size()), 0.01);
    EXPECT_NEAR(ToneLevelOfLast(rig, kRate / 4), 0.0, 1.0);
}

TEST(RtpAudioClientWhileAudioRuns, SixteenBitDevicesGetConvertedBlocksBothWays)
{
    ClientAudioRig rig(true);
    OpenClient(rig, FormatOf(Codec::Pcm16), false, kPassThrough, 1);
    std::vector<float> far(kPeriod);
    uint64_t n = 0;
    for (int t = 0; t < 100; ++t)
    {
        for (float& v : far)
            v = static_cast<float>(0.25 * std::sin(2 * kPi * 1000.0 * static_cast<double>(n++) / kRate));
        rig.Tick(far);
    }
    EXPECT_EQ(rig.captureType, media::CodecType::PCM16Fixed);
    EXPECT_EQ(rig.playbackType, media::CodecType::PCM16Fixed);
    // The loudspeaker gets the far end's sine, the far end the near-end tone.
    const double played = Rms(rig.played, rig.played.size() - kRate / 2, rig.played.size());
    EXPECT_NEAR(20 * std::log10(played / (0.25 / std::sqrt(2.0))), 0.0, 0.1);
    EXPECT_NEAR(ToneLevelOfLast(rig, kRate / 2), 0.0, 0.5);
    EXPECT_GT(rig.client->GetFarEndCapacity(), 0u);
}

TEST(RtpAudioClientWhileAudioRuns, PlaybackGainScalesWhatIsPlayed)
{
    ClientAudioRig rig;
    OpenClient(rig, FormatOf(Codec::Pcm16), false, 0, 1);
    // A steady far end so that levels compare: a tone at the peer.
    std::vector<float> far(kPeriod);
    uint64_t n = 0;
    const auto run = [&](int ticks) {
        for (int t = 0; t < ticks; ++t)
        {
            for (float& v : far)
                v = static_cast<float>(0.25 * std::sin(2 * kPi * 1000.0 * static_cast<double>(n++) / kRate));
            rig.Tick(far);
        }
    };
    run(100);
    const double before = Rms(rig.played, rig.played.size() - kRate / 2, rig.played.size());
    rig.client->SetPlaybackGains({-6.0f}, false);
    run(60);
    const double after = Rms(rig.played, rig.played.size() - kRate / 2, rig.played.size());
    EXPECT_NEAR(20 * std::log10(after / before), -6.0, 0.1);
    rig.client->SetPlaybackGains({1.0f}, true);
    run(60);
    EXPECT_NEAR(Rms(rig.played, rig.played.size() - kRate / 2, rig.played.size()), before, before * 0.01);
}
} // namespace
