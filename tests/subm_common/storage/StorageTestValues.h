#pragma once
// Value types registered for the storage tests (their own type names, so they
// never meet the application's types).

#include <cstdint>
#include <memory>
#include <string>

#include "storage/StorageValue.h"
#include "json/JsonValue.h"

namespace storagetest
{
// Payload with a JSON form {"level": int, "name": string}; both required.
struct Config
{
    std::wstring name;
    int32_t level = 0;
};
void WriteJson(const Config& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, Config& payload);

// Payload written as a plain string.
struct Connection
{
    std::wstring address;
};
void WriteJson(const Connection& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, Connection& payload);

// Payload whose writer leaves the node undefined.
struct Broken
{
};
void WriteJson(const Broken& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, Broken& payload);

extern const wchar_t* const ConfigTypeId;
extern const wchar_t* const ConnectionTypeId;
extern const wchar_t* const BrokenTypeId;

using ConfigValue = Storage::Value<Config, &ConfigTypeId, 1>;
using ConnectionValue = Storage::Value<Connection, &ConnectionTypeId, 1>;
using BrokenValue = Storage::Value<Broken, &BrokenTypeId, 1>;

inline std::shared_ptr<ConfigValue> MakeConfig(const std::wstring& name, int32_t level = 0)
{
    return std::make_shared<ConfigValue>(Config{name, level});
}

inline std::shared_ptr<ConnectionValue> MakeConnection(const std::wstring& address)
{
    return std::make_shared<ConnectionValue>(Connection{address});
}
} // namespace storagetest
