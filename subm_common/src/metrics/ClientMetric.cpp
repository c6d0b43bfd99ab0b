#include "metrics/ClientMetric.h"

#include <algorithm>
#include <utility>

#include "core/StringConvert.h"
#include "metrics/JsonArrayHelpers.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace metrics
{
namespace
{
std::string ReadText(const JSON::Value& object, const wchar_t* key)
{
    return WideToUtf8(JSON::GetWStringOr(object, key, L""));
}

// Writes `items` as the array member `key`, each element by its own ToJson.
template <class T> void WriteArray(JSON::Value& object, const wchar_t* key, const std::vector<T>& items)
{
    JSON::Value::SetArray<T>(object, key, items, [](JSON::Value& element, const T& item) { item.ToJson(element); });
}
} // namespace

// ---- Label ----

ClientMetric::Label::Label(std::string labelName, std::string labelValue)
    : name(std::move(labelName)), value(std::move(labelValue))
{
}

void ClientMetric::Label::ToJson(JSON::Value& object) const
{
    object.MakeObject();
    object.Item(L"Name").SetString(Utf8ToWide(name));
    object.Item(L"Value").SetString(Utf8ToWide(value));
}

bool ClientMetric::Label::FromJson(const JSON::Value& object)
{
    name = ReadText(object, L"Name");
    value = ReadText(object, L"Value");
    return !name.empty();
}

bool ClientMetric::Label::operator==(const Label& other) const
{
    return name == other.name && value == other.value;
}

bool ClientMetric::Label::operator<(const Label& other) const
{
    // std::string compares its chars as unsigned: byte-wise order.
    if (name != other.name)
        return name < other.name;
    return value < other.value;
}

// ---- Scalar kinds ----

ClientMetric::Counter::Counter() = default;

void ClientMetric::Counter::ToJson(JSON::Value& metric) const
{
    metric.MakeObject();
    metric.Item(L"Type").SetString(L"Counter");
    metric.Item(L"Value").SetInt64(value);
}

bool ClientMetric::Counter::FromJson(const JSON::Value& metric)
{
    // The full 64-bit range: counters of long runs pass 2^31, and a narrower
    // read would turn them into 0.
    value = JSON::GetInt64Or(metric, L"Value", 0);
    return true;
}

void ClientMetric::Gauge::ToJson(JSON::Value& metric) const
{
    metric.MakeObject();
    metric.Item(L"Type").SetString(L"Gauge");
    metric.Item(L"Value").SetDouble(value);
}

bool ClientMetric::Gauge::FromJson(const JSON::Value& metric)
{
    value = JSON::GetDoubleOr(metric, L"Value", 0.0);
    return true;
}

void ClientMetric::Untyped::ToJson(JSON::Value& metric) const
{
    metric.MakeObject();
    metric.Item(L"Type").SetString(L"Untyped");
    metric.Item(L"Value").SetDouble(value);
}

bool ClientMetric::Untyped::FromJson(const JSON::Value& metric)
{
    value = JSON::GetDoubleOr(metric, L"Value", 0.0);
    return true;
}

void ClientMetric::Info::ToJson(JSON::Value& metric) const
{
    metric.MakeObject();
    metric.Item(L"Type").SetString(L"Info");
    metric.Item(L"Value").SetString(Utf8ToWide(value));
}

bool ClientMetric::Info::FromJson(const JSON::Value& metric)
{
    value = ReadText(metric, L"Value");
    return true;
}

// ---- Histogram ----

void ClientMetric::Bucket::ToJson(JSON::Value& object) const
{
    object.MakeObject();
    object.Item(L"CumulativeCount").SetInt64(cumulativeCount);
    object.Item(L"UpperBound").SetDouble(upperBound);
}

bool ClientMetric::Bucket::FromJson(const JSON::Value& object)
{
    cumulativeCount = JSON::GetInt64Or(object, L"CumulativeCount", 0);
    upperBound = JSON::GetDoubleOr(object, L"UpperBound", 0.0);
    return true;
}

bool ClientMetric::Bucket::operator==(const Bucket& other) const
{
    return cumulativeCount == other.cumulativeCount && upperBound == other.upperBound;
}

void ClientMetric::Histogram::ToJson(JSON::Value& metric) const
{
    metric.MakeObject();
    metric.Item(L"Type").SetString(L"Histogram");
    JSON::Value& v = metric.Item(L"Value");
    v.MakeObject();
    v.Item(L"Count").SetInt64(count);
    v.Item(L"Sum").SetDouble(sum);
    WriteArray(v, L"Buckets", buckets);
}

bool ClientMetric::Histogram::FromJson(const JSON::Value& metric)
{
    const JSON::Value& v = metric.GetItem(L"Value");
    Histogram read;
    read.count = JSON::GetInt64Or(v, L"Count", 0);
    read.sum = JSON::GetDoubleOr(v, L"Sum", 0.0);
    if (!ReadJsonArray(v.GetItem(L"Buckets"), read.buckets))
        return false;
    *this = std::move(read);
    return true;
}

bool ClientMetric::Histogram::operator==(const Histogram& other) const
{
    return count == other.count && sum == other.sum && buckets == other.buckets;
}

// ---- Summary ----

void ClientMetric::Quantile::ToJson(JSON::Value& object) const
{
    object.MakeObject();
    object.Item(L"Q").SetDouble(quantile);
    object.Item(L"V").SetDouble(value);
}

bool ClientMetric::Quantile::FromJson(const JSON::Value& object)
{
    quantile = JSON::GetDoubleOr(object, L"Q", 0.0);
    value = JSON::GetDoubleOr(object, L"V", 0.0);
    return true;
}

bool ClientMetric::Quantile::operator==(const Quantile& other) const
{
    return quantile == other.quantile && value == other.value;
}

void ClientMetric::Summary::ToJson(JSON::Value& metric) const
{
    metric.MakeObject();
    metric.Item(L"Type").SetString(L"Summary");
    JSON::Value& v = metric.Item(L"Value");
    v.MakeObject();
    v.Item(L"Period").SetInt64(period);
    v.Item(L"Count").SetInt64(count);
    v.Item(L"Sum").SetDouble(sum);
    v.Item(L"Avg").SetDouble(avg);
    v.Item(L"Max").SetDouble(max);
    v.Item(L"Min").SetDouble(min);
    WriteArray(v, L"Quantiles", quantiles);
}

bool ClientMetric::Summary::FromJson(const JSON::Value& metric)
{
    const JSON::Value& v = metric.GetItem(L"Value");
    Summary read;
    read.count = JSON::GetInt64Or(v, L"Count", 0);
    read.sum = JSON::GetDoubleOr(v, L"Sum", 0.0);
    // Everything written is read back, so a summary passed on keeps its
    // figures.
    read.period = JSON::GetInt64Or(v, L"Period", 0);
    read.avg = JSON::GetDoubleOr(v, L"Avg", 0.0);
    read.max = JSON::GetDoubleOr(v, L"Max", 0.0);
    read.min = JSON::GetDoubleOr(v, L"Min", 0.0);
    if (!ReadJsonArray(v.GetItem(L"Quantiles"), read.quantiles))
        return false;
    *this = std::move(read);
    return true;
}

bool ClientMetric::Summary::operator==(const Summary& other) const
{
    return count == other.count && sum == other.sum && avg == other.avg && max == other.max && min == other.min &&
           period == other.period && quantiles == other.quantiles;
}

// ---- Statistics ----

void ClientMetric::DurationStat::ToJson(JSON::Value& metric) const
{
    metric.MakeObject();
    metric.Item(L"Type").SetString(L"DurationStat");
    DurationStatData<long long>::ToJson(metric.Item(L"Value"));
}

bool ClientMetric::DurationStat::FromJson(const JSON::Value& metric)
{
    return DurationStatData<long long>::FromJson(metric.GetItem(L"Value"));
}

void ClientMetric::ValueStat::ToJson(JSON::Value& metric) const
{
    metric.MakeObject();
    metric.Item(L"Type").SetString(L"ValueStat");
    ValueStatData<double>::ToJson(metric.Item(L"Value"));
}

bool ClientMetric::ValueStat::FromJson(const JSON::Value& metric)
{
    return ValueStatData<double>::FromJson(metric.GetItem(L"Value"));
}

// ---- ClientMetric ----

ClientMetric::ClientMetric(MetricValue metricValue, std::int64_t time) : value(std::move(metricValue)), timestamp(time)
{
}

std::int32_t ClientMetric::GetType() const
{
    return value.valueless_by_exception() ? -1 : static_cast<std::int32_t>(value.index());
}

void ClientMetric::ToJson(JSON::Value& object) const
{
    object.MakeObject();
    object.Item(L"VarType").SetInt32(GetType());
    object.Item(L"Timestamp").SetInt64(timestamp);
    WriteArray(object, L"Labels", labels);
    if (!value.valueless_by_exception())
        std::visit([&object](const auto& kind) { kind.ToJson(object); }, value);
}

namespace
{
template <class Kind> bool ReadKind(const JSON::Value& object, ClientMetric::MetricValue& value)
{
    // A kind that fails leaves the previous value in place.
    Kind kind;
    if (!kind.FromJson(object))
        return false;
    value = std::move(kind);
    return true;
}
} // namespace

bool ClientMetric::FromJson(const JSON::Value& object)
{
    if (!ReadJsonArray(object.GetItem(L"Labels"), labels))
        return false;
    timestamp = JSON::GetInt64Or(object, L"Timestamp", 0);
    const std::int32_t type = JSON::GetInt32Or(object, L"VarType", -1);
    switch (static_cast<MetricType>(type))
    {
    case MetricType::Counter:
        return ReadKind<Counter>(object, value);
    case MetricType::Gauge:
        return ReadKind<Gauge>(object, value);
    case MetricType::Summary:
        return ReadKind<Summary>(object, value);
    case MetricType::DurationStat:
        return ReadKind<DurationStat>(object, value);
    case MetricType::ValueStat:
        return ReadKind<ValueStat>(object, value);
    case MetricType::Histogram:
        return ReadKind<Histogram>(object, value);
    case MetricType::Info:
        return ReadKind<Info>(object, value);
    case MetricType::Untyped:
        return ReadKind<Untyped>(object, value);
    }
    return false;
}

void ClientMetric::SortLabels()
{
    std::sort(labels.begin(), labels.end());
}

bool ClientMetric::operator==(const ClientMetric& other) const
{
    return labels == other.labels && value == other.value && timestamp == other.timestamp;
}
} // namespace metrics
