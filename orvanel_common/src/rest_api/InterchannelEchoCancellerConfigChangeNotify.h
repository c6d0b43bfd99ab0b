#pragma once
// The interchannel echo cancellers changed: {"Type": ..., "Info":
// {"EchoCancellerItems": [item, ...]}}.

#include "rest_api/EchoCancellerItem.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct InterchannelEchoCancellerConfigChangeNotify : Notify
{
    InterchannelEchoCancellerConfigChangeNotify();

    void ToJson(JSON::Value& value) const override;
    // A missing "Info" reads as an empty list.
    bool FromJson(const JSON::Value& value) override;

    InterchannelEchoCancellerConfig config;

    static const RecordFields& Fields();
};
} // namespace RestApi
