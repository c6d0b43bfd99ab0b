#include "intercom/ChannelSignalDetectors.h"

#include <algorithm>

#include "buffers/AudioBuffer.h"

namespace OrvanelCommon
{
namespace
{
// A channel mask selects one of 32 channels.
constexpr std::uint32_t kMaskChannels = 32;
} // namespace

ChannelSignalDetectors::ChannelSignalDetectors(const media::SignalDetectorParams& settings,
                                               const std::wstring& channelName, std::uint32_t count)
    : m_settings(settings)
{
    m_detectors.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        media::ChannelSignalDetectorSettings detector;
        static_cast<media::SignalDetectorParams&>(detector) = settings;
        detector.name = channelName + L".Channel_" + std::to_wstring(i);
        m_detectors.emplace_back(detector);
    }
}

void ChannelSignalDetectors::Process(const media::AudioBuffer& buffer)
{
    if (!buffer.IsPcm())
        return;
    const std::uint64_t samples = buffer.GetNumSamples();
    if (m_scratch.size() < samples)
        m_scratch.resize(samples);
    const std::uint32_t channels =
        std::min<std::uint32_t>({buffer.GetNumChans(), static_cast<std::uint32_t>(m_detectors.size()), kMaskChannels});
    if (channels == 0)
        return;
    float loudest = 0.0f;
    for (std::uint32_t i = 0; i < channels; ++i)
    {
        const media::SampleCounter read = buffer.ReadChannelsToFloat(m_scratch.data(), 1, 1u << i, true);
        const std::int64_t count = std::clamp<std::int64_t>(read.Get(), 0, static_cast<std::int64_t>(samples));
        const float peak = media::PeakLevel(m_scratch.data(), static_cast<std::uint64_t>(count), 1.0f);
        m_detectors[i].Process(peak);
        loudest = std::max(loudest, peak);
    }
    m_lastMaxLevel = loudest;
    if (OnLevel)
        OnLevel(loudest);
}
} // namespace OrvanelCommon
