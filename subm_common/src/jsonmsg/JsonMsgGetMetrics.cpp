#include "jsonmsg/JsonMsgGetMetrics.h"

namespace Network
{
JsonMsgGetMetrics::JsonMsgGetMetrics() : JsonMsg(kMsgName) {}

JsonMsgGetMetrics::~JsonMsgGetMetrics() = default;

ErrInfo JsonMsgGetMetrics::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    return err;
}

ErrInfo JsonMsgGetMetrics::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    return err;
}
} // namespace Network
