/*
 * Copies and compares settings field by field, with a different set of fields in each method. A
 * new field takes part only once it is added by hand to the method concerned.
 */
#include "processing/AudioProcessorSettings.h"

namespace Media::AudioProcessing
{
// Differs may still be true after this call, because it also looks at fields that are not copied
// here: with ResetIntervalSeconds 0 here and 60 in the other, the 0 stays and the two still
// differ.
void AudioProcessorSettings::AssignProcessing(const AudioProcessorSettings& other)
{
    CaptureFormat = other.CaptureFormat;
    RenderFormat = other.RenderFormat;
    DelayMs = other.DelayMs;
    EnableHighPassFilter = other.EnableHighPassFilter;
    EnableStatistics = other.EnableStatistics;
    EnableEchoCanceller = other.EnableEchoCanceller;
    MobileMode = other.MobileMode;
    EnableNoiseSuppression = other.EnableNoiseSuppression;
    NoiseSuppressionLevel = other.NoiseSuppressionLevel;
    EnableGainControl = other.EnableGainControl;
    EnableTransientSuppression = other.EnableTransientSuppression;
    SilenceMs = other.SilenceMs;
}

// Name, BlockMs, Worker, Mode, SkipWhenBusy and EngineKind are not compared, so a change in those
// alone returns false.
bool AudioProcessorSettings::Differs(const AudioProcessorSettings& other) const
{
    return CaptureFormat != other.CaptureFormat || RenderFormat != other.RenderFormat ||
           OutputFormat != other.OutputFormat || BlockCount != other.BlockCount || DelayMs != other.DelayMs ||
           ResetIntervalSeconds != other.ResetIntervalSeconds || EnableHighPassFilter != other.EnableHighPassFilter ||
           EnableStatistics != other.EnableStatistics || EnableEchoCanceller != other.EnableEchoCanceller ||
           MobileMode != other.MobileMode || EnableNoiseSuppression != other.EnableNoiseSuppression ||
           EnableGainControl != other.EnableGainControl ||
           EnableTransientSuppression != other.EnableTransientSuppression ||
           EnableSilenceBypass != other.EnableSilenceBypass || NoiseSuppressionLevel != other.NoiseSuppressionLevel ||
           SilenceMs != other.SilenceMs;
}
} // namespace Media::AudioProcessing
