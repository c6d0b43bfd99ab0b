#pragma once
// A device was added: {"Type": ..., "Info": {device}}, where the device object
// holds its description, its state and its "Abonents" side by side.

#include "rest_api/Device.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct DeviceCreateNotify : Notify
{
    DeviceCreateNotify();

    void ToJson(JSON::Value& value) const override;
    // A missing "Info" reads as a device with all defaults; only the
    // "Abonents" inside "Info" are the device's. An "Info" that is not an
    // object throws JSON::Exception (see Device::FromJson).
    bool FromJson(const JSON::Value& value) override;

    Device device;

    static const RecordFields& Fields();
};
} // namespace RestApi
