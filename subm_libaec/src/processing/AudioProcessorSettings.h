#pragma once
// Settings of the echo-cancelling audio processors and their engines, copied
// by value into each of them.
#include <cstdint>
#include <memory>
#include <string>

#include "formats/AudioFormat.h"

namespace os
{
class BackgroundWorker;
}

namespace Media::AudioProcessing
{
struct AudioProcessorSettings
{
    std::wstring Name;
    media::AudioFormat CaptureFormat;
    media::AudioFormat RenderFormat;
    media::AudioFormat OutputFormat;
    uint32_t BlockCount = 1;
    uint32_t BlockMs = 10;
    // Render-to-capture delay handed to the echo canceller.
    uint32_t DelayMs = 10;
    // Period of the engine's rebuild; 0 = never.
    uint32_t ResetIntervalSeconds = 0;
    bool EnableHighPassFilter = false;
    bool EnableStatistics = true;
    bool EnableEchoCanceller = true;
    bool MobileMode = false;
    bool EnableNoiseSuppression = false;
    uint32_t NoiseSuppressionLevel = 0;
    bool EnableGainControl = false;
    bool EnableTransientSuppression = false;
    bool EnableSilenceBypass = true;
    uint32_t SilenceMs = 1000;
    std::shared_ptr<os::BackgroundWorker> Worker;
    uint32_t Mode = 0;
    bool SkipWhenBusy = true;
    uint32_t EngineKind = 2;

    // Takes over the processing parameters of `other` (formats, delay,
    // switches, noise-suppression level, silence time); name, block layout,
    // reset interval, bypass switch, worker, mode and engine kind stay.
    void AssignProcessing(const AudioProcessorSettings& other);

    // True when anything that changes the processing differs: the formats,
    // BlockCount, DelayMs, ResetIntervalSeconds, the eight switches, the
    // noise-suppression level or SilenceMs.
    bool Differs(const AudioProcessorSettings& other) const;
};
} // namespace Media::AudioProcessing
