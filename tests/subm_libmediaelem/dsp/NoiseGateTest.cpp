/*
 * Tests a noise gate that removes DC with a one-pole high-pass, follows the magnitude with
 * separate attack and release speeds, and compares this envelope with a threshold to decide
 * between open and closed. ReferenceGate repeats the same steps in plain double arithmetic and is
 * run in step with the real gate, one Process call for one. Settings and running state are
 * separate: Configure changes the former and keeps the latter, Reset does the opposite. Tests that
 * need a known start therefore call Configure or Init first and then Reset.
 */
#include "dsp/NoiseGate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace
{
// Lower bound shared by the time constants, the decay factor and the filter step.
constexpr double kEps = 2.220446049250313e-15;
constexpr double kGateNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kGateInf = std::numeric_limits<double>::infinity();

// The gate written out again from its formulas, in double precision, for
// comparison sample by sample.
struct ReferenceGate
{
    // Share of the remaining distance that the envelope covers in one sample. 28.912 ms at 48 kHz
    // is 1387.776 samples, and 1 - exp(-1 / 1387.776) is about 0.00072. A time of zero or less, or
    // a zero rate, gives 1, so the envelope jumps straight to the new magnitude and the division
    // below never sees a zero.
    static double Coefficient(double ms, double fs)
    {
        if (ms <= kEps || fs == 0.0)
            return 1.0;
        const double b = std::exp(-1.0 / (ms * 0.001 * fs));
        return 1.0 - (b > kEps ? b : kEps);
    }

    explicit ReferenceGate(const dsp::NoiseGateConfig& c)
    {
        const double fs = c.SampleFreq;
        attack = Coefficient(c.AttackMs, fs);
        release = Coefficient(c.ReleaseMs, fs);
        // 10 pi is 2 pi times the 5 Hz corner. At 48 kHz the step is about 0.000654, which puts
        // the pole at 0.9993455.
        const double step = 10.0 * M_PI / fs;
        pole = 1.0 - (step > kEps ? step : kEps);
        // Decibels become a linear level that can be compared with the envelope: -50 gives about
        // 0.00316, -40 gives 0.01.
        threshold = std::pow(10.0, c.ThresholdDb / 20.0);
        // The hold is a whole number of samples: 250 ms at 48 kHz gives 12000, and 0.1 ms at 8 kHz
        // gives 0.8, floored to 0 and raised to 1.
        const double h = std::floor(fs * c.HoldMs / 1000.0);
        // The upper limit is tested before the cast, because converting an infinite or too large
        // double to uint32_t is undefined. The minimum of 1 matters too: from 0 the decrement in
        // Process would wrap to 4294967295 and keep the gate open.
        hold = h >= 4294967295.0 ? 0xFFFFFFFFu : (h < 1.0 ? 1u : static_cast<uint32_t>(h));
    }

    bool Process(double x)
    {
        // With last still 0, the first sample passes in full, so even a constant input opens the
        // gate before the filter lets it fade.
        filtered = pole * filtered + x - last;
        last = x;
        const double magnitude = std::fabs(filtered);
        // A magnitude equal to the envelope takes the attack branch, which changes nothing because
        // the difference is 0.
        envelope += (magnitude >= envelope ? attack : release) * (magnitude - envelope);
        envelope = std::max(envelope, 0.0);
        if (envelope > threshold)
        {
            // The counter is loaded only on the change from closed to open. Later loud samples
            // neither reload it nor count it down.
            if (!open)
                counter = hold;
            open = true;
        }
        else if (open && --counter == 0)
            open = false;
        return open;
    }

    double attack = 0, release = 0, pole = 0, threshold = 0;
    uint32_t hold = 0, counter = 0;
    double last = 0, filtered = 0, envelope = 0;
    bool open = false;
};

// The values are returned by position, so they must stay in the field order of NoiseGateConfig.
// The release default of 28.912 ms is not the gate's own, which matches 28.953 ms in the defaults
// test.
dsp::NoiseGateConfig Config(uint32_t fs, double thresholdDb, double holdMs, double attackMs = 0.016927,
                            double releaseMs = 28.912)
{
    return {fs, thresholdDb, holdMs, attackMs, releaseMs};
}

// Deterministic test signal: bursts of noise at several levels between
// stretches of near silence and a DC offset.
std::vector<double> BurstSignal(size_t samples, uint32_t seed)
{
    std::vector<double> out(samples);
    uint32_t state = seed;
    for (size_t i = 0; i < samples; ++i)
    {
        // Unsigned arithmetic wraps modulo 2^32, so the sequence is the same on all platforms.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits divided by 2^24 lie in [0, 1), and the scaling moves them to [-1, 1).
        const double noise = (static_cast<double>(state >> 8) / 16777216.0) * 2.0 - 1.0;
        // The level changes after 12000 samples and the pattern repeats after 48000, so a signal
        // of 96000 samples runs through it twice.
        const size_t phase = (i / 12000) % 4;
        const double level = phase == 0 ? 0.5 : phase == 1 ? 1e-5 : phase == 2 ? 0.004 : 0.0;
        out[i] = 0.1 + noise * level;
    }
    return out;
}

TEST(DspNoiseGate, CoefficientsAtKnownTimes)
{
    struct Case
    {
        double ms;
        uint32_t fs;
        double expected;
    };
    // In the first row 0.016927 ms is about 0.8125 samples, and 1 - exp(-1 / 0.8125) is about
    // 0.708. The row with exactly kEps shows that the bound itself still counts as no time at all.
    const Case cases[] = {
        {0.016927, 48000, 0.7079339460009986},
        {28.912, 48000, 0.0007203178307096936},
        {28.953, 48000, 0.0007192981641126472},
        {0.0, 48000, 1.0},
        {kEps, 48000, 1.0},
        {-3.0, 48000, 1.0},
        {10.0, 0, 1.0},
        // So short that exp() gives 0: the step is kept just below 1.
        {1e-9, 48000, 1.0 - kEps},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.ms << " ms at " << c.fs);
        EXPECT_DOUBLE_EQ(dsp::TimeConstantCoefficient(c.ms, c.fs), c.expected);
    }

    dsp::EnvelopeFollower follower;
    follower.SetTimes(0.016927, 28.953, 48000);
    EXPECT_DOUBLE_EQ(follower.DcPole(), 0.9993455015305022);
}

