// Sample conversion of audio buffers: every entry point across the six
// sample types, both layouts, several channel counts and offsets, checked
// sample by sample against an independent double-precision reference of the
// value rules; then the failures (bad formats, null pointers, counts and
// offsets out of range, sizes that overflow, memory that cannot grow), which
// must give 0 and leave the buffer as it was.

#include "buffers/AudioBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "buffers/BufferPools.h"
#include "formats/AudioFormat.h"
#include "formats/PcmSampleInfo.h"

#include "../dsp/DspReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace
{
using dsptest::kTypes;
using dsptest::RefType;
using media::AudioBuffer;
using media::AudioBufferHandle;
using media::AudioFormat;
using media::CodecType;
using media::SampleCounter;

// The tests fill buffers and plain arrays from a seeded generator, call one conversion, and
// compare the result with what the dsptest reference computes for single samples. BufferSample and
// External::At find a sample in either layout, so the same comparison serves both. State that must
// survive is taken before the call, as a Snapshot by channel and sample or as RawBytes.
// Conversions are compared byte for byte, and mixes within a tolerance on values from FillTame.
const RefType& kU8 = kTypes[0];
// These names pick rows of kTypes by position, so reordering that table would silently give the
// tests that use them another type.
const RefType& kS16 = kTypes[1];
const RefType& kF32 = kTypes[4];
const RefType& kF64 = kTypes[5];

// Maps a reference type and a layout to the codec that stores it. Only the float types are told
// apart by 32 or not 32 bits; among the integer types, 32 bits is the default branch.
CodecType CodecFor(const RefType& t, bool planar)
{
    if (t.isFloat)
        return t.bits == 32 ? (planar ? CodecType::PCM32FloatP : CodecType::PCM32Float)
                            : (planar ? CodecType::PCM64FloatP : CodecType::PCM64Float);
    switch (t.bits)
    {
    // The 8-bit codecs are the unsigned ones, which matters for zero fills: the byte 0 is not the
    // middle of their range.
    case 8:
        return planar ? CodecType::PCM8FixedUP : CodecType::PCM8FixedU;
    case 16:
        return planar ? CodecType::PCM16FixedP : CodecType::PCM16Fixed;
    case 24:
        return planar ? CodecType::PCM24FixedP : CodecType::PCM24Fixed;
    default:
        return planar ? CodecType::PCM32FixedP : CodecType::PCM32Fixed;
    }
}

std::string Describe(const RefType& t, bool planar, uint32_t channels)
{
    return std::string(t.name) + (planar ? "P" : "I") + "x" + std::to_string(channels);
}

// A buffer of `samples` per channel, filled with random samples.
AudioBufferHandle MakeBuffer(const RefType& t, bool planar, uint32_t channels, uint64_t samples, std::mt19937& rng)
{
    AudioBufferHandle handle =
        AudioBufferHandle::Allocate(std::make_shared<AudioFormat>(CodecFor(t, planar), 48000, channels),
                                    SampleCounter(static_cast<int64_t>(samples)));
    // A failed allocation is reported here but does not stop the caller's test, so the fill below
    // checks the handle again.
    EXPECT_TRUE(handle);
    // The fill covers samples times channels in one run, which reaches the whole buffer in either
    // layout. It is skipped for 0 samples, where there is nothing to fill.
    if (handle && samples != 0)
        dsptest::FillRandom(t, handle->GetData(), samples * channels, rng);
    return handle;
}

// Sample i of channel c of a buffer, by its own layout.
const uint8_t* BufferSample(const AudioBuffer& b, uint32_t c, uint64_t i)
{
    const media::PcmSampleInfo& info = media::GetPcmSampleInfo(b.GetCodecType());
    const uint64_t n = b.GetNumSamples();
    // With 10 samples of stereo, channel 1 sample 3 is at index 1 * 10 + 3 = 13 when planar and 3
    // * 2 + 1 = 7 when interleaved. The planar index depends on the current length, so planes move
    // when a buffer grows and a pointer from before a call must not be used after it.
    const uint64_t index = info.IsPlanar ? c * n + i : i * b.GetNumChans() + c;
    return b.GetData() + index * info.BytesPerSample;
}

// One sample of a buffer as (channel, sample) → bytes, taken before a call
// so the test can compare what it expects to be untouched.
struct Snapshot
{
    uint32_t channels = 0;
    uint64_t samples = 0;
    std::size_t bytes = 0;
    // Kept in one order whatever the buffer's layout, so old and new samples can be compared after
    // planes have moved.
    std::vector<uint8_t> data; // channel-major

    const uint8_t* At(uint32_t c, uint64_t i) const { return data.data() + (c * samples + i) * bytes; }
};

Snapshot Take(const AudioBuffer& b)
{
    Snapshot s;
    s.channels = b.GetNumChans();
    s.samples = b.GetNumSamples();
    s.bytes = media::GetPcmSampleInfo(b.GetCodecType()).BytesPerSample;
    // Sized from the buffer's own counts; a buffer without samples gives an empty snapshot, and
    // the loops below then copy nothing.
    s.data.resize(s.channels * s.samples * s.bytes);
    for (uint32_t c = 0; c < s.channels; ++c)
        for (uint64_t i = 0; i < s.samples; ++i)
            std::memcpy(s.data.data() + (c * s.samples + i) * s.bytes, BufferSample(b, c, i), s.bytes);
    return s;
}

// The bytes of a buffer (size and contents) for "nothing changed" checks.
std::vector<uint8_t> RawBytes(const AudioBuffer& b)
{
    // A buffer without memory gives an empty vector. Comparing two results checks size and
    // contents together, because vectors of different length are unequal.
    return b.GetData() == nullptr ? std::vector<uint8_t>()
                                  : std::vector<uint8_t>(b.GetData(), b.GetData() + b.GetSizeBytes());
}

// External data of one type: interleaved, planar or one array per channel.
struct External
{
    // Points at the type passed in, here a row of kTypes, which must outlive this object.
    const RefType* type = nullptr;
    uint32_t channels = 0;
    uint64_t frames = 0;
    bool planar = false;
    // One block for all channels, zeroed at construction; planar storage is what makes the
    // separate channel arrays handed out by Channel possible.
    std::vector<uint8_t> bytes;

    External(const RefType& t, uint32_t c, uint64_t f, bool p)
        : type(&t), channels(c), frames(f), planar(p), bytes(c * f * t.bytes)
    {
    }
    uint8_t* At(uint32_t c, uint64_t i)
    {
        // The same index rule as for buffers, but with the fixed frame count given at
        // construction.
        const uint64_t index = planar ? c * frames + i : i * channels + c;
        return bytes.data() + index * type->bytes;
    }
    // Channel c as its own array (planar storage).
    void* Channel(uint32_t c) { return bytes.data() + c * frames * type->bytes; }
};

void ExpectSampleEq(const uint8_t* actual, const std::vector<uint8_t>& expected, const std::string& where)
{
    // The length of the expected bytes decides how much is compared, so it must be exactly one
    // sample. Comparing bytes rather than values also tells -0.0 from 0.0 and lets a NaN equal
    // itself.
    EXPECT_EQ(std::memcmp(actual, expected.data(), expected.size()), 0) << where;
}

std::vector<uint8_t> Zeros(const RefType& t)
{
    // The expected value for missing, added or cleared samples is zero bytes in each type, the
    // unsigned 8-bit one included.
    return std::vector<uint8_t>(t.bytes, 0);
}

std::string At(uint32_t c, uint64_t i)
{
    return "channel " + std::to_string(c) + " sample " + std::to_string(i);
}

// Samples a mix may be checked with a tolerance: values well inside the
// full scale, no specials.
void FillTame(const RefType& t, uint8_t* p, uint64_t samples, std::mt19937& rng)
{
    // Keeping to 0.9 of full scale leaves the values finite and away from clipping, so a computed
    // mix can be compared within a small tolerance.
    std::uniform_real_distribution<double> dist(-0.9, 0.9);
    for (uint64_t i = 0; i < samples; ++i)
        dsptest::RefStore(t, dist(rng), true, p + i * t.bytes);
}

double Value(const RefType& t, const uint8_t* p)
{
    return dsptest::RefValue(t, p);
}

// ---------------------------------------------------------------------------
// Buffer from buffer

// The buffers come from the pool that the library's static tables hold.
TEST(AudioBufferPool, LivesWithTheStaticTables)
{
    // An empty handle holds no buffer, so nothing is allocated here before the pool is asked for.
    const AudioBufferHandle holder;
    EXPECT_NE(media::impl::GetAudioBufferPool(), nullptr);
}

TEST(AudioBufferConvert, CopySamplesFromAdaptsTypeLayoutAndChannels)
{
    struct Config
    {
        uint32_t srcChannels;
        uint32_t dstChannels;
        uint64_t srcSamples;
        uint64_t dstSamples; // before the copy
        int64_t dstOffset;
        int64_t srcOffset;
        int64_t count; // 0: all after the source offset
    };
    // Together the rows cover an empty destination, more and fewer channels than the source,
    // offsets on both sides, and ends inside and beyond the destination.
    const Config configs[] = {
        {2, 2, 37, 0, 0, 0, 0},   // plain copy into an empty buffer
        {2, 1, 40, 0, 0, 0, 0},   // surplus source channel dropped
        {1, 3, 20, 25, 5, 3, 0},  // missing channels zeroed, no growth
        {3, 2, 30, 10, 8, 4, 12}, // growth that keeps the old samples
        {2, 3, 16, 4, 9, 0, 100}, // count past the source, gap before the offset
    };
    std::mt19937 rng(1234);
    // Six types on either side, four layout pairs and five rows make 720 combinations; the trace
    // below tells which one failed.
    for (const RefType& dt : kTypes)
        for (const RefType& st : kTypes)
            for (int layouts = 0; layouts < 4; ++layouts)
                for (const Config& cfg : configs)
                {
                    // Bit 0 of the counter is the destination's layout and bit 1 the source's, so
                    // 2 means interleaved from planar.
                    const bool dstPlanar = (layouts & 1) != 0;
                    const bool srcPlanar = (layouts & 2) != 0;
                    SCOPED_TRACE(Describe(dt, dstPlanar, cfg.dstChannels) + " from " +
                                 Describe(st, srcPlanar, cfg.srcChannels) + " dst " + std::to_string(cfg.dstSamples) +
                                 " at " + std::to_string(cfg.dstOffset));
                    AudioBufferHandle src = MakeBuffer(st, srcPlanar, cfg.srcChannels, cfg.srcSamples, rng);
                    AudioBufferHandle dst = MakeBuffer(dt, dstPlanar, cfg.dstChannels, cfg.dstSamples, rng);
                    // Taken before the copy, because growing may move the planes and the old bytes
                    // could not be found afterwards.
                    const Snapshot before = Take(*dst);

                    // The expected number is what lies after the source offset, cut by a count
                    // other than 0: 30 - 4 = 26 is cut to 12 in the fourth row, while 16 stays 16
                    // in the last, where the count is 100.
                    uint64_t n = cfg.srcSamples - static_cast<uint64_t>(cfg.srcOffset);
                    if (cfg.count != 0 && static_cast<uint64_t>(cfg.count) < n)
                        n = static_cast<uint64_t>(cfg.count);
                    const uint64_t dstAt = static_cast<uint64_t>(cfg.dstOffset);
                    const uint64_t srcAt = static_cast<uint64_t>(cfg.srcOffset);

                    EXPECT_EQ(dst->CopySamplesFrom(*src, cfg.dstOffset, cfg.srcOffset, cfg.count).Get(),
                              static_cast<int64_t>(n));
                    // The buffer grows to the end of the copied range but is not shortened by it:
                    // 5 + 17 = 22 leaves 25 samples in the third row, and 8 + 12 = 20 replaces 10
                    // in the fourth.
                    ASSERT_EQ(dst->GetNumSamples(), std::max(cfg.dstSamples, dstAt + n));
                    for (uint32_t c = 0; c < cfg.dstChannels; ++c)
                    {
                        for (uint64_t f = 0; f < n; ++f)
                        {
                            // Destination channels the source lacks are zeroed over the copied
                            // range; they do not keep their old samples there.
                            const std::vector<uint8_t> expected =
                                c < cfg.srcChannels ? dsptest::RefConvertOne(dt, st, BufferSample(*src, c, srcAt + f))
                                                    : Zeros(dt);
                            ExpectSampleEq(BufferSample(*dst, c, dstAt + f), expected, At(c, dstAt + f));
                        }
                        // Samples outside the copied range keep their values,
                        // also in planes that moved when the buffer grew.
                        for (uint64_t i = 0; i < cfg.dstSamples; ++i)
                        {
                            if (i < dstAt || i >= dstAt + n)
                            {
                                EXPECT_EQ(std::memcmp(BufferSample(*dst, c, i), before.At(c, i), dt.bytes), 0)
                                    << "kept " << At(c, i);
                            }
                        }
                    }
                }
}

// The three cases the copy's callers rely on most.
TEST(AudioBufferConvert, CopySamplesFromCallerCases)
{
    std::mt19937 rng(5);
    // Stereo 16-bit into an empty mono float buffer: channel 0 scaled by 2^-15.
    AudioBufferHandle src = MakeBuffer(kS16, false, 2, 480, rng);
    // Has a format but no samples, so the copy below has to make the room itself.
    AudioBufferHandle mono =
        AudioBufferHandle::AllocateEmpty(std::make_shared<AudioFormat>(CodecType::PCM32Float, 48000, 1));
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->CopySamplesFrom(*src, 0, 0, 0).Get(), 480);
    ASSERT_EQ(mono->GetNumSamples(), 480u);
    for (uint64_t i = 0; i < 480; ++i)
    {
        int16_t s;
        // Copied out by memcpy because the buffer hands out bytes, and reading them through a
        // pointer of another type would break the aliasing rules.
        std::memcpy(&s, BufferSample(*src, 0, i), 2);
        float f;
        std::memcpy(&f, BufferSample(*mono, 0, i), 4);
        // Exact equality is right here: a 16-bit integer fits a float's significand and dividing
        // by a power of two does not round, so -32768 becomes exactly -1.0.
        EXPECT_EQ(f, static_cast<float>(s) / 32768.0f) << i;
    }

    // A source offset equal to the source length copies nothing.
    const std::vector<uint8_t> before = RawBytes(*mono);
    // An offset equal to the length is a valid place with nothing after it, and the result 0 goes
    // with an untouched destination.
    EXPECT_EQ(mono->CopySamplesFrom(*src, 0, 480, 0).Get(), 0);
    EXPECT_EQ(RawBytes(*mono), before);

    // 480 samples at offset 900 of a 1,000-sample buffer grow it to 1,380.
    AudioBufferHandle big = MakeBuffer(kF32, false, 2, 1000, rng);
    // 900 + 480 = 1380, so the first 100 copied frames replace old ones and 380 are added; the
    // source is 16-bit, so growth and conversion happen in one call.
    EXPECT_EQ(big->CopySamplesFrom(*src, 900, 0, 0).Get(), 480);
    EXPECT_EQ(big->GetNumSamples(), 1380u);
}

