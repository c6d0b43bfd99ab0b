#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "storage/KeyStorage.h"
#include "storage/StorageTestValues.h"

using namespace storagetest;
using Storage::NotifyStruct;

namespace
{
// A notification as a subscriber saw it.
struct Call
{
    std::string who;
    std::vector<NotifyStruct> records;
};

class KeyStorageTest : public ::testing::Test
{
protected:
    Storage::SubscriberFunc Recorder(const std::string& who)
    {
        return [this, who](const std::vector<NotifyStruct>& records) { m_calls.push_back({who, records}); };
    }

    std::vector<std::string> Callers() const
    {
        std::vector<std::string> who;
        for (const Call& call : m_calls)
            who.push_back(call.who);
        return who;
    }

    std::vector<std::wstring> VisitedKeys()
    {
        std::vector<std::wstring> keys;
        m_storage->ForEachValue([&keys](const std::wstring& key, std::shared_ptr<const Storage::ValueBase>) {
            keys.push_back(key);
            return true;
        });
        return keys;
    }

    std::shared_ptr<Storage::KeyStorage> m_storage = Storage::CreateKeyStorage();
    std::vector<Call> m_calls;
};
} // namespace

TEST_F(KeyStorageTest, DeletingAnAbsentKeyChangesNothing)
{
    m_storage->SetValue(L"a", MakeConfig(L"a"), nullptr);
    m_storage->SubscribeAll(Recorder("all"));
    m_storage->SubscribeKey(L"b", Recorder("key"));
    m_storage->SetValue(L"b", nullptr, Storage::MakeOperationInfo());
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(m_storage->GetCount(), 1u);
    EXPECT_EQ(m_storage->GetOperationInfo(), nullptr);
}

TEST_F(KeyStorageTest, NewKeyIsNotifiedWithItsOperation)
{
    m_storage->SubscribeKey(L"k", Recorder("key"));
    const auto info = Storage::MakeOperationInfo();
    const auto value = MakeConfig(L"v");
    m_storage->SetValue(L"k", value, info);

    ASSERT_EQ(m_calls.size(), 1u);
    ASSERT_EQ(m_calls[0].records.size(), 1u);
    const NotifyStruct& record = m_calls[0].records[0];
    EXPECT_EQ(record.storageKey, L"k");
    EXPECT_EQ(record.typeName, L"StorageTestConfig");
    EXPECT_EQ(record.oldValue, nullptr);
    EXPECT_EQ(record.newValue, value);
    EXPECT_EQ(record.operationInfo, info);
    // The operation ends with the call that started it.
    EXPECT_EQ(m_storage->GetOperationInfo(), nullptr);
    EXPECT_EQ(m_storage->GetValue(L"k"), value);
}

TEST_F(KeyStorageTest, ReplaceNotifiesKeyThenTypeThenAll)
{
    const auto first = MakeConfig(L"1");
    m_storage->SetValue(L"k", first, nullptr);
    // Subscribed in reverse so that the order comes from the kinds.
    m_storage->SubscribeAll(Recorder("all"));
    m_storage->SubscribeType(L"StorageTestConfig", Recorder("type"));
    m_storage->SubscribeKey(L"k", Recorder("key"));
    m_storage->SubscribeKey(L"other", Recorder("other key"));
    m_storage->SubscribeType(L"StorageTestConnection", Recorder("other type"));

    const auto second = MakeConfig(L"2");
    m_storage->SetValue(L"k", second, nullptr);
    EXPECT_EQ(Callers(), (std::vector<std::string>{"key", "type", "all"}));
    for (const Call& call : m_calls)
    {
        ASSERT_EQ(call.records.size(), 1u);
        EXPECT_EQ(call.records[0].oldValue, first);
        EXPECT_EQ(call.records[0].newValue, second);
        EXPECT_EQ(call.records[0].operationInfo, nullptr);
    }
}

TEST_F(KeyStorageTest, DeleteNamesTheOldType)
{
    m_storage->SetValue(L"k", MakeConnection(L"h"), nullptr);
    m_storage->SubscribeType(L"StorageTestConnection", Recorder("type"));
    m_storage->SetValue(L"k", nullptr, nullptr);
    ASSERT_EQ(m_calls.size(), 1u);
    EXPECT_EQ(m_calls[0].records[0].typeName, L"StorageTestConnection");
    EXPECT_EQ(m_calls[0].records[0].newValue, nullptr);
    EXPECT_TRUE(m_storage->IsEmpty());
    std::vector<std::shared_ptr<Storage::ValueBase>> out;
    EXPECT_FALSE(m_storage->GetValuesByType(L"StorageTestConnection", out));
}

