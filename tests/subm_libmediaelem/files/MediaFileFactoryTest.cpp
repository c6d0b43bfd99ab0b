// End to end through the media-file factory: files made at run time are
// opened, set up to PCM, read in order and positioned.

#include "EnvTestDebugLog.h"
#include "MediaFileFixtures.h"
#include "TestTempDir.h"
#include "buffers/AudioBuffer.h"
#include "codecs/Mpeg1Decoder.h"
#include "files/IMediaMetadata.h"
#include "files/MediaFileFactory.h"
#include "files/MpegV1AudioFile.h"
#include "files/WaveFileWriterPcm.h"
#include "formats/AudioFormat.h"
#include "fs/FileSystem.h"
#include "fs/FileTypes.h"
#include "fs/IFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>

using namespace mediafiletest;
using media::CodecType;

namespace
{
// On success the factory empties m.file; on a refusal the object is still there. `left` receives
// whatever remains, so a test can check who owns the file. Without it a refused file is destroyed
// on return.
std::shared_ptr<media::IMediaFile> OpenBytes(const Bytes& bytes, const std::wstring& name,
                                             std::unique_ptr<fs::IFile>* left = nullptr)
{
    MemFile m = MakeMemoryFile(bytes);
    auto media = media::MediaFileFactory::CreateMediaFile(m.file, name, bytes.size());
    if (left != nullptr)
        *left = std::move(m.file);
    return media;
}

// All samples the file delivers on stream 0 in `type`, as bytes, with the
// positions checked to follow one another.
Bytes ReadStream(media::IMediaFile& file, CodecType type, uint32_t* firstPosition = nullptr, size_t maxBytes = SIZE_MAX)
{
    const auto source = file.GetAudioFormat(0);
    EXPECT_TRUE(source);
    // Only the sample type is chosen by the caller; rate and channel count stay those of the
    // source, so the bytes can be compared with the source samples directly.
    auto out = std::make_shared<media::AudioFormat>(type, source->GetSampleFreq(), source->GetNumChans());
    EXPECT_TRUE(file.SetupAudioStreaming(0, out, L"main"));
    Bytes bytes;
    // -1 means that no buffer has come yet. The first buffer sets the start, and each later one
    // must begin where the one before ended.
    int64_t expected = -1;
    for (;;)
    {
        media::MediaBuffer b = file.GetNextBuffer();
        if (b.IsEmpty())
            break;
        EXPECT_TRUE(b.audio);
        EXPECT_EQ(media::GetStreamName(b.stream), L"main");
        if (expected < 0)
        {
            expected = b.audio->GetPosition().Get();
            if (firstPosition != nullptr)
                *firstPosition = static_cast<uint32_t>(expected);
        }
        EXPECT_EQ(b.audio->GetPosition().Get(), expected);
        expected += static_cast<int64_t>(b.audio->GetNumSamples());
        bytes.insert(bytes.end(), b.audio->GetData(), b.audio->GetData() + b.audio->GetSizeBytes());
        // Checked after a whole buffer was added, so the result can be longer than maxBytes.
        if (bytes.size() >= maxBytes)
            break;
    }
    return bytes;
}

Bytes RandomPattern(size_t n, uint32_t seed)
{
    // The output sequence of mt19937 is fixed by the C++ standard, so a seed gives the same bytes
    // on every platform.
    std::mt19937 random(seed);
    Bytes b(n);
    for (auto& x : b)
        x = static_cast<uint8_t>(random());
    return b;
}

std::vector<float> FromS16(const Bytes& b)
{
    std::vector<float> f(b.size() / 2);
    // Low byte first; the cast to int16_t brings the sign back. Dividing by 32768 is exact in a
    // float, so -32768 becomes -1.0 and callers can compare for equality.
    for (size_t i = 0; i < f.size(); ++i)
        f[i] = static_cast<float>(static_cast<int16_t>(b[2 * i] | b[2 * i + 1] << 8)) / 32768.0f;
    return f;
}

std::vector<float> AsFloats(const Bytes& b)
{
    // Bytes beyond the last whole float are dropped.
    std::vector<float> f(b.size() / 4);
    std::memcpy(f.data(), b.data(), f.size() * 4);
    return f;
}

// The whole frame stream decoded by the MPEG decoder directly, 16-bit.
Bytes DecodeDirect(const Bytes& frames)
{
    auto d = MPEG::Decoder::Create();
    // Room for 4194304 samples, counted over all channels. The longest stream decoded here, six
    // seconds of 48 kHz stereo, needs about 576000.
    std::vector<int16_t> pcm(1 << 22);
    size_t total = 0;
    size_t written = 0;
    size_t clipped = 0;
    uint32_t r = d->DecodeToInt16(frames.data(), frames.size(), pcm.data(), pcm.size(), written, clipped);
    total += written;
    // The first call hands over the whole stream; the later ones pass no input and only fetch what
    // the decoder still holds. The loop ends when a call writes nothing, reports another result or
    // the room is used up.
    while (r == MPEG::kResultOk && written > 0 && total < pcm.size())
    {
        r = d->DecodeToInt16(nullptr, 0, pcm.data() + total, pcm.size() - total, written, clipped);
        total += written;
    }
    Bytes out(total * 2);
    std::memcpy(out.data(), pcm.data(), out.size());
    return out;
}
} // namespace

