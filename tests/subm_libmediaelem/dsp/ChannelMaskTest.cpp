/*
 * Tests the mask-driven channel copies: selection packs the channels whose mask bits are set,
 * insertion spreads a packed block back over them, and both convert the sample type on the way.
 * The two large tests build the expected bytes with the masktest reference before the call and
 * compare whole blocks after it. The round trip feeds one direction into the other, so it needs no
 * reference. Smaller tests pin known values, the answers for unsupported types, and the agreement
 * of directly called kernels with their dispatchers.
 */
#include "dsp/ChannelMaskInsert.h"
#include "dsp/ChannelMaskSelect.h"

#include "MaskTestReference.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstring>
#include <random>
#include <vector>

namespace
{
using masktest::AllTypes;
using masktest::Block;
using masktest::SampleType;

using MaskFn = bool (*)(void*, int32_t, bool, const void*, uint64_t, uint32_t, uint32_t, int32_t, bool);

// Pairs a select with the insert that undoes it. The two flags must describe what the function
// pointers really do, since the reference turns them into sample positions.
struct LayoutCase
{
    const char* name;
    bool multiPlanar;  // layout of the N-channel side
    bool packedPlanar; // layout of the K-channel side
    // Both pointers take the destination's bits and float flag right after the destination, but
    // the source's only at the end. Integers and booleans convert silently, so types passed in the
    // wrong order still compile.
    MaskFn select;     // N-channel source into the packed destination
    MaskFn insert;     // packed source into the N-channel destination
};

// The dispatcher names mention just the planar side, so the word changes between directions: a
// planar packed block is ToPlanar when selecting and FromPlanar when inserting. Rows two and three
// must not be crossed.
const std::array<LayoutCase, 4> kLayouts = {{
    {"interleaved/interleaved", false, false, dsp::SelectChannels, dsp::InsertChannels},
    {"interleaved/planar", false, true, dsp::SelectChannelsToPlanar, dsp::InsertChannelsFromPlanar},
    {"planar/interleaved", true, false, dsp::SelectChannelsFromPlanar, dsp::InsertChannelsToPlanar},
    {"planar/planar", true, true, dsp::SelectChannelsPlanar, dsp::InsertChannelsPlanar},
}};

// The counts run past 32 because the mask has 32 bits: they cover the empty frame, the widths a
// mask can describe in full, and some it cannot.
std::vector<uint32_t> ChannelCounts()
{
    std::vector<uint32_t> counts;
    for (uint32_t n = 0; n <= 40; ++n)
        counts.push_back(n);
    return counts;
}

// Every selection dispatcher against the reference: each selected channel of
// the source lands, converted by the value rules, in its packed position,
// nothing else is written, and the memory around both blocks is untouched.
TEST(DspMaskSelect, MatchesReferenceForEveryLayoutTypeAndMask)
{
    // The fixed seed repeats the same cases on each run, so a failure can be reproduced. An extra
    // draw in the loop shifts the data of the cases after it.
    std::mt19937 rng(20240611);
    for (const LayoutCase& layout : kLayouts)
        for (const SampleType& d : AllTypes())
            for (const SampleType& s : AllTypes())
                for (uint32_t n : ChannelCounts())
                    for (uint32_t mask : masktest::MasksFor(n, rng))
                    {
                        const uint64_t count = rng() % 6 == 0 ? 0 : 1 + rng() % 9;
                        // The offsets, 0 to 23 bytes, are drawn separately, so the two blocks need
                        // not share an alignment.
                        const size_t srcOffset = rng() % 24;
                        const size_t dstOffset = rng() % 24;
                        // sel[j] is the channel that packed position j stands for: n = 3 with mask
                        // 5 gives channels 0 and 2, so k is 2.
                        const std::vector<uint32_t> sel = masktest::Selected(n, mask);
                        const size_t k = sel.size();
                        // With nothing to select the destination still gets room
                        // for every channel so that a stray write shows up.
                        const size_t dstChannels = k > 0 ? k : std::min<size_t>(n, 32);
                        Block src(count * n * s.bytes, srcOffset);
                        Block dst(count * dstChannels * d.bytes, dstOffset);
                        masktest::FillRandom(s, src.Data(), count * n, rng);
                        masktest::FillRandom(d, dst.Data(), count * dstChannels, rng);
                        const std::vector<uint8_t> srcBefore = src.Copy();
                        // The expectation starts from the destination's random bytes, so positions
                        // the loop below does not reach must come out unchanged.
                        std::vector<uint8_t> expected = dst.Copy();
                        for (size_t j = 0; j < k; ++j)
                            for (uint64_t f = 0; f < count; ++f)
                                masktest::Convert(
                                    d, s,
                                    srcBefore.data() +
                                        masktest::Index(layout.multiPlanar, count, n, f, sel[j]) * s.bytes,
                                    expected.data() +
                                        masktest::Index(layout.packedPlanar, count, static_cast<uint32_t>(k), f,
                                                        static_cast<uint32_t>(j)) *
                                            d.bytes);

                        // k is not passed: the function has to derive the width of the packed side
                        // from n and the mask.
                        const bool ok =
                            layout.select(dst.Data(), d.bits, d.isFloat, src.Data(), count, n, mask, s.bits, s.isFloat);

                        SCOPED_TRACE(std::string(layout.name) + ": " +
                                     masktest::Describe(d, s, count, n, mask, dstOffset));
                        ASSERT_TRUE(ok);
                        ASSERT_EQ(dst.Copy(), expected);
                        ASSERT_EQ(src.Copy(), srcBefore);
                        ASSERT_TRUE(dst.PrefixIntact());
                        ASSERT_TRUE(src.PrefixIntact());
                    }
}

// Every insertion dispatcher against the reference: packed channel j goes to
// the j-th selected channel; the unselected channels keep their contents.
TEST(DspMaskInsert, MatchesReferenceForEveryLayoutTypeAndMask)
{
    std::mt19937 rng(77031);
    for (const LayoutCase& layout : kLayouts)
        for (const SampleType& d : AllTypes())
            for (const SampleType& s : AllTypes())
                for (uint32_t n : ChannelCounts())
                    for (uint32_t mask : masktest::MasksFor(n, rng))
                    {
                        const uint64_t count = rng() % 6 == 0 ? 0 : 1 + rng() % 9;
                        const size_t srcOffset = rng() % 24;
                        const size_t dstOffset = rng() % 24;
                        const std::vector<uint32_t> sel = masktest::Selected(n, mask);
                        const size_t k = sel.size();
                        // The sizes swap sides against selection: k channels in the source, n in
                        // the destination. With an empty selection the source has no samples, and
                        // the call must still return true.
                        Block src(count * k * s.bytes, srcOffset);
                        Block dst(count * n * d.bytes, dstOffset);
                        masktest::FillRandom(s, src.Data(), count * k, rng);
                        masktest::FillRandom(d, dst.Data(), count * n, rng);
                        const std::vector<uint8_t> srcBefore = src.Copy();
                        std::vector<uint8_t> expected = dst.Copy();
                        // The packed side is indexed with width k and position j, the other with
                        // width n and channel sel[j]. Mixing them up would go unnoticed when the
                        // mask selects all channels, as k equals n there.
                        for (size_t j = 0; j < k; ++j)
                            for (uint64_t f = 0; f < count; ++f)
                                masktest::Convert(
                                    d, s,
                                    srcBefore.data() + masktest::Index(layout.packedPlanar, count,
                                                                       static_cast<uint32_t>(k), f,
                                                                       static_cast<uint32_t>(j)) *
                                                           s.bytes,
                                    expected.data() +
                                        masktest::Index(layout.multiPlanar, count, n, f, sel[j]) * d.bytes);

                        const bool ok =
                            layout.insert(dst.Data(), d.bits, d.isFloat, src.Data(), count, n, mask, s.bits, s.isFloat);

                        SCOPED_TRACE(std::string(layout.name) + ": " +
                                     masktest::Describe(d, s, count, n, mask, dstOffset));
                        ASSERT_TRUE(ok);
                        ASSERT_EQ(dst.Copy(), expected);
                        ASSERT_EQ(src.Copy(), srcBefore);
                        ASSERT_TRUE(dst.PrefixIntact());
                        ASSERT_TRUE(src.PrefixIntact());
                    }
}

// Selecting channels and inserting them back restores them exactly when the
// packed type holds every value of the block's type: the same type, or a
// wider one that the narrowing rule maps back without loss.
TEST(DspMaskRoundTrip, SelectThenInsertRestoresTheBlock)
{
    // Samples go from block to packed and back without loss, so packed may be wider than block but
    // not narrower.
    struct TypePair
    {
        SampleType block;
        SampleType packed;
    };
    std::vector<TypePair> pairs;
    for (const SampleType& t : AllTypes())
        pairs.push_back({t, t});
    const auto& ty = AllTypes(); // u8, s16, s24, s32, f32, f64
    // These pairs are picked by position and depend on the order named above. s16 can pass through
    // f32, whose 24-bit significand holds any 16-bit value; s32 needs f64.
    pairs.push_back({ty[0], ty[1]});
    pairs.push_back({ty[1], ty[2]});
    pairs.push_back({ty[2], ty[3]});
    pairs.push_back({ty[1], ty[4]});
    pairs.push_back({ty[2], ty[5]});
    pairs.push_back({ty[3], ty[5]});
    pairs.push_back({ty[4], ty[5]});

    std::mt19937 rng(5150);
    for (const LayoutCase& layout : kLayouts)
        for (const TypePair& pair : pairs)
            for (uint32_t n = 1; n <= 40; ++n)
                for (uint32_t mask : masktest::MasksFor(n, rng))
                {
                    // There is at least one frame here, since an empty block would equal its
                    // original whatever the two calls did.
                    const uint64_t count = 1 + rng() % 9;
                    const size_t k = masktest::Selected(n, mask).size();
                    const size_t offset = rng() % 24;
                    Block block(count * n * pair.block.bytes, offset);
                    // Adding 11 modulo 24 keeps the two offsets different and of opposite parity:
                    // 20 for the block gives 7 for the packed side.
                    Block packed(count * k * pair.packed.bytes, (offset + 11) % 24);
                    masktest::FillRandom(pair.block, block.Data(), count * n, rng);
                    // Floats beyond full scale saturate in no direction here, so
                    // the block may hold any value of its type.
                    const std::vector<uint8_t> original = block.Copy();

                    SCOPED_TRACE(std::string(layout.name) + ": " +
                                 masktest::Describe(pair.packed, pair.block, count, n, mask, offset));
                    ASSERT_TRUE(layout.select(packed.Data(), pair.packed.bits, pair.packed.isFloat, block.Data(), count,
                                              n, mask, pair.block.bits, pair.block.isFloat));
                    // Scramble the selected channels so that an insertion
                    // which writes nothing cannot pass.
                    std::vector<uint8_t> scrambled = original;
                    // XOR with a nonzero constant changes each byte it meets, so no selected
                    // sample can look restored by chance. The other channels stay as they were and
                    // must still match after the insertion.
                    for (uint32_t c : masktest::Selected(n, mask))
                        for (uint64_t f = 0; f < count; ++f)
                            for (size_t b = 0; b < pair.block.bytes; ++b)
                                scrambled[masktest::Index(layout.multiPlanar, count, n, f, c) * pair.block.bytes + b] ^=
                                    0x5A;
                    block.Assign(scrambled);
                    ASSERT_TRUE(layout.insert(block.Data(), pair.block.bits, pair.block.isFloat, packed.Data(), count,
                                              n, mask, pair.packed.bits, pair.packed.isFloat));
                    ASSERT_EQ(block.Copy(), original);
                    ASSERT_TRUE(block.PrefixIntact());
                    ASSERT_TRUE(packed.PrefixIntact());
                }
}

// Worked examples with known values, one per direction and layout.
TEST(DspMaskSelect, SixteenBitFramesIntoFloat)
{
    // Mask 5 picks channels 0 and 2 of two three-channel frames: 100 and -32768, then 1 and 16384.
    // Each is divided by 32768, so 16384 becomes 0.5. The quotients are exact in float, which
    // allows comparing for equality.
    const int16_t src[6] = {100, 200, -32768, 1, 2, 16384};
    float inter[4] = {};
    float planar[4] = {};
    ASSERT_TRUE(dsp::SelectChannels(inter, 32, true, src, 2, 3, 5, 16, false));
    ASSERT_TRUE(dsp::SelectChannelsToPlanar(planar, 32, true, src, 2, 3, 5, 16, false));
    EXPECT_EQ(std::vector<float>(inter, inter + 4), (std::vector<float>{0.0030517578125f, -1.0f, 0.000030517578125f, 0.5f}));
    // Planar output groups by channel, so the second and third values trade places against the
    // interleaved result.
    EXPECT_EQ(std::vector<float>(planar, planar + 4),
              (std::vector<float>{0.0030517578125f, 0.000030517578125f, -1.0f, 0.5f}));
}

TEST(DspMaskInsert, EightBitChannelsIntoSixteenBitFrames)
{
    // Mask 6 picks channels 1 and 2. A byte is centred on 128 and scaled by 256: 0 gives -128 x
    // 256 = -32768, 255 gives 127 x 256 = 32512, and 64 gives -16384.
    const uint8_t src[4] = {0, 255, 128, 64};
    int16_t dst[6] = {7, 7, 7, -9, -9, -9};
    ASSERT_TRUE(dsp::InsertChannels(dst, 16, false, src, 2, 3, 6, 8, false));
    EXPECT_EQ(std::vector<int16_t>(dst, dst + 6), (std::vector<int16_t>{7, -32768, 32512, -9, 0, -16384}));
}

// The type checks of the dispatchers: an unknown destination type is
// refused, an unknown source type is accepted but writes nothing.
TEST(DspMaskSelect, UnsupportedTypesWriteNothing)
{
    struct Case
    {
        int32_t dstBits;
        bool dstFloat;
        int32_t srcBits;
        bool srcFloat;
        bool result;
    };
    // The first three rows have an unknown destination type and expect false; the last three have
    // an unknown source type and expect true. A true result is therefore no sign that samples were
    // written.
    const Case cases[] = {
        {64, false, 16, false, false}, {16, true, 16, false, false}, {12, false, 16, false, false},
        {16, false, 64, false, true},  {16, false, 8, true, true},   {16, false, 12, false, true},
    };
    for (const LayoutCase& layout : kLayouts)
        for (const Case& c : cases)
            for (uint32_t mask : {0x5u, 0x7u}) // a partial and a full selection of three channels
            {
                // 64 bytes hold two frames of three channels even at 8 bytes a sample, which takes
                // 48. The two fills differ, so a raw byte copy would show as well.
                std::vector<uint8_t> src(64, 0x11);
                std::vector<uint8_t> dst(64, 0xEE);
                SCOPED_TRACE(std::string(layout.name) + " dst " + std::to_string(c.dstBits) + " src " +
                             std::to_string(c.srcBits) + " mask " + std::to_string(mask));
                EXPECT_EQ(layout.select(dst.data(), c.dstBits, c.dstFloat, src.data(), 2, 3, mask, c.srcBits,
                                        c.srcFloat),
                          c.result);
                EXPECT_EQ(dst, std::vector<uint8_t>(64, 0xEE));
                EXPECT_EQ(layout.insert(dst.data(), c.dstBits, c.dstFloat, src.data(), 2, 3, mask, c.srcBits,
                                        c.srcFloat),
                          c.result);
                EXPECT_EQ(dst, std::vector<uint8_t>(64, 0xEE));
            }
}

// The planar kernels report an unknown source type themselves, on the
// partial walk and on the whole-block conversion alike; with no selected
// channel there is nothing to refuse.
TEST(DspMaskSelect, PlanarKernelsReportAnUnsupportedSourceType)
{
    std::vector<uint8_t> src(64, 0x11);
    std::vector<uint8_t> dst(64, 0xEE);
    // Mask 5 leaves out channel 1 and takes the partial walk, while 7 selects the whole block.
    // Both return false, where a dispatcher returns true for the same unknown source.
    EXPECT_FALSE(dsp::SelectChannelsPlanarKernel<dsp::S16>(dst.data(), src.data(), 2, 3, 0x5, 12, false));
    EXPECT_FALSE(dsp::SelectChannelsPlanarKernel<dsp::S16>(dst.data(), src.data(), 2, 3, 0x7, 12, false));
    // Bit 3 lies beyond the three channels, so the selection is empty.
    EXPECT_TRUE(dsp::SelectChannelsPlanarKernel<dsp::S16>(dst.data(), src.data(), 2, 3, 0x8, 12, false));
    // Bits 0 and 2 are set, yet 33 channels are expected to give the same answer as an empty
    // selection.
    EXPECT_TRUE(dsp::SelectChannelsPlanarKernel<dsp::S16>(dst.data(), src.data(), 2, 33, 0x5, 12, false));
    EXPECT_FALSE(dsp::InsertChannelsPlanarKernel<dsp::F64>(dst.data(), src.data(), 2, 3, 0x5, 64, false));
    EXPECT_FALSE(dsp::InsertChannelsPlanarKernel<dsp::F64>(dst.data(), src.data(), 2, 3, 0x7, 64, false));
    // Without frames there is no sample to convert, so the unknown type goes unreported.
    EXPECT_TRUE(dsp::InsertChannelsPlanarKernel<dsp::F64>(dst.data(), src.data(), 0, 3, 0x5, 64, false));
    EXPECT_EQ(dst, std::vector<uint8_t>(64, 0xEE));
}

// The 32-bit float kernels are called directly by other code; they must
// give what the dispatchers give.
TEST(DspMaskSelect, DirectFloatKernelsMatchTheDispatchers)
{
    std::mt19937 rng(4242);
    const uint64_t count = 6;
    const uint32_t n = 5;
    const uint32_t mask = 0x16;
    // Sized for selection, which spans all five channels: 6 x 5 x 3 = 90 bytes. Insertion needs
    // just the three packed channels, 54 bytes, from the same buffer.
    std::vector<uint8_t> src(count * n * 3);
    masktest::FillRandom(AllTypes()[2], src.data(), count * n, rng);
    struct Case
    {
        void (*kernel)(void*, const void*, uint64_t, uint32_t, uint32_t);
        MaskFn dispatcher;
    };
    const Case cases[] = {
        {dsp::SelectChannelsKernel<dsp::F32, dsp::S24>, dsp::SelectChannels},
        {dsp::SelectChannelsToPlanarKernel<dsp::F32, dsp::S24>, dsp::SelectChannelsToPlanar},
        {dsp::SelectChannelsFromPlanarKernel<dsp::F32, dsp::S24>, dsp::SelectChannelsFromPlanar},
        {dsp::InsertChannelsKernel<dsp::F32, dsp::S24>, dsp::InsertChannels},
        {dsp::InsertChannelsToPlanarKernel<dsp::F32, dsp::S24>, dsp::InsertChannelsToPlanar},
        {dsp::InsertChannelsFromPlanarKernel<dsp::F32, dsp::S24>, dsp::InsertChannelsFromPlanar},
    };
    for (const Case& c : cases)
    {
        // 3.0 lies outside the range of converted 24-bit samples, -1 to just under 1, so each
        // written sample differs from the fill.
        std::vector<float> a(count * n, 3.0f);
        std::vector<float> b(count * n, 3.0f);
        c.kernel(a.data(), src.data(), count, n, mask);
        ASSERT_TRUE(c.dispatcher(b.data(), 32, true, src.data(), count, n, mask, 24, false));
        EXPECT_EQ(a, b);
        // Two functions that write nothing would also agree with each other; this rules that out.
        EXPECT_NE(a, std::vector<float>(count * n, 3.0f));
    }
}
} // namespace
