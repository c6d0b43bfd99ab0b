/*
 * Checks the tone generator against a second, slower calculation of the same tone. ToneModel gives
 * the value of a sample from its index alone, RefBytes turns a value into output bytes, and
 * RefBlock joins those into the interleaved block that Generate must write. Comparisons are exact
 * where they can be, so the model takes its gain from the return value of SetLevelDb instead of
 * working it out again. The generator carries its phase from call to call; a test that draws in
 * several steps therefore counts the samples drawn so far and hands that index to the model.
 */
#include "dsp/SineGenerator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Independent model of the tone: the phase of sample k is computed directly
// as (start + k x step) mod period in 64 bits (no running counter), the
// quarter-wave table is addressed by quadrant, and the sample types are
// written byte by byte from their scaling rules.
struct ToneModel
{
    // Table steps in a quarter period, at least 1 so that the divisions by it are defined. Rate 7
    // gives 1 and rate 48003 gives 12000, so full can differ from the rate.
    std::uint64_t quarter = 1;
    std::uint64_t full = 4;
    std::uint64_t step = 0;
    // Phase of sample 0; it is nonzero only where a tone goes on from an earlier one after a
    // second Init.
    std::uint64_t start = 0;
    double level = 1.0;

    // full is computed from quarter, which works because members are initialised in the order of
    // their declaration. Keep quarter declared first.
    ToneModel(std::uint32_t rate, std::uint32_t frequency, double gain)
        : quarter(rate / 4 == 0 ? 1 : rate / 4), full(4 * quarter), step(frequency), level(gain)
    {
    }

    double Table(std::uint64_t i) const
    {
        if (i == 0)
            return 0.0;
        // The peak is set to exactly 1, so exact comparisons do not depend on how sin rounds near
        // a right angle.
        if (i == quarter)
            return 1.0;
        return std::sin(static_cast<double>(i) * (M_PI / 2) / static_cast<double>(quarter));
    }

    // Both factors are reduced first. Each is then below full, which is at most 2^32 - 4, so the
    // product plus start fits in 64 bits. At 48000 Hz a step of 0xFFFFFFFF reduces to 23295.
    std::uint64_t Phase(std::uint64_t k) const { return (start + (k % full) * (step % full)) % full; }

    double Sample(std::uint64_t k) const
    {
        const std::uint64_t p = Phase(k);
        const std::uint64_t q = p / quarter;
        const std::uint64_t r = p % quarter;
        // Odd quadrants read the table backwards. With a quarter of 12000, phase 13000 is quadrant
        // 1 with r = 1000 and reads entry 11000; phase 31000 is quadrant 2 with r = 7000 and reads
        // entry 7000, negated below.
        const double v = (q % 2 == 0) ? Table(r) : Table(quarter - r);
        // At half a period this gives negative zero. It compares equal to 0 as a number, but its
        // float bytes differ from those of positive zero.
        return (q >= 2 ? -v : v) * level;
    }
};

struct OutType
{
    std::uint32_t bits;
    bool isFloat;
    std::size_t bytes;
    const char* name;
};

// FullScaleLimits picks entries by index, so a new type belongs at the end.
const OutType kOutTypes[] = {{8, false, 1, "u8"},   {16, false, 2, "s16"}, {24, false, 3, "s24"},
                             {32, false, 4, "s32"}, {32, true, 4, "f32"},  {64, true, 8, "f64"}};

