#pragma once
// An IPv4 socket address, handed to the socket calls byte for byte.
//
// The value is exactly the system's `sockaddr_in`. It has one reserved
// address, 0.255.255.0 (bytes 00 FF FF 00), that means "not set": a default
// address, a failed resolution and a cleared destination all carry it, and
// there is no separate flag. The port plays no part in that test. A resolved
// address that happens to be 0.255.255.0 therefore counts as unset.
//
// No lock: a plain value, copied freely.

#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>

namespace Network
{
class SockAddr
{
public:
    // The unset value: family AF_INET, port 0, address 0.255.255.0.
    SockAddr();
    // The unset value, then Set(host, port).
    SockAddr(const wchar_t* host, int port);
    // Takes an address the socket calls delivered (accept, recvfrom, ...).
    explicit SockAddr(const sockaddr_in& address);

    void Reset();

    // Resolves `host` (dotted IPv4 text or host name; IPv4 only) and stores
    // the first address found with `port` (kept in 16 bits). The value is
    // reset first, so every failure leaves it unset. A null or empty host
    // fails silently; a host that does not resolve is reported to the debug
    // log as "Can not resolve host name '<host>'". Returns IsSet().
    [[nodiscard]] bool Set(const wchar_t* host, int port);
    [[nodiscard]] bool Set(const std::wstring& host, int port);
    // "host:port": splits at the first ':' (none: false, unset), reads the
    // port with the C library's base-10 conversion (no digits give 0) and
    // calls Set. Hosts that themselves hold colons are not supported.
    [[nodiscard]] bool SetHostPort(const std::wstring& hostPort);

    [[nodiscard]] bool IsSet() const;
    bool IsSetWithPort() const;

    // Family, address and port equal; the zero bytes are not compared.
    bool operator==(const SockAddr& other) const;
    bool operator!=(const SockAddr& other) const { return !(*this == other); }

    // "a.b.c.d:port", or "a.b.c.d" when the port is 0. An unset value gives
    // 0.255.255.0.
    std::wstring ToString() const;
    // "a.b.c.d" without the port.
    std::wstring AddrToString() const;

    // Port in host byte order.
    uint16_t GetPort() const;
    void SetPort(uint16_t port);

    // The raw structure for the socket calls.
    const sockaddr_in& GetSockAddrIn() const { return m_address; }
    const sockaddr* GetSockAddr() const { return reinterpret_cast<const sockaddr*>(&m_address); }
    sockaddr* GetSockAddr() { return reinterpret_cast<sockaddr*>(&m_address); }
    static constexpr socklen_t GetSockAddrLen() { return sizeof(sockaddr_in); }

    // The reserved "not set" address in network byte order (00 FF FF 00).
    static constexpr uint8_t kUnsetBytes[4] = {0x00, 0xFF, 0xFF, 0x00};

private:
    sockaddr_in m_address;
};

static_assert(sizeof(SockAddr) == 16, "SockAddr must be the 16-byte sockaddr_in");
} // namespace Network
