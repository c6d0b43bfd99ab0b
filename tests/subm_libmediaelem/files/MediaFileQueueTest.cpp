// The media file's queue against an ordered multimap (the order the queue
// must keep: by key, equal keys in arrival order) over scripts of pushes and
// pops that wrap its ring around and make it grow while wrapped; clearing
// lets go of the queued audio, and a slot handed out keeps only what the
// taker left.

#include "files/MediaFileQueue.h"

#include "buffers/AudioBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
using media::MediaFileQueue;

// One step of a script: push an element with this key, or (kQueuePop) hand
// out the head.
constexpr int64_t kQueuePop = INT64_MIN;

TEST(MediaFileQueueTest, HandsOutByKeyAndEqualKeysInArrivalOrder)
{
    struct Script
    {
        const char* label;
        std::vector<int64_t> steps;
    };
    const int64_t P = kQueuePop;
    const Script scripts[] = {
        {"one stream, a block at a time", {0, P, 10, P, 20, P, 30, P}},
        {"equal keys", {5, 5, 5, P, 5, P, P, P}},
        {"late arrival goes forward", {10, 20, 30, 15, 5, P, P, P, P, P}},
        {"equal keys behind earlier ones", {7, 3, 7, 3, 7, P, P, P, P, P}},
        // Pops move the head around the ring; the pushes after them fill it
        // while it wraps and make it grow with elements on both ends.
        {"wrapped ring grows", {1, 2, P, P, 3, 4, 5, P, 6, 7, 8, 9, 2, 10, 11, P, P, P, P, P, P, P, P, P, P}},
        {"empty pops", {P, 4, P, P, 2, P}},
    };
    for (const Script& script : scripts)
    {
        SCOPED_TRACE(script.label);
        MediaFileQueue queue;
        std::multimap<int64_t, uint64_t> model;
        uint64_t arrival = 0;
        for (int64_t step : script.steps)
        {
            if (step == kQueuePop)
            {
                ASSERT_EQ(queue.Empty(), model.empty());
                if (model.empty())
                {
                    queue.Pop(); // nothing to hand out: nothing changes
                    continue;
                }
                EXPECT_EQ(queue.Head().key, model.begin()->first);
                EXPECT_EQ(queue.Head().index, model.begin()->second);
                queue.Pop();
                model.erase(model.begin());
            }
            else
            {
                MediaFileQueue::Elem& elem = queue.Free();
                elem.key = step;
                elem.index = arrival;
                queue.Push();
                model.emplace_hint(model.upper_bound(step), step, arrival);
                ++arrival;
            }
            ASSERT_EQ(queue.Size(), model.size());
        }
    }
}

TEST(MediaFileQueueTest, ClearingLetsGoOfTheQueuedContentAndKeepsNothing)
{
    const auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM16Fixed, 48000, 2);
    std::vector<media::AudioBufferHandle> blocks;
    MediaFileQueue queue;
    // Three queued, one handed out and taken (as the media file takes it).
    for (int i = 0; i < 4; ++i)
    {
        blocks.push_back(media::AudioBufferHandle::Allocate(format, 16));
        ASSERT_TRUE(blocks.back());
        MediaFileQueue::Elem& elem = queue.Free();
        elem.buffer.audio = blocks.back();
        elem.key = i;
        queue.Push();
    }
    media::MediaBuffer taken;
    taken.TakeContentOf(queue.Head().buffer);
    queue.Pop();
    EXPECT_EQ(taken.audio.Get(), blocks[0].Get());
    EXPECT_EQ(blocks[0].UseCount(), 2); // the caller's and the one taken
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(blocks[static_cast<size_t>(i)].UseCount(), 2); // queued

    queue.Clear();
    EXPECT_TRUE(queue.Empty());
    EXPECT_EQ(queue.Size(), 0u);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(blocks[static_cast<size_t>(i)].UseCount(), 1);
    // The free slot is one of the old ones, holding no content.
    EXPECT_TRUE(queue.Free().buffer.IsEmpty());
}
} // namespace
