// Stream set-up, the media queue and positioning of the media file.

#include "files/MediaFile.h"

#include "core/IDebugLog.h"
#include "core/PerfCounter.h"
#include "processors/AudioPcmPreroller.h"
#include "processors/ConversionChainBuilder.h"
#include "processors/VideoPreroller.h"
#include "stats/DurationStatistic.h"

#include <cmath>
#include <cstdio>

namespace media
{
namespace
{
// Seconds written for a target that has no time line.
constexpr double kInvalidTargetSeconds = -99999.0;

// Puts quotation marks around file names and ids in the log lines. Marks already inside the text
// are not escaped, so the result is for reading, not for parsing back.
std::wstring Quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

std::wstring SecondsText(double seconds)
{
    wchar_t text[64];
    std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%f", seconds);
    return text;
}

// Both halves of the time base must be non-zero before a timestamp can be turned into seconds or
// microseconds. The queue, the seeks and GetDuration treat a timestamp that fails this as having
// no time line, not as position 0.
bool HasTimeBase(const MediaTimestamp& t)
{
    return t.timeBase.numerator != 0 && t.timeBase.denominator != 0;
}

// The id of a stream descriptor matches the one asked for: same text.
bool SameId(const std::shared_ptr<MediaStreamDesc>& own, const std::shared_ptr<MediaStreamDesc>& asked)
{
    return !IsEmptyStream(own) && GetStreamName(own) == GetStreamName(asked);
}

// Walks upstream from `output` and puts `preroller` directly behind the
// decoder (audio), or behind the channel when there is no decoder.
template <class IsDecoder>
void InsertPreroller(std::shared_ptr<IMediaSource>& output, const std::shared_ptr<IMediaProcessor>& preroller,
                     IsDecoder isDecoder)
{
    // Stays null while no processor has been passed. Example: with output -> resampler -> decoder
    // -> channel the walk stops at the decoder with the resampler as predecessor, so the result is
    // resampler -> preroller -> decoder. If output is itself the decoder, nothing was passed and
    // the preroller becomes the new output.
    IMediaProcessor* predecessor = nullptr;
    std::shared_ptr<IMediaSource> at = output;
    while (at && !isDecoder(*at))
    {
        IMediaProcessor* processor = at->GetIMediaProcessor();
        // An element without a processor interface is the source end of the chain, so the walk
        // cannot go further. With the video predicate, which never matches, this is the normal way
        // out.
        if (processor == nullptr)
            break;
        predecessor = processor;
        at = processor->GetSource();
    }
    if (predecessor == nullptr)
        output = preroller;
    else
        predecessor->SetSource(preroller);
    // Linked last, when `at` holds the element the walk stopped at. That element was the source of
    // the predecessor until the relinking above.
    preroller->SetSource(at);
}
} // namespace

// --- Stream set-up

namespace
{
// The overload pairs from here to the end of this namespace let single templates (SetupStreaming,
// BuildChain, PullChains) serve audio and video alike. A change to one overload usually needs its
// twin checked, since the templates call both in the same way. This pair admits only PCM audio and
// raw video as the consumer's format.
bool IsOutputFormat(const AudioFormat& f)
{
    return IsPcmAudioFormat(f);
}
bool IsOutputFormat(const VideoFormat& f)
{
    return f.IsRawVideo();
}
std::shared_ptr<AudioFormat> SharedCopy(const AudioFormat& f)
{
    return MakeSharedAudioFormat(f);
}
std::shared_ptr<VideoFormat> SharedCopy(const VideoFormat& f)
{
    return MakeSharedVideoFormat(f);
}
// Position 0 on the format's time line.
SamplePosition StartOf(const AudioFormat& f)
{
    return SamplePosition(0, f.GetSampleFreq());
}
MediaTimestamp StartOf(const VideoFormat& f)
{
    return MediaTimestamp(0, f.GetFrameRate());
}
// The chain runs from the channel's decoded format to the output format, with the channel itself,
// passed as `self`, as the source at its far end.
auto ConversionChain(const MediaFileAudioChannel& c, std::shared_ptr<IMediaSource> self)
{
    return BuildAudioConversionChain(c.decodedFormat, c.outputFormat, c.stream, std::move(self));
}
auto ConversionChain(const MediaFileVideoChannel& c, std::shared_ptr<IMediaSource> self)
{
    return BuildVideoConversionChain(c.decodedFormat, c.outputFormat, c.stream, std::move(self));
}
// The preroller goes behind the decoder; no element of this system decodes
// video.
void AddPreroller(MediaFileAudioChannel& c)
{
    // A missing preroller is not an error: the chain stays as built, channel.preroller stays null
    // and AfterSeek passes over the channel.
    std::shared_ptr<AudioPcmPreroller> preroller = AudioPcmPreroller::Create();
    if (!preroller)
        return;
    // chainOutput goes in by reference because the preroller takes its place when the decoder is
    // the last element of the chain.
    InsertPreroller(c.chainOutput, preroller, [](IMediaSource& s) { return s.GetIAudioStreamDecoder() != nullptr; });
    preroller->SetStream(c.stream, MediaType::Audio);
    c.preroller = preroller;
}
void AddPreroller(MediaFileVideoChannel& c)
{
    std::shared_ptr<VideoPreroller> preroller = VideoPreroller::Create();
    if (!preroller)
        return;
    InsertPreroller(c.chainOutput, preroller, [](IMediaSource&) { return false; });
    preroller->SetStream(c.stream, MediaType::Video);
    c.preroller = preroller;
}
// The end of the queued buffer of the channel's kind, when it has one (the
// audio end was worked out when it was queued).
void TakeEnd(MediaFileAudioChannel& c, const MediaFileQueue::Elem& e)
{
    // A buffer without data of the channel's own kind leaves the earlier end in place, so the end
    // that QueueHeadCovered compares is not lost.
    if (e.buffer.audio)
        c.queuedEndPosition = e.audioEnd;
}
void TakeEnd(MediaFileVideoChannel& c, const MediaFileQueue::Elem& e)
{
    if (e.buffer.video)
        c.queuedEndPosition = e.buffer.video->GetEndPosition();
}
// The queue key of a buffer pulled from the channel: the start of its audio
// when that has a time line, else of its video, else 0; the channel's own
// kind through the channel, which remembers its last conversion.
int64_t StartMicroseconds(MediaFileAudioChannel& c, const MediaBuffer& b)
{
    // A sample rate of 0 means the position has no time line. Dividing by it would be meaningless,
    // so the next candidate is tried instead.
    if (b.audio && b.audio->GetSamplePosition().sampleFreq != 0)
        return c.Microseconds(b.audio->GetSamplePosition());
    if (b.video && HasTimeBase(b.video->GetPosition()))
        return b.video->GetPosition().ToMicroseconds();
    return 0;
}
int64_t StartMicroseconds(MediaFileVideoChannel& c, const MediaBuffer& b)
{
    if (b.audio && b.audio->GetSamplePosition().sampleFreq != 0)
        return b.audio->GetSamplePosition().ToMicroseconds();
    if (b.video && HasTimeBase(b.video->GetPosition()))
        return c.Microseconds(b.video->GetPosition());
    return 0;
}
} // namespace

template <class Channel, class Format>
bool MediaFile::SetupStreaming(Channel* channel, uint64_t index, const std::shared_ptr<Format>& format,
                               const std::wstring& id, const wchar_t* kind)
{
    bool ok = false;
    // A request turned away here leaves the channel as it was. Once past this test the channel is
    // being changed, so every later failure ends in ResetStreaming.
    if (channel != nullptr && format && IsOutputFormat(*format) && channel->sourceFormat)
    {
        MakeStreamDesc(channel->stream, id);
        channel->outputFormat = SharedCopy(*format);
        LogFormat(index, L"streaming", channel->outputFormat);
        // The decoded format is tested after AcceptStreaming and before BuildChain because the
        // conversion chain takes it as its input format.
        if (AcceptStreaming(*channel) && channel->decodedFormat)
        {
            LogFormat(index, L"source", channel->decodedFormat);
            if (BuildChain(*channel, channel->shared_from_this()))
            {
                // Each position starts at 0 but on its own time line: delivered position and
                // length count in the output format, the read position in the source format. With
                // a 44100 Hz source and 48000 Hz output, a length of 441000 samples becomes an
                // output length of 480000, both 10 seconds.
                channel->deliveredPosition = StartOf(*channel->outputFormat);
                channel->outputLength = StartOf(*channel->outputFormat);
                (void)channel->outputLength.AssignRescaled(channel->length); // stays 0 for an unknown length
                channel->readPosition = StartOf(*channel->sourceFormat);
                // An end without a time line tells QueueHeadCovered that nothing of this channel
                // has been queued yet.
                channel->queuedEndPosition.Clear();
                // Started last, when the chain and all positions are in place. Its result alone
                // decides success from here on.
                ok = StartStream(*channel);
            }
        }
        if (!ok)
            channel->ResetStreaming();
    }
    if (m_logEnabled)
        LogLine(L"MediaFile: setup " + std::wstring(kind) + L"#" + std::to_wstring(index) + L" streaming " +
                    (ok ? L"OK" : L"Failure") + L"; id=" + Quoted(id) + L": " + Quoted(m_fileName),
                2);
    return ok;
}

bool MediaFile::SetupAudioStreaming(uint64_t index, std::shared_ptr<AudioFormat> format, const std::wstring& id)
{
    return SetupStreaming(AudioChannel(index), index, format, id, L"audio");
}

bool MediaFile::SetupVideoStreaming(uint64_t index, std::shared_ptr<VideoFormat> format, const std::wstring& id)
{
    return SetupStreaming(VideoChannel(index), index, format, id, L"video");
}

template <class Channel>
bool MediaFile::BuildChain(Channel& channel, std::shared_ptr<IMediaSource> self)
{
    // The stream description and both formats are inputs of the chain builder, so SetupStreaming
    // has to set them before it calls this.
    if (!channel.sourceFormat || !channel.outputFormat || IsEmptyStream(channel.stream))
        return false;
    auto [output, built] = ConversionChain(channel, std::move(self));
    if (!built || !output)
        return false;
    // Stored before AddPreroller runs, because that function relinks the chain through
    // channel.chainOutput. The reset beneath drops a preroller from an earlier set-up, which would
    // not belong to the new chain.
    channel.chainOutput = output;
    channel.preroller.reset();
    if (channel.sourceFormat->IsValid())
        AddPreroller(channel);
    return true;
}

// --- Negotiation with the consumer

CodecType MediaFile::SetOutputAudioCodecType(CodecType, std::shared_ptr<MediaStreamDesc> stream)
{
    // The requested codec is not looked at. The format was fixed by SetupAudioStreaming, and the
    // answer tells the consumer which codec that stream delivers, or Undefined when no channel
    // that has been set up carries the id.
    if (IsEmptyStream(stream))
        return CodecType::Undefined;
    for (const auto& channel : m_audioChannels)
        if (channel->outputFormat && SameId(channel->stream, stream))
            return channel->outputFormat->GetCodecType();
    return CodecType::Undefined;
}

CodecType MediaFile::SetOutputVideoCodecType(CodecType, std::shared_ptr<MediaStreamDesc> stream)
{
    if (IsEmptyStream(stream))
        return CodecType::Undefined;
    for (const auto& channel : m_videoChannels)
        if (channel->outputFormat && SameId(channel->stream, stream))
            return static_cast<CodecType>(static_cast<uint32_t>(channel->outputFormat->GetCodecType()));
    return CodecType::Undefined;
}

SampleCounter MediaFile::SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream)
{
    if (IsEmptyStream(stream))
        return 0;
    for (const auto& channel : m_audioChannels)
    {
        if (!SameId(channel->stream, stream))
            continue;
        // The request goes to the consumer's end of the chain when there is one, so the converters
        // take part in the answer. Without a chain the channel answers itself.
        const SampleCounter answer = channel->chainOutput ? channel->chainOutput->SetBufferLength(length, stream)
                                                          : channel->SetBufferLength(length, stream);
        // A zero or negative answer is replaced by the default length, and by 4096 when that is 0
        // too. Example: an answer of -1 with a default of 8192 stores and returns 8192. The result
        // is therefore 0 only when no channel matches.
        uint64_t stored = answer.Get() > 0 ? static_cast<uint64_t>(answer.Get()) : 0;
        if (stored == 0)
            stored = m_defaultBufferLength != 0 ? m_defaultBufferLength : 4096;
        channel->bufferLength = stored;
        return static_cast<int64_t>(stored);
    }
    return 0;
}

