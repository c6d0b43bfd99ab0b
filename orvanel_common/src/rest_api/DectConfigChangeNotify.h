#pragma once
// The DECT system's settings changed: {"Type": ..., "Info": {"RegistrationMode": ...}}.

#include "rest_api/DectConfig.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct DectConfigChangeNotify : Notify
{
    DectConfigChangeNotify();

    void ToJson(JSON::Value& value) const override;
    // A missing "Info" reads as settings with nothing set.
    bool FromJson(const JSON::Value& value) override;

    DectConfig config;

    static const RecordFields& Fields();
};
} // namespace RestApi
