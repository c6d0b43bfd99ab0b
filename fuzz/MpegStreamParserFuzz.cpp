// Fuzzes the MPEG audio stream parser and the MPEG decoder on whole
// streams. The first input byte chooses:
// - bits 0-1: the scan mode (EstimateOnly, EstimateOrIndex, FullIndex);
// - bit 2: the rest of the input is the byte range itself (random bytes),
//   or a list of patches (offset, value) applied to a stream made once by
//   the library's encoders (an MP3 or an MP2 by bit 3), so the parser sees
//   mutated real streams;
// - bits 4-7: the sample position seeked to, in frames.
// The parser is opened, read to the end, positioned and read again; the
// same bytes are then decoded whole by the MPEG decoder, as the decoder
// element would. Anything but a result (a crash, a sanitizer report, a
// hang) is a fault.

#include "buffers/AudioBuffer.h"
#include "codecs/Mpeg1Decoder.h"
#include "codecs/Mpeg1Encoder.h"
#include "codecs/Mpeg1EncoderSettings.h"
#include "files/IFileByteReader.h"
#include "files/IMpeg1AudioStreamParser.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

class Reader final : public media::IFileByteReader
{
public:
    explicit Reader(const Bytes& bytes) : m_bytes(bytes) {}
    void BeginRead() override {}
    void EndRead() override {}
    bool IsOpen() const override { return true; }
    bool Seek(int64_t offset, uint32_t, uint64_t& at) override
    {
        if (offset < 0)
            return false;
        m_position = static_cast<uint64_t>(offset);
        at = m_position;
        return true;
    }
    int64_t GetPosition() override { return static_cast<int64_t>(m_position); }
    bool Read(void* buffer, uint32_t count, uint32_t& got) override
    {
        got = 0;
        if (m_position < m_bytes.size())
            got = static_cast<uint32_t>(std::min<uint64_t>(count, m_bytes.size() - m_position));
        std::memcpy(buffer, m_bytes.data() + m_position, got);
        m_position += got;
        return true;
    }

private:
    const Bytes& m_bytes;
    uint64_t m_position = 0;
};

Bytes Encode(uint16_t layer, int32_t kbps)
{
    MPEG::EncoderSettings s;
    s.SetDefaults(layer);
    s.sampleRateIn = 44100;
    s.channels = 2;
    s.bitrate = kbps;
    s.flags = MPEG::kEncCbr;
    if (!s.Validate())
        return {};
    auto encoder = MPEG::Encoder::Create(s);
    if (!encoder)
        return {};
    const uint32_t frames = 44100 / 2;
    std::vector<int16_t> pcm(frames * 2);
    for (uint32_t i = 0; i < frames; ++i)
        pcm[2 * i] = pcm[2 * i + 1] = static_cast<int16_t>(9000 * std::sin(0.03 * i));
    Bytes out(encoder->GetMaxOutputBytes(frames) + 65536);
    uint32_t written = 0;
    uint32_t flushed = 0;
    if (encoder->EncodeInterleavedInt16(pcm.data(), frames, out.data(), static_cast<uint32_t>(out.size()), written) !=
            MPEG::kEncOk ||
        encoder->Flush(out.data() + written, static_cast<uint32_t>(out.size() - written), flushed) != MPEG::kEncOk)
        return {};
    out.resize(written + flushed);
    return out;
}

const Bytes& Fixture(bool mp2)
{
    static const Bytes mp3 = Encode(3, 128);
    static const Bytes layer2 = Encode(2, 192);
    return mp2 ? layer2 : mp3;
}

void ReadAll(media::IMpeg1AudioStreamParser& parser)
{
    for (int i = 0; i < 5000; ++i)
        if (!parser.ReadFrame())
            return;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const uint8_t control = data[0];
    Bytes bytes;
    if ((control & 4) != 0)
        bytes.assign(data + 1, data + size);
    else
    {
        bytes = Fixture((control & 8) != 0);
        for (size_t i = 1; i + 2 < size && !bytes.empty(); i += 3)
        {
            const size_t at = (static_cast<size_t>(data[i]) << 8 | data[i + 1]) * 7 % bytes.size();
            bytes[at] = data[i + 2];
        }
    }
    Reader reader(bytes);
    auto parser = media::CreateMpeg1AudioStreamParser(&reader, 0, static_cast<int64_t>(bytes.size()));
    const auto mode = static_cast<media::Mpeg1ScanMode>(std::min(control & 3, 2));
    if (parser->Open(mode))
    {
        ReadAll(*parser);
        (void)parser->Seek(static_cast<int64_t>(control >> 4) * parser->GetSamplesPerFrame() * 3);
        ReadAll(*parser);
        (void)parser->Seek(-1);
        (void)parser->ReadFrame();
    }

    // The whole stream through the decoder.
    auto decoder = MPEG::Decoder::Create();
    if (decoder)
    {
        std::vector<float> pcm(4608);
        size_t written = 0;
        uint32_t result = decoder->DecodeToFloat(bytes.data(), bytes.size(), pcm.data(), pcm.size(), written);
        for (int i = 0; i < 5000 && result == MPEG::kResultOk && written > 0; ++i)
            result = decoder->DecodeToFloat(nullptr, 0, pcm.data(), pcm.size(), written);
    }
    return 0;
}