TEST_F(KeyStorageTest, SetValuesSplitsRecordsByTypeOnlyWhenMixed)
{
    m_storage->SubscribeType(L"StorageTestConfig", Recorder("config"));
    m_storage->SubscribeType(L"StorageTestConnection", Recorder("connection"));
    m_storage->SubscribeAll(Recorder("all"));
    const auto info = Storage::MakeOperationInfo();
    m_storage->SetValues({{L"c1", MakeConfig(L"1")},
                          {L"n1", MakeConnection(L"h")},
                          {L"absent", nullptr},
                          {L"c2", MakeConfig(L"2")}},
                         info);
    ASSERT_EQ(Callers(), (std::vector<std::string>{"config", "connection", "all"}));
    ASSERT_EQ(m_calls[0].records.size(), 2u);
    EXPECT_EQ(m_calls[0].records[0].storageKey, L"c1");
    EXPECT_EQ(m_calls[0].records[1].storageKey, L"c2");
    ASSERT_EQ(m_calls[1].records.size(), 1u);
    EXPECT_EQ(m_calls[1].records[0].storageKey, L"n1");
    ASSERT_EQ(m_calls[2].records.size(), 3u);
    for (const NotifyStruct& record : m_calls[2].records)
        EXPECT_EQ(record.operationInfo, info);

    // One type: the type subscribers get the whole list, a deletion included.
    m_calls.clear();
    m_storage->SetValues({{L"c1", nullptr}, {L"c3", MakeConfig(L"3")}}, nullptr);
    ASSERT_EQ(Callers(), (std::vector<std::string>{"config", "all"}));
    EXPECT_EQ(m_calls[0].records.size(), 2u);
    EXPECT_EQ(m_storage->GetCount(), 3u);
}

TEST_F(KeyStorageTest, SetValuesWithAKeyTwiceChainsTheRecords)
{
    m_storage->SubscribeAll(Recorder("all"));
    const auto first = MakeConfig(L"1");
    const auto second = MakeConfig(L"2");
    m_storage->SetValues({{L"k", first}, {L"k", second}}, nullptr);
    ASSERT_EQ(m_calls.size(), 1u);
    ASSERT_EQ(m_calls[0].records.size(), 2u);
    EXPECT_EQ(m_calls[0].records[0].oldValue, nullptr);
    EXPECT_EQ(m_calls[0].records[1].oldValue, first);
    EXPECT_EQ(m_calls[0].records[1].newValue, second);

    m_calls.clear();
    m_storage->SetValues({{L"x", nullptr}}, nullptr);
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(KeyStorageTest, RemovalMovesTheLastEntryIntoTheHole)
{
    for (const wchar_t* key : {L"a", L"b", L"c"})
        m_storage->SetValue(key, MakeConfig(key), nullptr);
    m_storage->SetValue(L"a", nullptr, nullptr);
    EXPECT_EQ(VisitedKeys(), (std::vector<std::wstring>{L"c", L"b"}));

    std::vector<std::wstring> firstOnly;
    m_storage->ForEachValue([&firstOnly](const std::wstring& key, std::shared_ptr<const Storage::ValueBase>) {
        firstOnly.push_back(key);
        return false;
    });
    EXPECT_EQ(firstOnly, (std::vector<std::wstring>{L"c"}));
}

TEST_F(KeyStorageTest, NestedChangeCarriesTheOuterOperation)
{
    const auto outer = Storage::MakeOperationInfo();
    m_storage->SubscribeKey(L"trigger", [this](const std::vector<NotifyStruct>&) {
        m_storage->SetValue(L"follow", MakeConfig(L"f"), Storage::MakeOperationInfo());
    });
    m_storage->SubscribeKey(L"follow", Recorder("follow"));
    m_storage->SubscribeAll(Recorder("all"));
    m_storage->SetValue(L"trigger", MakeConfig(L"t"), outer);

    // The nested change is notified completely before the outer one goes on.
    ASSERT_EQ(Callers(), (std::vector<std::string>{"follow", "all", "all"}));
    EXPECT_EQ(m_calls[0].records[0].operationInfo, outer);
    EXPECT_EQ(m_calls[1].records[0].storageKey, L"follow");
    EXPECT_EQ(m_calls[2].records[0].storageKey, L"trigger");
    EXPECT_EQ(m_storage->GetOperationInfo(), nullptr);
}

TEST_F(KeyStorageTest, OperationContextFirstStartWins)
{
    const auto first = Storage::MakeOperationInfo();
    {
        Storage::OperationGuard outer = m_storage->StartOperation(first);
        EXPECT_TRUE(outer.OwnsOperation());
        {
            Storage::OperationGuard inner = m_storage->StartOperation(Storage::MakeOperationInfo());
            EXPECT_FALSE(inner.OwnsOperation());
        }
        EXPECT_EQ(m_storage->GetOperationInfo(), first);
        EXPECT_FALSE(m_storage->SetOperationInfo(Storage::MakeOperationInfo()));

        m_storage->SubscribeAll(Recorder("all"));
        m_storage->SetValue(L"k", MakeConfig(L"v"), Storage::MakeOperationInfo());
        ASSERT_EQ(m_calls.size(), 1u);
        EXPECT_EQ(m_calls[0].records[0].operationInfo, first);
    }
    EXPECT_EQ(m_storage->GetOperationInfo(), nullptr);
    EXPECT_FALSE(m_storage->SetOperationInfo(nullptr));
    Storage::OperationGuard none = m_storage->StartOperation(nullptr);
    EXPECT_FALSE(none.OwnsOperation());
}

TEST_F(KeyStorageTest, DeleteAllValuesNotifiesWhileValuesAreStored)
{
    m_storage->SubscribeAll(Recorder("all"));
    m_storage->DeleteAllValues();
    EXPECT_TRUE(m_calls.empty());

    m_storage->SetValue(L"c", MakeConfig(L"c"), nullptr);
    m_storage->SetValue(L"n", MakeConnection(L"n"), nullptr);
    m_calls.clear();
    std::vector<std::wstring> seenDuringNotify;
    m_storage->SubscribeType(L"StorageTestConnection", [&](const std::vector<NotifyStruct>& records) {
        EXPECT_EQ(records.size(), 1u);
        for (const wchar_t* key : {L"c", L"n"})
        {
            if (m_storage->GetValue(key))
                seenDuringNotify.push_back(key);
        }
    });
    m_storage->DeleteAllValues();
    EXPECT_EQ(seenDuringNotify, (std::vector<std::wstring>{L"c", L"n"}));
    ASSERT_EQ(m_calls.size(), 1u);
    ASSERT_EQ(m_calls[0].records.size(), 2u);
    const auto& info = m_calls[0].records[0].operationInfo;
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->initiatorName, L"System");
    EXPECT_EQ(info->sourceName, L"KeyStorage::DeleteAllValues");
    EXPECT_EQ(m_calls[0].records[1].operationInfo, info);
    EXPECT_EQ(m_storage->GetCount(), 0u);
    EXPECT_EQ(m_storage->GetOperationInfo(), nullptr);

    // Subscriptions survive.
    m_calls.clear();
    m_storage->SetValue(L"again", MakeConfig(L"x"), nullptr);
    EXPECT_EQ(m_calls.size(), 1u);
}

