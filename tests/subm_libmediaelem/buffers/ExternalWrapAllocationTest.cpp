// Wrapping device memory in a buffer must not allocate or copy sample
// memory. Proven by counting every byte requested from the global
// allocator while a thread wraps: the count does not depend on the size of
// the wrapped block, and the same count for an owned buffer of that size
// shows the counter does see sample allocations.
//
// The replacement operators below serve the whole test program (a program
// can hold only one replacement); they only forward to the C allocator and
// count on threads that switched counting on.

#include "buffers/AudioBufferHandle.h"

#include "formats/AudioFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace
{
thread_local bool t_counting = false;
thread_local uint64_t t_bytes = 0;
thread_local uint64_t t_calls = 0;

void Count(std::size_t size)
{
    if (t_counting)
    {
        t_bytes += size;
        ++t_calls;
    }
}

void* Allocate(std::size_t size, std::size_t alignment)
{
    Count(size);
    if (size == 0)
        size = 1;
    if (alignment <= alignof(std::max_align_t))
        return std::malloc(size);
    void* block = nullptr;
    return posix_memalign(&block, alignment, size) == 0 ? block : nullptr;
}

void* AllocateOrThrow(std::size_t size, std::size_t alignment)
{
    if (void* block = Allocate(size, alignment))
        return block;
    throw std::bad_alloc();
}
} // namespace

void* operator new(std::size_t size)
{
    return AllocateOrThrow(size, 0);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocateOrThrow(size, static_cast<std::size_t>(alignment));
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, const std::nothrow_t&) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::size_t, std::align_val_t) noexcept
{
    std::free(block);
}
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept
{
    std::free(block);
}

namespace
{
using media::AudioBufferHandle;
using media::AudioFormat;
using media::CodecType;

struct Allocations
{
    uint64_t bytes = 0;
    uint64_t calls = 0;
};

// Allocations made by `make` and by destroying what it returned.
template <typename Make> Allocations Measure(Make make)
{
    t_bytes = 0;
    t_calls = 0;
    t_counting = true;
    bool made = false;
    {
        const AudioBufferHandle handle = make();
        made = static_cast<bool>(handle);
    }
    t_counting = false;
    EXPECT_TRUE(made);
    return Allocations{t_bytes, t_calls};
}

TEST(ExternalWrapAllocation, WrappingAllocatesNothingPerBlock)
{
    const auto format = std::make_shared<AudioFormat>(CodecType::PCM32Float, 48000, 2);
    constexpr uint64_t kSmallFrames = 16;
    constexpr uint64_t kLargeFrames = 1 << 18; // 2 MiB of samples
    std::vector<float> small(kSmallFrames * 2, 0.25f);
    std::vector<float> large(kLargeFrames * 2, 0.5f);
    // The first buffer registers the usage counter; keep that out of the
    // measurements.
    ASSERT_TRUE(AudioBufferHandle::AllocateEmpty(format));

    const uint64_t largeBytes = kLargeFrames * 8;
    struct Variant
    {
        const char* name;
        Allocations small;
        Allocations large;
    };
    const std::vector<Variant> variants = {
        {"bytes", Measure([&] { return AudioBufferHandle::WrapExternal(format, small.data(), kSmallFrames * 8, 0); }),
         Measure([&] { return AudioBufferHandle::WrapExternal(format, large.data(), largeBytes, 0); })},
        {"samples",
         Measure([&] { return AudioBufferHandle::WrapExternalPcm(format, small.data(), 32, true, kSmallFrames, 0); }),
         Measure([&] { return AudioBufferHandle::WrapExternalPcm(format, large.data(), 32, true, kLargeFrames, 0); })},
        {"floats",
         Measure([&] { return AudioBufferHandle::WrapExternalFloat32(format, small.data(), kSmallFrames, 0); }),
         Measure([&] { return AudioBufferHandle::WrapExternalFloat32(format, large.data(), kLargeFrames, 0); })},
        {"format copy",
         Measure([&]
                 { return AudioBufferHandle::WrapExternalWithFormatCopy(*format, small.data(), kSmallFrames * 8, 0); }),
         Measure([&] { return AudioBufferHandle::WrapExternalWithFormatCopy(*format, large.data(), largeBytes, 0); })},
    };
    for (const Variant& v : variants)
    {
        SCOPED_TRACE(v.name);
        EXPECT_EQ(v.small.calls, v.large.calls);
        EXPECT_EQ(v.small.bytes, v.large.bytes);
        // Only the buffer object and its bookkeeping.
        EXPECT_LT(v.large.bytes, 1024u);
    }

    // The counter sees sample memory: an owned buffer of the large size
    // requests at least its bytes.
    const Allocations owned = Measure([&] { return AudioBufferHandle::Allocate(format, kLargeFrames); });
    EXPECT_GE(owned.bytes, largeBytes);

    // Nothing was copied or freed: the buffer reads the caller's samples.
    const AudioBufferHandle wrapped = AudioBufferHandle::WrapExternalFloat32(format, large.data(), kLargeFrames, 0);
    ASSERT_TRUE(wrapped);
    EXPECT_EQ(wrapped->GetData(), reinterpret_cast<uint8_t*>(large.data()));
    large[7] = -1.0f;
    EXPECT_EQ(reinterpret_cast<const float*>(wrapped->GetFrameAt(3))[1], -1.0f);
}
} // namespace
