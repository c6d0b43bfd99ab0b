#pragma once
// The median of the last W values pushed. Init and Reset fill the whole
// window with one value, so the window is always full once initialised; a
// filter that was never initialised ignores its input and reports 0.
// Non-finite values are ignored (a NaN or infinite fill value reads as 0).
//
// The values are kept both in arrival order (a ring) and sorted, each of W
// entries sized once, so Push allocates nothing and costs O(W).
// No lock: the owner serialises the calls.

#include <cstddef>
#include <vector>

namespace media
{
class MedianFilter
{
public:
    void Init(std::size_t window, double value);
    void Reset(double value);
    void Push(double value);
    // The middle value, or the mean of the two middle values for an even
    // count; 0 without values.
    double GetMedian() const;
    std::size_t GetCount() const { return m_count; }
    std::size_t GetWindow() const { return m_ring.size(); }
    // The mean of the values in the window; 0 without values.
    double GetMean() const { return m_count == 0 ? 0.0 : m_sum / static_cast<double>(m_count); }

private:
    std::vector<double> m_ring;
    std::vector<double> m_sorted; // the first m_count entries, ascending
    std::size_t m_head = 0;
    std::size_t m_count = 0;
    double m_sum = 0.0;
};
} // namespace media
