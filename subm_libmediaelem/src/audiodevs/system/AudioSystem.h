#pragma once
// The audio system (see IAudioSystem.h): the device lists of each driver
// type and direction, built at construction and on refresh; lookup; the
// device and init-settings factory; the format probe by driver type.
//
// The lists lock guards the device lists; listing the system's devices
// happens under it. Settings are installed before other threads use the
// audio system and only read afterwards.

#include <mutex>
#include <vector>

#include "audiodevs/AudioSystemSettings.h"
#include "audiodevs/IAudioSystem.h"
#include "audiodevs/system/AudioRouteRegistry.h"
#include "formats/LibraryInitTerm.h"
#include "audiodevs/vantlink/VantlinkLinkRegistry.h"

namespace media
{
class AudioSystem : public IAudioSystemInternal
{
public:
    AudioSystem();
    ~AudioSystem() override;

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    bool SetSettings(const AudioSystemSettings& settings) override;
    void GetCaptureDevices(std::vector<AudioDeviceRef>& out, const std::vector<AudioDriverType>& drivers,
                           bool refresh) override;
    void GetPlaybackDevices(std::vector<AudioDeviceRef>& out, const std::vector<AudioDriverType>& drivers,
                            bool refresh) override;
    AudioDeviceRef GetDefaultDevice(AudioDeviceType type) override;
    AudioDeviceRef GetNullDevice(AudioDeviceType type) override;
    std::unique_ptr<IAudioCaptureDevice> CreateCaptureDevice(AudioDriverType driver) override;
    std::unique_ptr<IAudioPlaybackDevice> CreatePlaybackDevice(AudioDriverType driver) override;
    AudioDeviceRef FindDevice(const std::wstring& name, AudioDeviceType type,
                              const std::vector<AudioDriverType>& drivers, bool refresh) override;
    uint32_t FindSupportedFormat(const std::vector<AudioFormat>& candidates, const AudioDeviceRef& device) override;
    std::unique_ptr<AudioDeviceInitSettings> CreateInitSettings(AudioDriverType driver) override;

    std::shared_ptr<AudioRoutingDriver> FindRoutingDriver(const std::wstring& name) override;
    const AudioSystemSettings& GetSettings() const override { return m_settings; }

    std::pair<std::shared_ptr<AudioDeviceVantlink>, std::shared_ptr<Vantlink::DeviceInfoEx>>
    AcquireVantlinkDevice(const std::wstring& name) override;
    void ReleaseVantlinkDevice(const std::wstring& name) override;
    std::shared_ptr<Vantlink::DeviceInfoEx> GetVantlinkDeviceInfo(const std::wstring& name) override;
    // Which host addresses the Vantlink discovery searches (the machine's
    // adapters unless set).
    void SetVantlinkAdapterLister(Vantlink::AdapterLister lister) { m_vantlink.SetAdapterLister(std::move(lister)); }

private:
    struct Lists
    {
        std::vector<AudioDeviceRef> platform;
        std::vector<AudioDeviceRef> asio;
        std::vector<AudioDeviceRef> emulation;
    };

    void GetDevices(AudioDeviceType type, std::vector<AudioDeviceRef>& out,
                    const std::vector<AudioDriverType>& drivers, bool refresh);
    // Lists the system's devices of the driver type and direction again.
    void Refresh(AudioDriverType driver, AudioDeviceType type);
    // Runs the Vantlink discovery when asked to refresh.
    void RefreshVantlink(bool refresh);
    Lists& ListsOf(AudioDeviceType type) { return type == AudioDeviceType::Capture ? m_capture : m_playback; }
    // The list of a driver type in `lists`; null for driver types listed
    // nowhere.
    static std::vector<AudioDeviceRef>* ListOf(Lists& lists, AudioDriverType driver);

    // Held from construction to destruction.
    impl::LibraryInitTerm m_tables;
    // The discovered audio-interface units and their links.
    VantlinkLinkRegistry m_vantlink;
    std::mutex m_listsLock;
    Lists m_playback;
    Lists m_capture;
    AudioSystemSettings m_settings;
    // Last, so that the routing drivers go before everything they use.
    AudioRouteRegistry m_routing;
};
} // namespace media
