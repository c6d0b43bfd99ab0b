#pragma once
// What the emulated capture and playback devices share: their clock, the
// checks of their init settings, and hooking a device onto its clock.

#include <cstdint>
#include <functional>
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
class AudioFormat;

// A new clock named "Device.AudioManager.Sync", keeping statistics.
std::shared_ptr<Network::ISyncManager> CreateEmulationClock();

// Checks the settings of an emulated device and gives the bytes of one
// period. Refuses a rate of 0 ("SampleFrequency=0"), a period of 0 (the
// clock would tick rate / 0 times a second), a format other than
// interleaved little-endian PCM (the tone is written in that layout), and a
// period that does not fit 32 bits of bytes, and a format the test hook
// does not let the devices accept.
void CheckEmulationSettings(const AudioDeviceInitSettings& settings, uint32_t& periodBytes, ErrInfo& err);

// Registers `target` with the clock and sets it to one tick per period.
ErrInfo AttachToClock(Network::ISyncManager& clock, Network::ISyncTarget* target, uint32_t sampleRate,
                      uint32_t periodSize);

// Test hook of the emulated devices, for tests that reach them only through
// an owner that creates, initialises and starts them itself: each device's
// clock right after its Init (so the test can drive it by hand before the
// owner starts it), each captured period after the tone is written and
// before the owner sees it (so the test can add to it), and each period the
// owner gave to playback; and whether the devices take 16-bit samples only,
// as sound cards without a float format do. Members may be empty; none is
// set by default.
struct EmulationTestHook
{
    bool only16Bit = false;

    // `capture` tells the direction of the device; the clock ticks one
    // period of `period` frames at `rate`.
    std::function<void(const std::shared_ptr<Network::ISyncManager>& clock, bool capture, uint32_t rate,
                       uint32_t period)>
        onInit;
    std::function<void(uint8_t* data, uint64_t size, const AudioFormat& format)> onCapture;
    std::function<void(const uint8_t* data, uint64_t size, const AudioFormat& format)> onPlayback;
};
// Installs (or with null removes) the hook for every emulated device.
void SetEmulationTestHook(std::shared_ptr<const EmulationTestHook> hook);
std::shared_ptr<const EmulationTestHook> GetEmulationTestHook();

// Whether the emulated devices take `format`: interleaved PCM, and only
// 16-bit while the test hook says so.
bool EmulationAcceptsFormat(const AudioFormat& format);
} // namespace media
