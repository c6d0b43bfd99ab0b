#pragma once
// Layer II encoder over TwoLAME. TwoLAME takes 16-bit integers and 32-bit
// floats only; doubles are converted to float and 32-bit integers (16-bit
// samples) to 16-bit with saturation.

#include <cstdint>
#include <vector>

#include "codecs/Mpeg1Encoder.h"
#include "codecs/Mpeg1EncoderOutput.h"

struct twolame_options_struct;

namespace MPEG
{
class implEncoderLayer2 final : public Encoder
{
public:
    explicit implEncoderLayer2(const EncoderSettings& settings);
    ~implEncoderLayer2() override;

    std::uint32_t Init() override;
    void Close() override;
    std::uint32_t GetMaxOutputBytes(std::uint32_t samplesPerChannel) const override;

    std::uint32_t EncodeInterleavedDouble(const double* samples, std::uint32_t count, std::uint8_t* output,
                                          std::uint32_t capacity, std::uint32_t& written) override;
    std::uint32_t EncodeInterleavedFloat(const float* samples, std::uint32_t count, std::uint8_t* output,
                                         std::uint32_t capacity, std::uint32_t& written) override;
    std::uint32_t EncodeInterleavedInt32(const std::int32_t* samples, std::uint32_t count, std::uint8_t* output,
                                         std::uint32_t capacity, std::uint32_t& written) override;
    std::uint32_t EncodeInterleavedInt16(const std::int16_t* samples, std::uint32_t count, std::uint8_t* output,
                                         std::uint32_t capacity, std::uint32_t& written) override;
    std::uint32_t EncodeDouble(const double* left, const double* right, std::uint32_t count, std::uint8_t* output,
                               std::uint32_t capacity, std::uint32_t& written) override;
    std::uint32_t EncodeFloat(const float* left, const float* right, std::uint32_t count, std::uint8_t* output,
                              std::uint32_t capacity, std::uint32_t& written) override;
    std::uint32_t EncodeInt32(const std::int32_t* left, const std::int32_t* right, std::uint32_t count,
                              std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written) override;
    std::uint32_t EncodeInt16(const std::int16_t* left, const std::int16_t* right, std::uint32_t count,
                              std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written) override;
    std::uint32_t Flush(std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written) override;

    const EncoderSettings& GetSettings() const { return m_settings; }

private:
    // Checks the call, reserves room for the frames it completes, runs the
    // library call on that room and hands out the bytes.
    template <class Call>
    std::uint32_t Run(std::uint32_t count, bool inputOk, Call&& call, std::uint8_t* output, std::uint32_t capacity,
                      std::uint32_t& written);
    std::size_t MaxFrameBytes() const;

    EncoderSettings m_settings;
    bool m_opened = false;
    twolame_options_struct* m_options = nullptr;
    std::uint32_t m_channels = 0;
    std::uint32_t m_pendingSamples = 0; // input samples per channel TwoLAME holds
    impl::EncoderOutput m_out;
    std::vector<float> m_floats;
    std::vector<std::int16_t> m_shorts;
};
} // namespace MPEG
