#pragma once
// The engine on the WebRTC audio processing module: AEC3 echo canceller,
// noise suppression, high-pass filter, gain controller 2 and transient
// suppression, with a periodic rebuild of the module. The module's headers
// stay in the source file.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "processing/AudioProcessorEngineImpl.h"

namespace Media::AudioProcessing
{
// The text of a processing module's return code; empty for 0 and for codes
// it does not define.
const std::wstring& AudioProcessingErrorText(int code);

class AudioProcessorEngineWebRTC : public AudioProcessorEngineImpl
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    explicit AudioProcessorEngineWebRTC(const AudioProcessorSettings& settings);
    // `clock` drives the rebuild period (tests step it).
    AudioProcessorEngineWebRTC(const AudioProcessorSettings& settings, Clock clock);
    ~AudioProcessorEngineWebRTC() override;

    [[nodiscard]] ErrInfo Configure(const AudioProcessorSettings& settings) override;
    using AudioProcessorEngineImpl::Process;
    void Process(const float* const* capture, size_t captureCount, const float* const* render, size_t renderCount,
                 float* const* output, size_t outputCount) override;

    // Number of module rebuilds so far (the periodic reset).
    uint32_t GetRebuildCount() const;
    // The delay the module reported after the last block, in milliseconds.
    int GetStreamDelayMs() const;

private:
    struct Module;
    void AutoReset();

    Clock m_clock;
    std::unique_ptr<Module> m_module;
};
} // namespace Media::AudioProcessing
