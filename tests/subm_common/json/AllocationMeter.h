#pragma once
// Measures the heap a piece of code takes: the bytes the allocator hands out
// through operator new on this thread while a meter is alive (as the heap
// counts them, malloc_usable_size), and their peak above where the meter
// started. A program counts only when one of its units includes
// AllocationHooks.h; under a sanitizer, which brings its own allocator,
// nothing is counted and Counting() is false.

#include <cstddef>
#include <cstdint>

namespace jsontest
{
class AllocationMeter
{
public:
    AllocationMeter() : m_outer(Active()) { Active() = this; }
    ~AllocationMeter() { Active() = m_outer; }
    AllocationMeter(const AllocationMeter&) = delete;
    AllocationMeter& operator=(const AllocationMeter&) = delete;

    // Bytes held at the highest point since the meter started (memory that
    // was allocated before and freed meanwhile counts negative).
    std::int64_t Peak() const { return m_peak; }
    // Bytes held now, above the start.
    std::int64_t Current() const { return m_current; }

    // Whether this program counts allocations at all.
    static bool Counting()
    {
        static void* volatile s_block = nullptr; // keeps the pair from being optimised away
        AllocationMeter probe;
        s_block = ::operator new(64);
        ::operator delete(s_block);
        return probe.m_peak > 0;
    }

    // Called by the hooks.
    static AllocationMeter*& Active()
    {
        static thread_local AllocationMeter* active = nullptr;
        return active;
    }
    void Add(std::int64_t bytes)
    {
        for (AllocationMeter* m = this; m != nullptr; m = m->m_outer)
        {
            m->m_current += bytes;
            if (m->m_current > m->m_peak)
                m->m_peak = m->m_current;
        }
    }

private:
    AllocationMeter* m_outer;
    std::int64_t m_current = 0;
    std::int64_t m_peak = 0;
};
} // namespace jsontest
