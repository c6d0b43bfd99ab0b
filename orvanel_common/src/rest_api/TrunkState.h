#pragma once
// A trunk with the link status of both its ends, as the trunk list and the
// trunk notifications carry it: {"Config": trunk data, "Status": {"X":
// status, "Y": status}}. The stored trunk configuration of the client keeps
// one too.

#include "rest_api/TrunkData.h"
#include "rest_api/TrunkStatus.h"

namespace RestApi
{
struct TrunkState
{
    // The status of this system's end (X) and of the partner's (Y).
    struct Status
    {
        TrunkStatus x;
        TrunkStatus y;

        // "X" and "Y" each read when present (kept otherwise). Never throws.
        bool FromJson(const JSON::Value& value);
        bool operator==(const Status& other) const;
        static const RecordFields& Fields();
    };

    // A new trunk: no id, 8 channels, disabled, nothing else set, every
    // link Disconnected.
    TrunkData config;
    Status status;

    // "Config" and "Status" each read when present (kept otherwise). Throws
    // JSON::Exception ("access object{} item for non-object object") when
    // `value` is not an object or "Config" is present and not an object.
    // Returns true.
    bool FromJson(const JSON::Value& value);
    // "Config" and "Status" with both ends, always.
    void ToJson(JSON::Value& value) const;

    bool operator==(const TrunkState& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
