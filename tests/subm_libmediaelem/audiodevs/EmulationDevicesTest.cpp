// The emulated capture and playback devices, on clocks that the tests drive
// through a time source of their own (no waiting for real time), plus one
// run on the real clock thread.

#include "audiodevs/AudioCaptureDeviceEmulation.h"
#include "audiodevs/AudioDeviceInitSettingsEmulation.h"
#include "audiodevs/AudioPlaybackDeviceEmulation.h"
#include "buffers/AudioBuffer.h"
#include "dsp/SineGenerator.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "net/ISyncManager.h"

#include "ManualSyncTime.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using media::AudioDeviceState;
using media::CodecType;

using testsupport::DriveClock;
using testsupport::ManualTime;

media::AudioDeviceInitSettingsEmulation Settings(uint32_t rate, uint32_t period, uint32_t channels = 2,
                                                 CodecType codec = CodecType::PCM16Fixed)
{
    media::AudioDeviceInitSettingsEmulation settings;
    settings.Format = media::AudioFormat(codec, rate, channels);
    settings.PeriodReqSizeSamples = period;
    return settings;
}

std::vector<int16_t> ReferenceTone(uint32_t rate, uint32_t frequency, uint32_t frames, uint32_t channels)
{
    AUDIO_SIN_GEN generator;
    generator.Init(rate, frequency);
    generator.SetLevelDb(0.0);
    std::vector<int16_t> samples(static_cast<size_t>(frames) * channels);
    generator.Generate(samples.data(), frames, channels, 16, false, 0xFFFFFFFFu);
    return samples;
}

class EmulatedCaptureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_device.SetDataCallback([this](uint8_t* data, uint64_t size) {
            m_sizes.push_back(size);
            const auto* samples = reinterpret_cast<const int16_t*>(data);
            m_samples.insert(m_samples.end(), samples, samples + size / 2);
        });
    }
    void Tick(int ticks, uint64_t msPerTick)
    {
        for (int i = 0; i < ticks; ++i)
        {
            m_time->AdvanceMs(msPerTick);
            m_device.GetClock()->DoSync();
        }
    }

    std::shared_ptr<ManualTime> m_time = std::make_shared<ManualTime>();
    media::AudioCaptureDeviceEmulation m_device{nullptr};
    std::vector<uint64_t> m_sizes;
    std::vector<int16_t> m_samples;
};

TEST_F(EmulatedCaptureTest, TicksOncePerPeriodWithAContinuousTone)
{
    ASSERT_TRUE(m_device.Init(Settings(48000, 960)).IsOk());
    EXPECT_EQ(m_device.GetClock()->GetSyncFreq(), 48000u);
    DriveClock(*m_device.GetClock(), 48000, 960, m_time);
    ASSERT_TRUE(m_device.Start().IsOk());
    EXPECT_TRUE(m_device.IsStarted());
    m_device.GetClock()->DoSync(); // the first pass ticks at once
    Tick(4, 20);
    EXPECT_EQ(m_sizes, std::vector<uint64_t>(5, 3840));
    EXPECT_EQ(m_device.GetSamplePosition(), 5u * 960);
    m_device.Stop();
    EXPECT_EQ(m_device.GetState(), AudioDeviceState::Initialized);
    EXPECT_EQ(m_device.Start().GetText(), L"Cannot start: data callback not set");

    // After Stop and a new Start the tone goes on where it stopped.
    SetUp();
    ASSERT_TRUE(m_device.Start().IsOk());
    m_device.GetClock()->DoSync();
    Tick(2, 20);
    EXPECT_EQ(m_device.GetSamplePosition(), 3u * 960);
    EXPECT_EQ(m_samples, ReferenceTone(48000, 1000, 8 * 960, 2));
}

