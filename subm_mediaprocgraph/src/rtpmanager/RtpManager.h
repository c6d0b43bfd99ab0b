#pragma once
// Fixed-layout PCM over UDP between the program and an audio-interface unit:
// receive channels whose packets are realigned by sequence number in a small
// ring per channel, send channels with one running sequence number and
// timestamp, and a sync source that ticks its targets with the highest
// received timestamp once per new packet period (-1 when sync is lost).
//
// Threads: datagrams arrive on the socket manager's threads; PullPackets and
// SendPackets run on the audio thread, which is the thread of the ticks.
// "RtpManager::RecvChansLock" guards the receive channels and the sync
// state. Ticks run under a lock of their own; Stop takes it after closing
// the gate, so when Stop returns no tick is running (except on the calling
// thread itself) and none will start.

#include "core/IDebugLog.h"
#include "os/NamedMutex.h"
#include "rtpmanager/IRtpManager.h"
#include "stats/HistogramStatistic.h"
#include "stats/PeriodicTrigger.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Network
{
class INetManager;
class ISyncTarget;
class RtpSendChan;

class RtpManager : public IRtpManager, public IRtpReceiver, public std::enable_shared_from_this<RtpManager>
{
public:
    // Held by shared pointer: the receive channels hold it weakly.
    static std::shared_ptr<RtpManager> Create(const std::wstring& name, INetManager& netManager);
    ~RtpManager() override;

    RtpManager(const RtpManager&) = delete;
    RtpManager& operator=(const RtpManager&) = delete;

    // ISyncSource
    void AddTarget(ISyncTarget* target) override;
    [[nodiscard]] ErrInfo DelTarget(ISyncTarget* target) override;

    // IRtpManager
    [[nodiscard]] ErrInfo Init(const RtpManagerInfo& info) override;
    [[nodiscard]] ErrInfo Start() override;
    void Stop() override;
    bool IsStarted() const override;
    std::uint32_t GetRecvChanCount() const override;
    std::uint32_t GetSendChanCount() const override;
    [[nodiscard]] ErrInfo SetSendChanAddr(std::uint32_t index, const SockAddr& addr,
                                          const SockAddr& localAddr) override;
    [[nodiscard]] ErrInfo SetSendChanAddr2(std::uint32_t index, const SockAddr& addr,
                                           const SockAddr& localAddr) override;
    [[nodiscard]] ErrInfo SetPayloadType(std::uint32_t index, std::uint8_t payloadType) override;
    void PullPackets(std::vector<RtpPacket>& packets) override;
    std::uint32_t SendPackets(std::vector<RtpPacket>& packets) override;
    void SetPacketFilter(RtpPacketFilter filter) override;
    bool IsStreamOk(std::uint32_t index) const override;

    // IRtpReceiver
    void OnRtpPacket(RtpRecvChan* channel, std::unique_ptr<Packet> packet) override;

    // Receive channel `index` (null outside the range); its datagrams can be
    // fed to OnRtpPacket directly.
    std::shared_ptr<RtpRecvChan> GetRecvChan(std::uint32_t index) const;
    const std::wstring& GetName() const { return m_name; }
    std::uint32_t GetSampleFreq() const { return m_sampleFreq; }
    std::uint32_t GetPacketSmplSize() const { return m_packetSmplSize; }

private:
    RtpManager(const std::wstring& name, INetManager& netManager);
    // Calls every target with `position`, unless the gate is closed.
    void Notify(std::int64_t position);

    const std::wstring m_name;
    INetManager& m_netManager;
    std::shared_ptr<IDebugLog> m_debugLog;

    std::uint32_t m_sampleFreq = 0;
    std::uint32_t m_packetSmplSize = 0;
    std::uint32_t m_bufferSize = 9;
    std::uint32_t m_bufferDelay = 5;
    bool m_autoSockets = false;

    mutable NamedMutex m_recvLock{L"RtpManager::RecvChansLock"};
    std::vector<std::shared_ptr<RtpRecvChan>> m_recvChans;
    bool m_synced = false;
    std::int64_t m_bufStart = 0; // B: sequence number at the read position
    std::int64_t m_maxSeq = 0;   // S: highest extended sequence number
    std::int64_t m_maxTs = 0;    // T: highest extended timestamp
    PeriodicTrigger m_statTrigger;
    HistogramStatistic m_recvHistogram;

    std::vector<std::unique_ptr<RtpSendChan>> m_sendChans;
    std::int64_t m_sendSeq = 0;
    std::int64_t m_sendTs = 0;
    RtpPacketFilter m_filter;
    HistogramStatistic m_sendHistogram;

    // Guards the targets and runs the ticks; recursive so that a target may
    // stop the manager from inside its tick.
    std::recursive_mutex m_targetsMutex;
    std::set<ISyncTarget*> m_targets;
    bool m_ticking = true;
    std::atomic<bool> m_started{false};
};
} // namespace Network
