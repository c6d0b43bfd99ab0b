#pragma once
// Socket event notification for a socket manager, on epoll and eventfd.
//
// The manager's logic is written for event selection in the style of
// Windows Sockets: every socket of a manager signals one event; on each
// wake-up the manager asks each socket which network events occurred
// ("enumerate") and hands them to the socket. This layer gives it exactly
// that on Linux:
//  - EventSelect binds a socket's wanted events (kFd* bits) to the set and
//    makes the socket non-blocking; 0 unbinds it.
//  - Wait blocks until a bound socket has news, the set's own wake-up event
//    is signalled (Signal, auto-reset), the process-wide shared event is
//    signalled (SignalSharedEvent, auto-reset, one waiting set takes it), or
//    the time-out passes.
//  - EnumNetworkEvents reports the socket's events as Windows would:
//      kFdConnect once when a non-blocking connect completed, with its error
//        (nothing else is reported while the connect is in progress);
//      kFdRead while unread data is available (a datagram socket: while a
//        datagram or an error waits);
//      kFdClose once when the peer closed the connection and no unread data
//        is left, or at once when the connection failed (with its error);
//      kFdWrite when the socket became writable: once after it was bound or
//        connected, then again only after a send would block (NoteSendBlocked,
//        or seen as not writable) and it can write again;
//      kFdAccept while a listening socket has a connection to accept;
//      kFdOob while out-of-band data waits.
//
// Sockets are registered edge-triggered, so a socket that leaves data unread
// does not keep the service thread spinning; the enumeration itself reads
// the socket's current state. All operations are thread-safe; Wait is
// called by one thread (the service thread). The set's mutex is a leaf lock:
// nothing is called out while it is held.

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace os
{

// Network event bits (the values of the Windows Sockets FD_* bits).
inline constexpr uint32_t kFdRead = 0x01;
inline constexpr uint32_t kFdWrite = 0x02;
inline constexpr uint32_t kFdOob = 0x04;
inline constexpr uint32_t kFdAccept = 0x08;
inline constexpr uint32_t kFdConnect = 0x10;
inline constexpr uint32_t kFdClose = 0x20;

// The result of EnumNetworkEvents.
struct NetworkEvents
{
    uint32_t events = 0;
    // errno of a completed connect (kFdConnect), 0 on success.
    int connectError = 0;
    // errno of a failed connection (kFdClose), 0 for an orderly close.
    int closeError = 0;
};

class PollSet
{
public:
    enum class WaitResult
    {
        Service,  // a socket has news or the set's wake-up event was signalled
        Shared,   // the process-wide shared event (and nothing else) woke it
        Timeout,
        Failed,
    };

    PollSet();
    ~PollSet();
    PollSet(const PollSet&) = delete;
    PollSet& operator=(const PollSet&) = delete;

    // The epoll set and the wake-up event exist; 0 or the errno of their
    // creation.
    [[nodiscard]] bool IsValid() const { return m_createError == 0; }
    int GetCreateError() const { return m_createError; }

    // Binds the wanted events of `fd`; 0 unbinds. Returns 0 or an errno.
    int EventSelect(int fd, uint32_t fdEvents);
    // Reports the socket's network events and resets the one-time ones.
    // Returns 0 or an errno (a handle that is not a socket). A socket that is
    // not bound reports nothing.
    int EnumNetworkEvents(int fd, NetworkEvents& out);
    // A send on `fd` would block: kFdWrite is reported when it can write
    // again.
    void NoteSendBlocked(int fd);

    // Signals the wake-up event of this set.
    void Signal();
    // Waits at most `timeoutMs` (negative: no limit). Takes (resets) only the
    // event that it reports, as a wait-any would.
    WaitResult Wait(int timeoutMs);

    // The process-wide shared event that every set waits on as well.
    static void SignalSharedEvent();

private:
    struct Entry
    {
        uint32_t wanted = 0;
        uint32_t generation = 0;
        bool stream = true;
        bool listening = false;
        bool connected = false;
        bool connectWatch = false;
        bool writeArmed = true;
        bool closeReported = false;
    };

    void EnumStream(int fd, Entry& entry, short revents, NetworkEvents& out);

    int m_createError = 0;
    int m_epoll = -1;
    int m_wakeEvent = -1;
    std::mutex m_mutex;
    std::unordered_map<int, Entry> m_entries;
    uint32_t m_nextGeneration = 1;
};

} // namespace os
