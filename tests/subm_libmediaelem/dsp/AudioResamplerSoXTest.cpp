#include "dsp/AudioResamplerSoX.h"

#include "SoxrReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
using soxrtest::DirectSoxr;
using soxrtest::MakeSignal;

struct SoxFormat
{
    std::uint32_t bits;
    bool isFloat;
    bool planar;
};

soxr_datatype_t TypeOf(const SoxFormat& f)
{
    soxr_datatype_t t = SOXR_INT32_I;
    if (f.isFloat)
        t = f.bits == 64 ? SOXR_FLOAT64_I : SOXR_FLOAT32_I;
    else if (f.bits == 16)
        t = SOXR_INT16_I;
    return static_cast<soxr_datatype_t>(f.planar ? t + SOXR_SPLIT : t);
}

// The frames of a block that the wrapper and the reference both take: a
// planar block has its planes one after another.
std::vector<std::uint8_t> Slice(const std::vector<std::uint8_t>& interleaved, std::size_t firstFrame,
                                std::size_t frames, std::uint32_t channels, const SoxFormat& f)
{
    const std::size_t bytes = f.bits / 8;
    std::vector<std::uint8_t> block(frames * channels * bytes);
    for (std::size_t n = 0; n < frames; ++n)
        for (std::uint32_t c = 0; c < channels; ++c)
        {
            const std::size_t to = f.planar ? (c * frames + n) * bytes : (n * channels + c) * bytes;
            std::memcpy(&block[to], &interleaved[((firstFrame + n) * channels + c) * bytes], bytes);
        }
    return block;
}

// libsoxr dithers 16-bit output with noise seeded per converter, so two
// converters with the same input agree there only to a few steps; every
// other output type must match bit for bit.
void ExpectSameOutput(const void* got, const std::vector<std::uint8_t>& expected, const SoxFormat& out)
{
    if (out.isFloat || out.bits != 16)
    {
        EXPECT_EQ(std::memcmp(got, expected.data(), expected.size()), 0);
        return;
    }
    const std::size_t n = expected.size() / 2;
    std::vector<std::int16_t> a(n);
    std::vector<std::int16_t> b(n);
    std::memcpy(a.data(), got, n * 2);
    std::memcpy(b.data(), expected.data(), n * 2);
    int worst = 0;
    for (std::size_t i = 0; i < n; ++i)
        worst = std::max(worst, std::abs(a[i] - b[i]));
    EXPECT_LE(worst, 3);
}

// The output room the resampler offers libsoxr for n input frames: an
// estimate of the output (scaled by the largest ratio in variable-rate
// mode) with a margin of 1/16 and 16 frames.
std::size_t OutputRoom(std::size_t n, double inRate, double outRate, bool variable, double maxRatio)
{
    auto e = static_cast<std::size_t>(static_cast<double>(n) * outRate / inRate + 1.0);
    if (variable)
        e = static_cast<std::size_t>(static_cast<double>(e) * maxRatio);
    return e + e / 16 + 16;
}

