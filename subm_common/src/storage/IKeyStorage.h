#pragma once
// The settings storage as every user sees it: typed values under wide-text
// keys, read by key or type, with subscriptions to changes of a key, of a
// type, or of everything.
//
// Subscribers are called synchronously on the thread that changes the
// storage, key subscribers first, then type subscribers, then subscribers to
// all changes. A subscriber may call the storage again (subscribe,
// unsubscribe, change values); a nested change is stored and notified at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "storage/IKeyStorageContext.h"
#include "storage/StorageNotifyStruct.h"
#include "storage/StorageOperationGuard.h"
#include "storage/StorageOperationInfo.h"
#include "storage/StorageValueBase.h"

namespace Storage
{
// Slot index << 2 | kind (0 all, 1 type, 3 key).
using SubscriptionId = uint64_t;

constexpr SubscriptionId kSubscriptionKindAll = 0;
constexpr SubscriptionId kSubscriptionKindType = 1;
constexpr SubscriptionId kSubscriptionKindKey = 3;

using KeyValuePair = std::pair<std::wstring, std::shared_ptr<ValueBase>>;
using KeyValuePairs = std::vector<KeyValuePair>;

// Receives the records of one notification pass.
using SubscriberFunc = std::function<void(const std::vector<NotifyStruct>&)>;
// Visits one stored value; returns true to go on, false to stop.
using VisitorFunc = std::function<bool(const std::wstring& key, std::shared_ptr<const ValueBase> value)>;

class IKeyStorage : protected IKeyStorageContext
{
public:
    ~IKeyStorage() override = default;

    using IKeyStorageContext::GetOperationInfo;
    using IKeyStorageContext::ResetOperationInfo;
    using IKeyStorageContext::SetOperationInfo;
    using IKeyStorageContext::StartOperation;

    // The value stored under `key`, or empty.
    virtual std::shared_ptr<ValueBase> GetValue(const std::wstring& key) = 0;
    // Appends the values of `typeName` in ascending entry order; false (and
    // `out` untouched) when the type has no stored value.
    [[nodiscard]] virtual bool GetValuesByType(const std::wstring& typeName, std::vector<std::shared_ptr<ValueBase>>& out) = 0;
    // Appends the (key, value) pairs of `typeName`; true when `out` is
    // non-empty afterwards.
    [[nodiscard]] virtual bool GetKeyValuesByType(const std::wstring& typeName, KeyValuePairs& out);
    // Stores `value` under `key` (an empty value deletes the key) as part of
    // `info`, or of the operation already current.
    virtual void SetValue(const std::wstring& key, std::shared_ptr<ValueBase> value,
                          std::shared_ptr<OperationInfo> info) = 0;
    // Several changes as one operation with one notification pass.
    virtual void SetValues(KeyValuePairs pairs, std::shared_ptr<OperationInfo> info) = 0;
    // Stores a non-empty value without operation and notification (loading).
    virtual void LoadValue(const std::wstring& key, std::shared_ptr<ValueBase> value) = 0;
    virtual SubscriptionId SubscribeKey(const std::wstring& key, SubscriberFunc func) = 0;
    virtual SubscriptionId SubscribeType(const std::wstring& typeName, SubscriberFunc func) = 0;
    virtual SubscriptionId SubscribeAll(SubscriberFunc func) = 0;
    // True when a subscription was removed.
    virtual bool Unsubscribe(SubscriptionId id) = 0;
    virtual uint64_t GetCount() = 0;
    [[nodiscard]] virtual bool IsEmpty() = 0;
    // Drops every value and subscription without notification.
    virtual void Clear() = 0;
    // Notifies the removal of every value, then drops them all.
    virtual void DeleteAllValues() = 0;
    virtual void ForEachValue(VisitorFunc func) = 0;
    virtual void ForEachValueOfType(const std::wstring& typeName, VisitorFunc func) = 0;

    // The value under `key` as the concrete value class `V`, or empty when
    // absent or of another type.
    template <typename V>
    std::shared_ptr<V> GetValueAs(const std::wstring& key)
    {
        std::shared_ptr<ValueBase> value = GetValue(key);
        if (!value || value->GetType() != V::TypeName())
            return {};
        return std::static_pointer_cast<V>(value);
    }

protected:
    IKeyStorage() = default;
    // Lets implementations hand their context to an OperationGuard.
    IKeyStorageContext* AsContext() { return this; }
};
} // namespace Storage
