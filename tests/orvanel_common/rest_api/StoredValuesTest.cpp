// The client's values in the settings storage: written through the storage
// and its filer to their files, and read back from those files by a fresh
// storage, as after a restart. Every type is a row of one table.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RestTestJson.h"
#include "TestTempDir.h"
#include "core/StringConvert.h"
#include "rest_api/StoredValues.h"
#include "storage/IKeyStorageFiler.h"
#include "storage/KeyStorage.h"
#include "storage/KeyStorageFiler.h"
#include "storage/StorageOperationInfo.h"
#include "storage/StorageValueRegistry.h"
#include "json/JsonValue.h"

namespace
{
namespace stdfs = std::filesystem;
using namespace OrvanelCommon;
using Redundancy::OperationState;
using Redundancy::ServerRole;
using RestApi::GroupConfigValue;
using RestApi::Layout;
using RestApi::LayoutConfigValue;
using RestApi::TrunkConfigValue;
using RestApi::TrunkData;
using RestApi::TrunkState;
using resttest::Parsed;
using resttest::Written;

class StoredValuesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        stdfs::create_directories(m_folder);
        Open();
    }

    void TearDown() override { m_filer->RemoveStorage(m_handle); }

    void Open()
    {
        m_filer = Storage::CreateKeyStorageFiler();
        m_storage = Storage::CreateKeyStorage();
        m_handle = m_filer->AddStorage(m_storage, m_folder.wstring().c_str(), (m_folder / "backup").wstring().c_str(),
                                       (m_dir.Path() / "no-imports").wstring().c_str(), m_storage);
        ASSERT_GE(m_handle, 0);
    }

    // Flushes the writer and reads the folder into a fresh storage.
    void Restart()
    {
        ASSERT_TRUE(m_filer->WaitWriteQueueEmpty());
        m_filer->RemoveStorage(m_handle);
        Open();
        (void)m_filer->ReadStorage(m_handle);
    }

    void Store(const std::wstring& key, std::shared_ptr<Storage::ValueBase> value)
    {
        m_storage->SetValue(key, std::move(value), Storage::MakeOperationInfo());
    }

    // A file as the filer names it, holding `record`.
    void WriteFile(const std::wstring& type, const std::wstring& key, const std::string& record)
    {
        std::ofstream(m_folder / WideToUtf8(Storage::KeyStorageFiler::MakeFileName(type, key))) << record;
    }

    testsupport::TempDir m_dir;
    stdfs::path m_folder = m_dir.Path() / "storage";
    std::shared_ptr<Storage::IKeyStorageFiler> m_filer;
    std::shared_ptr<Storage::KeyStorage> m_storage;
    int64_t m_handle = -1;
};

// One stored value type: its name, a record with its members set, and what
// its reader makes of a "value" that holds nothing it can use.
struct StoredType
{
    std::wstring name;
    std::function<Storage::ValuePtr()> makeSample;
    std::function<bool(const Storage::ValueBase&)> holdsSample;
    std::function<bool(const Storage::ValueBase&)> holdsNewRecord;
    std::function<bool(const Storage::ValueBase&)> holdsReadDefaults;
    // The reader throws for a "value" that is not an object, so the storage
    // does not load such a file.
    bool readsObjectsOnly = false;
};

template <class V>
StoredType Row(typename V::PayloadType sample, typename V::PayloadType readDefaults, bool readsObjectsOnly)
{
    using T = typename V::PayloadType;
    const auto holds = [](T expected)
    {
        return [expected](const Storage::ValueBase& value)
        {
            const auto* typed = dynamic_cast<const V*>(&value);
            return typed != nullptr && typed->Payload() == expected;
        };
    };
    return {V::TypeName(),
            [sample] { return std::make_shared<V>(sample); },
            holds(sample),
            holds(T{}),
            holds(std::move(readDefaults)),
            readsObjectsOnly};
}

