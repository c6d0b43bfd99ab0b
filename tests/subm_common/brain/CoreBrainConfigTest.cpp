#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "brain/BaseBrain.h"
#include "brain/BaseBrainConfig.h"
#include "brain/NetworkState.h"
#include "storage/StorageValueRegistry.h"
#include "json/JsonException.h"
#include "json/JsonValue.h"
#include "TestTempDir.h"

namespace
{
using Core::BaseBrainConfig;
using Core::BaseBrainConfigData;

JSON::Value ObjectWith(const wchar_t* key, JSON::Value member)
{
    JSON::Value object;
    object.MakeObject();
    object.Item(key) = std::move(member);
    return object;
}

TEST(CoreBrainConfigValue, NewValueHasFactoryDefaultsAndNoOverrides)
{
    std::unique_ptr<Storage::ValueBase> value = Storage::CreateValue(L"BaseBrainConfig");
    ASSERT_TRUE(value);
    ASSERT_EQ(value->GetType(), std::wstring(L"BaseBrainConfig"));
    const BaseBrainConfigData& data = static_cast<BaseBrainConfig&>(*value).Payload();
    EXPECT_FALSE(data.OperationLogEnabled());
    EXPECT_EQ(data.OperationLogRetentionDays(), 365u);
    EXPECT_EQ(data.OperationLogTotalBytesLimit(), 0);
    EXPECT_TRUE(data.RedundancyOperationLogEnabled());
    EXPECT_EQ(data.WatchDogTimeoutSec(), 0u);
    EXPECT_FALSE(data.IgnoreStorageReadFailure());
    EXPECT_FALSE(data.overrides.NetworkMonitorEnabled.has_value());
}

TEST(CoreBrainConfigValue, WritesEveryKeyWithItsEffectiveValue)
{
    BaseBrainConfigData data;
    data.defaults.OperationLogRetentionDays = 30;
    data.defaults.WatchDogTimeoutSec = 15;
    data.overrides.WatchDogTimeoutSec = 40;
    data.overrides.OperationLogTotalBytesLimit = 5000;
    data.overrides.NetworkMonitorEnabled = true;
    JSON::Value json;
    WriteJson(data, json);
    EXPECT_EQ(json.GetObjectSize(), 7u);
    EXPECT_FALSE(json.GetItem(L"OperationLogEnabled").GetBool());
    EXPECT_EQ(json.GetItem(L"OperationLogRetentionDays").GetUInt32(), 30u);
    EXPECT_EQ(json.GetItem(L"OperationLogTotalBytesLimit").GetInt64(), 5000);
    EXPECT_TRUE(json.GetItem(L"RedundancyOperationLogEnabled").GetBool());
    EXPECT_EQ(json.GetItem(L"WatchDogTimeoutSec").GetUInt32(), 40u);
    EXPECT_FALSE(json.GetItem(L"IgnoreStorageReadFailure").GetBool());
    // Nothing consults the monitor switch, so it is always written off.
    EXPECT_FALSE(json.GetItem(L"NetworkMonitorEnabled").GetBool());
}

TEST(CoreBrainConfigValue, ReadingFillsOnlyOverridesOfTheRightKind)
{
    struct Case
    {
        const char* name;
        JSON::Value json;
        uint32_t expectedWatchDog;
        bool overridden;
    };
    JSON::Value number;
    number.SetUInt32(30);
    JSON::Value text;
    text.SetString(L"30");
    JSON::Value flag;
    flag.SetBool(true);
    JSON::Value notObject;
    notObject.SetInt32(7);
    const Case cases[] = {
        {"number", ObjectWith(L"WatchDogTimeoutSec", number), 30, true},
        {"string is no override", ObjectWith(L"WatchDogTimeoutSec", text), 12, false},
        {"bool is no override", ObjectWith(L"WatchDogTimeoutSec", flag), 12, false},
        {"missing", ObjectWith(L"Other", number), 12, false},
        {"not an object", notObject, 12, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BaseBrainConfigData data;
        data.defaults.WatchDogTimeoutSec = 12;
        data.defaults.OperationLogEnabled = true;
        EXPECT_TRUE(ReadJson(c.json, data));
        EXPECT_EQ(data.overrides.WatchDogTimeoutSec.has_value(), c.overridden);
        EXPECT_EQ(data.WatchDogTimeoutSec(), c.expectedWatchDog);
        // The default block is untouched by reading.
        EXPECT_EQ(data.defaults.WatchDogTimeoutSec, 12u);
        EXPECT_TRUE(data.OperationLogEnabled());
    }
}

TEST(CoreBrainConfigValue, WrittenEffectiveValueReadsBackAsOverride)
{
    BaseBrainConfigData writer;
    writer.defaults.OperationLogEnabled = false;
    JSON::Value json;
    WriteJson(writer, json);
    BaseBrainConfigData reader;
    reader.defaults.OperationLogEnabled = true;
    ReadJson(json, reader);
    EXPECT_FALSE(reader.OperationLogEnabled());
    EXPECT_EQ(reader.overrides.NetworkMonitorEnabled, std::optional<bool>(false));
}

// Storage files of the brain's configuration, both copies.
std::vector<std::filesystem::path> ConfigFiles(const std::filesystem::path& storageFolder)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(storageFolder))
        if (entry.is_regular_file() && entry.path().filename().string().find("BaseBrainConfig") != std::string::npos &&
            entry.path().extension() != ".err")
            files.push_back(entry.path());
    return files;
}

