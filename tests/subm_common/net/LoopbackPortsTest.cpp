#include "LoopbackPorts.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
using testsupport::LoopbackBlock;

TEST(LoopbackPortsTest, PortsTakenTogetherAreDistinct)
{
    const auto ports = testsupport::FreeUdpPorts(64);
    ASSERT_EQ(ports.size(), 64u);
    const std::set<std::uint16_t> distinct(ports.begin(), ports.end());
    EXPECT_EQ(distinct.size(), ports.size());
    EXPECT_EQ(distinct.count(0), 0u);
}

struct BlocksCase
{
    const char* name;
    std::array<LoopbackBlock, 3> blocks;
    bool apart;
};

TEST(LoopbackPortsTest, BlocksMustNotShareAnAddress)
{
    const BlocksCase cases[] = {
        {"Apart", {{{"a", 2, 9}, {"b", 10, 19}, {"c", 30, 39}}}, true},
        {"SharedEdge", {{{"a", 2, 10}, {"b", 10, 19}, {"c", 30, 39}}}, false},
        {"Inside", {{{"a", 2, 40}, {"b", 10, 19}, {"c", 50, 59}}}, false},
        {"FirstAndLast", {{{"a", 30, 39}, {"b", 10, 19}, {"c", 35, 36}}}, false},
        {"HoldsTheCommonAddress", {{{"a", 1, 9}, {"b", 10, 19}, {"c", 30, 39}}}, false},
        {"Reversed", {{{"a", 9, 2}, {"b", 10, 19}, {"c", 30, 39}}}, false},
        {"PastTheRange", {{{"a", 2, 9}, {"b", 10, 19}, {"c", 250, 255}}}, false},
    };
    for (const BlocksCase& c : cases)
        EXPECT_EQ(testsupport::BlocksApart(c.blocks), c.apart) << c.name;
    EXPECT_TRUE(testsupport::BlocksApart(testsupport::kFixedPortBlocks));
}
} // namespace
