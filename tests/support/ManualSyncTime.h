#pragma once
// Clocks that tests drive by hand: a time source that moves only when the
// test says so, and putting a clock on it in the owner-driven mode, so that
// every DoSync ticks exactly the periods that are due.

#include "net/ISyncManager.h"
#include "net/ISyncTimeSource.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>

namespace testsupport
{
// Microseconds that only move when the test says so.
class ManualTime : public Network::ISyncTimeSource
{
public:
    uint64_t GetCounter() override { return m_counter; }
    uint32_t GetFrequency() override { return 1000000; }
    void AdvanceMs(uint64_t ms) { m_counter += ms * 1000; }

private:
    std::atomic<uint64_t> m_counter{1};
};

// Puts `clock` on `time`, ticked by DoSync, at `period` units of `rate` per
// tick. Call before the clock starts.
inline void DriveClock(Network::ISyncManager& clock, uint32_t rate, uint32_t period, std::shared_ptr<ManualTime> time)
{
    ASSERT_TRUE(clock.SetSyncType(1).IsOk());
    Network::SyncParams params;
    params.Rate = rate;
    params.Step = period;
    params.SyncType = 1;
    params.TimeSource = std::move(time);
    ASSERT_TRUE(clock.Init(params).IsOk());
}
} // namespace testsupport
