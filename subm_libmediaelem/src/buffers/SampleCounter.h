#pragma once
// A count of samples per channel (one sample of every channel is a frame).
// Signed, so that positions before the start of a timeline and differences
// of positions are representable.

#include <compare>
#include <cstdint>

namespace media
{
class SampleCounter
{
public:
    constexpr SampleCounter() noexcept = default;
    // Implicit: a plain count is a sample count wherever one is asked for.
    constexpr SampleCounter(int64_t count) noexcept : m_count(count) {}

    constexpr int64_t Get() const noexcept { return m_count; }
    constexpr void Set(int64_t count) noexcept { m_count = count; }

    // Two's-complement wrap-around instead of undefined behaviour when a sum
    // leaves the 64-bit range; the media library never gets near it.
    constexpr SampleCounter& operator+=(SampleCounter other) noexcept
    {
        m_count = static_cast<int64_t>(static_cast<uint64_t>(m_count) + static_cast<uint64_t>(other.m_count));
        return *this;
    }
    constexpr SampleCounter& operator-=(SampleCounter other) noexcept
    {
        m_count = static_cast<int64_t>(static_cast<uint64_t>(m_count) - static_cast<uint64_t>(other.m_count));
        return *this;
    }
    friend constexpr SampleCounter operator+(SampleCounter a, SampleCounter b) noexcept { return a += b; }
    friend constexpr SampleCounter operator-(SampleCounter a, SampleCounter b) noexcept { return a -= b; }

    friend constexpr bool operator==(SampleCounter a, SampleCounter b) noexcept = default;
    friend constexpr auto operator<=>(SampleCounter a, SampleCounter b) noexcept = default;

private:
    int64_t m_count = 0;
};
} // namespace media
