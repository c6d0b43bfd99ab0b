/*
 * Tracks the timestamp the next packet should carry and compares each arriving packet with it. A
 * packet that is ahead is preceded by silence fillers sent through the same callback that delivers
 * real packets. The sample count this callback returns for the real packet sets the next
 * expectation, so the order is fillers, packet, update. Init has to succeed before packets are
 * accepted, and Reset makes the next packet a new starting point.
 */
#include "renderers/RtpMissedPacketsRenderer.h"

#include <algorithm>

#include "core/FormatWString.h"
#include "renderers/RendererInit.h"
#include "formats/AudioFormat.h"
#include "formats/CompressedPcmCodecParameters.h"
#include "formats/CompressedPcmFrameHeader.h"
#include "net/Packet.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpPayloadTypes.h"

namespace Network
{
RtpMissedPacketsRenderer::RtpMissedPacketsRenderer(const RtpTransportContext& context, std::uint32_t packetQueueSize)
    : m_context(context), m_gapLimitFrames(2ull * packetQueueSize)
{
}

RtpMissedPacketsRenderer::~RtpMissedPacketsRenderer() = default;

ErrInfo RtpMissedPacketsRenderer::Init(RtpRenderedPacketCallback callback)
{
    ErrInfo err(ERR_HERE);
    detail::InitRendererCallback(err, m_context, std::move(callback), m_callback);
    return err;
}

void RtpMissedPacketsRenderer::Reset()
{
    // The old expected timestamp may stay, because it is read only while this flag is set.
    m_haveExpected = false;
}

std::unique_ptr<Packet> RtpMissedPacketsRenderer::MakeFiller(std::uint16_t samples) const
{
    auto filler = Packet::Create(kRtpHeaderSize + media::CompressedPcmFrameHeader::kSilenceHeaderSize);
    std::shared_ptr<media::CodecParameters> parameters = m_context.AudioFormat.GetCodecParameters();
    media::CompressedPcmAudioCodecParameters* pcm = parameters ? parameters->AsCompressedPcm() : nullptr;
    if (pcm == nullptr)
        return filler; // empty: not a compressed-PCM stream
    // The size must cover the RTP header before its fields are written, so that the silence bytes
    // appended below land behind it.
    filler->Resize(kRtpHeaderSize);
    RtpHeader header(filler->GetData());
    header.Init(kRtpVersion);
    header.SetPayloadType(GetRtpPayloadType(m_context.AudioFormat, m_context.PayloadProtocolVersion));
    const auto silence =
        media::CompressedPcmFrameHeader::MakeSilence(pcm->PcmCodecType, m_context.AudioFormat.GetNumChans(), samples);
    const std::vector<std::uint8_t> bytes = silence.ToBytes();
    filler->Append(bytes.data(), bytes.size());
    return filler;
}

ErrInfo RtpMissedPacketsRenderer::Process(std::unique_ptr<Packet> packet)
{
    ErrInfo err(ERR_HERE);
    // A loss signal needs no action: the gap shows in the timestamp of the next packet that
    // arrives.
    if (!packet)
        return err;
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
    const std::uint32_t timestamp = header->GetTimestamp();
    if (m_haveExpected)
    {
        const std::optional<std::uint32_t> frame = m_context.GetFrameSamples();
        // A frame of 0 samples (a rate below 1 kHz) would never close a gap.
        if (!frame || *frame == 0 || *frame > 0xFFFFu)
        {
            err.SetError(L"Couldn't calculate frame size, RtpContext is corrupted").SetHandled();
        }
        else
        {
            // Unsigned subtraction survives the timestamp wrap: expected 0xFFFFFF00 and received
            // 0x40 give 320. A packet 160 samples late gives 4294967136, which the limit normally
            // catches. With a queue of 10 and frames of 480 the limit is 9600, and the product is
            // formed in 64 bits.
            std::uint32_t gap = timestamp - m_expected;
            if (gap > m_gapLimitFrames * *frame)
            {
                err.SetError(FormatWString(L"Too many missed samples: %u", gap)).SetHandled();
            }
            else
            {
                while (gap > 0)
                {
                    // A gap of 1100 with frames of 480 becomes fillers of 480, 480 and 140. The
                    // check on the frame size above keeps the narrowing to 16 bits lossless.
                    const std::uint32_t n = std::min(*frame, gap);
                    (void)m_callback(MakeFiller(static_cast<std::uint16_t>(n)));
                    gap -= n;
                }
            }
        }
    }
    // Also reached after either error above, so the packet is still delivered and the expectation
    // starts again from its timestamp.
    const media::SampleCounter produced = m_callback(std::move(packet));
    m_expected = timestamp + static_cast<std::uint32_t>(produced.Get());
    m_haveExpected = true;
    return err;
}
} // namespace Network
