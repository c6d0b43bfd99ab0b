// The routing driver: it follows its routers (sound device or clock created,
// started, stopped and released with the routing devices), the period cycle
// in loopback, playback and capture modes, the tagged transport to the sound
// device, and its refusals.

#include "audiodevs/routers/AudioRoutingDriver.h"
#include "audiodevs/routers/AudioCaptureRoutingDevice.h"
#include "audiodevs/routers/AudioPlaybackRoutingDevice.h"
#include "audiodevs/routers/TaggedChannels.h"
#include "net/ISyncManager.h"

#include "RoutingTestSystem.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using media::AudioCaptureRoutingDevice;
using media::AudioDeviceState;
using media::AudioDeviceType;
using media::AudioPlaybackRoutingDevice;
using media::CodecType;
using routingtest::Driver;
using routingtest::Route;

constexpr uint32_t kDriverRate = 48000;
constexpr uint32_t kDriverPeriod = 480;

// A source that plays one constant on every channel of its route.
media::AudioPlaybackDataCallback Constant(float value, std::atomic<int>* calls = nullptr)
{
    return [value, calls](uint8_t* data, uint64_t size) {
        auto* samples = reinterpret_cast<float*>(data);
        for (uint64_t i = 0; i < size / 4; ++i)
            samples[i] = value;
        if (calls != nullptr)
            ++*calls;
        return size;
    };
}

// A sink that keeps every period it was handed.
struct Recorder
{
    std::vector<std::vector<float>> periods;
    media::AudioCaptureDataCallback Callback()
    {
        return [this](uint8_t* data, uint64_t size) {
            const auto* samples = reinterpret_cast<const float*>(data);
            periods.emplace_back(samples, samples + size / 4);
        };
    }
};

class RoutingDriverTest : public ::testing::Test, protected routingtest::RoutingFixture
{
protected:
    std::shared_ptr<media::AudioRoutingDriver> Install(const media::AudioRoutingDriverSettings& settings)
    {
        media::AudioSystemSettings system;
        system.RoutingDrivers.push_back(settings);
        EXPECT_TRUE(m_system.SetSettings(system));
        auto driver = m_system.FindRoutingDriver(settings.Name + L":bypass");
        EXPECT_TRUE(driver);
        return driver;
    }
    std::unique_ptr<AudioPlaybackRoutingDevice> Playback()
    {
        return std::make_unique<AudioPlaybackRoutingDevice>(&m_system);
    }
    std::unique_ptr<AudioCaptureRoutingDevice> Capture()
    {
        return std::make_unique<AudioCaptureRoutingDevice>(&m_system);
    }
};

TEST_F(RoutingDriverTest, ClockExistsWhileARouteIsInitialisedAndRunsWhileOneIsStarted)
{
    auto driver = Install(Driver(L"loop", 2, kDriverRate, kDriverPeriod));
    EXPECT_EQ(driver->GetState(), AudioDeviceState::Created);
    EXPECT_FALSE(driver->GetLoopbackClock());

    auto capture = Capture();
    auto playback = Playback();
    ASSERT_TRUE(capture->Init(Route(L"loop:mono(01)", 1, kDriverRate)).IsOk());
    EXPECT_EQ(driver->GetState(), AudioDeviceState::Initialized);
    auto clock = driver->GetLoopbackClock();
    ASSERT_TRUE(clock);
    EXPECT_FALSE(clock->IsStarted());
    ASSERT_TRUE(playback->Init(Route(L"loop:stereo(01:02)", 2, kDriverRate)).IsOk());
    EXPECT_EQ(driver->GetLoopbackClock(), clock); // one clock for both routers

    ASSERT_TRUE(playback->Start().IsOk());
    EXPECT_EQ(driver->GetState(), AudioDeviceState::Started);
    EXPECT_TRUE(clock->IsStarted());
    ASSERT_TRUE(capture->Start().IsOk());
    playback->Stop();
    EXPECT_TRUE(clock->IsStarted()); // the capture route still runs
    capture->Stop();
    EXPECT_EQ(driver->GetState(), AudioDeviceState::Initialized);
    EXPECT_FALSE(clock->IsStarted());

    capture->Deinit();
    EXPECT_EQ(driver->GetState(), AudioDeviceState::Initialized);
    playback->Deinit();
    EXPECT_EQ(driver->GetState(), AudioDeviceState::Created);
    EXPECT_FALSE(driver->GetLoopbackClock());
    // The released clock no longer ticks the driver.
    EXPECT_FALSE(clock->DelTarget(driver.get()).IsOk());
}

