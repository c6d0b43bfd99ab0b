#pragma once
// Optional enumeration members of the device sections, read and written
// through the enumeration's own text functions (XToStr / XFromStr) rather
// than through a table object.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "rest_api/RestJson.h"
#include "json/JsonValue.h"

namespace RestApi
{
// Unset when the member is missing or not a text; a text without a row gives
// `unknown` (unset unless the member says otherwise).
template <class E>
std::optional<E> ReadOptEnumText(const JSON::Value& object, std::wstring_view key,
                                 std::optional<E> (*fromStr)(std::wstring_view),
                                 std::type_identity_t<std::optional<E>> unknown = std::nullopt)
{
    const std::optional<std::wstring> text = ReadOptText(object, key);
    if (!text.has_value())
        return std::nullopt;
    const std::optional<E> value = fromStr(*text);
    return value.has_value() ? value : unknown;
}

// Written when set, as the value's text (the empty text for a value without
// a row).
template <class E>
void WriteOptEnumText(JSON::Value& object, std::wstring_view key, const std::optional<E>& value,
                      const std::wstring& (*toStr)(E))
{
    if (value.has_value())
        WriteText(object, key, toStr(*value));
}
} // namespace RestApi
