#include "storage/StorageTestValues.h"

#include "storage/StorageValueRegistry.h"

namespace storagetest
{
const wchar_t* const ConfigTypeId = L"StorageTestConfig";
const wchar_t* const ConnectionTypeId = L"StorageTestConnection";
const wchar_t* const BrokenTypeId = L"StorageTestBroken";

void WriteJson(const Config& payload, JSON::Value& json)
{
    json.MakeObject();
    json.Item(L"name").SetString(payload.name);
    json.Item(L"level").SetInt32(payload.level);
}

bool ReadJson(const JSON::Value& json, Config& payload)
{
    // The throwing accessors on purpose: a wrong JSON kind must come back as
    // a failed read, not as an exception.
    const JSON::Value* name = json.FindItem(L"name");
    if (name == nullptr)
        return false;
    payload.name = name->GetString();
    payload.level = json.GetItem(L"level").GetInt32();
    return true;
}

void WriteJson(const Connection& payload, JSON::Value& json)
{
    json.SetString(payload.address);
}

bool ReadJson(const JSON::Value& json, Connection& payload)
{
    if (json.GetType() != JSON::Value::kString)
        return false;
    payload.address = json.GetString();
    return true;
}

void WriteJson(const Broken&, JSON::Value&) {}

bool ReadJson(const JSON::Value&, Broken&)
{
    return true;
}

namespace
{
Storage::ValueTypeRegistration<ConfigValue> s_config;
Storage::ValueTypeRegistration<ConnectionValue> s_connection;
Storage::ValueTypeRegistration<BrokenValue> s_broken;
} // namespace
} // namespace storagetest
