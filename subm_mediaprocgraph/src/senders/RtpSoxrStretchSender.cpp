/*
 * Resamples PCM by a slightly variable ratio and passes the result to an inner RTP sender that it
 * creates for the stream's format. Input is first brought to interleaved 32-bit float, then
 * ResampleAndSend applies the latest requested ratio and forwards each block produced. One mutex
 * covers Init, Deinit and the sends, including the calls into the inner sender, so teardown waits
 * for a send in progress. An inner sender exists between calls only if the resampler was set up
 * too, which is why the sends test just the former.
 */
#include "senders/RtpSoxrStretchSender.h"

#include <cmath>

#include "buffers/AudioBuffer.h"
#include "core/StringConvert.h"
#include "dsp/AudioResamplerFactory.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "senders/CreateRtpAudioSender.h"
#include "senders/RtpAudioSenderBase.h"
#include "senders/RtpSenderInfo.h"

namespace Network
{
namespace
{
constexpr double kLargestRatio = 1.1;
}

RtpSoxrStretchSender::RtpSoxrStretchSender(metrics::Registry& registry, const metrics::Labels& labels,
                                           const std::wstring& name, INetManager* netManager)
    : m_registry(registry),
      m_name(name + L".Sender"),
      m_netManager(netManager),
      m_metrics(registry, labels),
      m_resampler(dsp::CreateStretchSenderResampler(0))
{
}

RtpSoxrStretchSender::~RtpSoxrStretchSender()
{
    Deinit();
}

void RtpSoxrStretchSender::SetRatio(double ratio)
{
    // Accepts about 0.909 to 1.1; a value outside, such as 1.2, or one that isn't finite is
    // ignored and the previous request stays. No lock is taken: the value is picked up by the next
    // block sent.
    if (std::isfinite(ratio) && ratio >= 1.0 / kLargestRatio && ratio <= kLargestRatio)
        m_requestedRatio = ratio;
}

double RtpSoxrStretchSender::GetAppliedRatio() const
{
    std::lock_guard lock(m_mutex);
    return m_appliedRatio;
}

std::shared_ptr<RtpAudioSenderBase> RtpSoxrStretchSender::GetInnerSender() const
{
    // The returned pointer shares ownership, so the object outlives a later Deinit here, although
    // it has been shut down by then.
    std::lock_guard lock(m_mutex);
    return m_inner;
}

bool RtpSoxrStretchSender::WriteStats(std::wostream& stream)
{
    return m_metrics.WriteStats(stream);
}

ErrInfo RtpSoxrStretchSender::Init(const RtpSenderInfo& info)
{
    ErrInfo err(ERR_HERE);
    if (!info.AudioFormat.IsValid())
    {
        err.SetError(L"Invalid audio format").SetHandled();
        return err;
    }
    if (!info.FrameLengthMs)
    {
        err.SetError(L"Can't initialize RtpSoxrStretchSender: the stream has no frame length").SetHandled();
        return err;
    }
    std::lock_guard lock(m_mutex);
    m_channels = info.AudioFormat.GetNumChans();
    m_workFormat = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float,
                                                        info.AudioFormat.GetSampleFreq(), m_channels);
    const std::uint64_t frameSamples =
        static_cast<std::uint64_t>(info.AudioFormat.GetSampleFreq()) * *info.FrameLengthMs / 1000;
    // Reserves one frame length up front: 20 ms at 48000 Hz in stereo is 960 * 2 = 1920 floats.
    // Larger input still works, as the vector grows.
    m_interleaved.reserve(frameSamples * m_channels);
    const metrics::Labels innerLabels{{"device_id", WideToUtf8(info.deviceId)}};
    // Shut down explicitly, since a holder of GetInnerSender's result could keep the old object
    // alive after the pointer is replaced.
    if (m_inner)
        m_inner->Deinit();
    m_inner = CreateRtpAudioSender(m_registry, innerLabels, info.AudioFormat, m_name, m_netManager);
    if (!m_inner)
    {
        err.SetError(L"Can't create AudioSender - invalid audio format specified").SetHandled();
        return err;
    }
    ErrInfo innerErr = m_inner->Init(info);
    if (!innerErr.IsOk())
    {
        m_inner.reset();
        return innerErr;
    }
    // Set up with the same 1.1 bound that SetRatio enforces. On failure the inner sender is
    // dropped, which turns later sends into no-ops.
    if (!m_resampler || !m_resampler->Init(1.1, 1.0, m_channels, true, 0))
    {
        m_inner.reset();
        err.SetError(L"Can't initialize the resampler of RtpSoxrStretchSender").SetHandled();
        return err;
    }
    // The stored value and the resampler's ratio must change together, because ResampleAndSend
    // compares against the stored one to decide whether to set it. A ratio requested before Init
    // isn't lost: the first block applies it.
    m_appliedRatio = 1.0;
    m_resampler->SetIoRatio(1.0, 0);
    return err;
}

