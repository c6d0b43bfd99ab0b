/*
 * Reads and writes single JSON members for the connection messages, and builds the numbered
 * per-channel keys. Reading goes through Member, directly or by way of the JSON library's typed
 * getters, and yields an empty optional rather than an error for a missing or mistyped key.
 * ReadChannelCount is the one reader here that can fail, because its result decides how long the
 * caller's channel lists become. The SetOptional overloads are the writing side and leave the
 * object untouched for an empty value.
 */
#include "json/CoreMsgMembers.h"

#include <cmath>

#include "core/FormatWString.h"
#include "json/JsonMembers.h"

namespace Network::Orvanel::Core
{
namespace
{
// The member under `key`, or null when the key is missing or `object` is no
// object.
const JSON::Value* Member(const JSON::Value& object, std::wstring_view key)
{
    return object.GetType() == JSON::Value::kObject ? object.FindItem(key) : nullptr;
}
} // namespace

// Writers and readers of channel lists both build their keys here, so a change of format changes
// both directions at once. The number has no padding: "gain-in-" with 0 gives "gain-in-0".
std::wstring ChannelKey(std::wstring_view prefix, std::size_t channel)
{
    std::wstring key(prefix);
    key += std::to_wstring(channel);
    return key;
}

bool ReadChannelCount(const JSON::Value& object, std::size_t& count, std::wstring& error)
{
    count = 0;
    const JSON::Value* member = Member(object, L"max-chans");
    // A missing count or one of another type, such as the text "8", is no error: the caller goes
    // on with 0 channels and empty lists.
    if (member == nullptr || member->GetType() != JSON::Value::kInteger)
        return true;
    const std::int64_t announced = member->GetInt64();
    // The range is tested on the signed 64-bit value, before the cast: -1 turned into std::size_t
    // would be a huge list size. 1024 passes, 1025 is refused.
    if (announced < 0 || announced > kMaxChannelCount)
    {
        error = FormatWString(L"'max-chans' %lld is outside 0 to %d", static_cast<long long>(announced),
                              static_cast<int>(kMaxChannelCount));
        return false;
    }
    count = static_cast<std::size_t>(announced);
    return true;
}

std::optional<float> OptionalFloat(const JSON::Value& object, std::wstring_view key)
{
    const JSON::Value* member = Member(object, key);
    if (member == nullptr)
        return std::nullopt;
    // Booleans and texts are not converted to numbers; they count as absent.
    const int type = member->GetType();
    if (type != JSON::Value::kInteger && type != JSON::Value::kDouble)
        return std::nullopt;
    // A number beyond the float range would have no JSON text when the
    // message is written again: it counts as the wrong type.
    const float number = member->GetFloat();
    if (!std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<bool> OptionalBool(const JSON::Value& object, std::wstring_view key)
{
    return JSON::GetOptional<bool>(object, key);
}

std::optional<std::uint32_t> OptionalUInt32(const JSON::Value& object, std::wstring_view key)
{
    return JSON::GetOptional<std::uint32_t>(object, key);
}

std::optional<std::uint64_t> OptionalUInt64(const JSON::Value& object, std::wstring_view key)
{
    return JSON::Value::GetOptionalUInt64(object, key);
}

std::optional<std::wstring> OptionalText(const JSON::Value& object, std::wstring_view key)
{
    return JSON::GetOptional<std::wstring>(object, key);
}

void SetOptional(JSON::Value& object, std::wstring_view key, const std::optional<float>& value)
{
    if (value)
        object.Item(key).SetDouble(static_cast<double>(*value));
}

void SetOptional(JSON::Value& object, std::wstring_view key, const std::optional<bool>& value)
{
    // Tests whether a value is held, not what it is: a held false is written as false, and only an
    // empty optional leaves the key out.
    if (value)
        object.Item(key).SetBool(*value);
}

void SetOptional(JSON::Value& object, std::wstring_view key, const std::optional<std::uint32_t>& value)
{
    if (value)
        object.Item(key).SetUInt32(*value);
}

// The largest value, 18446744073709551615, is written as -1.
void SetOptional(JSON::Value& object, std::wstring_view key, const std::optional<std::uint64_t>& value)
{
    // A 64-bit value travels as its bit pattern; the reader takes it back as
    // such.
    if (value)
        object.Item(key).SetInt64(static_cast<std::int64_t>(*value));
}

void SetOptional(JSON::Value& object, std::wstring_view key, const std::optional<std::wstring>& value)
{
    if (value)
        object.Item(key).SetString(*value);
}
} // namespace Network::Orvanel::Core
