/*
 * Sorts packets by their signed distance from the expected number: zero goes out at once, small
 * positive distances wait in a slot, and larger jumps either flush the window or restart the
 * count. Slot k stands for number m_expected + 1 + k, so code that advances m_expected must shift
 * or clear the slots with it. Output and listeners run synchronously inside Push and
 * GiveUpExpected.
 */
#include "receiver/RtpInQueue.h"

#include <utility>

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "net/Packet.h"
#include "rtp/RtpHeader.h"

namespace Network
{
RtpInQueue::RtpInQueue(std::wstring name) : m_name(std::move(name)), m_log(GetProcessDebugLog())
{
    m_slots.resize(m_size);
}

RtpInQueue::~RtpInQueue() = default;

void RtpInQueue::Configure(std::uint32_t size, std::uint32_t maxBackwardJump)
{
    m_size = size;
    m_maxBackwardJump = maxBackwardJump;
    // Resizing alone would keep packets already held while m_held drops to zero. m_expected is not
    // touched here.
    m_slots.clear();
    m_slots.resize(m_size);
    m_held = 0;
}

void RtpInQueue::Clear()
{
    for (auto& slot : m_slots)
        slot.reset();
    m_held = 0;
}

void RtpInQueue::Raise(RtpInQueueEvent event)
{
    if (event == RtpInQueueEvent::Missing)
        ++m_zeroPackets;
    for (const Listener& listener : m_listeners)
        listener(event);
}

void RtpInQueue::Emit(std::unique_ptr<Packet> packet)
{
    if (m_output)
        m_output(std::move(packet));
}

void RtpInQueue::SyncReset(std::unique_ptr<Packet> packet, int difference, std::uint16_t sequence)
{
    if (m_log)
        m_log->Log(FormatWString(L"%ls: RTP stream sync RESET: ExpectedSeqNum=%lld, seq_num=%lld, seq_num_hdr=%d, "
                                 L"PacketQueueNonEmptyCount=%d",
                                 m_name.c_str(), static_cast<long long>(m_expected),
                                 static_cast<long long>(m_expected) + difference, int{sequence},
                                 static_cast<int>(m_held)),
                   0);
    if (m_held != 0)
    {
        Clear();
        Raise(RtpInQueueEvent::HeldDropped);
    }
    // The 64-bit count restarts from the 16-bit header number, so wraps counted earlier are
    // forgotten.
    m_expected = sequence;
    Emit(std::move(packet));
    ++m_expected;
}

void RtpInQueue::ReportZeroPackets()
{
    if (!m_reportStarted)
    {
        m_reportTrigger.StartPeriod();
        m_reportStarted = true;
        return;
    }
    if (m_zeroPackets != 0 && m_reportTrigger.IsDue())
    {
        if (m_log)
            m_log->Log(FormatWString(L"%ls: RTP stream zero packets count: %u", m_name.c_str(), m_zeroPackets), 0);
        m_zeroPackets = 0;
    }
}

void RtpInQueue::ReleaseHeld()
{
    std::size_t released = 0;
    while (released < m_slots.size() && m_slots[released])
    {
        Emit(std::move(m_slots[released]));
        --m_held;
        ++m_expected;
        ++released;
    }
    if (released > 0)
        Raise(RtpInQueueEvent::HeldReleased);
    // The slot after the released run is empty and stands for the number now expected, so it is
    // shifted out as well. With 11, 12 and 14 held when 10 arrives, 11 and 12 go out, 13 becomes
    // expected and 14 moves from slot 3 to slot 0.
    const std::size_t shift = released + 1;
    for (std::size_t k = 0; k < m_slots.size(); ++k)
        m_slots[k] = k + shift < m_slots.size() ? std::move(m_slots[k + shift]) : nullptr;
}

void RtpInQueue::GiveUpExpected()
{
    if (m_held == 0)
        return;
    Emit(nullptr);
    Raise(RtpInQueueEvent::Missing);
    ++m_expected;
    ReleaseHeld();
    ReportZeroPackets();
}

void RtpInQueue::Push(std::unique_ptr<Packet> packet)
{
    if (!packet || packet->GetSize() < kRtpHeaderSize)
        return;
    const std::uint16_t sequence = RtpHeader(packet->GetData()).GetSequenceNumber();
    // The 16-bit subtraction read as signed survives the wrap: with 65535 expected, number 0 gives
    // 1, not -65535.
    const int d = static_cast<std::int16_t>(static_cast<std::uint16_t>(sequence - static_cast<std::uint16_t>(m_expected)));
    const int size = static_cast<int>(m_size);
    if (d == 0)
    {
        Emit(std::move(packet));
        ++m_expected;
        ReleaseHeld();
    }
    else if (d > 2 * size)
    {
        Raise(RtpInQueueEvent::ForwardReset);
        SyncReset(std::move(packet), d, sequence);
    }
    else if (d > size)
    {
        // With a window of 4 and 10 expected, packet 17 has distance 7: a null goes out for 10,
        // slots 11 to 14 follow as packets or nulls, two more nulls cover 15 and 16, then 17
        // itself goes out.
        Raise(RtpInQueueEvent::WindowFlushed);
        Emit(nullptr);
        Raise(RtpInQueueEvent::Missing);
        for (auto& slot : m_slots)
        {
            if (slot)
            {
                Emit(std::move(slot));
            }
            else
            {
                Emit(nullptr);
                Raise(RtpInQueueEvent::Missing);
            }
        }
        for (int k = 0; k < d - size - 1; ++k)
        {
            Emit(nullptr);
            Raise(RtpInQueueEvent::Missing);
        }
        // The slots were already emptied by the moves above; this brings m_held back to zero.
        Clear();
        m_expected += static_cast<std::uint64_t>(d);
        Emit(std::move(packet));
        ++m_expected;
    }
    else if (d >= 1)
    {
        std::unique_ptr<Packet>& slot = m_slots[static_cast<std::size_t>(d - 1)];
        if (!slot)
            ++m_held;
        slot = std::move(packet); // a duplicate replaces the copy held
    }
    else if (d == -1)
    {
        // The packet just handed on, again.
    }
    else if (d >= -static_cast<int>(m_maxBackwardJump))
    {
        Raise(RtpInQueueEvent::LateDropped);
    }
    else
    {
        Raise(RtpInQueueEvent::BackwardReset);
        SyncReset(std::move(packet), d, sequence);
    }
    ReportZeroPackets();
}
} // namespace Network
