// The ASIO driver object and the ASIO capture and playback devices on a
// simulated driver whose buffer switch the tests run by hand: every sample
// type, channel ranges, rate conversion both ways, several devices on one
// driver, and the life cycle.

#include "audiodevs/AudioDeviceInitSettingsASIO.h"
#include "audiodevs/asio/AudioCaptureDeviceAsio.h"
#include "audiodevs/asio/AudioDeviceAsio.h"
#include "audiodevs/asio/AudioPlaybackDeviceAsio.h"
#include "audiodevs/asio/SimulatedAsioDriver.h"
#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBuffer.h"
#include "dsp/SampleConvert.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"

#include "EnvTestDebugLog.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace
{
using media::AudioChannelRange;
using media::AudioDeviceState;
using media::CodecType;

// The simulated driver and the device settings have to agree on this name: Init under another name
// is refused as "asio driver is not Init".
const wchar_t* const kDriver = L"Simulated ASIO";

// Channel ranges include both ends, so {0, 4} stands for five channels, and their total has to
// equal `channels` or Init refuses the settings. The format is always 32-bit float, the one the
// devices accept; the driver's own sample types are set separately in SimulatedAsioConfig.
media::AudioDeviceInitSettingsASIO Settings(uint32_t rate, uint32_t channels, std::vector<AudioChannelRange> ranges,
                                            uint32_t period = 256)
{
    media::AudioDeviceInitSettingsASIO settings;
    settings.Name = kDriver;
    settings.Format = media::AudioFormat(CodecType::PCM32Float, rate, channels);
    settings.PeriodReqSizeSamples = period;
    settings.Channels = std::move(ranges);
    return settings;
}

// Collects what a capture device delivers, frame by frame.
struct Captured
{
    void Attach(media::AudioCaptureDeviceAsio& device)
    {
        // The callback keeps this object's address, so the object must neither move nor go away
        // while buffers are being switched.
        device.SetDataCallback([this](uint8_t* data, uint64_t size) {
            const auto* samples = reinterpret_cast<const float*>(data);
            // The size arrives in bytes and the samples are interleaved, so a period of 256 frames
            // with 5 channels gives 1280 floats. `last` is replaced on each call, while `all`
            // grows over the whole run.
            last.assign(samples, samples + size / sizeof(float));
            all.insert(all.end(), last.begin(), last.end());
            ++periods;
        });
    }
    std::vector<float> last;
    std::vector<float> all;
    int periods = 0;
};

// A playback source of a constant value per channel (channel c gives
// base + c); `limit` bytes per call when set.
struct ConstantSource
{
    void Attach(media::AudioPlaybackDeviceAsio& device, uint32_t channels)
    {
        device.SetDataCallback([this, channels](uint8_t* data, uint64_t size) {
            auto* samples = reinterpret_cast<float*>(data);
            // With the default limit the minimum is the full request. A smaller limit makes the
            // returned byte count fall below `size`, which is how the device learns that the
            // source has run short.
            const uint64_t n = std::min<uint64_t>(size, limit) / sizeof(float);
            for (uint64_t i = 0; i < n; ++i)
                samples[i] = base + static_cast<float>(i % channels);
            sizes.push_back(size);
            return n * sizeof(float);
        });
    }
    float base = 0.0f;
    uint64_t limit = ~uint64_t{0};
    std::vector<uint64_t> sizes;
};

// Capture and playback run on one driver with a different sample type on each channel, so a single
// buffer switch exercises the five conversions in both directions.
TEST(AsioDevicesTest, EverySampleTypeBothWaysOnOneDriver)
{
    const std::vector<int32_t> types = {media::kAsioInt16LSB, media::kAsioInt24LSB, media::kAsioInt32LSB,
                                        media::kAsioFloat32LSB, media::kAsioFloat64LSB};
    media::SimulatedAsioConfig config;
    config.inputs = config.outputs = 5;
    config.inputTypes = config.outputTypes = types;
    media::SimulatedAsio sim(kDriver, config);

    media::AudioCaptureDeviceAsio capture;
    media::AudioPlaybackDeviceAsio playback;
    Captured captured;
    captured.Attach(capture);
    ConstantSource source;
    source.base = -0.5f;
    source.Attach(playback, 5);
    ASSERT_TRUE(capture.Init(Settings(48000, 5, {{0, 4}})).IsOk());
    ASSERT_TRUE(playback.Init(Settings(48000, 5, {{0, 4}})).IsOk());
    // The second Init joined the driver that the first one had loaded. A count of 2 would mean
    // that each device had loaded its own.
    EXPECT_EQ(sim.Loads(), 1);
    EXPECT_EQ(capture.GetPeriodSizeSamples(), 256u);
    EXPECT_EQ(playback.GetSampleRate(), 48000u);
    ASSERT_TRUE(capture.Start().IsOk());
    ASSERT_TRUE(playback.Start().IsOk());

    // Each input channel holds a ramp in its own type; what arrives is the
    // library's conversion of it to float.
    const uint32_t P = 256;
    std::vector<std::vector<float>> expected(types.size(), std::vector<float>(P));
    for (size_t c = 0; c < types.size(); ++c)
    {
        // ASIO buffers come in two halves, and the last argument picks the half. Half 1 is filled
        // here because Switch(1) below is what hands it to the capture device.
        auto* buffer = static_cast<uint8_t*>(sim.InputBuffer(static_cast<int32_t>(c), 1));
        ASSERT_NE(buffer, nullptr);
        // The ramp runs from -0.5 at frame 0 through 0 at frame 128 to about 0.496 at frame 255,
        // so it stays inside full scale and no integer type clips it.
        std::vector<float> ramp(P);
        for (uint32_t f = 0; f < P; ++f)
            ramp[f] = static_cast<float>(f) / P - 0.5f;
        int bits = 0;
        bool isFloat = false;
        switch (types[c])
        {
        case media::kAsioInt16LSB: bits = 16; break;
        case media::kAsioInt24LSB: bits = 24; break;
        case media::kAsioInt32LSB: bits = 32; break;
        case media::kAsioFloat32LSB: bits = 32; isFloat = true; break;
        default: bits = 64; isFloat = true; break;
        }
        // The ramp is written in the channel's own type and read back as float. The expected
        // values therefore already contain the rounding of, say, 16 bits, which is what lets the
        // comparison below ask for exact equality.
        ASSERT_TRUE(dsp::ConvertFromFloat(buffer, bits, isFloat, ramp.data(), P, 1));
        ASSERT_TRUE(dsp::ConvertToFloat(expected[c].data(), buffer, P, 1, bits, isFloat));
    }
    // One switch serves both devices: input half 1 goes to the capture callback, and output half 1
    // is filled from the playback source.
    ASSERT_TRUE(sim.Switch(1));
    ASSERT_EQ(captured.last.size(), size_t{P} * 5);
    for (uint32_t f = 0; f < P; ++f)
        for (size_t c = 0; c < types.size(); ++c)
            ASSERT_EQ(captured.last[f * 5 + c], expected[c][f]) << "frame " << f << " channel " << c;
    // The position counts frames and not single samples: 256 after one period, although 1280
    // floats were delivered.
    EXPECT_EQ(capture.GetSamplePosition(), P);

    // Output channel c carries -0.5 + c in its own type (clamped to full
    // scale for the integers).
    for (size_t c = 0; c < types.size(); ++c)
    {
        const auto* buffer = static_cast<const uint8_t*>(sim.OutputBuffer(static_cast<int32_t>(c), 1));
        float value = 0.0f;
        const int bits = types[c] == media::kAsioInt16LSB ? 16 : types[c] == media::kAsioInt24LSB ? 24
                         : types[c] == media::kAsioFloat64LSB ? 64 : 32;
        const bool isFloat = types[c] == media::kAsioFloat32LSB || types[c] == media::kAsioFloat64LSB;
        // The values sent are -0.5, 0.5, 1.5, 2.5 and 3.5. Only channel 2, a 32-bit integer, is
        // clamped; channels 3 and 4 are floating point and keep 2.5 and 3.5.
        const float sent = -0.5f + static_cast<float>(c);
        // Eight bytes hold the widest type, a 64-bit float. The comparison looks at the first bits
        // / 8 of them, and since the source is constant per channel, each frame must show the same
        // bytes.
        std::vector<uint8_t> expectedBytes(8);
        ASSERT_TRUE(dsp::ConvertFromFloat(expectedBytes.data(), bits, isFloat, &sent, 1, 1));
        for (uint32_t f = 0; f < P; ++f)
            ASSERT_EQ(std::memcmp(buffer + f * (bits / 8), expectedBytes.data(), bits / 8), 0) << c;
        ASSERT_TRUE(dsp::ConvertToFloat(&value, buffer, 1, 1, bits, isFloat));
    }
    // The source was asked once, for the whole interleaved period: 256 * 5 * 4 = 5120 bytes.
    EXPECT_EQ(source.sizes, std::vector<uint64_t>{P * 5 * sizeof(float)});

    // The driver stays until the second device leaves.
    capture.Deinit();
    EXPECT_EQ(sim.Alive(), 1);
    playback.Deinit();
    EXPECT_EQ(sim.Alive(), 0);
    EXPECT_EQ(sim.Exits(), 1);
}

TEST(AsioDevicesTest, ChannelRangesPickChannelsInAscendingOrder)
{
    media::SimulatedAsioConfig config;
    config.inputs = config.outputs = 6;
    // Input 2 is the big-endian one and lies outside the capture ranges, so its type must not
    // disturb the others. Inputs 4 and 5 have no entry in this list and are filled and read as
    // 32-bit float.
    config.inputTypes = {media::kAsioFloat32LSB, media::kAsioFloat32LSB, media::kAsioInt32MSB};
    media::SimulatedAsio sim(kDriver, config);
    media::AudioCaptureDeviceAsio capture;
    media::AudioPlaybackDeviceAsio playback;
    Captured captured;
    captured.Attach(capture);
    ConstantSource source;
    source.base = 0.25f;
    source.Attach(playback, 4);
    // The ranges are given in descending order on purpose for the check below: the captured
    // channels 0 to 3 must still come from inputs 0, 1, 4 and 5.
    ASSERT_TRUE(capture.Init(Settings(48000, 4, {{4, 5}, {0, 1}}, 64)).IsOk());
    ASSERT_TRUE(playback.Init(Settings(48000, 4, {{2, 5}}, 64)).IsOk());
    ASSERT_TRUE(capture.Start().IsOk());
    ASSERT_TRUE(playback.Start().IsOk());
    for (int32_t c = 0; c < 6; ++c)
    {
        // Eighths are exact in binary floating point and differ per channel, so the checks can use
        // plain equality and a wrong channel shows up at once.
        std::vector<float> value(64, static_cast<float>(c + 1) / 8);
        std::memcpy(sim.InputBuffer(c, 0), value.data(), 64 * sizeof(float));
        std::memset(sim.OutputBuffer(c, 0), 0x7F, 64 * sizeof(float));
    }
    ASSERT_TRUE(sim.Switch(0));
    ASSERT_EQ(captured.last.size(), 4u * 64);
    EXPECT_EQ(std::vector<float>(captured.last.begin(), captured.last.begin() + 4),
              (std::vector<float>{1.0f / 8, 2.0f / 8, 5.0f / 8, 6.0f / 8}));
    const auto output = [&](int32_t c) { return static_cast<const float*>(sim.OutputBuffer(c, 0))[10]; };
    // Source channel 0 lands on output 2 and source channel 3 on output 5, the two ends of the
    // range {2, 5}: 0.25 + 0 and 0.25 + 3.
    EXPECT_EQ(output(2), 0.25f);
    EXPECT_EQ(output(5), 3.25f);
    // Outputs outside the ranges are not written.
    float untouched = 0.0f;
    // Four bytes of 0x7F form a very large but finite float, so equality works. A fill of 0xFF
    // would give a NaN, which is not equal even to itself.
    std::memset(&untouched, 0x7F, sizeof untouched);
    EXPECT_EQ(output(0), untouched);
    EXPECT_EQ(output(1), untouched);
}

TEST(AsioDevicesTest, UnconvertibleTypesGiveSilenceOrAreLeftAlone)
{
    media::SimulatedAsioConfig config;
    config.inputs = 2;
    config.outputs = 3;
    config.inputTypes = {media::kAsioInt32MSB, media::kAsioFloat32LSB};
    // The three outputs show three outcomes: the big-endian one is zeroed, which reads as silence
    // in either byte order, the one of type 5 is not touched at all, and the 32-bit float one
    // plays normally.
    config.outputTypes = {media::kAsioInt32MSB, 5, media::kAsioFloat32LSB};
    media::SimulatedAsio sim(kDriver, config);
    media::AudioCaptureDeviceAsio capture;
    media::AudioPlaybackDeviceAsio playback;
    Captured captured;
    captured.Attach(capture);
    ConstantSource source;
    source.base = 0.5f;
    source.Attach(playback, 3);
    // Both directions share the format: the third capture channel has no
    // input and stays silent.
    ASSERT_TRUE(capture.Init(Settings(48000, 3, {{0, 2}}, 32)).IsOk());
    ASSERT_TRUE(playback.Init(Settings(48000, 3, {{0, 2}}, 32)).IsOk());
    ASSERT_TRUE(capture.Start().IsOk());
    ASSERT_TRUE(playback.Start().IsOk());
    // The fill is non-zero, so a zero in the captured channel can't have been copied from the
    // input, and a zero in the output must have been written by the device.
    std::memset(sim.InputBuffer(0, 0), 0x11, 32 * 4);
    std::vector<float> ones(32, 1.0f);
    std::memcpy(sim.InputBuffer(1, 0), ones.data(), 32 * 4);
    for (int32_t c = 0; c < 3; ++c)
        std::memset(sim.OutputBuffer(c, 0), 0x11, 32 * 4);
    ASSERT_TRUE(sim.Switch(0));
    EXPECT_EQ(captured.last[0], 0.0f); // the MSB input's channel stays as cleared
    EXPECT_EQ(captured.last[1], 1.0f);
    EXPECT_EQ(captured.last[2], 0.0f);
    EXPECT_EQ(static_cast<const uint32_t*>(sim.OutputBuffer(0, 0))[5], 0u);
    EXPECT_EQ(static_cast<const uint32_t*>(sim.OutputBuffer(1, 0))[5], 0x11111111u);
    // Source channel 2 gives 0.5 + 2. Float outputs are not clamped, so the value above full scale
    // arrives whole.
    EXPECT_EQ(static_cast<const float*>(sim.OutputBuffer(2, 0))[5], 2.5f);
}

// Root mean square over `count` samples taken `stride` apart. The squares are formed and summed in
// double to keep rounding small over long runs. `count` must not be zero, since it is the divisor.
double Rms(const float* samples, size_t count, size_t stride)
{
    double sum = 0.0;
    for (size_t i = 0; i < count; ++i)
        sum += double{samples[i * stride]} * samples[i * stride];
    return std::sqrt(sum / static_cast<double>(count));
}

// The parameter pair holds the driver's rate first and the format's rate second.
class AsioRateTest : public ::testing::TestWithParam<std::pair<double, uint32_t>>
{
};

TEST_P(AsioRateTest, ConvertsBothWaysAndKeepsTheRateExact)
{
    const double driverRate = GetParam().first;
    const uint32_t formatRate = GetParam().second;
    media::SimulatedAsioConfig config;
    config.inputs = config.outputs = 1;
    config.rate = driverRate;
    media::SimulatedAsio sim(kDriver, config);
    media::AudioCaptureDeviceAsio capture;
    media::AudioPlaybackDeviceAsio playback;
    Captured captured;
    captured.Attach(capture);
    // The phase is kept across calls and counts frames at the format's rate. The tone stays
    // continuous even when the converter asks for a different number of frames from one period to
    // the next.
    uint64_t phase = 0;
    uint64_t asked = 0;
    playback.SetDataCallback([&](uint8_t* data, uint64_t size) {
        auto* samples = reinterpret_cast<float*>(data);
        for (uint64_t i = 0; i < size / 4; ++i, ++phase)
            samples[i] = static_cast<float>(0.5 * std::sin(2 * M_PI * 1000.0 * static_cast<double>(phase) / formatRate));
        // One channel of 4-byte floats makes a sample equal to a frame, so this total can be
        // compared directly with the frame count worked out below.
        asked += size / 4;
        return size;
    });
    const uint32_t P = 512;
    ASSERT_TRUE(capture.Init(Settings(formatRate, 1, {{0, 0}}, P)).IsOk());
    ASSERT_TRUE(playback.Init(Settings(formatRate, 1, {{0, 0}}, P)).IsOk());
    ASSERT_TRUE(capture.Start().IsOk());
    ASSERT_TRUE(playback.Start().IsOk());
    const int periods = 200;
    std::vector<float> played;
    uint64_t driverPhase = 0;
    for (int n = 0; n < periods; ++n)
    {
        // The halves alternate as on a real double-buffered driver. Input has to be written before
        // the switch that consumes it, and output can be read only after the switch has filled it.
        auto* input = static_cast<float*>(sim.InputBuffer(0, n & 1));
        for (uint32_t f = 0; f < P; ++f, ++driverPhase)
            input[f] = static_cast<float>(0.5 * std::sin(2 * M_PI * 1000.0 * static_cast<double>(driverPhase) / driverRate));
        ASSERT_TRUE(sim.Switch(n & 1));
        const auto* output = static_cast<const float*>(sim.OutputBuffer(0, n & 1));
        played.insert(played.end(), output, output + P);
    }
    // Over 200 periods the format side moved exactly the frames of the
    // driver's time: the remainder of each period is carried.
    const uint64_t exact = uint64_t{formatRate} * P * periods / static_cast<uint64_t>(driverRate);
    EXPECT_EQ(asked, exact);
    EXPECT_EQ(captured.all.size(), exact);
    EXPECT_EQ(capture.GetSamplePosition(), exact);
    // After the converters have settled, both directions carry the tone at
    // its level (RMS of a 0.5 sine: 0.354).
    const size_t tail = 100 * P;
    EXPECT_NEAR(Rms(played.data() + played.size() - tail, tail, 1), 0.3536, 0.01);
    const size_t capturedTail = captured.all.size() / 2;
    EXPECT_NEAR(Rms(captured.all.data() + captured.all.size() - capturedTail, capturedTail, 1), 0.3536, 0.01);
}

// The third pair has equal rates, so the same checks cover the case where frames pass one to one:
// 200 * 512 = 102400 on both sides.
INSTANTIATE_TEST_SUITE_P(Rates, AsioRateTest,
                         ::testing::Values(std::pair{48000.0, 44100u}, std::pair{44100.0, 48000u},
                                           std::pair{48000.0, 48000u}));

TEST(AsioDevicesTest, SourcesMixAndAShortSourceLeavesSilenceNotItsLastPeriod)
{
    media::SimulatedAsioConfig config;
    config.inputs = 0;
    config.outputs = 1;
    media::SimulatedAsio sim(kDriver, config);
    media::AudioPlaybackDeviceAsio a;
    media::AudioPlaybackDeviceAsio b;
    ConstantSource sourceA;
    ConstantSource sourceB;
    sourceA.base = 0.25f;
    sourceB.base = 0.5f;
    sourceA.Attach(a, 1);
    sourceB.Attach(b, 1);
    ASSERT_TRUE(a.Init(Settings(48000, 1, {{0, 0}}, 32)).IsOk());
    ASSERT_TRUE(b.Init(Settings(48000, 1, {{0, 0}}, 32)).IsOk());
    ASSERT_TRUE(a.Start().IsOk());
    ASSERT_TRUE(b.Start().IsOk());
    // Each switch in this test uses half 0, so anything left over from the previous period would
    // still be visible at this place if the device did not overwrite it.
    const auto out = [&] { return static_cast<const float*>(sim.OutputBuffer(0, 0))[3]; };
    ASSERT_TRUE(sim.Switch(0));
    EXPECT_EQ(out(), 0.75f);
    // A runs short: half a period, then nothing.
    sourceA.limit = 16 * sizeof(float);
    // A delivers 16 of the 32 frames asked for. That marks it as Draining while it still counts as
    // started, and its position grows by the 16 real frames only, from 32 to 48.
    ASSERT_TRUE(sim.Switch(0));
    EXPECT_EQ(a.GetState(), AudioDeviceState::Draining);
    EXPECT_TRUE(a.IsStarted());
    EXPECT_EQ(a.GetSamplePosition(), 32u + 16u);
    ASSERT_TRUE(sim.Switch(0));
    // Frames 3 and 20 lie in the two halves of the period: one where A last delivered data and one
    // where it had already run out. Both must now hold B's 0.5 alone.
    EXPECT_EQ(out(), 0.5f);
    EXPECT_EQ(static_cast<const float*>(sim.OutputBuffer(0, 0))[20], 0.5f);
    // A was not asked again after its short answer: the third switch added no entry.
    EXPECT_EQ(sourceA.sizes.size(), 2u);
    // With every source gone the output is silent.
    a.Stop();
    b.Stop();
    // The driver still switches with no source playing, so the 0.5 from the last period has to be
    // cleared and not repeated.
    ASSERT_TRUE(sim.Switch(0));
    EXPECT_EQ(out(), 0.0f);
}

// Devices share one output and leave in a different order from the one they came in. If a key were
// taken from the number of running devices, device 3 would get key 2 after device 0 had left, the
// same as device 2, and stopping device 2 could then silence the wrong one.
TEST(AsioDevicesTest, KeysStayUniqueWhenDevicesLeaveOutOfOrder)
{
    media::SimulatedAsioConfig config;
    config.inputs = 0;
    config.outputs = 1;
    media::SimulatedAsio sim(kDriver, config);
    media::AudioPlaybackDeviceAsio devices[4];
    ConstantSource sources[4];
    for (int i = 0; i < 4; ++i)
    {
        // The levels are 1/16, 2/16, 4/16 and 8/16. As powers of two, each subset has its own sum,
        // so the mixed value tells exactly which devices are playing.
        sources[i].base = static_cast<float>(1 << i) / 16;
        sources[i].Attach(devices[i], 1);
        ASSERT_TRUE(devices[i].Init(Settings(48000, 1, {{0, 0}}, 32)).IsOk());
    }
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(devices[i].Start().IsOk());
    devices[0].Stop();
    ASSERT_TRUE(devices[3].Start().IsOk());
    devices[2].Stop();
    ASSERT_TRUE(sim.Switch(0));
    // Devices 1 and 3 still play.
    EXPECT_EQ(static_cast<const float*>(sim.OutputBuffer(0, 0))[0], (2.0f + 8.0f) / 16);
}

TEST(AsioDevicesTest, RefusalsLeaveTheDeviceAsItWas)
{
    media::SimulatedAsio sim(kDriver, media::SimulatedAsioConfig{});
    media::AudioCaptureDeviceAsio capture;
    media::AudioPlaybackDeviceAsio playback;
    EXPECT_EQ(capture.GetPeriodSizeSamples(), 0u);
    EXPECT_EQ(capture.Start().GetText(), L"Cannot start: not initialized");
    media::AudioDeviceInitSettings base;
    EXPECT_EQ(capture.Init(base).GetText(), L"Cannot init: invalid parameter structure type");
    auto pcm16 = Settings(48000, 2, {{0, 0}});
    pcm16.Format = media::AudioFormat(CodecType::PCM16Fixed, 48000, 2);
    EXPECT_EQ(capture.Init(pcm16).GetText(), L"Cannot init: asio driver requires 32-bit float interleaved sample format");
    // Two channels are wanted. The first list counts 1 and the second 0, while the third contains
    // a range whose end lies before its start. In the last, the huge range has 2^32 channels,
    // which wraps to 0 in 32 bits; with the 2 from {3, 4} the sum would look right, so the count
    // must not wrap.
    for (const auto& ranges : {std::vector<AudioChannelRange>{{0, 0}}, std::vector<AudioChannelRange>{},
                               std::vector<AudioChannelRange>{{5, 4}, {0, 2}},
                               std::vector<AudioChannelRange>{{0, 0xFFFFFFFFu}, {3, 4}}})
        EXPECT_EQ(capture.Init(Settings(48000, 2, ranges)).GetText(),
                  L"Cannot init: total number of chans for asio driver does not match audioformat");
    auto otherDriver = Settings(48000, 2, {{0, 1}});
    otherDriver.Name = L"No such driver";
    EXPECT_EQ(capture.Init(otherDriver).GetText(), L"Cannot init: asio driver is not Init");
    // After all these refusals the device is still in its first state, and that is why the proper
    // Init that follows can succeed on the same object.
    EXPECT_EQ(capture.GetState(), AudioDeviceState::Created);

    ASSERT_TRUE(capture.Init(Settings(48000, 2, {{0, 1}})).IsOk());
    EXPECT_EQ(capture.Init(Settings(48000, 2, {{0, 1}})).GetText(), L"Cannot init: state is not Created");
    // A successful Init is not enough to start: without a callback there is nowhere to deliver the
    // data. Attaching one further down lets the same device start.
    EXPECT_EQ(capture.Start().GetText(), L"Cannot start: no data/buffer callback set");
    // The second device must take the driver's format and name.
    EXPECT_EQ(playback.Init(Settings(44100, 2, {{0, 1}})).GetText(), L"Cannot init: asio driver is not Init");
    EXPECT_EQ(playback.Init(otherDriver).GetText(), L"Cannot init: asio driver is not Init");
    EXPECT_EQ(playback.GetState(), AudioDeviceState::Created);
    // Stop of a device that only is initialised leaves the driver running.
    Captured captured;
    captured.Attach(capture);
    ASSERT_TRUE(capture.Start().IsOk());
    // The playback device was refused twice and never started, so its Stop must not end the stream
    // that capture has running on the shared driver.
    playback.Stop();
    ASSERT_TRUE(sim.Switch(0));
    EXPECT_EQ(captured.periods, 1);
}

TEST(AsioDriverObjectTest, BufferSizesAndRates)
{
    struct Case
    {
        uint32_t requested;
        double rate;
        bool ok;
        uint32_t used;
        double rateAfter;
    };
    // A request of 0 takes 256 frames, and 32 and 4096 are the outermost sizes accepted. A driver
    // rate of 0, below 0 or above 96000 is replaced by 44100, while a usable one is kept: at 96000
    // the driver stays there although the format asks for 48000.
    const Case cases[] = {{0, 48000.0, true, 256, 48000.0},     {32, 48000.0, true, 32, 48000.0},
                          {4096, 48000.0, true, 4096, 48000.0}, {31, 48000.0, false, 0, 48000.0},
                          {4097, 48000.0, false, 0, 48000.0},   {256, 0.0, true, 256, 44100.0},
                          {256, -1.0, true, 256, 44100.0},      {256, 96001.0, true, 256, 44100.0},
                          {256, 96000.0, true, 256, 96000.0}};
    for (const Case& c : cases)
    {
        media::SimulatedAsioConfig config;
        config.rate = c.rate;
        media::SimulatedAsio sim(kDriver, config);
        media::AudioDeviceAsioGuardRef guard;
        media::IAudioDeviceAsio* driver = media::GetAudioDeviceAsio();
        EXPECT_EQ(driver->Init(kDriver, media::AudioFormat(CodecType::PCM32Float, 48000, 2), c.requested), c.ok)
            << c.requested << " " << c.rate;
        // After a refused Init the size reads 0 and not the value that was asked for.
        EXPECT_EQ(driver->GetBufferSize(), c.used);
        if (c.ok)
        {
            EXPECT_EQ(sim.Rate(), c.rateAfter);
            EXPECT_EQ(driver->GetSampleRate(), static_cast<int64_t>(c.rateAfter));
            driver->Deinit();
        }
        // Nothing stays loaded, also after a failure.
        EXPECT_EQ(sim.Alive(), 0);
        EXPECT_FALSE(driver->IsInitialized());
    }
}

TEST(AsioDriverObjectTest, FailedInitIsRolledBackAndTheLastUserTearsDownAStartedDriver)
{
    // Each name makes one driver call fail, so Init is broken off at a different depth each time
    // and must undo whatever came before. A failing "Start" is among them, so that driver call
    // also decides whether Init succeeds.
    for (const char* failing : {"Init", "GetChannels", "CreateBuffers", "GetChannelInfo", "Start"})
    {
        media::SimulatedAsioConfig config;
        config.failing = {failing};
        media::SimulatedAsio sim(kDriver, config);
        media::AudioDeviceAsioGuardRef guard;
        media::IAudioDeviceAsio* driver = media::GetAudioDeviceAsio();
        EXPECT_FALSE(driver->Init(kDriver, media::AudioFormat(CodecType::PCM32Float, 48000, 2), 0)) << failing;
        EXPECT_FALSE(driver->IsInitialized());
        EXPECT_EQ(sim.Alive(), 0) << failing;
        EXPECT_FALSE(driver->Start());
    }
    media::SimulatedAsio sim(kDriver, media::SimulatedAsioConfig{});
    media::AudioDeviceAsioGuardRef guard;
    media::IAudioDeviceAsio* driver = media::GetAudioDeviceAsio();
    ASSERT_TRUE(driver->Init(kDriver, media::AudioFormat(CodecType::PCM32Float, 48000, 2), 0));
    ASSERT_TRUE(driver->Start());
    driver->Stop();
    // A second Stop has no effect, and the driver can be started again afterwards without another
    // Init.
    driver->Stop();
    EXPECT_FALSE(driver->IsStarted());
    ASSERT_TRUE(driver->Start());
    EXPECT_TRUE(driver->IsStarted());
    driver->Deinit(); // without Stop
    EXPECT_FALSE(driver->IsInitialized());
    EXPECT_EQ(sim.Alive(), 0);
    // With the driver unloaded, there is nothing left to take the switch, so it reports false.
    EXPECT_FALSE(sim.Switch(0));
    driver->Deinit(); // unbalanced: nothing
}

// Records what is logged, with just the AudioDeviceAsio stream switched on, so that the channel
// listing is written.
class EnabledStreamLog : public envtest::RecordingDebugLog
{
public:
    bool IsLogEnabled(const std::wstring& stream) const override { return stream == L"AudioDeviceAsio"; }
};

TEST(AsioDriverObjectTest, ChannelDumpStopsAtThirtyTwoBytesAndOddCountsAreSafe)
{
    auto log = std::make_shared<EnabledStreamLog>();
    // The recorder has to be in place before Init and Start, or the listing could be written
    // before anyone is there to keep it.
    envtest::ScopedProcessDebugLog scoped(log);
    media::SimulatedAsioConfig config;
    // A negative count is treated as no inputs. Capture can still be set up for one channel and
    // delivers 32 frames of silence.
    config.inputs = -3; // no inputs at all
    config.outputs = 1;
    config.fullLengthNames = true;
    media::SimulatedAsio sim(kDriver, config);
    media::AudioCaptureDeviceAsio capture;
    Captured captured;
    captured.Attach(capture);
    ASSERT_TRUE(capture.Init(Settings(48000, 1, {{0, 0}}, 32)).IsOk());
    ASSERT_TRUE(capture.Start().IsOk());
    ASSERT_TRUE(sim.Switch(0));
    EXPECT_EQ(captured.last, std::vector<float>(32, 0.0f));
    bool dumped = false;
    // Searching backwards from position 0 can match only at the very start of the text, so this is
    // a prefix test. The flag is needed because the loop would pass without a check if no such
    // record existed.
    for (const auto& record : log->Records())
        if (record.text.rfind(L"AudioDeviceAsio: ASIO Channel info:\n", 0) == 0)
        {
            dumped = true;
            // The name fills its whole field with 32 characters, and the separator must follow
            // directly; reading on past the field would put other characters in between.
            EXPECT_NE(record.text.find(L"Out \t0 \t" + std::wstring(32, L'x') + L";\t Active\t ASIOSTFloat32LSB\n"),
                      std::wstring::npos)
                << record.text;
        }
    EXPECT_TRUE(dumped);
}

TEST(AsioDriverObjectTest, AnswersTheDriversQuestions)
{
    // When the first argument is 1, the second decides the answer: 4 gives 0 and 8 gives 1. As a
    // first argument, 8 itself gives 0.
    EXPECT_EQ(media::AsioMessage(1, 4, nullptr, nullptr), 0);
    EXPECT_EQ(media::AsioMessage(1, 8, nullptr, nullptr), 1);
    EXPECT_EQ(media::AsioMessage(8, 0, nullptr, nullptr), 0);
    EXPECT_EQ(media::AsioMessage(2, 0, nullptr, nullptr), 2);
    EXPECT_EQ(media::AsioMessage(3, 0, nullptr, nullptr), 1);
    EXPECT_EQ(media::AsioSampleTypeToString(27), L"ASIOSTInt32LSB24");
    // A type without a name gives an empty text. It is the same type 5 that leaves an output
    // untouched in the test of unconvertible types.
    EXPECT_EQ(media::AsioSampleTypeToString(5), L"");
}
} // namespace
