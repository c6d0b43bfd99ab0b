#include "intercom/IntercomAbonentRef.h"

#include "core/EnumStringMap.h"
#include "json/JsonMembers.h"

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

void IntercomAbonentRef::ToJson(JSON::Value& value) const
{
    value.Clear();
    value.Item(L"Type").SetString(AbonentTypeToStr(Type));
    value.Item(L"Id").SetString(Id);
}

bool IntercomAbonentRef::FromJson(const JSON::Value& value)
{
    Type = AbonentTypeFromStr(JSON::GetWStringOr(value, L"Type", L"Abonent")).value_or(AbonentType::Abonent);
    Id = JSON::GetWStringOr(value, L"Id", L"");
    return true;
}
} // namespace OrvanelCommon
