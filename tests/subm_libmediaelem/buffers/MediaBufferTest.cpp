// Media buffers: audio and video content bound to a stream, copies sharing
// the content, the move that shares the handles but takes the stream, move
// assignment releasing what the target held, and the library tables held by
// every buffer. Also the preloaders' worker living with the library tables.

#include "buffers/MediaBuffer.h"

#include "events/BackgroundWorker.h"
#include "buffers/MediaBufferLibrary.h"
#include "formats/AudioFormat.h"
#include "formats/LibraryInitTerm.h"
#include "formats/StaticTables.h"
#include "formats/VideoFormat.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
using media::AudioBufferHandle;
using media::MediaBuffer;
using media::MediaStreamDesc;
using media::VideoBufferHandle;

AudioBufferHandle SomeAudio()
{
    AudioBufferHandle audio =
        AudioBufferHandle::Allocate(std::make_shared<media::AudioFormat>(media::CodecType::PCM16Fixed, 48000, 2), 480);
    EXPECT_TRUE(audio);
    return audio;
}

VideoBufferHandle SomeVideo()
{
    VideoBufferHandle video = VideoBufferHandle::Allocate(
        std::make_shared<media::VideoFormat>(media::VideoCodecType::RGB24, Fraction{1, 25}, 4, 4),
        media::kVideoAllocRawFrame);
    EXPECT_TRUE(video);
    return video;
}

std::shared_ptr<MediaStreamDesc> MediaStream(const std::wstring& id)
{
    std::shared_ptr<MediaStreamDesc> desc;
    media::MakeStreamDesc(desc, id);
    return desc;
}

struct Content
{
    const char* label;
    bool audio;
    bool video;
    bool stream;
};

const std::vector<Content> kContents = {
    {"nothing", false, false, false},
    {"stream only", false, false, true},
    {"audio on a stream", true, false, true},
    {"video on a stream", false, true, true},
    {"audio and video on a stream", true, true, true},
    {"audio without a stream", true, false, false},
};

MediaBuffer Fill(const Content& c)
{
    return MediaBuffer(c.audio ? SomeAudio() : AudioBufferHandle(), c.video ? SomeVideo() : VideoBufferHandle(),
                       c.stream ? MediaStream(L"Audio1") : nullptr);
}

// Tests that must see the tables cleared cannot run while a static object of
// another unit holds them for the whole program.
#define SKIP_WHILE_TABLES_ARE_HELD()                                                                                   \
    if (media::AreStaticTablesBuilt())                                                                                 \
    GTEST_SKIP() << "a unit of this program holds the tables for its lifetime"

TEST(MediaBuffer, DefaultIsTheEmptyResult)
{
    const MediaBuffer empty;
    EXPECT_FALSE(empty.audio);
    EXPECT_FALSE(empty.video);
    EXPECT_EQ(empty.stream, nullptr);
    EXPECT_TRUE(empty.IsEmpty());

    // A stream alone is still no content.
    EXPECT_TRUE(MediaBuffer({}, {}, MediaStream(L"Audio1")).IsEmpty());
    EXPECT_FALSE(MediaBuffer(SomeAudio(), {}, nullptr).IsEmpty());
    EXPECT_FALSE(MediaBuffer({}, SomeVideo(), nullptr).IsEmpty());
}

// The audio built in place is the very handle the source made: no second
// holder of the buffer, no video; an empty result still gives a buffer that
// holds the tables like any other.
TEST(MediaBuffer, AudioBuiltInPlaceIsTheSourcesHandle)
{
    const auto stream = MediaStream(L"Audio1");
    media::AudioBuffer* made = nullptr;
    const MediaBuffer full(
        [&]
        {
            AudioBufferHandle audio = SomeAudio();
            made = audio.Get();
            return audio;
        },
        stream);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(full.audio.Get(), made);
    EXPECT_EQ(full.audio.UseCount(), 1);
    EXPECT_FALSE(full.video);
    EXPECT_EQ(full.stream, stream);

    const MediaBuffer empty([] { return AudioBufferHandle(); }, nullptr);
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.stream, nullptr);
}

