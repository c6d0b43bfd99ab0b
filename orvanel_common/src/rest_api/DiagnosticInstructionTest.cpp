#include "rest_api/DiagnosticInstructionTest.h"

#include "records/RecordFields.h"
#include "rest_api/RecordReadRules.h"

namespace RestApi
{
namespace
{
constexpr wchar_t kDescription[] = L"Description";
} // namespace

const RecordFields& DiagnosticInstructionTest::Fields()
{
    using F = FieldsOf<DiagnosticInstructionTest>;
    using T = DiagnosticInstructionTest;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&T::Description, &detail::ReadOrKeep<&T::Description, kDescription>, nullptr>(kDescription),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool DiagnosticInstructionTest::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void DiagnosticInstructionTest::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool DiagnosticInstructionTest::operator==(const DiagnosticInstructionTest& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
