/*
 * Checks how network interface records travel to JSON and back, and how IPv4 adapters are picked
 * from a getifaddrs list. Enumerated values are stored as names through lookup tables, so the
 * table fallbacks tested first decide what the address and interface readers do with unknown
 * values. Interface records contain address records, keyed by their IP text, and a bad address
 * makes the reading of the whole interface fail, while a bad plain member falls back to a default.
 * The adapter tests feed a hand-built list to the selection and then run the same kind of check on
 * the real machine.
 */
#include "core/EnumStringMap.h"
#include "net/Ipv4Adapter.h"
#include "net/NetAddress.h"
#include "net/NetInterface.h"

#include "json/JsonText.h"
#include "ParsedJson.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <net/if.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
using Network::HwAddress;
using Network::NetAddress;
using Network::NetInterface;

// Flags has its top bit set, so a detour through a signed 32-bit number would show up in the round
// trip. The prefix length is 24 for IPv6 addresses as well; nothing here ties it to the family.
NetAddress MakeAddress(const char* ip, const char* broadcast, int32_t family, int32_t scope)
{
    NetAddress address;
    address.IP = boost::asio::ip::make_address(ip);
    address.Broadcast = boost::asio::ip::make_address(broadcast);
    address.Family = family;
    address.Scope = scope;
    address.Flags = 0x80000001u;
    address.PrefixLength = 24;
    return address;
}

TEST(NetIfaceEnumStringMap, BothDirectionsAndFallbacks)
{
    const EnumStringMap<int32_t>& state = Network::InterfaceStateNames();
    EXPECT_EQ(state.Size(), 5u);
    EXPECT_EQ(state.ToStr(-1), L"Undefined");
    EXPECT_EQ(state.ToStr(3), L"Running");
    // A value outside the table gives an empty text, and a text outside it gives nullopt. The
    // lookup is case-sensitive, so "running" does not find "Running".
    EXPECT_EQ(state.ToStr(4), L"");
    EXPECT_EQ(state.FindEnum(L"NoCarrier"), 1);
    EXPECT_EQ(state.FindEnum(L"running"), std::nullopt);
    EXPECT_EQ(state.FindEnum(L""), std::nullopt);

    EXPECT_EQ(Network::AddressFamilyNames().ToStr(2), L"V6");
    EXPECT_EQ(Network::AddressScopeNames().FindEnum(L"Abonent"), 0);
    EXPECT_EQ(Network::InterfaceTypeNames().FindEnum(L"Undefined"), -1);
    EXPECT_EQ(Network::InterfaceTypeNames().ToStr(1), L"Ethernet");

    // The first entry wins in both directions. {1, B} is dropped as a whole because 1 is already
    // taken, so B cannot be found, and {2, A} does not move A away from 1.
    const EnumStringMap<int32_t> twice{{1, L"A"}, {1, L"B"}, {2, L"A"}};
    EXPECT_EQ(twice.ToStr(1), L"A");
    EXPECT_EQ(twice.FindEnum(L"A"), 1);
    EXPECT_EQ(twice.FindEnum(L"B"), std::nullopt);
}

TEST(NetIfaceAddress, WritesTablesAndReadsBack)
{
    const NetAddress address = MakeAddress("192.168.1.10", "192.168.1.255", 1, 2);
    JSON::Value object;
    address.ToJson(object);
    EXPECT_EQ(object.GetItem(L"IP").GetString(), L"192.168.1.10");
    EXPECT_EQ(object.GetItem(L"Broadcast").GetString(), L"192.168.1.255");
    EXPECT_EQ(object.GetItem(L"Family").GetString(), L"V4");
    EXPECT_EQ(object.GetItem(L"Scope").GetString(), L"Link");
    EXPECT_EQ(object.GetItem(L"Flags").GetUInt32(), 0x80000001u);
    EXPECT_EQ(object.GetItem(L"PrefixLength").GetInt32(), 24);

    NetAddress back;
    ASSERT_TRUE(back.FromJson(object));
    EXPECT_EQ(back.IP, address.IP);
    EXPECT_EQ(back.Broadcast, address.Broadcast);
    EXPECT_EQ(back.Family, 1);
    EXPECT_EQ(back.Scope, 2);
    EXPECT_EQ(back.Flags, 0x80000001u);
    EXPECT_EQ(back.PrefixLength, 24);
}

