#pragma once
// Shared by the sample position and the media timestamp.

#include <cstdint>

namespace media::impl
{
// A double truncated toward zero into a signed 64-bit value; false (and
// `out` unchanged) for NaN, infinities and values outside the range, whose
// conversion the language leaves undefined.
bool TruncateToInt64(double value, int64_t& out);
} // namespace media::impl
