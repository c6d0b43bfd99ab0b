/*
 * Matches the codec of the context's stream format to a renderer and builds it from the same
 * context and queue size.
 */
#include "renderers/CreateRtpPacketRenderer.h"

#include "formats/CodecType.h"
#include "renderers/RtpFragmentedPacketRenderer.h"
#include "renderers/RtpMissedPacketsRenderer.h"
#include "rtp/RtpTransportContext.h"

namespace Network
{
std::unique_ptr<IRtpAudioPacketRenderer> CreateRtpPacketRenderer(const RtpTransportContext& context,
                                                                 std::uint32_t packetQueueSize)
{
    switch (context.AudioFormat.GetCodecType())
    {
    case media::CodecType::OPUS:
    case media::CodecType::G726:
    case media::CodecType::AC_OTHER:
        return std::make_unique<RtpFragmentedPacketRenderer>(context, packetQueueSize);
    case media::CodecType::CompressedPCM:
        return std::make_unique<RtpMissedPacketsRenderer>(context, packetQueueSize);
    // Null is a normal answer here, not a failure, so a caller must test the pointer before
    // calling Init or Process.
    default:
        return nullptr;
    }
}
} // namespace Network
