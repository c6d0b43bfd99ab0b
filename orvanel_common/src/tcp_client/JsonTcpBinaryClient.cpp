#include "tcp_client/JsonTcpBinaryClient.h"

#include <algorithm>
#include <chrono>
#include <cwchar>

#include "brain/BaseBrain.h"
#include "core/Environment.h"
#include "core/IDebugLog.h"
#include "core/StringConvert.h"
#include "events/SimpleTimerCb.h"
#include "formats/CodecType.h"
#include "json/AudioMsgs.h"
#include "json/FrontPanelMsgs.h"
#include "json/JsonMsgFactory.h"
#include "json/JsonMsgRestNotificationsReady.h"
#include "jsonmsg/IJsonMessageXchange.h"
#include "jsonmsg/IJsonTcpConnect.h"
#include "jsonmsg/JsonMsgCommonDefs.h"
#include "net/INetManager.h"
#include "net/NetManagerFactory.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"
#include "stats/ErrorState.h"
#include "storage/TypedValueHelpers.h"

namespace OrvanelCommon
{
namespace
{
constexpr const wchar_t* kLogStream = L"JsonTcpBinaryClient";
constexpr std::int32_t kActiveServerState = 2;
// The longest audio packet the client takes from "audio-connect"; longer
// ones would size the audio path's buffers from a server's whim.
constexpr std::int32_t kMaxPacketLengthMs = 1000;
} // namespace

// One of the two connections: its names, its connection, and its retry
// state (shared between the brain thread and the engine thread).
class JsonTcpBinaryClient::Peer
{
public:
    Peer(JsonTcpBinaryClient& client, const wchar_t* name, const wchar_t* recvPipe, const wchar_t* sendPipe,
         PeerKind kind)
        : client(client), name(name), recvPipe(recvPipe), sendPipe(sendPipe), kind(kind),
          logPrefix(std::wstring(L"JsonTcpBinaryClient: ") + name + L": "), retryDelayMs(client.m_timings.RetryMs)
    {
    }
    ~Peer() { retryTimer.Shutdown(); }

    void Log(const std::wstring& text, int level) const { client.Log(logPrefix + text, level); }

    // Brain thread.
    void Connect(const Target& target);
    void Close();
    // Engine thread (or brain thread for a refused attempt): the retry rule.
    void OnPeerDisconnected();
    void ScheduleRetry();