TEST(NetIfaceAddress, ValuesOutsideTheTablesReadAsZero)
{
    // Neither 9 nor 7 is in its table, so both are written as empty names, and an empty name reads
    // back as 0. The original numbers are lost.
    NetAddress address = MakeAddress("10.1.2.3", "0.0.0.0", 9, 7);
    JSON::Value object;
    address.ToJson(object);
    EXPECT_EQ(object.GetItem(L"Scope").GetString(), L"");
    EXPECT_EQ(object.GetItem(L"Family").GetString(), L"");
    NetAddress back;
    // Starting from 5 shows that the reader overwrites the members with 0 and does not just leave
    // a fresh object's values alone.
    back.Scope = 5;
    back.Family = 5;
    ASSERT_TRUE(back.FromJson(object));
    EXPECT_EQ(back.Scope, 0);
    EXPECT_EQ(back.Family, 0);
}

TEST(NetIfaceAddress, Ipv6ScopeIsWrittenAsNumberAndReadBack)
{
    NetAddress address;
    // The part after the percent sign is the scope id. Asio's own text for a link-local address
    // can carry an interface name there if the index exists on the machine; a plain number gives
    // the same text on every host.
    address.IP = boost::asio::ip::make_address("fe80::1%7");
    address.Broadcast = boost::asio::ip::make_address("::");
    EXPECT_EQ(address.IpToString(), "fe80::1%7");
    JSON::Value object;
    address.ToJson(object);
    NetAddress back;
    ASSERT_TRUE(back.FromJson(object));
    EXPECT_EQ(back.IP, address.IP);
    EXPECT_EQ(back.IP.to_v6().scope_id(), 7u);
    EXPECT_EQ(back.IpToString(), "fe80::1%7");

    // The default address value.
    EXPECT_EQ(NetAddress().IpToString(), "0.0.0.0");
}

using testsupport::ParsedJson;

TEST(NetIfaceAddressList, BadRecordsStopTheReading)
{
    // Reading stops at the first bad record, and kept counts the good ones before it: a second
    // record without an IP gives false with 1 kept. IP and Broadcast are both required and must be
    // valid address texts, while wrong types in the other members do no harm. Anything but an
    // array at the top is refused.
    struct Case
    {
        const wchar_t* json;
        bool ok;
        size_t kept;
    };
    const Case cases[] = {
        {LR"([])", true, 0},
        {LR"([{"IP":"10.0.0.1","Broadcast":"10.0.0.255"},{"IP":"::1","Broadcast":"::"}])", true, 2},
        {LR"([{"IP":"10.0.0.1","Broadcast":"10.0.0.255"},{"Broadcast":"10.0.0.255"}])", false, 1},
        {LR"([{"IP":"10.0.0.1"}])", false, 0},
        {LR"([{"IP":"10.0.0.256","Broadcast":"0.0.0.0"}])", false, 0},
        {LR"([{"IP":"1.2.3","Broadcast":"0.0.0.0"}])", false, 0},
        {LR"([{"IP":"example.com","Broadcast":"0.0.0.0"}])", false, 0},
        {LR"([{"IP":"\u0001\u00ff","Broadcast":"0.0.0.0"}])", false, 0},
        {LR"([{"IP":7,"Broadcast":"0.0.0.0"}])", false, 0},
        {LR"([{"IP":"10.0.0.1","Broadcast":"0.0.0.0","Flags":"x","PrefixLength":[1],"Scope":3}])", true, 1},
        {LR"([5])", false, 0},
        {LR"({"IP":"10.0.0.1"})", false, 0},
        {LR"("text")", false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.json, c.json + std::wcslen(c.json)));
        // The three entries present beforehand must be gone in each row, the refused ones
        // included: the list is replaced, not extended.
        std::vector<NetAddress> list(3);
        EXPECT_EQ(Network::ReadNetAddressList(ParsedJson(c.json), list), c.ok);
        EXPECT_EQ(list.size(), c.kept);
    }
}

TEST(NetIfaceAddressList, WrongMemberTypesTakeDefaults)
{
    std::vector<NetAddress> list;
    ASSERT_TRUE(Network::ReadNetAddressList(
        ParsedJson(LR"([{"IP":"10.0.0.1","Broadcast":"0.0.0.0","Flags":"x","PrefixLength":[1],"Scope":3}])"), list));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].Flags, 0u);
    EXPECT_EQ(list[0].PrefixLength, 0);
    // Scope is read by name. The number 3 is a value that the table knows, as the interface round
    // trip below shows, but given as a number it still reads as 0.
    EXPECT_EQ(list[0].Scope, 0);
    EXPECT_EQ(list[0].Family, 0);
}

