#pragma once
// The session's own data changed: {"Type": ..., "Info": {"PflPars": {...}}},
// where "PflPars" (the administrator's pre-fade listen) may be left out.

#include <optional>

#include "rest_api/Notify.h"
#include "rest_api/PflParams.h"

namespace RestApi
{
struct SessionDataNotify : Notify
{
    SessionDataNotify();

    void ToJson(JSON::Value& value) const override;
    // "PflPars" is looked up inside "Info" (a missing "Info" reads as {}):
    // read when present, left unset otherwise. An "Info" that is not an
    // object throws JSON::Exception.
    bool FromJson(const JSON::Value& value) override;

    std::optional<PflParams> pflParams;

    static const RecordFields& Fields();
};
} // namespace RestApi