    JsonTcpBinaryClient& client;
    const wchar_t* const name;
    const wchar_t* const recvPipe;
    const wchar_t* const sendPipe;
    const PeerKind kind;
    const std::wstring logPrefix;
    // Brain thread only.
    std::shared_ptr<Network::IJsonTcpConnect> connection;
    std::atomic<bool> connecting{false};
    std::atomic<std::uint64_t> attempts{0};
    // When the current connection came up; -1 while none is up.
    std::atomic<std::int64_t> connectedAtMs{-1};
    // The wait before the next retry after a failure.
    std::atomic<std::uint32_t> retryDelayMs;
    cmn::SimpleTimerCb retryTimer;
};

// ---------------------------------------------------------------- creation

std::shared_ptr<JsonTcpBinaryClient> JsonTcpBinaryClient::Create(Core::BaseBrain* brain,
                                                                 JsonTcpBinaryClientTimings timings)
{
    std::shared_ptr<JsonTcpBinaryClient> client(new JsonTcpBinaryClient(brain, std::move(timings)));
    client->MakePeers();
    return client;
}

JsonTcpBinaryClient::JsonTcpBinaryClient(Core::BaseBrain* brain, JsonTcpBinaryClientTimings timings)
    : m_brain(brain), m_log(GetProcessDebugLog()), m_timings(std::move(timings)),
      m_netManager(Network::CreateNetManager(L"JsonTcpBinaryClientNetMan", true, 1, false)),
      m_xchange(Network::CreateJsonMessageXchange(L"JsonTcpBinaryClient-Xchange", 0)),
      m_xchangeError(std::make_unique<ErrorState>(L"JsonTcpBinaryClientXchangeError"))
{
    m_messageLogEnabled = m_log && m_log->IsLogEnabled(kLogStream);
    m_gate = std::make_shared<Gate>();
    m_gate->client = this;
}

void JsonTcpBinaryClient::ThroughGate(const std::shared_ptr<Gate>& gate,
                                      const std::function<void(JsonTcpBinaryClient&)>& func)
{
    std::lock_guard<std::recursive_mutex> lock(gate->mutex);
    if (gate->client != nullptr)
        func(*gate->client);
}

void JsonTcpBinaryClient::MakePeers()
{
    m_audioPeer = std::make_unique<Peer>(*this, kAudioPeerName, kAudioRecvPipe, kAudioSendPipe, PeerKind::Audio);
    m_vuPeer = std::make_unique<Peer>(*this, kVuPeerName, kVuRecvPipe, nullptr, PeerKind::Vu);
    // The timers only post to the brain.
    for (Peer* peer : {m_audioPeer.get(), m_vuPeer.get()})
    {
        const PeerKind kind = peer->kind;
        peer->retryTimer.SetFunction(
            [gate = m_gate, kind]
            {
                ThroughGate(gate, [kind](JsonTcpBinaryClient& client) {
                    client.Post([kind](JsonTcpBinaryClient& self) { self.Reconnect(*self.PeerOf(kind)); });
                });
            });
    }
}

JsonTcpBinaryClient::~JsonTcpBinaryClient()
{
    {
        std::lock_guard<std::recursive_mutex> lock(m_gate->mutex);
        m_gate->client = nullptr;
    }
    // Timers first, so no retry fires into a half-destroyed client.
    m_audioPeer->retryTimer.Shutdown();
    m_vuPeer->retryTimer.Shutdown();
    m_audioPeer->Close();
    StopAudio();
    m_vuPeer->Close();
    if (m_vuPipe)
    {
        m_vuPipe->Leave(this);
        m_vuPipe.reset();
    }
    // No handler may run once the members below are gone.
    m_xchange->Stop();
    if (m_netManager)
        m_netManager->Stop();
}

std::int64_t JsonTcpBinaryClient::NowMs() const
{
    if (m_timings.NowMs)
        return m_timings.NowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void JsonTcpBinaryClient::Log(const std::wstring& text, int level) const
{
    if (m_log)
        m_log->Log(std::wstring_view(text), level);
}

void JsonTcpBinaryClient::Post(std::function<void(JsonTcpBinaryClient&)> func)
{
    if (!m_brain)
        return;
    std::weak_ptr<JsonTcpBinaryClient> weak = weak_from_this();
    m_brain->DoVoidFunc(
        [weak, func = std::move(func)]
        {
            if (std::shared_ptr<JsonTcpBinaryClient> client = weak.lock())
                func(*client);
        });
}

// --------------------------------------------------------------------- Init

ErrInfo JsonTcpBinaryClient::Init(const JsonTcpBinaryClientInitParams& params)
{
    ErrInfo err(ERR_HERE);
    m_started = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_callbacks = params;
    }
    m_pipeManager = params.PacketPipeManager;
    if (m_vuPipe)
    {
        m_vuPipe->Leave(this);
        m_vuPipe.reset();
    }
    if (!m_pipeManager)
        return err.SetError(L"No packet pipe manager provided");
    if (params.Vu)
    {
        m_vuPipe = m_pipeManager->JoinPipe(kVuRecvPipe, this);
        m_vuPipe->AddReceiver(this, this);
    }

    Network::JsonMessageXchangeParams xchange;
    xchange.MsgFactory = &Network::Orvanel::JsonMsgFactory::Instance();
    xchange.MessageHandler = [gate = m_gate](const std::shared_ptr<Network::IJsonTcpConnect>& connection,
                                             const std::shared_ptr<Network::JsonMsg>& msg)
    { ThroughGate(gate, [&](JsonTcpBinaryClient& client) { client.OnMessage(connection, msg); }); };
    xchange.ConnectedHandler = [gate = m_gate](const std::shared_ptr<Network::IJsonTcpConnect>& connection, uint64_t)
    { ThroughGate(gate, [&](JsonTcpBinaryClient& client) { client.OnConnected(connection); }); };
    xchange.DisconnectedHandler = [gate = m_gate](const std::shared_ptr<Network::IJsonTcpConnect>& connection,
                                                  const std::wstring* reason)
    { ThroughGate(gate, [&](JsonTcpBinaryClient& client) { client.OnDisconnected(connection, reason); }); };
    xchange.PeerIdleTimeoutMs = m_timings.PeerIdleTimeoutMs;
    xchange.IdleSendPeriodMs = m_timings.IdleSendPeriodMs;
    ErrInfo initErr = m_xchange->Init(*m_netManager, xchange);
    if (!initErr.IsOk())
        return initErr;
    Log(m_logPrefix + L"JSON/TCP connections engine started OK", 2);
    m_started = 1;
    return err;
}

// ------------------------------------------------------------------ setters

void JsonTcpBinaryClient::SetConnectionParams(const JsonTcpBinaryClientParams& params)
{
    Post([params](JsonTcpBinaryClient& self) { self.ApplyConnectionParams(params); });
}

void JsonTcpBinaryClient::SetRedundancyState(const ClientRedundancyState& state)
{
    Post([state](JsonTcpBinaryClient& self) { self.ApplyRedundancyState(state); });
}

void JsonTcpBinaryClient::SetSessionId(const std::wstring& sessionId)
{
    Post([sessionId](JsonTcpBinaryClient& self) { self.ApplySessionId(sessionId); });
}

void JsonTcpBinaryClient::SendButtonEvent(const Network::Orvanel::JsonMsgButtonEvent& event)
{
    Post([event](JsonTcpBinaryClient& self) { self.ApplyButtonEvent(event); });
}

void JsonTcpBinaryClient::ApplyConnectionParams(const JsonTcpBinaryClientParams& params)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (params == m_params)
            return;
        m_params = params;
    }
    DisconnectAll();
    ConnectAll();
}

