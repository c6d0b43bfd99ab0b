#include "os/PollSet.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace os
{

namespace
{
constexpr uint64_t kWakeTag = UINT64_MAX;
constexpr uint64_t kSharedTag = UINT64_MAX - 1;
constexpr int kMaxEventsPerWait = 64;

uint64_t SocketTag(int fd, uint32_t generation)
{
    return (static_cast<uint64_t>(generation) << 32) | static_cast<uint32_t>(fd);
}

// The process-wide shared event; created on first use and kept until the
// process ends (managers of the process come and go independently).
int SharedEvent()
{
    static const int event = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    return event;
}

// Resets an eventfd; true when it was signalled.
bool TakeEvent(int event)
{
    uint64_t value = 0;
    return ::read(event, &value, sizeof(value)) == static_cast<ssize_t>(sizeof(value));
}

void SignalEvent(int event)
{
    const uint64_t one = 1;
    // EAGAIN only when the counter is at its maximum: it is signalled anyway.
    [[maybe_unused]] const ssize_t written = ::write(event, &one, sizeof(one));
}

int SocketOption(int fd, int option, int& value)
{
    socklen_t length = sizeof(value);
    value = 0;
    return ::getsockopt(fd, SOL_SOCKET, option, &value, &length) == 0 ? 0 : errno;
}

bool HasPeer(int fd)
{
    sockaddr_storage peer{};
    socklen_t length = sizeof(peer);
    return ::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0;
}
} // namespace

PollSet::PollSet()
{
    m_epoll = ::epoll_create1(EPOLL_CLOEXEC);
    if (m_epoll < 0)
    {
        m_createError = errno;
        return;
    }
    m_wakeEvent = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_wakeEvent < 0)
    {
        m_createError = errno;
        return;
    }
    epoll_event wake{};
    wake.events = EPOLLIN;
    wake.data.u64 = kWakeTag;
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, m_wakeEvent, &wake) != 0)
    {
        m_createError = errno;
        return;
    }
    const int shared = SharedEvent();
    if (shared < 0)
    {
        m_createError = EMFILE;
        return;
    }
    epoll_event sharedEvent{};
    sharedEvent.events = EPOLLIN;
    sharedEvent.data.u64 = kSharedTag;
    if (::epoll_ctl(m_epoll, EPOLL_CTL_ADD, shared, &sharedEvent) != 0)
        m_createError = errno;
}

PollSet::~PollSet()
{
    if (m_wakeEvent >= 0)
        ::close(m_wakeEvent);
    if (m_epoll >= 0)
        ::close(m_epoll);
}

int PollSet::EventSelect(int fd, uint32_t fdEvents)
{
    if (!IsValid())
        return m_createError;
    std::lock_guard<std::mutex> lock(m_mutex);
    if (fdEvents == 0)
    {
        const auto it = m_entries.find(fd);
        if (it == m_entries.end())
            return 0;
        m_entries.erase(it);
        if (::epoll_ctl(m_epoll, EPOLL_CTL_DEL, fd, nullptr) != 0 && errno != ENOENT && errno != EBADF)
            return errno;
        return 0;
    }

    int type = 0;
    if (const int err = SocketOption(fd, SO_TYPE, type); err != 0)
        return err;
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0)
        return errno;

    Entry entry;
    entry.wanted = fdEvents;
    entry.generation = m_nextGeneration++;
    entry.stream = type == SOCK_STREAM;
    if (entry.stream)
    {
        int listening = 0;
        entry.listening = SocketOption(fd, SO_ACCEPTCONN, listening) == 0 && listening != 0;
        entry.connected = !entry.listening && HasPeer(fd);
        entry.connectWatch = !entry.listening && !entry.connected && (fdEvents & kFdConnect) != 0;
    }

    epoll_event event{};
    event.events = EPOLLIN | EPOLLOUT | EPOLLPRI | EPOLLRDHUP | EPOLLET;
    event.data.u64 = SocketTag(fd, entry.generation);
    const bool known = m_entries.count(fd) != 0;
    int rc = ::epoll_ctl(m_epoll, known ? EPOLL_CTL_MOD : EPOLL_CTL_ADD, fd, &event);
    // The table and the kernel's set can disagree when a handle was closed
    // and its number reused without unbinding; follow the kernel.
    if (rc != 0 && errno == EEXIST)
        rc = ::epoll_ctl(m_epoll, EPOLL_CTL_MOD, fd, &event);
    else if (rc != 0 && errno == ENOENT)
        rc = ::epoll_ctl(m_epoll, EPOLL_CTL_ADD, fd, &event);
    if (rc != 0)
        return errno;
    m_entries[fd] = entry;
    return 0;
}

void PollSet::NoteSendBlocked(int fd)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(fd);
    if (it != m_entries.end())
        it->second.writeArmed = true;
}

