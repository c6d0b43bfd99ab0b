#pragma once
// The three enumerations of the audio devices that travel as texts in their
// JSON configuration and state (for instance the device identity {"Name",
// "Type", "DriverType"}), their one-byte values, and the conversions between
// values and texts.
//
// The from-text readers never fail: a text that is no name writes one line
// to the process debug log and gives the default.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/EnumStringMap.h"

namespace media
{
enum class AudioDeviceState : std::uint8_t
{
    Created = 0,
    Initialized = 1,
    Started = 2,
    Draining = 3, // playback only
    Recovery = 4, // capture only
};

enum class AudioDeviceType : std::uint8_t
{
    Undefined = 0,
    Capture = 1,
    Playback = 2,
};

enum class AudioDriverType : std::uint8_t
{
    Platform = 0,
    ASIO = 1,
    Vantlink = 2,
    Router = 3,
    NullDevice = 4,
    Emulation = 5,
    Internet = 6,
};

// 0 "Created", 1 "Initialized", 2 "Started", 3 "Draining", 4 "Recovery".
const EnumStringMap8<AudioDeviceState>& AudioDeviceStateNames();
// 0 "Undefined", 1 "Capture", 2 "Playback".
const EnumStringMap8<AudioDeviceType>& AudioDeviceTypeNames();
// 0 "Platform", 1 "ASIO", 2 "Vantlink", 3 "Router", 4 "NullDevice",
// 5 "Emulation", 6 "Internet".
const EnumStringMap8<AudioDriverType>& AudioDriverTypeNames();

// The name of the value; the empty text for a value without a name.
const std::wstring& AudioDeviceStateToString(AudioDeviceState state);
const std::wstring& AudioDeviceTypeToString(AudioDeviceType type);
const std::wstring& AudioDriverTypeToString(AudioDriverType driverType);

// The value named by `text` (exact, case-sensitive); otherwise logs
// "ERROR: Can't read JSON audio device state. Set def value Created" and
// gives Created.
AudioDeviceState AudioDeviceStateFromString(std::wstring_view text);
// As above for the device type; the default is Undefined.
AudioDeviceType AudioDeviceTypeFromString(std::wstring_view text);
// As above for the driver type, with the caller's default (Platform when
// none is given).
AudioDriverType AudioDriverTypeFromString(std::wstring_view text, AudioDriverType defaultValue);
AudioDriverType AudioDriverTypeFromString(std::wstring_view text);
} // namespace media