void JsonTcpBinaryClient::ApplyRedundancyState(const ClientRedundancyState& state)
{
    const auto server = static_cast<std::int32_t>(state.currentServer);
    const auto network = static_cast<std::int64_t>(state.networkIdx);
    const bool active = static_cast<std::int32_t>(state.serverState) == kActiveServerState;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (server == m_currentServer && network == m_networkIndex && active == m_serverActive)
            return;
        m_currentServer = server;
        m_networkIndex = network;
        m_serverActive = active;
    }
    DisconnectAll();
    ConnectAll();
}

void JsonTcpBinaryClient::ApplySessionId(const std::wstring& sessionId)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_sessionId && *m_sessionId == sessionId)
            return;
        m_sessionId = std::make_shared<const std::wstring>(sessionId);
    }
    DisconnectAll();
    ConnectAll();
}

void JsonTcpBinaryClient::ApplyButtonEvent(const Network::Orvanel::JsonMsgButtonEvent& event)
{
    if (!m_audioPeer->connection)
        return;
    ErrInfo err = m_audioPeer->connection->Post(event); // a failure reports itself
}

// ------------------------------------------------------- connecting (brain)

bool JsonTcpBinaryClient::MayConnect() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_started.load() == 1 && m_serverActive && m_sessionId && !m_sessionId->empty();
}

JsonTcpBinaryClient::Target JsonTcpBinaryClient::ChooseTarget() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const bool serverB = m_currentServer == 1;
    const bool network2 = m_networkIndex == 1;
    Target target;
    if (serverB)
        target.address = network2 ? m_params.ServerIpAddrB2 : m_params.ServerIpAddrB1;
    else
        target.address = network2 ? m_params.ServerIpAddrA2 : m_params.ServerIpAddrA1;
    target.port = serverB ? m_params.JsonTcpPortB : m_params.JsonTcpPortA;
    target.localAddress = network2 ? m_params.SelfIpAddr2 : m_params.SelfIpAddr1;
    return target;
}