TEST(DspAudioResamplerSoX, OutputMatchesLibsoxrCallByCall)
{
    constexpr SoxFormat kF32{32, true, false};
    constexpr SoxFormat kF64{64, true, false};
    constexpr SoxFormat kS16{16, false, false};
    constexpr SoxFormat kS32{32, false, false};
    constexpr SoxFormat kF32Planar{32, true, true};
    constexpr SoxFormat kF32PlanarMono{32, true, true};
    const struct
    {
        const char* name;
        std::uint32_t inRate;
        std::uint32_t outRate;
        std::uint32_t channels;
        SoxFormat in;
        SoxFormat out;
        bool variable;
        std::uint64_t priming;
        std::vector<std::size_t> calls;
        double ratio; // set after the second call in variable-rate mode
    } cases[] = {
        {"44.1 to 48 kHz stereo f32", 44100, 48000, 2, kF32, kF32, false, 0, std::vector<std::size_t>(20, 441), 1},
        {"48 to 16 kHz mono f64, odd calls",
         48000,
         16000,
         1,
         kF64,
         kF64,
         false,
         0,
         {1, 7, 1024, 333, 4096, 2, 0, 999},
         1},
        {"48 to 44.1 kHz stereo s16", 48000, 44100, 2, kS16, kS16, false, 0, {480, 480, 17, 1500, 480, 3}, 1},
        {"8 to 48 kHz mono s32 into f32, primed",
         8000,
         48000,
         1,
         kS32,
         kF32,
         false,
         100,
         {160, 160, 1, 320, 4000, 160},
         1},
        {"stereo planar f32 in, primed by 1100", 48000, 32000, 2, kF32Planar, kF32, false, 1100, {256, 100, 700, 5}, 1},
        {"mono planar both sides", 16000, 48000, 1, kF32PlanarMono, kF32PlanarMono, false, 0, {160, 33, 480}, 1},
        {"variable rate, ratio 1.002", 48000, 48000, 2, kF32, kF32, true, 0, {480, 480, 480, 1000, 13, 480}, 1.002},
        // A ratio far below what the output estimate allows for: the room
        // of each call fills, and libsoxr keeps the rest for later calls.
        {"variable rate, ratio 0.25", 48000, 48000, 1, kF32, kF32, true, 0, {480, 480, 2000, 480}, 0.25},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto sox = dsp::AudioResamplerSoX::Create();
        ASSERT_TRUE(sox->SetInputFormat(c.inRate, c.channels, c.in.bits, c.in.isFloat, c.in.planar));
        ASSERT_TRUE(sox->SetOutputFormat(c.outRate, c.channels, c.out.bits, c.out.isFloat, c.out.planar));
        ASSERT_TRUE(sox->Init(c.priming, c.variable, 2.0));

        DirectSoxr ref(c.inRate, c.outRate, c.channels, TypeOf(c.in), TypeOf(c.out), SOXR_HQ, c.variable ? SOXR_VR : 0,
                       c.in.bits / 8, c.out.bits / 8);
        ASSERT_NE(ref.Handle(), nullptr);
        if (c.variable)
            soxr_set_io_ratio(ref.Handle(), 1.0, 0);
        EXPECT_EQ(sox->GetDelay(), static_cast<std::int64_t>(soxr_delay(ref.Handle())));
        // Priming is silence in blocks of at most 4096 bytes.
        const std::size_t chunk = 4096 / (c.channels * c.in.bits / 8);
        const std::vector<std::uint8_t> zeros(4096, 0);
        for (std::uint64_t left = c.priming; left > 0;)
        {
            const std::size_t n = left < chunk ? left : chunk;
            ref.Feed(zeros.data(), n,
                     [&](std::size_t k) { return OutputRoom(k, c.inRate, c.outRate, c.variable, 2.0); });
            left -= n;
        }
        ASSERT_EQ(sox->GetNumOutputFrames() * c.channels * c.out.bits / 8, ref.Output().size());

        std::size_t total = 0;
        for (std::size_t n : c.calls)
            total += n;
        const auto signal = MakeSignal(total * c.channels, c.in.bits, c.in.isFloat);
        std::size_t first = 0;
        for (std::size_t i = 0; i < c.calls.size(); ++i)
        {
            if (c.variable && i == 2)
            {
                EXPECT_TRUE(sox->SetRatio(c.ratio, 0));
                soxr_set_io_ratio(ref.Handle(), c.ratio, 0);
            }
            const auto block = Slice(signal, first, c.calls[i], c.channels, c.in);
            first += c.calls[i];
            const std::uint64_t before = sox->GetNumOutputFrames();
            ASSERT_TRUE(sox->Process(block.data(), c.calls[i])) << "call " << i;
            const std::size_t produced =
                ref.Feed(block.data(), c.calls[i],
                         [&](std::size_t n) { return OutputRoom(n, c.inRate, c.outRate, c.variable, 2.0); });
            EXPECT_EQ(sox->GetNumOutputFrames() - before, produced) << "call " << i;
        }
        const std::vector<std::uint8_t>& expected = ref.Output();
        ASSERT_GT(expected.size(), 0u);
        ASSERT_EQ(sox->GetNumOutputFrames() * c.channels * c.out.bits / 8, expected.size());
        const auto* held = static_cast<const std::uint8_t*>(sox->PeekOutput(sox->GetNumOutputFrames()));
        ASSERT_NE(held, nullptr);
        ExpectSameOutput(held, expected, c.out);
    }
}

