#include "core/EnumStringMap.h"

#include <cstdint>

// Every member of the 32-bit table is instantiated here, so a fault in one
// that no caller uses yet still fails the build.
template class EnumStringMap<int32_t>;