bool JsonTcpBinaryClient::CheckConnectionParams(const Target& target) const
{
    if (!target.address.empty())
        return true;
    Log(m_logPrefix + L"Incorrect connection params :IP " + target.address + L", port: " +
            std::to_wstring(target.port),
        0);
    return false;
}

void JsonTcpBinaryClient::ReportLink(bool up, const std::wstring& reason)
{
    std::function<void(const JsonTcpLinkReport&)> callback;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        callback = m_callbacks.LinkReport;
    }
    const Target target = ChooseTarget();
    const std::wstring server = L"the server at " + target.address + L":" + std::to_wstring(target.port);
    std::lock_guard<std::mutex> lock(m_linkMutex);
    // Down once until it is up again, up only after a reported failure.
    if (m_linkDownReported != up)
        return;
    m_linkDownReported = !up;
    JsonTcpLinkReport report;
    report.Up = up;
    if (up)
        report.Text = L"JSON-over-TCP connection to " + server + L" is up";
    else
        report.Text = L"No JSON-over-TCP connection to " + server +
                      (reason.empty() ? std::wstring() : L" (" + reason + L")") +
                      L": its change announcements, levels and remote panels do not arrive; retrying";
    Log(m_logPrefix + report.Text, up ? 2 : 0);
    if (callback)
        callback(report);
}

void JsonTcpBinaryClient::ForgetLinkReport()
{
    std::lock_guard<std::mutex> lock(m_linkMutex);
    m_linkDownReported = false;
}

void JsonTcpBinaryClient::ConnectAll()
{
    if (!MayConnect())
        return;
    const Target target = ChooseTarget();
    if (!CheckConnectionParams(target))
        return;
    bool audio = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        audio = static_cast<bool>(m_callbacks.AudioSetup);
    }
    if (audio)
        m_audioPeer->Connect(target);
    m_vuPeer->Connect(target);
}

void JsonTcpBinaryClient::DisconnectAll()
{
    m_audioPeer->Close();
    StopAudio();
    m_vuPeer->Close();
    ForgetLinkReport();
}

void JsonTcpBinaryClient::Reconnect(Peer& peer)
{
    if (!MayConnect())
        return;
    const Target target = ChooseTarget();
    if (!CheckConnectionParams(target))
        return;
    if (peer.kind == PeerKind::Audio)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_callbacks.AudioSetup)
            return;
    }
    peer.Connect(target);
}

void JsonTcpBinaryClient::StopAudio()
{
    // Only audio that was set up is stopped: an owner that stores the
    // parameters would otherwise lose a value it keeps for other reasons
    // whenever parameters change before anything was connected.
    if (!m_audioSetUp.exchange(false))
        return;
    std::function<void(const ClientRtpParamsValuePtr&)> audioSetup;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        audioSetup = m_callbacks.AudioSetup;
    }
    if (audioSetup)
        audioSetup(nullptr);
}

void JsonTcpBinaryClient::Peer::Connect(const Target& target)
{
    if (!client.m_pipeManager || connecting.load())
        return;
    if (connection)
    {
        // A retry that was on its way while the connection came up finds it
        // up: a second connection beside it would leave the first one
        // reporting to this peer with nobody holding it.
        std::lock_guard<std::mutex> lock(client.m_mutex);
        if (!client.IsRetired(connection))
            return;
    }
    connecting = true;
    ++attempts;
    bool secure = true;
    {
        std::lock_guard<std::mutex> lock(client.m_mutex);
        secure = client.m_params.Secure;
    }
    std::shared_ptr<Network::IJsonTcpConnect> created;
    ErrInfo err = client.m_xchange->ConnectToJsonServerFrom(
        created, target.localAddress.empty() ? nullptr : target.localAddress.c_str(), 0, target.address.c_str(),
        static_cast<uint16_t>(target.port), name, secure);
    const std::wstring where = L"IP " + target.address + L", port: " + std::to_wstring(target.port) +
                               L", self IP: " + target.localAddress;
    const std::wstring kind = secure ? L"Secure JSON client" : L"JSON client";
    if (err.IsOk() && created)
    {
        connection = created;
        Log(L"Created JSON connect " + kind + L" to: " + where, 5);
        if (sendPipe != nullptr)
            connection->JoinSendPipe(*client.m_pipeManager, sendPipe);
        if (recvPipe != nullptr)
            connection->JoinRecvPipe(*client.m_pipeManager, recvPipe);
        return;
    }
    const std::wstring failure = err.GetDescription();
    Log(L"Failed to create JSON connect " + kind + L" to: " + where + L", error: " + failure, 0);
    err.SetHandled();
    connecting = false;
    client.ReportLink(false, failure);
    ScheduleRetry();
}

