#include "jsonmsg/JsonUdpConnect.h"

#include "core/ErrException.h"
#include "jsonmsg/JsonMsg.h"
#include "jsonmsg/JsonMsgCommonDefs.h"
#include "jsonmsg/JsonUdpManager.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

namespace Network
{
namespace
{
constexpr int64_t k100nsPerMs = 10000;
constexpr int64_t kShortWaitMs = 1;
constexpr int64_t kLongWaitMs = 100;
constexpr uint32_t kDefaultSegmentSize = 1300;

// Monotonic time in 100-nanosecond units, for ack time-outs and delays.
int64_t Now100ns()
{
    using namespace std::chrono;
    return duration_cast<duration<int64_t, std::ratio<1, 10000000>>>(steady_clock::now().time_since_epoch()).count();
}

int64_t NowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
} // namespace

std::shared_ptr<JsonUdpConnect> JsonUdpConnect::Create(const ComponentInfo& info, INetManager& netManager)
{
    return std::shared_ptr<JsonUdpConnect>(new JsonUdpConnect(info, netManager));
}

JsonUdpConnect::JsonUdpConnect(const ComponentInfo& info, INetManager& netManager)
    : m_manager(JsonUdpManager::Create(info, netManager))
{
}

JsonUdpConnect::~JsonUdpConnect()
{
    Stop();
}

// ---- owner operations -----------------------------------------------------

ErrInfo JsonUdpConnect::Init(const JsonUdpConnectParams& params)
{
    if (IsStarted())
        Stop();
    m_params = params;
    {
        std::lock_guard<std::mutex> lock(m_addrMutex);
        m_defaultSendAddr = params.DefaultSendAddr;
    }
    JsonUdpManagerParams managerParams = params;
    managerParams.Receiver = this;
    return m_manager->Init(managerParams);
}

ErrInfo JsonUdpConnect::Start()
{
    ErrInfo err(ERR_HERE);
    if (IsStarted())
        Stop();
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        m_stats = JsonUdpConnectStatistics();
    }
    ErrInfo startErr = m_manager->Start();
    if (!startErr.IsOk())
    {
        Stop();
        return startErr;
    }
    m_stop = false;
    m_worker = std::thread([this] { WorkerMain(); });
    m_started = true;
    return err;
}

void JsonUdpConnect::Stop()
{
    m_manager->Stop();
    if (m_worker.joinable())
    {
        m_stop = true;
        Signal();
        m_worker.join();
        m_started = false;
    }
}

bool JsonUdpConnect::IsStarted() const
{
    return m_started;
}

ErrInfo JsonUdpConnect::SetDefaultSendAddr(const SockAddr& addr)
{
    {
        std::lock_guard<std::mutex> lock(m_addrMutex);
        m_defaultSendAddr = addr;
    }
    return m_manager->SetDefaultSendAddr(addr);
}

SockAddr JsonUdpConnect::GetLocalAddr() const
{
    return m_manager->GetLocalAddr();
}

SockAddr JsonUdpConnect::GetDefaultSendAddr() const
{
    return m_manager->GetDefaultSendAddr();
}

ErrInfo JsonUdpConnect::SendDirect(const std::shared_ptr<JsonMsg>& msg, const SockAddr& to)
{
    return m_manager->SendDirect(msg, to);
}

