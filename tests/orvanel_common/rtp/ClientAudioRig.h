#pragma once
// The RTP audio client on emulated devices, with a peer transceiver as the
// server's end, all driven by the test: the devices' clocks run on one
// manual time (one 10 ms period per Tick), the peer sends its far-end block
// and pulls what arrived, and every packet is waited for before the next
// step uses it, so a run is the same on a loaded machine.
//
// The emulation hook sees each device the client opens: it puts the
// device's clock on the manual time, records what playback plays, and adds
// to each captured period what the test asks (an echo of the played audio
// through a synthetic room, or a probe signal).
#include "audiodevs/AudioDeviceRef.h"
#include "audiodevs/AudioSystemGuard.h"
#include "audiodevs/AudioSystemSettings.h"
#include "audiodevs/EmulationClock.h"
#include "audiodevs/IAudioSystem.h"
#include "buffers/AudioBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "dsp/SampleConvert.h"
#include "formats/AudioFormat.h"
#include "processing/IAudioProcessor.h"
#include "formats/OpusCodecParameters.h"
#include "metrics/Registry.h"
#include "net/INetManager.h"
#include "net/ISyncManager.h"
#include "net/NetManagerFactory.h"
#include "net/PacketPipeManager.h"
#include "net/SockAddr.h"
#include "receiver/RtpStretchReceiver.h"
#include "rtp/RtpAudioClient.h"
#include "transceiver/RtpStretchTransceiver.h"

#include "../../subm_mediaprocgraph/LoopbackPort.h"
#include "ManualSyncTime.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <vector>

