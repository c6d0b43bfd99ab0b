#pragma once
// The body of a device replacement: the device whose place another takes.
// Written only.

#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct ReplaceDeviceRequest
{
    std::wstring deviceIdToReplace;
    std::wstring substituteDeviceId;

    // Both ids always, as held.
    void ToJson(JSON::Value& value) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
