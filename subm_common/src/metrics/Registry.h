#pragma once
// The registry of metric families. The brain owns one for the whole run;
// components register their families in it and keep the references, and
// any thread may collect. Nothing is ever removed, so references returned by
// Add stay valid until the registry is destroyed.
//
// Lock order: the registry's mutex before a family's.

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "metrics/Collectable.h"
#include "metrics/CustomFamily.h"

namespace metrics
{
class Registry : public Collectable
{
public:
    Registry();
    ~Registry() override;
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // The family of metric class T with this name and these constant labels:
    // the first one registered with equal constant labels, or a new one.
    // Throws std::invalid_argument "Family name already exists with different
    // type" when the name is registered for another kind, and the texts of
    // the Family constructor; the registry is unchanged then.
    template <class T>
    CustomFamily<T>& Add(const std::string& name, const std::string& help, const Labels& constantLabels);

    // Snapshots of all families with metrics, in registration order.
    std::vector<MetricFamily> Collect() const override;
    // The same for the families whose constant labels contain the filter.
    std::vector<MetricFamily> Collect(const Labels& filter) const override;

private:
    std::vector<MetricFamily> CollectMatching(const Labels* filter) const;

    mutable std::mutex m_mutex;
    std::vector<std::unique_ptr<Family>> m_families;
};

template <class T>
CustomFamily<T>& Registry::Add(const std::string& name, const std::string& help, const Labels& constantLabels)
{
    std::lock_guard lock(m_mutex);
    for (const std::unique_ptr<Family>& family : m_families)
    {
        if (family->GetName() != name)
            continue;
        auto* typed = dynamic_cast<CustomFamily<T>*>(family.get());
        if (family->GetType() != ToInt(T::kType) || typed == nullptr)
            throw std::invalid_argument("Family name already exists with different type");
        if (family->GetConstantLabels() == constantLabels)
            return *typed;
    }
    auto created = std::make_unique<CustomFamily<T>>(name, help, constantLabels);
    CustomFamily<T>& result = *created;
    m_families.push_back(std::move(created));
    return result;
}
} // namespace metrics