TEST_F(KeyStorageTest, SubscriptionIdsAndUnsubscribe)
{
    const Storage::SubscriptionId all = m_storage->SubscribeAll(Recorder("all"));
    const Storage::SubscriptionId type = m_storage->SubscribeType(L"StorageTestConfig", Recorder("type"));
    const Storage::SubscriptionId key = m_storage->SubscribeKey(L"k", Recorder("key"));
    const Storage::SubscriptionId key2 = m_storage->SubscribeKey(L"k", Recorder("key2"));
    EXPECT_EQ(all, 0u);
    EXPECT_EQ(type, 1u);
    EXPECT_EQ(key, 3u);
    EXPECT_EQ(key2, 7u);

    EXPECT_TRUE(m_storage->Unsubscribe(key));
    EXPECT_FALSE(m_storage->Unsubscribe(key));
    // Kind 2 is taken as a key subscription.
    EXPECT_TRUE(m_storage->Unsubscribe(key2 - 1));
    EXPECT_FALSE(m_storage->Unsubscribe(type + 400));
    EXPECT_TRUE(m_storage->Unsubscribe(type));
    EXPECT_TRUE(m_storage->Unsubscribe(all));
    EXPECT_FALSE(m_storage->Unsubscribe(all));
    m_storage->SetValue(L"k", MakeConfig(L"v"), nullptr);
    EXPECT_TRUE(m_calls.empty());

    // Freed slots are reused.
    EXPECT_EQ(m_storage->SubscribeAll(Recorder("all")), 0u);
    EXPECT_EQ(m_storage->SubscribeKey(L"other", Recorder("key")), 3u);
    EXPECT_EQ(m_storage->SubscribeType(L"x", Recorder("type")), 1u);
}

