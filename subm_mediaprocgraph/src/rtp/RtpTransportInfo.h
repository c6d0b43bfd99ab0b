#pragma once
// Where the packets of an RTP stream go or come from: two UDP addresses (one
// per network; destinations for a sender, local addresses for a receiver) or
// a TCP audio pipe of the binary client's connection, plus the UDP socket's
// send settings and the receive delays of the stretch buffer.
//
// A plain value; the pipe manager is not owned and must outlive the streams
// that use it.

#include <cstdint>
#include <string>

#include "net/SockAddr.h"

namespace Network
{
class PacketPipeManager;

class RtpTransportInfo
{
public:
    // Resolves each non-empty text with the port (a text that does not
    // resolve leaves its address unset) and unsets the address of an empty
    // text; switches to UDP. PipeId, the UDP send settings and the delays
    // stay.
    void SetUdp(const std::wstring& address1, const std::wstring& address2, int port);
    // Both addresses unset, the stream goes through the named pipe.
    void SetTcp(PacketPipeManager* pipeManager, const std::wstring& pipeId);
    // TCP: a pipe manager and a pipe id; UDP: at least one address.
    bool IsValid() const;

    // Addresses, delays, UseTcp, PipeId and PipeManager; the UDP send
    // settings take no part.
    bool operator==(const RtpTransportInfo& other) const;
    bool operator!=(const RtpTransportInfo& other) const { return !(*this == other); }

    SockAddr Address1;
    SockAddr Address2;
    // The socket keeps one send slot when set, otherwise the queue length
    // plus one.
    bool UdpSendMode = true;
    std::int32_t UdpSendQueueLength = 100;
    bool UseTcp = false;
    PacketPipeManager* PipeManager = nullptr;
    std::wstring PipeId;
    // The stretch buffer's target fill and size, in milliseconds.
    std::int32_t RecvDelay = 5;
    std::int32_t RecvDelayMax = 9;
};
} // namespace Network
