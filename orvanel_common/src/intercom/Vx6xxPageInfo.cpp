#include "intercom/Vx6xxPageInfo.h"

#include "json/JsonMembers.h"

namespace OrvanelCommon
{
void Vx6xxPageInfo::ToJson(JSON::Value& value) const
{
    value.Item(L"Number").SetUInt32(Number);
    value.Item(L"Name").SetString(Name);
}

bool Vx6xxPageInfo::FromJson(const JSON::Value& value)
{
    // The panels number their pages from 0 and send them as signed numbers;
    // a negative number keeps its bit pattern.
    Number = static_cast<std::uint32_t>(JSON::GetInt32Or(value, L"Number", 0));
    Name = JSON::GetWStringOr(value, L"Name", L"");
    return true;
}
} // namespace OrvanelCommon