// --- The media queue

template <class Channels>
void MediaFile::PullChains(const Channels& channels, bool untilEmpty)
{
    // With untilEmpty false each channel gives at most one buffer; with true each chain is drained
    // until it returns an empty one. The breaks leave only the inner loop, so the next channel
    // still gets its turn.
    for (const auto& channel : channels)
    {
        while (channel->chainOutput)
        {
            // Pulled straight into the queue's free slot.
            MediaFileQueue::Elem& elem = m_mediaQueue.Free();
            channel->chainOutput->GetNextBufferInto(elem.buffer);
            // Without a Push the slot stays free, so an empty buffer never enters the queue and
            // the slot is filled again by the next pull.
            if (elem.buffer.IsEmpty())
                break;
            // Must come before TakeEnd, which reads audioEnd for audio channels. GetNextBufferInto
            // uses it again when the buffer is delivered.
            elem.audioEnd = elem.buffer.audio ? elem.buffer.audio->GetEndPosition() : SamplePosition();
            TakeEnd(*channel, elem);
            // The microsecond key puts buffers of different sample rates and frame rates on one
            // scale, so that audio and video can be ordered in the same queue.
            elem.key = StartMicroseconds(*channel, elem.buffer);
            elem.index = channel->index;
            // Equal keys go behind the ones already there.
            m_mediaQueue.Push();
            if (!untilEmpty)
                break;
        }
    }
}

