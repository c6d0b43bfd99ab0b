#pragma once
// The roaming thresholds of a DECT unit: when it searches for, connects to
// and leaves a base station.

#include <cstdint>

#include "json/JsonValue.h"

namespace RestApi
{
struct RecordFields;
}

namespace OrvanelCommon
{
struct DectRoamingParam
{
    // Carried as JSON members of the same names, in this order.
    std::int32_t RssiThrTxPowerOn = 96;
    std::int32_t RssiForConnect = 95;
    std::int32_t RssiForTimeSlot = 35;
    std::int32_t RssiMinForSearch = 70;
    std::int32_t ThrNonSyncForSearch = 2;
    std::int32_t AcrcThrForSearch = 2;
    std::int32_t XcrcThrForSearch = 2;
    std::int32_t ZThrForSearch = 2;
    std::int32_t ThrNonSyncForReconnect = 10;
    std::int32_t AcrcThrForReconnect = 10;
    std::int32_t XcrcThrForReconnect = 10;
    std::int32_t RssiValDiffForConnect = 5;
    std::int32_t CtrlOptions = 1;
    std::int32_t CtrlOfThreshold = 0;
    std::int32_t TimeoutAfterSuccess = 5;
    std::int32_t TimeoutAfterFailure = 5;
    std::int32_t ThrUnackForSearch = 10;
    std::int32_t ThrUnackForReconnect = 10;
    // Two further words of the unit's parameter block that never travel in
    // JSON: neither written nor read.
    std::int32_t Reserved1 = 18;
    std::int32_t Reserved2 = 0;

    // Replaces `value` with an object holding all eighteen keyed members.
    void ToJson(JSON::Value& value) const;
    // Every key as a signed 32-bit integer with the default 0: a key that is
    // missing or unreadable gives 0, not the construction value. Never
    // throws. Returns true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const DectRoamingParam& other) const;

    static const RestApi::RecordFields& Fields();
};

// The radio thresholds of DECT roaming in the server's messages: the same
// keys and reading; the owner sets the values before use.
using DectRssiThresholds = DectRoamingParam;
} // namespace OrvanelCommon
