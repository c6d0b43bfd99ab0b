#pragma once
// A device's state changed: {"Type": ..., "Id": device id, "State": {state}}.

#include <string>

#include "rest_api/DeviceState.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct DeviceStateNotify : Notify
{
    DeviceStateNotify();

    void ToJson(JSON::Value& value) const override;
    // A missing "State" reads as a state with all reading defaults.
    bool FromJson(const JSON::Value& value) override;

    std::wstring id;
    DeviceState state;

    static const RecordFields& Fields();
};
} // namespace RestApi
