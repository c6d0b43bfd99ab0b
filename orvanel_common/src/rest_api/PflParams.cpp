/*
 * Converts the pre-fade listen settings to and from JSON and compares them, with the type
 * travelling as text through a pair of conversion functions.
 */
#include "rest_api/PflParams.h"

#include "records/RecordFields.h"

namespace RestApi
{
namespace
{
using PflTypeTexts = EnumTexts<&OrvanelCommon::PflTypeToStr, &OrvanelCommon::StrToPflType>;
} // namespace

const RecordFields& PflParams::Fields()
{
    using F = FieldsOf<PflParams>;
    static constexpr FieldDesc kFields[] = {
        F::Field<&PflParams::AbonentId>(L"AbonentId"),
        F::Enum<&PflParams::PflType, PflTypeTexts>(L"PflType", OrvanelCommon::PflType::Off),
    };
    // Replace drops what the target held before, so keys of an earlier write do not remain beside
    // these two.
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool PflParams::FromJson(const JSON::Value& value)
{
    return ReadRecord(*this, value);
}

void PflParams::ToJson(JSON::Value& value) const
{
    WriteRecord(*this, value);
}

bool PflParams::operator==(const PflParams& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