void JsonTcpBinaryClient::Peer::Close()
{
    if (connection)
    {
        // Closed on purpose: whatever it still reports is no longer this
        // peer's business.
        {
            std::lock_guard<std::mutex> lock(client.m_mutex);
            client.Retire(connection);
        }
        connection->Close();
        connection.reset();
    }
    connecting = false;
    connectedAtMs = -1;
}

void JsonTcpBinaryClient::Peer::ScheduleRetry()
{
    const std::uint32_t delay = retryDelayMs.load();
    retryDelayMs = std::min<std::uint64_t>(std::uint64_t{delay} * 2, std::max(client.m_timings.RetryCapMs, delay));
    Log(L"Retrying in " + std::to_wstring(delay) + L" ms", 5);
    (void)retryTimer.Start(delay); // false only once the client is going
}

void JsonTcpBinaryClient::Peer::OnPeerDisconnected()
{
    connecting = false;
    const std::int64_t upSince = connectedAtMs.exchange(-1);
    const bool lasted = upSince >= 0 && client.NowMs() - upSince >= std::int64_t{client.m_timings.StableMs};
    Log(L"Disconnected. Previously tried to connect " + std::to_wstring(attempts.load()) + L" times.", 5);
    if (!lasted)
    {
        // Refused, or closed before it lasted: wait, longer each time.
        ScheduleRetry();
        return;
    }
    retryDelayMs = client.m_timings.RetryMs;
    Log(L"Trying to reconnect immediately", 5);
    const PeerKind peerKind = kind;
    client.Post([peerKind](JsonTcpBinaryClient& self) { self.Reconnect(*self.PeerOf(peerKind)); });
}

// ------------------------------------------------------------ engine thread

JsonTcpBinaryClient::PeerKind JsonTcpBinaryClient::KindOf(const std::wstring& name) const
{
    if (name == kAudioPeerName)
        return PeerKind::Audio;
    if (name == kVuPeerName)
        return PeerKind::Vu;
    return PeerKind::Other;
}

JsonTcpBinaryClient::Peer* JsonTcpBinaryClient::PeerOf(PeerKind kind)
{
    return kind == PeerKind::Audio ? m_audioPeer.get() : m_vuPeer.get();
}

void JsonTcpBinaryClient::Retire(const std::shared_ptr<Network::IJsonTcpConnect>& connection)
{
    std::erase_if(m_retired, [](const std::weak_ptr<Network::IJsonTcpConnect>& gone) { return gone.expired(); });
    m_retired.push_back(connection);
}

bool JsonTcpBinaryClient::IsRetired(const std::shared_ptr<Network::IJsonTcpConnect>& connection) const
{
    // The caller holds the connection, so a live entry equal to it is it.
    for (const std::weak_ptr<Network::IJsonTcpConnect>& gone : m_retired)
        if (gone.lock() == connection)
            return true;
    return false;
}

