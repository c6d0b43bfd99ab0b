#pragma once
// The RTP manager's interfaces: the manager of receive and send channels
// with its sequence sync, the receiver that channels hand their datagrams
// to, and the float-buffer audio exchange of the audio manager.

#include "core/ErrInfo.h"
#include "net/ISyncSource.h"
#include "net/SockAddr.h"
#include "rtp/RtpPacket.h"
#include "rtpmanager/RtpManagerInfo.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Network
{
class RtpRecvChan;

// Replaces one outgoing packet by the packets it fills into the list when it
// returns false.
using RtpPacketFilter = std::function<bool(const RtpPacket& packet, std::vector<RtpPacket>& replacement)>;

class IRtpManager : public ISyncSource
{
public:
    [[nodiscard]] virtual ErrInfo Init(const RtpManagerInfo& info) = 0;
    [[nodiscard]] virtual ErrInfo Start() = 0;
    virtual void Stop() = 0;
    virtual bool IsStarted() const = 0;
    virtual std::uint32_t GetRecvChanCount() const = 0;
    virtual std::uint32_t GetSendChanCount() const = 0;
    [[nodiscard]] virtual ErrInfo SetSendChanAddr(std::uint32_t index, const SockAddr& addr,
                                                  const SockAddr& localAddr) = 0;
    [[nodiscard]] virtual ErrInfo SetSendChanAddr2(std::uint32_t index, const SockAddr& addr,
                                                   const SockAddr& localAddr) = 0;
    [[nodiscard]] virtual ErrInfo SetPayloadType(std::uint32_t index, std::uint8_t payloadType) = 0;
    // One packet (or none) per receive channel, at the read position.
    virtual void PullPackets(std::vector<RtpPacket>& packets) = 0;
    // Packet i goes out through send channel i; returns PacketSmplSize.
    virtual std::uint32_t SendPackets(std::vector<RtpPacket>& packets) = 0;
    virtual void SetPacketFilter(RtpPacketFilter filter) = 0;
    virtual bool IsStreamOk(std::uint32_t index) const = 0;
};

class IRtpReceiver
{
public:
    virtual ~IRtpReceiver() = default;
    // One datagram of a receive channel, on the socket manager's thread.
    virtual void OnRtpPacket(RtpRecvChan* channel, std::unique_ptr<Packet> packet) = 0;
};

class IRtpAudio
{
public:
    virtual ~IRtpAudio() = default;
    virtual void RecvAudio(const std::vector<float*>& buffers, std::uint32_t samples) = 0;
    virtual void SendAudio(const std::vector<float*>& buffers, std::uint32_t samples) = 0;
};

class IRtpAudioManager : public IRtpManager, public IRtpAudio
{
};
} // namespace Network
