#pragma once
// One channel measured by a device audio test: the device, the abonent
// (channel), its distortion and signal-to-noise figures, and whether the
// measurement saw network errors.

#include <string>

#include "records/MinAvgMaxValue.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

// Minimum, average and maximum of a measured figure ("ValueMin", "ValueAvg",
// "ValueMax"; 0.0 when missing or not a number): the media graph's record,
// reporting success as the record tables expect of a nested record.
struct MinAvgMax : MinAvgMaxValue
{
    bool FromJson(const JSON::Value& value)
    {
        MinAvgMaxValue::FromJson(value);
        return true;
    }
};

struct QualityMeterResult
{
    std::wstring OrvDeviceId;
    std::wstring AbonentId;
    MinAvgMax Thdn; // total harmonic distortion plus noise
    MinAvgMax Sn;
    bool NetWorkError = false;

    // Never throws: a missing or unreadable member gives an empty id, zeros
    // or false, also when `value` is not an object. Returns true.
    bool FromJson(const JSON::Value& value);
    // All five keys always.
    void ToJson(JSON::Value& value) const;

    bool operator==(const QualityMeterResult& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
