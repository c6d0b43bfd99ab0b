#pragma once
// An abonent's settings changed: {"Type": ..., "Info": {abonent}}.

#include "rest_api/Abonent.h"
#include "rest_api/Notify.h"

namespace RestApi
{
struct AbonentNotify : Notify
{
    AbonentNotify();

    void ToJson(JSON::Value& value) const override;
    // A missing "Info" reads as an abonent with all reading defaults.
    bool FromJson(const JSON::Value& value) override;

    Abonent abonent;

    static const RecordFields& Fields();
};
} // namespace RestApi
