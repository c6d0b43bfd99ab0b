// The audio logger end to end: files written on a real background worker
// into a temporary folder, with an injected clock for segments and days.

#include <gtest/gtest.h>

#include "events/BackgroundWorker.h"
#include "TestTempDir.h"
#include "core/UnpackedValue.h"
#include "WaitFor.h"
#include "buffers/AudioBufferHandle.h"
#include "codecs/Mpeg1Decoder.h"
#include "files/WaveFileInfo.h"
#include "formats/AudioFormat.h"
#include "formats/Mpeg1AudioCodecParameters.h"
#include "fs/FileSystem.h"
#include "fs/IFile.h"
#include "loggers/AudioLogger.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
namespace stdfs = std::filesystem;
using media::AudioFormat;
using media::AudioLogFileKind;
using media::AudioLogger;
using media::AudioLoggerSettings;
using media::CodecType;
using Bytes = std::vector<uint8_t>;

// The milliseconds are non-zero on purpose of the checks: the file names expected below stop at
// the seconds, so milliseconds that slipped into a name would fail the comparison.
UnpackedValue At(uint16_t year, uint16_t month, uint16_t day, uint16_t hour, uint16_t minute, uint16_t second)
{
    UnpackedValue v;
    v.year = year;
    v.month = month;
    v.day = day;
    v.hour = hour;
    v.minute = minute;
    v.second = second;
    v.milliseconds = 123;
    return v;
}

