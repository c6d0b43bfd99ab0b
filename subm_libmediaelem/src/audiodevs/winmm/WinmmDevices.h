#pragma once
// The Platform devices as the audio system lists them, and the helpers that
// the Platform capture and playback devices share: device numbers by name,
// error texts, the wave format of a stream format and the format probe.
// Everything goes through the process-wide wave-audio layer (WaveAudio.h).

#include <cstdint>
#include <string>
#include <vector>

#include "audiodevs/AudioDeviceRef.h"
#include "audiodevs/winmm/WaveAudio.h"

namespace media
{
class AudioFormat;

// Append {"Default", direction, Platform}, then one entry per device that
// the layer names, in device order (unnamed numbers are skipped).
void EnumerateWinmmCaptureDevices(std::vector<AudioDeviceRef>& list);
void EnumerateWinmmPlaybackDevices(std::vector<AudioDeviceRef>& list);

// The number of the first device of the reference's direction whose name
// equals its Name exactly; -1 (the default device) for none or for a
// reference of neither direction.
int32_t GetWinmmDeviceId(const AudioDeviceRef& device);

// "Device: '<name>'; Error: <text of code>" for device `number`, or the
// text of the failed name query.
std::wstring GetWinmmInErrorText(int32_t number, int code);
std::wstring GetWinmmOutErrorText(int32_t number, int code);

// The wave format of a PCM format: tag 1 for 16-, 24- and 32-bit integers,
// 3 for 32- and 64-bit floats, 0 (never opened) for the 8-bit and
// MSB-first types. Throws std::invalid_argument for a format that is not
// PCM.
WaveFormat ToWaveFormat(const AudioFormat& format);

// The index of the first candidate that the device opens with, trying each
// by opening and closing the device; one "Tried format: " debug-log line per
// refused candidate. 0xFFFFFFFF for none, for a device that is not a
// Platform capture or playback device, and for no candidates. A candidate
// that is not PCM counts as refused.
uint32_t ProbeWinmmFormat(const std::vector<AudioFormat>& candidates, const AudioDeviceRef& device);

// Buffer count of a ring: total / period rounded up, at least 1; 0 when the
// period is 0 (no ring can be built).
uint32_t WaveRingPeriods(uint32_t totalFrames, uint32_t periodFrames);
} // namespace media
