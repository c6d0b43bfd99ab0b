#pragma once
// One routing driver as the audio system is configured with it: the frame
// the driver runs (channels, rate, period), what paces it, and the routes of
// its two routers.

#include <cstdint>
#include <string>

#include "audiodevs/AudioRoutesSettings.h"
#include "formats/AudioDeviceNames.h"

namespace media
{
struct AudioRoutingDriverSettings
{
    // Channels of the driver's frame.
    uint32_t NumChannels = 0;
    // Hz.
    uint32_t SampleRate = 0;
    // Frames per period.
    uint32_t PeriodSizeSamples = 0;
    // Buffering of the sound device in frames (plain transport).
    uint32_t BufferSizeSamples = 0;
    // What paces the period cycle: Undefined, a clock of the driver's own
    // (playback routes loop back to the capture routes); Playback, a
    // playback device of the platform driver; any other value, a capture
    // device of the platform driver.
    AudioDeviceType DeviceType = AudioDeviceType::Undefined;
    AudioRoutesSettings PlaybackRoutes;
    AudioRoutesSettings CaptureRoutes;
    // The sound device's name in its init settings.
    std::wstring DeviceName;
    // The driver's name, the prefix of all its route names.
    std::wstring Name;
    // The frame travels to the sound device with its channels tagged: a
    // quarter of the channels at four times the rate, as 32-bit integers
    // whose low byte names the channel.
    bool TaggedChannels = false;
};
} // namespace media
