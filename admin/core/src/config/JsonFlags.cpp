/*
 * Reads a flag so that a missing or unusable member stays distinct from one that is off, which
 * lets callers supply their own default with value_or.
 */
#include "config/JsonFlags.h"

#include "json/JsonValue.h"

namespace OrvAdmin::detail
{
std::optional<bool> ReadFlag(const JSON::Value& object, std::wstring_view key)
{
    if (object.GetType() != JSON::Value::kObject)
        return std::nullopt;
    const JSON::Value* member = object.FindItem(key);
    if (member == nullptr)
        return std::nullopt;
    switch (member->GetType())
    {
    case JSON::Value::kInteger:
    case JSON::Value::kDouble:
        return member->GetBool();
    case JSON::Value::kLiteral:
    {
        // GetBool reads null as false; null is no flag.
        JSON::Value off;
        off.SetBool(false);
        if (*member == off)
            return false;
        // False has already been returned, so a literal that does not read as true here is null.
        if (member->GetBool())
            return true;
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}
} // namespace OrvAdmin::detail
