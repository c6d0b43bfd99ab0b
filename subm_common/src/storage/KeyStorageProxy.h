#pragma once
// Lets any thread use the key storage: each call runs on the brain's event
// thread (through the brain's DoVoidFuncSync) while the caller waits, or
// directly when the caller is on that thread. Holds no lock; calls are
// serialised by the event thread.
//
// The operation context stays local: operations are given only as the
// argument of SetValue and SetValues.

#include <memory>

#include "storage/IKeyStorage.h"
#include "storage/IKeyStorageExecutor.h"

namespace Storage
{
class KeyStorageProxy : public IKeyStorage
{
public:
    // `brain` is not owned and must outlive the proxy.
    KeyStorageProxy(std::shared_ptr<IKeyStorage> target, IKeyStorageExecutor* brain);
    ~KeyStorageProxy() override;
    KeyStorageProxy(const KeyStorageProxy&) = delete;
    KeyStorageProxy& operator=(const KeyStorageProxy&) = delete;

    OperationGuard StartOperation(std::shared_ptr<OperationInfo> info) override;
    std::shared_ptr<OperationInfo> GetOperationInfo() override;
    [[nodiscard]] bool SetOperationInfo(std::shared_ptr<OperationInfo> info) override;
    void ResetOperationInfo() override;

    std::shared_ptr<ValueBase> GetValue(const std::wstring& key) override;
    [[nodiscard]] bool GetValuesByType(const std::wstring& typeName, std::vector<std::shared_ptr<ValueBase>>& out) override;
    bool GetKeyValuesByType(const std::wstring& typeName, KeyValuePairs& out) override;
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
    // Runs `call` (given the target) on the brain's thread; returns `fallback`
    // when it did not run.
    template <typename R, typename Call>
    R Run(R fallback, Call call);
    template <typename Call>
    void RunVoid(Call call);

    IKeyStorageExecutor* m_brain;
    std::shared_ptr<IKeyStorage> m_target;
};

std::shared_ptr<KeyStorageProxy> CreateKeyStorageProxy(std::shared_ptr<IKeyStorage> target,
                                                       IKeyStorageExecutor* brain);
} // namespace Storage