void RtpSoxrStretchSender::Deinit()
{
    std::lock_guard lock(m_mutex);
    if (m_inner)
        m_inner->Deinit();
    m_inner.reset();
    if (m_resampler)
        m_resampler->Reset();
    m_workFormat.reset();
    m_output.Reset();
    m_interleaved.clear();
}

// Expects the mutex to be held and the inner sender to exist; both callers check that first.
void RtpSoxrStretchSender::ResampleAndSend(const float* input, std::uint64_t frames)
{
    const double requested = m_requestedRatio.load();
    if (requested != m_appliedRatio)
    {
        m_appliedRatio = requested;
        m_resampler->SetIoRatio(requested, 32);
    }
    m_metrics.OnRatioApplied(requested);
    // Within the ratio bounds 480 frames become at most about 528, so room for 960 also leaves
    // space for samples the resampler held back.
    const std::uint64_t capacity = 2 * frames;
    if (!m_output || m_output->GetCapacityBytes() < capacity * m_channels * sizeof(float))
        m_output = media::AudioBufferHandle::Allocate(m_workFormat, static_cast<std::int64_t>(capacity));
    if (!m_output)
        return;
    std::uint64_t done = 0;
    while (done < frames)
    {
        // Back to full size on each pass, because the previous one shrank the buffer to the frames
        // produced so that the inner sender sees only those.
        if (!m_output->Resize(static_cast<std::int64_t>(capacity), false))
            return;
        std::uint64_t consumed = 0;
        std::uint64_t produced = 0;
        const bool ok = m_resampler->Process(input + done * m_channels, frames - done, consumed,
                                             reinterpret_cast<float*>(m_output->GetData()), capacity, produced);
        if (produced > 0 && m_output->Resize(static_cast<std::int64_t>(produced), false))
            m_inner->SendBuffer(*m_output);
        // A call that moves nothing would be repeated for ever.
        if (!ok || (consumed == 0 && produced == 0))
            break;
        done += consumed;
    }
}

void RtpSoxrStretchSender::SendBuffer(const media::AudioBuffer& buffer)
{
    std::lock_guard lock(m_mutex);
    if (!m_inner || !m_workFormat || !buffer.IsValid() || !buffer.IsPcm() || buffer.GetNumChans() != m_channels)
        return;
    const std::uint64_t frames = buffer.GetNumSamples();
    if (frames == 0)
        return;
    const media::CodecType type = buffer.GetCodecType();
    // Only 32-bit float in this layout is read as it is; everything else,
    // 64-bit float included, is converted.
    if (type == media::CodecType::PCM32Float || (type == media::CodecType::PCM32FloatP && m_channels == 1))
    {
        ResampleAndSend(reinterpret_cast<const float*>(buffer.GetData()), frames);
        return;
    }
    m_interleaved.resize(frames * m_channels);
    // A short or failed read drops the whole buffer, so leftovers from an earlier call are never
    // sent.
    if (buffer.ReadToFloat(m_interleaved.data(), m_channels, false).Get() != static_cast<std::int64_t>(frames))
        return;
    ResampleAndSend(m_interleaved.data(), frames);
}

void RtpSoxrStretchSender::SendChannels(const float* const* channels, std::uint64_t frames)
{
    std::lock_guard lock(m_mutex);
    if (!m_inner || !m_workFormat || channels == nullptr || frames == 0)
        return;
    for (std::uint32_t c = 0; c < m_channels; ++c)
        if (channels[c] == nullptr)
            return;
    if (m_channels == 1)
    {
        ResampleAndSend(channels[0], frames);
        return;
    }
    m_interleaved.resize(frames * m_channels);
    // Frame by frame: in stereo, channel 1 of frame 5 lands at index 5 * 2 + 1 = 11.
    for (std::uint64_t i = 0; i < frames; ++i)
        for (std::uint32_t c = 0; c < m_channels; ++c)
            m_interleaved[i * m_channels + c] = channels[c][i];
    ResampleAndSend(m_interleaved.data(), frames);
}

void RtpSoxrStretchSender::PushChannel(std::uint64_t frames, const float* data, std::uint32_t channel)
{
    std::lock_guard lock(m_mutex);
    // Goes straight to the inner sender without passing the resampler, so the ratio has no effect
    // on this path.
    if (m_inner)
        m_inner->PushChannel(frames, data, channel);
}
} // namespace Network
