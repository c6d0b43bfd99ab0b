/*
 * Cuts PCM input of arbitrary size into partitions of a fixed length, carrying an incomplete one
 * over to the next push. Both push methods take the lock and pass a copy step to one shared loop,
 * which fills a single buffer and calls onPartition from the pushing thread whenever it is full.
 * That buffer is reused, so a receiver has to finish with the samples or copy them before it
 * returns.
 */
#include "buffers/AudioPartitionerPcm.h"

#include "buffers/AudioBuffer.h"
#include "formats/AudioFormat.h"

#include <algorithm>
#include <vector>

namespace media
{
// A format that is not valid PCM leaves the handle empty; both push methods then drop their input.
AudioPartitionerPcm::AudioPartitionerPcm(const AudioFormat& format, SampleCounter length)
    : m_partitionLength(length), m_partition(AudioBufferHandle::AllocateWithFormatCopy(format, length))
{
}

AudioPartitionerPcm::~AudioPartitionerPcm()
{
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_partition.Reset();
        m_fill = 0;
        m_partitionLength = 0;
    }
    onPartition = nullptr;
}

SampleCounter AudioPartitionerPcm::GetFill() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_fill;
}

SampleCounter AudioPartitionerPcm::GetPartitionLength() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_partitionLength;
}

// The caller holds m_lock. copy takes target offset, source offset and count, and returns the
// samples written. With length 480, fill 400 and total 1100, it copies 80, 480 and 480, with a
// callback after each, then leaves a tail of 60.
template <typename CopyStep> void AudioPartitionerPcm::Partition(int64_t total, CopyStep&& copy)
{
    const int64_t length = m_partitionLength.Get();
    if (length <= 0 || total <= 0)
        return;
    int64_t consumed = 0;
    int64_t n = std::min(length - m_fill.Get(), total);
    while (n > 0)
    {
        const int64_t copied = copy(m_fill, consumed, n).Get();
        m_fill += copied;
        consumed += copied;
        // The input ran out, or the copy delivered less: the rest of this
        // input is lost and the next push continues at the current fill.
        if (m_fill.Get() < length)
            return;
        // Complete. The fill restarts unless somebody resized the buffer
        // under the partitioner.
        if (static_cast<uint64_t>(m_fill.Get()) == m_partition->GetNumSamples())
            m_fill = 0;
        // Runs with m_lock held, so the receiver must not push or call the getters here: the mutex
        // is not recursive.
        if (onPartition)
            onPartition(*m_partition, m_fill);
        const int64_t remaining = total - consumed;
        if (remaining <= 0)
            return;
        if (remaining < length)
        {
            // The tail starts the next partition at offset 0.
            m_fill = copy(SampleCounter(0), consumed, remaining);
            return;
        }
        if (copied <= 0)
            return;
        n = std::min(length - m_fill.Get(), remaining);
    }
}

void AudioPartitionerPcm::PushBuffer(const AudioBuffer& source)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_partition)
        return;
    AudioBuffer& partition = *m_partition;
    Partition(static_cast<int64_t>(source.GetNumSamples()),
              [&](SampleCounter dstOffset, SampleCounter srcOffset, SampleCounter count)
              { return partition.CopySamplesFrom(source, dstOffset, srcOffset, count); });
}

// channels needs one pointer for each channel of the partition, as no channel count is passed.
void AudioPartitionerPcm::PushChannels(const float* const* channels, const SampleCounter& count)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_partition || channels == nullptr)
        return;
    AudioBuffer& partition = *m_partition;
    // The buffer takes untyped channel pointers.
    const std::vector<const void*> pointers(channels, channels + partition.GetNumChans());
    // The pointers stay at the start of the input; srcOffset does the advancing.
    Partition(count.Get(), [&](SampleCounter dstOffset, SampleCounter srcOffset, SampleCounter n)
              { return partition.WriteSamples(dstOffset, pointers.data(), 32, true, srcOffset, n); });
}
} // namespace media
