#include "rest_api/DiagnosticFrequencyResponseTest.h"

#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace RestApi
{
namespace
{
using T = DiagnosticFrequencyResponseTest;

constexpr wchar_t kDescription[] = L"Description";
constexpr wchar_t kUpper[] = L"FrequencyResponseUpperTolerance";
constexpr wchar_t kLower[] = L"FrequencyResponseLowerTolerance";
constexpr wchar_t kRefFreq[] = L"RefSinGenFreq";
constexpr wchar_t kLow[] = L"SinGenFreqLow";
constexpr wchar_t kHigh[] = L"SinGenFreqHigh";
constexpr wchar_t kSinGendBFS[] = L"SinGendBFS";

bool IgnoreRefFreq(const JSON::Value&, T&)
{
    return true;
}

void WriteRefFreq(JSON::Value& value, const T&, WritePurpose)
{
    value.Item(kRefFreq).SetUInt32(T::kRefSinGenFreq);
}
} // namespace

const RecordFields& DiagnosticFrequencyResponseTest::Fields()
{
    using F = FieldsOf<T>;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&T::Description, &detail::ReadOrKeep<&T::Description, kDescription>, nullptr>(kDescription),
        F::Custom<&T::FrequencyResponseUpperTolerance, &detail::ReadOrKeep<&T::FrequencyResponseUpperTolerance, kUpper>,
                  nullptr>(kUpper),
        F::Custom<&T::FrequencyResponseLowerTolerance, &detail::ReadOrKeep<&T::FrequencyResponseLowerTolerance, kLower>,
                  nullptr>(kLower),
        // A constant on the wire, not a field: compared as SinGenFreqLow once more.
        F::Custom<&T::SinGenFreqLow, &IgnoreRefFreq, &WriteRefFreq>(kRefFreq),
        F::Custom<&T::SinGenFreqLow, &detail::ReadOrKeep<&T::SinGenFreqLow, kLow>, nullptr>(kLow),
        F::Custom<&T::SinGenFreqHigh, &detail::ReadOrKeep<&T::SinGenFreqHigh, kHigh>, nullptr>(kHigh),
        F::Custom<&T::SinGendBFS, &detail::ReadOrKeep<&T::SinGendBFS, kSinGendBFS>, nullptr>(kSinGendBFS),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DiagnosticFrequencyResponseTest::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DiagnosticFrequencyResponseTest::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DiagnosticFrequencyResponseTest::operator==(const DiagnosticFrequencyResponseTest& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
