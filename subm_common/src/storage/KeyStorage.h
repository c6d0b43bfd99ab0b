#pragma once
// The in-memory settings store of a brain. No lock and no thread of its own:
// it is used from one thread at a time (the brain's event thread once the
// brain runs; the self-check reports other callers, the proxy brings them
// there).

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "storage/IKeyStorage.h"

namespace Storage
{
class KeyStorage : public IKeyStorage
{
public:
    KeyStorage() = default;
    ~KeyStorage() override;
    KeyStorage(const KeyStorage&) = delete;
    KeyStorage& operator=(const KeyStorage&) = delete;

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
    // Subscriptions to a key or to a type name: slots (an empty function marks
    // a free slot) and, per name, the indices of its slots.
    struct NamedSlot
    {
        SubscriberFunc func;
        std::wstring name;
    };
    struct NamedSubscriptions
    {
        std::vector<NamedSlot> slots;
        std::map<std::wstring, std::vector<std::size_t>> byName;
    };

    std::shared_ptr<ValueBase> ExchangeValue(const std::wstring& key, std::shared_ptr<ValueBase> value);
    void RemoveAt(std::size_t index);
    void AddToTypeIndex(const std::wstring& typeName, std::size_t index);
    void RemoveFromTypeIndex(const std::wstring& typeName, std::size_t index, bool eraseEmpty);
    void Notify(const std::vector<NotifyStruct>& records, const std::set<std::wstring>& typeNames);
    void NotifyKeySubscribers(const std::vector<NotifyStruct>& records);
    void NotifyTypeSubscribers(const std::vector<NotifyStruct>& records, const std::set<std::wstring>& typeNames);
    void NotifyAllSubscribers(const std::vector<NotifyStruct>& records);
    static SubscriptionId AddNamedSubscription(NamedSubscriptions& subs, const std::wstring& name,
                                               SubscriberFunc func, SubscriptionId kind);
    [[nodiscard]] static bool RemoveNamedSubscription(NamedSubscriptions& subs, std::size_t slot);

    std::vector<KeyValuePair> m_entries;
    std::map<std::wstring, std::size_t> m_keyIndex;
    std::map<std::wstring, std::set<std::size_t>> m_typeIndex;
    NamedSubscriptions m_keySubscriptions;
    NamedSubscriptions m_typeSubscriptions;
    std::vector<SubscriberFunc> m_allSubscriptions;
    std::shared_ptr<OperationInfo> m_operationInfo;
};

// A new, empty key storage.
std::shared_ptr<KeyStorage> CreateKeyStorage();
} // namespace Storage
