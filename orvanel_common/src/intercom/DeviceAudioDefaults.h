#pragma once
// The RTP audio a device of a given type exchanges with the server: the
// codecs it may use with an RTP payload protocol version, the longest RTP
// packet and queue, and the codec parameters a new configuration starts
// with. Device types are wire numbers, codec types media::CodecType numbers.

#include <cstdint>
#include <memory>
#include <vector>

#include "formats/CodecType.h"

namespace media
{
class CodecParameters;
}

namespace OrvanelCommon
{
// The RTP payload protocol versions.
enum class RtpPayloadProtocolVersion : std::int32_t
{
    Legacy = 0,
    LegacyCorrection = 1,
    MultiPcm = 2,
    Compressed = 3,
    CompressedPcm = 4,
    CompressedExt = 5,
};

// A VX-6xx panel is hardware (0) or an emulator (1).
std::vector<media::CodecType> GetAvailableRtpCodecs(std::int32_t deviceType, std::int32_t protocolVersion,
                                                    std::int32_t deviceClass);
// Milliseconds.
std::uint32_t GetRtpAudioDataLengthMax(std::int32_t deviceType);
std::uint32_t GetRtpQueueLengthMax(std::int32_t deviceType);
// The parameters a new configuration of a compressed codec starts with;
// null where the device type or the protocol version takes none. The Opus
// profile matters for MERIVO devices only.
std::shared_ptr<media::CodecParameters> MakeDefaultCodecParameters(std::int32_t deviceType, media::CodecType codec,
                                                                   std::uint32_t ioCount, std::int32_t protocolVersion,
                                                                   std::int32_t opusProfile, bool emulator);
} // namespace OrvanelCommon
