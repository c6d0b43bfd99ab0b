#pragma once
// Reading rules that several intercom records share and that no table row
// has: a member that keeps its value when the key is missing. Only record
// sources include this header (for their Custom rows).

#include <optional>
#include <string_view>

#include "json/JsonValue.h"

namespace OrvanelCommon::detail
{
inline const JSON::Value* FindMember(const JSON::Value& value, std::wstring_view key)
{
    return value.GetType() == JSON::Value::kObject ? value.FindItem(key) : nullptr;
}

// An enumeration read from a text member; a missing member or one that is
// not a text keeps the value. StrTo gives the value of any text.
template <auto M, const wchar_t* Key, auto StrTo, class R> bool ReadEnumOrKeep(const JSON::Value& value, R& record)
{
    const JSON::Value* member = FindMember(value, Key);
    if (member != nullptr && member->GetType() == JSON::Value::kString)
        record.*M = StrTo(member->GetStringView());
    return true;
}

// An optional record made afresh and read when the key is there; kept when
// it is missing. The nested reader's result is not used.
template <auto M, const wchar_t* Key, class R> bool ReadNewOrKeep(const JSON::Value& value, R& record)
{
    const JSON::Value* member = FindMember(value, Key);
    if (member == nullptr)
        return true;
    auto& field = record.*M;
    (void)field.emplace().FromJson(*member);
    return true;
}
// A nested record read when the key is there; kept when it is missing. The
// nested reader's result is not used.
template <auto M, const wchar_t* Key, class R> bool ReadIfPresent(const JSON::Value& value, R& record)
{
    if (const JSON::Value* member = FindMember(value, Key))
        (void)(record.*M).FromJson(*member);
    return true;
}
} // namespace OrvanelCommon::detail
