/*
 * Supplies the metric base's destructor and the clock for snapshots.
 */
#include "metrics/Metric.h"

#include "core/TimeUtils.h"

namespace metrics
{
Metric::~Metric() = default;

std::int64_t Metric::NowMicroseconds()
{
    return GetTimeTicks() / 10;
}
} // namespace metrics
