/*
 * Chooses between the two sender classes by the codec type of the format and tags the labels that
 * the sender reports under. An invalid format yields a null pointer, so callers must test the
 * result.
 */
#include "senders/CreateRtpAudioSender.h"

#include "formats/AudioFormat.h"
#include "formats/CodecType.h"
#include "senders/RtpAudioSenderCompressed.h"
#include "senders/RtpAudioSenderPcm.h"

namespace Network
{
std::shared_ptr<RtpAudioSenderBase> CreateRtpAudioSender(metrics::Registry& registry, const metrics::Labels& labels,
                                                         const media::AudioFormat& format, const std::wstring& name,
                                                         INetManager* netManager)
{
    if (!format.IsValid())
        return nullptr;
    // The caller's labels are const, so the tag goes into a copy.
    metrics::Labels senderLabels = labels;
    senderLabels.emplace("comp_id", "rtp_sender");
    if (media::IsPcmCodecType(format.GetCodecType()))
        return std::make_shared<RtpAudioSenderPcm>(registry, senderLabels, name, netManager);
    return std::make_shared<RtpAudioSenderCompressed>(registry, senderLabels, name, netManager);
}
} // namespace Network
