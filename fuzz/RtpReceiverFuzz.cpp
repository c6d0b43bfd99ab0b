// Fuzzes the receiving path of a client's RTP audio from raw datagrams on:
// the receiver's payload-type check, the reorder queue, the packet renderers
// (fragment reassembly and concealment, compressed-PCM gap fillers), the
// real Opus, compressed-PCM and G.726 decoders and the stretch buffers
// (soxr resampling on the pull or push side, bypass, per channel), with
// pulls in between as the playback side makes them.
//
// Input: byte 0 chooses the stream and the stretch buffer, byte 1 how often
// to pull; the rest is a run of datagrams, each a 2-byte length followed by
// its bytes (cut at the end of the input). Bit 7 of a length asks for the
// stream's own payload type and version, so the fuzzer gets past the
// acceptance check often.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/G726CodecParameters.h"
#include "formats/OpusCodecParameters.h"
#include "metrics/Registry.h"
#include "net/Packet.h"
#include "receiver/RtpStretchReceiver.h"
#include "rtp/RtpPayloadTypes.h"

namespace
{
using media::AudioFormat;
using media::CodecType;

AudioFormat StreamFormat(std::uint8_t choice)
{
    switch (choice % 5)
    {
    case 0:
        return AudioFormat(CodecType::OPUS, 48000, 1 + choice / 5 % 2, std::make_shared<media::OpusAudioCodecParameters>());
    case 1:
    {
        auto params = std::make_shared<media::CompressedPcmAudioCodecParameters>();
        params->FrameLengthMs = 10;
        return AudioFormat(CodecType::CompressedPCM, 48000, 1 + choice / 5 % 2, params);
    }
    case 2:
        return AudioFormat(CodecType::G726, 8000, 1, std::make_shared<media::G726AudioCodecParameters>());
    case 3:
        return AudioFormat(CodecType::PCM16Fixed, 48000, 1 + choice / 5 % 2);
    default:
        return AudioFormat(CodecType::PCM24Fixed, 16000, 1);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t choice = data[0];
    const std::uint8_t pullEvery = static_cast<std::uint8_t>(data[1] % 8 + 1);
    metrics::Registry registry;
    auto receiver = std::make_shared<Network::RtpStretchReceiver>(registry, metrics::Labels{}, L"Fuzz", nullptr);
    Network::RtpStretchReceiverParams params;
    params.AudioFormat = StreamFormat(choice);
    params.FrameLengthMs = 10;
    params.RecvDelay = 20;
    params.RecvDelayMax = 60;
    params.UseTcp = true; // no sockets: datagrams come in by hand
    params.queueSize = 2;
    params.ResamplerType = 7;
    const int buffer = choice / 10 % 4;
    params.stretchBufferKind = buffer == 0 ? 1 : buffer == 1 ? 1 : buffer == 2 ? 2 : 3;
    params.pullMode = buffer == 0;
    if (!receiver->Init(params).IsOk())
        return 0;
    const std::uint8_t ownType =
        Network::GetRtpPayloadType(params.AudioFormat, params.PayloadProtocolVersion);

    auto pcm = std::make_shared<AudioFormat>(CodecType::PCM32Float, params.AudioFormat.GetSampleFreq(),
                                             params.AudioFormat.GetNumChans());
    media::AudioBufferHandle out = media::AudioBufferHandle::Allocate(pcm, params.AudioFormat.GetSampleFreq() / 100);
    std::size_t pos = 2;
    int count = 0;
    while (pos + 2 <= size)
    {
        const bool ownStream = (data[pos] & 0x80) != 0;
        std::size_t length = (static_cast<std::size_t>(data[pos] & 0x7F) << 8) | data[pos + 1];
        pos += 2;
        if (length > size - pos)
            length = size - pos;
        auto packet = Network::Packet::Create(length);
        packet->Append(data + pos, length);
        pos += length;
        if (ownStream && length >= 2)
        {
            packet->GetData()[0] = static_cast<std::uint8_t>((packet->GetData()[0] & 0x3F) | 0x80);
            packet->GetData()[1] = static_cast<std::uint8_t>((packet->GetData()[1] & 0x80) | ownType);
        }
        receiver->HandlePacket(count % 2, std::move(packet));
        if (++count % pullEvery == 0 && out)
            receiver->PullAudio(*out);
    }
    return 0;
}
