#pragma once
// The server's shared configuration (password policy, login policy and where
// they apply) changed: {"Type": ..., "Info": {shared configuration}}.

#include "rest_api/Notify.h"
#include "rest_api/ServerSharedConfig.h"

namespace RestApi
{
struct ServerSharedConfigChangedNotify : Notify
{
    ServerSharedConfigChangedNotify();

    // "Info" always ({} when no policy group is set).
    void ToJson(JSON::Value& value) const override;
    // "Info" is read only when it is an object; otherwise the configuration
    // keeps its defaults (no group set).
    bool FromJson(const JSON::Value& value) override;

    ServerSharedConfig config;

    static const RecordFields& Fields();
};
} // namespace RestApi
