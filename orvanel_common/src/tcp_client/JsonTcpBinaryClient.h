#pragma once
// The client's two connections to the server's JSON-over-TCP port: the
// audio peer and the VU peer. Each peer logs in with the REST session id as
// soon as it is connected; the server's "audio-connect" becomes client RTP
// parameters whose audio runs through two packet pipes over the audio peer;
// VU frames, "screen" messages and "rest-notifications-ready" go to the
// owner; the owner's "btn" events go to the server. The client follows the
// redundancy choice (server A or B, network 1 or 2) and reconnects after
// every loss.
//
// Threads: the owner's brain thread runs Init and every decision (the
// setters post to it and return at once); the client's own socket service
// runs the connection callbacks and the owner's four callbacks, which must
// not block; the shared timer thread only posts retries to the brain. What
// both sides read (parameters, redundancy choice, session id, callbacks) is
// kept under one lock, and callbacks are called outside it.
//
// Reconnecting: a connection that lasted (kept up for the stable time) is
// retried at once when it is lost; any other failure (a refused attempt, a
// server that accepts and closes) waits, first the retry time, then twice
// as long each time up to the cap, so a server that closes at once is not
// hammered.
//
// Reporting: an attempt that never comes up (refused, unreachable, a failed
// handshake) is said once, as an error in the debug log and to the owner's
// link callback, however often it is retried; the next connection that
// comes up says so once. New parameters, redundancy choice or session id
// start afresh: a link that then fails again is reported again.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/ErrInfo.h"
#include "json/CoreValueTypes.h"
#include "net/IPacketPipeReceiver.h"
#include "net/Packet.h"
#include "rest_api/ClientRedundancyState.h"

class IDebugLog;
class ErrorState;

namespace Core
{
class BaseBrain;
}

namespace Network
{
class INetManager;
class IJsonMessageXchange;
class IJsonTcpConnect;
class JsonMsg;
class PacketPipe;
class PacketPipeManager;
namespace Orvanel
{
class JsonMsgAudioConnect;
class JsonMsgButtonEvent;
class JsonMsgRestNotificationsReady;
class JsonMsgScreen;
} // namespace Orvanel
} // namespace Network

namespace OrvanelCommon
{
// One channel of a VU record: the two levels (the server's tenths divided
// by 10) and the channel's index.
struct RtpMixerChanLevel
{
    float Level1 = 0;
    float Level2 = 0;
    std::uint64_t ChannelIndex = 0;
};

// One record of a VU frame: its name and its channels in frame order.
struct RtpMixerChanVolumeInfo
{
    std::wstring Name;
    std::vector<RtpMixerChanLevel> Levels;
};

struct JsonTcpBinaryClientParams
{
    std::wstring SelfIpAddr1;
    std::wstring SelfIpAddr2;
    std::wstring ServerIpAddrA1;
    std::wstring ServerIpAddrA2;
    std::wstring ServerIpAddrB1;
    std::wstring ServerIpAddrB2;
    std::int32_t JsonTcpPortA = 0;
    std::int32_t JsonTcpPortB = 0;
    bool Secure = true;
    // Channel count announced in "audio-login".
    std::int32_t Channels = 1;
    // Receive delays that replace the server's when both are non-zero.
    std::int32_t OverriddenRecvDelay = 0;
    std::int32_t OverriddenRecvDelayMax = 0;

