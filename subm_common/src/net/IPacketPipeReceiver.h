#pragma once
// What a party that takes packets out of a packet pipe implements.

#include "net/Packet.h"

#include <memory>

namespace Network
{
class IPacketPipeReceiver
{
public:
    // Offered a pushed packet. Taking it means moving it out of `packet`;
    // leaving the pointer set passes it on to the next receiver. Runs on the
    // pushing thread with the pipe's lock held: it must be quick and must not
    // join, leave, register on or push into the same pipe.
    virtual void OnPipePacket(std::unique_ptr<Packet>& packet) = 0;

protected:
    // Pipes never delete their receivers.
    ~IPacketPipeReceiver() = default;
};
} // namespace Network
