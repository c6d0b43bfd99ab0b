#include "intercom/Vx6xxPageInfo.h"

#include "json/JsonMembers.h"
#include "records/RecordFields.h"

namespace OrvanelCommon
{
namespace
{
// The panels number their pages from 0 and send them as signed numbers. A
// negative number is no page: it reads as 0, as one that does not fit does
// (kept as its bit pattern it would be a page beyond any panel's, and
// written back it would no longer fit the signed number it is read as).
bool ReadNumber(const JSON::Value& value, Vx6xxPageInfo& page)
{
    const std::int32_t number = JSON::GetInt32Or(value, L"Number", 0);
    page.Number = number >= 0 ? static_cast<std::uint32_t>(number) : 0u;
    return true;
}
} // namespace

const RestApi::RecordFields& Vx6xxPageInfo::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<Vx6xxPageInfo>;
    static constexpr FieldDesc kFields[] = {
        F::Custom<&Vx6xxPageInfo::Number, &ReadNumber, nullptr>(L"Number"),
        F::Field<&Vx6xxPageInfo::Name>(L"Name"),
    };
    static constexpr RecordFields kRecord(kFields);
    return kRecord;
}

bool Vx6xxPageInfo::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void Vx6xxPageInfo::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool Vx6xxPageInfo::operator==(const Vx6xxPageInfo& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
