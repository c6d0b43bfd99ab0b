/*
 * Converts a family snapshot to and from JSON, with names and help texts going between UTF-8 and
 * wide strings. Each metric writes and reads its own element, and reading ends by sorting the
 * labels.
 */
#include "metrics/MetricFamily.h"

#include <utility>

#include "core/StringConvert.h"
#include "metrics/JsonArrayHelpers.h"
#include "json/JsonMembers.h"
#include "json/JsonValue.h"

namespace metrics
{
MetricFamily::MetricFamily(std::int32_t familyType, std::string familyName, std::string familyHelp)
    : type(familyType), name(std::move(familyName)), help(std::move(familyHelp))
{
}

void MetricFamily::ToJson(JSON::Value& object) const
{
    object.MakeObject();
    object.Item(L"Name").SetString(Utf8ToWide(name));
    object.Item(L"Help").SetString(Utf8ToWide(help));
    object.Item(L"Type").SetInt32(type);
    JSON::Value::SetArray<ClientMetric>(
        object, L"Metrics", metrics, [](JSON::Value& element, const ClientMetric& metric) { metric.ToJson(element); });
}

bool MetricFamily::FromJson(const JSON::Value& object)
{
    name = WideToUtf8(JSON::GetWStringOr(object, L"Name", L""));
    help = WideToUtf8(JSON::GetWStringOr(object, L"Help", L""));
    type = JSON::GetInt32Or(object, L"Type", -1);
    // A stored -1 is refused just like a missing type. By now name and help are already replaced,
    // while metrics still holds its earlier contents.
    if (type == -1)
        return false;
    const bool ok = ReadJsonArray(object.GetItem(L"Metrics"), metrics);
    SortLabels();
    return ok;
}

void MetricFamily::SortLabels()
{
    for (ClientMetric& metric : metrics)
        metric.SortLabels();
}

bool MetricFamily::operator==(const MetricFamily& other) const
{
    // Metrics compare position by position, so the same ones in another order make the families
    // unequal.
    return type == other.type && name == other.name && help == other.help && metrics == other.metrics;
}
} // namespace metrics
