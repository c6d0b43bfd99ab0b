#include "core/Environment.h"

#include "core/LazyRecursiveMutex.h"

#include <atomic>
#include <mutex>
#include <system_error>

namespace
{
constinit LazyRecursiveMutex g_environmentMutex;
constinit std::atomic<IEnvironment*> g_environment{nullptr};

// Takes a holder reference for the span of one access function; the caller's
// own reference (or the extra one) keeps the environment after it.
class HolderRef
{
public:
    HolderRef() : m_mutex(g_environmentMutex.AddRef(true)) {}
    ~HolderRef() { g_environmentMutex.Release(); }
    HolderRef(const HolderRef&) = delete;
    HolderRef& operator=(const HolderRef&) = delete;

    std::mutex& Mutex() const { return *m_mutex; }

private:
    std::mutex* m_mutex;
};

// Set while this thread constructs the environment. The services created
// then (the debug log reading its settings, for one) may drop error values,
// which ask for the environment to report themselves; the guard's mutex is
// not recursive, so such a nested request fails with the standard
// resource-deadlock error (the error value then reports nothing) instead of
// locking the thread forever.
thread_local bool t_creatingEnvironment = false;

// Returns the environment and whether this call created it.
IEnvironment* GetOrCreate(const wchar_t* baseFolder, bool& created)
{
    if (t_creatingEnvironment)
        throw std::system_error(std::make_error_code(std::errc::resource_deadlock_would_occur),
                                "the environment is being created on this thread");
    HolderRef ref;
    std::lock_guard<std::mutex> lock(ref.Mutex());
    IEnvironment* environment = g_environment.load();
    created = environment == nullptr;
    if (created)
    {
        t_creatingEnvironment = true;
        struct ClearFlag
        {
            ~ClearFlag() { t_creatingEnvironment = false; }
        } clearFlag;
        environment = CreateEnvironment(baseFolder);
        g_environment.store(environment);
    }
    return environment;
}
} // namespace

void AcquireEnvironmentRef()
{
    g_environmentMutex.AddRef(true);
}

void ReleaseEnvironmentRef()
{
    IEnvironment* detached = nullptr;
    // The pointer is cleared before anyone can create the next guard, so a
    // concurrent GetEnvironment builds a fresh environment instead of finding
    // this one; the tear-down itself runs outside the guard because it may
    // log (and so take references) itself.
    if (g_environmentMutex.Release([&detached] { detached = g_environment.exchange(nullptr); }))
        delete detached;
}

IEnvironment* GetEnvironment()
{
    bool created = false;
    return GetOrCreate(nullptr, created);
}

bool InitEnvironment(const wchar_t* baseFolder)
{
    bool created = false;
    GetOrCreate(baseFolder, created);
    return created;
}

void ReleaseEnvironment()
{
    ReleaseEnvironmentRef();
}

std::shared_ptr<IDebugLog> GetProcessDebugLog()
{
    EnvironmentRef environmentRef;
    return GetEnvironment()->GetDebugLog();
}
