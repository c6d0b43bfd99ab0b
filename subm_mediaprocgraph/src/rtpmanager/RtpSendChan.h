#pragma once
// One send channel of the RTP manager: up to two UDP sockets (one per
// network), each sending to its destination.

#include "core/IDebugLog.h"
#include "net/IUdpSock.h"
#include "rtpmanager/RtpManagerInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Network
{
class INetManager;
class Packet;

class RtpSendChan
{
public:
    RtpSendChan(std::wstring name, const RtpSendChanInfo& info, INetManager& netManager, bool autoSockets);
    ~RtpSendChan();

    RtpSendChan(const RtpSendChan&) = delete;
    RtpSendChan& operator=(const RtpSendChan&) = delete;

    // Socket `index` (0 or 1) sends to `addr`; an unset address closes it.
    [[nodiscard]] ErrInfo SetSendAddr(std::uint32_t index, const SockAddr& addr);
    // Writes the packet on every socket; socket errors are dropped.
    [[nodiscard]] ErrInfo Send(const Packet* packet);

    const RtpSendChanInfo& GetInfo() const { return m_info; }
    std::uint8_t GetPayloadType() const { return m_info.PayloadType; }
    void SetPayloadType(std::uint8_t payloadType) { m_info.PayloadType = payloadType; }
    bool HasAddress() const { return m_info.Address1.IsSet() || m_info.Address2.IsSet(); }

private:
    const std::wstring m_name;
    INetManager& m_netManager;
    const bool m_autoSockets;
    std::shared_ptr<IDebugLog> m_debugLog;
    RtpSendChanInfo m_info;
    std::array<std::shared_ptr<IUdpSock>, 2> m_socks;
};
} // namespace Network
