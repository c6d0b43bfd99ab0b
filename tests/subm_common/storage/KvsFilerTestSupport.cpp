#include "storage/KvsFilerTestSupport.h"

#include "storage/StorageValueRegistry.h"

#include <fstream>
#include <iterator>
#include <sstream>

namespace kvsfilertest
{
const wchar_t* const TextTypeId = L"KvsFilerText";
const wchar_t* const OtherTypeId = L"KvsFilerOther";
const wchar_t* const VolatileTypeId = L"KvsFilerVolatile";

namespace
{
Storage::ValueTypeRegistration<TextValue> s_text;
Storage::ValueTypeRegistration<OtherValue> s_other;
Storage::ValueTypeRegistration<VolatileValue> s_volatile;
} // namespace

void WriteJson(const Text& payload, JSON::Value& json)
{
    json.Item(L"text").SetString(payload.text);
}

bool ReadJson(const JSON::Value& json, Text& payload)
{
    const JSON::Value* text = json.GetType() == JSON::Value::kObject ? json.FindItem(L"text") : nullptr;
    if (text == nullptr || text->GetType() != JSON::Value::kString)
        return false;
    payload.text = text->GetString();
    return true;
}

void WriteJson(const Unwritable&, JSON::Value&) {}

bool ReadJson(const JSON::Value&, Unwritable&)
{
    return true;
}

std::wstring StoredText(Storage::IKeyStorage& storage, const std::wstring& key)
{
    const auto value = storage.GetValueAs<TextValue>(key);
    return value ? value->Payload().text : std::wstring(L"<none>");
}

Storage::OperationGuard LockedStorage::StartOperation(std::shared_ptr<Storage::OperationInfo> info)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_inner->StartOperation(std::move(info));
}

std::shared_ptr<Storage::OperationInfo> LockedStorage::GetOperationInfo()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_inner->GetOperationInfo();
}

bool LockedStorage::SetOperationInfo(std::shared_ptr<Storage::OperationInfo> info)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_inner->SetOperationInfo(std::move(info));
}

void LockedStorage::ResetOperationInfo()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_inner->ResetOperationInfo();
}

std::shared_ptr<Storage::ValueBase> LockedStorage::GetValue(const std::wstring& key)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_inner->GetValue(key);
}

bool LockedStorage::GetValuesByType(const std::wstring& typeName, std::vector<std::shared_ptr<Storage::ValueBase>>& out)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_inner->GetValuesByType(typeName, out);
}

void LockedStorage::SetValue(const std::wstring& key, std::shared_ptr<Storage::ValueBase> value,
                             std::shared_ptr<Storage::OperationInfo> info)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_inner->SetValue(key, std::move(value), std::move(info));
}

void LockedStorage::SetValues(Storage::KeyValuePairs pairs, std::shared_ptr<Storage::OperationInfo> info)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_inner->SetValues(std::move(pairs), std::move(info));
}

void LockedStorage::LoadValue(const std::wstring& key, std::shared_ptr<Storage::ValueBase> value)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_inner->LoadValue(key, std::move(value));
}

Storage::SubscriptionId LockedStorage::SubscribeKey(const std::wstring& key, Storage::SubscriberFunc func)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_inner->SubscribeKey(key, std::move(func));
}

Storage::SubscriptionId LockedStorage::SubscribeType(const std::wstring& typeName, Storage::SubscriberFunc func)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_inner->SubscribeType(typeName, std::move(func));
}

Storage::SubscriptionId LockedStorage::SubscribeAll(Storage::SubscriberFunc func)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_inner->SubscribeAll(std::move(func));
}

bool LockedStorage::Unsubscribe(Storage::SubscriptionId id)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_inner->Unsubscribe(id);
}

uint64_t LockedStorage::GetCount()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_inner->GetCount();
}

bool LockedStorage::IsEmpty()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return m_inner->IsEmpty();
}

void LockedStorage::Clear()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_inner->Clear();
}

void LockedStorage::DeleteAllValues()
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_inner->DeleteAllValues();
}

void LockedStorage::ForEachValue(Storage::VisitorFunc func)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_inner->ForEachValue(std::move(func));
}

void LockedStorage::ForEachValueOfType(const std::wstring& typeName, Storage::VisitorFunc func)
{
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_inner->ForEachValueOfType(typeName, std::move(func));
}

std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
} // namespace kvsfilertest
