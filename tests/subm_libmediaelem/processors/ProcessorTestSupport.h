#pragma once
// Helpers for the processing-element tests: stream descriptors, PCM buffers
// with known contents and a source that plays a script of media buffers.

#include "buffers/AudioBufferHandle.h"
#include "buffers/IMediaSource.h"
#include "buffers/MediaBuffer.h"
#include "formats/AudioFormat.h"
#include "formats/MediaStreamDesc.h"

#include <gtest/gtest.h>

#include <cstdint>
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

inline media::AudioBufferHandle RampBuffer(uint32_t freq, uint32_t channels, uint64_t frames, int64_t position)
{
    return FloatBuffer(freq, channels, frames, position,
                       [position](uint64_t i, uint32_t c) { return ((position + static_cast<int64_t>(i)) % 1000) / 1000.0 + c / 8.0; });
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

// Pulls until the first buffer without audio of `stream`; returns the audio
// buffers of that stream in order.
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
} // namespace proctest