TEST(NetIfaceHwAddr, TextForms)
{
    const HwAddress expected{0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    // All zeros is also the parser's answer to malformed text, so a caller cannot tell a real zero
    // address from a failed reading.
    const HwAddress zero{};
    EXPECT_EQ(Network::HwAddrToText(expected), L"00:1a:2b:3c:4d:5e");
    EXPECT_EQ(Network::HwAddrToText(expected, L'-'), L"00-1a-2b-3c-4d-5e");

    // The text needs exactly six groups of one or two hex digits in either case, separated by
    // colons or by dashes but not by a mixture. Nothing may follow the last group, not even a
    // space or another separator.
    struct Case
    {
        const wchar_t* text;
        HwAddress result;
    };
    const Case cases[] = {
        {L"00:1a:2b:3c:4d:5e", expected},
        {L"00-1a-2b-3c-4d-5e", expected},
        {L"00:1A:2B:3C:4D:5E", expected},
        {L"0:1a:2b:3c:4d:5e", expected},
        {L"ff:ff:ff:ff:ff:ff", HwAddress{0xff, 0xff, 0xff, 0xff, 0xff, 0xff}},
        {L"00:1a-2b:3c:4d:5e", zero},
        {L"00-1a:2b-3c-4d-5e", zero},
        {L"00:1a:2b:3c:4d", zero},
        {L"00:1a:2b:3c:4d:", zero},
        {L"00:1a:2b:3c:4d:5e:", zero},
        {L"00:1a:2b:3c:4d:5e ", zero},
        {L"00:1a:2b:3c:4d:5e6", zero},
        {L"000:1a:2b:3c:4d:5e", zero},
        {L"00::2b:3c:4d:5e", zero},
        {L"00.1a.2b.3c.4d.5e", zero},
        {L"0g:1a:2b:3c:4d:5e", zero},
        {L"", zero},
        {L"\xff\x01", zero},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.text, c.text + std::wcslen(c.text)));
        EXPECT_EQ(Network::HwAddrFromText(c.text), c.result);
    }
}

TEST(NetIfaceInterface, WrittenRecordReadsBackExceptBroadband)
{
    NetInterface iface;
    iface.Index = 3;
    // The name is held as UTF-8 and becomes wide text in the JSON: the two bytes c3 a4 turn into
    // the one character 00e4, and the reader turns it back.
    iface.Name = "eth0 \xc3\xa4";
    iface.Type = 1;
    iface.Flags = 0x1043;
    iface.State = 3;
    iface.MTU = 1500;
    iface.EthernetAddress = {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e};
    iface.BroadbandAddress = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
    // The map key is the address's own text, scope id included, so the second entry is found under
    // "fe80::1%2".
    for (const NetAddress& address :
         {MakeAddress("192.168.1.10", "192.168.1.255", 1, 3), MakeAddress("fe80::1%2", "::", 2, 2)})
        iface.Addresses.emplace(address.IpToString(), address);

    JSON::Value object;
    iface.ToJson(object);
    EXPECT_EQ(object.GetItem(L"Name").GetString(), L"eth0 \x00e4");
    EXPECT_EQ(object.GetItem(L"Type").GetString(), L"Ethernet");
    EXPECT_EQ(object.GetItem(L"State").GetString(), L"Running");
    EXPECT_EQ(object.GetItem(L"EthernetAddress").GetString(), L"00:1a:2b:3c:4d:5e");
    EXPECT_EQ(object.GetItem(L"BroadbandAddress").GetString(), L"ff:ff:ff:ff:ff:ff");
    EXPECT_EQ(object.GetItem(L"Addresses").GetArraySize(), 2u);

    // Through the JSON text, as the stored state travels.
    NetInterface back;
    ASSERT_TRUE(back.FromJson(ParsedJson(object.ToString())));
    EXPECT_EQ(back.Index, 3);
    EXPECT_EQ(back.Name, iface.Name);
    EXPECT_EQ(back.Type, 1);
    EXPECT_EQ(back.Flags, 0x1043u);
    EXPECT_EQ(back.State, 3);
    EXPECT_EQ(back.MTU, 1500u);
    EXPECT_EQ(back.EthernetAddress, iface.EthernetAddress);
    // The writer stores this address under BroadbandAddress, but the reader looks for
    // EthernetBroadband, so a written record comes back with zeros here.
    EXPECT_EQ(back.BroadbandAddress, HwAddress{});
    ASSERT_EQ(back.Addresses.size(), 2u);
    EXPECT_EQ(back.Addresses.at("192.168.1.10").Scope, 3);
    EXPECT_EQ(back.Addresses.at("fe80::1%2").IP, iface.Addresses.at("fe80::1%2").IP);
}

