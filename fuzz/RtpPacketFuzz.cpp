// Fuzzes what a received RTP datagram meets on the receiving side: the packet
// view over its payload, the PCM depacketizer (float reads, buffer copies and
// the direct channel read), the compressed depacketizer with the real Opus,
// compressed-PCM and G.726 decoders, and the fixed-layout sample reader.
//
// Input: byte 0 chooses the stream (PCM types and channel counts at each
// payload protocol version, Opus, compressed PCM, G.726), byte 1 a sample
// count and byte 2 a start sample for the reads; the rest is one datagram,
// copied into a packet of exactly its size, so any read past its end shows
// under AddressSanitizer. The destinations are sized exactly for what each
// call may write.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "buffers/AudioBufferHandle.h"
#include "codecs/AudioStreamCodecFactory.h"
#include "codecs/IAudioStreamDecoderSync.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/G726CodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "net/Packet.h"
#include "rtp/RtpAudioDepacketizerCompressed.h"
#include "rtp/RtpAudioDepacketizerPcm.h"
#include "rtp/RtpPcmPayload.h"
#include "rtp/RtpTransportContext.h"

namespace
{
using media::AudioFormat;
using media::CodecType;

AudioFormat CompressedFormat(uint8_t choice)
{
    switch (choice % 4)
    {
    case 0:
    {
        auto params = std::make_shared<media::OpusAudioCodecParameters>();
        params->FrameSize = media::kOpusFrameSize10ms;
        return AudioFormat(CodecType::OPUS, 48000, 1 + (choice >> 2) % 2, params);
    }
    case 1:
    case 2:
    {
        auto params = std::make_shared<media::CompressedPcmAudioCodecParameters>();
        params->FrameLengthMs = 1 + (choice >> 2) % 10;
        const uint32_t channels[] = {1, 2, 9, 32};
        return AudioFormat(CodecType::CompressedPCM, 48000, channels[(choice >> 4) % 4], params);
    }
    default:
    {
        auto params = std::make_shared<media::G726AudioCodecParameters>();
        params->FrameSizeSamples = 160;
        return AudioFormat(CodecType::G726, 8000, 1, params);
    }
    }
}

Network::RtpTransportContext Stream(uint8_t choice)
{
    Network::RtpTransportContext context;
    if (choice & 0x80)
    {
        context.AudioFormat = CompressedFormat(choice & 0x7F);
        context.PayloadProtocolVersion = 5;
        return context;
    }
    // Every PCM type 1 to 22 with 1, 2, 3 or 17 channels, protocol 1 or 5.
    const uint32_t channels[] = {1, 2, 3, 17};
    context.AudioFormat = AudioFormat(static_cast<CodecType>(1 + choice % 22), 48000, channels[(choice >> 5) % 4]);
    context.PayloadProtocolVersion = (choice & 0x10) ? 1 : 5;
    return context;
}

void FuzzPcm(Network::Packet& packet, const Network::RtpTransportContext& context, uint64_t count, uint64_t start)
{
    Network::RtpAudioDepacketizerPcm depacketizer(&packet, context);
    const uint32_t channels = context.AudioFormat.GetNumChans();
    (void)depacketizer.IsValid();
    (void)depacketizer.GetNumChannels();
    (void)depacketizer.GetNumSamples();

    std::vector<float> floats(count * channels);
    (void)depacketizer.ReadFloat(floats.data(), false, count, start);
    (void)depacketizer.ReadFloat(floats.data(), true, count, start);
    // A count of 0 asks for every frame after `start`: room for as many
    // frames as the datagram could hold.
    const uint64_t all = count != 0 ? count : packet.GetSize() + 1;
    std::vector<float> channel(all);
    for (uint32_t c = 0; c <= channels; ++c)
        (void)depacketizer.ReadChannelFloat(channel.data(), c, start, count);
    auto copy = media::AudioBufferHandle::Allocate(std::make_shared<AudioFormat>(CodecType::PCM32Float, 48000, channels),
                                                   static_cast<int64_t>(count));
    if (copy)
        (void)depacketizer.CopyTo(*copy, count, start, 0);

    // The same bytes as a fixed-layout packet of whatever type they name.
    std::vector<float> fixed(all);
    for (uint32_t c = 0; c < 3; ++c)
        (void)Network::ReadRtpPcmSamples(packet, fixed.data(), c, 1, start, count);
    (void)Network::GetRtpPcmFrameCount(packet);
}

void FuzzCompressed(Network::Packet& packet, const Network::RtpTransportContext& context, uint64_t count,
                    uint64_t start)
{
    auto decoder = media::CreateAudioStreamDecoderSync(context.AudioFormat.GetCodecType());
    if (!decoder || !decoder->Init(context.AudioFormat))
        return;
    const uint32_t channels = context.AudioFormat.GetNumChans();
    Network::RtpAudioDepacketizerCompressed depacketizer(&packet, context, decoder);
    (void)depacketizer.GetNumChannels();
    (void)depacketizer.GetNumSamples();
    const std::optional<uint32_t> frame = context.GetFrameSamples();
    const uint64_t room = frame ? *frame : 160;
    // A destination of one configured frame that cannot grow.
    std::vector<float> memory(room * channels);
    auto destination = media::AudioBufferHandle::WrapExternalFloat32(
        std::make_shared<AudioFormat>(CodecType::PCM32Float, context.AudioFormat.GetSampleFreq(), channels),
        memory.data(), static_cast<int64_t>(room), static_cast<int64_t>(room));
    if (destination)
        (void)depacketizer.CopyTo(*destination, room, 0, 0);
    std::vector<float> floats(count * channels);
    (void)depacketizer.ReadFloat(floats.data(), (start & 1) != 0, count, start);
    float one = 0;
    (void)depacketizer.ReadChannelFloat(&one, 0, 0, 1);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3)
        return 0;
    const Network::RtpTransportContext context = Stream(data[0]);
    const uint64_t count = data[1];
    const uint64_t start = data[2];
    const size_t length = size - 3;

    // Exactly the datagram's bytes: a Packet reserves only what it is asked.
    Network::Packet packet(length);
    packet.Append(data + 3, length);
    if (media::IsPcmAudioFormat(context.AudioFormat))
        FuzzPcm(packet, context, count, start);
    else
        FuzzCompressed(packet, context, count, start);
    return 0;
}