ErrInfo JsonUdpConnect::Send(const std::shared_ptr<JsonMsg>& msg, const SockAddr& to)
{
    ErrInfo err(ERR_HERE);
    if (!msg)
        return err.SetError(L"Bad message").SetHandled();

    std::vector<uint8_t>& attachment = msg->GetAttachment();
    msg->SetAtt(attachment.size());
    // A zero segment size cannot cut anything; it stands for the default.
    const size_t segmentSize = m_params.SegmentSize != 0 ? m_params.SegmentSize : kDefaultSegmentSize;

    std::deque<OutgoingMsg> items;
    items.push_back({msg, msg, to});
    if (attachment.size() > segmentSize)
    {
        const size_t count = (attachment.size() + segmentSize - 1) / segmentSize;
        for (size_t i = 0; i < count; ++i)
        {
            auto segment = std::make_shared<JsonMsgAtt>();
            segment->SetLeaderId(msg->GetMsgId());
            segment->SetSegCount(static_cast<uint32_t>(count));
            segment->SetSegNumber(static_cast<uint32_t>(i));
            const size_t begin = i * segmentSize;
            const size_t end = std::min(attachment.size(), begin + segmentSize);
            segment->SetAttachment(std::vector<uint8_t>(attachment.begin() + static_cast<std::ptrdiff_t>(begin),
                                                        attachment.begin() + static_cast<std::ptrdiff_t>(end)));
            items.push_back({msg, segment, to});
        }
        // The header announces the whole size and carries none of it.
        std::vector<uint8_t>().swap(attachment);
    }
    PushOutgoing(std::move(items));
    Signal();
    return err;
}

JsonUdpConnectStatistics JsonUdpConnect::GetStatistics() const
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    return m_stats;
}

// ---- outgoing queue -------------------------------------------------------

void JsonUdpConnect::PushOutgoing(std::deque<OutgoingMsg> items)
{
    std::lock_guard<std::mutex> lock(m_outgoingMutex);
    for (OutgoingMsg& item : items)
        m_outgoing.push_back(std::move(item));
}

OutgoingMsg JsonUdpConnect::PopOutgoing()
{
    std::lock_guard<std::mutex> lock(m_outgoingMutex);
    if (m_outgoing.empty())
        return OutgoingMsg();
    OutgoingMsg item = std::move(m_outgoing.front());
    m_outgoing.pop_front();
    return item;
}

void JsonUdpConnect::DropSegmentsOf(uint32_t leaderId)
{
    std::deque<OutgoingMsg> dropped; // released after the unlock
    std::lock_guard<std::mutex> lock(m_outgoingMutex);
    while (!m_outgoing.empty())
    {
        const auto* segment = dynamic_cast<const JsonMsgAtt*>(m_outgoing.front().datagram.get());
        if (segment == nullptr || segment->GetLeaderId() != leaderId)
            break;
        dropped.push_back(std::move(m_outgoing.front()));
        m_outgoing.pop_front();
    }
}

// ---- wake-up event --------------------------------------------------------

void JsonUdpConnect::Signal()
{
    {
        std::lock_guard<std::mutex> lock(m_eventMutex);
        m_signalled = true;
    }
    m_eventCv.notify_one();
}

void JsonUdpConnect::WaitSignal(int64_t timeoutMs)
{
    std::unique_lock<std::mutex> lock(m_eventMutex);
    m_eventCv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_signalled; });
    m_signalled = false; // auto-reset
}

// ---- worker ---------------------------------------------------------------

void JsonUdpConnect::WorkerMain()
{
    m_lastActivityMs = NowMs();
    uint32_t attempts = 0;
    for (;;)
    {
        if (m_stop)
            return;
        bool inFlight = false;
        {
            std::lock_guard<std::mutex> lock(m_stateMutex);
            inFlight = m_inFlight.IsValid();
        }
        WaitSignal(inFlight && m_params.AckTimeoutMs > 0 ? kShortWaitMs : kLongWaitMs);
        if (m_stop)
            return;
        try
        {
            WorkerPass(attempts);
        }
        catch (const std::exception& e)
        {
            SetError(e);
        }
    }
}

