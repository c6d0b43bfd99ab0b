// The audio system over an ALSA configuration of the test's: device lists,
// lookup, the factory and the format choice, and the process-wide instance.

#include "audiodevs/AudioCaptureDeviceEmulation.h"
#include "audiodevs/AudioDeviceInitSettingsASIO.h"
#include "audiodevs/AudioDeviceInitSettingsEmulation.h"
#include "audiodevs/AudioDeviceInitSettingsVantlink.h"
#include "audiodevs/AudioSystemGuard.h"
#include "audiodevs/AudioSystemSettings.h"
#include "audiodevs/EmulationClock.h"
#include "audiodevs/IAudioCaptureDevice.h"
#include "audiodevs/IAudioPlaybackDevice.h"
#include "audiodevs/asio/SimulatedAsioDriver.h"
#include "audiodevs/system/AudioSystem.h"
#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "net/ISyncManager.h"

#include "../winmm/FakeWaveAudio.h"
#include "TestTempDir.h"
#include "WaitFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <tuple>

namespace
{
using media::AudioDeviceRef;
using media::AudioDeviceState;
using media::AudioDeviceType;
using media::AudioDriverType;
using media::AudioFormat;
using media::CodecType;

// Runs the audio system over a fake platform layer: it looks up and lists devices, makes them and
// their settings, and chooses formats. The results feed one another as they do for an owner:
// FindDevice yields a reference, its driver type selects the settings and the device, and the
// reference goes to FindSupportedFormat, which answers an index or kNone. Device lists are kept
// between calls, so several tests depend on when a refresh is asked for. The emulation hook and
// the process-wide instance live outside the fixture's AudioSystem, and the tests that use them
// handle their lifetime themselves.
constexpr uint32_t kNone = 0xFFFFFFFFu;

class AudioSystemTest : public ::testing::Test
{
protected:
    // The order of these members matters: the layer's initialiser reads m_dir, and destruction
    // runs backwards, so the audio system goes while the fake layer and the directory still exist.
    testsupport::TempDir m_dir;
    wavetest::ScopedFakeWaveAudio m_layer{wavetest::FileConfig(m_dir / "out.raw", m_dir / "in.raw")};
    media::AudioSystem m_system;
};

// A miss is a reference with an empty name, the direction asked for and the driver NullDevice, so
// a caller tests DriverType. Near misses count as misses: neither null nor NUL matches nul.
TEST_F(AudioSystemTest, FindsListedDevicesByExactName)
{
    const std::vector<AudioDriverType> platform{AudioDriverType::Platform};
    const std::vector<AudioDriverType> emulation{AudioDriverType::Emulation};
    EXPECT_EQ(m_system.FindDevice(L"Default", AudioDeviceType::Capture, platform, false),
              (AudioDeviceRef{L"Default", AudioDeviceType::Capture, AudioDriverType::Platform}));
    // Undefined leaves both directions open and the answer names the one found. The platform lists
    // nul for capture too, as the ASIO test below finds it, yet the playback entry is the one
    // returned here.
    EXPECT_EQ(m_system.FindDevice(L"nul", AudioDeviceType::Undefined, platform, false),
              (AudioDeviceRef{L"nul", AudioDeviceType::Playback, AudioDriverType::Platform}));
    EXPECT_EQ(m_system.FindDevice(L"Sinus", AudioDeviceType::Undefined, emulation, false),
              (AudioDeviceRef{L"Sinus", AudioDeviceType::Capture, AudioDriverType::Emulation}));
    EXPECT_EQ(m_system.FindDevice(L"Null", AudioDeviceType::Undefined, emulation, false),
              (AudioDeviceRef{L"Null", AudioDeviceType::Playback, AudioDriverType::Emulation}));
    // Missing: no such name, the wrong direction, no driver, an empty name.
    for (const auto& [name, type, drivers] :
         {std::tuple{L"null", AudioDeviceType::Capture, platform},
          std::tuple{L"Sinus", AudioDeviceType::Playback, emulation},
          std::tuple{L"NUL", AudioDeviceType::Capture, platform},
          std::tuple{L"nul", AudioDeviceType::Capture, std::vector<AudioDriverType>{}},
          std::tuple{L"", AudioDeviceType::Capture, platform}})
        EXPECT_EQ(m_system.FindDevice(name, type, drivers, true),
                  (AudioDeviceRef{L"", type, AudioDriverType::NullDevice}))
            << name;
}

TEST_F(AudioSystemTest, ListsEachDriverOnceInTheOrderAsked)
{
    std::vector<AudioDeviceRef> list;
    m_system.GetCaptureDevices(list, {AudioDriverType::Platform, AudioDriverType::Platform}, false);
    EXPECT_EQ(list.size(), 3u);
    // The vector still holds three entries from the call above, so the empty result shows that a
    // call replaces the content and does not append.
    m_system.GetCaptureDevices(list, {AudioDriverType::NullDevice, AudioDriverType::Internet}, false);
    EXPECT_TRUE(list.empty());
    m_system.GetPlaybackDevices(list, {AudioDriverType::Emulation, AudioDriverType::Platform}, false);
    // One emulated device and three platform ones, in the order the drivers were named; the
    // platform's part starts with its default device.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], (AudioDeviceRef{L"Null", AudioDeviceType::Playback, AudioDriverType::Emulation}));
    EXPECT_EQ(list[1], m_system.GetDefaultDevice(AudioDeviceType::Playback));
    EXPECT_EQ(m_system.GetNullDevice(AudioDeviceType::Capture),
              (AudioDeviceRef{L"null", AudioDeviceType::Capture, AudioDriverType::NullDevice}));
}

TEST_F(AudioSystemTest, RefreshListsTheSystemsDevicesAgain)
{
    // Takes the place of the fixture's layer until the test ends. The capture list has 4 entries
    // with this configuration and 3 with the fixture's, so the count tells which one an answer
    // came from; until the refresh it is the old one, without line.
    wavetest::ScopedFakeWaveAudio other("pcm.mic { type null }\npcm.line { type null }\npcm.aux { type null }\n");
    std::vector<AudioDeviceRef> list;
    m_system.GetCaptureDevices(list, {AudioDriverType::Platform}, false);
    EXPECT_EQ(list.size(), 3u);
    EXPECT_EQ(m_system.FindDevice(L"line", AudioDeviceType::Capture, {AudioDriverType::Platform}, false).DriverType,
              AudioDriverType::NullDevice);
    m_system.GetCaptureDevices(list, {AudioDriverType::Platform}, true);
    EXPECT_EQ(list.size(), 4u);
    // The refresh asked of GetCaptureDevices renewed the list that FindDevice searches as well, so
    // this lookup needs none of its own.
    EXPECT_EQ(m_system.FindDevice(L"line", AudioDeviceType::Capture, {AudioDriverType::Platform}, false).DriverType,
              AudioDriverType::Platform);
}

// Devices and settings do not go hand in hand: NullDevice and Internet get settings but no device,
// so an owner has to check the device pointer even when it was given settings.
TEST_F(AudioSystemTest, CreatesDevicesAndSettingsByDriverType)
{
    for (const AudioDriverType driver : {AudioDriverType::Platform, AudioDriverType::Emulation})
    {
        auto capture = m_system.CreateCaptureDevice(driver);
        auto playback = m_system.CreatePlaybackDevice(driver);
        ASSERT_NE(capture, nullptr);
        ASSERT_NE(playback, nullptr);
        EXPECT_EQ(capture->GetState(), AudioDeviceState::Created);
        EXPECT_EQ(playback->GetState(), AudioDeviceState::Created);
    }
    for (const AudioDriverType driver : {AudioDriverType::NullDevice, AudioDriverType::Internet})
    {
        EXPECT_EQ(m_system.CreateCaptureDevice(driver), nullptr);
        EXPECT_EQ(m_system.CreatePlaybackDevice(driver), nullptr);
    }
    EXPECT_EQ(m_system.CreateInitSettings(static_cast<AudioDriverType>(7)), nullptr);
    EXPECT_NE(m_system.CreateInitSettings(AudioDriverType::ASIO)->AsASIO(), nullptr);
    EXPECT_NE(m_system.CreateInitSettings(AudioDriverType::Vantlink)->AsVantlink(), nullptr);
    for (const AudioDriverType driver : {AudioDriverType::Platform, AudioDriverType::Router,
                                         AudioDriverType::NullDevice, AudioDriverType::Internet})
    {
        auto settings = m_system.CreateInitSettings(driver);
        ASSERT_NE(settings, nullptr);
        EXPECT_EQ(settings->AsEmulation(), nullptr);
        EXPECT_TRUE(settings->RealtimePriority);
    }
}

// The tone reaches an emulated capture device in two ways: CreateInitSettings copies it into the
// emulation settings, or, given base settings, the device takes it from the audio system itself.
TEST_F(AudioSystemTest, EmulatedCaptureTakesTheConfiguredTone)
{
    media::AudioSystemSettings settings;
    settings.SinGen.Frequency = 440;
    settings.SinGen.LevelDb = -6.0;
    ASSERT_TRUE(m_system.SetSettings(settings));
    auto initSettings = m_system.CreateInitSettings(AudioDriverType::Emulation);
    ASSERT_NE(initSettings->AsEmulation(), nullptr);
    EXPECT_EQ(initSettings->AsEmulation()->SinGenInfo.Frequency, 440u);

    // Base settings: the device asks the audio system for the tone.
    media::AudioDeviceInitSettings base;
    base.Format = AudioFormat(CodecType::PCM16Fixed, 8000, 1);
    base.PeriodReqSizeSamples = 80;
    // Zero serves as a marker: SetSettings accepts it and only Init refuses it, with a text that
    // names the frequency. That shows the device took the system's current tone and not the
    // earlier 440.
    settings.SinGen.Frequency = 0;
    ASSERT_TRUE(m_system.SetSettings(settings));
    auto device = m_system.CreateCaptureDevice(AudioDriverType::Emulation);
    EXPECT_EQ(device->Init(base).GetText(), L"SinGenInfo.Frequency=0");
}

TEST_F(AudioSystemTest, ChoosesTheFirstFormatEachDriverTakes)
{
    const std::vector<AudioFormat> candidates = {AudioFormat(CodecType::OPUS, 48000, 2),
                                                 AudioFormat(CodecType::PCM16FixedP, 48000, 2),
                                                 AudioFormat(CodecType::PCM16Fixed, 48000, 2),
                                                 AudioFormat(CodecType::PCM32Float, 48000, 2)};
    // The made-up name x is enough for these drivers, which are judged by their type; the Platform
    // case below needs a name that can be opened.
    const auto ref = [](AudioDriverType driver) { return AudioDeviceRef{L"x", AudioDeviceType::Capture, driver}; };
    // Emulation passes over OPUS and the planar type and lands on 2, although it takes the float
    // at 3 as well: the order of the candidates is the order of preference.
    EXPECT_EQ(m_system.FindSupportedFormat(candidates, ref(AudioDriverType::Emulation)), 2u);
    EXPECT_EQ(m_system.FindSupportedFormat(candidates, ref(AudioDriverType::ASIO)), 1u);
    EXPECT_EQ(m_system.FindSupportedFormat(candidates, ref(AudioDriverType::Router)), 3u);
    // With no device there is nothing to suit, so the first candidate stands, even OPUS.
    EXPECT_EQ(m_system.FindSupportedFormat(candidates, ref(AudioDriverType::NullDevice)), 0u);
    // No candidate is no answer, also for no device.
    EXPECT_EQ(m_system.FindSupportedFormat({}, ref(AudioDriverType::NullDevice)), kNone);
    EXPECT_EQ(m_system.FindSupportedFormat({}, ref(AudioDriverType::Emulation)), kNone);
    EXPECT_EQ(m_system.FindSupportedFormat(candidates, ref(static_cast<AudioDriverType>(9))), kNone);
    // The wave format of a planar type is that of its interleaved twin, so
    // the trial open takes it.
    EXPECT_EQ(m_system.FindSupportedFormat(candidates,
                                           {L"nul", AudioDeviceType::Capture, AudioDriverType::Platform}),
              1u);
}

TEST_F(AudioSystemTest, EmulatedDevicesTold16BitOnlyRefuseFloat)
{
    // Float first, then 16-bit: what an owner asks for, as the RTP client does.
    const std::vector<AudioFormat> candidates = {AudioFormat(CodecType::PCM32Float, 48000, 1),
                                                 AudioFormat(CodecType::PCM16Fixed, 48000, 1)};
    const AudioDeviceRef ref{L"x", AudioDeviceType::Capture, AudioDriverType::Emulation};
    EXPECT_EQ(m_system.FindSupportedFormat(candidates, ref), 0u);

    // The hook is set by a free function and not on m_system, so it has to be taken back at the
    // end or later tests would see 16-bit devices. The checks in between are EXPECT and not
    // ASSERT, so a failed one does not leave the test before that.
    auto hook = std::make_shared<media::EmulationTestHook>();
    hook->only16Bit = true;
    media::SetEmulationTestHook(hook);
    EXPECT_EQ(m_system.FindSupportedFormat(candidates, ref), 1u);
    EXPECT_EQ(m_system.FindSupportedFormat({candidates[0]}, ref), kNone);
    // The devices themselves refuse what the selection would not give them.
    media::AudioDeviceInitSettings settings;
    settings.Format = candidates[0];
    settings.PeriodReqSizeSamples = 480;
    auto capture = m_system.CreateCaptureDevice(AudioDriverType::Emulation);
    auto playback = m_system.CreatePlaybackDevice(AudioDriverType::Emulation);
    EXPECT_EQ(capture->Init(settings).GetText(), L"Cannot init: wrong audio format");
    EXPECT_EQ(playback->Init(settings).GetText(), L"Cannot init: wrong audio format");
    // The same two objects are used again: a refused Init leaves a device ready for another try
    // with a format it takes.
    settings.Format = candidates[1];
    EXPECT_TRUE(capture->Init(settings).IsOk());
    EXPECT_TRUE(playback->Init(settings).IsOk());
    media::SetEmulationTestHook(nullptr);
    EXPECT_EQ(m_system.FindSupportedFormat(candidates, ref), 0u);
}

TEST_F(AudioSystemTest, AnOwnerRunsAListedDevice)
{
    // The owner's road: find the configured device, make settings and the
    // device for its driver, pick a format, run it.
    const AudioDeviceRef found =
        m_system.FindDevice(L"Sinus", AudioDeviceType::Capture, {AudioDriverType::Emulation}, true);
    ASSERT_EQ(found.DriverType, AudioDriverType::Emulation);
    auto settings = m_system.CreateInitSettings(found.DriverType);
    const std::vector<AudioFormat> candidates = {AudioFormat(CodecType::PCM32Float, 48000, 1)};
    const uint32_t index = m_system.FindSupportedFormat(candidates, found);
    // Has to hold before candidates[index] is read: kNone would reach far outside the vector.
    ASSERT_EQ(index, 0u);
    settings->Name = found.Name;
    settings->Format = candidates[index];
    settings->PeriodReqSizeSamples = 480;
    auto device = m_system.CreateCaptureDevice(found.DriverType);
    std::atomic<int> periods{0};
    // A period is 480 mono float samples, 1920 bytes, and counts 1. Any other size adds 1000, so
    // the one check at the end, periods below 1000, covers each block that came. The counter is
    // atomic because the test polls it while periods arrive.
    device->SetDataCallback([&](uint8_t*, uint64_t size) { periods += size == 480 * 4 ? 1 : 1000; });
    ASSERT_TRUE(device->Init(*settings).IsOk());
    // The cast relies on the driver type asserted above. At ten times the speed a period of 10 ms
    // comes round in about 1 ms, which keeps the wait short.
    ASSERT_TRUE(static_cast<media::AudioCaptureDeviceEmulation*>(device.get())->GetClock()->SetSpeed(10.0).IsOk());
    ASSERT_TRUE(device->Start().IsOk());
    EXPECT_TRUE(testsupport::WaitFor([&] { return periods >= 2; }));
    // Needed before the scope ends: periods is declared after device and so destroyed first, while
    // the callback still refers to it.
    device->Deinit();
    EXPECT_LT(periods, 1000);
}

TEST_F(AudioSystemTest, ListsAsioDriversAndPrefersTheDriverAskedFirst)
{
    // Made after m_system and under the name of a platform device. The kept list does not know it
    // until a refresh, and the lookups below have to choose between two drivers.
    media::SimulatedAsio asio(L"nul", media::SimulatedAsioConfig{});
    std::vector<AudioDeviceRef> list;
    m_system.GetPlaybackDevices(list, {AudioDriverType::ASIO}, false);
    EXPECT_TRUE(list.empty());
    m_system.GetPlaybackDevices(list, {AudioDriverType::ASIO}, true);
    EXPECT_EQ(list, (std::vector<AudioDeviceRef>{{L"nul", AudioDeviceType::Playback, AudioDriverType::ASIO}}));
    EXPECT_EQ(m_system.FindDevice(L"nul", AudioDeviceType::Capture, {AudioDriverType::ASIO, AudioDriverType::Platform},
                                  true),
              (AudioDeviceRef{L"nul", AudioDeviceType::Capture, AudioDriverType::ASIO}));
    // Both drivers have a nul, and the one named first in the vector wins; swapping the two turns
    // the answer from ASIO to Platform.
    EXPECT_EQ(m_system.FindDevice(L"nul", AudioDeviceType::Capture, {AudioDriverType::Platform, AudioDriverType::ASIO},
                                  false),
              (AudioDeviceRef{L"nul", AudioDeviceType::Capture, AudioDriverType::Platform}));
    auto device = m_system.CreateCaptureDevice(AudioDriverType::ASIO);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetState(), AudioDeviceState::Created);
}

TEST(AudioSystemInstanceTest, OneInstanceWhileTheGuardIsHeld)
{
    testsupport::TempDir dir;
    wavetest::ScopedFakeWaveAudio layer(wavetest::FileConfig(dir / "out.raw", dir / "in.raw"));
    // Declared after the layer, so it is released first, while the fake layer still stands.
    media::AudioSystemGuardRef guard;
    media::IAudioSystem* seen[4] = {};
    std::vector<std::thread> threads;
    // Each thread writes a slot of its own, so the array needs no lock; the joins come before the
    // first read.
    for (auto& slot : seen)
        threads.emplace_back([&slot] { slot = media::IAudioSystem::GetInstance(); });
    for (std::thread& thread : threads)
        thread.join();
    // Without this check four null pointers would pass the comparison below.
    ASSERT_NE(seen[0], nullptr);
    for (media::IAudioSystem* instance : seen)
        EXPECT_EQ(instance, seen[0]);
    EXPECT_EQ(seen[0]->FindDevice(L"Default", AudioDeviceType::Playback, {AudioDriverType::Platform}, false),
              seen[0]->GetDefaultDevice(AudioDeviceType::Playback));
}
} // namespace
