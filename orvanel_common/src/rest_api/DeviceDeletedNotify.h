#pragma once
// A device was removed: {"Type": ..., "DeviceId": id}.

#include <string>

#include "rest_api/Notify.h"

namespace RestApi
{
struct DeviceDeletedNotify : Notify
{
    DeviceDeletedNotify();

    void ToJson(JSON::Value& value) const override;
    // "DeviceId" (the empty text when missing or not a text).
    bool FromJson(const JSON::Value& value) override;

    std::wstring deviceId;

    static const RecordFields& Fields();
};
} // namespace RestApi
