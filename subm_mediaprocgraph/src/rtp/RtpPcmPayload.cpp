/*
 * Converts one channel at a time between float samples and the interleaved 16- or 24-bit PCM of a
 * packet. Writing, silencing and reading share one path: Locate turns the payload type and channel
 * into a start pointer, step and frame count, Clip limits the requested range, and a loop then
 * visits one sample per frame. Nothing is kept between calls, since the layout is derived again
 * from byte 1 of the packet. That byte must therefore hold the type before samples are written, as
 * CreateRtpPcmPacket arranges.
 */
#include "rtp/RtpPcmPayload.h"

#include <cmath>
#include <cstring>

#include "net/Packet.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpPayloadTypes.h"

namespace Network
{
namespace
{
constexpr float kInv32767 = 1.0f / 32767.0f;
// A power of two, so scaling by it is exact, and a float's 24 significant bits hold each signed
// 24-bit value without rounding.
constexpr float kInv2Pow23 = 1.0f / 8388608.0f;

// Where one channel's samples lie in a packet.
struct ChannelRun
{
    std::uint8_t* first = nullptr; // the channel's sample in frame 0
    std::uint64_t frames = 0;
    std::uint32_t bytes = 0;
    std::uint32_t step = 0; // bytes from one frame to the next
};

std::span<const std::uint8_t> PacketBytes(const Packet& packet)
{
    return packet.GetData() ? std::span<const std::uint8_t>(packet.GetData(), packet.GetSize())
                            : std::span<const std::uint8_t>();
}

// Fills `run` only for a known type with a layout and a channel below its channel count. On false,
// callers must not use `run`.
bool Locate(const Packet& packet, std::uint32_t channel, ChannelRun& run)
{
    const std::uint8_t* data = packet.GetData();
    const std::uint8_t type = GetRtpPayloadType(PacketBytes(packet));
    const std::uint32_t channels = RtpPcmChannels(type);
    const std::uint32_t bytes = RtpPcmBytesPerSample(type);
    if (!IsKnownRtpPayloadType(type) || channels == 0 || bytes == 0 || channel >= channels)
        return false;
    run.frames = GetRtpPcmFrameCount(PacketBytes(packet));
    run.bytes = bytes;
    run.step = channels * bytes;
    // Channel 1 of a two-channel 24-bit type starts at byte 12 + 1 * 3 = 15 and recurs every 6
    // bytes. The const_cast lets reading and writing share this function; the read path takes the
    // pointer back as const.
    run.first = const_cast<std::uint8_t*>(data) + kRtpHeaderSize + std::size_t{channel} * bytes;
    // Zero frames also covers a packet without data or with less than one whole frame after the
    // header.
    return run.frames != 0;
}

// The frames from `first` a request may touch; 0 past the end. A count of 0
// stands for "all" when `zeroMeansAll`.
std::uint64_t Clip(std::uint64_t frames, std::uint64_t first, std::uint64_t count, bool zeroMeansAll)
{
    // Tested before the subtraction, which would wrap for a start past the end. With 10 frames,
    // first 8 and count 5, 2 are left and 2 is returned. Comparing count with the remainder also
    // avoids the sum first + count, which could overflow.
    if (first >= frames)
        return 0;
    const std::uint64_t left = frames - first;
    if (count == 0 && zeroMeansAll)
        return left;
    return count < left ? count : left;
}

void Store24(std::uint8_t* p, std::int32_t v)
{
    p[0] = static_cast<std::uint8_t>((v >> 16) & 0xFF);
    p[1] = static_cast<std::uint8_t>((v >> 8) & 0xFF);
    p[2] = static_cast<std::uint8_t>(v & 0xFF);
}

void Store16(std::uint8_t* p, std::int16_t v)
{
    // Goes through the unsigned type so that the shift moves plain bits: -2 is 0xFFFE and is
    // stored as FE FF.
    const auto u = static_cast<std::uint16_t>(v);
    p[0] = static_cast<std::uint8_t>(u & 0xFF);
    p[1] = static_cast<std::uint8_t>(u >> 8);
}

std::int32_t Load24(const std::uint8_t* p)
{
    // Bytes FF FF FE give 0x00FFFFFE, a large positive number until the shifts below bring bit 23
    // to the sign position and back, giving -2.
    const std::uint32_t u = (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
    // Sign extension of the 24-bit value.
    return static_cast<std::int32_t>(u << 8) >> 8;
}

std::int16_t Load16(const std::uint8_t* p)
{
    // The bytes are promoted to int for the shift, so the 16-bit casts are what restore the sign:
    // 00 80 becomes 0x8000 and then -32768.
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(p[0] | (p[1] << 8)));
}

// Runs `op(frame index)` over n frames, four per iteration, then the rest.
template <class Op>
void ForFrames(std::uint64_t n, Op op)
{
    std::uint64_t i = 0;
    for (; i + 4 <= n; i += 4)
    {
        op(i);
        op(i + 1);
        op(i + 2);
        op(i + 3);
    }
    for (; i < n; ++i)
        op(i);
}
} // namespace

std::int32_t RtpPcmFloatTo24(float x)
{
    if (x >= 1.0f)
        return 8388607;
    if (x <= -1.0f)
        return -8388608;
    // NaN fails both comparisons above and reaches this test. It must be caught here, because
    // converting NaN to an integer is undefined. Infinities have already been clamped.
    if (std::isnan(x))
        return 0;
    // The product of a float and this 23-bit factor is exact in double, so the cast does the only
    // rounding: 0.5 gives 4194303.5 and then 4194303, and -0.5 gives -4194303.
    return static_cast<std::int32_t>(static_cast<double>(x) * 8388607.0);
}

std::int16_t RtpPcmFloatTo16(float x)
{
    if (x >= 1.0f)
        return 32767;
    // The negative limit mirrors the positive one, so this function never produces -32768.
    if (x <= -1.0f)
        return -32767;
    if (std::isnan(x))
        return 0;
    return static_cast<std::int16_t>(static_cast<double>(x) * 32767.0);
}

float RtpPcm24ToFloat(std::int32_t value)
{
    return static_cast<float>(value) * kInv2Pow23;
}

float RtpPcm16ToFloat(std::int16_t value)
{
    // An incoming -32768 is not clamped and reads as about -1.00003, slightly outside the range -1
    // to 1.
    return static_cast<float>(value) * kInv32767;
}

std::uint64_t GetRtpPcmFrameCount(std::span<const std::uint8_t> datagram)
{
    // A datagram shorter than the header holds no frames (the size
    // difference would otherwise wrap around).
    const std::size_t size = datagram.size();
    if (size < kRtpHeaderSize)
        return 0;
    // The top bit of byte 1 is the marker, so it is masked off before the layout lookup.
    const std::uint8_t type = datagram[1] & 0x7Fu;
    const std::uint64_t frameBytes = std::uint64_t{RtpPcmChannels(type)} * RtpPcmBytesPerSample(type);
    if (!IsKnownRtpPayloadType(type) || frameBytes == 0)
        return 0;
    // The division drops an incomplete last frame: 20 payload bytes at 6 bytes a frame count as 3
    // frames, and the last 2 bytes are ignored.
    return (size - kRtpHeaderSize) / frameBytes;
}

std::uint64_t GetRtpPcmFrameCount(const Packet& packet)
{
    return GetRtpPcmFrameCount(PacketBytes(packet));
}

std::unique_ptr<Packet> CreateRtpPcmPacket(std::uint8_t payloadType, std::uint32_t frames)
{
    const std::uint8_t type = payloadType & 0x7Fu;
    const bool known = IsKnownRtpPayloadType(type);
    // An unknown type gets a frame size of 0, so the packet is just the header whatever `frames`
    // says. The 64-bit product keeps large frame counts from wrapping.
    const std::uint64_t frameBytes = known ? std::uint64_t{RtpPcmChannels(type)} * RtpPcmBytesPerSample(type) : 0;
    const std::uint64_t size = kRtpHeaderSize + frameBytes * frames;
    auto packet = Packet::Create(size);
    packet->Resize(size);
    RtpHeader header(packet->GetData());
    header.Init(kRtpVersion);
    const bool shifted = !known || FromVersion0PayloadType(type) != type;
    // Replaces the whole of byte 1, marker bit included. For 72 the canonical type is 100, and 100
    // << 1 is 0xC8; masking that with 0x7F yields 72 again, so the frame count and sample
    // functions still find its layout.
    if (shifted)
        packet->GetData()[1] = static_cast<std::uint8_t>(FromVersion0PayloadType(type) << 1);
    else
        header.SetPayloadType(type);
    return packet;
}

std::uint64_t WriteRtpPcmSamples(Packet& packet, const float* source, std::uint32_t channel, std::uint32_t stride,
                                 std::uint64_t first, std::uint64_t count)
{
    ChannelRun run;
    if (source == nullptr || !Locate(packet, channel, run))
        return 0;
    // A count of 0 writes nothing here, unlike in ReadRtpPcmSamples.
    const std::uint64_t n = Clip(run.frames, first, count, false);
    std::uint8_t* out = run.first + first * run.step;
    const std::uint32_t step = run.step;
    // The sample width is chosen once, outside the loop. `first` shifts only the position in the
    // packet, while `source` is read from index 0, so it must hold (n - 1) * stride + 1 floats.
    if (run.bytes == 3)
        ForFrames(n, [&](std::uint64_t i) { Store24(out + i * step, RtpPcmFloatTo24(source[i * stride])); });
    else
        ForFrames(n, [&](std::uint64_t i) { Store16(out + i * step, RtpPcmFloatTo16(source[i * stride])); });
    return n;
}

std::uint64_t WriteRtpPcmSilence(Packet& packet, std::uint32_t channel, std::uint64_t first, std::uint64_t count)
{
    ChannelRun run;
    if (!Locate(packet, channel, run))
        return 0;
    const std::uint64_t n = Clip(run.frames, first, count, false);
    std::uint8_t* out = run.first + first * run.step;
    // Clears only this channel's bytes in each frame, so the neighbouring channels keep their
    // samples. All-zero bytes are sample value 0 in both widths.
    for (std::uint64_t i = 0; i < n; ++i)
        std::memset(out + i * run.step, 0, run.bytes);
    return n;
}

std::uint64_t ReadRtpPcmSamples(const Packet& packet, float* destination, std::uint32_t channel,
                                std::uint32_t stride, std::uint64_t first, std::uint64_t count)
{
    ChannelRun run;
    if (destination == nullptr || !Locate(packet, channel, run))
        return 0;
    // With a count of 0 the packet decides how much is read, so the destination must have room for
    // all frames from `first` on.
    const std::uint64_t n = Clip(run.frames, first, count, true);
    const std::uint8_t* in = run.first + first * run.step;
    const std::uint32_t step = run.step;
    if (run.bytes == 3)
        ForFrames(n, [&](std::uint64_t i) { destination[i * stride] = RtpPcm24ToFloat(Load24(in + i * step)); });
    else
        ForFrames(n, [&](std::uint64_t i) { destination[i * stride] = RtpPcm16ToFloat(Load16(in + i * step)); });
    return n;
}
} // namespace Network