void JsonTcpBinaryClient::OnConnected(const std::shared_ptr<Network::IJsonTcpConnect>& connection)
{
    if (!connection)
        return;
    std::shared_ptr<const std::wstring> sessionId;
    JsonTcpBinaryClientParams params;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (IsRetired(connection))
            return;
        sessionId = m_sessionId;
        params = m_params;
    }
    (void)m_xchangeError->SetState(ErrInfo(ERR_HERE));
    ReportLink(true);
    const std::wstring name = connection->GetName();
    const PeerKind kind = KindOf(name);
    wchar_t text[512];
    std::swprintf(text, std::size(text), L"Connected JSON client \"%ls\" to %ls", name.c_str(),
                  connection->GetPeerAddrString().c_str());
    Log(m_logPrefix + text, 2);
    if (kind != PeerKind::Other)
        PeerOf(kind)->connectedAtMs = NowMs();
    if (!sessionId || sessionId->empty())
    {
        Log(m_logPrefix + L"Error sending audio/vu login: session id is empty", 2);
        return;
    }
    const std::wstring pointer = std::to_wstring(reinterpret_cast<std::uintptr_t>(connection.get()));
    if (kind == PeerKind::Audio)
    {
        Peer& peer = *m_audioPeer;
        peer.connecting = false;
        peer.attempts = 0;
        peer.retryTimer.Cancel();
        Network::Orvanel::JsonMsgAudioLogin login;
        login.StreamId = *sessionId;
        login.Channels = static_cast<std::uint32_t>(params.Channels);
        login.OverriddenRecvDelay = params.OverriddenRecvDelay;
        login.OverriddenRecvDelayMax = params.OverriddenRecvDelayMax;
        if (m_messageLogEnabled)
            Log(m_logPrefix + L"TcpAudio peer ptr: " + pointer + L" -> JsonMsgAudioLogin: " + login.ToLogString(), 4);
        ErrInfo err = connection->Post(login); // a failure reports itself
        return;
    }
    if (kind == PeerKind::Vu)
    {
        Peer& peer = *m_vuPeer;
        peer.connecting = false;
        peer.attempts = 0;
        peer.retryTimer.Cancel();
        Network::Orvanel::JsonMsgVuLogin login;
        login.StreamId = *sessionId;
        if (m_messageLogEnabled)
            Log(m_logPrefix + L"TcpVu peer ptr: " + pointer + L" -> JsonMsgVuLogin: " + login.ToLogString(), 4);
        ErrInfo err = connection->Post(login); // a failure reports itself
        return;
    }
    Log(m_logPrefix + L"Internal logic error 2", 0);
}

void JsonTcpBinaryClient::OnDisconnected(const std::shared_ptr<Network::IJsonTcpConnect>& connection,
                                         const std::wstring* reason)
{
    if (!connection)
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (IsRetired(connection))
            return;
        // A connection reports its end once.
        Retire(connection);
    }
    const std::wstring name = connection->GetName();
    wchar_t text[1024];
    std::swprintf(text, std::size(text), L"Disconnected JSON client \"%ls\" from %ls (%ls)", name.c_str(),
                  connection->GetPeerAddrString().c_str(), reason != nullptr ? reason->c_str() : L"OK");
    ErrInfo state(ERR_HERE);
    state.SetError(text);
    state.SetHandled();
    (void)m_xchangeError->SetState(state);
    const PeerKind kind = KindOf(name);
    // An attempt that never came up: the link is down, not merely lost.
    if (kind != PeerKind::Other && PeerOf(kind)->connectedAtMs.load() < 0)
        ReportLink(false, reason != nullptr ? *reason : std::wstring());
    switch (kind)
    {
    case PeerKind::Audio:
        m_audioPeer->OnPeerDisconnected();
        StopAudio();
        break;
    case PeerKind::Vu:
        m_vuPeer->OnPeerDisconnected();
        break;
    case PeerKind::Other:
        Log(m_logPrefix + L"Internal logic error 3", 0);
        break;
    }
}

