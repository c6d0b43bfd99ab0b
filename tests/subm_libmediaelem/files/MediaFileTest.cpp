// The media file base: stream set-up, the media queue and positioning,
// driven through a scripted format class whose streams are made up.

#include "EnvTestDebugLog.h"
#include "MediaFileFixtures.h"
#include "buffers/AudioBuffer.h"
#include "files/MediaFile.h"
#include "formats/AudioFormat.h"
#include "formats/VideoFormat.h"
#include "buffers/VideoBufferHandle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <vector>

using namespace mediafiletest;
using media::CodecType;
using media::SamplePosition;

namespace
{
struct StreamScript
{
    uint32_t rate = 48000;
    int64_t length = 48000;
    // Raw reading stops here (a stream that stalls or ends early).
    int64_t deliverUntil = INT64_MAX;
    bool unknownLength = false;
};

class ScriptedMediaFile final : public media::MediaFile
{
public:
    // `holdWhileQueued`: deliver nothing while the media queue holds a buffer,
    // as the single-stream formats do; without it every stream delivers
    // whenever asked, so the queue has several streams to merge.
    ScriptedMediaFile(std::vector<StreamScript> streams, bool headerOk = true, bool holdWhileQueued = true)
        : MediaFile(MakeMemoryFile(Bytes(64, 1)).file, L"scripted.bin", 0), m_streams(std::move(streams)),
          m_headerOk(headerOk), m_holdWhileQueued(holdWhileQueued)
    {
        (void)Open();
    }

    std::map<uint64_t, int> readCalls;
    std::vector<double> seeks;

protected:
    bool ParseHeader() override
    {
        if (!m_headerOk)
            return false;
        for (const StreamScript& s : m_streams)
        {
            const int64_t index = AddAudioStream(std::make_shared<media::AudioFormat>(CodecType::PCM16Fixed, s.rate, 1));
            AudioChannel(static_cast<uint64_t>(index))->length =
                s.unknownLength ? SamplePosition() : SamplePosition(s.length, s.rate);
        }
        return true;
    }
    void RewindVideo() override {}
    void RewindAudio() override {}
    bool StartAudioStream(uint64_t) override { return true; }
    bool StartVideoStream(uint64_t) override { return true; }
    void ReadAudioData(uint64_t index, media::AudioBufferHandle& block) override
    {
        ++readCalls[index];
        media::MediaFileAudioChannel* c = AudioChannel(index);
        if ((m_holdWhileQueued && !IsMediaQueueEmpty()) || c == nullptr)
            return;
        const StreamScript& s = m_streams[index];
        const int64_t at = c->readPosition.count.Get();
        const int64_t end = std::min(s.length, s.deliverUntil);
        if (at >= end)
            return;
        const int64_t length = c->bufferLength != 0 ? static_cast<int64_t>(c->bufferLength)
                                                    : static_cast<int64_t>(GetDefaultBufferLength());
        const int64_t n = std::min(length, end - at);
        block = media::AudioBufferHandle::Allocate(c->decodedFormat, n);
        auto* samples = reinterpret_cast<int16_t*>(block->GetData());
        for (int64_t i = 0; i < n; ++i)
            samples[i] = static_cast<int16_t>((at + i) % 30000);
        block->SetPosition(c->readPosition);
        c->readPosition.count += n;
    }
    void ReadVideoData(uint64_t, media::VideoBufferHandle&) override {}
    bool SeekToTime(double seconds) override
    {
        seeks.push_back(seconds);
        for (const auto& c : AudioChannels())
        {
            (void)c->readPosition.SetSeconds(seconds);
            (void)c->deliveredPosition.SetSeconds(seconds);
        }
        return true;
    }

private:
    std::vector<StreamScript> m_streams;
    bool m_headerOk;
    bool m_holdWhileQueued;
};

std::shared_ptr<media::AudioFormat> Pcm16(uint32_t rate)
{
    return std::make_shared<media::AudioFormat>(CodecType::PCM16Fixed, rate, 1);
}

std::shared_ptr<media::MediaStreamDesc> StreamDescOf(const std::wstring& id)
{
    std::shared_ptr<media::MediaStreamDesc> d;
    media::MakeStreamDesc(d, id);
    return d;
}

// A buffer as a consumer may hand it to be filled again: audio with a time
// of its own, video and another stream, none of which may survive a pull.
media::MediaBuffer MediaFileStaleBuffer()
{
    media::MediaBuffer stale;
    stale.audio = media::AudioBufferHandle::Allocate(Pcm16(8000), 10);
    EXPECT_TRUE(stale.audio);
    stale.audio->SetPosition(media::SampleCounter(777));
    stale.video = media::VideoBufferHandle::Allocate(
        std::make_shared<media::VideoFormat>(media::VideoCodecType::RGB24, Fraction{1, 25}, 4, 4),
        media::kVideoAllocRawFrame);
    EXPECT_TRUE(stale.video);
    stale.stream = StreamDescOf(L"stale");
    return stale;
}
} // namespace

