#pragma once
// The sender for an audio format: PCM types get the PCM sender, compressed
// types the encoding one; an invalid format none. The sender's labels are
// the given ones with "comp_id" = "rtp_sender" unless a "comp_id" is there.

#include <memory>
#include <string>

#include "metrics/Labels.h"
#include "senders/IRtpAudioSender.h"

namespace metrics
{
class Registry;
}

namespace media
{
class AudioFormat;
}

namespace Network
{
class INetManager;
class RtpAudioSenderBase;

std::shared_ptr<RtpAudioSenderBase> CreateRtpAudioSender(metrics::Registry& registry, const metrics::Labels& labels,
                                                         const media::AudioFormat& format, const std::wstring& name,
                                                         INetManager* netManager);
} // namespace Network
