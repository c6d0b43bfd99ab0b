#pragma once
// How the samples of a PCM codec type are stored: width, float or integer,
// planar or interleaved, byte order. The buffers and the sample conversion
// rely on this table.

#include <cstdint>

#include "formats/CodecType.h"

namespace media
{
struct PcmSampleInfo
{
    uint32_t Bits = 0;
    uint32_t BytesPerSample = 0;
    bool IsFloat = false;
    bool IsPlanar = false;
    bool IsMsbFirst = false;

    friend bool operator==(const PcmSampleInfo&, const PcmSampleInfo&) = default;
};

// The record of a PCM type (1 to 22); the all-zero record for Undefined and
// for every value from 23 up.
const PcmSampleInfo& GetPcmSampleInfo(CodecType t);

// The first PCM type (1 to 22) whose record equals `info` in all five
// fields; Undefined when none does.
CodecType CodecTypeFromPcmSampleInfo(const PcmSampleInfo& info);
} // namespace media
