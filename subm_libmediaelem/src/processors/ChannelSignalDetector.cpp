#include "processors/ChannelSignalDetector.h"

#include "dsp/LevelConvert.h"

#include <cmath>
#include <utility>

namespace media
{
ChannelSignalDetector::ChannelSignalDetector(const ChannelSignalDetectorSettings& settings)
    : m_deactivationCount(settings.deactivationCount), m_activationLevel(dsp::DbToGain(settings.activationLevelDb)),
      m_deactivationLevel(dsp::DbToGain(settings.deactivationLevelDb)), m_callback(settings.callback),
      m_name(settings.name)
{
}

void ChannelSignalDetector::Process(float level)
{
    if (level > m_peak)
        m_peak = level;

    bool changed = false;
    if (m_silent)
    {
        if (level > m_activationLevel)
        {
            m_silent = false;
            m_quietBlocks = 0;
            changed = true;
        }
    }
    else if (level > m_deactivationLevel)
    {
        m_quietBlocks = 0;
    }
    else
    {
        // Stops counting at the limit: the state turns silent there, so the
        // count never wraps, even with the largest block count.
        ++m_quietBlocks;
        if (m_quietBlocks >= m_deactivationCount)
        {
            m_silent = true;
            changed = true;
        }
    }

    if (!changed && m_notified)
        return;
    m_notified = true;
    if (m_callback)
    {
        // The callback gets its own copy of the name; nothing of the detector
        // is touched after it returns.
        std::wstring name = m_name;
        m_callback(std::move(name), m_silent);
    }
}

float PeakLevel(const float* values, uint64_t count, float gain)
{
    if (values == nullptr || count == 0)
        return 0.0f;
    float peak = 0.0f;
    for (uint64_t i = 0; i < count; ++i)
    {
        const float magnitude = std::fabs(values[i]);
        if (magnitude > peak)
            peak = magnitude;
    }
    return peak * gain;
}
} // namespace media
