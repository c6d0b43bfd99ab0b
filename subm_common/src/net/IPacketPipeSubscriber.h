#pragma once
// What a party that wants to hear about a packet pipe implements. A pipe
// keeps its subscribers registered but currently has no event to deliver.

#include <cstdint>

namespace Network
{
class IPacketPipeSubscriber
{
public:
    virtual void OnPipeEvent(uint32_t eventId) = 0;

protected:
    // Pipes never delete their subscribers.
    ~IPacketPipeSubscriber() = default;
};
} // namespace Network
