#pragma once
// The process-wide audio system: device lists per driver type and
// direction, lookup of a configured device, the device and init-settings
// factory, and the format probe. GetInstance creates it on first use; its
// lifetime is governed by the guard in AudioSystemGuard.h, on which every
// user holds a reference while it may call GetInstance.
//
// A failed lookup is a value: a reference of driver type NullDevice, a null
// pointer, or the index 0xFFFFFFFF.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "audiodevs/AudioDeviceRef.h"

namespace Vantlink
{
struct DeviceInfoEx;
} // namespace Vantlink

namespace media
{
class AudioDeviceVantlink;
class AudioDeviceInitSettings;
class AudioFormat;
class AudioRoutingDriver;
class IAudioCaptureDevice;
class IAudioPlaybackDevice;
struct AudioSystemSettings;

class IAudioSystem
{
public:
    static IAudioSystem* GetInstance();

    virtual ~IAudioSystem() = default;

    // Installs the settings; call before other threads use the audio
    // system. Always true.
    virtual bool SetSettings(const AudioSystemSettings& settings) = 0;
    // Clears `out` and appends the devices of each driver type of `drivers`
    // (each type once, in the order given); `refresh` lists the system's
    // devices again first.
    virtual void GetCaptureDevices(std::vector<AudioDeviceRef>& out, const std::vector<AudioDriverType>& drivers,
                                   bool refresh) = 0;
    virtual void GetPlaybackDevices(std::vector<AudioDeviceRef>& out, const std::vector<AudioDriverType>& drivers,
                                    bool refresh) = 0;
    // {"Default", type, Platform}: the system's default device.
    virtual AudioDeviceRef GetDefaultDevice(AudioDeviceType type) = 0;
    // {"null", type, NullDevice}: the choice of no device.
    virtual AudioDeviceRef GetNullDevice(AudioDeviceType type) = 0;
    // A new device of the driver type in state Created, owned by the
    // caller; null for a driver type without devices.
    virtual std::unique_ptr<IAudioCaptureDevice> CreateCaptureDevice(AudioDriverType driver) = 0;
    virtual std::unique_ptr<IAudioPlaybackDevice> CreatePlaybackDevice(AudioDriverType driver) = 0;
    // The listed device of exactly that name, searched driver by driver in
    // the order given (playback lists first for type Undefined); not found:
    // {empty name, type, NullDevice}.
    virtual AudioDeviceRef FindDevice(const std::wstring& name, AudioDeviceType type,
                                      const std::vector<AudioDriverType>& drivers, bool refresh) = 0;
    // The index of the first candidate the device accepts; 0xFFFFFFFF for
    // none.
    virtual uint32_t FindSupportedFormat(const std::vector<AudioFormat>& candidates, const AudioDeviceRef& device) = 0;
    // New init settings of the driver type's class with their defaults,
    // owned by the caller; null for a value above Internet.
    virtual std::unique_ptr<AudioDeviceInitSettings> CreateInitSettings(AudioDriverType driver) = 0;
};

// What the audio system offers the devices it creates.
class IAudioSystemInternal : public IAudioSystem
{
public:
    // The routing driver that owns the route `name` (playback routes
    // searched first); null when none does.
    virtual std::shared_ptr<AudioRoutingDriver> FindRoutingDriver(const std::wstring& name) = 0;
    virtual const AudioSystemSettings& GetSettings() const = 0;

    // The shared link and the discovery record of the Vantlink unit `name`
    // for one more user; both null when no discovered unit has that name.
    virtual std::pair<std::shared_ptr<AudioDeviceVantlink>, std::shared_ptr<Vantlink::DeviceInfoEx>>
    AcquireVantlinkDevice(const std::wstring& name) = 0;
    // Gives back one acquisition; the last one drops the link.
    virtual void ReleaseVantlinkDevice(const std::wstring& name) = 0;
    // The last discovery record of the unit; null for an unknown name.
    virtual std::shared_ptr<Vantlink::DeviceInfoEx> GetVantlinkDeviceInfo(const std::wstring& name) = 0;
};
} // namespace media
