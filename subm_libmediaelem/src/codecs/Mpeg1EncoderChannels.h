#pragma once
// The two channel blocks the encoders' per-channel entry points hand to their
// library. Both libraries read a left and a right block whatever the channel
// count, so a single channel is passed as both; its right block may be null.

#include <cstdint>

namespace MPEG::impl
{
template <class T>
struct ChannelBlocks
{
    const T* left;
    const T* right;
};

// Whether a call brings its blocks: the left always, the right unless mono.
template <class T>
bool HasChannelBlocks(const T* left, const T* right, std::uint32_t channels)
{
    return left != nullptr && (right != nullptr || channels == 1);
}
} // namespace MPEG::impl
