/*
 * Runs the MPEG audio stream parser over streams encoded in memory and compares what it reports
 * and returns with an independent walk over the same frames. OpenOver builds a reader and a parser
 * on it, Open scans the range in the chosen mode, and ReadFrame and Seek then work from the result
 * of that scan. The tests cover constant and changing bit rates, junk around the frames, ranges
 * without a usable stream, and a decoder that stops making progress. Byte counters on the reader
 * show that measuring touches the ends of a stream instead of all of it.
 */
#include "MediaFileFixtures.h"
#include "buffers/AudioBuffer.h"
#include "codecs/Mpeg1Decoder.h"
#include "files/IMpeg1AudioStreamParser.h"

#include <gtest/gtest.h>

#include <random>

using namespace mediafiletest;
using media::Mpeg1ScanMode;
using media::Mpeg1StreamKind;

namespace
{
// The walked offset and length must lie inside `stream`, since the iterators are not checked.
Bytes FrameBytes(const Bytes& stream, const WalkedFrame& f)
{
    return Bytes(stream.begin() + static_cast<std::ptrdiff_t>(f.offset),
                 stream.begin() + static_cast<std::ptrdiff_t>(f.offset + f.length));
}

Bytes BufferBytes(const media::AudioBufferHandle& b)
{
    return Bytes(b->GetData(), b->GetData() + b->GetSizeBytes());
}

// The parser works through a raw pointer to the reader. Members are destroyed in reverse order, so
// the reader must stay declared first to outlive the parser; holding it by unique_ptr keeps its
// address fixed when an Opened is moved.
struct Opened
{
    std::unique_ptr<MemoryByteReader> reader;
    std::shared_ptr<media::IMpeg1AudioStreamParser> parser;
};

// Without `ok` a failed open is a test failure. With it the outcome is handed to the caller, and
// the parser is returned either way so that its state after a refusal can be checked.
Opened OpenOver(const Bytes& data, Mpeg1ScanMode mode = Mpeg1ScanMode::EstimateOrIndex, bool* ok = nullptr)
{
    Opened o;
    o.reader = std::make_unique<MemoryByteReader>(data);
    o.parser = media::CreateMpeg1AudioStreamParser(o.reader.get(), 0, static_cast<int64_t>(data.size()));
    const bool opened = o.parser->Open(mode);
    if (ok != nullptr)
        *ok = opened;
    else
        EXPECT_TRUE(opened);
    return o;
}

// Reads every frame and checks it against the frames walked in `stream`
// from `first`; returns the number read.
size_t ReadAllAndCompare(media::IMpeg1AudioStreamParser& parser, const Bytes& stream, size_t first,
                         uint32_t samplesPerFrame)
{
    // Offsets in the walked frames count from the start of `stream`, so leading junk needs no
    // correction below. The parser must stand at its first frame, because positions are expected
    // to start at 0.
    const auto frames = WalkFrames(stream, first);
    size_t n = 0;
    for (;; ++n)
    {
        media::AudioBufferHandle b = parser.ReadFrame();
        if (!b)
            break;
        // Checked before frames[n] is used, so a parser that returns too many frames cannot cause
        // a read past the vector.
        if (n >= frames.size())
        {
            ADD_FAILURE() << "more frames than the stream holds";
            break;
        }
        EXPECT_EQ(BufferBytes(b), FrameBytes(stream, frames[n])) << "frame " << n;
        EXPECT_EQ(b->GetPosition().Get(), static_cast<int64_t>(n * samplesPerFrame)) << "frame " << n;
        // One mismatch usually means that the two walks are out of step, so stopping here avoids a
        // failure for every later frame. The returned count then falls short as well.
        if (BufferBytes(b) != FrameBytes(stream, frames[n]))
            break;
    }
    return n;
}

// A decoder that works until it is told to get stuck, then answers
// "damaged, call again" forever without consuming anything.
class StuckDecoder final : public MPEG::Decoder
{
public:
    // Given a `stuck` pointer, the decoder follows the caller's variable, which can be switched
    // while the parser owns the decoder and must outlive its use. Without one it follows its own
    // flag, set from stuckFromStart.
    explicit StuckDecoder(bool stuckFromStart, bool* stuck = nullptr)
        : m_inner(MPEG::Decoder::Create()), m_stuck(stuck != nullptr ? stuck : &m_own)
    {
        m_own = stuckFromStart;
    }
    uint32_t Feed(const uint8_t* d, size_t n) override { return m_inner->Feed(d, n); }
    // The comma expression stores 0 in `w` and then returns 0, so this and the other decoding
    // calls report success with nothing written. The parser is tested on frame parsing, not on
    // decoded sound.
    uint32_t DecodeToDouble(const uint8_t*, size_t, double*, size_t, size_t& w) override { return w = 0, 0; }
    uint32_t DecodeToFloat(const uint8_t*, size_t, float*, size_t, size_t& w) override { return w = 0, 0; }
    uint32_t DecodeToInt32(const uint8_t*, size_t, int32_t*, size_t, size_t& w, size_t&) override { return w = 0, 0; }
    uint32_t DecodeToInt16(const uint8_t*, size_t, int16_t*, size_t, size_t& w, size_t&) override { return w = 0, 0; }
    uint32_t DecodeToDoubleStereo(const uint8_t*, size_t, double*, size_t, size_t& w) override { return w = 0, 0; }
    uint32_t DecodeToFloatStereo(const uint8_t*, size_t, float*, size_t, size_t& w) override { return w = 0, 0; }
    uint32_t DecodeToInt32Stereo(const uint8_t*, size_t, int32_t*, size_t, size_t& w, size_t&) override
    {
        return w = 0, 0;
    }
    uint32_t DecodeToInt16Stereo(const uint8_t*, size_t, int16_t*, size_t, size_t& w, size_t&) override
    {
        return w = 0, 0;
    }
    uint32_t ParseFrame(const uint8_t* d, size_t n) override
    {
        ++calls;
        // While stuck, the inner decoder is not called, so its state and frame info stay as they
        // were after the last real parse.
        return *m_stuck ? MPEG::kResultDamaged : m_inner->ParseFrame(d, n);
    }
    uint32_t FindStreamStart(const uint8_t* d, size_t n, size_t& o, int32_t c) override
    {
        return m_inner->FindStreamStart(d, n, o, c);
    }
    int32_t GetReservoirFrames() const override { return 0; }
    void Reset(bool keep) override { m_inner->Reset(keep); }
    const MPEG::FrameInfo& GetFrameInfo() const override { return m_inner->GetFrameInfo(); }
    const MPEG::VbrInfo& GetVbrInfo() const override { return m_inner->GetVbrInfo(); }

