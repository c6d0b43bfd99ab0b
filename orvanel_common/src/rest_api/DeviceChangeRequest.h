#pragma once
// The body of a device change: the device's settings and the abonents to
// store with it. Written only.

#include <vector>

#include "rest_api/Abonent.h"
#include "rest_api/DeviceConfig.h"

namespace RestApi
{
struct RecordFields;

struct DeviceChangeRequest : DeviceConfig
{
    std::vector<Abonent> abonents;

    // The settings (see DeviceConfig), then "Abonents" ([] when empty). A
    // valueless section throws std::bad_variant_access; `value` is then left
    // as it was.
    void ToJson(JSON::Value& value) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