Layout SampleLayout()
{
    Layout layout;
    layout.Info = {L"lay-1", L"Regie Süd"};
    OrvanelCommon::SlotAssignment slots;
    slots.Kind = OrvanelCommon::SlotAssignmentKind::Slot;
    slots.Slots = {1, 3};
    layout.Buttons = {{L"ab-1", slots}, {L"", std::nullopt}, {L"ab-2", OrvanelCommon::SlotAssignment{}}};
    layout.VuAbonentIds = {L"ab-1", L"ab-2"};
    layout.BtnFieldColumns = 4;
    layout.BtnFieldRows = 3;
    layout.VuFieldColumns = 2;
    layout.VuFieldRows = 1;
    layout.VuFieldTotal = 2;
    layout.EnableButtonField = false;
    layout.EnableControlField = false;
    layout.CanControlEdit = false;
    layout.ControlFieldMode = OrvanelCommon::ControlFieldMode::Extended;
    layout.ControlFieldName = L"Pult 2";
    return layout;
}

TrunkData SampleTrunk()
{
    TrunkData trunk;
    trunk.uniqueId = L"trunk-7";
    trunk.title = L"Nord";
    trunk.comment = L"";
    trunk.numOfChannels = 16u;
    trunk.enabled = true;
    trunk.operationMode = OrvanelCommon::TrunkOperationMode::Proxy;
    trunk.x.aServerIpAddr0 = L"127.0.0.2";
    trunk.x.aServerIpAddr1 = L"127.0.0.3";
    trunk.x.aServerTcpPort = std::uint16_t{7100};
    trunk.x.bServerIpAddr0 = L"127.0.0.4";
    trunk.x.bServerIpAddr1 = L"127.0.0.5";
    trunk.x.bServerTcpPort = std::uint16_t{65535};
    trunk.x.serverSecureTcp = true;
    trunk.x.trunkIpAddrA0 = L"127.0.0.6";
    trunk.x.trunkIpAddrA1 = L"127.0.0.7";
    trunk.x.trunkIpAddrB0 = L"127.0.0.8";
    trunk.x.trunkIpAddrB1 = L"127.0.0.9";
    trunk.y.aServerIpAddr0 = L"127.0.1.2";
    trunk.y.bServerTcpPort = std::uint16_t{0};
    trunk.y.serverSecureTcp = false;
    return trunk;
}

const std::vector<StoredType>& StoredTypes()
{
    static const std::vector<StoredType> rows = []
    {
        TrunkState trunk;
        trunk.config = SampleTrunk();
        // The trunk data reader sets every optional member it finds missing
        // to unset, the proposals of a new trunk included.
        TrunkState trunkReadDefaults;
        trunkReadDefaults.config.numOfChannels.reset();
        trunkReadDefaults.config.enabled.reset();
        return std::vector<StoredType>{
            Row<AudioDeviceValue>(
                {L"Mikrofon (USB) – Studio 2", media::AudioDeviceType::Capture, media::AudioDriverType::Vantlink}, {},
                false),
            Row<ClientRedundancyStateValue>({ServerRole::B, OperationState::Standby, 1}, {}, false),
            Row<GroupConfigValue>({L"grp-1", L"Bühne \"Süd\"", 16744448}, {}, false),
            Row<LayoutConfigValue>(SampleLayout(), {}, true),
            Row<TrunkConfigValue>(trunk, trunkReadDefaults, true),
        };
    }();
    return rows;
}

TEST_F(StoredValuesTest, EveryTypeIsRegisteredAndNewValuesHoldNewRecords)
{
    for (const StoredType& type : StoredTypes())
    {
        SCOPED_TRACE(testing::PrintToString(type.name));
        const auto value = Storage::CreateValue(type.name);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetType(), type.name);
        EXPECT_TRUE(value->IsPersistent());
        EXPECT_TRUE(type.holdsNewRecord(*value));
    }
    // A new trunk proposes 8 channels, disabled, and nothing else.
    EXPECT_EQ(
        Storage::CreateValue(L"TrunkConfig")->ToRecordText(L"t"),
        R"({"key":"t","type":"TrunkConfig","value":{"Enabled":false,"NumOfChannels":8,"UniqueId":"","X":{},"Y":{}}})");
}

