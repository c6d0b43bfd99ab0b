#pragma once
// The smaller connection record of the connection create and change
// notifications: who takes part, who leads, and who made it when.

#include <string>
#include <vector>

#include "core/UnpackedValue.h"

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct ConnectionInfo
{
    std::wstring id;
    std::vector<std::wstring> abonents; // abonent ids of the members
    std::wstring masterAbonent;
    bool blocked = false;
    std::wstring userCreated;
    // Local time.
    UnpackedValue dateCreated;

    // Every key with its default (empty, false). "Abonents" ends at the
    // first element that is not a text. "DateCreated" is read as
    // "YYYY/MM/DD hh:mm:ss.mmm" (characters after it are not looked at, the
    // digits are not range-checked); a text of another form leaves the time
    // as it was, an empty or missing one gives the current local time.
    // Returns true.
    bool FromJson(const JSON::Value& value);
    // Every key; "DateCreated" in the form it is read in.
    void ToJson(JSON::Value& value) const;

    bool operator==(const ConnectionInfo& other) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
