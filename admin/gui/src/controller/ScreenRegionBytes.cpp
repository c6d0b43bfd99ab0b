/*
 * Bounds the byte count of a remote panel's screen region by three limits and returns the
 * smallest.
 */
#include "controller/ScreenRegionBytes.h"

#include <algorithm>

namespace OrvAdmin::Ui
{
std::size_t ScreenRegionByteCount(std::int32_t width, std::int32_t height, std::int64_t byteCount,
                                  std::size_t bytesCarried)
{
    // Must come before the casts below: a negative size or count turned unsigned would become a
    // huge limit.
    if (width <= 0 || height <= 0 || byteCount <= 0)
        return 0;
    // 64 bits hold the largest region: below 2^31 x 2^28.
    const std::uint64_t regionBytes =
        static_cast<std::uint64_t>(width) * ((static_cast<std::uint64_t>(height) + 7) / 8);
    // For example, 128 x 20 gives 3 bands and 384 bytes; with a byte count of 400 and 300 bytes
    // carried, the result is 300.
    const std::uint64_t count = std::min({regionBytes, static_cast<std::uint64_t>(byteCount),
                                          static_cast<std::uint64_t>(bytesCarried)});
    return static_cast<std::size_t>(count);
}
} // namespace OrvAdmin::Ui
