/*
 * Keeps each value twice, in arrival order to know which one expires and in sorted order to read
 * the median directly. Push must change both together, or the search for the expiring value would
 * miss it.
 */
#include "stretch_buf/MedianFilter.h"

#include <algorithm>
#include <cmath>

namespace media
{
void MedianFilter::Init(std::size_t window, double value)
{
    m_ring.assign(window, value);
    m_sorted.assign(window, value);
    Reset(value);
}

void MedianFilter::Reset(double value)
{
    if (!std::isfinite(value))
        value = 0.0;
    std::fill(m_ring.begin(), m_ring.end(), value);
    std::fill(m_sorted.begin(), m_sorted.end(), value);
    m_head = 0;
    m_count = m_ring.size();
    m_sum = static_cast<double>(m_count) * value;
}

void MedianFilter::Push(double value)
{
    const std::size_t window = m_ring.size();
    // A non-finite value would break the sorted order and poison the sum
    // for as long as it stays in the window.
    if (window == 0 || !std::isfinite(value))
        return;
    const auto sortedEnd = m_sorted.begin() + static_cast<std::ptrdiff_t>(m_count);
    if (m_count == window)
    {
        // The oldest value leaves both orders.
        const double oldest = m_ring[m_head];
        // The search finds the first of any equal values; removing that one is as good as any
        // other. The entries after it shift down by one.
        auto it = std::lower_bound(m_sorted.begin(), sortedEnd, oldest);
        std::move(it + 1, sortedEnd, it);
        m_sum -= oldest;
        m_head = (m_head + 1) % window;
        --m_count;
    }
    m_ring[(m_head + m_count) % window] = value;
    const auto end = m_sorted.begin() + static_cast<std::ptrdiff_t>(m_count);
    auto pos = std::upper_bound(m_sorted.begin(), end, value);
    std::move_backward(pos, end, end + 1);
    *pos = value;
    // With a window of 1 the sum restarts from the value, dropping accumulated rounding error.
    m_sum = m_count == 0 ? value : m_sum + value;
    ++m_count;
}

double MedianFilter::GetMedian() const
{
    if (m_count == 0)
        return 0.0;
    const std::size_t mid = m_count / 2;
    if (m_count % 2 == 1)
        return m_sorted[mid];
    // Sorted values 0, 0, 4, 6 give (0 + 4) / 2 = 2.
    return (m_sorted[mid - 1] + m_sorted[mid]) / 2.0;
}
} // namespace media
