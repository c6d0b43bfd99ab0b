#pragma once
// "metrics": a snapshot of metric families sent over a JSON link, stamped
// with the sender's wall clock.

#include <cstdint>
#include <vector>

#include "metrics/MetricFamily.h"
#include "jsonmsg/JsonMsg.h"

namespace Network
{
class JsonMsgMetrics : public JsonMsg
{
public:
    static constexpr const wchar_t* kMsgName = L"metrics";

    // ClientTime is taken now: microseconds since 1970-01-01 UTC.
    JsonMsgMetrics();
    ~JsonMsgMetrics() override;

    JsonMsgMetrics(const JsonMsgMetrics&) = default;
    JsonMsgMetrics& operator=(const JsonMsgMetrics&) = default;
    JsonMsgMetrics(JsonMsgMetrics&&) noexcept = default;
    JsonMsgMetrics& operator=(JsonMsgMetrics&&) noexcept = default;

    // The base keys, then "ClientTime" and "Metrics" (an array, one element
    // per family in vector order; empty without families).
    ErrInfo Serialize(JSON::Value& value) const override;
    // "ClientTime" is optional (0 when missing or not an integer). "Metrics"
    // is required: its absence raises JSON::Exception. When it is not an
    // array or a family fails to read, the error "JsonMsgMetrics::Deserialize
    // - can't deserialize metrics" comes back and the families read up to and
    // including the failed one stay.
    ErrInfo Deserialize(const JSON::Value& value) override;

    std::int64_t GetClientTime() const { return m_clientTime; }
    void SetClientTime(std::int64_t time) { m_clientTime = time; }
    const std::vector<metrics::MetricFamily>& GetMetrics() const { return m_metrics; }
    std::vector<metrics::MetricFamily>& GetMetrics() { return m_metrics; }
    void SetMetrics(std::vector<metrics::MetricFamily> families) { m_metrics = std::move(families); }

private:
    std::int64_t m_clientTime;
    std::vector<metrics::MetricFamily> m_metrics;
};
} // namespace Network