namespace clienttest
{
constexpr uint32_t kRate = 48000;
constexpr uint32_t kPeriod = 480; // one 10 ms packet
constexpr uint32_t kTone = 440;
constexpr double kToneDb = -20.0;

inline media::AudioDeviceRef EmulatedCapture()
{
    return {L"Sinus", media::AudioDeviceType::Capture, media::AudioDriverType::Emulation};
}

inline media::AudioDeviceRef EmulatedPlayback()
{
    return {L"Null", media::AudioDeviceType::Playback, media::AudioDriverType::Emulation};
}

enum class Codec
{
    Pcm16,
    Opus
};

inline media::AudioFormat FormatOf(Codec codec, uint32_t channels = 1, uint32_t rate = kRate)
{
    if (codec == Codec::Opus)
        return media::AudioFormat(media::CodecType::OPUS, rate, channels,
                                  std::make_shared<media::OpusAudioCodecParameters>());
    return media::AudioFormat(media::CodecType::PCM16Fixed, rate, channels);
}

// The echo-canceller settings the administrator gives the client.
inline Media::AudioProcessing::AudioProcessorSettings AdminAecSettings()
{
    Media::AudioProcessing::AudioProcessorSettings s;
    s.EnableEchoCanceller = true;
    s.EnableStatistics = false;
    s.EnableNoiseSuppression = false;
    s.NoiseSuppressionLevel = 1;
    return s;
}

// Far end to near end: a bulk delay, then a decaying room response.
class EchoPath
{
public:
    EchoPath(uint32_t bulkFrames, uint32_t tailFrames, double gainDb, uint32_t seed)
        : m_bulk(bulkFrames), m_response(tailFrames)
    {
        std::mt19937 random(seed);
        std::normal_distribution<double> normal;
        double energy = 0;
        for (uint32_t i = 0; i < tailFrames; ++i)
        {
            m_response[i] = normal(random) * std::exp(-6.9 * i / tailFrames); // -60 dB at the end
            energy += m_response[i] * m_response[i];
        }
        const double scale = std::pow(10.0, gainDb / 20.0) / std::sqrt(energy);
        for (double& v : m_response)
            v *= scale;
    }
    // The echo at frame `at` of a signal whose past is `played`.
    float At(const std::vector<float>& played, int64_t at) const
    {
        double sum = 0;
        for (size_t j = 0; j < m_response.size(); ++j)
        {
            const int64_t k = at - static_cast<int64_t>(m_bulk) - static_cast<int64_t>(j);
            if (k < 0)
                break;
            if (k < static_cast<int64_t>(played.size()))
                sum += m_response[j] * played[static_cast<size_t>(k)];
        }
        return static_cast<float>(sum);
    }

private:
    uint32_t m_bulk;
    std::vector<double> m_response;
};

// Filtered noise in syllable-length bursts: a far-end talker.
class SpeechLikeNoise
{
public:
    explicit SpeechLikeNoise(uint32_t seed) : m_random(seed) {}
    float Next()
    {
        if (m_left == 0)
        {
            // 100-300 ms bursts at varying level, with short pauses between.
            m_left = std::uniform_int_distribution<uint32_t>(4800, 14400)(m_random);
            m_gain = m_pause ? 0.0 : std::uniform_real_distribution<double>(0.05, 0.2)(m_random);
            m_pause = !m_pause && std::uniform_int_distribution<int>(0, 3)(m_random) == 0;
        }
        --m_left;
        const double white = m_normal(m_random);
        m_low += 0.3 * (white - m_low); // a gentle low-pass, speech-like tilt
        return static_cast<float>(m_gain * m_low * 2.0);
    }

private:
    std::mt19937 m_random;
    std::normal_distribution<double> m_normal;
    uint32_t m_left = 0;
    double m_gain = 0;
    double m_low = 0;
    bool m_pause = false;
};

class ClientAudioRig
{
    // Keeps the audio system for the rig's span; taken before anything uses it.
    media::AudioSystemGuardRef m_guard;

public:
    // `only16Bit`: the emulated devices take 16-bit samples only, so the
    // client converts on both paths.
    explicit ClientAudioRig(bool only16Bit = false)
    {
        media::AudioSystemSettings settings;
        settings.SinGen.Frequency = kTone;
        settings.SinGen.LevelDb = kToneDb;
        (void)media::IAudioSystem::GetInstance()->SetSettings(settings);
        auto hook = std::make_shared<media::EmulationTestHook>();
        hook->only16Bit = only16Bit;
        hook->onInit = [this](const std::shared_ptr<Network::ISyncManager>& clock, bool capture, uint32_t rate,
                              uint32_t period) {
            testsupport::DriveClock(*clock, rate, period, m_time);
            // The replaced device's clock is let go after the unlock: its
            // destructor takes the clock's locks, under which the ticks take
            // this mutex.
            std::shared_ptr<Network::ISyncManager> replaced = clock;
            std::lock_guard lock(m_mutex);
            std::swap(capture ? m_captureClock : m_playbackClock, replaced);
            ++(capture ? captureInits : playbackInits);
        };
        hook->onCapture = [this](uint8_t* data, uint64_t size, const media::AudioFormat& format) {
            OnCapture(data, size, format);
        };
        hook->onPlayback = [this](const uint8_t* data, uint64_t size, const media::AudioFormat& format) {
            OnPlayback(data, size, format);
        };
        media::SetEmulationTestHook(hook);
        client = std::make_unique<Media::RtpAudioClient>(registry);
    }

    ~ClientAudioRig()
    {
        client.reset();
        if (peer)
            peer->Deinit();
        peer.reset();
        media::SetEmulationTestHook(nullptr);
    }

    // Parameters of the client's stream and the peer's mirror of them.
    Network::RtpIoInfo ClientParams(const media::AudioFormat& format, bool tcp = false)
    {
        Network::RtpIoInfo info;
        info.name = L"client";
        info.AudioFormat = format;
        info.FrameLengthMs = 10;
        info.SyncScheme = 0; // a plain jitter queue, no resampling
        info.recvTransport.RecvDelay = 30;
        info.recvTransport.RecvDelayMax = 120;
        if (tcp)
        {
            info.UseTcp = true;
            info.sendTransport.PipeId = L"up";
            info.recvTransport.PipeId = L"down";
        }
        else
        {
            info.recvTransport.Address1 = Network::SockAddr(L"127.0.0.1", m_clientPort);
            info.sendTransport.Address1 = Network::SockAddr(L"127.0.0.1", m_peerPort);
        }
        return info;
    }

