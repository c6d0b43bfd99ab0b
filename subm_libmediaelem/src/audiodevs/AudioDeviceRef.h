#pragma once
// The identity of an audio device: how the audio system lists devices, how an
// owner chooses one and how the configuration stores the chosen input and
// output devices ({"Name", "Type", "DriverType"}; also the stored form of an
// "AudioDevice" settings value).
//
// A failed lookup is a value too: a reference whose driver type is
// NullDevice.

#include <string>

#include "formats/AudioDeviceNames.h"

namespace JSON
{
class Value;
}

namespace media
{
struct AudioDeviceRef
{
    // The name as the driver lists it (a product name, a driver name, a unit
    // identifier, a route name, or a fixed name such as "Default").
    std::wstring Name;
    AudioDeviceType Type = AudioDeviceType::Undefined;
    AudioDriverType DriverType = AudioDriverType::Platform;

    // Exact, case-sensitive name and equal type and driver type.
    bool operator==(const AudioDeviceRef& other) const;
    bool operator!=(const AudioDeviceRef& other) const { return !(*this == other); }

    // Clears `value` and writes "Name", "Type" and "DriverType"; a type
    // without a name is written as the empty text.
    void ToJson(JSON::Value& value) const;
    // Reads the three members and never fails: a missing or non-text "Name"
    // gives the empty name; a missing or unknown "Type" gives Undefined and a
    // missing or unknown "DriverType" gives Platform, each with one line in
    // the debug log. Any value (also one that is not an object) is accepted.
    // Always true.
    bool FromJson(const JSON::Value& value);
};
} // namespace media
