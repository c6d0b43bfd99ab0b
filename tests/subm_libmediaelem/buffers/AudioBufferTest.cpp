// The audio buffer: sample counts by layout, planes that keep their samples
// when the buffer grows or shrinks, discarding from the front, frame
// addressing, writable regions, format changes and positions. Every test on
// owned memory also checks that the guard bytes around it stay zero.

#include "buffers/AudioBuffer.h"

#include "formats/AudioFormat.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using media::AudioBuffer;
using media::AudioFormat;
using media::CodecType;
using media::SamplePosition;

// Builds small audio buffers, writes recognisable samples into them and reads them back after
// sizing, discarding or appending. The usual path is a format from this helper, then a size, then
// FillPlanar16 or an inline fill, then the operation under test. Mark derives a value from channel
// and index alone, so a sample can be recognised wherever an operation has moved it. Planar16
// finds planes from the current sample count, so a buffer must be sized before it is filled.
// ExpectGuardsZero comes after the writes, to catch any that ran past the block. Tests share no
// buffers with each other.
std::shared_ptr<AudioFormat> BufferFormat(CodecType type, uint32_t channels, uint32_t freq = 48000)
{
    // The constructor takes the rate before the channel count, the reverse of this helper's
    // parameters. Both are uint32_t, so a swap would compile without complaint.
    return std::make_shared<AudioFormat>(type, freq, channels);
}

void ExpectGuardsZero(const AudioBuffer& buffer)
{
    const auto memory = buffer.GetMemory();
    ASSERT_NE(memory, nullptr);
    // An empty block has no bytes to inspect, and external memory belongs to the caller, so
    // reading around it could leave the caller's allocation.
    if (memory->GetData() == nullptr || memory->IsExternal())
        return;
    const uint8_t* before = memory->GetData() - media::AlignedMemoryBuffer::kGuardBytes;
    // The trailing guard starts at the capacity, not at the size. Bytes between the two may hold
    // leftovers and are not checked here.
    const uint8_t* after = memory->GetData() + memory->GetCapacity();
    for (uint64_t i = 0; i < media::AlignedMemoryBuffer::kGuardBytes; ++i)
    {
        EXPECT_EQ(before[i], 0) << "guard byte " << i << " before the data";
        EXPECT_EQ(after[i], 0) << "guard byte " << i << " after the data";
    }
}

// 16-bit sample value of channel c, sample i, as the test writes it.
int16_t Mark(uint32_t c, uint64_t i)
{
    // Channel 2, sample 30 gives 2030. Values stay distinct across channels and samples while a
    // plane has at most 1000 samples, and the highest one used here, 4999 for channel 4, fits in
    // 16 bits.
    return static_cast<int16_t>(c * 1000 + i % 1000);
}

// The plane offset uses the sample count at the time of the call, so a pointer from before a
// resize may point into the wrong plane afterwards. With 100 samples channel 1 starts at element
// 100; with 150 it starts at element 150.
int16_t* Planar16(const AudioBuffer& buffer, uint32_t c, uint64_t i)
{
    return reinterpret_cast<int16_t*>(buffer.GetData()) + c * buffer.GetNumSamples() + i;
}

void FillPlanar16(AudioBuffer& buffer)
{
    for (uint32_t c = 0; c < buffer.GetNumChans(); ++c)
        for (uint64_t i = 0; i < buffer.GetNumSamples(); ++i)
            *Planar16(buffer, c, i) = Mark(c, i);
}

TEST(AudioBuffer, SampleCountsByLayout)
{
    struct Case
    {
        CodecType type;
        uint32_t channels;
        uint64_t bytes;
        uint64_t samples;
    };
    // For PCM the expected count is bytes / (channels * bytes per sample): 4096 / (2 * 4) = 512,
    // 900 / (3 * 3) = 100, 4800 / (6 * 8) = 100. Interleaved and planar layouts give the same
    // count. Coded formats have no fixed sample size, so they report 0 samples while keeping their
    // byte size.
    const std::vector<Case> cases = {
        {CodecType::PCM32Float, 2, 4096, 512},
        {CodecType::PCM32FloatP, 2, 4096, 512},
        {CodecType::PCM24Fixed, 3, 900, 100},
        {CodecType::PCM8FixedU, 1, 77, 77},
        {CodecType::PCM64FloatP, 6, 4800, 100},
        {CodecType::MP3, 2, 417, 0},
        {CodecType::OPUS, 1, 60, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        AudioBuffer buffer;
        ASSERT_TRUE(buffer.SetFormat(BufferFormat(c.type, c.channels)));
        ASSERT_TRUE(buffer.SetSizeBytes(c.bytes, false));
        EXPECT_EQ(buffer.GetSizeBytes(), c.bytes);
        EXPECT_EQ(buffer.GetNumSamples(), c.samples);
        EXPECT_EQ(buffer.GetDuration(), SamplePosition(static_cast<int64_t>(c.samples), 48000));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.GetData()) % 32, 0u);
        ExpectGuardsZero(buffer);
    }
}

