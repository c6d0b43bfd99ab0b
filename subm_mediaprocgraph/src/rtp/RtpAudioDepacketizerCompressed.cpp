/*
 * Asks the shared decoder about the payload's channels and samples, checks the answers against the
 * stream's format and the caller's room, and only then decodes. CopyTo decodes straight into the
 * caller's buffer and can also conceal a lost frame. ReadFloat goes through a temporary buffer and
 * reads the requested range from it. A read reports failure as 0 samples.
 */
#include "rtp/RtpAudioDepacketizerCompressed.h"

#include <utility>

#include "buffers/AlignedMemoryBuffer.h"
#include "codecs/IAudioStreamDecoderSync.h"
#include "formats/AudioFormat.h"
#include "rtp/RtpTransportContext.h"

namespace Network
{
RtpAudioDepacketizerCompressed::RtpAudioDepacketizerCompressed(
    Packet* packet, const RtpTransportContext& descriptor, std::shared_ptr<media::IAudioStreamDecoderSync> decoder)
    : RtpAudioPacketView(packet, descriptor), m_decoder(std::move(decoder))
{
}

RtpAudioDepacketizerCompressed::~RtpAudioDepacketizerCompressed() = default;

const std::uint8_t* RtpAudioDepacketizerCompressed::PayloadData() const
{
    return ViewData();
}

std::uint64_t RtpAudioDepacketizerCompressed::PayloadSize() const
{
    return ViewBytes();
}

bool RtpAudioDepacketizerCompressed::IsOpus() const
{
    return m_descriptor.AudioFormat.GetCodecType() == media::CodecType::OPUS;
}

std::uint32_t RtpAudioDepacketizerCompressed::GetNumChannels() const
{
    if (!m_decoder)
        return 0;
    const std::int32_t channels = m_decoder->GetChannels(PayloadData(), PayloadSize());
    // A negative answer must not reach the cast: -1 would turn into 4294967295 channels.
    return channels > 0 ? static_cast<std::uint32_t>(channels) : 0;
}

std::uint64_t RtpAudioDepacketizerCompressed::GetNumSamples() const
{
    if (!m_decoder)
        return 0;
    const std::int64_t samples = m_decoder->GetSamplesCount(PayloadData(), PayloadSize()).Get();
    return samples > 0 ? static_cast<std::uint64_t>(samples) : 0;
}

std::uint64_t RtpAudioDepacketizerCompressed::CopyTo(media::AudioBuffer& destination, std::uint64_t count,
                                                     std::uint64_t /*start*/, std::uint64_t destinationOffset)
{
    if (!m_decoder)
        return 0;
    media::SampleCounter position(static_cast<std::int64_t>(destinationOffset));
    // No payload view means a header-only packet, which is how the renderers hand on a lost frame.
    // The checks on channels and length below do not apply to it.
    if (!IsValid() || !GetView())
    {
        // A lost frame: the decoder conceals one frame (Opus with its own
        // concealment, G.726 with silence); a decoder that cannot answers 0.
        const std::int64_t frame = m_decoder->GetSamplesCount(nullptr, 0).Get();
        // Concealment is all or nothing: a frame of 960 samples with room for 480 gives 0, and the
        // decoder is not asked to write.
        if (frame <= 0 || static_cast<std::uint64_t>(frame) > count)
            return 0;
        const std::int64_t decoded = m_decoder->Decode(nullptr, destination, position).Get();
        return decoded == frame ? static_cast<std::uint64_t>(decoded) : 0;
    }
    // Checked before decoding, since the destination is laid out by the caller and a payload with
    // another channel count would not match the stream.
    if (GetNumChannels() != m_descriptor.AudioFormat.GetNumChans())
        return 0;
    const std::uint64_t n = GetNumSamples();
    // The payload announces its own sample count (a compressed-PCM header
    // may claim up to 65535): it must fit the room the caller offers.
    if (n == 0 || n > count)
        return 0;
    // Fitting the room is not enough for Opus: with a configured frame of 480, a payload of 960 is
    // refused even when the caller offers 960.
    if (IsOpus() && m_decoder->GetFrameSize().Get() != static_cast<std::int64_t>(n))
        return 0;
    // The count is compared only after decoding, so on a result of 0 the destination may already
    // have been written to.
    const std::int64_t decoded = m_decoder->Decode(GetView()->GetMemory(), destination, position).Get();
    return decoded == static_cast<std::int64_t>(n) ? n : 0;
}

std::uint64_t RtpAudioDepacketizerCompressed::ReadFloat(float* destination, bool planar, std::uint64_t count,
                                                        std::uint64_t start)
{
    // Unlike CopyTo, a header-only packet gives nothing here; no concealed frame is produced.
    if (destination == nullptr || !IsValid() || !GetView() || !m_decoder)
        return 0;
    if (GetNumChannels() != m_descriptor.AudioFormat.GetNumChans())
        return 0;
    const std::uint64_t n = GetNumSamples();
    // The start must lie inside the frame: of 960 samples, 959 is the last usable start.
    if (n == 0 || start >= n)
        return 0;
    // The temporary buffer takes the stream's rate and channel count, and only the sample type is
    // fixed to float. It is made anew on each call, so reading one packet in pieces decodes the
    // whole payload once per piece.
    auto format = std::make_shared<media::AudioFormat>(media::CodecType::PCM32Float,
                                                       m_descriptor.AudioFormat.GetSampleFreq(),
                                                       m_descriptor.AudioFormat.GetNumChans());
    media::AudioBufferHandle decoded = media::AudioBufferHandle::Allocate(std::move(format), static_cast<std::int64_t>(n));
    if (!decoded)
        return 0;
    media::SampleCounter position(0);
    // A short or failed decode is dropped whole, so the caller's floats are not touched before the
    // full frame is there.
    if (m_decoder->Decode(GetView()->GetMemory(), *decoded, position).Get() != static_cast<std::int64_t>(n))
        return 0;
    return ReadFloatFrom(*decoded, destination, planar, count, start);
}

std::uint64_t RtpAudioDepacketizerCompressed::ReadChannelFloat(float* /*destination*/, std::uint32_t /*channel*/,
                                                               std::uint64_t /*start*/, std::uint64_t /*count*/)
{
    return 0;
}
} // namespace Network
