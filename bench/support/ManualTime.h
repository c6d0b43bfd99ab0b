#pragma once
// The manual round times of the view benchmarks: the seconds a step took,
// and a round whose time is one step with the frame it draws. A benchmark
// whose window could not be made skips with its error instead.

#include <benchmark/benchmark.h>

#include <chrono>

namespace benchsupport
{
inline double SecondsSince(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Runs `step`, then `frame` (which draws what the step changed), and takes
// the time of both as the round's.
template <class Step, class Frame> void TimeStepAndFrame(benchmark::State& state, Step&& step, Frame&& frame)
{
    const auto start = std::chrono::steady_clock::now();
    step();
    frame();
    state.SetIterationTime(SecondsSince(start));
}

// Whether `made` (anything whose `Error()` is a QString, empty when it is
// ready) can be measured; otherwise the benchmark skips with its error.
template <class Made> bool ReadyOrSkip(benchmark::State& state, const Made& made)
{
    if (made.Error().isEmpty())
        return true;
    state.SkipWithError(made.Error().toStdString().c_str());
    return false;
}
} // namespace benchsupport