TEST(AudioBuffer, PlanarPlanesMoveWithTheSampleCount)
{
    // The documented example first: 2 channels of 16 bits, 100 -> 150 -> 100.
    {
        AudioBuffer buffer;
        ASSERT_TRUE(buffer.SetFormat(BufferFormat(CodecType::PCM16FixedP, 2)));
        ASSERT_TRUE(buffer.Resize(100, false));
        FillPlanar16(buffer);
        ASSERT_TRUE(buffer.Resize(150, false));
        // Fetched after the resize because growing may move the block.
        const auto* bytes = buffer.GetData();
        int16_t value = 0;
        std::memcpy(&value, bytes + 300, 2);
        EXPECT_EQ(value, Mark(1, 0)); // channel 1 now starts at byte 300
        std::memcpy(&value, bytes + 0, 2);
        EXPECT_EQ(value, Mark(0, 0));
        ASSERT_TRUE(buffer.Resize(100, false));
        // This read goes through the pointer taken before the shrink, so it also relies on a
        // shrink that is not exact leaving the block where it was.
        std::memcpy(&value, bytes + 200, 2);
        EXPECT_EQ(value, Mark(1, 0)); // and back at byte 200
    }

    struct Case
    {
        uint32_t channels;
        uint64_t from;
        uint64_t to;
        bool exact;
    };
    std::vector<Case> cases;
    // Growing and shrinking need opposite plane orders when planes move in place. Going from 100
    // to 150 samples with 3 channels, channel 1 lands on elements 150 to 249 and would overwrite
    // the start of channel 2 at 200 unless channel 2 moved first. Three or more channels are
    // needed to expose a wrong order between moving planes, as channel 0 stays put.
    for (const uint32_t channels : {1u, 2u, 3u, 5u})
        for (const auto& [from, to] : std::vector<std::pair<uint64_t, uint64_t>>{
                 {100, 150}, {150, 100}, {100, 37}, {37, 100}, {1, 1000}, {1000, 1}, {64, 64}})
            for (const bool exact : {false, true})
                cases.push_back({channels, from, to, exact});

    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.channels) + " channels, " + std::to_string(c.from) + " -> " +
                     std::to_string(c.to) + (c.exact ? " exact" : ""));
        AudioBuffer buffer;
        ASSERT_TRUE(buffer.SetFormat(BufferFormat(CodecType::PCM16FixedP, c.channels)));
        ASSERT_TRUE(buffer.Resize(static_cast<int64_t>(c.from), false));
        FillPlanar16(buffer);
        ASSERT_TRUE(buffer.Resize(static_cast<int64_t>(c.to), c.exact));
        ASSERT_EQ(buffer.GetNumSamples(), c.to);
        if (c.exact)
        {
            // Exact sizing still rounds up to a multiple of 32: 37 samples in 3 channels take 222
            // bytes, and (222 + 31) / 32 * 32 = 224.
            EXPECT_EQ(buffer.GetCapacityBytes(), (c.to * c.channels * 2 + 31) / 32 * 32);
        }
        // After growth only the old samples have a known value, so the added tail of each plane is
        // left out of the comparison.
        const uint64_t kept = std::min(c.from, c.to);
        for (uint32_t ch = 0; ch < c.channels; ++ch)
            for (uint64_t i = 0; i < kept; ++i)
                ASSERT_EQ(*Planar16(buffer, ch, i), Mark(ch, i)) << "channel " << ch << " sample " << i;
        ExpectGuardsZero(buffer);
    }
}

