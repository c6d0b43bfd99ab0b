#pragma once
// Stream handling, buffering, type negotiation and positions of a decoder
// element; a codec binding supplies the four codec operations.
//
// The first coded buffer after a Reset or Flush fixes the frequency and
// channel count and starts the timeline at its position; codec types can be
// requested only before it. Every delivered buffer has the buffer length,
// except the last one of a source, which holds what was decoded, and one
// cut short by a codec error, which holds only the decoded samples.

#include <cstdint>
#include <memory>
#include <vector>

#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "processors/IAudioStreamDecoder.h"
#include "processors/AudioProcessorBase.h"

namespace media
{
class AudioDecoderBase : public AudioProcessorBase<IAudioStreamDecoder>
{
public:
    MediaBuffer GetNextBuffer() override;
    CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override;
    // A positive length for the bound stream replaces the buffer length (a
    // length of 0 would make empty buffers for ever); the result is the
    // buffer length.
    SampleCounter SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream) override;
    void Reset() override;
    void Flush() override;
    [[nodiscard]] bool SetTargetFormat(std::shared_ptr<AudioFormat>) override { return true; }
    void SetSource(std::shared_ptr<IMediaSource> source) override;

    // The codec's operations.
    // Forgets the stream state.
    virtual void ResetCodec() = 0;
    // The PCM types the codec writes, in its order of preference.
    virtual std::vector<CodecType> GetNativeCodecTypes() const = 0;
    // Hands the coded bytes of `input` to the codec.
    virtual void FeedInput(const AudioBuffer& input) = 0;
    // Decodes at most `count` samples per channel of already fed input into
    // `buffer` from sample `start`, in `codecType`; the samples written.
    // Throws std::invalid_argument for a codec type outside the native list.
    virtual SampleCounter DecodeInto(AudioBuffer& buffer, SampleCounter start, SampleCounter count,
                                     CodecType codecType) = 0;

    // The native type the codec writes for a requested output type.
    CodecType ChooseNativeCodecType(CodecType requested) const;

protected:
    AudioDecoderBase() = default;

private:
    // The pending buffer cut to the decoded samples and converted to the
    // output type; advances the timeline.
    MediaBuffer DeliverPending();

    CodecType m_nativeCodecType = CodecType::PCM32Float;
    CodecType m_outputCodecType = CodecType::PCM32Float;
    std::shared_ptr<AudioFormat> m_nativeFormat;
    std::shared_ptr<AudioFormat> m_outputFormat;
    SampleCounter m_bufferLength = 4608;
    AudioBufferHandle m_pending;
    SampleCounter m_filled;
    SampleCounter m_nextPosition;
    // The source ended after the last samples were delivered: the end is
    // passed on at the next pull.
    bool m_endReached = false;
};
} // namespace media
