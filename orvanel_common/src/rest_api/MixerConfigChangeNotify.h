#pragma once
// The server's mixer settings changed: {"Type": ..., "Info": {mixer settings}}.

#include "rest_api/MixerConfig.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct MixerConfigChangeNotify : Notify
{
    MixerConfigChangeNotify();

    void ToJson(JSON::Value& value) const override;
    // A missing "Info" reads as settings with nothing set.
    bool FromJson(const JSON::Value& value) override;

    MixerConfig config;

    static const RecordFields& Fields();
};
} // namespace RestApi