    // Lets a test prove that the parser did reach the decoder before giving up.
    int64_t calls = 0;

private:
    std::unique_ptr<MPEG::Decoder> m_inner;
    bool m_own = false;
    bool* m_stuck;
};
} // namespace

TEST(Mpeg1AudioStreamParserTest, ConstantBitRateStreamsAreMeasuredAndReadFrameByFrame)
{
    struct Case
    {
        const char* what;
        EncodeSpec spec;
        Mpeg1StreamKind kind;
        media::CodecType codec;
        uint32_t samplesPerFrame;
        uint32_t preroll;
    };
    // Preroll in whole frames: 3456 is 3 frames of 1152, 2304 is 2 frames of 1152 or 4 of 576, and
    // 2880 is 5 frames of 576, one more than the same format needs at 64 kbit/s.
    const Case cases[] = {
        {"mp3 44.1k 128k padded and unpadded", {3, 44100, 2, 128, 44100 * 30}, Mpeg1StreamKind::CbrVaryingLength,
         media::CodecType::MP3, 1152, 3456},
        {"mp2 48k 192k all frames equal", {2, 48000, 2, 192, 48000 * 6}, Mpeg1StreamKind::FixedLength,
         media::CodecType::MP2, 1152, 2304},
        {"mp3 MPEG-2 22.05k mono", {3, 22050, 1, 64, 22050 * 8}, Mpeg1StreamKind::CbrVaryingLength,
         media::CodecType::MP3, 576, 2304},
        // Short frames: the main data reaches three frames back.
        {"mp3 MPEG-2 22.05k mono 32k", {3, 22050, 1, 32, 22050 * 8}, Mpeg1StreamKind::CbrVaryingLength,
         media::CodecType::MP3, 576, 2880},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Bytes stream = Encode(c.spec);
        const auto frames = WalkFrames(stream);
        // More than 200 frames, so that samples of about 100 frames at each end leave something
        // unread between them.
        ASSERT_GT(frames.size(), 200u);
        // The walk must end exactly at the last byte; otherwise the frame counts expected below
        // would rest on a partial walk.
        ASSERT_EQ(frames.back().offset + frames.back().length, stream.size());
        Opened o = OpenOver(stream);
        media::IMpeg1AudioStreamParser& p = *o.parser;
        EXPECT_EQ(p.GetStreamKind(), c.kind);
        EXPECT_EQ(p.GetCodecType(), c.codec);
        EXPECT_EQ(p.GetSampleFreq(), c.spec.rate);
        EXPECT_EQ(p.GetNumChans(), c.spec.channels);
        EXPECT_EQ(p.GetBitRate(), static_cast<uint32_t>(c.spec.kbps));
        EXPECT_EQ(p.GetSamplesPerFrame(), c.samplesPerFrame);
        EXPECT_EQ(p.GetPrerollSamples(), c.preroll);
        EXPECT_EQ(p.GetFirstFrameOffset(), 0);
        EXPECT_FALSE(p.HasFrameIndex());
        const bool padded = std::any_of(frames.begin(), frames.end(), [](const WalkedFrame& f) { return f.padded; });
        // Confirms that the encoded data suits the case. At 44.1 kHz and 128 kbit/s a frame is 144
        // * 128000 / 44100 = 417.96 bytes, so lengths vary between 417 and 418; at 48 kHz and 192
        // kbit/s it is exactly 576 and no padding is needed.
        EXPECT_EQ(padded, c.kind == Mpeg1StreamKind::CbrVaryingLength);
        // The encoder's frame count, measured from about 100 frames at each end.
        EXPECT_EQ(p.GetTotalSamples().Get(), static_cast<int64_t>(frames.size() * c.samplesPerFrame));
        // About 100 frames at each end, in 16 KiB blocks, whatever the length.
        size_t longest = 0;
        for (const WalkedFrame& f : frames)
            longest = std::max(longest, f.length);
        // For the first case this allows 2 * (41800 + 32768) + 16384 = 165520 bytes out of about
        // 480000, so a scan of the whole stream would fail here.
        EXPECT_LE(o.reader->BytesRead(), 2 * (100 * longest + 2 * 16384) + 16384);
        EXPECT_EQ(ReadAllAndCompare(p, stream, 0, c.samplesPerFrame), frames.size());

        // Seeking without an index lands on the frame after resynchronising.
        ASSERT_TRUE(p.Seek(int64_t{c.samplesPerFrame} * 10));
        EXPECT_EQ(p.GetPosition().Get(), int64_t{c.samplesPerFrame} * 10);
        media::AudioBufferHandle tenth = p.ReadFrame();
        ASSERT_TRUE(tenth);
        EXPECT_EQ(tenth->GetPosition().Get(), int64_t{c.samplesPerFrame} * 10);
        EXPECT_EQ(BufferBytes(tenth), FrameBytes(stream, frames[10]));
        // A target inside a frame selects the frame that contains it: 7 samples into frame 150
        // still returns frame 150 from its first byte.
        ASSERT_TRUE(p.Seek(int64_t{c.samplesPerFrame} * 150 + 7));
        media::AudioBufferHandle later = p.ReadFrame();
        ASSERT_TRUE(later);
        EXPECT_EQ(BufferBytes(later), FrameBytes(stream, frames[150]));

        // Before the start: the first frame; past the end: nothing more.
        ASSERT_TRUE(p.Seek(-5));
        EXPECT_EQ(p.GetPosition().Get(), 0);
        media::AudioBufferHandle first = p.ReadFrame();
        ASSERT_TRUE(first);
        EXPECT_EQ(BufferBytes(first), FrameBytes(stream, frames[0]));
        // Seeking past the end succeeds; the end shows up as an empty handle from the next
        // ReadFrame.
        ASSERT_TRUE(p.Seek(p.GetTotalSamples().Get() + 100000));
        EXPECT_FALSE(p.ReadFrame());
    }
}

