#pragma once
// RTP payload types and how they follow from a stream's audio format and its
// payload protocol version.
//
// Three types carry audio whose format both ends know from the stream's
// configuration: 80 PCM (protocol version 2 and later), 81 Opus (version 3
// and later), 82 compressed PCM (version 4 and later). The legacy types 90 to
// 125 fix bytes per sample, channels and sample rate in their number; version
// 0 sends five of them under other numbers (100, 101, 106, 107, 108 as 72,
// 74, 84, 86, 88).
//
// Every lookup answers any 7-bit type: a type it does not list gives 0 (or
// an empty format); none fails.

#include <cstdint>
#include <optional>

namespace media
{
class AudioFormat;
}

namespace Network
{
inline constexpr std::uint8_t kRtpPayloadTypePcm = 80;
inline constexpr std::uint8_t kRtpPayloadTypeOpus = 81;
inline constexpr std::uint8_t kRtpPayloadTypeCompressedPcm = 82;
// The highest payload protocol version.
inline constexpr std::int32_t kRtpPayloadProtocolVersionMax = 5;

// 100, 101, 106, 107, 108 to 72, 74, 84, 86, 88; other types unchanged.
std::uint8_t ToVersion0PayloadType(std::uint8_t type);
// 72, 74, 84, 86, 88 back to 100, 101, 106, 107, 108; other types unchanged.
std::uint8_t FromVersion0PayloadType(std::uint8_t type);

// The types the PCM paths accept: 72, 74, 80, 81, 84, 86, 88 and 90 to 125.
// Compressed PCM (82) is not among them.
bool IsKnownRtpPayloadType(std::uint8_t type);

// Bytes per sample of a fixed-layout type: 3 for 72, 74, 100, 101; 2 for 84,
// 86, 88, 90 to 99 and 102 to 125; 0 otherwise.
std::uint32_t RtpPcmBytesPerSample(std::uint8_t type);
// Channels of a fixed-layout type (version-0 forms included); 0 otherwise.
std::uint32_t RtpPcmChannels(std::uint8_t type);
// Sample rate of a canonical fixed-layout type (90 to 125); 0 otherwise.
std::uint32_t RtpPcmSampleRate(std::uint8_t type);
// The 16-bit fixed-layout type for a rate and channel count: only 16000,
// 32000 and 48000 Hz with 1, 2, 4, 6, 8, 16, 17, 24, 32, 64, 96 or 128
// channels have one (2, 4, 6, 64 and 128 channels not at 32000 Hz); 0 for
// any other pair.
std::uint16_t RtpPcmPayloadType(std::uint32_t rate, std::uint32_t channels);

// The payload type to send for a format at a payload protocol version; 0
// when the format is absent or invalid, the version is outside 0 to 5, or
// the pair has no type. The byte order of the format plays no part.
std::uint8_t GetRtpPayloadType(const media::AudioFormat* format, std::int32_t version);
std::uint8_t GetRtpPayloadType(const media::AudioFormat& format, std::int32_t version);

// The audio format a received type announces: for 80 an empty format (the
// stream's configured one applies), for 81 and 82 a format with only the
// codec type set, for the fixed-layout types PCM24Fixed or PCM16Fixed with
// the type's rate and channels; empty for any other type.
std::optional<media::AudioFormat> GetRtpPayloadFormat(std::uint8_t type);
} // namespace Network
