#pragma once
#include <memory>

#include "processing/AudioProcessingEnums.h"
#include "processing/IAudioProcessor.h"
#include "processing/IAudioProcessorEngine.h"

namespace Media::AudioProcessing
{
// The synchronous processor for mode Sync, the asynchronous one otherwise.
std::unique_ptr<IAudioProcessor> CreateAudioProcessor(const AudioProcessorSettings& settings);
// The WebRTC engine for WebRTC3; none for any other kind (audio then passes
// through).
std::unique_ptr<IAudioProcessorEngine> CreateAudioProcessorEngine(uint32_t kind,
                                                                  const AudioProcessorSettings& settings);
} // namespace Media::AudioProcessing
