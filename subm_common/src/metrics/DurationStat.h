#pragma once
// A metric measuring intervals between time points given by its owner
// (microseconds of the monotonic counter in the media graph; the statistic
// itself is unit-free): count, shortest, longest and mean interval, the
// moment of the longest and the busy ratio over the observed span. A time
// point of 0 means "no mark".
//
// The usual pairing is Start at the beginning of a piece of work and Measure
// at its end; with Measure alone each interval is the gap since the previous
// call.
//
// Every operation takes the statistic's mutex, so a collection on another
// thread may overlap the owner's updates and still sees a whole record.

#include <cstdint>
#include <mutex>

#include "metrics/DurationStatData.h"
#include "metrics/Metric.h"
#include "stats/DurationAccumulator.h"

namespace metrics
{
template <class T> class DurationStat;

template <> class DurationStat<long long> : public Metric
{
public:
    static constexpr MetricType kType = MetricType::DurationStat;

    DurationStat();

    // Sets the mark without measuring (and starts the span when none is
    // open).
    void Start(long long t);
    // Measures from the mark to `t`, which becomes the new mark. Without a
    // mark nothing is counted.
    void Measure(long long t);
    // Measures from `s` to `e`; with s == 0 nothing is counted.
    void MeasureInterval(long long s, long long e);

    // The result record; with `reset` the statistic restarts, keeping the
    // mark, so the next Measure counts from the previous mark. Without
    // intervals: steps 0, min -1, everything else 0, and nothing is reset.
    DurationStatData<long long> GetData(bool reset);

    // A duration-statistic snapshot, or a counter 0 with timestamp 0 when
    // nothing was measured since the last reset. Never resets.
    ClientMetric Collect() const override;
    // Restarts as GetData(true) does.
    void Reset() override;

private:
    DurationStatData<long long> ResultLocked() const;

    cmn::DurationAccumulator m_intervals;
    mutable std::mutex m_mutex;
};
} // namespace metrics
