#include "rest_api/DiagnosticLevelTest.h"

#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace RestApi
{
namespace
{
constexpr wchar_t kDescription[] = L"Description";
constexpr wchar_t kSinGendBFS[] = L"SinGendBFS";
constexpr wchar_t kThdN[] = L"ThdNPercentTolerance";
constexpr wchar_t kUpper[] = L"TruePeakUpperTolerance";
constexpr wchar_t kLower[] = L"TruePeakLowerTolerance";
} // namespace

const RecordFields& DiagnosticLevelTest::Fields()
{
    using F = FieldsOf<DiagnosticLevelTest>;
    using T = DiagnosticLevelTest;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&T::Description, &detail::ReadOrKeep<&T::Description, kDescription>, nullptr>(kDescription),
        F::Custom<&T::SinGendBFS, &detail::ReadOrKeep<&T::SinGendBFS, kSinGendBFS>, nullptr>(kSinGendBFS),
        F::Custom<&T::ThdNPercentTolerance, &detail::ReadOrKeep<&T::ThdNPercentTolerance, kThdN>, nullptr>(kThdN),
        F::Custom<&T::TruePeakUpperTolerance, &detail::ReadOrKeep<&T::TruePeakUpperTolerance, kUpper>, nullptr>(kUpper),
        F::Custom<&T::TruePeakLowerTolerance, &detail::ReadOrKeep<&T::TruePeakLowerTolerance, kLower>, nullptr>(kLower),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DiagnosticLevelTest::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DiagnosticLevelTest::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DiagnosticLevelTest::operator==(const DiagnosticLevelTest& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
