#pragma once
// The soxr stretch buffer that resamples on the consumer's side: pushes only
// collect input in a double buffer; each pull resamples everything collected
// since the last pull into the ring (outside the mutex, while the producer
// fills the other half) and then reads from the ring.

#include <vector>

#include "stretch_buf/SoxrStretchBuffer.h"
#include "stretch_buf/SwapAudioBuffer.h"

namespace media
{
class SoxrStretchBufferOnPull final : public SoxrStretchBuffer
{
public:
    SoxrStretchBufferOnPull(metrics::Registry& registry, metrics::Labels labels, std::wstring name);
    ~SoxrStretchBufferOnPull() override;

protected:
    bool DoPushWith(const StretchBufferWriter& writer, std::size_t* count) override;
    bool DoPush(const float* interleaved, std::size_t* count) override;
    bool DoPull(float* interleaved, std::size_t* count) override;

private:
    // Under the mutex: whether the push goes ahead (false with the verdict
    // in `result`), after the start-up, meter and state rules.
    bool PreparePush(std::size_t frames, bool& result);
    // Under the mutex: the collected input overflowed.
    bool PushOverflow();

    SwapAudioBuffer m_swap;
    std::vector<float> m_output;
};
} // namespace media
