#include "rtp/RtpAudioPacketView.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "dsp/SampleConvert.h"
#include "formats/AudioFormat.h"
#include "formats/PcmSampleInfo.h"
#include "net/Packet.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpTransportContext.h"

namespace Network
{
RtpAudioPacketView::RtpAudioPacketView(Packet* packet, const RtpTransportContext& descriptor)
    : m_packet(packet), m_descriptor(descriptor)
{
    if (m_packet == nullptr || m_packet->GetData() == nullptr || m_packet->GetSize() <= kRtpHeaderSize)
        return;
    auto format = media::MakeSharedAudioFormat(descriptor.AudioFormat);
    format->SetCodecType(media::ToLsbFirstPcmCodecType(format->GetCodecType()));
    if (!format->IsValid())
        return;
    std::uint64_t bytes = m_packet->GetSize() - kRtpHeaderSize;
    if (media::IsPcmAudioFormat(*format))
    {
        const std::uint64_t frameBytes = format->GetBytesPerFrame();
        bytes -= bytes % frameBytes;
    }
    if (bytes == 0)
        return;
    m_view = media::AudioBufferHandle::WrapExternal(std::move(format), m_packet->GetData() + kRtpHeaderSize, bytes,
                                                    bytes);
}

RtpAudioPacketView::~RtpAudioPacketView() = default;

bool RtpAudioPacketView::IsValid() const
{
    return m_view && m_view->IsValid();
}

bool RtpAudioPacketView::NeedsOldByteOrder() const
{
    if (m_descriptor.PayloadProtocolVersion < 0 || m_descriptor.PayloadProtocolVersion > 1 || !m_view)
        return false;
    const media::CodecType type = m_view->GetCodecType();
    return media::IsInterleavedPcmCodecType(type) && media::GetPcmSampleInfo(type).BytesPerSample == 3;
}

void RtpAudioPacketView::SwapSampleBytes(std::uint64_t first, std::uint64_t count)
{
    const std::uint64_t frameBytes = m_view->GetBytesPerFrame();
    std::uint8_t* p = m_view->GetData() + first * frameBytes;
    std::uint8_t* const end = p + count * frameBytes;
    for (; p + 3 <= end; p += 3)
        std::swap(p[0], p[2]);
}

void RtpAudioPacketView::FixOldProtocolByteOrder()
{
    if (NeedsOldByteOrder())
        SwapSampleBytes(0, m_view->GetNumSamples());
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
