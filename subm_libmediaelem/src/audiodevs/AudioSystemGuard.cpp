#include "audiodevs/AudioSystemGuard.h"

#include "core/LazyRecursiveMutex.h"
#include "audiodevs/IAudioSystem.h"

namespace media
{
namespace
{
constinit LazyRecursiveMutex s_guard;
constinit std::atomic<IAudioSystem*> s_audioSystem{nullptr};
} // namespace

const void* AcquireAudioSystemGuard(const void* holder)
{
    s_guard.AddRef(false);
    return holder;
}

void ReleaseAudioSystemGuard(const void*)
{
    IAudioSystem* last = nullptr;
    if (s_guard.Release([&] {
            last = s_audioSystem.exchange(nullptr);
        }))
        delete last;
}

std::mutex* GetAudioSystemGuardMutex()
{
    // The caller holds a reference, so the mutex exists; taking and dropping
    // one more returns it without changing the count.
    std::mutex* mutex = s_guard.AddRef(false);
    s_guard.Release();
    return mutex;
}

std::atomic<IAudioSystem*>& AudioSystemSlot()
{
    return s_audioSystem;
}
} // namespace media
