#include "storage/KeyStorage.h"

#include <utility>

namespace Storage
{
KeyStorage::~KeyStorage() = default;

OperationGuard KeyStorage::StartOperation(std::shared_ptr<OperationInfo> info)
{
    const bool owns = SetOperationInfo(std::move(info));
    return OperationGuard(AsContext(), owns);
}

std::shared_ptr<OperationInfo> KeyStorage::GetOperationInfo()
{
    return m_operationInfo;
}

bool KeyStorage::SetOperationInfo(std::shared_ptr<OperationInfo> info)
{
    if (m_operationInfo || !info)
        return false;
    m_operationInfo = std::move(info);
    return true;
}

void KeyStorage::ResetOperationInfo()
{
    m_operationInfo.reset();
}

std::shared_ptr<ValueBase> KeyStorage::GetValue(const std::wstring& key)
{
    auto it = m_keyIndex.find(key);
    return it == m_keyIndex.end() ? nullptr : m_entries[it->second].second;
}

bool KeyStorage::GetValuesByType(const std::wstring& typeName, std::vector<std::shared_ptr<ValueBase>>& out)
{
    auto it = m_typeIndex.find(typeName);
    if (it == m_typeIndex.end() || it->second.empty())
        return false;
    out.reserve(out.size() + it->second.size());
    for (std::size_t index : it->second)
        out.push_back(m_entries[index].second);
    return true;
}

void KeyStorage::SetValue(const std::wstring& key, std::shared_ptr<ValueBase> value,
                          std::shared_ptr<OperationInfo> info)
{
    std::vector<NotifyStruct> records(1);
    NotifyStruct& record = records.front();
    record.oldValue = ExchangeValue(key, value);
    if (!record.oldValue && !value)
        return;
    record.newValue = std::move(value);
    record.typeName = record.newValue ? record.newValue->GetType() : record.oldValue->GetType();
    record.storageKey = key;

    OperationGuard guard = StartOperation(std::move(info));
    record.operationInfo = GetOperationInfo();
    const std::set<std::wstring> typeNames{record.typeName};
    Notify(records, typeNames);
}

void KeyStorage::SetValues(KeyValuePairs pairs, std::shared_ptr<OperationInfo> info)
{
    std::vector<NotifyStruct> records;
    records.reserve(pairs.size());
    std::set<std::wstring> typeNames;
    OperationGuard guard = StartOperation(std::move(info));
    for (KeyValuePair& pair : pairs)
    {
        std::shared_ptr<ValueBase> previous = ExchangeValue(pair.first, pair.second);
        if (!previous && !pair.second)
            continue;
        NotifyStruct& record = records.emplace_back();
        record.oldValue = std::move(previous);
        record.newValue = std::move(pair.second);
        record.typeName = record.newValue ? record.newValue->GetType() : record.oldValue->GetType();
        record.storageKey = std::move(pair.first);
        record.operationInfo = GetOperationInfo();
        if (!record.typeName.empty())
            typeNames.insert(record.typeName);
    }
    if (!records.empty())
        Notify(records, typeNames);
}

void KeyStorage::LoadValue(const std::wstring& key, std::shared_ptr<ValueBase> value)
{
    if (value)
        ExchangeValue(key, std::move(value));
}

SubscriptionId KeyStorage::SubscribeKey(const std::wstring& key, SubscriberFunc func)
{
    return AddNamedSubscription(m_keySubscriptions, key, std::move(func), kSubscriptionKindKey);
}

SubscriptionId KeyStorage::SubscribeType(const std::wstring& typeName, SubscriberFunc func)
{
    return AddNamedSubscription(m_typeSubscriptions, typeName, std::move(func), kSubscriptionKindType);
}

SubscriptionId KeyStorage::SubscribeAll(SubscriberFunc func)
{
    std::size_t slot = 0;
    while (slot < m_allSubscriptions.size() && m_allSubscriptions[slot])
        ++slot;
    if (slot == m_allSubscriptions.size())
        m_allSubscriptions.push_back(std::move(func));
    else
        m_allSubscriptions[slot] = std::move(func);
    return static_cast<SubscriptionId>(slot) * 4 + kSubscriptionKindAll;
}

bool KeyStorage::Unsubscribe(SubscriptionId id)
{
    const SubscriptionId kind = id % 4;
    const SubscriptionId slot = id / 4;
    if (kind == kSubscriptionKindAll)
    {
        if (slot >= m_allSubscriptions.size() || !m_allSubscriptions[slot])
            return false;
        // Moved out first: the function may be the one that is running now
        // (notification calls a copy) or may own objects whose destruction
        // calls back here.
        SubscriberFunc dropped = std::move(m_allSubscriptions[slot]);
        m_allSubscriptions[slot] = nullptr;
        while (!m_allSubscriptions.empty() && !m_allSubscriptions.back())
            m_allSubscriptions.pop_back();
        return true;
    }
    if (kind == kSubscriptionKindType)
        return RemoveNamedSubscription(m_typeSubscriptions, static_cast<std::size_t>(slot));
    return RemoveNamedSubscription(m_keySubscriptions, static_cast<std::size_t>(slot));
}

uint64_t KeyStorage::GetCount()
{
    return m_entries.size();
}

bool KeyStorage::IsEmpty()
{
    return m_entries.empty();
}

void KeyStorage::Clear()
{
    // Taken out before they are destroyed, so a destructor that calls back
    // into the storage finds it already empty.
    std::vector<KeyValuePair> entries = std::move(m_entries);
    NamedSubscriptions keySubscriptions = std::move(m_keySubscriptions);
    NamedSubscriptions typeSubscriptions = std::move(m_typeSubscriptions);
    std::vector<SubscriberFunc> allSubscriptions = std::move(m_allSubscriptions);
    m_entries.clear();
    m_keyIndex.clear();
    m_typeIndex.clear();
    m_keySubscriptions = {};
    m_typeSubscriptions = {};
    m_allSubscriptions.clear();
}

void KeyStorage::DeleteAllValues()
{
    if (m_entries.empty())
        return;
    const std::shared_ptr<OperationInfo> info = MakeSystemOperationInfo(L"KeyStorage::DeleteAllValues");
    std::vector<NotifyStruct> records;
    records.reserve(m_entries.size());
    std::set<std::wstring> typeNames;
    for (const KeyValuePair& entry : m_entries)
    {
        NotifyStruct& record = records.emplace_back();
        record.storageKey = entry.first;
        record.oldValue = entry.second;
        record.typeName = entry.second->GetType();
        record.operationInfo = info;
        if (!record.typeName.empty())
            typeNames.insert(record.typeName);
    }
    Notify(records, typeNames);

    std::vector<KeyValuePair> entries = std::move(m_entries);
    m_entries.clear();
    m_keyIndex.clear();
    m_typeIndex.clear();
}

void KeyStorage::ForEachValue(VisitorFunc func)
{
    // Indexed and copied per step: a visitor may change the storage.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
    {
        const KeyValuePair entry = m_entries[i];
        if (!func(entry.first, entry.second))
            return;
    }
}

void KeyStorage::ForEachValueOfType(const std::wstring& typeName, VisitorFunc func)
{
    auto it = m_typeIndex.find(typeName);
    if (it == m_typeIndex.end())
        return;
    // A visitor may change the storage, which would invalidate the index set.
    std::vector<KeyValuePair> selected;
    selected.reserve(it->second.size());
    for (std::size_t index : it->second)
        selected.push_back(m_entries[index]);
    for (const KeyValuePair& entry : selected)
    {
        if (!func(entry.first, entry.second))
            return;
    }
}

std::shared_ptr<ValueBase> KeyStorage::ExchangeValue(const std::wstring& key, std::shared_ptr<ValueBase> value)
{
    auto it = m_keyIndex.find(key);
    if (it == m_keyIndex.end())
    {
        if (value)
        {
            const std::size_t index = m_entries.size();
            const std::wstring& typeName = value->GetType();
            m_entries.emplace_back(key, value);
            m_keyIndex.emplace(key, index);
            AddToTypeIndex(typeName, index);
        }
        return nullptr;
    }
    const std::size_t index = it->second;
    std::shared_ptr<ValueBase> previous = m_entries[index].second;
    if (value)
    {
        const bool typeChanged = previous->GetType() != value->GetType();
        if (typeChanged)
            RemoveFromTypeIndex(previous->GetType(), index, false);
        m_entries[index].second = value;
        if (typeChanged)
            AddToTypeIndex(value->GetType(), index);
    }
    else
    {
        RemoveAt(index);
    }
    return previous;
}

void KeyStorage::RemoveAt(std::size_t index)
{
    const std::size_t last = m_entries.size() - 1;
    m_keyIndex.erase(m_entries[index].first);
    RemoveFromTypeIndex(m_entries[index].second->GetType(), index, true);
    if (index < last)
    {
        KeyValuePair& moved = m_entries[last];
        m_keyIndex.erase(moved.first);
        RemoveFromTypeIndex(moved.second->GetType(), last, true);
        m_entries[index] = std::move(moved);
        m_keyIndex[m_entries[index].first] = index;
        AddToTypeIndex(m_entries[index].second->GetType(), index);
    }
    m_entries.pop_back();
}

void KeyStorage::AddToTypeIndex(const std::wstring& typeName, std::size_t index)
{
    m_typeIndex[typeName].insert(index);
}

void KeyStorage::RemoveFromTypeIndex(const std::wstring& typeName, std::size_t index, bool eraseEmpty)
{
    auto it = m_typeIndex.find(typeName);
    if (it == m_typeIndex.end())
        return;
    it->second.erase(index);
    if (eraseEmpty && it->second.empty())
        m_typeIndex.erase(it);
}

void KeyStorage::Notify(const std::vector<NotifyStruct>& records, const std::set<std::wstring>& typeNames)
{
    NotifyKeySubscribers(records);
    NotifyTypeSubscribers(records, typeNames);
    NotifyAllSubscribers(records);
}

// The notifiers below copy each index list and each function before calling
// it: a subscriber may subscribe (growing the vectors), unsubscribe (itself
// among others) or clear the storage while it runs. A slot emptied during the
// pass is skipped.

void KeyStorage::NotifyKeySubscribers(const std::vector<NotifyStruct>& records)
{
    for (const NotifyStruct& record : records)
    {
        auto list = m_keySubscriptions.byName.find(record.storageKey);
        if (list == m_keySubscriptions.byName.end())
            continue;
        const std::vector<std::size_t> slots = list->second;
        const std::vector<NotifyStruct> single{record};
        for (std::size_t slot : slots)
        {
            if (slot >= m_keySubscriptions.slots.size() || !m_keySubscriptions.slots[slot].func)
                continue;
            SubscriberFunc func = m_keySubscriptions.slots[slot].func;
            func(single);
        }
    }
}

void KeyStorage::NotifyTypeSubscribers(const std::vector<NotifyStruct>& records,
                                       const std::set<std::wstring>& typeNames)
{
    for (const std::wstring& typeName : typeNames)
    {
        auto list = m_typeSubscriptions.byName.find(typeName);
        if (list == m_typeSubscriptions.byName.end())
            continue;
        const std::vector<std::size_t> slots = list->second;
        std::vector<NotifyStruct> subList;
        if (typeNames.size() >= 2)
        {
            for (const NotifyStruct& record : records)
            {
                if (record.typeName == typeName)
                    subList.push_back(record);
            }
        }
        const std::vector<NotifyStruct>& passed = typeNames.size() >= 2 ? subList : records;
        for (std::size_t slot : slots)
        {
            if (slot >= m_typeSubscriptions.slots.size() || !m_typeSubscriptions.slots[slot].func)
                continue;
            SubscriberFunc func = m_typeSubscriptions.slots[slot].func;
            func(passed);
        }
    }
}

void KeyStorage::NotifyAllSubscribers(const std::vector<NotifyStruct>& records)
{
    const std::size_t count = m_allSubscriptions.size();
    for (std::size_t slot = 0; slot < count && slot < m_allSubscriptions.size(); ++slot)
    {
        if (!m_allSubscriptions[slot])
            continue;
        SubscriberFunc func = m_allSubscriptions[slot];
        func(records);
    }
}

SubscriptionId KeyStorage::AddNamedSubscription(NamedSubscriptions& subs, const std::wstring& name,
                                                SubscriberFunc func, SubscriptionId kind)
{
    std::size_t slot = 0;
    while (slot < subs.slots.size() && subs.slots[slot].func)
        ++slot;
    if (slot == subs.slots.size())
        subs.slots.emplace_back();
    subs.slots[slot].func = std::move(func);
    subs.slots[slot].name = name;
    subs.byName[name].push_back(slot);
    return static_cast<SubscriptionId>(slot) * 4 + kind;
}

bool KeyStorage::RemoveNamedSubscription(NamedSubscriptions& subs, std::size_t slot)
{
    if (slot >= subs.slots.size())
        return false;
    SubscriberFunc dropped = std::move(subs.slots[slot].func);
    subs.slots[slot].func = nullptr;
    const std::wstring name = std::move(subs.slots[slot].name);
    subs.slots[slot].name.clear();
    auto list = subs.byName.find(name);
    if (list == subs.byName.end())
        return false;
    std::vector<std::size_t>& slots = list->second;
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        if (slots[i] != slot)
            continue;
        slots[i] = slots.back();
        slots.pop_back();
        if (slots.empty())
            subs.byName.erase(list);
        return true;
    }
    return false;
}

std::shared_ptr<KeyStorage> CreateKeyStorage()
{
    return std::make_shared<KeyStorage>();
}
} // namespace Storage