TEST(AudioBuffer, ExactSizingOfBytes)
{
    AudioBuffer buffer;
    ASSERT_TRUE(buffer.SetFormat(BufferFormat(CodecType::PCM8FixedU, 1)));
    ASSERT_TRUE(buffer.SetSizeBytes(4096, false));
    ASSERT_EQ(buffer.GetCapacityBytes(), 4096u);
    // The second argument asks for an exact capacity, so the block shrinks from 4096 to 1000
    // rounded up to 1024 instead of keeping its spare room.
    ASSERT_TRUE(buffer.SetSizeBytes(1000, true));
    EXPECT_EQ(buffer.GetCapacityBytes(), 1024u);
    EXPECT_EQ(buffer.GetSizeBytes(), 1000u);

    // Counts that are negative or whose byte size does not fit are refused.
    EXPECT_FALSE(buffer.Resize(-1, false));
    ASSERT_TRUE(buffer.SetFormat(BufferFormat(CodecType::PCM64Float, 8)));
    // A frame is 8 * 8 = 64 bytes, so about 2^61 frames would need about 2^67 bytes, more than 64
    // bits can hold.
    EXPECT_FALSE(buffer.Resize(INT64_MAX / 4, false));
    EXPECT_EQ(buffer.GetSizeBytes(), 1000u); // a new valid format keeps the bytes
}

TEST(AudioBuffer, DiscardFront)
{
    struct Case
    {
        CodecType type;
        uint32_t channels;
        uint64_t discard;
        uint64_t left;
    };
    // Each buffer starts with 100 samples per channel. Discarding 500 must stop at 0 left; a plain
    // unsigned subtraction would wrap to a huge count.
    const std::vector<Case> cases = {
        {CodecType::PCM16Fixed, 2, 0, 100},  {CodecType::PCM16Fixed, 2, 30, 70}, {CodecType::PCM16Fixed, 2, 99, 1},
        {CodecType::PCM16Fixed, 2, 100, 0},  {CodecType::PCM16Fixed, 2, 500, 0}, {CodecType::PCM16FixedP, 3, 0, 100},
        {CodecType::PCM16FixedP, 3, 30, 70}, {CodecType::PCM16FixedP, 3, 99, 1}, {CodecType::PCM16FixedP, 3, 100, 0},
        {CodecType::PCM16FixedP, 1, 40, 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) + " discard " + std::to_string(c.discard));
        AudioBuffer buffer;
        ASSERT_TRUE(buffer.SetFormatAndResize(BufferFormat(c.type, c.channels), 100));
        const bool planar = media::IsPlanarPcmCodecType(c.type);
        // Reads the data pointer and the sample count on each call, so the same lambda addresses
        // samples correctly before and after the discard. For 3 planar channels and a discard of
        // 30, channel 2 starts at element 200 before and at element 140 after, where it must hold
        // 2030.
        auto at = [&](uint32_t ch, uint64_t i)
        {
            auto* samples = reinterpret_cast<int16_t*>(buffer.GetData());
            return planar ? samples + ch * buffer.GetNumSamples() + i : samples + i * c.channels + ch;
        };
        for (uint32_t ch = 0; ch < c.channels; ++ch)
            for (uint64_t i = 0; i < 100; ++i)
                *at(ch, i) = Mark(ch, i);
        EXPECT_EQ(buffer.DiscardFront(c.discard), c.left);
        ASSERT_EQ(buffer.GetNumSamples(), c.left);
        EXPECT_EQ(buffer.GetSizeBytes(), c.left * c.channels * 2);
        for (uint32_t ch = 0; ch < c.channels; ++ch)
            for (uint64_t i = 0; i < c.left; ++i)
                ASSERT_EQ(*at(ch, i), Mark(ch, i + c.discard)) << "channel " << ch << " sample " << i;
        ExpectGuardsZero(buffer);
    }

    AudioBuffer coded;
    ASSERT_TRUE(coded.SetFormat(BufferFormat(CodecType::MP3, 2)));
    ASSERT_TRUE(coded.SetSizeBytes(417, false));
    // A return of 0 does not prove the buffer is empty: coded data has no samples to count, so
    // nothing is discarded and all 417 bytes remain.
    EXPECT_EQ(coded.DiscardFront(1), 0u);
    EXPECT_EQ(coded.GetSizeBytes(), 417u);
    AudioBuffer empty;
    EXPECT_EQ(empty.DiscardFront(1), 0u);
}

