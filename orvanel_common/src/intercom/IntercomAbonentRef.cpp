#include "intercom/IntercomAbonentRef.h"

#include "core/EnumStringMap.h"
#include "records/RecordFields.h"

namespace OrvanelCommon
{
namespace
{
const EnumStringAliasMap<AbonentType>& AbonentTypeTexts()
{
    static const EnumStringAliasMap<AbonentType> table{
        {AbonentType::Abonent, {L"Abonent", L"GatewayChannel"}},
        {AbonentType::Group, {L"Group"}},
    };
    return table;
}
} // namespace

const std::wstring& AbonentTypeToStr(AbonentType type)
{
    return AbonentTypeTexts().ToStr(type);
}

std::optional<AbonentType> AbonentTypeFromStr(std::wstring_view text)
{
    return AbonentTypeTexts().FindEnum(text);
}

void IntercomAbonentRef::Clear()
{
    Type = AbonentType::Abonent;
    Id.clear();
}

const RestApi::RecordFields& IntercomAbonentRef::Fields()
{
    using namespace RestApi;
    using F = FieldsOf<IntercomAbonentRef>;
    static constexpr FieldDesc kFields[] = {
        F::Enum<&IntercomAbonentRef::Type, EnumTexts<&AbonentTypeToStr, &AbonentTypeFromStr>>(L"Type",
                                                                                             AbonentType::Abonent),
        F::Field<&IntercomAbonentRef::Id>(L"Id"),
    };
    static constexpr RecordFields kRecord(kFields, WriteStart::Replace);
    return kRecord;
}

bool IntercomAbonentRef::FromJson(const JSON::Value& value)
{
    return RestApi::ReadRecord(*this, value);
}

void IntercomAbonentRef::ToJson(JSON::Value& value) const
{
    RestApi::WriteRecord(*this, value);
}

bool IntercomAbonentRef::operator==(const IntercomAbonentRef& other) const
{
    return RestApi::RecordsEqual(*this, other);
}
} // namespace OrvanelCommon
