/*
 * Tests the helpers that hand out loopback ports and addresses to other tests. They cover ports
 * that are free, a TCP port that stays reserved yet refuses connections, and address blocks that
 * must not overlap.
 */
#include "LoopbackPorts.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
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

// While held, the port refuses a connection and nobody else can bind it.
TEST(LoopbackPortsTest, ARefusingPortRefusesAndCannotBeTakenWhileHeld)
{
    // Must outlive both calls below, as the port is held only during its lifetime.
    const testsupport::RefusingTcpPort refusing;
    ASSERT_NE(refusing.Port(), 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(refusing.Port());
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The error of `call` (connect or bind) on a new socket to the port; 0
    // when it succeeds.
    const auto errorOf = [&addr](int (*call)(int, const sockaddr*, socklen_t)) {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        // No errno value is -1, so a failed socket call fails either expectation.
        if (fd < 0)
            return -1;
        // errno is saved before close, which may overwrite it.
        const int error = call(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 ? 0 : errno;
        ::close(fd);
        return error;
    };
    // Together the two errors describe a socket that is bound but not listening.
    EXPECT_EQ(errorOf(::connect), ECONNREFUSED);
    EXPECT_EQ(errorOf(::bind), EADDRINUSE);
}

struct BlocksCase
{
    const char* name;
    std::array<LoopbackBlock, 3> blocks;
    bool apart;
};

TEST(LoopbackPortsTest, BlocksMustNotShareAnAddress)
{
    // Both ends belong to a block, so 2..10 and 10..19 share 10. Blocks touching 1 or 255 are
    // rejected even without an overlap.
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
    // The blocks in real use must pass the same check.
    EXPECT_TRUE(testsupport::BlocksApart(testsupport::kFixedPortBlocks));
}
} // namespace
