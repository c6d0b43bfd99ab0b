#pragma once
// What a peer announces it can do in its core login ("capabilities"):
// carry RTP over TCP, and the service it offers when it is a media server.

#include <optional>

#include "json/MediaServiceType.h"

namespace JSON
{
class Value;
}

namespace OrvanelCommon
{
struct LoginCapabilities
{
    std::optional<bool> RtpOverTcp;
    std::optional<MediaServiceType> ServiceType;

    // "rtp-over-tcp" and "service-type" (its text, the empty text for a value
    // without one), each only when present.
    void ToJson(JSON::Value& value) const;
    // "rtp-over-tcp": absent when missing or mistyped. "service-type": present
    // when the key holds a text, Undefined for a text without a row. Always
    // true.
    bool FromJson(const JSON::Value& value);

    bool operator==(const LoginCapabilities&) const = default;
};
} // namespace OrvanelCommon
