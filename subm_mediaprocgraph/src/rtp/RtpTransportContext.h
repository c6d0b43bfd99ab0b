#pragma once
// An RTP stream's transport plus what its packets carry: payload and
// synchronisation protocol versions, the audio format, the audio length of
// one packet, the payload type to fall back on, the synchronisation scheme
// and the resampler type. The senders, the receiver and the stretch buffers
// extend it with their own settings.
//
// A plain value without locking.

#include <cstdint>
#include <optional>
#include <string>

#include "core/ValueOrErrInfo.h"
#include "formats/AudioFormat.h"
#include "rtp/RtpTransportInfo.h"

namespace Network
{
class RtpTransportContext : public RtpTransportInfo
{
public:
    // The largest payload of one packet of the stream in bytes (what the
    // encoder, the PCM packet size and the reassembly buffer use):
    //   payload protocol version 2 or lower: 1420;
    //   PCM: 1420 over UDP; over a TCP pipe one packet's audio, channels x
    //        bytes per sample x (rate x FrameLengthMs / 1000);
    //   Opus: the codec parameters' maximum encoded length;
    //   compressed PCM: one frame plus 2, capped by the parameters' maximum
    //        encoded length over TCP and by 1420 over UDP;
    //   G.726: 1420; any other codec or no codec: 1460.
    // A PCM stream over TCP without a frame length has no size: an error.
    [[nodiscard]] cmn::ValueOrErrInfoBase<std::uint32_t> GetMaxPayloadLength() const;
    // Samples per channel of one packet: Opus from its frame size, compressed
    // PCM from its frame length, any other codec rate x FrameLengthMs / 1000;
    // empty when that cannot be computed.
    std::optional<std::uint32_t> GetFrameSamples() const;

    // "[<format>], transport=UDP|TCP, protocol=<version>,
    // sync=[<scheme>:<resampler>]" and, with a frame length,
    // ", rtp_frame=[<ms>ms]".
    std::wstring ToString() const;

    // The transport, both versions, the format, the optional payload type
    // and frame length, the scheme and the resampler type.
    bool operator==(const RtpTransportContext& other) const;
    bool operator!=(const RtpTransportContext& other) const { return !(*this == other); }

    static constexpr std::uint32_t kMaxUdpPayloadLength = 1420;
    static constexpr std::uint32_t kMaxOtherPayloadLength = 1460;

    std::int32_t PayloadProtocolVersion = 5;
    std::int32_t SyncProtocolVersion = 1;
    media::AudioFormat AudioFormat;
    std::optional<std::uint32_t> FrameLengthMs;
    std::optional<std::uint16_t> PayloadType;
    std::int32_t SyncScheme = 0;
    // dsp::ResamplerType; Bez6 by default.
    std::int32_t ResamplerType = 5;
};
} // namespace Network
