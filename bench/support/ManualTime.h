#pragma once
// The manual round times of the view benchmarks: the seconds a step took,
// and a round whose time is one step with the frame it draws. A benchmark
// whose window could not be made skips with its error instead.

#include <benchmark/benchmark.h>

#include <QtCore/QVariant>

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
// The rounds of a scroll from the top to the end, page by page, each page
// drawn: `call(name, argument)` reaches the view's "toTop", "atEnd" and
// "scrollBy" (a QVariant argument, empty where none), `frame` draws and
// `page` is the distance of one page. Each round's time is the scrolling
// alone; the pages of the last round go into the "pages" counter.
template <class Call, class Frame> void TimeScrollToEnd(benchmark::State& state, Call&& call, Frame&& frame, int page)
{
    int pages = 0;
    for (auto _ : state)
    {
        call("toTop", {});
        frame();
        const auto start = std::chrono::steady_clock::now();
        pages = 0;
        while (!call("atEnd", {}).toBool() && pages < 100000)
        {
            call("scrollBy", page);
            frame();
            ++pages;
        }
        state.SetIterationTime(SecondsSince(start));
    }
    state.counters["pages"] = pages;
}
} // namespace benchsupport
