#pragma once
// The RTP manager with float channel buffers: each receive channel's packet
// becomes two (or the payload type's count of) channel buffers, and the send
// buffers become one packet per send channel. Ticks of the inner manager are
// passed on to this object's own targets with this object as their source.

#include "core/IDebugLog.h"
#include "net/ISyncTarget.h"
#include "rtpmanager/IRtpManager.h"

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace Network
{
class INetManager;
class RtpManager;

class RtpAudioManager : public IRtpAudioManager, public ISyncTarget
{
public:
    RtpAudioManager(const std::wstring& name, INetManager& netManager);
    ~RtpAudioManager() override;

    RtpAudioManager(const RtpAudioManager&) = delete;
    RtpAudioManager& operator=(const RtpAudioManager&) = delete;

    // ISyncSource: this object's own targets.
    void AddTarget(ISyncTarget* target) override;
    [[nodiscard]] ErrInfo DelTarget(ISyncTarget* target) override;

    // IRtpManager, forwarded to the inner manager.
    [[nodiscard]] ErrInfo Init(const RtpManagerInfo& info) override;
    [[nodiscard]] ErrInfo Start() override;
    // Returns once no tick runs on another thread (see RtpManager).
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

    // IRtpAudio. A buffer that gets no audio in a call (missing packet, a
    // packet of another format) is zeroed, never left with old samples.
    void RecvAudio(const std::vector<float*>& buffers, std::uint32_t samples) override;
    void SendAudio(const std::vector<float*>& buffers, std::uint32_t samples) override;

    // ISyncTarget
    void OnSync(ISyncSource* source, std::int64_t position, std::uint32_t rate) override;

    RtpManager& GetManager() { return *m_manager; }

private:
    std::shared_ptr<RtpManager> m_manager;
    std::shared_ptr<IDebugLog> m_debugLog;
    std::recursive_mutex m_targetsMutex;
    std::set<ISyncTarget*> m_targets;
    // Per call, kept to spare the audio thread an allocation.
    std::vector<RtpPacket> m_recvPackets;
    std::vector<RtpPacket> m_sendPackets;
    std::vector<std::uint32_t> m_recvChannels;
    std::vector<std::uint8_t> m_sendTypes;
};
} // namespace Network
