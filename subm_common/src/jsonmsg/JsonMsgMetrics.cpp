#include "jsonmsg/JsonMsgMetrics.h"

#include <utility>

#include "metrics/JsonArrayHelpers.h"
#include "metrics/Metric.h"
#include "json/JsonValue.h"

namespace Network
{
JsonMsgMetrics::JsonMsgMetrics() : JsonMsg(kMsgName), m_clientTime(metrics::Metric::NowMicroseconds()) {}

JsonMsgMetrics::~JsonMsgMetrics() = default;

ErrInfo JsonMsgMetrics::Serialize(JSON::Value& value) const
{
    ErrInfo base = JsonMsg::Serialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    value.Item(L"ClientTime").SetInt64(m_clientTime);
    JSON::Value& families = value.Item(L"Metrics");
    families.MakeArray();
    for (std::size_t i = 0; i < m_metrics.size(); ++i)
        m_metrics[i].ToJson(families.Element(i));
    return err;
}

ErrInfo JsonMsgMetrics::Deserialize(const JSON::Value& value)
{
    ErrInfo base = JsonMsg::Deserialize(value);
    if (!base.IsOk())
        return base;
    ErrInfo err(ERR_HERE);
    m_clientTime = JSON::GetInt64Or(value, L"ClientTime", 0);
    // GetItem raises JSON::Exception for a missing "Metrics"; the message
    // creation by name contains it and drops the message.
    if (!metrics::ReadJsonArray(value.GetItem(L"Metrics"), m_metrics))
        err.SetError(std::wstring(L"JsonMsgMetrics::Deserialize - can't deserialize metrics"));
    return err;
}
} // namespace Network
