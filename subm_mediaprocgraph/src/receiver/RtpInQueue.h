#pragma once
// Puts received RTP packets back into sequence order within a small window
// and hands them on one by one; a number that never came is handed on as a
// null packet. Packets far ahead or far behind resynchronise the queue on
// themselves; a little behind they are dropped as late.
//
// No lock: the receiver's packet path is its only user.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "stats/PeriodicTrigger.h"

class IDebugLog;

namespace Network
{
class Packet;

enum class RtpInQueueEvent : int
{
    LateDropped = 0,
    BackwardReset = 1,
    WindowFlushed = 2,
    ForwardReset = 3,
    HeldDropped = 4,
    HeldReleased = 5,
    Missing = 6,
};

class RtpInQueue
{
public:
    using Output = std::function<void(std::unique_ptr<Packet> packet)>;
    using Listener = std::function<void(RtpInQueueEvent event)>;

    explicit RtpInQueue(std::wstring name);
    ~RtpInQueue();

    // Window of held packets and the largest lag before a reset; drops what
    // is held.
    void Configure(std::uint32_t size, std::uint32_t maxBackwardJump);
    void SetOutput(Output output) { m_output = std::move(output); }
    void AddListener(Listener listener) { m_listeners.push_back(std::move(listener)); }
    void ClearListeners() { m_listeners.clear(); }
    // `packet` holds at least an RTP header.
    void Push(std::unique_ptr<Packet> packet);
    // Drops the held packets.
    void Clear();
    // Gives the expected packet up while later ones are held: it is handed
    // on as missing (event 6), then the held packets that follow it in
    // order (event 5 when there were any). Nothing while none is held.
    void GiveUpExpected();

    std::uint64_t GetExpected() const { return m_expected; }
    std::uint32_t GetHeld() const { return m_held; }

private:
    void Raise(RtpInQueueEvent event);
    void Emit(std::unique_ptr<Packet> packet);
    void SyncReset(std::unique_ptr<Packet> packet, int difference, std::uint16_t sequence);
    void ReportZeroPackets();
    // Hands on the held packets from slot 0 while they follow in order.
    void ReleaseHeld();

    std::uint32_t m_size = 4;
    std::uint32_t m_maxBackwardJump = 200;
    std::wstring m_name;
    std::shared_ptr<IDebugLog> m_log;
    std::uint64_t m_expected = 0;
    std::vector<std::unique_ptr<Packet>> m_slots;
    std::uint32_t m_held = 0;
    std::vector<Listener> m_listeners;
    Output m_output;
    std::uint32_t m_zeroPackets = 0;
    PeriodicTrigger m_reportTrigger{1};
    bool m_reportStarted = false;
};
} // namespace Network
