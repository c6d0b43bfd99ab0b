#pragma once
// The wave-audio layer over ALSA. Devices are numbered in the order of
// ALSA's name hints (or, for a configuration of the caller's, of its "pcm"
// definitions); number -1 opens "default". Streams are opened non-blocking
// with interleaved access and waited on through their poll descriptors.

#include <memory>
#include <string>

namespace media
{
class IWaveAudio;

// Over the system's ALSA configuration.
std::shared_ptr<IWaveAudio> CreateAlsaWaveAudio();
// Over a configuration of the caller's, given as ALSA configuration text;
// devices are opened with it alone (snd_pcm_open_lconf). Null with `error`
// set when the text cannot be read.
std::shared_ptr<IWaveAudio> CreateAlsaWaveAudio(const std::string& configText, std::wstring& error);
} // namespace media
