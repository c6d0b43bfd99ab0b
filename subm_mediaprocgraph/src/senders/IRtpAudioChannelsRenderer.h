#pragma once
// The sending side of a per-channel stream: channels arrive one by one from
// the owner's audio thread, are gathered in a stretch buffer per channel and
// leave as one frame per tick of the renderer's own clock.

#include <cstdint>
#include <ostream>

#include "core/ErrInfo.h"

namespace Network
{
class RtpSenderInfo;

class IRtpAudioChannelsRenderer
{
public:
    // The fed sender's statistics text; false without a sender.
    virtual bool WriteStats(std::wostream& stream) = 0;
    virtual ~IRtpAudioChannelsRenderer() = default;
    // Builds the buffer and starts the clock.
    [[nodiscard]] virtual ErrInfo Init(const RtpSenderInfo& info) = 0;
    // Stops the clock; no frame is sent afterwards.
    virtual void Stop() = 0;
    virtual void PushChannel(std::uint64_t frames, const float* samples, std::uint32_t channel) = 0;
    // Replaces the channel stretch buffer by one built from `info`.
    virtual void Configure(const RtpSenderInfo& info) = 0;
};
} // namespace Network
