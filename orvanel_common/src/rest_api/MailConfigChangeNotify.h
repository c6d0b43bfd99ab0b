#pragma once
// The mail configuration changed: {"Type": ..., "MailConfig": {"MailServers": [...],
// "DefaultSrvId": ...}}.

#include "rest_api/MailConfigData.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct MailConfigChangeNotify : Notify
{
    MailConfigChangeNotify();

    void ToJson(JSON::Value& value) const override;
    // A missing "MailConfig" reads as a configuration with nothing set.
    bool FromJson(const JSON::Value& value) override;

    MailConfigData config;

    static const RecordFields& Fields();
};
} // namespace RestApi
