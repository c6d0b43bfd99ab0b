#pragma once
// Model codes and life-cycle states of the audio-interface units, with the
// names the units and the logs use for them.

#include <cstdint>
#include <string>

namespace Vantlink
{
// The model of a unit, as its "unit_type" names it.
enum class DeviceType : std::int32_t
{
    VX922 = 0,
    VX305 = 1,
    VX3 = 2,
};

// The life-cycle state of a device object.
enum class DeviceState : std::int32_t
{
    Disconnected = 0, // no control connection; the initial state
    Connected = 1,    // connection open, description and sample frequency known
    RtpActive = 2,    // the RTP audio runs
};

// The model's name; the empty text for a code outside the table.
const std::wstring& DeviceTypeToString(DeviceType type);
// The code of a name (exact, case-sensitive); VX922 (0) for a name outside
// the table.
DeviceType DeviceTypeFromString(const std::wstring& name);

// The state's name; the empty text for a value outside the table.
const std::wstring& DeviceStateToString(DeviceState state);
} // namespace Vantlink
