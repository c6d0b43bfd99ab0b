#include "JsonTcpPeer.h"

#include "FrameWriter.h"
#include "JsonTcpPeerImpl.h"
#include "PeerConnection.h"

#include <boost/asio/post.hpp>

#include <climits>
#include <optional>
#include <set>
#include <stdexcept>

namespace testserver::tcp
{
using detail::AcceptPoint;
using detail::Clock;
using detail::error_code;
using detail::Fault;
using detail::Mode;
using detail::PeerConnection;
using detail::PeerInfo;
using detail::asio::ip::tcp;
namespace asio = boost::asio;

namespace
{
constexpr size_t kMaxScriptedAttachment = 64u << 20;

const std::set<std::string, std::less<>> kFaultNames = {
    "close-on-accept", "close-on-login", "silence", "garbage", "att-overrun", "huge-max-chans",
};

void CheckLoopback(const std::string& address)
{
    error_code error;
    const asio::ip::address_v4 ip = asio::ip::make_address_v4(address, error);
    if (error || (ip.to_uint() >> 24) != 127)
        throw std::invalid_argument("JSON-over-TCP peer: \"" + address + "\" is not an address of 127.0.0.0/8");
}

nlohmann::json Fail(std::string text)
{
    return {{"ok", false}, {"error", std::move(text)}};
}

// A count in the arguments: any non-negative JSON integer.
std::optional<uint64_t> Count(const nlohmann::json& value)
{
    if (value.is_number_unsigned())
        return value.get<uint64_t>();
    if (value.is_number_integer() && value.get<int64_t>() >= 0)
        return static_cast<uint64_t>(value.get<int64_t>());
    return std::nullopt;
}

// Bytes given in the arguments: a hexadecimal text under `hexKey`, or a count
// of pattern bytes (0, 1, 2, ...) under `sizeKey` (when not null). Empty
// with `error` set when the member is bad; empty without error when neither
// member is there.
std::optional<std::string> ArgumentBytes(const nlohmann::json& args, const char* hexKey, const char* sizeKey,
                                         size_t maxSize, std::string& error)
{
    if (const auto hex = args.find(hexKey); hex != args.end())
    {
        std::optional<std::string> bytes = hex->is_string() ? FromHex(hex->get<std::string>()) : std::nullopt;
        if (!bytes)
            error = std::string("\"") + hexKey + "\" is not a hexadecimal text";
        return bytes;
    }
    if (const auto size = sizeKey ? args.find(sizeKey) : args.end(); size != args.end())
    {
        const std::optional<uint64_t> count = Count(*size);
        if (!count || *count > maxSize)
        {
            error = std::string("\"") + sizeKey + "\" must be a count up to " + std::to_string(maxSize);
            return std::nullopt;
        }
        return PatternBytes(*count);
    }
    return std::nullopt;
}

} // namespace

std::vector<AcceptPoint> JsonTcpPeer::Impl::TryBind(const Listener& listener, asio::ssl::context& tls,
                                                    std::string& failure)
{
    std::vector<AcceptPoint> bound;
    uint16_t port = listener.port;
    for (const std::string& address : listener.addresses)
    {
        AcceptPoint point;
        point.server = listener.name;
        point.address = address;
        point.tls = listener.tls ? listener.tls : &tls;
        point.acceptor = std::make_unique<tcp::acceptor>(m_io);
        point.port = port;
        if (const error_code error = Listen(point))
        {
            failure = address + ":" + std::to_string(port) + ": " + error.message();
            return {};
        }
        port = point.acceptor->local_endpoint().port();
        point.port = port;
        bound.push_back(std::move(point));
    }
    return bound;
}

error_code JsonTcpPeer::Impl::Listen(AcceptPoint& point)
{
    const tcp::endpoint endpoint(asio::ip::make_address_v4(point.address), point.port);
    error_code error;
    point.acceptor->open(endpoint.protocol(), error);
    if (!error)
        point.acceptor->set_option(asio::socket_base::reuse_address(true), error);
    if (!error)
        point.acceptor->bind(endpoint, error);
    if (!error)
        point.acceptor->listen(asio::socket_base::max_listen_connections, error);
    if (error)
    {
        error_code ignored;
        point.acceptor->close(ignored);
    }
    return error;
}

void JsonTcpPeer::Impl::Bind(asio::ssl::context& tls, const std::vector<Listener>& listeners)
{
    std::set<std::string> names;
    for (const Listener& listener : listeners)
    {
        if (listener.addresses.empty())
            throw std::invalid_argument("JSON-over-TCP peer: listener \"" + listener.name + "\" has no address");
        if (!names.insert(listener.name).second)
            throw std::invalid_argument("JSON-over-TCP peer: listener \"" + listener.name + "\" named twice");
        for (const std::string& address : listener.addresses)
            CheckLoopback(address);
    }

    for (const Listener& listener : listeners)
    {
        // With port 0 the kernel picks a port for the first address; the
        // others must get the same one, so a clash there starts over.
        constexpr int kTries = 50;
        std::vector<AcceptPoint> bound;
        std::string failure;
        for (int attempt = 0; attempt < kTries; ++attempt)
        {
            bound = TryBind(listener, tls, failure);
            if (bound.size() == listener.addresses.size() || listener.port != 0)
                break;
        }
        if (bound.size() != listener.addresses.size())
            throw std::runtime_error("JSON-over-TCP peer: cannot listen on " + failure);
        std::lock_guard lock(m_mutex);
        m_ports[listener.name] = bound.front().port;
        for (AcceptPoint& point : bound)
        {
            m_modes[point.address] = Mode::Answer;
            m_points.push_back(std::move(point));
        }
    }
}

void JsonTcpPeer::Impl::StartAccepting()
{
    asio::post(m_strand,
               [self = shared_from_this()]
               {
                   for (AcceptPoint& point : self->m_points)
                       self->Accept(point);
               });
}

void JsonTcpPeer::Impl::Accept(AcceptPoint& point)
{
    point.acceptor->async_accept(m_strand,
                                 [self = shared_from_this(), &point](const error_code& error, tcp::socket socket)
                                 {
                                     if (error == asio::error::operation_aborted || !point.open || self->m_stopped)
                                         return;
                                     if (!error)
                                         self->OnAccept(point, std::move(socket));
                                     self->Accept(point);
                                 });
}

void JsonTcpPeer::Impl::OnAccept(AcceptPoint& point, tcp::socket socket)
{
    if (ConsumeFault("close-on-accept", point.address))
    {
        error_code ignored;
        socket.close(ignored);
        return;
    }
    PeerInfo info;
    info.server = point.server;
    info.address = point.address;
    error_code error;
    const tcp::endpoint remote = socket.remote_endpoint(error);
    if (!error)
        info.remote = remote.address().to_string() + ":" + std::to_string(remote.port());
    bool stalled = false;
    std::shared_ptr<PeerConnection> connection;
    {
        std::lock_guard lock(m_mutex);
        info.id = ++m_nextId;
        stalled = m_modes[point.address] == Mode::Stall;
        connection = std::make_shared<PeerConnection>(shared_from_this(), std::move(socket), *point.tls, info);
        m_connections[info.id] = connection;
    }
    connection->Start(stalled);
}

void JsonTcpPeer::Impl::Stop()
{
    {
        std::lock_guard lock(m_callbackMutex);
        m_sessionCheck = nullptr;
        m_log = nullptr;
    }
    asio::post(m_strand,
               [self = shared_from_this()]
               {
                   self->m_stopped = true;
                   for (AcceptPoint& point : self->m_points)
                   {
                       point.open = false;
                       error_code ignored;
                       point.acceptor->close(ignored);
                   }
                   std::map<uint64_t, std::shared_ptr<PeerConnection>> connections;
                   {
                       std::lock_guard lock(self->m_mutex);
                       connections.swap(self->m_connections);
                   }
                   for (auto& [id, connection] : connections)
                       connection->Close();
               });
}

bool JsonTcpPeer::Impl::ConsumeFault(std::string_view name, const std::string& address)
{
    std::lock_guard lock(m_mutex);
    for (auto it = m_faults.begin(); it != m_faults.end(); ++it)
    {
        if (it->name != name || (!it->address.empty() && it->address != address))
            continue;
        if (it->remaining > 0 && --it->remaining == 0)
            m_faults.erase(it);
        return true;
    }
    return false;
}

bool JsonTcpPeer::Impl::HasFault(std::string_view name, const std::string& address) const
{
    std::lock_guard lock(m_mutex);
    for (const Fault& fault : m_faults)
        if (fault.name == name && (fault.address.empty() || fault.address == address))
            return true;
    return false;
}

bool JsonTcpPeer::Impl::KnownAddress(const std::string& address) const
{
    return m_modes.count(address) != 0;
}

void JsonTcpPeer::Impl::ApplyMode(const std::string& address, Mode mode)
{
    for (AcceptPoint& point : m_points)
    {
        if (point.address != address || m_stopped)
            continue;
        if (mode == Mode::Refuse && point.open)
        {
            point.open = false;
            error_code ignored;
            point.acceptor->close(ignored);
        }
        else if (mode != Mode::Refuse && !point.open)
        {
            if (const error_code error = Listen(point))
            {
                Log({{"source", "tcp"},
                     {"server", point.server},
                     {"address", point.address},
                     {"tls", true},
                     {"error", "cannot listen again on port " + std::to_string(point.port) + ": " + error.message()}});
                continue;
            }
            point.open = true;
            Accept(point);
        }
    }
    std::vector<std::shared_ptr<PeerConnection>> affected;
    {
        std::lock_guard lock(m_mutex);
        for (auto& [id, connection] : m_connections)
            if (connection->Address() == address)
                affected.push_back(connection);
    }
    for (auto& connection : affected)
        connection->SetPaused(mode == Mode::Stall);
}

std::vector<std::shared_ptr<PeerConnection>> JsonTcpPeer::Impl::Targets(const nlohmann::json& args,
                                                                        std::string& error) const
{
    const nlohmann::json to = args.value("to", nlohmann::json("all"));
    const std::optional<uint64_t> toId = Count(to);
    if (!toId && !(to.is_string() && (to == "all" || to == "audio" || to == "vu")))
    {
        error = "\"to\" must be \"all\", \"audio\", \"vu\" or a connection id";
        return {};
    }
    const std::string server = args.value("server", std::string());
    const std::string address = args.value("address", std::string());
    std::vector<std::shared_ptr<PeerConnection>> targets;
    std::lock_guard lock(m_mutex);
    for (const auto& [id, connection] : m_connections)
    {
        const PeerInfo& info = connection->info;
        if (info.state != "open" && info.state != "paused")
            continue;
        if (toId ? *toId != id : (to != "all" && to != info.kind))
            continue;
        if ((!server.empty() && server != info.server) || (!address.empty() && address != info.address))
            continue;
        targets.push_back(connection);
    }
    return targets;
}

nlohmann::json JsonTcpPeer::Impl::SendToTargets(const nlohmann::json& args, std::string bytes)
{
    std::string error;
    std::vector<std::shared_ptr<PeerConnection>> targets = Targets(args, error);
    if (!error.empty())
        return Fail(error);
    const size_t count = targets.size();
    asio::post(m_strand,
               [targets = std::move(targets), bytes = std::move(bytes)]
               {
                   for (const auto& connection : targets)
                       connection->Enqueue(bytes);
               });
    return {{"ok", true}, {"sent", count}};
}

nlohmann::json JsonTcpPeer::Impl::Send(const nlohmann::json& args)
{
    const auto found = args.find("message");
    if (found == args.end() || !found->is_object() || !found->contains("msg") || !(*found)["msg"].is_string())
        return Fail("\"message\" must be an object with a \"msg\" text");
    nlohmann::json message = *found;
    std::string error;
    const std::string attachment =
        ArgumentBytes(args, "attachment_hex", "attachment_size", kMaxScriptedAttachment, error).value_or("");
    if (!error.empty())
        return Fail(error);
    if (!message.contains("msg_id"))
        message["msg_id"] = NextMsgId();
    if (!message.contains("att") && !attachment.empty())
        message["att"] = attachment.size();
    return SendToTargets(args, JsonFrame(message, attachment));
}

nlohmann::json JsonTcpPeer::Impl::SendBinary(const nlohmann::json& args)
{
    std::string error;
    std::optional<std::string> payload = ArgumentBytes(args, "hex", "size", kMaxBinaryPayload, error);
    if (!payload && error.empty())
    {
        const auto vu = args.find("vu");
        if (vu == args.end())
            return Fail("\"send-binary\" needs \"hex\", \"size\" or \"vu\"");
        payload = VuPayload(*vu, error);
    }
    if (!payload)
        return Fail(error);
    std::optional<std::string> frame = BinaryFrame(*payload);
    if (!frame)
        return Fail("a binary frame holds at most 65535 bytes, not " + std::to_string(payload->size()));
    return SendToTargets(args, std::move(*frame));
}

nlohmann::json JsonTcpPeer::Impl::SendRaw(const nlohmann::json& args)
{
    std::string error;
    if (std::optional<std::string> bytes = ArgumentBytes(args, "hex", nullptr, 0, error))
        return SendToTargets(args, std::move(*bytes));
    if (!error.empty())
        return Fail(error);
    if (const auto text = args.find("text"); text != args.end() && text->is_string())
        return SendToTargets(args, text->get<std::string>());
    return Fail("\"send-raw\" needs \"hex\" or \"text\"");
}

nlohmann::json JsonTcpPeer::Impl::CloseTargets(const nlohmann::json& args)
{
    std::string error;
    std::vector<std::shared_ptr<PeerConnection>> targets = Targets(args, error);
    if (!error.empty())
        return Fail(error);
    const size_t count = targets.size();
    asio::post(m_strand,
               [targets = std::move(targets)]
               {
                   for (const auto& connection : targets)
                       connection->Close();
               });
    return {{"ok", true}, {"closed", count}};
}

nlohmann::json JsonTcpPeer::Impl::SetFault(const nlohmann::json& args)
{
    const std::string name = args.value("name", std::string());
    const std::string address = args.value("address", std::string());
    std::lock_guard lock(m_mutex);
    if (!address.empty() && !KnownAddress(address))
        return Fail("\"" + address + "\" is not an address of this peer");
    if (name == "none")
    {
        std::erase_if(m_faults, [&](const Fault& f) { return address.empty() || f.address == address; });
        return {{"ok", true}};
    }
    if (!kFaultNames.count(name))
        return Fail("unknown fault \"" + name + "\"");
    int64_t times = -1;
    if (const auto found = args.find("times"); found != args.end())
    {
        const std::optional<uint64_t> count = Count(*found);
        if (!count || *count == 0 || *count > static_cast<uint64_t>(INT64_MAX))
            return Fail("\"times\" must be a count above 0");
        times = static_cast<int64_t>(*count);
    }
    m_faults.push_back({name, address, times});
    return {{"ok", true}};
}

nlohmann::json JsonTcpPeer::Impl::SetMode(const nlohmann::json& args)
{
    const std::string address = args.value("address", std::string());
    const std::string text = args.value("mode", std::string());
    Mode mode = Mode::Answer;
    if (text == "stall")
        mode = Mode::Stall;
    else if (text == "refuse")
        mode = Mode::Refuse;
    else if (text != "answer")
        return Fail("\"mode\" must be \"answer\", \"stall\" or \"refuse\"");
    {
        std::lock_guard lock(m_mutex);
        if (!KnownAddress(address))
            return Fail("\"" + address + "\" is not an address of this peer");
        m_modes[address] = mode;
    }
    asio::post(m_strand, [self = shared_from_this(), address, mode] { self->ApplyMode(address, mode); });
    return {{"ok", true}};
}

nlohmann::json JsonTcpPeer::Impl::Set(const nlohmann::json& args)
{
    std::optional<Clock::duration> idle;
    if (const auto found = args.find("idle_ms"); found != args.end())
    {
        const std::optional<uint64_t> count = Count(*found);
        if (!count || *count > 24u * 3600 * 1000)
            return Fail("\"idle_ms\" must be a count of milliseconds up to a day");
        idle = std::chrono::milliseconds(*count);
    }
    const auto audioConnect = args.find("audio_connect");
    if (audioConnect != args.end() && !audioConnect->is_object())
        return Fail("\"audio_connect\" must be an object");
    std::vector<std::shared_ptr<PeerConnection>> connections;
    {
        std::lock_guard lock(m_mutex);
        if (audioConnect != args.end())
            m_audioConnect.update(*audioConnect);
        if (idle)
        {
            m_idlePeriod = *idle;
            for (auto& [id, connection] : m_connections)
                connections.push_back(connection);
        }
    }
    if (!connections.empty())
    {
        asio::post(m_strand,
                   [connections = std::move(connections)]
                   {
                       for (const auto& connection : connections)
                           connection->RestartIdle();
                   });
    }
    return {{"ok", true}};
}

nlohmann::json JsonTcpPeer::Impl::Peers() const
{
    nlohmann::json peers = nlohmann::json::array();
    std::lock_guard lock(m_mutex);
    for (const auto& [id, connection] : m_connections)
        peers.push_back(connection->info.ToJson());
    return {{"ok", true}, {"peers", std::move(peers)}};
}

nlohmann::json JsonTcpPeer::Impl::Control(std::string_view command, const nlohmann::json& argsIn)
{
    const nlohmann::json args = argsIn.is_object() ? argsIn : nlohmann::json::object();
    if (!argsIn.is_object() && !argsIn.is_null())
        return Fail("arguments must be an object");
    try
    {
        if (command == "send")
            return Send(args);
        if (command == "send-binary")
            return SendBinary(args);
        if (command == "send-raw")
            return SendRaw(args);
        if (command == "close")
            return CloseTargets(args);
        if (command == "fault")
            return SetFault(args);
        if (command == "mode")
            return SetMode(args);
        if (command == "set")
            return Set(args);
        if (command == "peers")
            return Peers();
        if (command == "ports")
        {
            std::lock_guard lock(m_mutex);
            return {{"ok", true}, {"ports", m_ports}};
        }
    }
    catch (const nlohmann::json::exception& error)
    {
        // A member of the wrong type in the arguments.
        return Fail(std::string("bad arguments: ") + error.what());
    }
    return Fail("unknown command \"" + std::string(command) + "\"");
}

JsonTcpPeer::JsonTcpPeer(asio::io_context& io, asio::ssl::context& tls, const std::vector<Listener>& listeners,
                         SessionCheck sessionCheck, LogSink log)
    : m_impl(std::make_shared<Impl>(io, std::move(sessionCheck), std::move(log)))
{
    m_impl->Bind(tls, listeners);
    m_impl->StartAccepting();
}

JsonTcpPeer::~JsonTcpPeer()
{
    m_impl->Stop();
}

uint16_t JsonTcpPeer::Port(std::string_view listener) const
{
    return m_impl->Port(listener);
}

nlohmann::json JsonTcpPeer::Control(std::string_view command, const nlohmann::json& args)
{
    return m_impl->Control(command, args);
}
} // namespace testserver::tcp
