#pragma once
// How many bytes of a remote panel's screen region reach the views: no more
// than the message's byte count, than the bytes it carried, nor than a
// monochrome region of its size holds (one byte per column for each band of
// eight rows: width x ceil(height / 8)). An empty or negative size holds
// none.

#include <cstddef>
#include <cstdint>

namespace OrvAdmin::Ui
{
std::size_t ScreenRegionByteCount(std::int32_t width, std::int32_t height, std::int64_t byteCount,
                                  std::size_t bytesCarried);
} // namespace OrvAdmin::Ui
