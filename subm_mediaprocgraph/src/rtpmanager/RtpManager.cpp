/*
 * Keeps several receive streams aligned in one window of sequence numbers and stamps outgoing
 * packets from one running count. Each datagram reaches OnRtpPacket, which extends its sequence
 * number and timestamp to 64 bits, stores it in its channel relative to m_bufStart and ticks the
 * targets when the timestamp advances. A target can then call PullPackets, which takes one packet
 * per channel and moves m_bufStart on, and SendPackets. Arrivals raise the highest number and
 * pulls raise the window start, so when one side stalls the two drift apart until sync is declared
 * lost and a new window is set.
 */
#include "rtpmanager/RtpManager.h"

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/PerfCounter.h"
#include "debuglog/DebugLogWrite.h"
#include "net/ISyncTarget.h"
#include "net/Packet.h"
#include "rtp/RtpHeader.h"
#include "rtpmanager/RtpRecvChan.h"
#include "rtpmanager/RtpSendChan.h"

namespace Network
{
namespace
{
void ConfigureInterval(HistogramStatistic& histogram)
{
    // Packet intervals in 1 ms bins from 0 to 50 ms, one line a minute.
    (void)histogram.Configure(false, 1, static_cast<std::int64_t>(GetPerfFrequency()), 1000, 0, 50);
}
} // namespace

std::shared_ptr<RtpManager> RtpManager::Create(const std::wstring& name, INetManager& netManager)
{
    // The constructor is private, so make_shared cannot be used. The shared pointer must exist
    // before Init, which calls shared_from_this.
    return std::shared_ptr<RtpManager>(new RtpManager(name, netManager));
}

// The histogram names are built from m_name rather than the parameter, so they get the default
// name too. This relies on m_name being declared before them.
RtpManager::RtpManager(const std::wstring& name, INetManager& netManager)
    : m_name(name.empty() ? L"RtpManager" : name), m_netManager(netManager), m_debugLog(GetProcessDebugLog()),
      m_recvHistogram(m_name + L".Recv"), m_sendHistogram(m_name + L".Send")
{
    ConfigureInterval(m_recvHistogram);
    ConfigureInterval(m_sendHistogram);
    WriteDebugLogString(m_debugLog, 1, FormatWString(L"RtpManager \"%ls\": Created", m_name.c_str()));
}

RtpManager::~RtpManager()
{
    // A caller of GetRecvChan may still share a channel, so each one is stopped, not merely
    // released.
    for (const std::shared_ptr<RtpRecvChan>& channel : m_recvChans)
        channel->Stop();
    WriteDebugLogString(m_debugLog, 1, FormatWString(L"RtpManager \"%ls\": Destroyed", m_name.c_str()));
}

void RtpManager::AddTarget(ISyncTarget* target)
{
    std::lock_guard<std::recursive_mutex> lock(m_targetsMutex);
    m_targets.insert(target);
}

ErrInfo RtpManager::DelTarget(ISyncTarget* target)
{
    ErrInfo err(ERR_HERE);
    std::lock_guard<std::recursive_mutex> lock(m_targetsMutex);
    if (m_targets.erase(target) == 0)
        return err.SetError(L"Sync target not found").SetHandled();
    return err;
}

ErrInfo RtpManager::Init(const RtpManagerInfo& info)
{
    ErrInfo err = info.IsValid();
    if (!err.IsOk())
        return err;

    m_sampleFreq = info.SampleFreq;
    m_packetSmplSize = info.PacketSmplSize;
    m_bufferSize = info.BufferSize;
    m_bufferDelay = info.BufferDelay;
    m_autoSockets = info.AutoSockets;
    WriteDebugLogString(m_debugLog, 1,
                        FormatWString(L"RtpManager \"%ls\": Init: FS = %u Packet samples = %u", m_name.c_str(),
                                      m_sampleFreq, m_packetSmplSize));

    std::vector<std::shared_ptr<RtpRecvChan>> oldRecv;
    std::vector<std::shared_ptr<RtpRecvChan>> recvChans;
    for (size_t i = 0; i < info.RecvChans.size(); ++i)
    {
        auto channel = std::make_shared<RtpRecvChan>(
            FormatWString(L"%ls.Recv[%d]", m_name.c_str(), static_cast<int>(i)), info.RecvChans[i],
            std::weak_ptr<IRtpReceiver>(shared_from_this()), m_netManager, m_bufferSize, m_autoSockets);
        recvChans.push_back(channel);
    }
    {
        NamedMutexLock lock(m_recvLock, kLockThresholdMs, L"Init", NAMED_LOCK_HERE);
        oldRecv.swap(m_recvChans);
        // Copied, not moved: the local list is used below to initialise the channels without
        // holding m_recvLock.
        m_recvChans = recvChans;
    }
    // Done with m_recvLock free, because a datagram of an old channel may still be waiting for it
    // in OnRtpPacket. Stopping comes before the new channels' Init so that both sets are not live
    // at once.
    for (const std::shared_ptr<RtpRecvChan>& channel : oldRecv)
        channel->Stop();
    oldRecv.clear();
    {
        std::lock_guard<std::recursive_mutex> lock(m_targetsMutex);
        // Reopens the gate that Stop closed. It has to happen before the channels are initialised,
        // or Notify would swallow the tick of an early first datagram.
        m_ticking = true;
    }
    for (const std::shared_ptr<RtpRecvChan>& channel : recvChans)
        channel->Init();

    // The running send number and timestamp are not reset, so they carry on across a repeated
    // Init.
    m_sendChans.clear();
    for (size_t i = 0; i < info.SendChans.size(); ++i)
        m_sendChans.push_back(std::make_unique<RtpSendChan>(
            FormatWString(L"%ls.Send[%d]", m_name.c_str(), static_cast<int>(i)), info.SendChans[i], m_netManager,
            m_autoSockets));
    return err;
}

// Sets only the flag that IsStarted reports. Init has already initialised the channels and opened
// the tick gate, so ticks can come before this call. Stop discards the channels, so another Init
// is needed to get them back.
ErrInfo RtpManager::Start()
{
    ErrInfo err(ERR_HERE);
    m_started.store(true);
    WriteDebugLogString(m_debugLog, 1, FormatWString(L"RtpManager \"%ls\": Started", m_name.c_str()));
    return err;
}

void RtpManager::Stop()
{
    m_started.store(false);
    {
        // Closing the gate under the tick lock waits for a tick running on
        // another thread; no tick starts after this.
        std::lock_guard<std::recursive_mutex> lock(m_targetsMutex);
        m_ticking = false;
    }
    std::vector<std::shared_ptr<RtpRecvChan>> recvChans;
    {
        NamedMutexLock lock(m_recvLock, kLockThresholdMs, L"Stop", NAMED_LOCK_HERE);
        // From here on PullPackets finds no channels, while the local list keeps them alive until
        // each has been stopped.
        recvChans.swap(m_recvChans);
    }
    for (const std::shared_ptr<RtpRecvChan>& channel : recvChans)
        channel->Stop();
    // The send list has no lock. It is cleared after the gate has closed, when no tick of another
    // thread can still be inside SendPackets; callers outside a tick must keep the two calls apart
    // themselves.
    m_sendChans.clear();
    WriteDebugLogString(m_debugLog, 1, FormatWString(L"RtpManager \"%ls\": Stopped", m_name.c_str()));
    m_recvHistogram.Reset();
    m_sendHistogram.Reset();
}

bool RtpManager::IsStarted() const
{
    return m_started.load();
}

std::uint32_t RtpManager::GetRecvChanCount() const
{
    NamedMutexLock lock(m_recvLock, kLockThresholdMs, L"GetRecvChanCount", NAMED_LOCK_HERE);
    return static_cast<std::uint32_t>(m_recvChans.size());
}

std::uint32_t RtpManager::GetSendChanCount() const
{
    return static_cast<std::uint32_t>(m_sendChans.size());
}

// The local address is ignored. Slot 0 is the channel's first destination, and SetSendChanAddr2
// sets slot 1.
ErrInfo RtpManager::SetSendChanAddr(std::uint32_t index, const SockAddr& addr, const SockAddr& /*localAddr*/)
{
    ErrInfo err(ERR_HERE);
    if (index >= m_sendChans.size())
        return err.SetError(L"Incorrect channel index").SetHandled();
    return m_sendChans[index]->SetSendAddr(0, addr);
}

ErrInfo RtpManager::SetSendChanAddr2(std::uint32_t index, const SockAddr& addr, const SockAddr& /*localAddr*/)
{
    ErrInfo err(ERR_HERE);
    if (index >= m_sendChans.size())
        return err.SetError(L"Incorrect channel index").SetHandled();
    return m_sendChans[index]->SetSendAddr(1, addr);
}

ErrInfo RtpManager::SetPayloadType(std::uint32_t index, std::uint8_t payloadType)
{
    ErrInfo err(ERR_HERE);
    if (index >= m_sendChans.size())
        return err.SetError(L"Incorrect channel index").SetHandled();
    m_sendChans[index]->SetPayloadType(payloadType);
    return err;
}

void RtpManager::SetPacketFilter(RtpPacketFilter filter)
{
    // Stored without a lock and read by SendPackets for each packet, so set it before sending
    // begins or on the sending thread. An empty function turns filtering off.
    m_filter = std::move(filter);
}

bool RtpManager::IsStreamOk(std::uint32_t index) const
{
    NamedMutexLock lock(m_recvLock, kLockThresholdMs, L"IsStreamOk", NAMED_LOCK_HERE);
    // Reports what the last PullPackets recorded: whether the channel had a packet at the read
    // position. An index out of range gives false.
    return index < m_recvChans.size() && m_recvChans[index]->GetStreamState();
}

std::shared_ptr<RtpRecvChan> RtpManager::GetRecvChan(std::uint32_t index) const
{
    NamedMutexLock lock(m_recvLock, kLockThresholdMs, L"GetRecvChan", NAMED_LOCK_HERE);
    return index < m_recvChans.size() ? m_recvChans[index] : nullptr;
}

void RtpManager::Notify(std::int64_t position)
{
    // Held over the whole round, so ticks raised by different socket threads run one after
    // another.
    std::lock_guard<std::recursive_mutex> lock(m_targetsMutex);
    if (!m_ticking)
        return;
    for (ISyncTarget* target : m_targets)
        target->OnSync(this, position, m_sampleFreq);
}

// All receive channels share one window, so their streams must run on common sequence numbers and
// timestamps. The first packet of a period raises the maxima and causes the tick; packets of the
// other channels with the same values are only stored.
void RtpManager::OnRtpPacket(RtpRecvChan* channel, std::unique_ptr<Packet> packet)
{
    // A datagram too short for a header carries no sequence number.
    if (!packet || packet->GetSize() < kRtpHeaderSize)
        return;
    const RtpHeader header(packet->GetData());
    const std::int64_t seq = header.GetSequenceNumber();
    const std::int64_t ts = header.GetTimestamp();

    bool notify = true;
    bool lost = false;
    std::int64_t position = 0;
    {
        // The per-packet path takes the lock without the timing of the
        // diagnostic guard (four counter reads per lock).
        std::lock_guard<NamedMutex> lock(m_recvLock);
        std::int64_t e = seq;
        if (m_synced)
        {
            const std::int64_t s0 = m_maxSeq;
            const std::int64_t t0 = m_maxTs;
            // The signed 16-bit difference picks the nearest extended number, across a wrap too.
            // With s0 = 65535 and seq = 0 the difference is 1 and e = 65536; a late 65535 after
            // that gives -1 and e = 65535. The timestamp below works the same way with 32 bits.
            e = s0 + static_cast<std::int16_t>(static_cast<std::uint16_t>(seq - s0));
            const std::int64_t t = t0 + static_cast<std::int32_t>(static_cast<std::uint32_t>(ts - t0));
            if (e > s0)
            {
                m_maxSeq = e;
                // Counted only for a new highest number, so several channels of one period add a
                // single interval.
                m_recvHistogram.AddEvent(static_cast<std::int64_t>(GetPerfCounter()));
                if (m_statTrigger.IsDue())
                    WriteDebugLogString(m_debugLog, 3,
                                        FormatWString(L"STATISTICS: %ls: SeqNumPos=%lld, SeqNum=%lld, PosInBuf=%lld",
                                                      m_name.c_str(), static_cast<long long>(m_bufStart),
                                                      static_cast<long long>(m_maxSeq),
                                                      static_cast<long long>(e - m_bufStart)));
            }
            const std::int64_t oldT = m_maxTs;
            if (t > m_maxTs)
                m_maxTs = t;
            // Duplicates and late packets leave the maximum as it was and cause no tick.
            notify = m_maxTs != oldT;
            // Sync is lost when the reader has passed the newest packet or a packet lies beyond
            // the window. With m_bufStart = 100 and nine slots the window is 100 to 108, so 109
            // breaks sync. A late 98 does not while m_maxSeq is 104; it is merely not stored.
            if (m_maxSeq < m_bufStart || e >= m_bufStart + static_cast<std::int64_t>(m_bufferSize))
            {
                m_synced = false;
                WriteDebugLogString(
                    m_debugLog, 0,
                    FormatWString(
                        L"%ls: RTP sync LOST: SeqNumPos=%lld, SeqNum=%lld, seq_num=%lld, old_seq_num=%lld, PosInBuf=%lld",
                        m_name.c_str(), static_cast<long long>(m_bufStart), static_cast<long long>(m_maxSeq),
                        static_cast<long long>(e), static_cast<long long>(s0),
                        static_cast<long long>(e - m_bufStart)));
            }
        }
        // Reached by the very first datagram and, in the same call, by one that has just broken
        // sync; that packet starts the new window.
        if (!m_synced)
        {
            lost = true;
            notify = true;
            e = seq;
            m_maxSeq = seq;
            // Places the packet m_bufferDelay slots ahead of the reader. With a delay of 5 and seq
            // = 1000 the window starts at 995, leaving five pulls before this packet is due. A
            // small seq makes the start negative, which the signed type allows.
            m_bufStart = seq - static_cast<std::int64_t>(m_bufferDelay);
            m_maxTs = ts;
            m_synced = true;
            WriteDebugLogString(m_debugLog, 0,
                                FormatWString(L"%ls: RTP sync LOCK: SeqNumPos=%lld, SeqNum=%lld, PosInBuf=%lld",
                                              m_name.c_str(), static_cast<long long>(m_bufStart),
                                              static_cast<long long>(m_maxSeq),
                                              static_cast<long long>(m_bufferDelay)));
        }
        // The channel is given the offset from the read position, not the number itself: 104 in a
        // window from 100 goes to offset 4. A packet outside the window is freed on return.
        if (e >= m_bufStart && e < m_bufStart + static_cast<std::int64_t>(m_bufferSize))
            channel->PutPacket(e - m_bufStart, std::move(packet));
        position = m_maxTs;
    }
    // Both notices go out after the receive lock is released: a tick pulls
    // packets under that lock, so holding it here while waiting for the tick
    // lock could deadlock with a tick running on another socket thread.
    if (lost)
        Notify(-1);
    if (notify)
        Notify(position);
}

void RtpManager::PullPackets(std::vector<RtpPacket>& packets)
{
    // Collected here and written after the lock is released, so that this logging does not hold up
    // datagrams waiting in OnRtpPacket.
    std::vector<std::wstring> streamLines;
    {
        std::lock_guard<NamedMutex> lock(m_recvLock);
        packets.resize(m_recvChans.size());
        for (size_t i = 0; i < m_recvChans.size(); ++i)
        {
            RtpRecvChan& channel = *m_recvChans[i];
            packets[i] = channel.TakeNext();
            const bool present = packets[i].GetPacket() != nullptr;
            if (channel.SetStreamState(present) && channel.IsStreamLogging())
                streamLines.push_back(FormatWString(present ? L"%ls: Stream OK" : L"%ls: Stream ERROR",
                                                    channel.GetName().c_str()));
        }
        // Must move together with the TakeNext calls, under the same lock, because OnRtpPacket
        // computes its offsets from it. It advances even when packets were missing.
        ++m_bufStart;
    }
    for (std::wstring& line : streamLines)
        WriteDebugLogString(m_debugLog, 2, std::move(line));
}

std::uint32_t RtpManager::SendPackets(std::vector<RtpPacket>& packets)
{
    m_sendHistogram.AddEvent(static_cast<std::int64_t>(GetPerfCounter()));
    for (size_t i = 0; i < m_sendChans.size() && i < packets.size(); ++i)
    {
        Packet* packet = packets[i].GetPacket();
        // Stamped before the filter runs, so the filter sees the final header. Every channel gets
        // the same values within one call, and the 64-bit counters wrap by truncation: 65536 goes
        // out as 0.
        if (packet != nullptr && packet->GetSize() >= kRtpHeaderSize)
        {
            RtpHeader header(packet->GetData());
            header.SetSequenceNumber(static_cast<std::uint16_t>(m_sendSeq));
            header.SetTimestamp(static_cast<std::uint32_t>(m_sendTs));
        }
        RtpSendChan& channel = *m_sendChans[i];
        std::vector<RtpPacket> replacement;
        // When the filter returns false, its list is sent in place of the packet with the headers
        // the filter gave it; an empty list sends nothing.
        if (m_filter && !m_filter(packets[i], replacement))
        {
            for (const RtpPacket& part : replacement)
            {
                ErrInfo err = channel.Send(part.GetPacket());
                err.SetHandled();
            }
        }
        else if (channel.HasAddress())
        {
            // A failed send is marked handled and the loop goes on, so one bad destination does
            // not hold back the other channels.
            ErrInfo err = channel.Send(packet);
            err.SetHandled();
        }
    }
    // Advanced once per call, even if nothing went out, so the numbering follows the audio
    // periods. With 48 samples per packet the timestamps run 0, 48, 96.
    ++m_sendSeq;
    m_sendTs += m_packetSmplSize;
    return m_packetSmplSize;
}
} // namespace Network