double Limit(double v, double lo, double hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// Bytes of one output sample of s, or of silence.
std::vector<std::uint8_t> RefBytes(const OutType& t, double s, bool silent)
{
    std::vector<std::uint8_t> out(t.bytes);
    if (t.isFloat)
    {
        const double v = silent ? 0.0 : Limit(s, -1.0, 1.0);
        if (t.bits == 32)
        {
            const float f = static_cast<float>(v);
            std::memcpy(out.data(), &f, 4);
        }
        else
        {
            std::memcpy(out.data(), &v, 8);
        }
        return out;
    }
    if (t.bits == 8)
    {
        // Unsigned with its middle at 128, rounded down: 1.0 is limited to 127 and gives 255, -1.0
        // gives 0, and a tiny negative value gives 127, not 128.
        out[0] = silent ? 128 : static_cast<std::uint8_t>(std::floor(Limit(s * 128.0, -128.0, 127.0)) + 128.0);
        return out;
    }
    const double full = std::ldexp(1.0, static_cast<int>(t.bits) - 1);
    // The wider integers round toward zero, unlike the 8-bit case. The upper limit is one step
    // below full scale: for 16 bits, 1.0 gives 32767 and -1.0 gives -32768.
    const auto level =
        silent ? std::int64_t{0} : static_cast<std::int64_t>(std::trunc(Limit(s * full, -full, full - 1)));
    const auto u = static_cast<std::uint64_t>(level);
    // Lowest byte first, from the two's complement value: -32768 in 16 bits becomes 00 80.
    for (std::size_t i = 0; i < t.bytes; ++i)
        out[i] = static_cast<std::uint8_t>(u >> (8 * i));
    return out;
}

std::vector<std::uint8_t> RefBlock(const ToneModel& m, std::uint64_t firstSample, const OutType& t,
                                   std::uint32_t frames, std::uint32_t channels, std::uint32_t mask)
{
    std::vector<std::uint8_t> out;
    for (std::uint32_t f = 0; f < frames; ++f)
    {
        const double s = m.Sample(firstSample + f);
        for (std::uint32_t c = 0; c < channels; ++c)
        {
            // The mask has 32 bits and a shift by 32 or more is undefined, so channels from 32 on
            // are tested first and count as silent.
            const bool on = c < 32 && ((mask >> c) & 1u) != 0;
            const auto b = RefBytes(t, s, !on);
            out.insert(out.end(), b.begin(), b.end());
        }
    }
    return out;
}

struct ToneCase
{
    std::uint32_t rate;
    std::uint32_t frequency;
    double levelDb;
};

TEST(SineGenerator, SamplesFollowTheQuarterWaveTable)
{
    const ToneCase cases[] = {
        {48000, 1000, 0.0},
        {44100, 441, -6.0},
        {8000, 3999, -20.0},
        {7, 1, 0.0}, // rate not divisible by 4
        {2, 1, 0.0},
        {16, 21, 0.0},              // step above a whole period
        {48000, 0xFFFFFFFFu, -1.0}, // phase + step beyond 32 bits
        {48000, 0, 0.0},
        {96000, 48000, 0.0},
        {11025, 1234, -3.0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rate) + " Hz, tone " + std::to_string(c.frequency));
        AUDIO_SIN_GEN gen;
        gen.Init(c.rate, c.frequency);
        const double gain = gen.SetLevelDb(c.levelDb);
        EXPECT_NEAR(gain, std::pow(10.0, c.levelDb / 20.0), 1e-15);
        const ToneModel model(c.rate, c.frequency, gain);
        // Three turns of the table and a little more, to cover the wrap, with a cap for high
        // rates: rate 7 gives 29 samples, 48000 stops at 100000.
        const std::uint64_t count = std::min<std::uint64_t>(3 * model.full + 17, 100000);
        for (std::uint64_t k = 0; k < count; ++k)
        {
            const double s = gen.NextSample();
            ASSERT_EQ(s, model.Sample(k)) << "sample " << k;
            // And the table is the sine itself.
            const double angle = 2.0 * M_PI * static_cast<double>(model.Phase(k)) / static_cast<double>(model.full);
            ASSERT_NEAR(s, gain * std::sin(angle), 1e-12) << "sample " << k;
        }
    }
}

TEST(SineGenerator, OnePeriodAt48kHz)
{
    AUDIO_SIN_GEN gen;
    gen.Init(48000, 1000);
    std::vector<double> s;
    // 48000 / 1000 is 48 samples a period; the 49th is drawn to show that the phase returns to
    // exactly 0.
    for (int k = 0; k <= 48; ++k)
        s.push_back(gen.NextSample());
    for (int k = 0; k < 48; ++k)
        EXPECT_NEAR(s[k], std::sin(2.0 * M_PI * k / 48.0), 1e-15) << k;
    EXPECT_EQ(s[48], s[0]);
}

TEST(SineGenerator, QuarterRateSequences)
{
    // Tones that land only on zeros and peaks, so the expected values are exact. At rate 16, tone
    // 12 steps through phases 0, 12, 8, 4 and so runs downwards first.
    const struct
    {
        std::uint32_t rate;
        std::uint32_t frequency;
        double levelDb;
        double expected[8];
    } cases[] = {
        {48000, 12000, 0.0, {0, 1, 0, -1, 0, 1, 0, -1}}, {48000, 12000, -6.0, {0, 1, 0, -1, 0, 1, 0, -1}},
        {2, 1, 0.0, {0, 1, 0, -1, 0, 1, 0, -1}}, // below 4 Hz: a four-sample period
        {16, 8, 0.0, {0, 0, 0, 0, 0, 0, 0, 0}},  // half the rate lands on the zeros
        {16, 12, 0.0, {0, -1, 0, 1, 0, -1, 0, 1}},
    };
    for (const auto& c : cases)
    {
        AUDIO_SIN_GEN gen;
        gen.Init(c.rate, c.frequency);
        const double gain = gen.SetLevelDb(c.levelDb);
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(gen.NextSample(), c.expected[k] * gain) << c.rate << "/" << c.frequency << " sample " << k;
    }
}

