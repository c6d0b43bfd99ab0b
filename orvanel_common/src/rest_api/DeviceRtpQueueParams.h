#pragma once
// The device's own RTP receive queue ("RtpQueueParams" of a device record),
// used instead of the server's when the device says so
// ("UseOwnRtpQueueParams").

#include <cstdint>
#include <optional>
#include <string>

#include "intercom/RtpStreamWire.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct DeviceRtpQueueParams
{
    // The queue's stretch buffer. Its keys are "Type" and "Args", unlike the
    // device's own "StretchBufferType" and "StretchBufferArgs".
    struct StretchBufferParams
    {
        // A present text that names no type reads as Default.
        std::optional<OrvanelCommon::StretchBufferType> type;
        std::optional<std::wstring> args;

        // Each member from its key; a value that is not an object reads as
        // both unset. Returns true.
        bool FromJson(const JSON::Value& value);
        // Each member when set; the caller's member becomes {} when neither is.
        void ToJson(JSON::Value& value) const;

        bool operator==(const StretchBufferParams& other) const;

        static const RecordFields& Fields();
    };

    // Receive delay and its maximum, ms.
    std::optional<std::uint32_t> recvDelay;
    std::optional<std::uint32_t> recvDelayMax;
    // Set whenever its key is present.
    std::optional<StretchBufferParams> stretchBufferParams;

    // Whether any of the three members is set: a queue with none says
    // nothing and is left out of the device's JSON.
    bool HasAny() const;

    // Throws JSON::Exception when `value` is not an object. Returns true.
    bool FromJson(const JSON::Value& value);
    void ToJson(JSON::Value& value) const;

    bool operator==(const DeviceRtpQueueParams& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