TEST(AudioBuffer, FrameAddressing)
{
    AudioBuffer buffer;
    ASSERT_TRUE(buffer.SetFormatAndResize(BufferFormat(CodecType::PCM24Fixed, 3), 10));
    EXPECT_EQ(buffer.GetFrameAt(0), buffer.GetData());
    // A frame is 3 channels * 3 bytes = 9 bytes, so frame 9 starts at byte 81.
    EXPECT_EQ(buffer.GetFrameAt(9), buffer.GetData() + 9 * 9);
    EXPECT_EQ(buffer.GetFrameAt(10), nullptr);
    // The index has to be checked before it is multiplied by the frame size, since the product
    // would wrap.
    EXPECT_EQ(buffer.GetFrameAt(UINT64_MAX), nullptr);

    AudioBuffer planar;
    ASSERT_TRUE(planar.SetFormatAndResize(BufferFormat(CodecType::PCM24FixedP, 3), 10));
    // A planar frame is spread over the planes, so no single address can stand for it, even for an
    // index in range.
    EXPECT_EQ(planar.GetFrameAt(0), nullptr);
    AudioBuffer none;
    EXPECT_EQ(none.GetFrameAt(0), nullptr);
}

TEST(AudioBuffer, WritableRegion)
{
    AudioBuffer buffer;
    ASSERT_TRUE(buffer.SetFormat(BufferFormat(CodecType::PCM16Fixed, 2)));
    uint64_t length = 0;
    // Asks for 20 frames starting at frame 10 of an empty buffer. At 4 bytes a frame that is 80
    // bytes at offset 40, and the contents grow to 30 frames to cover the region.
    uint8_t* region = buffer.GetWritableRegion(10, 20, length);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(length, 80u);
    EXPECT_EQ(region, buffer.GetData() + 40);
    EXPECT_EQ(buffer.GetNumSamples(), 30u);
    std::memset(region, 0x7F, length); // the whole region is writable
    ExpectGuardsZero(buffer);

    // A region inside the contents does not shrink them.
    region = buffer.GetWritableRegion(0, 5, length);
    EXPECT_EQ(region, buffer.GetData());
    EXPECT_EQ(length, 20u);
    EXPECT_EQ(buffer.GetNumSamples(), 30u);

    // Regions that cannot be formed.
    EXPECT_EQ(buffer.GetWritableRegion(UINT64_MAX, 2, length), nullptr);
    EXPECT_EQ(length, 0u);
    // Here the sum fits but the byte size does not: 2^62 frames * 4 bytes is 2^64, which wraps to
    // 0.
    EXPECT_EQ(buffer.GetWritableRegion(UINT64_MAX / 4, 1, length), nullptr);
    EXPECT_EQ(buffer.GetNumSamples(), 30u);

    AudioBuffer coded;
    ASSERT_TRUE(coded.SetFormat(BufferFormat(CodecType::OPUS, 1)));
    EXPECT_EQ(coded.GetWritableRegion(0, 1, length), nullptr);
    EXPECT_EQ(length, 0u);
}

