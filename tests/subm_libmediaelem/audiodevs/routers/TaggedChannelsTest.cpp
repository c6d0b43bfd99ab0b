// Tagged channel transport: the sample and tag layout the sound device's
// peer expects, the channel counts it can carry, and bad samples.

#include "audiodevs/routers/TaggedChannels.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
// Checks the 32-bit words into which EncodeTaggedChannels packs float samples and from which
// DecodeTaggedChannels unpacks them: the sample sits in the top 24 bits, twice the channel number
// in the low byte. The encoding tests look at the words directly and the decoding tests build
// theirs by hand, so an error shared by both directions cannot cancel out; only the last test
// chains the two. Top24 relies on the signed shift keeping the sign: 0x80000000 gives -8388608.
int32_t Top24(int32_t sample)
{
    return sample >> 8;
}

TEST(TaggedChannelsTest, OnlyPowersOfTwoOfAtLeastFourTravelTagged)
{
    for (uint32_t n : {4u, 8u, 16u, 32u, 64u, 1u << 31})
        EXPECT_TRUE(media::IsTaggedChannelCount(n)) << n;
    for (uint32_t n : {0u, 1u, 2u, 3u, 6u, 12u, 24u, 0xFFFFFFFFu})
        EXPECT_FALSE(media::IsTaggedChannelCount(n)) << n;
}

TEST(TaggedChannelsTest, EncodesScaledTopBitsWithTagsRunningOverTheChannels)
{
    // Two frames of 8 channels: tags 0, 2, ..., 14 per frame, from 0 again.
    std::vector<float> frames(16);
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = static_cast<float>(i) / 64.0f - 0.125f;
    std::vector<int32_t> device(frames.size());
    media::EncodeTaggedChannels(device.data(), frames.data(), frames.size(), 8);
    for (size_t i = 0; i < device.size(); ++i)
    {
        // Sample 9 is channel 1 of the second frame: its value 9/64 - 0.125 = 0.015625 scales to
        // 33554432, so the top bits hold 131072 and the tag is 2.
        EXPECT_EQ(device[i] & 0xFF, static_cast<int32_t>(2 * (i % 8))) << i;
        const auto expected = static_cast<int32_t>(static_cast<double>(frames[i]) * 2147483648.0);
        EXPECT_EQ(Top24(device[i]), expected >> 8) << i;
    }
}

TEST(TaggedChannelsTest, FullScaleAndOutOfRangeValuesAreHeldAtTheLimits)
{
    const float inf = std::numeric_limits<float>::infinity();
    const std::vector<float> frames{1.0f, -1.0f, 4.0f, -4.0f, inf, -inf, 0.0f, -0.0f};
    std::vector<int32_t> device(frames.size());
    media::EncodeTaggedChannels(device.data(), frames.data(), frames.size(), 4);
    // 1.0 scales to 2147483648, one more than an int32_t holds, so the encoder has to clamp before
    // it converts; 8388607 is the top 24 bits of the largest int32_t.
    const std::vector<int32_t> top{8388607, -8388608, 8388607, -8388608, 8388607, -8388608, 0, 0};
    for (size_t i = 0; i < device.size(); ++i)
    {
        EXPECT_EQ(Top24(device[i]), top[i]) << i;
        EXPECT_EQ(device[i] & 0xFF, static_cast<int32_t>(2 * (i % 4))) << i;
    }
}

TEST(TaggedChannelsTest, NanTravelsAsSilence)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> frames{nan, 0.5f, -nan, 0.25f};
    // Filled with -1 so that a NaN the encoder skipped would show: a silent channel still needs a
    // word with its tag, 0 for channel 0 and 4 for channel 2.
    std::vector<int32_t> device(frames.size(), -1);
    media::EncodeTaggedChannels(device.data(), frames.data(), frames.size(), 4);
    EXPECT_EQ(device[0], 0);
    EXPECT_EQ(Top24(device[1]), 4194304);
    EXPECT_EQ(device[2], 4);
    EXPECT_EQ(Top24(device[3]), 2097152);
}

TEST(TaggedChannelsTest, DecodesByTagNotByPosition)
{
    // The float one step above 2^-23. With it the largest sample, 8388607, rounds to exactly 1.0f,
    // which 2^-23 itself would not give.
    const float scale = std::bit_cast<float>(0x34000001u);
    EXPECT_FLOAT_EQ(scale, 1.192093e-7f);
    // One frame of 8 channels whose samples arrive in reverse channel order;
    // the last sample is the largest positive value tagged 14.
    std::vector<int32_t> device(8);
    for (int32_t k = 0; k < 8; ++k)
    {
        const int32_t channel = 7 - k;
        const int32_t value = channel == 7 ? 8388607 : (channel - 4) * 1000;
        device[static_cast<size_t>(k)] = static_cast<int32_t>(static_cast<uint32_t>(value) << 8) | (2 * channel);
    }
    // 99 lies outside the decoded range, so a channel that was never written shows.
    std::vector<float> frame(8, 99.0f);
    media::DecodeTaggedChannels(frame.data(), device.data(), 1, 8);
    EXPECT_EQ(frame[7], static_cast<float>(8388607) * scale);
    for (int32_t c = 0; c < 7; ++c)
        EXPECT_EQ(frame[static_cast<size_t>(c)], static_cast<float>((c - 4) * 1000) * scale) << c;
}

TEST(TaggedChannelsTest, ChannelsWhoseTagIsMissingKeepTheirValue)
{
    // Four samples all tagged for channel 1: only channel 1 changes (last
    // one wins), the others keep what the frame held.
    std::vector<int32_t> device(4, (100 << 8) | 2);
    device[3] = (200 << 8) | 2;
    std::vector<float> frame{1.0f, 2.0f, 3.0f, 4.0f};
    media::DecodeTaggedChannels(frame.data(), device.data(), 1, 4);
    const float scale = std::bit_cast<float>(0x34000001u);
    EXPECT_EQ(frame, (std::vector<float>{1.0f, 200.0f * scale, 3.0f, 4.0f}));
}

TEST(TaggedChannelsTest, RoundTripKeepsTwentyFourBits)
{
    std::vector<float> frames(64);
    for (size_t i = 0; i < frames.size(); ++i)
        frames[i] = std::sin(static_cast<float>(i)) * 0.9f;
    std::vector<int32_t> device(frames.size());
    media::EncodeTaggedChannels(device.data(), frames.data(), frames.size(), 16);
    std::vector<float> back(frames.size(), 0.0f);
    // The encoder counts samples (64), the decoder frames (4 of 16 channels). The tolerance is
    // about two steps of a 24-bit sample.
    media::DecodeTaggedChannels(back.data(), device.data(), 4, 16);
    for (size_t i = 0; i < frames.size(); ++i)
        EXPECT_NEAR(back[i], frames[i], 2.5e-7) << i;
}
} // namespace
