/*
 * Maps two separate numberings onto the same resampler classes, each successful call building a
 * new object. The first follows ResamplerType and answers an unknown value with null; the second
 * has its own numbers and falls back to a default, so a value meant for one must not be passed to
 * the other.
 */
#include "dsp/AudioResamplerFactory.h"

#include "dsp/AudioResamplerSoxr.h"
#include "dsp/AudioResamplerT.h"
#include "dsp/ResamplerType.h"

namespace dsp
{
std::unique_ptr<IAudioResamplerDirect> CreateAudioResamplerDirect(std::int32_t type)
{
    // The integer is not range-checked first: a value matching no case skips the switch and
    // reaches the final return.
    switch (static_cast<ResamplerType>(type))
    {
    case ResamplerType::Lin:
        return std::make_unique<AudioResamplerT<AudioResamplerEngineLin>>();
    case ResamplerType::Bez2:
        return std::make_unique<AudioResamplerT<AudioResamplerEngineBez2>>();
    case ResamplerType::Bez3:
        return std::make_unique<AudioResamplerT<AudioResamplerEngineBez3>>();
    case ResamplerType::Chb44:
        return std::make_unique<AudioResamplerT<AudioResamplerEngineChb<4, 4>>>();
    case ResamplerType::Bez3f:
        return std::make_unique<AudioResamplerT<AudioResamplerEngineBez3f>>();
    case ResamplerType::Bez6:
        return std::make_unique<AudioResamplerT<AudioResamplerEngineBez6>>();
    case ResamplerType::Lg6:
        return std::make_unique<AudioResamplerT<AudioResamplerEngineLg6>>();
    case ResamplerType::Soxr:
        return std::make_unique<AudioResamplerSoxr>();
    case ResamplerType::None:
        break;
    }
    return nullptr;
}

std::unique_ptr<IAudioResamplerDirect> CreateStretchSenderResampler(std::uint64_t kind)
{
    switch (kind)
    {
    case 1:
        return std::make_unique<AudioResamplerT<AudioResamplerEngineBez3>>();
    case 3:
        return std::make_unique<AudioResamplerT<AudioResamplerEngineBez3f>>();
    case 10:
        return std::make_unique<AudioResamplerSoxr>();
    default:
        // Kind 2 has no case of its own and lands here.
        return std::make_unique<AudioResamplerT<AudioResamplerEngineBez6>>();
    }
}
} // namespace dsp
