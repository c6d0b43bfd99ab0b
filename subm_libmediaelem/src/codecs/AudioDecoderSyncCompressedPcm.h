#pragma once
// The decoder of compressed-PCM packets (see AudioEncoderSyncCompressedPcm):
// a packet of all channels, of the channels a mask names (the others
// decode as zero bytes) or of silence is written as PCM at a position of the
// output buffer, converted to the output's sample type, and the output ends
// after the decoded samples.
//
// Packets come from the network: every length, kind, channel count and mask
// is checked against the packet's size before a byte is read. A packet that
// is not a whole number of frames, and a full or masked packet whose channel
// count differs from the output's, decode to nothing.
//
// Interleaved outputs of the six basic sample types are written directly;
// planar and most-significant-byte-first outputs go through a private
// PCM32Float buffer and the buffer's sample conversion.
//
// One thread uses a decoder at a time.

#include <cstdint>
#include <memory>
#include <vector>

#include "buffers/AudioBufferHandle.h"
#include "codecs/IAudioStreamDecoderSync.h"
#include "formats/AudioFormat.h"

namespace media
{
class CompressedPcmFrameHeader;

class AudioDecoderSyncCompressedPcm : public IAudioStreamDecoderSync
{
public:
    AudioDecoderSyncCompressedPcm();
    ~AudioDecoderSyncCompressedPcm() override;
    AudioDecoderSyncCompressedPcm(const AudioDecoderSyncCompressedPcm&) = delete;
    AudioDecoderSyncCompressedPcm& operator=(const AudioDecoderSyncCompressedPcm&) = delete;

    void Deinit() override {}
    // A valid CompressedPCM format whose parameters accept it.
    bool Init(const AudioFormat& format) override;
    // The decoder keeps no stream memory; only the private conversion
    // buffer is dropped.
    void Reset() override;
    // PCM32Float, PCM16Fixed; any other PCM output is converted.
    const std::vector<CodecType>* GetSupportedOutputTypes() const override;
    // Samples per channel of a well-formed packet; 0 for anything else.
    SampleCounter GetSamplesCount(const uint8_t* data, uint64_t bytes) const override;
    // Byte 1 of a packet of a known kind; 0 before Init.
    int32_t GetChannels(const uint8_t* data, uint64_t bytes) const override;
    SampleCounter GetFrameSize() const override;
    // The samples per channel written at `position`; 0 for a packet that
    // cannot be decoded (the output then stays as it was).
    SampleCounter Decode(const std::shared_ptr<AlignedMemoryBuffer>& packet, AudioBuffer& output,
                         SampleCounter& position) override;
    IAudioStreamDecoderSync* GetSelf() override { return this; }

    // The first step of Decode: a packet block, a valid PCM output and a
    // successful Init.
    virtual bool PrepareOutput(const std::shared_ptr<AlignedMemoryBuffer>& packet, AudioBuffer& output,
                               SampleCounter& position);

private:
    struct State
    {
        int32_t sampleRate = 0;
        SampleCounter frameLength = 0;
    };

    // Writes `frames` frames of the packet to `dst`, interleaved in the
    // given sample type with `outChannels` channels.
    bool WriteFrames(uint8_t* dst, int dstBits, bool dstFloat, uint32_t outChannels,
                     const CompressedPcmFrameHeader& header, const uint8_t* payload, uint64_t frames);

    std::unique_ptr<State> m_state;
    AudioFormat m_format;
    AudioBufferHandle m_conversionBuffer;
    // Per output channel of a masked packet: 1 when the packet carries it.
    std::vector<uint8_t> m_present;
};
} // namespace media
