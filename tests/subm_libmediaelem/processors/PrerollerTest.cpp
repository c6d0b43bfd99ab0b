// The prerollers: sample-exact trimming of the audio straddling the preroll
// position, whole-frame dropping of video, pass-through of other streams,
// and the life cycle of the position (SetSource and Flush forget it).

#include "processors/AudioPcmPreroller.h"
#include "processors/VideoPreroller.h"

#include "ProcessorTestSupport.h"

#include "buffers/VideoBufferHandle.h"
#include "formats/VideoFormat.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
using media::AudioPcmPreroller;
using media::MediaBuffer;
using media::MediaType;
using media::VideoPreroller;
using proctest::RampBuffer;
using proctest::ScriptedSource;
using proctest::Stream;

struct TrimCase
{
    const char* label;
    int64_t preroll;
    // The first input buffer is at `first` with `frames` samples; a second
    // one follows directly.
    int64_t first;
    int64_t frames;
    int64_t expectPosition;
    int64_t expectSamples;
};

TEST(AudioPcmPrerollerTest, TrimsToTheExactSample)
{
    const std::vector<TrimCase> cases = {
        {"no position: unchanged", media::kNoPrerollPosition, 900, 100, 900, 100},
        {"ends exactly at the position: dropped whole", 1000, 900, 100, 1000, 100},
        {"straddles: the first 50 removed", 1000, 950, 100, 1000, 50},
        {"starts at the position: unchanged", 1000, 1000, 100, 1000, 100},
        {"position in the second buffer", 1130, 1000, 100, 1130, 70},
        {"negative positions", -10, -100, 100, -10, 10},
    };
    for (const TrimCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto stream = Stream(L"a");
        auto source = std::make_shared<ScriptedSource>(std::vector<MediaBuffer>{
            {RampBuffer(48000, 2, c.frames, c.first), {}, stream},
            {RampBuffer(48000, 2, c.frames, c.first + c.frames), {}, stream}});
        auto preroller = AudioPcmPreroller::Create();
        preroller->SetSource(source);
        preroller->SetPrerollPosition(c.preroll);

        MediaBuffer out = preroller->GetNextBuffer();
        ASSERT_TRUE(out.audio);
        EXPECT_EQ(out.audio->GetPosition().Get(), c.expectPosition);
        EXPECT_EQ(out.audio->GetNumSamples(), static_cast<uint64_t>(c.expectSamples));
        // The first delivered sample is the one that was at the position.
        const std::vector<float> got = proctest::ReadFloats(*out.audio);
        const auto expected = RampBuffer(48000, 2, 1, c.expectPosition);
        EXPECT_EQ(got.at(0), proctest::ReadFloats(*expected).at(0));
        EXPECT_EQ(got.at(1), proctest::ReadFloats(*expected).at(1));
        // The position stays set; later buffers pass.
        EXPECT_EQ(preroller->GetPrerollPosition(), c.preroll);
    }
}

TEST(AudioPcmPrerollerTest, OtherStreamsAndEmptyBuffersPass)
{
    auto a = Stream(L"a");
    auto b = Stream(L"b");
    auto other = RampBuffer(8000, 1, 10, 0);
    auto source = std::make_shared<ScriptedSource>(std::vector<MediaBuffer>{
        {RampBuffer(8000, 1, 10, 0), {}, a}, {other, {}, b}, {RampBuffer(8000, 1, 10, 0), {}, nullptr}});
    auto preroller = AudioPcmPreroller::Create();
    preroller->SetSource(source);
    preroller->SetPrerollPosition(1000);

    // The first buffer binds the element to "a" and is dropped; "b" passes
    // untouched although it lies before the position.
    MediaBuffer out = preroller->GetNextBuffer();
    EXPECT_EQ(out.audio.Get(), other.Get());
    EXPECT_EQ(out.audio->GetNumSamples(), 10u);
    // A buffer without a stream passes as well.
    out = preroller->GetNextBuffer();
    ASSERT_TRUE(out.audio);
    EXPECT_EQ(out.stream, nullptr);
    // The end of the source ends the dropping.
    EXPECT_TRUE(preroller->GetNextBuffer().IsEmpty());
    EXPECT_EQ(preroller->GetPrerollPosition(), 1000);
}

