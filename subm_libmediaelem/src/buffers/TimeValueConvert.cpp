#include "buffers/TimeValueConvert.h"

#include <cmath>

namespace media::impl
{
bool TruncateToInt64(double value, int64_t& out)
{
    // 2^63 is exactly representable; every double below it and at or above
    // -2^63 truncates into the range.
    constexpr double kLimit = 9223372036854775808.0;
    if (!std::isfinite(value) || value >= kLimit || value < -kLimit)
        return false;
    out = static_cast<int64_t>(value);
    return true;
}
} // namespace media::impl
