#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "storage/StorageOperationInfo.h"
#include "storage/StorageTestValues.h"
#include "storage/StorageValueRegistry.h"
#include "json/JsonText.h"
#include "ParsedJson.h"

using namespace storagetest;

namespace
{
using testsupport::ParsedJson;

} // namespace

TEST(StorageValueTest, ValueFromJsonTableOfRecords)
{
    struct Case
    {
        const char* name;
        std::string record;
        bool readable;
        const wchar_t* expectedType;
        const wchar_t* expectedKey;
    };
    const std::vector<Case> cases = {
        {"with key", R"({"key":"k1","type":"StorageTestConfig","value":{"level":7,"name":"n"}})", true,
         L"StorageTestConfig", L"k1"},
        {"without key", R"({"type":"StorageTestConfig","value":{"level":7,"name":"n"}})", true,
         L"StorageTestConfig", L""},
        {"key not a string", R"({"key":5,"type":"StorageTestConnection","value":"host"})", true,
         L"StorageTestConnection", L""},
        {"type not registered", R"({"key":"k","type":"NoSuchType","value":{}})", false, nullptr, nullptr},
        {"type empty", R"({"key":"k","type":"","value":{}})", false, nullptr, nullptr},
        {"type a number", R"({"key":"k","type":12,"value":{}})", false, nullptr, nullptr},
        {"type missing", R"({"key":"k","value":{"level":7,"name":"n"}})", false, nullptr, nullptr},
        {"type differs in case", R"({"type":"storagetestconfig","value":{"level":7,"name":"n"}})", false,
         nullptr, nullptr},
        {"value missing", R"({"key":"k","type":"StorageTestConfig"})", false, nullptr, nullptr},
        {"payload member missing", R"({"type":"StorageTestConfig","value":{"level":7}})", false, nullptr,
         nullptr},
        {"payload of wrong kind (array)", R"({"type":"StorageTestConfig","value":[1,2]})", false, nullptr,
         nullptr},
        {"payload member of wrong kind", R"({"type":"StorageTestConfig","value":{"level":"x","name":"n"}})",
         false, nullptr, nullptr},
        {"payload null", R"({"type":"StorageTestConnection","value":null})", false, nullptr, nullptr},
        {"record an array", R"([{"type":"StorageTestConfig"}])", false, nullptr, nullptr},
        {"record a string", R"("StorageTestConfig")", false, nullptr, nullptr},
        {"record empty object", R"({})", false, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const JSON::Value record = ParsedJson(c.record);
        std::wstring key = L"untouched";
        std::unique_ptr<Storage::ValueBase> value = Storage::ValueFromJson(record, &key);
        ASSERT_EQ(value != nullptr, c.readable);
        if (!c.readable)
            continue;
        EXPECT_EQ(value->GetType(), c.expectedType);
        EXPECT_EQ(key, c.expectedKey);
        // The key pointer is optional.
        EXPECT_NE(Storage::ValueFromJson(record), nullptr);
    }
}

TEST(StorageValueTest, ValueFromJsonReadsThePayload)
{
    std::wstring key;
    std::unique_ptr<Storage::ValueBase> value = Storage::ValueFromJsonText(
        R"({"key":"main","type":"StorageTestConfig","value":{"level":-3,"name":"caf\u00e9"}})", &key);
    ASSERT_NE(value, nullptr);
    auto* config = dynamic_cast<ConfigValue*>(value.get());
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Payload().name, L"caf\u00e9");
    EXPECT_EQ(config->Payload().level, -3);
    EXPECT_EQ(key, L"main");
}

TEST(StorageValueTest, ValueFromJsonTextRejectsBadText)
{
    const std::string valid = R"({"key":"k","type":"StorageTestConnection","value":"host"})";
    const std::vector<std::string> texts = {
        "",
        "   ",
        valid.substr(0, valid.size() - 1), // unfinished document
        valid.substr(0, 20),
        "{\"type\":\"StorageTestConnection\",\"value\":\"host\"",
        std::string("\x00\x01\xff\xfe{", 5),
        "\xc3\x28\xa0\xa1",
        "not json at all",
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        std::wstring key = L"untouched";
        EXPECT_EQ(Storage::ValueFromJsonText(text, &key), nullptr);
    }
    EXPECT_NE(Storage::ValueFromJsonText(valid), nullptr);
}

TEST(StorageValueTest, RecordTextRoundTripsAndOrdersMembers)
{
    const auto config = MakeConfig(L"name \"quoted\"", 42);
    EXPECT_EQ(config->ToRecordText(),
              R"({"type":"StorageTestConfig","value":{"level":42,"name":"name \"quoted\""}})");
    const std::string withKey = config->ToRecordText(std::wstring(L"k\u00fc"));
    EXPECT_EQ(withKey,
              "{\"key\":\"k\xc3\xbc\",\"type\":\"StorageTestConfig\",\"value\":{\"level\":42,\"name\":\"name "
              "\\\"quoted\\\"\"}}");

    std::wstring key;
    std::unique_ptr<Storage::ValueBase> back = Storage::ValueFromJsonText(withKey, &key);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(key, L"k\u00fc");
    EXPECT_EQ(dynamic_cast<ConfigValue&>(*back).Payload().name, config->Payload().name);
    EXPECT_EQ(dynamic_cast<ConfigValue&>(*back).Payload().level, 42);
}