void JsonUdpConnect::WorkerPass(uint32_t& attempts)
{
    OutgoingMsg toSend;
    bool gaveUp = false;
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        if (!m_inFlight.IsValid())
        {
            OutgoingMsg next = PopOutgoing();
            if (next.IsValid())
            {
                m_inFlight = next;
                m_lastTransmission100ns = Now100ns();
                attempts = 1;
                toSend = std::move(next);
            }
        }
        else if (m_params.AckTimeoutMs > 0)
        {
            const int64_t now = Now100ns();
            const int64_t timeoutMs =
                m_params.AckTimeoutOf ? m_params.AckTimeoutOf(*m_inFlight.datagram) : m_params.AckTimeoutMs;
            if (now - m_lastTransmission100ns > timeoutMs * k100nsPerMs)
            {
                if (m_params.MaxSendAttempts != 0 && attempts >= m_params.MaxSendAttempts)
                {
                    const OutgoingMsg failed = std::move(m_inFlight);
                    m_inFlight = OutgoingMsg();
                    const auto* segment = dynamic_cast<const JsonMsgAtt*>(failed.datagram.get());
                    DropSegmentsOf(segment != nullptr ? segment->GetLeaderId() : failed.datagram->GetMsgId());
                    gaveUp = true;
                }
                else
                {
                    ++attempts;
                    m_lastTransmission100ns = now;
                    ++m_stats.Retransmissions;
                    toSend = m_inFlight;
                }
            }
        }
    }
    if (gaveUp)
        throw ErrException("Protocol error. No ack received");
    // Sent outside the state lock: the socket thread holds the socket's lock
    // while it takes the state lock for an ack.
    if (toSend.IsValid())
        Transmit(toSend);

    if (std::shared_ptr<JsonMsg> sent = m_sent.Pop())
    {
        if (m_params.Receiver != nullptr)
            m_params.Receiver->OnMsgSent(this, sent);
        Signal();
    }
    InternalMsg received = m_received.Pop();
    if (received.message)
    {
        if (m_params.Receiver != nullptr)
            m_params.Receiver->OnMsgReceived(this, received.message, received.from);
        Signal();
    }
    ApplyPingRule();
}

void JsonUdpConnect::Transmit(const OutgoingMsg& item)
{
    ErrInfo err = m_manager->SendDirect(item.datagram, item.to);
    if (!err.IsOk())
        ReportToOwner(std::move(err));
}

void JsonUdpConnect::ApplyPingRule()
{
    if (!m_params.PingEnabled)
        return;
    SockAddr to;
    {
        std::lock_guard<std::mutex> lock(m_addrMutex);
        to = m_defaultSendAddr;
    }
    if (!to.IsSet())
        return;
    const int64_t now = NowMs();
    if (now - m_lastActivityMs.load() < static_cast<int64_t>(m_params.PingIntervalMs))
        return;
    ErrInfo err = Send(std::make_shared<JsonMsgPing>(), to);
    err.SetHandled(); // always OK
    m_lastActivityMs = now;
    std::lock_guard<std::mutex> lock(m_stateMutex);
    ++m_stats.PingsSent;
}

void JsonUdpConnect::SetError(const std::exception& e)
{
    ErrInfo err(ERR_HERE);
    err.SetError(std::string(e.what()));
    ReportToOwner(std::move(err));
}

void JsonUdpConnect::ReportToOwner(ErrInfo err)
{
    // Without an owner the error is dropped here and, being unhandled,
    // writes itself to the debug log.
    if (m_params.Receiver != nullptr)
        m_params.Receiver->OnError(this, std::move(err));
}

// ---- receiving side (socket manager's thread) -----------------------------

void JsonUdpConnect::OnMsgSent(IJsonUdpManager* /*source*/, const std::shared_ptr<JsonMsg>& /*msg*/)
{
    // Every datagram the manager sent; the owner hears of a message only
    // once its last datagram is acknowledged.
}

void JsonUdpConnect::OnError(IJsonUdpManager* /*source*/, ErrInfo err)
{
    ReportToOwner(std::move(err));
}

