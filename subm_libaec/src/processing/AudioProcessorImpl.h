#pragma once
// Common part of the processors: settings copy and block position.
#include <cstdint>

#include "processing/IAudioProcessor.h"

namespace Media::AudioProcessing
{
class AudioProcessorImpl : public IAudioProcessor
{
public:
    explicit AudioProcessorImpl(const AudioProcessorSettings& settings) : m_settings(settings) {}
    AudioProcessorSettings GetSettings() const override { return m_settings; }

protected:
    // Milliseconds of the current block that a push of `ms` takes.
    uint32_t Take(uint32_t ms) const { return ms < m_blockMs - m_positionMs ? ms : m_blockMs - m_positionMs; }

    AudioProcessorSettings m_settings;
    uint32_t m_positionMs = 0;
    const uint32_t m_blockMs = 10;
};
} // namespace Media::AudioProcessing
