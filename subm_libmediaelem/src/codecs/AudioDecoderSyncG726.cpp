#include "codecs/AudioDecoderSyncG726.h"

#include <algorithm>
#include <cstdint>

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

namespace media
{
namespace
{
AudioFormat CoreSampleFormat()
{
    return AudioFormat(CodecType::PCM16Fixed, kG726SampleRate, 1);
}
} // namespace

class AudioDecoderSyncG726::DecoderImpl : public g726::CodecImplG7XX
{
public:
    // Decodes the packet into the PCM16Fixed `output` at `position`; returns
    // the samples written. 0 when the packet is not a whole number of code
    // words (the core would carry the odd bits into the next packet and
    // write more samples than the packet is worth) or the output holds
    // fewer than a frame or than the packet's samples after the position.
    uint64_t Decode(const uint8_t* data, uint64_t bytes, AudioBuffer& output, SampleCounter position)
    {
        if (m_core == nullptr || data == nullptr || position.Get() < 0)
            return 0;
        const uint64_t expected = BytesToSamples(bytes);
        if (expected == 0)
            return 0;
        const uint64_t start = static_cast<uint64_t>(position.Get());
        const uint64_t held = output.GetNumSamples();
        if (held < start || held - start < std::max<uint64_t>(m_frameSamples, expected))
            return 0;
        auto* samples = reinterpret_cast<int16_t*>(output.GetFrameAt(start));
        if (samples == nullptr)
            return 0;
        if (IsCompanded())
            m_lawBytes.resize(impl::kG726ChunkSamples);

        // Whole code words per call, so no bits wait in the core between
        // calls and every call writes exactly its share.
        const uint64_t chunkBytes = std::max<uint64_t>(1, BytesPerChunk());
        uint64_t written = 0;
        for (uint64_t done = 0; done < bytes;)
        {
            const uint64_t chunk = std::min(chunkBytes, bytes - done);
            int16_t* coreOutput = IsCompanded() ? reinterpret_cast<int16_t*>(m_lawBytes.data()) : samples + written;
            const int produced = g726_decode(m_core, coreOutput, data + done, static_cast<int>(chunk));
            const uint64_t count = static_cast<uint64_t>(std::max(produced, 0));
            if (IsCompanded())
            {
                // spandsp writes one companded byte per sample in this mode.
                for (uint64_t i = 0; i < count; ++i)
                    samples[written + i] = m_coreEncoding == G726_ENCODING_ULAW ? ulaw_to_linear(m_lawBytes[i])
                                                                                : alaw_to_linear(m_lawBytes[i]);
            }
            written += count;
            done += chunk;
        }
        return written;
    }

private:
    // Packet bytes that hold exactly impl::kG726ChunkSamples code words.
    uint64_t BytesPerChunk() const
    {
        return m_corePacking == G726_PACKING_NONE ? impl::kG726ChunkSamples : impl::kG726ChunkSamples * m_bitsPerSample / 8;
    }
};

AudioDecoderSyncG726::AudioDecoderSyncG726() = default;

AudioDecoderSyncG726::~AudioDecoderSyncG726() = default;

bool AudioDecoderSyncG726::Init(const AudioFormat& format)
{
    if (!impl::IsG726StreamFormat(format))
        return false;
    m_impl = std::make_unique<DecoderImpl>();
    const G726AudioCodecParameters* parameters = impl::G726ParametersOf(format);
    if (parameters == nullptr || parameters->GetBitsPerSecond() == 0 ||
        !parameters->IsFrameSizeValid(parameters->FrameSizeSamples))
        return false;
    m_conversionBuffer =
        AudioBufferHandle::AllocateWithFormatCopy(CoreSampleFormat(), SampleCounter(parameters->FrameSizeSamples));
    return m_impl->Init(*parameters);
}

const std::vector<CodecType>* AudioDecoderSyncG726::GetSupportedOutputTypes() const
{
    return &impl::G726PcmTypes();
}

SampleCounter AudioDecoderSyncG726::GetSamplesCount(const uint8_t* data, uint64_t bytes) const
{
    if (!m_impl)
        return 0;
    if (data == nullptr || bytes == 0)
        return SampleCounter(m_impl->GetFrameSamples()); // what a lost frame is concealed with
    return SampleCounter(static_cast<int64_t>(m_impl->BytesToSamples(bytes)));
}

int32_t AudioDecoderSyncG726::GetChannels(const uint8_t* /*data*/, uint64_t /*bytes*/) const
{
    return 1;
}

SampleCounter AudioDecoderSyncG726::GetFrameSize() const
{
    return m_impl ? SampleCounter(m_impl->GetFrameSamples()) : SampleCounter(0);
}

SampleCounter AudioDecoderSyncG726::Conceal(AudioBuffer& output, SampleCounter position)
{
    // G.726 has no concealment of its own: a frame of silence keeps the
    // stream's length and timing. The ADPCM state runs on as it was.
    const auto count = static_cast<int64_t>(m_impl->GetFrameSamples());
    if (count == 0 || !output.IsValid() || !output.IsPcm())
        return 0;
    const SampleCounter end = position + SampleCounter(count);
    if (static_cast<int64_t>(output.GetNumSamples()) < end.Get() && !output.Resize(end, false))
        return 0;
    output.ZeroRange(position, SampleCounter(count));
    return SampleCounter(count);
}

SampleCounter AudioDecoderSyncG726::Decode(const std::shared_ptr<AlignedMemoryBuffer>& packet, AudioBuffer& output,
                                           SampleCounter& position)
{
    if (!m_impl || !m_impl->HasCore() || position.Get() < 0)
        return 0;
    if (!packet || packet->GetSize() == 0)
        return Conceal(output, position);
    const uint64_t bytes = packet->GetSize();
    const auto count = static_cast<int64_t>(m_impl->BytesToSamples(bytes));
    if (count == 0)
        return 0;

    const SampleCounter end = position + SampleCounter(count);
    if (static_cast<int64_t>(output.GetNumSamples()) < end.Get() && !output.Resize(end, false))
        return 0;

    if (output.GetCodecType() == CodecType::PCM16Fixed)
        return SampleCounter(static_cast<int64_t>(m_impl->Decode(packet->GetData(), bytes, output, position)));

    if (!m_conversionBuffer || static_cast<int64_t>(m_conversionBuffer->GetNumSamples()) != count)
        m_conversionBuffer = AudioBufferHandle::AllocateWithFormatCopy(CoreSampleFormat(), SampleCounter(count));
    if (!m_conversionBuffer)
        return 0;
    const auto decoded =
        static_cast<int64_t>(m_impl->Decode(packet->GetData(), bytes, *m_conversionBuffer, SampleCounter(0)));
    if (decoded == 0)
        return 0;
    const SampleCounter copied = output.CopySamplesFrom(*m_conversionBuffer, position, 0, 0);
    return copied.Get() == decoded ? SampleCounter(decoded) : SampleCounter(0);
}
} // namespace media
