#pragma once
// The payload of one RTP packet seen as an audio buffer, without copying: the
// bytes behind the 12-byte header read in the stream's format, with a
// most-significant-byte-first PCM type read as its least-significant-byte-
// first twin (that is how type-80 payloads travel). A PCM view holds only the
// whole sample frames of the payload; a packet without payload, or with less
// than one frame, has no view.
//
// The media::AudioBuffer over the payload is made on first use (GetView and
// the operations that hand the payload to the media library); the float
// reads and writes of a packet work on the bytes directly, so a packet that
// only goes to and from float never pays for the buffer.
//
// Neither the packet nor the descriptor is owned: both must outlive the view,
// and the packet must not be resized while the view exists. One thread uses
// a view at a time.

#include <algorithm>
#include <cstdint>
#include <optional>

#include "buffers/AudioBufferHandle.h"
#include "formats/CodecType.h"

namespace Network
{
class Packet;
class RtpTransportContext;

class RtpAudioPacketView
{
public:
    RtpAudioPacketView(Packet* packet, const RtpTransportContext& descriptor);
    virtual ~RtpAudioPacketView();
    RtpAudioPacketView(const RtpAudioPacketView&) = delete;
    RtpAudioPacketView& operator=(const RtpAudioPacketView&) = delete;

    // A view exists and is a valid audio buffer.
    virtual bool IsValid() const;

    // Protocol versions 0 and 1 carry 24-bit samples most significant byte
    // first: for them, and an interleaved 24-bit view, swaps the first and
    // third byte of every sample of the view in place. Otherwise nothing.
    void FixOldProtocolByteOrder();

    // The audio buffer over the payload; empty without a view.
    const media::AudioBufferHandle& GetView() const;
    Packet* GetPacket() const { return m_packet; }

    // The view's codec type, channels and whole-frame samples per channel
    // (0 without a view).
    media::CodecType GetViewCodecType() const { return m_codecType; }
    std::uint32_t GetViewChannels() const { return m_bytes ? m_channels : 0; }
    std::uint64_t GetViewSamples() const { return m_frameBytes ? m_bytes / m_frameBytes : 0; }
    // How many of `count` samples per channel from `start` the view holds:
    // never more than those after `start`, 0 from its end on.
    std::uint64_t ViewSamplesFrom(std::uint64_t start, std::uint64_t count) const
    {
        const std::uint64_t samples = GetViewSamples();
        return start < samples ? std::min(count, samples - start) : 0;
    }

    // Up to `count` samples per channel of `source` from `start` as 32-bit
    // float, interleaved or as planes of the returned length; 0 for a source
    // that is not valid PCM or a start at or past its end.
    static std::uint64_t ReadFloatFrom(const media::AudioBuffer& source, float* destination, bool planar,
                                       std::uint64_t count, std::uint64_t start);

protected:
    // Whether samples of this view need the 24-bit swap of the old protocols.
    bool NeedsOldByteOrder() const;
    // Swaps bytes 0 and 2 of every sample of frames [first, first + count).
    void SwapSampleBytes(std::uint64_t first, std::uint64_t count);
    // FixOldProtocolByteOrder, put off until the payload is first used in
    // the media library's byte order: float reads convert the old order
    // directly and never need the swap.
    void DeferOldProtocolByteOrder();
    // Runs a deferred FixOldProtocolByteOrder; nothing when none is pending.
    void EnsurePlainByteOrder() const;
    // The payload still holds the old protocols' 24-bit order.
    bool IsOldByteOrderPending() const { return m_oldOrderPending; }
    // The payload's bytes; null without a view.
    std::uint8_t* ViewData() const { return m_bytes ? m_data : nullptr; }
    std::uint64_t ViewFrameBytes() const { return m_frameBytes; }
    std::uint64_t ViewBytes() const { return m_bytes; }
    // The view as interleaved samples of a type the sample kernels convert;
    // false for planar, 8-bit and coded views.
    bool IsDirectInterleaved() const;

    Packet* m_packet;
    const RtpTransportContext& m_descriptor;

private:
    std::uint8_t* m_data = nullptr;
    std::uint64_t m_bytes = 0;      // whole frames for PCM, all payload bytes otherwise
    std::uint64_t m_frameBytes = 0; // 0 for coded formats
    std::uint32_t m_channels = 0;
    media::CodecType m_codecType = media::CodecType::Undefined;
    // Made on first use: even an empty handle takes a reference on the media
    // library's tables, which a float-only packet does not need.
    mutable std::optional<media::AudioBufferHandle> m_view;
    mutable bool m_oldOrderPending = false;
};
} // namespace Network