TEST(DspAudioResamplerSoX, FlushDrainsIntoTheFreeRoomOnly)
{
    auto sox = dsp::AudioResamplerSoX::Create();
    // Nothing to flush before a converter exists.
    EXPECT_FALSE(sox->Flush());
    sox->SetInputFormat(44100, 2, 32, true, false);
    sox->SetOutputFormat(48000, 2, 32, true, false);
    ASSERT_TRUE(sox->Init(0, false, 2.0));
    // A fresh store has no room: nothing is drained, and that is no failure.
    EXPECT_TRUE(sox->Flush());
    EXPECT_EQ(sox->GetNumOutputFrames(), 0u);

    DirectSoxr ref(44100, 48000, 2, SOXR_FLOAT32_I, SOXR_FLOAT32_I, SOXR_HQ, 0, 4, 4);
    const auto signal = MakeSignal(441 * 2, 32, true);
    ASSERT_TRUE(sox->Process(signal.data(), 441));
    const std::size_t produced =
        ref.Feed(signal.data(), 441, [](std::size_t n) { return OutputRoom(n, 44100, 48000, false, 2.0); });
    ASSERT_EQ(sox->GetNumOutputFrames(), produced);

    // 441 frames at 44.1 to 48 kHz: estimate 481 frames, room 481 + 30 + 16.
    constexpr std::size_t kRoom = 527;
    ASSERT_EQ(OutputRoom(441, 44100, 48000, false, 2.0), kRoom);
    ASSERT_TRUE(sox->Flush());
    const std::size_t drained = ref.Flush(kRoom - produced);
    EXPECT_EQ(sox->GetNumOutputFrames(), produced + drained);
    EXPECT_LE(sox->GetNumOutputFrames(), kRoom);
    const auto* held = static_cast<const std::uint8_t*>(sox->PeekOutput(sox->GetNumOutputFrames()));
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(std::memcmp(held, ref.Output().data(), ref.Output().size()), 0);
}

TEST(DspAudioResamplerSoX, FormatSelection)
{
    const struct
    {
        std::uint32_t bits;
        bool isFloat;
        bool planar;
        bool accepted;
        std::uint32_t type;
        std::uint32_t bytes;
    } cases[] = {
        {32, true, false, true, 0, 4},  {64, true, false, true, 1, 8},  {32, false, false, true, 2, 4},
        {16, false, false, true, 3, 2}, {32, true, true, true, 4, 4},   {64, true, true, true, 5, 8},
        {32, false, true, true, 6, 4},  {16, false, true, true, 7, 2},  {24, false, false, false, 2, 4},
        {8, false, false, false, 2, 4}, {16, true, false, false, 2, 4}, {24, false, true, false, 2, 4},
        {0, false, false, false, 2, 4},
    };
    for (const auto& c : cases)
    {
        auto sox = dsp::AudioResamplerSoX::Create();
        // Start from a different format so that a refusal visibly resets it.
        sox->SetInputFormat(8000, 3, 64, true, false);
        sox->SetOutputFormat(8000, 3, 64, true, false);
        EXPECT_EQ(sox->SetInputFormat(48000, 2, c.bits, c.isFloat, c.planar), c.accepted) << c.bits;
        EXPECT_EQ(sox->SetOutputFormat(48000, 0, c.bits, c.isFloat, c.planar), c.accepted) << c.bits;
        EXPECT_EQ(sox->GetInputType(), c.type) << c.bits << c.isFloat << c.planar;
        EXPECT_EQ(sox->GetOutputType(), c.type) << c.bits << c.isFloat << c.planar;
        EXPECT_EQ(sox->GetInputBytesPerSample(), c.bytes);
        EXPECT_EQ(sox->GetOutputBytesPerSample(), c.bytes);
        EXPECT_EQ(sox->GetInputChannels(), 2u);
        // A channel count of 0 leaves the count as it was.
        EXPECT_EQ(sox->GetOutputChannels(), 3u);
    }
}