    // (Re)creates the peer for the client's parameters.
    void StartPeer(const media::AudioFormat& format, bool tcp = false)
    {
        if (!m_peerManager)
            m_peerManager.reset(Network::CreateNetManager(L"Peer", true, 1, false));
        if (peer)
            peer->Deinit();
        peer = Network::RtpStretchTransceiver::Create(registry, m_peerManager.get(), L"Peer");
        Network::RtpIoInfo info;
        info.name = L"peer";
        info.AudioFormat = format;
        info.FrameLengthMs = 10;
        info.SyncScheme = 0;
        info.receiverPullMode = true;
        info.recvTransport.RecvDelay = 30;
        info.recvTransport.RecvDelayMax = 120;
        if (tcp)
        {
            info.recvTransport.SetTcp(pipes.get(), L"up");
            info.sendTransport.SetTcp(pipes.get(), L"down");
        }
        else
        {
            info.recvTransport.Address1 = Network::SockAddr(L"127.0.0.1", m_peerPort);
            info.sendTransport.Address1 = Network::SockAddr(L"127.0.0.1", m_clientPort);
        }
        ASSERT_TRUE(peer->Init(info).IsOk());
        ASSERT_TRUE(peer->Start().IsOk());
        m_peerFormat = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float, format.GetSampleFreq(),
                                                            format.GetNumChans());
    }

    // One 10 ms period: the peer sends `far` (one value per frame, all
    // channels alike; empty: nothing), the client captures and plays, the
    // peer pulls what reached it into `received` (channel 0).
    void Tick(const std::vector<float>& far)
    {
        if (broken)
            return; // a packet went missing: the test has failed already
        m_time->AdvanceMs(10);
        const uint32_t channels = m_peerFormat->GetNumChans();
        const uint32_t frames = m_peerFormat->GetSampleFreq() / 100;
        if (!far.empty())
        {
            std::vector<float> block(frames * channels);
            for (uint32_t i = 0; i < frames; ++i)
                for (uint32_t c = 0; c < channels; ++c)
                    block[i * channels + c] = far[i];
            media::AudioBufferHandle buffer = media::AudioBufferHandle::Allocate(m_peerFormat, frames);
            buffer->AssignFromFloat(block.data(), frames, channels, false);
            auto receiver = client->GetTransceiver()->GetReceiver();
            const int64_t before = receiver ? receiver->GetPosition() : 0;
            peer->SendAudio(*buffer);
            if (receiver)
            {
                broken = !testsupport::WaitFor([&] { return receiver->GetPosition() >= before + frames; });
                EXPECT_FALSE(broken) << "the client received nothing";
            }
        }
        auto peerReceiver = peer->GetReceiver();
        const int64_t before = peerReceiver->GetPosition();
        const size_t capturedBefore = CapturedCount();
        if (auto clock = CaptureClock())
            clock->DoSync();
        // The asynchronous canceller's block finishes before the next one
        // comes, as a real clock would leave it time to.
        if (drainProcessor)
            if (Media::AudioProcessing::IAudioProcessor* processor = client->GetAudioProcessor())
                processor->Stop();
        if (CapturedCount() != capturedBefore && client->GetTransceiver()->IsStarted())
        {
            broken = !testsupport::WaitFor([&] { return peerReceiver->GetPosition() >= before + frames; });
            EXPECT_FALSE(broken) << "the peer received nothing";
        }
        if (auto clock = PlaybackClock())
            clock->DoSync();
        media::AudioBufferHandle pulled = media::AudioBufferHandle::Allocate(m_peerFormat, frames);
        pulled->ZeroRange(0, frames);
        peer->ReceiveAudio(*pulled);
        std::vector<float> out(frames * channels);
        pulled->ReadToFloat(out.data(), channels, false);
        for (uint32_t i = 0; i < frames; ++i)
            received.push_back(out[i * channels]);
    }

    std::shared_ptr<Network::ISyncManager> CaptureClock()
    {
        std::lock_guard lock(m_mutex);
        return m_captureClock;
    }
    std::shared_ptr<Network::ISyncManager> PlaybackClock()
    {
        std::lock_guard lock(m_mutex);
        return m_playbackClock;
    }
    size_t CapturedCount()
    {
        std::lock_guard lock(m_mutex);
        return captured.size();
    }
    bool CaptureRuns() { return CaptureClock() && CaptureClock()->IsStarted(); }
    bool PlaybackRuns() { return PlaybackClock() && PlaybackClock()->IsStarted(); }

