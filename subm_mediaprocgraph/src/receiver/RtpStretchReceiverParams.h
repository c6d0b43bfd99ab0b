#pragma once
// What an RTP stretch receiver is set up from: the stream (local addresses
// or the pipe, versions, format, frame length, payload type, delays) with
// the stretch-buffer settings, and the reorder queue's window and largest
// backward jump.

#include <cstdint>

#include "stretch_buf/RtpStretchBufferSettings.h"

namespace Network
{
class RtpStretchReceiverParams : public RtpStretchBufferSettings
{
public:
    std::uint32_t queueSize = 4;
    std::uint32_t maxBackwardJump = 200;
    bool autoSocket = false;
};

enum class RtpStretchReceiverEvent : int
{
    StreamError = 0,
    StreamOk = 1,
};
} // namespace Network