TEST(AudioPcmPrerollerTest, PositionLifeCycleAndNegotiation)
{
    auto preroller = AudioPcmPreroller::Create();
    EXPECT_TRUE(preroller->GetNextBuffer().IsEmpty());
    EXPECT_EQ(preroller->SetOutputAudioCodecType(media::CodecType::PCM16Fixed, Stream(L"a")),
              media::CodecType::Undefined);
    EXPECT_EQ(preroller->SetBufferLength(100, Stream(L"a")), media::SampleCounter(0));

    preroller->SetPrerollPosition(500);
    EXPECT_EQ(preroller->GetPrerollPosition(), 500);
    preroller->Flush();
    EXPECT_EQ(preroller->GetPrerollPosition(), media::kNoPrerollPosition);
    preroller->SetPrerollPosition(700);
    auto source = std::make_shared<ScriptedSource>();
    preroller->SetSource(source);
    EXPECT_EQ(preroller->GetPrerollPosition(), media::kNoPrerollPosition);
    EXPECT_EQ(preroller->GetSource(), source);

    // Negotiation goes to the source with the same arguments.
    EXPECT_EQ(preroller->SetOutputAudioCodecType(media::CodecType::PCM24Fixed, Stream(L"a")),
              media::CodecType::PCM16Fixed);
    EXPECT_EQ(source->lastAudioRequest, media::CodecType::PCM24Fixed);
    EXPECT_EQ(preroller->SetOutputVideoCodecType(media::CodecType::PCM8FixedU, Stream(L"a")),
              media::CodecType::PCM16Fixed);
    EXPECT_EQ(preroller->SetBufferLength(100, Stream(L"a")), media::SampleCounter(101));

    // Binding: audio only, the descriptor itself.
    auto a = Stream(L"a");
    preroller->SetStream(a, MediaType::Video);
    preroller->SetStream(a, MediaType::Audio);
    preroller->Reset();
    EXPECT_EQ(preroller->GetSource(), nullptr);
    EXPECT_EQ(preroller->GetIMediaProcessor(), preroller.get());
    EXPECT_EQ(preroller->GetIVideoPrerollProcessor(), nullptr);
}

media::VideoBufferHandle Frame(int64_t ticks)
{
    auto video = media::VideoBufferHandle::Allocate(
        std::make_shared<media::VideoFormat>(media::VideoCodecType::RGB24, Fraction{1, 25}, 4, 4),
        media::kVideoAllocRawFrame);
    EXPECT_TRUE(video);
    video->SetPosition(ticks);
    return video;
}

TEST(VideoPrerollerTest, DropsWholeFramesBeforeThePosition)
{
    auto v = Stream(L"v");
    auto audio = RampBuffer(8000, 1, 10, 0);
    auto source = std::make_shared<ScriptedSource>(std::vector<MediaBuffer>{
        {{}, Frame(8), v}, {audio, {}, v}, {{}, Frame(9), v}, {{}, Frame(10), v}, {{}, Frame(11), v}});
    auto preroller = VideoPreroller::Create();
    EXPECT_EQ(preroller->GetIVideoPrerollProcessor(), preroller.get());
    preroller->SetSource(source);
    preroller->SetStream(v, MediaType::Video);
    preroller->SetPrerollPosition(10);

    MediaBuffer out = preroller->GetNextBuffer();
    EXPECT_EQ(out.audio.Get(), audio.Get());  // not video: passes
    out = preroller->GetNextBuffer();
    ASSERT_TRUE(out.video);
    EXPECT_EQ(out.video->GetPosition().ticks, 10);
    out = preroller->GetNextBuffer();
    ASSERT_TRUE(out.video);
    EXPECT_EQ(out.video->GetPosition().ticks, 11);
    EXPECT_TRUE(preroller->GetNextBuffer().IsEmpty());
}
} // namespace
