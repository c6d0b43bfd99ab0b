#pragma once
// Stream handling, input conversion, queueing, type negotiation and
// positions of an encoder element; a codec binding supplies the codec
// operations.
//
// The element adopts its stream from the first PCM buffer. Input whose
// frequency or channel count is not the target format's is dropped with a
// log line (the codec would read it with the wrong frame size). When the
// source ends, the codec's last frames are emitted and delivered before the
// end is passed on.

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "processors/IAudioStreamEncoder.h"
#include "processors/AudioProcessorBase.h"

namespace media
{
class AudioEncoderBase : public AudioProcessorBase<IAudioStreamEncoder>
{
public:
    MediaBuffer GetNextBuffer() override;
    CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override;
    SampleCounter SetBufferLength(SampleCounter, std::shared_ptr<MediaStreamDesc>) override { return 0; }
    void Reset() override;
    void Flush() override;
    [[nodiscard]] bool SetTargetFormat(std::shared_ptr<AudioFormat> format) override;
    std::shared_ptr<AudioFormat> GetTargetFormat() override { return m_targetFormat; }
    void SetSource(std::shared_ptr<IMediaSource> source) override;

    // The codec's operations.
    virtual void CloseEncoder() = 0;
    [[nodiscard]] virtual bool OpenEncoder(const std::shared_ptr<AudioFormat>& format) = 0;
    // A fresh codec with the current settings (nothing when none is open).
    virtual void RestartEncoder() = 0;
    // The PCM types the codec takes, in its order of preference.
    virtual std::vector<CodecType> GetNativeCodecTypes() const = 0;
    // Encodes from sample `offset` of `input` (in the working type); the
    // samples consumed.
    virtual SampleCounter EncodeFrom(const AudioBuffer& input, SampleCounter offset) = 0;
    // The next coded buffer, or an empty handle.
    virtual AudioBufferHandle TakeEncoded() = 0;
    // Makes the codec emit what it still holds, for TakeEncoded.
    virtual void FinishEncoder() = 0;

    // The working type for a requested input type (Undefined: the widest).
    CodecType ChooseWorkingCodecType(CodecType requested) const;

protected:
    AudioEncoderBase() = default;

    CodecType m_workingCodecType = CodecType::Undefined;
    SampleCounter m_outputPosition;

private:
    void QueueEncoded();
    void DropState();

    CodecType m_requestedCodecType = CodecType::Undefined;
    std::shared_ptr<AudioFormat> m_targetFormat;
    std::shared_ptr<AudioFormat> m_conversionFormat;
    std::deque<AudioBufferHandle> m_queue;
    // Input reached the codec since it was (re)started.
    bool m_encoding = false;
    // The codec was finished at the end of the source; the end is passed
    // on once its last frames are delivered.
    bool m_finished = false;
    bool m_endPending = false;
};
} // namespace media
