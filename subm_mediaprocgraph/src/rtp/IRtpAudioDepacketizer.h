#pragma once
// Takes the audio out of one received RTP packet: as float samples, into an
// audio buffer, or one channel at a time. The result of every read is the
// number of samples per channel delivered; 0 when nothing could be.

#include <cstdint>

namespace media
{
class AudioBuffer;
}

namespace Network
{
class RtpTransportContext;

class IRtpAudioDepacketizer
{
public:
    virtual ~IRtpAudioDepacketizer() = default;

    virtual const RtpTransportContext& GetDescriptor() const = 0;
    virtual std::uint32_t GetNumChannels() const = 0;
    virtual std::uint64_t GetNumSamples() const = 0;
    // Up to `count` samples per channel from sample `start`, as 32-bit float,
    // interleaved or as planes of the returned length.
    virtual std::uint64_t ReadFloat(float* destination, bool planar, std::uint64_t count, std::uint64_t start) = 0;
    // Up to `count` samples per channel from sample `start` into
    // `destination` at `destinationOffset`, converted to its sample type.
    virtual std::uint64_t CopyTo(media::AudioBuffer& destination, std::uint64_t count, std::uint64_t start,
                                 std::uint64_t destinationOffset) = 0;
    // One channel as float into consecutive floats; a count of 0 reads to
    // the end.
    virtual std::uint64_t ReadChannelFloat(float* destination, std::uint32_t channel, std::uint64_t start,
                                           std::uint64_t count) = 0;
};
} // namespace Network
