#include "renderers/RtpFragmentedPacketRenderer.h"

#include <algorithm>

#include "core/FormatWString.h"
#include "renderers/RendererInit.h"
#include "formats/AudioFormat.h"
#include "net/Packet.h"
#include "rtp/RtpHeader.h"

namespace Network
{
namespace
{
std::uint16_t BigEndian16(const std::uint8_t* p)
{
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}
} // namespace

RtpFragmentedPacketRenderer::RtpFragmentedPacketRenderer(const RtpTransportContext& context,
                                                         std::uint32_t packetQueueSize)
    : m_context(context), m_maxLostPending(2 * std::clamp<std::uint32_t>(packetQueueSize, 1, 0x7FFFFFFFu))
{
    const auto maxPayload = m_context.GetMaxPayloadLength();
    m_maxFrameBytes = kRtpHeaderSize + (maxPayload.HasValue() ? maxPayload.GetValue() : RtpTransportContext::kMaxOtherPayloadLength);
}

RtpFragmentedPacketRenderer::~RtpFragmentedPacketRenderer() = default;

ErrInfo RtpFragmentedPacketRenderer::Init(RtpRenderedPacketCallback callback)
{
    ErrInfo err(ERR_HERE);
    detail::InitRendererCallback(err, m_context, std::move(callback), m_callback);
    return err;
}

void RtpFragmentedPacketRenderer::FlushPartialFrame()
{
    if (!m_frame)
        return;
    // The rest of this frame was lost: the decoder conceals it.
    std::unique_ptr<Packet> frame = std::move(m_frame);
    frame->Resize(kRtpHeaderSize);
    m_doneTimestamp = m_timestamp;
    m_haveDone = true;
    DropFrame();
    (void)m_callback(std::move(frame));
}

void RtpFragmentedPacketRenderer::ConcealPending(const RtpHeader& like, std::uint32_t coveredLater)
{
    while (m_lostPending > coveredLater)
    {
        --m_lostPending;
        auto conceal = Packet::Create(kRtpHeaderSize);
        conceal->Append(like.GetBytes(), kRtpHeaderSize);
        RtpHeader(conceal->GetData()).SetExtension(false);
        (void)m_callback(std::move(conceal));
    }
    m_lostPending = 0;
}

void RtpFragmentedPacketRenderer::DropFrame()
{
    m_frame.reset();
    m_count = 0;
    m_nextIndex = 0;
    m_broken = false;
}

void RtpFragmentedPacketRenderer::Reset()
{
    DropFrame();
    m_timestamp = 0;
    m_haveDone = false;
    m_lostPending = 0;
}

ErrInfo RtpFragmentedPacketRenderer::Process(std::unique_ptr<Packet> packet)
{
    ErrInfo err(ERR_HERE);
    if (!packet)
    {
        // A packet was lost. The frame being put together cannot be whole:
        // it comes out header-only when its last fragment arrives (or when
        // another frame begins). Without one, the loss is concealed before
        // the next packet, unless that packet continues a frame whose start
        // was lost (that frame conceals it).
        if (m_frame)
            m_broken = true;
        else if (m_lostPending < m_maxLostPending)
            ++m_lostPending;
        return err;
    }
    if (!m_callback)
    {
        err.SetError(L"RtpPacketRenderer: Can't process packet - not initialized yet").SetHandled();
        return err;
    }
    const std::optional<RtpHeader> header = RtpHeader::FromPacket(*packet);
    if (!header)
    {
        err.SetError(L"RtpPacketRenderer: packet shorter than an RTP header").SetHandled();
        return err;
    }
    if (!header->GetExtension())
    {
        FlushPartialFrame();
        ConcealPending(*header, 0);
        (void)m_callback(std::move(packet));
        return err;
    }
    if (packet->GetSize() < kRtpFragmentHeaderSize)
    {
        err.SetError(L"RtpPacketRenderer: fragment shorter than its extension").SetHandled();
        return err;
    }
    const std::uint8_t* bytes = packet->GetData();
    const std::uint16_t index = BigEndian16(bytes + 16);
    const std::uint16_t count = BigEndian16(bytes + 18);
    if (count == 0 || index >= count)
    {
        err.SetError(FormatWString(L"RtpPacketRenderer: bad fragment %u of %u", unsigned{index}, unsigned{count}))
            .SetHandled();
        return err;
    }
    const std::uint32_t timestamp = header->GetTimestamp();
    if (m_frame && (timestamp != m_timestamp || count != m_count))
        FlushPartialFrame();
    if (!m_frame)
    {
        // A late copy of a fragment of the frame just handed on.
        if (m_haveDone && timestamp == m_doneTimestamp)
            return err;
        // A frame starting past its first fragment covers the last loss.
        ConcealPending(*header, index == 0 ? 0 : 1);
        m_frame = Packet::Create(m_maxFrameBytes);
        m_frame->Append(bytes, kRtpHeaderSize);
        RtpHeader(m_frame->GetData()).SetExtension(false);
        m_timestamp = timestamp;
        m_count = count;
    }
    // Fragments must come in order, each once: anything else is a frame
    // that cannot be put together.
    if (index != m_nextIndex)
        m_broken = true;
    m_nextIndex = std::uint32_t{index} + 1;
    const std::size_t payload = packet->GetSize() - kRtpFragmentHeaderSize;
    if (m_frame->GetSize() + payload > m_maxFrameBytes)
        m_broken = true;
    if (!m_broken)
        m_frame->Append(bytes + kRtpFragmentHeaderSize, payload);
    if (std::uint32_t{index} + 1 < count)
        return err;

    std::unique_ptr<Packet> frame = std::move(m_frame);
    m_doneTimestamp = timestamp;
    m_haveDone = true;
    if (m_broken)
        frame->Resize(kRtpHeaderSize);
    DropFrame();
    (void)m_callback(std::move(frame));
    return err;
}
} // namespace Network
