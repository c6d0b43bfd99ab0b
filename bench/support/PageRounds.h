#pragma once
// The rounds of a page benchmark over a made-and-dropped view: its opening
// until the first frames are drawn, its still frames, a scroll through its
// list page by page, and the page against its plain reference in turn. A
// `Bench` here has `Make()` (the view made), `Frame()` (one frame drawn),
// `Relaid()` (the layout the view put off drawn too), `Drop()` and
// `Error()` (a QString, empty while the view can be measured).

#include "ManualTime.h"

#include <benchmark/benchmark.h>

#include <QtQuick/QQuickItem>

#include <algorithm>
#include <chrono>
#include <vector>

namespace benchsupport
{
// The pages from the top to the end of `flick` (a page: its height less 40),
// each drawn by `frame`; the number of pages.
template <class Frame> int ContentScrollToEnd(QQuickItem& flick, Frame&& frame)
{
    const double page = flick.height() - 40;
    int pages = 0;
    while (pages < 100000)
    {
        const double y = flick.property("contentY").toDouble();
        const double end = std::max(0.0, flick.property("contentHeight").toDouble() - flick.height());
        if (y >= end - 1)
            break;
        flick.setProperty("contentY", std::min(y + page, end));
        frame();
        ++pages;
    }
    return pages;
}

// The mean of `frames` frames with nothing changed, in ms.
template <class Bench> double StillFrameMs(Bench& bench, int frames)
{
    const auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < frames; ++frame)
        bench.Frame();
    return 1000 * SecondsSince(start) / frames;
}

// Rounds of `bench` made until its first frame and the layout it put off to
// the end of that turn are drawn, then dropped; the "first_frame_ms" counter
// is the first frame's share. False when the view could not be measured
// (the benchmark skips). `bench` is left made and relaid for the counters
// the caller adds.
template <class Bench> bool TimeOpenings(benchmark::State& state, Bench& bench)
{
    if (!ReadyOrSkip(state, bench))
        return false;
    bench.Drop();
    double firstFrames = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        bench.Make();
        bench.Frame();
        firstFrames += SecondsSince(start);
        bench.Frame();
        state.SetIterationTime(SecondsSince(start));
        if (!ReadyOrSkip(state, bench))
            return false;
        bench.Drop();
    }
    state.counters["first_frame_ms"] = 1000 * firstFrames / static_cast<double>(state.iterations());
    bench.Make();
    bench.Relaid();
    return true;
}

// The page and its plain reference in turn each round, the first of each
// pair alternating (the machine's speed drifts, so a pair compares one
// moment): each opened, then scrolled to the end by `scroll(bench)` (which
// returns its pages), then dropped. The round's time is the page's opening
// and scrolling; the counters give both sides' means and the medians of the
// rounds' ratios.
template <class Bench, class Scroll>
void TimeOpenAndScrollPairs(benchmark::State& state, Bench& page, Bench& plain, Scroll&& scroll)
{
    if (!ReadyOrSkip(state, page) || !ReadyOrSkip(state, plain))
        return;
    page.Drop();
    plain.Drop();
    double sums[2][2] = {{0, 0}, {0, 0}};
    std::vector<double> openRatios;
    std::vector<double> scrollRatios;
    int pages[2] = {0, 0};
    bool pageFirst = true;
    for (auto _ : state)
    {
        double open[2] = {0, 0};
        double scrolled[2] = {0, 0};
        for (int turn = 0; turn < 2; ++turn)
        {
            const int side = (turn == 0) == pageFirst ? 0 : 1;
            Bench& bench = side == 0 ? page : plain;
            const auto start = std::chrono::steady_clock::now();
            bench.Make();
            bench.Relaid();
            open[side] = SecondsSince(start);
            if (!ReadyOrSkip(state, bench))
                return;
            const auto scrolling = std::chrono::steady_clock::now();
            pages[side] = scroll(bench);
            scrolled[side] = SecondsSince(scrolling);
            bench.Drop();
        }
        pageFirst = !pageFirst;
        state.SetIterationTime(open[0] + scrolled[0]);
        for (int side = 0; side < 2; ++side)
        {
            sums[side][0] += open[side];
            sums[side][1] += scrolled[side];
        }
        openRatios.push_back(open[0] / open[1]);
        scrollRatios.push_back(scrolled[0] / scrolled[1]);
    }
    const auto median = [](std::vector<double>& values) {
        std::sort(values.begin(), values.end());
        return values.empty() ? 0.0 : values[values.size() / 2];
    };
    const double rounds = static_cast<double>(state.iterations());
    state.counters["page_open_ms"] = 1000 * sums[0][0] / rounds;
    state.counters["plain_open_ms"] = 1000 * sums[1][0] / rounds;
    state.counters["open_ratio"] = median(openRatios);
    state.counters["page_scroll_ms"] = 1000 * sums[0][1] / rounds;
    state.counters["plain_scroll_ms"] = 1000 * sums[1][1] / rounds;
    state.counters["scroll_ratio"] = median(scrollRatios);
    state.counters["pages"] = pages[0];
    state.counters["plain_pages"] = pages[1];
}
} // namespace benchsupport
