#pragma once
// Reading rules of the REST records that no table row has: a member that
// keeps its value when its key is missing, a key that must be there, a member
// looked up directly and read only when present, and enumerations whose
// conversions take and give texts by value. Only record sources include this
// header (for their Custom rows).

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "json/JsonValue.h"
#include "records/WritePurpose.h"
#include "rest_api/RestJson.h"

namespace RestApi::detail
{
template <class M> struct MemberParts;
template <class C, class T> struct MemberParts<T C::*>
{
    using Class = C;
    using Type = T;
};

// The ReadOpt* function of RestJson.h that reads a field of type T.
template <class T> constexpr auto ReadOptOf()
{
    if constexpr (std::is_same_v<T, std::wstring>)
        return &ReadOptText;
    else if constexpr (std::is_same_v<T, bool>)
        return &ReadOptBool;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return &ReadOptInt32;
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        return &ReadOptUInt32;
    else if constexpr (std::is_same_v<T, std::uint16_t>)
        return &ReadOptUInt16;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return &ReadOptInt64;
    else if constexpr (std::is_same_v<T, std::uint64_t>)
        return &ReadOptUInt64;
    else if constexpr (std::is_same_v<T, float>)
        return &ReadOptFloat;
    else
    {
        static_assert(std::is_same_v<T, double>, "a text, bool, integer, float or double field");
        return &ReadOptDouble;
    }
}

// A scalar field of a record whose reader starts from the values it already
// holds: a missing or unreadable member keeps the field as it was (instead
// of giving a reading default). Read with the ReadOpt* function of the
// field's type unless another is named. Used as the reader of a Custom row:
//
//   constexpr wchar_t kName[] = L"ControlFieldName";
//   F::Custom<&Layout::ControlFieldName, &ReadOrKeep<&Layout::ControlFieldName, kName>, nullptr>(kName)
template <auto M, const wchar_t* Key, auto ReadOpt = ReadOptOf<typename MemberParts<decltype(M)>::Type>(),
          class R = typename MemberParts<decltype(M)>::Class>
bool ReadOrKeep(const JSON::Value& object, R& record)
{
    if (const auto value = ReadOpt(object, Key))
        record.*M = *value;
    return true;
}

// A nested record under a key that must be there: JSON::Value::GetItem throws
// JSON::Exception for a missing key ("key not found in object{} for item
// access", or "access item in empty object{}") and for a value that is not an
// object. A present member of another type reads as an empty object would.
template <auto M, const wchar_t* Key, class R> bool ReadRequired(const JSON::Value& object, R& record)
{
    (void)(record.*M).FromJson(object.GetItem(Key));
    return true;
}

// A nested record read only when its key is there; missing, it keeps its
// values. Looked up directly: a value that is not an object throws
// JSON::Exception ("access object{} item for non-object object").
template <auto M, const wchar_t* Key, class R> bool ReadIfPresentStrict(const JSON::Value& object, R& record)
{
    if (const JSON::Value* member = object.FindItem(Key))
        (void)(record.*M).FromJson(*member);
    return true;
}

// An optional nested record, present only when its key holds an object (made
// afresh, then read); otherwise unset. Looked up directly, as above.
template <auto M, const wchar_t* Key, class R> bool ReadOptObject(const JSON::Value& object, R& record)
{
    const JSON::Value* member = object.FindItem(Key);
    auto& field = record.*M;
    if (member == nullptr || member->GetType() != JSON::Value::kObject)
    {
        field.reset();
        return true;
    }
    (void)field.emplace().FromJson(*member);
    return true;
}

// An enumeration converted by functions over texts: FromText takes any text
// (a missing member or one that is not a text reads as the empty text, which
// gives the conversion's own fallback); ToText gives the written text.
template <auto M, const wchar_t* Key, auto FromText, class R> bool ReadTextEnum(const JSON::Value& object, R& record)
{
    const std::wstring* text = TextMemberOrNull(object, Key);
    record.*M = FromText(text != nullptr ? std::wstring_view(*text) : std::wstring_view());
    return true;
}

template <auto M, const wchar_t* Key, auto ToText, class R>
void WriteTextEnum(JSON::Value& object, const R& record, WritePurpose)
{
    object.Item(Key).SetString(ToText(record.*M));
}

// An optional enumeration written as its text, when set.
template <auto M, const wchar_t* Key, auto ToText, class R>
void WriteOptTextEnum(JSON::Value& object, const R& record, WritePurpose)
{
    if (const auto& value = record.*M)
        object.Item(Key).SetString(ToText(*value));
}
} // namespace RestApi::detail
