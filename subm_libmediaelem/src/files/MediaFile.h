#pragma once
// The common base of the readable media files. It owns the open file, one
// channel per stream, the media queue that merges the streams' buffers in
// presentation order, the positioning logic, the metadata, logging and
// statistics; a format class derives from it, reads its header and declares
// its streams (ParseHeader, AddAudioStream), and reads and seeks raw data.
//
// A format class constructs the base with the file object and calls Open as
// the last step of its own constructor. No locks: the file, its channels
// and its chains are used by one thread at a time.

#include "buffers/MediaBuffer.h"
#include "files/IFileByteReader.h"
#include "files/IMediaFile.h"
#include "files/MediaFileChannel.h"
#include "files/MediaFileQueue.h"
#include "formats/LibraryInitTerm.h"
#include "processors/BufferPtsChecker.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IDebugLog;
class DurationStatistic;

namespace cmn
{
class IUsageCounterManager;
}
namespace fs
{
class IFile;
}

namespace media
{
class IMediaMetadata;

// The extension (given in upper case, without the dot) ends the name after
// a ".", letters of the name compared as upper case.
bool HasFileExtension(const wchar_t* extension, const std::wstring& fileName);

class MediaFile : public IMediaFile, public IFileByteReader, private impl::LibraryInitTerm
{
public:
    MediaFile(const MediaFile&) = delete;
    MediaFile& operator=(const MediaFile&) = delete;
    ~MediaFile() override;

    // IMediaSource
    MediaBuffer GetNextBuffer() override { return NextBufferThroughInto(); }
    void GetNextBufferInto(MediaBuffer& buffer) override;
    CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override;
    CodecType SetOutputVideoCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override;
    SampleCounter SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream) override;

    // IPositionable
    [[nodiscard]] bool SetPositionByVideo(const MediaTimestamp& position) override;
    [[nodiscard]] bool SetPositionByAudio(const SamplePosition& position) override;
    [[nodiscard]] bool SetPositionByTime(double seconds) override;
    double GetDuration() override;

    // IMediaFile
    const std::wstring& GetFileName() const override { return m_fileName; }
    uint64_t GetFileSize() const override { return m_fileSize; }
    uint64_t GetFileTime() const override { return m_fileTime; }
    std::shared_ptr<IMediaMetadata> GetMetadata() const override { return m_metadata; }
    uint64_t GetStreamCount(MediaType mediaType) const override;
    std::shared_ptr<AudioFormat> GetAudioFormat(uint64_t index) const override;
    std::shared_ptr<VideoFormat> GetVideoFormat(uint64_t index) const override;
    [[nodiscard]] bool SetupAudioStreaming(uint64_t index, std::shared_ptr<AudioFormat> format,
                                           const std::wstring& id) override;
    [[nodiscard]] bool SetupVideoStreaming(uint64_t index, std::shared_ptr<VideoFormat> format,
                                           const std::wstring& id) override;
    std::shared_ptr<AudioFormat> GetAudioStreamingFormat(uint64_t index) const override;
    std::shared_ptr<VideoFormat> GetVideoStreamingFormat(uint64_t index) const override;
    SamplePosition GetAudioLength(uint64_t index) const override;
    MediaTimestamp GetVideoLength(uint64_t index) const override;
    SamplePosition GetAudioStreamingLength(uint64_t index) const override;
    MediaTimestamp GetVideoStreamingLength(uint64_t index) const override;
    SamplePosition GetAudioStreamingPosition(uint64_t index) const override;
    MediaTimestamp GetVideoStreamingPosition(uint64_t index) const override;
    double GetPositionSeconds() const override { return m_positionSeconds; }
    void SetDefaultBufferLength(uint64_t samples) override { m_defaultBufferLength = samples; }

    // IFileByteReader
    void BeginRead() override {}
    void EndRead() override {}
    bool IsOpen() const override { return m_file != nullptr; }
    [[nodiscard]] bool Seek(int64_t offset, uint32_t origin, uint64_t& newPosition) override;
    int64_t GetPosition() override;
    [[nodiscard]] bool Read(void* buffer, uint32_t count, uint32_t& bytesRead) override;

