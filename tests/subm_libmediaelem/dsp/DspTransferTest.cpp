// Transfers between a block and separate channel arrays: both directions,
// interleaved and planar blocks, null entries, block and channel offsets,
// 1 to 40 channels, every type pair. The planar block at a non-zero offset
// starts at that element and holds C planes of count samples; the buffers
// are exactly that large, so a plane written past the block is caught.

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "DspReference.h"
#include "dsp/ChannelTransfer.h"

namespace
{
using namespace dsptest;

// One drawn transfer. The two type pointers refer to entries of kTypes and own nothing.
struct TransferCase
{
    bool write;  // block from arrays
    bool planar; // block layout
    const RefType* block;
    const RefType* channel;
    // Counts whole frames in an interleaved block but single samples in a planar one, so the same
    // number skips C times as much when interleaved.
    std::uint64_t blockOffset;
    std::uint64_t channelOffset;
    std::uint64_t count;
    std::uint32_t C;
};

// Smallest block that holds the transfer, in samples. For offset 4, count 3 and C 2 that is 4 + 2
// * 3 = 10 when planar and (4 + 3) * 2 = 14 when interleaved.
std::uint64_t BlockSamples(const TransferCase& c)
{
    return c.planar ? c.blockOffset + c.C * c.count : (c.blockOffset + c.count) * c.C;
}

// Must stay in step with BlockSamples: the last frame of the last channel is the last sample of
// the block. With offset 4, count 3 and C 2, channel 1 of frame 2 is sample 4 + 3 + 2 = 9 when
// planar and (4 + 2) * 2 + 1 = 13 when interleaved.
std::uint64_t BlockIndex(const TransferCase& c, std::uint32_t i, std::uint64_t f)
{
    return c.planar ? c.blockOffset + i * c.count + f : (c.blockOffset + f) * c.C + i;
}

// Picks one of the four library functions from the two flags. The destination comes first in each
// of them, so block and channels swap places between writers and readers.
bool Call(const TransferCase& c, void* block, void* const* channels)
{
    const RefType& b = *c.block;
    const RefType& ch = *c.channel;
    if (c.write && c.planar)
        return dsp::WriteSamplesPlanar(block, b.bits, b.isFloat, c.blockOffset, channels, ch.bits, ch.isFloat,
                                       c.channelOffset, c.count, c.C);
    if (c.write)
        return dsp::WriteSamplesInterleaved(block, b.bits, b.isFloat, c.blockOffset, channels, ch.bits, ch.isFloat,
                                            c.channelOffset, c.count, c.C);
    if (c.planar)
        return dsp::ReadSamplesPlanar(channels, ch.bits, ch.isFloat, c.channelOffset, block, b.bits, b.isFloat,
                                      c.blockOffset, c.count, c.C);
    return dsp::ReadSamplesInterleaved(channels, ch.bits, ch.isFloat, c.channelOffset, block, b.bits, b.isFloat,
                                       c.blockOffset, c.count, c.C);
}

TEST(DspTransfer, RandomTransfersMatchTheModel)
{
    std::mt19937 rng(9001);
    // Both bounds are inclusive. The seed is fixed, but the standard leaves the distribution's
    // algorithm open, so another standard library may draw other cases from it.
    auto pick = [&](std::uint64_t lo, std::uint64_t hi) {
        return std::uniform_int_distribution<std::uint64_t>(lo, hi)(rng);
    };
    for (int n = 0; n < 5000; ++n)
    {
        // Braced initialisers are evaluated from left to right, so the draws follow the member
        // order. The special cases for 0 make zero offsets far more frequent than an even draw
        // would.
        TransferCase c{pick(0, 1) == 1,
               pick(0, 1) == 1,
               &kTypes[pick(0, 5)],
               &kTypes[pick(0, 5)],
               pick(0, 2) == 0 ? 0 : pick(0, 40),
               pick(0, 1) == 0 ? 0 : pick(0, 5),
               pick(0, 20),
               static_cast<std::uint32_t>(pick(1, 40))};
        ExactBuffer block(BlockSamples(c) * c.block->bytes);
        std::vector<std::unique_ptr<ExactBuffer>> arrays(c.C);
        std::vector<void*> pointers(c.C, nullptr);
        for (std::uint32_t i = 0; i < c.C; ++i)
        {
            if (pick(0, 4) == 0)
                continue; // no array for this channel
            // The array also holds the channelOffset samples in front of the transfer; they are
            // compared afterwards and so must survive a read.
            arrays[i] = std::make_unique<ExactBuffer>((c.channelOffset + c.count) * c.channel->bytes);
            pointers[i] = arrays[i]->data();
        }
        // Random contents everywhere, then the expected state.
        for (auto& b : block.bytes)
            b = static_cast<std::uint8_t>(rng());
        for (auto& a : arrays)
            if (a)
                FillRandom(*c.channel, a->data(), c.channelOffset + c.count, rng);
        // In a read the block is the source and gets values of its sample type. In a write its raw
        // bytes serve only as the state that untouched samples must keep.
        if (!c.write)
            FillRandom(*c.block, block.data(), BlockSamples(c), rng);
        // Taken after all filling and before the call. A read never changes this copy and a write
        // never changes expectedArrays, so the final comparisons also prove that the source was
        // left alone.
        std::vector<std::uint8_t> expectedBlock = block.bytes;
        std::vector<std::vector<std::uint8_t>> expectedArrays(c.C);
        for (std::uint32_t i = 0; i < c.C; ++i)
        {
            if (!arrays[i])
                continue;
            expectedArrays[i] = arrays[i]->bytes;
            for (std::uint64_t f = 0; f < c.count; ++f)
            {
                // In a read this pointer is not used: the source sample comes from the block
                // itself, which the library has not touched yet.
                std::uint8_t* blockSample = &expectedBlock[BlockIndex(c, i, f) * c.block->bytes];
                std::uint8_t* arraySample = &expectedArrays[i][(c.channelOffset + f) * c.channel->bytes];
                if (c.write)
                    RefConvert(*c.block, blockSample, *c.channel, arraySample);
                else
                    RefConvert(*c.channel, arraySample, *c.block, &block.bytes[BlockIndex(c, i, f) * c.block->bytes]);
            }
        }

        ASSERT_TRUE(Call(c, block.data(), pointers.data()));
        const std::string what = std::string(c.write ? "write " : "read ") + (c.planar ? "planar " : "interleaved ") +
                                 PairName(*c.block, *c.channel) + " C " + std::to_string(c.C) + " count " +
                                 std::to_string(c.count) + " block offset " + std::to_string(c.blockOffset);
        ASSERT_EQ(block.bytes, expectedBlock) << what;
        for (std::uint32_t i = 0; i < c.C; ++i)
        {
            if (arrays[i])
            {
                ASSERT_EQ(arrays[i]->bytes, expectedArrays[i]) << what << " channel " << i;
            }
        }
    }
}

TEST(DspTransfer, PlanarBlockAtAnOffsetKeepsEveryChannelInItsOwnPlane)
{
    // Two channels of three frames written at block offset 4 (past one whole
    // plane length): both planes land after the offset, none is dropped and
    // nothing before the offset changes.
    const std::int16_t a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
    const void* arrays[2] = {a, b};
    // Four leading samples to be preserved, then two planes of three; -7 occurs in neither source
    // array.
    std::vector<std::int16_t> block(4 + 2 * 3, -7);
    EXPECT_TRUE(dsp::WriteSamplesPlanar(block.data(), 16, false, 4, arrays, 16, false, 0, 3, 2));
    EXPECT_EQ(block, (std::vector<std::int16_t>{-7, -7, -7, -7, 1, 2, 3, 4, 5, 6}));

    std::vector<float> x(3), y(3);
    void* out[2] = {x.data(), y.data()};
    // The second plane starts at 4 + 1 * 3 = 7, so y receives 4, 5 and 6. Dividing by 32768, a
    // power of two, is exact in float, which allows the comparison for equality.
    EXPECT_TRUE(dsp::ReadSamplesPlanar(out, 32, true, 0, block.data(), 16, false, 4, 3, 2));
    EXPECT_EQ(y, (std::vector<float>{4 / 32768.0f, 5 / 32768.0f, 6 / 32768.0f}));
}

TEST(DspTransfer, DocumentedExamples)
{
    const std::int16_t a[3] = {1, 2, 3}, b[3] = {4, 5, 6};
    const void* arrays[2] = {a, b};
    std::vector<std::int16_t> inter(6);
    EXPECT_TRUE(dsp::WriteSamplesInterleaved(inter.data(), 16, false, 0, arrays, 16, false, 0, 3, 2));
    EXPECT_EQ(inter, (std::vector<std::int16_t>{1, 4, 2, 5, 3, 6}));

    std::vector<std::int16_t> four(8, 9);
    // The block offset counts frames here: 1 frame of two channels leaves the first two samples at
    // 9.
    EXPECT_TRUE(dsp::WriteSamplesInterleaved(four.data(), 16, false, 1, arrays, 16, false, 0, 3, 2));
    EXPECT_EQ(four, (std::vector<std::int16_t>{9, 9, 1, 4, 2, 5, 3, 6}));

    const void* withNull[2] = {a, nullptr};
    std::vector<std::int16_t> partial(6, 9);
    // A null entry leaves its channel's samples as they were, here 9, rather than clearing them.
    EXPECT_TRUE(dsp::WriteSamplesInterleaved(partial.data(), 16, false, 0, withNull, 16, false, 0, 3, 2));
    EXPECT_EQ(partial, (std::vector<std::int16_t>{1, 9, 2, 9, 3, 9}));

    std::vector<std::int16_t> mono(2);
    // Channel offset 1 starts at a[1], and with one channel the second array is not used.
    EXPECT_TRUE(dsp::WriteSamplesInterleaved(mono.data(), 16, false, 0, arrays, 16, false, 1, 2, 1));
    EXPECT_EQ(mono, (std::vector<std::int16_t>{2, 3}));

    std::vector<float> x(3), y(3);
    void* out[2] = {x.data(), y.data()};
    // Reads back the block filled by the first write of this test, so that write has to come
    // first.
    EXPECT_TRUE(dsp::ReadSamplesInterleaved(out, 32, true, 0, inter.data(), 16, false, 0, 3, 2));
    EXPECT_EQ(x, (std::vector<float>{1 / 32768.0f, 2 / 32768.0f, 3 / 32768.0f}));
    EXPECT_EQ(y, (std::vector<float>{4 / 32768.0f, 5 / 32768.0f, 6 / 32768.0f}));

    std::vector<std::int16_t> planar(6);
    EXPECT_TRUE(dsp::WriteSamplesPlanar(planar.data(), 16, false, 0, arrays, 16, false, 0, 3, 2));
    EXPECT_EQ(planar, (std::vector<std::int16_t>{1, 2, 3, 4, 5, 6}));
}

// An unsupported type is refused with false only when it is the destination. As the source it
// yields true, yet nothing is written.
TEST(DspTransfer, TypeRefusals)
{
    const std::int16_t a[2] = {1, 2};
    const void* arrays[1] = {a};
    std::int16_t target[2] = {9, 9};
    void* out[1] = {target};
    for (const RefType& bad : kBadTypes)
    {
        // Channel type is the destination of a reader.
        EXPECT_FALSE(dsp::ReadSamplesInterleaved(out, bad.bits, bad.isFloat, 0, a, 16, false, 0, 2, 1));
        EXPECT_FALSE(dsp::ReadSamplesPlanar(out, bad.bits, bad.isFloat, 0, a, 16, false, 0, 2, 1));
        EXPECT_TRUE(dsp::ReadSamplesInterleaved(out, 16, false, 0, a, bad.bits, bad.isFloat, 0, 2, 1));
        EXPECT_TRUE(dsp::ReadSamplesPlanar(out, 16, false, 0, a, bad.bits, bad.isFloat, 0, 2, 1));
        // Block type is the destination of a writer.
        EXPECT_FALSE(dsp::WriteSamplesInterleaved(target, bad.bits, bad.isFloat, 0, arrays, 16, false, 0, 2, 1));
        EXPECT_FALSE(dsp::WriteSamplesPlanar(target, bad.bits, bad.isFloat, 0, arrays, 16, false, 0, 2, 1));
        EXPECT_TRUE(dsp::WriteSamplesInterleaved(target, 16, false, 0, arrays, bad.bits, bad.isFloat, 0, 2, 1));
        EXPECT_TRUE(dsp::WriteSamplesPlanar(target, 16, false, 0, arrays, bad.bits, bad.isFloat, 0, 2, 1));
        // The readers' output array and the writers' block are the same target, so these two
        // checks cover all eight calls of the pass.
        EXPECT_EQ(target[0], 9);
        EXPECT_EQ(target[1], 9);
    }
    // Null arrays and blocks write nothing and succeed.
    EXPECT_TRUE(dsp::ReadSamplesInterleaved(nullptr, 16, false, 0, a, 16, false, 0, 2, 1));
    EXPECT_TRUE(dsp::WriteSamplesInterleaved(nullptr, 16, false, 0, arrays, 16, false, 0, 2, 1));
    // Here the whole channel list is null, not just an entry, and the target must still keep its
    // 9.
    EXPECT_TRUE(dsp::WriteSamplesPlanar(target, 16, false, 0, nullptr, 16, false, 0, 2, 1));
    EXPECT_TRUE(dsp::ReadSamplesPlanar(out, 16, false, 0, nullptr, 16, false, 0, 2, 1));
    EXPECT_EQ(target[0], 9);
}
} // namespace
