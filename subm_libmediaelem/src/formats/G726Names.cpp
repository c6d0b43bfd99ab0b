#include "formats/G726Names.h"

namespace media
{
const EnumStringMap<std::uint32_t>& G726BitrateNames()
{
    static const EnumStringMap<std::uint32_t> table{
        {kG726Bitrate16k, L"16Kbit_s"},
        {kG726Bitrate24k, L"24Kbit_s"},
        {kG726Bitrate32k, L"32Kbit_s"},
        {kG726Bitrate40k, L"40Kbit_s"},
    };
    return table;
}

const EnumStringMap<std::int32_t>& G726EncodingNames()
{
    // "Alow" is the A-law text as stored settings spell it.
    static const EnumStringMap<std::int32_t> table{
        {kG726EncodingUndefined, L"Undefined"},
        {kG726EncodingLinear, L"Linear"},
        {kG726EncodingUlaw, L"Ulaw"},
        {kG726EncodingAlaw, L"Alow"},
    };
    return table;
}

const EnumStringMap<std::int32_t>& G726PackingNames()
{
    static const EnumStringMap<std::int32_t> table{
        {kG726PackingNone, L"Undefined"},
        {kG726PackingLeft, L"Left (MSB)"},
        {kG726PackingRight, L"Right"},
    };
    return table;
}

const std::map<std::uint32_t, std::uint32_t>& G726BitsPerSecond()
{
    static const std::map<std::uint32_t, std::uint32_t> table{
        {kG726Bitrate16k, 16000},
        {kG726Bitrate24k, 24000},
        {kG726Bitrate32k, 32000},
        {kG726Bitrate40k, 40000},
    };
    return table;
}

namespace
{
// Built before the program entry runs, like the other start-up tables, so
// that a codec thread never builds one.
[[maybe_unused]] const bool g_tablesBuilt = (G726BitrateNames().Size() + G726EncodingNames().Size() +
                                             G726PackingNames().Size() + G726BitsPerSecond().size()) != 0;
} // namespace
} // namespace media