// A recording log with the given streams switched on.
class MediaFileStreamLog final : public envtest::RecordingDebugLog
{
public:
    explicit MediaFileStreamLog(std::vector<std::wstring> on) : m_on(std::move(on)) {}
    bool IsLogEnabled(const std::wstring& streamId) const override
    {
        return std::find(m_on.begin(), m_on.end(), streamId) != m_on.end();
    }

private:
    std::vector<std::wstring> m_on;
};

TEST(MediaFileTest, LifeLinesAndTheReadStatisticOnlyWhileTheirStreamIsOn)
{
    struct Case
    {
        const char* name;
        std::vector<std::wstring> on;
        bool lines;
        bool statistic;
    };
    const Case cases[] = {
        {"both off", {}, false, false},
        {"file stream", {L"MediaFile"}, true, false},
        {"statistic stream", {L"MediaFile-Stat"}, false, true},
        {"both on", {L"MediaFile", L"MediaFile-Stat"}, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto log = std::make_shared<MediaFileStreamLog>(c.on);
        {
            envtest::ScopedProcessDebugLog scoped(log);
            ScriptedMediaFile file({StreamScript{}});
            ASSERT_TRUE(file.IsOpened());
            ASSERT_TRUE(file.SetupAudioStreaming(0, Pcm16(48000), L"a"));
            EXPECT_FALSE(file.GetNextBuffer().IsEmpty());
        }
        const std::vector<envtest::RecordingDebugLog::Record> records = log->Records();
        const auto written = [&records](const std::wstring& part)
        {
            return std::any_of(records.begin(), records.end(),
                               [&part](const auto& r) { return r.text.find(part) != std::wstring::npos; });
        };
        EXPECT_EQ(written(L"MediaFile: constructed: \"scripted.bin\""), c.lines);
        EXPECT_EQ(written(L"MediaFile: Opened OK"), c.lines);
        EXPECT_EQ(written(L"MediaFile: destructed: \"scripted.bin\""), c.lines);
        EXPECT_EQ(written(L"MediaFile::GetMediaData(): scripted.bin"), c.statistic);
    }
}

TEST(MediaFileTest, QueriesAndSetUpRules)
{
    ScriptedMediaFile file({{48000, 96000}, {8000, 4000}});
    ASSERT_TRUE(file.IsOpened());
    EXPECT_EQ(file.GetStreamCount(media::MediaType::Audio), 2u);
    EXPECT_EQ(file.GetFileSize(), 64u);
    EXPECT_FALSE(file.GetAudioFormat(2));
    EXPECT_EQ(file.GetAudioLength(2), SamplePosition());
    EXPECT_EQ(file.GetAudioStreamingPosition(5), SamplePosition());
    EXPECT_DOUBLE_EQ(file.GetDuration(), 2.0);
    EXPECT_NE(file.GetIMediaFile(), nullptr);
    EXPECT_NE(file.GetIPositionable(), nullptr);
    EXPECT_EQ(file.GetIMediaProcessor(), nullptr);

    EXPECT_FALSE(file.SetupAudioStreaming(2, Pcm16(48000), L"a"));
    EXPECT_FALSE(file.SetupAudioStreaming(0, nullptr, L"a"));
    EXPECT_FALSE(file.SetupAudioStreaming(0, std::make_shared<media::AudioFormat>(CodecType::MP3, 48000, 1), L"a"));
    EXPECT_FALSE(file.SetupAudioStreaming(0, Pcm16(48000), L"")); // a stream needs an id
    EXPECT_FALSE(file.GetAudioStreamingFormat(0));

    ASSERT_TRUE(file.SetupAudioStreaming(0, std::make_shared<media::AudioFormat>(CodecType::PCM32Float, 24000, 2), L"a"));
    EXPECT_EQ(file.GetAudioStreamingLength(0), SamplePosition(48000, 24000));
    EXPECT_EQ(file.SetOutputAudioCodecType(CodecType::PCM16Fixed, StreamDescOf(L"a")), CodecType::PCM32Float);
    EXPECT_EQ(file.SetOutputAudioCodecType(CodecType::PCM16Fixed, StreamDescOf(L"b")), CodecType::Undefined);
    EXPECT_EQ(file.SetOutputAudioCodecType(CodecType::PCM16Fixed, nullptr), CodecType::Undefined);
    // A failed set-up leaves a streaming stream idle.
    EXPECT_FALSE(file.SetupAudioStreaming(0, nullptr, L"a"));
    EXPECT_TRUE(file.GetAudioStreamingFormat(0));
    EXPECT_FALSE(file.SetupAudioStreaming(0, Pcm16(48000), L""));
    EXPECT_FALSE(file.GetAudioStreamingFormat(0));

    ScriptedMediaFile unknown({{48000, 0, INT64_MAX, true}});
    EXPECT_DOUBLE_EQ(unknown.GetDuration(), -9999.0);
    ScriptedMediaFile refused({{48000, 10}}, false);
    EXPECT_FALSE(refused.IsOpened());
    EXPECT_EQ(refused.GetStreamCount(media::MediaType::Audio), 0u);
    EXPECT_FALSE(refused.GetMetadata() && refused.GetStreamCount(media::MediaType::Audio) != 0);
}

TEST(MediaFileTest, BufferLengthsAreNegotiatedPerStream)
{
    ScriptedMediaFile file({{48000, 96000}});
    EXPECT_EQ(file.SetBufferLength(500, StreamDescOf(L"none")).Get(), 0);
    ASSERT_TRUE(file.SetupAudioStreaming(0, Pcm16(48000), L"a"));
    EXPECT_EQ(file.SetBufferLength(500, StreamDescOf(L"a")).Get(), 500);
    media::MediaBuffer b = file.GetNextBuffer();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetNumSamples(), 500u);
    file.SetDefaultBufferLength(0);
    EXPECT_EQ(file.SetBufferLength(0, StreamDescOf(L"a")).Get(), 4096);
    file.SetDefaultBufferLength(1234);
    EXPECT_EQ(file.SetBufferLength(0, StreamDescOf(L"a")).Get(), 1234);
}

