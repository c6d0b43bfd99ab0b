// The plain conversion entry points and the interleave/deinterleave float
// wrappers, over every type pair and 1 to 40 channels, against the
// reference; buffers are exactly as large as each call may touch.

#include <gtest/gtest.h>

#include <random>

#include "DspReference.h"
#include "dsp/LayoutConvert.h"
#include "dsp/SampleConvert.h"

namespace
{
using namespace dsptest;

// Drives the conversion entry points through one table, kCalls, whose rows adapt their differing
// argument orders to a single signature and name the element order they promise. The main test
// walks that table over type pairs, channel counts and frame counts, lets Expected build the
// result from the same source bytes, and compares whole buffers. Where a wrapper fixes one side to
// float, that side is replaced by f32 and its loop is reduced to one pass. The remaining tests pin
// the refusals, small worked values and the routers that write through arrays of channel pointers.
const std::uint32_t kChannelCounts[] = {1, 2, 3, 5, 8, 17, 32, 40};
// With 0 frames the buffers are empty and data() gives a null pointer; the entry points must still
// return true.
const std::uint64_t kCounts[] = {0, 1, 7, 16, 33};

// The element order an entry point promises, which Expected turns into one destination index and
// one source index.
enum class Shape
{
    Same,        // element i from element i
    Interleave,  // interleaved destination from planar source
    Deinterleave // planar destination from interleaved source
};

// Expected destination bytes for count frames of C channels.
std::vector<std::uint8_t> Expected(Shape shape, const RefType& d, const RefType& s, const std::vector<std::uint8_t>& src,
                                   std::vector<std::uint8_t> dst, std::uint64_t count, std::uint32_t C)
{
    for (std::uint64_t f = 0; f < count; ++f)
        for (std::uint32_t c = 0; c < C; ++c)
        {
            // These calls take no separate plane length, so planes are count samples apart. With 3
            // frames of 2 channels, frame 1 of channel 1 is at 1*3+1 = 4 planar and at 1*2+1 = 3
            // interleaved.
            const std::uint64_t planar = c * count + f;
            const std::uint64_t inter = f * C + c;
            // Same uses the interleaved index on both sides; any order that visits each element
            // once would give the same result.
            const std::uint64_t di = shape == Shape::Interleave ? inter : shape == Shape::Deinterleave ? planar : inter;
            const std::uint64_t si = shape == Shape::Interleave ? planar : inter;
            RefConvert(d, &dst[di * d.bytes], s, &src[si * s.bytes]);
        }
    // The destination came in by value, so the caller's buffer is unchanged and can still be
    // passed to the real call.
    return dst;
}

// One table row. The run member is a plain function pointer, so the lambdas stored in it cannot
// capture anything and get all they need as arguments.
struct EntryCall
{
    const char* name;
    Shape shape;
    // Runs the entry point; returns its result.
    bool (*run)(void* dst, const RefType& d, const void* src, const RefType& s, std::uint64_t count,
                std::uint32_t C);
    bool fixedDst; // destination must be f32
    bool fixedSrc; // source must be f32
};

const EntryCall kCalls[] = {
    {"ConvertSamples", Shape::Same,
     [](void* dst, const RefType& d, const void* src, const RefType& s, std::uint64_t n, std::uint32_t C) {
         // Here each buffer is followed by its own type, and the frame and channel counts come
         // last.
         return dsp::ConvertSamples(dst, d.bits, d.isFloat, src, s.bits, s.isFloat, n, C);
     },
     false, false},
    {"ConvertToFloat", Shape::Same,
     [](void* dst, const RefType&, const void* src, const RefType& s, std::uint64_t n, std::uint32_t C) {
         // The source type moves behind the counts, and the destination type is ignored because
         // the wrapper writes float. The fixedDst flag makes the test size the buffer for f32.
         return dsp::ConvertToFloat(static_cast<float*>(dst), src, n, C, s.bits, s.isFloat);
     },
     true, false},
    {"ConvertFromFloat", Shape::Same,
     [](void* dst, const RefType& d, const void* src, const RefType&, std::uint64_t n, std::uint32_t C) {
         return dsp::ConvertFromFloat(dst, d.bits, d.isFloat, static_cast<const float*>(src), n, C);
     },
     false, true},
    {"InterleaveSamples", Shape::Interleave,
     [](void* dst, const RefType& d, const void* src, const RefType& s, std::uint64_t n, std::uint32_t C) {
         // Unlike ConvertSamples, this takes the counts before the source type. Both are integers,
         // so a mixed-up order would still compile.
         return dsp::InterleaveSamples(dst, d.bits, d.isFloat, src, n, C, s.bits, s.isFloat);
     },
     false, false},
    {"InterleaveToFloat", Shape::Interleave,
     [](void* dst, const RefType&, const void* src, const RefType& s, std::uint64_t n, std::uint32_t C) {
         return dsp::InterleaveToFloat(static_cast<float*>(dst), src, n, C, s.bits, s.isFloat);
     },
     true, false},
    {"InterleaveFromFloat", Shape::Interleave,
     [](void* dst, const RefType& d, const void* src, const RefType&, std::uint64_t n, std::uint32_t C) {
         return dsp::InterleaveFromFloat(dst, d.bits, d.isFloat, static_cast<const float*>(src), n, C);
     },
     false, true},
    {"DeinterleaveToFloat", Shape::Deinterleave,
     [](void* dst, const RefType&, const void* src, const RefType& s, std::uint64_t n, std::uint32_t C) {
         // Both deinterleave rows have f32 on one side, so this table checks planar destinations
         // only for pairs that include f32.
         return dsp::DeinterleaveToFloat(static_cast<float*>(dst), src, n, C, s.bits, s.isFloat);
     },
     true, false},
    {"DeinterleaveFromFloat", Shape::Deinterleave,
     [](void* dst, const RefType& d, const void* src, const RefType&, std::uint64_t n, std::uint32_t C) {
         return dsp::DeinterleaveFromFloat(dst, d.bits, d.isFloat, static_cast<const float*>(src), n, C);
     },
     false, true},
};

TEST(DspEntry, EveryEntryPointMatchesTheReferenceForEveryPairAndChannelCount)
{
    // One generator feeds all the loops, so adding a row, type or count changes the random data of
    // the cases after it.
    std::mt19937 rng(20240611);
    const RefType& f32 = kTypes[4];
    for (const EntryCall& call : kCalls)
        for (const RefType& d0 : kTypes)
            for (const RefType& s0 : kTypes)
            {
                const RefType& d = call.fixedDst ? f32 : d0;
                const RefType& s = call.fixedSrc ? f32 : s0;
                // The fixed side is f32 whatever the loop variable says, so only the pass with the
                // first type is kept. A float wrapper thus runs 6 pairs, while ConvertSamples and
                // InterleaveSamples run all 36.
                if ((call.fixedDst && &d0 != &kTypes[0]) || (call.fixedSrc && &s0 != &kTypes[0]))
                    continue; // the fixed side needs one pass only
                for (std::uint32_t C : kChannelCounts)
                    for (std::uint64_t count : kCounts)
                    {
                        ExactBuffer src(count * C * s.bytes);
                        FillRandom(s, src.data(), count * C, rng);
                        ExactBuffer dst(count * C * d.bytes);
                        for (auto& b : dst.bytes)
                            b = static_cast<std::uint8_t>(rng());
                        // This has to come before the call, which overwrites dst.
                        const auto expected = Expected(call.shape, d, s, src.bytes, dst.bytes, count, C);
                        EXPECT_TRUE(call.run(dst.data(), d, src.data(), s, count, C));
                        ASSERT_EQ(dst.bytes, expected)
                            << call.name << " " << PairName(d, s) << " C " << C << " count " << count;
                    }
            }
}

TEST(DspEntry, UnsupportedTypesFollowTheDispatchRules)
{
    // The first 8 bytes are nonzero and cover the four 16-bit samples of a 2 by 2 call, so an
    // unwanted conversion would leave a mark in the zeroed destination.
    std::uint8_t src[64] = {1, 2, 3, 4, 5, 6, 7, 8};
    for (const RefType& bad : kBadTypes)
    {
        std::uint8_t dst[64] = {};
        // Unsupported destination: false, nothing written.
        EXPECT_FALSE(dsp::ConvertSamples(dst, bad.bits, bad.isFloat, src, 16, false, 2, 2)) << bad.name;
        EXPECT_FALSE(dsp::ConvertFromFloat(dst, bad.bits, bad.isFloat, reinterpret_cast<const float*>(src), 2, 2));
        EXPECT_FALSE(dsp::InterleaveSamples(dst, bad.bits, bad.isFloat, src, 2, 2, 16, false));
        EXPECT_FALSE(dsp::DeinterleaveFromFloat(dst, bad.bits, bad.isFloat, reinterpret_cast<const float*>(src), 2, 2));
        EXPECT_FALSE(dsp::InterleaveFromFloat(dst, bad.bits, bad.isFloat, reinterpret_cast<const float*>(src), 2, 2));
        // Unsupported source: the dispatchers still succeed, the kernels
        // and the float wrappers refuse; nothing is written either way.
        EXPECT_TRUE(dsp::ConvertSamples(dst, 16, false, src, bad.bits, bad.isFloat, 2, 2));
        // A true result from the dispatchers therefore means only that the destination type was
        // accepted, not that samples were written.
        EXPECT_TRUE(dsp::InterleaveSamples(dst, 16, false, src, 2, 2, bad.bits, bad.isFloat));
        EXPECT_FALSE(dsp::ConvertToFloat(reinterpret_cast<float*>(dst), src, 2, 2, bad.bits, bad.isFloat));
        // The kernel has its destination type as a template argument, so the source type is the
        // only one it can refuse at run time.
        EXPECT_FALSE(dsp::ConvertSamplesKernel<dsp::S24>(dst, src, 2, 2, bad.bits, bad.isFloat));
        EXPECT_FALSE(dsp::DeinterleaveToFloat(reinterpret_cast<float*>(dst), src, 2, 2, bad.bits, bad.isFloat));
        EXPECT_FALSE(dsp::InterleaveToFloat(reinterpret_cast<float*>(dst), src, 2, 2, bad.bits, bad.isFloat));
        // Both planes lie inside dst, so the zero check at the end covers the plane routers too.
        void* planes[2] = {dst, dst + 32};
        EXPECT_FALSE(dsp::BlockToPlanesBySource<dsp::F32>(planes, 0, src, bad.bits, bad.isFloat, 0, 2, 2));
        EXPECT_FALSE(dsp::InterleavedToPlanesBySource<dsp::U8>(planes, 0, src, bad.bits, bad.isFloat, 0, 2, 2));
        for (std::uint8_t b : dst)
            ASSERT_EQ(b, 0) << bad.name;
    }
}

TEST(DspEntry, DocumentedExamples)
{
    // The expected floats are the level divided by 32768, for example 16384 / 32768 = 0.5. They
    // are exact in f32, so comparing with == is valid.
    const std::int16_t s16[4] = {-32768, 0, 16384, 32767};
    float f[4];
    EXPECT_TRUE(dsp::ConvertSamples(f, 32, true, s16, 16, false, 2, 2));
    EXPECT_EQ((std::vector<float>(f, f + 4)), (std::vector<float>{-1.0f, 0.0f, 0.5f, 0.999969482421875f}));

    const std::int16_t planes[6] = {1, 2, 3, 4, 5, 6};
    std::int16_t inter[6];
    // Three frames of two channels: swapping the two counts would give 1, 3, 5, 2, 4, 6 instead.
    EXPECT_TRUE(dsp::InterleaveSamples(inter, 16, false, planes, 3, 2, 16, false));
    EXPECT_EQ((std::vector<std::int16_t>(inter, inter + 6)), (std::vector<std::int16_t>{1, 4, 2, 5, 3, 6}));

    const std::int16_t deinterSrc[6] = {0, 1000, -32768, 32767, 16384, -1};
    float block[6];
    // The first channel takes elements 0, 2 and 4 and fills the first three floats; the second
    // takes 1, 3 and 5, so 1000 / 32768 = 0.030517578125 lands at index 3.
    EXPECT_TRUE(dsp::DeinterleaveToFloat(block, deinterSrc, 3, 2, 16, false));
    EXPECT_EQ((std::vector<float>(block, block + 6)),
              (std::vector<float>{0.0f, -1.0f, 0.5f, 0.030517578125f, 0.999969482421875f, -3.0517578125e-05f}));

    const float one = 1.0f;
    std::uint8_t b24[3];
    // 1.0 scales to 8388608, one above the 24-bit maximum, so it is limited to 0x7FFFFF and stored
    // low byte first.
    EXPECT_TRUE(dsp::ConvertFromFloat(b24, 24, false, &one, 1, 1));
    EXPECT_EQ((std::vector<int>{b24[0], b24[1], b24[2]}), (std::vector<int>{0xFF, 0xFF, 0x7F}));
}

TEST(DspEntry, SourceRoutersIntoChannelArraysSkipNullEntries)
{
    // Three interleaved 16-bit channels, channel 1 not wanted.
    const std::int16_t src[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // Four elements hold the one before offset 1, which must keep its 9, and the three converted
    // frames.
    std::vector<float> ch0(4, 9.0f), ch2(4, 9.0f);
    // A null entry skips the output but not the input: channel 2 still reads source elements 2, 5
    // and 8.
    void* out[3] = {ch0.data(), nullptr, ch2.data()};
    EXPECT_TRUE(dsp::InterleavedToPlanesBySource<dsp::F32>(out, 1, src, 16, false, 0, 3, 3));
    EXPECT_EQ(ch0, (std::vector<float>{9.0f, 1 / 32768.0f, 4 / 32768.0f, 7 / 32768.0f}));
    EXPECT_EQ(ch2, (std::vector<float>{9.0f, 3 / 32768.0f, 6 / 32768.0f, 9 / 32768.0f}));

    // A planar block into arrays at destination offset 5.
    const std::uint8_t block[4] = {0, 255, 128, 192};
    std::vector<std::int16_t> p0(7, 1), p1(7, 1);
    void* planes[2] = {p0.data(), p1.data()};
    EXPECT_TRUE(dsp::BlockToPlanesBySource<dsp::S16>(planes, 5, block, 8, false, 0, 2, 2));
    // A byte v becomes (v - 128) * 256, so 0 gives -32768 and 255 gives 32512. The five elements
    // before the offset keep their 1.
    EXPECT_EQ(p0, (std::vector<std::int16_t>{1, 1, 1, 1, 1, -32768, 32512}));
    EXPECT_EQ(p1, (std::vector<std::int16_t>{1, 1, 1, 1, 1, 0, 16384}));
}
} // namespace
