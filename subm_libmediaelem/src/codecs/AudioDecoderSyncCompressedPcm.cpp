/*
 * Turns one compressed-PCM packet into PCM samples in an output buffer. Inspect validates the
 * packet and yields its header, payload and frame count, and both GetSamplesCount and Decode rely
 * on it. Decode then picks a path: WriteFrames fills the output directly, or fills a float buffer
 * that the output copies from and converts. Init has to succeed before Decode produces anything.
 * The conversion buffer is kept between packets and replaced when the channel count or sample rate
 * changes.
 */
#include "codecs/AudioDecoderSyncCompressedPcm.h"

#include <optional>

#include "dsp/SampleConvert.h"
#include "dsp/SampleRules.h"
#include "formats/CodecParameters.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/CompressedPcmFrameHeader.h"
#include "formats/PcmSampleInfo.h"

namespace media
{
namespace
{
// A function-local static, so the pointer GetSupportedOutputTypes gives out stays valid after any
// decoder is destroyed.
const std::vector<CodecType>& OutputTypes()
{
    static const std::vector<CodecType> types = {CodecType::PCM32Float, CodecType::PCM16Fixed};
    return types;
}

// A packet whose header and length have been checked.
struct Packet
{
    CompressedPcmFrameHeader header;
    // Points into the caller's bytes, so it is usable only while they live; stays null for
    // silence.
    const uint8_t* payload = nullptr;
    PcmSampleInfo sampleInfo;
    // Samples per channel, not the total over all channels.
    uint64_t frames = 0;
};

// Reads and checks a packet: a known kind and sample format, a channel count,
// a mask that lies inside the packet and selects a channel, and a payload of
// whole frames (exactly four bytes for silence). Empty for anything else.
std::optional<Packet> Inspect(const uint8_t* data, uint64_t bytes)
{
    if (data == nullptr || bytes == 0)
        return std::nullopt;
    // The reader checks that the whole header, mask included, lies inside
    // the bytes it is given.
    std::optional<CompressedPcmFrameHeader> header = CompressedPcmFrameHeader::Read(data, bytes);
    if (!header)
        return std::nullopt;
    Packet packet;
    packet.header = *header;
    packet.sampleInfo = GetPcmSampleInfo(header->GetPcmCodecType());
    const uint64_t width = packet.sampleInfo.BytesPerSample;
    const uint64_t channels = header->GetChannels();
    // Both values are factors of the divisors below, so a zero would mean a division by zero.
    if (width == 0 || channels == 0)
        return std::nullopt;
    switch (header->GetKind())
    {
    case CompressedPcmFrameHeader::kKindFull:
    {
        // At least one payload byte is required, which also keeps the unsigned subtraction below
        // from wrapping.
        if (bytes < CompressedPcmFrameHeader::kFullHeaderSize + 1)
            return std::nullopt;
        const uint64_t payload = bytes - CompressedPcmFrameHeader::kFullHeaderSize;
        // A frame is one sample of each channel. With 2 channels of 2 bytes a frame takes 4 bytes:
        // a payload of 1920 bytes gives 480 frames, while 1922 bytes is rejected.
        if (payload % (channels * width) != 0)
            return std::nullopt;
        packet.payload = data + CompressedPcmFrameHeader::kFullHeaderSize;
        packet.frames = payload / (channels * width);
        return packet;
    }
    case CompressedPcmFrameHeader::kKindMasked:
    {
        const uint64_t headerSize = header->GetMaskedHeaderSize();
        // Only the channels set in the mask have samples in the payload, so this count replaces
        // the channel count in the frame size. With 2 of 6 channels set and 2-byte samples, a
        // frame takes 4 bytes and 960 bytes hold 240 frames. An empty mask would make the divisor
        // zero.
        const uint64_t present = header->GetChannelMask().count();
        if (present == 0 || bytes <= headerSize)
            return std::nullopt;
        const uint64_t payload = bytes - headerSize;
        if (payload % (present * width) != 0)
            return std::nullopt;
        packet.payload = data + headerSize;
        packet.frames = payload / (present * width);
        return packet;
    }
    case CompressedPcmFrameHeader::kKindSilence:
        if (bytes != CompressedPcmFrameHeader::kSilenceHeaderSize)
            return std::nullopt;
        // The length comes from the header because there is no payload to measure. It may be 0,
        // whereas the other two kinds hold at least one frame once they pass their checks.
        packet.frames = header->GetSilenceSamples();
        return packet;
    default:
        return std::nullopt;
    }
}

// Output types written without the conversion buffer: interleaved,
// least significant byte first, of a width the sample kernels know.
bool IsDirectOutput(const PcmSampleInfo& info)
{
    // WriteFrames produces only this layout; Decode sends every other output through the
    // conversion buffer.
    return !info.IsPlanar && !info.IsMsbFirst &&
           dsp::GetSampleType(static_cast<int>(info.Bits), info.IsFloat) != dsp::SampleType::Unsupported;
}
} // namespace

AudioDecoderSyncCompressedPcm::AudioDecoderSyncCompressedPcm() = default;
AudioDecoderSyncCompressedPcm::~AudioDecoderSyncCompressedPcm() = default;

bool AudioDecoderSyncCompressedPcm::Init(const AudioFormat& format)
{
    if (!format.IsValid() || format.GetCodecType() != CodecType::CompressedPCM)
        return false;
    m_format = format;
    const std::shared_ptr<CodecParameters> parameters = format.GetCodecParameters();
    CompressedPcmAudioCodecParameters* pars = parameters ? parameters->AsCompressedPcm() : nullptr;
    if (pars == nullptr || !pars->IsValid(format))
        return false;
    auto state = std::make_unique<State>();
    state->sampleRate = static_cast<int32_t>(format.GetSampleFreq());
    // Unsigned 32-bit arithmetic, as the encoder computes it.
    state->frameLength = static_cast<int64_t>(format.GetSampleFreq() * pars->FrameLengthMs / 1000u);
    // Stored only after the checks have passed. Until a first successful Init the pointer is null,
    // and GetChannels, GetFrameSize and Decode give 0.
    m_state = std::move(state);
    return true;
}

void AudioDecoderSyncCompressedPcm::Reset()
{
    // The next Decode that needs the buffer finds the handle empty and allocates a new one.
    m_conversionBuffer.Reset();
}

const std::vector<CodecType>* AudioDecoderSyncCompressedPcm::GetSupportedOutputTypes() const
{
    return &OutputTypes();
}

SampleCounter AudioDecoderSyncCompressedPcm::GetSamplesCount(const uint8_t* data, uint64_t bytes) const
{
    // Needs no Init: the count follows from the packet alone.
    const std::optional<Packet> packet = Inspect(data, bytes);
    return packet ? static_cast<int64_t>(packet->frames) : 0;
}

int32_t AudioDecoderSyncCompressedPcm::GetChannels(const uint8_t* data, uint64_t bytes) const
{
    // Looks at the first two bytes only and does not call Inspect, so a packet that Decode rejects
    // can still report a channel count here. The kind sits in the low two bits of byte 0.
    if (m_state == nullptr || data == nullptr || bytes < 2 || (data[0] & 0x03u) == CompressedPcmFrameHeader::kKindNone)
        return 0;
    return data[1];
}

SampleCounter AudioDecoderSyncCompressedPcm::GetFrameSize() const
{
    // Comes from the format, not from a packet: 48000 Hz with 20 ms frames gives 48000 * 20 / 1000
    // = 960 samples per channel. The division drops any fraction.
    return m_state ? m_state->frameLength : SampleCounter(0);
}

bool AudioDecoderSyncCompressedPcm::PrepareOutput(const std::shared_ptr<AlignedMemoryBuffer>& packet,
                                                  AudioBuffer& output, SampleCounter& /*position*/)
{
    return packet != nullptr && output.IsValid() && output.IsPcm() && m_state != nullptr;
}

SampleCounter AudioDecoderSyncCompressedPcm::Decode(const std::shared_ptr<AlignedMemoryBuffer>& packet,
                                                    AudioBuffer& output, SampleCounter& position)
{
    if (!PrepareOutput(packet, output, position))
        return 0;
    const uint8_t* data = packet->GetData();
    const uint64_t size = packet->GetSize();
    // PrepareOutput is virtual and receives the output and position by mutable reference, so their
    // state is checked again after it. A negative position would turn into a huge offset in the
    // unsigned cast below.
    if (size <= 1 || position.Get() < 0 || !output.IsValid() || !output.IsPcm())
        return 0;
    const std::optional<Packet> parsed = Inspect(data, size);
    if (!parsed || parsed->frames == 0)
        return 0;
    const uint32_t outChannels = output.GetNumChans();
    // The samples of a full or masked packet are laid out for its own
    // channel count: another count would misplace them in the output.
    if (parsed->header.GetKind() != CompressedPcmFrameHeader::kKindSilence &&
        parsed->header.GetChannels() != outChannels)
        return 0;

    const uint64_t frames = parsed->frames;
    const auto start = static_cast<uint64_t>(position.Get());
    const PcmSampleInfo& outInfo = GetPcmSampleInfo(output.GetCodecType());
    if (IsDirectOutput(outInfo))
    {
        uint64_t length = 0;
        uint8_t* region = output.GetWritableRegion(start, frames, length);
        if (region == nullptr || length == 0 ||
            !WriteFrames(region, static_cast<int>(outInfo.Bits), outInfo.IsFloat, outChannels, parsed->header,
                         parsed->payload, frames))
            return 0;
    }
    else
    {
        // Planar and byte-swapped outputs: decode as PCM32Float, then let the
        // buffer convert the layout.
        if (!m_conversionBuffer || m_conversionBuffer->GetNumChans() != outChannels ||
            m_conversionBuffer->GetSampleFreq() != output.GetSampleFreq())
        {
            auto floatFormat =
                std::make_shared<AudioFormat>(CodecType::PCM32Float, output.GetSampleFreq(), outChannels);
            m_conversionBuffer = AudioBufferHandle::Allocate(std::move(floatFormat), static_cast<int64_t>(frames));
            if (!m_conversionBuffer)
                return 0;
        }
        // A reused buffer still has the length of an earlier packet, so it is resized for this
        // one.
        if (!m_conversionBuffer->Resize(static_cast<int64_t>(frames), false))
            return 0;
        uint64_t length = 0;
        uint8_t* region = m_conversionBuffer->GetWritableRegion(0, frames, length);
        if (region == nullptr || length == 0 ||
            !WriteFrames(region, 32, true, outChannels, parsed->header, parsed->payload, frames))
            return 0;
        const auto count = static_cast<int64_t>(frames);
        // A copy of fewer samples than were decoded counts as failure.
        if (output.CopySamplesFrom(*m_conversionBuffer, position, 0, count).Get() != count)
            return 0;
    }
    const SampleCounter result = static_cast<int64_t>(frames);
    // Sets the end of the output just after the new samples, whether it was shorter or longer
    // before: position 480 plus 960 frames gives a length of 1440. The position itself is not
    // advanced here.
    output.Resize(position + result, false);
    return result;
}

// Relies on its caller for the bounds: `dst` must have room for frames * outChannels samples of
// the output type, and `payload` must hold the frames Inspect counted. For a full packet the
// channel counts must already agree, since outChannels also sets how many samples are read per
// frame.
bool AudioDecoderSyncCompressedPcm::WriteFrames(uint8_t* dst, int dstBits, bool dstFloat, uint32_t outChannels,
                                                const CompressedPcmFrameHeader& header, const uint8_t* payload,
                                                uint64_t frames)
{
    const std::size_t dstWidth = dsp::BytesPerSample(dstBits, dstFloat);
    if (dstWidth == 0)
        return false;
    const auto srcBits = static_cast<int>(GetPcmSampleInfo(header.GetPcmCodecType()).Bits);
    const bool srcFloat = GetPcmSampleInfo(header.GetPcmCodecType()).IsFloat;
    switch (header.GetKind())
    {
    case CompressedPcmFrameHeader::kKindFull:
        return dsp::ConvertSamples(dst, dstBits, dstFloat, payload, srcBits, srcFloat, frames, outChannels);
    case CompressedPcmFrameHeader::kKindMasked:
    {
        const CompressedPcmFrameHeader::ChannelMask& mask = header.GetChannelMask();
        // Starts with every channel absent, so an output channel beyond the mask's size is written
        // as zeros. The vector is a member, which lets its storage be reused from packet to
        // packet.
        m_present.assign(outChannels, 0);
        for (uint32_t j = 0; j < outChannels && j < mask.size(); ++j)
            m_present[j] = mask.test(j) ? 1 : 0;
        // The lambda receives the output and source sample types as D and S, so the type choice is
        // made outside the sample loop.
        const dsp::PairDispatch dispatched =
            dsp::DispatchSamplePair(dstBits, dstFloat, srcBits, srcFloat,
                                    [&](auto d, auto s)
                                    {
                                        using D = decltype(d);
                                        using S = decltype(s);
                                        uint8_t* out = dst;
                                        const uint8_t* in = payload;
                                        for (uint64_t f = 0; f < frames; ++f)
                                        {
                                            for (uint32_t j = 0; j < outChannels; ++j)
                                            {
                                                // The input advances only for channels the packet
                                                // carries, the output for every channel. With 3
                                                // channels, 0 and 2 present, 16-bit source and float
                                                // output, each frame reads 4 bytes and writes 12,
                                                // the middle 4 being zero.
                                                if (m_present[j] != 0)
                                                {
                                                    D::Store(out, dsp::ConvertSample<D, S>(S::Load(in)));
                                                    in += S::kBytes;
                                                }
                                                else
                                                {
                                                    dsp::ZeroBytes(out, 1, D::kBytes);
                                                }
                                                out += D::kBytes;
                                            }
                                        }
                                    });
        // A pair of sample types the dispatcher does not run is reported as failure, and Decode
        // then returns 0.
        return dispatched == dsp::PairDispatch::Done;
    }
    case CompressedPcmFrameHeader::kKindSilence:
        // Uses the output's channel count, not the header's, because Decode lets silence through
        // when the two differ. The payload is null here and is not read.
        dsp::ZeroBytes(dst, frames * outChannels, dstWidth);
        return true;
    default:
        return false;
    }
}
} // namespace media