// The head may go out when every streaming channel has queued data up to its start. Example: the
// head starts at 40000 and an audio channel has queued up to 20000, so its next buffer may belong
// before the head and the answer is false. An end exactly at 40000 is enough.
bool MediaFile::QueueHeadCovered()
{
    if (m_mediaQueue.Empty())
        return false;
    const int64_t head = m_mediaQueue.Head().key;
    for (const auto& channel : m_videoChannels)
        if (channel->IsStreaming() && (!HasTimeBase(channel->queuedEndPosition) ||
                                       channel->Microseconds(channel->queuedEndPosition) < head))
            return false;
    for (const auto& channel : m_audioChannels)
        if (channel->IsStreaming() && (channel->queuedEndPosition.sampleFreq == 0 ||
                                       channel->Microseconds(channel->queuedEndPosition) < head))
            return false;
    return true;
}

void MediaFile::GetNextBufferInto(MediaBuffer& result)
{
    if (m_statEnabled)
        m_getDataStatistic->Begin(static_cast<int64_t>(GetPerfCounter()));
    // What the caller's buffer held goes now: the chains may reuse it.
    result.audio.Reset();
    result.video.Reset();
    // A stream that has ended (or keeps returning nothing) holds the head
    // back for at most these passes.
    for (int pass = 0; pass < 10; ++pass)
    {
        if (QueueHeadCovered())
            break;
        // A file without video (the most) does not walk its empty list.
        if (!m_videoChannels.empty())
            PullChains(m_videoChannels, false);
        // The first round takes one buffer from each channel before the second drains the chains,
        // so no channel is emptied before the others have had a turn.
        PullChains(m_audioChannels, false);
        if (!m_videoChannels.empty())
            PullChains(m_videoChannels, true);
        PullChains(m_audioChannels, true);
    }

    if (!m_mediaQueue.Empty())
    {
        // A reference into the queue, not a copy. The end position and the index have to be read
        // before Pop gives the slot back.
        MediaFileQueue::Elem& elem = m_mediaQueue.Head();
        result.TakeContentOf(elem.buffer);
        // The index counts within the list of one kind, so the kind of the content selects the
        // list. The delivered position moves to the end of the buffer, not its start.
        if (result.audio && elem.index < m_audioChannels.size())
        {
            auto& channel = *m_audioChannels[elem.index];
            channel.deliveredPosition = elem.audioEnd;
            m_positionSeconds = channel.deliveredPosition.ToSeconds();
        }
        else if (result.video && elem.index < m_videoChannels.size())
        {
            auto& channel = *m_videoChannels[elem.index];
            channel.deliveredPosition = result.video->GetEndPosition();
            m_positionSeconds = channel.deliveredPosition.ToSeconds();
        }
        m_mediaQueue.Pop();
    }
    else
        result.stream.reset();
    CountQueuedElems();
    // The last buffer is known by its stamp, not held: a share taken and
    // dropped per block costs two atomic exchanges.
    const PtsStamp stamp = PtsStamp::Of(result);
    if (!m_lastStamp.IsEmpty() && !stamp.IsEmpty())
        (void)m_ptsChecker.Check(m_lastStamp, stamp); // logs the fault; the buffer goes out anyway
    // An empty result is stored as well, so the first buffer after a gap is not compared with the
    // one before it.
    m_lastStamp = stamp;

    if (m_logEnabled)
        LogLine(L"MediaFile: GetMediaData returns " +
                    std::wstring(result.video ? L"video" : (result.audio ? L"audio" : L"empty")) + L" pos = " +
                    SecondsText(m_positionSeconds) + L" : " + Quoted(m_fileName),
                4);
    if (m_statEnabled)
        m_getDataStatistic->End(static_cast<int64_t>(GetPerfCounter()));
}

