#pragma once
// The stretch-buffer choice of an RTP receive queue as the server's
// configuration carries it ("StretchBufferParams" of each queue parameter
// set, and "StretchBufferBaseParams").

#include <string>

#include "rtp/RtpStreamParams.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;
}

namespace Orvanel::Core
{
struct StretchBufferParams
{
    StretchBufferType type = StretchBufferType::Default;
    // Arguments of the buffer, free text.
    std::wstring args;

    // "Type": a missing member, one that is not a text or a text without a
    // row gives Default; "Args": missing gives the empty text. Never throws.
    bool FromJson(const JSON::Value& value);
    // Both keys, always.
    void ToJson(JSON::Value& value) const;

    bool operator==(const StretchBufferParams& other) const;

    static const RestApi::RecordFields& Fields();
};
} // namespace Orvanel::Core
