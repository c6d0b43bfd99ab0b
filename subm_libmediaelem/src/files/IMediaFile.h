#pragma once
// A readable media file: its streams, their formats and lengths, stream
// set-up in a chosen output format, and the buffers of all set-up streams in
// presentation order (GetNextBuffer). Held by std::shared_ptr; used by one
// thread at a time.

#include "buffers/MediaTimestamp.h"
#include "buffers/SamplePosition.h"
#include "files/IPositionableMediaSource.h"
#include "formats/AudioFormat.h"
#include "formats/VideoFormat.h"

#include <cstdint>
#include <memory>
#include <string>

namespace media
{
class IMediaMetadata;

class IMediaFile : public IPositionableMediaSource
{
public:
    virtual const std::wstring& GetFileName() const = 0;
    virtual uint64_t GetFileSize() const = 0;
    // The last-write time as 100-nanosecond intervals since 1601; 0 when
    // unknown.
    virtual uint64_t GetFileTime() const = 0;
    virtual std::shared_ptr<IMediaMetadata> GetMetadata() const = 0;
    // Streams of media type 1 (audio) or 2 (video); 0 for any other type.
    virtual uint64_t GetStreamCount(MediaType mediaType) const = 0;
    // The stream's format in the file; null out of range.
    virtual std::shared_ptr<AudioFormat> GetAudioFormat(uint64_t index) const = 0;
    virtual std::shared_ptr<VideoFormat> GetVideoFormat(uint64_t index) const = 0;
    // Makes the stream deliver `format` (PCM, resp. raw video) under the
    // stream id `id`; false, stream idle, when that cannot be done.
    [[nodiscard]] virtual bool SetupAudioStreaming(uint64_t index, std::shared_ptr<AudioFormat> format,
                                                   const std::wstring& id) = 0;
    [[nodiscard]] virtual bool SetupVideoStreaming(uint64_t index, std::shared_ptr<VideoFormat> format,
                                                   const std::wstring& id) = 0;
    virtual std::shared_ptr<AudioFormat> GetAudioStreamingFormat(uint64_t index) const = 0;
    virtual std::shared_ptr<VideoFormat> GetVideoStreamingFormat(uint64_t index) const = 0;
    // Lengths at the file's rate, and at the output rate once set up;
    // cleared values out of range.
    virtual SamplePosition GetAudioLength(uint64_t index) const = 0;
    virtual MediaTimestamp GetVideoLength(uint64_t index) const = 0;
    virtual SamplePosition GetAudioStreamingLength(uint64_t index) const = 0;
    virtual MediaTimestamp GetVideoStreamingLength(uint64_t index) const = 0;
    // End of the last buffer of the stream handed out, at the output rate.
    virtual SamplePosition GetAudioStreamingPosition(uint64_t index) const = 0;
    virtual MediaTimestamp GetVideoStreamingPosition(uint64_t index) const = 0;
    // End time of the last buffer handed out.
    virtual double GetPositionSeconds() const = 0;
    // Samples per buffer when the consumer asked for no length.
    virtual void SetDefaultBufferLength(uint64_t samples) = 0;

    IMediaFile* GetIMediaFile() override { return this; }
};
} // namespace media
