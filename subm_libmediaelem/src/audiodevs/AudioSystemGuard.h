#pragma once
// Reference-counted guard of the process-wide audio system. Every unit that
// uses the audio devices holds a reference through a static holder; the last
// reference destroys the audio system, if one was created.

#include <atomic>
#include <mutex>

namespace media
{
class IAudioSystem;

// Takes one reference on the guard mutex (created by the first reference).
// Returns `holder` unchanged.
const void* AcquireAudioSystemGuard(const void* holder);

// Drops one reference; the last one deletes the mutex and destroys the audio
// system. `holder` is not used.
void ReleaseAudioSystemGuard(const void* holder);

// The guard's mutex (valid while the caller holds a reference) and the
// singleton slot it guards, for the audio system's accessor.
std::mutex* GetAudioSystemGuardMutex();
// Published with release order once constructed, so that GetInstance can
// read it without the mutex.
std::atomic<IAudioSystem*>& AudioSystemSlot();

class AudioSystemGuardRef
{
public:
    AudioSystemGuardRef() { AcquireAudioSystemGuard(this); }
    ~AudioSystemGuardRef() { ReleaseAudioSystemGuard(this); }
    AudioSystemGuardRef(const AudioSystemGuardRef&) = delete;
    AudioSystemGuardRef& operator=(const AudioSystemGuardRef&) = delete;
};
} // namespace media