void JsonTcpBinaryClient::OnMessage(const std::shared_ptr<Network::IJsonTcpConnect>& connection,
                                    const std::shared_ptr<Network::JsonMsg>& msg)
{
    if (!connection || !msg)
    {
        Log(m_logPrefix + L"Wrong message from server: undefined peer or msg ptr", 0);
        return;
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (IsRetired(connection))
            return;
    }
    const std::wstring name = connection->GetName();
    const PeerKind kind = KindOf(name);
    const std::wstring& msgName = msg->GetName();
    if (msgName == Network::JsonMsgIdle::kMsgName)
        return;
    if (m_messageLogEnabled)
        Log(m_logPrefix + L"<- Msg.In: \"" + msgName + L"\" :: " + msg->ToLogString(), 4);
    if (kind == PeerKind::Other)
    {
        Log(m_logPrefix + L"Internal logic error 4", 0);
        return;
    }
    if (kind == PeerKind::Audio && msgName == Network::Orvanel::JsonMsgAudioConnect::kMsgName)
    {
        if (const auto* connect = dynamic_cast<const Network::Orvanel::JsonMsgAudioConnect*>(msg.get()))
        {
            OnAudioConnect(*connect);
            return;
        }
    }
    if (const auto* error = dynamic_cast<const Network::JsonMsgError*>(msg.get()))
    {
        Log(m_logPrefix + L"Got error from server: " + error->GetTxt(), 0);
        return;
    }
    if (auto* screen = dynamic_cast<Network::Orvanel::JsonMsgScreen*>(msg.get()))
    {
        const std::wstring fault = CheckScreen(*screen);
        if (!fault.empty())
        {
            Log(m_logPrefix + L"Refused screen message from peer " + name + L": " + fault, 0);
            return;
        }
        std::function<void(Network::Orvanel::JsonMsgScreen&)> callback;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            callback = m_callbacks.Screen;
        }
        if (callback)
            callback(*screen);
        return;
    }
    if (auto* ready = dynamic_cast<Network::Orvanel::JsonMsgRestNotificationsReady*>(msg.get()))
    {
        std::function<void(Network::Orvanel::JsonMsgRestNotificationsReady&)> callback;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            callback = m_callbacks.NotificationsReady;
        }
        if (callback)
            callback(*ready);
        return;
    }
    Log(m_logPrefix + L"Unexpected message from peer " + name + L": " + msg->ToLogString(), 0);
    Network::JsonMsgError reply;
    reply.SetAckMsgId(msg->GetMsgId());
    reply.SetCode(0);
    reply.SetTxt(L"Unexpected message");
    ErrInfo err = connection->Post(reply); // a failure reports itself
}

void JsonTcpBinaryClient::OnAudioConnect(const Network::Orvanel::JsonMsgAudioConnect& msg)
{
    std::function<void(const ClientRtpParamsValuePtr&)> audioSetup;
    JsonTcpBinaryClientParams params;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        audioSetup = m_callbacks.AudioSetup;
        params = m_params;
    }
    if (!audioSetup)
        return;
    // The audio path is sized from these: a count or rate the client cannot
    // play starts no audio at all.
    std::wstring fault;
    if (msg.Channels == 0 || msg.Channels > kMaxAudioChannels)
        fault = L"channel count " + std::to_wstring(msg.Channels) + L" outside 1 to " +
                std::to_wstring(kMaxAudioChannels);
    else if (msg.SamplingRate <= 0)
        fault = L"sampling rate " + std::to_wstring(msg.SamplingRate);
    else if (msg.RtpAudioPacketLengthMs <= 0 || msg.RtpAudioPacketLengthMs > kMaxPacketLengthMs)
        fault = L"packet length " + std::to_wstring(msg.RtpAudioPacketLengthMs) + L" ms outside 1 to " +
                std::to_wstring(kMaxPacketLengthMs);
    if (!fault.empty())
    {
        Log(m_logPrefix + L"Refused audio-connect: " + fault, 0);
        return;
    }

    const Target target = ChooseTarget();
    ClientRtpParamsValuePtr value = Storage::CreateTypedValue<::Orvanel::Core::ClientRtpParamsValue>();
    ::Orvanel::Core::ClientRtpParams& rtp = value->Payload();
    if (!rtp.sendTransport.Address1.Set(target.address, target.port))
        Log(m_logPrefix + L"Server address " + target.address + L" does not resolve", 2);
    rtp.recvTransport.RecvDelay = msg.RecvDelay;
    rtp.recvTransport.RecvDelayMax = msg.RecvDelayMax;
    if (params.OverriddenRecvDelay != 0 && params.OverriddenRecvDelayMax != 0)
    {
        rtp.recvTransport.RecvDelay = params.OverriddenRecvDelay;
        rtp.recvTransport.RecvDelayMax = params.OverriddenRecvDelayMax;
    }
    rtp.AudioFormat.Set(media::CodecType::PCM16Fixed, static_cast<std::uint32_t>(msg.SamplingRate), msg.Channels,
                        nullptr);
    rtp.SyncScheme = 0;
    rtp.ResamplerType = -1;
    rtp.FrameLengthMs = static_cast<std::uint32_t>(msg.RtpAudioPacketLengthMs);
    rtp.UseTcp = true;
    rtp.alternativeStretchKind = false;
    rtp.sendTransport.PipeManager = m_pipeManager.get();
    rtp.sendTransport.PipeId = kAudioSendPipe;
    rtp.recvTransport.PipeManager = m_pipeManager.get();
    rtp.recvTransport.PipeId = kAudioRecvPipe;
    m_audioSetUp = true;
    audioSetup(value);
}

