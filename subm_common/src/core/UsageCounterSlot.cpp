/*
 * Counts instances through a manager, registering the counter on first use. Increment and
 * Decrement both obtain the index from Index and do nothing without a manager; an index of 0 means
 * not registered yet.
 */
#include "core/UsageCounterSlot.h"

#include "core/Environment.h"
#include "core/IEnvironment.h"

namespace cmn
{
uint64_t UsageCounterSlot::Index(IUsageCounterManager& manager)
{
    uint64_t index = m_index.load(std::memory_order_acquire);
    if (index != 0)
        return index;
    std::lock_guard<std::mutex> lock(m_registerMutex);
    // Read again under the lock: another thread may have registered the counter since the first
    // look, and a second registration must not follow.
    index = m_index.load(std::memory_order_relaxed);
    if (index == 0)
    {
        manager.RegisterCounter(m_name, &m_counter, &index);
        m_index.store(index, std::memory_order_release);
    }
    return index;
}

void UsageCounterSlot::Increment(IUsageCounterManager* manager)
{
    if (manager != nullptr)
        manager->IncrementCounter(Index(*manager));
}

void UsageCounterSlot::Decrement(IUsageCounterManager* manager)
{
    if (manager != nullptr)
        manager->DecrementCounter(Index(*manager));
}

int32_t UsageCounterSlot::LiveCount() const
{
    // The manager changes the counter atomically; read it whole.
    return std::atomic_ref<int32_t>(const_cast<int32_t&>(m_counter)).load();
}

std::shared_ptr<IUsageCounterManager> GetProcessUsageCounters()
{
    EnvironmentRef environmentRef;
    return GetEnvironment()->GetUsageCounterManager();
}
} // namespace cmn
