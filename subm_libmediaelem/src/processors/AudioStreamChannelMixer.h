#pragma once
// The channel mixer's fixed rules: mono to many (copied into every
// channel), many to mono (the mean of all channels), 6 to 2 (each front
// channel plus 0.707 times the mean of channels 2, 3 and 4; channel 5 is
// not used), fewer to more (the channels kept, the new ones silent) and
// more to fewer (the first channels kept).

#include <cstdint>
#include <memory>

#include "processors/AudioStreamChannelMixerBase.h"

namespace media
{
class AudioStreamChannelMixer final : public AudioStreamChannelMixerBase
{
public:
    // Kind 1 is the only mixer; any other kind gives null.
    static std::shared_ptr<AudioStreamChannelMixer> Create(uint32_t kind);

    [[nodiscard]] bool Mix(AudioBufferHandle& result, const AudioBuffer& input) override;

private:
    AudioStreamChannelMixer() = default;

    bool DownmixSixToTwo(AudioBuffer& result, const AudioBuffer& input, int64_t samples);
};
} // namespace media
