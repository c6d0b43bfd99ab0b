#include "jsonmsg/JsonTcpConnect.h"

#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "net/PacketPipe.h"
#include "net/PacketPipeManager.h"
#include "core/PerfCounter.h"
#include "jsonmsg/IJsonTcpReceiver.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonMsgCommonDefs.h"
#include "jsonmsg/JsonTcpManager.h"

#include <algorithm>
#include <chrono>
#include <exception>

namespace Network
{
namespace
{
// Receive states of the frame reader.
constexpr int32_t kFrameBoundary = 0;
constexpr int32_t kJsonFrame = 1;
constexpr int32_t kBinPayload = 2;
constexpr int32_t kBinByte1 = 3;
constexpr int32_t kBinLengthLow = 4;
constexpr int32_t kBinLengthHigh = 5;

constexpr uint8_t kBinFrameMarker = 0xFF;

int64_t NowTicks()
{
    return static_cast<int64_t>(GetPerfCounter());
}

const void* MemberKey(const JsonTcpConnect* connect)
{
    return static_cast<const void*>(connect);
}
} // namespace

std::wstring IJsonTcpConnect::GetPeerAddrString() const
{
    std::shared_ptr<ITcpSock> sock = GetSock();
    if (!sock)
        return std::wstring();
    return sock->GetParams().RemoteAddr.ToString();
}

std::shared_ptr<JsonTcpConnect> JsonTcpConnect::Create(const std::weak_ptr<JsonTcpManager>& manager,
                                                       std::shared_ptr<ITcpSock>& sock, INetworkEncoder* encoder,
                                                       bool client)
{
    return std::shared_ptr<JsonTcpConnect>(new JsonTcpConnect(manager, sock, encoder, client));
}

std::shared_ptr<JsonTcpConnect> JsonTcpConnect::Create(const std::weak_ptr<JsonTcpManager>& manager,
                                                       const std::shared_ptr<ITcpSock>& sock, INetworkEncoder* encoder,
                                                       bool client)
{
    return std::shared_ptr<JsonTcpConnect>(new JsonTcpConnect(manager, sock, encoder, client));
}

JsonTcpConnect::JsonTcpConnect(const std::weak_ptr<JsonTcpManager>& manager, std::shared_ptr<ITcpSock> sock,
                               INetworkEncoder* encoder, bool client)
    : m_streamParser(encoder), m_sock(std::move(sock)), m_errorState(std::make_shared<ErrorState>(L"")),
      m_client(client), m_manager(manager), m_encoder(encoder), m_replyTimeoutMs(kJsonTcpReplyTimeoutMs)
{
    if (std::shared_ptr<JsonTcpManager> owner = m_manager.lock())
    {
        m_log = owner->GetDebugLog();
        m_logPrefix = owner->GetLogPrefix();
        m_logEnabled = owner->IsLogEnabled();
        const JsonTcpManagerParams params = owner->GetParams();
        m_peerIdleTimeoutMs = params.PeerIdleTimeoutMs;
        m_idleSendPeriodMs = params.IdleSendPeriodMs;
        m_replyTimeoutMs.store(params.ReplyTimeoutMs);
    }
    ResetIdleClocks(NowTicks());
}

JsonTcpConnect::~JsonTcpConnect()
{
    LeaveSendPipe();
    LeaveRecvPipe();
    Close();
}

void JsonTcpConnect::SetName(const std::wstring& name)
{
    std::lock_guard<std::mutex> lock(m_nameMutex);
    m_name = name;
    // The error state carries the name in its report lines.
    m_errorState = std::make_shared<ErrorState>(name);
}

std::wstring JsonTcpConnect::GetName() const
{
    std::lock_guard<std::mutex> lock(m_nameMutex);
    return m_name;
}

uint64_t JsonTcpConnect::GetManagerContext() const
{
    std::shared_ptr<JsonTcpManager> owner = m_manager.lock();
    return owner ? owner->GetContext() : 0;
}

void JsonTcpConnect::SetTag(int32_t tag)
{
    m_tag.store(tag);
}

int32_t JsonTcpConnect::GetTag() const
{
    return m_tag.load();
}

std::shared_ptr<ITcpSock> JsonTcpConnect::GetSock() const
{
    return m_sock;
}

bool JsonTcpConnect::IsClient() const
{
    return m_client;
}

int JsonTcpConnect::GetState() const
{
    return m_sock ? static_cast<int>(m_sock->GetState()) : 0;
}

void JsonTcpConnect::SetIdleParams(uint64_t peerIdleTimeoutMs, uint64_t idleSendPeriodMs)
{
    std::lock_guard<std::mutex> lock(m_idleMutex);
    ResetIdleClocks(NowTicks());
    m_peerIdleTimeoutMs = peerIdleTimeoutMs;
    m_idleSendPeriodMs = idleSendPeriodMs;
}

void JsonTcpConnect::GetIdleParams(uint64_t& peerIdleTimeoutMs, uint64_t& idleSendPeriodMs) const
{
    std::lock_guard<std::mutex> lock(m_idleMutex);
    peerIdleTimeoutMs = m_peerIdleTimeoutMs;
    idleSendPeriodMs = m_idleSendPeriodMs;
}

int64_t JsonTcpConnect::GetLastRecvTime() const
{
    return m_lastRecvTime.load();
}

int64_t JsonTcpConnect::GetLastSendTime() const
{
    return m_lastSendTime.load();
}

void JsonTcpConnect::ResetIdleClocks(int64_t ticks)
{
    m_lastRecvTime.store(ticks);
    m_lastSendTime.store(ticks);
}

size_t JsonTcpConnect::GetPendingRequestCount() const
{
    NamedMutexLock lock(m_requestsMutex, kLockThresholdMs, L"GetPendingRequestCount", NAMED_LOCK_HERE);
    return m_requests.size();
}

std::wstring JsonTcpConnect::GetLogPrefix() const
{
    if (!m_sock)
        return m_logPrefix + L": ";
    return FormatWString(L"%ls(addr=%ls): ", m_logPrefix.c_str(), GetPeerAddrString().c_str());
}

bool JsonTcpConnect::IsLogLevel(int level) const
{
    return m_logEnabled && m_log && m_log->GetLoggingLevel() >= level;
}

void JsonTcpConnect::LogLine(const std::wstring& text, int level) const
{
    if (m_log)
        m_log->Log(GetLogPrefix() + text, level);
}

ErrInfo JsonTcpConnect::SendPacket(const std::shared_ptr<Packet>& packet, const wchar_t* noSocketText, ErrInfo& err)
{
    if (!m_sock)
        return err.SetError(noSocketText);
    return m_sock->Send(packet);
}

ErrInfo JsonTcpConnect::Post(const JsonMsg& msg)
{
    ErrInfo err(ERR_HERE);
    if (msg.GetName() != JsonMsgIdle::kMsgName && IsLogLevel(4))
        LogLine(L"==> post: " + msg.ToLogString(), 4);

    auto packet = std::make_shared<Packet>();
    ErrInfo packErr = msg.ToPacket(*packet, false);
    if (!packErr.IsOk())
        return packErr;

    ErrInfo result = SendPacket(packet, L"Can not send to closed socket", err);
    if (result.IsOk())
    {
        m_lastSendTime.store(NowTicks());
        return result;
    }
    if (m_logEnabled)
        LogLine(L"==> post error: " + result.ToString(), 0);
    return result;
}

ErrInfo JsonTcpConnect::Send(const JsonMsg& msg, std::shared_ptr<JsonMsg>& reply)
{
    ErrInfo err(ERR_HERE);
    reply.reset();
    if (msg.GetName() != JsonMsgIdle::kMsgName && IsLogLevel(4))
        LogLine(L"==> send: " + msg.ToLogString(), 4);

    auto packet = std::make_shared<Packet>();
    ErrInfo packErr = msg.ToPacket(*packet, true);
    if (!packErr.IsOk())
        return packErr;

    auto request = std::make_shared<JsonTcpRequest>(msg.GetMsgId());
    auto removeRequest = [this, &request]()
    {
        auto it = m_requests.find(request->msgId);
        if (it != m_requests.end() && it->second == request)
            m_requests.erase(it);
    };
    {
        NamedMutexLock lock(m_requestsMutex, kLockThresholdMs, L"Send", NAMED_LOCK_HERE);
        m_requests[request->msgId] = request;
    }

    ErrInfo result = SendPacket(packet, L"JsonTcpConnect::Send: Can not send to closed socket", err);
    if (!result.IsOk())
    {
        if (m_logEnabled)
            LogLine(L"==> send error: " + result.ToString(), 0);
        NamedMutexLock lock(m_requestsMutex, kLockThresholdMs, L"Send", NAMED_LOCK_HERE);
        removeRequest();
        return result;
    }
    m_lastSendTime.store(NowTicks());

    std::shared_ptr<JsonMsg> answer;
    {
        // The reader stores the reply and wakes us under this mutex, so a
        // reply that came before the wait starts is seen by the predicate.
        std::unique_lock<NamedMutex> lock(m_requestsMutex);
        request->replied.wait_for(lock, std::chrono::milliseconds(m_replyTimeoutMs.load()),
                                  [&request]() { return request->reply != nullptr; });
        answer = request->reply;
        removeRequest();
    }
    if (!answer)
        return err.SetError(L"Reply timeout");

    reply = answer;
    if (answer->GetName() == JsonMsgError::kMsgName)
    {
        if (const auto* error = dynamic_cast<const JsonMsgError*>(answer.get()))
            return err.SetError(error->GetTxt());
        return err.SetError(L"Undefined error");
    }
    return err;
}

void JsonTcpConnect::Close()
{
    if (!m_open.exchange(false))
        return;
    // Keeps this object alive until Close has finished, even when the
    // manager's list held the last other reference.
    std::shared_ptr<JsonTcpConnect> keep;
    if (std::shared_ptr<JsonTcpManager> owner = m_manager.lock())
        keep = owner->RemoveConnect(m_sock.get());
    if (IsLogLevel(2))
        LogLine(L"Peer disconnected.", 2);
    if (m_sock)
        m_sock->Close();
}

void JsonTcpConnect::SetMsgHandler(const MsgHandler& handler)
{
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    m_msgHandler = handler;
}

void JsonTcpConnect::ResetMsgHandler()
{
    std::lock_guard<std::mutex> lock(m_handlerMutex);
    m_msgHandler = nullptr;
}

bool JsonTcpConnect::HandleMsg(const std::shared_ptr<JsonMsg>& msg)
{
    MsgHandler handler;
    {
        std::lock_guard<std::mutex> lock(m_handlerMutex);
        handler = m_msgHandler;
    }
    // Called without the lock: the handler may replace itself.
    return handler ? handler(msg) : false;
}

void JsonTcpConnect::OnConnect(ITcpSock* sock)
{
    if (!sock || sock != m_sock.get())
        return;
    if (IsLogLevel(2))
        LogLine(L"Connect peer. TCP notification OnConnect", 2);
    if (std::shared_ptr<JsonTcpManager> owner = m_manager.lock())
        if (IJsonTcpReceiver* receiver = owner->GetReceiver())
            receiver->OnOutgoingConnect(shared_from_this());
}

void JsonTcpConnect::OnClose(ITcpSock* sock, const ErrInfo& /*err*/)
{
    if (!sock || sock != m_sock.get())
        return;
    if (IsLogLevel(2))
        LogLine(L"Disconnect peer. TCP notification OnClose", 2);
    if (std::shared_ptr<JsonTcpManager> owner = m_manager.lock())
        if (IJsonTcpReceiver* receiver = owner->GetReceiver())
            receiver->OnDisconnect(shared_from_this());
    Close();
}

void JsonTcpConnect::OnError(ITcpSock* sock, const ErrInfo& err)
{
    if (!sock || sock != m_sock.get() || !m_open.load())
        return;
    if (IsLogLevel(2))
        LogLine(L"Disconnect peer. TCP notification OnError" + err.GetDescription(), 2);
    if (std::shared_ptr<JsonTcpManager> owner = m_manager.lock())
    {
        IJsonTcpReceiver* receiver = owner->GetReceiver();
        if (receiver && owner->IsStarted())
        {
            ErrInfo copy(err);
            receiver->OnError(shared_from_this(), copy);
        }
    }
    Close();
}

void JsonTcpConnect::OnDataReceived(ITcpSock* sock, std::shared_ptr<Packet>& packet)
{
    if (!sock || sock != m_sock.get() || !packet)
        return;
    m_lastRecvTime.store(NowTicks());

    const uint8_t* bytes = packet->GetData();
    const size_t count = packet->GetSize();
    size_t pos = 0;
    while (pos < count)
    {
        const size_t remaining = count - pos;
        switch (m_recvState)
        {
        case kFrameBoundary:
            if (bytes[pos] == kBinFrameMarker)
            {
                ++pos;
                m_recvState = kBinByte1;
            }
            else
            {
                m_recvState = kJsonFrame;
            }
            break;
        case kJsonFrame:
        {
            const auto [ended, consumed] = OnMsgPartReceived(bytes + pos, remaining);
            if (ended)
                m_recvState = kFrameBoundary;
            if (consumed > 0 && consumed <= remaining)
            {
                pos += static_cast<size_t>(consumed);
            }
            else
            {
                // The parser took nothing: drop the rest of the chunk rather
                // than spin on it.
                m_recvState = kFrameBoundary;
                pos = count;
            }
            break;
        }
        case kBinByte1:
            m_binByte1 = bytes[pos++];
            m_recvState = kBinLengthLow;
            break;
        case kBinLengthLow:
            m_binLength = bytes[pos++];
            m_recvState = kBinLengthHigh;
            break;
        case kBinLengthHigh:
            m_binLength = static_cast<uint16_t>(m_binLength | (bytes[pos++] << 8));
            if (m_binLength == 0)
            {
                m_recvState = kFrameBoundary;
            }
            else
            {
                m_binPacket = Packet::Create(m_binLength);
                m_recvState = kBinPayload;
            }
            break;
        case kBinPayload:
        {
            const size_t take = std::min(remaining, static_cast<size_t>(m_binLength) - m_binPacket->GetSize());
            m_binPacket->Append(bytes + pos, take);
            pos += take;
            if (m_binPacket->GetSize() >= m_binLength)
            {
                ReceivedBinPacket();
                m_recvState = kFrameBoundary;
            }
            break;
        }
        default:
            m_recvState = kFrameBoundary;
            break;
        }
    }
}

void JsonTcpConnect::ReceivedBinPacket()
{
    std::unique_ptr<Packet> packet = std::move(m_binPacket);
    if (!m_recvPipeEnabled.load())
        return;
    std::shared_ptr<PacketPipe> pipe;
    {
        std::lock_guard<std::mutex> lock(m_pipeMutex);
        pipe = m_recvPipe;
    }
    if (pipe)
        pipe->Push(packet);
}

std::pair<bool, uint64_t> JsonTcpConnect::OnMsgPartReceived(const uint8_t* bytes, size_t count)
{
    ErrInfo parseErr(ERR_HERE);
    const JSON::Value* value = nullptr;
    std::vector<uint8_t> attachment;
    const size_t consumed = m_streamParser.ConsumeUtf8Stream(bytes, count, parseErr, value, attachment);
    if (!parseErr.IsOk())
    {
        // Reported to the debug log as the error value goes; the parser
        // starts over with the next frame.
        ErrInfo err(ERR_HERE);
        err.SetError(GetName() + L": JSON parse error: " + parseErr.ToString());
        parseErr.SetHandled();
        return {true, consumed};
    }
    if (!value)
        return {false, consumed};

    std::shared_ptr<JsonTcpManager> owner = m_manager.lock();
    if (!owner)
        return {true, consumed};

    std::unique_ptr<JsonMsg> created;
    try
    {
        const SockAddr sender = m_sock ? m_sock->GetParams().RemoteAddr : SockAddr();
        created = JsonMsg::CreateFromJson(*value, owner->GetMsgFactory(), &sender);
    }
    catch (const std::exception&)
    {
        // A message class that fails on outside data must not end the
        // socket thread; the message is treated as unknown.
        created.reset();
    }
    if (!created)
    {
        ErrInfo err(ERR_HERE);
        err.SetError(GetName() + L": Can not create JsonMsg");
        return {true, consumed};
    }
    if (!attachment.empty())
        created->SetAttachment(std::move(attachment));
    std::shared_ptr<JsonMsg> msg(std::move(created));

    if (msg->GetAckMsgId() != 0)
    {
        NamedMutexLock lock(m_requestsMutex, kLockThresholdMs, L"OnMsgPartReceived", NAMED_LOCK_HERE);
        auto it = m_requests.find(msg->GetAckMsgId());
        if (it != m_requests.end())
        {
            it->second->reply = msg;
            it->second->replied.notify_all();
            return {true, consumed};
        }
    }

    IJsonTcpReceiver* receiver = owner->GetReceiver();
    if (receiver && msg->GetName() != JsonMsgIdle::kMsgName)
    {
        if (IsLogLevel(4))
            LogLine(L"<== recv: " + msg->ToLogString(), 4);
        receiver->OnMessage(shared_from_this(), msg);
    }
    return {true, consumed};
}

// Binary frames.

ErrInfo JsonTcpConnect::RecordBinState(ErrInfo err)
{
    std::shared_ptr<ErrorState> state;
    {
        std::lock_guard<std::mutex> lock(m_nameMutex);
        state = m_errorState;
    }
    return state->SetState(std::move(err));
}

ErrInfo JsonTcpConnect::CheckCanTakeBinPacket(const Packet& packet)
{
    ErrInfo err(ERR_HERE);
    if (!m_open.load())
        return RecordBinState(err.SetError(L"Not connected"));
    if (packet.GetSize() > kMaxBinPacketSize)
        return RecordBinState(err.SetError(L"Binary packet is too big"));
    return err;
}

ErrInfo JsonTcpConnect::Post(const std::shared_ptr<Packet>& packet)
{
    ErrInfo err(ERR_HERE);
    if (!packet)
        return err.SetError(L"Invalid packet").SetHandled();
    ErrInfo check = CheckCanTakeBinPacket(*packet);
    if (!check.IsOk())
        return check;
    if (!m_sock)
        return RecordBinState(err.SetError(L"Can not send to closed socket"));
    return DoSendBinPacket(packet, m_sock);
}

ErrInfo JsonTcpConnect::Post(std::unique_ptr<Packet>& packet)
{
    ErrInfo err(ERR_HERE);
    if (!m_sendPipeEnabled.load() || !packet)
        return err;
    ErrInfo check = CheckCanTakeBinPacket(*packet);
    if (!check.IsOk())
        return check;
    if (!m_sock)
        return RecordBinState(err.SetError(L"Can not send to closed socket"));
    std::shared_ptr<Packet> taken(std::move(packet));
    return DoSendBinPacket(std::move(taken), m_sock);
}

ErrInfo JsonTcpConnect::DoSendBinPacket(std::shared_ptr<Packet> packet, const std::shared_ptr<ITcpSock>& sock)
{
    ErrInfo err(ERR_HERE);
    const size_t queued = sock->GetSendQueueSize();
    if (m_draining.load())
    {
        if (queued > kDrainEndQueueSize)
            return RecordBinState(err.SetError(L"Can not send: queue draining in progress"));
        m_draining.store(false);
    }
    else if (queued > kDrainStartQueueSize)
    {
        m_draining.store(true);
        return RecordBinState(err.SetError(L"Can not send: queue size is too big, starting to drain"));
    }

    const size_t size = packet->GetSize();
    auto header = std::make_shared<Packet>(4);
    const uint8_t bytes[4] = {kBinFrameMarker, 0x00, static_cast<uint8_t>(size & 0xFF),
                              static_cast<uint8_t>(size >> 8)};
    header->Append(bytes, sizeof(bytes));
    const std::shared_ptr<Packet> frame[2] = {std::move(header), std::move(packet)};
    return RecordBinState(sock->Send(frame, 2));
}

void JsonTcpConnect::SetPipesEnabled(bool send, bool receive)
{
    m_sendPipeEnabled.store(send);
    m_recvPipeEnabled.store(receive);
}

void JsonTcpConnect::JoinSendPipe(PacketPipeManager& pipes, const std::wstring& name)
{
    LeaveSendPipe();
    if (name.empty())
        return;
    std::shared_ptr<PacketPipe> pipe = pipes.JoinPipe(name, MemberKey(this));
    pipe->AddReceiver(MemberKey(this), this);
    pipe->AddSubscriber(MemberKey(this), this);
    std::lock_guard<std::mutex> lock(m_pipeMutex);
    m_sendPipe = std::move(pipe);
}

void JsonTcpConnect::JoinRecvPipe(PacketPipeManager& pipes, const std::wstring& name)
{
    LeaveRecvPipe();
    if (name.empty())
        return;
    std::shared_ptr<PacketPipe> pipe = pipes.JoinPipe(name, MemberKey(this));
    std::lock_guard<std::mutex> lock(m_pipeMutex);
    m_recvPipe = std::move(pipe);
}

void JsonTcpConnect::LeavePipes()
{
    LeaveSendPipe();
    LeaveRecvPipe();
}

void JsonTcpConnect::LeaveSendPipe()
{
    std::shared_ptr<PacketPipe> pipe;
    {
        std::lock_guard<std::mutex> lock(m_pipeMutex);
        pipe.swap(m_sendPipe);
    }
    if (pipe)
        pipe->Leave(MemberKey(this));
}

void JsonTcpConnect::LeaveRecvPipe()
{
    std::shared_ptr<PacketPipe> pipe;
    {
        std::lock_guard<std::mutex> lock(m_pipeMutex);
        pipe.swap(m_recvPipe);
    }
    if (pipe)
        pipe->Leave(MemberKey(this));
}

void JsonTcpConnect::OnPipePacket(std::unique_ptr<Packet>& packet)
{
    ErrInfo result = Post(packet);
    result.SetHandled(); // recorded in the error state, which reports it
}

void JsonTcpConnect::OnPipeEvent(uint32_t /*eventId*/)
{
    // Pipes deliver no events that concern a sending connection.
}
} // namespace Network
