#pragma once
// The payload of one RTP packet seen as an audio buffer, without copying: the
// bytes behind the 12-byte header wrapped in a media::AudioBuffer of the
// stream's format, with a most-significant-byte-first PCM type read as its
// least-significant-byte-first twin (that is how type-80 payloads travel).
// A PCM view holds only the whole sample frames of the payload; a packet
// without payload, or with less than one frame, has no view.
//
// Neither the packet nor the descriptor is owned: both must outlive the view,
// and the packet must not be resized while the view exists. One thread uses
// a view at a time.

#include <cstdint>

#include "buffers/AudioBufferHandle.h"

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

    const media::AudioBufferHandle& GetView() const { return m_view; }
    Packet* GetPacket() const { return m_packet; }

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

    media::AudioBufferHandle m_view;
    Packet* m_packet;
    const RtpTransportContext& m_descriptor;
};
} // namespace Network
