/*
 * Turns the numeric mode and engine kind of the settings into concrete objects.
 */
#include "processing/AudioProcessorFactory.h"

#include "processing/AudioProcessorAsync.h"
#include "processing/AudioProcessorEngineWebRTC.h"
#include "processing/AudioProcessorSync.h"

namespace Media::AudioProcessing
{
std::unique_ptr<IAudioProcessor> CreateAudioProcessor(const AudioProcessorSettings& settings)
{
    if (settings.Mode == static_cast<uint32_t>(AudioProcessingMode::Sync))
        return std::make_unique<AudioProcessorSync>(settings);
    // Unknown mode values end up here as well, so the result is not null.
    return std::make_unique<AudioProcessorAsync>(settings);
}

std::unique_ptr<IAudioProcessorEngine> CreateAudioProcessorEngine(uint32_t kind, const AudioProcessorSettings& settings)
{
    if (kind == static_cast<uint32_t>(AudioProcessorEngineKind::WebRTC3))
        return std::make_unique<AudioProcessorEngineWebRTC>(settings);
    // Callers have to test for null; AudioProcessorSync then copies the capture through instead.
    return nullptr;
}
} // namespace Media::AudioProcessing
