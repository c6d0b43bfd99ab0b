#pragma once
// A stretch buffer whose channels can also be pushed and pulled one by one.

#include <cstddef>
#include <utility>

#include "stretch_buf/ISyncStretchBuffer.h"

namespace media
{
class IAsyncStretchBuffer : public ISyncStretchBuffer
{
public:
    // False for a channel index out of range.
    virtual bool PushChannel(std::size_t channel, const float* data, std::size_t* count) = 0;
    virtual bool PullChannel(std::size_t channel, float* data, std::size_t* count) = 0;
    // The smallest and the largest frame count over the channels.
    virtual std::pair<std::size_t, std::size_t>* GetSizeRange(std::pair<std::size_t, std::size_t>* out) = 0;
};
} // namespace media