TEST(DspNoiseGate, DefaultsAreMinusFiftyDbAndOneSecondHold)
{
    const dsp::NoiseGate gate;
    EXPECT_EQ(gate.SampleFreq(), 48000u);
    EXPECT_DOUBLE_EQ(gate.Threshold(), 0.0031622776601683794);
    EXPECT_EQ(gate.Hold(), 48000u);
    EXPECT_EQ(gate.HoldCounter(), 0u);
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_DOUBLE_EQ(gate.Follower().AttackCoefficient(), 0.7079339460009986);
    EXPECT_DOUBLE_EQ(gate.Follower().ReleaseCoefficient(), 0.0007192981641126472);
    EXPECT_EQ(gate.Follower().Envelope(), 0.0);

    // The default threshold is a level, not -50 itself: a quiet gate closes.
    dsp::NoiseGate quiet;
    // One sample is enough to open: the attack takes the envelope to about 0.708 * 0.5 = 0.354,
    // far above 0.00316.
    EXPECT_TRUE(quiet.Process(0.5));
    bool closed = false;
    // The envelope needs roughly 0.14 s to fall to the threshold and the hold adds 1 s, so three
    // seconds leave ample room.
    for (int i = 0; i < 3 * 48000 && !closed; ++i)
        closed = !quiet.Process(0.0);
    EXPECT_TRUE(closed);
}