TEST(AudioBufferConvert, ConvertFromReplacesTheContents)
{
    std::mt19937 rng(77);
    for (const RefType& dt : kTypes)
        for (const RefType& st : kTypes)
            for (const bool planar : {false, true})
                for (const uint32_t channels : {1u, 2u, 3u})
                {
                    SCOPED_TRACE(Describe(dt, planar, channels) + " from " + Describe(st, planar, channels));
                    // Source and destination share layout and channel count, as ConvertFrom
                    // requires; pairs that differ are in the failure table further down.
                    AudioBufferHandle src = MakeBuffer(st, planar, channels, 23, rng);
                    // Starts longer than the source, so the result also shows that the surplus is
                    // cut: 50 samples become 23, whereas CopySamplesFrom would keep the tail.
                    AudioBufferHandle dst = MakeBuffer(dt, planar, channels, 50, rng);
                    EXPECT_EQ(dst->ConvertFrom(*src).Get(), 23);
                    ASSERT_EQ(dst->GetNumSamples(), 23u);
                    for (uint32_t c = 0; c < channels; ++c)
                        for (uint64_t i = 0; i < 23; ++i)
                            ExpectSampleEq(BufferSample(*dst, c, i),
                                           dsptest::RefConvertOne(dt, st, BufferSample(*src, c, i)), At(c, i));
                }
}

// An empty source replaces the contents with nothing, whether its memory was
// never allocated or was emptied; the old samples must not survive.
TEST(AudioBufferConvert, ConvertFromAnEmptySourceEmptiesTheBuffer)
{
    std::mt19937 rng(78);
    const auto format = std::make_shared<AudioFormat>(CodecType::PCM16Fixed, 48000, 2);
    AudioBufferHandle emptied = MakeBuffer(kS16, false, 2, 10, rng);
    // Takes the size to 0 in a buffer that has already held samples, unlike the other case, which
    // has held none.
    ASSERT_TRUE(emptied->SetSizeBytes(0, false));
    struct Case
    {
        const char* name;
        AudioBufferHandle source;
    };
    const Case cases[] = {
        {"never allocated", AudioBufferHandle::AllocateEmpty(format)},
        {"emptied", emptied},
    };
    for (const Case& tc : cases)
    {
        SCOPED_TRACE(tc.name);
        ASSERT_TRUE(tc.source);
        ASSERT_EQ(tc.source->GetNumSamples(), 0u);
        AudioBufferHandle dst = MakeBuffer(kF32, false, 2, 50, rng);
        // Here 0 is the number converted and not a refusal. The two differ in what is left: a
        // refused call keeps the destination's bytes, this one must leave none.
        EXPECT_EQ(dst->ConvertFrom(*tc.source).Get(), 0);
        EXPECT_EQ(dst->GetNumSamples(), 0u);
        EXPECT_EQ(dst->GetSizeBytes(), 0u);
    }
}