    // What the capture hook adds: an echo of the played audio, or the
    // next value of a probe signal (replacing the tone).
    std::unique_ptr<EchoPath> echo;
    std::function<float()> probe;
    // Scales the device's tone at a captured frame index (none: as it is).
    std::function<float(size_t)> toneGain;

    // Waits for the asynchronous canceller after each captured period.
    bool drainProcessor = false;

    metrics::Registry registry;
    std::shared_ptr<Network::PacketPipeManager> pipes = std::make_shared<Network::PacketPipeManager>();
    std::unique_ptr<Media::RtpAudioClient> client;
    std::shared_ptr<Network::RtpStretchTransceiver> peer;
    // Channel 0 of: the device's own tone, what the client captured (tone
    // plus echo or the probe), what playback played, what reached the peer.
    std::vector<float> tone, captured, played, received;
    int captureInits = 0;
    bool broken = false;
    int playbackInits = 0;
    // The sample types the devices were given last.
    media::CodecType captureType = media::CodecType::Undefined;
    media::CodecType playbackType = media::CodecType::Undefined;

private:
    // The block as float: the device's own memory, or a copy of a 16-bit one.
    static bool Bits(const media::AudioFormat& format, int& bits)
    {
        switch (format.GetCodecType())
        {
        case media::CodecType::PCM32Float: bits = 32; return true;
        case media::CodecType::PCM16Fixed: bits = 16; return true;
        default: return false;
        }
    }

    void OnCapture(uint8_t* data, uint64_t size, const media::AudioFormat& format)
    {
        int bits = 0;
        if (!Bits(format, bits))
            return;
        const uint32_t channels = format.GetNumChans();
        const uint64_t frames = size / (bits / 8) / channels;
        std::vector<float> copy;
        float* samples = reinterpret_cast<float*>(data);
        if (bits == 16)
        {
            copy.resize(frames * channels);
            (void)dsp::ConvertToFloat(copy.data(), data, frames, channels, 16, false);
            samples = copy.data();
        }
        {
            std::lock_guard lock(m_mutex);
            captureType = format.GetCodecType();
            for (uint64_t i = 0; i < frames; ++i)
            {
                if (toneGain)
                {
                    const float gain = toneGain(captured.size());
                    for (uint32_t c = 0; c < channels; ++c)
                        samples[i * channels + c] *= gain;
                }
                tone.push_back(samples[i * channels]);
                float add = 0;
                if (probe)
                {
                    add = probe();
                    for (uint32_t c = 0; c < channels; ++c)
                        samples[i * channels + c] = 0;
                }
                else if (echo)
                    add = echo->At(played, static_cast<int64_t>(captured.size()));
                for (uint32_t c = 0; c < channels; ++c)
                    samples[i * channels + c] += add;
                captured.push_back(samples[i * channels]);
            }
        }
        if (bits == 16)
            (void)dsp::ConvertFromFloat(data, 16, false, copy.data(), frames, channels);
    }

    void OnPlayback(const uint8_t* data, uint64_t size, const media::AudioFormat& format)
    {
        int bits = 0;
        if (!Bits(format, bits))
            return;
        const uint32_t channels = format.GetNumChans();
        const uint64_t frames = size / (bits / 8) / channels;
        std::vector<float> samples(frames * channels);
        (void)dsp::ConvertToFloat(samples.data(), data, frames, channels, bits, bits == 32);
        std::lock_guard lock(m_mutex);
        playbackType = format.GetCodecType();
        for (uint64_t i = 0; i < frames; ++i)
            played.push_back(samples[i * channels]);
    }

    std::mutex m_mutex;
    std::shared_ptr<testsupport::ManualTime> m_time = std::make_shared<testsupport::ManualTime>();
    std::shared_ptr<Network::ISyncManager> m_captureClock;
    std::shared_ptr<Network::ISyncManager> m_playbackClock;
    std::unique_ptr<Network::INetManager> m_peerManager;
    std::shared_ptr<media::AudioFormat> m_peerFormat;
    std::vector<std::uint16_t> m_ports = mediatest::FreeUdpPorts(2);
    int m_clientPort = m_ports[0];
    int m_peerPort = m_ports[1];
};
} // namespace clienttest
