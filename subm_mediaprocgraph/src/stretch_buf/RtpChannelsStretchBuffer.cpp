/*
 * Spreads a multichannel stream over one single-channel soxr stretch buffer per channel.
 * Whole-stream pushes and pulls are brought to planar float and end in PushSamples and
 * PullSamples, which walk the planes channel by channel; PushChannel and PullChannel reach one
 * channel directly. There is no lock at this level: an operation over all channels is a series of
 * separate calls and not one atomic step. Size and statistics are read from channel 0, which
 * stands for the rest as long as the channels are fed and drained together.
 */
#include "stretch_buf/RtpChannelsStretchBuffer.h"

#include <limits>

#include "buffers/AudioBuffer.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/StringConvert.h"
#include "formats/CodecType.h"
#include "metrics/MetricDescriptors.h"
#include "stretch_buf/CreateSoxrStretchBuffer.h"
#include "stretch_buf/SoxrStretchBuffer.h"

namespace media
{
namespace
{
// Without a process debug log the line is dropped.
void LogLine(const std::wstring& text, int level)
{
    if (std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
        log->Log(std::wstring_view(text), level);
}
} // namespace

RtpChannelsStretchBuffer::RtpChannelsStretchBuffer(metrics::Registry& registry, const metrics::Labels& /*labels*/,
                                                   const Network::RtpStretchBufferSettings& settings,
                                                   const std::wstring& name)
{
    if (settings.logEnabled)
        LogLine(L"Creating channels stretch buffer: " + name, 5);
    Network::RtpStretchBufferSettings first = settings;
    // Each inner buffer handles one channel, whatever the stream's channel count. The change is
    // made on a copy because the original count is still needed below to size the loop.
    first.AudioFormat.SetNumChans(1);
    Network::RtpStretchBufferSettings others = first;
    // Only channel 0 keeps the logging, statistics and ratio trace settings, so an 8-channel
    // stream does not report the same events eight times.
    others.logEnabled = false;
    others.statisticsEnabled = false;
    others.ratioTraceEnabled = false;
    const std::uint32_t count = settings.AudioFormat.GetNumChans();
    m_channels.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // The index makes the channel names distinct: a buffer named "rx" with two channels gives
        // "rx #0" and "rx #1", and the device_id label follows the name.
        const std::wstring channelName = name + L" #" + std::to_wstring(i);
        const metrics::Labels channelLabels{{"device_id", WideToUtf8(channelName)},
                                            {"comp_id", "soxr_stretch_buffer"}};
        // The factory returns a buffer even when its Init failed, so the entries are never null
        // and the methods below use them unchecked.
        m_channels.push_back(CreateSoxrStretchBuffer(registry, channelLabels, channelName, i == 0 ? first : others));
    }
    if (settings.logEnabled)
        LogLine(L"Multichannel Duplicate-Delete StretchBuffer created (" + name + L")", 5);
}

RtpChannelsStretchBuffer::~RtpChannelsStretchBuffer() = default;

bool RtpChannelsStretchBuffer::PushSamples(const float* planar, std::size_t* count)
{
    if (count == nullptr)
        return false;
    const std::size_t frames = *count;
    bool ok = true;
    const float* plane = planar;
    for (const auto& channel : m_channels)
    {
        std::size_t n = frames;
        // The call stands before `&& ok` so that it runs even after an earlier channel has failed.
        // The other way round, the short circuit would skip the remaining channels and leave them
        // behind the first ones.
        ok = channel->PushSamples(plane, &n) && ok;
        if (plane != nullptr)
            plane += n;
    }
    return ok;
}

bool RtpChannelsStretchBuffer::PullSamples(float* planar, std::size_t* count)
{
    if (count == nullptr)
        return false;
    const std::size_t frames = *count;
    bool ok = true;
    float* plane = planar;
    for (const auto& channel : m_channels)
    {
        std::size_t n = frames;
        // As in PushSamples, the call comes first so that a failure in one channel does not stop
        // the others from being drained.
        ok = channel->PullSamples(plane, &n) && ok;
        if (plane != nullptr)
            plane += n;
    }
    return ok;
}

bool RtpChannelsStretchBuffer::Push(const AudioBuffer& buffer)
{
    if (!buffer.IsValid() || !buffer.IsPcm() || buffer.GetNumSamples() == 0)
        return false;
    const std::uint32_t channels = buffer.GetNumChans();
    if (channels != m_channels.size())
        return false;
    std::size_t frames = static_cast<std::size_t>(buffer.GetNumSamples());
    // Planar float already has the layout PushSamples wants, and interleaved float with one
    // channel is the same thing, so neither needs the scratch planes.
    const bool direct =
        buffer.GetCodecType() == CodecType::PCM32FloatP || (buffer.GetCodecType() == CodecType::PCM32Float && channels == 1);
    if (direct)
        return PushSamples(reinterpret_cast<const float*>(buffer.GetData()), &frames);
    // Pushing and pulling have separate scratch vectors because the producer and the consumer may
    // run at the same time and no lock is held here.
    m_pushPlanes.resize(frames * channels);
    if (buffer.ReadToFloat(m_pushPlanes.data(), channels, true).Get() != static_cast<std::int64_t>(frames))
        return false;
    return PushSamples(m_pushPlanes.data(), &frames);
}

bool RtpChannelsStretchBuffer::Pull(AudioBuffer& buffer)
{
    if (!buffer.IsValid() || !buffer.IsPcm())
        return false;
    const std::uint32_t channels = buffer.GetNumChans();
    if (channels != m_channels.size())
        return false;
    std::size_t frames = static_cast<std::size_t>(buffer.GetNumSamples());
    const bool direct =
        buffer.GetCodecType() == CodecType::PCM32FloatP || (buffer.GetCodecType() == CodecType::PCM32Float && channels == 1);
    if (direct)
        return PullSamples(reinterpret_cast<float*>(buffer.GetData()), &frames);
    m_pullPlanes.resize(frames * channels);
    const bool ok = PullSamples(m_pullPlanes.data(), &frames);
    // The planes are converted even when a channel failed, so the channels that did deliver still
    // reach the caller; the result stays false.
    if (frames != 0 &&
        buffer.AssignFromFloat(m_pullPlanes.data(), static_cast<std::int64_t>(frames), channels, true).Get() !=
            static_cast<std::int64_t>(frames))
        return false;
    return ok;
}

// The writer is run for one channel after another, each time over the same range of frames, so it
// must be able to supply any single channel on its own and start again from offset 0 for the next.
bool RtpChannelsStretchBuffer::PushWith(const StretchBufferWriter& writer, std::size_t* count)
{
    if (count == nullptr)
        return false;
    bool ok = true;
    for (std::size_t i = 0; i < m_channels.size(); ++i)
    {
        std::size_t n = *count;
        // Each channel buffer lends an interleaved area of one channel: the
        // caller sees it as that channel's plane.
        const StretchBufferWriter forward = [&writer, i](float* data, const SampleCounter& frames,
                                                         const SampleCounter& offset, AudioChannelPlacement,
                                                         std::optional<std::size_t>) {
            // The channel index replaces the placement given by the inner buffer, which knows
            // nothing of its position in the stream. The writer is held by reference, so the
            // wrapper is valid only during this call.
            writer(data, frames, offset, AudioChannelPlacement::Planar, i);
        };
        ok = m_channels[i]->PushWith(forward, &n) && ok;
    }
    return ok;
}

std::size_t* RtpChannelsStretchBuffer::GetSize(std::size_t* out)
{
    if (out == nullptr)
        return out;
    if (m_channels.empty())
        *out = 0;
    else
        m_channels.front()->GetSize(out);
    return out;
}

void RtpChannelsStretchBuffer::SetCallback(std::function<void()> callback)
{
    // Every channel gets its own copy of the callback, so state captured by value is not shared
    // between channels.
    for (const auto& channel : m_channels)
        channel->SetCallback(callback);
}

void RtpChannelsStretchBuffer::SetMessageCallback(std::function<void(const std::wstring&)> callback)
{
    for (const auto& channel : m_channels)
        channel->SetMessageCallback(callback);
}

void RtpChannelsStretchBuffer::PrintStatistics(std::wostream& stream)
{
    if (!m_channels.empty())
        m_channels.front()->PrintStatistics(stream);
}

// Moves one channel only, so the fill levels can drift apart; GetSizeRange shows by how much.
bool RtpChannelsStretchBuffer::PushChannel(std::size_t channel, const float* data, std::size_t* count)
{
    if (channel >= m_channels.size())
        return false;
    return m_channels[channel]->PushSamples(data, count);
}

bool RtpChannelsStretchBuffer::PullChannel(std::size_t channel, float* data, std::size_t* count)
{
    if (channel >= m_channels.size())
        return false;
    return m_channels[channel]->PullSamples(data, count);
}

std::pair<std::size_t, std::size_t>* RtpChannelsStretchBuffer::GetSizeRange(std::pair<std::size_t, std::size_t>* out)
{
    if (out == nullptr)
        return out;
    // Starting from the extremes lets the first channel set both ends. Sizes of 480, 512 and 470
    // give (470, 512). Without channels the pair keeps its start values, with first greater than
    // second.
    out->first = std::numeric_limits<std::size_t>::max();
    out->second = 0;
    for (const auto& channel : m_channels)
    {
        std::size_t size = 0;
        // The sizes are read one after another, so with pushes or pulls running the pair is not a
        // snapshot of a single moment.
        channel->GetSize(&size);
        out->first = std::min(out->first, size);
        out->second = std::max(out->second, size);
    }
    return out;
}
} // namespace media
