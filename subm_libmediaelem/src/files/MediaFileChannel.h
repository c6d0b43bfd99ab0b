#pragma once
// One stream of a media file as the upstream end of its processing chain:
// it hands out the raw data of its stream as the file's format class reads
// it, and keeps the stream's positions, formats and chain (the media file
// sets them up). Created and owned by its media file; the owner pointer is
// cleared when the file closes, after which the channel delivers nothing.

#include "buffers/IMediaSource.h"
#include "buffers/MediaTimestamp.h"
#include "buffers/SamplePosition.h"
#include "formats/AudioFormat.h"
#include "formats/VideoFormat.h"
#include "processors/IAudioPcmPrerollProcessor.h"
#include "processors/IVideoPrerollProcessor.h"

#include <cstdint>
#include <memory>

namespace media
{
class MediaFile;

// The state both kinds of channel keep; Format and Position are those of
// the media type (audio: AudioFormat and SamplePosition; video: VideoFormat
// and MediaTimestamp).
template <class Format, class Position, class Preroller>
class MediaFileChannelState : public IMediaSource,
                              public std::enable_shared_from_this<MediaFileChannelState<Format, Position, Preroller>>
{
public:
    // Drops the chain and the output side.
    void ResetStreaming()
    {
        chainOutput.reset();
        preroller.reset();
        outputFormat.reset();
        stream.reset();
        deliveredPosition.Clear();
        outputLength.Clear();
        queuedEndPosition.Clear();
    }
    // ResetStreaming, and the source side too.
    void ResetAll()
    {
        ResetStreaming();
        sourceFormat.reset();
        decodedFormat.reset();
        readPosition.Clear();
        length.Clear();
    }
    bool IsStreaming() const { return chainOutput != nullptr; }
    // `position` in microseconds (ToMicroseconds), remembered for the next
    // ask: the media file asks the start and the end of every block it
    // queues, and the end of one block is where the next one starts, so
    // each block costs one 64-bit division instead of two.
    int64_t Microseconds(const Position& position)
    {
        if (!m_microsKnown || !SameTimes(position, m_microsFor))
        {
            m_microsFor = position;
            m_micros = position.ToMicroseconds();
            m_microsKnown = true;
        }
        return m_micros;
    }

    std::shared_ptr<Format> sourceFormat;
    Position readPosition;
    Position length;
    std::shared_ptr<Format> decodedFormat;
    std::shared_ptr<Format> outputFormat;
    Position deliveredPosition;
    Position outputLength;
    Position queuedEndPosition;
    std::shared_ptr<IMediaSource> chainOutput;
    std::shared_ptr<Preroller> preroller;
    std::shared_ptr<MediaStreamDesc> stream;
    MediaFile* owner = nullptr;
    uint64_t index = 0;

private:
    static bool SameTimes(const SamplePosition& a, const SamplePosition& b) { return a == b; }
    static bool SameTimes(const MediaTimestamp& a, const MediaTimestamp& b)
    {
        return a.ticks == b.ticks && a.timeBase.numerator == b.timeBase.numerator &&
               a.timeBase.denominator == b.timeBase.denominator;
    }

    Position m_microsFor;
    int64_t m_micros = 0;
    bool m_microsKnown = false;
};

class MediaFileAudioChannel final
    : public MediaFileChannelState<AudioFormat, SamplePosition, IAudioPcmPrerollProcessor>
{
public:
    MediaFileAudioChannel(MediaFile* file, uint64_t streamIndex)
    {
        owner = file;
        index = streamIndex;
    }
    // The file's next raw block of this stream, tagged with the stream.
    MediaBuffer GetNextBuffer() override { return NextBufferThroughInto(); }
    void GetNextBufferInto(MediaBuffer& buffer) override;
    // The output format's codec type.
    CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override;
    CodecType SetOutputVideoCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override;
    // Stores the length for this stream's descriptor; 0 for another stream.
    SampleCounter SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream) override;

    uint64_t bufferLength = 0;
};

class MediaFileVideoChannel final
    : public MediaFileChannelState<VideoFormat, MediaTimestamp, IVideoPrerollProcessor>
{
public:
    MediaFileVideoChannel(MediaFile* file, uint64_t streamIndex)
    {
        owner = file;
        index = streamIndex;
    }
    MediaBuffer GetNextBuffer() override { return NextBufferThroughInto(); }
    void GetNextBufferInto(MediaBuffer& buffer) override;
    CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override;
    // The output format's codec type, as a number (video codec types travel
    // in the same field).
    CodecType SetOutputVideoCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override;
    SampleCounter SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream) override;
};
} // namespace media
