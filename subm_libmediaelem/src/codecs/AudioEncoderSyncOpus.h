#pragma once
// The Opus encoder of the synchronous codec family: one Opus packet per
// frame, as many frames per Encode call as the caller offers. One or two
// channels use the plain Opus encoder, more channels the multistream encoder
// with the layout of the codec parameters. Every setting comes from the Opus
// codec parameters of the format given to Init.

#include <cstdint>
#include <exception>
#include <memory>

#include "buffers/AudioBufferHandle.h"
#include "codecs/IAudioStreamEncoderSync.h"

namespace opus
{
// An Opus library error code; raised when an Opus encoder or decoder cannot
// be created and caught by the codec's Init, so it never reaches a caller of
// the codec interfaces. Its text is the library's message for the code.
class ErrorException : public virtual std::exception
{
public:
    explicit ErrorException(int32_t code) : m_code(code) {}
    const char* what() const noexcept override;
    int32_t GetCode() const noexcept { return m_code; }

private:
    int32_t m_code;
};
} // namespace opus

namespace media
{
class OpusAudioCodecParametersData;

namespace impl
{
// Samples per channel of one Opus frame of `durationUs` microseconds at
// `sampleRate` Hz, with the rate taken in whole kilohertz (960 for 20 ms at
// 48000 Hz); 0 for a duration of all bits set (no frame-size constant).
uint32_t OpusFrameSamples(uint32_t durationUs, uint32_t sampleRate);
// With more than two channels and no layout given (no streams, empty
// mapping): one uncoupled stream per channel, mapped in order. Written into
// `params` itself, so every format sharing them sees the layout.
void ApplyOpusMultistreamDefault(OpusAudioCodecParametersData& params, uint32_t channels);
} // namespace impl

class AudioEncoderSyncOpus : public IAudioStreamEncoderSync
{
public:
    AudioEncoderSyncOpus();
    ~AudioEncoderSyncOpus() override;
    AudioEncoderSyncOpus(const AudioEncoderSyncOpus&) = delete;
    AudioEncoderSyncOpus& operator=(const AudioEncoderSyncOpus&) = delete;

    void Deinit() override;
    void Reset() override;
    void CloseCodec() override;
    bool Init(const AudioFormat& format) override;
    void ResetCodecState() override;
    // PCM32Float, PCM16Fixed.
    const std::vector<CodecType>* GetSupportedInputTypes() const override;
    bool PrepareInput(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                      SampleCounter& position) override;
    // Always has a value: 0 without codec state.
    std::optional<SampleCounter> GetFrameSize() const override;
    // Always has a value: 0 without codec state, -1 when the codec cannot
    // tell its look-ahead.
    std::optional<SampleCounter> GetDelay() const override;
    // With a packet sink every packet is written at the start of `output`
    // and handed to the sink; without one the packets of the call are stored
    // one after another. An Opus error ends the call with 0 after telling the
    // sink (0 bytes, the error code as sample count).
    SampleCounter Encode(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                         SampleCounter& position) override;
    int32_t SetBitrate(int32_t bitsPerSecond) override;
    int32_t GetBitrate() const override;
    // Bytes of one frame at the encoder's current bit rate; the packet limit
    // when the codec cannot report its bit rate, 0 without codec state.
    uint64_t GetMaxEncodedSize() const override;
    IAudioStreamEncoderSync* GetSelf() override { return this; }

private:
    struct State;

    SampleCounter m_frameSize = 0;
    SampleCounter m_encodedTotal = 0;
    AudioBufferHandle m_conversionBuffer;
    CodecType m_inputType = CodecType::Undefined;
    std::unique_ptr<State> m_state;
};
} // namespace media