TEST(NetIfaceInterface, ReaderTakesBroadbandFromItsOwnKey)
{
    NetInterface iface;
    ASSERT_TRUE(iface.FromJson(ParsedJson(LR"({"EthernetBroadband":"01-02-03-04-05-06"})")));
    EXPECT_EQ(iface.BroadbandAddress, (HwAddress{1, 2, 3, 4, 5, 6}));
    // Missing members take the defaults.
    EXPECT_EQ(iface.Index, -1);
    // For type and state, -1 is the value named "Undefined" in their tables. It marks a missing
    // member, as opposed to the 0 that an unknown type name gives.
    EXPECT_EQ(iface.Type, -1);
    EXPECT_EQ(iface.State, -1);
    EXPECT_EQ(iface.MTU, 0u);
    EXPECT_EQ(iface.Name, "");
    EXPECT_EQ(iface.EthernetAddress, HwAddress{});
    EXPECT_TRUE(iface.Addresses.empty());
}

TEST(NetIfaceInterface, EqualIpTextsKeepTheLaterAddress)
{
    // Both records have the same IP text and so share one map key. The second replaces the first:
    // the prefix length ends as 24, not 8.
    NetInterface iface;
    ASSERT_TRUE(iface.FromJson(ParsedJson(LR"({"Addresses":[
        {"IP":"10.0.0.1","Broadcast":"10.0.0.255","PrefixLength":8},
        {"IP":"10.0.0.1","Broadcast":"10.0.0.255","PrefixLength":24}]})")));
    ASSERT_EQ(iface.Addresses.size(), 1u);
    EXPECT_EQ(iface.Addresses.at("10.0.0.1").PrefixLength, 24);

    JSON::Value object;
    iface.ToJson(object);
    NetInterface back;
    ASSERT_TRUE(back.FromJson(object));
    EXPECT_EQ(back.Addresses.size(), 1u);
}

TEST(NetIfaceInterface, MalformedRecordsAreRefused)
{
    // Only the address list can make a record fail: it must be an array if present, and each entry
    // must be readable. Wrong types in the other members, and even a top value that is no object,
    // are accepted and leave defaults.
    struct Case
    {
        const wchar_t* json;
        bool ok;
    };
    const Case cases[] = {
        {LR"({"Addresses":[{"IP":"10.0.0.1","Broadcast":"x"}]})", false},
        {LR"({"Addresses":[{"IP":"10.0.0.1","Broadcast":"0.0.0.0"},{}]})", false},
        {LR"({"Addresses":{"IP":"10.0.0.1"}})", false},
        {LR"({"Addresses":"10.0.0.1"})", false},
        {LR"({"Index":"three","Type":"Bogus","State":7,"MTU":-1,"Name":5,"Addresses":[]})", true},
        {LR"([1,2])", true},
        {LR"(null)", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.json, c.json + std::wcslen(c.json)));
        NetInterface iface;
        // The old entry must vanish in the refused rows too, so after a failure the object does
        // not hold its earlier addresses.
        iface.Addresses.emplace("old", NetAddress());
        EXPECT_EQ(iface.FromJson(ParsedJson(c.json)), c.ok);
        EXPECT_EQ(iface.Addresses.count("old"), 0u);
    }

    NetInterface odd;
    ASSERT_TRUE(odd.FromJson(ParsedJson(LR"({"Index":"three","Type":"Bogus","State":7,"MTU":-1,"Name":5})")));
    EXPECT_EQ(odd.Index, -1);
    EXPECT_EQ(odd.Type, 0); // a name outside the table reads as 0
    // State is expected as a name. The number 7 is no text, so the result is the default -1,
    // whereas the unknown text "Bogus" above gives 0.
    EXPECT_EQ(odd.State, -1);
    // MTU is unsigned, so the -1 wraps round to the largest 32-bit value and is not refused.
    EXPECT_EQ(odd.MTU, 0xFFFFFFFFu);
    EXPECT_EQ(odd.Name, "");
}

// A fake getifaddrs list for the adapter selection.
struct FakeIf
{
    std::string name;
    unsigned flags;
    int family;
    // Null stands for an absent address or mask; the list entry then gets a null pointer, which
    // getifaddrs may also deliver.
    const char* address;
    const char* mask;
};