// The change at frame 50 lies within the sample taken at the start, so the estimating mode notices
// it and falls back to an index. Both modes must then give the same answers.
TEST(Mpeg1AudioStreamParserTest, BitRateChangeAtFrame50IsIndexedAndSeeksThroughTheIndex)
{
    Bytes stream = FirstFrames(Encode({3, 44100, 2, 128, 44100 * 2}), 50);
    Append(stream, Encode({3, 44100, 2, 192, 44100 * 2}));
    const auto frames = WalkFrames(stream);
    ASSERT_EQ(frames[49].bitrate, 128);
    ASSERT_EQ(frames[50].bitrate, 192);
    for (const Mpeg1ScanMode mode : {Mpeg1ScanMode::EstimateOrIndex, Mpeg1ScanMode::FullIndex})
    {
        Opened o = OpenOver(stream, mode);
        media::IMpeg1AudioStreamParser& p = *o.parser;
        EXPECT_EQ(p.GetStreamKind(), Mpeg1StreamKind::VariableBitrate);
        // With a varying rate there is no single kbit/s figure, and 1 is reported in its place.
        EXPECT_EQ(p.GetBitRate(), 1u);
        EXPECT_TRUE(p.HasFrameIndex());
        EXPECT_EQ(p.GetTotalSamples().Get(), static_cast<int64_t>(frames.size() * 1152));
        EXPECT_EQ(ReadAllAndCompare(p, stream, 0, 1152), frames.size());
        // Frame 60 lies behind the change, where frames grow from about 418 to about 627 bytes. An
        // offset worked out from one mean length would miss it, so this exercises the index.
        ASSERT_TRUE(p.Seek(1152 * 60));
        media::AudioBufferHandle b = p.ReadFrame();
        ASSERT_TRUE(b);
        EXPECT_EQ(BufferBytes(b), FrameBytes(stream, frames[60]));
    }
    // Measuring only refuses a changing bit rate.
    bool ok = true;
    OpenOver(stream, Mpeg1ScanMode::EstimateOnly, &ok);
    EXPECT_FALSE(ok);
}

