#pragma once
// JSON messages over one UDP socket, one message per datagram, without
// acknowledgement: SendDirect writes and sends a message at once on the
// calling thread; every received datagram is read into a message and handed
// to the receiver on the socket manager's thread. Unreadable datagrams and
// socket errors go to the receiver's OnError; a closed socket is not
// reported.
//
// Threads and locks: the owner calls Init, Start and Stop from one thread.
// SendDirect may run on several threads at once and alongside the receive
// callbacks (the acknowledged connection sends from its worker and acks from
// the socket thread), so the socket reference and the default send address
// sit under one leaf mutex ("JsonUdpManager::SockMutex") that is never held
// while sending or calling the receiver.

#include "core/ComponentInfo.h"
#include "net/IUdpSock.h"
#include "jsonmsg/IJsonUdpManager.h"

#include <memory>
#include <mutex>
#include <string>

class IDebugLog;

namespace Network
{
class INetManager;
class Packet;

class JsonUdpManager : public IJsonUdpManager, public IUdpReceiver
{
public:
    // A stopped manager with default parameters. `netManager` is not owned
    // and must outlive the manager.
    static std::shared_ptr<JsonUdpManager> Create(const ComponentInfo& info, INetManager& netManager);
    ~JsonUdpManager() override;

    JsonUdpManager(const JsonUdpManager&) = delete;
    JsonUdpManager& operator=(const JsonUdpManager&) = delete;

    // IJsonUdpManager
    ErrInfo Init(const JsonUdpManagerParams& params) override;
    ErrInfo Start() override;
    void Stop() override;
    [[nodiscard]] bool IsStarted() const override;
    ErrInfo SetDefaultSendAddr(const SockAddr& addr) override;
    SockAddr GetLocalAddr() const override;
    SockAddr GetDefaultSendAddr() const override;
    ErrInfo SendDirect(const std::shared_ptr<JsonMsg>& msg, const SockAddr& to) override;

    // IUdpReceiver. OnDatagramReceived reads one datagram; it needs no
    // socket (`sock` is not used), so it can also be fed bytes directly.
    void OnDatagramReceived(IUdpSock* sock, std::unique_ptr<Packet>& packet, const SockAddr& from) override;
    void OnSockError(IUdpSock* sock, const ErrInfo& err) override;

    const std::wstring& GetName() const { return m_name; }

private:
    JsonUdpManager(const ComponentInfo& info, INetManager& netManager);

    std::wstring m_name;
    INetManager& m_netManager;
    JsonUdpManagerParams m_params;
    std::shared_ptr<IUdpSock> m_sock;
    std::shared_ptr<IDebugLog> m_log;
    std::weak_ptr<JsonUdpManager> m_self;
    // Guards m_sock and m_params.DefaultSendAddr (see the file comment).
    mutable std::mutex m_sockMutex;
};
} // namespace Network
