#include "jsonmsg/JsonUdpManager.h"

#include "debuglog/DebugLogWrite.h"
#include "core/Environment.h"
#include "core/FormatWString.h"
#include "net/INetManager.h"
#include "net/Packet.h"
#include "jsonmsg/JsonMsg.h"

#include <exception>
#include <utility>

namespace Network
{
namespace
{
constexpr int kMsgLogLevel = 4;

bool IsLevelOn(const std::shared_ptr<IDebugLog>& log, int level)
{
    return log && log->GetLoggingLevel() >= level;
}
} // namespace

std::shared_ptr<JsonUdpManager> JsonUdpManager::Create(const ComponentInfo& info, INetManager& netManager)
{
    std::shared_ptr<JsonUdpManager> manager(new JsonUdpManager(info, netManager));
    manager->m_self = manager;
    return manager;
}

JsonUdpManager::JsonUdpManager(const ComponentInfo& info, INetManager& netManager)
    : m_name(info.Name.empty() ? std::wstring(L"JsonUdpManager") : info.Name), m_netManager(netManager),
      m_log(GetProcessDebugLog())
{
}

JsonUdpManager::~JsonUdpManager()
{
    Stop();
}

ErrInfo JsonUdpManager::Init(const JsonUdpManagerParams& params)
{
    ErrInfo err(ERR_HERE);
    Stop();
    std::lock_guard<std::mutex> lock(m_sockMutex);
    m_params = params;
    return err;
}

ErrInfo JsonUdpManager::Start()
{
    ErrInfo err(ERR_HERE);
    Stop();
    std::shared_ptr<IUdpSock> sock = m_netManager.CreateUdpSock();
    if (!sock)
        return err.SetError(L"UDP socket: create failed");

    UdpSockParams sockParams;
    sockParams.RecvAddr = m_params.LocalAddr;
    sockParams.Broadcast = m_params.Broadcast;
    sockParams.MaxDatagramSize = m_params.MaxDatagramSize;
    std::shared_ptr<JsonUdpManager> self = m_self.lock();
    sockParams.Receiver = std::shared_ptr<IUdpReceiver>(self);
    {
        // Published before Open: a datagram may be delivered as soon as the
        // socket is in service, and its handler may already answer on it.
        std::lock_guard<std::mutex> lock(m_sockMutex);
        m_sock = sock;
    }
    ErrInfo openErr = sock->Open(sockParams);
    if (!openErr.IsOk())
    {
        Stop();
        return openErr;
    }
    return err;
}

void JsonUdpManager::Stop()
{
    std::shared_ptr<IUdpSock> sock;
    {
        std::lock_guard<std::mutex> lock(m_sockMutex);
        sock = std::move(m_sock);
        m_sock.reset();
    }
    // Close waits for a receive callback in progress on another thread, so
    // it runs without our lock, which such a callback may need to answer.
    if (sock)
        sock->Close();
}

bool JsonUdpManager::IsStarted() const
{
    std::lock_guard<std::mutex> lock(m_sockMutex);
    return m_sock != nullptr;
}

ErrInfo JsonUdpManager::SetDefaultSendAddr(const SockAddr& addr)
{
    ErrInfo err(ERR_HERE);
    std::lock_guard<std::mutex> lock(m_sockMutex);
    m_params.DefaultSendAddr = addr;
    return err;
}

SockAddr JsonUdpManager::GetLocalAddr() const
{
    return m_params.LocalAddr;
}

SockAddr JsonUdpManager::GetDefaultSendAddr() const
{
    std::lock_guard<std::mutex> lock(m_sockMutex);
    return m_params.DefaultSendAddr;
}

ErrInfo JsonUdpManager::SendDirect(const std::shared_ptr<JsonMsg>& msg, const SockAddr& to)
{
    ErrInfo err(ERR_HERE);
    if (m_params.SendGate != nullptr && !m_params.SendGate->CanSend(this))
        return err;
    if (!msg)
        return err.SetError(L"Bad message").SetHandled();

    Packet packet(m_params.MaxDatagramSize);
    ErrInfo writeErr = msg->ToPacket(packet, false, m_params.MaxDatagramSize);
    if (!writeErr.IsOk())
        return writeErr;

    std::shared_ptr<IUdpSock> sock;
    SockAddr dest;
    {
        std::lock_guard<std::mutex> lock(m_sockMutex);
        sock = m_sock;
        dest = to.IsSet() ? to : m_params.DefaultSendAddr;
    }
    if (!sock)
        return err.SetError(L"Bad socket").SetHandled();
    if (!dest.IsSet())
        return err.SetError(L"Bad send address").SetHandled();

    ErrInfo sendErr = sock->Send(packet.GetData(), packet.GetSize(), dest);
    if (!sendErr.IsOk())
        return sendErr;

    if (m_params.Receiver != nullptr)
        m_params.Receiver->OnMsgSent(this, msg);
    if (IsLevelOn(m_log, kMsgLogLevel))
    {
        WriteDebugLogString(m_log, kMsgLogLevel,
                            FormatWString(L"%ls: MSG: -> (%ls) %ls : %ls", m_name.c_str(), dest.ToString().c_str(),
                                          msg->GetName().c_str(), msg->ToLogString().c_str()));
    }
    return err;
}

void JsonUdpManager::OnDatagramReceived(IUdpSock* /*sock*/, std::unique_ptr<Packet>& packet, const SockAddr& from)
{
    ErrInfo err(ERR_HERE);
    std::unique_ptr<Packet> datagram = std::move(packet);
    std::shared_ptr<JsonMsg> msg;
    if (datagram)
    {
        try
        {
            msg = JsonMsg::FromPacket(*datagram, m_params.MsgFactory, &from);
        }
        catch (const std::exception&)
        {
            // Outside input must never end the socket thread; an allocation
            // that fails for a hostile datagram is just an unreadable one.
            msg.reset();
        }
    }
    datagram.reset();

    if (msg)
    {
        if (IsLevelOn(m_log, kMsgLogLevel))
        {
            WriteDebugLogString(m_log, kMsgLogLevel,
                                FormatWString(L"%ls: MSG: <- (%ls) %ls : %ls", m_name.c_str(), from.ToString().c_str(),
                                              msg->GetName().c_str(), msg->ToLogString().c_str()));
        }
        if (m_params.Receiver != nullptr)
            m_params.Receiver->OnMsgReceived(this, msg, from);
        return;
    }
    // Left unhandled: when nobody takes it over, it writes itself to the
    // debug log as it goes.
    err.SetError(L"Bad message received");
    if (m_params.Receiver != nullptr)
        m_params.Receiver->OnError(this, std::move(err));
}

void JsonUdpManager::OnSockError(IUdpSock* /*sock*/, const ErrInfo& err)
{
    if (m_params.Receiver != nullptr)
        m_params.Receiver->OnError(this, err);
}
} // namespace Network
