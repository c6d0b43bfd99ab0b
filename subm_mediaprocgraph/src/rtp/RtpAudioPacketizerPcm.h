#pragma once
// Fills the payload of one PCM RTP packet (made by the sender at its full
// size) with samples, in the stream's PCM type read least significant byte
// first. Every call writes at the write position, never past the packet's
// frames. For protocol versions 0 and 1 and 24-bit interleaved samples the
// samples just written get the old protocols' byte order, exactly once;
// samples of earlier calls stay as they are.

#include <cstdint>

#include "rtp/IRtpAudioPacketizer.h"
#include "rtp/RtpAudioPacketView.h"

namespace Network
{
class RtpAudioPacketizerPcm : public RtpAudioPacketView, public IRtpAudioPacketizer
{
public:
    RtpAudioPacketizerPcm(Packet* packet, const RtpTransportContext& descriptor);
    ~RtpAudioPacketizerPcm() override;

    const RtpTransportContext& GetDescriptor() const override { return m_descriptor; }
    // Only for a least-significant-byte-first multi-byte PCM view (3, 5, ...,
    // 21): min(count, room) samples from the source offset.
    std::uint64_t AppendSamples(const media::AudioBuffer& source, std::uint64_t count,
                                std::uint64_t sourceOffset) override;
    // A valid source with the view's channel count: as many of its samples
    // from its start as the packet has room for.
    std::uint64_t AppendBuffer(const media::AudioBuffer& source) override;
    // Only when `channels` equals the view's and the stream's channel count
    // and the view type is as for AppendSamples.
    std::uint64_t AppendFloat(const float* data, std::uint32_t channels, std::uint64_t count, bool planar) override;

    std::uint64_t GetWritePosition() const { return m_written; }

private:
    std::uint64_t Room() const;
    std::uint64_t Advance(std::uint64_t written);

    std::uint64_t m_written = 0;
};
} // namespace Network
