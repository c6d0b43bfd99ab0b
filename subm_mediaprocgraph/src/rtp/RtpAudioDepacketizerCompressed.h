#pragma once
// The audio of one received compressed RTP packet (Opus, compressed PCM,
// G.726), decoded by the stream's decoder, which the receiver shares with
// the depacketizers it makes and sets up for the stream's format. A packet
// with only its header stands for a lost frame: the decoder conceals it
// (Opus with its own concealment, G.726 with a frame of silence).

#include <cstdint>
#include <memory>

#include "rtp/IRtpAudioDepacketizer.h"
#include "rtp/RtpAudioPacketView.h"

namespace media
{
class IAudioStreamDecoderSync;
}

namespace Network
{
class RtpAudioDepacketizerCompressed : public RtpAudioPacketView, public IRtpAudioDepacketizer
{
public:
    RtpAudioDepacketizerCompressed(Packet* packet, const RtpTransportContext& descriptor,
                                   std::shared_ptr<media::IAudioStreamDecoderSync> decoder);
    ~RtpAudioDepacketizerCompressed() override;

    const RtpTransportContext& GetDescriptor() const override { return m_descriptor; }
    // The decoder's answer for the payload (for no payload, for an empty one).
    std::uint32_t GetNumChannels() const override;
    std::uint64_t GetNumSamples() const override;
    // Decodes the payload into a temporary float buffer and reads from it as
    // the PCM depacketizer does.
    std::uint64_t ReadFloat(float* destination, bool planar, std::uint64_t count, std::uint64_t start) override;
    // Decodes the payload into `destination` at `destinationOffset` when the
    // payload carries the stream's channel count, decodes to at most `count`
    // samples (the room the caller offers) and, for Opus, to the configured
    // frame length; the result is the decoded count, 0 when any of that
    // fails or the decoder delivers another count. A header-only packet
    // gives the decoder's concealed frame (when it fits `count`): Opus's
    // and G.726's; 0 for a decoder that conceals nothing. `start` plays no
    // part: a frame decodes whole.
    std::uint64_t CopyTo(media::AudioBuffer& destination, std::uint64_t count, std::uint64_t start,
                         std::uint64_t destinationOffset) override;
    // Compressed payloads have no channel to read directly: nothing.
    std::uint64_t ReadChannelFloat(float* destination, std::uint32_t channel, std::uint64_t start,
                                   std::uint64_t count) override;

private:
    const std::uint8_t* PayloadData() const;
    std::uint64_t PayloadSize() const;
    bool IsOpus() const;

    std::shared_ptr<media::IAudioStreamDecoderSync> m_decoder;
};
} // namespace Network
