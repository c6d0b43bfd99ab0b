#pragma once
// Synthetic echo-path measurements shared by the two canceller probes. Each
// probe program links one canceller (the two libraries cannot share a
// program: both define the same namespace) and hands its per-block call to
// RunAllScenarios, which prints one table in a common form.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <random>
#include <vector>

namespace aecprobe
{
constexpr int kRate = 48000;
constexpr int kBlock = kRate / 100;
// What the client reports as the echo delay: capture plus playback queue at
// their configured defaults (50 ms each).
constexpr int kReportedDelayMs = 100;

// One canceller instance: mono far end and near end, 10 ms blocks.
class ICanceller
{
public:
    virtual ~ICanceller() = default;
    virtual void Process(const float* farEnd, const float* nearEnd, float* out) = 0;
};
using CancellerFactory = std::function<std::unique_ptr<ICanceller>()>;

// Speech-like noise: low-passed, spectrally tilted noise switched on and off
// in syllable-length bursts with pauses, so a canceller sees both activity
// and silence as with talk.
inline std::vector<float> SpeechLike(size_t n, unsigned seed, float level)
{
    std::mt19937 rng(seed);
    std::normal_distribution<float> g(0.f, 1.f);
    std::uniform_int_distribution<int> syl(kRate / 12, kRate / 4), gap(kRate / 40, kRate / 5);
    std::vector<float> x(n);
    float lp1 = 0, lp2 = 0;
    size_t i = 0;
    bool on = true;
    while (i < n)
    {
        const size_t len = static_cast<size_t>(on ? syl(rng) : gap(rng));
        for (size_t k = 0; k < len && i < n; ++k, ++i)
        {
            lp1 += 0.25f * (g(rng) - lp1);
            lp2 += 0.25f * (lp1 - lp2);
            const float env = on ? std::sin(3.14159265f * static_cast<float>(k) / static_cast<float>(len)) : 0.f;
            x[i] = level * 3.f * lp2 * env;
        }
        on = !on;
    }
    return x;
}

// Exponentially decaying noise tail with a direct path: a small room.
inline std::vector<float> RoomResponse(unsigned seed, float rt60Sec, size_t taps)
{
    std::mt19937 rng(seed);
    std::normal_distribution<float> g(0.f, 1.f);
    std::vector<float> h(taps);
    const float decay = 6.9078f / (rt60Sec * kRate);
    for (size_t i = 0; i < taps; ++i)
        h[i] = 0.3f * g(rng) * std::exp(-decay * static_cast<float>(i));
    h[0] = 1.f;
    float e = 0;
    for (float v : h)
        e += v * v;
    for (float& v : h)
        v *= 0.5f / std::sqrt(e); // echo about 6 dB below the far end
    return h;
}

// Far end through bulk delay and room; switches to the second room at
// changeAt (samples) when given.
inline std::vector<float> EchoOf(const std::vector<float>& far, size_t delay, const std::vector<float>& h1,
                                 const std::vector<float>* h2, size_t changeAt)
{
    std::vector<float> y(far.size(), 0.f);
    for (size_t i = delay; i < far.size(); ++i)
    {
        const auto& h = (h2 && i >= changeAt) ? *h2 : h1;
        const size_t m = std::min(h.size(), i - delay + 1);
        const float* xp = &far[i - delay];
        float acc = 0.f;
        for (size_t k = 0; k < m; ++k)
            acc += h[k] * xp[-static_cast<std::ptrdiff_t>(k)];
        y[i] = acc;
    }
    return y;
}

inline double Power(const std::vector<float>& x, size_t a, size_t b)
{
    double s = 0;
    for (size_t i = a; i < b && i < x.size(); ++i)
        s += static_cast<double>(x[i]) * x[i];
    return s / static_cast<double>(std::max<size_t>(1, b - a)) + 1e-20;
}

struct RunResult
{
    std::vector<float> out;
    double usPerBlock = 0;
};

inline RunResult Run(const CancellerFactory& make, const std::vector<float>& far, const std::vector<float>& near)
{
    auto c = make();
    RunResult r;
    r.out.assign(near.size(), 0.f);
    const size_t blocks = near.size() / kBlock;
    double total = 0;
    for (size_t b = 0; b < blocks; ++b)
    {
        const auto t0 = std::chrono::steady_clock::now();
        c->Process(&far[b * kBlock], &near[b * kBlock], &r.out[b * kBlock]);
        total += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    r.usPerBlock = total / static_cast<double>(blocks);
    return r;
}

inline double Db(double ratio) { return 10.0 * std::log10(ratio); }

inline void RunAllScenarios(const char* name, const CancellerFactory& make)
{
    const size_t n = 20 * kRate;
    const auto far = SpeechLike(n, 1, 0.25f);
    const auto h1 = RoomResponse(7, 0.25f, kRate / 8);
    const auto h2 = RoomResponse(11, 0.25f, kRate / 8);
    std::mt19937 rng(3);
    std::normal_distribution<float> g(0.f, 1e-4f); // capture noise floor, about -80 dBFS
    std::vector<float> floor(n);
    for (float& v : floor)
        v = g(rng);

    std::printf("== %s (reported delay %d ms, 48 kHz mono)\n", name, kReportedDelayMs);
    double usSum = 0;
    int runs = 0;
    std::vector<double> erles;
    for (int delayMs : {0, 50, 100, 150, 200, 250, 300})
    {
        auto near = EchoOf(far, static_cast<size_t>(delayMs) * kRate / 1000, h1, nullptr, 0);
        const auto echoOnly = near;
        for (size_t i = 0; i < n; ++i)
            near[i] += floor[i];
        const auto r = Run(make, far, near);
        // Converged part: the last 10 s.
        const double erle = Db(Power(echoOnly, n / 2, n) / Power(r.out, n / 2, n));
        erles.push_back(erle);
        usSum += r.usPerBlock;
        ++runs;
        std::printf("ERLE delay %3d ms: %6.1f dB  (first 2 s: %5.1f dB)\n", delayMs, erle,
                    Db(Power(echoOnly, 0, 2 * kRate) / Power(r.out, 0, 2 * kRate)));
    }
    auto sorted = erles;
    std::sort(sorted.begin(), sorted.end());
    std::printf("ERLE median: %.1f dB\n", sorted[sorted.size() / 2]);

    // Echo-path change at 10 s, bulk delay 100 ms. Re-convergence: time from
    // the change until the 200 ms ERLE comes back within 3 dB of its level
    // over the 4 s before the change, and stays there for a further 0.5 s.
    {
        const size_t change = 10 * kRate, delay = kRate / 10;
        auto near = EchoOf(far, delay, h1, &h2, change);
        const auto echoOnly = near;
        for (size_t i = 0; i < n; ++i)
            near[i] += floor[i];
        const auto r = Run(make, far, near);
        usSum += r.usPerBlock;
        ++runs;
        const double before = Db(Power(echoOnly, change - 4 * kRate, change) / Power(r.out, change - 4 * kRate, change));
        const size_t win = kRate / 5;
        double reconv = -1;
        size_t okSince = 0;
        bool ok = false;
        for (size_t s = change; s + win <= n; s += kBlock)
        {
            const double pe = Power(echoOnly, s, s + win);
            if (pe < 1e-7) // a pause in the far end says nothing
                continue;
            const bool good = Db(pe / Power(r.out, s, s + win)) >= before - 3.0;
            if (good && !ok)
                okSince = s;
            ok = good;
            if (ok && s - okSince >= kRate / 2)
            {
                reconv = static_cast<double>(okSince - change) / kRate;
                break;
            }
        }
        std::printf("Path change: ERLE before %.1f dB, after (last 5 s) %.1f dB, re-convergence %s%.2f s\n", before,
                    Db(Power(echoOnly, n - 5 * kRate, n) / Power(r.out, n - 5 * kRate, n)), reconv < 0 ? "never, " : "",
                    reconv);
    }

    // Double talk from 12 s to 18 s with a near-end talker at the echo's
    // level. Near-end attenuation: the output's gain on the near-end talker,
    // found by projecting the output onto it (at its best lag up to 10 ms).
    {
        const size_t a = 12 * kRate, b = 18 * kRate;
        auto near = EchoOf(far, kRate / 10, h1, nullptr, 0);
        const auto echoOnly = near;
        auto talker = SpeechLike(n, 5, 0.12f);
        for (size_t i = 0; i < n; ++i)
        {
            if (i < a || i >= b)
                talker[i] = 0;
            near[i] += floor[i] + talker[i];
        }
        const auto r = Run(make, far, near);
        usSum += r.usPerBlock;
        ++runs;
        double best = 0;
        for (size_t lag = 0; lag <= static_cast<size_t>(kBlock); lag += 8)
        {
            double num = 0, den = 0;
            for (size_t i = a; i < b; ++i)
            {
                num += static_cast<double>(r.out[i + lag]) * talker[i];
                den += static_cast<double>(talker[i]) * talker[i];
            }
            best = std::max(best, num / den);
        }
        // Echo left during double talk: output less the near-end share.
        std::vector<float> resid(n);
        for (size_t i = 0; i < n; ++i)
            resid[i] = r.out[i] - static_cast<float>(best) * talker[i];
        std::printf("Double talk: near-to-echo %.1f dB, near-end attenuation %.1f dB, ERLE during double talk %.1f dB\n",
                    Db(Power(talker, a, b) / Power(echoOnly, a, b)), -20.0 * std::log10(std::max(best, 1e-6)),
                    Db(Power(echoOnly, a, b) / Power(resid, a, b)));
    }
    std::printf("Cost: %.1f us per 10 ms block (mean over %d runs)\n", usSum / runs, runs);
}
} // namespace aecprobe
