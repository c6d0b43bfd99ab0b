#pragma once
// The full device of the device list: its description (DeviceInfo), its
// run-time state (DeviceState) and its abonents, all members of one JSON
// object. A device list answer is an array of them.

#include <vector>

#include "rest_api/Abonent.h"
#include "rest_api/DeviceInfo.h"
#include "rest_api/DeviceState.h"

namespace RestApi
{
struct RecordFields;

struct Device : DeviceInfo, DeviceState
{
    using Specific = DeviceSpecific;

    std::vector<Abonent> abonents;

    // The description, the state and "Abonents" (cleared, then read until
    // the first element that cannot be read). Throws JSON::Exception when
    // `value` is not an object, when "RtpQueueParams" is present but not an
    // object, when the selected section of the SIP proxy or a VX kind is not
    // an object, and for a VX-616S layout element that is not an object or
    // whose slot does not fit 32 bits unsigned. Returns true.
    bool FromJson(const JSON::Value& value);
    // The description, the state and "Abonents" ([] when empty). A valueless
    // section throws std::bad_variant_access; `value` is then left as it
    // was.
    void ToJson(JSON::Value& value) const;

    bool operator==(const Device& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
