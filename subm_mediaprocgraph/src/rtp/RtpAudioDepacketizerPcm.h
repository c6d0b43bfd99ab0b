#pragma once
// The samples of one received PCM RTP packet (type 80 or a fixed-layout
// type), read through the packet view without copying the payload. For
// protocol versions 0 and 1 the 24-bit samples are put into the view's byte
// order once, when the depacketizer is made; every read then sees the same
// values.

#include <cstdint>

#include "rtp/IRtpAudioDepacketizer.h"
#include "rtp/RtpAudioPacketView.h"

namespace Network
{
class RtpAudioDepacketizerPcm : public RtpAudioPacketView, public IRtpAudioDepacketizer
{
public:
    RtpAudioDepacketizerPcm(Packet* packet, const RtpTransportContext& descriptor);
    ~RtpAudioDepacketizerPcm() override;

    const RtpTransportContext& GetDescriptor() const override { return m_descriptor; }
    // 0 without a view.
    std::uint32_t GetNumChannels() const override;
    std::uint64_t GetNumSamples() const override;
    // A least-significant-byte-first multi-byte PCM view only; never more
    // than the samples after `start`.
    std::uint64_t ReadFloat(float* destination, bool planar, std::uint64_t count, std::uint64_t start) override;
    std::uint64_t CopyTo(media::AudioBuffer& destination, std::uint64_t count, std::uint64_t start,
                         std::uint64_t destinationOffset) override;
    // Straight from the interleaved payload: nothing for a payload type the
    // PCM paths do not know, a planar or non-PCM view, a payload that is not
    // a whole number of frames, or a channel the stream does not have.
    // 16-bit x gives x x 32769 x 2^-30, 24-bit x 2^-23, 32-bit x 2^-31, 32-bit
    // float is copied; other sample types write nothing.
    std::uint64_t ReadChannelFloat(float* destination, std::uint32_t channel, std::uint64_t start,
                                   std::uint64_t count) override;
};
} // namespace Network
