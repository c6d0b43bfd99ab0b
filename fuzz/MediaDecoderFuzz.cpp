// Fuzzes the three packet decoders of the RTP audio path with arbitrary
// packets. The first input byte chooses the decoder and its stream set-up
// (Opus mono/stereo/6-channel, compressed PCM with 1, 2 or 9 channels, G.726
// at each rate and packing) and the output's sample type; the rest is a
// sequence of packets, each a 16-bit little-endian length followed by that
// many bytes (the last one takes what is left). A zero-length packet asks an
// Opus decoder to conceal a loss. Every packet is asked for its channel and
// sample counts and then decoded, as a receiver does, into an output that
// keeps growing. Anything but a result (a crash, an exception, a sanitizer
// report, a hang) is a fault.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "codecs/AudioStreamCodecFactory.h"
#include "codecs/IAudioStreamDecoderSync.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/G726CodecParameters.h"
#include "formats/G726Names.h"
#include "formats/OpusCodecParameters.h"

namespace
{
media::AudioFormat OpusFormat(uint32_t channels)
{
    auto params = std::make_shared<media::OpusAudioCodecParameters>();
    params->FrameSize = media::kOpusFrameSize20ms;
    if (channels > 2)
    {
        params->Streams = 4;
        params->CoupledStreams = 2;
        params->ChannelMapping = {0, 1, 2, 3, 4, 5};
    }
    return media::AudioFormat(media::CodecType::OPUS, 48000, channels, params);
}

media::AudioFormat CompressedPcmFormat(uint32_t channels)
{
    auto params = std::make_shared<media::CompressedPcmAudioCodecParameters>();
    params->FrameLengthMs = 20;
    params->MaxEncodedLength = 1472;
    return media::AudioFormat(media::CodecType::CompressedPCM, 48000, channels, params);
}

media::AudioFormat G726Format(uint32_t rate, int32_t packing)
{
    auto params = std::make_shared<media::G726AudioCodecParameters>();
    params->Bitrate = rate;
    params->Packing = packing;
    params->FrameSizeSamples = 160;
    return media::AudioFormat(media::CodecType::G726, 8000, 1, params);
}

media::AudioFormat StreamFormat(uint8_t choice)
{
    switch (choice % 8)
    {
    case 0:
        return OpusFormat(1);
    case 1:
        return OpusFormat(2);
    case 2:
        return OpusFormat(6);
    case 3:
        return CompressedPcmFormat(1);
    case 4:
        return CompressedPcmFormat(2);
    case 5:
        return CompressedPcmFormat(9);
    default:
        return G726Format(media::kG726Bitrate16k + (choice >> 3) % 4,
                          static_cast<int32_t>((choice >> 5) % 3));
    }
}

media::CodecType OutputType(uint8_t choice)
{
    static const media::CodecType types[] = {media::CodecType::PCM32Float, media::CodecType::PCM16Fixed,
                                             media::CodecType::PCM24Fixed, media::CodecType::PCM64Float};
    return types[(choice >> 6) % 4];
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const uint8_t choice = data[0];
    const media::AudioFormat format = StreamFormat(choice);
    auto decoder = media::CreateAudioStreamDecoderSync(format.GetCodecType());
    if (!decoder || !decoder->Init(format))
        return 0;

    auto output = media::AudioBufferHandle::Allocate(
        std::make_shared<media::AudioFormat>(OutputType(choice), format.GetSampleFreq(), format.GetNumChans()),
        0);
    media::SampleCounter position = 0;
    size_t at = 1;
    while (at < size && position < 48000 * 10)
    {
        size_t length = size - at;
        if (length >= 2)
        {
            const size_t announced = data[at] | static_cast<size_t>(data[at + 1]) << 8;
            at += 2;
            length = announced < size - at ? announced : size - at;
        }
        else
        {
            at = size;
            length = 0;
        }
        auto packet = std::make_shared<media::AlignedMemoryBuffer>();
        if (length > 0)
            packet->PutDataToBuffer(0, data + at, length);
        at += length;

        const uint8_t* bytes = length > 0 ? static_cast<const uint8_t*>(packet->GetData()) : nullptr;
        (void)decoder->GetChannels(bytes, length);
        (void)decoder->GetSamplesCount(bytes, length);
        const media::SampleCounter decoded = decoder->Decode(length > 0 ? packet : nullptr, *output, position);
        if (decoded > 0)
            position += decoded;
    }
    return 0;
}