// Channel k of the compact side is the k-th selected channel of the full
// side; the mask's bits above the channel count are ignored.
struct MaskConfig
{
    uint32_t fullChannels;
    uint32_t mask;
    // The positions of the mask's set bits in rising order, written out by hand so that the tests
    // do not compute them the way the code does.
    std::vector<uint32_t> selected;
};
// The fourth row sets bits 8 to 31 on a five-channel buffer, and these must select nothing. The
// last row uses both ends of a 32-channel mask, where handling bit 31 as a sign would show.
const MaskConfig kMaskConfigs[] = {
    {4, 0b1010, {1, 3}},        {3, 0b111, {0, 1, 2}}, {1, 1, {0}}, {5, 0xFFFFFF00u | 0b10001u, {0, 4}},
    {32, 0x80000001u, {0, 31}},
};

TEST(AudioBufferConvert, ScatterChannelsFromWritesTheSelectedChannelsOnly)
{
    std::mt19937 rng(31);
    for (const RefType& dt : kTypes)
        for (const RefType& st : kTypes)
            for (int layouts = 0; layouts < 4; ++layouts)
                for (const MaskConfig& cfg : kMaskConfigs)
                {
                    const bool dstPlanar = (layouts & 1) != 0;
                    const bool srcPlanar = (layouts & 2) != 0;
                    // The compact side has as many channels as the mask selects; the calls are
                    // refused when these two numbers differ.
                    const uint32_t k = static_cast<uint32_t>(cfg.selected.size());
                    SCOPED_TRACE(Describe(dt, dstPlanar, cfg.fullChannels) + " from " + Describe(st, srcPlanar, k) +
                                 " mask " + std::to_string(cfg.mask));
                    AudioBufferHandle src = MakeBuffer(st, srcPlanar, k, 9, rng);
                    AudioBufferHandle dst = MakeBuffer(dt, dstPlanar, cfg.fullChannels, 9, rng);
                    // Needed to show that the channels the mask leaves out keep their bytes and
                    // are not zeroed as in CopySamplesFrom.
                    const Snapshot before = Take(*dst);
                    EXPECT_EQ(dst->ScatterChannelsFrom(*src, cfg.mask).Get(), 9);
                    ASSERT_EQ(dst->GetNumSamples(), 9u);
                    // c walks the full side and j the compact one. For mask 1010, destination
                    // channel 1 takes source channel 0 and channel 3 takes source channel 1.
                    for (uint32_t c = 0, j = 0; c < cfg.fullChannels; ++c)
                    {
                        // The check of j comes first: once the last selected channel is done, j
                        // equals k and selected[j] would lie past the end.
                        const bool chosen = j < k && cfg.selected[j] == c;
                        for (uint64_t i = 0; i < 9; ++i)
                        {
                            if (chosen)
                                ExpectSampleEq(BufferSample(*dst, c, i),
                                               dsptest::RefConvertOne(dt, st, BufferSample(*src, j, i)), At(c, i));
                            else
                                EXPECT_EQ(std::memcmp(BufferSample(*dst, c, i), before.At(c, i), dt.bytes), 0)
                                    << "kept " << At(c, i);
                        }
                        // Moves on only after a chosen channel, which keeps j at the next selected
                        // position.
                        if (chosen)
                            ++j;
                    }
                }
}

TEST(AudioBufferConvert, GatherChannelsFromTakesTheSelectedChannelsInOrder)
{
    std::mt19937 rng(32);
    for (const RefType& dt : kTypes)
        for (const RefType& st : kTypes)
            for (int layouts = 0; layouts < 4; ++layouts)
                for (const MaskConfig& cfg : kMaskConfigs)
                {
                    const bool dstPlanar = (layouts & 1) != 0;
                    const bool srcPlanar = (layouts & 2) != 0;
                    const uint32_t k = static_cast<uint32_t>(cfg.selected.size());
                    SCOPED_TRACE(Describe(dt, dstPlanar, k) + " from " + Describe(st, srcPlanar, cfg.fullChannels) +
                                 " mask " + std::to_string(cfg.mask));
                    AudioBufferHandle src = MakeBuffer(st, srcPlanar, cfg.fullChannels, 11, rng);
                    // Starts with 3 samples and must end with the source's 11, so the gathered
                    // channels replace the whole contents.
                    AudioBufferHandle dst = MakeBuffer(dt, dstPlanar, k, 3, rng);
                    EXPECT_EQ(dst->GatherChannelsFrom(*src, cfg.mask).Get(), 11);
                    ASSERT_EQ(dst->GetNumSamples(), 11u);
                    // The opposite direction to scatter: for mask 1010, output channel 0 is source
                    // channel 1 and output channel 1 is source channel 3, whatever the layouts.
                    for (uint32_t j = 0; j < k; ++j)
                        for (uint64_t i = 0; i < 11; ++i)
                            ExpectSampleEq(BufferSample(*dst, j, i),
                                           dsptest::RefConvertOne(dt, st, BufferSample(*src, cfg.selected[j], i)),
                                           At(j, i));
                }
}

void ExpectNear(const RefType& t, const uint8_t* actual, double expected, const std::string& where)
{
    // Relative for values above 1 and absolute below, so results near zero are not held to an
    // impossibly small error. The 32-bit limit is wider because rounding to float alone costs
    // about 6e-8 of the value.
    const double tolerance = (t.bits == 32 ? 1e-6 : 1e-12) * std::max(1.0, std::fabs(expected));
    EXPECT_NEAR(Value(t, actual), expected, tolerance) << where;
}

TEST(AudioBufferConvert, MixFromWeighsTheSelectedChannels)
{
    struct Config
    {
        uint32_t dstChannels;
        uint32_t mask;
        // Lists the destination channels that are mixed into, in rising order; source channel j
        // goes to the j-th of them.
        std::vector<uint32_t> selected; // also the source channel count
        uint64_t dstSamples;
        int64_t srcStart;
        int64_t dstStart;
        int64_t count;
    };
    // The source has 16 samples. The rows cover ends inside the destination, growth that starts
    // within the old samples (6 + 14 = 20 from 10), and growth that leaves a gap (8 + 5 = 13 from
    // 4).
    const Config configs[] = {
        {2, 0b11, {0, 1}, 20, 0, 0, 0},  // every channel, channel for channel
        {3, 0b101, {0, 2}, 20, 3, 5, 7}, // two of three, offsets
        {1, 1, {0}, 10, 2, 6, 0},        // mono, grows with zeroes
        {4, 0b1000, {3}, 4, 0, 8, 5},    // one channel, gap before the start
    };
    // g1 weighs what the buffer holds and g2 what the source adds. They differ in size and sign so
    // that swapped gains show: old 0.4 and source 0.2 give 0.3 - 0.1 = 0.2, but swapped they give
    // -0.05.
    const double g1 = 0.75;
    const double g2 = -0.5;
    std::mt19937 rng(9);
    // The destination is one of the two float types, since integer buffers are refused; the source
    // may be any of the six.
    for (const RefType* dt : {&kF32, &kF64})
        for (const RefType& st : kTypes)
            for (const Config& cfg : configs)
            {
                const uint32_t k = static_cast<uint32_t>(cfg.selected.size());
                SCOPED_TRACE(Describe(*dt, false, cfg.dstChannels) + " from " + Describe(st, false, k) + " mask " +
                             std::to_string(cfg.mask));
                AudioBufferHandle src = MakeBuffer(st, false, k, 16, rng);
                // Replaces the random samples from MakeBuffer, which the tolerance check is not
                // made for.
                FillTame(st, src->GetData(), 16 * k, rng);
                AudioBufferHandle dst = MakeBuffer(*dt, false, cfg.dstChannels, cfg.dstSamples, rng);
                FillTame(*dt, dst->GetData(), cfg.dstSamples * cfg.dstChannels, rng);
                // Must follow the second fill, or the old values in the expected mix would be
                // those already overwritten.
                const Snapshot before = Take(*dst);

                // What lies after the start is cut by a count other than 0, as for the copy: 16 -
                // 3 = 13 becomes 7 in the second row and 16 - 2 = 14 stays 14 in the third.
                uint64_t n = 16 - static_cast<uint64_t>(cfg.srcStart);
                if (cfg.count != 0 && static_cast<uint64_t>(cfg.count) < n)
                    n = static_cast<uint64_t>(cfg.count);
                const uint64_t dstAt = static_cast<uint64_t>(cfg.dstStart);
                const uint64_t srcAt = static_cast<uint64_t>(cfg.srcStart);
                EXPECT_EQ(dst->MixFrom(*src, cfg.mask, cfg.srcStart, cfg.dstStart, cfg.count, g1, g2).Get(),
                          static_cast<int64_t>(n));
                ASSERT_EQ(dst->GetNumSamples(), std::max(cfg.dstSamples, dstAt + n));
                for (uint32_t c = 0, j = 0; c < cfg.dstChannels; ++c)
                {
                    const bool chosen = j < k && cfg.selected[j] == c;
                    // Runs over the whole grown length and not only the mixed part, so gaps and
                    // unselected channels are checked too.
                    for (uint64_t i = 0; i < dst->GetNumSamples(); ++i)
                    {
                        // Samples the growth added start at zero.
                        const double old = i < cfg.dstSamples ? Value(*dt, before.At(c, i)) : 0.0;
                        // Outside this range g1 has no effect either: samples of a selected
                        // channel before or after the mix are not scaled.
                        const bool mixed = chosen && i >= dstAt && i < dstAt + n;
                        if (!mixed)
                        {
                            // Untouched samples keep their bits; grown ones are zero bytes.
                            const std::vector<uint8_t> kept =
                                i < cfg.dstSamples ? std::vector<uint8_t>(before.At(c, i), before.At(c, i) + dt->bytes)
                                                   : Zeros(*dt);
                            // Bytes are compared here and not values, because a sample multiplied
                            // by 1 or stored again is not what is meant by untouched.
                            ExpectSampleEq(BufferSample(*dst, c, i), kept, "kept " + At(c, i));
                            continue;
                        }
                        // i - dstAt is the position within the mix, so the first mixed sample
                        // meets source sample srcAt. Where the buffer has grown, old is 0 and the
                        // source times g2 remains.
                        ExpectNear(*dt, BufferSample(*dst, c, i),
                                   old * g1 + Value(st, BufferSample(*src, j, srcAt + (i - dstAt))) * g2, At(c, i));
                    }
                    if (chosen)
                        ++j;
                }
            }
}

