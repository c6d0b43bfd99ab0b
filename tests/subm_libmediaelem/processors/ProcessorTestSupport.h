#pragma once
// Helpers for the processing-element tests: stream descriptors, PCM buffers
// with known contents and a source that plays a script of media buffers.

#include "buffers/AudioBufferHandle.h"
#include "buffers/IMediaSource.h"
#include "buffers/MediaBuffer.h"
#include "codecs/Mpeg1Encoder.h"
#include "formats/AudioFormat.h"
#include "dsp/SineGenerator.h"
#include "formats/MediaStreamDesc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace proctest
{
inline std::shared_ptr<media::MediaStreamDesc> Stream(const std::wstring& id)
{
    std::shared_ptr<media::MediaStreamDesc> desc;
    media::MakeStreamDesc(desc, id);
    return desc;
}

inline std::shared_ptr<media::AudioFormat> Format(media::CodecType type, uint32_t freq, uint32_t channels)
{
    return std::make_shared<media::AudioFormat>(type, freq, channels);
}

// An interleaved float buffer whose channel c at frame i holds f(i, c).
template <class F>
media::AudioBufferHandle FloatBuffer(uint32_t freq, uint32_t channels, uint64_t frames, int64_t position, F f)
{
    std::vector<float> samples(frames * channels);
    for (uint64_t i = 0; i < frames; ++i)
        for (uint32_t c = 0; c < channels; ++c)
            samples[i * channels + c] = static_cast<float>(f(i, c));
    media::AudioBufferHandle audio =
        media::AudioBufferHandle::Allocate(Format(media::CodecType::PCM32Float, freq, channels), frames);
    EXPECT_TRUE(audio);
    EXPECT_EQ(audio->AssignFromFloat(samples.data(), static_cast<int64_t>(frames), channels, false),
              static_cast<int64_t>(frames));
    audio->SetPosition(position);
    return audio;
}

// An interleaved 16-bit buffer whose samples, in order, are `first`,
// `first + step`, ... (wrapping as 16-bit numbers).
inline media::AudioBufferHandle Pcm16Ramp(uint32_t freq, uint32_t channels, uint64_t frames, int64_t position,
                                          int step, int first)
{
    auto audio = media::AudioBufferHandle::Allocate(Format(media::CodecType::PCM16Fixed, freq, channels),
                                                    static_cast<int64_t>(frames));
    std::vector<int16_t> samples(frames * channels);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(static_cast<int>(i) * step + first);
    EXPECT_EQ(audio->AssignFromArray(samples.data(), 16, false, static_cast<int64_t>(frames), channels, false),
              media::SampleCounter(static_cast<int64_t>(frames)));
    audio->SetPosition(position);
    return audio;
}

inline media::AudioBufferHandle RampBuffer(uint32_t freq, uint32_t channels, uint64_t frames, int64_t position)
{
    return FloatBuffer(freq, channels, frames, position,
                       [position](uint64_t i, uint32_t c) { return ((position + static_cast<int64_t>(i)) % 1000) / 1000.0 + c / 8.0; });
}

// A float buffer of the generator's next `frames` tone samples in every
// channel.
inline media::AudioBufferHandle SineBuffer(AUDIO_SIN_GEN& sine, uint32_t freq, uint32_t channels, uint64_t frames,
                                           int64_t position)
{
    std::vector<double> tone(frames);
    for (double& v : tone)
        v = sine.NextSample();
    return FloatBuffer(freq, channels, frames, position, [&tone](uint64_t i, uint32_t) { return tone[i]; });
}

// Frequency (from the zero crossings) and level in dB relative to a full
// scale sine of channel `channel` of interleaved `samples`, from frame
// `skip` on.
struct ToneMeasure
{
    double frequency = 0.0;
    double levelDb = -200.0;
};

inline ToneMeasure MeasureTone(const std::vector<float>& samples, uint32_t channels, uint32_t channel,
                               uint32_t sampleFreq, size_t skip)
{
    ToneMeasure m;
    const size_t frames = samples.size() / channels;
    if (frames <= skip + 2)
        return m;
    double sumSquares = 0.0;
    size_t firstCrossing = 0;
    size_t lastCrossing = 0;
    size_t crossings = 0;
    for (size_t i = skip; i < frames; ++i)
    {
        const double v = samples[i * channels + channel];
        sumSquares += v * v;
        if (i > skip && samples[(i - 1) * channels + channel] < 0.0f && v >= 0.0)
        {
            if (crossings == 0)
                firstCrossing = i;
            lastCrossing = i;
            ++crossings;
        }
    }
    if (crossings >= 2)
        m.frequency = (crossings - 1) * static_cast<double>(sampleFreq) / static_cast<double>(lastCrossing - firstCrossing);
    const double rms = std::sqrt(sumSquares / static_cast<double>(frames - skip));
    if (rms > 0.0)
        m.levelDb = 20.0 * std::log10(rms * std::sqrt(2.0));
    return m;
}

// All samples as interleaved floats.
inline std::vector<float> ReadFloats(const media::AudioBuffer& audio)
{
    std::vector<float> samples(audio.GetNumSamples() * audio.GetNumChans());
    if (!samples.empty())
    {
        EXPECT_EQ(audio.ReadToFloat(samples.data(), audio.GetNumChans(), false),
                  static_cast<int64_t>(audio.GetNumSamples()));
    }
    return samples;
}

// Plays its script in order, then empty media buffers for ever; remembers
// the negotiation calls it was asked.
class ScriptedSource : public media::IMediaSource
{
public:
    ScriptedSource() = default;
    explicit ScriptedSource(std::vector<media::MediaBuffer> script) : m_script(script.begin(), script.end()) {}

    void Add(media::MediaBuffer buffer) { m_script.push_back(std::move(buffer)); }

    media::MediaBuffer GetNextBuffer() override
    {
        ++pulls;
        if (m_script.empty())
            return {};
        media::MediaBuffer next = m_script.front();
        m_script.pop_front();
        return next;
    }
    media::CodecType SetOutputAudioCodecType(media::CodecType codecType,
                                             std::shared_ptr<media::MediaStreamDesc>) override
    {
        lastAudioRequest = codecType;
        return answer;
    }
    media::CodecType SetOutputVideoCodecType(media::CodecType codecType,
                                             std::shared_ptr<media::MediaStreamDesc>) override
    {
        lastVideoRequest = codecType;
        return answer;
    }
    media::SampleCounter SetBufferLength(media::SampleCounter length,
                                         std::shared_ptr<media::MediaStreamDesc>) override
    {
        return length + 1;
    }

    int pulls = 0;
    media::CodecType answer = media::CodecType::PCM16Fixed;
    media::CodecType lastAudioRequest = media::CodecType::Undefined;
    media::CodecType lastVideoRequest = media::CodecType::Undefined;

private:
    std::deque<media::MediaBuffer> m_script;
};

// Pulls until the first buffer without audio; returns the audio buffers in
// order.
inline std::vector<media::AudioBufferHandle> Drain(media::IMediaSource& source, size_t limit = 100000)
{
    std::vector<media::AudioBufferHandle> out;
    for (size_t i = 0; i < limit; ++i)
    {
        media::MediaBuffer b = source.GetNextBuffer();
        if (!b.audio)
            break;
        out.push_back(b.audio);
    }
    return out;
}
// An MPEG audio stream of a sine tone made with the encoder wrapper: one
// chunk of coded bytes per encoded block of `block` frames, and the
// encoder's last frames as the final chunk.
inline std::vector<std::vector<uint8_t>> EncodeSine(uint16_t layer, uint32_t freq, uint32_t channels,
                                                    uint32_t toneFreq, double levelDb, uint32_t frames,
                                                    uint32_t block = 1152)
{
    MPEG::EncoderSettings settings;
    settings.SetDefaults(layer);
    settings.sampleRateIn = static_cast<int32_t>(freq);
    settings.channels = static_cast<int32_t>(channels);
    settings.mode = channels == 1 ? MPEG::kModeMono : MPEG::kModeStereo;
    settings.bitrate = channels == 1 ? 128 : 192;
    std::unique_ptr<MPEG::Encoder> encoder = MPEG::Encoder::Create(settings);
    EXPECT_NE(encoder, nullptr);
    std::vector<std::vector<uint8_t>> chunks;
    if (!encoder)
        return chunks;
    AUDIO_SIN_GEN sine;
    sine.Init(freq, toneFreq);
    sine.SetLevelDb(levelDb);
    std::vector<double> samples;
    std::vector<uint8_t> out(encoder->GetMaxOutputBytes(block) + 8192);
    for (uint32_t done = 0; done < frames; done += block)
    {
        samples.clear();
        for (uint32_t i = 0; i < block; ++i)
        {
            const double v = sine.NextSample();
            for (uint32_t c = 0; c < channels; ++c)
                samples.push_back(v);
        }
        uint32_t written = 0;
        EXPECT_EQ(encoder->EncodeInterleavedDouble(samples.data(), block, out.data(),
                                                   static_cast<uint32_t>(out.size()), written),
                  MPEG::kEncOk);
        if (written != 0)
            chunks.emplace_back(out.begin(), out.begin() + written);
    }
    uint32_t written = 0;
    EXPECT_EQ(encoder->Flush(out.data(), static_cast<uint32_t>(out.size()), written), MPEG::kEncOk);
    if (written != 0)
        chunks.emplace_back(out.begin(), out.begin() + written);
    return chunks;
}

// A coded audio buffer of the format holding `bytes`.
inline media::AudioBufferHandle CodedBuffer(const std::shared_ptr<media::AudioFormat>& format,
                                            const std::vector<uint8_t>& bytes, int64_t position)
{
    media::AudioBufferHandle coded = media::AudioBufferHandle::AllocateBytes(format, bytes.size());
    EXPECT_TRUE(coded);
    if (!bytes.empty())
        std::memcpy(coded->GetData(), bytes.data(), bytes.size());
    coded->SetPosition(position);
    return coded;
}

// The samples of consecutive buffers as one interleaved float vector.
inline std::vector<float> Concat(const std::vector<media::AudioBufferHandle>& buffers)
{
    std::vector<float> all;
    for (const media::AudioBufferHandle& b : buffers)
    {
        const std::vector<float> part = ReadFloats(*b);
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}
} // namespace proctest
