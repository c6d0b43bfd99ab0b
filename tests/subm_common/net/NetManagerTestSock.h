#pragma once
// A minimal socket kind for the socket-manager tests: it records every call
// the manager makes (events, thread, whether its lock was held) and can run
// a test's handler inside HandleSocketEvents.

#include "net/INetManagerImpl.h"
#include "core/OsUtils.h"
#include "net/BaseSock.h"

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace nettest
{

class TestSock : public Network::BaseSock, public std::enable_shared_from_this<TestSock>
{
public:
    using Handler = std::function<void(TestSock&, Network::SockEvent)>;

    struct Call
    {
        Network::SockEvent events;
        std::thread::id thread;
    };

    explicit TestSock(Network::INetManagerImpl* manager, uint32_t weight = 1000,
                      Network::SockEvent mask = Network::SockEvent::Read | Network::SockEvent::Write |
                                                Network::SockEvent::Close | Network::SockEvent::Oob,
                      uint32_t type = Network::kSockTypeTcp)
        : BaseSock(manager, L"TestSock"), m_weight(weight), m_mask(mask), m_type(type)
    {
    }
    ~TestSock() override { CloseHandle(); }

    // Created and put into service the way the manager's creation
    // operations do it: under the socket's own lock.
    static std::shared_ptr<TestSock> Create(Network::INetManagerImpl& manager, uint32_t weight = 1000,
                                            Network::SockEvent mask = Network::SockEvent::Read |
                                                                      Network::SockEvent::Write |
                                                                      Network::SockEvent::Close |
                                                                      Network::SockEvent::Oob,
                                            uint32_t type = Network::kSockTypeTcp)
    {
        auto sock = std::make_shared<TestSock>(&manager, weight, mask, type);
        NamedMutexLock lock(sock->GetMutex(), kLockThresholdMs);
        manager.AddSocketToService(sock);
        return sock;
    }

    // Takes the handle and installs the event handling, as an Open does.
    bool Open(int fd)
    {
        NamedMutexLock lock(GetMutex(), kLockThresholdMs, L"Open");
        SetHandle(fd);
        return GetManager()->InstallSocketEventHandling(*this);
    }

    // Takes the handle without any event handling (for tests without a
    // manager).
    void AdoptHandle(int fd) { SetHandle(fd); }

    void SetHandler(Handler handler)
    {
        std::lock_guard<std::mutex> lock(m_callsMutex);
        m_handler = std::move(handler);
    }

    std::shared_ptr<Network::BaseSock> GetSharedSock() override { return shared_from_this(); }
    void Close() override
    {
        ++closeCalls;
        CloseHandle();
    }
    uint32_t GetSockType() const override { return m_type; }
    Network::SockEvent GetEventMask() const override { return m_mask; }
    bool HandleSocketEvents(Network::SockEvent events) override
    {
        Handler handler;
        {
            std::lock_guard<std::mutex> lock(m_callsMutex);
            m_calls.push_back({events, std::this_thread::get_id()});
            handler = m_handler;
        }
        if (HasAny(events, Network::ToSockEvent(probeLockFor.load())))
        {
            // Whether the manager called with the socket's lock held: then
            // another thread cannot take it.
            auto other = std::async(std::launch::async, [this] {
                const bool locked = GetMutex().try_lock();
                if (locked)
                    GetMutex().unlock();
                return locked;
            });
            lockFreeOnProbe = other.get() ? 1 : 0;
        }
        // Like every socket kind, the handler works under the socket's lock
        // (the manager delivers the ordinary events after releasing it), so
        // a Close from another thread cannot pull the handle away meanwhile.
        NamedMutexLock lock(GetMutex(), kLockThresholdMs, L"Handle");
        if (handler && IsHandleValid())
            handler(*this, events);
        return true;
    }
    bool HasPendingOutput() const override { return pendingOutput.load(); }
    bool IsConnecting() const override { return connecting.load(); }
    uint32_t GetLoadWeight() const override { return m_weight.load(); }
    // Sockets get the caller's weight only when they are opened.
    void SetLoadWeight(uint32_t weight) { m_weight = weight; }
    void OnHandshakeTimeout() override
    {
        ++handshakeTimeouts;
        Close();
    }
    void NotifyError(const ErrInfo& err) override
    {
        std::lock_guard<std::mutex> lock(m_callsMutex);
        m_errors.push_back(err.GetText());
    }
    void NotifyClose(const ErrInfo&) override {}

    std::vector<Call> Calls() const
    {
        std::lock_guard<std::mutex> lock(m_callsMutex);
        return m_calls;
    }
    size_t CallCount() const
    {
        std::lock_guard<std::mutex> lock(m_callsMutex);
        return m_calls.size();
    }
    // Calls that had any of `bits`.
    size_t CountWith(Network::SockEvent bits) const
    {
        std::lock_guard<std::mutex> lock(m_callsMutex);
        size_t count = 0;
        for (const Call& call : m_calls)
            if (Network::HasAny(call.events, bits))
                ++count;
        return count;
    }
    std::vector<std::wstring> Errors() const
    {
        std::lock_guard<std::mutex> lock(m_callsMutex);
        return m_errors;
    }

    // Calls with any of these bits record in lockFreeOnProbe whether the
    // socket's lock was free (1) or held by the caller (0).
    std::atomic<uint32_t> probeLockFor{0};
    std::atomic<int> lockFreeOnProbe{-1};
    std::atomic<bool> pendingOutput{false};
    std::atomic<bool> connecting{false};
    std::atomic<int> closeCalls{0};
    std::atomic<int> handshakeTimeouts{0};

private:
    std::atomic<uint32_t> m_weight;
    const Network::SockEvent m_mask;
    const uint32_t m_type;
    mutable std::mutex m_callsMutex;
    std::vector<Call> m_calls;
    std::vector<std::wstring> m_errors;
    Handler m_handler;
};

} // namespace nettest