void OverwriteFiles(const std::vector<std::filesystem::path>& files, const std::string& bytes)
{
    for (const auto& file : files)
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
}

class CoreBrainConfigStorage : public ::testing::Test
{
protected:
    Core::BaseBrainParams Params(bool operationLog = false) const
    {
        Core::BaseBrainParams params;
        params.baseFolder = m_dir.Wide();
        params.suppressClockEvents = true;
        params.configDefaults.OperationLogEnabled = operationLog;
        params.configDefaults.OperationLogRetentionDays = 100;
        return params;
    }

    // Runs a brain through Init and Deinit so that its configuration file
    // exists; returns the files.
    std::vector<std::filesystem::path> WriteInitialConfig()
    {
        Core::BaseBrain brain(Params());
        EXPECT_TRUE(brain.Init().IsOk());
        brain.Deinit();
        std::vector<std::filesystem::path> files = ConfigFiles(m_dir / "storage");
        EXPECT_FALSE(files.empty());
        return files;
    }

    testsupport::TempDir m_dir;
};

TEST_F(CoreBrainConfigStorage, PartialFileIsCompletedWithParameterDefaults)
{
    const auto files = WriteInitialConfig();
    OverwriteFiles(files, R"({"key":"BaseBrainConfig","type":"BaseBrainConfig","value":{"WatchDogTimeoutSec":30}})");

    Core::BaseBrain brain(Params());
    ASSERT_TRUE(brain.Init().IsOk());
    auto stored = brain.GetStorage()->GetValueAs<BaseBrainConfig>(L"BaseBrainConfig");
    ASSERT_TRUE(stored);
    JSON::Value json;
    stored->WriteJson(json);
    EXPECT_EQ(json.GetObjectSize(), 7u);
    EXPECT_EQ(json.GetItem(L"WatchDogTimeoutSec").GetUInt32(), 30u);
    EXPECT_EQ(json.GetItem(L"OperationLogRetentionDays").GetUInt32(), 100u);
    EXPECT_FALSE(json.GetItem(L"NetworkMonitorEnabled").GetBool());
    // A time-out from the file creates the watchdog.
    EXPECT_NE(brain.GetWatchDog(), nullptr);
    brain.Deinit();
}