int PollSet::EnumNetworkEvents(int fd, NetworkEvents& out)
{
    out = NetworkEvents{};
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_entries.find(fd);
    if (it == m_entries.end())
    {
        int type = 0;
        return SocketOption(fd, SO_TYPE, type);
    }
    Entry& entry = it->second;

    pollfd state{};
    state.fd = fd;
    state.events = POLLIN | POLLPRI | POLLOUT | POLLRDHUP;
    if (::poll(&state, 1, 0) < 0)
        return errno;
    if ((state.revents & POLLNVAL) != 0)
        return EBADF;

    if (entry.stream)
    {
        EnumStream(fd, entry, state.revents, out);
    }
    else
    {
        // A datagram socket reports a pending error through its next receive.
        if ((state.revents & (POLLIN | POLLERR)) != 0)
            out.events |= kFdRead;
        if ((state.revents & POLLOUT) == 0)
            entry.writeArmed = true;
        else if (entry.writeArmed)
        {
            out.events |= kFdWrite;
            entry.writeArmed = false;
        }
    }
    out.events &= entry.wanted;
    return 0;
}

void PollSet::EnumStream(int fd, Entry& entry, short revents, NetworkEvents& out)
{
    if (!entry.listening && !entry.connected)
    {
        int listening = 0;
        entry.listening = SocketOption(fd, SO_ACCEPTCONN, listening) == 0 && listening != 0;
    }
    if (entry.listening)
    {
        if ((revents & POLLIN) != 0)
            out.events |= kFdAccept;
        return;
    }

    if (!entry.connected)
    {
        if (HasPeer(fd))
        {
            entry.connected = true;
            if (entry.connectWatch)
                out.events |= kFdConnect;
            entry.connectWatch = false;
        }
        else
        {
            // Not connected: either the connect is still in progress (no
            // error yet) or it failed, which is reported once, alone.
            int error = 0;
            if (entry.connectWatch && SocketOption(fd, SO_ERROR, error) == 0 && error != 0)
            {
                out.events |= kFdConnect;
                out.connectError = error;
                entry.connectWatch = false;
            }
            return;
        }
    }

    const bool failed = (revents & POLLERR) != 0;
    const bool peerClosed = (revents & (POLLRDHUP | POLLHUP)) != 0;
    // A connected stream socket is readable only with data waiting, unless
    // the peer closed (then it is readable at the end of the data too): only
    // that case needs the count, which saves a system call per socket and
    // pass on the busy path.
    int unread = (revents & POLLIN) != 0 ? 1 : 0;
    if (peerClosed && ::ioctl(fd, FIONREAD, &unread) != 0)
        unread = 0;
    if ((revents & POLLIN) != 0 && unread > 0 && !failed)
        out.events |= kFdRead;
    if ((revents & POLLPRI) != 0)
        out.events |= kFdOob;
    if (!entry.closeReported && (entry.wanted & kFdClose) != 0 && (failed || (peerClosed && unread == 0)))
    {
        out.events |= kFdClose;
        entry.closeReported = true;
        if (failed)
        {
            int error = 0;
            SocketOption(fd, SO_ERROR, error);
            out.closeError = error;
        }
    }
    if (failed || (revents & POLLHUP) != 0)
        return;
    if ((revents & POLLOUT) == 0)
        entry.writeArmed = true;
    else if (entry.writeArmed)
    {
        out.events |= kFdWrite;
        entry.writeArmed = false;
    }
}

void PollSet::Signal()
{
    if (m_wakeEvent >= 0)
        SignalEvent(m_wakeEvent);
}

void PollSet::SignalSharedEvent()
{
    const int shared = SharedEvent();
    if (shared >= 0)
        SignalEvent(shared);
}

PollSet::WaitResult PollSet::Wait(int timeoutMs)
{
    if (!IsValid())
        return WaitResult::Failed;
    epoll_event events[kMaxEventsPerWait];
    const int count = ::epoll_wait(m_epoll, events, kMaxEventsPerWait, timeoutMs);
    if (count < 0)
        return WaitResult::Failed;
    if (count == 0)
        return WaitResult::Timeout;

    bool service = false;
    bool shared = false;
    for (int i = 0; i < count; ++i)
    {
        const uint64_t tag = events[i].data.u64;
        if (tag == kWakeTag)
        {
            TakeEvent(m_wakeEvent);
            service = true;
        }
        else if (tag == kSharedTag)
        {
            shared = true;
        }
        else
        {
            service = true;
            if ((events[i].events & EPOLLOUT) == 0)
                continue;
            // A datagram socket that became writable again may have had a
            // send refused in between; let the next enumeration say so.
            const int fd = static_cast<int>(static_cast<uint32_t>(tag));
            std::lock_guard<std::mutex> lock(m_mutex);
            const auto it = m_entries.find(fd);
            if (it != m_entries.end() && it->second.generation == static_cast<uint32_t>(tag >> 32) &&
                !it->second.stream)
                it->second.writeArmed = true;
        }
    }
    if (service)
        return WaitResult::Service;
    // Another set may have taken the shared event first; this wake-up then
    // only costs a timer check.
    if (shared)
        TakeEvent(SharedEvent());
    return WaitResult::Shared;
}

} // namespace os
