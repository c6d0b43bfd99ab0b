#pragma once
// The test server pair: REST over HTTP (and HTTPS when certificates are
// made) for servers A and B on two loopback addresses each, the control
// port, and the per-address behaviour. Everything runs on one I/O thread.

#include "Faults.h"
#include "Model.h"
#include "Options.h"
#include "gen_model/Generator.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace testserver
{
namespace tcp
{
class JsonTcpPeer;
}

enum class AddressMode
{
    Answer,
    Stall,
    Refuse
};

class Server
{
public:
    Server(boost::asio::io_context& io, Options options);
    ~Server();

    // Binds every port; false with a reason.
    [[nodiscard]] bool Start(std::string& error);
    void Stop();
    bool StopRequested() const { return m_stopRequested; }
    nlohmann::json ReadyInfo() const;

    // Used by the connections.
    AddressMode Mode(std::size_t slot) const { return m_modes[slot]; }
    void Record(const HttpRequest& request);
    std::optional<Fault> MatchFault(const std::string& method, const std::string& target)
    {
        return m_faults.Match(method, target);
    }
    HttpAnswer Answer(const HttpRequest& request) { return m_model.Handle(request); }
    void SwitchServer(bool keepSessions);
    void SwitchNetwork(std::size_t slot);
    // The TLS context that a new connection to `slot` uses; null without TLS.
    boost::asio::ssl::context* TlsContext(std::size_t slot);

    // One control command; the reply object.
    nlohmann::json Command(const nlohmann::json& command);

private:
    struct Listener
    {
        std::unique_ptr<boost::asio::ip::tcp::acceptor> acceptor;
        std::uint16_t port = 0;
        bool tls = false;
    };

    bool BindPair(std::array<Listener, 4>& listeners, std::size_t server, bool tls, std::string& error);
    bool OpenListener(Listener& listener, std::size_t slot, std::string& error);
    void Accept(std::size_t slot, bool tls);
    void SetMode(std::size_t slot, AddressMode mode);
    void AcceptControl();
    bool MakeCertificates(std::string& error);
    bool Generate(const gen::GeneratorOptions& options, std::string& error);
    bool SetIdentity(int server, const std::string& name, std::string& error);
    void Announce(const nlohmann::json& target = nlohmann::json::object());
    bool StartPeer(std::string& error);
    void AppendLog(nlohmann::json entry);

    boost::asio::io_context& m_io;
    Options m_options;
    gen::GeneratorOptions m_generator;
    Model m_model;
    FaultTable m_faults;
    std::array<AddressMode, 4> m_modes{AddressMode::Answer, AddressMode::Answer, AddressMode::Answer,
                                       AddressMode::Answer};
    std::array<Listener, 4> m_rest;
    std::array<Listener, 4> m_restTls;
    std::unique_ptr<boost::asio::ip::tcp::acceptor> m_control;
    struct TlsState;
    std::unique_ptr<TlsState> m_tls;
    std::string m_caFile;
    std::string m_tempFolder;
    bool m_ownsTempFolder = false;
    std::unique_ptr<tcp::JsonTcpPeer> m_peer;
    std::deque<nlohmann::json> m_log;
    std::size_t m_logDropped = 0;
    std::size_t m_announcements = 0;
    bool m_stopped = false;
    bool m_stopRequested = false;
};
} // namespace testserver
