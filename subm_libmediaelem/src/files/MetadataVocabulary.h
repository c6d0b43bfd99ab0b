#pragma once
// Name tables of the media metadata vocabulary (level scales, item kinds,
// content groups, transmission kinds, block types). Function-local tables,
// built on first use; nothing in this system looks them up yet.

#include "core/EnumStringMap.h"

#include <cstdint>

namespace media
{
// 0 "None", 1 "Linear", 2 "DBLinear".
const EnumStringMap<int32_t>& LevelScaleNames();
// 0 "Invalid", 3 "Pause", 4 "Phono", 16 "Movie".
const EnumStringMap<int32_t>& ItemKindNames();
// 0 "Undefined", 1 "Commercials", 2 "Jingles", 3 "Music", 4 "Program", 5 "News".
const EnumStringMap<int32_t>& ContentGroupNames();
// -1 "Unknown", 0 "BroadCast", 1 "Retranslation", 2 "Repeat".
const EnumStringMap<int32_t>& TransmissionKindNames();
// 0 "Invalid", 1 "Advert", 2 "News", 4 "Program", 16 "Music", 0x40000000 "Regular".
const EnumStringMap<int32_t>& BlockTypeNames();
} // namespace media
