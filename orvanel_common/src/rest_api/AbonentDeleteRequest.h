#pragma once
// The body of the request that removes an abonent from its device.

#include <string>

namespace JSON
{
class Value;
}

namespace RestApi
{
struct RecordFields;

struct AbonentDeleteRequest
{
    std::wstring Id;
    std::wstring DeviceId;

    // "Id" and "DeviceId" always.
    void ToJson(JSON::Value& value) const;

    static const RecordFields& Fields();
};
} // namespace RestApi
