#include "audiodevs/system/AudioSystem.h"

#include "audiodevs/AudioCaptureDeviceEmulation.h"
#include "audiodevs/AudioDeviceInitSettingsASIO.h"
#include "audiodevs/AudioDeviceInitSettingsEmulation.h"
#include "audiodevs/AudioDeviceInitSettingsVantlink.h"
#include "audiodevs/AudioPlaybackDeviceEmulation.h"
#include "audiodevs/AudioSystemGuard.h"
#include "audiodevs/EmulationClock.h"
#include "audiodevs/asio/AudioCaptureDeviceAsio.h"
#include "audiodevs/asio/AudioDeviceAsio.h"
#include "audiodevs/asio/AudioPlaybackDeviceAsio.h"
#include "audiodevs/routers/AudioCaptureRoutingDevice.h"
#include "audiodevs/routers/AudioPlaybackRoutingDevice.h"
#include "audiodevs/vantlink/AudioCaptureDeviceVantlink.h"
#include "audiodevs/vantlink/AudioDeviceVantlink.h"
#include "audiodevs/vantlink/AudioPlaybackDeviceVantlink.h"
#include "audiodevs/winmm/AudioCaptureDeviceWinmm.h"
#include "audiodevs/winmm/AudioPlaybackDeviceWinmm.h"
#include "audiodevs/winmm/WinmmDevices.h"
#include "formats/AudioFormat.h"

#include <algorithm>

