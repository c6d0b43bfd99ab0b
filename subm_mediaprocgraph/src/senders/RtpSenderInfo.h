#pragma once
// What an RTP audio sender is set up from: the stream (destinations or the
// pipe, versions, format, frame length, payload type) with the stretch
// settings, and the sender's own fields.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/SockAddr.h"
#include "stretch_buf/RtpStretchBufferSettings.h"

namespace Network
{
class Packet;

// Replaces one packet by the packets to send in its place.
using RtpPacketTransform = std::function<std::vector<std::unique_ptr<Packet>>(std::unique_ptr<Packet> packet)>;

class RtpSenderInfo : public RtpStretchBufferSettings
{
public:
    // "device_id" of the inner sender a stretch sender creates.
    std::wstring deviceId;
    // Where each UDP socket binds; unset: no bind.
    SockAddr LocalAddress1;
    SockAddr LocalAddress2;
    bool autoSocket = false;
    std::shared_ptr<RtpPacketTransform> packetTransform;
};
} // namespace Network
