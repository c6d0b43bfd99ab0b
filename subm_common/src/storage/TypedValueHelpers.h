#pragma once
// Typed access to storage values of one concrete value class `V` (a
// `Storage::Value` instance): reading a key, taking the old or new value of a
// notification, making, copying and storing values.

#include <memory>
#include <string>

#include "storage/IKeyStorage.h"
#include "storage/StorageValueRegistry.h"

namespace Storage
{
// The value of `value`'s type as `V`; empty when it is empty or of another
// type.
template <typename V>
std::shared_ptr<V> CastValue(const std::shared_ptr<ValueBase>& value)
{
    if (!value || value->GetType() != V::TypeName())
        return {};
    return std::static_pointer_cast<V>(value);
}

// The value stored under `key` as `V`, or empty.
template <typename V>
std::shared_ptr<V> GetTypedValue(IKeyStorage& storage, const std::wstring& key)
{
    return CastValue<V>(storage.GetValue(key));
}

// A new value with the type's defaults, made through the type registry (the
// class itself when its type is not registered).
template <typename V>
std::shared_ptr<V> CreateTypedValue()
{
    std::shared_ptr<ValueBase> created(CreateValue(V::TypeName()));
    if (std::shared_ptr<V> typed = CastValue<V>(created))
        return typed;
    return std::make_shared<V>();
}

// A new value holding a copy of `source` (not empty).
template <typename V>
std::shared_ptr<V> CloneValue(const V& source)
{
    return std::make_shared<V>(source);
}

// Stores `value` under `key` as part of `info` (may be empty).
template <typename V>
void StoreValue(IKeyStorage& storage, const std::wstring& key, std::shared_ptr<V> value,
                std::shared_ptr<OperationInfo> info)
{
    storage.SetValue(key, std::move(value), std::move(info));
}
} // namespace Storage