TEST(AudioBufferConvert, MixFromAveragesTwoSignalsAndRefusesIntegerBuffers)
{
    std::mt19937 rng(10);
    AudioBufferHandle a = MakeBuffer(kF32, false, 1, 32, rng);
    AudioBufferHandle b = MakeBuffer(kF32, false, 1, 32, rng);
    FillTame(kF32, a->GetData(), 32, rng);
    FillTame(kF32, b->GetData(), 32, rng);
    const Snapshot before = Take(*a);
    // Equal weights of 0.5 make the mix an average; mask 1 selects the single channel, and the
    // three zeros mean from the start and over the full length.
    EXPECT_EQ(a->MixFrom(*b, 1, 0, 0, 0, 0.5, 0.5).Get(), 32);
    for (uint64_t i = 0; i < 32; ++i)
        ExpectNear(kF32, BufferSample(*a, 0, i),
                   (Value(kF32, before.At(0, i)) + Value(kF32, BufferSample(*b, 0, i))) / 2, At(0, i));

    AudioBufferHandle pcm16 = MakeBuffer(kS16, false, 1, 32, rng);
    const std::vector<uint8_t> kept = RawBytes(*pcm16);
    // The destination decides: the same float source and arguments are refused for a 16-bit
    // buffer, which keeps its bytes.
    EXPECT_EQ(pcm16->MixFrom(*b, 1, 0, 0, 0, 0.5, 0.5).Get(), 0);
    EXPECT_EQ(RawBytes(*pcm16), kept);
}

TEST(AudioBufferConvert, MixDownToMonoFromAveragesTheChannels)
{
    std::mt19937 rng(12);
    for (const RefType* dt : {&kF32, &kF64})
        for (const RefType& st : kTypes)
            for (const uint32_t channels : {1u, 2u, 5u})
                for (const bool srcPlanar : {false, true})
                {
                    // With a single channel the planar and the interleaved order are the same
                    // bytes, so that combination is accepted and stays in the test.
                    if (srcPlanar && channels > 1)
                        continue; // refused, see the failure table
                    SCOPED_TRACE(Describe(*dt, false, 1) + " from " + Describe(st, srcPlanar, channels));
                    AudioBufferHandle src = MakeBuffer(st, srcPlanar, channels, 21, rng);
                    FillTame(st, src->GetData(), 21 * channels, rng);
                    // Holds 6 samples, so the downmix from sample 4 overwrites two of them and
                    // adds the rest.
                    AudioBufferHandle dst = MakeBuffer(*dt, false, 1, 6, rng);
                    // 19 samples from source sample 2 to destination sample 4.
                    EXPECT_EQ(dst->MixDownToMonoFrom(*src, 2, 4, 0).Get(), 19);
                    // 21 - 2 = 19 samples are taken, and 4 + 19 = 23.
                    ASSERT_EQ(dst->GetNumSamples(), 23u);
                    for (uint64_t f = 0; f < 19; ++f)
                    {
                        double sum = 0;
                        for (uint32_t c = 0; c < channels; ++c)
                            sum += Value(st, BufferSample(*src, c, 2 + f));
                        // The old samples 4 and 5 do not enter the expected value: unlike MixFrom,
                        // the downmix replaces what it covers. The sum is divided by the number of
                        // channels, so full-scale input cannot exceed full scale.
                        ExpectNear(*dt, BufferSample(*dst, 0, 4 + f), sum / channels, At(0, 4 + f));
                    }
                }
}

// ---------------------------------------------------------------------------
// External data into the buffer and back

TEST(AudioBufferConvert, AssignAndReadArraysInEveryLayout)
{
    std::mt19937 rng(41);
    for (const RefType& own : kTypes)
        for (const RefType& ext : kTypes)
            for (int layouts = 0; layouts < 4; ++layouts)
                for (const uint32_t channels : {1u, 2u, 3u})
                {
                    // Bit 0 is the buffer's own layout and bit 1 that of the outside array, so
                    // each side is tried in both.
                    const bool ownPlanar = (layouts & 1) != 0;
                    const bool extPlanar = (layouts & 2) != 0;
                    SCOPED_TRACE(Describe(own, ownPlanar, channels) + " with " + Describe(ext, extPlanar, channels));
                    const uint64_t frames = 19;
                    External in(ext, channels, frames, extPlanar);
                    dsptest::FillRandom(ext, in.bytes.data(), channels * frames, rng);

                    // Starts with 40 samples so that the check for 19 shows an assignment that
                    // shortens and not just one that writes over the front.
                    AudioBufferHandle buffer = MakeBuffer(own, ownPlanar, channels, 40, rng);
                    EXPECT_EQ(
                        buffer->AssignFromArray(in.bytes.data(), ext.bits, ext.isFloat, 19, channels, extPlanar).Get(),
                        19);
                    ASSERT_EQ(buffer->GetNumSamples(), frames);
                    for (uint32_t c = 0; c < channels; ++c)
                        for (uint64_t i = 0; i < frames; ++i)
                            ExpectSampleEq(BufferSample(*buffer, c, i), dsptest::RefConvertOne(own, ext, in.At(c, i)),
                                           "assigned " + At(c, i));

                    // Random contents back out into the external type.
                    dsptest::FillRandom(own, buffer->GetData(), channels * frames, rng);
                    External out(ext, channels, frames, extPlanar);
                    EXPECT_EQ(buffer->ReadToArray(out.bytes.data(), ext.bits, ext.isFloat, channels, extPlanar).Get(),
                              19);
                    for (uint32_t c = 0; c < channels; ++c)
                        for (uint64_t i = 0; i < frames; ++i)
                            ExpectSampleEq(out.At(c, i), dsptest::RefConvertOne(ext, own, BufferSample(*buffer, c, i)),
                                           "read " + At(c, i));

                    // The remaining checks use the float-only functions, so they make sense only
                    // when the outer type is 32-bit float.
                    if (ext.bits != 32 || !ext.isFloat)
                        continue;
                    // The float forms give the same samples.
                    External outFloat(ext, channels, frames, extPlanar);
                    EXPECT_EQ(
                        buffer->ReadToFloat(reinterpret_cast<float*>(outFloat.bytes.data()), channels, extPlanar).Get(),
                        19);
                    // Whole arrays are compared, since both reads take the same samples into the
                    // same layout.
                    EXPECT_EQ(outFloat.bytes, out.bytes);
                    // Begins without samples, so the float form must also make its own room.
                    AudioBufferHandle again = MakeBuffer(own, ownPlanar, channels, 0, rng);
                    EXPECT_EQ(
                        again->AssignFromFloat(reinterpret_cast<const float*>(in.bytes.data()), 19, channels, extPlanar)
                            .Get(),
                        19);
                    // The buffer was refilled with random samples above, so the same input is
                    // assigned again before the two buffers are compared.
                    buffer->AssignFromArray(in.bytes.data(), 32, true, 19, channels, extPlanar);
                    EXPECT_EQ(RawBytes(*again), RawBytes(*buffer));
                }
}