TEST_F(RoutingDriverTest, LoopbackHandsWhatIsPlayedToTheCaptureRoutesEveryPeriod)
{
    auto driver = Install(Driver(L"loop", 2, kDriverRate, kDriverPeriod));
    auto playback = Playback();
    auto first = Capture();
    auto second = Capture();
    Recorder one;
    Recorder two;
    playback->SetDataCallback(Constant(0.5f));
    first->SetDataCallback(one.Callback());
    second->SetDataCallback(two.Callback());
    ASSERT_TRUE(playback->Init(Route(L"loop:mono(01)", 1, kDriverRate)).IsOk());
    ASSERT_TRUE(first->Init(Route(L"loop:mono(01)", 1, kDriverRate)).IsOk());
    ASSERT_TRUE(second->Init(Route(L"loop:mono(02)", 1, kDriverRate)).IsOk());
    DriveLoopback(*driver);
    ASSERT_TRUE(playback->Start().IsOk());
    ASSERT_TRUE(first->Start().IsOk());
    ASSERT_TRUE(second->Start().IsOk());

    // One second of clock time is 100 periods of 480 frames.
    Tick(*driver, 100);
    ASSERT_EQ(one.periods.size(), 100u);
    ASSERT_EQ(two.periods.size(), 100u);
    for (size_t p = 0; p < one.periods.size(); ++p)
    {
        // The mix is cleared every period: no growth from period to period.
        EXPECT_EQ(one.periods[p], std::vector<float>(kDriverPeriod, 0.5f)) << p;
        EXPECT_EQ(two.periods[p], std::vector<float>(kDriverPeriod, 0.0f)) << p;
    }
    EXPECT_EQ(playback->GetSamplePosition(), 100u * kDriverPeriod);
    EXPECT_EQ(first->GetSamplePosition(), 100u * kDriverPeriod);
}

TEST_F(RoutingDriverTest, PlaybackRoutesOnOneChannelAreSummed)
{
    auto driver = Install(Driver(L"loop", 2, kDriverRate, kDriverPeriod));
    auto quarter = Playback();
    auto half = Playback();
    auto pair = Capture();
    Recorder received;
    quarter->SetDataCallback(Constant(0.25f));
    half->SetDataCallback(Constant(0.5f));
    pair->SetDataCallback(received.Callback());
    ASSERT_TRUE(quarter->Init(Route(L"loop:mono(01)", 1, kDriverRate)).IsOk());
    ASSERT_TRUE(half->Init(Route(L"loop:mono(01)", 1, kDriverRate)).IsOk());
    ASSERT_TRUE(pair->Init(Route(L"loop:stereo(01:02)", 2, kDriverRate)).IsOk());
    DriveLoopback(*driver);
    ASSERT_TRUE(quarter->Start().IsOk());
    ASSERT_TRUE(half->Start().IsOk());
    ASSERT_TRUE(pair->Start().IsOk());
    Tick(*driver, 3);
    ASSERT_EQ(received.periods.size(), 3u);
    for (const std::vector<float>& period : received.periods)
        for (size_t f = 0; f < kDriverPeriod; ++f)
        {
            ASSERT_EQ(period[2 * f], 0.75f) << f;
            ASSERT_EQ(period[2 * f + 1], 0.0f) << f;
        }
}

