/*
 * Gives an MPEG audio encoder one common call path, to which a derived layer adds its library
 * object through the protected constructor. Samples arrive in two shapes, one interleaved block or
 * a left and a right block, and in four sample types; private templates take either shape, and Run
 * works on a variant that carries the type. The settings, library, channel count and output state
 * are kept here between calls.
 */
#pragma once
// The body both layers' encoders share: the checks of each call, the room
// reserved for what the library writes, the library call on that room and
// the handing out of the bytes. The layer's library sits behind
// IMpeg1EncoderLibrary.

#include <cstdint>
#include <memory>

#include "codecs/IMpeg1EncoderLibrary.h"
#include "codecs/Mpeg1Encoder.h"
#include "codecs/Mpeg1EncoderOutput.h"

namespace MPEG::impl
{
class EncoderLayer : public Encoder
{
public:
    // Both layers call Close in their own destructors, while they still hold the tables they
    // acquired, so closing does not wait for this one.
    ~EncoderLayer() override;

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

    // The reference points into this encoder and must not outlive it.
    const EncoderSettings& GetSettings() const { return m_settings; }

protected:
    EncoderLayer(const EncoderSettings& settings, std::shared_ptr<IMpeg1EncoderLibrary> library);

private:
    // Checks the call, reserves the library's room for it, runs the library
    // call on that room and hands out the bytes.
    template <class T>
    std::uint32_t RunInterleaved(const T* samples, std::uint32_t count, std::uint8_t* output, std::uint32_t capacity,
                                 std::uint32_t& written);
    // With a single channel the library path uses the left block for both sides and does not read
    // the right pointer.
    template <class T>
    std::uint32_t RunBlocks(const T* left, const T* right, std::uint32_t count, std::uint8_t* output,
                            std::uint32_t capacity, std::uint32_t& written);
    std::uint32_t Run(std::uint32_t count, bool inputOk, const CallSamples& samples, std::uint8_t* output,
                      std::uint32_t capacity, std::uint32_t& written);

    EncoderSettings m_settings;
    // Both layers' library classes close their handle on destruction, so it is freed with the last
    // owner.
    std::shared_ptr<IMpeg1EncoderLibrary> m_library;
    bool m_opened = false;
    // The settings alone may not give this number: with channels set to 0, mono mode means 1 and
    // the other modes 2. The library's Open reports the count it settled on.
    std::uint32_t m_channels = 0;
    EncoderOutput m_out;
};
} // namespace MPEG::impl
