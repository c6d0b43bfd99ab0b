#pragma once
// Puts the fragments of large compressed frames back together. A packet
// without the extension flag passes unchanged. Fragments of one frame share
// its timestamp and carry their index and the fragment count; they are
// appended in order, and the frame goes out when its last fragment arrives:
// whole when every fragment from 0 to count - 1 came exactly once and in
// order, otherwise as a 12-byte header only, which the decoder conceals as
// a lost frame. A frame never grows beyond the stream's largest payload.
//
// Every lost frame is concealed once, so the stream keeps its length: a
// lost-packet signal (null packet) marks the frame being put together as
// broken, or, between frames, makes a header-only packet go out before the
// next packet (unless that packet continues a frame whose start was lost,
// which then comes out header-only itself); a frame left unfinished when
// another begins goes out header-only. Late copies of the fragments of the
// frame just handed on are ignored. What one gap costs is bounded: at most
// twice the receiver's packet queue in concealed frames between two packets
// that get through (the most a sequence gap can signal before the queue
// resynchronises instead), however many losses are signalled meanwhile.

#include <cstdint>
#include <memory>
#include <vector>

#include "renderers/IRtpAudioPacketRenderer.h"
#include "rtp/RtpHeader.h"
#include "rtp/RtpTransportContext.h"

namespace Network
{
class RtpFragmentedPacketRenderer final : public IRtpAudioPacketRenderer
{
public:
    // `packetQueueSize`: the receiver's reorder queue in packets.
    RtpFragmentedPacketRenderer(const RtpTransportContext& context, std::uint32_t packetQueueSize);
    ~RtpFragmentedPacketRenderer() override;

    void Reset() override;
    [[nodiscard]] ErrInfo Init(RtpRenderedPacketCallback callback) override;
    // A malformed fragment (shorter than its extension, count 0, index not
    // below the count) is dropped with an error.
    [[nodiscard]] ErrInfo Process(std::unique_ptr<Packet> packet) override;

private:
    void DropFrame();
    // Hands on the unfinished frame header-only.
    void FlushPartialFrame();
    // Header-only packets (made like `like`) for the losses signalled since
    // the last packet, less `coveredLater` that a broken frame will cover.
    void ConcealPending(const RtpHeader& like, std::uint32_t coveredLater);

    RtpTransportContext m_context;
    RtpRenderedPacketCallback m_callback;
    std::size_t m_maxFrameBytes = 0;
    std::unique_ptr<Packet> m_frame;
    std::uint32_t m_timestamp = 0;
    std::uint16_t m_count = 0;
    // The next index expected; a frame that missed one stays broken.
    std::uint32_t m_nextIndex = 0;
    bool m_broken = false;
    // The timestamp of the last frame handed on: late copies of its
    // fragments are ignored.
    std::uint32_t m_doneTimestamp = 0;
    bool m_haveDone = false;
    std::uint32_t m_lostPending = 0;
    std::uint32_t m_maxLostPending = 0;
};
} // namespace Network
