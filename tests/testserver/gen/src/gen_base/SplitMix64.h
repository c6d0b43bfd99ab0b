#pragma once
// The generator's own random numbers. The standard distributions give
// different numbers with different library versions, so everything random
// in a configuration is drawn from this one small, fully specified
// generator: one seed gives the same configuration on every machine.

#include <cstdint>
#include <string_view>
#include <vector>

namespace testserver::gen
{
class SplitMix64
{
public:
    explicit SplitMix64(uint64_t seed) : m_state(seed) {}

    uint64_t Next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A number in [0, n); 0 when n is 0. The slight bias of the remainder
    // does not matter for test data and keeps the arithmetic obvious.
    uint64_t Below(uint64_t n) { return n == 0 ? 0 : Next() % n; }

    // A number in [low, high], both included.
    int64_t Between(int64_t low, int64_t high)
    {
        return low + static_cast<int64_t>(Below(static_cast<uint64_t>(high - low) + 1));
    }

    bool Chance(unsigned percent) { return Below(100) < percent; }

    template <class T>
    const T& Pick(const std::vector<T>& values)
    {
        return values[Below(values.size())];
    }

    // An independent generator for one part of the configuration, so that a
    // change in how one list is drawn leaves every other list as it was.
    SplitMix64 Fork(std::string_view salt) const
    {
        uint64_t hash = 0xCBF29CE484222325ull; // FNV-1a
        for (unsigned char c : salt)
            hash = (hash ^ c) * 0x100000001B3ull;
        return SplitMix64(m_state ^ hash);
    }

private:
    uint64_t m_state;
};
} // namespace testserver::gen