namespace media
{
namespace
{
constexpr uint32_t kNoFormat = 0xFFFFFFFFu;

// Each driver type of the list once, at its first place.
std::vector<AudioDriverType> Distinct(const std::vector<AudioDriverType>& drivers)
{
    std::vector<AudioDriverType> out;
    for (const AudioDriverType driver : drivers)
        if (std::find(out.begin(), out.end(), driver) == out.end())
            out.push_back(driver);
    return out;
}

template <class Predicate> uint32_t FirstOf(const std::vector<AudioFormat>& candidates, Predicate predicate)
{
    for (size_t i = 0; i < candidates.size(); ++i)
        if (predicate(candidates[i]))
            return static_cast<uint32_t>(i);
    return kNoFormat;
}
} // namespace

IAudioSystem* IAudioSystem::GetInstance()
{
    std::atomic<IAudioSystem*>& slot = AudioSystemSlot();
    if (IAudioSystem* instance = slot.load(std::memory_order_acquire))
        return instance;
    std::lock_guard<std::mutex> lock(*GetAudioSystemGuardMutex());
    IAudioSystem* instance = slot.load(std::memory_order_relaxed);
    if (instance == nullptr)
    {
        instance = new AudioSystem();
        slot.store(instance, std::memory_order_release);
    }
    return instance;
}

AudioSystem::AudioSystem()
{
    std::lock_guard<std::mutex> lock(m_listsLock);
    EnumerateWinmmPlaybackDevices(m_playback.platform);
    EnumerateWinmmCaptureDevices(m_capture.platform);
    EnumerateAsioPlaybackDevices(m_playback.asio);
    EnumerateAsioCaptureDevices(m_capture.asio);
    m_playback.emulation.push_back({L"Null", AudioDeviceType::Playback, AudioDriverType::Emulation});
    m_capture.emulation.push_back({L"Sinus", AudioDeviceType::Capture, AudioDriverType::Emulation});
}

AudioSystem::~AudioSystem() = default;

bool AudioSystem::SetSettings(const AudioSystemSettings& settings)
{
    m_settings = settings;
    for (const AudioRoutingDriverSettings& driver : settings.RoutingDrivers)
        m_routing.AddDriver(driver, this);
    return true;
}

std::vector<AudioDeviceRef>* AudioSystem::ListOf(Lists& lists, AudioDriverType driver)
{
    switch (driver)
    {
    case AudioDriverType::Platform: return &lists.platform;
    case AudioDriverType::ASIO: return &lists.asio;
    case AudioDriverType::Emulation: return &lists.emulation;
    default: return nullptr;
    }
}

void AudioSystem::Refresh(AudioDriverType driver, AudioDeviceType type)
{
    const bool capture = type == AudioDeviceType::Capture;
    std::lock_guard<std::mutex> lock(m_listsLock);
    if (driver == AudioDriverType::Platform)
    {
        std::vector<AudioDeviceRef>& list = ListsOf(type).platform;
        list.clear();
        capture ? EnumerateWinmmCaptureDevices(list) : EnumerateWinmmPlaybackDevices(list);
    }
    else if (driver == AudioDriverType::ASIO)
    {
        std::vector<AudioDeviceRef>& list = ListsOf(type).asio;
        list.clear();
        capture ? EnumerateAsioCaptureDevices(list) : EnumerateAsioPlaybackDevices(list);
    }
}

void AudioSystem::RefreshVantlink(bool refresh)
{
    // Discovery waits for answers, so it runs outside the lists lock.
    if (refresh)
        m_vantlink.Discover();
}

void AudioSystem::GetDevices(AudioDeviceType type, std::vector<AudioDeviceRef>& out,
                             const std::vector<AudioDriverType>& drivers, bool refresh)
{
    out.clear();
    for (const AudioDriverType driver : Distinct(drivers))
    {
        if (driver == AudioDriverType::Router)
        {
            m_routing.AppendRoutes(type, out);
            continue;
        }
        if (driver == AudioDriverType::Vantlink)
        {
            RefreshVantlink(refresh);
            const std::vector<AudioDeviceRef> units = m_vantlink.List(type);
            out.insert(out.end(), units.begin(), units.end());
            continue;
        }
        if (refresh)
            Refresh(driver, type);
        std::lock_guard<std::mutex> lock(m_listsLock);
        if (const std::vector<AudioDeviceRef>* list = ListOf(ListsOf(type), driver))
            out.insert(out.end(), list->begin(), list->end());
    }
}

void AudioSystem::GetCaptureDevices(std::vector<AudioDeviceRef>& out, const std::vector<AudioDriverType>& drivers,
                                    bool refresh)
{
    GetDevices(AudioDeviceType::Capture, out, drivers, refresh);
}

void AudioSystem::GetPlaybackDevices(std::vector<AudioDeviceRef>& out, const std::vector<AudioDriverType>& drivers,
                                     bool refresh)
{
    GetDevices(AudioDeviceType::Playback, out, drivers, refresh);
}

AudioDeviceRef AudioSystem::GetDefaultDevice(AudioDeviceType type)
{
    return {L"Default", type, AudioDriverType::Platform};
}

AudioDeviceRef AudioSystem::GetNullDevice(AudioDeviceType type)
{
    return {L"null", type, AudioDriverType::NullDevice};
}

std::unique_ptr<IAudioCaptureDevice> AudioSystem::CreateCaptureDevice(AudioDriverType driver)
{
    switch (driver)
    {
    case AudioDriverType::Platform: return std::make_unique<AudioCaptureDeviceWinmm>();
    case AudioDriverType::ASIO: return std::make_unique<AudioCaptureDeviceAsio>();
    case AudioDriverType::Router: return std::make_unique<AudioCaptureRoutingDevice>(this);
    case AudioDriverType::Emulation: return std::make_unique<AudioCaptureDeviceEmulation>(this);
    case AudioDriverType::Vantlink: return std::make_unique<AudioCaptureDeviceVantlink>(this);
    default: return nullptr;
    }
}

std::unique_ptr<IAudioPlaybackDevice> AudioSystem::CreatePlaybackDevice(AudioDriverType driver)
{
    switch (driver)
    {
    case AudioDriverType::Platform: return std::make_unique<AudioPlaybackDeviceWinmm>();
    case AudioDriverType::ASIO: return std::make_unique<AudioPlaybackDeviceAsio>();
    case AudioDriverType::Router: return std::make_unique<AudioPlaybackRoutingDevice>(this);
    case AudioDriverType::Emulation: return std::make_unique<AudioPlaybackDeviceEmulation>();
    case AudioDriverType::Vantlink: return std::make_unique<AudioPlaybackDeviceVantlink>(this);
    default: return nullptr;
    }
}

AudioDeviceRef AudioSystem::FindDevice(const std::wstring& name, AudioDeviceType type,
                                       const std::vector<AudioDriverType>& drivers, bool refresh)
{
    const AudioDeviceRef missing{L"", type, AudioDriverType::NullDevice};
    if (name.empty())
        return missing;
    for (const AudioDriverType driver : Distinct(drivers))
    {
        if (driver == AudioDriverType::Router)
        {
            for (const AudioDeviceType direction : {AudioDeviceType::Playback, AudioDeviceType::Capture})
                if (type == AudioDeviceType::Undefined || type == direction)
                    if (const AudioDeviceRef* route = m_routing.FindRoute(name, direction))
                        return *route;
            continue;
        }
        if (driver == AudioDriverType::Vantlink)
        {
            RefreshVantlink(refresh);
            for (const AudioDeviceType direction : {AudioDeviceType::Playback, AudioDeviceType::Capture})
            {
                if (type != AudioDeviceType::Undefined && type != direction)
                    continue;
                for (const AudioDeviceRef& entry : m_vantlink.List(direction))
                    if (entry.Name == name)
                        return entry;
            }
            continue;
        }
        if (refresh)
        {
            if (type != AudioDeviceType::Capture)
                Refresh(driver, AudioDeviceType::Playback);
            if (type != AudioDeviceType::Playback)
                Refresh(driver, AudioDeviceType::Capture);
        }
        std::lock_guard<std::mutex> lock(m_listsLock);
        for (const AudioDeviceType direction : {AudioDeviceType::Playback, AudioDeviceType::Capture})
        {
            if (type != AudioDeviceType::Undefined && type != direction)
                continue;
            if (const std::vector<AudioDeviceRef>* list = ListOf(ListsOf(direction), driver))
                for (const AudioDeviceRef& entry : *list)
                    if (entry.Name == name)
                        return entry;
        }
    }
    return missing;
}

uint32_t AudioSystem::FindSupportedFormat(const std::vector<AudioFormat>& candidates, const AudioDeviceRef& device)
{
    switch (device.DriverType)
    {
    case AudioDriverType::Platform: return ProbeWinmmFormat(candidates, device);
    case AudioDriverType::ASIO: return FirstOf(candidates, [](const AudioFormat& f) { return IsPcmAudioFormat(f); });
    case AudioDriverType::Vantlink:
        if (std::shared_ptr<Vantlink::DeviceInfoEx> info = m_vantlink.GetInfo(device.Name))
            return FindVantlinkFormat(candidates, *info, device.Type);
        [[fallthrough]];
    case AudioDriverType::Router:
        return FirstOf(candidates, [](const AudioFormat& f) {
            return IsInterleavedPcmAudioFormat(f) && f.GetCodecType() == CodecType::PCM32Float;
        });
    case AudioDriverType::NullDevice:
    case AudioDriverType::Internet:
        // Any format does for no device, but only one that is there.
        return candidates.empty() ? kNoFormat : 0;
    case AudioDriverType::Emulation: return FirstOf(candidates, EmulationAcceptsFormat);
    default: return kNoFormat;
    }
}

std::shared_ptr<AudioRoutingDriver> AudioSystem::FindRoutingDriver(const std::wstring& name)
{
    return m_routing.FindDriver(name);
}

std::unique_ptr<AudioDeviceInitSettings> AudioSystem::CreateInitSettings(AudioDriverType driver)
{
    switch (driver)
    {
    case AudioDriverType::ASIO: return std::make_unique<AudioDeviceInitSettingsASIO>();
    case AudioDriverType::Vantlink: return std::make_unique<AudioDeviceInitSettingsVantlink>();
    case AudioDriverType::Emulation:
    {
        auto settings = std::make_unique<AudioDeviceInitSettingsEmulation>();
        settings->SinGenInfo = m_settings.SinGen;
        return settings;
    }
    case AudioDriverType::Platform:
    case AudioDriverType::Router:
    case AudioDriverType::NullDevice:
    case AudioDriverType::Internet: return std::make_unique<AudioDeviceInitSettings>();
    default: return nullptr;
    }
}
std::pair<std::shared_ptr<AudioDeviceVantlink>, std::shared_ptr<Vantlink::DeviceInfoEx>>
AudioSystem::AcquireVantlinkDevice(const std::wstring& name)
{
    return m_vantlink.Acquire(name);
}

void AudioSystem::ReleaseVantlinkDevice(const std::wstring& name)
{
    m_vantlink.Release(name);
}

std::shared_ptr<Vantlink::DeviceInfoEx> AudioSystem::GetVantlinkDeviceInfo(const std::wstring& name)
{
    return m_vantlink.GetInfo(name);
}
} // namespace media
