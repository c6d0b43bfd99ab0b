#pragma once
// Keeps the process's usage counters and writes them periodically to the
// debug log. Handed out by the environment.
//
// A counted class keeps a static counter and a static index (initially 0)
// itself; the manager only points at the counter. Per instance the class
// calls RegisterCounter while its index is still 0, then IncrementCounter on
// creation and DecrementCounter on destruction, with its index.
//
// Index values: 0 not registered yet; kUsageCounterOff counting switched off
// for this name (every operation with it does nothing); any other value n the
// manager's entry n - 1.

#include <cstdint>
#include <memory>

namespace cmn
{
constexpr uint64_t kUsageCounterOff = UINT64_MAX;

class IUsageCounterManager
{
public:
    virtual ~IUsageCounterManager() {}
    // `name` is UTF-8. Writes the counter's index to `*index`; a new counter
    // is set to 0. A name registered before keeps its first counter, so the
    // counts of every caller of that name go there.
    virtual void RegisterCounter(const char* name, int32_t* counter, uint64_t* index) = 0;
    virtual void IncrementCounter(uint64_t index) = 0;
    virtual void DecrementCounter(uint64_t index) = 0;
};

// A manager with no counters whose statistics thread is already running.
std::shared_ptr<IUsageCounterManager> CreateUsageCounterManager();
} // namespace cmn