TEST_F(RoutingDriverTest, PlaybackDeviceGetsTheMixAndTheCaptureRoutesToo)
{
    auto settings = Driver(L"out", 2, kDriverRate, kDriverPeriod, AudioDeviceType::Playback);
    settings.DeviceName = L"Speakers";
    auto driver = Install(settings);
    auto playback = Playback();
    auto monitor = Capture();
    Recorder received;
    playback->SetDataCallback(Constant(0.5f));
    monitor->SetDataCallback(received.Callback());
    ASSERT_TRUE(playback->Init(Route(L"out:mono(02)", 1, kDriverRate)).IsOk());
    ASSERT_TRUE(monitor->Init(Route(L"out:bypass", 2, kDriverRate)).IsOk());
    EXPECT_EQ(m_probe.calls, (std::vector<std::string>{"create", "init"}));
    // The device is opened for the driver's frame as plain floats.
    EXPECT_EQ(m_probe.settings.Name, L"Speakers");
    EXPECT_EQ(m_probe.settings.Format, media::AudioFormat(CodecType::PCM32Float, kDriverRate, 2));
    EXPECT_EQ(m_probe.settings.PeriodReqSizeSamples, kDriverPeriod);
    EXPECT_EQ(m_probe.settings.BufferSizeSamples, 4 * kDriverPeriod);
    EXPECT_TRUE(m_probe.settings.Reserved);
    EXPECT_TRUE(m_probe.settings.RealtimePriority);
    ASSERT_TRUE(m_probe.playback);
    ASSERT_TRUE(playback->Start().IsOk());
    ASSERT_TRUE(monitor->Start().IsOk());
    EXPECT_EQ(m_probe.Count("start"), 1);

    std::vector<float> device(2 * kDriverPeriod, 9.0f);
    EXPECT_EQ(m_probe.playback(reinterpret_cast<uint8_t*>(device.data()), device.size() * 4), device.size() * 4);
    for (size_t f = 0; f < kDriverPeriod; ++f)
    {
        ASSERT_EQ(device[2 * f], 0.0f) << f;
        ASSERT_EQ(device[2 * f + 1], 0.5f) << f;
    }
    ASSERT_EQ(received.periods.size(), 1u);
    EXPECT_EQ(received.periods[0], device);

    // A period of another length is played as silence and handed nowhere.
    std::vector<float> shorter(kDriverPeriod, 9.0f);
    EXPECT_EQ(m_probe.playback(reinterpret_cast<uint8_t*>(shorter.data()), shorter.size() * 4), shorter.size() * 4);
    EXPECT_EQ(shorter, std::vector<float>(kDriverPeriod, 0.0f));
    EXPECT_EQ(received.periods.size(), 1u);
    EXPECT_EQ(playback->GetSamplePosition(), kDriverPeriod);

    playback->Stop();
    monitor->Stop();
    EXPECT_EQ(m_probe.Count("stop"), 1);
    playback.reset();
    monitor.reset();
    EXPECT_EQ(m_probe.calls, (std::vector<std::string>{"create", "init", "start", "stop", "deinit", "destroy"}));
    EXPECT_EQ(driver->GetState(), AudioDeviceState::Created);
}

TEST_F(RoutingDriverTest, CaptureDeviceFeedsTheCaptureRoutesAndNeverAsksThePlaybackRoutes)
{
    auto driver = Install(Driver(L"in", 2, kDriverRate, kDriverPeriod, AudioDeviceType::Capture));
    auto playback = Playback();
    auto capture = Capture();
    std::atomic<int> pulls{0};
    Recorder received;
    playback->SetDataCallback(Constant(0.5f, &pulls));
    capture->SetDataCallback(received.Callback());
    ASSERT_TRUE(playback->Init(Route(L"in:mono(01)", 1, kDriverRate)).IsOk());
    ASSERT_TRUE(capture->Init(Route(L"in:mono(02)", 1, kDriverRate)).IsOk());
    ASSERT_TRUE(playback->Start().IsOk());
    ASSERT_TRUE(capture->Start().IsOk());
    ASSERT_TRUE(m_probe.capture);
    EXPECT_FALSE(m_probe.playback);

    std::vector<float> device(2 * kDriverPeriod);
    for (size_t f = 0; f < kDriverPeriod; ++f)
    {
        device[2 * f] = -0.5f;
        device[2 * f + 1] = static_cast<float>(f) / 1024.0f;
    }
    m_probe.capture(reinterpret_cast<uint8_t*>(device.data()), device.size() * 4);
    ASSERT_EQ(received.periods.size(), 1u);
    for (size_t f = 0; f < kDriverPeriod; ++f)
        ASSERT_EQ(received.periods[0][f], static_cast<float>(f) / 1024.0f) << f;
    EXPECT_EQ(pulls, 0);
    EXPECT_EQ(playback->GetSamplePosition(), 0u);
}