TEST(MediaFileTest, StreamsComeOutInTimeOrderAndAStalledStreamHoldsThemOnlyTenPasses)
{
    // Stream 1 stops delivering after 2,000 of its samples (a quarter second).
    ScriptedMediaFile file({{48000, 48000}, {8000, 8000, 2000}}, true, false);
    ASSERT_TRUE(file.SetupAudioStreaming(0, Pcm16(48000), L"a"));
    ASSERT_TRUE(file.SetupAudioStreaming(1, Pcm16(8000), L"b"));
    ASSERT_EQ(file.SetBufferLength(4800, StreamDescOf(L"a")).Get(), 4800);
    ASSERT_EQ(file.SetBufferLength(800, StreamDescOf(L"b")).Get(), 800);
    int64_t lastStart = -1;
    std::map<std::wstring, int64_t> next;
    std::map<std::wstring, int> count;
    for (;;)
    {
        const int callsBefore = file.readCalls[1];
        media::MediaBuffer b = file.GetNextBuffer();
        EXPECT_LE(file.readCalls[1] - callsBefore, 20); // two pulls a pass, ten passes
        if (b.IsEmpty())
            break;
        const std::wstring id = media::GetStreamName(b.stream);
        const int64_t start = b.audio->GetSamplePosition().ToMicroseconds();
        EXPECT_GE(start, lastStart) << std::string(id.begin(), id.end()) << " " << b.audio->GetPosition().Get();
        lastStart = start;
        EXPECT_EQ(b.audio->GetPosition().Get(), next[id]);
        next[id] = b.audio->GetPosition().Get() + static_cast<int64_t>(b.audio->GetNumSamples());
        ++count[id];
    }
    EXPECT_EQ(next[L"a"], 48000); // the whole of stream 0 despite the stall
    EXPECT_EQ(next[L"b"], 2000);
    EXPECT_EQ(count[L"a"], 10);
    EXPECT_DOUBLE_EQ(file.GetPositionSeconds(), 1.0);
    EXPECT_EQ(file.GetAudioStreamingPosition(1), SamplePosition(2000, 8000));
}

