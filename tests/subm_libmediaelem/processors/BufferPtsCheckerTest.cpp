// The PTS checker: which pairs are in order (strict within one kind, equal
// times allowed when the kind changes), the exact line it logs for a pair
// out of order, and that it copes without a debug log.

#include "processors/BufferPtsChecker.h"

#include "EnvTestDebugLog.h"

#include "buffers/AudioBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "buffers/MediaBuffer.h"
#include "buffers/SamplePosition.h"
#include "buffers/VideoBuffer.h"
#include "buffers/VideoBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/VideoFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace
{

// The checker's own lines; other units may log too (a usage counter's first
// registration, for one).
std::vector<envtest::RecordingDebugLog::Record> PtsLines(const envtest::RecordingDebugLog& log)
{
    std::vector<envtest::RecordingDebugLog::Record> lines;
    for (const auto& record : log.Records())
        if (record.text.rfind(L"PTS checker: ", 0) == 0)
            lines.push_back(record);
    return lines;
}
using media::AudioBufferHandle;
using media::BufferPtsChecker;
using media::MediaBuffer;
using media::VideoBufferHandle;

// Audio at 48 kHz: 480 samples are 10 ms.
MediaBuffer Audio(int64_t position)
{
    AudioBufferHandle audio =
        AudioBufferHandle::Allocate(std::make_shared<media::AudioFormat>(media::CodecType::PCM16Fixed, 48000, 1), 48);
    EXPECT_TRUE(audio);
    EXPECT_TRUE(audio->SetPosition(media::SamplePosition(position, 48000)));
    return MediaBuffer(audio, {}, nullptr);
}

// Video at 25 frames per second: one frame is 40 ms.
MediaBuffer Video(int64_t frame)
{
    VideoBufferHandle video = VideoBufferHandle::Allocate(
        std::make_shared<media::VideoFormat>(media::VideoCodecType::RGB24, Fraction{1, 25}, 4, 4),
        media::kVideoAllocRawFrame);
    EXPECT_TRUE(video);
    video->SetPosition(frame);
    return MediaBuffer({}, video, nullptr);
}

class BufferPtsCheckerTest : public ::testing::Test
{
protected:
    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_guard{m_log};
};

TEST_F(BufferPtsCheckerTest, ChecksPairsAndLogsExactlyTheOutOfOrderOnes)
{
    enum class Pair
    {
        Distinct,
        SameObject,  // `next` is `previous` again
    };
    struct Case
    {
        const char* label;
        MediaBuffer previous;
        MediaBuffer next;
        Pair pair;
        bool inOrder;
        std::wstring message;  // the logged line; empty when in order
    };
    const std::wstring head = L"PTS checker: Reader: Non-monotonic successive PTS detected: ";
    const std::vector<Case> cases = {
        {"audio forward", Audio(480), Audio(960), Pair::Distinct, true, L""},
        {"audio equal", Audio(480), Audio(480), Pair::Distinct, false,
         head + L"audio.PTS1=0.010000, audio.PTS2=0.010000; clip.wav"},
        {"the same audio buffer twice", Audio(480), {}, Pair::SameObject, false,
         head + L"audio.PTS1=0.010000, audio.PTS2=0.010000; same buffer; clip.wav"},
        {"audio backward", Audio(960), Audio(1), Pair::Distinct, false,
         head + L"audio.PTS1=0.020000, audio.PTS2=0.000021; clip.wav"},
        {"video forward", Video(2), Video(3), Pair::Distinct, true, L""},
        {"video equal", Video(3), Video(3), Pair::Distinct, false,
         head + L"video.PTS1=0.120000, video.PTS2=0.120000; clip.wav"},
        {"the same video buffer twice", Video(3), {}, Pair::SameObject, false,
         head + L"video.PTS1=0.120000, video.PTS2=0.120000; same buffer; clip.wav"},
        {"audio then video at the same time", Audio(1920), Video(1), Pair::Distinct, true, L""},
        {"audio then earlier video", Audio(1920), Video(0), Pair::Distinct, false,
         head + L"audio.PTS1=0.040000, video.PTS2=0.000000; clip.wav"},
        {"video then audio at the same time", Video(1), Audio(1920), Pair::Distinct, true, L""},
        {"video then earlier audio", Video(2), Audio(1920), Pair::Distinct, false,
         head + L"video.PTS1=0.080000, audio.PTS2=0.040000; clip.wav"},
        {"both empty", {}, {}, Pair::Distinct, true, L""},
        {"empty then audio", {}, Audio(0), Pair::Distinct, true, L""},
        {"audio then empty", Audio(960), {}, Pair::Distinct, true, L""},
        {"empty then video", {}, Video(0), Pair::Distinct, true, L""},
        // A buffer with both kinds: audio pairs are compared first, then
        // video pairs, so video content of the previous buffer meets the
        // next one's video strictly.
        {"audio and video, then video", MediaBuffer(Audio(0).audio, Video(1).video, nullptr), Video(1),
         Pair::Distinct, false, head + L"video.PTS1=0.040000, video.PTS2=0.040000; clip.wav"},
        {"audio and video, then later audio", MediaBuffer(Audio(0).audio, Video(5).video, nullptr), Audio(48),
         Pair::Distinct, true, L""},
    };

    BufferPtsChecker checker(L"Reader", L"clip.wav");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        const size_t before = PtsLines(*m_log).size();
        const MediaBuffer& next = c.pair == Pair::SameObject ? c.previous : c.next;

        EXPECT_EQ(checker.Check(c.previous, next), c.inOrder);

        const std::vector<envtest::RecordingDebugLog::Record> records = PtsLines(*m_log);
        if (c.inOrder)
        {
            EXPECT_EQ(records.size(), before);
            continue;
        }
        ASSERT_EQ(records.size(), before + 1);
        EXPECT_EQ(records.back().text, c.message);
        EXPECT_TRUE(records.back().takenOverWithoutLevel) << "the line is written whatever the logging level";
    }
}

