/*
 * Cuts byte frames of chosen lengths into RTP packets, checks each packet's size, first byte and
 * extension, then joins the payloads and compares them with the input.
 */
#include "rtp/RtpFragments.h"
#include "rtp/RtpHeader.h"

#include "net/Packet.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Byte i is 7i + 3 modulo 256. The second fragment starts at byte 1452 with 183 and the first with
// 3, so swapped or repeated fragments fail the comparison.
std::vector<std::uint8_t> Frame(std::size_t length)
{
    std::vector<std::uint8_t> frame(length);
    for (std::size_t i = 0; i < length; ++i)
        frame[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return frame;
}

TEST(RtpFragments, FramesAreCutAtTheUdpLimit)
{
    struct Row
    {
        std::size_t length;
        bool viaPipe;
        std::vector<std::size_t> payloads;
    };
    // A 12-byte header leaves 1460 bytes of a 1472-byte packet, and 8 extension bytes leave 1452.
    // An exact multiple of 1452 ends with an empty fragment: 2904 / 1452 + 1 = 3 packets. The pipe
    // row stays whole at 5000 bytes.
    const std::vector<Row> rows{
        {0, false, {0}},          {1460, false, {1460}},           {1461, false, {1452, 9}},
        {2904, false, {1452, 1452, 0}}, {3000, false, {1452, 1452, 96}}, {5000, true, {5000}},
    };
    for (const Row& row : rows)
    {
        const std::vector<std::uint8_t> frame = Frame(row.length);
        const auto packets = Network::MakeRtpFramePackets(frame, row.viaPipe);
        ASSERT_EQ(packets.size(), row.payloads.size()) << row.length;
        const bool fragmented = packets.size() > 1;
        std::vector<std::uint8_t> joined;
        for (std::size_t i = 0; i < packets.size(); ++i)
        {
            const Network::Packet& packet = *packets[i];
            const std::size_t head = fragmented ? Network::kRtpFragmentHeaderSize : Network::kRtpHeaderSize;
            ASSERT_EQ(packet.GetSize(), head + row.payloads[i]) << row.length << " " << i;
            EXPECT_EQ(packet.GetData()[0], fragmented ? 0x90 : 0x80);
            if (fragmented)
            {
                const std::vector<std::uint8_t> extension(packet.GetData() + 12, packet.GetData() + 20);
                // The sixth byte is the zero-based index and the eighth the packet count, so the
                // last packet for 3000 bytes carries 2 and 3.
                const std::vector<std::uint8_t> expected{
                    0x00, 0x01, 0x00, 0x00, 0x00, static_cast<std::uint8_t>(i), 0x00,
                    static_cast<std::uint8_t>(packets.size())};
                EXPECT_EQ(extension, expected) << row.length << " " << i;
            }
            joined.insert(joined.end(), packet.GetData() + head, packet.GetData() + packet.GetSize());
        }
        EXPECT_EQ(joined, frame) << row.length;
    }
    // A full fragment is the largest UDP packet.
    const auto packets = Network::MakeRtpFramePackets(Frame(1461), false);
    EXPECT_EQ(packets[0]->GetSize(), Network::kRtpMaxUdpPacketSize);
}
} // namespace