TEST_F(RoutingDriverTest, TaggedPlaybackOpensAQuarterOfTheChannelsAtFourTimesTheRate)
{
    auto settings = Driver(L"tag", 8, kDriverRate, kDriverPeriod, AudioDeviceType::Playback);
    settings.TaggedChannels = true;
    auto driver = Install(settings);
    auto playback = Playback();
    auto monitor = Capture();
    Recorder received;
    playback->SetDataCallback(Constant(0.5f));
    monitor->SetDataCallback(received.Callback());
    ASSERT_TRUE(playback->Init(Route(L"tag:mono(08)", 1, kDriverRate)).IsOk());
    ASSERT_TRUE(monitor->Init(Route(L"tag:mono(08)", 1, kDriverRate)).IsOk());
    EXPECT_EQ(m_probe.settings.Format, media::AudioFormat(CodecType::PCM32Fixed, 4 * kDriverRate, 2));
    EXPECT_EQ(m_probe.settings.PeriodReqSizeSamples, 4 * kDriverPeriod);
    EXPECT_EQ(m_probe.settings.BufferSizeSamples, 24 * kDriverPeriod);

    // Nothing started: silence, not tags.
    std::vector<int32_t> device(8 * kDriverPeriod, -1);
    m_probe.playback(reinterpret_cast<uint8_t*>(device.data()), device.size() * 4);
    EXPECT_EQ(device, std::vector<int32_t>(device.size(), 0));

    ASSERT_TRUE(playback->Start().IsOk());
    ASSERT_TRUE(monitor->Start().IsOk());
    for (int call = 0; call < 2; ++call)
    {
        std::fill(device.begin(), device.end(), -1);
        m_probe.playback(reinterpret_cast<uint8_t*>(device.data()), device.size() * 4);
        for (size_t i = 0; i < device.size(); ++i)
        {
            // Tags restart at 0 in every callback and run 0, 2, ..., 14.
            ASSERT_EQ(device[i] & 0xFF, static_cast<int32_t>(2 * (i % 8))) << i;
            ASSERT_EQ(device[i] >> 8, i % 8 == 7 ? 4194304 : 0) << i;
        }
    }
    ASSERT_EQ(received.periods.size(), 2u);
    EXPECT_EQ(received.periods[1], std::vector<float>(kDriverPeriod, 0.5f));
}

TEST_F(RoutingDriverTest, TaggedCaptureDecodesEveryChannelToItsPlace)
{
    auto settings = Driver(L"tag", 4, kDriverRate, kDriverPeriod, AudioDeviceType::Capture);
    settings.TaggedChannels = true;
    auto driver = Install(settings);
    auto capture = Capture();
    Recorder received;
    capture->SetDataCallback(received.Callback());
    ASSERT_TRUE(capture->Init(Route(L"tag:bypass", 4, kDriverRate)).IsOk());
    EXPECT_EQ(m_probe.settings.Format, media::AudioFormat(CodecType::PCM32Fixed, 4 * kDriverRate, 1));
    ASSERT_TRUE(capture->Start().IsOk());

    // Frames of channels 0..3 holding 0.5, -0.25, 0.125, 1.0, encoded the
    // way the device's peer sends them.
    std::vector<float> frames(4 * kDriverPeriod);
    for (size_t f = 0; f < kDriverPeriod; ++f)
        for (size_t c = 0; c < 4; ++c)
            frames[4 * f + c] = std::vector<float>{0.5f, -0.25f, 0.125f, 1.0f}[c];
    std::vector<int32_t> device(frames.size());
    media::EncodeTaggedChannels(device.data(), frames.data(), frames.size(), 4);
    m_probe.capture(reinterpret_cast<uint8_t*>(device.data()), device.size() * 4);
    ASSERT_EQ(received.periods.size(), 1u);
    for (size_t i = 0; i < frames.size(); ++i)
        ASSERT_NEAR(received.periods[0][i], frames[i], 2e-7) << i;
}

