#pragma once
// The test server's JSON-over-TCP side, over TLS: the peer the client's
// binary JSON-over-TCP connection (its audio peer and its VU peer) talks to.
//
// What it does by itself:
//   - accepts TLS connections on each listener's loopback addresses;
//   - "audio-login" and "vu-login": the "StreamId" is checked with the
//     session callback. A valid one makes the connection an audio or VU peer;
//     the audio peer is answered with "audio-connect": "RecvDelayMax" 200,
//     "RecvDelay" 60, "SamplingRate" 48000, "Channels" from the login (1
//     without), "RtpAudioPacketLengthMs" 10, "StretchBufParams"
//     {"Type":"Default","Args":""} (members replaceable with "set"). An
//     invalid one (missing, not a text, empty or unknown) is answered with
//     {"msg":"error","code":401,"txt":"Invalid session id","ack_msg_id":<login's msg_id>};
//     then the peer's sending side ends and whatever the client still sends
//     is dropped until it closes;
//   - binary frames from a logged-in audio peer (its RTP audio) are echoed
//     back unchanged;
//   - sends "idle" on a connection to which nothing was written for the idle
//     period (1000 ms unless set);
//   - every received JSON message but "idle" ("btn", the client's "error"
//     replies, logins, anything else) goes to the received log, and so does
//     every fault of the client's bytes (malformed, oversized, ...): the
//     reader is bounded and never ends the server. Only an "att" above 1 MiB,
//     after which the stream cannot be followed, closes the connection.
//
// Received-log entries (one JSON object each, handed to the log callback):
//   {"source":"tcp","server":<listener name>,"address":<local address>,
//    "peer":<connection id>,"tls":true,"msg":<name>,"message":<object>,
//    "att":<attachment size>[,"attachment_hex":<bytes>]
//    [,"session_valid":<bool> for logins]}
//   {"source":"tcp","server":...,"address":...,"peer":...,"tls":true,
//    "error":<text>}   (bad client bytes, TLS handshake failures)
//
// Control commands (Control(command, args); each answers {"ok":true,...} or
// {"ok":false,"error":<text>}). A target selection "to" is "all" (default:
// every connection past its TLS handshake), "audio", "vu" (logged-in peers of
// that kind) or a connection id; "server" (listener name) and "address"
// (local address) narrow it further.
//   "send"         {"message":{...}, "attachment_hex":<hex> | "attachment_size":n, target}
//                  sends a JSON frame. "msg_id" is added when missing; "att"
//                  is set to the attachment's size unless the message has
//                  one (so an "att" larger than what follows can be scripted).
//                  Answer: "sent": number of connections.
//   "send-binary"  {"hex":<hex> | "size":n | "vu":[records], target}: one binary
//                  frame of at most 65535 bytes; "vu" records as in VuPayload.
//   "send-raw"     {"hex":<hex> | "text":<text>, target}: the bytes as they
//                  stand, malformed included.
//   "close"        {target}: closes the connections.
//   "fault"        {"name":<fault>, "address":<address>?, "times":n?}: arms a
//                  fault for one address (default: every address), for the
//                  next n occasions (default: every one); "name":"none" clears
//                  the faults of that address (or all of them). Faults:
//                    "close-on-accept"  the TCP connection is closed at once
//                    "close-on-login"   closed when a login arrives, unanswered
//                    "silence"          no "idle" is sent
//                    "garbage"          after a login's answer: garbage frames
//                                       (GarbageFrames in PeerConnection.cpp)
//                    "att-overrun"      after a login's answer: a "screen" whose
//                                       "att" announces 4096 bytes, 16 follow
//                    "huge-max-chans"   after a login's answer: a "setup" whose
//                                       "max-chans" is 2147483647
//   "mode"         {"address":<address>, "mode":"answer"|"stall"|"refuse"}:
//                  "refuse" closes the address's listening socket (connects
//                  are refused); "stall" accepts but holds new connections
//                  before the TLS handshake and makes established ones on the
//                  address neither read nor write; "answer" resumes all.
//   "set"          {"idle_ms":n, "audio_connect":{members}}: the idle period
//                  (0: never) and members that replace those of "audio-connect".
//   "peers"        answer "peers": [{"id","server","address","remote","state"
//                  ("handshake", "stalled", "open", "paused"),
//                  "kind","session","messages_in","binary_in","binary_echoed",
//                  "idle_in","idle_sent","idle_suppressed","errors"}, ...]
//   "ports"        answer "ports": {<listener name>: port, ...}
//
// Threads: every socket, timer and handler of the peer runs on one strand of
// the io_context, which the owner runs (on any number of threads). Control
// may be called from any thread, also from a handler of the same
// io_context: it never waits for the strand, so what "send*", "close",
// "mode" and "set" do to sockets happens on the strand after it returns
// (commands of one caller keep their order). The two callbacks are called on the strand with no lock
// of the peer held except the one that keeps them alive during the call; they
// may call Control but must not destroy the peer.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace boost::asio
{
class io_context;
namespace ssl
{
class context;
}
} // namespace boost::asio

namespace testserver::tcp
{
// One server's JSON-over-TCP port, shared by its addresses.
struct Listener
{
    std::string name;                         // "A", "B": names the server in the log and in targets
    std::vector<std::string> addresses;       // 127.0.0.0/8 only
    uint16_t port = 0;                        // 0: one free port chosen for all its addresses
    boost::asio::ssl::context* tls = nullptr; // its certificate; null: the peer's context
};

class JsonTcpPeer
{
public:
    using SessionCheck = std::function<bool(const std::string& sessionId)>;
    using LogSink = std::function<void(nlohmann::json entry)>;

    // Binds every listener's addresses at once; throws std::invalid_argument
    // for an address outside 127.0.0.0/8 and std::runtime_error when a
    // port cannot be bound.
    JsonTcpPeer(boost::asio::io_context& io, boost::asio::ssl::context& tls, const std::vector<Listener>& listeners,
                SessionCheck sessionCheck, LogSink log);
    // Closes every socket (on the strand); neither callback is called after
    // the destructor has returned.
    ~JsonTcpPeer();
    JsonTcpPeer(const JsonTcpPeer&) = delete;
    JsonTcpPeer& operator=(const JsonTcpPeer&) = delete;

    // The port of a listener; 0 for an unknown name.
    uint16_t Port(std::string_view listener) const;

    nlohmann::json Control(std::string_view command, const nlohmann::json& args);

    class Impl;

private:
    std::shared_ptr<Impl> m_impl;
};
} // namespace testserver::tcp
