#pragma once
// "get_metrics": asks the peer for a "metrics" snapshot. It has no keys
// beyond the base ones.

#include "jsonmsg/JsonMsg.h"

namespace Network
{
class JsonMsgGetMetrics : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"get_metrics";

    JsonMsgGetMetrics();
    ~JsonMsgGetMetrics() override;

    JsonMsgGetMetrics(const JsonMsgGetMetrics&) = default;
    JsonMsgGetMetrics& operator=(const JsonMsgGetMetrics&) = default;
    JsonMsgGetMetrics(JsonMsgGetMetrics&&) noexcept = default;
    JsonMsgGetMetrics& operator=(JsonMsgGetMetrics&&) noexcept = default;

    ErrInfo Serialize(JSON::Value& value) const override;
    ErrInfo Deserialize(const JSON::Value& value) override;
};
} // namespace Network