TEST(DspAudioResamplerSoX, InitChecksTheLayout)
{
    const struct
    {
        const char* name;
        std::uint32_t inChannels;
        std::uint32_t outChannels;
        bool outPlanar;
        bool ok;
        std::uint32_t channelsAfter;
    } cases[] = {
        {"unset counts become stereo", 0, 0, false, true, 2},
        {"unset input becomes stereo", 0, 2, false, true, 2},
        {"mono to stereo refused", 1, 2, false, false, 1},
        {"planar output of one channel", 1, 1, true, true, 1},
        // A store read from the front has no planar layout for more channels.
        {"planar output of two channels refused", 2, 2, true, false, 2},
    };
    for (const auto& c : cases)
    {
        auto sox = dsp::AudioResamplerSoX::Create();
        sox->SetInputFormat(48000, c.inChannels, 32, true, false);
        sox->SetOutputFormat(16000, c.outChannels, 32, true, c.outPlanar);
        EXPECT_EQ(sox->Init(0, false, 2.0), c.ok) << c.name;
        EXPECT_EQ(sox->GetInputChannels(), c.channelsAfter) << c.name;
        const std::vector<float> block(960 * 2, 0.25f);
        EXPECT_EQ(sox->Process(block.data(), 480), c.ok) << c.name;
    }
}

TEST(DspAudioResamplerSoX, RefusedInitLeavesNoConverter)
{
    auto sox = dsp::AudioResamplerSoX::Create();
    sox->SetInputFormat(48000, 2, 32, true, false);
    sox->SetOutputFormat(16000, 2, 32, true, false);
    ASSERT_TRUE(sox->Init(0, false, 2.0));
    const std::vector<float> block(480 * 2, 0.25f);
    ASSERT_TRUE(sox->Process(block.data(), 480));
    // The refused layout must not be fed to the converter of the old one.
    sox->SetInputFormat(48000, 6, 32, true, false);
    EXPECT_FALSE(sox->Init(0, false, 2.0));
    EXPECT_EQ(sox->GetNumOutputFrames(), 0u);
    EXPECT_FALSE(sox->Process(block.data(), 80));
    EXPECT_FALSE(sox->Flush());
}

TEST(DspAudioResamplerSoX, FormatChangeWaitsForInit)
{
    // A format set after Init does not change what the running converter
    // reads: it still takes stereo s16 blocks, as libsoxr was told.
    auto sox = dsp::AudioResamplerSoX::Create();
    sox->SetInputFormat(48000, 2, 16, false, false);
    sox->SetOutputFormat(24000, 2, 16, false, false);
    ASSERT_TRUE(sox->Init(0, false, 2.0));
    sox->SetInputFormat(48000, 8, 64, true, false);
    sox->SetOutputFormat(96000, 8, 16, false, false);
    DirectSoxr ref(48000, 24000, 2, SOXR_INT16_I, SOXR_INT16_I, SOXR_HQ, 0, 2, 2);
    const auto signal = MakeSignal(2000 * 2, 16, false);
    ASSERT_TRUE(sox->Process(signal.data(), 2000));
    ref.Feed(signal.data(), 2000, [](std::size_t n) { return OutputRoom(n, 48000, 24000, false, 2.0); });
    ASSERT_EQ(sox->GetNumOutputFrames() * 4, ref.Output().size());
    ExpectSameOutput(sox->PeekOutput(1), ref.Output(), SoxFormat{16, false, false});
}