TEST(AudioBufferConvert, ChannelArraysInAndOut)
{
    std::mt19937 rng(43);
    for (const RefType& own : kTypes)
        for (const RefType& ext : kTypes)
            for (const bool ownPlanar : {false, true})
                for (const uint32_t channels : {1u, 2u, 3u})
                {
                    SCOPED_TRACE(Describe(own, ownPlanar, channels) + " with arrays of " + ext.name);
                    const uint64_t frames = 17;
                    // Planar storage, so that each channel is one stretch of memory that a pointer
                    // can be taken to.
                    External in(ext, channels, frames, true);
                    dsptest::FillRandom(ext, in.bytes.data(), channels * frames, rng);
                    std::vector<const void*> inPointers;
                    for (uint32_t c = 0; c < channels; ++c)
                        inPointers.push_back(in.Channel(c));

                    AudioBufferHandle buffer = MakeBuffer(own, ownPlanar, channels, 3, rng);
                    EXPECT_EQ(
                        buffer->AssignFromChannelArrays(inPointers.data(), ext.bits, ext.isFloat, 17, channels).Get(),
                        17);
                    ASSERT_EQ(buffer->GetNumSamples(), frames);
                    for (uint32_t c = 0; c < channels; ++c)
                        for (uint64_t i = 0; i < frames; ++i)
                            ExpectSampleEq(BufferSample(*buffer, c, i), dsptest::RefConvertOne(own, ext, in.At(c, i)),
                                           "assigned " + At(c, i));

                    // Up to 10 samples from sample 4 into the arrays at 2; the
                    // marked bytes around them stay, and so does the array of
                    // channel 1, whose entry is null.
                    dsptest::FillRandom(own, buffer->GetData(), channels * frames, rng);
                    // 14 samples per channel are 2 before the written range, 10 in it and 2 after
                    // it, so a write that starts early or runs long lands on marked bytes.
                    External out(ext, channels, 14, true);
                    // A non-zero mark, because a fresh External is zeroed and a stray write of
                    // zeros would not be seen.
                    std::fill(out.bytes.begin(), out.bytes.end(), uint8_t{0xA5});
                    std::vector<void*> outPointers;
                    for (uint32_t c = 0; c < channels; ++c)
                        outPointers.push_back(c == 1 ? nullptr : out.Channel(c));
                    // The last three arguments are the offset in the arrays, the largest number to
                    // read and the first sample of the buffer. 13 samples follow sample 4, so the
                    // maximum of 10 is what limits the read.
                    EXPECT_EQ(buffer->ReadToChannelArrays(outPointers.data(), ext.bits, ext.isFloat, 2, 10, 4).Get(),
                              10);
                    for (uint32_t c = 0; c < channels; ++c)
                        for (uint64_t i = 0; i < 14; ++i)
                        {
                            // Array position i holds buffer sample i - 2 + 4, which is i + 2;
                            // positions 2 to 11 thus show samples 4 to 13.
                            if (c != 1 && i >= 2 && i < 12)
                                ExpectSampleEq(out.At(c, i),
                                               dsptest::RefConvertOne(ext, own, BufferSample(*buffer, c, i + 2)),
                                               "read " + At(c, i));
                            else
                                ExpectSampleEq(out.At(c, i), std::vector<uint8_t>(ext.bytes, 0xA5),
                                               "untouched " + At(c, i));
                        }
                    // A maximum past the end is cut to the samples held.
                    EXPECT_EQ(buffer->ReadToChannelArrays(outPointers.data(), ext.bits, ext.isFloat, 0, 100, 5).Get(),
                              12);

                    if (ext.bits != 32 || !ext.isFloat)
                        continue;
                    External floats(ext, channels, frames, true);
                    std::vector<float*> floatPointers;
                    for (uint32_t c = 0; c < channels; ++c)
                        floatPointers.push_back(static_cast<float*>(floats.Channel(c)));
                    // Reads the whole buffer: this form takes no offset or maximum, but its
                    // channel count must match the buffer's.
                    EXPECT_EQ(buffer->ReadToFloatChannels(floatPointers.data(), channels).Get(), 17);
                    for (uint32_t c = 0; c < channels; ++c)
                        for (uint64_t i = 0; i < frames; ++i)
                            ExpectSampleEq(floats.At(c, i),
                                           dsptest::RefConvertOne(ext, own, BufferSample(*buffer, c, i)),
                                           "float " + At(c, i));
                }
}

TEST(AudioBufferConvert, WriteSamplesGrowsAndSkipsNullChannels)
{
    struct Config
    {
        uint32_t channels;
        uint64_t before; // samples held before
        int64_t dstOffset;
        int64_t srcOffset;
        int64_t count;
        // A null entry means that the channel is left alone, not that it is cleared.
        int nullChannel; // -1: none
    };
    // The ends are 0 + 320, 5 + 10, 6 + 12 and 10 + 5, against 0, 30, 8 and 4 samples held, so the
    // second row stays inside and the other three grow.
    const Config configs[] = {
        {1, 0, 0, 160, 320, -1}, // source offset with one channel
        {2, 30, 5, 3, 10, 1},    // inside, second channel left alone
        {3, 8, 6, 0, 12, 0},     // grows; first channel left alone
        {2, 4, 10, 2, 5, -1},    // grows past a gap
    };
    std::mt19937 rng(47);
    for (const RefType& own : kTypes)
        for (const RefType& ext : kTypes)
            for (const bool ownPlanar : {false, true})
                for (const Config& cfg : configs)
                {
                    SCOPED_TRACE(Describe(own, ownPlanar, cfg.channels) + " from arrays of " + ext.name + " at " +
                                 std::to_string(cfg.dstOffset));
                    // WriteSamples is not told how long the arrays are, so the caller must provide
                    // srcOffset + count samples. 480 is just enough for the first row, 160 + 320.
                    External in(ext, cfg.channels, 480, true);
                    dsptest::FillRandom(ext, in.bytes.data(), cfg.channels * 480, rng);
                    std::vector<const void*> pointers;
                    for (uint32_t c = 0; c < cfg.channels; ++c)
                        pointers.push_back(static_cast<int>(c) == cfg.nullChannel ? nullptr : in.Channel(c));
                    AudioBufferHandle buffer = MakeBuffer(own, ownPlanar, cfg.channels, cfg.before, rng);
                    const Snapshot before = Take(*buffer);

                    // The return value is the number of samples per channel and does not shrink
                    // when a channel is skipped.
                    EXPECT_EQ(buffer
                                  ->WriteSamples(cfg.dstOffset, pointers.data(), ext.bits, ext.isFloat, cfg.srcOffset,
                                                 cfg.count)
                                  .Get(),
                              cfg.count);
                    const uint64_t dstAt = static_cast<uint64_t>(cfg.dstOffset);
                    const uint64_t n = static_cast<uint64_t>(cfg.count);
                    // The length follows the written range even where a null channel gets no data,
                    // because the channels of a buffer share one length.
                    ASSERT_EQ(buffer->GetNumSamples(), std::max(cfg.before, dstAt + n));
                    for (uint32_t c = 0; c < cfg.channels; ++c)
                        for (uint64_t i = 0; i < buffer->GetNumSamples(); ++i)
                        {
                            // Both conditions are needed: within the range a skipped channel keeps
                            // its old samples, just as the samples outside it do.
                            const bool written = static_cast<int>(c) != cfg.nullChannel && i >= dstAt && i < dstAt + n;
                            if (written)
                                ExpectSampleEq(
                                    BufferSample(*buffer, c, i),
                                    dsptest::RefConvertOne(own, ext,
                                                           in.At(c, static_cast<uint64_t>(cfg.srcOffset) + i - dstAt)),
                                    "written " + At(c, i));
                            else if (i < cfg.before)
                            {
                                EXPECT_EQ(std::memcmp(BufferSample(*buffer, c, i), before.At(c, i), own.bytes), 0)
                                    << "kept " << At(c, i);
                            }
                        }
                }
}

TEST(AudioBufferConvert, WriteInterleavedAtAStartFrame)
{
    std::mt19937 rng(53);
    for (const RefType& own : kTypes)
        for (const RefType& ext : kTypes)
            for (const uint32_t channels : {1u, 2u, 3u})
            {
                SCOPED_TRACE(Describe(own, false, channels) + " from " + ext.name);
                External in(ext, channels, 12, false);
                dsptest::FillRandom(ext, in.bytes.data(), channels * 12, rng);
                // Interleaved, like the data passed in; the buffer's layout is not varied in this
                // test.
                AudioBufferHandle buffer = MakeBuffer(own, false, channels, 10, rng);
                const Snapshot before = Take(*buffer);
                // Twelve frames from frame 7 end at 19, so frames 7 to 9 are replaced and 9 more
                // are added to the 10 held.
                EXPECT_EQ(buffer->WriteInterleaved(in.bytes.data(), ext.bits, ext.isFloat, 7, 12).Get(), 12);
                ASSERT_EQ(buffer->GetNumSamples(), 19u);
                for (uint32_t c = 0; c < channels; ++c)
                    for (uint64_t i = 0; i < 19; ++i)
                    {
                        // The input's frame 0 lands on frame 7, hence i - 7; the frames before it
                        // must keep their bytes.
                        if (i >= 7)
                            ExpectSampleEq(BufferSample(*buffer, c, i),
                                           dsptest::RefConvertOne(own, ext, in.At(c, i - 7)), At(c, i));
                        else
                            EXPECT_EQ(std::memcmp(BufferSample(*buffer, c, i), before.At(c, i), own.bytes), 0);
                    }
            }
}