void JsonTcpBinaryClient::OnPipePacket(std::unique_ptr<Network::Packet>& packet)
{
    // Set only while the client holds the pipe, so the callback is in place.
    std::function<void(std::unique_ptr<Network::Packet>&)> callback;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        callback = m_callbacks.Vu;
    }
    if (callback)
        callback(packet);
}

// ------------------------------------------------------------------ helpers

bool JsonTcpBinaryClient::ParseRtpMixerChanVolumeInfo(const Network::Packet& packet,
                                                      std::vector<RtpMixerChanVolumeInfo>& out)
{
    const std::uint8_t* data = packet.GetData();
    const std::size_t size = packet.GetSize();
    std::size_t at = 0;
    const auto level = [&](std::size_t offset)
    {
        const auto raw = static_cast<std::int16_t>(static_cast<std::uint16_t>(data[offset]) |
                                                   static_cast<std::uint16_t>(data[offset + 1] << 8));
        return static_cast<float>(raw) / 10.0f;
    };
    while (at < size)
    {
        RtpMixerChanVolumeInfo record;
        const std::size_t nameLength = data[at++];
        if (size - at < nameLength + 1)
            return false;
        record.Name = Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data + at), nameLength));
        at += nameLength;
        std::uint8_t channel = data[at++];
        while (channel != 0xFF)
        {
            if (size - at < 5)
                return false;
            record.Levels.push_back({level(at), level(at + 2), channel});
            channel = data[at + 4];
            at += 5;
        }
        out.push_back(std::move(record));
    }
    return true;
}

std::wstring JsonTcpBinaryClient::CheckScreen(const Network::Orvanel::JsonMsgScreen& screen)
{
    const std::int64_t x = screen.X;
    const std::int64_t y = screen.Y;
    const std::int64_t width = screen.Width;
    const std::int64_t height = screen.Height;
    if (x < 0 || y < 0 || width < 0 || height < 0 || x + width > kMaxScreenSide || y + height > kMaxScreenSide)
        return L"region " + std::to_wstring(x) + L"," + std::to_wstring(y) + L" " + std::to_wstring(width) + L"x" +
               std::to_wstring(height) + L" outside the display";
    const std::uint64_t bytes = screen.GetAttachment().size();
    if (bytes != screen.GetAtt())
        return L"attachment of " + std::to_wstring(bytes) + L" bytes where " + std::to_wstring(screen.GetAtt()) +
               L" were announced";
    if (static_cast<std::int64_t>(bytes) > width * height * kMaxScreenPixelBytes)
        return L"attachment of " + std::to_wstring(bytes) + L" bytes does not fit a region of " +
               std::to_wstring(width) + L"x" + std::to_wstring(height);
    return {};
}
} // namespace OrvanelCommon