TEST(MediaFileTest, PositioningRules)
{
    ScriptedMediaFile file({{48000, 96000}});
    ASSERT_TRUE(file.SetupAudioStreaming(0, Pcm16(48000), L"a"));
    // No frequency: refused without seeking.
    EXPECT_FALSE(file.SetPositionByAudio(SamplePosition(100, 0)));
    EXPECT_TRUE(file.seeks.empty());
    // Times that name no place in the stream are refused without seeking.
    for (const double bad : {std::nan(""), double{INFINITY}, -double{INFINITY}})
        EXPECT_FALSE(file.SetPositionByTime(bad));
    EXPECT_TRUE(file.seeks.empty());

    // Reading never starts before 0, and the first buffer is the start.
    ASSERT_TRUE(file.SetPositionByTime(-1.0));
    ASSERT_EQ(file.seeks.size(), 1u);
    EXPECT_DOUBLE_EQ(file.seeks[0], 0.0);
    media::MediaBuffer b = file.GetNextBuffer();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetPosition().Get(), 0);

    // A target inside a block: the preroller cuts to the exact sample.
    ASSERT_TRUE(file.SetPositionByAudio(SamplePosition(1000, 8000))); // 6,000 at 48 kHz
    b = file.GetNextBuffer();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetPosition().Get(), 6000);
    EXPECT_EQ(reinterpret_cast<const int16_t*>(b.audio->GetData())[0], 6000);
    // Positioning leaves the position seconds alone until a buffer goes out.
    const double before = file.GetPositionSeconds();
    ASSERT_TRUE(file.SetPositionByTime(1.5));
    EXPECT_DOUBLE_EQ(file.GetPositionSeconds(), before);
    b = file.GetNextBuffer();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetPosition().Get(), 72000);
}

