#pragma once
// Reading a stored flag the way the administrator's settings were always
// written: true, or a number other than 0, is on; false or 0 is off.

#include <optional>
#include <string_view>

namespace JSON
{
class Value;
}

namespace OrvAdmin::detail
{
// Empty when `object` has no such member or the member is neither a
// true/false literal nor a number (null, a text, an object, ...).
std::optional<bool> ReadFlag(const JSON::Value& object, std::wstring_view key);
} // namespace OrvAdmin::detail
