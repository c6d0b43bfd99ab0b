/*
 * Checks how the connection record and the device version go to JSON and back, and that the
 * registered value types can be created by name and survive the settings storage. Both readers are
 * lenient: a missing, mistyped or out-of-range member becomes false, zero or an empty text, and
 * the read still succeeds. What a freshly constructed record holds can therefore differ from what
 * reading an empty object gives.
 */
#include "json/ConnectionInfo.h"
#include "json/CoreValueTypes.h"
#include "json/DeviceVersion.h"

#include <gtest/gtest.h>

#include "CoreStorageRoundTrip.h"
#include "TestTempDir.h"
#include "json/JsonText.h"
#include "json/JsonValue.h"
#include "storage/StorageValueRegistry.h"
#include "storage/TypedValueHelpers.h"
#include "ParsedJson.h"

namespace
{
using Orvanel::Core::ConnectionInfo;
using Orvanel::Core::DeviceVersion;

using testsupport::ParsedJson;

TEST(ConnectionInfoTest, ConstructedFlagsAreWrittenButAbsentOnesReadFalse)
{
    JSON::Value json;
    ConnectionInfo().ToJson(json);
    EXPECT_TRUE(json.GetItem(L"ServerSecureTcpA").GetBool());
    EXPECT_TRUE(json.GetItem(L"ServerSecureTcpB").GetBool());

    // A constructed record has both flags true, yet reading an object without them sets false, so
    // the reader does not keep the constructor's values.
    ConnectionInfo read;
    EXPECT_TRUE(read.FromJson(ParsedJson(L"{}")));
    EXPECT_FALSE(read.ServerSecureTcpA);
    EXPECT_FALSE(read.ServerSecureTcpB);
}

TEST(ConnectionInfoTest, PortsOutsideSixteenBitsReadAsZero)
{
    ConnectionInfo read;
    // Out-of-range ports become 0 and are not cut to 16 bits, which would turn 70000 into 4464 and
    // -1 into 65535. The upper limit 65535 itself is kept.
    EXPECT_TRUE(read.FromJson(ParsedJson(L"{\"SelfRtpPort\":70000,\"ServerTcpPortA\":-1,\"ServerTcpPortB\":65535}")));
    EXPECT_EQ(read.SelfRtpPort, 0);
    EXPECT_EQ(read.ServerTcpPortA, 0);
    EXPECT_EQ(read.ServerTcpPortB, 65535);
    EXPECT_TRUE(read.FromJson(ParsedJson(L"[\"not an object\"]")));
}

TEST(CoreValueTypesTest, TheThreeTypesAreRegisteredByName)
{
    for (const wchar_t* name : {L"OrvConnectionInfo", L"DeviceVersion", L"ClientRtpParams"})
    {
        // The lookup uses the registered name, which for the connection record is
        // "OrvConnectionInfo" and not its class name.
        std::unique_ptr<Storage::ValueBase> value = Storage::CreateValue(name);
        ASSERT_TRUE(value) << name;
        EXPECT_EQ(value->GetType(), name);
    }
}

TEST(CoreValueTypesTest, ConnectionInfoAndDeviceVersionRoundTripThroughTheSettingsStorage)
{
    testsupport::TempDir dir;
    auto info = std::make_shared<Orvanel::Core::ConnectionInfoValue>();
    info->Payload().SelfIpAddr1 = L"127.0.0.1";
    info->Payload().SelfRtpPort = 5004;
    info->Payload().ServerIpAddrB2 = L"127.0.0.22";
    info->Payload().ServerTcpPortB = 15352;
    // One flag is turned off and the other keeps its constructed true. An absent flag would read
    // false, so the true one shows that flags really are stored.
    info->Payload().ServerSecureTcpA = false;
    const ConnectionInfo expectedInfo = info->Payload();
    auto readInfo = Storage::CastValue<Orvanel::Core::ConnectionInfoValue>(
        testsupport::StoreAndReload(dir.Path() / "a", L"conn", info));
    ASSERT_TRUE(readInfo);
    EXPECT_EQ(readInfo->Payload(), expectedInfo);

    auto version = std::make_shared<Orvanel::Core::DeviceVersionValue>();
    version->Payload() = DeviceVersion{L"v1.2", L"Dec  2 2025", L"hw 3", L"fp 4"};
    const DeviceVersion expectedVersion = version->Payload();
    auto readVersion = Storage::CastValue<Orvanel::Core::DeviceVersionValue>(
        testsupport::StoreAndReload(dir.Path() / "b", L"dev-1", version));
    ASSERT_TRUE(readVersion);
    EXPECT_EQ(readVersion->Payload(), expectedVersion);
}

TEST(CoreValueTypesTest, DeviceVersionReadsEveryTextWithItsDefault)
{
    // The four texts are filled first to show that the reader overwrites them: the two missing
    // ones and the mistyped HwFirmware all end up empty.
    DeviceVersion read{L"a", L"b", L"c", L"d"};
    EXPECT_TRUE(read.FromJson(ParsedJson(L"{\"BuildVersion\":\"v9\",\"HwFirmware\":3}")));
    EXPECT_EQ(read, (DeviceVersion{L"v9", L"", L"", L""}));
}
} // namespace
