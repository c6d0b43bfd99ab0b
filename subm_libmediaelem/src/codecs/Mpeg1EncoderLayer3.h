#pragma once
// Layer III encoder over LAME. 32-bit integers (24-bit samples) are shifted to
// LAME's full scale with saturation; float samples beyond full scale are
// held to it and not-a-number becomes silence, since the library aborts on
// such input. A single channel given interleaved goes to the per-channel
// entry points (the interleaved ones always read pairs).

#include <cstdint>
#include <vector>

#include "codecs/Mpeg1Encoder.h"
#include "codecs/Mpeg1EncoderOutput.h"

struct lame_global_struct;

namespace MPEG
{
class implEncoderLayer3 final : public Encoder
{
public:
    explicit implEncoderLayer3(const EncoderSettings& settings);
    ~implEncoderLayer3() override;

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
    // Checks the call, reserves LAME's worst case for it, runs the library
    // call on that room and hands out the bytes.
    template <class Call>
    std::uint32_t Run(std::uint32_t count, bool inputOk, Call&& call, std::uint8_t* output, std::uint32_t capacity,
                      std::uint32_t& written);

    EncoderSettings m_settings;
    bool m_opened = false;
    lame_global_struct* m_flags = nullptr;
    std::uint32_t m_channels = 0;
    impl::EncoderOutput m_out;
    std::vector<std::int32_t> m_ints; // full-scale copies of 24-bit input
    // Copies of float input that left full scale (left or interleaved, and
    // right).
    std::vector<float> m_floats;
    std::vector<float> m_floatsRight;
    std::vector<double> m_doubles;
    std::vector<double> m_doublesRight;
};
} // namespace MPEG
