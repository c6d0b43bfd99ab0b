#include "files/MediaFileQueue.h"

#include <algorithm>
#include <utility>

namespace media
{
MediaFileQueue::Elem& MediaFileQueue::Grow()
{
    // The elements move to the front in their order and the ring grows
    // behind them. Rare: the first blocks, or streams that hold back the
    // head for a while.
    std::rotate(m_slots.begin(), m_slots.begin() + static_cast<std::ptrdiff_t>(m_head), m_slots.end());
    m_head = 0;
    m_slots.resize(std::max<size_t>(2, 2 * m_slots.size()));
    return m_slots[m_size];
}

void MediaFileQueue::Push()
{
    // Mostly the new element's time is not before the last one's: it stays
    // where it is. Otherwise it moves forward past every later one.
    size_t at = m_size;
    while (at > 0 && m_slots[At(at - 1)].key > m_slots[At(at)].key)
    {
        std::swap(m_slots[At(at - 1)], m_slots[At(at)]);
        --at;
    }
    ++m_size;
}

void MediaFileQueue::Clear()
{
    for (size_t i = 0; i < m_size; ++i)
    {
        MediaBuffer& buffer = m_slots[At(i)].buffer;
        buffer.audio.Reset();
        buffer.video.Reset();
    }
    m_size = 0;
}
} // namespace media