    // The open sequence completed.
    bool IsOpened() const { return m_opened; }
    // The usage counter "MediaQueueElem" as the manager counts it: the
    // buffers waiting in the media queues of all files.
    static int32_t GetQueuedBufferCount();
    // Hands the file object back to the caller and leaves this media file
    // without one. The creators use it on a file that did not open, so that
    // the caller keeps its file object whenever no media file is returned.
    std::unique_ptr<fs::IFile> ReleaseFile();

    // Media files live in shared pointers; the queries answer with this.
    IMediaSource* GetIMediaSource() override { return this; }

protected:
    // Takes the file object (may be null); `sizeHint` stands until Open.
    MediaFile(std::unique_ptr<fs::IFile> file, const std::wstring& fileName, uint64_t sizeHint);

    // Reads the header and adds the streams; runs once, inside Open.
    [[nodiscard]] virtual bool ParseHeader() = 0;
    virtual std::shared_ptr<MediaFileAudioChannel> CreateAudioChannel(uint64_t index);
    virtual std::shared_ptr<MediaFileVideoChannel> CreateVideoChannel(uint64_t index);
    virtual void RewindVideo() = 0;
    virtual void RewindAudio() = 0;
    virtual bool AcceptAudioStreaming(uint64_t index);
    // Prepares a set-up stream for raw reading (readPosition is 0 by then).
    [[nodiscard]] virtual bool StartAudioStream(uint64_t index) = 0;
    virtual bool AcceptVideoStreaming(uint64_t index);
    [[nodiscard]] virtual bool StartVideoStream(uint64_t index) = 0;
    // The next raw buffer of the stream from its readPosition (advancing
    // it), put into `block` (empty on entry); left empty while the media
    // queue holds anything and at the end. Filled in place rather than
    // returned: the channel reads into the handle of the buffer it fills,
    // and a handle made costs a reference on the library's tables.
    virtual void ReadAudioData(uint64_t index, AudioBufferHandle& block) = 0;
    virtual void ReadVideoData(uint64_t index, VideoBufferHandle& block) = 0;
    [[nodiscard]] virtual bool SeekByVideo(const MediaTimestamp& position);
    [[nodiscard]] virtual bool SeekByAudio(const SamplePosition& position);
    [[nodiscard]] virtual bool SeekByTime(double seconds);
    // Positions raw reading at a time and sets readPosition and
    // deliveredPosition of the streams to it.
    [[nodiscard]] virtual bool SeekToTime(double seconds) = 0;
    // How long before a target raw reading must start for the decoder to
    // deliver correct data from the target on.
    virtual double GetPrerollSeconds(double seconds);
    virtual MediaTimestamp NormaliseVideoPosition(const MediaTimestamp& position);
    virtual SamplePosition NormaliseAudioPosition(const SamplePosition& position);
    virtual double NormaliseTime(double seconds);

    // The open sequence; its result is the opened flag.
    bool Open();
    void Close();
    // Adds an audio stream of `format` in the file: its index, -1 for a null
    // format. The stream's length starts at 0 (the format class sets it).
    int64_t AddAudioStream(std::shared_ptr<AudioFormat> format);

    // For formats of one audio stream at `sampleFreq`: positions and times
    // moved onto that stream's sample grid (rounded down); unchanged when
    // the frequency is 0 or the value cannot be converted.
    static SamplePosition NormaliseToRate(const SamplePosition& position, uint32_t sampleFreq);
    static MediaTimestamp NormaliseToRate(const MediaTimestamp& position, uint32_t sampleFreq);
    static double NormaliseToRate(double seconds, uint32_t sampleFreq);
    // Seeks audio stream `index` (of frequency target.sampleFreq) to the
    // target, clamped to its length, with `seek` (the format's raw seek to a
    // sample); on success the stream's read and delivered positions take
    // the target.
    bool SeekAudioStream(uint64_t index, const SamplePosition& target, const std::function<bool(uint64_t)>& seek);
    // The same for a target on another time line (taken over to
    // `sampleFreq`, rounded down) or in seconds (truncated); false when the
    // frequency is 0 or the target names no sample.
    bool SeekAudioStreamTo(uint64_t index, uint32_t sampleFreq, const SamplePosition& target,
                           const std::function<bool(uint64_t)>& seek);
    bool SeekAudioStreamTo(uint64_t index, uint32_t sampleFreq, double seconds,
                           const std::function<bool(uint64_t)>& seek);

    // Says in the "MediaFile" stream, when it is on, why the file is not
    // opened (`reason`: a fixed text).
    void LogRefusal(const wchar_t* reason);

