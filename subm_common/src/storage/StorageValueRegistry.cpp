#include "storage/StorageValueRegistry.h"

#include <exception>
#include <map>

#include "json/JsonText.h"

namespace Storage
{
namespace
{
using Registry = std::map<std::wstring, ValueFactory, std::less<>>;

// Created on the first registration and deliberately never destroyed: the
// exit-time unregistrations of other units run in an order we do not control
// and must never meet a destroyed map.
Registry*& RegistryPtr()
{
    static Registry* registry = nullptr;
    return registry;
}

std::wstring ReadStringMember(const JSON::Value& record, const wchar_t* name)
{
    if (record.GetType() != JSON::Value::kObject)
        return {};
    const JSON::Value* member = record.FindItem(name);
    if (member == nullptr || member->GetType() != JSON::Value::kString)
        return {};
    return member->GetString();
}
} // namespace

void RegisterValueType(const wchar_t* typeName, ValueFactory factory)
{
    Registry*& registry = RegistryPtr();
    if (registry == nullptr)
        registry = new Registry();
    (*registry)[typeName] = factory;
}

void UnregisterValueType(const wchar_t* typeName)
{
    Registry* registry = RegistryPtr();
    if (registry == nullptr)
        return;
    auto it = registry->find(std::wstring_view(typeName));
    if (it != registry->end())
        registry->erase(it);
}

std::unique_ptr<ValueBase> CreateValue(const std::wstring& typeName)
{
    const Registry* registry = RegistryPtr();
    if (registry == nullptr)
        return nullptr;
    auto it = registry->find(typeName);
    if (it == registry->end() || it->second == nullptr)
        return nullptr;
    return std::unique_ptr<ValueBase>(it->second());
}

std::unique_ptr<ValueBase> ValueFromJson(const JSON::Value& record, std::wstring* key)
{
    const std::wstring typeName = ReadStringMember(record, L"type");
    if (typeName.empty())
        return nullptr;
    std::unique_ptr<ValueBase> value = CreateValue(typeName);
    if (!value || !value->ReadRecord(record))
        return nullptr;
    if (key != nullptr)
        *key = ReadStringMember(record, L"key");
    return value;
}

std::unique_ptr<ValueBase> ValueFromJsonText(std::string_view utf8Text, std::wstring* key)
{
    JSON::Value record;
    try
    {
        if (!JSON::ParseUtf8Text(utf8Text, record))
            return nullptr;
    }
    catch (const std::exception&)
    {
        return nullptr;
    }
    return ValueFromJson(record, key);
}
} // namespace Storage