TEST(NetIfaceAdapters, SelectsOperationalNonLoopbackIpv4)
{
    // Each rejected row fails for one reason: lo is a loopback, the third eth0 row is IPv6, eth1
    // is not running, eth2 is not up and noaddr has no address. That leaves two eth0 rows and
    // wlan0.
    const std::vector<FakeIf> fakes = {
        {"lo", IFF_UP | IFF_RUNNING | IFF_LOOPBACK, AF_INET, "127.0.0.1", "255.0.0.0"},
        {"eth0", IFF_UP | IFF_RUNNING, AF_INET, "192.168.5.20", "255.255.255.0"},
        {"eth0", IFF_UP | IFF_RUNNING, AF_INET, "10.1.0.3", "255.255.0.0"},
        {"eth0", IFF_UP | IFF_RUNNING, AF_INET6, "fe80::1", nullptr},
        {"eth1", IFF_UP, AF_INET, "172.16.0.1", "255.240.0.0"},
        {"eth2", IFF_RUNNING, AF_INET, "172.17.0.1", "255.255.0.0"},
        {"wlan0", IFF_UP | IFF_RUNNING, AF_INET, "10.9.8.7", nullptr},
        {"noaddr", IFF_UP | IFF_RUNNING, -1, nullptr, nullptr},
    };
    // Both vectors get their full size before the loop, because the entries point at each other
    // and into storage; growing them later could leave those pointers dangling.
    std::vector<ifaddrs> entries(fakes.size());
    // A sockaddr_in6 slot is large enough for either family. Entry i uses slot 2i for its address
    // and 2i + 1 for its mask, so entry 1 has slots 2 and 3.
    std::vector<sockaddr_in6> storage(fakes.size() * 2);
    for (size_t i = 0; i < fakes.size(); ++i)
    {
        ifaddrs& entry = entries[i];
        std::memset(&entry, 0, sizeof(entry));
        entry.ifa_next = i + 1 < fakes.size() ? &entries[i + 1] : nullptr;
        // The name is borrowed from fakes, which must therefore outlive the list. The cast is
        // needed because ifa_name is a plain char pointer.
        entry.ifa_name = const_cast<char*>(fakes[i].name.c_str());
        entry.ifa_flags = fakes[i].flags;
        auto fill = [&](const char* text, sockaddr_in6& slot) -> sockaddr*
        {
            std::memset(&slot, 0, sizeof(slot));
            if (!text)
                return nullptr;
            if (fakes[i].family == AF_INET)
            {
                auto* v4 = reinterpret_cast<sockaddr_in*>(&slot);
                v4->sin_family = AF_INET;
                inet_pton(AF_INET, text, &v4->sin_addr);
            }
            else
            {
                slot.sin6_family = AF_INET6;
                inet_pton(AF_INET6, text, &slot.sin6_addr);
            }
            return reinterpret_cast<sockaddr*>(&slot);
        };
        entry.ifa_addr = fill(fakes[i].address, storage[2 * i]);
        entry.ifa_netmask = fill(fakes[i].mask, storage[2 * i + 1]);
    }

    std::vector<Network::Ipv4Adapter> list;
    Network::CollectIpv4Adapters(entries.data(), list);
    // An interface with two IPv4 addresses gives two adapters, and the order of the list is kept.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].Name, "eth0");
    EXPECT_EQ(list[0].IP, "192.168.5.20");
    EXPECT_EQ(list[0].Mask, "255.255.255.0");
    EXPECT_EQ(list[1].Name, "eth0");
    EXPECT_EQ(list[1].IP, "10.1.0.3");
    EXPECT_EQ(list[1].Mask, "255.255.0.0");
    EXPECT_EQ(list[2].Name, "wlan0");
    // A missing mask does not exclude the adapter; it is reported as all zeros.
    EXPECT_EQ(list[2].Mask, "0.0.0.0");
}

TEST(NetIfaceAdapters, MachineListingHasNoLoopbackAndAppends)
{
    std::vector<Network::Ipv4Adapter> list(1);
    // The marker entry shows that the listing appends to what the caller passes in.
    list[0].Name = "kept";
    ASSERT_TRUE(Network::GetIpv4Adapters(list));
    // A machine may have no adapter besides the loopback, so the marker alone is a valid result.
    ASSERT_GE(list.size(), 1u);
    EXPECT_EQ(list[0].Name, "kept");
    for (size_t i = 1; i < list.size(); ++i)
    {
        EXPECT_NE(list[i].Name, "lo");
        // Searching backwards from position 0 can match only at the start, so a result of 0 would
        // mean that the address begins with "127.".
        EXPECT_NE(list[i].IP.rfind("127.", 0), 0u) << list[i].IP;
    }
}
} // namespace
