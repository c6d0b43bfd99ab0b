/*
 * Moves datagrams from up to two sockets to the receiver and keeps a ring of packets for reading
 * them back in order. Init opens the sockets with this channel as their receiver, and
 * OnDatagramReceived passes each packet on without touching the ring. PutPacket places a packet
 * relative to the read position, and TakeNext empties that slot and moves the position on.
 */
#include "rtpmanager/RtpRecvChan.h"

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "debuglog/DebugLogWrite.h"
#include "net/INetManager.h"
#include "net/UdpSockAuto.h"
#include "rtpmanager/IRtpManager.h"

namespace Network
{
namespace
{
// The socket settings of every RTP channel socket.
UdpSockParams ChannelSockParams()
{
    UdpSockParams params;
    params.Broadcast = false;
    params.Multicast = false;
    params.MaxDatagramSize = 1472;
    params.LoadWeight = 1000;
    params.SyncMode = true;
    params.SendQueueSize = 100;
    params.WaitWhenBlocked = true;
    return params;
}
} // namespace

RtpRecvChan::RtpRecvChan(std::wstring name, const RtpChanInfo& info, std::weak_ptr<IRtpReceiver> receiver,
                         INetManager& netManager, std::uint32_t ringLength, bool autoSockets)
    : m_name(name.empty() ? L"RtpRecvChan" : std::move(name)), m_info(info), m_receiver(std::move(receiver)),
      m_netManager(netManager), m_autoSockets(autoSockets), m_debugLog(GetProcessDebugLog()), m_ring(ringLength)
{
    // Stream logging stays on without a debug log; only a state of exactly 1 for "RtpStreams"
    // turns it off.
    m_streamLogging = !m_debugLog || m_debugLog->GetLogStreamState(L"RtpStreams") != 1;
}

RtpRecvChan::~RtpRecvChan()
{
    Stop();
}

void RtpRecvChan::Init()
{
    const SockAddr* addresses[2] = {&m_info.Address1, &m_info.Address2};
    for (unsigned i = 0; i < 2; ++i)
    {
        if (!addresses[i]->IsSet())
            continue;
        WriteDebugLogString(m_debugLog, 2,
                            FormatWString(L"RtpRecvChan \"%ls\": Init: RTP input #%u at %ls", m_name.c_str(), i,
                                          addresses[i]->ToString().c_str()));
        INetManager* manager = &m_netManager;
        // The second socket is created on the manager that the first one reports, with the
        // channel's own manager as the fallback.
        if (i == 1 && m_socks[0] && m_socks[0]->GetNetManager() != nullptr)
            manager = m_socks[0]->GetNetManager();
        std::shared_ptr<IUdpSock> sock;
        if (m_autoSockets)
            sock = UdpSockAuto::Create(*manager);
        else
            sock = manager->CreateUdpSock();
        if (!sock)
            continue;
        UdpSockParams params = ChannelSockParams();
        params.RecvAddr = *addresses[i];
        // weak_from_this is empty until a shared_ptr owns the channel, so Init can't be called
        // from the constructor.
        params.Receiver = weak_from_this();
        ErrInfo err = sock->Open(params); // an open error is logged when dropped
        (void)err;
        m_socks[i] = std::move(sock);
    }
}

void RtpRecvChan::Stop()
{
    // Stop may be repeated, because emptied entries are skipped; the destructor relies on this
    // after an explicit Stop.
    for (unsigned i = 0; i < 2; ++i)
    {
        if (!m_socks[i])
            continue;
        WriteDebugLogString(m_debugLog, 2,
                            FormatWString(L"RtpRecvChan \"%ls\": Stop: RTP input #%u at %ls", m_name.c_str(), i,
                                          m_socks[i]->GetRecvAddr().ToString().c_str()));
        m_socks[i]->Close();
        m_socks[i].reset();
    }
}

void RtpRecvChan::PutPacket(std::int64_t offset, std::unique_ptr<Packet> packet)
{
    if (m_ring.empty())
        return;
    // The offset counts from the next slot to be read: with 9 slots and read position 7, offset 3
    // gives (7 + 3) % 9 = slot 1. It must lie below the ring length, or it wraps onto the slot of
    // an earlier packet. A packet still in the slot is freed.
    const size_t slot = (m_readPos + static_cast<size_t>(offset)) % m_ring.size();
    m_ring[slot] = std::move(packet);
}

RtpPacket RtpRecvChan::TakeNext()
{
    if (m_ring.empty())
        return RtpPacket();
    // Moving the packet out leaves the slot null, so a slot that isn't refilled within one turn of
    // the ring yields no old packet.
    RtpPacket packet(std::move(m_ring[m_readPos]));
    m_readPos = (m_readPos + 1) % m_ring.size();
    return packet;
}

bool RtpRecvChan::SetStreamState(bool ok)
{
    if (ok == m_streamOk)
        return false;
    m_streamOk = ok;
    return true;
}

void RtpRecvChan::OnDatagramReceived(IUdpSock* /*sock*/, std::unique_ptr<Packet>& packet, const SockAddr& /*from*/)
{
    // The lock keeps the receiver alive during the call. Once it is gone, the packet stays in the
    // caller's pointer.
    if (std::shared_ptr<IRtpReceiver> receiver = m_receiver.lock())
        receiver->OnRtpPacket(this, std::move(packet));
}

void RtpRecvChan::OnSockError(IUdpSock* /*sock*/, const ErrInfo& err)
{
    // The error arrives const, so a copy is marked as handled.
    ErrInfo copy(err);
    copy.SetHandled();
}

void RtpRecvChan::OnSockClosed(IUdpSock* /*sock*/, const ErrInfo& err)
{
    ErrInfo copy(err);
    copy.SetHandled();
}
} // namespace Network