// --- Positioning

void MediaFile::FlushChains()
{
    const auto flush = [](const std::shared_ptr<IMediaSource>& output)
    {
        // Walks from the output towards the source and flushes each processor, so no converter
        // keeps samples from before the seek. The channel at the end has no processor interface
        // and ends the walk. A null output does nothing.
        std::shared_ptr<IMediaSource> at = output;
        while (at)
        {
            IMediaProcessor* processor = at->GetIMediaProcessor();
            if (processor == nullptr)
                break;
            processor->Flush();
            at = processor->GetSource();
        }
    };
    for (const auto& channel : m_videoChannels)
        flush(channel->chainOutput);
    for (const auto& channel : m_audioChannels)
        flush(channel->chainOutput);
}

void MediaFile::AfterSeek(double seconds, const SamplePosition* audioTarget, const MediaTimestamp* videoTarget)
{
    // Called only after the file has moved. Queued buffers and data held in the chains belong to
    // the old place and have to go before the prerollers get their new target.
    m_mediaQueue.Clear();
    CountQueuedElems();
    FlushChains();
    for (const auto& channel : m_videoChannels)
    {
        if (!channel->decodedFormat || !channel->preroller)
            continue;
        // The preroller gets the position that was asked for, not the earlier one the file was
        // sent to. A target of the same kind is rescaled directly; the other kind goes through
        // seconds. Example: after a seek by video to 1.5 seconds, a 48000 Hz audio channel gets
        // 72000.
        MediaTimestamp target(0, channel->decodedFormat->GetFrameRate());
        const bool ok = videoTarget != nullptr ? target.AssignRescaled(*videoTarget) : target.SetSeconds(seconds);
        if (ok)
            channel->preroller->SetPrerollPosition(target.ticks);
    }
    for (const auto& channel : m_audioChannels)
    {
        if (!channel->decodedFormat || !channel->preroller)
            continue;
        SamplePosition target(0, channel->decodedFormat->GetSampleFreq());
        const bool ok = audioTarget != nullptr ? target.AssignRescaled(*audioTarget) : target.SetSeconds(seconds);
        if (ok)
            channel->preroller->SetPrerollPosition(target.count.Get());
    }
}