TEST(DspAudioResamplerSoX, StoreReadPeekConsume)
{
    // A store of a known number of frames: 48 to 48 kHz f32 mono, with the
    // output read back against libsoxr's.
    auto sox = dsp::AudioResamplerSoX::Create();
    sox->SetInputFormat(48000, 1, 32, true, false);
    sox->SetOutputFormat(16000, 1, 32, true, false);
    ASSERT_TRUE(sox->Init(0, false, 2.0));
    EXPECT_EQ(sox->PeekOutput(0), nullptr) << "an empty store gives nothing";
    std::vector<float> got(64);
    EXPECT_FALSE(sox->ReadOutput(got.data(), 0));

    DirectSoxr ref(48000, 16000, 1, SOXR_FLOAT32_I, SOXR_FLOAT32_I, SOXR_HQ, 0, 4, 4);
    const auto signal = MakeSignal(4800, 32, true);
    ASSERT_TRUE(sox->Process(signal.data(), 4800));
    ref.Feed(signal.data(), 4800, [](std::size_t n) { return OutputRoom(n, 48000, 16000, false, 2.0); });
    const std::uint64_t held = sox->GetNumOutputFrames();
    ASSERT_GT(held, 20u);
    const auto* expected = reinterpret_cast<const float*>(ref.Output().data());

    // Reading more than is held fails and leaves the store as it was.
    EXPECT_FALSE(sox->ReadOutput(got.data(), held + 1));
    EXPECT_EQ(sox->PeekOutput(held + 1), nullptr);
    EXPECT_EQ(sox->GetNumOutputFrames(), held);

    ASSERT_TRUE(sox->ReadOutput(got.data(), 10));
    EXPECT_EQ(std::memcmp(got.data(), expected, 10 * 4), 0);
    EXPECT_TRUE(sox->ConsumeOutput(5));
    const auto* peeked = static_cast<const float*>(sox->PeekOutput(held - 15));
    ASSERT_NE(peeked, nullptr);
    EXPECT_EQ(std::memcmp(peeked, expected + 15, (held - 15) * 4), 0);
    EXPECT_TRUE(sox->ConsumeOutput(0));
    EXPECT_EQ(sox->GetNumOutputFrames(), held - 15);

    // Consuming more than is held empties the store and reports it.
    EXPECT_FALSE(sox->ConsumeOutput(held));
    EXPECT_EQ(sox->GetNumOutputFrames(), 0u);

    // Exactly what is held: emptied, true.
    ASSERT_TRUE(sox->Process(signal.data(), 4800));
    const std::uint64_t again = sox->GetNumOutputFrames();
    EXPECT_TRUE(sox->ConsumeOutput(again));
    EXPECT_EQ(sox->GetNumOutputFrames(), 0u);
}

