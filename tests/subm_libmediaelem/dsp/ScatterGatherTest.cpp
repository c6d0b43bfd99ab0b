/*
 * Checks the planar scatter and gather templates, in which the destination type is a template
 * argument and the source type is given at run time. Scatter spreads packed planes over the
 * selected planes of a wider block, and gather collects the selected planes into a packed one.
 * After two cases with known numbers, the results are compared with the planar insert and select
 * functions for the listed type, mask and channel combinations. The last tests cover unknown
 * source types and the routers that gather into float.
 */
#include "dsp/ChannelMaskInsert.h"
#include "dsp/ChannelMaskSelect.h"
#include "dsp/ScatterGather.h"

#include "MaskTestReference.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace
{
using masktest::AllTypes;
using masktest::SampleType;

// Scatter of two 16-bit planes into planes 0 and 2 of three float planes.
TEST(DspScatterGather, ScatterFillsTheSelectedPlanesOnly)
{
    // The planes are four samples long and stored one after the other, so the second source plane
    // starts at index 4 and lands in destination plane 2, at index 8. Integers are divided by
    // 32768, which makes 32767 into 0.999969482421875. The 7.0 fill shows that plane 1 is not
    // written.
    const int16_t src[8] = {-32768, 16384, 0, 32767, 1, -1, 8192, -8192};
    std::vector<float> dst(12, 7.0f);
    ASSERT_TRUE(dsp::ScatterChannels<dsp::F32>(dst.data(), src, 4, 3, 0b101, 16, false));
    const std::vector<float> expected = {-1.0f, 0.5f, 0.0f, 0.999969482421875f, 7.0f, 7.0f, 7.0f, 7.0f,
                                         1.0f / 32768, -1.0f / 32768, 0.25f, -0.25f};
    EXPECT_EQ(dst, expected);
}

// Gather of planes 1 and 3 of four, and of the low 16 of 32 planes.
TEST(DspScatterGather, GatherTakesTheSelectedPlanesInOrder)
{
    std::vector<int32_t> src(4 * 3);
    // Distinct values reveal which source sample arrived where.
    for (size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<int32_t>(i) << 20;
    std::vector<int32_t> dst(2 * 3, -5);
    // Bits 1 and 3 are set and a plane has three samples, so the copies start at source indices 3
    // and 9.
    ASSERT_TRUE(dsp::GatherChannels<dsp::S32>(dst.data(), src.data(), 3, 4, 0b1010, 32, false));
    EXPECT_EQ(dst, (std::vector<int32_t>{src[3], src[4], src[5], src[9], src[10], src[11]}));

    std::vector<int16_t> wide(32 * 2);
    for (size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<int16_t>(i);
    std::vector<int16_t> low(16 * 2, -1);
    // The 16 selected planes lie next to each other, so the result is simply the first 32 source
    // samples.
    ASSERT_TRUE(dsp::GatherChannels<dsp::S16>(low.data(), wide.data(), 2, 32, 0x0000FFFF, 16, false));
    EXPECT_EQ(low, std::vector<int16_t>(wide.begin(), wide.begin() + 32));
}

// The scatter and gather names are the planar insertion and selection, for
// every destination type, mask and channel count.
TEST(DspScatterGather, SameSamplesAsPlanarInsertionAndSelection)
{
    std::mt19937 rng(8086);
    for (const SampleType& d : AllTypes())
        for (const SampleType& s : AllTypes())
            for (uint32_t n : {1u, 2u, 5u, 32u, 33u})
                for (uint32_t mask : masktest::MasksFor(n, rng))
                {
                    const uint64_t count = 4;
                    // Both buffers have room for 33 planes whatever n is. 33 is one more than the
                    // mask has bits; such calls must succeed too.
                    std::vector<uint8_t> src(count * 33 * s.bytes);
                    masktest::FillRandom(s, src.data(), count * 33, rng);
                    std::vector<uint8_t> init(count * 33 * d.bytes);
                    masktest::FillRandom(d, init.data(), count * 33, rng);
                    // Both copies begin with the same random bytes, so the comparison also shows
                    // whether planes outside the mask were left alone.
                    std::vector<uint8_t> a = init, b = init;
                    // DispatchSampleType picks the tag for the run-time type, and decltype turns
                    // that tag back into the template argument. The call's result is checked
                    // inside the lambda, where it is at hand.
                    auto scatter = [&](auto tag) {
                        using D = decltype(tag);
                        EXPECT_TRUE(dsp::ScatterChannels<D>(a.data(), src.data(), count, n, mask, s.bits, s.isFloat));
                    };
                    auto gather = [&](auto tag) {
                        using D = decltype(tag);
                        EXPECT_TRUE(dsp::GatherChannels<D>(a.data(), src.data(), count, n, mask, s.bits, s.isFloat));
                    };
                    SCOPED_TRACE(masktest::Describe(d, s, count, n, mask, 0));
                    dsp::DispatchSampleType(d.bits, d.isFloat, scatter);
                    ASSERT_TRUE(dsp::InsertChannelsPlanar(b.data(), d.bits, d.isFloat, src.data(), count, n, mask,
                                                          s.bits, s.isFloat));
                    ASSERT_EQ(a, b);
                    // Gather writes over what the scatter step left in the same buffers. Since a
                    // and b were just found equal, samples it does not write still compare equal.
                    dsp::DispatchSampleType(d.bits, d.isFloat, gather);
                    ASSERT_TRUE(dsp::SelectChannelsPlanar(b.data(), d.bits, d.isFloat, src.data(), count, n, mask,
                                                          s.bits, s.isFloat));
                    ASSERT_EQ(a, b);
                }
}

// An unknown source type is refused by the kernels, also on the whole-block
// path; when there is nothing to move there is nothing to refuse.
TEST(DspScatterGather, UnsupportedSourceType)
{
    std::vector<uint8_t> src(64, 0x11);
    std::vector<uint8_t> dst(64, 0xEE);
    EXPECT_FALSE(dsp::GatherChannels<dsp::F32>(dst.data(), src.data(), 2, 3, 0b101, 12, false));
    // The mask has a bit beyond the two channels. Without it all channels are selected, which
    // leads to the whole-block path.
    EXPECT_FALSE(dsp::GatherChannels<dsp::F32>(dst.data(), src.data(), 2, 2, 0b111, 12, false));
    EXPECT_FALSE(dsp::ScatterChannels<dsp::U8>(dst.data(), src.data(), 2, 3, 0b101, 16, true));
    // From here on there is nothing to move: no frames, then too many channels, then a mask whose
    // only bit lies beyond the three channels. The source type that was refused one line earlier
    // no longer matters.
    EXPECT_TRUE(dsp::ScatterChannels<dsp::U8>(dst.data(), src.data(), 0, 3, 0b101, 16, true));
    EXPECT_TRUE(dsp::ScatterChannels<dsp::U8>(dst.data(), src.data(), 2, 33, 0b101, 16, true));
    EXPECT_TRUE(dsp::ScatterChannels<dsp::U8>(dst.data(), src.data(), 2, 3, 0b1000, 16, true));
    EXPECT_EQ(dst, std::vector<uint8_t>(64, 0xEE));
}

// The float gather routers that the audio buffer calls: the 32-bit float
// kernel of the source type, refusing unknown types.
TEST(DspScatterGather, FloatGatherRoutersUseTheFloatKernels)
{
    using Router = bool (*)(float*, const void*, uint64_t, uint32_t, uint32_t, int32_t, bool);
    using MaskFn = bool (*)(void*, int32_t, bool, const void*, uint64_t, uint32_t, uint32_t, int32_t, bool);
    // Pairs a router, whose destination is fixed to float, with the general function that takes
    // the destination type as arguments.
    struct Case
    {
        Router router;
        MaskFn dispatcher;
    };
    const Case cases[] = {
        {dsp::GatherInterleavedToFloat, dsp::SelectChannels},
        {dsp::GatherInterleavedToPlanarFloat, dsp::SelectChannelsToPlanar},
        {dsp::GatherPlanarToInterleavedFloat, dsp::SelectChannelsFromPlanar},
    };
    std::mt19937 rng(99);
    for (const Case& c : cases)
        for (const SampleType& s : AllTypes())
        {
            const uint64_t count = 5;
            const uint32_t n = 7;
            // Bits 0, 2, 3 and 6 are set, so four of the seven channels are taken and the outputs
            // need count * 4 samples.
            const uint32_t mask = 0x4D;
            std::vector<uint8_t> src(count * n * s.bytes);
            masktest::FillRandom(s, src.data(), count * n, rng);
            std::vector<float> viaRouter(count * 4, 9.0f);
            std::vector<float> viaDispatcher(count * 4, 9.0f);
            EXPECT_TRUE(c.router(viaRouter.data(), src.data(), count, n, mask, s.bits, s.isFloat));
            EXPECT_TRUE(c.dispatcher(viaDispatcher.data(), 32, true, src.data(), count, n, mask, s.bits, s.isFloat));
            EXPECT_EQ(viaRouter, viaDispatcher) << s.name;
            // Two untouched buffers would also be equal, so this makes sure that samples were
            // really written.
            EXPECT_NE(viaRouter, std::vector<float>(count * 4, 9.0f));
        }
    std::vector<float> dst(8, 9.0f);
    const int16_t src[8] = {};
    for (const Case& c : cases)
    {
        // A 64-bit integer source is not a known type. The call must refuse before reading, as the
        // array is too short for samples of that size.
        EXPECT_FALSE(c.router(dst.data(), src, 2, 3, 5, 64, false));
        EXPECT_EQ(dst, std::vector<float>(8, 9.0f));
    }
}
} // namespace