TEST(Mpeg1AudioStreamParserTest, LongerFramesTheMeasurementDidNotSeeAreReadWhole)
{
    // 64 kbit/s at both ends, 320 kbit/s frames in the middle that neither
    // sample of 100 frames reaches: each of them is five times as long as
    // the frame length the stream was measured with.
    Bytes stream = FirstFrames(Encode({3, 44100, 2, 64, 44100 * 6}), 200);
    Append(stream, FirstFrames(Encode({3, 44100, 2, 320, 44100}), 10));
    Append(stream, FirstFrames(Encode({3, 44100, 2, 64, 44100 * 6}), 200));
    const auto frames = WalkFrames(stream);
    ASSERT_EQ(frames.size(), 410u);
    Opened o = OpenOver(stream);
    media::IMpeg1AudioStreamParser& p = *o.parser;
    // Both conditions guard the setup: if the scan had noticed the long frames, the read below
    // would go through an index and no longer test a frame longer than the measured length.
    ASSERT_NE(p.GetStreamKind(), Mpeg1StreamKind::VariableBitrate); // the change went unseen
    ASSERT_FALSE(p.HasFrameIndex());
    EXPECT_EQ(ReadAllAndCompare(p, stream, 0, 1152), frames.size());
}

// Leading junk must move the first frame offset without shifting sample positions, and the
// trailing tag must add nothing to the total. Both hold whether the length is measured or indexed.
TEST(Mpeg1AudioStreamParserTest, JunkBeforeAndTagAfterTheFramesAreNotAudio)
{
    const Bytes frames = Encode({3, 44100, 2, 128, 44100 * 2});
    std::mt19937 random(7);
    Bytes stream;
    for (int i = 0; i < 300; ++i)
        stream.push_back(static_cast<uint8_t>(random() % 0xF0)); // no sync byte
    Append(stream, frames);
    Append(stream, Id3v1());
    const auto walked = WalkFrames(frames);
    for (const Mpeg1ScanMode mode : {Mpeg1ScanMode::EstimateOrIndex, Mpeg1ScanMode::FullIndex})
    {
        Opened o = OpenOver(stream, mode);
        media::IMpeg1AudioStreamParser& p = *o.parser;
        EXPECT_EQ(p.GetFirstFrameOffset(), 300);
        EXPECT_EQ(p.GetTotalSamples().Get(), static_cast<int64_t>(walked.size() * 1152));
        EXPECT_EQ(ReadAllAndCompare(p, stream, 300, 1152), walked.size());
    }
}