void JsonUdpConnect::OnMsgReceived(IJsonUdpManager* /*source*/, const std::shared_ptr<JsonMsg>& msg,
                                   const SockAddr& from)
{
    if (!msg)
        return;
    m_lastActivityMs = NowMs();

    if (dynamic_cast<const JsonMsgAck*>(msg.get()) != nullptr)
    {
        HandleAck(*msg);
        Signal();
        return;
    }

    // The ack goes out at once and is itself never acknowledged.
    ErrInfo ackErr = m_manager->SendDirect(std::make_shared<JsonMsgAck>(msg->GetMsgId()), from);
    if (!ackErr.IsOk())
        ReportToOwner(std::move(ackErr));

    // The peer keeps one datagram in flight until it sees our ack, so a
    // repeat is always the last datagram received again.
    const bool repeat = m_lastReceived && m_lastReceived->GetMsgId() == msg->GetMsgId() && m_lastReceivedFrom == from;
    const bool ping = dynamic_cast<const JsonMsgPing*>(msg.get()) != nullptr;
    if (!repeat)
    {
        m_lastReceived = msg;
        m_lastReceivedFrom = from;
        Reassemble(msg, from);
    }
    {
        std::lock_guard<std::mutex> lock(m_stateMutex);
        if (repeat)
        {
            ++m_stats.DuplicatesDropped;
            ++m_stats.DuplicatesReceived;
        }
        else
        {
            ++m_stats.MsgsReceived;
        }
        if (ping)
            ++m_stats.PingsReceived;
    }
    Signal();
}

void JsonUdpConnect::HandleAck(const JsonMsg& ack)
{
    std::lock_guard<std::mutex> lock(m_stateMutex);
    if (!m_inFlight.IsValid() || ack.GetAckMsgId() != m_inFlight.datagram->GetMsgId())
    {
        ++m_stats.UnexpectedAcks;
        return;
    }
    bool complete = false;
    if (m_inFlight.datagram == m_inFlight.message)
    {
        // A split message's header (size announced, buffer emptied) is not
        // complete until its last segment is acknowledged.
        complete = m_inFlight.message->GetAtt() == 0 || !m_inFlight.message->GetAttachment().empty();
    }
    else if (const auto* segment = dynamic_cast<const JsonMsgAtt*>(m_inFlight.datagram.get()))
    {
        complete = segment->GetSegNumber() + 1 == segment->GetSegCount();
    }
    if (complete)
        m_sent.Push(m_inFlight.message);
    if (dynamic_cast<const JsonMsgPing*>(m_inFlight.message.get()) != nullptr)
        ++m_stats.PingAcksReceived;
    m_inFlight = OutgoingMsg();
    ++m_stats.AcksReceived;
    const int64_t delayMs = (Now100ns() - m_lastTransmission100ns) / k100nsPerMs;
    if (delayMs > static_cast<int64_t>(m_stats.MaxAckDelayMs))
        m_stats.MaxAckDelayMs = static_cast<uint32_t>(std::min<int64_t>(delayMs, UINT32_MAX));
}

void JsonUdpConnect::Reassemble(const std::shared_ptr<JsonMsg>& msg, const SockAddr& from)
{
    const auto* segment = dynamic_cast<const JsonMsgAtt*>(msg.get());
    if (!m_pending)
    {
        if (segment != nullptr)
            return; // a segment of nothing we wait for
        const std::vector<uint8_t>& buffer = msg->GetAttachment();
        if (buffer.empty() || msg->GetAtt() >= buffer.size())
        {
            m_received.Push(InternalMsg{msg, from});
            return;
        }
        m_pending = msg;
        m_pendingFrom = from;
        m_nextSegment = 0;
        return;
    }

    std::vector<uint8_t>& target = m_pending->GetAttachment();
    const uint64_t present = m_pending->GetAtt();
    const uint64_t missing = target.size() > present ? target.size() - present : 0;
    const std::vector<uint8_t>* bytes = segment != nullptr ? &segment->GetAttachment() : nullptr;
    if (segment == nullptr || segment->GetSegNumber() != m_nextSegment || segment->GetAtt() != bytes->size() ||
        bytes->size() > missing)
    {
        // Broken reassembly: the pending message and this datagram go.
        m_pending.reset();
        m_pendingFrom.Reset();
        m_nextSegment = 0;
        return;
    }
    if (!bytes->empty())
        std::memcpy(target.data() + present, bytes->data(), bytes->size());
    m_pending->SetAtt(present + bytes->size());
    ++m_nextSegment;
    if (m_nextSegment < segment->GetSegCount())
        return;
    if (m_pending->GetAtt() == target.size())
        m_received.Push(InternalMsg{m_pending, m_pendingFrom});
    m_pending.reset();
    m_pendingFrom.Reset();
    m_nextSegment = 0;
}
} // namespace Network
