#include "storage/KeyStorageSelfCheck.h"

#include <string>
#include <utility>

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/OsUtils.h"
#include "core/StringConvert.h"

namespace Storage
{
KeyStorageSelfCheck::KeyStorageSelfCheck() : m_storage(CreateKeyStorage()) {}

KeyStorageSelfCheck::~KeyStorageSelfCheck() = default;

void KeyStorageSelfCheck::SetQueueThreadId(uint32_t threadId)
{
    _storageQueueThreadId.store(threadId, std::memory_order_relaxed);
}

void KeyStorageSelfCheck::SelfCheck() const
{
    const uint32_t allowed = _storageQueueThreadId.load(std::memory_order_relaxed);
    if (allowed == 0)
        return;
    const uint32_t cur_thread_id = os::GetCurrentThreadId();
    if (allowed == cur_thread_id)
        return;
    // The storage has no lock: a call from another thread is a bug of the
    // caller. It is reported and carried out, as stopping here would be worse.
    const int line = __LINE__;
    std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    if (!log)
        return;
    std::wstring text = L"ASSERT(_storageQueueThreadId == cur_thread_id) Method=Storage::KeyStorageSelfCheck::SelfCheck File='";
    text += Utf8ToWide(__FILE__);
    text += L"' Line=";
    text += std::to_wstring(line);
    log->Log(std::move(text), 0);
}

OperationGuard KeyStorageSelfCheck::StartOperation(std::shared_ptr<OperationInfo> info)
{
    SelfCheck();
    return m_storage->StartOperation(std::move(info));
}

std::shared_ptr<OperationInfo> KeyStorageSelfCheck::GetOperationInfo()
{
    SelfCheck();
    return m_storage->GetOperationInfo();
}

bool KeyStorageSelfCheck::SetOperationInfo(std::shared_ptr<OperationInfo> info)
{
    SelfCheck();
    return m_storage->SetOperationInfo(std::move(info));
}

void KeyStorageSelfCheck::ResetOperationInfo()
{
    SelfCheck();
    m_storage->ResetOperationInfo();
}

std::shared_ptr<ValueBase> KeyStorageSelfCheck::GetValue(const std::wstring& key)
{
    SelfCheck();
    return m_storage->GetValue(key);
}

bool KeyStorageSelfCheck::GetValuesByType(const std::wstring& typeName, std::vector<std::shared_ptr<ValueBase>>& out)
{
    SelfCheck();
    return m_storage->GetValuesByType(typeName, out);
}

void KeyStorageSelfCheck::SetValue(const std::wstring& key, std::shared_ptr<ValueBase> value,
                                   std::shared_ptr<OperationInfo> info)
{
    SelfCheck();
    m_storage->SetValue(key, std::move(value), std::move(info));
}

void KeyStorageSelfCheck::SetValues(KeyValuePairs pairs, std::shared_ptr<OperationInfo> info)
{
    SelfCheck();
    m_storage->SetValues(std::move(pairs), std::move(info));
}

void KeyStorageSelfCheck::LoadValue(const std::wstring& key, std::shared_ptr<ValueBase> value)
{
    SelfCheck();
    m_storage->LoadValue(key, std::move(value));
}

SubscriptionId KeyStorageSelfCheck::SubscribeKey(const std::wstring& key, SubscriberFunc func)
{
    SelfCheck();
    return m_storage->SubscribeKey(key, std::move(func));
}

SubscriptionId KeyStorageSelfCheck::SubscribeType(const std::wstring& typeName, SubscriberFunc func)
{
    SelfCheck();
    return m_storage->SubscribeType(typeName, std::move(func));
}

SubscriptionId KeyStorageSelfCheck::SubscribeAll(SubscriberFunc func)
{
    SelfCheck();
    return m_storage->SubscribeAll(std::move(func));
}

bool KeyStorageSelfCheck::Unsubscribe(SubscriptionId id)
{
    SelfCheck();
    return m_storage->Unsubscribe(id);
}

uint64_t KeyStorageSelfCheck::GetCount()
{
    SelfCheck();
    return m_storage->GetCount();
}

bool KeyStorageSelfCheck::IsEmpty()
{
    SelfCheck();
    return m_storage->IsEmpty();
}

void KeyStorageSelfCheck::Clear()
{
    SelfCheck();
    m_storage->Clear();
}

void KeyStorageSelfCheck::DeleteAllValues()
{
    SelfCheck();
    m_storage->DeleteAllValues();
}

void KeyStorageSelfCheck::ForEachValue(VisitorFunc func)
{
    SelfCheck();
    m_storage->ForEachValue(std::move(func));
}

void KeyStorageSelfCheck::ForEachValueOfType(const std::wstring& typeName, VisitorFunc func)
{
    SelfCheck();
    m_storage->ForEachValueOfType(typeName, std::move(func));
}

std::shared_ptr<KeyStorageSelfCheck> CreateKeyStorageSelfCheck()
{
    return std::make_shared<KeyStorageSelfCheck>();
}
} // namespace Storage