TEST_F(EmulatedCaptureTest, TheAudioSystemsToneWhenTheSettingsNameNone)
{
    // Base settings: the tone comes from the audio system; without one the
    // default 1000 Hz at 0 dBFS.
    media::AudioDeviceInitSettings base = Settings(8000, 80, 1);
    ASSERT_TRUE(m_device.Init(base).IsOk());
    DriveClock(*m_device.GetClock(), 8000, 80, m_time);
    ASSERT_TRUE(m_device.Start().IsOk());
    m_device.GetClock()->DoSync();
    EXPECT_EQ(m_samples, ReferenceTone(8000, 1000, 80, 1));
}

TEST_F(EmulatedCaptureTest, BufferCallbackGetsPositionedPeriods)
{
    std::vector<int64_t> positions;
    m_device.SetBufferCallback([&](media::AudioBufferHandle buffer) {
        EXPECT_EQ(buffer->GetNumSamples(), 480u);
        EXPECT_EQ(buffer->GetFormat()->GetCodecType(), CodecType::PCM32Float);
        positions.push_back(buffer->GetPosition().Get());
    });
    ASSERT_TRUE(m_device.Init(Settings(48000, 480, 1, CodecType::PCM32Float)).IsOk());
    DriveClock(*m_device.GetClock(), 48000, 480, m_time);
    ASSERT_TRUE(m_device.Start().IsOk());
    m_device.GetClock()->DoSync();
    Tick(2, 10);
    EXPECT_EQ(positions, (std::vector<int64_t>{0, 480, 960}));
    EXPECT_TRUE(m_sizes.empty());
}

TEST_F(EmulatedCaptureTest, TicksWithoutCallbacksStillCount)
{
    ASSERT_TRUE(m_device.Init(Settings(48000, 960)).IsOk());
    DriveClock(*m_device.GetClock(), 48000, 960, m_time);
    ASSERT_TRUE(m_device.Start().IsOk());
    m_device.SetDataCallback(nullptr);
    m_device.GetClock()->DoSync();
    Tick(1, 20);
    EXPECT_EQ(m_device.GetSamplePosition(), 2u * 960);
    EXPECT_TRUE(m_sizes.empty());
}

TEST(EmulatedDevicesTest, Refusals)
{
    media::AudioCaptureDeviceEmulation capture(nullptr);
    media::AudioPlaybackDeviceEmulation playback;
    EXPECT_EQ(capture.Start().GetText(), L"Cannot start: not initialized");
    capture.Stop();
    capture.Deinit();

    auto noTone = Settings(48000, 960);
    noTone.SinGenInfo.Frequency = 0;
    EXPECT_EQ(capture.Init(noTone).GetText(), L"SinGenInfo.Frequency=0");
    EXPECT_EQ(capture.Init(Settings(0, 960)).GetText(), L"SampleFrequency=0");
    EXPECT_EQ(playback.Init(Settings(0, 960)).GetText(), L"SampleFrequency=0");
    EXPECT_EQ(capture.Init(Settings(48000, 0)).GetText(), L"Cannot init: period size is 0");
    EXPECT_EQ(playback.Init(Settings(48000, 0)).GetText(), L"Cannot init: period size is 0");
    EXPECT_EQ(capture.Init(Settings(48000, 960, 2, CodecType::PCM16FixedP)).GetText(),
              L"Cannot init: wrong audio format");
    EXPECT_EQ(playback.Init(Settings(48000, 0x40000000, 8, CodecType::PCM64Float)).GetText(),
              L"Cannot init: period size out of range");
    EXPECT_EQ(capture.GetState(), AudioDeviceState::Created);

    ASSERT_TRUE(playback.Init(Settings(48000, 960)).IsOk());
    EXPECT_EQ(playback.Init(Settings(48000, 960)).GetText(), L"Cannot init: state is not Created");
    EXPECT_EQ(playback.Start().GetText(), L"Cannot start: source callback not set");
    playback.Deinit();
    EXPECT_EQ(playback.GetState(), AudioDeviceState::Created);
}