TEST(SineGenerator, InitKeepsThePhaseOnlyAtTheSameRate)
{
    // What decides is the table size, rate / 4 with a minimum of 1, not the rate itself: 48003 and
    // 48000 both give 12000 and keep the phase, while 8 and 2 give 2 and 1 and start over.
    const struct
    {
        std::uint32_t rate1;
        std::uint32_t freq1;
        std::uint32_t rate2;
        std::uint32_t freq2;
        bool keeps;
    } cases[] = {
        {48000, 1000, 48000, 2500, true},
        {48000, 1000, 48000, 1000, true},
        {48000, 1000, 44100, 1000, false},
        {48003, 700, 48000, 900, true}, // same quarter-wave table
        {3, 1, 3, 1, true},             // rates below 4 share the smallest table
        {2, 1, 3, 1, true},
        {8, 1, 2, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.rate1) + " -> " + std::to_string(c.rate2));
        AUDIO_SIN_GEN gen;
        gen.Init(c.rate1, c.freq1);
        const ToneModel before(c.rate1, c.freq1, 1.0);
        for (int k = 0; k < 11; ++k)
            ASSERT_EQ(gen.NextSample(), before.Sample(k));
        gen.Init(c.rate2, c.freq2);
        ToneModel after(c.rate2, c.freq2, 1.0);
        // Samples 0 to 10 were drawn, so the next one has the phase of sample 11 at the old
        // frequency; from there the new step applies.
        if (c.keeps)
            after.start = before.Phase(11);
        for (int k = 0; k < 20; ++k)
            EXPECT_EQ(gen.NextSample(), after.Sample(k)) << k;
    }
}

TEST(SineGenerator, GenerateWritesEveryTypeAcrossCalls)
{
    // Mask 0b101 silences the middle channel. 0xFFFFFFF0 sets only bits beyond the four channels,
    // so the whole block is silent, yet the tone must still advance.
    const struct
    {
        std::uint32_t channels;
        std::uint32_t mask;
    } layouts[] = {
        {1, 0x1}, {3, 0b101}, {2, 0}, {4, 0xFFFFFFF0u}, {8, 0xFF}, {8, 0x81}, {34, 0xFFFFFFFFu}, // 32 and 33 silent
    };
    const ToneCase tones[] = {{8000, 997, -3.0}, {44100, 5000, 6.0}}; // the second clips
    const std::uint32_t chunks[] = {1, 7, 480, 13, 64, 2, 33};
    // Bytes on both sides that must stay untouched. The odd count also makes the output for the
    // wider types start at an unaligned address.
    constexpr std::size_t kGuard = 5;
    for (const auto& tone : tones)
        for (const auto& t : kOutTypes)
            for (const auto& l : layouts)
            {
                SCOPED_TRACE(std::string(t.name) + " channels " + std::to_string(l.channels) + " mask " +
                             std::to_string(l.mask) + " tone " + std::to_string(tone.frequency));
                AUDIO_SIN_GEN gen;
                gen.Init(tone.rate, tone.frequency);
                const ToneModel model(tone.rate, tone.frequency, gen.SetLevelDb(tone.levelDb));
                std::uint64_t drawn = 0;
                for (const std::uint32_t n : chunks)
                {
                    const std::size_t bytes = std::size_t{n} * l.channels * t.bytes;
                    std::vector<std::uint8_t> block(bytes + 2 * kGuard, 0xA5);
                    gen.Generate(block.data() + kGuard, n, l.channels, t.bits, t.isFloat, l.mask);
                    const auto expected = RefBlock(model, drawn, t, n, l.channels, l.mask);
                    ASSERT_EQ(std::vector<std::uint8_t>(block.begin() + kGuard, block.end() - kGuard), expected)
                        << "chunk of " << n << " after " << drawn;
                    for (std::size_t i = 0; i < kGuard; ++i)
                    {
                        ASSERT_EQ(block[i], 0xA5);
                        ASSERT_EQ(block[block.size() - 1 - i], 0xA5);
                    }
                    drawn += n;
                }
            }
}

