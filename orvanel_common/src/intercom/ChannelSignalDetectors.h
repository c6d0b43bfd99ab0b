#pragma once
// One signal detector per audio channel, named after the channel, fed with
// the peak of each captured buffer's channel; the loudest channel's peak is
// reported to one callback. Used from one capture thread at a time; the
// callback runs on that thread inside Process.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "processors/ChannelSignalDetector.h"

namespace media
{
class AudioBuffer;
}

namespace OrvanelCommon
{
class ChannelSignalDetectors
{
public:
    // Detectors "<channelName>.Channel_<i>" for i from 0 to count - 1, each
    // with the settings and no callback of its own.
    ChannelSignalDetectors(const media::SignalDetectorParams& settings, const std::wstring& channelName,
                           std::uint32_t count);

    // Feeds the peaks of the buffer's first channels, as many as there are
    // detectors (at most 32, the channels a mask can select), and reports
    // the loudest. A buffer without PCM audio or without channels reports
    // nothing.
    void Process(const media::AudioBuffer& buffer);

    // Called after each processed buffer with the loudest peak; may be empty.
    std::function<void(float)> OnLevel;

    float GetLastMaxLevel() const { return m_lastMaxLevel; }
    const std::vector<media::ChannelSignalDetector>& GetDetectors() const { return m_detectors; }

private:
    media::SignalDetectorParams m_settings;
    std::vector<media::ChannelSignalDetector> m_detectors;
    std::vector<float> m_scratch; // one channel's samples; grows, never shrinks
    float m_lastMaxLevel = 0.0f;
};
} // namespace OrvanelCommon
