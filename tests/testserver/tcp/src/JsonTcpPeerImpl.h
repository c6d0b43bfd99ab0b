/*
 * Keeps what the control side and the client connections share: control calls may come from any
 * thread, while connections run on one strand. One mutex guards the data and every connection's
 * PeerInfo, and a second one is held only while a callback runs. The map here owns the connections
 * and they refer back weakly, so neither side keeps the other alive in a cycle. The small
 * accessors lock, copy or change one thing and unlock, so none of them may be called with the same
 * mutex already held.
 */
#pragma once
// The inside of the JSON-over-TCP peer, shared by the peer and its client
// connections only (it brings in Asio): listening sockets, per-address
// modes, armed faults, settings, the live connections and the callbacks.

#include "JsonTcpPeer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/strand.hpp>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace testserver::tcp
{
namespace detail
{
namespace asio = boost::asio;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;
using Strand = asio::strand<asio::io_context::executor_type>;
using Clock = std::chrono::steady_clock;

inline constexpr std::chrono::milliseconds kDefaultIdlePeriod{1000};

enum class Mode
{
    Answer,
    Stall,
    Refuse,
};

struct Fault
{
    std::string name;
    std::string address; // empty: every address
    int64_t remaining;   // below 0: every time
};

struct AcceptPoint
{
    std::string server;
    std::string address;
    uint16_t port = 0;
    asio::ssl::context* tls = nullptr;
    std::unique_ptr<tcp::acceptor> acceptor; // used on the strand only once accepting
    bool open = true;
};

class PeerConnection;
} // namespace detail

class JsonTcpPeer::Impl : public std::enable_shared_from_this<Impl>
{
public:
    using Strand = detail::Strand;
    using Clock = detail::Clock;
    using AcceptPoint = detail::AcceptPoint;
    using Fault = detail::Fault;
    using Mode = detail::Mode;
    using PeerConnection = detail::PeerConnection;
    using error_code = detail::error_code;
    using tcp = detail::tcp;

    // Only stores its parts. shared_from_this cannot be used before a shared_ptr owns the object,
    // so work that needs it has to wait for a later call.
    Impl(boost::asio::io_context& io, SessionCheck sessionCheck, LogSink log)
        : m_io(io), m_strand(boost::asio::make_strand(io)), m_sessionCheck(std::move(sessionCheck)),
          m_log(std::move(log))
    {
    }

    void Bind(boost::asio::ssl::context& tls, const std::vector<Listener>& listeners);
    void StartAccepting();
    void Stop();

    uint16_t Port(std::string_view listener) const
    {
        std::lock_guard lock(m_mutex);
        // The map's comparator takes std::string keys only, hence the temporary copy of the view.
        const auto found = m_ports.find(std::string(listener));
        return found == m_ports.end() ? 0 : found->second;
    }

    nlohmann::json Control(std::string_view command, const nlohmann::json& args);

    // Used by the connections, on the strand.
    Strand& GetStrand() { return m_strand; }
    // Not recursive: code that holds it must not call NextMsgId, IdlePeriod,
    // AudioConnectOverrides, Remove or Port, which lock it again.
    std::mutex& Mutex() const { return m_mutex; }
    // Locks m_callbackMutex and not m_mutex, so the sink may take m_mutex, for example through
    // Port. It must not lead to another Log or CheckSession on the same thread, which would lock
    // m_callbackMutex twice.
    void Log(nlohmann::json entry)
    {
        std::lock_guard lock(m_callbackMutex);
        if (m_log)
            m_log(std::move(entry));
    }
    // Without a check function every session is refused.
    bool CheckSession(const std::string& session)
    {
        std::lock_guard lock(m_callbackMutex);
        return m_sessionCheck && m_sessionCheck(session);
    }
    bool ConsumeFault(std::string_view name, const std::string& address);
    bool HasFault(std::string_view name, const std::string& address) const;
    uint32_t NextMsgId()
    {
        std::lock_guard lock(m_mutex);
        return NextMsgIdLocked();
    }
    Clock::duration IdlePeriod() const
    {
        std::lock_guard lock(m_mutex);
        return m_idlePeriod;
    }
    // Returns a copy, so the caller can merge it into an answer without the lock.
    nlohmann::json AudioConnectOverrides() const
    {
        std::lock_guard lock(m_mutex);
        return m_audioConnect;
    }
    // May drop the last reference but the caller's own, so a connection removing itself must be
    // held by a shared_ptr, as its handlers do. An id no longer in the map changes nothing.
    void Remove(uint64_t id)
    {
        std::lock_guard lock(m_mutex);
        m_connections.erase(id);
    }

private:
    // Needs m_mutex held. 0 is never handed out: after 4294967295 the counter wraps to 0, and the
    // next call starts again at 1.
    uint32_t NextMsgIdLocked()
    {
        if (m_nextMsgId == 0)
            m_nextMsgId = 1;
        return m_nextMsgId++;
    }
    std::vector<AcceptPoint> TryBind(const Listener& listener, boost::asio::ssl::context& tls, std::string& failure);
    static error_code Listen(AcceptPoint& point);
    void Accept(AcceptPoint& point);
    void OnAccept(AcceptPoint& point, tcp::socket socket);
    void ApplyMode(const std::string& address, Mode mode);
    std::vector<std::shared_ptr<PeerConnection>> Targets(const nlohmann::json& args, std::string& error) const;
    nlohmann::json SendToTargets(const nlohmann::json& args, std::string bytes);
    nlohmann::json Send(const nlohmann::json& args);
    nlohmann::json SendBinary(const nlohmann::json& args);
    nlohmann::json SendRaw(const nlohmann::json& args);
    nlohmann::json CloseTargets(const nlohmann::json& args);
    nlohmann::json SetFault(const nlohmann::json& args);
    nlohmann::json SetMode(const nlohmann::json& args);
    nlohmann::json Set(const nlohmann::json& args);
    nlohmann::json Peers() const;
    bool KnownAddress(const std::string& address) const;

    boost::asio::io_context& m_io;
    // Handlers on it never overlap, however many threads run the context; this is what lets
    // connections keep their flags without a lock.
    Strand m_strand;

    std::mutex m_callbackMutex; // held during a callback, so the destructor can wait for it
    SessionCheck m_sessionCheck;
    LogSink m_log;

    mutable std::mutex m_mutex;       // guards everything below and every connection's PeerInfo
    std::deque<AcceptPoint> m_points; // fixed once bound: handlers refer to its elements
    std::map<std::string, uint16_t> m_ports;
    std::map<std::string, Mode> m_modes;
    std::vector<Fault> m_faults;
    std::map<uint64_t, std::shared_ptr<PeerConnection>> m_connections;
    uint64_t m_nextId = 0;
    // One counter for all connections, so the ids seen by a single client rise but may have gaps.
    uint32_t m_nextMsgId = 1;
    Clock::duration m_idlePeriod = detail::kDefaultIdlePeriod;
    // Has to stay an object, even when empty: HandleLogin passes it to json's update, which throws
    // for other types.
    nlohmann::json m_audioConnect = nlohmann::json::object();
    bool m_stopped = false;
};
} // namespace testserver::tcp
