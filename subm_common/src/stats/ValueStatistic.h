#pragma once
// Accumulates sampled values: count, sum, minimum and maximum with the time
// of the maximum. Owners write one line a minute and start afresh.
//
// No lock: used by one thread at a time or under its owner's lock.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

// The reported figures of a ValueStatistic.
struct ValueSnapshot
{
    std::shared_ptr<const std::wstring> name;
    uint64_t count = 0;
    // sum * scale / count; 0 without samples.
    double avg = 0.0;
    uint64_t min = 0;
    uint64_t max = 0;
    // System time of the largest sample, 100-nanosecond units since 1970.
    int64_t maxTime = 0;
    // Decimals of the printed average.
    int32_t precision = 0;

    // "<name>: steps=<count>" and, with samples, " max=.. at hh:mm:ss
    // avg=<precision decimals> min=..".
    std::wostream& Print(std::wostream& stream) const;
    std::wstring ToString() const;
};

std::wostream& operator<<(std::wostream& stream, const ValueSnapshot& snapshot);

class ValueStatistic
{
public:
    // `scale` multiplies the reported figures; `precision` is the number of
    // decimals of the printed average.
    ValueStatistic(std::wstring_view name, double scale, int32_t precision);

    void Add(uint64_t value);
    // The next Add starts afresh.
    void ClearCount() { m_count = 0; }

    // The figures; with `reset` the count becomes 0.
    ValueSnapshot Snapshot(bool reset);

    const std::shared_ptr<const std::wstring>& GetName() const { return m_name; }
    uint64_t GetCount() const { return m_count; }

private:
    double m_scale;
    uint64_t m_sum = 0;
    std::shared_ptr<const std::wstring> m_name;
    uint64_t m_count = 0;
    uint64_t m_min = 0;
    uint64_t m_max = 0;
    int64_t m_maxTime = 0;
    int32_t m_precision;
};
