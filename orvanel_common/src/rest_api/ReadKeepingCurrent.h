#pragma once
// A hand-written table row for records whose reader starts from the values
// the record already holds: a member that is missing, or that cannot be read
// as the field's type, leaves the field as it was (instead of giving the
// table's reading default). Used as the reader of a Custom row:
//
//   constexpr wchar_t kName[] = L"ControlFieldName";
//   F::Custom<&Layout::controlFieldName, &ReadKeepingCurrent<&Layout::controlFieldName, kName>, nullptr>(kName)

#include <cstdint>
#include <string>
#include <type_traits>

#include "rest_api/RestJson.h"

namespace RestApi
{
namespace detail
{
template <class M> struct KeptMember;
template <class C, class T> struct KeptMember<T C::*>
{
    using Class = C;
    using Type = T;
};
} // namespace detail

template <auto M, const wchar_t* Key>
bool ReadKeepingCurrent(const JSON::Value& object, typename detail::KeptMember<decltype(M)>::Class& record)
{
    using T = typename detail::KeptMember<decltype(M)>::Type;
    T& field = record.*M;
    if constexpr (std::is_same_v<T, std::wstring>)
        field = ReadText(object, Key, field);
    else if constexpr (std::is_same_v<T, bool>)
        field = ReadBool(object, Key, field);
    else if constexpr (std::is_same_v<T, std::uint32_t>)
        field = ReadUInt32(object, Key, field);
    else if constexpr (std::is_same_v<T, std::int32_t>)
        field = ReadInt32(object, Key, field);
    else if constexpr (std::is_same_v<T, float>)
        field = ReadFloat(object, Key, field);
    else
    {
        static_assert(std::is_same_v<T, double>, "a text, bool, 32-bit integer, float or double field");
        field = ReadDouble(object, Key, field);
    }
    return true;
}
} // namespace RestApi
