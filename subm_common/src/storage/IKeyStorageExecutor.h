#pragma once
// What the key storage proxy needs from the brain: running a function on the
// brain's event thread while the caller waits.

#include <functional>

namespace Storage
{
class IKeyStorageExecutor
{
public:
    virtual ~IKeyStorageExecutor() = default;

    // Runs `func` on the event thread and waits for it; runs it directly when
    // called on that thread or when the thread does not run. The exception of
    // `func` reaches the caller. When the wait gives up, the call returns
    // without `func` having run (it may still run later, so `func` must own
    // what it uses).
    virtual void DoVoidFuncSync(const std::function<void()>& func) = 0;
};
} // namespace Storage
