// The buffer-to-buffer copy: every layout combination, type pair, channel
// count (0 to 40 on each side), offset and length against a model written
// from the copy's contract; exact-size buffers catch any overrun.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "DspReference.h"
#include "dsp/SampleCopy.h"

namespace
{
using namespace dsptest;

// Checks dsp::CopySamples against Model, a plain per-sample loop that works out the expected bytes
// and frame count. Both buffers are described by Side values, and CopyRun spreads them into the
// copy's long argument list, so the random test hands the model and the real call the same
// parameters. That test compares the returned count and then the whole destination, which also
// catches writes to samples that should stay untouched. The fixed tests pin small worked layouts
// and the inputs that must be refused.
struct Side
{
    const RefType* type;
    std::uint64_t offset;
    // Offset and length count frames, not samples or bytes. In a planar buffer the length is also
    // the distance between planes, even when fewer frames are copied.
    std::uint64_t length;
    std::uint32_t channels;
    // 1 means interleaved and 0 planar. The field is signed so that tests can pass -1 as an
    // invalid flag.
    std::int32_t interleaved;

    // Gives a sample index; callers multiply it by the type's byte size. With 2 channels and
    // length 4, frame 2 of channel 1 is at 2*2+1 = 5 interleaved and at 1*4+2 = 6 planar.
    std::uint64_t Index(std::uint64_t frame, std::uint32_t c) const
    {
        return interleaved == 1 ? frame * channels + c : c * length + frame;
    }
};

// The copy's contract, sample by sample.
std::uint64_t Model(const Side& d, std::vector<std::uint8_t>& dst, const Side& s, const std::vector<std::uint8_t>& src,
                    std::uint64_t count)
{
    const bool flagsOk = (d.interleaved == 0 || d.interleaved == 1) && (s.interleaved == 0 || s.interleaved == 1);
    // The offset checks must come before the subtractions below, which are unsigned: offset 5 in
    // length 4 would wrap to a huge frame count. They also cover length 0, where no offset is
    // valid.
    if (!flagsOk || d.offset >= d.length || s.offset >= s.length || d.channels == 0 || s.channels == 0)
        return 0;
    const std::uint64_t m = std::min({count, d.length - d.offset, s.length - s.offset});
    // The inner loop runs over destination channels, so surplus source channels are dropped and
    // missing ones are filled with zero bytes.
    for (std::uint64_t f = 0; f < m; ++f)
        for (std::uint32_t c = 0; c < d.channels; ++c)
        {
            std::uint8_t* out = &dst[d.Index(d.offset + f, c) * d.type->bytes];
            if (c < s.channels)
                RefConvert(*d.type, out, *s.type, &src[s.Index(s.offset + f, c) * s.type->bytes]);
            else
                std::fill(out, out + d.type->bytes, 0);
        }
    return m;
}

std::uint64_t CopyRun(const Side& d, void* dst, const Side& s, const void* src, std::uint64_t count)
{
    return dsp::CopySamples(dst, d.type->bits, d.type->isFloat, d.offset, d.length, d.channels, d.interleaved, src,
                            s.type->bits, s.type->isFloat, s.offset, s.length, s.channels, s.interleaved, count);
}

TEST(DspCopy, RandomCopiesMatchTheModel)
{
    // The fixed seed makes a reported case number repeatable with the same standard library.
    // Adding or moving a draw changes the cases after it.
    std::mt19937 rng(424242);
    // Both bounds are inclusive, so pick(0, 5) reaches all six entries of kTypes.
    auto pick = [&](std::uint64_t lo, std::uint64_t hi) {
        return std::uniform_int_distribution<std::uint64_t>(lo, hi)(rng);
    };
    for (int i = 0; i < 6000; ++i)
    {
        // The offset starts as 0 because its range depends on the length, which is final only
        // after the adjustments below.
        Side d{&kTypes[pick(0, 5)], 0, pick(0, 24), static_cast<std::uint32_t>(pick(0, 40)),
               static_cast<std::int32_t>(pick(0, 1))};
        Side s{&kTypes[pick(0, 5)], 0, pick(0, 24), static_cast<std::uint32_t>(pick(0, 40)),
               static_cast<std::int32_t>(pick(0, 1))};
        if (pick(0, 3) == 0) // same channel count: the single-run paths
            s.channels = d.channels;
        if (pick(0, 3) == 0) // whole planes: the interleave/deinterleave paths
            s.length = d.length;
        if (pick(0, 40) == 0)
            (pick(0, 1) ? d : s).interleaved = 2;
        // Zero channels means a refusal, so three in four such cases become 1 and most of the run
        // still copies data.
        if (d.channels == 0 && pick(0, 3) != 0)
            d.channels = 1;
        if (s.channels == 0 && pick(0, 3) != 0)
            s.channels = 1;
        // The range ends at length + 1, so offsets at the end and just past it are tried as well.
        d.offset = pick(0, 3) == 0 ? 0 : pick(0, d.length + 1);
        s.offset = pick(0, 3) == 0 ? 0 : pick(0, s.length + 1);
        // 1000 is above the largest length, 24, so these cases depend on the copy clamping the
        // count.
        const std::uint64_t count = pick(0, 3) == 0 ? 1000 : pick(0, 30);

        ExactBuffer src(s.length * s.channels * s.type->bytes);
        FillRandom(*s.type, src.data(), s.length * s.channels, rng);
        ExactBuffer dst(d.length * d.channels * d.type->bytes);
        // Random starting bytes, copied into the expected buffer before either side runs, make a
        // skipped or misplaced write visible.
        for (auto& b : dst.bytes)
            b = static_cast<std::uint8_t>(rng());
        std::vector<std::uint8_t> expected = dst.bytes;
        const std::uint64_t expectedFrames = Model(d, expected, s, src.bytes, count);

        ASSERT_EQ(CopyRun(d, dst.data(), s, src.data(), count), expectedFrames) << "case " << i;
        ASSERT_EQ(dst.bytes, expected) << "case " << i << " " << PairName(*d.type, *s.type) << " Cd " << d.channels
                                       << " Cs " << s.channels << " layouts " << d.interleaved << s.interleaved;
    }
}

TEST(DspCopy, DocumentedExamples)
{
    const RefType& s16 = kTypes[1];
    {
        // Interleaved stereo from interleaved mono.
        const std::int16_t src[3] = {10, 20, 30};
        // The fill of 7 shows that the zeros for the missing second channel are really written.
        std::int16_t dst[6] = {7, 7, 7, 7, 7, 7};
        EXPECT_EQ(CopyRun({&s16, 0, 3, 2, 1}, dst, {&s16, 0, 3, 1, 1}, src, 3), 3u);
        EXPECT_EQ((std::vector<std::int16_t>(dst, dst + 6)), (std::vector<std::int16_t>{10, 0, 20, 0, 30, 0}));
    }
    {
        // Planar stereo of length 4 from offset 1 into interleaved stereo of length 2.
        const std::int16_t src[8] = {0, 1, 2, 3, 10, 11, 12, 13};
        std::int16_t dst[4] = {};
        // Source frame 1 of channel 1 is at 1*4+1 = 5, which holds 11, so planes are stepped by
        // the full length 4 and not by the 2 frames copied.
        EXPECT_EQ(CopyRun({&s16, 0, 2, 2, 1}, dst, {&s16, 1, 4, 2, 0}, src, 2), 2u);
        EXPECT_EQ((std::vector<std::int16_t>(dst, dst + 4)), (std::vector<std::int16_t>{1, 11, 2, 12}));
    }
    {
        // Planar 3-channel destination of length 10 at offset 4 from planar mono of length 2.
        const std::int16_t src[2] = {5, 6};
        std::vector<std::int16_t> dst(30, 9);
        // Five frames are asked for and six fit after offset 4, but the source has two, so 2 is
        // returned. The planes start at 0, 10 and 20, which puts the writes at 4, 14 and 24.
        EXPECT_EQ(CopyRun({&s16, 4, 10, 3, 0}, dst.data(), {&s16, 0, 2, 1, 0}, src, 5), 2u);
        std::vector<std::int16_t> expected(30, 9);
        expected[4] = 5;
        expected[5] = 6;
        expected[14] = expected[15] = expected[24] = expected[25] = 0;
        EXPECT_EQ(dst, expected);
    }
    {
        // Missing channels of an 8-bit destination are the byte 0, not 128.
        const std::uint8_t src[2] = {200, 100};
        std::uint8_t dst[4] = {55, 55, 55, 55};
        EXPECT_EQ(CopyRun({&kTypes[0], 0, 2, 2, 1}, dst, {&kTypes[0], 0, 2, 1, 1}, src, 2), 2u);
        EXPECT_EQ((std::vector<int>{dst[0], dst[1], dst[2], dst[3]}), (std::vector<int>{200, 0, 100, 0}));
    }
}

TEST(DspCopy, RefusalsWriteNothing)
{
    const std::int16_t src[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    const RefType& s16 = kTypes[1];
    // Each row breaks one condition and keeps the rest valid, so a failure points to a single
    // cause. Model does not check sample types, so the two unsupported-type rows are covered here
    // and not by the random test.
    struct Refusal
    {
        const char* what;
        Side d;
        Side s;
    };
    const Refusal refusals[] = {
        {"destination offset at length", {&s16, 4, 4, 2, 1}, {&s16, 0, 4, 2, 1}},
        {"source offset at length", {&s16, 0, 4, 2, 1}, {&s16, 4, 4, 2, 1}},
        {"destination flag 2", {&s16, 0, 4, 2, 2}, {&s16, 0, 4, 2, 1}},
        {"source flag -1", {&s16, 0, 4, 2, 0}, {&s16, 0, 4, 2, -1}},
        {"no destination channels", {&s16, 0, 4, 0, 1}, {&s16, 0, 4, 2, 1}},
        {"no source channels", {&s16, 0, 4, 2, 0}, {&s16, 0, 4, 0, 0}},
        {"unsupported source", {&s16, 0, 4, 2, 1}, {&kBadTypes[0], 0, 4, 1, 1}},
        {"unsupported destination", {&kBadTypes[1], 0, 4, 2, 1}, {&s16, 0, 4, 2, 1}},
    };
    for (const Refusal& r : refusals)
    {
        // No source sample is 9, so any copied or zeroed sample would show.
        std::int16_t dst[8] = {9, 9, 9, 9, 9, 9, 9, 9};
        EXPECT_EQ(CopyRun(r.d, dst, r.s, src, 4), 0u) << r.what;
        EXPECT_EQ((std::vector<std::int16_t>(dst, dst + 8)), std::vector<std::int16_t>(8, 9)) << r.what;
    }
    std::int16_t dst[8] = {};
    // A count of 0 with valid sides also returns 0, so the result alone does not tell an empty
    // copy from a refusal.
    EXPECT_EQ(CopyRun({&s16, 0, 4, 2, 1}, dst, {&s16, 0, 4, 2, 1}, src, 0), 0u);
    // The audio buffer's name for the copy takes unsigned flags; 2 stays invalid.
    EXPECT_EQ(dsp::ConvertLayoutByType(dst, 16, false, 0, 4, 2, 2u, src, 16, false, 0, 4, 2, 1u, 4), 0u);
    // The same call with flag 1 copies all 4 frames, which proves that the flag alone caused the 0
    // above.
    EXPECT_EQ(dsp::ConvertLayoutByType(dst, 16, false, 0, 4, 2, 1u, src, 16, false, 0, 4, 2, 1u, 4), 4u);
}
} // namespace
