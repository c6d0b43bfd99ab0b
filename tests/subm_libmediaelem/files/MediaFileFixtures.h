#pragma once
// Media files made by the tests at run time: MP2/MP3 streams from the
// library's encoders, a frame walker written independently of the code
// under test, hand-assembled WAVE files, tags, and in-memory files that
// count the bytes read.

#include "MemoryFile.h"
#include "WaveTestBytes.h"
#include "codecs/Mpeg1Encoder.h"
#include "codecs/Mpeg1EncoderSettings.h"
#include "files/IFileByteReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace mediafiletest
{
using Bytes = std::vector<uint8_t>;

// Two channels of distinct tones, interleaved.
inline std::vector<int16_t> Tone(uint32_t rate, uint32_t channels, size_t frames)
{
    std::vector<int16_t> pcm(frames * channels);
    for (size_t i = 0; i < frames; ++i)
        for (uint32_t c = 0; c < channels; ++c)
            pcm[i * channels + c] = static_cast<int16_t>(
                8000 * std::sin(0.013 * static_cast<double>(i) * (c + 1) * 44100.0 / rate) +
                2500 * std::sin(0.17 * static_cast<double>(i)));
    return pcm;
}

struct EncodeSpec
{
    uint16_t layer = 3;
    uint32_t rate = 44100;
    uint32_t channels = 2;
    int32_t kbps = 128;
    size_t frames = 44100; // PCM frames to encode
};

// A constant-bit-rate stream from the library's encoder (no VBR header).
inline Bytes Encode(const EncodeSpec& spec)
{
    MPEG::EncoderSettings s;
    s.SetDefaults(spec.layer);
    s.sampleRateIn = static_cast<int32_t>(spec.rate);
    s.channels = static_cast<int32_t>(spec.channels);
    s.mode = spec.channels == 1 ? MPEG::kModeMono : MPEG::kModeJointStereo;
    s.bitrate = spec.kbps;
    s.flags = MPEG::kEncCbr;
    EXPECT_TRUE(s.Validate());
    auto encoder = MPEG::Encoder::Create(s);
    EXPECT_TRUE(encoder);
    if (!encoder)
        return {};
    const std::vector<int16_t> pcm = Tone(spec.rate, spec.channels, spec.frames);
    Bytes out;
    const uint32_t chunk = 4608;
    std::vector<uint8_t> buffer(encoder->GetMaxOutputBytes(chunk) + 65536);
    for (size_t at = 0; at < spec.frames; at += chunk)
    {
        const auto n = static_cast<uint32_t>(std::min<size_t>(chunk, spec.frames - at));
        uint32_t written = 0;
        EXPECT_EQ(encoder->EncodeInterleavedInt16(pcm.data() + at * spec.channels, n, buffer.data(),
                                                  static_cast<uint32_t>(buffer.size()), written),
                  MPEG::kEncOk);
        out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    }
    uint32_t written = 0;
    EXPECT_EQ(encoder->Flush(buffer.data(), static_cast<uint32_t>(buffer.size()), written), MPEG::kEncOk);
    out.insert(out.end(), buffer.begin(), buffer.begin() + written);
    return out;
}

struct WalkedFrame
{
    size_t offset = 0;
    size_t length = 0;
    int bitrate = 0;
    bool padded = false;
};

// Walks consecutive frame headers from `start` (MPEG-1/2/2.5, layers I-III)
// with the standard tables; stops at the first byte that is no header.
inline std::vector<WalkedFrame> WalkFrames(const Bytes& b, size_t start = 0)
{
    static const int kRates[3] = {44100, 48000, 32000};
    static const int kBitrates[2][3][16] = {
        {{0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
         {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
         {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
        {{0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
         {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}}};
    std::vector<WalkedFrame> frames;
    size_t at = start;
    while (at + 4 <= b.size() && b[at] == 0xFF && (b[at + 1] & 0xE0) == 0xE0)
    {
        const int v = (b[at + 1] >> 3) & 3; // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
        const int layer = 4 - ((b[at + 1] >> 1) & 3);
        const int bi = b[at + 2] >> 4;
        const int si = (b[at + 2] >> 2) & 3;
        if (v == 1 || layer == 4 || bi == 0 || bi == 15 || si == 3)
            break;
        const int rate = kRates[si] / (v == 3 ? 1 : v == 2 ? 2 : 4);
        const int kbps = kBitrates[v == 3 ? 0 : 1][layer - 1][bi];
        const int pad = (b[at + 2] >> 1) & 1;
        size_t length = 0;
        if (layer == 1)
            length = static_cast<size_t>((12 * kbps * 1000 / rate + pad) * 4);
        else
            length = static_cast<size_t>((layer == 3 && v != 3 ? 72 : 144) * kbps * 1000 / rate + pad);
        if (at + length > b.size())
            break;
        frames.push_back({at, length, kbps, pad != 0});
        at += length;
    }
    return frames;
}

// The first `count` frames of a stream.
inline Bytes FirstFrames(const Bytes& stream, size_t count)
{
    const auto frames = WalkFrames(stream);
    EXPECT_GE(frames.size(), count);
    if (frames.size() < count || count == 0)
        return {};
    return Bytes(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(frames[count - 1].offset +
                                                                              frames[count - 1].length));
}

inline void Append(Bytes& to, const Bytes& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// One little-endian writer for every media file test.
using wavetest::PutLe16;
using wavetest::PutLe32;

inline Bytes Id(const char* text)
{
    return Bytes(text, text + std::strlen(text));
}

struct WaveSpec
{
    WaveSpec(uint16_t formatTag, uint16_t numChans, uint32_t sampleRate, uint16_t bitsPerSample,
             uint16_t valid = 0, uint32_t sub = 1, uint16_t layerField = 2, std::vector<Bytes> chunks = {},
             int64_t sizeField = -1)
        : tag(formatTag), channels(numChans), rate(sampleRate), bits(bitsPerSample), validBits(valid),
          subFormat(sub), mpegLayerField(layerField), chunksBeforeData(std::move(chunks)), dataSizeField(sizeField)
    {
    }
    uint16_t tag;
    uint16_t channels;
    uint32_t rate;
    uint16_t bits;
    uint16_t validBits;     // extensible only; 0: bits
    uint32_t subFormat;     // extensible only
    uint16_t mpegLayerField; // tag 0x50 only
    std::vector<Bytes> chunksBeforeData; // whole chunks (id, size, body, pad)
    int64_t dataSizeField;  // -1: the body's size
};

// A chunk with its pad byte when the body is odd.
inline Bytes Chunk(const char* id, const Bytes& body)
{
    Bytes c = Id(id);
    c.resize(8);
    PutLe32(c, 4, static_cast<uint32_t>(body.size()));
    Append(c, body);
    if (body.size() % 2 != 0)
        c.push_back(0);
    return c;
}

// A WAVE file around `data` with a hand-assembled fmt chunk.
inline Bytes MakeWave(const WaveSpec& spec, const Bytes& data)
{
    Bytes fmt;
    const uint16_t blockAlign = static_cast<uint16_t>(spec.channels * ((spec.bits + 7) / 8));
    auto base = [&](uint16_t tag)
    {
        fmt.resize(16);
        PutLe16(fmt, 0, tag);
        PutLe16(fmt, 2, spec.channels);
        PutLe32(fmt, 4, spec.rate);
        PutLe32(fmt, 8, spec.rate * blockAlign);
        PutLe16(fmt, 12, blockAlign);
        PutLe16(fmt, 14, spec.bits);
    };
    base(spec.tag);
    if (spec.tag == 0xFFFE)
    {
        fmt.resize(40, 0);
        PutLe16(fmt, 16, 22);
        PutLe16(fmt, 18, spec.validBits != 0 ? spec.validBits : spec.bits);
        PutLe32(fmt, 20, spec.channels == 2 ? 3u : 4u);
        PutLe32(fmt, 24, spec.subFormat);
        const uint8_t tail[12] = {0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
        std::memcpy(fmt.data() + 28, tail, 12);
    }
    else if (spec.tag == 0x50)
    {
        fmt.resize(40, 0);
        PutLe16(fmt, 16, 22);
        PutLe16(fmt, 18, spec.mpegLayerField);
    }
    else if (spec.tag == 0x55)
    {
        fmt.resize(30, 0);
        PutLe16(fmt, 16, 12);
        PutLe16(fmt, 18, 1);
    }
    Bytes body = Id("WAVE");
    Append(body, Chunk("fmt ", fmt));
    for (const Bytes& c : spec.chunksBeforeData)
        Append(body, c);
    Bytes dataChunk = Chunk("data", data);
    if (spec.dataSizeField >= 0)
        PutLe32(dataChunk, 4, static_cast<uint32_t>(spec.dataSizeField));
    Append(body, dataChunk);
    Bytes file = Id("RIFF");
    file.resize(8);
    PutLe32(file, 4, static_cast<uint32_t>(body.size()));
    Append(file, body);
    return file;
}

// An ID3v2 header with a tag body of `size` zero bytes.
inline Bytes Id3v2(uint32_t size)
{
    Bytes t = {'I', 'D', '3', 4, 0, 0, static_cast<uint8_t>((size >> 21) & 0x7F),
               static_cast<uint8_t>((size >> 14) & 0x7F), static_cast<uint8_t>((size >> 7) & 0x7F),
               static_cast<uint8_t>(size & 0x7F)};
    t.resize(10 + size, 0);
    return t;
}

inline Bytes Id3v1()
{
    Bytes t(128, ' ');
    t[0] = 'T';
    t[1] = 'A';
    t[2] = 'G';
    return t;
}

// A Lyrics3v2 tag whose size field reads `sizeField`, `sizeField` bytes of
// body in front of its 15-byte end.
inline Bytes Lyrics3(const std::string& sizeField, size_t body)
{
    Bytes t(body, 'L');
    Append(t, Bytes(sizeField.begin(), sizeField.end()));
    Append(t, Id("LYRICS200"));
    return t;
}

// An APEv2 tag of `tagSize` (footer included, header assumed) bytes.
inline Bytes ApeTag(uint32_t tagSizeField, size_t bodyBytes)
{
    Bytes t(bodyBytes, 'A');
    Bytes footer = Id("APETAGEX");
    footer.resize(32, 0);
    PutLe32(footer, 8, 2000);
    PutLe32(footer, 12, tagSizeField);
    Append(t, footer);
    return t;
}

// An in-memory file over `bytes`, and its state (for counting reads).
struct MemFile
{
    std::shared_ptr<wavetest::MemoryFileState> state;
    std::unique_ptr<fs::IFile> file;
};

inline MemFile MakeMemoryFile(const Bytes& bytes)
{
    MemFile m;
    m.state = std::make_shared<wavetest::MemoryFileState>();
    m.state->bytes = bytes;
    m.state->size = bytes.size();
    m.file = std::make_unique<wavetest::MemoryFile>(m.state);
    return m;
}
// Byte reader over memory that counts the bytes handed out and checks that
// every read is bracketed.
class MemoryByteReader final : public media::IFileByteReader
{
public:
    explicit MemoryByteReader(Bytes bytes) : m_bytes(std::move(bytes)) {}
    void BeginRead() override { ++m_open; }
    void EndRead() override { --m_open; }
    bool IsOpen() const override { return true; }
    bool Seek(int64_t offset, uint32_t origin, uint64_t& newPosition) override
    {
        if (origin != 0 || offset < 0)
            return false;
        m_position = static_cast<uint64_t>(offset);
        newPosition = m_position;
        return true;
    }
    int64_t GetPosition() override { return static_cast<int64_t>(m_position); }
    bool Read(void* buffer, uint32_t count, uint32_t& bytesRead) override
    {
        EXPECT_GT(m_open, 0) << "read outside BeginRead/EndRead";
        bytesRead = 0;
        if (m_position < m_bytes.size())
            bytesRead = static_cast<uint32_t>(std::min<uint64_t>(count, m_bytes.size() - m_position));
        std::memcpy(buffer, m_bytes.data() + m_position, bytesRead);
        m_position += bytesRead;
        m_bytesRead += bytesRead;
        return true;
    }
    uint64_t BytesRead() const { return m_bytesRead; }
    const Bytes& Data() const { return m_bytes; }

private:
    Bytes m_bytes;
    uint64_t m_position = 0;
    uint64_t m_bytesRead = 0;
    int m_open = 0;
};
} // namespace mediafiletest
