/*
 * Checks the search for units on the local network, the broadcast address it is sent to, and the
 * creation of a device object for a model code. The search tests give FindActiveDevices a made-up
 * list of network adapters, so that each search goes to a loopback address where a simulated unit,
 * a blocked port or nothing is waiting. ScopedUnitTiming decides when a search ends: the expected
 * number of answers per host address is stated before the search starts.
 */
#include "audiounits/BroadcastReceiver.h"
#include "audiounits/IVantlinkDevice.h"
#include "audiounits/SimulatedUnit.h"
#include "audiounits/UnitTimingScope.h"
#include "net/NetManagerFactory.h"

#include "LoopbackPorts.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

using namespace unittest;

namespace
{
// The discovery tests bind the units' fixed port on addresses of their own
// block: 127.0.0.<n> with n checked at compile time.
consteval int Discovery(int last)
{
    return testsupport::InBlock(testsupport::kUnitDiscoveryBlock, last);
}

// Host addresses whose /30 subnet's broadcast address is the unit's own
// 127.0.0.x address, so no datagram leaves the loopback range.
Network::Ipv4Adapter HostAddress(int last)
{
    return Network::Ipv4Adapter{"lo-test", testsupport::LoopbackIp(last), "255.255.255.252"};
}

Vantlink::AdapterLister Listing(std::vector<Network::Ipv4Adapter> adapters)
{
    // The adapters are captured by value, since the lister is called after this function has
    // returned. It appends to the list and reports success even when it adds nothing.
    return [adapters](std::vector<Network::Ipv4Adapter>& list) {
        list.insert(list.end(), adapters.begin(), adapters.end());
        return true;
    };
}

class VantlinkDiscoveryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_netManager.reset(Network::CreateNetManager(L"UnitTest", true, 1, false));
        ASSERT_TRUE(m_netManager);
    }
    std::unique_ptr<SimulatedUnit> MakeUnit(int last, UnitConfig config)
    {
        // The unit has to listen on the fixed discovery port, because the search sends only there;
        // that is why the tests need separate addresses and cannot just take free ports.
        auto unit = std::make_unique<SimulatedUnit>(
            *m_netManager, UnitAddr(testsupport::LoopbackIpW(last).c_str(), Vantlink::BroadcastReceiver::kPort),
            std::move(config));
        EXPECT_TRUE(unit->IsStarted());
        return unit;
    }

    // The units are locals of the test bodies, so they are gone before the fixture destroys the
    // manager they were built on.
    std::unique_ptr<Network::INetManager> m_netManager;
};

TEST_F(VantlinkDiscoveryTest, FindsEachUnitOnceWithBothAddresses)
{
    UnitConfig first;
    first.unitId = L"first";
    first.unitType = L"VX922";
    first.inputs = 2;
    first.devFindAnswers = 5; // repeated answers must not add records
    UnitConfig second;
    second.unitId = L"second";
    second.unitType = L"VX305";
    // Only the low 16 bits of 0x12345 are kept, so the port found is 0x2345.
    second.rtpPort = 0x12345; // the low 16 bits count
    auto unitA = MakeUnit(Discovery(3), first);
    auto unitB = MakeUnit(Discovery(7), second);
    // The first search must wait for all 5 answers. If it ended after one, the repeats could
    // arrive too late to show whether they add records.
    ScopedUnitTiming timing(DiscoveryTiming({{testsupport::LoopbackIpW(Discovery(2)), 5}, {testsupport::LoopbackIpW(Discovery(6)), 1}}));

    std::vector<Vantlink::DeviceInfoEx> found;
    ErrInfo err = Vantlink::FindActiveDevices(found, Listing({HostAddress(Discovery(2)), HostAddress(Discovery(6))}));
    ASSERT_TRUE(err.IsOk()) << err.GetText();
    ASSERT_EQ(found.size(), 2u);
    // Sorted by id so that the checks do not depend on which search delivers first.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.Info.UnitId < b.Info.UnitId; });

    EXPECT_EQ(found[0].Info.UnitId, L"first");
    EXPECT_EQ(found[0].Info.Type, Vantlink::DeviceType::VX922);
    // The search does not learn the rate of a VX922 and leaves it at 0, whereas the VX305 below is
    // reported with 48000.
    EXPECT_EQ(found[0].Info.SampleFreq, 0u);
    EXPECT_EQ(found[0].Info.Inputs, 2u);
    EXPECT_EQ(found[0].LocalAddr.ToString(), L"127.0.0.2:15001");
    EXPECT_EQ(found[0].UnitAddr.ToString(), L"127.0.0.3:15001");

    EXPECT_EQ(found[1].Info.UnitId, L"second");
    EXPECT_EQ(found[1].Info.Type, Vantlink::DeviceType::VX305);
    EXPECT_EQ(found[1].Info.SampleFreq, 48000u);
    EXPECT_EQ(found[1].Info.RtpPort, 0x2345);
    EXPECT_EQ(found[1].LocalAddr.ToString(), L"127.0.0.6:15001");
    EXPECT_EQ(found[1].UnitAddr.ToString(), L"127.0.0.7:15001");
    EXPECT_EQ(unitA->Count(L"dev_find"), 1u);
}

