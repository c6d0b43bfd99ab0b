#pragma once
// The soxr stretch buffer that resamples on the producer's side: each push
// resamples its input straight into the ring (the engine outside the mutex)
// and steers the ratio; pulls only read from the ring.

#include <vector>

#include "stretch_buf/SoxrStretchBuffer.h"

namespace media
{
class SoxrStretchBufferOnPush final : public SoxrStretchBuffer
{
public:
    SoxrStretchBufferOnPush(metrics::Registry& registry, metrics::Labels labels, std::wstring name);
    ~SoxrStretchBufferOnPush() override;

protected:
    bool DoPushWith(const StretchBufferWriter& writer, std::size_t* count) override;
    bool DoPush(const float* interleaved, std::size_t* count) override;
    bool DoPull(float* interleaved, std::size_t* count) override;

private:
    std::vector<float> m_scratch;
    std::vector<float> m_output;
};
} // namespace media
