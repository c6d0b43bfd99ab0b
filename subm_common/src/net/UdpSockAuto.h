#pragma once
// A UDP socket that keeps trying to open itself.
//
// UdpSockAuto forwards everything to an inner UdpSock created through its
// socket manager. When an Open fails (typically the bind, because no local
// interface holds the receive address yet or the port is taken), the error
// goes back to the caller, and the socket is handed to the process-wide
// UdpSockAutoOpener, whose thread retries the open with the same parameters
// every retry period (5 s) until it succeeds or the socket object is gone.
//
// Locks: the opener's mutex before a socket's mutex (the opener thread holds
// its mutex for a whole pass, including every retry). A socket's mutex
// guards its inner pointer, parameters and prefix; it is never held while an
// open inner socket is closed, so an owner's callback (which runs under the
// inner socket's lock) may call Send or Close on the wrapper.

#include "stats/ErrorState.h"
#include "net/IUdpSock.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class IDebugLog;

namespace Network
{
class INetManager;

class UdpSockAuto : public IUdpSock, public std::enable_shared_from_this<UdpSockAuto>
{
public:
    static std::shared_ptr<UdpSockAuto> Create(INetManager& manager);
    ~UdpSockAuto() override;

    UdpSockAuto(const UdpSockAuto&) = delete;
    UdpSockAuto& operator=(const UdpSockAuto&) = delete;

    // IUdpSock
    INetManager* GetNetManager() override;
    ErrInfo Open(const UdpSockParams& params) override;
    // A pending retry is not cancelled: it opens the socket again later.
    void Close() override;
    ErrInfo SetSendAddr(const SockAddr& addr) override;
    ErrInfo Send(std::unique_ptr<Packet> packet, const SockAddr& dest) override;
    ErrInfo Send(std::shared_ptr<Packet> packet, const SockAddr& dest) override;
    ErrInfo Send(const void* data, size_t length, const SockAddr& dest) override;
    const SockAddr& GetRecvAddr() const override { return m_params.RecvAddr; }
    IUdpSock* GetSock() override;

    // One retry, on the opener's thread: true when the socket needs no
    // further retry (it is open).
    [[nodiscard]] bool TryOpen();

    [[nodiscard]] bool IsReopenRequested() const;

private:
    explicit UdpSockAuto(INetManager& manager);

    std::shared_ptr<IUdpSock> GetInner() const;
    std::shared_ptr<ErrorState> GetSendErrState() const;
    // The path every Send takes: `send(inner)` when the inner socket is
    // open, otherwise `err` set to the not-open error; the send state
    // records which. `err` carries the caller's location.
    template <class SendCall>
    ErrInfo SendOnInner(ErrInfo err, SendCall&& send);
    void LogLine(const std::wstring& text) const;
    // Under the mutex: a new inner socket into `sock`, opened with the
    // parameters; the result passes through the open state. `err` carries
    // the caller's location.
    ErrInfo OpenInnerLocked(ErrInfo err, std::shared_ptr<IUdpSock>& sock);

    const std::shared_ptr<IDebugLog> m_log;
    INetManager& m_manager;
    const bool m_logging;
    mutable std::mutex m_mutex;
    std::wstring m_prefix;
    std::shared_ptr<IUdpSock> m_inner;
    UdpSockParams m_params;
    bool m_reopenRequested = false;
    std::shared_ptr<ErrorState> m_sendErrState;
    std::shared_ptr<ErrorState> m_openErrState;
};

class IUdpSockAutoOpener
{
public:
    virtual ~IUdpSockAutoOpener() = default;
    virtual void AddSocket(std::weak_ptr<UdpSockAuto> sock) = 0;
};

// Retries the open of failed self-reopening sockets on a thread of its own.
// There is one in the process (Instance), created on first need and ended
// when the process ends; further instances serve tests.
class UdpSockAutoOpener : public IUdpSockAutoOpener
{
public:
    static constexpr std::chrono::milliseconds kDefaultRetryPeriod{5000};

    // Starts the thread; throws std::system_error when it cannot be started.
    explicit UdpSockAutoOpener(std::chrono::milliseconds retryPeriod = kDefaultRetryPeriod);
    // Stops the thread, waits for it, and drops the waiting sockets.
    ~UdpSockAutoOpener() override;

    UdpSockAutoOpener(const UdpSockAutoOpener&) = delete;
    UdpSockAutoOpener& operator=(const UdpSockAutoOpener&) = delete;

    // Does not wake the thread: the socket is first retried at the end of
    // the current wait.
    void AddSocket(std::weak_ptr<UdpSockAuto> sock) override;
    // Takes effect at once: the current wait ends and a pass follows.
    void SetRetryPeriod(std::chrono::milliseconds retryPeriod);
    // Sockets waiting for a retry.
    size_t GetSocketCount() const;
    // Passes completed so far.
    uint64_t GetPassCount() const;

    // The process-wide opener: `use` runs with it under the holder's lock,
    // creating it when absent. For Open and for tests.
    static void WithInstance(const std::function<void(UdpSockAutoOpener&)>& use);
    // The retry period of the process-wide opener, now and for the one
    // created later.
    static void SetProcessRetryPeriod(std::chrono::milliseconds retryPeriod);

private:
    void Run();

    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::weak_ptr<UdpSockAuto>> m_sockets;
    std::chrono::milliseconds m_retryPeriod;
    bool m_stop = false;
    bool m_woken = false;
    uint64_t m_passes = 0;
    std::thread m_thread;
};
} // namespace Network
