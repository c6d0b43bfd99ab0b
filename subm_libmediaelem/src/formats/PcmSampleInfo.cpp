/*
 * Maps a sample layout back to its codec type by a linear search that skips record 0.
 */
#include "formats/PcmSampleInfo.h"

namespace media
{
CodecType CodecTypeFromPcmSampleInfo(const PcmSampleInfo& info)
{
    for (uint32_t t = 1; t <= kMaxPcmCodecType; ++t)
    {
        if (impl::kPcmSampleInfo[t] == info)
            return static_cast<CodecType>(t);
    }
    return CodecType::Undefined;
}
} // namespace media
