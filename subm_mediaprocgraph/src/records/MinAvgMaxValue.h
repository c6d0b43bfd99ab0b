#pragma once
// A measured quantity's minimum, average and maximum (the "Thdn" and "Sn"
// results of the quality meter).

namespace JSON
{
class Value;
}

namespace RestApi
{
struct MinAvgMaxValue
{
    double ValueMin = 0.0;
    double ValueAvg = 0.0;
    double ValueMax = 0.0;

    // "ValueMin", "ValueAvg", "ValueMax" into the object `value`.
    void ToJson(JSON::Value& value) const;
    // Each field from its member; 0.0 when missing or not a number.
    void FromJson(const JSON::Value& value);

    friend bool operator==(const MinAvgMaxValue&, const MinAvgMaxValue&) = default;
};
} // namespace RestApi
