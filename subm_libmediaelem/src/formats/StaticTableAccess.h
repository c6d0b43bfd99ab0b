#pragma once
// The name tables held by the static tables, for the library's own lookups.
// Null while the tables are not built.

#include "core/EnumStringMap.h"
#include "formats/CodecType.h"
#include "formats/MediaFormat.h"

namespace media::impl
{
const EnumStringMap<MediaType>* GetMediaTypeNames();
const EnumStringMap<CodecType>* GetCodecTypeNames();
} // namespace media::impl