void MediaFile::LogPosition(const wchar_t* key, double seconds, bool ok)
{
    if (m_logEnabled)
        LogLine(L"MediaFile: Set position by " + std::wstring(key) + L" to " + SecondsText(seconds) + L" seconds " +
                    (ok ? L"OK" : L"Failed") + L" : " + Quoted(m_fileName),
                2);
}

bool MediaFile::SetPositionByAudio(const SamplePosition& position)
{
    bool ok = false;
    if (position.sampleFreq != 0)
    {
        const SamplePosition n = NormaliseAudioPosition(position);
        const double t = n.ToSeconds();
        const double m = GetPrerollSeconds(t);
        // The seek goes to an earlier place so that decoding can run up to the target. With t = 10
        // and m = 0.5 it goes to 9.5, which is 456000 samples at 48000 Hz; with t = 0.3 it goes to
        // 0. A lead that is not finite also means a seek to 0.
        const double s = std::isfinite(m) && t > m ? t - m : 0.0;
        SamplePosition q(0, n.sampleFreq);
        if (n.sampleFreq != 0 && q.SetSeconds(s))
            ok = SeekByAudio(q);
        // Runs only after a successful seek, so a failed one leaves the queue and the chains as
        // they were.
        if (ok)
            AfterSeek(t, &n, nullptr);
    }
    // Logs the position as the caller gave it, before normalising.
    LogPosition(L"audiopos", position.sampleFreq != 0 ? position.ToSeconds() : kInvalidTargetSeconds, ok);
    return ok;
}