// Output read in pieces of every size between the calls (the frames still
// held move to the front of the store only when room is needed) comes out
// as one unbroken stream, the same as libsoxr's; a flush after a partial
// read keeps the frames still held and appends behind them.
TEST(DspAudioResamplerSoX, PieceReadsBetweenCallsKeepTheStream)
{
    auto sox = dsp::AudioResamplerSoX::Create();
    sox->SetInputFormat(44100, 2, 32, true, false);
    sox->SetOutputFormat(48000, 2, 32, true, false);
    ASSERT_TRUE(sox->Init(0, false, 2.0));
    DirectSoxr ref(44100, 48000, 2, SOXR_FLOAT32_I, SOXR_FLOAT32_I, SOXR_HQ, 0, 4, 4);
    constexpr std::size_t kFrameBytes = 8;

    const std::size_t calls[] = {441, 17, 2000, 1, 441, 900, 64, 441};
    // Frames read after each call: one, a few, all but one, more than the
    // call produced, nothing, everything.
    const std::uint64_t reads[] = {1, 7, 0, 300, 0, 1000, 5, ~std::uint64_t{0}};
    std::size_t total = 0;
    for (std::size_t n : calls)
        total += n;
    const auto signal = MakeSignal(total * 2, 32, true);
    std::vector<std::uint8_t> got;
    std::size_t first = 0;
    for (std::size_t i = 0; i < std::size(calls); ++i)
    {
        const std::uint8_t* block = signal.data() + first * kFrameBytes;
        first += calls[i];
        ASSERT_TRUE(sox->Process(block, calls[i])) << "call " << i;
        ref.Feed(block, calls[i], [](std::size_t n) { return OutputRoom(n, 44100, 48000, false, 2.0); });
        const std::uint64_t held = sox->GetNumOutputFrames();
        std::uint64_t take = reads[i] == ~std::uint64_t{0} ? held : std::min(reads[i], held);
        if (i == 2)
            take = held - 1;
        if (take == 0)
            continue;
        const std::size_t at = got.size();
        got.resize(at + take * kFrameBytes);
        if (i % 2 == 0)
        {
            ASSERT_TRUE(sox->ReadOutput(got.data() + at, take)) << "call " << i;
        }
        else
        {
            const void* peeked = sox->PeekOutput(take);
            ASSERT_NE(peeked, nullptr) << "call " << i;
            std::memcpy(got.data() + at, peeked, take * kFrameBytes);
            ASSERT_TRUE(sox->ConsumeOutput(take)) << "call " << i;
        }
        EXPECT_EQ(sox->GetNumOutputFrames(), held - take) << "call " << i;
    }
    // The last read took everything: keep some frames held for the flush.
    ASSERT_EQ(sox->GetNumOutputFrames(), 0u);
    ASSERT_TRUE(sox->Process(signal.data(), 441));
    ref.Feed(signal.data(), 441, [](std::size_t n) { return OutputRoom(n, 44100, 48000, false, 2.0); });
    std::vector<std::uint8_t> piece(3 * kFrameBytes);
    ASSERT_TRUE(sox->ReadOutput(piece.data(), 3));
    got.insert(got.end(), piece.begin(), piece.end());
    const std::uint64_t heldBeforeFlush = sox->GetNumOutputFrames();
    ASSERT_TRUE(sox->Flush());
    const std::uint64_t held = sox->GetNumOutputFrames();
    ASSERT_GE(held, heldBeforeFlush);
    const auto* rest = static_cast<const std::uint8_t*>(sox->PeekOutput(held));
    ASSERT_NE(rest, nullptr);
    ref.Flush(held - heldBeforeFlush);
    got.insert(got.end(), rest, rest + held * kFrameBytes);
    ASSERT_EQ(got.size(), ref.Output().size());
    EXPECT_EQ(std::memcmp(got.data(), ref.Output().data(), got.size()), 0);
}

