#pragma once
// Encoding of PCM into MPEG-1 audio: Layer II over TwoLAME, Layer III over
// LAME. Create an encoder from validated settings with Encoder::Create.
//
// Every encode call takes count samples per channel, sets written to 0 and
// returns a result code; on kEncOk, written holds the bytes stored. Input full
// scale (before the settings' scale): floats +-1.0, 16-bit integers +-32,768;
// 32-bit integers +-32,768 in Layer II and +-8,388,608 in Layer III (16- and
// 24-bit samples held in 32-bit integers).
//
// Output that does not fit into the caller's capacity is never dropped: the
// call returns kEncOutputTooSmall with nothing written, the encoded bytes are
// kept, and the next call (an encode with a count of 0 and no input is
// enough) hands them out first. The input of that call counts as consumed.

#include <cstdint>
#include <memory>

#include "codecs/Mpeg1EncoderSettings.h"

namespace MPEG
{
enum EncodeResult : std::uint32_t
{
    kEncOutOfMemory = 0,
    kEncFailed = 1,
    kEncOutputTooSmall = 2,
    kEncOk = 3,
};

class Encoder
{
public:
    virtual ~Encoder() = default;

    // Applies the settings; kEncOk on success, kEncFailed otherwise.
    virtual std::uint32_t Init() = 0;
    // Releases the library's encoder state; Init may be called again.
    virtual void Close() = 0;
    // Estimated output bytes for encoding n samples per channel.
    virtual std::uint32_t GetMaxOutputBytes(std::uint32_t samplesPerChannel) const = 0;

    virtual std::uint32_t EncodeInterleavedDouble(const double* samples, std::uint32_t count, std::uint8_t* output,
                                                  std::uint32_t capacity, std::uint32_t& written) = 0;
    virtual std::uint32_t EncodeInterleavedFloat(const float* samples, std::uint32_t count, std::uint8_t* output,
                                                 std::uint32_t capacity, std::uint32_t& written) = 0;
    virtual std::uint32_t EncodeInterleavedInt32(const std::int32_t* samples, std::uint32_t count, std::uint8_t* output,
                                                 std::uint32_t capacity, std::uint32_t& written) = 0;
    virtual std::uint32_t EncodeInterleavedInt16(const std::int16_t* samples, std::uint32_t count, std::uint8_t* output,
                                                 std::uint32_t capacity, std::uint32_t& written) = 0;
    // Separate channel arrays; right is not read for a single channel.
    virtual std::uint32_t EncodeDouble(const double* left, const double* right, std::uint32_t count,
                                       std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written) = 0;
    virtual std::uint32_t EncodeFloat(const float* left, const float* right, std::uint32_t count, std::uint8_t* output,
                                      std::uint32_t capacity, std::uint32_t& written) = 0;
    virtual std::uint32_t EncodeInt32(const std::int32_t* left, const std::int32_t* right, std::uint32_t count,
                                      std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written) = 0;
    virtual std::uint32_t EncodeInt16(const std::int16_t* left, const std::int16_t* right, std::uint32_t count,
                                      std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written) = 0;
    // Emits what the library still holds (the last, padded frames).
    virtual std::uint32_t Flush(std::uint8_t* output, std::uint32_t capacity, std::uint32_t& written) = 0;

    // A new, initialised encoder for the settings' layer, or null: Layer II
    // needs a standard input rate of at least 16,000 Hz; layers other than 2
    // and 3 and settings the library refuses give null.
    static std::unique_ptr<Encoder> Create(const EncoderSettings& settings);

protected:
    Encoder() = default;
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

// One reference on the shared tables of both layers, held from start-up to
// exit by the library itself; callers may add their own.
void AcquireEncoderStaticInit();
void ReleaseEncoderStaticInit();

namespace impl
{
// References on one layer's shared tables (the first builds them). Every
// encoder holds one for its lifetime.
void AcquireLayer2Tables();
void ReleaseLayer2Tables();
void AcquireLayer3Tables();
void ReleaseLayer3Tables();
} // namespace impl
} // namespace MPEG
