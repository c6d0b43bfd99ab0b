#pragma once
// The description of a client's bidirectional RTP stream: the stream (its
// transport context) plus where the receiver listens and where the sender
// sends, and the flags that shape both.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rtp/RtpTransportContext.h"
#include "senders/RtpSenderInfo.h"

namespace Network
{
class RtpIoInfo : public RtpTransportContext
{
public:
    // The receiver's name, the sender's device id and both "device_id"s.
    std::wstring name;
    RtpTransportInfo recvTransport;
    RtpTransportInfo sendTransport;
    std::uint32_t reserved = 0;
    std::vector<std::optional<std::uint32_t>> channels;
    bool udpSendMode = true;
    std::int32_t udpSendQueueLength = 100;
    bool autoSocket = false;
    bool receiverPullMode = false;
    bool senderPullMode = false;
    std::shared_ptr<RtpPacketTransform> packetTransform;
    bool alternativeStretchKind = false;
    bool receiverWanted = true;
    bool senderWanted = true;
};
} // namespace Network
