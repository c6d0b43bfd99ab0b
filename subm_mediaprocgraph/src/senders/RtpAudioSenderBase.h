#pragma once
// What every RTP audio sender shares: the stream description, the sockets
// or the pipe, header numbering (sequence number, timestamp, SSRC = port of
// the first destination) and the sending lock. The subclasses fill packets
// and hand them to SendPacket.
//
// With the "channels" stretch kind the sender owns a per-channel renderer:
// PushChannel feeds it, and its clock thread calls SendBuffer.
//
// Locks: a subclass takes its own mutex before the sending mutex, never the
// other way round. The renderer mutex is held while a channel is pushed and
// while the renderer is replaced; the renderer's ticks take none of it.

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "metrics/Labels.h"
#include "net/IUdpSock.h"
#include "rtp/RtpAudioSenderMetrics.h"
#include "senders/IRtpAudioSender.h"
#include "senders/RtpAudioChannelsRenderer.h"
#include "senders/RtpSenderInfo.h"

class IDebugLog;

namespace Network
{
class INetManager;
class PacketPipe;

class RtpAudioSenderBase : public IRtpAudioSender, public RtpAudioSenderMetrics
{
public:
    ~RtpAudioSenderBase() override;

    bool WriteStats(std::wostream& stream) override;
    [[nodiscard]] ErrInfo Init(const RtpSenderInfo& info) override;
    void Deinit() override;
    void SendChannels(const float* const* channels, std::uint64_t frames) override;
    void SendBuffer(const media::AudioBuffer& buffer) override;
    void PushChannel(std::uint64_t frames, const float* data, std::uint32_t channel) override;

    // Numbers and sends one finished packet; null is ignored.
    void SendPacket(std::unique_ptr<Packet> packet);

    const std::wstring& GetName() const { return m_name; }
    std::uint32_t GetSsrc() const;
    // Sockets opened by the last Init (0, 1 or 2).
    int GetOpenSockets() const;

    // The clock of the per-channel renderers made by later Inits.
    void SetChannelsClock(RtpChannelsClockSetup clock);
    // Ticks an owner-driven per-channel clock; nothing without one.
    void TickChannelsClock();
    bool HasChannelsRenderer() const;

protected:
    RtpAudioSenderBase(metrics::Registry& registry, const metrics::Labels& labels, const std::wstring& name,
                       INetManager* netManager);

    virtual std::unique_ptr<Packet> CreatePacket(std::size_t size) = 0;
    virtual void SendChannelsImpl(const float* const* channels, std::uint64_t frames) = 0;
    virtual void SendBufferImpl(const media::AudioBuffer& buffer) = 0;

    void AdvanceTimestamp(std::uint64_t frames);
    // Stops and destroys the per-channel renderer. A subclass destructor
    // calls it first: the renderer's clock must not reach a half-destroyed
    // sender.
    void StopChannelsRenderer();
    void CloseSockets();
    void Log(const std::wstring& text, int level) const;

    std::wstring m_name;
    metrics::Labels m_labels;
    RtpSenderInfo m_info;
    std::shared_ptr<IDebugLog> m_log;
    bool m_logEnabled = false;

private:
    void SendOne(std::unique_ptr<Packet> packet);

    mutable std::mutex m_sendMutex;
    std::uint64_t m_sequence = 0;
    std::uint64_t m_timestamp = 0;
    std::uint32_t m_ssrc = 0;
    INetManager* m_netManager = nullptr;
    std::array<std::shared_ptr<IUdpSock>, 2> m_sockets;
    std::shared_ptr<PacketPipe> m_pipe;
    PacketPipeManager* m_pipeManager = nullptr;

    metrics::Registry& m_registry;
    mutable std::mutex m_rendererMutex;
    std::unique_ptr<RtpAudioChannelsRenderer> m_channelsRenderer;
    RtpChannelsClockSetup m_channelsClock;
};
} // namespace Network