TEST_F(CoreBrainConfigStorage, StoredEffectiveValueWinsOverNewDefaults)
{
    WriteInitialConfig();
    Core::BaseBrain brain(Params(true));
    ASSERT_TRUE(brain.Init().IsOk());
    ASSERT_TRUE(brain.GetConfig());
    EXPECT_FALSE(brain.GetConfig()->Payload().OperationLogEnabled());
    EXPECT_EQ(brain.GetWatchDog(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "operation_log"));
    brain.Deinit();
}

TEST_F(CoreBrainConfigStorage, CorruptedStorageFailsInitUnlessIgnored)
{
    const auto files = WriteInitialConfig();
    OverwriteFiles(files, std::string("\x01{\"key\": trunc", 14));
    {
        Core::BaseBrain brain(Params());
        ErrInfo err = brain.Init();
        EXPECT_FALSE(err.IsOk());
        EXPECT_EQ(err.GetText(), L"CANNOT READ STORAGE - JSON FILE(S) CORRUPTED");
        err.SetHandled();
    }
    {
        Core::BaseBrainParams params = Params();
        params.configDefaults.IgnoreStorageReadFailure = true;
        Core::BaseBrain brain(params);
        EXPECT_TRUE(brain.Init().IsOk());
        brain.Deinit();
    }
}
JSON::Value InterfaceRecord(const wchar_t* name, int32_t index, uint32_t mtu)
{
    JSON::Value record;
    record.MakeObject();
    record.Item(L"Index").SetInt32(index);
    record.Item(L"Name").SetString(name);
    record.Item(L"MTU").SetInt32(static_cast<int32_t>(mtu));
    return record;
}

TEST(CoreBrainConfigNetworkState, LaterRecordOfTheSameNameWinsAndBadElementsAreSkipped)
{
    JSON::Value array;
    array.MakeArray();
    array.Element(0u) = InterfaceRecord(L"eth0", 1, 1500);
    array.Element(1u) = InterfaceRecord(L"wlan0", 2, 1400);
    array.Element(2u) = InterfaceRecord(L"eth0", 3, 9000);
    JSON::Value badAddresses = InterfaceRecord(L"bad", 4, 1);
    badAddresses.Item(L"Addresses").SetString(L"not a list");
    array.Element(3u) = badAddresses;
    array.Element(4u).SetInt32(17);
    array.Element(5u) = InterfaceRecord(L"\u00e9th1", 5, 576);

    Core::NetworkStateData data;
    EXPECT_TRUE(ReadJson(array, data));
    ASSERT_EQ(data.interfaces.size(), 3u);
    EXPECT_EQ(data.interfaces.at(L"eth0").Index, 3);
    EXPECT_EQ(data.interfaces.at(L"eth0").MTU, 9000u);
    EXPECT_EQ(data.interfaces.at(L"wlan0").Index, 2);
    EXPECT_EQ(data.interfaces.count(L"bad"), 0u);
    EXPECT_EQ(data.interfaces.at(L"\u00e9th1").Index, 5);

    // Round trip through the writer.
    JSON::Value written;
    WriteJson(data, written);
    ASSERT_EQ(written.GetArraySize(), 3u);
    Core::NetworkStateData reread;
    ReadJson(written, reread);
    ASSERT_EQ(reread.interfaces.size(), 3u);
    EXPECT_EQ(reread.interfaces.at(L"eth0").MTU, 9000u);
}

TEST(CoreBrainConfigNetworkState, NonArrayThrowsAndNewValueIsEmpty)
{
    Core::NetworkStateData data;
    JSON::Value object;
    object.MakeObject();
    EXPECT_THROW(ReadJson(object, data), JSON::Exception);
    std::unique_ptr<Storage::ValueBase> value = Storage::CreateValue(L"NetworkState");
    ASSERT_TRUE(value);
    EXPECT_TRUE(static_cast<Core::NetworkState&>(*value).Payload().interfaces.empty());
}
} // namespace
