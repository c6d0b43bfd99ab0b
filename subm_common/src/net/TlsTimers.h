#pragma once
// The TLS handshake time-outs of one socket manager.
//
// A TLS socket arms a time-out when its handshake starts and clears it when
// the handshake completes. The manager's service thread calls
// CheckTlsTimeouts before every wait: it fires the expired time-outs (the
// socket's OnHandshakeTimeout, which closes a TLS socket) and returns the
// time to the nearest one, which shortens the wait.
//
// Locks: a recursive mutex guards the table; the callbacks run after it is
// released, so a callback may close its socket (which clears its already
// erased time-out) without deadlock. Set and Clear run on any thread,
// CheckTlsTimeouts on the service thread only.

#include "net/ITLSTimerManager.h"
#include "net/BaseSock.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace Network
{

struct TlsTimerEntry
{
    bool armed = false;
    // Clock reading when armed, in 100-nanosecond units.
    int64_t startTicks = 0;
    uint32_t timeoutMs = 0;
    // Keeps the socket alive while the entry exists.
    std::shared_ptr<BaseSock> socket;
    std::function<void(BaseSock&)> callback;
};

class TlsTimerManagerImpl : public ITLSTimerManager
{
public:
    // The clock in 100-nanosecond units; by default a monotonic clock (a
    // change of the system time does not stretch running time-outs).
    using Clock = std::function<int64_t()>;

    TlsTimerManagerImpl();
    explicit TlsTimerManagerImpl(Clock clock);

    [[nodiscard]] bool SetTlsTimeout(BaseSock& sock, uint32_t milliseconds) override;
    bool ClearTlsTimeout(BaseSock& sock) override;

    // Fires the expired time-outs and returns the milliseconds to the
    // nearest armed one (at least 1), or -1 when none is armed.
    int32_t CheckTlsTimeouts();

    // Drops every entry; the socket references are released after the
    // table's mutex (a socket released last closes itself, which clears its
    // time-out again).
    void Clear();

    // Entries in the table (armed or waiting to be erased).
    size_t GetEntryCount() const;

private:
    Clock m_clock;
    std::unordered_map<SockHandle, TlsTimerEntry> m_entries;
    mutable std::recursive_mutex m_mutex;
};

} // namespace Network