TEST(MediaBuffer, MoveSharesTheContentAndTakesTheStream)
{
    for (const Content& c : kContents)
    {
        SCOPED_TRACE(c.label);
        MediaBuffer source = Fill(c);
        media::AudioBuffer* const audio = source.audio.Get();
        media::VideoBuffer* const video = source.video.Get();
        MediaStreamDesc* const stream = source.stream.get();

        const MediaBuffer moved(std::move(source));
        EXPECT_EQ(moved.audio.Get(), audio);
        EXPECT_EQ(moved.video.Get(), video);
        EXPECT_EQ(moved.stream.get(), stream);
        // The moved-from buffer still refers to the same content...
        EXPECT_EQ(source.audio.Get(), audio);
        EXPECT_EQ(source.video.Get(), video);
        EXPECT_EQ(moved.audio.UseCount(), c.audio ? 2 : 0);
        EXPECT_EQ(moved.video.UseCount(), c.video ? 2 : 0);
        // ...but to no stream.
        EXPECT_EQ(source.stream, nullptr);
        if (c.stream)
        {
            EXPECT_EQ(moved.stream.use_count(), 1);
        }
    }
}

TEST(MediaBuffer, CopySharesEverything)
{
    for (const Content& c : kContents)
    {
        SCOPED_TRACE(c.label);
        const MediaBuffer source = Fill(c);
        MediaBuffer copy(source);
        EXPECT_EQ(copy.audio.Get(), source.audio.Get());
        EXPECT_EQ(copy.video.Get(), source.video.Get());
        EXPECT_EQ(copy.stream, source.stream);
        EXPECT_EQ(source.audio.UseCount(), c.audio ? 2 : 0);
        EXPECT_EQ(source.stream.use_count(), c.stream ? 2 : 0);

        MediaBuffer assigned = Fill(kContents.back());
        assigned = source;
        EXPECT_EQ(assigned.audio.Get(), source.audio.Get());
        EXPECT_EQ(assigned.video.Get(), source.video.Get());
        EXPECT_EQ(assigned.stream, source.stream);
    }
}

TEST(MediaBuffer, MoveAssignmentTakesAllAndReleasesThePrevious)
{
    for (const Content& c : kContents)
    {
        SCOPED_TRACE(c.label);
        MediaBuffer source = Fill(c);
        media::AudioBuffer* const audio = source.audio.Get();
        media::VideoBuffer* const video = source.video.Get();
        MediaStreamDesc* const stream = source.stream.get();

        MediaBuffer target(SomeAudio(), SomeVideo(), MediaStream(L"Old"));
        const AudioBufferHandle oldAudio = target.audio;
        const VideoBufferHandle oldVideo = target.video;
        const std::weak_ptr<MediaStreamDesc> oldStream = target.stream;

        target = std::move(source);
        EXPECT_EQ(target.audio.Get(), audio);
        EXPECT_EQ(target.video.Get(), video);
        EXPECT_EQ(target.stream.get(), stream);
        EXPECT_FALSE(source.audio);
        EXPECT_FALSE(source.video);
        EXPECT_EQ(source.stream, nullptr);
        // Only our own handles keep the previous content alive.
        EXPECT_EQ(oldAudio.UseCount(), 1);
        EXPECT_EQ(oldVideo.UseCount(), 1);
        EXPECT_TRUE(oldStream.expired());
    }
}

TEST(MediaBuffer, HoldsTheLibraryTablesEvenWhenEmpty)
{
    SKIP_WHILE_TABLES_ARE_HELD();
    ASSERT_FALSE(media::AreStaticTablesBuilt());
    {
        auto buffer = std::make_unique<MediaBuffer>();
        EXPECT_TRUE(media::AreStaticTablesBuilt());
        const MediaBuffer moved(std::move(*buffer));
        buffer.reset();
        // The moved-to buffer took its own references.
        EXPECT_TRUE(media::AreStaticTablesBuilt());
    }
    EXPECT_FALSE(media::AreStaticTablesBuilt());
}

TEST(MediaBuffer, BuiltInPlaceHoldsTheLibraryTables)
{
    SKIP_WHILE_TABLES_ARE_HELD();
    ASSERT_FALSE(media::AreStaticTablesBuilt());
    {
        const MediaBuffer buffer([] { return AudioBufferHandle(); }, nullptr);
        EXPECT_TRUE(media::AreStaticTablesBuilt());
    }
    EXPECT_FALSE(media::AreStaticTablesBuilt());
}

