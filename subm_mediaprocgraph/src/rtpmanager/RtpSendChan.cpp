/*
 * Keeps up to two output sockets in step with two destination addresses. SetSendAddr opens,
 * redirects or closes one socket, and both the constructor and the destructor work through it.
 * Send writes the same packet to each open slot. Nothing here locks, so SetSendAddr and Send must
 * not run at the same time.
 */
#include "rtpmanager/RtpSendChan.h"

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "debuglog/DebugLogWrite.h"
#include "net/INetManager.h"
#include "net/Packet.h"
#include "net/UdpSockAuto.h"

namespace Network
{
RtpSendChan::RtpSendChan(std::wstring name, const RtpSendChanInfo& info, INetManager& netManager, bool autoSockets)
    : m_name(name.empty() ? L"RtpSendChan" : std::move(name)), m_netManager(netManager), m_autoSockets(autoSockets),
      m_debugLog(GetProcessDebugLog()), m_info(info)
{
    // A constructor can't return these errors, so they are dropped, and the channel exists even if
    // neither socket opened.
    ErrInfo err = SetSendAddr(0, info.Address1);
    err.SetHandled();
    err = SetSendAddr(1, info.Address2);
    err.SetHandled();
}

RtpSendChan::~RtpSendChan()
{
    for (std::uint32_t i = 0; i < 2; ++i)
    {
        ErrInfo err = SetSendAddr(i, SockAddr());
        err.SetHandled();
    }
}

ErrInfo RtpSendChan::SetSendAddr(std::uint32_t index, const SockAddr& addr)
{
    ErrInfo err(ERR_HERE);
    if (index >= 2)
        return err.SetError(L"Invalid socket index").SetHandled();
    (index == 0 ? m_info.Address1 : m_info.Address2) = addr;
    // A reference, so the assignments below fill the channel's own slot. The address is already
    // recorded at this point and GetInfo shows it even if no socket can be created.
    std::shared_ptr<IUdpSock>& sock = m_socks[index];
    if (!addr.IsSet())
    {
        if (sock)
        {
            sock->Close();
            sock.reset();
        }
        return err;
    }
    WriteDebugLogString(m_debugLog, 2,
                        FormatWString(L"RtpSendChan \"%ls\": Init: RTP output #%u to %ls", m_name.c_str(), index,
                                      addr.ToString().c_str()));
    // An existing socket is kept and only pointed at the new address.
    if (sock)
        return sock->SetSendAddr(addr);
    if (m_autoSockets)
        sock = UdpSockAuto::Create(m_netManager);
    else
        sock = m_netManager.CreateUdpSock();
    if (!sock)
        return err.SetError(L"Can not create objects").SetHandled();
    UdpSockParams params;
    params.SendAddr = addr;
    params.MaxDatagramSize = 1472;
    params.LoadWeight = 1000;
    params.SyncMode = true;
    params.SendQueueSize = 100;
    params.WaitWhenBlocked = true;
    return sock->Open(params);
}

ErrInfo RtpSendChan::Send(const Packet* packet)
{
    ErrInfo err(ERR_HERE);
    if (packet == nullptr || packet->GetSize() == 0)
        return err.SetError(L"Can not send empty packet").SetHandled();
    // A failure on one socket doesn't keep the packet from the other. The returned success
    // therefore says only that the packet wasn't empty, even when there is no socket at all.
    for (const std::shared_ptr<IUdpSock>& sock : m_socks)
    {
        if (!sock)
            continue;
        ErrInfo sent = sock->Send(packet->GetData(), packet->GetSize(), SockAddr());
        sent.SetHandled();
    }
    return err;
}
} // namespace Network