TEST(DspNoiseGate, ConfigureChecksEveryField)
{
    struct Case
    {
        const char* what;
        dsp::NoiseGateConfig config;
        bool accepted;
        uint32_t hold;
    };
    // Both ends of the threshold range, -130 and -6 dB, are accepted. The NaN rows matter because
    // NaN fails every ordered comparison, so a check that only looks for values below or above a
    // limit would let it through. The hold in rejected rows is not read.
    const Case cases[] = {
        {"250 ms at 48 kHz", Config(48000, -50, 250), true, 12000},
        {"0.1 ms at 8 kHz rounds up", Config(8000, -50, 0.1), true, 1},
        {"no hold", Config(48000, -50, 0), true, 1},
        {"lowest threshold", Config(48000, -130, 10), true, 480},
        {"highest threshold", Config(48000, -6, 10), true, 480},
        {"hold beyond 32 bits", Config(48000, -50, 1e12), true, 0xFFFFFFFFu},
        {"endless hold", Config(48000, -50, kGateInf), true, 0xFFFFFFFFu},
        {"hold just below the limit", Config(1000, -50, 4294967294.0), true, 4294967294u},
        {"threshold too low", Config(48000, -130.5, 10), false, 0},
        {"threshold too high", Config(48000, -5.9, 10), false, 0},
        {"threshold -inf", Config(48000, -kGateInf, 10), false, 0},
        {"threshold NaN", Config(48000, kGateNaN, 10), false, 0},
        {"negative hold", Config(48000, -50, -1), false, 0},
        {"hold NaN", Config(48000, -50, kGateNaN), false, 0},
        {"no attack", Config(48000, -50, 10, 0.0), false, 0},
        {"negative attack", Config(48000, -50, 10, -1.0), false, 0},
        {"attack NaN", Config(48000, -50, 10, kGateNaN), false, 0},
        {"no release", Config(48000, -50, 10, 0.016927, 0.0), false, 0},
        {"release NaN", Config(48000, -50, 10, 0.016927, kGateNaN), false, 0},
        {"no sample frequency", Config(0, -50, 10), false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        dsp::NoiseGate gate;
        // Open the gate first: Configure must leave the state alone.
        ASSERT_TRUE(gate.Process(0.9));
        const uint32_t counter = gate.HoldCounter();
        const double envelope = gate.Follower().Envelope();
        // This copy holds the settings that a refused Configure must leave in place, down to the
        // last field.
        const dsp::NoiseGate before = gate;

        EXPECT_EQ(gate.Configure(c.config), c.accepted);
        EXPECT_TRUE(gate.IsOpen());
        EXPECT_EQ(gate.HoldCounter(), counter);
        EXPECT_EQ(gate.Follower().Envelope(), envelope);
        if (c.accepted)
        {
            // Built for accepted rows only: the reference checks nothing, and a NaN hold would
            // reach its integer conversion.
            const ReferenceGate ref(c.config);
            EXPECT_EQ(gate.Hold(), c.hold);
            EXPECT_EQ(gate.SampleFreq(), c.config.SampleFreq);
            EXPECT_DOUBLE_EQ(gate.Threshold(), ref.threshold);
            EXPECT_DOUBLE_EQ(gate.Follower().AttackCoefficient(), ref.attack);
            EXPECT_DOUBLE_EQ(gate.Follower().ReleaseCoefficient(), ref.release);
            EXPECT_DOUBLE_EQ(gate.Follower().DcPole(), ref.pole);
        }
        else
        {
            EXPECT_EQ(gate.Hold(), before.Hold());
            EXPECT_EQ(gate.SampleFreq(), before.SampleFreq());
            EXPECT_EQ(gate.Threshold(), before.Threshold());
            EXPECT_EQ(gate.Follower().AttackCoefficient(), before.Follower().AttackCoefficient());
            EXPECT_EQ(gate.Follower().ReleaseCoefficient(), before.Follower().ReleaseCoefficient());
            EXPECT_EQ(gate.Follower().DcPole(), before.Follower().DcPole());
        }
    }
}

TEST(DspNoiseGate, FollowsTheReferenceSampleBySample)
{
    const dsp::NoiseGateConfig configs[] = {
        Config(48000, -50, 5),  Config(48000, -40, 0.1, 0.016927, 28.953), Config(8000, -30, 20, 1.0, 5.0),
        Config(16000, -130, 0), Config(44100, -6, 2, 0.5, 100.0),
    };
    const std::vector<double> signal = BurstSignal(96000, 7);
    for (const dsp::NoiseGateConfig& config : configs)
    {
        SCOPED_TRACE(testing::Message() << config.SampleFreq << " Hz, " << config.ThresholdDb << " dB, "
                                        << config.HoldMs << " ms");
        dsp::NoiseGate gate;
        ASSERT_TRUE(gate.Init(config));
        // The reference starts from zeros, so the gate has to as well.
        gate.Reset();
        ReferenceGate ref(config);
        size_t changes = 0;
        bool last = false;
        for (size_t i = 0; i < signal.size(); ++i)
        {
            const bool open = gate.Process(signal[i]);
            const bool expected = ref.Process(signal[i]);
            // Stops at the first difference, since a state that has gone astray would make the
            // later samples differ too.
            ASSERT_EQ(open, expected) << "sample " << i;
            ASSERT_NEAR(gate.Follower().Envelope(), ref.envelope, 1e-12 + 1e-12 * ref.envelope) << "sample " << i;
            changes += open != last;
            last = open;
        }
        // The signal is chosen so that every configuration opens and closes.
        if (config.ThresholdDb > -130)
        {
            EXPECT_GE(changes, 2u);
        }
    }
}

TEST(DspNoiseGate, HoldCountsFromOpeningNotFromTheLastLoudSample)
{
    // Attack and release so short that the envelope is the high-pass output
    // itself; the input is built so that the filter's output is the wanted
    // level sequence (x[n] = x[n-1] + y[n] - R y[n-1]).
    const dsp::NoiseGateConfig config = Config(48000, -40, 3.0 / 48.0, 1e-9, 1e-9);
    struct Step
    {
        double level;
        bool open;
        uint32_t counter;
    };
    const Step steps[] = {
        {0.0, false, 0},   {0.5, true, 3}, {0.001, true, 2},  {0.5, true, 2}, // loud again: no reload
        {0.001, true, 1},  {0.5, true, 1}, {0.001, false, 0},                 // third quiet sample closes
        {0.001, false, 0}, {0.5, true, 3},                                    // reopens with a full hold
    };
    dsp::NoiseGate gate;
    ASSERT_TRUE(gate.Configure(config));
    ASSERT_EQ(gate.Hold(), 3u);
    gate.Reset();
    const double pole = gate.Follower().DcPole();
    double x = 0.0;
    double y = 0.0;
    for (size_t i = 0; i < std::size(steps); ++i)
    {
        // Solves the high-pass equation for its input. x and y start at 0 like the filter after
        // Reset, and y must still hold the previous level here. Going from 0.5 to 0.001 moves x by
        // 0.001 - 0.49967.
        x += steps[i].level - pole * y;
        y = steps[i].level;
        EXPECT_EQ(gate.Process(x), steps[i].open) << "step " << i;
        EXPECT_EQ(gate.HoldCounter(), steps[i].counter) << "step " << i;
        EXPECT_NEAR(gate.Follower().Envelope(), steps[i].level, 1e-9) << "step " << i;
    }
}

TEST(DspNoiseGate, ConstantInputDecaysAndClosesAfterTheHold)
{
    const dsp::NoiseGateConfig config = Config(48000, -50, 250);
    dsp::NoiseGate gate;
    ASSERT_TRUE(gate.Configure(config));
    gate.Reset();
    ReferenceGate ref(config);
    size_t closedAt = 0;
    // closedAt doubles as the loop's stop flag, with 0 meaning still open. That works because the
    // first sample is required to be open.
    for (size_t i = 0; i < 5 * 48000 && closedAt == 0; ++i)
    {
        const bool open = gate.Process(0.5);
        ASSERT_EQ(open, ref.Process(0.5)) << "sample " << i;
        if (i == 0)
        {
            EXPECT_TRUE(open);
        }
        else if (!open)
        {
            closedAt = i;
        }
    }
    ASSERT_NE(closedAt, 0u);
    // Not before the hold has run out.
    EXPECT_GE(closedAt, 12000u);
    // The high-pass output of a constant keeps shrinking, so nothing may open the gate again.
    for (int i = 0; i < 48000; ++i)
        ASSERT_FALSE(gate.Process(0.5));
}

TEST(DspNoiseGate, ResetClosesAndClears)
{
    dsp::NoiseGate gate;
    ASSERT_TRUE(gate.Configure(Config(48000, -40, 10)));
    gate.Reset();
    ASSERT_TRUE(gate.Process(0.8));
    ASSERT_TRUE(gate.Process(-0.8));
    ASSERT_LT(gate.HoldCounter(), gate.Hold() + 1);

    gate.Reset();
    EXPECT_FALSE(gate.IsOpen());
    EXPECT_EQ(gate.HoldCounter(), 0u);
    EXPECT_EQ(gate.Follower().Envelope(), 0.0);
    EXPECT_EQ(gate.Hold(), 480u); // configuration kept

    // The opening sample loads the full 10 ms hold, 480 samples, without counting itself.
    EXPECT_TRUE(gate.Process(0.8));
    EXPECT_EQ(gate.HoldCounter(), 480u);
}

TEST(DspNoiseGate, VeryLowSampleRateStaysFinite)
{
    // At a few hertz the 5 Hz high-pass corner lies above half the rate; the
    // filter must still not run away.
    for (uint32_t fs : {1u, 8u, 15u, 31u})
    {
        SCOPED_TRACE(fs);
        dsp::NoiseGate gate;
        ASSERT_TRUE(gate.Configure(Config(fs, -50, 1000)));
        gate.Reset();
        for (int i = 0; i < 2000; ++i)
            gate.Process(i % 3 == 0 ? 1.0 : -0.7);
        EXPECT_TRUE(std::isfinite(gate.Follower().Envelope()));
        EXPECT_LE(gate.Follower().Envelope(), 4.0);
    }
}
} // namespace
