#include "audiodevs/AudioDeviceInitSettings.h"

namespace media
{
// Out of line so that the format's definition is compiled once, here.
AudioDeviceInitSettings::AudioDeviceInitSettings() = default;
AudioDeviceInitSettings::AudioDeviceInitSettings(const AudioDeviceInitSettings& other) = default;
AudioDeviceInitSettings& AudioDeviceInitSettings::operator=(const AudioDeviceInitSettings& other) = default;
AudioDeviceInitSettings::~AudioDeviceInitSettings() = default;
} // namespace media
