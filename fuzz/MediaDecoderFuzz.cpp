// Fuzzes the three packet decoders of the RTP audio path with arbitrary
// packets. The first input byte chooses the decoder and its stream set-up
// (Opus mono/stereo/6-channel, compressed PCM with 1, 2 or 9 channels, G.726
// at each rate and packing) and the output's sample type; the rest is a
// sequence of packets, each a 16-bit little-endian length followed by that
// many bytes (the last one takes what is left). A zero-length packet asks an
// Opus decoder to conceal a loss. Every packet is asked for its channel and
// sample counts and then decoded, as a receiver does, into an output of two
// packets' length that is written over from its start again. Anything but
// a result (a crash, an exception, a sanitizer report, a hang) is a fault.
//
// First bytes whose low four bits are all set (15, 31, ...) take the
// media-file path instead: the packets become coded MP2 or MP3 buffers
// (bit 4 of the first byte; bits 5 and 6 pick the frequency, bit 7 one or
// two channels) pulled through the decoder element into a conversion chain
// whose target the second byte picks (down-mix and resampling, a planar
// type, an up-mix, a re-encoding). The chain is pulled until it ends.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <utility>

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBufferHandle.h"
#include "buffers/IMediaSource.h"
#include "buffers/MediaBuffer.h"
#include "codecs/AudioStreamCodecFactory.h"
#include "codecs/IAudioStreamDecoderSync.h"
#include "formats/AudioFormat.h"
#include "formats/LibraryInitTerm.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/G726CodecParameters.h"
#include "formats/G726Names.h"
#include "formats/MediaStreamDesc.h"
#include "formats/OpusCodecParameters.h"
#include "processors/ConversionChainBuilder.h"

namespace
{
// The media library's static tables stay built for the whole run, as in a
// program that uses the library: without a holder they would be built and
// freed again for every input.
const media::impl::LibraryInitTerm s_library;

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
// Plays its coded buffers, then the end (empty media buffers) for ever.
class CodedSource : public media::IMediaSource
{
public:
    void Add(media::MediaBuffer buffer) { m_buffers.push_back(std::move(buffer)); }
    media::MediaBuffer GetNextBuffer() override
    {
        if (m_buffers.empty())
            return {};
        media::MediaBuffer next = std::move(m_buffers.front());
        m_buffers.pop_front();
        return next;
    }
    media::CodecType SetOutputAudioCodecType(media::CodecType, std::shared_ptr<media::MediaStreamDesc>) override
    {
        return media::CodecType::Undefined;
    }
    media::CodecType SetOutputVideoCodecType(media::CodecType, std::shared_ptr<media::MediaStreamDesc>) override
    {
        return media::CodecType::Undefined;
    }
    media::SampleCounter SetBufferLength(media::SampleCounter, std::shared_ptr<media::MediaStreamDesc>) override
    {
        return 0;
    }

private:
    std::deque<media::MediaBuffer> m_buffers;
};

bool IsChainChoice(uint8_t choice) { return (choice & 0x0F) == 0x0F; }

std::shared_ptr<media::AudioFormat> ChainTarget(uint8_t choice, const media::AudioFormat& source)
{
    switch (choice % 5)
    {
    case 0:
        return std::make_shared<media::AudioFormat>(media::CodecType::PCM16Fixed, 16000, 1);
    case 1:
        return std::make_shared<media::AudioFormat>(media::CodecType::PCM32FloatP, source.GetSampleFreq(),
                                                    source.GetNumChans());
    case 2:
        return std::make_shared<media::AudioFormat>(media::CodecType::PCM24Fixed, 48000, 6);
    case 3:
        return std::make_shared<media::AudioFormat>(media::CodecType::MP2, 48000, 2);
    default:
        return std::make_shared<media::AudioFormat>(media::CodecType::PCM16Fixed, source.GetSampleFreq(),
                                                    source.GetNumChans());
    }
}

// Cuts the input into packets: a 16-bit little-endian length and that many
// bytes (the last one takes what is left).
template <class F>
void ForEachPacket(const uint8_t* data, size_t size, size_t at, F&& f)
{
    while (at < size)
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
        if (!f(data + at, length))
            return;
        at += length;
    }
}

