// The MP2/MP3 codecs of the synchronous family code nothing: their Init
// accepts any format, the encoder consumes nothing, calls no sink and leaves
// the output block alone, and the decoder answers every packet with 0.

#include "codecs/AudioDecoderSyncMpeg1.h"
#include "codecs/AudioEncoderSyncMpeg1.h"

#include "buffers/AudioBufferHandle.h"
#include "formats/AudioFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using media::AlignedMemoryBuffer;
using media::AudioBufferHandle;
using media::AudioFormat;
using media::CodecType;
using media::SampleCounter;

// Made per test: a format holds the media library's tables, and a
// program-wide one would keep them built for every other test too.
std::vector<AudioFormat> Formats()
{
    // The list ends with a codec of another family and a default-constructed format, so a true
    // result from Init cannot depend on the format naming an MPEG type.
    std::vector<AudioFormat> formats;
    formats.emplace_back(CodecType::MP3, 44100, 2);
    formats.emplace_back(CodecType::MP2, 48000, 1);
    formats.emplace_back(CodecType::OPUS, 48000, 1);
    formats.emplace_back();
    return formats;
}

TEST(Mpeg1PlaceholderTest, EncoderCodesNothing)
{
    const auto format = std::make_shared<AudioFormat>(CodecType::PCM16Fixed, 48000, 1);
    AudioBufferHandle input = AudioBufferHandle::Allocate(format, 4608);
    ASSERT_TRUE(input);
    for (const AudioFormat& f : Formats())
    {
        media::AudioEncoderSyncMpeg1 encoder;
        EXPECT_TRUE(encoder.Init(f));
        int sinkCalls = 0;
        encoder.packetSink = [&](const uint8_t*, uint64_t, int64_t) { ++sinkCalls; };

        // The block starts with known bytes so that a write, a resize or a reallocation by the
        // encoder shows up. The capacity is read after the bytes go in, because storing them may
        // itself have grown the block.
        auto block = std::make_shared<AlignedMemoryBuffer>();
        const uint8_t marks[] = {1, 2, 3, 4, 5};
        ASSERT_TRUE(block->PutDataToBuffer(0, marks, sizeof marks));
        const uint64_t capacity = block->GetCapacity();
        SampleCounter position = 0;
        EXPECT_TRUE(encoder.PrepareInput(block, *input, position));
        // A result of 0 means no input was consumed, so a caller that loops until its input is
        // used up would make no progress with this encoder.
        EXPECT_EQ(encoder.Encode(block, *input, position), SampleCounter(0));
        EXPECT_EQ(sinkCalls, 0);
        EXPECT_EQ(block->GetSize(), sizeof marks);
        EXPECT_EQ(block->GetCapacity(), capacity);
        EXPECT_EQ(std::memcmp(block->GetData(), marks, sizeof marks), 0);

        // No frame size: a caller that partitions by it has no unit.
        EXPECT_FALSE(encoder.GetFrameSize().has_value());
        EXPECT_FALSE(encoder.GetDelay().has_value());
        EXPECT_EQ(encoder.GetSupportedInputTypes(), nullptr);
        EXPECT_EQ(encoder.SetBitrate(128000), -1);
        EXPECT_EQ(encoder.GetBitrate(), -1);
        EXPECT_EQ(encoder.GetMaxEncodedSize(), 0u);
        EXPECT_EQ(encoder.GetSelf(), &encoder);
        // The whole teardown sequence runs before a second Init, which shows that closing leaves
        // the object reusable and that these calls are accepted even though nothing was coded.
        encoder.Reset();
        encoder.ResetCodecState();
        encoder.CloseCodec();
        encoder.Deinit();
        EXPECT_TRUE(encoder.Init(f));
    }
}

TEST(Mpeg1PlaceholderTest, DecoderDecodesNothing)
{
    // The same bytes go into the packet for Decode and, unwrapped, to the query methods, so the
    // zeros expected below are answers to non-empty input as well as to null.
    const std::vector<uint8_t> frameHeader{0xFF, 0xFB, 0x90, 0x64, 0, 0, 0, 0};
    auto packet = std::make_shared<AlignedMemoryBuffer>();
    ASSERT_TRUE(packet->PutDataToBuffer(0, frameHeader.data(), frameHeader.size()));
    for (const AudioFormat& f : Formats())
    {
        media::AudioDecoderSyncMpeg1 decoder;
        EXPECT_TRUE(decoder.Init(f));
        AudioBufferHandle output =
            AudioBufferHandle::Allocate(std::make_shared<AudioFormat>(CodecType::PCM16Fixed, 48000, 1), 10);
        ASSERT_TRUE(output);
        SampleCounter position = 0;
        EXPECT_EQ(decoder.Decode(packet, *output, position), SampleCounter(0));
        // A null packet, which the Opus decoder of this family conceals with a full frame, gives 0
        // here. The output keeps the 10 samples it was allocated with, so neither call trims or
        // extends it.
        EXPECT_EQ(decoder.Decode(nullptr, *output, position), SampleCounter(0));
        EXPECT_EQ(output->GetNumSamples(), 10u);
        EXPECT_EQ(decoder.GetSamplesCount(frameHeader.data(), frameHeader.size()), SampleCounter(0));
        EXPECT_EQ(decoder.GetChannels(frameHeader.data(), frameHeader.size()), 0);
        EXPECT_EQ(decoder.GetSamplesCount(nullptr, 0), SampleCounter(0));
        EXPECT_EQ(decoder.GetFrameSize(), SampleCounter(0));
        EXPECT_EQ(decoder.GetSupportedOutputTypes(), nullptr);
        EXPECT_EQ(decoder.GetSelf(), &decoder);
        decoder.Reset();
        decoder.Deinit();
    }
}
} // namespace
