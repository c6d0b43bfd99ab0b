#pragma once
// Sends PCM audio: fills packets of one frame length (the stream's frame
// samples, at most what the largest payload holds) and sends each packet
// when full; a partial packet waits for the next call.

#include <memory>
#include <mutex>

#include "senders/RtpAudioSenderBase.h"

namespace Network
{
class RtpAudioPacketizerPcm;

class RtpAudioSenderPcm final : public RtpAudioSenderBase
{
public:
    RtpAudioSenderPcm(metrics::Registry& registry, const metrics::Labels& labels, const std::wstring& name,
                      INetManager* netManager);
    ~RtpAudioSenderPcm() override;

    [[nodiscard]] ErrInfo Init(const RtpSenderInfo& info) override;

protected:
    std::unique_ptr<Packet> CreatePacket(std::size_t size) override;
    void SendChannelsImpl(const float* const* channels, std::uint64_t frames) override;
    void SendBufferImpl(const media::AudioBuffer& buffer) override;

private:
    // Writes up to `frames` frames from offset `done` into the packetizer;
    // returns the frames written.
    template <class Fill>
    void Send(std::uint64_t frames, Fill fill);

    std::mutex m_pcmMutex;
    std::unique_ptr<Packet> m_packet;
    std::unique_ptr<RtpAudioPacketizerPcm> m_packetizer;
};
} // namespace Network
