#pragma once
// The usage counter of one counted class: its live-instance counter and its
// index in the manager, registered by the first instance. Defined once per
// class as a constant-initialised static, so instances made during other
// units' static initialisation count correctly:
//
//   constinit cmn::UsageCounterSlot s_counter("AudioBuffer");
//   AudioBuffer::AudioBuffer() : m_usageCounters(cmn::GetProcessUsageCounters())
//   { s_counter.Increment(m_usageCounters.get()); }
//   AudioBuffer::~AudioBuffer() { s_counter.Decrement(m_usageCounters.get()); }
//
// An instance counts itself in and out through the manager it took at
// creation (none: it is not counted).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "core/IUsageCounterManager.h"

namespace cmn
{
class UsageCounterSlot
{
public:
    // `name` (UTF-8) must outlive the slot; a string literal does.
    constexpr explicit UsageCounterSlot(const char* name) noexcept : m_name(name) {}
    UsageCounterSlot(const UsageCounterSlot&) = delete;
    UsageCounterSlot& operator=(const UsageCounterSlot&) = delete;

    // Counts one instance in; registers the counter with the first one.
    void Increment(IUsageCounterManager* manager);
    // Counts one instance out.
    void Decrement(IUsageCounterManager* manager);
    // The live instances as the manager counts them.
    int32_t LiveCount() const;

private:
    uint64_t Index(IUsageCounterManager& manager);

    const char* m_name;
    int32_t m_counter = 0; // changed by the manager atomically
    std::atomic<uint64_t> m_index{0};
    std::mutex m_registerMutex;
};

// The process environment's usage-counter manager; empty when it has none.
std::shared_ptr<IUsageCounterManager> GetProcessUsageCounters();
} // namespace cmn
