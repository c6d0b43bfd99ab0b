#pragma once
// Process-wide registry of storage value types by type name, and reading a
// value back from its record without knowing its type in advance.
//
// Registration happens only from static initialisers and exit-time
// destructors (one thread), so the registry has no lock; lookups may come
// from any thread afterwards.

#include <memory>
#include <string>
#include <string_view>

#include "storage/StorageValueBase.h"

namespace Storage
{
// Returns a newly allocated value of its type (default payload, type name
// set), or null when allocation fails.
using ValueFactory = ValueBase* (*)();

// Inserts `typeName`, or replaces the factory of an already registered name.
void RegisterValueType(const wchar_t* typeName, ValueFactory factory);
// Removes `typeName`; nothing happens when it is not registered.
void UnregisterValueType(const wchar_t* typeName);
// A new value of the registered type, or null (not registered, or the
// factory returned null).
std::unique_ptr<ValueBase> CreateValue(const std::wstring& typeName);

// Re-creates a value from its record; null when "type" is missing, empty,
// not registered, or the record does not read. `key`, when given, receives
// "key" (empty when missing or not a string).
std::unique_ptr<ValueBase> ValueFromJson(const JSON::Value& record, std::wstring* key = nullptr);
// The same from UTF-8 record text; null when the text is not one complete
// JSON document.
std::unique_ptr<ValueBase> ValueFromJsonText(std::string_view utf8Text, std::wstring* key = nullptr);

// Registers value class `V` (a `Storage::Value` instance) for the lifetime of
// the object; used as a static object of the unit that owns the payload:
//     static Storage::ValueTypeRegistration<AdminConfigValue> s_registration;
template <typename V>
class ValueTypeRegistration
{
public:
    ValueTypeRegistration() { RegisterValueType(V::TypeName(), &V::Create); }
    ~ValueTypeRegistration() { UnregisterValueType(V::TypeName()); }
    ValueTypeRegistration(const ValueTypeRegistration&) = delete;
    ValueTypeRegistration& operator=(const ValueTypeRegistration&) = delete;
};
} // namespace Storage