// After a refused Open the parser must stay usable as an object: reads return nothing, seeks fail
// and the total is 0.
TEST(Mpeg1AudioStreamParserTest, RangesWithoutAStreamAreRefused)
{
    // This is a valid frame, yet one frame alone is not accepted as a stream.
    const Bytes one = FirstFrames(Encode({3, 44100, 2, 128, 44100}), 1);
    std::mt19937 random(11);
    Bytes noise(20000);
    for (auto& b : noise)
        b = static_cast<uint8_t>(random());
    const struct
    {
        const char* what;
        Bytes data;
    } cases[] = {
        {"a single frame", one},
        {"random bytes", noise},
        {"one byte", Bytes{0xFF}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool ok = true;
        Opened o = OpenOver(c.data, Mpeg1ScanMode::EstimateOrIndex, &ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(o.parser->ReadFrame());
        EXPECT_FALSE(o.parser->Seek(0));
        EXPECT_EQ(o.parser->GetTotalSamples().Get(), 0);
    }
    // An empty range.
    MemoryByteReader reader(Bytes(100, 0));
    auto parser = media::CreateMpeg1AudioStreamParser(&reader, 0, 0);
    EXPECT_FALSE(parser->Open(Mpeg1ScanMode::EstimateOrIndex));
}

TEST(Mpeg1AudioStreamParserTest, ADecoderThatNeverAdvancesEndsTheScanAndTheRead)
{
    const Bytes stream = Encode({3, 44100, 2, 128, 44100});
    {
        MemoryByteReader reader(stream);
        auto decoder = std::make_unique<StuckDecoder>(true);
        // Ownership passes to the parser below, so this pointer is valid for as long as the parser
        // lives.
        StuckDecoder* raw = decoder.get();
        auto parser = media::impl::CreateMpeg1AudioStreamParser(&reader, 0, static_cast<int64_t>(stream.size()),
                                                                 std::move(decoder));
        EXPECT_FALSE(parser->Open(Mpeg1ScanMode::EstimateOrIndex));
        EXPECT_GT(raw->calls, 0);
    }
    {
        MemoryByteReader reader(stream);
        // Declared before the parser, whose decoder keeps a pointer to it.
        bool stuck = false;
        auto parser = media::impl::CreateMpeg1AudioStreamParser(
            &reader, 0, static_cast<int64_t>(stream.size()), std::make_unique<StuckDecoder>(false, &stuck));
        ASSERT_TRUE(parser->Open(Mpeg1ScanMode::EstimateOrIndex));
        EXPECT_TRUE(parser->ReadFrame());
        EXPECT_EQ(parser->GetPrerollSamples(), 3456u);
        stuck = true;
        EXPECT_FALSE(parser->ReadFrame());
        // The preroll drops from 3456 to 0 once the stuck decoder has ended the reading, and
        // further reads keep returning nothing until a seek.
        EXPECT_EQ(parser->GetPrerollSamples(), 0u); // reading has ended
        EXPECT_FALSE(parser->ReadFrame());
        // A seek starts reading again.
        stuck = false;
        ASSERT_TRUE(parser->Seek(1152 * 5));
        EXPECT_TRUE(parser->ReadFrame());
    }
}

TEST(Mpeg1AudioStreamParserTest, ALongStreamIsMeasuredAtItsEndsAndNotIndexed)
{
    // 21 minutes at 64 kbit/s: the mean of the shortest and longest frame
    // (208.5 bytes) is below the mean frame (208.98 bytes), so a frame number
    // estimated from it lies past the end of so long a stream. The end is
    // still found by reading near it, not by indexing every frame.
    const Bytes minute = Encode({3, 44100, 2, 64, 44100 * 60});
    Bytes stream;
    for (int i = 0; i < 21; ++i)
        Append(stream, minute);
    const size_t frames = WalkFrames(minute).size() * 21;
    // The overshoot grows with length: at 48000 frames, 208.98 / 208.5 puts the estimate about 110
    // frames too far, more than the 100 or so frames sampled at the end. A much shorter stream
    // would not reach this case.
    ASSERT_GT(frames, 48000u);
    Opened o = OpenOver(stream);
    media::IMpeg1AudioStreamParser& p = *o.parser;
    EXPECT_EQ(p.GetStreamKind(), Mpeg1StreamKind::CbrVaryingLength);
    EXPECT_FALSE(p.HasFrameIndex());
    // That is 123720 bytes, against roughly 10 million in the stream.
    EXPECT_LE(o.reader->BytesRead(), 2 * (100 * 209 + 2 * 16384) + 16384);
    // The padding pattern restarts with every joined minute: the estimate
    // from the byte count is within a frame of the count.
    EXPECT_NEAR(static_cast<double>(p.GetTotalSamples().Get()) / 1152.0, static_cast<double>(frames), 1.0);
}
