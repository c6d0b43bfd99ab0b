#include "rtp/RtpAudioPacketView.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "dsp/SampleConvert.h"
#include "formats/AudioFormat.h"
#include "formats/PcmSampleInfo.h"
#include "net/Packet.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpTransportContext.h"

namespace Network
{
namespace detail
{
// Swaps bytes 0 and 2 of `groups` consecutive 3-byte samples.
void SwapOuterBytesPortable(std::uint8_t* p, std::uint64_t groups)
{
    for (std::uint64_t i = 0; i < groups; ++i, p += 3)
        std::swap(p[0], p[2]);
}

#if defined(__x86_64__) || defined(__i386__)
// Loads sixteen bytes and stores back only the first twelve (four samples):
// a sixteen-byte store would overlap the next load and stall it.
__attribute__((target("ssse3"))) void SwapOuterBytesSsse3(std::uint8_t* p, std::uint64_t groups)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 12, 13, 14, 15);
    std::uint64_t i = 0;
    // Each load reads 16 bytes: stop while a whole 16 lie inside the run.
    for (; i * 3 + 16 <= groups * 3; i += 4, p += 12)
    {
        const __m128i v = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), order);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(p), v);
        const std::int32_t tail = _mm_cvtsi128_si32(_mm_srli_si128(v, 8));
        std::memcpy(p + 8, &tail, sizeof tail);
    }
    SwapOuterBytesPortable(p, groups - i);
}

bool HasSsse3()
{
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

void SwapOuterBytes(std::uint8_t* p, std::uint64_t groups)
{
#if defined(__x86_64__) || defined(__i386__)
    if (HasSsse3())
    {
        SwapOuterBytesSsse3(p, groups);
        return;
    }
#endif
    SwapOuterBytesPortable(p, groups);
}
} // namespace detail

RtpAudioPacketView::RtpAudioPacketView(Packet* packet, const RtpTransportContext& descriptor)
    : m_packet(packet), m_descriptor(descriptor)
{
    if (m_packet == nullptr || m_packet->GetData() == nullptr || m_packet->GetSize() <= kRtpHeaderSize)
        return;
    const media::AudioFormat& format = descriptor.AudioFormat;
    m_codecType = media::ToLsbFirstPcmCodecType(format.GetCodecType());
    // The format's own checks, on the mapped type.
    media::AudioFormat mapped(m_codecType, format.GetSampleFreq(), format.GetNumChans());
    if (!mapped.IsValid())
        return;
    std::uint64_t bytes = m_packet->GetSize() - kRtpHeaderSize;
    if (media::IsPcmCodecType(m_codecType))
    {
        m_frameBytes = mapped.GetBytesPerFrame();
        if (m_frameBytes == 0)
            return;
        bytes -= bytes % m_frameBytes;
    }
    m_channels = format.GetNumChans();
    m_data = m_packet->GetData() + kRtpHeaderSize;
    m_bytes = bytes;
}

RtpAudioPacketView::~RtpAudioPacketView() = default;

const media::AudioBufferHandle& RtpAudioPacketView::GetView() const
{
    if (!m_viewMade)
    {
        m_viewMade = true;
        if (m_bytes != 0)
        {
            auto format = media::MakeSharedAudioFormat(m_descriptor.AudioFormat);
            format->SetCodecType(m_codecType);
            m_view = media::AudioBufferHandle::WrapExternal(std::move(format), m_data, m_bytes, m_bytes);
        }
    }
    return m_view;
}

bool RtpAudioPacketView::IsValid() const
{
    // What WrapExternal accepts: a valid format over payload bytes; for PCM
    // whole frames of it.
    return m_bytes != 0;
}

bool RtpAudioPacketView::IsDirectInterleaved() const
{
    if (m_bytes == 0 || !media::IsInterleavedPcmCodecType(m_codecType) ||
        !media::IsLsbFirstPcmCodecType(m_codecType))
        return false;
    const media::PcmSampleInfo& info = media::GetPcmSampleInfo(m_codecType);
    return dsp::GetSampleType(static_cast<int>(info.Bits), info.IsFloat) != dsp::SampleType::Unsupported;
}

bool RtpAudioPacketView::NeedsOldByteOrder() const
{
    if (m_descriptor.PayloadProtocolVersion < 0 || m_descriptor.PayloadProtocolVersion > 1 || m_bytes == 0)
        return false;
    return media::IsInterleavedPcmCodecType(m_codecType) && media::GetPcmSampleInfo(m_codecType).BytesPerSample == 3;
}

void RtpAudioPacketView::SwapSampleBytes(std::uint64_t first, std::uint64_t count)
{
    const std::uint64_t frames = GetViewSamples();
    if (first >= frames)
        return;
    count = std::min(count, frames - first);
    detail::SwapOuterBytes(m_data + first * m_frameBytes, count * m_channels);
}

void RtpAudioPacketView::FixOldProtocolByteOrder()
{
    if (NeedsOldByteOrder())
        SwapSampleBytes(0, GetViewSamples());
}

std::uint64_t RtpAudioPacketView::ReadFloatFrom(const media::AudioBuffer& source, float* destination, bool planar,
                                                std::uint64_t count, std::uint64_t start)
{
    if (destination == nullptr || !source.IsValid() || !source.IsPcm())
        return 0;
    const std::uint64_t samples = source.GetNumSamples();
    if (start >= samples)
        return 0;
    // Never more than the source holds after `start`.
    const std::uint64_t n = std::min(count, samples - start);
    if (n == 0)
        return 0;
    const std::uint32_t channels = source.GetNumChans();
    const media::PcmSampleInfo& info = media::GetPcmSampleInfo(source.GetCodecType());
    const bool sourcePlanar = info.IsPlanar;
    if (!planar && !sourcePlanar)
    {
        const std::uint8_t* from = source.GetData() + start * source.GetBytesPerFrame();
        return dsp::ConvertToFloat(destination, from, n, channels, static_cast<int>(info.Bits), info.IsFloat) ? n
                                                                                                                : 0;
    }
    if (planar)
    {
        std::vector<void*> planes(channels);
        for (std::uint32_t c = 0; c < channels; ++c)
            planes[c] = destination + c * n;
        const media::SampleCounter read =
            source.ReadToChannelArrays(planes.data(), 32, true, 0, static_cast<std::int64_t>(n),
                                       static_cast<std::int64_t>(start));
        return read.Get() > 0 ? static_cast<std::uint64_t>(read.Get()) : 0;
    }
    // A planar source into interleaved floats: through planes.
    std::vector<float> scratch(n * channels);
    const std::uint64_t read = ReadFloatFrom(source, scratch.data(), true, n, start);
    for (std::uint64_t f = 0; f < read; ++f)
        for (std::uint32_t c = 0; c < channels; ++c)
            destination[f * channels + c] = scratch[c * read + f];
    return read;
}
} // namespace Network