// The file checks that the times it hands out increase, from what it noted
// of the buffer handed out before; it keeps no share of that buffer, and an
// empty result leaves nothing to compare with.
TEST(MediaFileTest, HandedOutTimesAreCheckedWithoutHoldingTheLastBuffer)
{
    const auto log = std::make_shared<envtest::RecordingDebugLog>();
    const envtest::ScopedProcessDebugLog guard(log);
    const auto ptsLines = [&log]
    {
        std::vector<std::wstring> lines;
        for (const auto& record : log->Records())
            if (record.text.rfind(L"PTS checker: ", 0) == 0)
                lines.push_back(record.text);
        return lines;
    };
    ScriptedMediaFile file({{48000, 12000}});
    ASSERT_TRUE(file.SetupAudioStreaming(0, Pcm16(48000), L"a"));

    media::MediaBuffer b = file.GetNextBuffer();
    ASSERT_TRUE(b.audio);
    // Only the receiver holds the block.
    EXPECT_EQ(b.audio.UseCount(), 1);
    b = file.GetNextBuffer();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetPosition().Get(), 4096);
    EXPECT_TRUE(ptsLines().empty());

    // Back to the start: the block goes out, and the step back is logged
    // with the times both buffers had when they went out.
    ASSERT_TRUE(file.SetPositionByTime(0.0));
    b = file.GetNextBuffer();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(b.audio->GetPosition().Get(), 0);
    ASSERT_EQ(ptsLines().size(), 1u);
    EXPECT_EQ(ptsLines().back(), L"PTS checker: MediaFile: Non-monotonic successive PTS detected: "
                                 L"audio.PTS1=0.085333, audio.PTS2=0.000000; scripted.bin");

    // To the end, then back: the empty result in between is not compared.
    while (!file.GetNextBuffer().IsEmpty())
    {
    }
    ASSERT_TRUE(file.SetPositionByTime(0.0));
    b = file.GetNextBuffer();
    ASSERT_TRUE(b.audio);
    EXPECT_EQ(ptsLines().size(), 1u);
}

