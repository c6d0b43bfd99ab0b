#pragma once
// Sends a stream's audio as RTP packets to one or two UDP destinations or
// into a TCP audio pipe. Init may be repeated; it replaces sockets and pipe
// and restarts the numbering.

#include <cstdint>
#include <ostream>

#include "core/ErrInfo.h"

namespace media
{
class AudioBuffer;
}

namespace Network
{
class RtpSenderInfo;

class IRtpAudioSender
{
public:
    virtual ~IRtpAudioSender() = default;
    // The sender's statistics text; false.
    virtual bool WriteStats(std::wostream& stream) = 0;
    [[nodiscard]] virtual ErrInfo Init(const RtpSenderInfo& info) = 0;
    virtual void Deinit() = 0;
    // One float array per channel, `frames` samples each.
    virtual void SendChannels(const float* const* channels, std::uint64_t frames) = 0;
    virtual void SendBuffer(const media::AudioBuffer& buffer) = 0;
    // One channel for the per-channel path; nothing without it.
    virtual void PushChannel(std::uint64_t frames, const float* data, std::uint32_t channel) = 0;
};
} // namespace Network
