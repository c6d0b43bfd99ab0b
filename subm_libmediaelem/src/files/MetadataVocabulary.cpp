/*
 * Pairs numeric codes with their names in constant lookup tables, each behind its own function.
 * The references returned point at static tables, so callers share one copy and may keep the
 * reference. Some codes have gaps (16 follows 4 in two tables) and one is negative, so they serve
 * as keys and not as array indexes.
 */
#include "files/MetadataVocabulary.h"

namespace media
{
const EnumStringMap<int32_t>& LevelScaleNames()
{
    static const EnumStringMap<int32_t> table{{0, L"None"}, {1, L"Linear"}, {2, L"DBLinear"}};
    return table;
}

const EnumStringMap<int32_t>& ItemKindNames()
{
    static const EnumStringMap<int32_t> table{{0, L"Invalid"}, {3, L"Pause"}, {4, L"Phono"}, {16, L"Movie"}};
    return table;
}

const EnumStringMap<int32_t>& ContentGroupNames()
{
    static const EnumStringMap<int32_t> table{{0, L"Undefined"}, {1, L"Commercials"}, {2, L"Jingles"},
                                              {3, L"Music"},     {4, L"Program"},     {5, L"News"}};
    return table;
}

const EnumStringMap<int32_t>& TransmissionKindNames()
{
    static const EnumStringMap<int32_t> table{
        {-1, L"Unknown"}, {0, L"BroadCast"}, {1, L"Retranslation"}, {2, L"Repeat"}};
    return table;
}

const EnumStringMap<int32_t>& BlockTypeNames()
{
    static const EnumStringMap<int32_t> table{{0, L"Invalid"}, {1, L"Advert"}, {2, L"News"},
                                              {4, L"Program"}, {16, L"Music"}, {0x40000000, L"Regular"}};
    return table;
}
} // namespace media