void FuzzChain(const uint8_t* data, size_t size)
{
    if (size < 2)
        return;
    const uint8_t choice = data[0];
    static const uint32_t rates[] = {44100, 48000, 22050, 16000};
    auto format = std::make_shared<media::AudioFormat>(
        (choice & 0x10) != 0 ? media::CodecType::MP2 : media::CodecType::MP3, rates[(choice >> 5) % 4],
        (choice & 0x80) != 0 ? 2u : 1u);
    std::shared_ptr<media::MediaStreamDesc> stream;
    media::MakeStreamDesc(stream, L"fuzz");
    auto source = std::make_shared<CodedSource>();
    int64_t position = 0;
    ForEachPacket(data, size, 2, [&](const uint8_t* bytes, size_t length) {
        auto coded = media::AudioBufferHandle::AllocateBytes(format, length);
        if (!coded)
            return false;
        for (size_t i = 0; i < length; ++i)
            coded->GetData()[i] = bytes[i];
        coded->SetPosition(position);
        position += 1152;
        source->Add(media::MediaBuffer(coded, {}, stream));
        return true;
    });
    auto [chain, ok] = media::BuildAudioConversionChain(format, ChainTarget(data[1], *format), stream, source);
    if (!ok)
        return;
    // Far more pulls than the input can fill: only an element that never
    // lets the stream end reaches the bound.
    for (int pulls = 0; pulls < 100000; ++pulls)
        if (chain->GetNextBuffer().IsEmpty())
            return;
    __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    if (IsChainChoice(data[0]))
    {
        FuzzChain(data, size);
        return 0;
    }
    const uint8_t choice = data[0];
    const media::AudioFormat format = StreamFormat(choice);
    auto decoder = media::CreateAudioStreamDecoderSync(format.GetCodecType());
    if (!decoder || !decoder->Init(format))
        return 0;

    // The output has room for a window of frames and the largest packet
    // behind it from the start, and past the window it is written from its
    // start again: an output grown by each packet is copied whole every time
    // (its memory grows to the exact size asked for), and the copying, not
    // the decoders, would take the fuzzer's time.
    //
    // It is kept for the run, one per stream set-up and sample type, as a
    // receiver keeps its output: up to half a megabyte made per input came
    // from the sanitizer's large-block allocator as fresh pages every time
    // (about a fifth of the target's time went into faulting them in).
    constexpr int64_t kLargestPacket = 5760; // 120 ms of Opus at 48 kHz
    constexpr int64_t kWindow = kLargestPacket;
    static media::AudioBufferHandle s_outputs[32];
    media::AudioBufferHandle& output = s_outputs[(choice >> 6) % 4 * 8 + choice % 8];
    const media::AudioFormat wanted(OutputType(choice), format.GetSampleFreq(), format.GetNumChans());
    if (!output || !output->GetFormat() || !(*output->GetFormat() == wanted))
        output = media::AudioBufferHandle::Allocate(std::make_shared<media::AudioFormat>(wanted),
                                                    kWindow + kLargestPacket);
    if (!output || !output->Resize(0, false))
        return 0;
    media::SampleCounter position = 0;
    ForEachPacket(data, size, 1, [&](const uint8_t* packetData, size_t length) {
        auto packet = std::make_shared<media::AlignedMemoryBuffer>();
        if (length > 0)
            packet->PutDataToBuffer(0, packetData, length);
        const uint8_t* bytes = length > 0 ? static_cast<const uint8_t*>(packet->GetData()) : nullptr;
        (void)decoder->GetChannels(bytes, length);
        (void)decoder->GetSamplesCount(bytes, length);
        const media::SampleCounter decoded = decoder->Decode(length > 0 ? packet : nullptr, *output, position);
        if (decoded > 0)
            position += decoded;
        if (position >= kWindow)
            position = 0;
        return true;
    });
    return 0;
}