    uint64_t GetDefaultBufferLength() const { return m_defaultBufferLength; }
    bool IsMediaQueueEmpty() const { return m_mediaQueue.Empty(); }
    const std::vector<std::shared_ptr<MediaFileAudioChannel>>& AudioChannels() const { return m_audioChannels; }
    const std::vector<std::shared_ptr<MediaFileVideoChannel>>& VideoChannels() const { return m_videoChannels; }
    MediaFileAudioChannel* AudioChannel(uint64_t index) const;
    MediaFileVideoChannel* VideoChannel(uint64_t index) const;

private:
    friend class MediaFileAudioChannel;
    friend class MediaFileVideoChannel;

    // Stream set-up, chains and pulls, the same for both media types
    // (defined where they are used).
    template <class Channel, class Format>
    bool SetupStreaming(Channel* channel, uint64_t index, const std::shared_ptr<Format>& format,
                        const std::wstring& id, const wchar_t* kind);
    template <class Channel>
    bool BuildChain(Channel& channel, std::shared_ptr<IMediaSource> self);
    template <class Channels>
    void PullChains(const Channels& channels, bool untilEmpty);
    bool AcceptStreaming(const MediaFileAudioChannel& c) { return AcceptAudioStreaming(c.index); }
    bool AcceptStreaming(const MediaFileVideoChannel& c) { return AcceptVideoStreaming(c.index); }
    bool StartStream(const MediaFileAudioChannel& c) { return StartAudioStream(c.index); }
    bool StartStream(const MediaFileVideoChannel& c) { return StartVideoStream(c.index); }
    void LogFormat(uint64_t index, const wchar_t* kind, const std::shared_ptr<AudioFormat>& format)
    {
        LogAudioFormat(index, kind, format);
    }
    void LogFormat(uint64_t index, const wchar_t* kind, const std::shared_ptr<VideoFormat>& format)
    {
        LogVideoFormat(index, kind, format);
    }
    // Brings the usage counter "MediaQueueElem" to the number of queued
    // buffers. Done when a call that changed the queue ends rather than per
    // element: a block is mostly queued and handed out within one call, and
    // each change of a counter costs a call through the manager and an
    // atomic operation.
    void CountQueuedElems()
    {
        if (m_countedElems != m_mediaQueue.Size())
            RecountQueuedElems();
    }
    void RecountQueuedElems();
    bool QueueHeadCovered();
    void FlushChains();
    // Empties the queue, flushes the chains and hands the prerollers their
    // targets after a successful seek.
    void AfterSeek(double seconds, const SamplePosition* audioTarget, const MediaTimestamp* videoTarget);

    void LogAudioFormat(uint64_t index, const wchar_t* kind, const std::shared_ptr<AudioFormat>& format);
    void LogVideoFormat(uint64_t index, const wchar_t* kind, const std::shared_ptr<VideoFormat>& format);
    void LogPosition(const wchar_t* key, double seconds, bool ok);
    void LogLine(const std::wstring& text, int level);

    std::shared_ptr<cmn::IUsageCounterManager> m_usageCounters;
    std::shared_ptr<IDebugLog> m_debugLog;
    bool m_logEnabled = false;
    bool m_statEnabled = false;
    std::unique_ptr<DurationStatistic> m_getDataStatistic;
    std::unique_ptr<fs::IFile> m_file;
    std::wstring m_fileName;
    uint64_t m_fileSize = 0;
    uint64_t m_fileTime = 0;
    std::vector<std::shared_ptr<MediaFileAudioChannel>> m_audioChannels;
    std::vector<std::shared_ptr<MediaFileVideoChannel>> m_videoChannels;
    std::shared_ptr<IMediaMetadata> m_metadata;
    // The buffers waiting to be handed out, counted by the usage counter
    // "MediaQueueElem" (CountQueuedElems).
    MediaFileQueue m_mediaQueue;
    // Queued buffers counted in the usage counter so far.
    uint64_t m_countedElems = 0;
    double m_positionSeconds = 0.0;
    BufferPtsChecker m_ptsChecker;
    // What the PTS check needs of the buffer handed out last (empty after an
    // empty result, so that nothing is checked across it).
    PtsStamp m_lastStamp;
    uint64_t m_defaultBufferLength = 4096;
    bool m_opened = false;
};
} // namespace media
