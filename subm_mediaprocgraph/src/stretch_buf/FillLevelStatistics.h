#pragma once
// The fill-level history behind the stretch buffer's slow correction: a
// window of the latest deviations from the target (one per call, at most one
// second of audio's worth and never more than 10000), and a median over the
// window's means, one mean per second of audio.
//
// Storage is sized once by Init; Add allocates nothing. No lock: the buffer
// calls it under its own mutex.

#include <cstdint>
#include <vector>

#include "stretch_buf/MedianFilter.h"

namespace media
{
class FillLevelStatistics
{
public:
    static constexpr std::uint64_t kWindowEntries = 10000;
    static constexpr std::size_t kMedianWindow = 10;

    // `rate` in Hz: the window covers that many calls (10000 for a rate of
    // 0) and a mean goes to the median filter after every `rate` frames.
    void Init(std::uint32_t rate);
    // Empties the window and counters and refills the median with 0.
    void Reset();
    void Add(std::int64_t deviation, std::uint64_t frames);

    // Frames added since Init or Reset.
    std::uint64_t GetTotal() const { return m_total; }
    // The window's mean deviation; 0 with an empty window.
    double GetMean() const;
    // The median of the last means.
    double GetMedian() const { return m_median.GetMedian(); }
    std::uint64_t GetEntries() const { return m_entries; }

private:
    struct Entry
    {
        std::int64_t deviation = 0;
        std::uint64_t count = 0;
    };

    std::vector<Entry> m_window;
    std::uint64_t m_head = 0;
    std::uint64_t m_entries = 0;
    std::int64_t m_sum = 0;
    std::uint64_t m_countTotal = 0;
    std::uint64_t m_windowLimit = kWindowEntries;
    std::uint64_t m_period = 0;
    std::uint64_t m_accumulated = 0;
    std::uint64_t m_total = 0;
    MedianFilter m_median;
};
} // namespace media
