#pragma once
// One RTP receive-queue parameter set of the server's configuration: how long
// a receiver may and should delay packets, and its stretch buffer.

#include <cstdint>

#include "rest_api/StretchBufferParams.h"

namespace Orvanel::Core
{
struct RtpQueueParams
{
    std::uint32_t recvDelayMax = 30;
    std::uint32_t recvDelay = 15;
    StretchBufferParams stretchBufferParams;

    // "RecvDelayMax" and "RecvDelay": a missing or unreadable member keeps the
    // value the record holds. "StretchBufferParams": a missing member reads as
    // an empty object (Default, no arguments). Never throws.
    bool FromJson(const JSON::Value& value);
    // All three keys, always.
    void ToJson(JSON::Value& value) const;

    bool operator==(const RtpQueueParams& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace Orvanel::Core
