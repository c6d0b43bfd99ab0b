#pragma once
// One client connection of the JSON-over-TCP peer: the TLS handshake, the
// client's frames and the answers to them, the send queue, the idle
// keep-alive and stalling. Everything runs on the peer's strand except
// `info`, which the peer's mutex guards (the control port reads it).

#include "FrameReader.h"
#include "JsonTcpPeerImpl.h"

#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

namespace testserver::tcp::detail
{
struct PeerInfo
{
    uint64_t id = 0;
    std::string server;
    std::string address;
    std::string remote;
    std::string state = "handshake"; // handshake, stalled, open, paused
    std::string kind;                // audio, vu, or empty before a login
    std::string session;
    uint64_t messagesIn = 0;
    uint64_t binaryIn = 0;
    uint64_t binaryEchoed = 0;
    uint64_t idleIn = 0;
    uint64_t idleSent = 0;
    uint64_t idleSuppressed = 0;
    uint64_t errors = 0;

    nlohmann::json ToJson() const
    {
        return {{"id", id},
                {"server", server},
                {"address", address},
                {"remote", remote},
                {"state", state},
                {"kind", kind},
                {"session", session},
                {"messages_in", messagesIn},
                {"binary_in", binaryIn},
                {"binary_echoed", binaryEchoed},
                {"idle_in", idleIn},
                {"idle_sent", idleSent},
                {"idle_suppressed", idleSuppressed},
                {"errors", errors}};
    }
};

class PeerConnection : public std::enable_shared_from_this<PeerConnection>
{
public:
    using Impl = JsonTcpPeer::Impl;
    PeerConnection(const std::shared_ptr<Impl>& impl, tcp::socket socket, asio::ssl::context& tls, PeerInfo peerInfo);

    // All of the following run on the strand.
    void Start(bool stalled);
    void Enqueue(std::string bytes);

    // Sends what is queued, then ends the sending side and drops whatever
    // the client still sends until it closes too. Closing at once could reset
    // the connection and lose the last message before the client reads it.
    void CloseAfterFlush();
    void Close();
    void SetPaused(bool paused);

    void RestartIdle() { ArmIdle(); }

    const std::string& Address() const { return m_address; }

private:
    void EndSending();
    void SetState(const char* state);

    template <typename F> void Update(F&& change);
    nlohmann::json Entry() const;
    void LogError(const std::string& text);
    void Handshake();
    void OnHandshake(const error_code& error);
    void Read();
    void OnRead(const error_code& error, size_t n);
    void Process(const uint8_t* data, size_t size);
    void Handle(FrameEvent& event);
    void HandleLogin(const nlohmann::json& message, const std::string& name, nlohmann::json entry);
    void Pump();
    void OnWritten(const error_code& error);
    void ArmIdle();
    void OnIdle();

    std::weak_ptr<Impl> m_impl;
    asio::ssl::stream<tcp::socket> m_stream;
    asio::steady_timer m_idle;
    const std::string m_address;
    const std::string m_server;
    const uint64_t m_id;
    FrameReader m_reader;
    std::array<uint8_t, 16384> m_in{};
    std::string m_held; // read while paused, processed on resuming
    std::deque<std::string> m_out;
    size_t m_outBytes = 0;
    Clock::time_point m_lastSend = Clock::now();
    std::string m_kind;
    bool m_loggedIn = false;
    bool m_handshaking = false;
    bool m_handshaken = false;
    bool m_reading = false;
    bool m_writing = false;
    bool m_paused = false;
    bool m_closed = false;
    bool m_closeAfterFlush = false;
    bool m_draining = false; // sending ended; received bytes are dropped

public:
    PeerInfo info; // guarded by the peer's mutex
};
} // namespace testserver::tcp::detail
