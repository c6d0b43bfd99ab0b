#pragma once
// The resampler types a stream can be configured with and their names, as
// they travel in JSON records ("ResamplerType").

#include <cstdint>
#include <string>
#include <string_view>

namespace dsp
{

enum class ResamplerType : std::int32_t
{
    None = -1,
    Lin = 0,
    Bez2 = 1,
    Bez3 = 2,
    Chb44 = 3,
    Bez3f = 4,
    Bez6 = 5,
    Lg6 = 6,
    Soxr = 7,
    Default = Bez6,
};

// The type's name; the empty text for a value without a name.
const std::wstring& ResamplerTypeToString(ResamplerType type);

// The type named exactly (case-sensitive) `text`; "Default" reads as Bez6;
// a text that is no name reads as Lin (0).
ResamplerType ResamplerTypeFromString(std::wstring_view text);

} // namespace dsp
