#pragma once
// Layer II encoder over TwoLAME. TwoLAME takes 16-bit integers and 32-bit
// floats only; doubles are converted to float and 32-bit integers (16-bit
// samples) to 16-bit with saturation.

#include "codecs/Mpeg1EncoderLayer.h"

namespace MPEG
{
class implEncoderLayer2 final : public impl::EncoderLayer
{
public:
    explicit implEncoderLayer2(const EncoderSettings& settings);
    ~implEncoderLayer2() override;
};
} // namespace MPEG
