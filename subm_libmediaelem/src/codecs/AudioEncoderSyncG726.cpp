#include "codecs/AudioEncoderSyncG726.h"

#include <algorithm>
#include <cstdint>
#include <limits>

// spandsp's G.726 and G.711 headers rely on these being included first.
#include <spandsp/telephony.h>

#include <spandsp/bit_operations.h>
#include <spandsp/g711.h>
#include <spandsp/g726.h>
// telephony.h turns lrint/lrintf into truncating macros for C++; keep the
// standard functions for everything included after this point.
#undef lrint
#undef lrintf

#include "codecs/G726Stream.h"
#include "formats/AudioFormat.h"
#include "formats/CodecParameters.h"
#include "formats/G726CodecParameters.h"
#include "formats/G726Names.h"

namespace g726
{
namespace
{
// Our settings number the PCM-side laws 1 linear, 2 µ-law, 3 A-law (0 is
// undefined); spandsp numbers them 0 linear, 1 µ-law, 2 A-law.
int32_t ToCoreEncoding(int32_t encoding)
{
    switch (encoding)
    {
    case media::kG726EncodingUlaw:
        return G726_ENCODING_ULAW;
    case media::kG726EncodingAlaw:
        return G726_ENCODING_ALAW;
    default:
        return G726_ENCODING_LINEAR;
    }
}

// The packings share spandsp's numbering (0 none, 1 left, 2 right); any
// other value goes to the core as it is, which packs it like "right".
int32_t ToCorePacking(int32_t packing)
{
    static_assert(media::kG726PackingNone == G726_PACKING_NONE && media::kG726PackingLeft == G726_PACKING_LEFT &&
                  media::kG726PackingRight == G726_PACKING_RIGHT);
    return packing;
}
} // namespace

CodecImplG7XX::~CodecImplG7XX()
{
    // Not virtual dispatch from a destructor: free the state directly.
    if (m_core != nullptr)
        g726_free(m_core);
}

void CodecImplG7XX::Release()
{
    if (m_core != nullptr)
        g726_free(m_core);
    m_core = nullptr;
    m_bitsPerSample = 0;
}

bool CodecImplG7XX::Init(const media::G726AudioCodecParametersData& parameters)
{
    const uint32_t bitsPerSecond = parameters.GetBitsPerSecond();
    if (bitsPerSecond == 0 || !parameters.IsFrameSizeValid(parameters.FrameSizeSamples))
        return false;
    m_frameSamples = parameters.FrameSizeSamples;
    m_coreEncoding = ToCoreEncoding(parameters.Encoding);
    m_corePacking = ToCorePacking(parameters.Packing);
    g726_state_t* core = g726_init(nullptr, static_cast<int>(bitsPerSecond), m_coreEncoding, m_corePacking);
    Release();
    m_core = core;
    if (m_core == nullptr)
        return false;
    m_bitsPerSample = bitsPerSecond / media::kG726SampleRate;
    return true;
}

uint64_t CodecImplG7XX::SamplesToBytes(uint32_t samples) const
{
    if (m_core == nullptr || m_bitsPerSample == 0)
        return 0;
    if (m_corePacking == G726_PACKING_NONE)
        return samples;
    const uint64_t bits = uint64_t{samples} * m_bitsPerSample;
    return bits % 8 == 0 ? bits / 8 : 0;
}

uint64_t CodecImplG7XX::GetBytesPerFrame() const
{
    return SamplesToBytes(m_frameSamples);
}

int32_t CodecImplG7XX::GetBitrate() const
{
    if (m_core == nullptr)
        return -1;
    return static_cast<int32_t>(m_bitsPerSample * media::kG726SampleRate);
}

int32_t CodecImplG7XX::SetBitrate(int32_t bitsPerSecond)
{
    if (m_core == nullptr)
        return -1;
    // Re-initialised in place; spandsp refuses an unknown rate without
    // freeing the state it was given, so free it here.
    if (g726_init(m_core, bitsPerSecond, m_coreEncoding, m_corePacking) == nullptr)
    {
        Release();
        return -1;
    }
    m_bitsPerSample = static_cast<uint32_t>(bitsPerSecond) / media::kG726SampleRate;
    return bitsPerSecond;
}

uint64_t CodecImplG7XX::BytesToSamples(uint64_t bytes) const
{
    if (m_core == nullptr || m_bitsPerSample == 0)
        return 0;
    if (m_corePacking == G726_PACKING_NONE)
        return bytes;
    if (bytes > std::numeric_limits<uint64_t>::max() / 8)
        return 0;
    const uint64_t bits = bytes * 8;
    return bits % m_bitsPerSample == 0 ? bits / m_bitsPerSample : 0;
}

uint64_t CodecImplG7XX::MaxBytesForSamples(uint64_t samples) const
{
    if (m_core == nullptr || m_bitsPerSample == 0)
        return 0;
    if (m_corePacking == G726_PACKING_NONE)
        return samples;
    // Up to 7 bits of an earlier call may still wait in the core; rounding
    // the new bits up to whole bytes covers them.
    return (samples * m_bitsPerSample + 7) / 8;
}

bool CodecImplG7XX::IsCompanded() const
{
    return m_coreEncoding != G726_ENCODING_LINEAR;
}
} // namespace g726