    bool operator==(const JsonTcpBinaryClientParams& other) const = default;
};

// The client's waiting times, in milliseconds; tests shorten them.
struct JsonTcpBinaryClientTimings
{
    // The first wait after a failed attempt; doubled after each further one.
    std::uint32_t RetryMs = 1000;
    std::uint32_t RetryCapMs = 30000;
    // A connection kept up this long counts as lasting: its loss is retried
    // at once.
    std::uint32_t StableMs = 5000;
    // The connection engine's supervision: a server silent this long is
    // dropped; a quiet connection gets "idle" after the send period.
    std::uint64_t PeerIdleTimeoutMs = 10000;
    std::uint64_t IdleSendPeriodMs = 1000;
    // Milliseconds of a steady clock; empty: std::chrono::steady_clock.
    std::function<std::int64_t()> NowMs;
};

using ClientRtpParamsValuePtr = std::shared_ptr<::Orvanel::Core::ClientRtpParamsValue>;

// A change of the link to the server's JSON-over-TCP port, for the user.
struct JsonTcpLinkReport
{
    // False: an attempt never came up, and the server's announcements,
    // levels and panels do not arrive; true: a connection came up after that.
    bool Up = false;
    // What happened, naming the server's address and port.
    std::wstring Text;
};

struct JsonTcpBinaryClientInitParams
{
    std::shared_ptr<Network::PacketPipeManager> PacketPipeManager;
    // Gets the client RTP parameters, or an empty pointer when the audio stops.
    std::function<void(const ClientRtpParamsValuePtr&)> AudioSetup;
    // Gets each binary VU frame; takes it by moving it out.
    std::function<void(std::unique_ptr<Network::Packet>&)> Vu;
    // Gets each "screen" message whose region and attachment are sound.
    std::function<void(Network::Orvanel::JsonMsgScreen&)> Screen;
    std::function<void(Network::Orvanel::JsonMsgRestNotificationsReady&)> NotificationsReady;
    // Gets each report of the link going down or coming up again, in order,
    // on the brain or the engine thread with the client's report lock held:
    // it must not call back into the client.
    std::function<void(const JsonTcpLinkReport&)> LinkReport;
};

class JsonTcpBinaryClient : public Network::IPacketPipeReceiver,
                            public std::enable_shared_from_this<JsonTcpBinaryClient>
{
public:
    static constexpr const wchar_t* kAudioPeerName = L"JsonTcpBinaryClient-AudioPeer";
    static constexpr const wchar_t* kVuPeerName = L"JsonTcpBinaryClient-VuPeer";
    static constexpr const wchar_t* kAudioRecvPipe = L"JsonTcpBinaryClient-AudioRecvPipe";
    static constexpr const wchar_t* kAudioSendPipe = L"JsonTcpBinaryClient-AudioSendPipe";
    static constexpr const wchar_t* kVuRecvPipe = L"JsonTcpBinaryClient-VuRecvPipe";
    // The most audio channels the client takes from "audio-connect".
    static constexpr std::uint32_t kMaxAudioChannels = 32;
    // The largest display side a "screen" region may reach, in pixels.
    static constexpr std::int64_t kMaxScreenSide = 4096;
    // The most bytes a pixel of a "screen" region may take.
    static constexpr std::int64_t kMaxScreenPixelBytes = 4;

    static std::shared_ptr<JsonTcpBinaryClient> Create(::Core::BaseBrain* brain,
                                                       JsonTcpBinaryClientTimings timings = {});
    virtual ~JsonTcpBinaryClient();
    JsonTcpBinaryClient(const JsonTcpBinaryClient&) = delete;
    JsonTcpBinaryClient& operator=(const JsonTcpBinaryClient&) = delete;

    // Brain thread, before anything else; may be called again.
    [[nodiscard]] ErrInfo Init(const JsonTcpBinaryClientInitParams& params);

    // Any thread: each posts its copied argument to the brain and returns.
    void SetConnectionParams(const JsonTcpBinaryClientParams& params);
    void SetRedundancyState(const ClientRedundancyState& state);
    void SetSessionId(const std::wstring& sessionId);
    void SendButtonEvent(const Network::Orvanel::JsonMsgButtonEvent& event);

    // The VU pipe's receiver: hands the frame to the VU callback.
    void OnPipePacket(std::unique_ptr<Network::Packet>& packet) override;

    // Decodes one VU frame and appends its records; false when the frame
    // ends inside a record (that record is dropped, the ones before stay).
    static bool ParseRtpMixerChanVolumeInfo(const Network::Packet& packet,
                                            std::vector<RtpMixerChanVolumeInfo>& out);
    // Empty when the region and the attachment of a "screen" message are
    // sound; otherwise why not.
    static std::wstring CheckScreen(const Network::Orvanel::JsonMsgScreen& screen);

private:
    // The reconnect tests drive a peer's retry directly.
    friend class JsonTcpBinaryClientTestAccess;

    enum class PeerKind
    {
        Other = 0,
        Audio = 1,
        Vu = 2,
    };

    class Peer;
    // What the engine's handlers and the retry timers reach the client
    // through: the destructor clears it first (waiting for a running
    // handler), so no handler runs into a client that is going, and no
    // handler ever owns the client (its last reference dropped on the
    // engine thread would stop that thread from itself).
    struct Gate
    {
        // Recursive: a handler's own send may report a failure at once.
        std::recursive_mutex mutex;
        JsonTcpBinaryClient* client = nullptr;
    };
    // Runs `func` with the client when it is still there.
    static void ThroughGate(const std::shared_ptr<Gate>& gate, const std::function<void(JsonTcpBinaryClient&)>& func);

    JsonTcpBinaryClient(::Core::BaseBrain* brain, JsonTcpBinaryClientTimings timings);
    void MakePeers();

    // Posts `func` to the brain with a weak pointer to the client.
    void Post(std::function<void(JsonTcpBinaryClient&)> func);

    // Brain thread.
    void ApplyConnectionParams(const JsonTcpBinaryClientParams& params);
    void ApplyRedundancyState(const ClientRedundancyState& state);
    void ApplySessionId(const std::wstring& sessionId);
    void ApplyButtonEvent(const Network::Orvanel::JsonMsgButtonEvent& event);
    void ConnectAll();
    void DisconnectAll();
    void Reconnect(Peer& peer);
    // The gates: started, server active, a non-empty session id.
    bool MayConnect() const;
    struct Target
    {
        std::wstring address;
        std::int32_t port = 0;
        std::wstring localAddress;
    };
    Target ChooseTarget() const;
    bool CheckConnectionParams(const Target& target) const;
    // The link reports: the first failure (`up` false; `reason`, when the
    // connection engine gives one, says why) since the start or the last
    // connection, and the first connection after a reported failure.
    void ReportLink(bool up, const std::wstring& reason = {});
    // New parameters: whatever was reported no longer holds.
    void ForgetLinkReport();

    // Engine thread.
    void OnConnected(const std::shared_ptr<Network::IJsonTcpConnect>& connection);
    void OnDisconnected(const std::shared_ptr<Network::IJsonTcpConnect>& connection, const std::wstring* reason);
    void OnMessage(const std::shared_ptr<Network::IJsonTcpConnect>& connection,
                   const std::shared_ptr<Network::JsonMsg>& msg);
    void OnAudioConnect(const Network::Orvanel::JsonMsgAudioConnect& msg);
    void StopAudio();
    PeerKind KindOf(const std::wstring& name) const;
    // Under the lock: connections the client closed or saw end, whose late
    // reports are ignored. Held weakly; the caller holds the one it asks for.
    void Retire(const std::shared_ptr<Network::IJsonTcpConnect>& connection);
    bool IsRetired(const std::shared_ptr<Network::IJsonTcpConnect>& connection) const;
    Peer* PeerOf(PeerKind kind);

    std::int64_t NowMs() const;
    void Log(const std::wstring& text, int level) const;

    ::Core::BaseBrain* m_brain;
    std::shared_ptr<IDebugLog> m_log;
    const std::wstring m_logPrefix = L"JsonTcpBinaryClient: ";
    bool m_messageLogEnabled = false;
    const JsonTcpBinaryClientTimings m_timings;

    // Guards the values both the brain and the engine thread read.
    mutable std::mutex m_mutex;
    JsonTcpBinaryClientParams m_params;
    std::shared_ptr<const std::wstring> m_sessionId;
    std::int32_t m_currentServer = 0;
    bool m_serverActive = false;
    std::int64_t m_networkIndex = 0;
    JsonTcpBinaryClientInitParams m_callbacks;
    std::vector<std::weak_ptr<Network::IJsonTcpConnect>> m_retired;

    // Guards the link report: held while the owner's link callback runs, so
    // its reports arrive in the order they were made.
    std::mutex m_linkMutex;
    bool m_linkDownReported = false;

    std::atomic<std::int32_t> m_started{0};
    // Whether the audio set-up callback got parameters since the last stop.
    std::atomic<bool> m_audioSetUp{false};
    std::shared_ptr<Network::PacketPipeManager> m_pipeManager; // brain thread
    std::shared_ptr<Network::PacketPipe> m_vuPipe;             // brain thread
    std::unique_ptr<Network::INetManager> m_netManager;
    std::shared_ptr<Network::IJsonMessageXchange> m_xchange;
    std::unique_ptr<ErrorState> m_xchangeError;
    std::shared_ptr<Gate> m_gate;
    std::unique_ptr<Peer> m_audioPeer;
    std::unique_ptr<Peer> m_vuPeer;
};
} // namespace OrvanelCommon
