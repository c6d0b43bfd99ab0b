#include "json/MsgMembers.h"

#include <cmath>

namespace Network::Orvanel::detail
{
std::optional<float> GetOptionalFloat(const JSON::Value& object, std::wstring_view key)
{
    if (object.GetType() != JSON::Value::kObject)
        return std::nullopt;
    const JSON::Value* member = object.FindItem(key);
    if (member == nullptr || (member->GetType() != JSON::Value::kInteger && member->GetType() != JSON::Value::kDouble))
        return std::nullopt;
    const float gain = member->GetFloat();
    if (!std::isfinite(gain))
        return std::nullopt;
    return gain;
}
} // namespace Network::Orvanel::detail