// A file that is missing or cannot be opened reads as empty, without an exception. The polling
// checks depend on this, since they may look before the worker has created the file.
Bytes ReadAll(const stdfs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Since 31 is odd, i * 31 alone would repeat every 256 bytes; the i >> 8 term shifts each further
// run of 256. With seed 1, byte 0 is 7 and byte 256 is 8, so a block moved by 256 bytes is
// noticed. The seed makes blocks of equal size differ: Pattern(4, 1) starts with 7, Pattern(4, 2)
// with 14.
Bytes Pattern(size_t size, unsigned seed)
{
    Bytes b(size);
    for (size_t i = 0; i < size; ++i)
        b[i] = static_cast<uint8_t>((i * 31 + seed * 7 + (i >> 8)) & 0xFF);
    return b;
}

// Every file below `root`, as paths relative to it.
std::set<std::string> FilesBelow(const stdfs::path& root)
{
    std::set<std::string> out;
    // The directory iterator throws on a missing root. A logger that wrote nothing may have
    // created no folder, and that has to count as no files.
    if (!stdfs::exists(root))
        return out;
    // Folders are left out of the result, so an empty day folder does not show up in a comparison.
    for (const auto& entry : stdfs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            out.insert(stdfs::relative(entry.path(), root).generic_string());
    return out;
}

// Each test gets its own temporary folder, a running worker and a clock standing at 2025-06-01
// 14:05:09, which is where the expected name 2025-06-01/14-05-09 comes from. Loggers are locals of
// the test bodies and so go before these members do.
class AudioLoggerTest : public ::testing::Test
{
protected:
    void SetUp() override { m_worker->Start(2); }

    // The clock callback holds its own shared pointer to the time, so it stays valid for as long
    // as the logger or a copy of the callback lives. A test moves time by assigning to *m_now, and
    // loggers that already exist see the new value at their next call. With withWorker false the
    // logger gets a null worker.
    std::unique_ptr<AudioLogger> MakeLogger(bool withWorker = true)
    {
        auto now = m_now;
        return std::make_unique<AudioLogger>(withWorker ? m_worker : nullptr,
                                             [now](bool) { return *now; });
    }

    // Fields not set here keep their defaults; tests change them on the returned copy before Init.
    // The accumulator is a duration in milliseconds for PCM and MP3 logs, but for a default
    // AudioFormat, the raw log, it is a number of bytes.
    AudioLoggerSettings Settings(const AudioFormat& format, uint64_t accumulator) const
    {
        AudioLoggerSettings s;
        s.Format = format;
        s.AccumulatorMs = accumulator;
        // The fixture does not create this folder, so the logger has to. Its parent is the
        // temporary folder, which does exist; a missing parent is a failure case of its own
        // further down.
        s.Folder = m_dir.Wide() + L"/logs";
        return s;
    }

    stdfs::path Logs() const { return m_dir / "logs"; }

    // Declared first and therefore destroyed last, after the fixture has given up its reference to
    // the worker that writes into the folder.
    testsupport::TempDir m_dir;
    std::shared_ptr<os::BackgroundWorker> m_worker = std::make_shared<os::BackgroundWorker>(L"AudioLoggerTest");
    std::shared_ptr<UnpackedValue> m_now = std::make_shared<UnpackedValue>(At(2025, 6, 1, 14, 5, 9));
};

// Each row runs a new logger through Init, Start and Stop. A refused Init must leave the kind at
// None and make Start refuse too, so a caller who overlooks the first error still gets no running
// logger.
TEST_F(AudioLoggerTest, InitChoosesKindAndBlockSizeOrRefuses)
{
    const auto mp3With = [](uint32_t kbps)
    {
        auto pars = std::make_shared<media::Mp3AudioCodecParameters>();
        pars->BitRate = kbps;
        return pars;
    };
    struct Case
    {
        const char* what;
        AudioFormat format;
        uint64_t accumulator;
        bool emptyFolder;
        const wchar_t* error; // null: success
        AudioLogFileKind kind;
        // Compared for successful rows only; the 0 in a refused row is not checked.
        uint64_t blockSize;
    };
    // A PCM block is rate * ms / 1000 whole frames times the frame size. 48000 Hz for 100 ms is
    // 4800 frames, times 4 bytes gives 19200. Ten channels count as eight: 800 frames * 16 bytes =
    // 12800. At 44100 Hz, 15 ms is 661.5 frames, cut to 661 * 4 = 2644. For MP3 the block holds
    // the encoder's input, two float channels: 4800 * 8 = 38400, whatever the bit rate.
    const Case cases[] = {
        {"raw takes the accumulator as bytes", AudioFormat(), 4096, false, nullptr, AudioLogFileKind::Raw, 4096},
        {"raw without a block size", AudioFormat(), 0, false, L"Cannot init: zero length buffer-accumulator",
         AudioLogFileKind::None, 0},
        {"empty folder", AudioFormat(), 4096, true, L"Cannot init: parent folder is empty", AudioLogFileKind::None,
         0},
        {"wave 16-bit stereo, 100 ms by default", AudioFormat(CodecType::PCM16Fixed, 48000, 2), 0, false, nullptr,
         AudioLogFileKind::RiffWave, 19200},
        {"wave float stereo 100 ms", AudioFormat(CodecType::PCM32Float, 48000, 2), 100, false, nullptr,
         AudioLogFileKind::RiffWave, 38400},
        {"ten channels are written as eight", AudioFormat(CodecType::PCM16Fixed, 8000, 10), 100, false, nullptr,
         AudioLogFileKind::RiffWave, 12800},
        {"a duration of a fractional frame count is cut to whole frames",
         AudioFormat(CodecType::PCM16Fixed, 44100, 2), 15, false, nullptr, AudioLogFileKind::RiffWave, 2644},
        {"MSB-first PCM", AudioFormat(CodecType::PCM16FixedM, 48000, 2), 100, false,
         L"Cannot init: not possible PCM format for RIFF/WAVE", AudioLogFileKind::None, 0},
        {"planar PCM", AudioFormat(CodecType::PCM32FloatP, 48000, 2), 100, false,
         L"Cannot init: not possible PCM format for RIFF/WAVE", AudioLogFileKind::None, 0},
        {"PCM without a rate", AudioFormat(CodecType::PCM16Fixed, 0, 2), 100, false,
         L"Cannot init: invalid file format", AudioLogFileKind::None, 0},
        {"MP3 of six channels encodes two float channels", AudioFormat(CodecType::MP3, 48000, 6, mp3With(128)),
         100, false, nullptr, AudioLogFileKind::Mp3, 38400},
        {"a coded type other than MP3", AudioFormat(CodecType::OPUS, 48000, 2), 100, false,
         L"Cannot init: unimplemented file format", AudioLogFileKind::None, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto logger = MakeLogger();
        AudioLoggerSettings s = Settings(c.format, c.accumulator);
        if (c.emptyFolder)
            s.Folder.clear();
        ErrInfo err = logger->Init(s);
        // Start is called even after a refused Init, because its own refusal text is part of what
        // the row checks.
        ErrInfo start = logger->Start();
        if (c.error == nullptr)
        {
            EXPECT_TRUE(err.IsOk()) << err.ToString();
            EXPECT_EQ(logger->GetSettings().Folder, s.Folder);
            EXPECT_TRUE(start.IsOk());
        }
        else
        {
            EXPECT_EQ(err.GetText(), c.error);
            EXPECT_EQ(start.GetText(), L"Cannot start: not initialized");
            start.SetHandled();
        }
        err.SetHandled();
        EXPECT_EQ(logger->GetFileKind(), c.kind);
        if (c.error == nullptr)
        {
            EXPECT_EQ(logger->GetBlockSize(), c.blockSize);
        }
        // Stop must succeed in the refused rows as well, where the logger was never started.
        EXPECT_TRUE(logger->Stop(true).IsOk());
    }
}

// Two loggers are needed because bytes belong to the raw log and audio buffers to the PCM log;
// each is given the other's kind of call. The refusals before Start are checked first, then those
// of a running logger.
TEST_F(AudioLoggerTest, CallsOutOfPlaceAreRefusedWithTheirTexts)
{
    auto raw = MakeLogger();
    auto wave = MakeLogger();
    ASSERT_TRUE(raw->Init(Settings(AudioFormat(), 16)).IsOk());
    ASSERT_TRUE(wave->Init(Settings(AudioFormat(CodecType::PCM16Fixed, 8000, 1), 10)).IsOk());
    const uint8_t byte = 1;
    const auto pcm = media::AudioBufferHandle::AllocateWithFormatCopy(AudioFormat(CodecType::PCM16Fixed, 8000, 1), 4);
    const auto coded = media::AudioBufferHandle::AllocateBytesWithFormatCopy(AudioFormat(CodecType::MP3, 48000, 2), 10);
    // An allocation that failed would give an empty handle, and the coded row would then meet the
    // text for an empty pointer instead of the one for a wrong format.
    ASSERT_TRUE(pcm && coded);

    EXPECT_EQ(raw->Log(&byte, 1).GetText(), L"Cannot log: logger is not started");
    EXPECT_EQ(wave->Log(pcm).GetText(), L"Cannot log: logger is not started");
    ASSERT_TRUE(raw->Start().IsOk());
    ASSERT_TRUE(wave->Start().IsOk());
    struct Case
    {
        const char* what;
        ErrInfo result;
        const wchar_t* text;
    };
    // The calls run here, in row order, while the array is being built; the loop below only looks
    // at the stored results. All of them therefore fall between Start and Stop. A second Start is
    // no error, hence its empty text.
    Case cases[] = {
        {"start again", raw->Start(), L""},
        {"init while started", raw->Init(Settings(AudioFormat(), 32)), L"Cannot init: already started"},
        {"bytes into a wave log", wave->Log(&byte, 1), L"Cannot log: method must be used for raw data"},
        {"buffer into a raw log", raw->Log(pcm),
         L"Cannot log: method with audiobuffer cannot be used for raw data or Init() wasn't invoked"},
        {"empty handle", wave->Log(media::AudioBufferHandle()), L"Cannot log: empty audiobuffer ptr"},
        {"coded buffer", wave->Log(coded), L"Cannot log: audiobuffer with invalid format"},
        {"no bytes", raw->Log(&byte, 0), L"Cannot log: data size is 0"},
        {"null data", raw->Log(nullptr, 5), L"Cannot log: data pointer is null"},
    };
    // The reference is not const because SetHandled changes the stored result.
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.GetText(), c.text);
        c.result.SetHandled();
    }
    EXPECT_EQ(raw->GetSettings().AccumulatorMs, 16u); // the refused Init changed nothing
    EXPECT_TRUE(raw->Stop(true).IsOk());
    // Stopping a logger that is already stopped succeeds again.
    EXPECT_TRUE(raw->Stop(true).IsOk());
    EXPECT_FALSE(raw->IsStarted());
    EXPECT_TRUE(wave->Stop(true).IsOk());
}

TEST_F(AudioLoggerTest, RawLogsReachTheNamedFileWholeAndInOrder)
{
    struct Case
    {
        const char* what;
        bool usePrefix;
        std::wstring prefix;
        std::wstring extension;
        std::string expectedFile;
    };
    // Without a prefix the date becomes a folder and the time the file name. With a prefix there
    // is no day folder: prefix, date and time form one name directly in the log folder. The flag
    // alone, with an empty prefix, falls back to the day folder. An own extension is given with
    // its dot, and an empty one means .raw.
    const Case cases[] = {
        {"dated naming", false, L"", L"", "2025-06-01/14-05-09.raw"},
        {"own extension", false, L"", L".pcm", "2025-06-01/14-05-09.pcm"},
        {"prefixed naming", true, L"mic", L"", "mic_2025-06-01_14-05-09.raw"},
        {"prefix flag without prefix", true, L"", L"", "2025-06-01/14-05-09.raw"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The clock does not move between rows, so a file left by an earlier row would appear in
        // the file set or push this row's file to another name.
        stdfs::remove_all(Logs());
        auto logger = MakeLogger();
        AudioLoggerSettings s = Settings(AudioFormat(), 1000);
        s.UseFileNamePrefix = c.usePrefix;
        s.FileNamePrefix = c.prefix;
        s.RawFileExtension = c.extension;
        ASSERT_TRUE(logger->Init(s).IsOk());
        ASSERT_TRUE(logger->Start().IsOk());
        // One call of several blocks, small calls across a block border, and
        // a partly filled block at the stop.
        const Bytes data = Pattern(4321, 3);
        // With blocks of 1000 bytes, the first call fills two and leaves 500 over; 1 and 499 then
        // bring the third exactly to its border, 1000 fills the fourth in one go, and 321 bytes
        // wait for the stop. The sum is 4321, the size of the data.
        const size_t pieces[] = {2500, 1, 499, 1000, 321};
        size_t pos = 0;
        for (size_t n : pieces)
        {
            ASSERT_TRUE(logger->Log(data.data() + pos, n).IsOk());
            pos += n;
        }
        // The argument true makes Stop wait for the writing to finish; the file is read right
        // after it and would otherwise be compared half written.
        ASSERT_TRUE(logger->Stop(true).IsOk());
        EXPECT_EQ(FilesBelow(Logs()), std::set<std::string>{c.expectedFile});
        EXPECT_EQ(ReadAll(Logs() / c.expectedFile), data);
    }
}

// While ok is false, data is empty and info must not be relied on.
struct WaveRead
{
    RIFF::WaveFileInfo info;
    Bytes data;
    bool ok = false;
};

// The header is read through the library's own probe, the bytes through a plain stream. Failures
// are returned, not asserted, because one test polls with this function while the file may still
// be missing or incomplete.
WaveRead ReadWave(const stdfs::path& path)
{
    WaveRead r;
    fs::FileSystemRef ref;
    std::unique_ptr<fs::IFile> file(fs::GetFileSystem()->Open(path.string(), fs::kOpenRead, 0));
    if (!file || !RIFF::ProbeWaveFile(r.info, *file))
        return r;
    const Bytes all = ReadAll(path);
    // The header may announce more data than the file holds. Without this check the iterators
    // below would run past the end of the bytes read.
    if (r.info.dataOffset + r.info.dataSize > all.size())
        return r;
    r.data.assign(all.begin() + static_cast<std::ptrdiff_t>(r.info.dataOffset),
                  all.begin() + static_cast<std::ptrdiff_t>(r.info.dataOffset + r.info.dataSize));
    r.ok = true;
    return r;
}

// Results lie between -15000 and 14999 and so fit 16 bits. Neighbouring frames differ by 7 and
// neighbouring channels by 1000 before the wrap, so a shifted frame or swapped channels give wrong
// values: frame 0 is -15000 in channel 0 and -14000 in channel 1, and frame 1 is -14993 in channel
// 0.
int16_t SampleValue(size_t frame, uint32_t channel)
{
    return static_cast<int16_t>(static_cast<int>(frame * 7 + channel * 1000) % 30000 - 15000);
}

// A 16-bit buffer of `frames` frames in `codec` (interleaved or planar).
media::AudioBufferHandle Pcm16Buffer(CodecType codec, uint32_t rate, uint32_t chans, size_t firstFrame, size_t frames)
{
    auto buffer = media::AudioBufferHandle::AllocateWithFormatCopy(AudioFormat(codec, rate, chans),
                                                                   static_cast<int64_t>(frames));
    auto* out = reinterpret_cast<int16_t*>(buffer->GetData());
    // Planar data holds all frames of one channel before the next. With 480 frames in two
    // channels, frame 2 of channel 1 is sample 482 in a planar buffer and sample 5 in an
    // interleaved one.
    const bool planar = codec == CodecType::PCM16FixedP;
    // Values are taken from firstFrame + f, so buffers made one after the other continue a single
    // series.
    for (size_t f = 0; f < frames; ++f)
        for (uint32_t c = 0; c < chans; ++c)
            out[planar ? c * frames + f : f * chans + c] = SampleValue(firstFrame + f, c);
    return buffer;
}

// Writes calls of uneven length, then recomputes every sample from its frame and channel. The data
// must match for buffers in the file's format, for planar ones that need conversion, and for
// channel counts that are cut.
TEST_F(AudioLoggerTest, WaveLogsHoldEverySampleInTheFileFormat)
{
    struct Case
    {
        const char* what;
        CodecType fileCodec;
        uint32_t rate;
        uint32_t fileChans;
        uint64_t ms;
        CodecType bufferCodec;
        uint32_t bufferChans;
        std::vector<size_t> calls; // frames per Log call
        uint32_t expectedChans;
    };
    // At 8000 Hz and 10 ms a block is 80 frames, so the calls end inside blocks as well as filling
    // several at once. At 44100 Hz and 15 ms, an uncut block would be 2646 bytes, which is 661 and
    // a half frames of 4 bytes; such a border would part the left sample from the right one.
    const Case cases[] = {
        {"same format, bytes unchanged", CodecType::PCM16Fixed, 8000, 2, 10, CodecType::PCM16Fixed, 2,
         {100, 37, 300, 3}, 2},
        {"planar buffers converted, a shorter one writes only its own", CodecType::PCM16Fixed, 8000, 2, 10,
         CodecType::PCM16FixedP, 2, {480, 100, 7}, 2},
        {"ten channels cut to eight", CodecType::PCM16Fixed, 8000, 10, 10, CodecType::PCM16Fixed, 10, {200, 55}, 8},
        {"blocks of a fractional frame count keep the channels in place", CodecType::PCM16Fixed, 44100, 2, 15,
         CodecType::PCM16Fixed, 2, {1000, 1000, 1000, 17}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        stdfs::remove_all(Logs());
        auto logger = MakeLogger();
        ASSERT_TRUE(logger->Init(Settings(AudioFormat(c.fileCodec, c.rate, c.fileChans), c.ms)).IsOk());
        ASSERT_TRUE(logger->Start().IsOk());
        size_t total = 0;
        for (size_t frames : c.calls)
        {
            // The running total is the first frame of the next buffer, so a block that is lost,
            // doubled or out of order makes the samples after it wrong.
            ASSERT_TRUE(logger->Log(Pcm16Buffer(c.bufferCodec, c.rate, c.bufferChans, total, frames)).IsOk());
            total += frames;
        }
        ASSERT_TRUE(logger->Stop(true).IsOk());
        const WaveRead wave = ReadWave(Logs() / "2025-06-01/14-05-09.wav");
        ASSERT_TRUE(wave.ok);
        EXPECT_EQ(RIFF::GetNumChans(wave.info), c.expectedChans);
        EXPECT_EQ(RIFF::GetBitsPerSample(wave.info), 16);
        EXPECT_EQ(RIFF::GetSampleFreq(wave.info), c.rate);
        EXPECT_FALSE(RIFF::IsFloatFormat(wave.info));
        // This has to end the test on a mismatch: samples is sized from the expected count, while
        // the memcpy below copies as many bytes as the file really holds.
        ASSERT_EQ(wave.data.size(), total * c.expectedChans * 2);
        std::vector<int16_t> samples(total * c.expectedChans);
        std::memcpy(samples.data(), wave.data.data(), wave.data.size());
        // Mismatches are counted and reported once, not sample by sample.
        size_t wrong = 0;
        for (size_t f = 0; f < total; ++f)
            for (uint32_t ch = 0; ch < c.expectedChans; ++ch)
                wrong += samples[f * c.expectedChans + ch] != SampleValue(f, ch) ? 1 : 0;
        EXPECT_EQ(wrong, 0u);
    }
}

// The header data in first is filled in only when count is above 0.
struct Mp3Frames
{
    size_t count = 0;
    MPEG::FrameInfo first;
};

// Feeds the data in pieces of up to 4096 bytes and relies on the decoder to keep what it has not
// used yet. Once all bytes are handed over, it calls on with a null pointer and size 0 to fetch
// the frames still held. It ends when the decoder asks for more and there is none; the guard
// bounds the loop should that answer not come.
Mp3Frames ParseMp3(const Bytes& data)
{
    Mp3Frames r;
    auto decoder = MPEG::Decoder::Create();
    size_t pos = 0;
    for (int guard = 0; guard < 100000; ++guard)
    {
        const size_t n = std::min<size_t>(4096, data.size() - pos);
        const uint32_t code = decoder->ParseFrame(n != 0 ? data.data() + pos : nullptr, n);
        pos += n;
        if (code == MPEG::kResultNeedMore && pos == data.size())
            break;
        // The first header is reported with a code of its own but counts as a frame like the
        // others.
        if (code == MPEG::kResultOk || code == MPEG::kResultFirstHeader)
        {
            if (r.count == 0)
                r.first = decoder->GetFrameInfo();
            ++r.count;
        }
    }
    return r;
}

// The encoder input is always 48000 Hz here, while sample type and channel count of the buffers
// vary, so conversion and encoding are tested together.
TEST_F(AudioLoggerTest, Mp3LogsEncodeEveryLoggedFrame)
{
    const auto mp3With = [](uint32_t kbps)
    {
        auto pars = std::make_shared<media::Mp3AudioCodecParameters>();
        pars->BitRate = kbps;
        return pars;
    };
    struct Case
    {
        const char* what;
        AudioFormat format;
        uint64_t ms;
        CodecType bufferCodec;
        uint32_t bufferChans;
        int expectedBitrate;
        int expectedChannels;
        int expectedMode;
    };
    // The last column is the channel mode from the MPEG frame header: 1 is joint stereo, 3 a
    // single channel. In the third row one block is three seconds at 320 kbit/s, about 120000
    // encoded bytes.
    const Case cases[] = {
        {"mono without parameters at 64 kbit/s", AudioFormat(CodecType::MP3, 48000, 1), 100, CodecType::PCM32Float,
         1, 64, 1, 3},
        {"six channels as joint stereo", AudioFormat(CodecType::MP3, 48000, 6, mp3With(128)), 100,
         CodecType::PCM16Fixed, 6, 128, 2, 1},
        {"blocks that encode to more than the fixed output area", AudioFormat(CodecType::MP3, 48000, 2, mp3With(320)),
         3000, CodecType::PCM32Float, 2, 320, 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        stdfs::remove_all(Logs());
        auto logger = MakeLogger();
        ASSERT_TRUE(logger->Init(Settings(c.format, c.ms)).IsOk());
        ASSERT_TRUE(logger->Start().IsOk());
        // 4800 frames are 100 ms, so in the first two rows each call fills exactly one block; in
        // the third it takes 30 calls.
        const size_t perCall = 4800;
        const size_t calls = 40; // four seconds
        for (size_t i = 0; i < calls; ++i)
        {
            const AudioFormat bufferFormat(c.bufferCodec, 48000, c.bufferChans);
            auto buffer = media::AudioBufferHandle::AllocateWithFormatCopy(bufferFormat, perCall);
            ASSERT_TRUE(buffer);
            for (size_t f = 0; f < perCall; ++f)
                for (uint32_t ch = 0; ch < c.bufferChans; ++ch)
                {
                    // The phase runs on across calls, and each channel is shifted by its number.
                    // The amplitude of 0.3 keeps the 16-bit values within about 9830.
                    const double v = 0.3 * std::sin(0.05 * static_cast<double>(i * perCall + f) + ch);
                    if (c.bufferCodec == CodecType::PCM32Float)
                        reinterpret_cast<float*>(buffer->GetData())[f * c.bufferChans + ch] = static_cast<float>(v);
                    else
                        reinterpret_cast<int16_t*>(buffer->GetData())[f * c.bufferChans + ch] =
                            static_cast<int16_t>(v * 32767);
                }
            ASSERT_TRUE(logger->Log(buffer).IsOk());
        }
        // Full blocks reach the file while the logger runs, also blocks
        // whose encoded bytes exceed the fixed output area.
        const stdfs::path path = Logs() / "2025-06-01/14-05-09.mp3";
        // An MPEG-1 Layer III frame holds 1152 samples per channel, so two seconds need 84 frames.
        // Of the four seconds logged, the three-second row has one full block by now, about 125
        // frames; the last second is written at the stop. Asking for more than two or three
        // seconds here would make that row time out.
        EXPECT_TRUE(testsupport::WaitFor([&] { return ParseMp3(ReadAll(path)).count * 1152 >= 2 * 48000; }));
        ASSERT_TRUE(logger->Stop(true).IsOk());
        // The file is parsed again because the stop adds the last block and what the encoder still
        // held. The 192000 logged frames take at least 167 MPEG frames.
        const Mp3Frames frames = ParseMp3(ReadAll(path));
        ASSERT_GT(frames.count, 0u);
        EXPECT_EQ(frames.first.sampleRate, 48000);
        EXPECT_EQ(frames.first.channels, c.expectedChannels);
        EXPECT_EQ(frames.first.mode, c.expectedMode);
        EXPECT_EQ(frames.first.bitrate, c.expectedBitrate);
        // Every logged frame is in the file: the encoder is drained at the
        // stop and no block's output is dropped.
        EXPECT_GE(frames.count * 1152, perCall * calls);
    }
}

// One logger runs through several segments and over midnight while the test sets the clock before
// each block. The contents of each file are collected on the side and compared at the end.
TEST_F(AudioLoggerTest, SegmentsAndDaysStartNewFiles)
{
    auto logger = MakeLogger();
    // Each Log call below carries exactly 4 bytes, so it fills one block and no block mixes bytes
    // from two times.
    AudioLoggerSettings s = Settings(AudioFormat(), 4);
    // Segments count from midnight: 205 * 7 minutes is 23:55, and the next would start at 00:02,
    // so the last one has only five minutes. A file is named after its first block, not after the
    // segment start: 23:53:10 lies in the segment from 23:48 but gives 23-53-10.
    s.SegmentMinutes = 7; // segments at ..., 23:48, 23:55
    ASSERT_TRUE(logger->Init(s).IsOk());
    ASSERT_TRUE(logger->Start().IsOk());
    struct Step
    {
        UnpackedValue now;
        const char* file; // the file the block must end in
    };
    const Step steps[] = {
        {At(2025, 6, 1, 23, 53, 10), "2025-06-01/23-53-10.raw"},
        {At(2025, 6, 1, 23, 54, 59), "2025-06-01/23-53-10.raw"}, // same segment
        {At(2025, 6, 1, 23, 55, 0), "2025-06-01/23-55-00.raw"},  // the short last segment
        {At(2025, 6, 1, 23, 41, 0), "2025-06-01/23-55-00.raw"},  // clock back: no new file
        {At(2025, 6, 2, 0, 0, 5), "2025-06-02/00-00-05.raw"},    // midnight
        {At(2025, 6, 2, 0, 6, 59), "2025-06-02/00-00-05.raw"},
    };
    std::map<std::string, Bytes> expected;
    unsigned seed = 0;
    for (const Step& step : steps)
    {
        *m_now = step.now;
        // A new seed for each step shows a block that ended in the wrong file.
        const Bytes block = Pattern(4, ++seed);
        ASSERT_TRUE(logger->Log(block.data(), block.size()).IsOk());
        Bytes& file = expected[step.file];
        file.insert(file.end(), block.begin(), block.end());
    }
    // After a restart within the same segment the first block opens a new
    // file.
    ASSERT_TRUE(logger->Stop(false).IsOk());
    // Stop(false) does not wait, so this start may come while earlier blocks are still being
    // written. They must reach their old file all the same, which the comparison at the end
    // covers.
    ASSERT_TRUE(logger->Start().IsOk());
    const Bytes again = Pattern(4, 99);
    ASSERT_TRUE(logger->Log(again.data(), again.size()).IsOk());
    expected["2025-06-02/00-06-59.raw"] = again;
    ASSERT_TRUE(logger->Stop(true).IsOk());

    std::set<std::string> names;
    for (const auto& entry : expected)
        names.insert(entry.first);
    // The sets must be equal, so an additional file, for example after the clock went back, fails
    // too.
    EXPECT_EQ(FilesBelow(Logs()), names);
    for (const auto& [name, bytes] : expected)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadAll(Logs() / name), bytes);
    }
}

// The clock stands still, so both runs want the same name. The second must move on to the suffix
// _1; opening the existing file again would empty the first recording.
TEST_F(AudioLoggerTest, SameSecondRestartKeepsBothFiles)
{
    auto logger = MakeLogger();
    ASSERT_TRUE(logger->Init(Settings(AudioFormat(), 8)).IsOk());
    const Bytes first = Pattern(8, 1);
    const Bytes second = Pattern(8, 2);
    for (const Bytes* run : {&first, &second})
    {
        ASSERT_TRUE(logger->Start().IsOk());
        ASSERT_TRUE(logger->Log(run->data(), run->size()).IsOk());
        ASSERT_TRUE(logger->Stop(true).IsOk());
    }
    EXPECT_EQ(FilesBelow(Logs()),
              (std::set<std::string>{"2025-06-01/14-05-09.raw", "2025-06-01/14-05-09_1.raw"}));
    EXPECT_EQ(ReadAll(Logs() / "2025-06-01/14-05-09.raw"), first);
    EXPECT_EQ(ReadAll(Logs() / "2025-06-01/14-05-09_1.raw"), second);
}

// The first block of a day starts the clean-up. It looks at the date in the folder names, not at
// file times: all the folders here have just been created.
TEST_F(AudioLoggerTest, NewDayDeletesDayFoldersOlderThanKept)
{
    struct Case
    {
        const char* what;
        uint64_t keepDays;
        std::set<std::string> remaining;
    };
    const std::set<std::string> all = {"2025-05-29", "2025-05-30x", "2025-05-31", "2025-06-01", "2025-13-01",
                                       "1969-12-31", "notes",      "2025-05-28"};
    // With one day kept and the clock at June 1, folders before May 31 go. 2025-05-29 is removed,
    // and so is 2025-05-30x, whose trailing letter does not protect it. Names without a usable
    // date stay: month 13, a day before 1970, and notes. Zero days turns the clean-up off, and a
    // count reaching back before 1970 must delete nothing.
    const Case cases[] = {
        {"nothing kept back", 0, all},
        {"today and yesterday kept", 1,
         {"2025-05-31", "2025-06-01", "2025-13-01", "1969-12-31", "notes", "2025-05-28"}},
        {"more days kept than exist", 100000, all},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        stdfs::remove_all(Logs());
        for (const std::string& name : all)
        {
            stdfs::create_directories(Logs() / name);
            std::ofstream(Logs() / name / "old.raw") << "x";
        }
        // A folder with a subfolder loses its files but stays.
        stdfs::create_directories(Logs() / "2025-05-28" / "keep");
        // An old prefixed recording lies directly in the log folder; the clean-up removes no such
        // file, however old its date.
        std::ofstream(Logs() / "mic_2025-01-01_00-00-00.raw") << "x";

        auto logger = MakeLogger();
        AudioLoggerSettings s = Settings(AudioFormat(), 4);
        s.KeepDays = c.keepDays;
        ASSERT_TRUE(logger->Init(s).IsOk());
        ASSERT_TRUE(logger->Start().IsOk());
        const Bytes block = Pattern(4, 1);
        ASSERT_TRUE(logger->Log(block.data(), block.size()).IsOk());
        ASSERT_TRUE(logger->Stop(true).IsOk());
        // The folders are examined only after the worker has been waited on for this logger's jobs
        // as well.
        m_worker->Wait(logger.get());

        std::set<std::string> folders;
        for (const auto& entry : stdfs::directory_iterator(Logs()))
            if (entry.is_directory())
                folders.insert(entry.path().filename().string());
        EXPECT_EQ(folders, c.remaining);
        EXPECT_TRUE(stdfs::exists(Logs() / "mic_2025-01-01_00-00-00.raw"));
        EXPECT_TRUE(stdfs::exists(Logs() / "2025-05-31" / "old.raw"));
        // Only the row that keeps one day reaches this folder; its file goes, while the subfolder
        // keeps the folder itself in place.
        EXPECT_EQ(stdfs::exists(Logs() / "2025-05-28" / "old.raw"), c.keepDays != 1);
    }
}

// Failures on the worker's side do not reach the caller: Init, Start, Log and Stop all succeed
// although nothing can be written.
TEST_F(AudioLoggerTest, UnusableFoldersAndMissingWorkerFailSilently)
{
    struct Case
    {
        const char* what;
        std::wstring folder;
        bool withWorker;
    };
    std::ofstream(m_dir / "plainfile") << "x";
    const Case cases[] = {
        {"parent folder missing", m_dir.Wide() + L"/missing/logs", true},
        {"folder is a file", m_dir.Wide() + L"/plainfile", true},
        {"no worker", m_dir.Wide() + L"/logs", false},
    };
    *m_now = At(2025, 6, 1, 3, 17, 41);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto logger = MakeLogger(c.withWorker);
        AudioLoggerSettings s = Settings(AudioFormat(CodecType::PCM16Fixed, 8000, 1), 10);
        s.Folder = c.folder;
        // Turns the clean-up on, so that it too meets the unusable folder.
        s.KeepDays = 1;
        ASSERT_TRUE(logger->Init(s).IsOk());
        ASSERT_TRUE(logger->Start().IsOk());
        // 500 frames in blocks of 80 make six full blocks and a rest of 20, so both the running
        // writes and the one at the stop are tried.
        for (int i = 0; i < 5; ++i)
            ASSERT_TRUE(logger->Log(Pcm16Buffer(CodecType::PCM16Fixed, 8000, 1, 0, 100)).IsOk());
        ASSERT_TRUE(logger->Stop(true).IsOk());
        m_worker->Wait(logger.get());
        // The whole temporary folder is listed, not just the log folder, so a file that strayed
        // elsewhere in it is found.
        EXPECT_EQ(FilesBelow(m_dir.Path()), std::set<std::string>{"plainfile"});
        // Without a day folder nothing goes to the root either.
        EXPECT_FALSE(stdfs::exists("/03-17-41.wav"));
    }
}

TEST_F(AudioLoggerTest, DeletingTheLoggerStillCompletesTheFile)
{
    auto logger = MakeLogger();
    ASSERT_TRUE(logger->Init(Settings(AudioFormat(CodecType::PCM16Fixed, 8000, 1), 10)).IsOk());
    ASSERT_TRUE(logger->Start().IsOk());
    // Ten calls of 50 frames are 500 frames, or 1000 bytes. Blocks hold 80 frames, so the last 20
    // frames are still in the accumulator when the logger is deleted.
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(logger->Log(Pcm16Buffer(CodecType::PCM16Fixed, 8000, 1, static_cast<size_t>(i) * 50, 50)).IsOk());
    logger.reset(); // stops without waiting
    // The jobs run on and the closed file gets its final header.
    const stdfs::path path = Logs() / "2025-06-01/14-05-09.wav";
    // There is no logger left to wait on, so the file is polled. The size comes from the header,
    // which therefore has to be final as well.
    EXPECT_TRUE(testsupport::WaitFor([&] { return ReadWave(path).ok && ReadWave(path).data.size() == 1000; }));
}
} // namespace
