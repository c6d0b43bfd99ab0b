#include "net/Packet.h"
#include "net/SockAddr.h"

#include "EnvTestDebugLog.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
using Network::Packet;
using Network::SockAddr;

class NetAddrLog : public ::testing::Test
{
protected:
    // Declared before m_scope, which is built from it: members are initialised in declaration
    // order and destroyed in reverse.
    std::shared_ptr<envtest::RecordingDebugLog> m_log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog m_scope{m_log};

    size_t CountLinesWith(const std::wstring& text) const
    {
        size_t count = 0;
        for (const auto& record : m_log->Records())
            count += record.text.find(text) != std::wstring::npos ? 1 : 0;
        return count;
    }
};

TEST(NetAddrSockAddr, DefaultIsUnsetMarkerInSocketLayout)
{
    SockAddr address;
    EXPECT_FALSE(address.IsSet());
    EXPECT_FALSE(address.IsSetWithPort());
    EXPECT_EQ(address.ToString(), L"0.255.255.0");
    EXPECT_EQ(address.AddrToString(), L"0.255.255.0");

    // Handed to the socket calls byte for byte.
    uint8_t bytes[16];
    std::memcpy(bytes, &address, sizeof(bytes));
    // The first two bytes are placeholders: the family is in host byte order, so it is compared on
    // its own and memcmp starts at offset 2 with the port.
    const uint8_t expected[16] = {0, 0, 0, 0, 0x00, 0xFF, 0xFF, 0x00, 0, 0, 0, 0, 0, 0, 0, 0};
    sa_family_t family;
    std::memcpy(&family, bytes, sizeof(family));
    EXPECT_EQ(family, AF_INET);
    EXPECT_EQ(std::memcmp(bytes + 2, expected + 2, 14), 0);
    EXPECT_EQ(address.GetSockAddr(), reinterpret_cast<const sockaddr*>(&address));
}

TEST(NetAddrSockAddr, PortAloneDoesNotMakeItSet)
{
    SockAddr address;
    address.SetPort(80);
    EXPECT_FALSE(address.IsSet());
    EXPECT_FALSE(address.IsSetWithPort());
    // The port is printed only when it is not 0, whether or not the address is set.
    EXPECT_EQ(address.ToString(), L"0.255.255.0:80");
}

struct SetCase
{
    const wchar_t* host;
    int port;
    bool ok;
    const wchar_t* text;
};

TEST_F(NetAddrLog, SetResolvesLoopbackTexts)
{
    const SetCase cases[] = {
        {L"127.0.0.1", 5060, true, L"127.0.0.1:5060"},
        {L"127.0.0.1", 0, true, L"127.0.0.1"},
        {L"localhost", 80, true, L"127.0.0.1:80"},
        {L"127.1.2.3", 65535, true, L"127.1.2.3:65535"},
        // Kept in 16 bits.
        {L"127.0.0.1", 65536 + 7, true, L"127.0.0.1:7"},
        // The reserved address resolves but counts as unset.
        {L"0.255.255.0", 80, false, L"0.255.255.0:80"},
    };
    for (const SetCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.port);
        SockAddr address;
        EXPECT_EQ(address.Set(c.host, c.port), c.ok);
        EXPECT_EQ(address.IsSet(), c.ok);
        EXPECT_EQ(address.ToString(), c.text);
        // The mask mirrors the 16-bit storage: 65543 & 0xFFFF = 7 counts as a port, while 0 does
        // not.
        EXPECT_EQ(address.IsSetWithPort(), c.ok && (c.port & 0xFFFF) != 0);
    }
    EXPECT_EQ(CountLinesWith(L"Can not resolve"), 0u);
}

TEST_F(NetAddrLog, SetFailureLeavesUnsetAndReportsOnlyResolutionErrors)
{
    // Each refused call starts from a valid address, so it has to clear the old value and not
    // merely leave it alone.
    SockAddr address(L"127.0.0.1", 1000);
    ASSERT_TRUE(address.IsSetWithPort());

    EXPECT_FALSE(address.Set(L"", 80));
    EXPECT_FALSE(address.IsSet());
    ASSERT_TRUE(address.Set(L"127.0.0.1", 1000));
    EXPECT_FALSE(address.Set(static_cast<const wchar_t*>(nullptr), 80));
    EXPECT_FALSE(address.IsSet());
    // An empty or null host is refused without a resolution report.
    EXPECT_EQ(CountLinesWith(L"Can not resolve"), 0u);

    // IPv6 is not carried: refused with the resolution report.
    ASSERT_TRUE(address.Set(L"127.0.0.1", 1000));
    EXPECT_FALSE(address.Set(L"::1", 80));
    EXPECT_FALSE(address.IsSet());
    // The failed call leaves neither the old port 1000 nor the requested 80.
    EXPECT_EQ(address.GetPort(), 0);
    EXPECT_EQ(CountLinesWith(L"Can not resolve host name '::1'"), 1u);
}

struct HostPortCase
{
    const wchar_t* text;
    bool ok;
    const wchar_t* result;
};

