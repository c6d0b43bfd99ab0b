#pragma once
// Event bits that pass between a socket manager and its sockets: the manager
// reports the network events that occurred, a socket names the events it
// wants reported (GetEventMask).

#include <cstdint>

namespace Network
{

enum class SockEvent : uint32_t
{
    None = 0,
    // No network event: added by the manager while the socket has output
    // waiting, so that the socket gets a chance to write it.
    Idle = 0x0001,
    Read = 0x0002,    // data can be read
    Write = 0x0004,   // data can be written again
    Oob = 0x0008,     // out-of-band data
    // The connection was closed; also delivered alone for an outgoing
    // connect that failed.
    Close = 0x0010,
    Accept = 0x0020,  // a connection can be accepted
    Connect = 0x0040, // an outgoing connect completed
    // For the sockets' own use; never produced by the manager and never
    // registered.
    SockErr = 0x8000,
};

constexpr uint32_t ToBits(SockEvent events) { return static_cast<uint32_t>(events); }
constexpr SockEvent ToSockEvent(uint32_t bits) { return static_cast<SockEvent>(bits); }

constexpr SockEvent operator|(SockEvent a, SockEvent b) { return ToSockEvent(ToBits(a) | ToBits(b)); }
constexpr SockEvent operator&(SockEvent a, SockEvent b) { return ToSockEvent(ToBits(a) & ToBits(b)); }
constexpr SockEvent operator~(SockEvent a) { return ToSockEvent(~ToBits(a)); }
constexpr SockEvent& operator|=(SockEvent& a, SockEvent b) { return a = a | b; }
constexpr SockEvent& operator&=(SockEvent& a, SockEvent b) { return a = a & b; }

// True when `events` holds any of the bits of `bits`.
[[nodiscard]] constexpr bool HasAny(SockEvent events, SockEvent bits) { return (ToBits(events) & ToBits(bits)) != 0; }
constexpr bool IsEmpty(SockEvent events) { return ToBits(events) == 0; }

} // namespace Network