// The registrations are static objects of the library's stored-values unit,
// which the linker keeps only in a program that refers to that unit (this
// test program does, through the value classes the other tests use). A
// program finds them the way this test does: by the type names in the files
// it loads, before any code of its own touched the value classes.
TEST_F(StoredValuesTest, TheStorageLoadsFilesOfEveryTypeByTheirTypeNamesAlone)
{
    const std::vector<std::wstring> names = {L"AudioDevice", L"ClientRedundancyState", L"GroupConfig", L"LayoutConfig",
                                             L"TrunkConfig"};
    for (const std::wstring& name : names)
        WriteFile(name, L"by-name-" + name,
                  R"({"type":")" + WideToUtf8(name) + R"(","key":"by-name-)" + WideToUtf8(name) + R"(","value":{}})");
    Restart();
    for (const std::wstring& name : names)
    {
        SCOPED_TRACE(testing::PrintToString(name));
        const auto value = m_storage->GetValue(L"by-name-" + name);
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->GetType(), name);
    }
}

TEST_F(StoredValuesTest, WrittenToTheStorageAndReadBackFromItsFilesGiveTheSameRecords)
{
    for (const StoredType& type : StoredTypes())
        Store(L"sample-" + type.name, type.makeSample());

    Restart();
    for (const StoredType& type : StoredTypes())
    {
        SCOPED_TRACE(testing::PrintToString(type.name));
        const auto value = m_storage->GetValue(L"sample-" + type.name);
        ASSERT_NE(value, nullptr);
        EXPECT_TRUE(type.holdsSample(*value));
    }
}

TEST_F(StoredValuesTest, AStoredTrunkKeepsItsConfigurationButNotItsLinkStatus)
{
    TrunkState trunk;
    trunk.config = SampleTrunk();
    trunk.status.x.overallLinkState = OrvanelCommon::DeviceConnectionState::Connected;
    trunk.status.y.linkStateB2 = OrvanelCommon::DeviceConnectionState::Connected;
    Store(L"trunk", std::make_shared<TrunkConfigValue>(trunk));
    Restart();

    std::ifstream file(m_folder / WideToUtf8(Storage::KeyStorageFiler::MakeFileName(L"TrunkConfig", L"trunk")));
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const JSON::Value record = Parsed(Utf8ToWide(text));
    const JSON::Value* stored = record.FindItem(L"value");
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->FindItem(L"Config"), nullptr);
    EXPECT_EQ(stored->FindItem(L"Status"), nullptr);
    EXPECT_EQ(stored->ToString(), Written(trunk.config));

    const auto read = m_storage->GetValueAs<TrunkConfigValue>(L"trunk");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Payload().config, trunk.config);
    EXPECT_EQ(read->Payload().status, TrunkState::Status{});
}

