// The client's values in the settings storage: written through the storage
// and its filer to their files, and read back from those files by a fresh
// storage, as after a restart.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

TEST_F(StoredValuesTest, EveryTypeIsRegisteredAndNewValuesHoldNewRecords)
{
    auto device = Storage::CreateValue(L"AudioDevice");
    ASSERT_NE(device, nullptr);
    ASSERT_NE(dynamic_cast<AudioDeviceValue*>(device.get()), nullptr);
    EXPECT_TRUE(static_cast<AudioDeviceValue&>(*device).Payload() == media::AudioDeviceRef{});

    auto state = Storage::CreateValue(L"ClientRedundancyState");
    ASSERT_NE(state, nullptr);
    ASSERT_NE(dynamic_cast<ClientRedundancyStateValue*>(state.get()), nullptr);
    EXPECT_TRUE(static_cast<ClientRedundancyStateValue&>(*state).Payload() == ClientRedundancyState{});
}

TEST_F(StoredValuesTest, WrittenToTheStorageAndReadBackFromItsFilesGiveTheSameRecords)
{
    const media::AudioDeviceRef device{L"Mikrofon (USB) – Studio 2", media::AudioDeviceType::Capture,
                                       media::AudioDriverType::Vantlink};
    const ClientRedundancyState state{ServerRole::B, OperationState::Standby, 1};
    Store(L"capture", std::make_shared<AudioDeviceValue>(device));
    Store(L"redundancy", std::make_shared<ClientRedundancyStateValue>(state));

    Restart();
    const auto readDevice = m_storage->GetValueAs<AudioDeviceValue>(L"capture");
    ASSERT_NE(readDevice, nullptr);
    EXPECT_TRUE(readDevice->Payload() == device);
    const auto readState = m_storage->GetValueAs<ClientRedundancyStateValue>(L"redundancy");
    ASSERT_NE(readState, nullptr);
    EXPECT_TRUE(readState->Payload() == state);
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
    };
    for (const std::string& value : values)
    {
        SCOPED_TRACE(value);
        WriteFile(L"AudioDevice", L"device", R"({"type":"AudioDevice","key":"device","value":)" + value + "}");
        WriteFile(L"ClientRedundancyState", L"state",
                  R"({"type":"ClientRedundancyState","key":"state","value":)" + value + "}");
        Restart();
        const auto device = m_storage->GetValueAs<AudioDeviceValue>(L"device");
        ASSERT_NE(device, nullptr);
        EXPECT_TRUE(device->Payload() == media::AudioDeviceRef{});
        const auto state = m_storage->GetValueAs<ClientRedundancyStateValue>(L"state");
        ASSERT_NE(state, nullptr);
        EXPECT_TRUE(state->Payload() == ClientRedundancyState{});
    }
}

TEST_F(StoredValuesTest, FilesThatAreNoRecordLoadNothingAndDoNotCrash)
{
    for (const std::string& text : {std::string(""), std::string("{\"type\":\"ClientRedundancyState\",\"value\":"),
                                    std::string("\x00\xff{", 3), std::string("[{\"type\":\"AudioDevice\"}]")})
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
