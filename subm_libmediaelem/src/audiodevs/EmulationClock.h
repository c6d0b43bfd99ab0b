#pragma once
// What the emulated capture and playback devices share: their clock, the
// checks of their init settings, and hooking a device onto its clock.

#include <cstdint>
#include <memory>

#include "core/ErrInfo.h"

namespace Network
{
class ISyncManager;
class ISyncTarget;
} // namespace Network

namespace media
{
class AudioDeviceInitSettings;

// A new clock named "Device.AudioManager.Sync", keeping statistics.
std::shared_ptr<Network::ISyncManager> CreateEmulationClock();

// Checks the settings of an emulated device and gives the bytes of one
// period. Refuses a rate of 0 ("SampleFrequency=0"), a period of 0 (the
// clock would tick rate / 0 times a second), a format other than
// interleaved little-endian PCM (the tone is written in that layout), and a
// period that does not fit 32 bits of bytes.
void CheckEmulationSettings(const AudioDeviceInitSettings& settings, uint32_t& periodBytes, ErrInfo& err);

// Registers `target` with the clock and sets it to one tick per period.
ErrInfo AttachToClock(Network::ISyncManager& clock, Network::ISyncTarget* target, uint32_t sampleRate,
                      uint32_t periodSize);
} // namespace media
