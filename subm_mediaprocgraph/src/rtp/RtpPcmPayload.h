#pragma once
// Fixed-layout PCM payloads (the legacy payload types): after the 12-byte
// header, frame after frame, one sample per channel in channel order; 3-byte
// samples signed 24-bit most significant byte first, 2-byte samples signed
// 16-bit least significant byte first. The audio-interface devices rely on
// these exact scalar rules, which differ from the media library's sample
// conversion:
//   float to 24-bit: >= 1.0 gives 8388607, <= -1.0 gives -8388608, else
//                    x * 8388607.0 truncated toward zero;
//   float to 16-bit: >= 1.0 gives 32767, <= -1.0 gives -32767, else
//                    x * 32767.0 truncated toward zero;
//   24-bit to float: value * 2^-23; 16-bit to float: value * (float)1/32767.
// A NaN sample is written as 0.
//
// Every operation reads the payload type from the packet and does nothing
// (0 frames) for a type without a fixed layout, a packet shorter than its
// header or a channel the type does not have; counts are clipped to the
// frames the packet holds, so nothing is read or written outside it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace Network
{
class Packet;

// Frames of a fixed-layout packet of `size` bytes: (size - 12) / (channels x
// bytes) for a known type with a layout; 0 for 80, 81, unknown types and for
// packets shorter than the header.
std::uint64_t GetRtpPcmFrameCount(std::span<const std::uint8_t> datagram);
std::uint64_t GetRtpPcmFrameCount(const Packet& packet);

// A zero-filled version-2 packet of 12 + frames x channels x bytes bytes (12
// for a type without a layout). Byte 1 holds the type; the version-0 forms
// 72, 74, 84, 86, 88 and types outside the known set are written as the
// canonical type shifted left by one bit (72 gives 0xC8), which the 7-bit
// mask reads back as the type with the marker bit set.
std::unique_ptr<Packet> CreateRtpPcmPacket(std::uint8_t payloadType, std::uint32_t frames);

// Writes `count` frames of one channel from `source` (sample i at
// source[i x stride]) starting at frame `first`; returns the frames written.
std::uint64_t WriteRtpPcmSamples(Packet& packet, const float* source, std::uint32_t channel, std::uint32_t stride,
                                 std::uint64_t first, std::uint64_t count);
// Zeroes `count` samples of one channel from frame `first`.
std::uint64_t WriteRtpPcmSilence(Packet& packet, std::uint32_t channel, std::uint64_t first, std::uint64_t count);
// Reads one channel as float into destination[i x stride] from frame `first`;
// a count of 0 reads up to the last frame. Returns the frames read.
std::uint64_t ReadRtpPcmSamples(const Packet& packet, float* destination, std::uint32_t channel,
                                std::uint32_t stride, std::uint64_t first, std::uint64_t count);

// The scalar rules above, one sample at a time.
std::int32_t RtpPcmFloatTo24(float x);
std::int16_t RtpPcmFloatTo16(float x);
float RtpPcm24ToFloat(std::int32_t value);
float RtpPcm16ToFloat(std::int16_t value);
} // namespace Network