// The video handle of a media buffer takes no table reference of its own
// (the audio handle holds the buffer's): every way of making and filling a
// buffer with video must still leave the tables built exactly while it
// lives, neither cleared under a video buffer nor kept after the last one.
TEST(MediaBuffer, BuffersWithVideoHoldTheTablesExactlyWhileTheyLive)
{
    SKIP_WHILE_TABLES_ARE_HELD();
    struct Way
    {
        const char* label;
        MediaBuffer (*make)();
    };
    const Way ways[] = {
        {"from handles", [] { return MediaBuffer({}, SomeVideo(), MediaStream(L"Video1")); }},
        {"video assigned", []
         {
             MediaBuffer b;
             b.video = SomeVideo();
             return b;
         }},
        {"copied", []
         {
             const MediaBuffer source({}, SomeVideo(), nullptr);
             return MediaBuffer(source);
         }},
        {"moved", []
         {
             MediaBuffer source({}, SomeVideo(), nullptr);
             return MediaBuffer(std::move(source));
         }},
        {"copy-assigned", []
         {
             const MediaBuffer source({}, SomeVideo(), nullptr);
             MediaBuffer b;
             b = source;
             return b;
         }},
        {"move-assigned", []
         {
             MediaBuffer source({}, SomeVideo(), nullptr);
             MediaBuffer b(SomeAudio(), {}, nullptr);
             b = std::move(source);
             return b;
         }},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.label);
        ASSERT_FALSE(media::AreStaticTablesBuilt());
        {
            const MediaBuffer buffer = way.make();
            ASSERT_TRUE(buffer.video);
            EXPECT_EQ(buffer.video.UseCount(), 1);
            EXPECT_TRUE(media::AreStaticTablesBuilt());
        }
        EXPECT_FALSE(media::AreStaticTablesBuilt());
    }
}

// A video handle made from a media buffer's is an ordinary handle: it holds
// the tables by itself once the media buffer is gone, and lets go of them.
TEST(MediaBuffer, VideoTakenOutHoldsTheTablesOnItsOwn)
{
    SKIP_WHILE_TABLES_ARE_HELD();
    struct Way
    {
        const char* label;
        void (*take)(MediaBuffer& from, std::optional<VideoBufferHandle>& to);
    };
    const Way ways[] = {
        {"copy-constructed", [](MediaBuffer& from, std::optional<VideoBufferHandle>& to) { to.emplace(from.video); }},
        {"move-constructed",
         [](MediaBuffer& from, std::optional<VideoBufferHandle>& to) { to.emplace(std::move(from.video)); }},
        {"copy-assigned", [](MediaBuffer& from, std::optional<VideoBufferHandle>& to) { to.emplace() = from.video; }},
        {"move-assigned",
         [](MediaBuffer& from, std::optional<VideoBufferHandle>& to) { to.emplace() = std::move(from.video); }},
    };
    for (const Way& way : ways)
    {
        SCOPED_TRACE(way.label);
        ASSERT_FALSE(media::AreStaticTablesBuilt());
        std::optional<VideoBufferHandle> taken;
        {
            MediaBuffer buffer({}, SomeVideo(), nullptr);
            way.take(buffer, taken);
        }
        ASSERT_TRUE(taken.has_value());
        EXPECT_TRUE(*taken);
        EXPECT_TRUE(media::AreStaticTablesBuilt());
        taken.reset();
        EXPECT_FALSE(media::AreStaticTablesBuilt());
    }
}

TEST(MediaBuffer, PreloadersWorkerLivesWithTheTables)
{
    SKIP_WHILE_TABLES_ARE_HELD();
    ASSERT_FALSE(media::AreStaticTablesBuilt());
    EXPECT_EQ(media::impl::GetPreloadersBackgroundWorker(), nullptr);
    {
        const media::impl::LibraryInitTerm tables;
        os::BackgroundWorker* const worker = media::impl::GetPreloadersBackgroundWorker();
        ASSERT_NE(worker, nullptr);
        {
            // More references reuse the worker.
            const media::impl::LibraryInitTerm more;
            EXPECT_EQ(media::impl::GetPreloadersBackgroundWorker(), worker);
        }
        EXPECT_EQ(media::impl::GetPreloadersBackgroundWorker(), worker);
        // Nothing starts it; clearing the tables stops it even when something
        // did (the release below would hang or leak a thread otherwise).
        EXPECT_FALSE(worker->IsStarted());
        worker->Start(1);
        EXPECT_TRUE(worker->IsStarted());
    }
    EXPECT_FALSE(media::AreStaticTablesBuilt());
    EXPECT_EQ(media::impl::GetPreloadersBackgroundWorker(), nullptr);

    // Built again, the tables make a fresh, idle worker.
    const media::impl::LibraryInitTerm again;
    ASSERT_NE(media::impl::GetPreloadersBackgroundWorker(), nullptr);
    EXPECT_FALSE(media::impl::GetPreloadersBackgroundWorker()->IsStarted());
}
} // namespace
