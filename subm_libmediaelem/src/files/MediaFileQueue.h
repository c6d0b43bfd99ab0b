#pragma once
// The media file's queue: the buffers pulled from its streams' chains,
// ordered by their start time in microseconds; buffers of equal times keep
// the order in which they arrived. The head is the next buffer to hand out.
//
// The buffers live in slots that stay for the next buffers (a ring): a
// chain is pulled straight into the free slot behind the last element,
// which then joins the queue where its time belongs; handing out the head
// moves its handles to the caller. Queueing and handing out a block
// therefore allocates nothing and makes no buffer handle (each handle made
// costs a reference on the library's tables), and a block read while the
// queue holds no other (one stream being read) goes in behind the others
// without a search. A slot keeps the stream descriptor of its last buffer,
// so that the next block of the same stream shares nothing again.
//
// No lock: used by its media file's thread only.

#include "buffers/MediaBuffer.h"
#include "buffers/SamplePosition.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace media
{
class MediaFileQueue
{
public:
    // One queued buffer: the stream it belongs to (its index within its
    // media type), its start time in microseconds (the order key) and the
    // end of its audio (GetEndPosition, cleared without audio), worked out
    // once when it was queued.
    struct Elem
    {
        int64_t key = 0;
        uint64_t index = 0;
        SamplePosition audioEnd;
        MediaBuffer buffer;
    };

    bool Empty() const { return m_size == 0; }
    size_t Size() const { return m_size; }
    // The element handed out next; the queue must not be empty.
    Elem& Head() { return m_slots[m_head]; }
    const Elem& Head() const { return m_slots[m_head]; }
    // The free slot behind the last element, for the next buffer to be
    // pulled into (made when every slot is taken). It stays the free slot
    // until Push or a change of the queue.
    Elem& Free() { return m_size < m_slots.size() ? m_slots[At(m_size)] : Grow(); }
    // The free slot joins the queue behind the elements whose keys are not
    // above its key (set by the caller with its other fields).
    void Push();
    // The head leaves the queue; its slot keeps whatever the caller left in
    // its buffer (after taking its content: the stream descriptor).
    void Pop()
    {
        if (m_size == 0)
            return;
        m_head = At(1);
        --m_size;
    }
    // Every element leaves the queue, its audio and video let go.
    void Clear();

private:
    // Free with every slot taken: the ring grows.
    Elem& Grow();
    size_t At(size_t position) const
    {
        const size_t i = m_head + position;
        return i < m_slots.size() ? i : i - m_slots.size();
    }

    std::vector<Elem> m_slots;
    size_t m_head = 0;
    size_t m_size = 0;
};
} // namespace media
