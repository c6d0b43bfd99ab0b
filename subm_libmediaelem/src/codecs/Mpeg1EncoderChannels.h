#pragma once
// The two channel blocks the encoders' per-channel entry points hand to their
// library. Both libraries read a left and a right block whatever the channel
// count, so a single channel is passed as both; its right block may be null.

#include <cstddef>
#include <cstdint>
#include <vector>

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

// The caller's blocks as they stand; a single channel reuses the left one.
template <class T>
ChannelBlocks<T> PassChannelBlocks(const T* left, const T* right, std::uint32_t channels)
{
    return {left, channels == 1 ? left : right};
}

// count samples of each block converted into buffer by convert(dst, src, n),
// the left block first; a single channel converts only the left block and
// reuses it. The blocks stay valid until buffer changes.
template <class To, class From, class Convert>
ChannelBlocks<To> ConvertChannelBlocks(std::vector<To>& buffer, const From* left, const From* right,
                                       std::uint32_t count, std::uint32_t channels, Convert&& convert)
{
    buffer.resize(std::size_t{count} * 2);
    To* l = buffer.data();
    To* r = l + count;
    convert(l, left, std::size_t{count});
    if (channels == 1)
        r = l;
    else
        convert(r, right, std::size_t{count});
    return {l, r};
}
} // namespace MPEG::impl
