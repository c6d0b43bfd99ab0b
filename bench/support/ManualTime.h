#pragma once
// The manual round times of the view benchmarks: the seconds a step took,
// and a round whose time is one step with the frame it draws. A benchmark
// whose window could not be made skips with its error instead.

#include <benchmark/benchmark.h>

#include <QtCore/QVariant>

#include <algorithm>
#include <chrono>
#include <string_view>
#include <vector>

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

// TimeScrollToEnd over a flickable view (a QQuickItem with contentY and
// contentHeight), a page being its height less 40.
template <class Flick, class Frame> void TimeContentScrollToEnd(benchmark::State& state, Flick& flick, Frame&& frame)
{
    const double height = flick.property("height").toDouble();
    const auto call = [&](const char* name, const QVariant& argument) -> QVariant {
        const double y = flick.property("contentY").toDouble();
        const double end = std::max(0.0, flick.property("contentHeight").toDouble() - height);
        if (std::string_view(name) == "toTop")
            flick.setProperty("contentY", 0.0);
        else if (std::string_view(name) == "scrollBy")
            flick.setProperty("contentY", std::min(y + argument.toDouble(), end));
        return y >= end - 1;
    };
    TimeScrollToEnd(state, call, frame, static_cast<int>(height) - 40);
}

// Rounds of two openings in turn, the first of each pair alternating: the
// machine's speed drifts over seconds to minutes, so two separate runs
// compare two moments, a pair one. `open(bench)` makes and draws `measured`
// or `reference` (anything with `Error()` and `Drop()`), which is then
// checked and dropped. Each round's time is the measured opening's;
// "ratio" is the median of the rounds' ratios of the two.
template <class Bench, class Open>
void TimeOpeningPairs(benchmark::State& state, Bench& measured, Bench& reference, Open&& open)
{
    std::vector<double> ratios;
    bool measuredFirst = true;
    for (auto _ : state)
    {
        double seconds[2] = {0, 0};
        for (int turn = 0; turn < 2; ++turn)
        {
            const bool isMeasured = (turn == 0) == measuredFirst;
            Bench& bench = isMeasured ? measured : reference;
            const auto start = std::chrono::steady_clock::now();
            open(bench);
            seconds[isMeasured ? 0 : 1] = SecondsSince(start);
            if (!ReadyOrSkip(state, bench))
                return;
            bench.Drop();
        }
        measuredFirst = !measuredFirst;
        state.SetIterationTime(seconds[0]);
        ratios.push_back(seconds[0] / seconds[1]);
    }
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
}
} // namespace benchsupport
