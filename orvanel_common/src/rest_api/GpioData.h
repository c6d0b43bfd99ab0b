#pragma once
// One general-purpose input (GPI) or output (GPO) of a device, as the server
// reports it in a device's "GPI"/"GPO" lists and in the GPI and GPO
// notifications, with the level a user may force on it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace JSON
{
class Value;
}

namespace OrvanelCommon
{
// The level a user forced on an input or output ("UserValue").
enum class UserValue : std::int32_t
{
    Undefined = -1,
    False = 0,
    True = 1,
};

// "Undefined", "False", "True"; the empty text for a value without a row.
const std::wstring& UserValueToStr(UserValue value);
// The value of a text (exact, case-sensitive); False for a text without a row.
UserValue StrToUserValue(std::wstring_view text);
} // namespace OrvanelCommon

namespace RestApi
{
struct RecordFields;

struct GPIData
{
    // Number of the input or output on the device. Held wide, but only an
    // unsigned 32-bit number is read.
    std::uint64_t index = 0;
    std::optional<std::wstring> name;
    // Current level.
    std::optional<bool> value;
    // Level forced by the user; unset when nothing is forced.
    std::optional<OrvanelCommon::UserValue> userValue;

    // Lenient: "Index" is an unsigned 32-bit integer or 0; "Name" and "Value"
    // are set when readable. "UserValue": an empty, missing or non-text value
    // leaves it unset, a known text gives its value and any other text False.
    // A value that is not an object reads as all defaults. Returns true.
    bool FromJson(const JSON::Value& json);
    // "Index" always (as a 64-bit integer), the other members when set; a
    // user value without a text is written as the empty text.
    void ToJson(JSON::Value& json) const;

    bool operator==(const GPIData& other) const;

    static const RecordFields& Fields();
};

// An output has exactly the members, reader and writer of an input; the
// separate type keeps the two lists apart.
struct GPOData : GPIData
{
};
} // namespace RestApi