// Appending a frame at a time, as decoders and mixers grow their output,
// moves the block a logarithmic number of times (it grows geometrically):
// growing to the exact size moved it every few frames and made 50,000
// appends quadratic. Each path keeps every frame appended.
TEST(AudioBuffer, AppendingFrameByFrameGrowsGeometrically)
{
    constexpr uint32_t kAppends = 50000;
    // One interleaved 16-bit stereo frame per append: the frame's index in
    // both samples.
    const auto frameOf = [](uint32_t i)
    {
        // The first sample is the index times 7 cut to 16 bits and the second is its bitwise
        // complement, so frame 1 is 7 and -8. As 7 is odd, the first sample does not repeat within
        // 65,536 frames, so a lost or misplaced frame among the 50,000 shows up.
        const auto v = static_cast<int16_t>(i * 7);
        return std::vector<int16_t>{v, static_cast<int16_t>(~v)};
    };
    struct Case
    {
        const char* what;
        // Appends frame i; false when it failed.
        std::function<bool(AudioBuffer&, uint32_t)> append;
    };
    const auto source = std::make_shared<AudioBuffer>();
    ASSERT_TRUE(source->SetFormatAndResize(BufferFormat(CodecType::PCM16Fixed, 2), 1));
    const Case cases[] = {
        {"aligned block PutDataToBuffer",
         [&](AudioBuffer& b, uint32_t i)
         {
             const std::vector<int16_t> f = frameOf(i);
             // Appends to the block underneath the buffer, so the later count check also proves
             // that the buffer's sample count follows the block's size.
             media::AlignedMemoryBuffer& m = *b.GetMemory();
             return m.PutDataToBuffer(m.GetSize(), f.data(), 4);
         }},
        {"aligned block SetSize",
         [&](AudioBuffer& b, uint32_t i)
         {
             const std::vector<int16_t> f = frameOf(i);
             media::AlignedMemoryBuffer& m = *b.GetMemory();
             // The old size is the write offset, so it is read before SetSize changes it; the data
             // pointer is read afterwards because the block may have moved.
             const uint64_t at = m.GetSize();
             if (!m.SetSize(at + 4))
                 return false;
             std::memcpy(m.GetData() + at, f.data(), 4);
             return true;
         }},
        {"writable region",
         [&](AudioBuffer& b, uint32_t i)
         {
             const std::vector<int16_t> f = frameOf(i);
             uint64_t length = 0;
             uint8_t* region = b.GetWritableRegion(b.GetNumSamples(), 1, length);
             if (region == nullptr || length != 4)
                 return false;
             std::memcpy(region, f.data(), 4);
             return true;
         }},
        {"resize",
         [&](AudioBuffer& b, uint32_t i)
         {
             const std::vector<int16_t> f = frameOf(i);
             const uint64_t at = b.GetNumSamples();
             if (!b.Resize(static_cast<int64_t>(at + 1), false))
                 return false;
             std::memcpy(b.GetData() + at * 4, f.data(), 4);
             return true;
         }},
        {"copy of samples",
         [&](AudioBuffer& b, uint32_t i)
         {
             const std::vector<int16_t> f = frameOf(i);
             std::memcpy(source->GetData(), f.data(), 4);
             // The destination is the current end of the buffer, so the copy itself has to extend
             // it by one frame. A result other than 1 counts as a failed append.
             return b.CopySamplesFrom(*source, static_cast<int64_t>(b.GetNumSamples()), 0, 1).Get() == 1;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AudioBuffer buffer;
        ASSERT_TRUE(buffer.SetFormat(BufferFormat(CodecType::PCM16Fixed, 2)));
        int moves = 0;
        // Taken before the first append, so the first allocation counts as a move too. That one
        // and 13 doublings, from 32 to 262,144 bytes, make the limit of 14.
        const uint8_t* data = buffer.GetData();
        for (uint32_t i = 0; i < kAppends; ++i)
        {
            ASSERT_TRUE(c.append(buffer, i)) << "append " << i;
            if (buffer.GetData() != data)
            {
                ++moves;
                data = buffer.GetData();
            }
        }
        ASSERT_EQ(buffer.GetNumSamples(), kAppends);
        // 200,000 bytes from a first block of 32: 13 doublings.
        EXPECT_LE(moves, 14);
        EXPECT_GE(buffer.GetCapacityBytes(), buffer.GetSizeBytes());
        // Bounds the spare room: growth by more than doubling would pass the move limit but fail
        // here.
        EXPECT_LE(buffer.GetCapacityBytes(), 2 * buffer.GetSizeBytes());
        // Compared only after the last append, so a frame lost in any of the moves is noticed.
        for (uint32_t i = 0; i < kAppends; ++i)
            ASSERT_EQ(std::memcmp(buffer.GetData() + uint64_t{i} * 4, frameOf(i).data(), 4), 0) << "frame " << i;
        ExpectGuardsZero(buffer);
    }
}

TEST(AudioBuffer, InvalidFormatEmptiesButKeepsTheOldFormat)
{
    AudioBuffer buffer;
    const auto format = BufferFormat(CodecType::PCM16Fixed, 2);
    ASSERT_TRUE(buffer.SetFormatAndResize(format, 64));
    buffer.SetPosition(1234);
    // Tries a missing format, no channels, no sample rate and an unaccepted codec value. Only the
    // first round starts with 64 frames and a position; the later ones show that a refusal leaves
    // an already emptied buffer in the same state.
    for (const auto& bad : {std::shared_ptr<AudioFormat>(), BufferFormat(CodecType::PCM16Fixed, 0),
                            BufferFormat(CodecType::PCM16Fixed, 2, 0), BufferFormat(static_cast<CodecType>(31), 2)})
    {
        EXPECT_FALSE(buffer.SetFormat(bad));
        // Compares shared pointers, so the buffer must still hold the very same format object, not
        // an equal one.
        EXPECT_EQ(buffer.GetFormat(), format);
        EXPECT_EQ(buffer.GetSizeBytes(), 0u);
        EXPECT_EQ(buffer.GetSamplePosition(), SamplePosition());
        EXPECT_FALSE(buffer.IsValid());
    }

    // A coded format is stored, but cannot be sized in samples.
    EXPECT_FALSE(buffer.SetFormatAndResize(BufferFormat(CodecType::MP3, 2), 10));
    EXPECT_EQ(buffer.GetCodecType(), CodecType::MP3);
    EXPECT_TRUE(buffer.IsCompressed());
    EXPECT_FALSE(buffer.Resize(10, false));
    EXPECT_EQ(buffer.GetNumSamples(), 0u);
}

TEST(AudioBuffer, Positions)
{
    AudioBuffer buffer;
    EXPECT_EQ(buffer.GetCodecType(), CodecType::Undefined);
    EXPECT_EQ(buffer.GetNumChans(), 0u);
    EXPECT_EQ(buffer.GetSampleFreq(), 0u);
    EXPECT_EQ(buffer.GetData(), nullptr);
    EXPECT_EQ(buffer.GetDuration(), SamplePosition());
    EXPECT_FALSE(buffer.SetPosition(SamplePosition(1, 48000))); // no rate yet

    ASSERT_TRUE(buffer.SetFormatAndResize(BufferFormat(CodecType::PCM16Fixed, 1, 16000), 160));
    EXPECT_TRUE(buffer.IsValid());
    EXPECT_TRUE(buffer.IsPcm());
    EXPECT_EQ(buffer.GetSamplePosition(), SamplePosition(0, 16000));

    // Converted to the buffer's own rate: 48000 samples at 48 kHz is one second, or 16000 samples
    // at 16 kHz.
    EXPECT_TRUE(buffer.SetPosition(SamplePosition(48000, 48000)));
    EXPECT_EQ(buffer.GetPosition(), media::SampleCounter(16000));
    // One sample before zero at 48 kHz is a third of a sample at 16 kHz. It must become -1, not 0,
    // so conversion rounds down rather than towards zero.
    EXPECT_TRUE(buffer.SetPosition(SamplePosition(-1, 48000)));
    EXPECT_EQ(buffer.GetPosition(), media::SampleCounter(-1));
    EXPECT_EQ(buffer.GetSamplePosition().sampleFreq, 16000u);

    buffer.SetPosition(media::SampleCounter(8000));
    buffer.AdvancePosition(80);
    EXPECT_DOUBLE_EQ(buffer.GetPositionSeconds(), 8080.0 / 16000);
    // The end is the position plus the contents: 8000 + 80 + 160 = 8240.
    EXPECT_EQ(buffer.GetEndPosition(), SamplePosition(8240, 16000));
    EXPECT_TRUE(buffer.SetPositionSeconds(2.0));
    EXPECT_EQ(buffer.GetPosition(), media::SampleCounter(32000));
    // Far too large for a sample count, so it is refused and the earlier 32000 stays.
    EXPECT_FALSE(buffer.SetPositionSeconds(1e300));
    EXPECT_EQ(buffer.GetPosition(), media::SampleCounter(32000));

    AudioBuffer coded;
    ASSERT_TRUE(coded.SetFormat(BufferFormat(CodecType::MP3, 2)));
    coded.SetPosition(100);
    // With no sample count there is no known end, so the result is a default position and not the
    // start of 100.
    EXPECT_EQ(coded.GetEndPosition(), SamplePosition());
}
} // namespace
