/*
 * Emits the resampler frame's code once for each engine that the header declares as an extern
 * template.
 */
#include "dsp/AudioResamplerT.h"

namespace dsp
{

// An extern declaration in the header without its match here can leave users of that engine with
// unresolved symbols.
template class AudioResamplerT<AudioResamplerEngineLin>;
template class AudioResamplerT<AudioResamplerEngineBez2>;
template class AudioResamplerT<AudioResamplerEngineBez3>;
template class AudioResamplerT<AudioResamplerEngineChb<4, 4>>;
template class AudioResamplerT<AudioResamplerEngineBez3f>;
template class AudioResamplerT<AudioResamplerEngineBez6>;
template class AudioResamplerT<AudioResamplerEngineLg6>;

} // namespace dsp