TEST(SineGenerator, FullScaleLimits)
{
    // Rate 16, tone 4: the samples are exactly 0, 1, 0, -1.
    const struct
    {
        OutType type;
        std::int64_t expected[4];
    } cases[] = {
        {kOutTypes[0], {128, 255, 128, 0}},
        {kOutTypes[1], {0, 32767, 0, -32768}},
        {kOutTypes[2], {0, 8388607, 0, -8388608}},
        {kOutTypes[3], {0, 2147483647, 0, -2147483648LL}},
        {kOutTypes[4], {0, 1, 0, -1}},
        {kOutTypes[5], {0, 1, 0, -1}},
    };
    for (const auto& c : cases)
    {
        AUDIO_SIN_GEN gen;
        gen.Init(16, 4);
        std::vector<std::uint8_t> block(4 * c.type.bytes);
        gen.Generate(block.data(), 4, 1, c.type.bits, c.type.isFloat, 1);
        for (int k = 0; k < 4; ++k)
        {
            const std::uint8_t* p = block.data() + k * c.type.bytes;
            double got;
            if (c.type.isFloat && c.type.bits == 32)
            {
                float f;
                std::memcpy(&f, p, 4);
                got = f;
            }
            else if (c.type.isFloat)
            {
                std::memcpy(&got, p, 8);
            }
            else
            {
                std::uint64_t u = 0;
                for (std::size_t i = 0; i < c.type.bytes; ++i)
                    u |= std::uint64_t{p[i]} << (8 * i);
                std::int64_t v = static_cast<std::int64_t>(u);
                // Sign extension by hand: 0x8000 in 16 bits reads as 32768, and taking off 65536
                // gives -32768. The 8-bit format is unsigned and stays as read.
                if (c.type.bits > 8 && (u >> (c.type.bits - 1)) != 0)
                    v -= std::int64_t{1} << c.type.bits;
                got = static_cast<double>(v);
            }
            EXPECT_EQ(got, static_cast<double>(c.expected[k])) << c.type.name << " sample " << k;
        }
    }
}

TEST(SineGenerator, DrawsOneSamplePerWrittenFrame)
{
    const struct
    {
        std::uint32_t frames;
        std::uint32_t channels;
        std::uint32_t bits;
        bool isFloat;
        std::uint32_t mask;
        // Samples the call must use up: one per frame whatever the channel count or mask, and none
        // when the format is not supported or there are no frames or channels.
        std::uint64_t drawn; // 0: nothing may be written either
    } cases[] = {
        {5, 2, 16, false, 0, 5},          {5, 3, 16, false, 0b10, 5}, {4, 34, 32, true, 0xFFFFFFFFu, 4},
        {5, 1, 16, true, 1, 0},           {5, 1, 8, true, 1, 0},      {5, 1, 24, true, 1, 0},
        {5, 1, 64, false, 1, 0},          {5, 1, 12, false, 1, 0},    {5, 1, 0, false, 1, 0},
        {5, 1, 4294967288u, false, 1, 0}, {0, 2, 16, false, 1, 0},    {5, 0, 16, false, 1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.frames) + "x" + std::to_string(c.channels) + " bits " + std::to_string(c.bits) +
                     (c.isFloat ? " float" : ""));
        AUDIO_SIN_GEN gen;
        gen.Init(48000, 1000);
        const ToneModel model(48000, 1000, 1.0);
        std::vector<std::uint8_t> block(1024, 0xA5);
        gen.Generate(block.data(), c.frames, c.channels, c.bits, c.isFloat, c.mask);
        if (c.drawn == 0)
        {
            EXPECT_EQ(block, std::vector<std::uint8_t>(1024, 0xA5));
        }
        // The next sample shows how far the phase moved; after a refused call it must still be
        // sample 0.
        EXPECT_EQ(gen.NextSample(), model.Sample(c.drawn));
    }
}

TEST(SineGenerator, SilenceWithoutTableOrWithAnUnusableLevel)
{
    for (const auto& t : kOutTypes)
    {
        SCOPED_TRACE(t.name);
        const auto silence = RefBytes(t, 0.0, true);
        AUDIO_SIN_GEN idle; // never initialised
        EXPECT_EQ(idle.NextSample(), 0.0);
        AUDIO_SIN_GEN gen;
        // This tone reaches full scale at every other sample, so a level that was not muted would
        // show at once.
        gen.Init(48000, 12000);
        gen.SetLevelDb(NAN);
        for (AUDIO_SIN_GEN* g : {&gen, &idle})
        {
            // The fill differs from silence in each type, so the generator has to write the
            // silence and not just return.
            std::vector<std::uint8_t> block(8 * 2 * t.bytes, 0xA5);
            g->Generate(block.data(), 8, 2, t.bits, t.isFloat, 0x3);
            for (std::size_t i = 0; i < 16; ++i)
                ASSERT_EQ(std::vector<std::uint8_t>(block.begin() + i * t.bytes, block.begin() + (i + 1) * t.bytes),
                          silence)
                    << "sample " << i;
        }
    }
}
} // namespace