TEST_F(StoredValuesTest, FilesWhoseValueIsMalformedOrOfAnotherTypeGiveTheReadersDefaults)
{
    const std::vector<std::string> values = {
        "5",
        "null",
        "\"text\"",
        "[1,2]",
        "{}",
        R"({"CurrentServer":"b","ServerState":"active","NetworkIdx":-1,"Name":7,"Type":"capture","DriverType":[]})",
        R"({"CurrentServer":5,"ServerState":{},"NetworkIdx":4294967296,"Name":null,"Type":1,"DriverType":"asio"})",
        R"({"Id":5,"Name":[],"Color":"red","Info":7,"Buttons":"none","BtnFieldColumns":4294967296,)"
        R"("VuFieldTotal":1.5,"EnableButtonField":"no","ControlFieldMode":"Complex","ControlFieldName":5,)"
        R"("VuAbonentIds":{},"UniqueId":1,"Title":2,"NumOfChannels":-1,"Enabled":"yes","X":5,"Y":[],)"
        R"("OperationMode":"proxy"})",
        R"({"Id":null,"Color":2147483648,"Info":{"Id":1,"Title":[]},"Buttons":[],"VuAbonentIds":[3],)"
        R"("NumOfChannels":4294967296,"X":{"AServerTcpPort":65536,"ServerSecureTCP":"true"},"Y":null})",
    };
    for (const std::string& value : values)
    {
        SCOPED_TRACE(value);
        for (const StoredType& type : StoredTypes())
        {
            const std::string name = WideToUtf8(type.name);
            WriteFile(type.name, type.name,
                      R"({"type":")" + name + R"(","key":")" + name + R"(","value":)" + value + "}");
        }
        Restart();
        for (const StoredType& type : StoredTypes())
        {
            SCOPED_TRACE(testing::PrintToString(type.name));
            const auto read = m_storage->GetValue(type.name);
            if (type.readsObjectsOnly && value.front() != '{')
            {
                EXPECT_EQ(read, nullptr);
                continue;
            }
            ASSERT_NE(read, nullptr);
            EXPECT_TRUE(type.holdsReadDefaults(*read));
        }
    }
}

TEST_F(StoredValuesTest, FilesThatAreNoRecordLoadNothingAndDoNotCrash)
{
    for (const std::string& text :
         {std::string(""), std::string("{\"type\":\"ClientRedundancyState\",\"value\":"), std::string("\x00\xff{", 3),
          std::string("[{\"type\":\"AudioDevice\"}]"), std::string("{\"type\":\"TrunkConfig\",\"key\":\"broken\"}")})
    {
        SCOPED_TRACE(testing::PrintToString(text));
        WriteFile(L"ClientRedundancyState", L"broken", text);
        Restart();
        EXPECT_EQ(m_storage->GetValue(L"broken"), nullptr);
    }
}

// ---------------------------------------------------------------- the redundancy state record

TEST(ClientRedundancyState, ReadingAndWriting)
{
    struct Case
    {
        std::wstring text;
        ClientRedundancyState expected;
    };
    const std::vector<Case> cases = {
        {L"{\"CurrentServer\":\"B\",\"ServerState\":\"Active\",\"NetworkIdx\":1}",
         {ServerRole::B, OperationState::Active, 1}},
        {L"{\"CurrentServer\":\"b\"}", {}},
        {L"{\"CurrentServer\":\"A\",\"ServerState\":\"Standby\",\"NetworkIdx\":4294967295}",
         {ServerRole::A, OperationState::Standby, 4294967295u}},
        {L"{\"CurrentServer\":\"C\",\"ServerState\":\"Invalid\",\"NetworkIdx\":4294967296}", {}},
        {L"{\"ServerState\":\"Inactive\",\"NetworkIdx\":1.0}", {}},
        {L"[\"B\"]", {}},
        {L"\"B\"", {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.text));
        ClientRedundancyState read{ServerRole::B, OperationState::Active, 9};
        EXPECT_TRUE(read.FromJson(Parsed(c.text)));
        EXPECT_TRUE(read == c.expected);
    }

    EXPECT_EQ(Written(ClientRedundancyState{ServerRole::B, OperationState::Active, 1}),
              L"{\"CurrentServer\":\"B\",\"NetworkIdx\":1,\"ServerState\":\"Active\"}");
    // Values without a text: the role as A, the state as "Invalid".
    EXPECT_EQ(Written(ClientRedundancyState{static_cast<ServerRole>(5), static_cast<OperationState>(7), 0}),
              L"{\"CurrentServer\":\"A\",\"NetworkIdx\":0,\"ServerState\":\"Invalid\"}");
    // Held as 64 bits, written as such.
    EXPECT_EQ(Written(ClientRedundancyState{ServerRole::A, OperationState::Inactive, 1ull << 40}),
              L"{\"CurrentServer\":\"A\",\"NetworkIdx\":1099511627776,\"ServerState\":\"Inactive\"}");
}
} // namespace
