#pragma once
// Reference-counted guard of a process-wide singleton. Instances live in
// zero-initialised static storage (the constructor is constexpr), so they are
// usable from static initialisers of any translation unit. The mutex itself is
// created by the first reference and deleted with the last one; the singleton
// it guards lives exactly as long.
//
// Usage: AddRef, lock the returned mutex, create the singleton when absent,
// unlock; later Release, and destroy the singleton when Release reports the
// last reference.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

class LazyRecursiveMutex
{
public:
    constexpr LazyRecursiveMutex() noexcept = default;
    LazyRecursiveMutex(const LazyRecursiveMutex&) = delete;
    LazyRecursiveMutex& operator=(const LazyRecursiveMutex&) = delete;

    // Takes a reference and returns the mutex, creating it on first use. With
    // `keepExtraReference` the call that creates the mutex takes one more
    // reference, which no matching Release drops: the singleton then stays
    // until an explicit extra Release or the end of the process.
    std::mutex* AddRef(bool keepExtraReference);

    // Drops a reference. Returns true when this call dropped the last one and
    // deleted the mutex; the caller then destroys the singleton.
    //
    // `detachLast` runs (only in that case) while the mutex is being deleted,
    // before any other thread can create the next one: a holder clears its
    // singleton pointer there, so that no later AddRef can find the object
    // that is about to be destroyed. Destroy the object after Release
    // returned, not inside `detachLast` (its tear-down may need the holder).
    bool Release(const std::function<void()>& detachLast = nullptr);

private:
    enum : uint32_t
    {
        kIdle = 0,
        kCreating = 1,
        kDeleting = 2,
    };

    void AcquireCreationFlag(uint32_t state);

    std::atomic<std::mutex*> m_mutex{nullptr};
    std::atomic<int32_t> m_refCount{0};
    std::atomic<uint32_t> m_creationFlag{kIdle};
};
