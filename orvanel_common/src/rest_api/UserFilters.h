#pragma once
// The user's filters of the user interface: which automation devices the
// automation views show.

#include <optional>
#include <string>
#include <vector>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct UserFilters
{
    // Device ids.
    std::optional<std::vector<std::wstring>> automationDevicesFilter;

    // Present, the list is set and read from the array of texts (ending at
    // the first element that is not a text; a member that is not an array
    // gives an empty list); missing, unset. Throws JSON::Exception ("access
    // object{} item for non-object object") when `value` is not an object.
    // Returns true.
    bool FromJson(const JSON::Value& value);
    // The list when set; a record without it is written as {}.
    void ToJson(JSON::Value& value) const;

    bool operator==(const UserFilters& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