namespace media
{
class AudioEncoderSyncG726::EncoderImpl : public g726::CodecImplG7XX
{
public:
    // Encodes `count` samples of the PCM16Fixed `input` from `position` into
    // `destination`; returns the bytes written. The caller has checked that
    // the samples exist and that `destination` holds MaxBytesForSamples.
    uint64_t Encode(uint8_t* destination, const AudioBuffer& input, SampleCounter position, uint64_t count)
    {
        if (m_core == nullptr || count == 0)
            return 0;
        const auto* samples = reinterpret_cast<const int16_t*>(input.GetFrameAt(static_cast<uint64_t>(position.Get())));
        if (samples == nullptr)
            return 0;
        if (IsCompanded())
            m_lawBytes.resize(impl::kG726ChunkSamples);
        uint64_t written = 0;
        for (uint64_t done = 0; done < count;)
        {
            const uint64_t chunk = std::min(impl::kG726ChunkSamples, count - done);
            const int16_t* coreInput = samples + done;
            if (IsCompanded())
            {
                // spandsp reads one companded byte per sample through the
                // sample pointer in this mode.
                for (uint64_t i = 0; i < chunk; ++i)
                    m_lawBytes[i] = m_coreEncoding == G726_ENCODING_ULAW ? linear_to_ulaw(coreInput[i])
                                                                         : linear_to_alaw(coreInput[i]);
                coreInput = reinterpret_cast<const int16_t*>(m_lawBytes.data());
            }
            const int bytes = g726_encode(m_core, destination + written, coreInput, static_cast<int>(chunk));
            written += static_cast<uint64_t>(std::max(bytes, 0));
            done += chunk;
        }
        return written;
    }
};

AudioEncoderSyncG726::AudioEncoderSyncG726() = default;

AudioEncoderSyncG726::~AudioEncoderSyncG726() = default;

void AudioEncoderSyncG726::CloseCodec()
{
    m_impl.reset();
    m_conversionBuffer.Reset();
}

bool AudioEncoderSyncG726::Init(const AudioFormat& format)
{
    if (!impl::IsG726StreamFormat(format))
        return false;
    m_impl = std::make_unique<EncoderImpl>();
    const G726AudioCodecParameters* parameters = impl::G726ParametersOf(format);
    if (parameters == nullptr || parameters->GetBitsPerSecond() == 0 ||
        !parameters->IsFrameSizeValid(parameters->FrameSizeSamples))
        return false;
    m_conversionBuffer = AudioBufferHandle::AllocateWithFormatCopy(
        AudioFormat(CodecType::PCM16Fixed, kG726SampleRate, 1), SampleCounter(parameters->FrameSizeSamples));
    return m_impl->Init(*parameters);
}

const std::vector<CodecType>* AudioEncoderSyncG726::GetSupportedInputTypes() const
{
    return &impl::G726PcmTypes();
}

bool AudioEncoderSyncG726::PrepareInput(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                                        SampleCounter& position)
{
    if (!m_impl || !m_impl->HasCore() || !output)
        return false;
    const auto available = static_cast<int64_t>(input.GetNumSamples());
    if (position.Get() < 0 || position.Get() > available)
        return false;
    const auto count = static_cast<uint64_t>(available - position.Get());
    if (count < m_impl->GetFrameSamples())
        return false;
    // Every sample after the position goes into the block, so its room must
    // exceed the bytes of all of them, not just of one frame.
    return output->GetCapacity() > m_impl->MaxBytesForSamples(count);
}

std::optional<SampleCounter> AudioEncoderSyncG726::GetFrameSize() const
{
    if (!m_impl)
        return std::nullopt;
    return SampleCounter(m_impl->GetFrameSamples());
}

SampleCounter AudioEncoderSyncG726::Encode(const std::shared_ptr<AlignedMemoryBuffer>& output, const AudioBuffer& input,
                                           SampleCounter& position)
{
    if (!PrepareInput(output, input, position) || !m_impl)
        return 0;
    const auto count = static_cast<uint64_t>(static_cast<int64_t>(input.GetNumSamples()) - position.Get());

    const AudioBuffer* source = &input;
    SampleCounter sourcePosition = position;
    if (input.GetCodecType() != CodecType::PCM16Fixed)
    {
        if (!m_conversionBuffer)
            m_conversionBuffer = AudioBufferHandle::AllocateWithFormatCopy(
                AudioFormat(CodecType::PCM16Fixed, kG726SampleRate, 1), SampleCounter(static_cast<int64_t>(count)));
        if (!m_conversionBuffer)
            return 0;
        if (m_conversionBuffer->CopySamplesFrom(input, 0, position, 0).Get() != static_cast<int64_t>(count))
            return 0;
        source = m_conversionBuffer.Get();
        sourcePosition = 0;
    }

    output->SetSize(0);
    const uint64_t bytes = m_impl->Encode(output->GetData(), *source, sourcePosition, count);
    if (bytes > 0)
        output->SetSize(bytes);
    if (packetSink)
        packetSink(output->GetData(), bytes, static_cast<int64_t>(count));
    return SampleCounter(static_cast<int64_t>(count));
}

int32_t AudioEncoderSyncG726::SetBitrate(int32_t bitsPerSecond)
{
    return m_impl ? m_impl->SetBitrate(bitsPerSecond) : -1;
}

int32_t AudioEncoderSyncG726::GetBitrate() const
{
    return m_impl ? m_impl->GetBitrate() : -1;
}

uint64_t AudioEncoderSyncG726::GetMaxEncodedSize() const
{
    return m_impl ? m_impl->GetBytesPerFrame() : 0;
}
} // namespace media
