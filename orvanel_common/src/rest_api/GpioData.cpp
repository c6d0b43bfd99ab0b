/*
 * Converts one input or output of a device between JSON and its struct through a field table, and
 * forced levels between enum and text through a lookup table that both directions share. Reading,
 * writing and comparing go through the same field table, so a new member needs a row there to take
 * part.
 */
#include "rest_api/GpioData.h"

#include "core/EnumStringMap.h"
#include "records/RecordFields.h"
#include "rest_api/RestJson.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringMap<UserValue>& UserValueTexts()
{
    // Built once, on first use; static storage also keeps the returned reference valid.
    static const EnumStringMap<UserValue> table{
        {UserValue::Undefined, L"Undefined"},
        {UserValue::False, L"False"},
        {UserValue::True, L"True"},
    };
    return table;
}
} // namespace

const std::wstring& UserValueToStr(UserValue value)
{
    return UserValueTexts().ToStr(value);
}

UserValue StrToUserValue(std::wstring_view text)
{
    // The match is exact, so "true" in lower case gives False, not Undefined.
    return UserValueTexts().FindEnum(text).value_or(UserValue::False);
}
} // namespace OrvanelCommon

namespace RestApi
{
namespace
{
// Held wide, but only an unsigned 32-bit number is read.
bool ReadIndex(const JSON::Value& json, GPIData& data)
{
    // 4294967295 is kept, while 4294967296 does not fit and reads as 0.
    data.index = ReadUInt32(json, L"Index");
    return true;
}

using UserValueTexts = EnumTexts<&OrvanelCommon::UserValueToStr, &OrvanelCommon::StrToUserValue>;
} // namespace

const RecordFields& GPIData::Fields()
{
    using F = FieldsOf<GPIData>;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&GPIData::index, &ReadIndex, nullptr>(L"Index"),
        F::Field<&GPIData::name>(L"Name"),
        F::Field<&GPIData::value>(L"Value"),
        // The server sends an empty text when nothing is forced.
        F::Enum<&GPIData::userValue, UserValueTexts>(L"UserValue", {}, {}, kEmptyTextUnset),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool GPIData::FromJson(const JSON::Value& json)
{
    return ReadRecord(*this, json);
}

void GPIData::ToJson(JSON::Value& json) const
{
    WriteRecord(*this, json);
}

bool GPIData::operator==(const GPIData& other) const
{
    return RecordsEqual(*this, other);
}
} // namespace RestApi
