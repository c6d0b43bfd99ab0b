#pragma once
// The operations every audio device shares. An owner creates the device
// through the audio system, sets its callbacks, then calls Init and Start;
// later Stop and Deinit, and destroys it through this interface. Audio moves
// through the callbacks only; all other operations come from the owner's
// thread.
//
// States: Created --Init--> Initialized --Start--> Started (and Recovery or
// Draining where a device uses them) --Stop--> Initialized --Deinit-->
// Created. A deinitialised device may be initialised again; callbacks
// survive Stop and Deinit.
//
// GetState, IsStarted and the sample position may be read from any thread
// while the device's thread changes them, so implementations keep them in
// atomics (or answer under the lock their audio runs under).

#include <cstdint>

#include "core/ErrInfo.h"
#include "formats/AudioDeviceNames.h"

namespace media
{
class AudioDeviceInitSettings;

class IAudioDevice
{
public:
    // Releases everything the device holds (stopping it first).
    virtual ~IAudioDevice() = default;

    // Opens the device for the settings; only in Created. Success leaves it
    // Initialized; a refusal or failure leaves the state as it was.
    virtual ErrInfo Init(const AudioDeviceInitSettings& settings) = 0;
    // Stops a started device, then closes an initialised one (Created);
    // nothing in other states. Reports nothing.
    virtual void Deinit() = 0;
    // Only in Initialized and with a buffer or data callback set; success
    // leaves it Started.
    virtual ErrInfo Start() = 0;
    // When started (see IsStarted): stops the audio, back to Initialized;
    // otherwise nothing.
    virtual void Stop() = 0;
    // True while audio flows: Started, and Recovery or Draining for the
    // devices that use them.
    virtual bool IsStarted() const = 0;
    virtual AudioDeviceState GetState() const = 0;
    // Frames per period the device actually uses (owners compare it with the
    // period they asked for).
    virtual uint32_t GetPeriodSizeSamples() const = 0;
    // The rate in hertz the device runs at.
    virtual uint32_t GetSampleRate() const = 0;
};
} // namespace media
