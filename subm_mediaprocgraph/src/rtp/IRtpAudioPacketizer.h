#pragma once
// Puts PCM samples into the payload of one RTP packet. A packet is usually
// filled by several calls; each returns the samples per channel it wrote (0
// for nothing) and advances the write position by them.

#include <cstdint>

namespace media
{
class AudioBuffer;
}

namespace Network
{
class RtpTransportContext;

class IRtpAudioPacketizer
{
public:
    virtual ~IRtpAudioPacketizer() = default;

    virtual const RtpTransportContext& GetDescriptor() const = 0;
    // `count` samples of `source` from `sourceOffset`, as many as fit.
    virtual std::uint64_t AppendSamples(const media::AudioBuffer& source, std::uint64_t count,
                                        std::uint64_t sourceOffset) = 0;
    // The samples of `source` from its start, as many as fit.
    virtual std::uint64_t AppendBuffer(const media::AudioBuffer& source) = 0;
    // `count` frames of 32-bit float samples of `channels` channels,
    // interleaved or one plane of `count` samples per channel.
    virtual std::uint64_t AppendFloat(const float* data, std::uint32_t channels, std::uint64_t count,
                                      bool planar) = 0;
};
} // namespace Network
