#pragma once
// The performance-counter clock used for measuring durations, with its
// conversions.
//
// On this platform the counter is the monotonic clock in nanoseconds, so the
// frequency is 1,000,000,000 counts per second. The counter is 0 when it
// cannot be read, and every conversion then yields 0 as well.

#include <cstdint>

// The current counter value; 0 when the counter cannot be read.
uint64_t GetPerfCounter();

// Counts per second of GetPerfCounter; 0 when unknown.
uint64_t GetPerfFrequency();

// Where a measuring object reads the counter: GetPerfCounter, or in tests a
// function that returns the readings the test chooses, at the same frequency.
using PerfCounterReader = uint64_t (*)();

// Milliseconds in counter ticks. Saturates at the largest value instead of
// wrapping.
uint64_t MsToPerfTicks(uint64_t milliseconds);

// Counter ticks in whole microseconds / milliseconds (rounded down); 0 when
// the frequency is 0. Exact for the whole range of ticks (no intermediate
// product that could overflow).
uint64_t PerfTicksToMicroseconds(uint64_t ticks);
uint64_t PerfTicksToMilliseconds(uint64_t ticks);

// The counter as milliseconds of a steady clock (the same scale as the
// standard steady clock's nanoseconds divided by 1,000,000).
int64_t GetSteadyMilliseconds();

// A 16-bit value mixed from the counter, for where a device link needs an
// arbitrary starting number.
uint16_t GetPerfCounterSeed16();

namespace statdetail
{
// The conversions behind the functions above, with the counter and the
// frequency given, so that every branch can be exercised.
uint64_t MsToTicks(uint64_t milliseconds, uint64_t frequency);
// ticks * unitsPerSecond / frequency rounded down, without overflowing for
// any ticks; 0 when the frequency is 0; saturates when the result does not
// fit.
uint64_t TicksToUnits(uint64_t ticks, uint64_t unitsPerSecond, uint64_t frequency);
int64_t CounterToSteadyMilliseconds(uint64_t counter, uint64_t frequency);
uint16_t Seed16(uint64_t counter);
} // namespace statdetail
