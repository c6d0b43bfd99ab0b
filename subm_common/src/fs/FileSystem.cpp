#include "fs/FileSystem.h"

#include "core/LazyRecursiveMutex.h"
#include "fs/ImplFS.h"

#include <atomic>

namespace fs
{

namespace
{
// Zero-initialised, so that static holders of other units can use them before
// this unit's own initialisation has run.
constinit LazyRecursiveMutex s_holderMutex;
constinit std::atomic<implFS*> s_fileSystem{nullptr};
} // namespace

void AcquireFileSystemRef()
{
    s_holderMutex.AddRef(true);
}

void ReleaseFileSystemRef()
{
    implFS* last = nullptr;
    if (s_holderMutex.Release([&] { last = s_fileSystem.exchange(nullptr); }))
        delete last;
}

IFS* GetFileSystem()
{
    if (implFS* existing = s_fileSystem.load(std::memory_order_acquire))
        return existing;
    std::mutex* mutex = s_holderMutex.AddRef(true);
    // Dropped after the unlock, also when the creation throws; the caller's
    // own reference keeps the object.
    struct DropReference
    {
        ~DropReference() { ReleaseFileSystemRef(); }
    } dropReference;
    std::lock_guard<std::mutex> lock(*mutex);
    implFS* result = s_fileSystem.load(std::memory_order_acquire);
    if (!result)
    {
        result = new implFS();
        s_fileSystem.store(result, std::memory_order_release);
    }
    return result;
}

} // namespace fs
