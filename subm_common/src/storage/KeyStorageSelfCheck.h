#pragma once
// Owns the brain's key storage and reports every call made on a thread other
// than the one allowed to use it (the brain's event thread once it runs).
// The call is carried out anyway.

#include <atomic>
#include <cstdint>
#include <memory>

#include "storage/KeyStorage.h"

namespace Storage
{
class KeyStorageSelfCheck : public IKeyStorage
{
public:
    KeyStorageSelfCheck();
    ~KeyStorageSelfCheck() override;
    KeyStorageSelfCheck(const KeyStorageSelfCheck&) = delete;
    KeyStorageSelfCheck& operator=(const KeyStorageSelfCheck&) = delete;

    // 0 switches the check off. Set by the brain when its event thread starts
    // and stops.
    void SetQueueThreadId(uint32_t threadId);

    OperationGuard StartOperation(std::shared_ptr<OperationInfo> info) override;
    std::shared_ptr<OperationInfo> GetOperationInfo() override;
    [[nodiscard]] bool SetOperationInfo(std::shared_ptr<OperationInfo> info) override;
    void ResetOperationInfo() override;

    std::shared_ptr<ValueBase> GetValue(const std::wstring& key) override;
    [[nodiscard]] bool GetValuesByType(const std::wstring& typeName, std::vector<std::shared_ptr<ValueBase>>& out) override;
    void SetValue(const std::wstring& key, std::shared_ptr<ValueBase> value,
                  std::shared_ptr<OperationInfo> info) override;
    void SetValues(KeyValuePairs pairs, std::shared_ptr<OperationInfo> info) override;
    void LoadValue(const std::wstring& key, std::shared_ptr<ValueBase> value) override;
    SubscriptionId SubscribeKey(const std::wstring& key, SubscriberFunc func) override;
    SubscriptionId SubscribeType(const std::wstring& typeName, SubscriberFunc func) override;
    SubscriptionId SubscribeAll(SubscriberFunc func) override;
    bool Unsubscribe(SubscriptionId id) override;
    uint64_t GetCount() override;
    [[nodiscard]] bool IsEmpty() override;
    void Clear() override;
    void DeleteAllValues() override;
    void ForEachValue(VisitorFunc func) override;
    void ForEachValueOfType(const std::wstring& typeName, VisitorFunc func) override;

private:
    void SelfCheck() const;

    std::shared_ptr<KeyStorage> m_storage;
    // Written by the brain's start and stop, read by every call.
    std::atomic<uint32_t> _storageQueueThreadId{0};
};

std::shared_ptr<KeyStorageSelfCheck> CreateKeyStorageSelfCheck();
} // namespace Storage
