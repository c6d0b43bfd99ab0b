#pragma once
// Signal processing of one 10 ms block: far-end render and near-end capture
// in, processed capture out. Samples are 32-bit float, one plane per channel.
#include <cstddef>
#include <memory>
#include <vector>

#include "core/ErrInfo.h"
#include "processing/AudioProcessorSettings.h"

class DurationStatistic;

namespace Media::AudioProcessing
{
class IAudioProcessorEngine
{
public:
    virtual ~IAudioProcessorEngine() = default;

    [[nodiscard]] virtual ErrInfo Configure(const AudioProcessorSettings& settings) = 0;

    virtual void PassThrough(const std::vector<float*>& output, const std::vector<const float*>& input)
    {
        PassThrough(output.data(), output.size(), input.data(), input.size());
    }
    virtual void PassThrough(float* const* output, size_t outputCount, const float* const* input,
                             size_t inputCount) = 0;

    virtual void Process(const std::vector<const float*>& capture, const std::vector<const float*>& render,
                         const std::vector<float*>& output)
    {
        Process(capture.data(), capture.size(), render.data(), render.size(), output.data(), output.size());
    }
    virtual void Process(const float* const* capture, size_t captureCount, const float* const* render,
                         size_t renderCount, float* const* output, size_t outputCount) = 0;

    virtual std::shared_ptr<DurationStatistic> GetProcessingStatistic() = 0;

    // True when the engine has written the output itself (nothing to process
    // or a long silence) and the block needs no processing.
    virtual bool CheckBypass(const float* const* capture, size_t captureCount, const float* const* render,
                             size_t renderCount, float* const* output, size_t outputCount) = 0;
    virtual bool CheckBypass(const std::vector<const float*>& capture, const std::vector<const float*>& render,
                             const std::vector<float*>& output)
    {
        return CheckBypass(capture.data(), capture.size(), render.data(), render.size(), output.data(),
                           output.size());
    }

    virtual AudioProcessorSettings GetSettings() const = 0;
};
} // namespace Media::AudioProcessing
