#pragma once
// What an audio device is opened with. The audio system creates the settings
// of a driver type (this class or one of its driver-specific subclasses), the
// owner fills them and hands them to the device's Init, which finds its
// driver-specific fields through the type tags below.
//
// Owners hold settings through a std::unique_ptr to this class; the virtual
// destructor destroys them as the object they are.

#include <cstdint>
#include <string>

#include "formats/AudioFormat.h"

namespace media
{
class AudioDeviceInitSettingsASIO;
class AudioDeviceInitSettingsVantlink;
class AudioDeviceInitSettingsEmulation;

class AudioDeviceInitSettings
{
public:
    AudioDeviceInitSettings();
    AudioDeviceInitSettings(const AudioDeviceInitSettings& other);
    AudioDeviceInitSettings& operator=(const AudioDeviceInitSettings& other);
    virtual ~AudioDeviceInitSettings();

    // Each gives this object when it is of the named subclass, else null.
    virtual AudioDeviceInitSettingsASIO* AsASIO() { return nullptr; }
    virtual const AudioDeviceInitSettingsASIO* AsASIO() const { return nullptr; }
    virtual AudioDeviceInitSettingsVantlink* AsVantlink() { return nullptr; }
    virtual const AudioDeviceInitSettingsVantlink* AsVantlink() const { return nullptr; }
    virtual AudioDeviceInitSettingsEmulation* AsEmulation() { return nullptr; }
    virtual const AudioDeviceInitSettingsEmulation* AsEmulation() const { return nullptr; }

    // The device's name as the audio system lists it.
    std::wstring Name;
    // The stream format the owner wants: an interleaved PCM codec type, the
    // sample rate and the channel count.
    AudioFormat Format;
    // Total buffering the device may hold, in frames.
    uint32_t BufferSizeSamples = 0;
    // Requested frames per period, the unit in which the callbacks move
    // audio. Devices that let their driver choose read 0 as "the driver's
    // preferred size"; the others need a value above 0.
    uint32_t PeriodReqSizeSamples = 0;
    // Set by owners; no device reads it.
    bool Reserved = false;
    // A device that runs its own audio thread raises it to real-time
    // priority.
    bool RealtimePriority = true;
};
} // namespace media