TEST_F(BufferPtsCheckerTest, NameAndContextKeepNonAsciiText)
{
    BufferPtsChecker checker(L"Prüfer \u4e2d", L"/tmp/Aufnahme \U0001F3B5.mp3");
    EXPECT_FALSE(checker.Check(Video(1), Video(0)));

    const std::vector<envtest::RecordingDebugLog::Record> records = PtsLines(*m_log);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, L"PTS checker: Prüfer \u4e2d: Non-monotonic successive PTS detected: "
                               L"video.PTS1=0.040000, video.PTS2=0.000000; /tmp/Aufnahme \U0001F3B5.mp3");
}

TEST(BufferPtsCheckerNoLogTest, OutOfOrderWithoutDebugLogStillReportsFalse)
{
    envtest::ScopedProcessDebugLog noLog(nullptr);
    BufferPtsChecker checker(L"Reader", L"clip.wav");
    EXPECT_FALSE(checker.Check(Audio(960), Audio(480)));
    EXPECT_TRUE(checker.Check(Audio(480), Audio(960)));
}

TEST(BufferPtsCheckerNoLogTest, KeepsTheLogItFoundAtConstruction)
{
    auto first = std::make_shared<envtest::RecordingDebugLog>();
    auto later = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog guard(first);
    BufferPtsChecker checker(L"Reader", L"");
    {
        envtest::ScopedProcessDebugLog replaced(later);
        EXPECT_FALSE(checker.Check(Audio(480), Audio(480)));
    }
    ASSERT_EQ(PtsLines(*first).size(), 1u);
    EXPECT_EQ(PtsLines(*first)[0].text,
              L"PTS checker: Reader: Non-monotonic successive PTS detected: audio.PTS1=0.010000, audio.PTS2=0.010000; ");
    EXPECT_TRUE(PtsLines(*later).empty());
}
} // namespace

namespace
{
// Audio after audio on one time line is decided on the sample counts: the
// answer is that of the times in seconds for every pair, also where counts
// so large that neighbouring ones give the same seconds (then the pair is
// not in order), at any frequency, and with the frequency changing between
// the two.
TEST_F(BufferPtsCheckerTest, AudioPositionsOrderAsTheirSecondsDo)
{
    struct Case
    {
        int64_t first;
        uint32_t firstFreq;
        int64_t second;
        uint32_t secondFreq;
    };
    const int64_t big = int64_t{1} << 60;
    const int64_t edge = int64_t{1} << 51;
    const Case cases[] = {
        {0, 48000, 4096, 48000},           {4096, 48000, 4096, 48000},     {4096, 48000, 0, 48000},
        {-480, 48000, -479, 48000},        {-479, 48000, -480, 48000},     {edge - 2, 48000, edge - 1, 48000},
        {edge - 1, 48000, edge, 48000},    {edge, 48000, edge + 1, 48000}, {big, 48000, big + 1, 48000},
        {big, 7, big + 1, 7},              {-big - 1, 44100, -big, 44100}, {edge - 1, 3, edge + 5, 3},
        {480, 48000, 160, 16000},          {480, 48000, 161, 16000},       {1, 4294967295u, 2, 4294967295u},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.first << "/" << c.firstFreq << " then " << c.second << "/"
                                        << c.secondFreq);
        const media::SamplePosition a(c.first, c.firstFreq);
        const media::SamplePosition b(c.second, c.secondFreq);
        media::PtsStamp previous;
        previous.audio = &a;
        previous.audioPosition = a;
        media::PtsStamp next;
        next.audio = &b;
        next.audioPosition = b;
        BufferPtsChecker checker(L"MediaFile", L"f.wav");
        const bool inOrder = b.ToSeconds() > a.ToSeconds();
        const size_t before = PtsLines(*m_log).size();
        EXPECT_EQ(checker.Check(previous, next), inOrder);
        EXPECT_EQ(PtsLines(*m_log).size(), before + (inOrder ? 0u : 1u)); // a pair out of order is logged
    }
}
} // namespace
