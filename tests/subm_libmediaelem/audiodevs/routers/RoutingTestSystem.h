#pragma once
// Test helpers of the routing driver and devices: an audio system whose
// platform devices are fakes that the test inspects and whose periods it
// drives by hand, and the settings of small drivers.

#include "audiodevs/AudioDeviceInitSettings.h"
#include "audiodevs/AudioSystemSettings.h"
#include "audiodevs/IAudioCaptureDevice.h"
#include "audiodevs/IAudioPlaybackDevice.h"
#include "audiodevs/routers/AudioRoutingDriver.h"
#include "audiodevs/system/AudioSystem.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "net/ISyncManager.h"

#include "../winmm/FakeWaveAudio.h"
#include "ManualSyncTime.h"
#include "TestTempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace routingtest
{
// What the test sees of the platform device a routing driver made.
struct SoundProbe
{
    // "create", "init", "start", "stop", "deinit", "destroy" in call order.
    std::vector<std::string> calls;
    media::AudioDeviceInitSettings settings;
    // Injected behaviour.
    bool failInit = false;
    bool failStart = false;
    uint32_t periodOverride = 0;
    // The driver's period entry points.
    media::AudioPlaybackDataCallback playback;
    media::AudioCaptureDataCallback capture;

    int Count(const std::string& call) const
    {
        int n = 0;
        for (const std::string& c : calls)
            n += c == call ? 1 : 0;
        return n;
    }
};

template <class Base> class FakeSound : public Base
{
public:
    explicit FakeSound(std::shared_ptr<SoundProbe> probe) : m_probe(std::move(probe))
    {
        m_probe->calls.push_back("create");
    }
    ~FakeSound() override { m_probe->calls.push_back("destroy"); }

    ErrInfo Init(const media::AudioDeviceInitSettings& settings) override
    {
        ErrInfo err(ERR_HERE);
        m_probe->calls.push_back("init");
        m_probe->settings = settings;
        if (m_probe->failInit)
            return err.SetErrText(L"fake init refused").SetHandled();
        m_period = m_probe->periodOverride != 0 ? m_probe->periodOverride : settings.PeriodReqSizeSamples;
        m_state = media::AudioDeviceState::Initialized;
        return err;
    }
    void Deinit() override
    {
        m_probe->calls.push_back("deinit");
        m_state = media::AudioDeviceState::Created;
    }
    ErrInfo Start() override
    {
        ErrInfo err(ERR_HERE);
        m_probe->calls.push_back("start");
        if (m_probe->failStart)
            return err.SetErrText(L"fake start refused").SetHandled();
        m_state = media::AudioDeviceState::Started;
        return err;
    }
    void Stop() override
    {
        m_probe->calls.push_back("stop");
        m_state = media::AudioDeviceState::Initialized;
    }
    bool IsStarted() const override { return m_state == media::AudioDeviceState::Started; }
    media::AudioDeviceState GetState() const override { return m_state; }
    uint32_t GetPeriodSizeSamples() const override { return m_period; }
    uint32_t GetSampleRate() const override { return m_probe->settings.Format.GetSampleFreq(); }
    void SetStateCallback(media::AudioDeviceStateCallback) override {}
    uint64_t GetSamplePosition() const override { return 0; }

protected:
    std::shared_ptr<SoundProbe> m_probe;
    uint32_t m_period = 0;
    media::AudioDeviceState m_state = media::AudioDeviceState::Created;
};

class FakePlaybackSound final : public FakeSound<media::IAudioPlaybackDevice>
{
public:
    using FakeSound::FakeSound;
    void SetBufferCallback(media::AudioPlaybackBufferCallback) override {}
    void SetDataCallback(media::AudioPlaybackDataCallback callback) override { m_probe->playback = callback; }
    void SetDrainedCallback(media::AudioDrainedCallback) override {}
};

class FakeCaptureSound final : public FakeSound<media::IAudioCaptureDevice>
{
public:
    using FakeSound::FakeSound;
    void SetBufferCallback(media::AudioCaptureBufferCallback) override {}
    void SetDataCallback(media::AudioCaptureDataCallback callback) override { m_probe->capture = callback; }
};

// The audio system with fake platform devices; everything else is the real
// one. Its platform lists come from an ALSA configuration of null devices.
class TestAudioSystem final : public media::AudioSystem
{
public:
    std::unique_ptr<media::IAudioCaptureDevice> CreateCaptureDevice(media::AudioDriverType driver) override
    {
        if (driver == media::AudioDriverType::Platform && fakePlatform)
            return std::make_unique<FakeCaptureSound>(probe);
        return AudioSystem::CreateCaptureDevice(driver);
    }
    std::unique_ptr<media::IAudioPlaybackDevice> CreatePlaybackDevice(media::AudioDriverType driver) override
    {
        if (driver == media::AudioDriverType::Platform && fakePlatform)
            return std::make_unique<FakePlaybackSound>(probe);
        return AudioSystem::CreatePlaybackDevice(driver);
    }

    const std::shared_ptr<SoundProbe> probe = std::make_shared<SoundProbe>();
    // False: the real platform devices, over the ALSA configuration.
    bool fakePlatform = true;
};

// A driver named `name` with mono, stereo and bypass routes on both routers.
inline media::AudioRoutingDriverSettings Driver(const std::wstring& name, uint32_t channels, uint32_t rate,
                                                uint32_t period,
                                                media::AudioDeviceType type = media::AudioDeviceType::Undefined)
{
    media::AudioRoutingDriverSettings settings;
    settings.Name = name;
    settings.NumChannels = channels;
    settings.SampleRate = rate;
    settings.PeriodSizeSamples = period;
    settings.BufferSizeSamples = 4 * period;
    settings.DeviceType = type;
    settings.DeviceName = L"Default";
    settings.PlaybackRoutes = {true, true, true, {}};
    settings.CaptureRoutes = {true, true, true, {}};
    return settings;
}

// Init settings of a routing device on `route`: PCM32Float unless told.
inline media::AudioDeviceInitSettings Route(const std::wstring& route, uint32_t channels, uint32_t rate,
                                            media::CodecType codec = media::CodecType::PCM32Float)
{
    media::AudioDeviceInitSettings settings;
    settings.Name = route;
    settings.Format = media::AudioFormat(codec, rate, channels);
    return settings;
}

// The audio system of a test over null ALSA devices, and the loopback clock
// of its drivers ticked by hand.
class RoutingFixture
{
protected:
    // Puts the loopback clock of an initialised driver on manual time.
    void DriveLoopback(media::AudioRoutingDriver& driver)
    {
        auto clock = driver.GetLoopbackClock();
        ASSERT_TRUE(clock);
        const media::AudioRoutingDriverSettings& settings = driver.GetSettings();
        testsupport::DriveClock(*clock, settings.SampleRate, settings.PeriodSizeSamples, m_time);
    }
    // `periods` periods of manual time, one clock pass each.
    void Tick(media::AudioRoutingDriver& driver, int periods)
    {
        auto clock = driver.GetLoopbackClock();
        ASSERT_TRUE(clock);
        const media::AudioRoutingDriverSettings& settings = driver.GetSettings();
        for (int i = 0; i < periods; ++i)
        {
            m_time->AdvanceMs(uint64_t{settings.PeriodSizeSamples} * 1000 / settings.SampleRate);
            clock->DoSync();
        }
    }

    std::shared_ptr<testsupport::ManualTime> m_time = std::make_shared<testsupport::ManualTime>();
    testsupport::TempDir m_dir;
    wavetest::ScopedFakeWaveAudio m_layer{wavetest::FileConfig(m_dir / "out.raw", m_dir / "in.raw")};
    TestAudioSystem m_system;
    SoundProbe& m_probe = *m_system.probe;
};
} // namespace routingtest
