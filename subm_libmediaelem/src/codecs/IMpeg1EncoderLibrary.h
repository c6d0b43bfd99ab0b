#pragma once
// The calls of one encoding library (TwoLAME for Layer II, LAME for
// Layer III) behind the body both layers' encoders share.

#include <cstddef>
#include <cstdint>
#include <variant>

#include "codecs/Mpeg1EncoderChannels.h"
#include "codecs/Mpeg1EncoderSettings.h"

namespace MPEG::impl
{
template <class T>
struct InterleavedSamples
{
    const T* samples;
};

// The samples of one encoding call as the caller gave them: interleaved, or
// one block per channel (the right one null for a single channel).
using CallSamples = std::variant<InterleavedSamples<double>, InterleavedSamples<float>,
                                 InterleavedSamples<std::int32_t>, InterleavedSamples<std::int16_t>,
                                 ChannelBlocks<double>, ChannelBlocks<float>, ChannelBlocks<std::int32_t>,
                                 ChannelBlocks<std::int16_t>>;

class IMpeg1EncoderLibrary
{
public:
    virtual ~IMpeg1EncoderLibrary() = default;

    // Corrects `settings` to what the library takes and opens its encoder:
    // kEncOk with the number of channels it encodes in `channels`, else
    // kEncFailed with no encoder held and `channels` untouched.
    virtual std::uint32_t Open(EncoderSettings& settings, std::uint32_t& channels) = 0;
    // Releases the encoder; nothing without one.
    virtual void Close() = 0;
    // The most bytes the library hands out for samplesPerChannel more
    // samples per channel, its flush included.
    virtual std::uint64_t MaxOutputBytes(const EncoderSettings& settings, std::uint32_t samplesPerChannel) const = 0;
    // The room one call with count samples per channel may fill.
    virtual std::uint64_t CallRoom(const EncoderSettings& settings, std::uint32_t count) const = 0;
    // Encodes count samples per channel (n, as the library's int) into the
    // room bytes at dst: the bytes written, or the library's negative error.
    virtual int Encode(const CallSamples& samples, std::uint32_t count, std::uint32_t channels, int n,
                       unsigned char* dst, int room) = 0;
    // The room the flush may fill.
    virtual std::size_t FlushRoom(const EncoderSettings& settings) const = 0;
    // Emits what the library still holds: the bytes written, or its negative
    // error.
    virtual int Flush(unsigned char* dst, int room) = 0;
    // The encoder's result for one of the library's negative errors.
    virtual std::uint32_t Failure(int error) const = 0;

protected:
    // A library's encoder state is not copied.
    IMpeg1EncoderLibrary() = default;
    IMpeg1EncoderLibrary(const IMpeg1EncoderLibrary&) = delete;
    IMpeg1EncoderLibrary& operator=(const IMpeg1EncoderLibrary&) = delete;
};
} // namespace MPEG::impl
