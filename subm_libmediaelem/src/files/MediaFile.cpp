/*
 * Holds what a media file does regardless of its format: opening and closing, keeping the audio
 * and video channels, snapping positions to a sample rate, and reading raw bytes. Open takes size
 * and write time from the file handle, lets ParseHeader find the streams and then rewinds both
 * media types. Channels pull their data back through the file by a raw owner pointer, which Close
 * sets to null before it lets them go. The seek forms by video, audio and time all end in
 * SeekToTime, while the SeekAudioStream helpers turn a target into a sample number and keep the
 * channel's positions in step with it.
 */
#include "files/MediaFile.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/IUsageCounterManager.h"
#include "core/PerfCounter.h"
#include "core/UsageCounterSlot.h"
#include "files/MediaMetadata.h"
#include "fs/FileTypes.h"
#include "fs/IFile.h"
#include "stats/DurationStatistic.h"

#include <algorithm>

namespace media
{
namespace
{
// Static counters shared by all objects in the process. constinit guarantees they are initialised
// before any code runs, so they can be used from any static constructor.
constinit cmn::UsageCounterSlot s_fileCounter("MediaFile");
constinit cmn::UsageCounterSlot s_queueElemCounter("MediaQueueElem");

const wchar_t* const kLogStream = L"MediaFile";
const wchar_t* const kStatStream = L"MediaFile-Stat";

std::wstring Quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

// Gives a borrowed pointer, or null when the index is out of range; the channel list keeps the
// ownership.
template <class Vector>
auto* ChannelAt(const Vector& channels, uint64_t index)
{
    return index < channels.size() ? channels[index].get() : nullptr;
}
} // namespace

// Only letters a to z of the file name are folded to upper case, so `extension` must be given in
// upper case and without the dot. L"WAV" matches "a.wav": start is 5 - 3 = 2, and the character at
// 1 is the dot. L"wav" would match no name at all.
bool HasFileExtension(const wchar_t* extension, const std::wstring& fileName)
{
    if (extension == nullptr)
        return false;
    const std::wstring_view ext(extension);
    // A name no longer than the extension has no room for the dot; refusing it here also keeps
    // start at 1 or more, so that start - 1 below cannot wrap around.
    if (ext.empty() || ext.size() >= fileName.size())
        return false;
    const size_t start = fileName.size() - ext.size();
    if (fileName[start - 1] != L'.')
        return false;
    for (size_t i = 0; i < ext.size(); ++i)
    {
        wchar_t c = fileName[start + i];
        if (c >= L'a' && c <= L'z')
            c = static_cast<wchar_t>(c - L'a' + L'A');
        if (c != ext[i])
            return false;
    }
    return true;
}

// Takes over the file handle but reads nothing from it. `sizeHint` serves as the file size only
// until Open, whose call of Close zeroes it before the real size is asked for.
MediaFile::MediaFile(std::unique_ptr<fs::IFile> file, const std::wstring& fileName, uint64_t sizeHint)
    : m_usageCounters(cmn::GetProcessUsageCounters()), m_debugLog(GetProcessDebugLog()), m_file(std::move(file)),
      m_fileName(fileName), m_fileSize(sizeHint), m_ptsChecker(L"MediaFile", fileName)
{
    s_fileCounter.Increment(m_usageCounters.get());
    if (m_debugLog)
    {
        // Both switches are sampled once, here, so turning a log stream on later does not affect
        // an object that already exists.
        m_logEnabled = m_debugLog->IsLogEnabled(kLogStream);
        m_statEnabled = m_debugLog->IsLogEnabled(kStatStream);
    }
    // The statistic and the log lines are made only when their stream is
    // on: a file is often opened only to be refused, and their texts would
    // be built for nobody.
    if (m_statEnabled)
    {
        m_getDataStatistic =
            std::make_unique<DurationStatistic>(L"Statistic (microsec) MediaFile::GetMediaData(): " + m_fileName);
        const uint64_t frequency = GetPerfFrequency();
        // The second argument is microseconds per counter tick: 10,000,000 ticks a second give
        // 0.1. An unknown frequency gives 0 instead of a division by zero.
        m_getDataStatistic->Reset(1, frequency != 0 ? 1000000.0 / static_cast<double>(frequency) : 0.0);
    }
    if (m_logEnabled)
        LogLine(L"MediaFile: constructed: " + Quoted(m_fileName), 1);
}

MediaFile::~MediaFile()
{
    // The handle is null after ReleaseFile; the file then belongs to the new holder and is left
    // open.
    if (m_file)
    {
        m_file->Close();
        m_file.reset();
    }
    Close();
    if (m_statEnabled)
        m_getDataStatistic->Log();
    if (m_logEnabled)
        LogLine(L"MediaFile: destructed: " + Quoted(m_fileName), 1);
    m_metadata.reset();
    s_fileCounter.Decrement(m_usageCounters.get());
}

// Counts the queued buffers of all media files in the process, not just those of this object,
// because the counter is shared.
int32_t MediaFile::GetQueuedBufferCount()
{
    return s_queueElemCounter.LiveCount();
}

// Moves the shared counter by the difference between what this file has counted so far and what
// its queue holds now. With 3 counted and 5 queued it adds 2; with an empty queue it takes all 3
// back. A second call without a queue change does nothing.
void MediaFile::RecountQueuedElems()
{
    for (; m_countedElems < m_mediaQueue.Size(); ++m_countedElems)
        s_queueElemCounter.Increment(m_usageCounters.get());
    for (; m_countedElems > m_mediaQueue.Size(); --m_countedElems)
        s_queueElemCounter.Decrement(m_usageCounters.get());
}

void MediaFile::LogLine(const std::wstring& text, int level)
{
    if (m_logEnabled && m_debugLog)
        m_debugLog->Log(std::wstring_view(text), level);
}

void MediaFile::LogRefusal(const wchar_t* reason)
{
    if (m_logEnabled)
        LogLine(L"MediaFile: refused: " + Quoted(m_fileName) + L": " + reason, 1);
}

// Hands the open file to the caller. From then on Read and Seek fail, GetPosition returns -1 and
// Open returns false.
std::unique_ptr<fs::IFile> MediaFile::ReleaseFile()
{
    return std::move(m_file);
}

// May be called again on the same handle, as Close drops the results of an earlier call first.
// m_opened turns true only after the header was parsed and the streams were rewound.
bool MediaFile::Open()
{
    m_opened = false;
    Close();
    // Must follow Close, which drops the metadata. The object exists before ParseHeader runs, so a
    // parser can already fill it.
    m_metadata = std::make_shared<MediaMetadata>();
    if (!m_file || !m_file->Seek(0, fs::kSeekBegin))
        return false;
    m_fileTime = m_file->GetWriteTime();
    uint64_t size = 0;
    // An empty file is refused before any parsing.
    if (!m_file->GetSize(size) || size == 0)
        return false;
    m_fileSize = size;
    // A parser may fail after it has added some streams; Close removes these, so a refused file
    // shows none.
    if (!ParseHeader())
    {
        Close();
        return false;
    }
    RewindVideo();
    RewindAudio();
    m_opened = true;
    for (const auto& channel : m_videoChannels)
        LogVideoFormat(channel->index, L"origin", channel->sourceFormat);
    for (const auto& channel : m_audioChannels)
        LogAudioFormat(channel->index, L"origin", channel->sourceFormat);
    if (m_logEnabled)
        LogLine(L"MediaFile: Opened OK", 1);
    return true;
}

// Undoes what Open built up but leaves the file handle alone, which is why Open can begin with it
// and the destructor has to close the handle separately.
void MediaFile::Close()
{
    // The chains hold their channel as upstream source: dropping them breaks
    // that cycle, and a chain kept by someone else finds no owner any more.
    for (const auto& channel : m_audioChannels)
    {
        channel->ResetAll();
        channel->owner = nullptr;
    }
    for (const auto& channel : m_videoChannels)
    {
        channel->ResetAll();
        channel->owner = nullptr;
    }
    m_audioChannels.clear();
    m_videoChannels.clear();
    m_mediaQueue.Clear();
    // Has to come after the queue is cleared, so that the shared counter gives back the elements
    // this file had counted.
    CountQueuedElems();
    m_metadata.reset();
    m_fileSize = 0;
    m_fileTime = 0;
}

// Returns the new stream's index, or -1 without a format or a channel. The length starts at 0
// samples at the format's rate; SeekAudioStream clamps to this length, so until a real length is
// stored every seek lands on sample 0.
int64_t MediaFile::AddAudioStream(std::shared_ptr<AudioFormat> format)
{
    if (!format)
        return -1;
    const uint64_t index = m_audioChannels.size();
    auto channel = CreateAudioChannel(index);
    if (!channel)
        return -1;
    m_audioChannels.push_back(channel);
    channel->ResetAll();
    channel->sourceFormat = format;
    // Source and decoded format start as the same shared object, so a change made through one
    // shows in the other.
    channel->decodedFormat = format;
    channel->readPosition = SamplePosition(0, format->GetSampleFreq());
    channel->length = SamplePosition(0, format->GetSampleFreq());
    return static_cast<int64_t>(index);
}

// The channel gets a raw pointer to this file. Close sets it to null, so a channel that outlives
// the file does not call into it.
std::shared_ptr<MediaFileAudioChannel> MediaFile::CreateAudioChannel(uint64_t index)
{
    return std::make_shared<MediaFileAudioChannel>(this, index);
}

std::shared_ptr<MediaFileVideoChannel> MediaFile::CreateVideoChannel(uint64_t index)
{
    return std::make_shared<MediaFileVideoChannel>(this, index);
}

bool MediaFile::AcceptAudioStreaming(uint64_t /*index*/)
{
    return true;
}

bool MediaFile::AcceptVideoStreaming(uint64_t /*index*/)
{
    return true;
}

// Like the two forms below, reduces its position to seconds. An exact sample or frame count thus
// passes through a double on its way to SeekToTime.
bool MediaFile::SeekByVideo(const MediaTimestamp& position)
{
    return SeekToTime(position.ToSeconds());
}

bool MediaFile::SeekByAudio(const SamplePosition& position)
{
    return SeekToTime(position.ToSeconds());
}

bool MediaFile::SeekByTime(double seconds)
{
    return SeekToTime(seconds);
}

double MediaFile::GetPrerollSeconds(double /*seconds*/)
{
    return 0.0;
}

MediaTimestamp MediaFile::NormaliseVideoPosition(const MediaTimestamp& position)
{
    return position;
}

SamplePosition MediaFile::NormaliseAudioPosition(const SamplePosition& position)
{
    return position;
}

double MediaFile::NormaliseTime(double seconds)
{
    return seconds;
}

// Expresses the position in samples of `sampleFreq`: 44100 samples at 44100 Hz become 48000 at
// 48000 Hz. With a zero rate, or when the conversion fails, the position comes back unchanged at
// its own rate, so callers must not assume the result has the rate they passed.
SamplePosition MediaFile::NormaliseToRate(const SamplePosition& position, uint32_t sampleFreq)
{
    SamplePosition n(0, sampleFreq);
    return sampleFreq != 0 && n.AssignRescaled(position) ? n : position;
}

// Goes to whole samples and back, so the time lands on a sample while the result keeps the time
// base of the input. If either conversion fails, the input is returned.
MediaTimestamp MediaFile::NormaliseToRate(const MediaTimestamp& position, uint32_t sampleFreq)
{
    SamplePosition samples(0, sampleFreq);
    MediaTimestamp n(0, position.timeBase);
    return sampleFreq != 0 && samples.AssignFromTimestamp(position) && n.AssignFromSamplePosition(samples) ? n
                                                                                                          : position;
}

// Snaps a time to a whole sample: 0.50001 s at 8000 Hz is 4000.08 samples, which becomes sample
// 4000 and so 0.5 s. A time that cannot be expressed as a sample count is returned as it came.
double MediaFile::NormaliseToRate(double seconds, uint32_t sampleFreq)
{
    SamplePosition n(0, sampleFreq);
    return sampleFreq != 0 && n.SetSeconds(seconds) ? n.ToSeconds() : seconds;
}

// The target must already be at the rate of the channel's length and not negative; the
// SeekAudioStreamTo forms do that conversion. `seek` moves the actual reading, and the channel's
// positions change only after it succeeds, so a failed seek leaves them as they were.
bool MediaFile::SeekAudioStream(uint64_t index, const SamplePosition& target,
                                const std::function<bool(uint64_t)>& seek)
{
    MediaFileAudioChannel* channel = AudioChannel(index);
    if (channel == nullptr || target.sampleFreq == 0 || channel->length.sampleFreq != target.sampleFreq ||
        target.count.Get() < 0)
        return false;
    // With a length of 1000, a target of 1500 passes 1000 to `seek`, while the positions below
    // take the target as asked. A negative length makes m negative, and it is refused before the
    // cast could turn it into a huge unsigned number.
    const int64_t m = std::min(target.count.Get(), channel->length.count.Get());
    if (m < 0 || !seek(static_cast<uint64_t>(m)))
        return false;
    (void)channel->readPosition.AssignRescaled(target);      // an unset frequency stays as it is,
    (void)channel->deliveredPosition.AssignRescaled(target); // e.g. of a stream not set up
    return true;
}

// Rescales first, because SeekAudioStream refuses a target whose rate differs from that of the
// channel's length.
bool MediaFile::SeekAudioStreamTo(uint64_t index, uint32_t sampleFreq, const SamplePosition& target,
                                  const std::function<bool(uint64_t)>& seek)
{
    SamplePosition t(0, sampleFreq);
    return sampleFreq != 0 && t.AssignRescaled(target) && SeekAudioStream(index, t, seek);
}

bool MediaFile::SeekAudioStreamTo(uint64_t index, uint32_t sampleFreq, double seconds,
                                  const std::function<bool(uint64_t)>& seek)
{
    SamplePosition t(0, sampleFreq);
    // A time beyond any sample count (or not a number) names no sample.
    return sampleFreq != 0 && t.SetSeconds(seconds) && SeekAudioStream(index, t, seek);
}

// The pointer is borrowed from the channel list and may dangle after Close.
MediaFileAudioChannel* MediaFile::AudioChannel(uint64_t index) const
{
    return ChannelAt(m_audioChannels, index);
}

MediaFileVideoChannel* MediaFile::VideoChannel(uint64_t index) const
{
    return ChannelAt(m_videoChannels, index);
}

uint64_t MediaFile::GetStreamCount(MediaType mediaType) const
{
    switch (mediaType)
    {
    case MediaType::Audio:
        return m_audioChannels.size();
    case MediaType::Video:
        return m_videoChannels.size();
    default:
        return 0;
    }
}

std::shared_ptr<AudioFormat> MediaFile::GetAudioFormat(uint64_t index) const
{
    const auto* c = AudioChannel(index);
    return c != nullptr ? c->sourceFormat : nullptr;
}

std::shared_ptr<VideoFormat> MediaFile::GetVideoFormat(uint64_t index) const
{
    const auto* c = VideoChannel(index);
    return c != nullptr ? c->sourceFormat : nullptr;
}

std::shared_ptr<AudioFormat> MediaFile::GetAudioStreamingFormat(uint64_t index) const
{
    const auto* c = AudioChannel(index);
    return c != nullptr ? c->outputFormat : nullptr;
}

std::shared_ptr<VideoFormat> MediaFile::GetVideoStreamingFormat(uint64_t index) const
{
    const auto* c = VideoChannel(index);
    return c != nullptr ? c->outputFormat : nullptr;
}

SamplePosition MediaFile::GetAudioLength(uint64_t index) const
{
    const auto* c = AudioChannel(index);
    return c != nullptr ? c->length : SamplePosition();
}

MediaTimestamp MediaFile::GetVideoLength(uint64_t index) const
{
    const auto* c = VideoChannel(index);
    return c != nullptr ? c->length : MediaTimestamp();
}

SamplePosition MediaFile::GetAudioStreamingLength(uint64_t index) const
{
    const auto* c = AudioChannel(index);
    return c != nullptr ? c->outputLength : SamplePosition();
}

MediaTimestamp MediaFile::GetVideoStreamingLength(uint64_t index) const
{
    const auto* c = VideoChannel(index);
    return c != nullptr ? c->outputLength : MediaTimestamp();
}

SamplePosition MediaFile::GetAudioStreamingPosition(uint64_t index) const
{
    const auto* c = AudioChannel(index);
    return c != nullptr ? c->deliveredPosition : SamplePosition();
}

MediaTimestamp MediaFile::GetVideoStreamingPosition(uint64_t index) const
{
    const auto* c = VideoChannel(index);
    return c != nullptr ? c->deliveredPosition : MediaTimestamp();
}

bool MediaFile::Seek(int64_t offset, uint32_t origin, uint64_t& newPosition)
{
    if (!m_file)
        return false;
    return m_file->Seek(offset, origin, newPosition);
}

int64_t MediaFile::GetPosition()
{
    uint64_t position = 0;
    if (!m_file || !m_file->GetPosition(position))
        return -1;
    return static_cast<int64_t>(position);
}

// Succeeds with fewer bytes than asked only when the file ends. For count 10, reads of 4, 4 and 0
// give success with bytesRead 8.
bool MediaFile::Read(void* buffer, uint32_t count, uint32_t& bytesRead)
{
    // Set first, so that every failing return reports no bytes, even if part of the buffer has
    // already been overwritten.
    bytesRead = 0;
    // Reading nothing succeeds even without a file or a buffer.
    if (count == 0)
        return true;
    if (!m_file || buffer == nullptr)
        return false;
    // Remembered so that a failure halfway can put the position back to where the call began.
    uint64_t start = 0;
    if (!m_file->GetPosition(start))
        return false;
    // A read may come back short before the end; only the end stops it.
    uint32_t total = 0;
    while (total < count)
    {
        uint32_t got = 0;
        if (!m_file->Read(static_cast<uint8_t*>(buffer) + total, count - total, got))
        {
            (void)m_file->Seek(static_cast<int64_t>(start), fs::kSeekBegin); // best effort
            return false;
        }
        if (got == 0)
            break;
        total += got;
    }
    bytesRead = total;
    return true;
}

void MediaFile::LogAudioFormat(uint64_t index, const wchar_t* kind, const std::shared_ptr<AudioFormat>& format)
{
    // Tested here as well as in LogLine, to avoid building the text when nobody reads it.
    if (!m_logEnabled)
        return;
    LogLine(L"MediaFile: Audio[" + std::to_wstring(index) + L"]: " + kind + L" format: " +
                (format ? format->ToString() : std::wstring(L"<null>")),
            2);
}

void MediaFile::LogVideoFormat(uint64_t index, const wchar_t* kind, const std::shared_ptr<VideoFormat>& format)
{
    if (!m_logEnabled)
        return;
    LogLine(L"MediaFile: Video[" + std::to_wstring(index) + L"]: " + kind + L" format: " +
                (format ? format->ToString() : std::wstring(L"<null>")),
            2);
}

// --- Channels

void MediaFileAudioChannel::GetNextBufferInto(MediaBuffer& buffer)
{
    // The block read goes straight into the buffer's handle.
    buffer.EmptyFor(stream);
    // After Close there is no owner, and the caller receives the buffer just emptied for this
    // stream.
    if (owner != nullptr)
        owner->ReadAudioData(index, buffer.audio);
}

// The request is ignored: the output codec follows from the format the stream was set up with, and
// the answer tells the caller which one is in force.
CodecType MediaFileAudioChannel::SetOutputAudioCodecType(CodecType, std::shared_ptr<MediaStreamDesc>)
{
    return outputFormat ? outputFormat->GetCodecType() : CodecType::Undefined;
}

CodecType MediaFileAudioChannel::SetOutputVideoCodecType(CodecType, std::shared_ptr<MediaStreamDesc>)
{
    return CodecType::Undefined;
}

// A descriptor of another stream changes nothing and yields 0. A negative length is stored as 0
// but returned as given: -5 sets bufferLength to 0 and returns -5.
SampleCounter MediaFileAudioChannel::SetBufferLength(SampleCounter samples, std::shared_ptr<MediaStreamDesc> desc)
{
    if (!SameStream(desc, stream))
        return 0;
    bufferLength = static_cast<uint64_t>(samples.Get() < 0 ? 0 : samples.Get());
    return samples;
}

void MediaFileVideoChannel::GetNextBufferInto(MediaBuffer& buffer)
{
    buffer.EmptyFor(stream);
    if (owner != nullptr)
        owner->ReadVideoData(index, buffer.video);
}

CodecType MediaFileVideoChannel::SetOutputAudioCodecType(CodecType, std::shared_ptr<MediaStreamDesc>)
{
    return CodecType::Undefined;
}

CodecType MediaFileVideoChannel::SetOutputVideoCodecType(CodecType, std::shared_ptr<MediaStreamDesc>)
{
    // Carries the video codec over by its number, so the result is meaningful only where the two
    // enumerations use the same value.
    return outputFormat ? static_cast<CodecType>(static_cast<uint32_t>(outputFormat->GetCodecType()))
                        : CodecType::Undefined;
}

// Video buffers have no length in samples, so every request is answered with 0 and nothing is
// stored.
SampleCounter MediaFileVideoChannel::SetBufferLength(SampleCounter, std::shared_ptr<MediaStreamDesc>)
{
    return 0;
}
} // namespace media