TEST_F(RoutingDriverTest, RefusalsFailTheRoutingDeviceAndLeaveNothingBehind)
{
    struct Case
    {
        const char* what;
        void (*change)(media::AudioRoutingDriverSettings&, routingtest::SoundProbe&);
        const wchar_t* text;
        int devicesMade;
    };
    const Case cases[] = {
        {"period 0", [](auto& s, auto&) { s.PeriodSizeSamples = 0; }, L"Invalid period size samples", 0},
        {"buffer 0", [](auto& s, auto&) { s.BufferSizeSamples = 0; }, L"Invalid buffer size samples", 0},
        {"tagged 6 channels",
         [](auto& s, auto&) {
             s.NumChannels = 6;
             s.TaggedChannels = true;
         },
         L"Invalid number of channels for tagged transport", 0},
        {"tagged 2 channels",
         [](auto& s, auto&) {
             s.NumChannels = 2;
             s.TaggedChannels = true;
         },
         L"Invalid number of channels for tagged transport", 0},
        {"device period", [](auto&, auto& p) { p.periodOverride = kDriverPeriod / 2; }, L"Invalid PeriodReqSizeSamples", 1},
        {"device init", [](auto&, auto& p) { p.failInit = true; }, L"fake init refused", 1},
    };
    for (const Case& c : cases)
    {
        routingtest::TestAudioSystem system;
        auto settings = Driver(L"bad", 4, kDriverRate, kDriverPeriod, AudioDeviceType::Playback);
        c.change(settings, *system.probe);
        media::AudioSystemSettings all;
        all.RoutingDrivers.push_back(settings);
        ASSERT_TRUE(system.SetSettings(all));
        AudioPlaybackRoutingDevice device(&system);
        ErrInfo err = device.Init(Route(L"bad:mono(01)", 1, kDriverRate));
        EXPECT_FALSE(err.IsOk()) << c.what;
        EXPECT_EQ(err.GetText(), c.text) << c.what;
        EXPECT_EQ(device.GetState(), AudioDeviceState::Created) << c.what;
        EXPECT_EQ(device.GetPeriodSizeSamples(), 0u) << c.what;
        EXPECT_EQ(system.FindRoutingDriver(L"bad:bypass")->GetState(), AudioDeviceState::Created) << c.what;
        // Whatever was made is gone again; a device that was opened is closed.
        EXPECT_EQ(system.probe->Count("create"), c.devicesMade) << c.what;
        EXPECT_EQ(system.probe->Count("destroy"), c.devicesMade) << c.what;
        EXPECT_EQ(system.probe->Count("deinit"), c.text == std::wstring(L"Invalid PeriodReqSizeSamples") ? 1 : 0)
            << c.what;
    }
}

TEST_F(RoutingDriverTest, AFailedDeviceStartKeepsTheRouteInitialisedAndCanBeRetried)
{
    auto driver = Install(Driver(L"out", 2, kDriverRate, kDriverPeriod, AudioDeviceType::Playback));
    auto playback = Playback();
    ASSERT_TRUE(playback->Init(Route(L"out:mono(01)", 1, kDriverRate)).IsOk());
    m_probe.failStart = true;
    ErrInfo err = playback->Start();
    EXPECT_EQ(err.GetText(), L"fake start refused");
    EXPECT_EQ(playback->GetState(), AudioDeviceState::Initialized);
    EXPECT_EQ(driver->GetState(), AudioDeviceState::Initialized);
    // The router forgot the started flag: a second try starts the device.
    m_probe.failStart = false;
    ASSERT_TRUE(playback->Start().IsOk());
    EXPECT_EQ(driver->GetState(), AudioDeviceState::Started);
    EXPECT_EQ(m_probe.Count("start"), 2);
}

TEST_F(RoutingDriverTest, DestroyingARunningDriverStopsAndClosesItsDeviceFirst)
{
    auto driver = std::make_unique<media::AudioRoutingDriver>(
        Driver(L"own", 2, kDriverRate, kDriverPeriod, AudioDeviceType::Playback), &m_system);
    // A device that never opened a route, registered by hand, is enough
    // for the router to move the driver.
    AudioPlaybackRoutingDevice placeholder(&m_system);
    ASSERT_TRUE(driver->GetPlaybackRouter().InitDevice(&placeholder).IsOk());
    ASSERT_TRUE(driver->GetPlaybackRouter().StartDevice(&placeholder).IsOk());
    ASSERT_EQ(driver->GetState(), AudioDeviceState::Started);
    driver.reset();
    EXPECT_EQ(m_probe.calls, (std::vector<std::string>{"create", "init", "start", "stop", "deinit", "destroy"}));
}