bool MediaFile::SetPositionByVideo(const MediaTimestamp& position)
{
    bool ok = false;
    if (HasTimeBase(position))
    {
        const MediaTimestamp n = NormaliseVideoPosition(position);
        const double t = n.ToSeconds();
        const double m = GetPrerollSeconds(t);
        const double s = std::isfinite(m) && t > m ? t - m : 0.0;
        // Counts in the caller's time base, which the test above has shown to be non-zero.
        MediaTimestamp q(0, position.timeBase);
        if (q.SetSeconds(s))
            ok = SeekByVideo(q);
        if (ok)
            AfterSeek(t, nullptr, &n);
    }
    LogPosition(L"videopos", HasTimeBase(position) ? position.ToSeconds() : kInvalidTargetSeconds, ok);
    return ok;
}

bool MediaFile::SetPositionByTime(double seconds)
{
    bool ok = false;
    // A time that is not a number, or infinite, names no place in a stream.
    if (std::isfinite(seconds))
    {
        const double t = NormaliseTime(seconds);
        const double m = GetPrerollSeconds(t);
        // Normalising can itself give a time that is not finite, so the result is tested again
        // before it reaches the seek.
        if (std::isfinite(t))
        {
            ok = SeekByTime(std::isfinite(m) && t > m ? t - m : 0.0);
            if (ok)
                AfterSeek(t, nullptr, nullptr);
        }
    }
    LogPosition(L"time", seconds, ok);
    return ok;
}

// The longest channel decides: 10.0 seconds of video with 10.2 of audio gives 10.2. Channels
// without a time line are left out, and -9999.0 says that none had one, which keeps an unknown
// duration apart from a real length of 0.
double MediaFile::GetDuration()
{
    double longest = 0.0;
    bool any = false;
    for (const auto& channel : m_videoChannels)
        if (HasTimeBase(channel->length))
        {
            longest = any ? std::max(longest, channel->length.ToSeconds()) : channel->length.ToSeconds();
            any = true;
        }
    for (const auto& channel : m_audioChannels)
        if (channel->length.sampleFreq != 0)
        {
            longest = any ? std::max(longest, channel->length.ToSeconds()) : channel->length.ToSeconds();
            any = true;
        }
    return any ? longest : -9999.0;
}
} // namespace media
