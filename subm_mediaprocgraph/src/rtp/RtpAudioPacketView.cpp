/*
 * Locates the usable payload of one RTP packet and tracks which byte order its 24-bit samples are
 * in. The constructor fills a few plain fields, and m_bytes staying 0 is the sign that there is no
 * view. GetView wraps the same memory in a buffer on its first call and keeps it. The swap for the
 * old protocols changes the packet itself, so m_oldOrderPending has to match the state of the
 * bytes.
 */
#include "rtp/RtpAudioPacketView.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "dsp/SampleConvert.h"
#include "formats/AudioFormat.h"
#include "formats/PcmSampleInfo.h"
#include "net/Packet.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpOldOrderPcm24.h"
#include "rtp/RtpTransportContext.h"

namespace Network
{

RtpAudioPacketView::RtpAudioPacketView(Packet* packet, const RtpTransportContext& descriptor)
    : m_packet(packet), m_descriptor(descriptor)
{
    if (m_packet == nullptr || m_packet->GetData() == nullptr || m_packet->GetSize() <= kRtpHeaderSize)
        return;
    const media::AudioFormat& format = descriptor.AudioFormat;
    // The mapping keeps a valid type valid, so the format's own check holds
    // for the view's format too.
    if (!format.IsValid())
        return;
    m_codecType = media::ToLsbFirstPcmCodecType(format.GetCodecType());
    std::uint64_t bytes = m_packet->GetSize() - kRtpHeaderSize;
    if (media::IsPcmCodecType(m_codecType))
    {
        m_frameBytes = std::uint64_t{format.GetNumChans()} * media::GetPcmSampleInfo(m_codecType).BytesPerSample;
        // Also keeps the modulo below from dividing by zero.
        if (m_frameBytes == 0)
            return;
        // With 24-bit stereo a frame is 6 bytes: 988 payload bytes leave a remainder of 4, so the
        // view has 984 bytes, or 164 frames.
        bytes -= bytes % m_frameBytes;
    }
    m_channels = format.GetNumChans();
    m_data = m_packet->GetData() + kRtpHeaderSize;
    // Set last, so that each early return above leaves 0 here. It is also 0 when the payload is
    // shorter than one frame.
    m_bytes = bytes;
}

RtpAudioPacketView::~RtpAudioPacketView() = default;

const media::AudioBufferHandle& RtpAudioPacketView::GetView() const
{
    // Whoever works on the buffer sees the samples in its own byte order.
    EnsurePlainByteOrder();
    if (!m_view)
    {
        if (m_bytes != 0)
        {
            auto format = media::MakeSharedAudioFormat(m_descriptor.AudioFormat);
            // The buffer needs the mapped type, since the descriptor's format may still name the
            // most-significant-byte-first one.
            format->SetCodecType(m_codecType);
            m_view = media::AudioBufferHandle::WrapExternal(std::move(format), m_data, m_bytes, m_bytes);
        }
        else
        {
            // An empty handle is stored too, so later calls find m_view set and do not come back
            // here.
            m_view.emplace();
        }
    }
    return *m_view;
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

// Expects 3-byte samples and leaves that check to its callers. The range is cut to the view: of
// 160 frames, first = 150 and count = 20 swaps 10.
void RtpAudioPacketView::SwapSampleBytes(std::uint64_t first, std::uint64_t count)
{
    const std::uint64_t frames = GetViewSamples();
    if (first >= frames)
        return;
    count = std::min(count, frames - first);
    detail::SwapOuterBytes(m_data + first * m_frameBytes, count * m_channels);
}

// Swapping twice restores the old order, so a pending swap is run instead of adding a second one.
// With nothing pending, each call on such a view swaps again.
void RtpAudioPacketView::FixOldProtocolByteOrder()
{
    if (m_oldOrderPending)
        EnsurePlainByteOrder();
    else if (NeedsOldByteOrder())
        SwapSampleBytes(0, GetViewSamples());
}

void RtpAudioPacketView::DeferOldProtocolByteOrder()
{
    m_oldOrderPending = NeedsOldByteOrder();
}

// Const because GetView is, yet it rewrites payload bytes. Clearing the flag makes later calls do
// nothing, which matters as a second swap would undo the first.
void RtpAudioPacketView::EnsurePlainByteOrder() const
{
    if (!m_oldOrderPending)
        return;
    m_oldOrderPending = false;
    detail::SwapOuterBytes(m_data, GetViewSamples() * m_channels);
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
    // Planes are packed by n, not by the requested count. Asking for 480 samples from 400 of a
    // 480-sample stereo source gives n = 80, so channel 1 starts at destination[80]; callers must
    // place the planes by the returned length.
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
    // Goes one level deep only, since planar = true takes the branch above.
    const std::uint64_t read = ReadFloatFrom(source, scratch.data(), true, n, start);
    for (std::uint64_t f = 0; f < read; ++f)
        for (std::uint32_t c = 0; c < channels; ++c)
            destination[f * channels + c] = scratch[c * read + f];
    return read;
}
} // namespace Network
