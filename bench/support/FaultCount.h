#pragma once
// Page faults per iteration of a benchmark's loop. A program that builds and
// frees large documents over and over takes fresh pages from the system
// whenever the allocator has handed the freed memory back (glibc returns
// the top of its heap beyond a threshold that moves with the sizes it has
// seen), and every such page costs a fault: on a virtual machine that can
// outweigh the work being measured. The count shows how much of a figure
// is that, and that it depends on the heap's state as much as on the code.
// The code's own work is measured with the heap kept in the process:
//   GLIBC_TUNABLES=glibc.malloc.mmap_threshold=268435456:glibc.malloc.trim_threshold=4294967296

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace benchsupport
{
inline long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Reports the faults per iteration as the counter "faults" when it goes out
// of scope; declared after the benchmark's own data, so that their release
// is not counted.
class FaultCount
{
public:
    explicit FaultCount(benchmark::State& state) : m_state(state), m_start(MinorFaults()) {}
    ~FaultCount()
    {
        m_state.counters["faults"] =
            benchmark::Counter(static_cast<double>(MinorFaults() - m_start), benchmark::Counter::kAvgIterations);
    }
    FaultCount(const FaultCount&) = delete;
    FaultCount& operator=(const FaultCount&) = delete;

private:
    benchmark::State& m_state;
    long m_start;
};
} // namespace benchsupport
