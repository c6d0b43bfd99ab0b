#pragma once
// One receive channel of the RTP manager: up to two UDP sockets (one per
// network) that hand every datagram to the manager, and the ring of packet
// slots that realigns the channel by sequence number. The ring is used only
// under the manager's receive lock.

#include "core/IDebugLog.h"
#include "net/IUdpSock.h"
#include "rtp/RtpPacket.h"
#include "rtpmanager/RtpManagerInfo.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Network
{
class INetManager;
class IRtpReceiver;

class RtpRecvChan : public IUdpReceiver, public std::enable_shared_from_this<RtpRecvChan>
{
public:
    // `receiver` is held weakly and locked for each datagram.
    RtpRecvChan(std::wstring name, const RtpChanInfo& info, std::weak_ptr<IRtpReceiver> receiver,
                INetManager& netManager, std::uint32_t ringLength, bool autoSockets);
    ~RtpRecvChan() override;

    // Opens a socket on each set address; open errors reach the debug log.
    void Init();
    // Closes and drops the sockets.
    void Stop();

    const std::wstring& GetName() const { return m_name; }
    const RtpChanInfo& GetInfo() const { return m_info; }

    // The ring, under the manager's receive lock.
    void PutPacket(std::int64_t offset, std::unique_ptr<Packet> packet);
    RtpPacket TakeNext();
    bool GetStreamState() const { return m_streamOk; }
    // Records whether the last slot read held a packet; true when it changed.
    bool SetStreamState(bool ok);
    bool IsStreamLogging() const { return m_streamLogging; }

    // IUdpReceiver
    void OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet>& packet, const SockAddr& from) override;
    void OnSockError(IUdpSock* sock, const ErrInfo& err) override;
    void OnSockClosed(IUdpSock* sock, const ErrInfo& err) override;

private:
    const std::wstring m_name;
    const RtpChanInfo m_info;
    const std::weak_ptr<IRtpReceiver> m_receiver;
    INetManager& m_netManager;
    const bool m_autoSockets;
    std::shared_ptr<IDebugLog> m_debugLog;
    std::array<std::shared_ptr<IUdpSock>, 2> m_socks;
    std::vector<std::unique_ptr<Packet>> m_ring;
    size_t m_readPos = 0;
    bool m_streamLogging = false;
    bool m_streamOk = false;
};
} // namespace Network