TEST_F(KeyStorageTest, SubscribersMayChangeSubscriptionsWhileNotified)
{
    Storage::SubscriptionId self = 0;
    int selfCalls = 0;
    self = m_storage->SubscribeKey(L"k", [&](const std::vector<NotifyStruct>&) {
        ++selfCalls;
        EXPECT_TRUE(m_storage->Unsubscribe(self));
        // Grows the slot vectors while they are being walked.
        for (int i = 0; i < 20; ++i)
        {
            m_storage->SubscribeKey(L"k", Recorder("late key"));
            m_storage->SubscribeAll(Recorder("late all"));
        }
    });
    const Storage::SubscriptionId victim = m_storage->SubscribeAll(Recorder("victim"));
    m_storage->SubscribeAll([&](const std::vector<NotifyStruct>&) { m_storage->Unsubscribe(victim); });
    m_storage->SubscribeType(L"StorageTestConfig", Recorder("type"));

    m_storage->SetValue(L"k", MakeConfig(L"1"), nullptr);
    EXPECT_EQ(selfCalls, 1);
    // The victim runs before the all-subscriber that removes it.
    const std::vector<std::string> firstCallers = Callers();
    EXPECT_EQ(std::count(firstCallers.begin(), firstCallers.end(), "victim"), 1);

    m_calls.clear();
    m_storage->SetValue(L"k", MakeConfig(L"2"), nullptr);
    EXPECT_EQ(selfCalls, 1);
    const std::vector<std::string> callers = Callers();
    EXPECT_EQ(std::count(callers.begin(), callers.end(), "victim"), 0);
    EXPECT_EQ(std::count(callers.begin(), callers.end(), "late key"), 20);
    EXPECT_EQ(std::count(callers.begin(), callers.end(), "late all"), 20);
}

TEST_F(KeyStorageTest, ClearFromASubscriberStopsThePass)
{
    m_storage->SetValue(L"k", MakeConfig(L"1"), nullptr);
    m_storage->SubscribeKey(L"k", [this](const std::vector<NotifyStruct>&) { m_storage->Clear(); });
    m_storage->SubscribeKey(L"k", Recorder("key"));
    m_storage->SubscribeAll(Recorder("all"));
    m_storage->SetValue(L"k", MakeConfig(L"2"), nullptr);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_TRUE(m_storage->IsEmpty());
    m_storage->SetValue(L"k", MakeConfig(L"3"), nullptr);
    EXPECT_TRUE(m_calls.empty());
}

TEST_F(KeyStorageTest, ClearKeepsTheCurrentOperation)
{
    const auto info = Storage::MakeOperationInfo();
    ASSERT_TRUE(m_storage->SetOperationInfo(info));
    m_storage->SetValue(L"k", MakeConfig(L"1"), nullptr);
    m_storage->SubscribeAll(Recorder("all"));
    m_storage->Clear();
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(m_storage->GetCount(), 0u);
    EXPECT_EQ(m_storage->GetOperationInfo(), info);
    m_storage->ResetOperationInfo();
    EXPECT_EQ(m_storage->GetOperationInfo(), nullptr);
}

TEST_F(KeyStorageTest, SubscriberExceptionPassesOutAndEndsTheOperation)
{
    m_storage->SubscribeKey(L"k", [](const std::vector<NotifyStruct>&) { throw std::runtime_error("subscriber"); });
    const auto value = MakeConfig(L"1");
    EXPECT_THROW(m_storage->SetValue(L"k", value, Storage::MakeOperationInfo()), std::runtime_error);
    EXPECT_EQ(m_storage->GetValue(L"k"), value);
    EXPECT_EQ(m_storage->GetOperationInfo(), nullptr);

    EXPECT_THROW(m_storage->DeleteAllValues(), std::runtime_error);
    EXPECT_EQ(m_storage->GetCount(), 1u);
}

