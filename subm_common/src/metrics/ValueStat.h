#pragma once
// A metric summarising arbitrary values (buffer fill, input/output ratio):
// count, mean, smallest and largest value and the moment of the largest.
//
// Every operation takes the statistic's mutex, so a collection on another
// thread may overlap the owner's updates and still sees a whole record.

#include <cstdint>
#include <mutex>

#include "metrics/Metric.h"
#include "metrics/ValueStatData.h"

namespace metrics
{
template <class T> class ValueStat;

template <> class ValueStat<double> : public Metric
{
public:
    static constexpr MetricType kType = MetricType::ValueStat;

    ValueStat();

    // A NaN changes neither min nor max but makes the mean NaN.
    void Add(double x);
    // Digits after the decimal point in the text form of the results.
    void SetPrecision(std::int32_t precision);

    // The result record; with `reset` the statistic restarts. Without values
    // every field is 0.
    ValueStatData<double> GetData(bool reset);

    // A value-statistic snapshot, or a counter 0 with timestamp 0 when
    // nothing was added since the last reset. Never resets.
    ClientMetric Collect() const override;
    void Reset() override;

private:
    ValueStatData<double> ResultLocked() const;
    void ResetLocked();

    double m_sum = 0.0;
    ValueStatData<double> m_data;
    mutable std::mutex m_mutex;
};
} // namespace metrics
