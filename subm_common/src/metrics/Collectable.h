#pragma once
// Everything whose metrics can be collected into family snapshots.

#include <vector>

#include "metrics/Labels.h"
#include "metrics/MetricFamily.h"

namespace metrics
{
class Collectable
{
public:
    virtual ~Collectable() = default;
    // The snapshots of the families whose constant labels contain every
    // entry of `filter`.
    virtual std::vector<MetricFamily> Collect(const Labels& filter) const = 0;
    virtual std::vector<MetricFamily> Collect() const = 0;
};
} // namespace metrics