TEST_F(NetAddrLog, SetHostPortSplitsAtFirstColon)
{
    // The port is read as a number prefix: blanks and a sign may lead, reading stops at the first
    // other character, and no digits give 0. The result is cut to 16 bits, so 70000 - 65536 = 4464
    // and -1 becomes 65535. A text without a colon is refused even when its address is good.
    const HostPortCase cases[] = {
        {L"10.0.0.7:9000", true, L"10.0.0.7:9000"},
        {L"127.0.0.1:abc", true, L"127.0.0.1"},
        {L"127.0.0.1:", true, L"127.0.0.1"},
        {L"127.0.0.1: +81x", true, L"127.0.0.1:81"},
        {L"127.0.0.1:70000", true, L"127.0.0.1:4464"},
        {L"127.0.0.1:-1", true, L"127.0.0.1:65535"},
        {L"127.0.0.1:99999999999999999999", true, L"127.0.0.1:65535"},
        {L"localhost:8080", true, L"127.0.0.1:8080"},
        {L"10.0.0.7", false, L"0.255.255.0"},
        {L"", false, L"0.255.255.0"},
        {L":80", false, L"0.255.255.0:80"},
        {L":", false, L"0.255.255.0"},
    };
    for (const HostPortCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << static_cast<const void*>(c.text) << " " << c.result);
        // Starts out set, so a refused text must also wipe the earlier address.
        SockAddr address(L"127.0.0.1", 1);
        EXPECT_EQ(address.SetHostPort(c.text), c.ok);
        EXPECT_EQ(address.IsSet(), c.ok);
        if (c.ok)
            EXPECT_EQ(address.ToString(), c.result);
        else
            EXPECT_EQ(address.AddrToString(), L"0.255.255.0");
    }
}

TEST(NetAddrSockAddr, EqualityIgnoresZeroBytes)
{
    sockaddr_in raw{};
    raw.sin_family = AF_INET;
    raw.sin_port = htons(5060);
    raw.sin_addr.s_addr = htonl(0x7F000001);
    // Fills the padding with garbage; comparing the whole structure byte by byte would call these
    // two addresses different.
    std::memset(raw.sin_zero, 0xAB, sizeof(raw.sin_zero));
    const SockAddr withGarbage(raw);
    const SockAddr resolved(L"127.0.0.1", 5060);
    EXPECT_TRUE(withGarbage == resolved);
    EXPECT_EQ(withGarbage.AddrToString(), L"127.0.0.1");

    SockAddr otherPort(L"127.0.0.1", 5061);
    EXPECT_FALSE(otherPort == resolved);
    SockAddr otherHost(L"127.0.0.2", 5060);
    EXPECT_TRUE(otherHost != resolved);
    otherHost.Reset();
    EXPECT_TRUE(otherHost == SockAddr());
}

TEST(NetAddrPacket, CreateReserveAndResize)
{
    // Capacity 0 leaves the data pointer null, unlike a reserved but still empty packet below.
    Packet empty(0);
    EXPECT_EQ(empty.GetData(), nullptr);
    EXPECT_EQ(empty.GetSize(), 0u);

    std::unique_ptr<Packet> packet = Packet::Create(100);
    EXPECT_GE(packet->GetCapacity(), 100u);
    EXPECT_EQ(packet->GetSize(), 0u);
    EXPECT_NE(packet->GetData(), nullptr);

    // Reserving less than the present capacity must not shrink it.
    packet->Reserve(10);
    EXPECT_GE(packet->GetCapacity(), 100u);

    const uint8_t bytes[] = {1, 2, 3};
    packet->Append(bytes, sizeof(bytes));
    // Growing by Resize fills the new bytes with zeros, while shrinking keeps the buffer and its
    // capacity.
    packet->Resize(6);
    EXPECT_EQ(std::vector<uint8_t>(packet->GetData(), packet->GetData() + 6), (std::vector<uint8_t>{1, 2, 3, 0, 0, 0}));
    const size_t capacity = packet->GetCapacity();
    packet->Resize(1);
    EXPECT_EQ(packet->GetSize(), 1u);
    EXPECT_EQ(packet->GetCapacity(), capacity);
    EXPECT_EQ(packet->GetData()[0], 1);

    // Converted to size_t, -1 is the largest value, which the constructor must refuse by throwing.
    EXPECT_THROW(Packet(static_cast<size_t>(-1)), std::length_error);
}

TEST(NetAddrPacket, AppendIgnoresNothingToAppendAndCopiesItself)
{
    Packet packet(4);
    const uint8_t bytes[] = {7, 8};
    // A null source with a length and a real source with length 0 are both ignored.
    packet.Append(nullptr, 5);
    packet.Append(bytes, 0);
    EXPECT_EQ(packet.GetSize(), 0u);

    // Six doublings of 2 bytes give 2 * 64 = 128. The source lies in the packet's own buffer, so
    // growth must not release the old storage before copying from it.
    packet.Append(bytes, 2);
    // A part of the packet appended to itself, across growth.
    for (int i = 0; i < 6; ++i)
        packet.Append(packet.GetData(), packet.GetSize());
    ASSERT_EQ(packet.GetSize(), 128u);
    for (size_t i = 0; i < packet.GetSize(); ++i)
        ASSERT_EQ(packet.GetData()[i], i % 2 == 0 ? 7 : 8) << i;
}

TEST(NetAddrPacket, RemoveFrontKeepsTheRestInOrder)
{
    struct Case
    {
        size_t n;
        std::vector<uint8_t> rest;
    };
    // Removing as much as is held, or more, empties the packet. The two huge counts would turn
    // negative if narrowed to a signed 32-bit integer.
    const Case cases[] = {
        {0, {1, 2, 3, 4, 5}},          {2, {3, 4, 5}}, {4, {5}}, {5, {}}, {6, {}}, {static_cast<size_t>(1) << 31, {}},
        {static_cast<size_t>(-1), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.n);
        Packet packet(8);
        const uint8_t bytes[] = {1, 2, 3, 4, 5};
        packet.Append(bytes, sizeof(bytes));
        packet.RemoveFront(c.n);
        EXPECT_EQ(std::vector<uint8_t>(packet.GetData(), packet.GetData() + packet.GetSize()), c.rest);
    }
}
} // namespace
