#pragma once
// The socket manager: creates TCP, TLS, listening TCP and UDP sockets, keeps
// every socket it serves in one slot collection and serves all of them from
// one service thread.
//
// Every socket of the manager is bound to the manager's poll set; the service
// thread waits on it (and on the process-wide TLS timer event), and on each
// wake-up asks every serviced socket for its network events and hands them
// to the socket. Socket event handlers and every owner callback they make
// (connect, receive, error, close) run on the service thread with the
// socket's own lock held; with post-processing, receive callbacks run on the
// post-processing thread instead.
//
// Locks: a socket's lock may be held while the serviced-sockets mutex
// ("NetManager::ServicedSocketsMutex") is taken, never the reverse: the
// service thread takes a snapshot of the slots under the mutex and releases
// it before it locks any socket. Sockets can therefore be created, added,
// opened, closed and removed from any thread, also from inside callbacks.
// Stop and the destructor must not be called from the manager's threads.

#include "net/INetManagerImpl.h"
#include "os/NamedMutex.h"
#include "net/NetStatistics.h"
#include "net/PostProcessingQueue.h"
#include "net/TlsTimers.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class IDebugLog;

namespace os
{
class PollSet;
}

namespace Network
{

class NetManager : public INetManagerImpl
{
public:
    // The collection grows by 128 slots when 43 or fewer are free and drops
    // trailing empty slots while 44 or more are free.
    static constexpr size_t kSlotBlock = 128;
    static constexpr size_t kGrowWhenFreeAtMost = 43;
    static constexpr size_t kShrinkWhenFreeAtLeast = 44;
    // The longest wait of the service thread, in milliseconds.
    static constexpr int kMaxWaitMs = 3000;

    NetManager(const wchar_t* name, bool start, bool postProcessing);
    ~NetManager() override;

    // INetManager
    [[nodiscard]] bool Start() override;
    void Stop() override;
    [[nodiscard]] bool IsStarted() const override;
    std::shared_ptr<IUdpSock> CreateUdpSock() override;
    std::shared_ptr<ITcpSock> CreateTcpSock() override;
    std::shared_ptr<ITcpSock> CreateTcpSecureSock() override;
    std::shared_ptr<ITcpListenSock> CreateTcpListenSock() override;
    [[nodiscard]] bool IsLogging() const override;
    size_t GetNumSockets() const override;
    uint64_t GetLoad() const override;

    // ITLSTimerManager
    [[nodiscard]] bool SetTlsTimeout(BaseSock& sock, uint32_t milliseconds) override;
    bool ClearTlsTimeout(BaseSock& sock) override;

    // INetManagerImpl
    const std::wstring& GetName() const override;
    [[nodiscard]] bool IsSocketLogging() const override;
    void AddSocketToService(std::shared_ptr<BaseSock> sock) override;
    [[nodiscard]] bool InstallSocketEventHandling(BaseSock& sock) override;
    void UninstallSocketEventHandling(BaseSock& sock) override;
    void SetConnectPending(BaseSock& sock) override;
    void RequestService(BaseSock& sock) override;
    void OnSendBlocked(BaseSock& sock) override;
    void SetOwner(INetManagerMulti* owner) override;
    INetManagerMulti* GetOwner() const override;
    void WakeUp() override;
    void AddDuration(NetStats index, uint64_t startTick, uint64_t endTick) override;
    void AddIoCount(NetCounters index, uint64_t amount) override;
    void PostJob(std::shared_ptr<ICallbackJob> job) override;
    [[nodiscard]] bool IsPostProcessing() const override;
    bool ClearSocketTlsTimeout(BaseSock& sock) override;

    // The slot collection's size and free count, as the service sees them.
    size_t GetSlotCount() const;
    size_t GetFreeCount() const;
    [[nodiscard]] bool IsStatisticsOn() const { return m_statisticsOn; }
    // Jobs waiting in the post-processing queue.
    size_t GetQueuedJobCount() const { return m_postQueue.GetQueuedCount(); }

private:
    // Creates a socket of kind Sock bound to this manager and puts it into
    // service under its own lock.
    template <typename Sock, typename Interface>
    std::shared_ptr<Interface> CreateServiced(const wchar_t* logFormat, const char* lockSite);
    void StartThreads();
    void Process();
    void ServeSocket(BaseSock& sock);
    void RemoveSocketFromService(BaseSock& sock);
    void ClearAll();
    void LogLine(const std::wstring& text, int level) const;
    void LogAlways(const std::wstring& text) const;

    std::shared_ptr<IDebugLog> m_log;
    bool m_statisticsOn = true;
    bool m_logging = false;
    std::thread m_serviceThread;
    std::thread m_postThread;
    PostProcessQueue m_postQueue;
    const std::wstring m_name;
    std::atomic<bool> m_running{false};
    NetStatistics m_statistics;
    // The service event (the poll set with its wake-up event) and, inside
    // the poll layer, the process-wide TLS timer event.
    std::unique_ptr<os::PollSet> m_pollSet;
    std::atomic<uint32_t> m_serviceThreadId{0};
    mutable NamedMutex m_servicedSocketsMutex;
    std::vector<std::shared_ptr<BaseSock>> m_servicedSockets;
    // Load weight counted for each serviced socket when it joined.
    std::unordered_map<const BaseSock*, uint32_t> m_countedWeights;
    size_t m_lastIndex = 0;
    size_t m_freeCount = 0;
    std::atomic<INetManagerMulti*> m_owner{nullptr};
    std::atomic<uint64_t> m_load{0};
    TlsTimerManagerImpl m_tlsTimers;
};

} // namespace Network
