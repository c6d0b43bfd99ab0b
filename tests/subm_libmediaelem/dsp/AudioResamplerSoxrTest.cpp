#include "dsp/AudioResamplerSoxr.h"
#include "dsp/AudioResamplerFactory.h"
#include "dsp/AudioResamplerT.h"

#include "SoxrReference.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <typeinfo>
#include <vector>

namespace
{
struct Call
{
    std::uint64_t inFrames; // offered input (less what is still pending from before)
    std::uint64_t outFrames;
    double ratio = 0.0; // when non-zero, SetIoRatio(ratio, ramp) before the call
    std::uint64_t ramp = 0;
};

// Drives the wrapper and libsoxr itself through the same calls: each side
// keeps what it did not consume and offers it again, as a stretch buffer
// does. Every call must consume and produce the same counts and samples.
void ExpectSameAsLibsoxr(const char* name, double inRate, double outRate, unsigned channels, bool variable,
                         std::uint64_t quality, unsigned long recipe, const std::vector<Call>& calls)
{
    SCOPED_TRACE(name);
    dsp::AudioResamplerSoxr wrapper;
    ASSERT_TRUE(wrapper.Init(inRate, outRate, channels, variable, quality));
    soxrtest::DirectSoxr ref(inRate, outRate, channels, SOXR_FLOAT32_I, SOXR_FLOAT32_I, recipe, variable ? SOXR_VR : 0,
                             4, 4);
    ASSERT_NE(ref.Handle(), nullptr);
    if (variable)
        soxr_set_io_ratio(ref.Handle(), 1.0, 0);

    std::uint64_t total = 0;
    for (const Call& c : calls)
        total += c.inFrames;
    const auto bytes = soxrtest::MakeSignal(total * channels, 32, true);
    std::vector<float> signal(total * channels);
    std::memcpy(signal.data(), bytes.data(), bytes.size());

    std::uint64_t position = 0; // first input frame not yet consumed (both sides agree)
    std::uint64_t offeredEnd = 0;
    std::uint64_t produced = 0;
    for (std::size_t i = 0; i < calls.size(); ++i)
    {
        const Call& c = calls[i];
        if (c.ratio != 0.0)
        {
            wrapper.SetIoRatio(c.ratio, c.ramp);
            soxr_set_io_ratio(ref.Handle(), c.ratio, c.ramp);
        }
        offeredEnd += c.inFrames;
        const std::uint64_t offered = offeredEnd - position;
        std::vector<float> got(c.outFrames * channels + 1, -7.0f);
        std::vector<float> want(c.outFrames * channels + 1, -7.0f);
        std::uint64_t inDone = 99;
        std::uint64_t outDone = 99;
        ASSERT_TRUE(
            wrapper.Process(signal.data() + position * channels, offered, inDone, got.data(), c.outFrames, outDone))
            << "call " << i;
        size_t refIn = 0;
        size_t refOut = 0;
        ASSERT_EQ(soxr_process(ref.Handle(), signal.data() + position * channels, offered, &refIn, want.data(),
                               c.outFrames, &refOut),
                  nullptr);
        ASSERT_EQ(inDone, refIn) << "call " << i;
        ASSERT_EQ(outDone, refOut) << "call " << i;
        EXPECT_EQ(std::memcmp(got.data(), want.data(), got.size() * sizeof(float)), 0) << "call " << i;
        position += inDone;
        produced += outDone;
    }
    EXPECT_GT(produced, 0u);
}

TEST(DspAudioResamplerSoxr, CallsMatchLibsoxr)
{
    std::vector<Call> stretch;
    for (int i = 0; i < 40; ++i)
        stretch.push_back({480, 480, i == 5 ? 1.0004 : (i == 20 ? 0.9991 : 0.0), 32});
    std::vector<Call> sender;
    for (int i = 0; i < 30; ++i)
        sender.push_back({static_cast<std::uint64_t>(100 + 37 * (i % 7)),
                          2 * static_cast<std::uint64_t>(100 + 37 * (i % 7)), i == 3 ? 1.05 : 0.0, 32});
    const std::vector<Call> tightRoom = {{1000, 100}, {0, 100}, {0, 100}, {1000, 3000}, {0, 0}, {500, 1}, {0, 2000}};
    const std::vector<Call> fixedCalls = {{441, 600}, {441, 600}, {7, 600}, {4410, 6000}, {1, 1}, {441, 100}};
    const std::vector<Call> instant = {{960, 960}, {960, 960, 1.01, 0}, {960, 960}, {960, 960, 0.98, 0}, {960, 960}};

    // The stretch buffers' settings: variable rate, largest ratio 1.1, recipe 0.
    ExpectSameAsLibsoxr("stretch buffer, ramps of 32", 1.1, 1.0, 2, true, 0, 0, stretch);
    ExpectSameAsLibsoxr("stretch sender, room for twice the input", 1.1, 1.0, 1, true, 0, 0, sender);
    ExpectSameAsLibsoxr("room smaller than the input", 1.1, 1.0, 2, true, 0, 0, tightRoom);
    ExpectSameAsLibsoxr("ratio steps without ramp", 1.1, 1.0, 6, true, 0, 0, instant);
    ExpectSameAsLibsoxr("fixed rate 44.1 to 48 kHz, recipe 4", 44100, 48000, 2, false, 4, 4, fixedCalls);
    // Recipes above 7 use the highest, 7.
    ExpectSameAsLibsoxr("quality 12 is recipe 7", 44100, 48000, 2, false, 12, 7, fixedCalls);
}

TEST(DspAudioResamplerSoxr, RecipeReachesLibsoxr)
{
    // Two recipes give different samples, so the comparison above would see
    // a recipe that did not reach libsoxr.
    const auto bytes = soxrtest::MakeSignal(4410, 32, true);
    std::vector<std::vector<float>> outputs;
    for (std::uint64_t quality : {std::uint64_t{6}, std::uint64_t{12}})
    {
        dsp::AudioResamplerSoxr r;
        ASSERT_TRUE(r.Init(44100, 48000, 1, false, quality));
        std::vector<float> out(6000);
        std::uint64_t inDone = 0;
        std::uint64_t outDone = 0;
        ASSERT_TRUE(r.Process(reinterpret_cast<const float*>(bytes.data()), 4410, inDone, out.data(), 6000, outDone));
        out.resize(outDone);
        outputs.push_back(out);
    }
    ASSERT_FALSE(outputs[0].empty());
    EXPECT_NE(outputs[0], outputs[1]);
}

TEST(DspAudioResamplerSoxr, NullInputIsNoEndOfStream)
{
    // A caller with nothing to offer passes its empty buffer; libsoxr would
    // take a null input as the end of the stream and drain its tail into
    // the middle of the output.
    dsp::AudioResamplerSoxr wrapper;
    ASSERT_TRUE(wrapper.Init(1.1, 1.0, 1, true, 0));
    soxrtest::DirectSoxr ref(1.1, 1.0, 1, SOXR_FLOAT32_I, SOXR_FLOAT32_I, 0, SOXR_VR, 4, 4);
    soxr_set_io_ratio(ref.Handle(), 1.0, 0);
    const auto bytes = soxrtest::MakeSignal(960, 32, true);
    const auto* signal = reinterpret_cast<const float*>(bytes.data());
    std::vector<float> got(960);
    std::vector<float> want(960);
    const float empty = 0.0f;
    for (int step = 0; step < 3; ++step)
    {
        const float* in = step == 1 ? nullptr : signal + (step / 2) * 480;
        const float* refIn = step == 1 ? &empty : in;
        const std::uint64_t frames = step == 1 ? 0 : 480;
        std::uint64_t inDone = 0;
        std::uint64_t outDone = 0;
        ASSERT_TRUE(wrapper.Process(in, frames, inDone, got.data(), 480, outDone));
        size_t refDone = 0;
        size_t refOut = 0;
        soxr_process(ref.Handle(), refIn, frames, &refDone, want.data(), 480, &refOut);
        EXPECT_EQ(inDone, refDone) << step;
        EXPECT_EQ(outDone, refOut) << step;
        EXPECT_EQ(std::memcmp(got.data(), want.data(), outDone * sizeof(float)), 0) << step;
    }
}

TEST(DspAudioResamplerSoxr, InitAndUseWithoutResampler)
{
    dsp::AudioResamplerSoxr r;
    std::vector<float> buffer(64, 0.5f);
    std::uint64_t inDone = 5;
    std::uint64_t outDone = 5;
    // Before Init: refused, nothing done, no crash.
    EXPECT_FALSE(r.Process(buffer.data(), 16, inDone, buffer.data(), 16, outDone));
    EXPECT_EQ(inDone, 0u);
    EXPECT_EQ(outDone, 0u);
    r.SetIoRatio(1.01, 32);
    r.Reset();

    const struct
    {
        double inRate;
        double outRate;
        std::uint64_t channels;
    } refused[] = {
        {0.0, 1.0, 1},
        {1.1, 0.0, 1},
        {-1.0, 1.0, 1},
        {std::nan(""), 1.0, 1},
        {1.1, std::numeric_limits<double>::infinity(), 1},
        {1.1, 1.0, 0},
        {1.1, 1.0, std::uint64_t{1} << 33},
    };
    for (const auto& c : refused)
    {
        ASSERT_TRUE(r.Init(1.1, 1.0, 1, true, 0));
        // A refused Init leaves no resampler, not the previous one.
        EXPECT_FALSE(r.Init(c.inRate, c.outRate, c.channels, true, 0)) << c.inRate << " " << c.outRate;
        EXPECT_FALSE(r.Process(buffer.data(), 16, inDone, buffer.data(), 16, outDone));
    }

    // A second Init replaces the resampler: mono first, then stereo, and the
    // stereo stream matches a fresh libsoxr one.
    ASSERT_TRUE(r.Init(1.1, 1.0, 1, true, 0));
    ASSERT_TRUE(r.Process(buffer.data(), 32, inDone, buffer.data() + 32, 32, outDone));
    ASSERT_TRUE(r.Init(48000, 44100, 2, false, 4));
    soxrtest::DirectSoxr ref(48000, 44100, 2, SOXR_FLOAT32_I, SOXR_FLOAT32_I, 4, 0, 4, 4);
    const auto bytes = soxrtest::MakeSignal(4800 * 2, 32, true);
    const auto* signal = reinterpret_cast<const float*>(bytes.data());
    std::vector<float> got(4410 * 2 + 64);
    std::vector<float> want(got.size());
    ASSERT_TRUE(r.Process(signal, 4800, inDone, got.data(), 4410 + 32, outDone));
    size_t refIn = 0;
    size_t refOut = 0;
    soxr_process(ref.Handle(), signal, 4800, &refIn, want.data(), 4410 + 32, &refOut);
    EXPECT_EQ(inDone, refIn);
    EXPECT_EQ(outDone, refOut);
    EXPECT_EQ(got, want);

    // Reset restarts the stream: the same input gives the same output again.
    r.Reset();
    std::vector<float> again(got.size());
    ASSERT_TRUE(r.Process(signal, 4800, inDone, again.data(), 4410 + 32, outDone));
    EXPECT_EQ(outDone, refOut);
    EXPECT_EQ(again, got);
}

TEST(DspAudioResamplerSoxr, ResetKeepsTheIoRatio)
{
    // libsoxr's own restart falls back to the ratio of the rates given at
    // creation (1.1 for the stretch buffers): 10 % too fast until the next
    // ratio change. After Reset the stream must run at the ratio set last.
    const struct
    {
        const char* name;
        double ratio; // 0: none set after Init (1.0)
        std::uint64_t ramp;
    } cases[] = {{"ratio of Init", 0.0, 0}, {"ramped ratio", 1.02, 32}, {"instant ratio", 0.97, 0}};
    const auto bytes = soxrtest::MakeSignal(4800, 32, true);
    const auto* signal = reinterpret_cast<const float*>(bytes.data());
    for (const auto& c : cases)
    {
        dsp::AudioResamplerSoxr r;
        ASSERT_TRUE(r.Init(1.1, 1.0, 1, true, 0));
        soxrtest::DirectSoxr ref(1.1, 1.0, 1, SOXR_FLOAT32_I, SOXR_FLOAT32_I, 0, SOXR_VR, 4, 4);
        const double expectedRatio = c.ratio == 0.0 ? 1.0 : c.ratio;
        soxr_set_io_ratio(ref.Handle(), 1.0, 0);
        if (c.ratio != 0.0)
        {
            r.SetIoRatio(c.ratio, c.ramp);
            soxr_set_io_ratio(ref.Handle(), c.ratio, c.ramp);
        }
        std::vector<float> out(6000);
        std::vector<float> want(6000);
        std::uint64_t inDone = 0;
        std::uint64_t outDone = 0;
        ASSERT_TRUE(r.Process(signal, 4800, inDone, out.data(), 6000, outDone));
        r.Reset();
        // The reference restarts and sets the ratio again itself.
        soxr_clear(ref.Handle());
        soxr_set_io_ratio(ref.Handle(), expectedRatio, 0);
        std::uint64_t produced = 0;
        for (int i = 0; i < 10; ++i)
        {
            ASSERT_TRUE(r.Process(signal, 4800, inDone, out.data(), 6000, outDone));
            size_t refIn = 0;
            size_t refOut = 0;
            soxr_process(ref.Handle(), signal, 4800, &refIn, want.data(), 6000, &refOut);
            ASSERT_EQ(outDone, refOut) << c.name << " call " << i;
            EXPECT_EQ(std::memcmp(out.data(), want.data(), outDone * sizeof(float)), 0) << c.name;
            produced += outDone;
        }
        // 48000 input frames at the ratio, less libsoxr's delay.
        EXPECT_NEAR(static_cast<double>(produced), 48000.0 / expectedRatio, 300.0) << c.name;
    }
}

template <class Engine> bool Is(const dsp::IAudioResamplerDirect* r)
{
    return dynamic_cast<const dsp::AudioResamplerT<Engine>*>(r) != nullptr;
}

using Check = bool (*)(const dsp::IAudioResamplerDirect*);
bool IsSoxr(const dsp::IAudioResamplerDirect* r)
{
    return dynamic_cast<const dsp::AudioResamplerSoxr*>(r) != nullptr;
}

TEST(DspAudioResamplerFactory, CreatesByResamplerType)
{
    const struct
    {
        std::int32_t type;
        Check check;
    } cases[] = {
        {0, Is<dsp::AudioResamplerEngineLin>},   {1, Is<dsp::AudioResamplerEngineBez2>},
        {2, Is<dsp::AudioResamplerEngineBez3>},  {3, Is<dsp::AudioResamplerEngineChb<4, 4>>},
        {4, Is<dsp::AudioResamplerEngineBez3f>}, {5, Is<dsp::AudioResamplerEngineBez6>},
        {6, Is<dsp::AudioResamplerEngineLg6>},   {7, IsSoxr},
    };
    for (const auto& c : cases)
    {
        const auto r = dsp::CreateAudioResamplerDirect(c.type);
        ASSERT_NE(r, nullptr) << c.type;
        EXPECT_TRUE(c.check(r.get())) << c.type << ": " << typeid(*r).name();
        // The stretch buffers' Init succeeds for every type.
        EXPECT_TRUE(r->Init(1.1, 1.0, 2, true, 0)) << c.type;
    }
    for (std::int32_t type : {-1, 8, 100, INT_MIN, INT_MAX})
        EXPECT_EQ(dsp::CreateAudioResamplerDirect(type), nullptr) << type;
}

TEST(DspAudioResamplerFactory, CreatesTheStretchSenderResampler)
{
    const struct
    {
        std::uint64_t kind;
        Check check;
    } cases[] = {
        {0, Is<dsp::AudioResamplerEngineBez6>},  {1, Is<dsp::AudioResamplerEngineBez3>},
        {2, Is<dsp::AudioResamplerEngineBez6>},  {3, Is<dsp::AudioResamplerEngineBez3f>},
        {7, Is<dsp::AudioResamplerEngineBez6>},  {10, IsSoxr},
        {11, Is<dsp::AudioResamplerEngineBez6>}, {~std::uint64_t{0}, Is<dsp::AudioResamplerEngineBez6>},
    };
    for (const auto& c : cases)
    {
        const auto r = dsp::CreateStretchSenderResampler(c.kind);
        ASSERT_NE(r, nullptr) << c.kind;
        EXPECT_TRUE(c.check(r.get())) << c.kind << ": " << typeid(*r).name();
    }
}
} // namespace