TEST(MediaFileTest, ABufferFilledAgainAndAgainGetsWhatReturnedBuffersGet)
{
    struct Case
    {
        const char* name;
        std::vector<StreamScript> streams;
        bool holdWhileQueued;
    };
    const std::vector<Case> cases = {
        {"one stream", {{48000, 10000}}, true},
        // Several blocks wait in the queue: pulls beyond the first of a call
        // go into new queue elements.
        {"two streams merged", {{48000, 12000}, {8000, 3000}}, false},
        {"a stream that stalls", {{48000, 9000}, {8000, 8000, 700}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ScriptedMediaFile returned(c.streams, true, c.holdWhileQueued);
        ScriptedMediaFile filled(c.streams, true, c.holdWhileQueued);
        for (uint64_t i = 0; i < c.streams.size(); ++i)
        {
            const std::wstring id = L"s" + std::to_wstring(i);
            ASSERT_TRUE(returned.SetupAudioStreaming(i, Pcm16(c.streams[i].rate), id));
            ASSERT_TRUE(filled.SetupAudioStreaming(i, Pcm16(c.streams[i].rate), id));
        }
        media::MediaBuffer reused = MediaFileStaleBuffer();
        int blocks = 0;
        for (;;)
        {
            const media::MediaBuffer expected = returned.GetNextBuffer();
            filled.GetNextBufferInto(reused);
            ASSERT_EQ(reused.IsEmpty(), expected.IsEmpty()) << "block " << blocks;
            EXPECT_FALSE(reused.video);
            EXPECT_EQ(filled.GetPositionSeconds(), returned.GetPositionSeconds());
            if (expected.IsEmpty())
            {
                EXPECT_EQ(reused.stream, nullptr);
                break;
            }
            ASSERT_TRUE(reused.audio);
            EXPECT_EQ(media::GetStreamName(reused.stream), media::GetStreamName(expected.stream));
            EXPECT_EQ(reused.audio->GetSamplePosition(), expected.audio->GetSamplePosition());
            ASSERT_EQ(reused.audio->GetSizeBytes(), expected.audio->GetSizeBytes());
            EXPECT_EQ(std::memcmp(reused.audio->GetData(), expected.audio->GetData(), reused.audio->GetSizeBytes()), 0);
            ++blocks;
        }
        EXPECT_GT(blocks, 2);
        // After the end a stale buffer comes back as the empty result.
        reused = MediaFileStaleBuffer();
        filled.GetNextBufferInto(reused);
        EXPECT_TRUE(reused.IsEmpty());
        EXPECT_EQ(reused.stream, nullptr);
    }
}

TEST(MediaFileTest, TheQueueCounterCountsTheBuffersWaitingBetweenPulls)
{
    const int32_t before = media::MediaFile::GetQueuedBufferCount();
    {
        // One stream that delivers only into an empty queue: a block is
        // queued and handed out within one pull.
        ScriptedMediaFile single({{48000, 10000}});
        ASSERT_TRUE(single.SetupAudioStreaming(0, Pcm16(48000), L"a"));
        while (!single.GetNextBuffer().IsEmpty())
            EXPECT_EQ(media::MediaFile::GetQueuedBufferCount(), before);

        // Two streams that deliver whenever asked: the first pull reads both
        // to the end (ten blocks each) and hands out one.
        ScriptedMediaFile merged({{48000, 48000}, {8000, 8000}}, true, false);
        ASSERT_TRUE(merged.SetupAudioStreaming(0, Pcm16(48000), L"a"));
        ASSERT_TRUE(merged.SetupAudioStreaming(1, Pcm16(8000), L"b"));
        ASSERT_EQ(merged.SetBufferLength(4800, StreamDescOf(L"a")).Get(), 4800);
        ASSERT_EQ(merged.SetBufferLength(800, StreamDescOf(L"b")).Get(), 800);
        ASSERT_FALSE(merged.GetNextBuffer().IsEmpty());
        EXPECT_EQ(media::MediaFile::GetQueuedBufferCount(), before + 19);
        ASSERT_FALSE(merged.GetNextBuffer().IsEmpty());
        EXPECT_EQ(media::MediaFile::GetQueuedBufferCount(), before + 18);
        // Positioning empties the queue.
        ASSERT_TRUE(merged.SetPositionByTime(0.5));
        EXPECT_EQ(media::MediaFile::GetQueuedBufferCount(), before);
        ASSERT_FALSE(merged.GetNextBuffer().IsEmpty());
        EXPECT_EQ(media::MediaFile::GetQueuedBufferCount(), before + 9);
        // A file destroyed with buffers queued counts them out.
    }
    EXPECT_EQ(media::MediaFile::GetQueuedBufferCount(), before);
}

namespace
{
// A channel remembers its last conversion to microseconds (the end of one
// block is the start of the next): every answer is the conversion's, for
// the same position asked again, another count, another frequency or time
// base, and a position asked before the last one.
TEST(MediaFileTest, AChannelsRememberedMicrosecondsAreAlwaysTheConversions)
{
    media::MediaFileAudioChannel audio(nullptr, 0);
    const SamplePosition positions[] = {{0, 48000},    {4096, 48000}, {4096, 48000}, {4096, 44100}, {0, 0},
                                        {0, 48000},    {-1, 48000},   {4096, 48000}, {1, 3},       {1, 3},
                                        {INT64_MAX, 7}, {4096, 48000}};
    for (const SamplePosition& p : positions)
    {
        SCOPED_TRACE(testing::Message() << p.count.Get() << "/" << p.sampleFreq);
        EXPECT_EQ(audio.Microseconds(p), p.ToMicroseconds());
    }
    media::MediaFileVideoChannel video(nullptr, 0);
    const media::MediaTimestamp stamps[] = {{0, Fraction{1, 25}},  {1, Fraction{1, 25}},    {1, Fraction{1, 25}},
                                            {1, Fraction{1, 30}},  {1, Fraction{1001, 30000}}, {1, Fraction{}},
                                            {0, Fraction{1, 25}}};
    for (const media::MediaTimestamp& t : stamps)
    {
        SCOPED_TRACE(testing::Message() << t.ticks << "*" << t.timeBase.numerator << "/" << t.timeBase.denominator);
        EXPECT_EQ(video.Microseconds(t), t.ToMicroseconds());
    }
}

// The frames in a byte count: a shift for frames of a power of two, a
// division for the others, the same answer.
TEST(MediaFileTest, WholeFramesCountsAsADivisionDoes)
{
    const uint64_t frameSizes[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 64, 96, 1024, 2048 * 3};
    const uint64_t byteCounts[] = {0, 1, 5, 16383, 16384, 16385, 98304, UINT64_MAX};
    for (uint64_t frame : frameSizes)
        for (uint64_t bytes : byteCounts)
            EXPECT_EQ(media::WholeFrames(bytes, frame), bytes / frame) << bytes << " / " << frame;
}
} // namespace
