#include "jsonmsg/JsonTcpManager.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "net/INetManager.h"
#include "core/PerfCounter.h"
#include "net/ITcpSock.h"
#include "jsonmsg/IJsonTcpReceiver.h"
#include "jsonmsg/JsonMsgCommonDefs.h"
#include "jsonmsg/JsonTcpConnect.h"

#include <vector>

namespace Network
{
namespace
{
constexpr uint32_t kSockBufferSize = 8192;
constexpr uint32_t kSockLoadWeight = 1000;
} // namespace

std::shared_ptr<JsonTcpManager> JsonTcpManager::Create(const ComponentInfo& info, uint64_t context,
                                                       INetManager& netManager, INetworkEncoder* encoder)
{
    return std::shared_ptr<JsonTcpManager>(new JsonTcpManager(info, context, netManager, encoder));
}

JsonTcpManager::JsonTcpManager(const ComponentInfo& info, uint64_t context, INetManager& netManager,
                               INetworkEncoder* encoder)
    : m_log(GetProcessDebugLog()), m_logPrefix(L"JsonTcpManager: " + info.Name + L": "), m_context(context),
      m_netManager(netManager), m_encoder(encoder)
{
    m_logEnabled = m_log && m_log->IsLogEnabled(L"JsonTcpManager");
    m_params.ReplyTimeoutMs = kJsonTcpReplyTimeoutMs;
}

JsonTcpManager::~JsonTcpManager()
{
    Stop();
    std::deque<std::pair<uint64_t, std::shared_ptr<JsonTcpConnect>>> destroyed;
    {
        NamedMutexLock lock(m_destroyedMutex, kLockThresholdMs, L"Destroy", NAMED_LOCK_HERE);
        destroyed.swap(m_destroyed);
    }
}

uint64_t JsonTcpManager::GetContext() const
{
    return m_context;
}

ErrInfo JsonTcpManager::Init(const JsonTcpManagerParams& params)
{
    ErrInfo err(ERR_HERE);
    JsonTcpManagerParams copy = params;
    // An idle message must reach a live peer at least twice within its
    // time-out, or a single delayed one would get the peer dropped.
    if (copy.PeerIdleTimeoutMs != 0 && copy.IdleSendPeriodMs != 0 &&
        copy.IdleSendPeriodMs * 2 >= copy.PeerIdleTimeoutMs)
        copy.IdleSendPeriodMs = copy.PeerIdleTimeoutMs / 2;
    std::lock_guard<std::mutex> lock(m_paramsMutex);
    m_params = copy;
    return err;
}

ErrInfo JsonTcpManager::Start()
{
    ErrInfo err(ERR_HERE);
    m_started.store(true);
    return err;
}

void JsonTcpManager::Stop()
{
    m_started.store(false);
    StopListen();
    std::map<const ITcpSock*, std::shared_ptr<JsonTcpConnect>> connects;
    {
        NamedMutexLock lock(m_connectsMutex, kLockThresholdMs, L"Stop", NAMED_LOCK_HERE);
        connects.swap(m_connects);
    }
    for (auto& entry : connects)
        entry.second->Close();
}

bool JsonTcpManager::IsStarted() const
{
    return m_started.load();
}

ErrInfo JsonTcpManager::CreateClientConnect(std::shared_ptr<IJsonTcpConnect>& connect, const SockAddr& local,
                                            const SockAddr& remote, const std::wstring& name, bool secure)
{
    ErrInfo err(ERR_HERE);
    std::shared_ptr<ITcpSock> sock = secure ? m_netManager.CreateTcpSecureSock() : m_netManager.CreateTcpSock();
    if (!sock)
        return err.SetError(secure ? L"Can not create TCP secure socket" : L"Can not create TCP socket");

    std::shared_ptr<JsonTcpConnect> created = JsonTcpConnect::Create(weak_from_this(), sock, m_encoder, true);
    connect = created;
    created->SetName(name);

    TcpSockParams params;
    params.LocalAddr = local;
    params.RemoteAddr = remote;
    params.SendChunkSize = kSockBufferSize;
    params.RecvBufferSize = kSockBufferSize;
    params.LoadWeight = kSockLoadWeight;
    params.Manager = std::weak_ptr<ITcpSockManager>(std::static_pointer_cast<ITcpSockManager>(created));
    params.Secure = secure;

    {
        NamedMutexLock lock(m_connectsMutex, kLockThresholdMs, L"CreateClientConnect", NAMED_LOCK_HERE);
        m_connects[sock.get()] = created;
    }

    ErrInfo openErr = sock->Open(params);
    if (!openErr.IsOk())
    {
        created->Close();
        connect.reset();
        return openErr;
    }
    created->ResetIdleClocks(static_cast<int64_t>(GetPerfCounter()));
    return err;
}

ErrInfo JsonTcpManager::StartListen(const SockAddr& local, bool secure)
{
    ErrInfo err(ERR_HERE);
    StopListen();
    std::shared_ptr<ITcpListenSock> listenSock = m_netManager.CreateTcpListenSock();
    if (!listenSock)
        return err.SetError(L"Can not create listen sock");

    TcpListenSockParams params;
    params.LocalAddr = local;
    params.SendChunkSize = kSockBufferSize;
    params.RecvBufferSize = kSockBufferSize;
    params.LoadWeight = kSockLoadWeight;
    params.Secure = secure;
    params.ListenManager =
        std::weak_ptr<ITcpListenSockManager>(std::static_pointer_cast<ITcpListenSockManager>(shared_from_this()));
    {
        std::lock_guard<std::mutex> lock(m_listenMutex);
        m_listenSock = listenSock;
    }
    ErrInfo openErr = listenSock->Open(params);
    if (!openErr.IsOk())
    {
        StopListen();
        return openErr;
    }
    return err;
}

void JsonTcpManager::StopListen()
{
    std::shared_ptr<ITcpListenSock> listenSock;
    {
        std::lock_guard<std::mutex> lock(m_listenMutex);
        listenSock.swap(m_listenSock);
    }
    if (listenSock)
        listenSock->Close();
}

std::weak_ptr<ITcpSockManager> JsonTcpManager::OnAccept(ITcpListenSock* /*listenSock*/, std::shared_ptr<ITcpSock> sock)
{
    if (!m_started.load() || !sock)
        return {};
    std::shared_ptr<JsonTcpConnect> connect = JsonTcpConnect::Create(weak_from_this(), sock, m_encoder, false);
    {
        NamedMutexLock lock(m_connectsMutex, kLockThresholdMs, L"OnAccept", NAMED_LOCK_HERE);
        m_connects[sock.get()] = connect;
    }
    if (IJsonTcpReceiver* receiver = GetReceiver())
        receiver->OnIncomingConnect(connect);
    return std::static_pointer_cast<ITcpSockManager>(connect);
}

void JsonTcpManager::OnError(ITcpListenSock* /*listenSock*/, const ErrInfo& /*err*/)
{
    // The listening socket reports its own failures; nothing to do here.
}

std::shared_ptr<JsonTcpConnect> JsonTcpManager::RemoveConnect(const ITcpSock* sock)
{
    return RemoveConnectAt(sock, static_cast<uint64_t>(GetSteadyMilliseconds()));
}

std::shared_ptr<JsonTcpConnect> JsonTcpManager::RemoveConnectAt(const ITcpSock* sock, uint64_t nowMs)
{
    std::shared_ptr<JsonTcpConnect> connect;
    {
        NamedMutexLock lock(m_connectsMutex, kLockThresholdMs, L"RemoveConnect", NAMED_LOCK_HERE);
        auto it = m_connects.find(sock);
        if (it != m_connects.end())
        {
            connect = std::move(it->second);
            m_connects.erase(it);
        }
    }
    if (connect)
    {
        NamedMutexLock lock(m_destroyedMutex, kLockThresholdMs, L"RemoveConnect", NAMED_LOCK_HERE);
        m_destroyed.emplace_back(nowMs, connect);
    }
    return connect;
}

void JsonTcpManager::CheckConnects()
{
    CheckConnectsAt(static_cast<int64_t>(GetPerfCounter()), static_cast<uint64_t>(GetSteadyMilliseconds()));
}

void JsonTcpManager::CheckConnectsAt(int64_t nowTicks, uint64_t nowMs)
{
    {
        std::vector<std::shared_ptr<JsonTcpConnect>> expired;
        {
            NamedMutexLock lock(m_destroyedMutex, kLockThresholdMs, L"CheckConnects", NAMED_LOCK_HERE);
            while (!m_destroyed.empty() && m_destroyed.front().first + kDestroyedKeepMs < nowMs)
            {
                expired.push_back(std::move(m_destroyed.front().second));
                m_destroyed.pop_front();
            }
        }
        // The connections die here, outside every lock of the manager.
    }

    // After a drop the walk starts again, so every silent peer of this
    // check is dropped in the same call. The first walk uses the given time;
    // the later ones read the clock afresh (the drop itself takes time).
    bool firstWalk = true;
    for (;;)
    {
        const int64_t now = firstWalk ? nowTicks : std::max(nowTicks, static_cast<int64_t>(GetPerfCounter()));
        firstWalk = false;
        std::vector<std::shared_ptr<JsonTcpConnect>> idle;
        std::shared_ptr<JsonTcpConnect> drop;
        {
            NamedMutexLock lock(m_connectsMutex, kLockThresholdMs, L"CheckConnects", NAMED_LOCK_HERE);
            for (auto& entry : m_connects)
            {
                const std::shared_ptr<JsonTcpConnect>& connect = entry.second;
                uint64_t timeoutMs = 0;
                uint64_t periodMs = 0;
                connect->GetIdleParams(timeoutMs, periodMs);
                if (timeoutMs == 0 && periodMs == 0)
                    continue;
                const int64_t timeout = static_cast<int64_t>(MsToPerfTicks(timeoutMs));
                const int64_t period = static_cast<int64_t>(MsToPerfTicks(periodMs));
                const int state = connect->GetState();
                if (state == static_cast<int>(TcpSockState::Connected))
                {
                    if (timeoutMs != 0 && connect->GetLastRecvTime() + timeout < now)
                    {
                        drop = connect;
                        break;
                    }
                    if (periodMs != 0 && connect->GetLastSendTime() + period < now)
                        idle.push_back(connect);
                }
                else if (state == static_cast<int>(TcpSockState::Disconnected))
                {
                    drop = connect;
                    break;
                }
                else
                {
                    // Still connecting: silence means nothing yet.
                    connect->ResetIdleClocks(now);
                }
            }
        }

        if (!idle.empty())
        {
            const JsonMsgIdle msg;
            for (const auto& connect : idle)
                connect->Post(msg);
        }
        if (!drop)
            return;

        if (m_logEnabled && m_log && m_log->GetLoggingLevel() >= 2)
            m_log->Log(drop->GetPeerAddrString() + L" : Disconnect peer. Peer idle timeout", 2);
        drop->Close();
        if (IJsonTcpReceiver* receiver = GetReceiver())
            receiver->OnDisconnect(drop);
    }
}

JsonTcpManagerParams JsonTcpManager::GetParams() const
{
    std::lock_guard<std::mutex> lock(m_paramsMutex);
    return m_params;
}

IJsonTcpReceiver* JsonTcpManager::GetReceiver() const
{
    std::lock_guard<std::mutex> lock(m_paramsMutex);
    return m_params.Receiver;
}

IJsonMsgFactory* JsonTcpManager::GetMsgFactory() const
{
    std::lock_guard<std::mutex> lock(m_paramsMutex);
    return m_params.MsgFactory;
}

size_t JsonTcpManager::GetLiveCount() const
{
    NamedMutexLock lock(m_connectsMutex, kLockThresholdMs, L"GetLiveCount", NAMED_LOCK_HERE);
    return m_connects.size();
}

size_t JsonTcpManager::GetDestroyedCount() const
{
    NamedMutexLock lock(m_destroyedMutex, kLockThresholdMs, L"GetDestroyedCount", NAMED_LOCK_HERE);
    return m_destroyed.size();
}
} // namespace Network