TEST(StorageValueTest, WriteRecordReplacesWhatTheOutputHeld)
{
    JSON::Value record = ParsedJson(R"({"key":"old","other":1,"type":"x"})");
    MakeConnection(L"host")->WriteRecord(record);
    EXPECT_EQ(record.ToUtf8String(), R"({"type":"StorageTestConnection","value":"host"})");
}

TEST(StorageValueTest, RecordTextOfUndefinedPayloadIsEmpty)
{
    BrokenValue broken;
    EXPECT_EQ(broken.ToRecordText(), "");
    EXPECT_EQ(broken.ToRecordText(std::wstring(L"k")), "");
}

TEST(StorageValueTest, ReadRecordChecksTheTypeName)
{
    const JSON::Value connectionRecord = ParsedJson(R"({"type":"StorageTestConnection","value":"host"})");
    ConfigValue config;
    EXPECT_FALSE(config.ReadRecord(connectionRecord));

    ConnectionValue connection;
    EXPECT_TRUE(connection.ReadRecord(connectionRecord));
    EXPECT_EQ(connection.Payload().address, L"host");
}

TEST(StorageValueTest, CopiedValueIsIndependent)
{
    const auto stored = MakeConfig(L"a", 1);
    auto copy = std::make_shared<ConfigValue>(*stored);
    copy->Payload().level = 2;
    EXPECT_EQ(stored->Payload().level, 1);
    EXPECT_EQ(copy->GetType(), L"StorageTestConfig");
    EXPECT_TRUE(copy->IsPersistent());
}

namespace
{
Storage::ValueBase* NullFactory()
{
    return nullptr;
}

struct Throwing
{
    Throwing() { throw std::runtime_error("payload construction failed"); }
};
void WriteJson(const Throwing&, JSON::Value&) {}
bool ReadJson(const JSON::Value&, Throwing&)
{
    return true;
}
const wchar_t* const ThrowingTypeId = L"StorageTestThrowing";
using ThrowingValue = Storage::Value<Throwing, &ThrowingTypeId, 1>;
} // namespace

TEST(StorageRegistryTest, SecondRegistrationReplacesTheFactory)
{
    const wchar_t* name = L"StorageTestTwice";
    EXPECT_EQ(Storage::CreateValue(name), nullptr);
    Storage::RegisterValueType(name, &ConnectionValue::Create);
    EXPECT_NE(Storage::CreateValue(name), nullptr);
    Storage::RegisterValueType(name, &NullFactory);
    EXPECT_EQ(Storage::CreateValue(name), nullptr);
    Storage::RegisterValueType(name, &ConfigValue::Create);
    std::unique_ptr<Storage::ValueBase> value = Storage::CreateValue(name);
    ASSERT_NE(value, nullptr);
    // The factory decides the type name; the registered name only finds it.
    EXPECT_EQ(value->GetType(), L"StorageTestConfig");

    Storage::UnregisterValueType(name);
    EXPECT_EQ(Storage::CreateValue(name), nullptr);
    Storage::UnregisterValueType(name);
    Storage::UnregisterValueType(L"StorageTestNeverRegistered");
    EXPECT_NE(Storage::CreateValue(L"StorageTestConfig"), nullptr);
}

TEST(StorageRegistryTest, FactoryPassesPayloadExceptionOn)
{
    Storage::RegisterValueType(ThrowingValue::TypeName(), &ThrowingValue::Create);
    EXPECT_THROW(Storage::CreateValue(L"StorageTestThrowing"), std::runtime_error);
    Storage::UnregisterValueType(ThrowingValue::TypeName());
}

TEST(StorageOperationInfoTest, MakesFreshIdentifiers)
{
    const auto first = Storage::MakeOperationInfo();
    const auto second = Storage::MakeOperationInfo();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->operationId.size(), 35u);
    EXPECT_NE(first->operationId, second->operationId);
    EXPECT_TRUE(first->initiatorName.empty());
    EXPECT_TRUE(first->sourceName.empty());
    EXPECT_TRUE(first->commentText.empty());

    const auto system = Storage::MakeSystemOperationInfo(L"AdminBrain::Init");
    EXPECT_EQ(system->initiatorName, L"System");
    EXPECT_EQ(system->sourceName, L"AdminBrain::Init");
    EXPECT_TRUE(system->commentText.empty());
    EXPECT_EQ(system->operationId.size(), 35u);
    EXPECT_NE(system->operationId, second->operationId);
}