TEST(AudioBufferConvert, ReadChannelsToFloatInChannelOrder)
{
    std::mt19937 rng(59);
    for (const RefType& own : kTypes)
        for (const bool ownPlanar : {false, true})
            for (const bool dstPlanar : {false, true})
                for (const MaskConfig& cfg : kMaskConfigs)
                {
                    SCOPED_TRACE(Describe(own, ownPlanar, cfg.fullChannels) + " mask " + std::to_string(cfg.mask) +
                                 (dstPlanar ? " to planar" : " to interleaved"));
                    const uint32_t k = static_cast<uint32_t>(cfg.selected.size());
                    AudioBufferHandle buffer = MakeBuffer(own, ownPlanar, cfg.fullChannels, 13, rng);
                    // Has exactly k channels of 32-bit float, since the output holds the selected
                    // channels side by side without gaps for the others.
                    External out(kF32, k, 13, dstPlanar);
                    EXPECT_EQ(
                        buffer->ReadChannelsToFloat(reinterpret_cast<float*>(out.bytes.data()), k, cfg.mask, dstPlanar)
                            .Get(),
                        13);
                    for (uint32_t j = 0; j < k; ++j)
                        for (uint64_t i = 0; i < 13; ++i)
                            ExpectSampleEq(out.At(j, i),
                                           dsptest::RefConvertOne(kF32, own, BufferSample(*buffer, cfg.selected[j], i)),
                                           At(j, i));
                    // A count that is not the number selected reads nothing.
                    std::vector<float> wrong((k + 1) * 13, 3.0f);
                    EXPECT_EQ(buffer->ReadChannelsToFloat(wrong.data(), k + 1, cfg.mask, dstPlanar).Get(), 0);
                    EXPECT_EQ(wrong, std::vector<float>((k + 1) * 13, 3.0f));
                }
}

// ---------------------------------------------------------------------------
// Zero fills

TEST(AudioBufferConvert, ZeroChannelsClearsTheSelectedChannels)
{
    struct Config
    {
        uint32_t channels;
        uint32_t mask;
    };
    // Masks may be wider than the buffer: on one channel 0xFFFFFFFF clears channel 0, and on four
    // channels 0xFFFFFFF0 clears none. The 32-channel rows differ in bit 31 alone, so the last
    // channel is once kept and once cleared.
    const Config configs[] = {{2, 0b11},        {2, 0b10},         {3, 0b101},       {1, 0xFFFFFFFFu},
                              {4, 0xFFFFFFF0u}, {32, 0x7FFFFFFFu}, {32, 0xFFFFFFFFu}};
    std::mt19937 rng(61);
    for (const RefType& t : kTypes)
        for (const bool planar : {false, true})
            for (const Config& cfg : configs)
            {
                SCOPED_TRACE(Describe(t, planar, cfg.channels) + " mask " + std::to_string(cfg.mask));
                AudioBufferHandle buffer = MakeBuffer(t, planar, cfg.channels, 7, rng);
                const Snapshot before = Take(*buffer);
                // Returns nothing, so the effect can be read only from the samples.
                buffer->ZeroChannels(cfg.mask);
                for (uint32_t c = 0; c < cfg.channels; ++c)
                    for (uint64_t i = 0; i < 7; ++i)
                    {
                        // The shift binds tighter than the &, so this tests bit c. The check for
                        // 32 comes first because shifting a 32-bit value by 32 is undefined.
                        if (c < 32 && (cfg.mask >> c & 1u) != 0)
                            ExpectSampleEq(BufferSample(*buffer, c, i), Zeros(t), "cleared " + At(c, i));
                        else
                            EXPECT_EQ(std::memcmp(BufferSample(*buffer, c, i), before.At(c, i), t.bytes), 0)
                                << "kept " << At(c, i);
                    }
            }
}

TEST(AudioBufferConvert, ZeroRangeClearsFramesOfEveryChannel)
{
    struct Config
    {
        int64_t start;
        int64_t count;
        // The expected range is half open, from first up to but not including end; 0 and 0 stand
        // for nothing cleared.
        uint64_t first; // expected cleared range
        uint64_t end;
    };
    // A count beyond the end is cut: 10 + 100 clears 10 to 49. Sample 49 is the last that can be
    // cleared, and a start at 50 touches nothing.
    const Config configs[] = {
        {10, 100, 10, 50},                // cut to the samples held
        {0, 50, 0, 50},                   // the whole buffer
        {0, 0, 0, 0},                     // nothing
        {49, 1, 49, 50},   {50, 5, 0, 0}, // start at the end: nothing
        {3, 4, 3, 7},
    };
    std::mt19937 rng(67);
    for (const RefType& t : kTypes)
        for (const bool planar : {false, true})
            for (const uint32_t channels : {1u, 3u})
                for (const Config& cfg : configs)
                {
                    SCOPED_TRACE(Describe(t, planar, channels) + " range " + std::to_string(cfg.start) + "+" +
                                 std::to_string(cfg.count));
                    AudioBufferHandle buffer = MakeBuffer(t, planar, channels, 50, rng);
                    const Snapshot before = Take(*buffer);
                    buffer->ZeroRange(cfg.start, cfg.count);
                    // Clearing past the end does not grow the buffer, unlike the writing calls.
                    ASSERT_EQ(buffer->GetNumSamples(), 50u);
                    for (uint32_t c = 0; c < channels; ++c)
                        for (uint64_t i = 0; i < 50; ++i)
                        {
                            if (i >= cfg.first && i < cfg.end)
                                ExpectSampleEq(BufferSample(*buffer, c, i), Zeros(t), "cleared " + At(c, i));
                            else
                                EXPECT_EQ(std::memcmp(BufferSample(*buffer, c, i), before.At(c, i), t.bytes), 0)
                                    << "kept " << At(c, i);
                        }
                }
}

// The 8-bit type is cleared to the byte 0, its lowest level.
TEST(AudioBufferConvert, ZeroFillOfEightBitIsTheLowestLevel)
{
    std::mt19937 rng(71);
    AudioBufferHandle buffer = MakeBuffer(kU8, false, 2, 16, rng);
    buffer->ZeroChannels(3);
    // 16 samples of 2 channels at one byte each make 32 bytes. The fill writes 0 and not 128, the
    // middle of the unsigned range.
    EXPECT_EQ(RawBytes(*buffer), std::vector<uint8_t>(32, 0));
}

// ---------------------------------------------------------------------------
// Failures