TEST_F(RoutingDriverTest, DestroyingARunningLoopbackDriverStopsItsClockThreadFirst)
{
    auto driver = std::make_unique<media::AudioRoutingDriver>(Driver(L"own", 2, kDriverRate, kDriverPeriod), &m_system);
    AudioCaptureRoutingDevice placeholder(&m_system);
    ASSERT_TRUE(driver->GetCaptureRouter().InitDevice(&placeholder).IsOk());
    auto clock = driver->GetLoopbackClock();
    ASSERT_TRUE(clock);
    // The clock's own thread, ticking the driver in real time.
    ASSERT_TRUE(driver->GetCaptureRouter().StartDevice(&placeholder).IsOk());
    ASSERT_TRUE(clock->IsStarted());
    media::AudioRoutingDriver* const gone = driver.get();
    driver.reset();
    EXPECT_FALSE(clock->IsStarted());
    EXPECT_FALSE(clock->DelTarget(gone).IsOk());
}
TEST_F(RoutingDriverTest, LoopbackRunsOnItsOwnClockThread)
{
    auto driver = Install(Driver(L"loop", 2, kDriverRate, kDriverPeriod));
    auto playback = Playback();
    auto capture = Capture();
    std::atomic<int> periods{0};
    std::atomic<bool> allHalf{true};
    playback->SetDataCallback(Constant(0.5f));
    capture->SetDataCallback([&](uint8_t* data, uint64_t size) {
        const auto* samples = reinterpret_cast<const float*>(data);
        for (uint64_t i = 0; i < size / 4; ++i)
            if (samples[i] != 0.5f)
                allHalf = false;
        ++periods;
    });
    ASSERT_TRUE(playback->Init(Route(L"loop:mono(02)", 1, kDriverRate)).IsOk());
    ASSERT_TRUE(capture->Init(Route(L"loop:mono(02)", 1, kDriverRate)).IsOk());
    ASSERT_TRUE(playback->Start().IsOk());
    ASSERT_TRUE(capture->Start().IsOk());
    ASSERT_TRUE(testsupport::WaitFor([&] { return periods >= 5; }));
    capture->Stop();
    const int seen = periods;
    // Stopped: its callback is not called again, also by a period that was
    // under way while Stop ran.
    playback->Deinit();
    capture->Deinit();
    EXPECT_EQ(periods, seen);
    EXPECT_TRUE(allHalf);
    EXPECT_EQ(driver->GetState(), AudioDeviceState::Created);
}

TEST_F(RoutingDriverTest, PlaybackThroughTheSoundCardWritesTheMix)
{
    m_system.fakePlatform = false;
    auto settings = Driver(L"card", 2, kDriverRate, kDriverPeriod, AudioDeviceType::Playback);
    settings.BufferSizeSamples = 3 * kDriverPeriod;
    auto driver = Install(settings);
    auto playback = Playback();
    std::atomic<int> pulls{0};
    playback->SetDataCallback(Constant(0.5f, &pulls));
    ASSERT_TRUE(playback->Init(Route(L"card:mono(02)", 1, kDriverRate)).IsOk());
    ASSERT_TRUE(playback->Start().IsOk());
    ASSERT_TRUE(testsupport::WaitFor([&] { return pulls >= 8; }));
    playback->Deinit();
    EXPECT_EQ(driver->GetState(), AudioDeviceState::Created);

    // The file holds whole periods of the driver's frame: each period the
    // route delivered has silence on the first channel and the route's 0.5
    // on the second; the periods around the route's start and stop, when it
    // delivered nothing, are silence.
    const std::vector<uint8_t> bytes = wavetest::ReadFile(m_dir / "out.raw");
    const size_t periodBytes = kDriverPeriod * 8;
    ASSERT_EQ(bytes.size() % periodBytes, 0u);
    std::vector<float> frames(bytes.size() / 4);
    std::memcpy(frames.data(), bytes.data(), bytes.size());
    int mixed = 0;
    for (size_t p = 0; p < bytes.size() / periodBytes; ++p)
    {
        const float second = frames[p * 2 * kDriverPeriod + 1];
        ASSERT_TRUE(second == 0.5f || second == 0.0f) << p;
        mixed += second == 0.5f ? 1 : 0;
        for (size_t f = 0; f < kDriverPeriod; ++f)
        {
            ASSERT_EQ(frames[(p * kDriverPeriod + f) * 2], 0.0f) << p;
            ASSERT_EQ(frames[(p * kDriverPeriod + f) * 2 + 1], second) << p;
        }
    }
    // Stop may drop a period the device had not written yet.
    EXPECT_GE(mixed, 7);
    EXPECT_LE(mixed, pulls);
}
} // namespace
