/*
 * Checks a ring of float samples through its public calls. Each test writes ascending values with
 * Seq, so a lost, repeated or reordered sample shows up as a mismatch. Contents copies out what
 * the ring holds without consuming it, and DropFront is what removes samples. The tests fix
 * clipping, growth, trimming and a long alternation of writes and takes.
 */
#include "stretch_buf/SampleRingBuffer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace
{
using media::SampleRingBuffer;

std::vector<float> Seq(float first, std::size_t n)
{
    std::vector<float> v(n);
    std::iota(v.begin(), v.end(), first);
    return v;
}

// Read leaves the count unchanged, so a test can call this between steps without disturbing the
// ring.
std::vector<float> Contents(const SampleRingBuffer& ring)
{
    std::vector<float> out(ring.GetCount());
    EXPECT_EQ(ring.Read(out.data(), 0, out.size()), out.size());
    return out;
}

TEST(SampleRingBuffer, ReadsWithOffsetAndClipping)
{
    SampleRingBuffer ring;
    float out[8] = {};
    EXPECT_EQ(ring.Read(out, 0, 4), 0u);
    ring.Write(Seq(1, 5).data(), 5);
    EXPECT_EQ(ring.Read(out, 5, 1), 0u); // offset equal to count
    // Five samples are held and two are skipped, so a request for ten is clipped to three; out has
    // room for eight.
    EXPECT_EQ(ring.Read(out, 2, 10), 3u);
    EXPECT_EQ(std::vector<float>(out, out + 3), (std::vector<float>{3, 4, 5}));
    EXPECT_EQ(ring.Read(out, 1, 0), 0u);
    EXPECT_EQ(ring.Read(nullptr, 0, 1), 0u);
    EXPECT_EQ(ring.GetCount(), 5u);
    // A null source is ignored whatever the length, and so is a zero length.
    ring.Write(nullptr, 3);
    ring.Write(out, 0);
    EXPECT_EQ(ring.GetCount(), 5u);
}

TEST(SampleRingBuffer, GrowsOnlyWhenFullAndKeepsOrder)
{
    SampleRingBuffer ring;
    ring.Write(Seq(0, 8).data(), 8);
    EXPECT_EQ(ring.GetCapacity(), 8u);
    // Five samples stay and the read position is still 0, which leaves 8 - 5 = 3 places free at
    // the same capacity.
    ring.DropFront(3);
    EXPECT_EQ(ring.GetReadPos(), 0u);
    EXPECT_EQ(ring.GetCapacity(), 8u);
    // Room for three more without growing.
    ring.Write(Seq(8, 3).data(), 3);
    EXPECT_EQ(ring.GetCapacity(), 8u);
    EXPECT_EQ(Contents(ring), Seq(3, 8));
    // A full ring grows to exactly what it must hold.
    ring.Write(Seq(11, 4).data(), 4);
    EXPECT_EQ(ring.GetCapacity(), 12u);
    EXPECT_EQ(Contents(ring), Seq(3, 12));
}

TEST(SampleRingBuffer, ReserveNeverShrinksAndKeepsPositions)
{
    SampleRingBuffer ring;
    ring.Reserve(4);
    EXPECT_EQ(ring.GetCapacity(), 4u);
    ring.Write(Seq(0, 4).data(), 4);
    ring.DropFront(1);
    ring.Reserve(2);
    EXPECT_EQ(ring.GetCapacity(), 4u);
    // Growing with three samples held must carry them over in order; the seven written next fill
    // the ten places exactly.
    ring.Reserve(10);
    EXPECT_EQ(ring.GetCapacity(), 10u);
    EXPECT_EQ(ring.GetReadPos(), 0u);
    EXPECT_EQ(Contents(ring), Seq(1, 3));
    ring.Write(Seq(4, 7).data(), 7);
    EXPECT_EQ(ring.GetCapacity(), 10u);
    EXPECT_EQ(Contents(ring), Seq(1, 10));
}

TEST(SampleRingBuffer, FrontGivesOneRunAndDropFrontTrims)
{
    SampleRingBuffer ring;
    ring.Write(Seq(14, 8).data(), 8);
    const float* front = ring.Front(8);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(std::vector<float>(front, front + 8), Seq(14, 8));
    front = ring.Front(3);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(std::vector<float>(front, front + 3), Seq(14, 3));
    // Asking for more than is held gives null, not a shorter run, so callers compare with GetCount
    // first.
    EXPECT_EQ(ring.Front(9), nullptr);
    EXPECT_EQ(ring.Front(0), nullptr);

    ring.DropFront(3);
    EXPECT_EQ(Contents(ring), Seq(17, 5));
    ring.DropFront(0);
    EXPECT_EQ(ring.GetCount(), 5u);
    ring.DropFront(100); // more than it holds
    EXPECT_EQ(ring.GetCount(), 0u);
    EXPECT_EQ(ring.Front(1), nullptr);
    ring.DropFront(1);
    EXPECT_EQ(ring.GetCount(), 0u);

    ring.Write(Seq(1, 2).data(), 2);
    ring.Clear();
    EXPECT_EQ(ring.GetCount(), 0u);
    EXPECT_EQ(ring.GetReadPos(), 0u);
    ring.Write(Seq(5, 3).data(), 3);
    EXPECT_EQ(Contents(ring), Seq(5, 3));
}

TEST(SampleRingBuffer, ProducerAndConsumerOfInterleavedFrames)
{
    // Two channels: frames of two samples, written three frames at a time and
    // taken one to three frames at a time.
    SampleRingBuffer ring;
    std::vector<float> produced;
    std::vector<float> consumed;
    float next = 0;
    for (int round = 0; round < 20; ++round)
    {
        const std::vector<float> block = Seq(next, 6);
        next += 6;
        produced.insert(produced.end(), block.begin(), block.end());
        ring.Write(block.data(), block.size());
        // Takes cycle through 2, 4 and 6 samples while each round writes 6, so a backlog builds
        // up: 120 written, 78 taken, 42 left for the final read.
        const std::uint64_t take = static_cast<std::uint64_t>(round % 3 + 1) * 2;
        if (ring.GetCount() >= take)
        {
            // The samples are copied out before DropFront, which may move or release the run that
            // front points to.
            const float* front = ring.Front(take);
            consumed.insert(consumed.end(), front, front + take);
            ring.DropFront(take);
        }
    }
    const std::vector<float> rest = Contents(ring);
    consumed.insert(consumed.end(), rest.begin(), rest.end());
    EXPECT_EQ(consumed, produced);
}
} // namespace