// Every call in the table is refused with 0 and leaves the buffer, its size
// and its samples as they were.
TEST(AudioBufferConvert, RefusedCallsChangeNothing)
{
    std::mt19937 rng(73);
    // The sources hold 12 samples and the buffer under test 8, so an offset of 12 is the end for
    // copies and an offset of 8 the end for reads.
    AudioBufferHandle src = MakeBuffer(kS16, false, 2, 12, rng);
    AudioBufferHandle planarSrc = MakeBuffer(kS16, true, 2, 12, rng);
    AudioBufferHandle monoSrc = MakeBuffer(kS16, false, 1, 12, rng);
    AudioBufferHandle emptySrc =
        AudioBufferHandle::AllocateEmpty(std::make_shared<AudioFormat>(CodecType::PCM16Fixed, 48000, 2));
    // Has bytes but no PCM samples, so it shows that having data is not enough to be a source.
    AudioBufferHandle opus =
        AudioBufferHandle::AllocateBytes(std::make_shared<AudioFormat>(CodecType::OPUS, 48000, 2), 40);
    ASSERT_TRUE(emptySrc);
    ASSERT_TRUE(opus);
    AudioBuffer noFormat;
    std::vector<int16_t> array(64, 1000);
    std::vector<float> floats(64, 0.5f);
    // Two channels of 32 samples each within one array, far more than the 4 asked for, so the
    // refusals do not come from short memory.
    const void* pointers[2] = {array.data(), array.data() + 32};
    void* outPointers[2] = {array.data(), array.data() + 32};
    float* floatPointers[2] = {floats.data(), floats.data() + 32};
    // Added to a count of 4 or 12 this leaves the signed 64-bit range. Half of it plus 12 still
    // fits, but times the 4 bytes of a frame it does not, so the sample check and the byte check
    // are reached separately.
    constexpr int64_t kHuge = INT64_MAX;

    struct Case
    {
        const char* name;
        // Takes the buffer as an argument because the loop makes a new one for each case; the
        // sources are captured by reference and shared.
        std::function<SampleCounter(AudioBuffer&)> call;
    };
    // Bits and the float flag must together name one of the six types: 12 bits, 16-bit, 8-bit or
    // 24-bit float and 64-bit integer do not. A mask must select as many channels as the compact
    // side has, and mask 0 is refused even where the count is 0 as well. Gathering with mask 6
    // from a mono source selects bits 1 and 2, which it lacks, and so nothing. Copying or
    // converting a buffer into itself is refused whatever the offsets.
    const std::vector<Case> cases = {
        {"copy: source offset at the end", [&](AudioBuffer& b) { return b.CopySamplesFrom(*src, 0, 12, 0); }},
        {"copy: source offset past the end", [&](AudioBuffer& b) { return b.CopySamplesFrom(*src, 0, 1000, 0); }},
        {"copy: negative source offset", [&](AudioBuffer& b) { return b.CopySamplesFrom(*src, 0, -1, 0); }},
        {"copy: negative destination offset", [&](AudioBuffer& b) { return b.CopySamplesFrom(*src, -5, 0, 0); }},
        {"copy: negative count", [&](AudioBuffer& b) { return b.CopySamplesFrom(*src, 0, 0, -3); }},
        {"copy: destination end overflows", [&](AudioBuffer& b) { return b.CopySamplesFrom(*src, kHuge, 0, 0); }},
        {"copy: bytes overflow", [&](AudioBuffer& b) { return b.CopySamplesFrom(*src, kHuge / 2, 0, 0); }},
        {"copy: empty source", [&](AudioBuffer& b) { return b.CopySamplesFrom(*emptySrc, 0, 0, 0); }},
        {"copy: coded source", [&](AudioBuffer& b) { return b.CopySamplesFrom(*opus, 0, 0, 0); }},
        {"copy: source without format", [&](AudioBuffer& b) { return b.CopySamplesFrom(noFormat, 0, 0, 0); }},
        {"copy: into itself", [&](AudioBuffer& b) { return b.CopySamplesFrom(b, 0, 2, 0); }},
        {"convert: channel counts differ", [&](AudioBuffer& b) { return b.ConvertFrom(*monoSrc); }},
        {"convert: layouts differ", [&](AudioBuffer& b) { return b.ConvertFrom(*planarSrc); }},
        {"convert: coded source", [&](AudioBuffer& b) { return b.ConvertFrom(*opus); }},
        {"convert: itself", [&](AudioBuffer& b) { return b.ConvertFrom(b); }},
        {"scatter: mask 0", [&](AudioBuffer& b) { return b.ScatterChannelsFrom(*src, 0); }},
        {"scatter: selection is not the source", [&](AudioBuffer& b) { return b.ScatterChannelsFrom(*src, 1); }},
        {"scatter: empty source", [&](AudioBuffer& b) { return b.ScatterChannelsFrom(*emptySrc, 3); }},
        {"gather: mask 0", [&](AudioBuffer& b) { return b.GatherChannelsFrom(*src, 0); }},
        {"gather: selection is not the buffer", [&](AudioBuffer& b) { return b.GatherChannelsFrom(*src, 1); }},
        {"gather: bits above the source", [&](AudioBuffer& b) { return b.GatherChannelsFrom(*monoSrc, 6); }},
        {"mix: integer buffer", [&](AudioBuffer& b) { return b.MixFrom(*src, 3, 0, 0, 0, 1, 1); }},
        {"downmix: integer buffer", [&](AudioBuffer& b) { return b.MixDownToMonoFrom(*src, 0, 0, 0); }},
        {"assign: null source", [&](AudioBuffer& b) { return b.AssignFromArray(nullptr, 16, false, 4, 2, false); }},
        {"assign: count 0", [&](AudioBuffer& b) { return b.AssignFromArray(array.data(), 16, false, 0, 2, false); }},
        {"assign: negative count",
         [&](AudioBuffer& b) { return b.AssignFromArray(array.data(), 16, false, -4, 2, false); }},
        {"assign: channel count",
         [&](AudioBuffer& b) { return b.AssignFromArray(array.data(), 16, false, 4, 1, false); }},
        {"assign: unknown type",
         [&](AudioBuffer& b) { return b.AssignFromArray(array.data(), 12, false, 4, 2, false); }},
        {"assign: 16-bit float",
         [&](AudioBuffer& b) { return b.AssignFromArray(array.data(), 16, true, 4, 2, false); }},
        {"assign: bytes overflow",
         [&](AudioBuffer& b) { return b.AssignFromArray(array.data(), 16, false, kHuge, 2, false); }},
        {"assign float: null", [&](AudioBuffer& b) { return b.AssignFromFloat(nullptr, 4, 2, false); }},
        {"assign float: channel count", [&](AudioBuffer& b) { return b.AssignFromFloat(floats.data(), 4, 3, true); }},
        {"assign arrays: null", [&](AudioBuffer& b) { return b.AssignFromChannelArrays(nullptr, 16, false, 4, 2); }},
        {"assign arrays: unknown type",
         [&](AudioBuffer& b) { return b.AssignFromChannelArrays(pointers, 64, false, 4, 2); }},
        {"write: null array", [&](AudioBuffer& b) { return b.WriteSamples(0, nullptr, 16, false, 0, 4); }},
        {"write: unknown type", [&](AudioBuffer& b) { return b.WriteSamples(0, pointers, 8, true, 0, 4); }},
        {"write: count 0", [&](AudioBuffer& b) { return b.WriteSamples(0, pointers, 16, false, 0, 0); }},
        {"write: negative offset", [&](AudioBuffer& b) { return b.WriteSamples(-1, pointers, 16, false, 0, 4); }},
        {"write: end overflows", [&](AudioBuffer& b) { return b.WriteSamples(kHuge, pointers, 16, false, 0, 4); }},
        {"write interleaved: null", [&](AudioBuffer& b) { return b.WriteInterleaved(nullptr, 16, false, 0, 4); }},
        {"write interleaved: unknown type",
         [&](AudioBuffer& b) { return b.WriteInterleaved(array.data(), 0, false, 0, 4); }},
        {"write interleaved: end overflows",
         [&](AudioBuffer& b) { return b.WriteInterleaved(array.data(), 16, false, kHuge, 4); }},
        {"read: null", [&](AudioBuffer& b) { return b.ReadToArray(nullptr, 16, false, 2, false); }},
        {"read: channel count", [&](AudioBuffer& b) { return b.ReadToArray(array.data(), 16, false, 3, false); }},
        {"read: unknown type", [&](AudioBuffer& b) { return b.ReadToArray(array.data(), 24, true, 2, false); }},
        {"read float: channel count", [&](AudioBuffer& b) { return b.ReadToFloat(floats.data(), 1, false); }},
        {"read float channels: null", [&](AudioBuffer& b) { return b.ReadToFloatChannels(nullptr, 2); }},
        {"read float channels: channel count", [&](AudioBuffer& b) { return b.ReadToFloatChannels(floatPointers, 1); }},
        {"read selected: mask 0", [&](AudioBuffer& b) { return b.ReadChannelsToFloat(floats.data(), 0, 0, false); }},
        {"read arrays: offset at the end",
         [&](AudioBuffer& b) { return b.ReadToChannelArrays(outPointers, 16, false, 0, 4, 8); }},
        {"read arrays: offset past the end",
         [&](AudioBuffer& b) { return b.ReadToChannelArrays(outPointers, 16, false, 0, 4, 9); }},
        {"read arrays: negative offset",
         [&](AudioBuffer& b) { return b.ReadToChannelArrays(outPointers, 16, false, 0, 4, -1); }},
        {"read arrays: maximum 0",
         [&](AudioBuffer& b) { return b.ReadToChannelArrays(outPointers, 16, false, 0, 0, 0); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The array the read cases write into must stay as it was too.
        std::fill(array.begin(), array.end(), int16_t{1000});
        std::fill(floats.begin(), floats.end(), 0.5f);
        // A fresh buffer for each case, so that one case cannot hide or cause a change seen in the
        // next.
        AudioBufferHandle buffer = MakeBuffer(kS16, false, 2, 8, rng);
        const std::vector<uint8_t> before = RawBytes(*buffer);
        // All refusals look alike to the caller: 0 samples, with no reason given.
        EXPECT_EQ(c.call(*buffer).Get(), 0);
        EXPECT_EQ(RawBytes(*buffer), before);
        // The arrays are inputs to some cases and outputs of others; in both roles a refused call
        // must leave them alone.
        EXPECT_EQ(array, std::vector<int16_t>(64, 1000));
        EXPECT_EQ(floats, std::vector<float>(64, 0.5f));
    }
}

// Buffers whose format is missing, coded or otherwise unusable refuse
// every operation and keep their bytes.
TEST(AudioBufferConvert, BuffersWithoutPcmRefuseEverything)
{
    std::mt19937 rng(79);
    AudioBufferHandle src = MakeBuffer(kF32, false, 2, 8, rng);
    std::vector<float> floats(32, 0.25f);
    const void* pointers[2] = {floats.data(), floats.data() + 16};
    void* outPointers[2] = {floats.data(), floats.data() + 16};
    float* floatPointers[2] = {floats.data(), floats.data() + 16};

    // Holds the handles for the whole test, because the list below keeps plain pointers to their
    // buffers.
    std::vector<AudioBufferHandle> owners;
    owners.push_back(AudioBufferHandle::AllocateBytes(std::make_shared<AudioFormat>(CodecType::OPUS, 48000, 2), 64));
    owners.push_back(AudioBufferHandle::AllocateBytes(std::make_shared<AudioFormat>(CodecType::G726, 8000, 2), 64));
    AudioBuffer noFormat;
    // The buffer without a format is a local object and needs no handle; it has no bytes, so its
    // comparison is of two empty vectors.
    std::vector<AudioBuffer*> buffers = {&noFormat};
    for (const AudioBufferHandle& h : owners)
    {
        ASSERT_TRUE(h);
        // Known coded bytes, so "unchanged" compares written memory.
        const std::vector<uint8_t> coded(64, 0x5A);
        // Written through the buffer's memory block, because the sample functions would refuse a
        // coded format.
        ASSERT_TRUE(h->GetMemory()->PutDataToBuffer(0, coded.data(), coded.size()));
        buffers.push_back(h.Get());
    }
    for (AudioBuffer* b : buffers)
    {
        // The codec number tells the buffers apart in a failure message.
        SCOPED_TRACE(static_cast<int>(b->GetCodecType()));
        // Compared once after the whole series: the calls run one after another on the same
        // buffer, so a change made by one of them is still there at the end.
        const std::vector<uint8_t> before = RawBytes(*b);
        // The arguments would be valid for a stereo float buffer, so what makes each call return 0
        // is the buffer's own format.
        EXPECT_EQ(b->CopySamplesFrom(*src, 0, 0, 0).Get(), 0);
        EXPECT_EQ(b->ConvertFrom(*src).Get(), 0);
        EXPECT_EQ(b->ScatterChannelsFrom(*src, 3).Get(), 0);
        EXPECT_EQ(b->GatherChannelsFrom(*src, 3).Get(), 0);
        EXPECT_EQ(b->MixFrom(*src, 3, 0, 0, 0, 1, 1).Get(), 0);
        EXPECT_EQ(b->MixDownToMonoFrom(*src, 0, 0, 0).Get(), 0);
        EXPECT_EQ(b->AssignFromArray(floats.data(), 32, true, 4, 2, false).Get(), 0);
        EXPECT_EQ(b->AssignFromFloat(floats.data(), 4, 2, false).Get(), 0);
        EXPECT_EQ(b->AssignFromChannelArrays(pointers, 32, true, 4, 2).Get(), 0);
        EXPECT_EQ(b->WriteSamples(0, pointers, 32, true, 0, 4).Get(), 0);
        EXPECT_EQ(b->WriteInterleaved(floats.data(), 32, true, 0, 4).Get(), 0);
        EXPECT_EQ(b->ReadToArray(floats.data(), 32, true, 2, false).Get(), 0);
        EXPECT_EQ(b->ReadToFloat(floats.data(), 2, false).Get(), 0);
        EXPECT_EQ(b->ReadToFloatChannels(floatPointers, 2).Get(), 0);
        EXPECT_EQ(b->ReadChannelsToFloat(floats.data(), 2, 3, false).Get(), 0);
        EXPECT_EQ(b->ReadToChannelArrays(outPointers, 32, true, 0, 4, 0).Get(), 0);
        // These two return nothing and must be no-ops here, since clearing bytes of a coded stream
        // would destroy it.
        b->ZeroChannels(3);
        b->ZeroRange(0, 4);
        EXPECT_EQ(RawBytes(*b), before);
        // And they are no source for a PCM buffer either.
        AudioBufferHandle pcm = MakeBuffer(kF32, false, 2, 4, rng);
        const std::vector<uint8_t> pcmBefore = RawBytes(*pcm);
        // The roles are swapped: now the PCM buffer is a proper destination and the other one must
        // be refused as the source.
        EXPECT_EQ(pcm->CopySamplesFrom(*b, 0, 0, 0).Get(), 0);
        EXPECT_EQ(pcm->ConvertFrom(*b).Get(), 0);
        EXPECT_EQ(pcm->MixFrom(*b, 3, 0, 0, 0, 1, 1).Get(), 0);
        EXPECT_EQ(RawBytes(*pcm), pcmBefore);
    }
}

// The mix reads its source as interleaved frames of one sample per selected
// channel; sources that do not have that shape would be misread or read
// past their end, so they are refused.
TEST(AudioBufferConvert, MixRefusesSourcesOfAnotherShape)
{
    std::mt19937 rng(83);
    AudioBufferHandle mono = MakeBuffer(kF32, false, 1, 8, rng);
    AudioBufferHandle stereo = MakeBuffer(kF32, false, 2, 8, rng);
    AudioBufferHandle planarStereo = MakeBuffer(kF32, true, 2, 8, rng);
    struct Case
    {
        const char* name;
        uint32_t dstChannels;
        // A plain pointer to a buffer that the handles above keep alive for the whole test.
        const AudioBuffer* source;
        uint32_t mask;
    };
    // A source needs one channel for each selected bit: mask 0b11 asks for two and 0b01 for one.
    // The planar row has the right count but the wrong order of samples, and in the fourth row the
    // buffer has fewer channels than the source.
    const Case cases[] = {
        {"mono source, two channels selected", 2, mono.Get(), 0b11},
        {"stereo source, one channel selected", 2, stereo.Get(), 0b01},
        {"planar stereo source", 2, planarStereo.Get(), 0b11},
        {"source wider than the buffer", 1, stereo.Get(), 0b1},
        {"no channel selected", 2, stereo.Get(), 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        AudioBufferHandle dst = MakeBuffer(kF32, false, c.dstChannels, 8, rng);
        const std::vector<uint8_t> before = RawBytes(*dst);
        EXPECT_EQ(dst->MixFrom(*c.source, c.mask, 0, 0, 0, 1, 1).Get(), 0);
        EXPECT_EQ(RawBytes(*dst), before);
    }
    AudioBufferHandle down = MakeBuffer(kF32, false, 1, 8, rng);
    // Taken before the two calls on this buffer and compared after both, so neither may change it.
    const std::vector<uint8_t> before = RawBytes(*down);
    EXPECT_EQ(down->MixDownToMonoFrom(*planarStereo, 0, 0, 0).Get(), 0);
    AudioBufferHandle stereoDst = MakeBuffer(kF32, false, 2, 8, rng);
    // The downmix writes a single channel, so a stereo destination is refused even though the
    // source is fine.
    EXPECT_EQ(stereoDst->MixDownToMonoFrom(*stereo, 0, 0, 0).Get(), 0);
    // Start 8 is the end of the 8-sample source, so nothing is left to mix.
    EXPECT_EQ(down->MixDownToMonoFrom(*stereo, 8, 0, 0).Get(), 0);
    EXPECT_EQ(RawBytes(*down), before);
}

// Memory that cannot grow (the caller's own): the copy is refused, the
// writers and mixes shorten their count to what fits, and nothing is
// written past the memory.
TEST(AudioBufferConvert, MemoryThatCannotGrow)
{
    std::mt19937 rng(89);
    AudioBufferHandle src = MakeBuffer(kF32, false, 2, 10, rng);
    FillTame(kF32, src->GetData(), 20, rng);
    AudioBufferHandle monoSrc = MakeBuffer(kF32, false, 1, 10, rng);
    FillTame(kF32, monoSrc->GetData(), 10, rng);
    std::vector<float> in(20, 0.125f);
    // Ten samples per channel, enough for the longest count in the table, so the limit comes from
    // the destination.
    const void* pointers[2] = {in.data(), in.data() + 10};

    struct Case
    {
        const char* name;
        uint32_t channels;
        std::function<SampleCounter(AudioBuffer&)> call;
        // The number of samples per channel that the call reports, and 0 where it does nothing.
        int64_t expected;
    };
    // The destination holds 8 samples. A write at 4 keeps 4 of its 10, frames at 6 keep 2 of 5,
    // the mix at 5 keeps 3 and the downmix at 2 keeps 6. A write at 9 starts beyond the end and
    // has no room at all. Copy and assign do not shorten: 4 + 10 and 10 exceed 8, so they do
    // nothing.
    const std::vector<Case> cases = {
        {"copy", 2, [&](AudioBuffer& b) { return b.CopySamplesFrom(*src, 4, 0, 0); }, 0},
        {"write samples", 2, [&](AudioBuffer& b) { return b.WriteSamples(4, pointers, 32, true, 0, 10); }, 4},
        {"write samples past the end", 2, [&](AudioBuffer& b) { return b.WriteSamples(9, pointers, 32, true, 0, 3); },
         0},
        {"write interleaved", 2, [&](AudioBuffer& b) { return b.WriteInterleaved(in.data(), 32, true, 6, 5); }, 2},
        {"mix", 2, [&](AudioBuffer& b) { return b.MixFrom(*src, 3, 0, 5, 0, 1, 1); }, 3},
        {"downmix", 1, [&](AudioBuffer& b) { return b.MixDownToMonoFrom(*monoSrc, 0, 2, 0); }, 6},
        {"assign", 2, [&](AudioBuffer& b) { return b.AssignFromFloat(in.data(), 10, 2, false); }, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // 8 samples per channel inside a larger block whose tail must stay.
        std::vector<float> memory(8 * c.channels + 16, -7.0f);
        // The buffer works directly on the vector's memory and is told of 8 samples per channel
        // only; the 16 floats behind them stay unknown to it. The vector is declared first and so
        // outlives the handle.
        AudioBufferHandle buffer = AudioBufferHandle::WrapExternalFloat32(
            std::make_shared<AudioFormat>(CodecType::PCM32Float, 48000, c.channels), memory.data(), 8, 8);
        ASSERT_TRUE(buffer);
        EXPECT_EQ(c.call(*buffer).Get(), c.expected);
        // The length stays at 8 for the shortened calls as well as for the refused ones.
        EXPECT_EQ(buffer->GetNumSamples(), 8u);
        // Starts at the first float behind the buffer's own samples, so a write of even one frame
        // too many is found.
        for (std::size_t i = 8 * c.channels; i < memory.size(); ++i)
            EXPECT_EQ(memory[i], -7.0f) << i;
        // A call that reports 0 must also have left the buffer's own samples alone; where
        // something was written, the front has changed and is not compared with the mark.
        if (c.expected == 0)
        {
            for (std::size_t i = 0; i < 8 * c.channels; ++i)
                EXPECT_EQ(memory[i], -7.0f) << i;
        }
    }
}
} // namespace