TEST(DspAudioResamplerSoX, LifecycleWithoutConverter)
{
    auto sox = dsp::AudioResamplerSoX::Create();
    const std::vector<float> block(64, 0.5f);
    EXPECT_TRUE(sox->Process(block.data(), 0)) << "no frames is no work";
    EXPECT_FALSE(sox->Process(block.data(), 16));
    sox->PushSilence(100);
    sox->Clear();
    EXPECT_TRUE(sox->SetRatio(1.5, 10));
    EXPECT_EQ(sox->GetNumOutputFrames(), 0u);
    EXPECT_EQ(sox->GetDelay(), 0);

    sox->SetInputFormat(44100, 2, 32, true, false);
    sox->SetOutputFormat(48000, 2, 32, true, false);
    ASSERT_TRUE(sox->Init(0, false, 2.0));
    const std::int64_t delay = sox->GetDelay();
    ASSERT_TRUE(sox->Process(MakeSignal(8820, 32, true).data(), 4410));
    EXPECT_GT(sox->GetNumOutputFrames(), 0u);
    sox->Clear();
    EXPECT_EQ(sox->GetNumOutputFrames(), 0u);
    EXPECT_TRUE(sox->Process(block.data(), 32)) << "Clear keeps the converter";

    // Deinit drops the converter and the formats but keeps the last delay.
    sox->Deinit();
    EXPECT_EQ(sox->GetDelay(), delay);
    EXPECT_EQ(sox->GetInputType(), 2u);
    EXPECT_EQ(sox->GetOutputBytesPerSample(), 4u);
    EXPECT_EQ(sox->GetInputChannels(), 0u);
    EXPECT_FALSE(sox->Process(block.data(), 16));

    // A side without a rate: libsoxr would create a converter that fails
    // inside its first conversion, so Init refuses and nothing is converted.
    const std::uint32_t rates[][2] = {{0, 48000}, {48000, 0}, {0, 0}};
    for (const auto& r : rates)
    {
        sox->SetInputFormat(r[0], 1, 32, true, false);
        sox->SetOutputFormat(r[1], 1, 32, true, false);
        EXPECT_FALSE(sox->Init(0, false, 2.0)) << r[0] << " to " << r[1];
        EXPECT_FALSE(sox->Process(block.data(), 16));
    }
}

TEST(DspAudioResamplerSoX, ClearKeepsTheVariableRatio)
{
    // libsoxr's restart falls back to the ratio of the rates; the ratio set
    // last must stay in force after Clear.
    auto sox = dsp::AudioResamplerSoX::Create();
    sox->SetInputFormat(48000, 1, 32, true, false);
    sox->SetOutputFormat(48000, 1, 32, true, false);
    ASSERT_TRUE(sox->Init(0, true, 2.0));
    ASSERT_TRUE(sox->SetRatio(0.5, 0));
    const auto signal = MakeSignal(4800, 32, true);
    ASSERT_TRUE(sox->Process(signal.data(), 4800));
    sox->Clear();
    EXPECT_EQ(sox->GetNumOutputFrames(), 0u);
    std::uint64_t produced = 0;
    for (int i = 0; i < 10; ++i)
    {
        ASSERT_TRUE(sox->Process(signal.data(), 4800));
        produced += sox->GetNumOutputFrames();
        sox->ConsumeOutput(sox->GetNumOutputFrames());
    }
    // 48000 frames at ratio 0.5, less what libsoxr still holds: the room of
    // each call (about 2 x 4801 frames) caps the output near 96000.
    EXPECT_GT(produced, 90000u);
}

TEST(DspAudioResamplerSoX, PrimingOfWideFrames)
{
    // 600 channels of f64 make a frame wider than the 4096-byte silence
    // block; priming must still feed whole frames.
    constexpr std::uint32_t kChannels = 600;
    auto sox = dsp::AudioResamplerSoX::Create();
    sox->SetInputFormat(48000, kChannels, 64, true, false);
    sox->SetOutputFormat(48000, kChannels, 64, true, false);
    ASSERT_TRUE(sox->Init(40, false, 2.0));
    DirectSoxr ref(48000, 48000, kChannels, SOXR_FLOAT64_I, SOXR_FLOAT64_I, SOXR_HQ, 0, 8, 8);
    const std::vector<std::uint8_t> zeros(kChannels * 8 * 40, 0);
    for (int i = 0; i < 40; ++i)
        ref.Feed(zeros.data(), 1, [](std::size_t n) { return OutputRoom(n, 48000, 48000, false, 2.0); });
    EXPECT_EQ(sox->GetNumOutputFrames() * kChannels * 8, ref.Output().size());
}
} // namespace
