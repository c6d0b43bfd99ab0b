#pragma once
// Sends compressed audio: cuts the input into encoder frames (32-bit float
// interleaved), encodes each and sends the encoded frame as one packet or,
// over UDP, as fragments when it exceeds one datagram.
//
// The codec mutex is held while input is cut and encoded and while Deinit
// or Init replaces the encoder and the partitioner, so a send on another
// thread never meets a codec being torn down. It is taken before the
// sending mutex.

#include <memory>
#include <mutex>

#include "buffers/AudioBufferHandle.h"
#include "senders/RtpAudioSenderBase.h"

namespace media
{
class IAudioStreamEncoderSync;
class AudioPartitionerPcm;
class AlignedMemoryBuffer;
class AudioFormat;
} // namespace media

namespace Network
{
class RtpAudioSenderCompressed final : public RtpAudioSenderBase
{
public:
    RtpAudioSenderCompressed(metrics::Registry& registry, const metrics::Labels& labels, const std::wstring& name,
                             INetManager* netManager);
    ~RtpAudioSenderCompressed() override;

    [[nodiscard]] ErrInfo Init(const RtpSenderInfo& info) override;
    void Deinit() override;

protected:
    std::unique_ptr<Packet> CreatePacket(std::size_t size) override;
    void SendChannelsImpl(const float* const* channels, std::uint64_t frames) override;
    void SendBufferImpl(const media::AudioBuffer& buffer) override;

private:
    [[nodiscard]] ErrInfo InitEncoder(const media::AudioFormat& format);
    // One partition: encode it (codec mutex held by the caller).
    void Encode(const media::AudioBuffer& frame);
    // One encoded frame: packets or fragments through SendPacket.
    void SendEncoded(const std::uint8_t* data, std::uint64_t bytes, std::int64_t samples);
    void ReleaseCodec();
    // The stream's payload type; at protocol version 5 and later a codec
    // without a type of its own takes the configured one.
    std::uint8_t PayloadType() const;

    std::mutex m_codecMutex;
    std::shared_ptr<media::IAudioStreamEncoderSync> m_encoder;
    std::shared_ptr<media::AlignedMemoryBuffer> m_output;
    std::unique_ptr<media::AudioPartitionerPcm> m_partitioner;
};
} // namespace Network
