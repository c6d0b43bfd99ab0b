#pragma once
// The parameters of the RTP manager: sample rate and packet size, the
// receive window, and one transport endpoint (with its payload type) per
// receive and per send channel.

#include "core/ErrInfo.h"
#include "rtp/RtpTransportInfo.h"

#include <cstdint>
#include <vector>

namespace Network
{
struct RtpChanInfo : RtpTransportInfo
{
    std::uint8_t PayloadType = 0; // 0: none
};

// A send channel's endpoint plus three values the channel keeps unused.
struct RtpSendChanInfo : RtpChanInfo
{
    bool Flag = false;
    std::int32_t Value1 = 0;
    std::int32_t Value2 = 0;
};

struct RtpManagerInfo
{
    std::uint32_t SampleFreq = 0;
    std::uint32_t PacketSmplSize = 0; // samples per channel and packet; the timestamp step
    std::uint32_t BufferSize = 9;     // receive window (ring length) in packets
    std::uint32_t BufferDelay = 5;    // position of the first packet after a sync lock
    std::vector<RtpChanInfo> RecvChans;
    std::vector<RtpSendChanInfo> SendChans;
    bool AutoSockets = false;

    // "SampleFreq con not be 0", else "PacketSmplSize rate con not be 0".
    [[nodiscard]] ErrInfo IsValid() const;
};
} // namespace Network
