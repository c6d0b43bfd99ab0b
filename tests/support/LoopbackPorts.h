#pragma once
// Loopback ports and addresses for tests that open sockets of their own.
//
// Free ports: a port that was free a moment ago (bound to port 0, let go) is
// the kernel's to hand out again, and two such ports taken one after the
// other may be the same. A test that needs several takes them together:
// all are bound at once before any is let go, so they differ.
//
// A refusing port: a TCP port of 127.0.0.1 bound and never listened on. A
// connection to it is refused, and no other test can take the port while it
// is held (a port merely let go could be listening again by the time the
// test connects).
//
// Fixed ports: a few tests bind ports they cannot choose (the units'
// discovery port 15001 and control ports 5000 and 8000) on addresses of
// 127.0.0.0/8. CTest runs the test programs side by side, so each group of
// such tests owns a block of addresses in the table below; the table's
// check keeps the blocks apart, and `InBlock` refuses at compile time an
// address outside the block a test names.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace testsupport
{
// `count` distinct UDP ports of 127.0.0.1 that were free a moment ago.
std::vector<std::uint16_t> FreeUdpPorts(std::size_t count);
inline std::uint16_t FreeUdpPort()
{
    return FreeUdpPorts(1)[0];
}

// A TCP port of 127.0.0.1 that refuses connections while the object lives.
class RefusingTcpPort
{
public:
    RefusingTcpPort();
    ~RefusingTcpPort();
    RefusingTcpPort(const RefusingTcpPort&) = delete;
    RefusingTcpPort& operator=(const RefusingTcpPort&) = delete;

    std::uint16_t Port() const { return m_port; }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

// The addresses 127.0.0.first to 127.0.0.last.
struct LoopbackBlock
{
    const char* owner;
    int first;
    int last;
};

inline constexpr LoopbackBlock kUnitDiscoveryBlock{"audio-interface unit discovery", 2, 15};
inline constexpr LoopbackBlock kUnitDevicesBlock{"audio devices of the units", 30, 59};
inline constexpr LoopbackBlock kUnitEndToEndBlock{"units' audio end to end", 64, 79};

inline constexpr std::array kFixedPortBlocks{kUnitDiscoveryBlock, kUnitDevicesBlock, kUnitEndToEndBlock};

constexpr bool BlocksApart(const decltype(kFixedPortBlocks)& blocks)
{
    for (std::size_t i = 0; i < blocks.size(); ++i)
    {
        // 127.0.0.1 is everybody's: no block may hold it.
        if (blocks[i].first < 2 || blocks[i].last > 254 || blocks[i].first > blocks[i].last)
            return false;
        for (std::size_t j = i + 1; j < blocks.size(); ++j)
            if (blocks[i].first <= blocks[j].last && blocks[j].first <= blocks[i].last)
                return false;
    }
    return true;
}
static_assert(BlocksApart(kFixedPortBlocks), "two groups of fixed-port tests share loopback addresses");

// The last byte of an address of `block`; an address outside it does not
// compile.
consteval int InBlock(const LoopbackBlock& block, int last)
{
    if (last < block.first || last > block.last)
        throw "the address lies outside the test's loopback block";
    return last;
}

// "127.0.0.<last>".
inline std::string LoopbackIp(int last)
{
    return "127.0.0." + std::to_string(last);
}
inline std::wstring LoopbackIpW(int last)
{
    return L"127.0.0." + std::to_wstring(last);
}
} // namespace testsupport