TEST_F(KeyStorageTest, ReadsByType)
{
    std::vector<std::shared_ptr<Storage::ValueBase>> values{MakeConfig(L"pre")};
    EXPECT_FALSE(m_storage->GetValuesByType(L"StorageTestConfig", values));
    EXPECT_EQ(values.size(), 1u);

    Storage::KeyValuePairs pairs{{L"pre", MakeConfig(L"pre")}};
    EXPECT_TRUE(m_storage->GetKeyValuesByType(L"StorageTestConfig", pairs));
    EXPECT_EQ(pairs.size(), 1u);
    pairs.clear();
    EXPECT_FALSE(m_storage->GetKeyValuesByType(L"StorageTestConfig", pairs));

    m_storage->SetValue(L"c1", MakeConfig(L"1"), nullptr);
    m_storage->SetValue(L"n1", MakeConnection(L"h"), nullptr);
    m_storage->SetValue(L"c2", MakeConfig(L"2"), nullptr);
    values.clear();
    EXPECT_TRUE(m_storage->GetValuesByType(L"StorageTestConfig", values));
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(values[0], m_storage->GetValue(L"c1"));
    EXPECT_EQ(values[1], m_storage->GetValue(L"c2"));
    EXPECT_TRUE(m_storage->GetKeyValuesByType(L"StorageTestConnection", pairs));
    ASSERT_EQ(pairs.size(), 1u);
    EXPECT_EQ(pairs[0].first, L"n1");

    // A key that changes its type moves between the type sets.
    m_storage->SetValue(L"c1", MakeConnection(L"moved"), nullptr);
    values.clear();
    EXPECT_TRUE(m_storage->GetValuesByType(L"StorageTestConnection", values));
    EXPECT_EQ(values.size(), 2u);
    std::vector<std::wstring> configKeys;
    m_storage->ForEachValueOfType(L"StorageTestConfig",
                                  [&](const std::wstring& key, std::shared_ptr<const Storage::ValueBase>) {
                                      configKeys.push_back(key);
                                      return true;
                                  });
    EXPECT_EQ(configKeys, (std::vector<std::wstring>{L"c2"}));
    m_storage->ForEachValueOfType(L"NoValuesOfThisType", [](const std::wstring&, auto) -> bool {
        ADD_FAILURE() << "visited a type without values";
        return true;
    });
}

TEST_F(KeyStorageTest, LoadValueStoresWithoutNotification)
{
    m_storage->SubscribeAll(Recorder("all"));
    const auto loaded = MakeConfig(L"loaded");
    m_storage->LoadValue(L"k", loaded);
    m_storage->LoadValue(L"k", nullptr);
    EXPECT_EQ(m_storage->GetValue(L"k"), loaded);
    const auto replaced = MakeConnection(L"r");
    m_storage->LoadValue(L"k", replaced);
    EXPECT_EQ(m_storage->GetValue(L"k"), replaced);
    EXPECT_TRUE(m_calls.empty());
    EXPECT_EQ(m_storage->GetCount(), 1u);
}

TEST_F(KeyStorageTest, GetValueAsChecksTheType)
{
    m_storage->SetValue(L"k", MakeConnection(L"h"), nullptr);
    EXPECT_EQ(m_storage->GetValueAs<ConfigValue>(L"k"), nullptr);
    EXPECT_EQ(m_storage->GetValueAs<ConfigValue>(L"absent"), nullptr);
    const auto connection = m_storage->GetValueAs<ConnectionValue>(L"k");
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->Payload().address, L"h");
}

// Random changes checked against a plain map: the indexes (key, type, entry
// moves on removal) must agree with it after every step.
TEST_F(KeyStorageTest, IndexesStayConsistentUnderRandomChanges)
{
    std::mt19937 random(12345);
    std::map<std::wstring, std::shared_ptr<Storage::ValueBase>> model;
    for (int step = 0; step < 3000; ++step)
    {
        const std::wstring key = L"k" + std::to_wstring(random() % 24);
        std::shared_ptr<Storage::ValueBase> value;
        switch (random() % 3)
        {
        case 0: value = MakeConfig(key); break;
        case 1: value = MakeConnection(key); break;
        default: break;
        }
        if (random() % 5 == 0)
            m_storage->SetValues({{key, value}}, nullptr);
        else
            m_storage->SetValue(key, value, nullptr);
        if (value)
            model[key] = value;
        else
            model.erase(key);

        ASSERT_EQ(m_storage->GetCount(), model.size());
        std::map<std::wstring, std::shared_ptr<Storage::ValueBase>> visited;
        m_storage->ForEachValue([&](const std::wstring& k, std::shared_ptr<const Storage::ValueBase> v) {
            EXPECT_TRUE(visited.emplace(k, std::const_pointer_cast<Storage::ValueBase>(v)).second);
            return true;
        });
        ASSERT_EQ(visited, model);
        for (const wchar_t* type : {L"StorageTestConfig", L"StorageTestConnection"})
        {
            Storage::KeyValuePairs pairs;
            const bool any = m_storage->GetKeyValuesByType(type, pairs);
            std::size_t expected = 0;
            for (const auto& [k, v] : model)
                expected += v->GetType() == type ? 1 : 0;
            ASSERT_EQ(pairs.size(), expected);
            ASSERT_EQ(any, expected != 0);
            for (const auto& [k, v] : pairs)
            {
                ASSERT_EQ(model.at(k), v);
                ASSERT_EQ(m_storage->GetValue(k), v);
            }
        }
    }
}
