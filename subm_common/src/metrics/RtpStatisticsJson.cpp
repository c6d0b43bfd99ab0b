#include "metrics/RtpStatisticsJson.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "json/JsonMembers.h"

namespace RestApi::detail
{
metrics::ValidationState ReadValidation(const JSON::Value& object, std::wstring_view key)
{
    return static_cast<metrics::ValidationState>(
        metrics::ValidationStateFromText(JSON::GetWStringOr(object, key, L"Ok")));
}

const JSON::Value& MemberOrEmptyObject(const JSON::Value& object, std::wstring_view key)
{
    static const JSON::Object kEmpty;
    const JSON::Value* member = object.FindItem(key);
    return member != nullptr ? *member : kEmpty;
}

void ReadDurationStatList(const JSON::Value& object, std::wstring_view key,
                          std::vector<metrics::ClientMetric::DurationStat>& out)
{
    out.clear();
    const JSON::Value* array = object.FindItem(key);
    if (array == nullptr)
        return;
    try
    {
        const std::size_t n = array->GetArraySize();
        for (std::size_t i = 0; i < n; ++i)
        {
            metrics::ClientMetric::DurationStat element;
            element.FromJson(array->GetElement(i));
            out.push_back(element);
        }
    }
    catch (const std::exception&)
    {
        // A bad element ends this list only; the record read goes on.
    }
}

bool BitrateEqual(float a, float b)
{
    return std::fabs(a - b) < std::numeric_limits<float>::epsilon();
}
} // namespace RestApi::detail