TEST_F(VantlinkDiscoveryTest, ListingFailureAndEmptyListing)
{
    ScopedUnitTiming timing(SilentUnitTiming());
    // Starts with three stale records: the list must be emptied even when the search fails before
    // it begins.
    std::vector<Vantlink::DeviceInfoEx> found(3);
    ErrInfo err = Vantlink::FindActiveDevices(found, [](std::vector<Network::Ipv4Adapter>&) { return false; });
    EXPECT_EQ(err.SetHandled().GetText(), L"Error enumerating network interfaces (sensing Vantlink devices)");
    EXPECT_TRUE(found.empty());

    found.resize(2);
    // No adapters at all is not an error, merely an empty result.
    ErrInfo none = Vantlink::FindActiveDevices(found, Listing({}));
    EXPECT_TRUE(none.IsOk());
    EXPECT_TRUE(found.empty());
}

TEST_F(VantlinkDiscoveryTest, TakenPortFailsOneSearchAndKeepsTheOthersUnits)
{
    auto unit = MakeUnit(Discovery(11), UnitConfig());
    // Only the first host address is named here, so the second search would end at once and cannot
    // hold up the test.
    ScopedUnitTiming timing(DiscoveryTiming({{testsupport::LoopbackIpW(Discovery(10)), 1}}));
    // Someone else holds the discovery port of the second host address.
    const int blocker = ::socket(AF_INET, SOCK_DGRAM, 0);
    ASSERT_GE(blocker, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(Vantlink::BroadcastReceiver::kPort);
    addr.sin_addr.s_addr = inet_addr(testsupport::LoopbackIp(Discovery(14)).c_str());
    ASSERT_EQ(::bind(blocker, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);

    std::vector<Vantlink::DeviceInfoEx> found;
    ErrInfo err = Vantlink::FindActiveDevices(found, Listing({HostAddress(Discovery(10)), HostAddress(Discovery(14))}));
    ::close(blocker);
    // An error and a useful result come together here: a caller must not take the error to mean
    // that no unit was found.
    EXPECT_FALSE(err.SetHandled().IsOk());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].UnitAddr.ToString(), L"127.0.0.11:15001");
}

TEST(VantlinkDiscoveryAddressTest, DirectedBroadcastOfTheSubnet)
{
    struct Case
    {
        const wchar_t* ip;
        const wchar_t* mask;
        const wchar_t* broadcast;
    };
    const Case cases[] = {
        {L"192.168.10.37", L"255.255.255.0", L"192.168.10.255:15001"},
        {L"10.0.5.3", L"255.255.0.0", L"10.0.255.255:15001"},
        {L"10.0.5.3", L"255.255.255.255", L"10.0.5.3:15001"},
        {L"127.0.0.2", L"255.255.255.252", L"127.0.0.3:15001"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Vantlink::DirectedBroadcast(c.ip, c.mask, 15001).ToString(), c.broadcast) << c.ip << L"/" << c.mask;
    // An address that cannot be parsed gives an unset result, which callers can test with IsSet().
    EXPECT_FALSE(Vantlink::DirectedBroadcast(L"not an address", L"255.0.0.0", 15001).IsSet());
}

TEST(VantlinkCreateDeviceTest, OneClassPerModelCode)
{
    std::unique_ptr<Network::INetManager> netManager(Network::CreateNetManager(L"UnitTest", false, 1, false));
    for (Vantlink::DeviceType type : {Vantlink::DeviceType::VX922, Vantlink::DeviceType::VX305, Vantlink::DeviceType::VX3})
    {
        std::unique_ptr<Vantlink::IDevice> device = Vantlink::CreateDevice(type, *netManager, *netManager);
        ASSERT_TRUE(device);
        EXPECT_EQ(device->GetDeviceType(), type);
        EXPECT_EQ(device->GetSamplesPerPeriod(), 192u);
        EXPECT_EQ(device->GetState(), Vantlink::DeviceState::Disconnected);
        // The As functions give a pointer only for the object's own model and null for the other
        // two.
        EXPECT_EQ(device->AsVx922() != nullptr, type == Vantlink::DeviceType::VX922);
        EXPECT_EQ(device->AsVx305() != nullptr, type == Vantlink::DeviceType::VX305);
        EXPECT_EQ(device->AsVx3() != nullptr, type == Vantlink::DeviceType::VX3);
    }
    // A code outside the three models yields null and not some default device.
    EXPECT_FALSE(Vantlink::CreateDevice(static_cast<Vantlink::DeviceType>(3), *netManager, *netManager));
}
} // namespace
