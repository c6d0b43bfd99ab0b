#include "brain/Redundancy.h"
#include "brain/ServerOperationState.h"
#include "brain/ServerRedundancyConfig.h"

#include "core/Guid.h"
#include "storage/StorageValueRegistry.h"
#include "json/JsonValue.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace
{
using namespace Redundancy;

// ---- texts ----

TEST(CoreRedundancyTexts, ValuesToTexts)
{
    EXPECT_EQ(ServerRoleToString(ServerRole::A), L"A");
    EXPECT_EQ(ServerRoleToString(ServerRole::B), L"B");
    EXPECT_EQ(ServerRoleToString(static_cast<ServerRole>(5)), L"A");

    struct Case
    {
        int32_t value;
        const wchar_t* mode;
        const wchar_t* operation;
        const wchar_t* running;
        const wchar_t* connection;
    };
    const Case cases[] = {
        {0, L"Offline", L"Inactive", L"Stopped", L"StateDisconnected"},
        {1, L"Standalone", L"Standby", L"Selection", L"StateConnectSent"},
        {2, L"Redundancy", L"Active", L"Standby", L"WaitConnect"},
        {3, L"Invalid", L"Invalid", L"Active", L"StateConnected"},
        {4, L"Invalid", L"Invalid", L"Failure", L"Invalid"},
        {7, L"Invalid", L"Invalid", L"Invalid", L"Invalid"},
        {-1, L"Invalid", L"Invalid", L"Invalid", L"Invalid"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(OperationModeToString(static_cast<OperationMode>(c.value)), c.mode);
        EXPECT_EQ(OperationStateToString(static_cast<OperationState>(c.value)), c.operation);
        EXPECT_EQ(RunningStateToString(static_cast<RunningState>(c.value)), c.running);
        EXPECT_EQ(ConnectionStateToString(static_cast<ConnectionState>(c.value)), c.connection);
    }
}

TEST(CoreRedundancyTexts, TextsToValues)
{
    struct Case
    {
        const wchar_t* text;
        ServerRole role;
        std::optional<ServerRole> optRole;
        OperationMode mode;
        OperationState operation;
        ConnectionState connection;
        RunningState running;
    };
    const Case cases[] = {
        {L"A", ServerRole::A, ServerRole::A, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Failure},
        {L"B", ServerRole::B, ServerRole::B, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Failure},
        {L"b", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Failure},
        {L"", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Failure},
        {L"B ", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Failure},
        {L"Standalone", ServerRole::A, std::nullopt, OperationMode::Standalone, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Failure},
        {L"Redundancy", ServerRole::A, std::nullopt, OperationMode::Redundancy, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Failure},
        {L"Offline", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Failure},
        {L"standalone", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Failure},
        {L"Standby", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Standby,
         ConnectionState::StateDisconnected, RunningState::Standby},
        {L"Active", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Active,
         ConnectionState::StateDisconnected, RunningState::Active},
        {L"Stopped", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Stopped},
        {L"Selection", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Selection},
        {L"Failure", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Failure},
        {L"Invalid", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Failure},
        {L"StateConnectSent", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateConnectSent, RunningState::Failure},
        {L"WaitConnect", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::WaitConnect, RunningState::Failure},
        {L"StateConnected", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateConnected, RunningState::Failure},
        {L"StateDisconnected", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Failure},
        {L"StateConnectedX", ServerRole::A, std::nullopt, OperationMode::Offline, OperationState::Inactive,
         ConnectionState::StateDisconnected, RunningState::Failure},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(std::wstring(c.text)));
        EXPECT_EQ(ServerRoleFromString(c.text), c.role);
        EXPECT_EQ(ServerRoleFromOptString(c.text), c.optRole);
        EXPECT_EQ(OperationModeFromString(c.text), c.mode);
        EXPECT_EQ(OperationStateFromString(c.text), c.operation);
        EXPECT_EQ(ConnectionStateFromString(c.text), c.connection);
        EXPECT_EQ(RunningStateFromString(c.text), c.running);
    }
}

// ---- storage values ----

template <typename V>
std::unique_ptr<V> MakeByTypeName(const wchar_t* typeName)
{
    std::unique_ptr<Storage::ValueBase> value = Storage::CreateValue(typeName);
    if (!value || dynamic_cast<V*>(value.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<V>(static_cast<V*>(value.release()));
}

template <typename V>
std::unique_ptr<V> ReadRecordText(const std::string& text)
{
    std::unique_ptr<Storage::ValueBase> value = Storage::ValueFromJsonText(text);
    if (!value || dynamic_cast<V*>(value.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<V>(static_cast<V*>(value.release()));
}

std::string ConfigRecord(const std::string& valueText)
{
    return R"({"key":"k","type":"ServerRedundancyConfig","value":)" + valueText + "}";
}

std::string StateRecord(const std::string& valueText)
{
    return R"({"key":"k","type":"ServerOperationState","value":)" + valueText + "}";
}

TEST(CoreRedundancyConfig, RegisteredFactoryGivesDefaults)
{
    auto value = MakeByTypeName<ServerRedundancyConfig>(L"ServerRedundancyConfig");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetType(), L"ServerRedundancyConfig");
    const ServerRedundancyConfigData& p = value->Payload();
    EXPECT_EQ(p.ipAddrA0, L"127.0.0.1");
    EXPECT_EQ(p.ipAddrA1, L"127.0.0.3");
    EXPECT_EQ(p.ipAddrB0, L"127.0.0.2");
    EXPECT_EQ(p.ipAddrB1, L"127.0.0.4");
    EXPECT_EQ(p.serverPort, 15355);
    EXPECT_TRUE(p.secureTcp);
    EXPECT_EQ(p.role, ServerRole::A);
    EXPECT_EQ(p.operationMode, OperationMode::Standalone);
}

TEST(CoreRedundancyConfig, WritesEveryMemberAndReadsItBack)
{
    ServerRedundancyConfig value;
    ServerRedundancyConfigData& p = value.Payload();
    p.ipAddrA0 = L"10.0.0.1";
    p.ipAddrA1 = L"10.1.0.1";
    p.ipAddrB0 = L"10.0.0.2";
    p.ipAddrB1 = L"fe80::2";
    p.serverPort = 4433;
    p.secureTcp = false;
    p.role = ServerRole::B;
    p.operationMode = OperationMode::Redundancy;

    JSON::Value json;
    json.SetString(L"left over");
    value.WriteJson(json);
    ASSERT_EQ(json.GetType(), JSON::Value::kObject);
    EXPECT_EQ(json.GetObjectSize(), 8u);
    EXPECT_EQ(json.GetItem(L"RedundancyIpAddrB1").GetString(), L"fe80::2");
    EXPECT_EQ(json.GetItem(L"RedundancyServerPort").GetUInt32(), 4433u);
    EXPECT_FALSE(json.GetItem(L"RedundancySecureTCP").GetBool());
    EXPECT_EQ(json.GetItem(L"RedundancyRole").GetString(), L"B");
    EXPECT_EQ(json.GetItem(L"OperationMode").GetString(), L"Redundancy");

    auto back = ReadRecordText<ServerRedundancyConfig>(value.ToRecordText(L"k"));
    ASSERT_NE(back, nullptr);
    const ServerRedundancyConfigData& q = back->Payload();
    EXPECT_EQ(q.ipAddrA0, p.ipAddrA0);
    EXPECT_EQ(q.ipAddrA1, p.ipAddrA1);
    EXPECT_EQ(q.ipAddrB0, p.ipAddrB0);
    EXPECT_EQ(q.ipAddrB1, p.ipAddrB1);
    EXPECT_EQ(q.serverPort, p.serverPort);
    EXPECT_EQ(q.secureTcp, p.secureTcp);
    EXPECT_EQ(q.role, p.role);
    EXPECT_EQ(q.operationMode, p.operationMode);
}

TEST(CoreRedundancyConfig, ReadingFallsBackMemberByMember)
{
    struct Case
    {
        const char* label;
        std::string value;
        const wchar_t* ipAddrA0;
        int32_t port;
        bool secureTcp;
        ServerRole role;
        OperationMode mode;
    };
    // A fresh value has secure TCP on; a missing member keeps it.
    const Case cases[] = {
        {"empty object: empty addresses, Offline", "{}", L"", 15355, true, ServerRole::A, OperationMode::Offline},
        {"lower-case role", R"({"RedundancyRole":"b","OperationMode":"Standalone"})", L"", 15355, true,
         ServerRole::A, OperationMode::Standalone},
        {"only some members",
         R"({"RedundancyIpAddrA0":"1.2.3.4","RedundancyServerPort":99,"RedundancySecureTCP":false,"RedundancyRole":"B"})",
         L"1.2.3.4", 99, false, ServerRole::B, OperationMode::Offline},
        {"unknown mode text", R"({"OperationMode":"Invalid"})", L"", 15355, true, ServerRole::A,
         OperationMode::Offline},
        {"members of the wrong kind",
         R"({"RedundancyIpAddrA0":5,"RedundancyServerPort":"80","RedundancySecureTCP":"no","RedundancyRole":1,"OperationMode":2})",
         L"", 15355, true, ServerRole::A, OperationMode::Offline},
        {"port out of range", R"({"RedundancyServerPort":99999999999})", L"", 15355, true, ServerRole::A,
         OperationMode::Offline},
        {"value not an object", "[1,2]", L"", 15355, true, ServerRole::A, OperationMode::Offline},
        {"value null", "null", L"", 15355, true, ServerRole::A, OperationMode::Offline},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto value = ReadRecordText<ServerRedundancyConfig>(ConfigRecord(c.value));
        ASSERT_NE(value, nullptr);
        const ServerRedundancyConfigData& p = value->Payload();
        EXPECT_EQ(p.ipAddrA0, c.ipAddrA0);
        EXPECT_EQ(p.ipAddrB1, c.ipAddrA0 == std::wstring(L"1.2.3.4") ? L"" : c.ipAddrA0);
        EXPECT_EQ(p.serverPort, c.port);
        EXPECT_EQ(p.secureTcp, c.secureTcp);
        EXPECT_EQ(p.role, c.role);
        EXPECT_EQ(p.operationMode, c.mode);
    }

    // Secure TCP missing: the value the field already has stays.
    ServerRedundancyConfig value;
    value.Payload().secureTcp = false;
    JSON::Value empty;
    empty.MakeObject();
    EXPECT_TRUE(value.ReadJson(empty));
    EXPECT_FALSE(value.Payload().secureTcp);
}

TEST(CoreRedundancyConfig, MalformedRecordTextsAreRejected)
{
    const std::string texts[] = {
        ConfigRecord("{\"RedundancyRole\":\"B\""),       // truncated
        "{\"type\":\"ServerRedundancyConfig\"}",         // no value
        std::string("\x00\xff\xfe{\x01", 5),             // binary
        ConfigRecord("{}").substr(0, 20),                // cut inside the type
        "{\"type\":\"ServerRedundancyconfig\",\"value\":{}}", // type name differs in case
    };
    for (const std::string& text : texts)
    {
        SCOPED_TRACE(text);
        EXPECT_EQ(Storage::ValueFromJsonText(text), nullptr);
    }
}

TEST(CoreRedundancyState, RegisteredFactoryGivesDefaults)
{
    auto value = MakeByTypeName<ServerOperationState>(L"ServerOperationState");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->GetType(), L"ServerOperationState");
    EXPECT_EQ(value->Payload().runningState, RunningState::Stopped);
    EXPECT_EQ(value->Payload().configGuid, (std::array<uint8_t, kGuidSize>{}));
    EXPECT_EQ(value->Payload().generation, 0u);
}

TEST(CoreRedundancyState, WritesEveryMemberAndReadsItBack)
{
    const RunningState states[] = {RunningState::Stopped, RunningState::Selection, RunningState::Standby,
                                   RunningState::Active, RunningState::Failure};
    const uint64_t generations[] = {0, 1, 1ull << 53, 0x7FFFFFFFFFFFFFFFull, 0xFFFFFFFFFFFFFFFFull};
    for (RunningState state : states)
        for (uint64_t generation : generations)
        {
            SCOPED_TRACE(RunningStateToString(state) + L" " + std::to_wstring(generation));
            ServerOperationState value;
            value.Payload().runningState = state;
            value.Payload().generation = generation;
            const std::wstring guidText = NewGuidText(value.Payload().configGuid.data());

            JSON::Value json;
            value.WriteJson(json);
            ASSERT_EQ(json.GetType(), JSON::Value::kObject);
            EXPECT_EQ(json.GetObjectSize(), 3u);
            EXPECT_EQ(json.GetItem(L"RunningState").GetString(), RunningStateToString(state));
            EXPECT_EQ(json.GetItem(L"ConfigGUID").GetString(), guidText);
            EXPECT_EQ(json.GetItem(L"ConfigGUID").GetString().size(), kGuidTextLength);

            auto back = ReadRecordText<ServerOperationState>(value.ToRecordText(L"k"));
            ASSERT_NE(back, nullptr);
            EXPECT_EQ(back->Payload().runningState, state);
            EXPECT_EQ(back->Payload().generation, generation);
            EXPECT_EQ(back->Payload().configGuid, value.Payload().configGuid);
        }

    ServerOperationState invalid;
    invalid.Payload().runningState = static_cast<RunningState>(7);
    JSON::Value json;
    invalid.WriteJson(json);
    EXPECT_EQ(json.GetItem(L"RunningState").GetString(), L"Invalid");
}

TEST(CoreRedundancyState, ReadingFallsBackMemberByMember)
{
    uint8_t guid[kGuidSize];
    const std::wstring guidText = NewGuidText(guid);
    const std::array<uint8_t, kGuidSize> zero{};
    std::array<uint8_t, kGuidSize> some{};
    std::copy(guid, guid + kGuidSize, some.begin());
    const std::string guidUtf8(guidText.begin(), guidText.end());

    struct Case
    {
        const char* label;
        std::string value;
        RunningState state;
        uint64_t generation;
        std::array<uint8_t, kGuidSize> guid;
    };
    const Case cases[] = {
        {"empty object", "{}", RunningState::Failure, 0, zero},
        {"state Invalid", R"({"RunningState":"Invalid","Generation":5})", RunningState::Failure, 5, zero},
        {"state in lower case", R"({"RunningState":"active"})", RunningState::Failure, 0, zero},
        {"all members", R"({"RunningState":"Standby","Generation":42,"ConfigGUID":")" + guidUtf8 + "\"}",
         RunningState::Standby, 42, some},
        {"GUID not hexadecimal", R"({"RunningState":"Active","ConfigGUID":"XYZ"})", RunningState::Active, 0, zero},
        {"members of the wrong kind", R"({"RunningState":3,"Generation":"7","ConfigGUID":12})",
         RunningState::Failure, 0, zero},
        {"value not an object", R"("Active")", RunningState::Failure, 0, zero},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto value = ReadRecordText<ServerOperationState>(StateRecord(c.value));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->Payload().runningState, c.state);
        EXPECT_EQ(value->Payload().generation, c.generation);
        EXPECT_EQ(value->Payload().configGuid, c.guid);
    }

    const std::string malformed[] = {StateRecord("{\"RunningState\":"), std::string("\xc3\x28\x00", 3)};
    for (const std::string& text : malformed)
        EXPECT_EQ(Storage::ValueFromJsonText(text), nullptr);
}
} // namespace
