#pragma once
// A family of metrics of the class T (Counter<long long>, Gauge<long long>,
// DurationStat<long long>, ValueStat<double>, Info<std::string>).

#include <memory>
#include <string>
#include <utility>

#include "metrics/Family.h"

namespace metrics
{
template <class T> class CustomFamily : public Family
{
public:
    CustomFamily(std::string name, std::string help, Labels constantLabels)
        : Family(ToInt(T::kType), std::move(name), std::move(help), std::move(constantLabels))
    {
    }

    // The metric carrying `labels`: a new one, or the existing one after a
    // reset (a component that registers again starts from zero). The
    // reference stays valid as long as the family.
    T& Add(const Labels& labels) { return static_cast<T&>(AddMetric(labels)); }

private:
    std::unique_ptr<Metric> CreateMetric() const override { return std::make_unique<T>(); }
};
} // namespace metrics
