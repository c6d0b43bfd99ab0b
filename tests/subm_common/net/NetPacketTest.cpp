// Packet buffer semantics the socket layers rely on: copies and moves keep
// the bytes, a receive-sized packet keeps what it held, re-grown bytes are
// zero, appending a part of the packet to itself reads the right bytes across
// growth, growth stays geometric, and sizes beyond the addressable range are
// refused without touching the packet.

#include "net/Packet.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

using Network::Packet;

namespace
{
std::vector<uint8_t> PacketContent(const Packet& packet)
{
    if (packet.GetSize() == 0)
        return {};
    return std::vector<uint8_t>(packet.GetData(), packet.GetData() + packet.GetSize());
}

Packet Filled(std::vector<uint8_t> bytes, size_t reserve = 0)
{
    Packet packet(reserve);
    packet.Append(bytes.data(), bytes.size());
    return packet;
}

TEST(NetPacket, CopiesAreIndependentAndMovesEmptyTheSource)
{
    const std::vector<uint8_t> bytes = {9, 8, 7, 6, 5};
    Packet source = Filled(bytes);

    Packet copy(source);
    EXPECT_EQ(PacketContent(copy), bytes);
    EXPECT_NE(copy.GetData(), source.GetData());
    copy.GetData()[0] = 1;
    EXPECT_EQ(source.GetData()[0], 9);

    // Assignment over a larger and over a smaller packet.
    Packet larger = Filled(std::vector<uint8_t>(100, 0xEE));
    larger = source;
    EXPECT_EQ(PacketContent(larger), bytes);
    Packet smaller = Filled({1});
    smaller = source;
    EXPECT_EQ(PacketContent(smaller), bytes);

    Packet& self = copy;
    copy = self;
    EXPECT_EQ(PacketContent(copy), (std::vector<uint8_t>{1, 8, 7, 6, 5}));

    Packet empty;
    Packet emptyCopy(empty);
    EXPECT_EQ(emptyCopy.GetSize(), 0u);
    larger = empty;
    EXPECT_EQ(larger.GetSize(), 0u);

    const uint8_t* data = source.GetData();
    Packet moved(std::move(source));
    EXPECT_EQ(moved.GetData(), data);
    EXPECT_EQ(PacketContent(moved), bytes);
    EXPECT_EQ(source.GetSize(), 0u); // NOLINT(bugprone-use-after-move): the moved-from state is the point
    EXPECT_EQ(source.GetCapacity(), 0u);

    Packet target = Filled({1, 2});
    target = std::move(moved);
    EXPECT_EQ(target.GetData(), data);
    EXPECT_EQ(PacketContent(target), bytes);
    EXPECT_EQ(moved.GetSize(), 0u); // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(moved.GetCapacity(), 0u);
    // A moved-from packet is usable again.
    moved.Append(bytes.data(), 2);
    EXPECT_EQ(PacketContent(moved), (std::vector<uint8_t>{9, 8}));
}

TEST(NetPacket, ResizeForOverwriteKeepsBytesAndResizeZeroesRegrownOnes)
{
    Packet packet(64);
    packet.ResizeForOverwrite(64);
    ASSERT_EQ(packet.GetSize(), 64u);
    for (size_t i = 0; i < 64; ++i)
        packet.GetData()[i] = static_cast<uint8_t>(0xA0 + i);

    // Shrinking and growing back within the capacity: the plain resize must
    // zero what it adds even though the buffer still holds the old bytes.
    packet.ResizeForOverwrite(10);
    EXPECT_EQ(packet.GetCapacity(), 64u);
    packet.Resize(20);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(packet.GetData()[i], i < 10 ? 0xA0 + i : 0) << i;

    // Growing past the capacity keeps the bytes that were there.
    packet.ResizeForOverwrite(1000);
    EXPECT_EQ(packet.GetSize(), 1000u);
    EXPECT_GE(packet.GetCapacity(), 1000u);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(packet.GetData()[i], i < 10 ? 0xA0 + i : 0) << i;

    Packet empty;
    empty.ResizeForOverwrite(0);
    EXPECT_EQ(empty.GetSize(), 0u);
    empty.ResizeForOverwrite(5);
    EXPECT_NE(empty.GetData(), nullptr);
    EXPECT_EQ(empty.GetSize(), 5u);
}

TEST(NetPacket, AppendingAPartOfItselfReadsTheRightBytes)
{
    struct Case
    {
        const char* name;
        size_t reserve; // room enough or not, so with and without a move of the buffer
        size_t offset;
        size_t length;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        {"WholeWithGrowth", 0, 0, 5, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5}},
        {"WholeInPlace", 64, 0, 5, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5}},
        {"MiddleWithGrowth", 0, 1, 3, {1, 2, 3, 4, 5, 2, 3, 4}},
        {"MiddleInPlace", 64, 1, 3, {1, 2, 3, 4, 5, 2, 3, 4}},
        {"LastByteWithGrowth", 5, 4, 1, {1, 2, 3, 4, 5, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Packet packet = Filled({1, 2, 3, 4, 5}, c.reserve);
        packet.Append(packet.GetData() + c.offset, c.length);
        EXPECT_EQ(PacketContent(packet), c.expected);
    }
}

TEST(NetPacket, AppendingByteByByteKeepsEveryByteAndGrowsGeometrically)
{
    constexpr size_t kCount = 100000;
    Packet packet;
    std::set<size_t> capacities;
    for (size_t i = 0; i < kCount; ++i)
    {
        const uint8_t byte = static_cast<uint8_t>(i * 7);
        packet.Append(&byte, 1);
        capacities.insert(packet.GetCapacity());
    }
    ASSERT_EQ(packet.GetSize(), kCount);
    for (size_t i = 0; i < kCount; ++i)
        ASSERT_EQ(packet.GetData()[i], static_cast<uint8_t>(i * 7)) << i;
    // Doubling reaches 100000 bytes in about 17 steps; growing by what each
    // append needs would take one step per byte.
    EXPECT_LE(capacities.size(), 24u);
}

TEST(NetPacket, SizesBeyondTheAddressableRangeAreRefusedAndChangeNothing)
{
    constexpr size_t kHuge = std::numeric_limits<size_t>::max();
    EXPECT_THROW(Packet{kHuge}, std::length_error);

    const std::vector<uint8_t> bytes = {1, 2, 3};
    Packet packet = Filled(bytes);
    const size_t capacity = packet.GetCapacity();
    EXPECT_THROW(packet.Reserve(kHuge), std::length_error);
    EXPECT_THROW(packet.Resize(kHuge), std::length_error);
    EXPECT_THROW(packet.ResizeForOverwrite(kHuge), std::length_error);
    // A length that would overflow the size: refused before reading a byte.
    EXPECT_THROW(packet.Append(bytes.data(), kHuge - 1), std::length_error);
    EXPECT_EQ(PacketContent(packet), bytes);
    EXPECT_EQ(packet.GetCapacity(), capacity);
}
} // namespace