TEST(MediaFileFactoryTest, FileExtensions)
{
    // Case is ignored in the name only: the extension must be given in capitals, so "wav" matches
    // nothing. The dot is required, and an empty or null extension matches no name.
    const struct
    {
        const wchar_t* ext;
        const wchar_t* name;
        bool match;
    } cases[] = {
        {L"WAV", L"a.wav", true},  {L"WAV", L"A.WAV", true},  {L"WAV", L"a.Wav", true},
        {L"WAV", L"a.wave", false}, {L"WAV", L"awav", false},  {L"WAV", L"WAV", false},
        {L"wav", L"a.wav", false}, {L"", L"a.", false},       {nullptr, L"a.wav", false},
        {L"MP3", L"x/y.mp3", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(media::HasFileExtension(c.ext, c.name), c.match)
            << (c.ext ? std::string(c.ext, c.ext + std::wcslen(c.ext)) : "null") << " "
            << std::string(c.name, c.name + std::wcslen(c.name));
}

TEST(MediaFileFactoryTest, WrittenWaveFileReadsBackBitExact)
{
    testsupport::TempDir dir;
    const auto path = dir / "Recording.WAV";
    const Bytes data = RandomPattern(4 * 10000, 3);
    {
        // The inner scope destroys the writer before the file is opened for reading.
        RIFF::WaveFileWriterPcm writer;
        ASSERT_TRUE(writer.Open(path.string(), 48000, 2, 16, false, 0));
        ASSERT_TRUE(writer.Write(data.data(), 10000));
    }
    // Declared before the file and the media object, so it is destroyed after both.
    fs::FileSystemRef ref;
    std::unique_ptr<fs::IFile> file(fs::GetFileSystem()->Open(path.string(), fs::kOpenRead, 0));
    ASSERT_TRUE(file);
    auto media = media::MediaFileFactory::CreateMediaFile(file, path.wstring());
    ASSERT_TRUE(media);
    EXPECT_FALSE(file); // the media file owns it now
    // The plain header is 44 bytes: 12 for RIFF and WAVE, 24 for the fmt chunk and 8 for the head
    // of the data chunk. With 40000 data bytes the file has 40044.
    EXPECT_EQ(media->GetFileSize(), 44u + data.size());
    EXPECT_NE(media->GetFileTime(), 0u);
    ASSERT_TRUE(media->GetMetadata());
    EXPECT_EQ(media->GetMetadata()->GetTitle(), L"");
    EXPECT_EQ(media->GetStreamCount(media::MediaType::Audio), 1u);
    EXPECT_EQ(media->GetStreamCount(media::MediaType::Video), 0u);
    // A value outside the known media types counts no streams, just as an audio stream index past
    // the last one gives no format.
    EXPECT_EQ(media->GetStreamCount(static_cast<media::MediaType>(3)), 0u);
    EXPECT_FALSE(media->GetAudioFormat(1));
    EXPECT_EQ(media->GetAudioFormat(0)->GetCodecType(), CodecType::PCM16Fixed);
    EXPECT_EQ(media->GetAudioLength(0), media::SamplePosition(10000, 48000));
    EXPECT_DOUBLE_EQ(media->GetDuration(), 10000.0 / 48000.0);
    // The buffer length must not show in the result: the joined buffers are compared with the
    // written bytes as a whole.
    media->SetDefaultBufferLength(777);
    EXPECT_EQ(ReadStream(*media, CodecType::PCM16Fixed), data);
    // Reading to the end leaves the position one past the last frame, which equals the duration.
    EXPECT_DOUBLE_EQ(media->GetPositionSeconds(), 10000.0 / 48000.0);
    EXPECT_EQ(media->GetAudioStreamingPosition(0), media::SamplePosition(10000, 48000));
}

TEST(MediaFileFactoryTest, WrittenIntegerAndFloatWaveFilesReadBackBitExact)
{
    // Float files carry a fact chunk between fmt and data; the reader finds
    // the samples behind it.
    struct Case
    {
        const char* what;
        uint32_t chans;
        uint32_t bits;
        bool isFloat;
        CodecType codec;
        // Where the samples start: 44 after a plain header. 58 leaves 14 bytes more, of which the
        // fact chunk takes 12, a head of 8 and a value of 4.
        uint64_t dataOffset;
    };
    const Case cases[] = {
        {"16-bit stereo", 2, 16, false, CodecType::PCM16Fixed, 44},
        {"32-bit float stereo", 2, 32, true, CodecType::PCM32Float, 58},
        {"64-bit float mono", 1, 64, true, CodecType::PCM64Float, 58},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        const auto path = dir / "take.wav";
        const uint32_t frameBytes = c.chans * c.bits / 8;
        const Bytes data = RandomPattern(frameBytes * 3001, 5);
        {
            RIFF::WaveFileWriterPcm writer;
            ASSERT_TRUE(writer.Open(path.string(), 44100, c.chans, c.bits, c.isFloat, 0));
            ASSERT_TRUE(writer.Write(data.data(), 3001));
        }
        fs::FileSystemRef ref;
        std::unique_ptr<fs::IFile> file(fs::GetFileSystem()->Open(path.string(), fs::kOpenRead, 0));
        ASSERT_TRUE(file);
        RIFF::WaveFileInfo info;
        // Probing reads from the same file object that is then given to the factory, so opening
        // must not depend on where the probe left the read position.
        ASSERT_TRUE(RIFF::ProbeWaveFile(info, *file));
        EXPECT_EQ(info.dataOffset, c.dataOffset);
        auto media = media::MediaFileFactory::CreateMediaFile(file, path.wstring());
        ASSERT_TRUE(media);
        EXPECT_EQ(media->GetFileSize(), c.dataOffset + data.size());
        EXPECT_EQ(media->GetAudioFormat(0)->GetCodecType(), c.codec);
        EXPECT_EQ(media->GetAudioLength(0), media::SamplePosition(3001, 44100));
        EXPECT_EQ(ReadStream(*media, c.codec), data);
    }
}

TEST(MediaFileFactoryTest, WaveVariantsOpenWithTheirFormatsAndSamples)
{
    struct Case
    {
        const char* what;
        WaveSpec spec;
        size_t dataBytes;
        size_t keepData; // data bytes the file really holds; 0: all
        CodecType codec;
        uint32_t frameBytes;
    };
    // In the extensible rows the container decides the codec type, not the valid bits: 24 valid
    // bits in 32 are delivered as 32-bit samples, with the low byte kept. The odd chunk of 7 bytes
    // checks that the padding after it is skipped.
    const Case cases[] = {
        {"8-bit mono", {1, 1, 8000, 8}, 1001, 0, CodecType::PCM8FixedU, 1},
        {"24-bit stereo", {1, 2, 44100, 24}, 6 * 3000, 0, CodecType::PCM24Fixed, 6},
        {"float tag 3", {3, 2, 48000, 32}, 8 * 2000, 0, CodecType::PCM32Float, 8},
        {"extensible float", {0xFFFE, 2, 48000, 32, 32, 3}, 8 * 2000, 0, CodecType::PCM32Float, 8},
        {"extensible 24 valid bits in 32", {0xFFFE, 2, 48000, 32, 24, 1}, 8 * 2000, 0, CodecType::PCM32Fixed, 8},
        {"odd chunks before data",
         {1, 2, 22050, 16, 0, 1, 2, {Chunk("LIST", RandomPattern(7, 1)), Chunk("fact", RandomPattern(4, 2))}},
         4 * 5000, 0, CodecType::PCM16Fixed, 4},
        {"10 data bytes of 16-bit stereo", {1, 2, 48000, 16}, 10, 0, CodecType::PCM16Fixed, 4},
        // The data chunk claims 40,000 bytes; the file ends after 10,006.
        {"data size larger than the file", {1, 2, 48000, 16, 0, 1, 2, {}, 40000}, 40000, 10006,
         CodecType::PCM16Fixed, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const Bytes data = RandomPattern(c.dataBytes, 9);
        Bytes file = MakeWave(c.spec, data);
        // RIFF pads a chunk of odd size with one byte, which belongs to neither the header nor the
        // samples. This must be computed before the file is cut short below.
        const size_t headerBytes = file.size() - data.size() - (data.size() % 2);
        if (c.keepData != 0)
        {
            // A recording cut short: the RIFF size fits the file, the data
            // chunk's size does not.
            file.resize(headerBytes + c.keepData);
            // The size at offset 4 leaves out the first 8 bytes of the file. If it still pointed
            // past the end, the file would be refused, as
            // RefusedFilesLeaveTheFileObjectWithTheCaller shows.
            PutLe32(file, 4, static_cast<uint32_t>(file.size() - 8));
        }
        auto media = OpenBytes(file, L"x.wav");
        ASSERT_TRUE(media);
        const auto format = media->GetAudioFormat(0);
        EXPECT_EQ(format->GetCodecType(), c.codec);
        EXPECT_EQ(format->GetSampleFreq(), c.spec.rate);
        EXPECT_EQ(format->GetNumChans(), c.spec.channels);
        // The smaller of the two, because a cut file holds less than the data and a padded one
        // holds a byte more: 1001 data bytes with padding still give 1001.
        const size_t available = std::min(data.size(), file.size() - headerBytes);
        // An incomplete last frame is dropped: 10 bytes of 16-bit stereo are 2 frames, and 10006
        // bytes are 2501 frames with 2 bytes left over.
        const size_t frames = available / c.frameBytes;
        EXPECT_EQ(media->GetAudioLength(0).count.Get(), static_cast<int64_t>(frames));
        const Bytes expected(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(frames * c.frameBytes));
        media->SetDefaultBufferLength(1000);
        EXPECT_EQ(ReadStream(*media, c.codec), expected);
    }
}

TEST(MediaFileFactoryTest, SixteenBitWaveReadAsFloatAndPositioned)
{
    const size_t frames = 30000;
    const Bytes data = RandomPattern(frames * 4, 5);
    auto media = OpenBytes(MakeWave({1, 2, 48000, 16}, data), L"x.wav");
    ASSERT_TRUE(media);
    const std::vector<float> all = FromS16(data);
    // This also sets up the stream that the seeks below use, and leaves it at its end, so the
    // first target is a seek backwards.
    EXPECT_EQ(AsFloats(ReadStream(*media, CodecType::PCM32Float)), all);

    // Every kind of target lands on its exact sample; the stream goes on
    // from there to the end.
    struct Target
    {
        const char* what;
        std::function<bool()> seek;
        int64_t sample;
    };
    // Other time bases are converted to samples of the file: 4410 at 44100 Hz is 0.1 s, or sample
    // 4800, and video frame 10 at 1/25 s each is 0.4 s, or sample 19200. A time before the start
    // is moved to sample 0 instead of being refused.
    const Target targets[] = {
        {"audio position", [&] { return media->SetPositionByAudio(media::SamplePosition(12345, 48000)); }, 12345},
        {"audio position at another rate",
         [&] { return media->SetPositionByAudio(media::SamplePosition(4410, 44100)); }, 4800},
        {"video time base", [&] { return media->SetPositionByVideo(media::MediaTimestamp(10, Fraction{1, 25})); },
         19200},
        {"seconds", [&] { return media->SetPositionByTime(0.5); }, 24000},
        {"before the start", [&] { return media->SetPositionByTime(-1.0); }, 0},
        {"the last frame", [&] { return media->SetPositionByAudio(media::SamplePosition(29999, 48000)); }, 29999},
    };
    for (const Target& t : targets)
    {
        SCOPED_TRACE(t.what);
        ASSERT_TRUE(t.seek());
        media::MediaBuffer first = media->GetNextBuffer();
        ASSERT_TRUE(first.audio);
        EXPECT_EQ(first.audio->GetPosition().Get(), t.sample);
        Bytes rest(first.audio->GetData(), first.audio->GetData() + first.audio->GetSizeBytes());
        for (media::MediaBuffer b = media->GetNextBuffer(); !b.IsEmpty(); b = media->GetNextBuffer())
            rest.insert(rest.end(), b.audio->GetData(), b.audio->GetData() + b.audio->GetSizeBytes());
        // `all` holds two floats a frame, so frame t.sample begins at twice that index. Comparing
        // up to the end also shows that nothing is lost or repeated after the seek.
        EXPECT_EQ(AsFloats(rest), std::vector<float>(all.begin() + t.sample * 2, all.end()));
    }
    // A stream set up again after it was positioned starts at its first
    // sample, its reading included.
    ASSERT_TRUE(media->SetPositionByAudio(media::SamplePosition(20000, 48000)));
    EXPECT_EQ(AsFloats(ReadStream(*media, CodecType::PCM32Float)), all);
    // Past the last frame, and times that name no sample, are refused.
    EXPECT_FALSE(media->SetPositionByAudio(media::SamplePosition(30000, 48000)));
    // A rate of 0, like the frame duration of 0 in the next check, gives no time to convert.
    EXPECT_FALSE(media->SetPositionByAudio(media::SamplePosition(5, 0)));
    EXPECT_FALSE(media->SetPositionByVideo(media::MediaTimestamp(5, Fraction{0, 25})));
    // -1.0 was accepted above, but minus infinity is not. 1e300 seconds is a finite number whose
    // sample index does not fit in 64 bits.
    for (const double bad : {std::nan(""), double{INFINITY}, -double{INFINITY}, 1e300})
        EXPECT_FALSE(media->SetPositionByTime(bad)) << bad;
}

TEST(MediaFileFactoryTest, MpegInWaveTakesItsCodecTypeFromTheFrames)
{
    const Bytes mp2 = Encode({2, 48000, 2, 192, 48000});
    const Bytes mp3 = Encode({3, 44100, 2, 128, 44100});
    // The rows refer to mp2 and mp3 instead of copying them, so both must outlive the table.
    const struct
    {
        const char* what;
        WaveSpec spec;
        const Bytes& frames;
        CodecType codec;
        uint32_t rate;
    } cases[] = {
        {"tag 0x50 layer 2", {0x50, 2, 48000, 0, 0, 1, 2}, mp2, CodecType::MP2, 48000},
        {"tag 0x50 layer 3", {0x50, 2, 44100, 0, 0, 1, 4}, mp3, CodecType::MP3, 44100},
        {"tag 0x55", {0x55, 2, 44100, 0}, mp3, CodecType::MP3, 44100},
        {"header says layer 2, frames are layer 3", {0x50, 2, 44100, 0, 0, 1, 2}, mp3, CodecType::MP3, 44100},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto media = OpenBytes(MakeWave(c.spec, c.frames), L"m.wav");
        ASSERT_TRUE(media);
        EXPECT_EQ(media->GetAudioFormat(0)->GetCodecType(), c.codec);
        // Layer II and MPEG-1 Layer III both hold 1152 samples a frame, so the length follows from
        // counting the frames, not from the header of the wave file.
        EXPECT_EQ(media->GetAudioLength(0).count.Get(), static_cast<int64_t>(WalkFrames(c.frames).size() * 1152));
        EXPECT_EQ(ReadStream(*media, CodecType::PCM16Fixed), DecodeDirect(c.frames));
    }
    // A rate that disagrees with the frames is refused.
    EXPECT_FALSE(OpenBytes(MakeWave({0x50, 2, 48000, 0, 0, 1, 4}, mp3), L"m.wav"));
}

TEST(MediaFileFactoryTest, MpegFilesBetweenTheirTagsOpenAndDecode)
{
    const Bytes mp3 = Encode({3, 44100, 2, 128, 44100 * 4});
    // Two ID3v2 tags in front, then the audio, then APE, Lyrics3 and ID3v1 in this order. ID3v1
    // has to be the last 128 bytes, since it is found by its distance from the end.
    Bytes tagged = Id3v2(100);
    Append(tagged, Id3v2(50));
    Append(tagged, mp3);
    Append(tagged, ApeTag(1000 - 32, 1000 - 32));
    Append(tagged, Lyrics3("000100", 100));
    Append(tagged, Id3v1());

    // 50 frames at 128 kbit/s and then a stream at 192. A length estimated from the file size and
    // the first bit rate would come out wrong; only a count of the frames gives the expected
    // value.
    Bytes changing = FirstFrames(Encode({3, 44100, 2, 128, 44100 * 2}), 50);
    Append(changing, Encode({3, 44100, 2, 192, 44100 * 2}));

    const struct
    {
        const char* what;
        Bytes file;
        Bytes frames;
        std::wstring name;
        CodecType codec;
        uint32_t rate;
        uint32_t channels;
        uint32_t samplesPerFrame;
    } cases[] = {
        {"mp3 with every tag", tagged, mp3, L"song.mp3", CodecType::MP3, 44100, 2, 1152},
        {"mp2", Encode({2, 48000, 2, 192, 48000 * 3}), {}, L"a.MP2", CodecType::MP2, 48000, 2, 1152},
        {"MPEG-2 at 22.05 kHz", Encode({3, 22050, 1, 64, 22050 * 3}), {}, L"b.mp3", CodecType::MP3, 22050, 1, 576},
        {"bit rate changes at frame 50", changing, {}, L"c.mp3", CodecType::MP3, 44100, 2, 1152},
        {"layer III named mp2", mp3, {}, L"d.mp2", CodecType::MP3, 44100, 2, 1152},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // An empty `frames` means that the file is nothing but frames.
        const Bytes& frames = c.frames.empty() ? c.file : c.frames;
        auto media = OpenBytes(c.file, c.name);
        ASSERT_TRUE(media);
        const auto format = media->GetAudioFormat(0);
        EXPECT_EQ(format->GetCodecType(), c.codec);
        EXPECT_EQ(format->GetSampleFreq(), c.rate);
        EXPECT_EQ(format->GetNumChans(), c.channels);
        EXPECT_EQ(media->GetAudioLength(0).count.Get(),
                  static_cast<int64_t>(WalkFrames(frames).size() * c.samplesPerFrame));
        // The decoder gets the bare frames and the media file gets the tagged bytes; equal output
        // shows that no tag byte reached the decoder.
        EXPECT_EQ(ReadStream(*media, CodecType::PCM16Fixed), DecodeDirect(frames));
    }
    auto media = OpenBytes(tagged, L"song.mp3");
    auto* mpeg = dynamic_cast<media::MpegV1AudioFile*>(media.get());
    ASSERT_NE(mpeg, nullptr);
    // Each ID3v2 tag has a 10-byte header: 110 + 60 = 170. The Lyrics3 size adds 15 bytes to its
    // 100, for six digits and a nine-character end mark, and the APE size adds 32 to the 968
    // given.
    EXPECT_EQ(mpeg->GetTagLayout().id3v2Size, 170u);
    EXPECT_EQ(mpeg->GetTagLayout().lyricsSize, 115u);
    EXPECT_EQ(mpeg->GetTagLayout().apeSize, 1000u);
    EXPECT_EQ(mpeg->GetTagLayout().dataLength, mp3.size());
}

TEST(MediaFileFactoryTest, MpegFilesSeekToTheExactSampleAfterThePreroll)
{
    // After the preroll the samples are those of a decode from the start, up
    // to LAME's synthesis, which rounds a few samples differently depending
    // on where decoding began (one step at most). A frame of content too
    // early or too late, or a preroll too short for the bit reservoir,
    // differs by far more.
    const struct
    {
        const char* what;
        Bytes frames;
        const wchar_t* name;
        int tolerance;
    } cases[] = {
        {"mp3", Encode({3, 44100, 2, 128, 44100 * 6}), L"a.mp3", 1},
        {"mp3 with short frames", Encode({3, 22050, 1, 32, 22050 * 10}), L"a.mp3", 1},
        {"mp2", Encode({2, 48000, 2, 192, 48000 * 6}), L"a.mp2", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Decoded from the first frame without a seek, this is the yardstick for all targets.
        const Bytes decoded = DecodeDirect(c.frames);
        auto media = OpenBytes(c.frames, c.name);
        ASSERT_TRUE(media);
        const uint32_t rate = media->GetAudioFormat(0)->GetSampleFreq();
        const uint32_t channels = media->GetAudioFormat(0)->GetNumChans();
        const size_t frameBytes = 2 * channels;
        auto out = std::make_shared<media::AudioFormat>(CodecType::PCM16Fixed, rate, channels);
        ASSERT_TRUE(media->SetupAudioStreaming(0, out, L"main"));
        // The targets go back and forth, so each seek starts from a decoder used elsewhere. 1152 *
        // 20 + 17 = 23057 lies 17 samples into a frame, also with 576-sample frames (40 * 576 +
        // 17). Target 5 has no earlier frame to use as preroll, and 200000 still leaves more than
        // 5000 frames in the shortest stream.
        for (const int64_t target : {int64_t{100000}, int64_t{1152 * 20 + 17}, int64_t{5}, int64_t{200000}})
        {
            SCOPED_TRACE(target);
            ASSERT_TRUE(media->SetPositionByAudio(media::SamplePosition(target, rate)));
            media::MediaBuffer first = media->GetNextBuffer();
            ASSERT_TRUE(first.audio);
            EXPECT_EQ(first.audio->GetPosition().Get(), target);
            // After the preroll the decoder delivers what decoding from the
            // start delivers, over a few buffers.
            Bytes got(first.audio->GetData(), first.audio->GetData() + first.audio->GetSizeBytes());
            // About 5000 frames of output span several MPEG frames, so an error that begins only
            // after the first buffer is seen too.
            while (got.size() < frameBytes * 5000)
            {
                media::MediaBuffer next = media->GetNextBuffer();
                if (!next.audio)
                    break;
                got.insert(got.end(), next.audio->GetData(), next.audio->GetData() + next.audio->GetSizeBytes());
            }
            const size_t at = static_cast<size_t>(target) * frameBytes;
            ASSERT_GE(got.size(), std::min<size_t>(frameBytes * 5000, decoded.size() - at));
            // Keeps the index at + s + 1 below inside `decoded`; it has to stop the test here,
            // before the loop.
            ASSERT_LE(at + got.size(), decoded.size());
            int worst = 0;
            for (size_t s = 0; s + 1 < got.size(); s += 2)
            {
                const auto a = static_cast<int16_t>(got[s] | got[s + 1] << 8);
                const auto b = static_cast<int16_t>(decoded[at + s] | decoded[at + s + 1] << 8);
                // Both values are promoted to int, so the difference of two 16-bit samples cannot
                // overflow.
                worst = std::max(worst, std::abs(a - b));
            }
            EXPECT_LE(worst, c.tolerance);
        }
    }
}

TEST(MediaFileFactoryTest, RefusedFilesLeaveTheFileObjectWithTheCaller)
{
    Bytes layer1;
    for (int i = 0; i < 300; ++i)
    {
        // Silent MPEG-1 Layer I frames, 44.1 kHz, 128 kbit/s, one channel.
        const bool pad = i % 2 == 1;
        Bytes f(pad ? 140 : 136, 0);
        f[0] = 0xFF;
        f[1] = 0xFF;
        f[2] = static_cast<uint8_t>(0x40 | (pad ? 0x02 : 0));
        f[3] = 0xC0;
        Append(layer1, f);
    }
    Bytes badRiff = MakeWave({1, 2, 48000, 16}, RandomPattern(400, 1));
    // The file is far smaller than the 100000 bytes now claimed at offset 4.
    PutLe32(badRiff, 4, 100000);
    Bytes manyChannels = MakeWave({1, 2, 48000, 16}, RandomPattern(400, 1));
    // Offset 22 holds the channel count in a file whose fmt chunk comes first.
    PutLe16(manyChannels, 22, 65535);
    // The name picks the reader and the content must then fit it: good MPEG frames named ogg are
    // refused, and so is a wave file named mp3.
    const struct
    {
        const char* what;
        Bytes bytes;
        std::wstring name;
    } cases[] = {
        {"0 bytes wav", {}, L"a.wav"},
        {"0 bytes mp3", {}, L"a.mp3"},
        {"RIFF size beyond the file", badRiff, L"a.wav"},
        {"12-bit samples", MakeWave({1, 2, 48000, 12}, RandomPattern(400, 1)), L"a.wav"},
        {"65535 channels", manyChannels, L"a.wav"},
        {"layer I frames", layer1, L"a.mp3"},
        {"a single frame", FirstFrames(Encode({3, 44100, 2, 128, 44100}), 1), L"a.mp3"},
        {"tags only", [] { Bytes b = Id3v2(10); Append(b, Id3v1()); return b; }(), L"a.mp3"},
        {"unknown extension", Encode({3, 44100, 2, 128, 44100}), L"a.ogg"},
        {"wave content named mp3", MakeWave({1, 2, 48000, 16}, RandomPattern(400, 1)), L"a.mp3"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<fs::IFile> left;
        EXPECT_FALSE(OpenBytes(c.bytes, c.name, &left));
        ASSERT_TRUE(left); // never deleted behind the caller's back
        uint64_t size = 0;
        // The size is read through the returned object, which shows that it is still open and
        // usable after the refusal.
        ASSERT_TRUE(left->GetSize(size));
        EXPECT_EQ(size, c.bytes.size());
        // The same object can be offered again.
        EXPECT_FALSE(media::MediaFileFactory::CreateMediaFile(left, c.name));
        EXPECT_TRUE(left);
    }
    // Changes when a creator is registered or removed; the tests here cover the wave and the MPEG
    // ones.
    EXPECT_EQ(media::MediaFileFactory::GetCreators().size(), 2u);
}

// A recording log with the "MediaFile" stream on.
class FactoryRefusalLog final : public envtest::RecordingDebugLog
{
public:
    bool IsLogEnabled(const std::wstring& streamId) const override { return streamId == L"MediaFile"; }
};

TEST(MediaFileFactoryTest, WaveStreamsOutsideTheSaneRangeAreRefusedWithTheirReason)
{
    const auto withBlockAlign = [](Bytes file, uint16_t blockAlign)
    {
        // Offset 32 is the block alignment in the fmt chunk. The file is taken by value, so the
        // caller's bytes stay as they were.
        PutLe16(file, 32, blockAlign);
        return file;
    };
    const Bytes data = RandomPattern(4 * 600, 3);
    struct Case
    {
        const char* what;
        Bytes file;
        const wchar_t* reason; // null: opened
    };
    // Both rate limits and the limit of 256 channels are inclusive, so each has a row on either
    // side. Block alignment counts container bytes: extensible stereo with 24 valid bits in 32
    // needs 8, and 6 is refused.
    const Case cases[] = {
        {"1 Hz", MakeWave({1, 2, 1, 16}, data), L"sample rate outside 1000 to 384000 Hz"},
        {"999 Hz", MakeWave({1, 2, 999, 16}, data), L"sample rate outside 1000 to 384000 Hz"},
        {"1000 Hz", MakeWave({1, 2, 1000, 16}, data), nullptr},
        {"384000 Hz", MakeWave({1, 2, 384000, 16}, data), nullptr},
        {"384001 Hz", MakeWave({1, 2, 384001, 16}, data), L"sample rate outside 1000 to 384000 Hz"},
        {"4 GHz float", MakeWave({3, 1, 0xFFFFFFFFu, 32}, data), L"sample rate outside 1000 to 384000 Hz"},
        {"no channels", MakeWave({1, 0, 48000, 16}, data), L"no channels"},
        {"257 channels", MakeWave({1, 257, 48000, 8}, data), L"more than 256 channels"},
        {"256 channels", MakeWave({1, 256, 48000, 8}, data), nullptr},
        {"block align of one channel in a stereo file", withBlockAlign(MakeWave({1, 2, 48000, 16}, data), 2),
         L"block alignment differs from channels times bytes per sample"},
        {"block align 0", withBlockAlign(MakeWave({1, 2, 48000, 16}, data), 0),
         L"block alignment differs from channels times bytes per sample"},
        {"block align of 32-bit samples in a 24-bit file", withBlockAlign(MakeWave({1, 2, 48000, 24}, data), 8),
         L"block alignment differs from channels times bytes per sample"},
        {"extensible with a short block align", withBlockAlign(MakeWave({0xFFFE, 2, 48000, 32, 24, 1}, data), 6),
         L"block alignment differs from channels times bytes per sample"},
        {"extensible 24 valid bits in 32", MakeWave({0xFFFE, 2, 48000, 32, 24, 1}, data), nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MemFile m = MakeMemoryFile(c.file);
        RIFF::WaveFileInfo info;
        // Probing has to succeed in all rows, including the refused ones: it only reads the
        // header, and CheckWaveStreamFormat then judges it, returning null or the reason.
        ASSERT_TRUE(RIFF::ProbeWaveFile(info, *m.file));
        const wchar_t* reason = RIFF::CheckWaveStreamFormat(info);
        EXPECT_EQ(std::wstring(reason != nullptr ? reason : L""), std::wstring(c.reason != nullptr ? c.reason : L""));

        auto log = std::make_shared<FactoryRefusalLog>();
        std::shared_ptr<media::IMediaFile> media;
        std::unique_ptr<fs::IFile> left;
        {
            // The log is in place only while the file is opened, so the records come from this one
            // call.
            envtest::ScopedProcessDebugLog scoped(log);
            media = OpenBytes(c.file, L"odd.wav", &left);
        }
        const auto records = log->Records();
        const bool refusalLogged = std::any_of(
            records.begin(), records.end(),
            [&](const envtest::RecordingDebugLog::Record& r)
            { return c.reason != nullptr && r.text == std::wstring(L"MediaFile: refused: \"odd.wav\": ") + c.reason; });
        // An opened file belongs to the media object, so the ownership checks further down hold
        // for refused files only.
        if (c.reason == nullptr)
        {
            ASSERT_TRUE(media);
            EXPECT_EQ(media->GetAudioFormat(0)->GetSampleFreq(), RIFF::GetSampleFreq(info));
            // Rounded down to whole frames: 2400 bytes with 256 channels of 8 bits are 9 frames,
            // or 2304 bytes.
            EXPECT_EQ(ReadStream(*media, media->GetAudioFormat(0)->GetCodecType()).size(),
                      data.size() / RIFF::GetFrameBytes(info) * RIFF::GetFrameBytes(info));
            continue;
        }
        EXPECT_FALSE(media);
        EXPECT_TRUE(refusalLogged);
        // The refused file object stays with the caller, whole.
        ASSERT_TRUE(left);
        uint64_t size = 0;
        ASSERT_TRUE(left->GetSize(size));
        EXPECT_EQ(size, c.file.size());
    }
}

TEST(MediaFileFactoryTest, TagScanEdges)
{
    const Bytes mp3 = Encode({3, 44100, 2, 128, 44100 * 2});
    struct Case
    {
        const char* what;
        Bytes file;
        uint64_t dataStart;
        uint64_t dataLength;
    };
    Bytes tagReachingTheEnd = mp3;
    {
        // A second ID3v2 tag whose size reaches past the end: audio starts at it.
        Bytes t = Id3v2(20);
        Bytes big = Id3v2(0);
        // Byte 6 is the highest of four size bytes that carry 7 bits each, so 0x7F claims about
        // 266 million bytes, far more than the file has. The audio then begins at offset 30, after
        // the 20 + 10 bytes of the first tag, and the 10 bytes of this header count as audio.
        big[6] = 0x7F;
        Bytes file = t;
        Append(file, big);
        Append(file, mp3);
        tagReachingTheEnd = file;
    }
    Bytes lyricsWithoutId3v1 = mp3;
    Append(lyricsWithoutId3v1, Lyrics3("000010", 10));
    Bytes lyricsNotDigits = mp3;
    // An x among the six digits makes the size unreadable, so only the ID3v1 tag is taken off, and
    // the 100 + 15 bytes of the block remain part of the audio.
    Append(lyricsNotDigits, Lyrics3("0001x0", 100));
    Append(lyricsNotDigits, Id3v1());
    Bytes apeWithoutId3v1 = mp3;
    Append(apeWithoutId3v1, ApeTag(32, 32));
    Bytes apeHuge = mp3;
    // Adding the 32 bytes of a tag header to 0xFFFFFFF0 in 32 bits would give 16, which would look
    // like a small, valid tag.
    Append(apeHuge, ApeTag(0xFFFFFFF0u, 0));
    const Case cases[] = {
        {"second tag reaching the end", tagReachingTheEnd, 30, mp3.size() + 10},
        {"Lyrics3 looked for only with ID3v1", lyricsWithoutId3v1, 0, lyricsWithoutId3v1.size()},
        {"Lyrics3 size that is not digits", lyricsNotDigits, 0, mp3.size() + 100 + 15},
        {"APE without ID3v1", apeWithoutId3v1, 0, mp3.size()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MemoryByteReader reader(c.file);
        media::MpegTagLayout layout;
        ASSERT_TRUE(media::ScanMpegTags(reader, c.file.size(), layout));
        EXPECT_EQ(layout.dataStart, c.dataStart);
        EXPECT_EQ(layout.dataLength, c.dataLength);
    }
    // An APE size near 4 GiB does not wrap to a small one: no audio is left.
    MemoryByteReader reader(apeHuge);
    media::MpegTagLayout layout;
    EXPECT_FALSE(media::ScanMpegTags(reader, apeHuge.size(), layout));
    // 128 bytes are never an ID3v1 tag; 129 are looked at.
    for (const size_t size : {size_t{128}, size_t{129}})
    {
        // Either no byte or a single one in front of the tag. With 128 bytes the whole file counts
        // as audio; with 129 the tag is recognised and one byte of audio is left.
        Bytes file(size - 128, 0x11);
        Append(file, Id3v1());
        MemoryByteReader r(file);
        EXPECT_TRUE(media::ScanMpegTags(r, file.size(), layout)) << size;
        // `layout` is used again from the scans before, so the 0 expected for 128 bytes also
        // depends on no older value staying in it.
        EXPECT_EQ(layout.id3v1Size, size == 129 ? 128u : 0u) << size;
    }
}
