#pragma once
// The way from an encoding call's samples to the library, the same for both
// layers: each block is first brought to a sample type the library takes
// (Library::Convert, which may hand the caller's block on as it is), then an
// interleaved block goes to Library::Interleaved and per-channel blocks to
// Library::Planar; a single channel's block serves as both.

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <variant>
#include <vector>

#include "codecs/IMpeg1EncoderLibrary.h"

namespace MPEG::impl
{
// Which copy a conversion writes into: the interleaved or left block's, or
// the right block's.
inline constexpr std::size_t kFirstBlock = 0;
inline constexpr std::size_t kSecondBlock = 1;

// n values of src converted into copy by convert(dst, src, n); the copy
// stays valid until it changes.
template <class To, class From, class Convert>
const To* ConvertedCopy(std::vector<To>& copy, const From* src, std::size_t n, Convert&& convert)
{
    copy.resize(n);
    convert(copy.data(), src, n);
    return copy.data();
}

// Calls the one of a library's entry points (which differ by the sample type
// they take) that takes args.
template <std::size_t I = 0, class Entries, class... Args>
int CallEntry(const Entries& entries, Args... args)
{
    if constexpr (std::is_invocable_v<std::tuple_element_t<I, Entries>, Args...>)
        return std::get<I>(entries)(args...);
    else
        return CallEntry<I + 1>(entries, args...);
}

template <class Library>
class EncoderLibrary : public IMpeg1EncoderLibrary
{
public:
    int Encode(const CallSamples& samples, std::uint32_t count, std::uint32_t channels, int n, unsigned char* dst,
               int room) override
    {
        return std::visit([&](const auto& call) { return Call(call, count, channels, n, dst, room); }, samples);
    }

private:
    template <class T>
    int Call(const InterleavedSamples<T>& call, std::uint32_t count, std::uint32_t channels, int n,
             unsigned char* dst, int room)
    {
        Library& library = static_cast<Library&>(*this);
        const auto* samples = library.Convert(call.samples, std::size_t{count} * channels, kFirstBlock);
        return library.Interleaved(samples, channels, n, dst, room);
    }

    template <class T>
    int Call(const ChannelBlocks<T>& call, std::uint32_t count, std::uint32_t channels, int n, unsigned char* dst,
             int room)
    {
        Library& library = static_cast<Library&>(*this);
        const auto* left = library.Convert(call.left, count, kFirstBlock);
        const auto* right = channels == 1 ? left : library.Convert(call.right, count, kSecondBlock);
        return library.Planar(left, right, n, dst, room);
    }
};
} // namespace MPEG::impl
