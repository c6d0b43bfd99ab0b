#pragma once
// The callbacks through which audio and state changes move between a device
// and its owner. They run on a thread of the device's choosing; a callback
// must not call Stop or Deinit of its own device.

#include <cstdint>
#include <functional>

#include "core/ErrInfo.h"
#include "buffers/AudioBufferHandle.h"
#include "formats/AudioDeviceNames.h"

namespace media
{
// Capture, device to owner: a pooled buffer in the device's format holding
// one period.
using AudioCaptureBufferCallback = std::function<void(AudioBufferHandle buffer)>;
// Capture, device to owner: one period, `size` bytes of interleaved samples
// in the device's format.
using AudioCaptureDataCallback = std::function<void(uint8_t* data, uint64_t size)>;
// Playback, owner fills: the device hands over its own memory, capacity and
// size one period; the bytes delivered are the buffer's data size after the
// call.
using AudioPlaybackBufferCallback = std::function<void(AudioBufferHandle buffer)>;
// Playback, owner fills: writes at most `size` bytes of interleaved samples
// and returns how many it wrote; fewer than `size` means the source has run
// out.
using AudioPlaybackDataCallback = std::function<uint64_t(uint8_t* buffer, uint64_t size)>;
// The device's health changed: `error` is OK when it works again, else the
// failure.
using AudioDeviceStateCallback = std::function<void(AudioDeviceState state, const ErrInfo& error)>;
// Playback: draining has finished.
using AudioDrainedCallback = std::function<void()>;
} // namespace media
