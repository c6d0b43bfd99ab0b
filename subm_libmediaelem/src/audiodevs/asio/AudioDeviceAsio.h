#pragma once
// The process-wide owner of the one loaded ASIO driver. The ASIO capture and
// playback devices name the driver and their channels and register a
// capture sink or a playback source; once per period, in the driver's buffer
// switch, the object converts between the driver's per-channel buffers (in
// their native sample types) and interleaved 32-bit float blocks of the
// shared format, resampling each channel on its own when the format's rate
// differs from the driver's.
//
// Init, Deinit, Start and Stop are called by the devices from their owners'
// threads, one at a time. The buffer switch runs on the driver's thread
// under the object's mutex, which also guards the callback tables and the
// channel ranges: sources and sinks run with it held and must not register
// or remove callbacks.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "audiodevs/AudioChannelRange.h"

namespace media
{
class AudioFormat;

// Writes at most `size` bytes of interleaved float samples; returns how many.
using AsioPlaybackSource = std::function<uint64_t(uint8_t* data, uint64_t size)>;
using AsioCaptureSink = std::function<void(uint8_t* data, uint64_t size)>;

class IAudioDeviceAsio
{
public:
    virtual ~IAudioDeviceAsio() = default;

    // Loads, initialises and starts the driver, or counts one more user of
    // the driver already initialised under that name. A failure leaves
    // nothing loaded.
    virtual bool Init(const std::wstring& driverName, const AudioFormat& format, uint32_t periodSamples) = 0;
    // One user less; the last one tears the driver down.
    virtual void Deinit() = 0;
    // One more starter; the first switches the data path on.
    virtual bool Start() = 0;
    // One starter less; the last switches the data path off.
    virtual void Stop() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsStarted() const = 0;
    // With id -1 adds under a new key and returns it; otherwise replaces the
    // entry under `id` and returns it, or -1 when there is none.
    virtual int AddPlaybackSource(AsioPlaybackSource source, int id) = 0;
    virtual int AddCaptureSink(AsioCaptureSink sink, int id) = 0;
    virtual void RemovePlaybackSource(int id) = 0;
    virtual void RemoveCaptureSink(int id) = 0;
    // The ASIO channels of each direction; empty selects all.
    virtual void SetCaptureChannels(const std::vector<AudioChannelRange>& ranges) = 0;
    virtual void SetPlaybackChannels(const std::vector<AudioChannelRange>& ranges) = 0;
    // The ASIO buffer size in samples.
    virtual uint32_t GetBufferSize() const = 0;
    // The driver's rate, truncated.
    virtual int64_t GetSampleRate() const = 0;
};

// The process-wide object, created on first use; valid while the caller
// holds a guard reference.
IAudioDeviceAsio* GetAudioDeviceAsio();
void AcquireAudioDeviceAsioGuard();
// The last reference destroys the object.
void ReleaseAudioDeviceAsioGuard();

class AudioDeviceAsioGuardRef
{
public:
    AudioDeviceAsioGuardRef() { AcquireAudioDeviceAsioGuard(); }
    ~AudioDeviceAsioGuardRef() { ReleaseAudioDeviceAsioGuard(); }
    AudioDeviceAsioGuardRef(const AudioDeviceAsioGuardRef&) = delete;
    AudioDeviceAsioGuardRef& operator=(const AudioDeviceAsioGuardRef&) = delete;
};

// The callbacks handed to the driver.
void AsioBufferSwitch(long index, int32_t directProcess);
void AsioSampleRateDidChange(double rate);
long AsioMessage(long selector, long value, void* message, double* options);
struct AsioTime;
AsioTime* AsioBufferSwitchTimeInfo(AsioTime* time, long index, int32_t directProcess);

// The registered drivers as the audio system lists them, in registration
// order; both directions list the same names.
struct AudioDeviceRef;
void EnumerateAsioCaptureDevices(std::vector<AudioDeviceRef>& list);
void EnumerateAsioPlaybackDevices(std::vector<AudioDeviceRef>& list);
} // namespace media
