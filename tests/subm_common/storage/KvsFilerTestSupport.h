#pragma once
// Shared pieces of the filer, import and operation-log tests: value types of
// their own, a storage that serialises its calls (as the brain's proxy does
// for the writer thread) and file helpers.

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "storage/IKeyStorage.h"
#include "storage/KeyStorage.h"
#include "storage/StorageValue.h"
#include "json/JsonValue.h"

namespace kvsfilertest
{
// {"text": string}, required.
struct Text
{
    std::wstring text;
};
void WriteJson(const Text& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, Text& payload);

// A payload whose writer leaves its node undefined: it has no JSON text.
struct Unwritable
{
};
void WriteJson(const Unwritable& payload, JSON::Value& json);
bool ReadJson(const JSON::Value& json, Unwritable& payload);

extern const wchar_t* const TextTypeId;     // "KvsFilerText"
extern const wchar_t* const OtherTypeId;    // "KvsFilerOther"
extern const wchar_t* const VolatileTypeId; // "KvsFilerVolatile", not persistent

using TextValue = Storage::Value<Text, &TextTypeId, 1>;
using OtherValue = Storage::Value<Text, &OtherTypeId, 1>;
using VolatileValue = Storage::Value<Text, &VolatileTypeId, 0>;
using UnwritableValue = Storage::Value<Unwritable, &TextTypeId, 1>; // same type name as TextValue

inline std::shared_ptr<TextValue> MakeText(const std::wstring& text)
{
    return std::make_shared<TextValue>(Text{text});
}

// The text of a stored TextValue, or "<none>".
std::wstring StoredText(Storage::IKeyStorage& storage, const std::wstring& key);

// A key storage whose every call runs under one (recursive) lock, so that the
// test thread and the filer's writer thread may both use it.
class LockedStorage : public Storage::IKeyStorage
{
public:
    LockedStorage() : m_inner(Storage::CreateKeyStorage()) {}

    Storage::OperationGuard StartOperation(std::shared_ptr<Storage::OperationInfo> info) override;
    std::shared_ptr<Storage::OperationInfo> GetOperationInfo() override;
    bool SetOperationInfo(std::shared_ptr<Storage::OperationInfo> info) override;
    void ResetOperationInfo() override;
    std::shared_ptr<Storage::ValueBase> GetValue(const std::wstring& key) override;
    bool GetValuesByType(const std::wstring& typeName, std::vector<std::shared_ptr<Storage::ValueBase>>& out) override;
    void SetValue(const std::wstring& key, std::shared_ptr<Storage::ValueBase> value,
                  std::shared_ptr<Storage::OperationInfo> info) override;
    void SetValues(Storage::KeyValuePairs pairs, std::shared_ptr<Storage::OperationInfo> info) override;
    void LoadValue(const std::wstring& key, std::shared_ptr<Storage::ValueBase> value) override;
    Storage::SubscriptionId SubscribeKey(const std::wstring& key, Storage::SubscriberFunc func) override;
    Storage::SubscriptionId SubscribeType(const std::wstring& typeName, Storage::SubscriberFunc func) override;
    Storage::SubscriptionId SubscribeAll(Storage::SubscriberFunc func) override;
    bool Unsubscribe(Storage::SubscriptionId id) override;
    uint64_t GetCount() override;
    bool IsEmpty() override;
    void Clear() override;
    void DeleteAllValues() override;
    void ForEachValue(Storage::VisitorFunc func) override;
    void ForEachValueOfType(const std::wstring& typeName, Storage::VisitorFunc func) override;

private:
    std::recursive_mutex m_lock;
    std::shared_ptr<Storage::KeyStorage> m_inner;
};

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
} // namespace kvsfilertest
