#include "json/FractionJson.h"

#include "json/JsonValue.h"

#include <limits>

namespace JSON
{
void WriteJson(const Fraction& value, JSON::Value& json)
{
    json.Clear();
    json.MakeArray();
    json.Element(std::size_t(0)).SetUInt32(value.numerator);
    json.Element(std::size_t(1)).SetUInt32(value.denominator);
}

bool ReadJson(const JSON::Value& json, Fraction& value)
{
    if (json.GetType() != JSON::Value::kArray || json.GetArraySize() != 2)
        return false;
    uint32_t parts[2];
    for (std::size_t i = 0; i < 2; ++i)
    {
        const JSON::Value& element = json.GetElement(i);
        if (element.GetType() != JSON::Value::kInteger)
            return false;
        // Outside input: a negative or too large number is refused rather
        // than wrapped or thrown.
        const int64_t number = element.GetInt64();
        if (number < 0 || number > int64_t(std::numeric_limits<uint32_t>::max()))
            return false;
        parts[i] = static_cast<uint32_t>(number);
    }
    value.numerator = parts[0];
    value.denominator = parts[1];
    return true;
}
} // namespace JSON
