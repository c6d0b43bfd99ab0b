#pragma once
// The manager-side operations that sockets call while they open, send,
// receive and close, and that the multi-instance manager calls on its
// instances. Network::NetManager is the one implementation.

#include "net/INetManager.h"
#include "net/ITLSTimerManager.h"
#include "net/NetStatistics.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Network
{

class BaseSock;
class ICallbackJob;
class INetManagerMulti;

class INetManagerImpl : public INetManager, public ITLSTimerManager
{
public:
    // The manager's name; sockets copy it once and print it first in their
    // log lines.
    virtual const std::wstring& GetName() const = 0;
    // Sockets copy it once at construction and write their detailed log
    // lines only when it was true.
    [[nodiscard]] virtual bool IsSocketLogging() const = 0;

    // The manager keeps a reference and serves the socket from now on; it
    // sets the socket's service index. Adding a socket twice is refused with
    // a log line. May be called while holding the socket's lock.
    virtual void AddSocketToService(std::shared_ptr<BaseSock> sock) = 0;
    // The events of the socket's GetEventMask are reported to the service
    // thread from now on; the handle is non-blocking afterwards. False when
    // that failed or the socket has no handle. Call it holding the socket's
    // lock.
    [[nodiscard]] virtual bool InstallSocketEventHandling(BaseSock& sock) = 0;
    // No event of the socket is reported any more, its handshake time-out is
    // cleared and the manager no longer holds or serves it. Called while the
    // socket still has its handle (from Close, holding the socket's lock).
    virtual void UninstallSocketEventHandling(BaseSock& sock) = 0;
    // The socket's next service pass delivers Connect (for a connect that
    // completed at once).
    virtual void SetConnectPending(BaseSock& sock) = 0;
    // The service thread runs a pass soon (the socket has queued output).
    virtual void RequestService(BaseSock& sock) = 0;
    // A send of the socket would block: its next Write event is reported
    // when it can write again.
    virtual void OnSendBlocked(BaseSock& sock) = 0;
    virtual void SetOwner(INetManagerMulti* owner) = 0;
    virtual INetManagerMulti* GetOwner() const = 0;
    // The service thread runs a pass soon.
    virtual void WakeUp() = 0;

    // Counted when the manager's statistics are on; any thread. Ticks are
    // performance-counter ticks (GetPerfCounter).
    virtual void AddDuration(NetStats index, uint64_t startTick, uint64_t endTick) = 0;
    virtual void AddIoCount(NetCounters index, uint64_t amount) = 0;

    // The job's Run is called later on the post-processing thread, in
    // posting order; may wait while the queue is full; a UDP job may be
    // dropped then.
    virtual void PostJob(std::shared_ptr<ICallbackJob> job) = 0;
    // True when received data is to be delivered through PostJob, false when
    // the socket calls its owner directly.
    [[nodiscard]] virtual bool IsPostProcessing() const = 0;
    // The same as ClearTlsTimeout for that socket.
    [[nodiscard]] virtual bool ClearSocketTlsTimeout(BaseSock& sock) = 0;
};

} // namespace Network
