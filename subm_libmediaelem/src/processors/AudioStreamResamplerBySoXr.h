#pragma once
// Changes the sample frequency of one audio stream with the libsoxr engine.
// Pulls PCM buffers of its stream, feeds them to the engine and hands out
// buffers of a fixed length at the output frequency whose positions
// continue the output timeline; the timeline starts from the first input
// buffer after every (re)configuration, so a Flush after a seek restarts it
// at the sought position. When the source ends, the engine is drained and
// what it still holds is delivered (the last buffer may be shorter) before
// the end is passed on. The libsoxr converter of a configuration is made
// when its first block arrives.

#include <memory>

#include "buffers/SampleCounter.h"
#include "formats/AudioFormat.h"
#include "processors/IAudioStreamResampler.h"
#include "processors/AudioProcessorBase.h"

namespace dsp
{
class IAudioResampler;
}

namespace media
{
class AudioStreamResamplerBySoXr final : public AudioProcessorBase<IAudioStreamResampler>
{
public:
    static std::shared_ptr<AudioStreamResamplerBySoXr> Create();

    MediaBuffer GetNextBuffer() override;
    // Interleaved, least-significant-byte-first PCM types only; a planar or
    // MSB-first request is refused and leaves the element delivering
    // nothing until a type is accepted.
    CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override;
    // A positive length for the bound stream replaces the buffer length;
    // the result is the buffer length in every case.
    SampleCounter SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream) override;
    void Reset() override;
    void Flush() override;
    [[nodiscard]] bool SetRates(uint32_t channels, uint32_t inputFreq, uint32_t outputFreq) override;
    void SetSource(std::shared_ptr<IMediaSource> source) override;

private:
    AudioStreamResamplerBySoXr();

    // Checks and sets the formats for a new converter; see StartEngine.
    bool Configure();
    // Makes the converter of the configuration unless it is made already;
    // false (and configuring again on the next call) when libsoxr cannot.
    bool StartEngine();
    // A buffer of up to the buffer length from the engine's output, when it
    // holds at least `minimum` frames; an empty handle otherwise.
    AudioBufferHandle TakeOutput(uint64_t minimum);
    // The PCM type of the engine's samples.
    CodecType EngineCodecType() const;
    // The next buffer of the engine's tail at the end of the source; an
    // empty handle (and the engine marked drained) when nothing is left.
    AudioBufferHandle TakeTail();

    uint32_t m_inputFreq = 0;
    uint32_t m_outputFreq = 0;
    uint32_t m_channels = 0;
    CodecType m_workingCodecType = CodecType::PCM32Float;
    SampleCounter m_bufferLength = 1024;
    std::shared_ptr<AudioFormat> m_outputFormat;
    SampleCounter m_outputPosition;
    std::shared_ptr<dsp::IAudioResampler> m_engine;
    uint32_t m_sampleWidth = 0;
    bool m_floatSamples = false;
    bool m_reconfigure = true;
    // The converter of the current configuration is made (it is made when
    // the first block after the configuration arrives).
    bool m_engineStarted = false;
    // The first input after a configuration fixes the output timeline.
    bool m_first = true;
    // The source has ended and the tail is being delivered.
    bool m_ending = false;
    // The source has ended and the engine is drained; new input restarts
    // the engine.
    bool m_drained = false;
};
} // namespace media
