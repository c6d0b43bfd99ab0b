#pragma once
// Layer III encoder over LAME. 32-bit integers (24-bit samples) are shifted to
// LAME's full scale with saturation; float samples beyond full scale are
// held to it and not-a-number becomes silence, since the library aborts on
// such input. A single channel given interleaved goes to the per-channel
// entry points (the interleaved ones always read pairs).

#include "codecs/Mpeg1EncoderLayer.h"

namespace MPEG
{
class implEncoderLayer3 final : public impl::EncoderLayer
{
public:
    explicit implEncoderLayer3(const EncoderSettings& settings);
    ~implEncoderLayer3() override;
};
} // namespace MPEG
