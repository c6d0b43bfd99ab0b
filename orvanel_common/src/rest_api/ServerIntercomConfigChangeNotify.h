#pragma once
// The server's intercom settings changed: {"Type": ..., "Info": {intercom settings}}.

#include "rest_api/Notify.h"
#include "rest_api/ServerIntercomConfig.h"

namespace RestApi
{
struct ServerIntercomConfigChangeNotify : Notify
{
    ServerIntercomConfigChangeNotify();

    void ToJson(JSON::Value& value) const override;
    // A missing "Info" reads as settings with nothing set.
    bool FromJson(const JSON::Value& value) override;

    ServerIntercomConfig config;

    static const RecordFields& Fields();
};
} // namespace RestApi
