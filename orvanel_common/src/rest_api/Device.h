#pragma once
// The device record of the server's REST interface (an element of the device
// list).
//
// It holds only its kind-specific section so far. The structure is meant to
// grow: the device's settings, description, state and abonents are to be
// added as further members, and FromJson/ToJson then read and write them in
// the same JSON object around the section.

#include "rest_api/DeviceSpecific.h"
#include "json/JsonValue.h"

namespace RestApi
{
struct RecordFields;

struct Device
{
    using Specific = DeviceSpecific;

    Specific specific;

    // Reads the section (see ReadDeviceSpecificSection). Throws
    // JSON::Exception when `value` is not an object or a section that must be
    // an object is not one. Returns true.
    bool FromJson(const JSON::Value& value);
    // Adds the section's member to `value` (see WriteDeviceSpecificSection);
    // a valueless section throws std::bad_variant_access.
    void ToJson(JSON::Value& value) const;

    bool operator==(const Device& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
