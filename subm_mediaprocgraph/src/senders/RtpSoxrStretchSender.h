#pragma once
// A sender whose outgoing stream follows another clock: the audio handed to
// it is resampled by a ratio its owner keeps adjusting (SetRatio, any
// thread) and passed as 32-bit float to an inner sender of the stream's
// format. Sends before Init or after Deinit are ignored.
//
// The ratio is taken only when finite and within the resampler's range
// (1/1.1 to 1.1): a broken measurement of the owner never stops the stream.
// Send operations run on one thread at a time.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "buffers/AudioBufferHandle.h"
#include "dsp/IAudioResamplerDirect.h"
#include "metrics/Labels.h"
#include "rtp/RtpSoxrAudioSenderMetrics.h"
#include "senders/IRtpAudioSender.h"

namespace Network
{
class INetManager;
class RtpAudioSenderBase;

class RtpSoxrStretchSender final : public IRtpAudioSender
{
public:
    RtpSoxrStretchSender(metrics::Registry& registry, const metrics::Labels& labels, const std::wstring& name,
                         INetManager* netManager);
    ~RtpSoxrStretchSender() override;

    void SetRatio(double ratio);
    bool WriteStats(std::wostream& stream) override;
    [[nodiscard]] ErrInfo Init(const RtpSenderInfo& info) override;
    void Deinit() override;
    void SendChannels(const float* const* channels, std::uint64_t frames) override;
    void SendBuffer(const media::AudioBuffer& buffer) override;
    // A per-channel stream (stretch kind "channels") goes to the inner
    // sender's channels renderer, whose own clock takes it out of its
    // channel stretch buffer: that buffer already follows the pushing clock,
    // so the ratio does not apply. Otherwise nothing happens.
    void PushChannel(std::uint64_t frames, const float* data, std::uint32_t channel) override;

    double GetAppliedRatio() const;
    std::shared_ptr<RtpAudioSenderBase> GetInnerSender() const;

private:
    void ResampleAndSend(const float* interleaved, std::uint64_t frames);

    metrics::Registry& m_registry;
    std::wstring m_name;
    INetManager* m_netManager = nullptr;
    RtpSoxrAudioSenderMetrics m_metrics;
    mutable std::mutex m_mutex; // Init and Deinit against sends
    std::shared_ptr<RtpAudioSenderBase> m_inner;
    std::unique_ptr<dsp::IAudioResamplerDirect> m_resampler;
    std::atomic<double> m_requestedRatio{1.0};
    double m_appliedRatio = 1.0;
    std::shared_ptr<media::AudioFormat> m_workFormat;
    std::uint32_t m_channels = 0;
    media::AudioBufferHandle m_output;
    std::vector<float> m_interleaved;
};
} // namespace Network
