#pragma once
// The common base of every socket of the socket layer (TCP, TLS, listening
// TCP, UDP).
//
// It holds the system socket handle, the manager that created the socket and
// serves it on its service thread, a recursive named mutex that serialises
// all work on the socket, and the debug log. The manager drives a socket only
// through the virtual operations below; it never sees the concrete classes.
//
// Locks: the socket's mutex comes before the manager's serviced-sockets
// mutex. The manager's service thread calls HandleSocketEvents,
// GetEventMask, HasPendingOutput, IsConnecting and OnHandshakeTimeout;
// application threads call Close and the concrete classes' open and send
// operations. The mutex is recursive: a handler that holds it may call
// Close, NotifyErrorLocked and NotifyCloseLocked. Owner callbacks made
// through NotifyErrorLocked / NotifyCloseLocked run with it held.

#include "core/ErrInfo.h"
#include "os/NamedMutex.h"
#include "net/SockEvent.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

class IDebugLog;

namespace cmn
{
class IUsageCounterManager;
}

namespace Network
{

class INetManagerImpl;

// The system socket handle.
using SockHandle = int;
inline constexpr SockHandle kInvalidSocket = -1;

// Kinds returned by GetSockType.
inline constexpr uint32_t kSockTypeBase = 0;
inline constexpr uint32_t kSockTypeUdp = 1;
inline constexpr uint32_t kSockTypeTcp = 3;
inline constexpr uint32_t kSockTypeTls = 4;
inline constexpr uint32_t kSockTypeTcpListen = 5;

class BaseSock
{
public:
    // `kindName` names the socket class ("TcpSock", "TcpListenSock",
    // "UdpSock"); the mutex is named after it with "::_SockMutex" appended.
    // The manager may be null (then nothing is uninstalled on close).
    BaseSock(INetManagerImpl* manager, const std::wstring& kindName);
    BaseSock(const BaseSock&) = delete;
    BaseSock& operator=(const BaseSock&) = delete;
    // The concrete class closes the socket before this runs.
    virtual ~BaseSock();

    // A shared reference to the socket itself, sharing ownership with its
    // creator's references; throws std::bad_weak_ptr when there is none.
    virtual std::shared_ptr<BaseSock> GetSharedSock() = 0;
    // Closes the socket (a socket with a handle uninstalls its event
    // handling while closing); closing twice is harmless.
    virtual void Close() = 0;
    // kSockTypeUdp, kSockTypeTcp, kSockTypeTls, kSockTypeTcpListen; 0 here.
    virtual uint32_t GetSockType() const { return kSockTypeBase; }
    // The events to report for this socket (low byte only; SockErr is never
    // registered). Read when its event handling is installed.
    virtual SockEvent GetEventMask() const { return SockEvent::None; }
    // Handles the events on the service thread; called once per service
    // pass for every socket in service that has a handle, also with no
    // bits. The manager does not use the result.
    virtual bool HandleSocketEvents(SockEvent events) = 0;
    // True while output waits; the manager then adds Idle to the bits.
    [[nodiscard]] virtual bool HasPendingOutput() const { return false; }
    // An outgoing connect is in progress; Connect is delivered only then.
    [[nodiscard]] virtual bool IsConnecting() const { return false; }
    // The socket's share of its manager's load; asked when the socket
    // enters and leaves service.
    virtual uint32_t GetLoadWeight() const = 0;
    // Called on the service thread when the handshake time-out expires.
    virtual void OnHandshakeTimeout() {}
    // Hand an error / a close reason to the socket's owner.
    virtual void NotifyError(const ErrInfo& err) = 0;
    virtual void NotifyClose(const ErrInfo& err) = 0;

    // The common part of every Close: uninstalls the event handling, shuts
    // a TCP or TLS connection down in both directions and closes the handle.
    // False when there was no handle (then nothing else happens).
    bool CloseHandle();
    // NotifyError / NotifyClose under the socket's mutex.
    void NotifyErrorLocked(const ErrInfo& err);
    void NotifyCloseLocked(const ErrInfo& err);
    // Level 2, when socket logging is on: "<manager>: socket <handle>
    // (<id>): <text>". Every socket log line is written only then.
    void LogSocketText(const wchar_t* text);
    // When logging is enabled, one record without level naming the set bits
    // ("<manager>: <kindText> socket <handle> (<id>): handle events = ...").
    void LogSocketEvents(const wchar_t* kindText, SockEvent events);

    SockHandle GetHandle() const { return m_handle.load(std::memory_order_acquire); }
    [[nodiscard]] bool IsHandleValid() const { return GetHandle() != kInvalidSocket; }

    NamedMutex& GetMutex() { return m_mutex; }
    INetManagerImpl* GetManager() const { return m_manager; }
    const std::wstring& GetManagerName() const { return m_managerName; }
    [[nodiscard]] bool IsLoggingEnabled() const { return m_loggingEnabled; }
    const std::shared_ptr<IDebugLog>& GetLog() const { return m_log; }
    // The identity printed in log lines: the low 32 bits of this object's
    // address.
    uint32_t GetObjectId() const;

    // Written by the manager only (under its serviced-sockets mutex); -1
    // while the socket is not in service.
    int32_t GetServiceIndex() const { return m_serviceIndex.load(std::memory_order_acquire); }
    void SetServiceIndex(int32_t index) { m_serviceIndex.store(index, std::memory_order_release); }
    // Set by the manager's SetConnectPending for a connect that completed at
    // once; read and cleared by its service thread.
    [[nodiscard]] bool IsConnectPending() const { return m_connectPending.load(std::memory_order_acquire); }
    void SetConnectPendingFlag(bool pending) { m_connectPending.store(pending, std::memory_order_release); }

    // The names of the set bits, each followed by a blank, in the fixed
    // order Idle, Accept, Read, Write, Connect, Close, Oob, SockErr.
    static std::wstring EventsToText(SockEvent events);

protected:
    // The concrete classes store the handle they opened or accepted, and
    // kInvalidSocket once closed.
    void SetHandle(SockHandle handle) { m_handle.store(handle, std::memory_order_release); }

    NamedMutex m_mutex;
    std::shared_ptr<IDebugLog> m_log;
    INetManagerImpl* const m_manager;
    const std::wstring m_managerName;

private:
    std::atomic<SockHandle> m_handle{kInvalidSocket};

protected:
    const bool m_loggingEnabled;

private:
    std::atomic<int32_t> m_serviceIndex{-1};
    std::shared_ptr<cmn::IUsageCounterManager> m_usageCounters;
    std::atomic<bool> m_connectPending{false};
};

// Waits `microseconds` (select with a timeout on a process-wide socket that
// is created on the first call and kept until the process ends). The short
// wait of the socket layer between retries while a bounded queue is full.
void SleepMicroseconds(uint64_t microseconds);

// The select timeout for `microseconds`: whole seconds and the remainder.
struct SleepTimeout
{
    int64_t seconds = 0;
    int64_t microseconds = 0;
};
SleepTimeout SplitSleepMicroseconds(uint64_t microseconds);

} // namespace Network
