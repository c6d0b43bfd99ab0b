/*
 * Checks each resampler engine against a slow double precision model of the same curve, and checks
 * the streaming contract around it. Most tests take their engines from one table, which pairs a
 * factory with its reference function, its start-up count and its tolerance. A test starts a
 * resampler at a ratio, and a feeding loop pushes noise or a straight line through it in calls of
 * chosen sizes, collecting output and per-call counts. The collected frames are then compared with
 * the reference at position k * ratio, with the input itself, or with a second run. The ramp and
 * drift tests drive a concrete engine type directly, because they step it in tiny calls and read
 * its ratio, phase or pass-through state in between.
 */
#include "dsp/AudioResamplerT.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace
{
using dsp::IAudioResamplerDirect;

// ---------------------------------------------------------------------------
// Reference: every engine's curve written in double precision straight from
// its definition, evaluated at a position measured in input frames. The
// first output of a stream lies at input frame 0, and each output lies the io
// ratio after the one before. Samples before the stream are 0.

struct Signal
{
    std::vector<double> x;  // one channel
    std::vector<double> up; // its fourfold upsampled form (Bez3f)

    // Runs a 48-tap filter split into four phases of 12 taps, so that up[4n + p] depends on input
    // frames n - 11 to n only. The whole upsampled signal is computed here once, and RefBez3f then
    // only reads from it.
    explicit Signal(std::vector<double> samples) : x(std::move(samples))
    {
        const std::array<int, 12> p0 = {14, 90, -161, 272, -487, 1125, 7964, -838, 390, -218, 122, -68};
        const std::array<int, 12> p1 = {-239, 240, -424, 730, -1364, 3810, 6388, -1641, 832, -477, 271, -155};
        double taps[4][12];
        for (int k = 0; k < 12; ++k)
        {
            taps[0][k] = p0[k] / 8192.0;
            taps[1][k] = p1[k] / 8192.0;
            // Phases 2 and 3 are phases 1 and 0 read backwards, which makes the full 48-tap filter
            // symmetric. The index 11 - k matters: with plain k the upper two phases would repeat
            // the lower two, and the reference curve would be wrong between input frames.
            taps[2][k] = p1[11 - k] / 8192.0;
            taps[3][k] = p0[11 - k] / 8192.0;
        }
        up.resize(4 * x.size());
        for (size_t n = 0; n < x.size(); ++n)
            for (int p = 0; p < 4; ++p)
            {
                double sum = 0.0;
                for (int k = 0; k < 12; ++k)
                    sum += At(static_cast<long long>(n) - k) * taps[p][k];
                up[4 * n + p] = static_cast<float>(sum);
            }
    }
    // Indices outside the signal read as 0 on both sides. The zeros before the start stand for the
    // empty history of a fresh stream. The zeros past the end should not influence a compared
    // output, since a resampler can't have seen those frames either.
    double At(long long n) const { return n < 0 || n >= static_cast<long long>(x.size()) ? 0.0 : x[n]; }
    double Up(long long j) const { return j < 0 || j >= static_cast<long long>(up.size()) ? 0.0 : up[j]; }
};

// Cubic Bezier value for t in 0..1. It starts at p0 and ends at p3, while p1 and p2 only steer the
// slopes. With 1, 4/3, 5/3, 2 and t = 0.5 it gives 0.125 + 0.5 + 0.625 + 0.25 = 1.5, so evenly
// spaced control values keep a straight line straight.
double Bernstein3(double p0, double p1, double p2, double p3, double t)
{
    const double s = 1.0 - t;
    return s * s * s * p0 + 3.0 * s * s * t * p1 + 3.0 * s * t * t * p2 + t * t * t * p3;
}

double Bernstein2(double p0, double p1, double p2, double t)
{
    const double s = 1.0 - t;
    return s * s * p0 + 2.0 * s * t * p1 + t * t * p2;
}

// Evaluates the polynomial through count points at the positions first, first + 1 and so on. Each
// weight is 1 at its own point and 0 at the others, so the samples are met exactly. For y = {1, 0,
// 1, 4} from -1 (a parabola) and x = 0.5 the weights are -1/16, 9/16, 9/16, -1/16 and the sum is
// 0.25.
double Lagrange(const double* y, int first, int count, double x)
{
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
    {
        double w = 1.0;
        // The factor k == i has to be left out, as it would divide by zero. The other divisors are
        // the distances between points i and k, in which first cancels out.
        for (int k = 0; k < count; ++k)
            if (k != i)
                w *= (x - (first + k)) / static_cast<double>(i - k);
        sum += y[i] * w;
    }
    return sum;
}

double RefLin(const Signal& s, double pos)
{
    // floor rather than a cast splits the position, which gives a fraction in 0..1 for any sign.
    // At a whole position t is 0 and the result is sample n itself; the other references split the
    // position the same way.
    const double m = std::floor(pos);
    const double t = pos - m;
    const auto n = static_cast<long long>(m);
    return (1.0 - t) * s.At(n) + t * s.At(n + 1);
}

// Joins two quadratic pieces at h, the midpoint of the two control values, so that value and slope
// agree where they meet. For samples 0, 1, 2, 3 the controls are 1.25 and 1.75 and h is 1.5. At t
// = 0.25 the first piece runs at 0.5 and gives 0.25 + 0.625 + 0.375 = 1.25, on the line.
double RefBez2(const Signal& s, double pos)
{
    const double m = std::floor(pos);
    const double t = pos - m;
    const auto n = static_cast<long long>(m);
    const double x0 = s.At(n - 1), x1 = s.At(n), x2 = s.At(n + 1), x3 = s.At(n + 2);
    const double cm = x1 + (x2 - x0) / 8.0;
    const double co = x2 - (x3 - x1) / 8.0;
    const double h = (cm + co) / 2.0;
    // Each half stretches its part of t to the full 0..1 range: t = 0.75 becomes 0.5 in the second
    // piece. Both pieces give h at t = 0.5, so it makes no difference which of them takes that
    // point.
    return t <= 0.5 ? Bernstein2(x1, cm, h, 2.0 * t) : Bernstein2(h, co, x2, 2.0 * t - 1.0);
}

// Interpolates between x1 and x2, with x0 and x3 used only for the slopes. The slope at x1 is (x2
// - x0) / 2, and a cubic Bezier puts its control value a third of the slope away, hence the
// division by 6. Shared by the plain curve and the one on the fourfold grid.
double Bez3On(double x0, double x1, double x2, double x3, double t)
{
    return Bernstein3(x1, x1 + (x2 - x0) / 6.0, x2 - (x3 - x1) / 6.0, x2, t);
}

double RefBez3(const Signal& s, double pos)
{
    const double m = std::floor(pos);
    const auto n = static_cast<long long>(m);
    return Bez3On(s.At(n - 1), s.At(n), s.At(n + 1), s.At(n + 2), pos - m);
}

double RefChb44(const Signal& s, double pos)
{
    // Four terms on four points: the interpolating cubic.
    const double m = std::floor(pos);
    const auto n = static_cast<long long>(m);
    const double y[4] = {s.At(n - 1), s.At(n), s.At(n + 1), s.At(n + 2)};
    return Lagrange(y, -1, 4, pos - m);
}

// y[2] and y[3] are the samples around the position, and the outer four only shape the slopes.
// With a flat stretch no correction is added.
double RefBez6(const Signal& s, double pos)
{
    const double m = std::floor(pos);
    const auto n = static_cast<long long>(m);
    double y[6];
    for (int i = 0; i < 6; ++i)
        y[i] = s.At(n - 2 + i);
    // Central slopes around the two middle samples, each pulled away from its
    // neighbours' slopes by 0.45 of the differences.
    const double d0 = y[2] - y[0], d1 = y[3] - y[1], d2 = y[4] - y[2], d3 = y[5] - y[3];
    // On a step y = 0, 0, 0, 1, 1, 1 the differences d0 to d3 are 0, 1, 1, 0, so both tangents
    // become 1 + 0.45 * (2 - 0 - 1) = 1.45. On a straight line the differences are equal, the
    // correction vanishes and the line is reproduced.
    const double tangentLeft = d1 + 0.45 * (2.0 * d1 - d0 - d2);
    const double tangentRight = d2 + 0.45 * (2.0 * d2 - d3 - d1);
    return Bernstein3(y[2], y[2] + tangentLeft / 6.0, y[3] - tangentRight / 6.0, y[3], pos - m);
}

double RefLg6(const Signal& s, double pos)
{
    const double m = std::floor(pos);
    const auto n = static_cast<long long>(m);
    double y[6];
    for (int i = 0; i < 6; ++i)
        y[i] = s.At(n - 2 + i);
    return Lagrange(y, -2, 6, pos - m);
}

// Applies the cubic of Bez3On to the upsampled values, so one input frame spans four grid steps.
// Position 0 gives j = 1 and thus exactly Up(1); position 0.3 gives j = 2.2, which is 0.2 of the
// way from Up(2) to Up(3).
double RefBez3f(const Signal& s, double pos)
{
    // On the fourfold grid the first output lies one step after the first
    // input's first upsampled value.
    const double j = 1.0 + 4.0 * pos;
    const double m = std::floor(j);
    const auto n = static_cast<long long>(m);
    return Bez3On(s.Up(n - 1), s.Up(n), s.Up(n + 1), s.Up(n + 2), j - m);
}

// One row per engine under test. The name is more than a label: several tests compare it with
// "Bez3f" to choose other expectations or to skip the engine, so a renamed row would silently take
// the wrong branch.
struct EngineCase
{
    const char* name;
    std::function<std::unique_ptr<IAudioResamplerDirect>()> make;
    double (*ref)(const Signal&, double);
    // Counts the frame that triggers the first output as well, so the delay in frames is this
    // value minus 1. Lin needs frames 0 and 1 before it can interpolate from frame 0, which gives
    // 2; the six-point curves read up to frame 3, which gives 4.
    std::uint64_t firstOutputAfter; // input frames taken before the first output
    double tolerance;               // against the double reference, signal within +-1
};

template <class Engine> std::unique_ptr<IAudioResamplerDirect> Make()
{
    return std::make_unique<dsp::AudioResamplerT<Engine>>();
}

// The table is built on first use and lives until the program ends, so tests may hold references
// to its rows. A row added here is run through every test that loops over Engines(), and needs a
// matching reference function and start-up count.
const std::vector<EngineCase>& Engines()
{
    static const std::vector<EngineCase> engines = {
        {"Lin", Make<dsp::AudioResamplerEngineLin>, RefLin, 2, 1e-6},
        {"Bez2", Make<dsp::AudioResamplerEngineBez2>, RefBez2, 3, 2e-6},
        {"Bez3", Make<dsp::AudioResamplerEngineBez3>, RefBez3, 3, 2e-6},
        {"Chb44", Make<dsp::AudioResamplerEngineChb<4, 4>>, RefChb44, 3, 1e-5},
        {"Bez3f", Make<dsp::AudioResamplerEngineBez3f>, RefBez3f, 3, 2e-6},
        {"Bez6", Make<dsp::AudioResamplerEngineBez6>, RefBez6, 4, 2e-6},
        {"Lg6", Make<dsp::AudioResamplerEngineLg6>, RefLg6, 4, 2e-6},
    };
    return engines;
}

// ---------------------------------------------------------------------------
// Driving a resampler the way a stream does: frames not consumed are offered
// again in the next call.

struct ResamplerCall
{
    std::uint64_t in, out, inDone, outDone;
};

// Collects what one or more RunInto calls did. consumed is also the read position for the next
// RunInto, so a test can continue the same stream with other call sizes by passing the same result
// again.
struct RunResult
{
    std::vector<float> out; // interleaved
    std::uint64_t consumed = 0;
    std::vector<ResamplerCall> calls;
};

using CallSizes = std::function<std::pair<std::uint64_t, std::uint64_t>()>;

constexpr float kResamplerGuard = -12345.0f;
constexpr std::uint64_t kGuardFrames = 8;

// Feeds the input from res.consumed on until it is used up or at least maxOutput frames exist in
// res. The limit is tested only between calls, so the last call may overshoot it. The function
// returns void because the ASSERT macros need that; channels must not be 0, as it is used as a
// divisor.
void RunInto(IAudioResamplerDirect& r, const std::vector<float>& in, std::uint64_t channels, const CallSizes& sizes,
             RunResult& res, std::uint64_t maxOutput = std::numeric_limits<std::uint64_t>::max())
{
    const std::uint64_t total = in.size() / channels;
    std::vector<float> buf;
    int idle = 0;
    while (res.consumed < total && res.out.size() / channels < maxOutput)
    {
        auto [ni, no] = sizes();
        // Only the remaining input may be offered, otherwise the resampler would read past the end
        // of the vector. The clipped count is the one recorded in calls, so later checks on
        // min(in, out) also hold for the last call.
        ni = std::min(ni, total - res.consumed);
        // The buffer is refilled with the guard value for every call and is 8 frames longer than
        // the room announced. Any frame written past outDone, within the room or beyond it,
        // changes a guard value and fails the check below.
        buf.assign((no + kGuardFrames) * channels, kResamplerGuard);
        // Both counts start at the largest value, so a Process that returns without setting them
        // fails the range checks instead of passing with a leftover 0.
        std::uint64_t inDone = ~0ull;
        std::uint64_t outDone = ~0ull;
        ASSERT_TRUE(r.Process(in.data() + res.consumed * channels, ni, inDone, buf.data(), no, outDone));
        ASSERT_LE(inDone, ni);
        ASSERT_LE(outDone, no);
        for (std::uint64_t i = outDone * channels; i < buf.size(); ++i)
            ASSERT_EQ(buf[i], kResamplerGuard) << "written beyond the produced frames";
        res.out.insert(res.out.end(), buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(outDone * channels));
        res.consumed += inDone;
        res.calls.push_back({ni, no, inDone, outDone});
        // Counts calls in a row that moved nothing in either direction. A few are normal, since
        // the size generators also hand out empty calls; a thousand in a row mean the stream is
        // stuck, and the test fails instead of looping forever.
        idle = inDone == 0 && outDone == 0 ? idle + 1 : 0;
        ASSERT_LT(idle, 1000) << "no progress";
    }
}

RunResult Feed(IAudioResamplerDirect& r, const std::vector<float>& in, std::uint64_t channels, const CallSizes& sizes)
{
    RunResult res;
    RunInto(r, in, channels, sizes, res);
    return res;
}

CallSizes Fixed(std::uint64_t in, std::uint64_t out)
{
    return [in, out] { return std::make_pair(in, out); };
}

CallSizes RandomSizes(std::uint32_t seed, std::uint64_t maxIn, std::uint64_t maxOut)
{
    // The generator sits behind a shared pointer because std::function copies its target. All
    // copies then continue one sequence rather than each starting it again, and the same seed
    // gives the same call sizes on every run.
    auto rng = std::make_shared<std::mt19937>(seed);
    return [rng, maxIn, maxOut]
    {
        // Mostly mid-sized calls, with empty and single-frame ones mixed in.
        const auto pick = [&](std::uint64_t max) -> std::uint64_t
        {
            switch ((*rng)() % 6)
            {
            case 0:
                return 0;
            case 1:
                return 1;
            default:
                return (*rng)() % (max + 1);
            }
        };
        // The input size is drawn in its own statement before the output size. Inside one
        // make_pair call the order of the two draws would be unspecified, and a seed could mean
        // different call sizes under different compilers.
        const std::uint64_t in = pick(maxIn);
        return std::make_pair(in, pick(maxOut));
    };
}

std::vector<float> Noise(std::uint64_t frames, std::uint64_t channels, std::uint32_t seed)
{
    std::mt19937 rng(seed);
    // Staying within +-0.9 keeps the signal inside the +-1 for which the tolerances of the engine
    // table are given.
    std::uniform_real_distribution<float> dist(-0.9f, 0.9f);
    std::vector<float> v(frames * channels);
    for (float& x : v)
        x = dist(rng);
    return v;
}

Signal ChannelOf(const std::vector<float>& interleaved, std::uint64_t channels, std::uint64_t c)
{
    std::vector<double> x;
    for (std::uint64_t i = c; i < interleaved.size(); i += channels)
        x.push_back(interleaved[i]);
    return Signal(std::move(x));
}

// Sets the ratio with a ramp length of 0, so it holds from the first output on. The equal rates
// given to Init don't matter afterwards. Init is checked with EXPECT because a function that
// returns a value can't use ASSERT.
std::unique_ptr<IAudioResamplerDirect> Started(const EngineCase& e, std::uint64_t channels, double ratio)
{
    auto r = e.make();
    EXPECT_TRUE(r->Init(48000.0, 48000.0, channels, true, 0));
    r->SetIoRatio(ratio, 0);
    return r;
}

void ExpectMatchesReference(const EngineCase& e, const RunResult& res, const std::vector<float>& in,
                            std::uint64_t channels, double ratio, const std::string& what)
{
    for (std::uint64_t c = 0; c < channels; ++c)
    {
        const Signal s = ChannelOf(in, channels, c);
        const std::uint64_t produced = res.out.size() / channels;
        for (std::uint64_t k = 0; k < produced; ++k)
        {
            // The position is multiplied out anew for each output instead of being summed up, so
            // the reference gathers no rounding error of its own. Drift in the resampler's
            // position therefore shows up as a growing difference.
            const double pos = static_cast<double>(k) * ratio;
            const double expected = e.ref(s, pos);
            ASSERT_NEAR(res.out[k * channels + c], expected, e.tolerance)
                << e.name << " " << what << " channel " << c << " output " << k << " at " << pos;
        }
    }
}

// ---------------------------------------------------------------------------

TEST(AudioResamplerT, MatchesDoubleReferenceAtFixedRatios)
{
    const std::uint64_t channels = 2;
    const std::vector<float> in = Noise(1500, channels, 17);
    for (const EngineCase& e : Engines())
        for (double ratio : {0.5, 0.9, 0.99995, 1.0001, 1.25, 2.75})
        {
            auto r = Started(e, channels, ratio);
            const RunResult res = Feed(*r, in, channels, RandomSizes(3, 300, 300));
            // The start-up frames yield no output of their own, and the rest is divided by the
            // ratio. For Lin at 0.5 this is (1500 - 2) / 0.5 = 2996 frames. The margin of 3 covers
            // the first output and the fraction left at the end.
            const double expectedOut = (1500.0 - static_cast<double>(e.firstOutputAfter)) / ratio;
            ASSERT_NEAR(static_cast<double>(res.out.size() / channels), expectedOut, 3.0) << e.name << " " << ratio;
            ExpectMatchesReference(e, res, in, channels, ratio, "ratio " + std::to_string(ratio));
        }
}

TEST(AudioResamplerT, CallSizesDoNotChangeTheOutput)
{
    const std::uint64_t channels = 3;
    const std::vector<float> in = Noise(6000, channels, 23);
    for (const EngineCase& e : Engines())
        for (double ratio : {1.0, 1.0001, 0.97, 1.5})
        {
            auto whole = Started(e, channels, ratio);
            // Room for 20000 frames is far more than any of these ratios needs (about 6186 at
            // 0.97), so a single call must take all the input. The check on the call count
            // confirms that this run really is the unsplit one.
            const RunResult once = Feed(*whole, in, channels, Fixed(6000, 20000));
            ASSERT_EQ(once.calls.size(), 1u);
            for (std::uint32_t seed : {1u, 2u, 3u})
            {
                auto split = Started(e, channels, ratio);
                const RunResult parts = Feed(*split, in, channels, RandomSizes(seed, 700, 700));
                ASSERT_EQ(parts.out.size(), once.out.size()) << e.name << " ratio " << ratio << " seed " << seed;
                // Compares the bytes, not values within a tolerance: where a call ends must not
                // change even the last bit. The sizes are asserted first, since memcmp reads the
                // same length from both vectors.
                ASSERT_EQ(std::memcmp(parts.out.data(), once.out.data(), once.out.size() * sizeof(float)), 0)
                    << e.name << " ratio " << ratio << " seed " << seed;
            }
        }
}

TEST(AudioResamplerT, FirstOutputIsTheFirstInputOnceTheHistoryIsFull)
{
    const std::uint64_t channels = 2;
    const std::vector<float> in = Noise(8, channels, 5);
    for (const EngineCase& e : Engines())
        for (double ratio : {1.0, 1.3})
        {
            auto r = Started(e, channels, ratio);
            std::uint64_t consumed = 0;
            std::uint64_t inDone = 0;
            std::uint64_t outDone = 0;
            float out[2 * 4];
            // Nothing happens without input, nor without output room.
            ASSERT_TRUE(r->Process(in.data(), 0, inDone, out, 4, outDone));
            EXPECT_EQ(inDone, 0u);
            EXPECT_EQ(outDone, 0u);
            ASSERT_TRUE(r->Process(in.data(), 4, inDone, out, 0, outDone));
            EXPECT_EQ(inDone, 0u);
            EXPECT_EQ(outDone, 0u);
            do
            {
                // Offers one frame at a time, with room for four outputs. This pins down the exact
                // frame at which output begins, and with a ratio of at least 1 that frame may
                // release only one output.
                ASSERT_TRUE(r->Process(in.data() + consumed * channels, 1, inDone, out, 4, outDone));
                ASSERT_EQ(inDone, 1u);
                consumed += inDone;
            } while (outDone == 0 && consumed < 8);
            EXPECT_EQ(consumed, e.firstOutputAfter) << e.name;
            ASSERT_EQ(outDone, 1u) << e.name;
            for (std::uint64_t c = 0; c < channels; ++c)
            {
                const double expected = e.ref(ChannelOf(in, channels, c), 0.0);
                // Bez3f starts on a filtered value, so only the other references must return the
                // first input frame itself at position 0.
                if (std::string(e.name) != "Bez3f")
                {
                    EXPECT_NEAR(expected, in[c], 1e-12);
                }
                EXPECT_NEAR(out[c], expected, e.tolerance) << e.name;
            }
        }
}

TEST(AudioResamplerT, UnitRatioGivesADelayedCopy)
{
    const std::uint64_t channels = 2;
    const std::uint64_t frames = 4000;
    const std::vector<float> in = Noise(frames, channels, 31);
    // Calls that switch between block and per-frame pass-through in every
    // order: long calls, calls just below and at twice the delay line, single
    // frames, empty calls, more input than output room and the reverse.
    const std::vector<std::pair<std::uint64_t, std::uint64_t>> pattern = {
        {1, 1}, {2, 5}, {9, 9},     {300, 300}, {1, 1}, {200, 50}, {5, 5},   {6, 6}, {10, 10}, {3, 3},
        {0, 4}, {4, 0}, {512, 700}, {700, 512}, {2, 2}, {11, 64},  {64, 11}, {4, 4}, {7, 1000}};
    for (const EngineCase& e : Engines())
    {
        const bool filtered = std::string(e.name) == "Bez3f";
        // With Lg6 this is 3, so 4000 input frames must give 3997 output frames. The last frames
        // stay in the history because nothing follows to push them out.
        const std::uint64_t latency = e.firstOutputAfter - 1;
        for (int variant = 0; variant < 2; ++variant)
        {
            auto r = Started(e, channels, 1.0);
            size_t next = 0;
            const CallSizes sizes =
                variant == 0 ? CallSizes([&] { return pattern[next++ % pattern.size()]; }) : RandomSizes(77, 400, 400);
            const RunResult res = Feed(*r, in, channels, sizes);
            const std::uint64_t produced = res.out.size() / channels;
            EXPECT_EQ(res.consumed, frames);
            EXPECT_EQ(produced + latency, frames) << e.name;

            // After the first output every call moves min(in, out) frames.
            bool started = false;
            for (const ResamplerCall& call : res.calls)
            {
                if (started)
                {
                    EXPECT_EQ(call.inDone, std::min(call.in, call.out)) << e.name;
                    EXPECT_EQ(call.outDone, call.inDone) << e.name;
                }
                started = started || call.outDone > 0;
            }

            for (std::uint64_t c = 0; c < channels; ++c)
            {
                const Signal s = ChannelOf(in, channels, c);
                for (std::uint64_t k = 0; k < produced; ++k)
                {
                    const float got = res.out[k * channels + c];
                    if (!filtered)
                    {
                        // Exact copies; the very first frame is interpolated at
                        // t = 0, which the fitted cubic meets up to rounding.
                        if (k == 0)
                            ASSERT_NEAR(got, in[c], 1e-6) << e.name;
                        else
                            ASSERT_EQ(got, in[k * channels + c]) << e.name << " frame " << k;
                    }
                    else
                    {
                        // The upsampled signal: the first output at one step of
                        // the fourfold grid past the first input, then, in
                        // pass-through, one step earlier on every later input.
                        const double expected = k == 0 ? s.Up(1) : s.Up(static_cast<long long>(4 * k));
                        ASSERT_NEAR(got, expected, 1e-6) << e.name << " frame " << k;
                    }
                }
            }
        }
    }
}

TEST(AudioResamplerT, SlightlyFastRatioConsumesOneExtraFramePerTenThousand)
{
    // The input has 10000 frames to spare: a million outputs at 1.0001 need about 1000100 inputs
    // plus the delay. The run must end by reaching the output limit, not by running dry, or the
    // first check on produced fails.
    const std::vector<float> in = Noise(1'010'000, 1, 41);
    for (const EngineCase& e : Engines())
    {
        auto r = Started(e, 1, 1.0001);
        RunResult res;
        RunInto(*r, in, 1, Fixed(480, 480), res, 1'000'000);
        const double produced = static_cast<double>(res.out.size());
        ASSERT_GE(produced, 1'000'000.0);
        const double latency = static_cast<double>(e.firstOutputAfter - 1);
        // Uses the real output count, as the last call may go past the limit by up to 479 frames.
        // A step of 0.0001 lost or rounded per output would add up to about 100 frames here, far
        // outside the margin of 2.
        EXPECT_NEAR(static_cast<double>(res.consumed), produced * 1.0001 + latency, 2.0) << e.name;
    }
}

// A ramp moves the ratio by a fixed step per output frame and ends exactly on
// its target; each output lies the ratio in force before its step after the
// previous one.
template <class Engine>
void CheckRamp(double from, double to, std::uint64_t rampFrames, double (*ref)(const Signal&, double))
{
    dsp::AudioResamplerT<Engine> r;
    ASSERT_TRUE(r.Init(1.0, 1.0, 1, true, 0));
    r.SetIoRatio(from, 0);
    const std::vector<float> in = Noise(400, 1, 51);
    const Signal s = ChannelOf(in, 1, 0);
    std::uint64_t consumed = 0;
    std::uint64_t produced = 0;
    double pos = 0.0;
    const double step = (to - from) / static_cast<double>(rampFrames);
    bool rampSet = false;
    while (produced < 2 * rampFrames + 10)
    {
        // The ramp starts after three outputs, away from the start of the stream. The flag is
        // needed because calls without output would leave produced at 3 and could set the ramp a
        // second time.
        if (produced == 3 && !rampSet)
        {
            r.SetIoRatio(to, rampFrames);
            rampSet = true;
        }
        // Has to be read before Process, because the call already moves the ratio on by one step.
        // The position advances by this older value, and only when an output was made.
        const double ratioBefore = r.GetIoRatio();
        float out = 0.0f;
        std::uint64_t inDone = 0;
        std::uint64_t outDone = 0;
        ASSERT_TRUE(r.Process(in.data() + consumed, 8, inDone, &out, 1, outDone));
        consumed += inDone;
        if (outDone == 0)
            continue;
        ASSERT_NEAR(out, ref(s, pos), 2e-6) << "output " << produced;
        pos += ratioBefore;
        ++produced;
        if (produced <= 3)
            continue;
        const std::uint64_t steps = produced - 3;
        // From 1.0 to 1.02 in 32 frames each step is 0.000625, so after 10 steps the ratio must be
        // 1.00625. The outputs right around the end of the ramp are left unchecked; after it, the
        // ratio must equal the target exactly.
        if (steps + 1 < rampFrames)
        {
            EXPECT_NEAR(r.GetIoRatio(), from + step * static_cast<double>(steps), 1e-12) << steps;
            EXPECT_NE(r.GetIoRatio(), to);
        }
        else if (steps > rampFrames)
        {
            EXPECT_EQ(r.GetIoRatio(), to) << "the ramp ends exactly on its target";
        }
    }
    EXPECT_FALSE(r.IsPassThrough());
}

TEST(AudioResamplerT, RampsMoveTheRatioLinearlyAndEndOnTarget)
{
    CheckRamp<dsp::AudioResamplerEngineBez3>(1.0, 1.02, 32, RefBez3);
    // This ramp crosses a ratio of 1 about halfway, after 20 of its 40 steps. It must keep
    // interpolating and moving there, which the comparison with the reference confirms for each
    // output.
    CheckRamp<dsp::AudioResamplerEngineLin>(1.02, 0.98, 40, RefLin);
    CheckRamp<dsp::AudioResamplerEngineLg6>(0.9, 1.1, 17, RefLg6);
}

// Back at a ratio of exactly 1, the position drifts onto the input grid in
// the nearer direction (upwards when it lies past the middle, taking one
// extra input frame) and pass-through starts within 50000 output frames; from
// then on the output is a run of consecutive input frames.
template <class Engine> void CheckDriftToPassThrough(double phaseFrom, double phaseTo)
{
    dsp::AudioResamplerT<Engine> r;
    ASSERT_TRUE(r.Init(1.0, 1.0, 1, true, 0));
    r.SetIoRatio(1.3, 0);
    const std::vector<float> in = Noise(120000, 1, 91);
    std::uint64_t consumed = 0;
    std::vector<float> out;
    const auto step = [&](std::uint64_t frames)
    {
        std::vector<float> buf(frames);
        std::uint64_t inDone = 0;
        std::uint64_t outDone = 0;
        // Offers eight frames more than the output room, so near a ratio of 1 the room and not the
        // input limits the call. The later check that calls of 300, 1 and 50 frames add exactly
        // 351 outputs depends on this.
        r.Process(in.data() + consumed, std::min<std::uint64_t>(frames + 8, in.size() - consumed), inDone, buf.data(),
                  frames, outDone);
        consumed += inDone;
        out.insert(out.end(), buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(outDone));
    };
    // A ratio of 1.3 moves the fraction of the position by 0.3 per output, so it passes through
    // about ten different values and soon lands in the wanted range. The limit of 100 outputs
    // stops the search if it never does.
    while (!(r.GetPhase() >= phaseFrom && r.GetPhase() < phaseTo))
    {
        step(1);
        ASSERT_LT(out.size(), 100u);
    }
    r.SetIoRatio(1.0, 0);
    const std::uint64_t switchedAt = out.size();
    while (!r.IsPassThrough())
    {
        step(1);
        ASSERT_LE(out.size() - switchedAt, 50000u) << "start phase " << phaseFrom;
    }
    EXPECT_EQ(r.GetPhase(), 1.0);
    const std::uint64_t passFrom = out.size();
    step(300);
    step(1);
    step(50);
    ASSERT_EQ(out.size(), passFrom + 351);
    // Finds the input frame that pass-through started on by its value, which works because the
    // input is noise. The loop below then needs all 351 frames to follow it one by one, so a
    // skipped or repeated frame fails.
    const auto first = std::find(in.begin(), in.end(), out[passFrom]);
    ASSERT_NE(first, in.end());
    const auto j0 = static_cast<std::uint64_t>(first - in.begin());
    for (std::uint64_t k = 0; k < 351; ++k)
        ASSERT_EQ(out[passFrom + k], in[j0 + k]) << k;
    // The last pass-through frame lies the engine's latency behind the input.
    EXPECT_EQ(consumed - (j0 + 351), Engine::kDelayFrames - Engine::kDelayStart);
}

TEST(AudioResamplerT, UnitRatioDriftsOntoTheInputGrid)
{
    // The drift direction turns at phase 1.5, so one range starts just below the middle and must
    // move down, the other starts above it and must move up.
    CheckDriftToPassThrough<dsp::AudioResamplerEngineBez3>(1.3, 1.5);
    CheckDriftToPassThrough<dsp::AudioResamplerEngineBez3>(1.5, 2.0);
    CheckDriftToPassThrough<dsp::AudioResamplerEngineLg6>(1.3, 1.5);
    CheckDriftToPassThrough<dsp::AudioResamplerEngineLg6>(1.5, 2.0);
    CheckDriftToPassThrough<dsp::AudioResamplerEngineLin>(1.6, 2.0);
}

TEST(AudioResamplerT, ZeroStepRampSetsTheRatioAtOnce)
{
    dsp::AudioResamplerT<dsp::AudioResamplerEngineBez3> r;
    ASSERT_TRUE(r.Init(1.0, 1.0, 1, true, 0));
    r.SetIoRatio(1.05, 0);
    // The target equals the ratio already in force, so the ramp's step would be 0. The ratio must
    // read exactly 1.05 and must still accept a new value afterwards.
    r.SetIoRatio(1.05, 100);
    EXPECT_EQ(r.GetIoRatio(), 1.05);
    r.SetIoRatio(0.95, 0);
    EXPECT_EQ(r.GetIoRatio(), 0.95);
}

// Leaving pass-through, the interpolation must go on from the newest input,
// also when that input sits in the block pass-through's delay line. On a
// straight line every engine except Bez3f (whose filter does not keep DC
// exactly, and which has no delay line) reproduces the line, so any lost or
// stale history shows as a jump.
TEST(AudioResamplerT, LeavingBlockPassThroughContinuesFromTheNewestInput)
{
    const std::uint64_t channels = 2;
    // The second channel falls at half the slope of the first, so mixed-up channels show as well
    // as lost frames.
    std::vector<float> line(4000 * channels);
    for (std::uint64_t f = 0; f < 4000; ++f)
        for (std::uint64_t c = 0; c < channels; ++c)
            line[f * channels + c] = static_cast<float>(0.001 * static_cast<double>(f) * (c == 0 ? 1.0 : -0.5));

    struct Leave
    {
        const char* name;
        double ratio;
        std::uint64_t ramp;
    };
    for (const EngineCase& e : Engines())
    {
        if (std::string(e.name) == "Bez3f")
            continue;
        for (const Leave leave : {Leave{"set", 1.0001, 0}, Leave{"ramp", 1.05, 16}, Leave{"slower", 0.9, 0}})
            for (const std::uint64_t lastCall : {std::uint64_t{300}, std::uint64_t{1}})
            {
                auto r = Started(e, channels, 1.0);
                RunResult res;
                // Per-frame pass-through, a block pass-through call, then a
                // further block call or a single frame.
                for (const auto& [ni, no] :
                     std::vector<std::pair<std::uint64_t, std::uint64_t>>{{20, 20}, {300, 300}, {lastCall, lastCall}})
                    RunInto(*r, line, channels, Fixed(ni, no), res, res.out.size() / channels + 1);
                const std::uint64_t switchAt = res.out.size() / channels;
                r->SetIoRatio(leave.ratio, leave.ramp);
                RunInto(*r, line, channels, Fixed(100, 100), res, switchAt + 600);

                const std::uint64_t produced = res.out.size() / channels;
                ASSERT_GT(produced, switchAt + 500);
                for (std::uint64_t c = 0; c < channels; ++c)
                {
                    const double slope = 0.001 * (c == 0 ? 1.0 : -0.5);
                    for (std::uint64_t k = 0; k < switchAt; ++k)
                        ASSERT_NEAR(res.out[k * channels + c], slope * static_cast<double>(k), 1e-5)
                            << e.name << " before leaving, frame " << k;
                    const double lo = std::min(leave.ratio, 1.0);
                    const double hi = std::max(leave.ratio, 1.0);
                    for (std::uint64_t k = 1; k < produced; ++k)
                    {
                        // Dividing the difference of two outputs by the slope gives the input
                        // frames moved per output. It must lie between the old ratio of 1 and the
                        // new one: for 0.9 the accepted range is 0.88 to 1.02. A lost or repeated
                        // frame would give a value near 2 or 0.
                        const double advance = (res.out[k * channels + c] - res.out[(k - 1) * channels + c]) / slope;
                        ASSERT_GT(advance, lo - 0.02) << e.name << " " << leave.name << " frame " << k;
                        ASSERT_LT(advance, hi + 0.02) << e.name << " " << leave.name << " frame " << k;
                    }
                }
            }
    }
}

TEST(AudioResamplerT, InitReturnsTheVariableRateFlagAndResizesChannels)
{
    const std::vector<float> in7 = Noise(600, 7, 61);
    for (const EngineCase& e : Engines())
    {
        auto r = e.make();
        // The returned value follows the fourth argument, false here and true in the later calls,
        // so false does not mean that Init failed.
        EXPECT_FALSE(r->Init(48000.0, 44100.0, 2, false, 3)) << e.name;
        EXPECT_TRUE(r->Init(48000.0, 44100.0, 1, true, 0)) << e.name;
        r->SetIoRatio(1.1, 0);
        const std::vector<float> in1 = Noise(300, 1, 62);
        Feed(*r, in1, 1, Fixed(64, 64));

        // Growing the channel count moves every channel state; Init restarts
        // the histories and keeps the ratio.
        ASSERT_TRUE(r->Init(48000.0, 44100.0, 7, true, 0));
        const RunResult res = Feed(*r, in7, 7, RandomSizes(9, 100, 100));
        // Init was given 48000 and 44100 again, a ratio of about 1.088, but the reference is
        // evaluated at 1.1. By output 100 the two positions are more than one frame apart, so a
        // ratio replaced by Init would fail here.
        ExpectMatchesReference(e, res, in7, 7, 1.1, "after re-init");

        // Shrinking keeps the remaining states working.
        ASSERT_TRUE(r->Init(48000.0, 44100.0, 3, true, 0));
        const std::vector<float> in3 = Noise(300, 3, 63);
        ExpectMatchesReference(e, Feed(*r, in3, 3, Fixed(50, 50)), in3, 3, 1.1, "after shrink");
    }
}

TEST(AudioResamplerT, ResetRestartsTheStream)
{
    const std::vector<float> first = Noise(500, 2, 71);
    const std::vector<float> second = Noise(500, 2, 72);
    for (const EngineCase& e : Engines())
    {
        auto reused = Started(e, 2, 1.3);
        // With room for 21 outputs a call needs only about 27 of its 33 input frames, so many
        // calls leave input behind. The first stream thus ends with history and a fractional
        // position that Reset has to clear.
        Feed(*reused, first, 2, Fixed(33, 21));
        reused->Reset();
        // The ratio is not set again after Reset, yet the output must match a fresh resampler at
        // 1.3 bit for bit. Reset therefore restarts the position and the histories but keeps the
        // ratio.
        const RunResult again = Feed(*reused, second, 2, Fixed(33, 21));
        auto fresh = Started(e, 2, 1.3);
        const RunResult expected = Feed(*fresh, second, 2, Fixed(33, 21));
        ASSERT_EQ(again.out.size(), expected.out.size()) << e.name;
        EXPECT_EQ(std::memcmp(again.out.data(), expected.out.data(), again.out.size() * sizeof(float)), 0) << e.name;
    }
}

// Ratios a faulty controller could set, and no channels at all: every call
// returns within the offered counts.
TEST(AudioResamplerT, OddRatiosAndNoChannelsStayWithinTheBuffers)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<float> in = Noise(256, 2, 81);
    for (const EngineCase& e : Engines())
    {
        // The output values are not checked, as no curve is defined for such ratios. What counts
        // is that Process returns, reports counts within those offered and leaves the guard frames
        // untouched, over three calls so that a position spoiled by the first one is used again.
        for (double ratio : {0.0, -0.5, -inf, nan, inf, 1e300, 1e-300})
        {
            auto r = Started(e, 2, ratio);
            for (int call = 0; call < 3; ++call)
            {
                std::vector<float> out((256 + kGuardFrames) * 2, kResamplerGuard);
                std::uint64_t inDone = 0;
                std::uint64_t outDone = 0;
                ASSERT_TRUE(r->Process(in.data(), 256, inDone, out.data(), 256, outDone));
                EXPECT_LE(inDone, 256u);
                EXPECT_LE(outDone, 256u);
                for (std::uint64_t i = outDone * 2; i < out.size(); ++i)
                    ASSERT_EQ(out[i], kResamplerGuard) << e.name << " ratio " << ratio;
            }
        }
        // Never initialised: no channels, so nothing is read or written.
        {
            auto fresh = e.make();
            std::uint64_t inDone = 0;
            std::uint64_t outDone = 0;
            ASSERT_TRUE(fresh->Process(nullptr, 10, inDone, nullptr, 10, outDone));
            EXPECT_LE(inDone, 10u);
            EXPECT_LE(outDone, 10u);
        }
        auto none = Started(e, 0, 1.2);
        std::uint64_t inDone = 0;
        std::uint64_t outDone = 0;
        float dummy = 0.0f;
        // With zero channels the counting still runs: 100 input frames at 1.2 need only about 83
        // of the 100 output frames, so all the input is taken. One float is enough for both
        // buffers because no sample belongs to a frame.
        ASSERT_TRUE(none->Process(&dummy, 100, inDone, &dummy, 100, outDone));
        EXPECT_EQ(inDone, 100u);
        EXPECT_GT(outDone, 0u);
    }
}
} // namespace
