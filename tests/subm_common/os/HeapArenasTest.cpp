// The bound on the allocator's heaps: threads started after it share at most
// that many heaps, where without it each would get one of its own. Each case
// runs in a fresh process (a heap made earlier in this one stays).

#include "os/HeapArenas.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/wait.h>

#include <algorithm>
#include <barrier>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// The heaps the allocator has made so far, from its own report.
int HeapCount()
{
    char* text = nullptr;
    std::size_t size = 0;
    FILE* out = open_memstream(&text, &size);
    if (out == nullptr)
        return -1;
    (void)malloc_info(0, out);
    std::fclose(out);
    const std::string report(text, size);
    std::free(text);
    int count = 0;
    for (std::size_t at = report.find("<heap nr="); at != std::string::npos; at = report.find("<heap nr=", at + 1))
        ++count;
    return count;
}

// Starts 32 threads that each allocate while all of them are alive, then
// exits with the number of heaps beyond the bound (or beyond those made
// before it), 0 when none.
[[noreturn]] void AllocateOnManyThreads(bool bound)
{
    const int before = HeapCount();
    if (bound && !os::BoundHeapArenas())
        std::_Exit(100);
    constexpr int kThreads = 32;
    std::barrier allAlive(kThreads);
    std::vector<std::thread> threads;
    for (int i = 0; i < kThreads; ++i)
        threads.emplace_back(
            [&allAlive]
            {
                auto block = std::make_unique<char[]>(1000);
                block[0] = 1;
                allAlive.arrive_and_wait();
            });
    for (std::thread& thread : threads)
        thread.join();
    const int after = HeapCount();
    const int allowed = std::max(before, os::kHeapArenas);
    std::_Exit(after > allowed ? std::min(after - allowed, 99) : 0);
}

TEST(HeapArenasTest, ThreadsStartedAfterTheBoundShareItsHeaps)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Bounded: no heap beyond the bound (or beyond those made before it).
    EXPECT_EXIT(AllocateOnManyThreads(true), ::testing::ExitedWithCode(0), "");
    // Unbounded, the same threads make more heaps than that (the C library
    // allows eight per core), so the case above shows the bound.
    EXPECT_EXIT(
        AllocateOnManyThreads(false), [](int status) { return WIFEXITED(status) && WEXITSTATUS(status) > 0; }, "");
}
} // namespace
