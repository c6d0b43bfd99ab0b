#pragma once
// Turns the received packets of a compressed stream into the packets its
// decoder must see: fragments put back together, gaps filled. Called from
// the receiver's packet path only; no lock.

#include <functional>
#include <memory>

#include "buffers/SampleCounter.h"
#include "core/ErrInfo.h"

namespace Network
{
class Packet;

// Takes a packet for decoding and gives the samples (per channel) it
// produced.
using RtpRenderedPacketCallback = std::function<media::SampleCounter(std::unique_ptr<Packet> packet)>;

class IRtpAudioPacketRenderer
{
public:
    virtual ~IRtpAudioPacketRenderer() = default;
    // Forgets the stream state (a resynchronisation of the receiver).
    virtual void Reset() = 0;
    [[nodiscard]] virtual ErrInfo Init(RtpRenderedPacketCallback callback) = 0;
    // A null packet signals a lost packet.
    [[nodiscard]] virtual ErrInfo Process(std::unique_ptr<Packet> packet) = 0;
};
} // namespace Network
