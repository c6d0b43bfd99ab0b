// The MPEG audio stream parser (see IMpeg1AudioStreamParser.h).
//
// Coordinates: the parser is given a byte range of the file (dataStart,
// dataLength). Data positions count from dataStart; firstFrameOffset is the
// data position of the stream's first frame, and stream positions count
// from there. The read buffer, the frame index and seeking use stream
// positions.

#include "files/IMpeg1AudioStreamParser.h"

#include "buffers/AlignedMemoryBuffer.h"
#include "buffers/AudioBuffer.h"
#include "codecs/Mpeg1Decoder.h"
#include "files/IFileByteReader.h"
#include "formats/AudioFormat.h"
#include "formats/CodecParameters.h"
#include "formats/Mpeg1AudioCodecParameters.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace media
{
namespace
{
// Reads end on these boundaries of the file.
constexpr int64_t kBlockBytes = 0x4000;
// A scan gives up after this many "more data" answers in a row.
constexpr int kMaxNeedMore = 50;
// A decoder must consume input to answer anything but "more data": more
// answers than bytes fed (plus what it may still hold from earlier blocks)
// mean it is stuck.
constexpr int64_t kStatusSlack = 8192;
// Longer than any MPEG audio frame (2,881 bytes at most).
constexpr uint32_t kMaxFrameBytes = 8192;
// An indexed frame runs to the next frame found, over whatever lies between
// (a tag in the middle of joined streams, say); beyond this it is no frame.
constexpr int64_t kMaxIndexedFrameBytes = 1 << 20;
// Frames sampled at each end of the stream to measure it.
constexpr int64_t kSampleFrames = 100;

// What a decoder answer means for the calling loop. NeedMore asks for the next block, while Again
// means calling once more without new input.
enum class Status
{
    Error,
    NeedMore,
    Frame,
    Again,
};

// Folds the decoder's result codes into the four cases the loops handle. A damaged frame or a
// skipped VBR header is no reason to stop: the decoder is simply asked again. Any code not listed
// counts as an error and ends the scan or the reading.
Status Classify(uint32_t code)
{
    switch (code)
    {
    case MPEG::kResultOk:
    case MPEG::kResultFirstHeader:
        return Status::Frame;
    case MPEG::kResultNeedMore:
        return Status::NeedMore;
    case MPEG::kResultDamaged:
    case MPEG::kResultVbrSkipped:
        return Status::Again;
    default:
        return Status::Error;
    }
}

// Describes one pass of ScanFrames. With buildIndex set, the pass must start at 0 and cover the
// whole of m_dataLength, or ScanFrames refuses it.
struct FrameScanRequest
{
    int64_t start = 0;  // stream position where the scan begins
    int64_t length = 0; // bytes
    // A negative value means no limit. The limit is tested when the decoder asks for more data, so
    // a scan can count somewhat more frames than this.
    int64_t frameLimit = -1;
    bool buildIndex = false;
    // Takes the stream's parameters from the first frame. Without it, a sampling scan demands that
    // its first frame match the parameters already known.
    bool captureParameters = false;
};

// Measurements of a scan. A scan without captureParameters leaves the lengths, padding and bit
// rate as the caller passed them in and continues from there, which lets the scan at the end of
// the stream extend what the first one saw.
struct FrameScanResult
{
    // Bytes passed over by restarts. Decoder offsets count from start + skipped, so skipped has to
    // be added to firstOffset and lastFrameEnd to get a real position.
    int64_t skipped = 0;
    int64_t frameCount = 0;
    // Shortest and longest are taken from the second frame on; the first frame's length goes to
    // firstLength instead. Zero means nothing was measured.
    uint32_t shortest = 0;
    uint32_t longest = 0;
    int64_t firstOffset = 0;
    uint32_t firstLength = 0;
    int64_t lastFrameEnd = 0; // in the scan's coordinates (start + decoder offset + length)
    uint32_t padding = 0;
    uint32_t firstBitRate = 0;
    bool bitRateChanged = false;
};

// Open measures or indexes the stream, after which Seek and ReadFrame work on frames. With a
// complete index, frames are cut out by their offsets and the decoder is not involved; otherwise
// the decoder finds the frame borders while the bytes are copied from the same read buffer. The
// reader is a plain pointer that is never deleted here, so it must outlive the parser. There is no
// locking in this class.
class Mpeg1AudioStreamParser final : public IMpeg1AudioStreamParser
{
public:
    Mpeg1AudioStreamParser(IFileByteReader* reader, int64_t start, int64_t length,
                           std::unique_ptr<MPEG::Decoder> decoder)
        : m_reader(reader), m_dataStart(start), m_dataLength(length), m_decoder(std::move(decoder))
    {
    }
    ~Mpeg1AudioStreamParser() override { Reset(); }

    bool Open(Mpeg1ScanMode mode) override;
    void Reset() override;
    bool Seek(int64_t sample) override;
    // First sample of the next frame to be read, as MakeFrameBuffer moves m_frameIndex on after
    // stamping a frame.
    SampleCounter GetPosition() const override
    {
        return static_cast<int64_t>(m_samplesPerFrame) * m_frameIndex;
    }
    // Stream position of the next byte to copy out, which may lie behind what the decoder has
    // already been fed.
    int64_t GetBytePosition() const override { return m_bufferPosition + static_cast<int64_t>(m_consumed); }
    AudioBufferHandle ReadFrame() override;
    CodecType GetCodecType() const override { return m_codecType; }
    SampleCounter GetTotalSamples() const override { return m_totalSamples; }
    uint32_t GetNumChans() const override { return m_numChans; }
    uint32_t GetSampleFreq() const override { return m_sampleFreq; }
    uint32_t GetBitRate() const override { return m_bitRate; }
    uint32_t GetSamplesPerFrame() const override { return m_samplesPerFrame; }
    uint32_t GetPrerollSamples() const override;
    std::shared_ptr<CodecParameters> GetCodecParameters() const override { return m_codecParameters; }
    Mpeg1StreamKind GetStreamKind() const override { return m_streamKind; }
    int64_t GetFirstFrameOffset() const override { return m_firstFrameOffset; }
    bool HasFrameIndex() const override { return IndexComplete(); }

private:
    bool IsOpenReader() const { return m_reader != nullptr && m_reader->IsOpen(); }
    // Bytes of the stream from its first frame.
    int64_t StreamLength() const { return m_dataLength - m_firstFrameOffset; }
    // The index describes every frame and the end of the last one.
    bool IndexComplete() const
    {
        // The extra entry is the end of the last frame. It lets a frame's size be taken as the
        // difference of two entries, and gives Seek a target for the very end.
        return m_totalFrames > 0 && m_frameOffsets.size() == static_cast<size_t>(m_totalFrames) + 1;
    }
    // True after a successful Open. Analyse has to leave all these fields nonzero, also for
    // variable bit rate streams, or Seek and ReadFrame refuse to work.
    bool Readable() const
    {
        return IsOpenReader() && m_dataLength != 0 && m_decoder && m_samplesPerFrame != 0 && m_frameLength != 0 &&
               m_sampleFreq != 0 && m_numChans != 0 && m_bitRate != 0 && m_streamKind != Mpeg1StreamKind::Unknown;
    }
    void ClearReadBuffer(int64_t position);
    bool RefillReadBuffer();
    bool ReadAt(int64_t streamPosition, uint8_t* out, int64_t count);
    bool ScanFrames(const FrameScanRequest& r, FrameScanResult& s);
    // AcceptFrame's verdict. Restart tells ScanFrames to throw away its counts and begin again at
    // the increased skipped offset.
    enum class Judgement
    {
        Counted,
        NotCounted,
        Restart,
    };
    Judgement AcceptFrame(const FrameScanRequest& r, FrameScanResult& s, const MPEG::FrameInfo& f);
    void BuildCodecParameters(const MPEG::FrameInfo& f);
    bool Analyse();
    bool TotalsFromIndex();
    bool Resync(int64_t& position);
    AudioBufferHandle ReadIndexedFrame();
    AudioBufferHandle ReadParsedFrame();
    // Appends `count` bytes of the read buffer from `consumed` on.
    bool CopyBytes(std::vector<uint8_t>& out, size_t count);
    AudioBufferHandle MakeFrameBuffer(const uint8_t* bytes, size_t count);

    IFileByteReader* m_reader = nullptr;
    int64_t m_dataStart = 0;
    int64_t m_dataLength = 0;
    Mpeg1ScanMode m_scanMode = Mpeg1ScanMode::EstimateOrIndex;
    std::unique_ptr<MPEG::Decoder> m_decoder;
    uint16_t m_version = 0;
    uint16_t m_layer = 0;
    uint32_t m_sampleFreq = 0;
    uint32_t m_samplesPerFrame = 0;
    uint32_t m_numChans = 0;
    Mpeg1StreamKind m_streamKind = Mpeg1StreamKind::Unknown;
    uint32_t m_bitRate = 0;
    // Shortest frame length measured, in bytes; set to 1 for variable bit rate, where positions
    // come from the index.
    uint32_t m_frameLength = 0;
    int64_t m_firstFrameOffset = 0;
    std::shared_ptr<CodecParameters> m_codecParameters;
    CodecType m_codecType = CodecType::Undefined;
    std::shared_ptr<AudioFormat> m_streamFormat;
    int64_t m_totalFrames = 0;
    int64_t m_totalSamples = 0;
    int64_t m_frameIndex = 0;
    // Stream position at which the decoder was last reset. The decoder's frame positions count
    // from here, so it must change together with every decoder reset that precedes reading.
    int64_t m_feedPosition = 0;
    int64_t m_bufferPosition = 0;
    // Stream position just after the last byte read from the file, which is where the next refill
    // starts.
    int64_t m_readEnd = 0;
    std::vector<uint8_t> m_readBuffer;
    // Bytes of m_readBuffer already copied out or skipped.
    size_t m_consumed = 0;
    // Block that was read but not yet fed to the decoder. It points into m_readBuffer and must be
    // dropped whenever that buffer is cleared or refilled.
    const uint8_t* m_pending = nullptr;
    size_t m_pendingLength = 0;
    // Set when reading by way of the decoder cannot go on. ReadFrame then returns empty handles
    // until a Seek to another frame or a new Open clears it.
    bool m_ended = false;
    // Frame starts relative to the first frame, so entry 0 is 0, followed by one end entry. Empty
    // when the totals are estimated.
    std::vector<int64_t> m_frameOffsets;
};

// Returns the parser to its unopened state. The byte range is not restored: m_dataLength stays as
// an earlier Open trimmed it. The decoder is not reset here either; Open does that itself.
void Mpeg1AudioStreamParser::Reset()
{
    m_version = 0;
    m_layer = 0;
    m_sampleFreq = 0;
    m_samplesPerFrame = 0;
    m_numChans = 0;
    m_streamKind = Mpeg1StreamKind::Unknown;
    m_bitRate = 0;
    m_frameLength = 0;
    m_firstFrameOffset = 0;
    m_codecParameters.reset();
    m_codecType = CodecType::Undefined;
    m_streamFormat.reset();
    m_totalFrames = 0;
    m_totalSamples = 0;
    m_frameIndex = 0;
    m_feedPosition = 0;
    ClearReadBuffer(0);
    m_ended = false;
    m_frameOffsets.clear();
}

uint32_t Mpeg1AudioStreamParser::GetPrerollSamples() const
{
    if (m_ended)
        return 0;
    switch (m_layer)
    {
    case 1:
    case 2:
        return 2 * m_samplesPerFrame;
    case 3:
    {
        // A Layer III frame decodes right only when its main data, which may
        // begin in earlier frames, was fed, and the granule before it decoded
        // right (overlap and synthesis history); the first frame fed after a
        // seek has none of its earlier data. MPEG-2 frames hold one granule,
        // so they need one frame more; short frames need more than the usual
        // three.
        uint32_t frames = 3;
        // Side information size in bytes, by version and by mono or stereo. The next line holds
        // the largest distance, in bytes, that main data can reach back.
        const uint32_t sideInfo = m_version == 1 ? (m_numChans == 1 ? 17 : 32) : (m_numChans == 1 ? 9 : 17);
        const uint32_t maxBegin = m_version == 1 ? 511 : 255;
        if (m_streamKind != Mpeg1StreamKind::VariableBitrate && m_frameLength > 4 + sideInfo)
        {
            const uint32_t payload = m_frameLength - 4 - sideInfo;
            // Divides the reach by the main data bytes per frame, rounding up, and adds the frames
            // needed for decoder history. For MPEG-1 stereo, 417-byte frames carry 381 bytes: 891
            // / 381 = 2, plus 1 gives 3. Frames of 104 bytes carry 68: 578 / 68 = 8, plus 1 gives
            // 9 frames, or 10,368 samples.
            frames = std::max(frames, (maxBegin + payload - 1) / payload + (m_version == 1 ? 1 : 2));
        }
        return frames * m_samplesPerFrame;
    }
    default:
        return 0;
    }
}

// Empties the buffer and makes `position` the place of the next read. Nothing is read until
// RefillReadBuffer is called.
void Mpeg1AudioStreamParser::ClearReadBuffer(int64_t position)
{
    m_bufferPosition = position;
    m_readEnd = position;
    m_readBuffer.clear();
    m_consumed = 0;
    m_pending = nullptr;
    m_pendingLength = 0;
}

// Replaces the buffer with the next block and leaves it pending for the decoder. Bytes not yet
// copied out are lost, so callers first use up or save what they need. Returns false at the end of
// the data range, on a read error or when no bytes arrive; the buffer is then empty.
bool Mpeg1AudioStreamParser::RefillReadBuffer()
{
    m_bufferPosition = m_readEnd;
    m_consumed = 0;
    m_pending = nullptr;
    m_pendingLength = 0;
    m_readBuffer.clear();
    // m_firstFrameOffset is 0 while the first frame is still being looked for, so stream and data
    // positions coincide during that scan.
    const int64_t dataPosition = m_firstFrameOffset + m_readEnd;
    const int64_t absolute = m_dataStart + dataPosition;
    if (dataPosition < 0 || absolute < 0 || dataPosition >= m_dataLength || !IsOpenReader())
        return false;
    // A read from an unaligned place is shortened to reach the next boundary, and later reads are
    // whole blocks. At file position 0x5000 it takes 0x3000 bytes and ends at 0x8000. The end of
    // the data range can cut it shorter.
    const int64_t size = std::min(kBlockBytes - absolute % kBlockBytes, m_dataLength - dataPosition);
    m_readBuffer.resize(static_cast<size_t>(size));
    m_reader->BeginRead();
    uint64_t at = 0;
    uint32_t got = 0;
    const bool ok = m_reader->Seek(absolute, 0, at) &&
                    m_reader->Read(m_readBuffer.data(), static_cast<uint32_t>(size), got);
    m_reader->EndRead();
    if (!ok)
        got = 0;
    // A short read is accepted: the buffer shrinks to what arrived and m_readEnd moves by that
    // amount, so the next refill continues without a gap.
    m_readBuffer.resize(got);
    m_readEnd += got;
    if (got == 0)
        return false;
    m_pending = m_readBuffer.data();
    m_pendingLength = m_readBuffer.size();
    return true;
}

// Reads straight into the caller's memory without touching the read buffer or its positions, so a
// probe does not disturb reading in progress. It is all or nothing: a short read counts as
// failure. The upper bound on count protects the cast to 32 bits.
bool Mpeg1AudioStreamParser::ReadAt(int64_t streamPosition, uint8_t* out, int64_t count)
{
    if (!IsOpenReader() || count <= 0 || count > UINT32_MAX)
        return false;
    m_reader->BeginRead();
    uint64_t at = 0;
    uint32_t got = 0;
    const bool ok = m_reader->Seek(m_dataStart + m_firstFrameOffset + streamPosition, 0, at) &&
                    m_reader->Read(out, static_cast<uint32_t>(count), got) && got == count;
    m_reader->EndRead();
    return ok;
}

void Mpeg1AudioStreamParser::BuildCodecParameters(const MPEG::FrameInfo& f)
{
    m_codecParameters.reset();
    m_codecType = f.layer == 2 ? CodecType::MP2 : f.layer == 3 ? CodecType::MP3 : CodecType::Undefined;
    if (m_codecType == CodecType::Undefined)
        return;
    m_codecParameters = CodecParameters::Create(m_codecType);
    auto* fields = dynamic_cast<Mpeg1AudioCodecParameters*>(m_codecParameters.get());
    if (fields == nullptr)
        return;
    fields->BitRate = static_cast<uint32_t>(f.bitrate);
    fields->PaddingBytes = f.paddingBytes;
    fields->Flags = static_cast<uint16_t>(f.flags & 7u);
    fields->Version = static_cast<uint8_t>(f.version);
    fields->Layer = static_cast<uint8_t>(f.layer);
    fields->Mode = static_cast<uint8_t>(f.mode);
    fields->Emphasis = static_cast<uint8_t>(f.emphasis);
}

// Checks a frame the decoder reported and enters it into the scan's measurements. Frame positions
// in `f` count from the last decoder reset, meaning from start + skipped.
Mpeg1AudioStreamParser::Judgement Mpeg1AudioStreamParser::AcceptFrame(const FrameScanRequest& r, FrameScanResult& s,
                                                                       const MPEG::FrameInfo& f)
{
    const int64_t o = f.framePosition;
    const auto length = static_cast<uint32_t>(f.frameBytes);
    if (s.frameCount == 0)
    {
        // A sampling scan can begin in the middle of a frame, where payload bytes may look like a
        // header. A first frame whose layer, sample rate or channel count differs from the
        // stream's is therefore passed over by one byte: found at offset 10, it adds 11 to
        // skipped.
        if (!r.captureParameters && !r.buildIndex &&
            (f.layer != m_layer || static_cast<uint32_t>(f.sampleRate) != m_sampleFreq ||
             static_cast<uint32_t>(f.channels) != m_numChans))
        {
            s.skipped += o + 1;
            return Judgement::Restart;
        }
        s.firstOffset = o;
        s.firstLength = length;
        if (r.captureParameters)
        {
            m_version = f.version;
            m_layer = f.layer;
            m_sampleFreq = static_cast<uint32_t>(f.sampleRate);
            m_bitRate = static_cast<uint32_t>(f.bitrate);
            m_samplesPerFrame = static_cast<uint32_t>(f.samplesPerFrame);
            m_numChans = static_cast<uint32_t>(f.channels);
            // This is the decoder's frame count from the first frame. Analyse overwrites it with a
            // measured or indexed count before it succeeds.
            m_totalFrames = f.vbrFrames;
            s.firstBitRate = static_cast<uint32_t>(f.bitrate);
            BuildCodecParameters(f);
        }
    }
    else
    {
        if (s.frameCount == 1)
        {
            // At the start of the data the second frame must follow the first without a gap. A
            // first frame at 0 with 417 bytes and a second at 500 do not join, so the scan
            // restarts at byte 1. An index scan accepts gaps, which then belong to the preceding
            // frame.
            if (r.start == 0 && !r.buildIndex && s.firstOffset + s.firstLength != o)
            {
                // The first frame was a false synchronisation.
                s.skipped += s.firstOffset + 1;
                return Judgement::Restart;
            }
            if (r.captureParameters)
            {
                s.shortest = length;
                s.longest = length;
            }
        }
        // This happens before the bit rate test, so a frame answered with NotCounted has still
        // entered the length range, but not the count or lastFrameEnd.
        s.shortest = s.shortest == 0 ? length : std::min(s.shortest, length);
        s.longest = std::max(s.longest, length);
        if (static_cast<uint32_t>(f.bitrate) != s.firstBitRate)
        {
            // Only an index scan goes on past a change of bit rate; the
            // sampling scans end here.
            s.bitRateChanged = true;
            if (!r.buildIndex)
                return Judgement::NotCounted;
        }
    }
    // Overwritten by each counted frame, so it ends up as the padding of the last one.
    s.padding = f.paddingBytes;
    ++s.frameCount;
    s.lastFrameEnd = r.start + o + length;
    // Stored relative to the first frame, which makes the entries stream positions once
    // m_firstFrameOffset is set.
    if (r.buildIndex)
        m_frameOffsets.push_back(r.start + o - s.firstOffset);
    return Judgement::Counted;
}

// Feeds blocks to the decoder and passes its frames to AcceptFrame. Returns true when the limit is
// reached, the bit rate changes in a sampling scan, or the data ends with at least one frame
// counted. On failure an index in the making is cleared, so a partial one is never left behind.
// Read buffer and decoder are left wherever the scan stopped; callers must reposition both before
// reading frames.
bool Mpeg1AudioStreamParser::ScanFrames(const FrameScanRequest& r, FrameScanResult& s)
{
    if (!m_decoder || (r.buildIndex && (r.start != 0 || r.length != m_dataLength)))
        return false;
    s.skipped = 0;
    const auto fail = [&]
    {
        if (r.buildIndex)
            m_frameOffsets.clear();
        return false;
    };
restart:
    // Everything counted since the last start is dropped here, while s.skipped survives and moves
    // the new start forward. Decoder and read buffer have to restart together, or the decoder's
    // positions would no longer match the file.
    m_decoder->Reset(false);
    if (r.buildIndex)
        m_frameOffsets.clear();
    s.frameCount = 0;
    s.firstOffset = 0;
    s.firstLength = 0;
    s.lastFrameEnd = 0;
    if (r.captureParameters)
    {
        s.shortest = 0;
        s.longest = 0;
        s.padding = 0;
        s.firstBitRate = 0;
        s.bitRateChanged = false;
    }
    ClearReadBuffer(s.skipped + r.start);
    int64_t bytesRead = 0;
    int needMore = 0;
    while (bytesRead < r.length && IsOpenReader() && RefillReadBuffer())
    {
        bytesRead += static_cast<int64_t>(m_readBuffer.size());
        const uint8_t* feed = m_pending;
        size_t feedLength = m_pendingLength;
        m_pending = nullptr;
        m_pendingLength = 0;
        int64_t statusBudget = static_cast<int64_t>(feedLength) + kStatusSlack;
        bool nextBlock = false;
        while (!nextBlock)
        {
            // The budget is renewed for each block. A full block allows 16,384 + 8,192 = 24,576
            // answers.
            if (--statusBudget < 0)
                return fail(); // the decoder answers without consuming anything
            uint32_t code = MPEG::kResultFailed;
            try
            {
                code = m_decoder->ParseFrame(feed, feedLength);
            }
            catch (...)
            {
                // A decoder exception is treated like a damaged frame: the scan asks again, and
                // the budget above bounds how often.
                code = MPEG::kResultDamaged;
            }
            // A block is handed over once. Later calls pass null, so the decoder works through
            // what it already holds instead of getting the same bytes twice.
            feed = nullptr;
            feedLength = 0;
            switch (Classify(code))
            {
            case Status::Error:
                return fail();
            case Status::NeedMore:
                // Frames and damaged data reset this counter, so it measures blocks in a row that
                // yielded nothing. With full blocks the scan gives up after 50 * 16 KiB = 800 KiB.
                if (++needMore >= kMaxNeedMore)
                    return fail();
                // Tested after the block is used up, not per frame. With 417-byte frames a block
                // holds about 39, so a limit of 100 takes effect after roughly three blocks.
                if (!r.buildIndex && r.frameLimit >= 0 && s.frameCount >= r.frameLimit)
                    return true;
                nextBlock = true;
                break;
            case Status::Frame:
            {
                needMore = 0;
                const MPEG::FrameInfo& f = m_decoder->GetFrameInfo();
                // A report without a sample rate, bit rate or size is ignored; the break leaves
                // the switch and the decoder is asked again.
                if (f.sampleRate == 0 || f.bitrate == 0 || f.frameBytes <= 0)
                    break;
                if (AcceptFrame(r, s, f) == Judgement::Restart)
                    goto restart;
                if (s.bitRateChanged && !r.buildIndex)
                    return true;
                break;
            }
            case Status::Again:
                needMore = 0;
                break;
            }
        }
    }
    if (s.frameCount == 0)
        return fail();
    // The closing entry, the end of the last frame, which IndexComplete and TotalsFromIndex rely
    // on.
    if (r.buildIndex)
        m_frameOffsets.push_back(s.lastFrameEnd - s.firstOffset);
    return true;
}

// Derives the totals from a finished index and cuts the data range after the last frame.
// m_firstFrameOffset must be set before the call. Offsets 0, 417, 834 and 1251 mean 3 frames, or
// 3,456 samples at 1,152 per frame, with the data ending 1,251 bytes after the first frame.
bool Mpeg1AudioStreamParser::TotalsFromIndex()
{
    if (m_frameOffsets.size() < 2)
        return false;
    m_totalFrames = static_cast<int64_t>(m_frameOffsets.size()) - 1;
    m_totalSamples = m_totalFrames * m_samplesPerFrame;
    m_dataLength = std::min(m_dataLength, m_firstFrameOffset + m_frameOffsets.back());
    return true;
}

// Works out stream kind, frame length, totals and data end. It samples the beginning and, for
// longer streams, the end; equal bit rates allow an estimate, while a change of bit rate needs a
// full index, which EstimateOnly refuses. Expects m_firstFrameOffset to be 0 on entry. On failure
// the fields are left half set, and Open clears them.
bool Mpeg1AudioStreamParser::Analyse()
{
    const bool fullIndex = m_scanMode == Mpeg1ScanMode::FullIndex;
    FrameScanRequest first;
    first.start = 0;
    first.length = m_dataLength;
    first.frameLimit = fullIndex ? -1 : kSampleFrames;
    first.buildIndex = fullIndex;
    first.captureParameters = true;
    FrameScanResult s;
    if (!ScanFrames(first, s))
        return false;
    // From here on, stream positions count from the first frame, and RefillReadBuffer adds this
    // offset.
    m_firstFrameOffset = s.skipped + s.firstOffset;
    if (m_firstFrameOffset >= m_dataLength)
        return false;
    // The first scan ran before the first frame was known: its coordinates
    // are data positions.
    int64_t scanBase = 0;
    bool indexed = fullIndex;
    bool changed = s.bitRateChanged;

    if (!changed && !fullIndex)
    {
        uint32_t d = s.shortest;
        uint32_t e = s.longest;
        // A stream of a single frame gives no frame length to measure with.
        if (d == 0 || e == 0)
            return false;
        const int64_t h = StreamLength();
        // Data length over the mean of the shortest and longest frame. For 4,000,000 bytes and
        // lengths 417 and 418 this is 8,000,000 / 835 = 9,580 frames. At 100 or fewer, the first
        // scan alone has to do.
        const int64_t estimate = m_dataLength * 2 / (static_cast<int64_t>(d) + e);
        if (estimate > kSampleFrames)
        {
            // The last 100 frames, at the shortest frame length, lie within
            // this many bytes of the end. (A start taken from an estimated
            // frame position can land past the end of a long stream, as the
            // mean of the shortest and longest length is not the mean
            // length: the scan would find nothing and the whole stream would
            // be indexed.)
            FrameScanRequest end;
            end.start = std::clamp<int64_t>(h - kSampleFrames * d, 0, h);
            end.length = h - end.start;
            end.frameLimit = kSampleFrames;
            // The measurements of the first scan carry on (the stream's bit
            // rate to compare with, the frame lengths seen).
            FrameScanResult es = s;
            if (ScanFrames(end, es))
            {
                s = es;
                // The end scan ran with the first frame known, so its positions need
                // m_firstFrameOffset added to become data positions.
                scanBase = m_firstFrameOffset;
                changed = es.bitRateChanged;
                if (!changed && (es.shortest == 0 || es.longest == 0))
                {
                    // Too few frames near the end to measure: keep the first
                    // scan's lengths.
                    es.shortest = d;
                    es.longest = e;
                    s = es;
                }
            }
            else
            {
                // Indexing the whole stream is tried only when the end scan found no frame at all.
                // A scan that broke off after counting frames makes the analysis fail.
                if (es.frameCount > 0 || m_scanMode == Mpeg1ScanMode::EstimateOnly)
                    return false;
                FrameScanRequest full;
                full.start = 0;
                full.length = m_dataLength;
                full.buildIndex = true;
                // An index scan covers the whole data range, so its positions must again count
                // from dataStart. Left at its old value, the offset would be added to each read.
                m_firstFrameOffset = 0;
                FrameScanResult fs;
                if (!ScanFrames(full, fs))
                    return false;
                m_firstFrameOffset = fs.skipped + fs.firstOffset;
                s = fs;
                scanBase = 0;
                indexed = true;
                changed = fs.bitRateChanged;
            }
        }
    }

    if (changed)
    {
        if (m_scanMode == Mpeg1ScanMode::EstimateOnly)
            return false;
        m_streamKind = Mpeg1StreamKind::VariableBitrate;
        // A variable stream has no single rate or length, but Readable demands nonzero values.
        // Seeking and reading go by the index here and use neither.
        m_bitRate = 1;
        m_frameLength = 1;
        if (!indexed)
        {
            FrameScanRequest full;
            full.start = 0;
            full.length = m_dataLength;
            full.buildIndex = true;
            m_firstFrameOffset = 0;
            FrameScanResult fs;
            if (!ScanFrames(full, fs))
                return false;
            m_firstFrameOffset = fs.skipped + fs.firstOffset;
        }
        return TotalsFromIndex();
    }

    // The end of the last counted frame as a data position. With scanBase 1,000, skipped 50 and
    // lastFrameEnd 3,999,000 it is 4,000,050; what follows, such as a trailing tag, is cut off.
    const int64_t end = scanBase + s.skipped + s.lastFrameEnd;
    if (end != 0 && end < m_dataLength)
        m_dataLength = end;
    const uint32_t d = s.shortest;
    const uint32_t e = s.longest;
    if (d == 0)
        return false;
    // Lengths of 417 and 418 mean varying length. When the lengths are all equal, the padding of
    // the last counted frame decides between the two fixed kinds.
    m_streamKind = d < e                 ? Mpeg1StreamKind::CbrVaryingLength
                   : s.padding != 0      ? Mpeg1StreamKind::FixedLengthPadded
                                         : Mpeg1StreamKind::FixedLength;
    m_frameLength = d;
    if (indexed)
        return TotalsFromIndex();
    const int64_t h = StreamLength();
    if (m_streamKind == Mpeg1StreamKind::CbrVaryingLength)
    {
        // The bit rate is in kbit/s. At 128 kbit/s and 1,152 samples this gives 18,432,000, the
        // bytes per frame multiplied by the sample rate, which avoids rounding the frame length.
        // The check below guards the division.
        const int64_t bytesPerFrameTimesRate = static_cast<int64_t>(m_bitRate) * m_samplesPerFrame / 8 * 1000;
        if (bytesPerFrameTimesRate == 0)
            return false;
        // The added byte makes up for the fraction lost at the end of the stream. At 44,100 Hz,
        // 1,000 frames take 417,959 bytes: with the extra byte the division gives 1,000, without
        // it 999.
        m_totalFrames = (h + 1) * m_sampleFreq / bytesPerFrameTimesRate;
    }
    else
        m_totalFrames = h / m_frameLength;
    m_totalSamples = m_totalFrames * m_samplesPerFrame;
    return true;
}

// Analyses the stream and places the parser on its first frame. On failure the parser is reset, so
// a previously opened state does not survive.
bool Mpeg1AudioStreamParser::Open(Mpeg1ScanMode mode)
{
    uint64_t at = 0;
    const bool usable = IsOpenReader() && m_firstFrameOffset <= m_dataLength && m_dataLength > 0 && m_dataStart >= 0 &&
                        m_decoder && m_reader->Seek(m_dataStart + m_firstFrameOffset, 0, at);
    if (!usable)
    {
        Reset();
        return false;
    }
    m_scanMode = mode;
    // A nonzero rate means an earlier Open. Its first frame offset must go, because the analysis
    // assumes data positions.
    if (m_sampleFreq != 0)
        Reset();
    m_decoder->Reset(false);
    if (!Analyse() || !m_reader->Seek(m_dataStart + m_firstFrameOffset, 0, at))
    {
        Reset();
        return false;
    }
    // The scans moved both read buffer and decoder, so both go back to the first frame here,
    // together with m_feedPosition.
    m_frameIndex = 0;
    m_feedPosition = 0;
    ClearReadBuffer(0);
    m_ended = false;
    m_decoder->Reset(false);
    // Every frame buffer handed out shares this format object, so it is made once the codec
    // parameters are known.
    m_streamFormat = std::make_shared<AudioFormat>();
    m_streamFormat->Set(m_codecType, m_sampleFreq, m_numChans, m_codecParameters);
    return true;
}

// Moves an estimated position forward to a place where the decoder recognises the stream, never
// backward. False means no such place was found or the probe could not be read; Seek has not
// changed its own state by then.
bool Mpeg1AudioStreamParser::Resync(int64_t& position)
{
    const int64_t h = StreamLength();
    if (position == h)
        return true;
    // Too close to the end to synchronise: the position becomes the end of the stream. With
    // 417-byte frames this applies to the last 1,250 bytes.
    if (h - position < 3 * static_cast<int64_t>(m_frameLength))
    {
        position = h;
        return true;
    }
    // Looks at eight frames or one block, whichever is larger, within what the stream still has.
    // Frames of 417 bytes need 3,336, so the probe is 16,384 bytes.
    const int64_t probe = std::min<int64_t>(std::max<int64_t>(8 * static_cast<int64_t>(m_frameLength), kBlockBytes),
                                            h - position);
    std::vector<uint8_t> bytes;
    try
    {
        bytes.resize(static_cast<size_t>(probe));
    }
    catch (const std::exception&)
    {
        return false;
    }
    if (!ReadAt(position, bytes.data(), probe))
        return false;
    size_t offset = 0;
    if (m_decoder->FindStreamStart(bytes.data(), bytes.size(), offset, 3) != MPEG::kResultOk)
        return false;
    position += static_cast<int64_t>(offset);
    return true;
}

// Goes to the start of the frame holding `sample`, with the sample clamped to the stream. Sample
// 5,000 at 1,152 per frame gives frame 4, so GetPosition then reports 4,608. Callers have to
// discard the difference themselves.
bool Mpeg1AudioStreamParser::Seek(int64_t sample)
{
    if (!Readable())
        return false;
    const int64_t x = std::clamp<int64_t>(sample, 0, m_totalSamples);
    const int64_t g = x / m_samplesPerFrame;
    // Already at that frame: buffer and decoder stay as they are, so continued reading loses
    // nothing.
    if (g == m_frameIndex)
        return true;
    int64_t position = 0;
    bool estimated = false;
    if (IndexComplete())
        position = m_frameOffsets[static_cast<size_t>(g)];
    else
    {
        switch (m_streamKind)
        {
        case Mpeg1StreamKind::CbrVaryingLength:
        {
            // Frame 1,000 at 128 kbit/s and 44,100 Hz is estimated at byte 417,959. Resync
            // searches only forward, so the start is moved back by up to 100 bytes to keep the
            // wanted header ahead. Half a frame is the limit, which for 104-byte frames means 52
            // bytes, so the preceding header is not reached.
            const int64_t estimate =
                static_cast<int64_t>(m_bitRate) * 1000 * m_samplesPerFrame * g / m_sampleFreq / 8;
            const int64_t margin = std::min<int64_t>(m_frameLength / 2, 100);
            position = estimate > margin ? estimate - margin : 0;
            break;
        }
        case Mpeg1StreamKind::FixedLengthPadded:
        case Mpeg1StreamKind::FixedLength:
            position = static_cast<int64_t>(m_frameLength) * g;
            break;
        default:
            return false;
        }
        estimated = true;
    }
    if (position > StreamLength())
        return false;
    if (estimated && !Resync(position))
        return false;
    // Nothing is changed before this point, so a failed seek keeps the old place. Feed position,
    // read buffer and decoder must then move together, since frame positions are computed from all
    // three.
    m_feedPosition = position;
    ClearReadBuffer(position);
    m_frameIndex = g;
    m_ended = false;
    m_decoder->Reset(false);
    return true;
}

AudioBufferHandle Mpeg1AudioStreamParser::ReadFrame()
{
    if (!Readable() || m_ended)
        return AudioBufferHandle();
    return IndexComplete() ? ReadIndexedFrame() : ReadParsedFrame();
}

// Copies one frame into a new buffer, stamps it with its first sample and steps to the next frame.
// If allocation fails, m_frameIndex stays put and an empty handle is returned.
AudioBufferHandle Mpeg1AudioStreamParser::MakeFrameBuffer(const uint8_t* bytes, size_t count)
{
    AudioBufferHandle frame = AudioBufferHandle::AllocateBytes(m_streamFormat, count);
    if (!frame || frame->GetSizeBytes() != count || frame->GetData() == nullptr)
        return AudioBufferHandle();
    std::memcpy(frame->GetData(), bytes, count);
    frame->SetPosition(static_cast<int64_t>(m_samplesPerFrame) * m_frameIndex);
    ++m_frameIndex;
    return frame;
}

// Cuts the next frame out of the stream by its offsets, reading across blocks where needed.
// Returns an empty handle after the last frame, on a read failure and for an entry of unusable
// size.
AudioBufferHandle Mpeg1AudioStreamParser::ReadIndexedFrame()
{
    const auto entries = static_cast<int64_t>(m_frameOffsets.size());
    if (m_frameIndex < 0 || m_frameIndex >= entries - 1)
        return AudioBufferHandle();
    const int64_t start = m_frameOffsets[static_cast<size_t>(m_frameIndex)];
    const int64_t bytes = m_frameOffsets[static_cast<size_t>(m_frameIndex) + 1] - start;
    if (bytes <= 0 || bytes > kMaxIndexedFrameBytes)
        return AudioBufferHandle();
    // Frames follow one another in the index: continue in the read buffer
    // when it stands at this frame, otherwise start reading at it.
    if (GetBytePosition() != start)
        ClearReadBuffer(start);
    std::vector<uint8_t> frame;
    frame.reserve(static_cast<size_t>(bytes));
    while (frame.size() < static_cast<size_t>(bytes))
    {
        if (m_consumed >= m_readBuffer.size() && !RefillReadBuffer())
            return AudioBufferHandle();
        const size_t take = std::min(m_readBuffer.size() - m_consumed, static_cast<size_t>(bytes) - frame.size());
        frame.insert(frame.end(), m_readBuffer.begin() + static_cast<std::ptrdiff_t>(m_consumed),
                     m_readBuffer.begin() + static_cast<std::ptrdiff_t>(m_consumed + take));
        m_consumed += take;
    }
    // Indexed reading does not feed the decoder.
    m_pending = nullptr;
    m_pendingLength = 0;
    return MakeFrameBuffer(frame.data(), frame.size());
}

// Returns false when the stream ends first; `out` then keeps the part already copied.
bool Mpeg1AudioStreamParser::CopyBytes(std::vector<uint8_t>& out, size_t count)
{
    while (count > 0)
    {
        if (m_consumed >= m_readBuffer.size())
        {
            // The decoder has not seen the new block yet: it stays pending.
            if (!RefillReadBuffer())
                return false;
        }
        const size_t take = std::min(count, m_readBuffer.size() - m_consumed);
        out.insert(out.end(), m_readBuffer.begin() + static_cast<std::ptrdiff_t>(m_consumed),
                   m_readBuffer.begin() + static_cast<std::ptrdiff_t>(m_consumed + take));
        m_consumed += take;
        count -= take;
    }
    return true;
}

// Lets the decoder find the next frame and copies its bytes from the read buffer. The decoder
// takes whole blocks and so runs ahead of the copy position, which moves by m_consumed. Bytes it
// has taken without reporting a frame are gathered, as the frame may start among them.
AudioBufferHandle Mpeg1AudioStreamParser::ReadParsedFrame()
{
    // The frame's bytes are gathered in a buffer that grows as needed and
    // copied into a buffer of exactly the frame's size, so a frame longer
    // than the shortest one (after a bit-rate change the measurement did not
    // see) can never write past its buffer.
    std::vector<uint8_t> gathered;
    // A block is pending if it was read while the previous frame was being copied. Otherwise null
    // is passed and the decoder goes on with what it holds.
    const uint8_t* feed = m_pending;
    size_t feedLength = m_pendingLength;
    m_pending = nullptr;
    m_pendingLength = 0;
    int64_t statusBudget = static_cast<int64_t>(feedLength) + kStatusSlack;
    for (;;)
    {
        if (--statusBudget < 0)
        {
            m_ended = true;
            return AudioBufferHandle();
        }
        const uint32_t code = m_decoder->ParseFrame(feed, feedLength);
        feed = nullptr;
        feedLength = 0;
        const Status status = Classify(code);
        if (status == Status::Frame)
            break;
        if (status == Status::Again)
            continue;
        if (status == Status::Error)
        {
            m_ended = true;
            return AudioBufferHandle();
        }
        // More data: keep the rest of this block (the frame may start in it)
        // and feed the next one.
        const size_t rest = m_readBuffer.size() - std::min(m_consumed, m_readBuffer.size());
        // Keeps the buffer bounded while no frame turns up. With 20,000 bytes gathered and 16,384
        // to come, the limit of 32,768 is passed: the last 8,192 stay, and 24,576 are held after
        // the copy.
        if (gathered.size() + rest > 4 * kMaxFrameBytes)
        {
            // No frame start can lie this far back: keep only the tail.
            const size_t keep = std::min(gathered.size(), static_cast<size_t>(kMaxFrameBytes));
            gathered.erase(gathered.begin(), gathered.end() - static_cast<std::ptrdiff_t>(keep));
        }
        if (!CopyBytes(gathered, rest))
        {
            m_ended = true;
            return AudioBufferHandle();
        }
        if (!RefillReadBuffer())
            return AudioBufferHandle();
        feed = m_pending;
        feedLength = m_pendingLength;
        m_pending = nullptr;
        m_pendingLength = 0;
        statusBudget = static_cast<int64_t>(feedLength) + kStatusSlack;
    }

    const MPEG::FrameInfo& f = m_decoder->GetFrameInfo();
    const int64_t length = f.frameBytes;
    if (length <= 0 || length > kMaxFrameBytes)
    {
        m_ended = true;
        return AudioBufferHandle();
    }
    // Both positions count from the first frame. The gathered bytes are the `c` bytes directly
    // before copyPosition.
    const int64_t frameStart = m_feedPosition + f.framePosition;
    const int64_t copyPosition = GetBytePosition();
    const auto c = static_cast<int64_t>(gathered.size());
    int64_t stillNeeded = length;
    if (c > 0 && frameStart < copyPosition)
    {
        // k bytes of the frame are already gathered. With frameStart 32,500 and copyPosition
        // 32,768, k is 268; of 16,384 gathered bytes the first 16,116 go, and a 417-byte frame
        // needs 149 more. A frame starting before the gathered bytes, or ending before the copy
        // position, cannot be put together and ends the reading.
        const int64_t k = copyPosition - frameStart;
        if (k > c || length < k)
        {
            m_ended = true;
            return AudioBufferHandle();
        }
        gathered.erase(gathered.begin(), gathered.begin() + static_cast<std::ptrdiff_t>(c - k));
        stillNeeded = length - k;
    }
    else
    {
        if (frameStart < copyPosition)
        {
            m_ended = true;
            return AudioBufferHandle();
        }
        // The frame starts at or after the copy position, so none of the gathered bytes belong to
        // it.
        gathered.clear();
        // Skip what lies between the copy position and the frame.
        int64_t skip = frameStart - copyPosition;
        // A block read while skipping stays pending and reaches the decoder in the next ReadFrame
        // call, as with CopyBytes.
        while (skip > 0)
        {
            if (m_consumed >= m_readBuffer.size() && !RefillReadBuffer())
            {
                m_ended = true;
                return AudioBufferHandle();
            }
            const int64_t step = std::min<int64_t>(skip, static_cast<int64_t>(m_readBuffer.size() - m_consumed));
            m_consumed += static_cast<size_t>(step);
            skip -= step;
        }
    }
    if (!CopyBytes(gathered, static_cast<size_t>(stillNeeded)) || gathered.size() != static_cast<size_t>(length))
    {
        m_ended = true;
        return AudioBufferHandle();
    }
    return MakeFrameBuffer(gathered.data(), gathered.size());
}
} // namespace

// Creates a parser with the standard decoder. No file access happens until Open, which also checks
// the range and the reader.
std::shared_ptr<IMpeg1AudioStreamParser> CreateMpeg1AudioStreamParser(IFileByteReader* reader, int64_t start,
                                                                      int64_t length)
{
    return impl::CreateMpeg1AudioStreamParser(reader, start, length, MPEG::Decoder::Create());
}

namespace impl
{
// Takes ownership of the decoder passed in, but not of the reader. With a null decoder the parser
// is still created, and Open fails.
std::shared_ptr<IMpeg1AudioStreamParser> CreateMpeg1AudioStreamParser(IFileByteReader* reader, int64_t start,
                                                                      int64_t length,
                                                                      std::unique_ptr<MPEG::Decoder> decoder)
{
    return std::make_shared<Mpeg1AudioStreamParser>(reader, start, length, std::move(decoder));
}
} // namespace impl
} // namespace media
