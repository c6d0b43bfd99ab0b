#pragma once
// The sample history of a polynomial resampler channel: oldest first, newest
// last; a push moves every sample one place towards the oldest.

#include <array>
#include <cstddef>

namespace dsp
{

template <std::size_t H> inline void PushHistory(std::array<float, H>& history, float x)
{
    for (std::size_t i = 0; i + 1 < H; ++i)
        history[i] = history[i + 1];
    history[H - 1] = x;
}

} // namespace dsp
