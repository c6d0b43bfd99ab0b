#include "rest_api/StretchBufferParams.h"

#include "records/RecordFields.h"

namespace Orvanel::Core
{
const RestApi::RecordFields& StretchBufferParams::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<StretchBufferParams>;
    using TypeTexts = EnumTableTexts<&StretchBufferTypeNames>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&StretchBufferParams::type, TypeTexts>(L"Type", StretchBufferType::Default),
        F::Field<&StretchBufferParams::args>(L"Args"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool StretchBufferParams::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void StretchBufferParams::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool StretchBufferParams::operator==(const StretchBufferParams& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace Orvanel::Core