TEST(EmulatedPlaybackTest, PullsOnePeriodPerTickWhateverTheSourceReturns)
{
    auto time = std::make_shared<ManualTime>();
    media::AudioPlaybackDeviceEmulation device;
    int calls = 0;
    device.SetDataCallback([&](uint8_t*, uint64_t size) {
        EXPECT_EQ(size, 960u * 4);
        ++calls;
        return uint64_t{0};
    });
    ASSERT_TRUE(device.Init(Settings(48000, 960)).IsOk());
    DriveClock(*device.GetClock(), 48000, 960, time);
    ASSERT_TRUE(device.Start().IsOk());
    for (int i = 0; i < 3; ++i)
    {
        device.GetClock()->DoSync();
        time->AdvanceMs(20);
    }
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(device.GetSamplePosition(), 3u * 960);
    EXPECT_EQ(device.GetState(), AudioDeviceState::Started);
    device.Stop();
    EXPECT_EQ(device.Start().GetText(), L"Cannot start: source callback not set");

    std::vector<int64_t> positions;
    device.SetBufferCallback([&](media::AudioBufferHandle buffer) {
        EXPECT_EQ(buffer->GetSizeBytes(), 960u * 4);
        positions.push_back(buffer->GetPosition().Get());
        buffer->GetMemory()->SetSize(4); // a source that ran short
    });
    ASSERT_TRUE(device.Start().IsOk());
    for (int i = 0; i < 2; ++i)
    {
        device.GetClock()->DoSync();
        time->AdvanceMs(20);
    }
    EXPECT_EQ(positions, (std::vector<int64_t>{0, 960}));
}

TEST(EmulatedDevicesTest, TwoClocks200PpmApart)
{
    // Two capture devices on one manual time base, one clock 200 ppm fast:
    // after 1000 s the fast one has produced 200 ppm more frames.
    auto time = std::make_shared<ManualTime>();
    media::AudioCaptureDeviceEmulation slow(nullptr);
    media::AudioCaptureDeviceEmulation fast(nullptr);
    for (media::AudioCaptureDeviceEmulation* device : {&slow, &fast})
    {
        device->SetDataCallback([](uint8_t*, uint64_t) {});
        ASSERT_TRUE(device->Init(Settings(48000, 4800, 1)).IsOk());
        DriveClock(*device->GetClock(), 48000, 4800, time);
    }
    ASSERT_TRUE(fast.GetClock()->SetSpeed(1.0002).IsOk());
    ASSERT_TRUE(slow.Start().IsOk());
    ASSERT_TRUE(fast.Start().IsOk());
    for (int second = 0; second <= 1000; ++second)
    {
        slow.GetClock()->DoSync();
        fast.GetClock()->DoSync();
        time->AdvanceMs(1000);
    }
    EXPECT_EQ(slow.GetSamplePosition(), 48000u * 1000 + 4800);
    EXPECT_EQ(fast.GetSamplePosition(), 48000u * 1000 + 4800 + 9600);
}

TEST(EmulatedDevicesTest, RunsOnItsOwnClockThread)
{
    media::AudioCaptureDeviceEmulation capture(nullptr);
    media::AudioPlaybackDeviceEmulation playback;
    std::atomic<uint64_t> captured{0};
    std::atomic<uint64_t> pulled{0};
    capture.SetDataCallback([&](uint8_t*, uint64_t size) { captured += size; });
    playback.SetDataCallback([&](uint8_t*, uint64_t size) {
        pulled += size;
        return size;
    });
    ASSERT_TRUE(capture.Init(Settings(48000, 480)).IsOk());
    ASSERT_TRUE(playback.Init(Settings(48000, 480)).IsOk());
    // Ten times real speed keeps the run short.
    ASSERT_TRUE(capture.GetClock()->SetSpeed(10.0).IsOk());
    ASSERT_TRUE(capture.Start().IsOk());
    ASSERT_TRUE(playback.Start().IsOk());
    EXPECT_TRUE(testsupport::WaitFor([&] { return captured >= 3 * 1920 && pulled >= 3 * 1920; }));
    capture.Deinit();
    playback.Deinit();
    EXPECT_FALSE(capture.IsStarted());
    EXPECT_EQ(capture.GetState(), AudioDeviceState::Created);
    EXPECT_EQ(capture.GetSamplePosition() * 4, captured.load());
}
} // namespace
