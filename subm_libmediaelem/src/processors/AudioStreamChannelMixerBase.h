#pragma once
// Everything of a channel mixer element except the mixing step: stream
// binding, type negotiation, the formats and the pull loop. Mono mixes and
// the 6-to-2 down-mix are computed in a floating-point working type; the
// result is delivered in the requested output type.
//
// The input frequency and channel count come from SetChannels or, when
// unset, from the first buffer; a later buffer with another frequency or
// channel count reconfigures the element instead of being mixed with the
// wrong layout.

#include <cstdint>
#include <memory>

#include "formats/AudioFormat.h"
#include "processors/IAudioStreamChannelMixer.h"
#include "processors/AudioProcessorBase.h"

namespace media
{
class AudioStreamChannelMixerBase : public AudioProcessorBase<IAudioStreamChannelMixer>
{
public:
    // Channel masks are 32 bits wide: one bit per channel.
    static constexpr uint32_t kMaxChannels = 32;

    MediaBuffer GetNextBuffer() override;
    // Interleaved, least-significant-byte-first PCM types; a planar or
    // MSB-first request clears both types and is refused.
    CodecType SetOutputAudioCodecType(CodecType codecType, std::shared_ptr<MediaStreamDesc> stream) override;
    // The source's answer for the bound stream; 0 otherwise.
    SampleCounter SetBufferLength(SampleCounter length, std::shared_ptr<MediaStreamDesc> stream) override;
    void Reset() override;
    void Flush() override {}
    [[nodiscard]] bool SetChannels(uint32_t inputChannels, uint32_t outputChannels, uint32_t sampleFreq) override;
    void SetSource(std::shared_ptr<IMediaSource> source) override;

    // Mixes `input` (the configured input channel count) into a new buffer
    // of the output format; false when it cannot.
    [[nodiscard]] virtual bool Mix(AudioBufferHandle& result, const AudioBuffer& input) = 0;

protected:
    AudioStreamChannelMixerBase() = default;

    bool Configure();

    uint32_t m_inputChannels = 0;
    uint32_t m_outputChannels = 0;
    uint32_t m_sampleFreq = 0;
    CodecType m_workingCodecType = CodecType::PCM32Float;
    CodecType m_outputCodecType = CodecType::PCM32Float;
    std::shared_ptr<AudioFormat> m_mixFormat;
    std::shared_ptr<AudioFormat> m_monoFormat;
    std::shared_ptr<AudioFormat> m_threeChannelFormat;
    std::shared_ptr<AudioFormat> m_outputFormat;
    bool m_reconfigure = true;
};
} // namespace media
