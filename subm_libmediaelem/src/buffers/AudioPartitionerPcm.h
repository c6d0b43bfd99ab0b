#pragma once
// Cuts PCM audio arriving in pieces of any length into partitions of one
// fixed length and hands each completed partition to a callback. The pushed
// audio is converted as it is copied, so it may have another sample type,
// layout or channel count than the partitions.
//
// One mutex serialises the pushes and destruction; the callback runs under
// it, so it must not push into the same partitioner (the mutex is not
// recursive).

#include "buffers/AudioBufferHandle.h"
#include "buffers/SampleCounter.h"

#include <cstdint>
#include <functional>
#include <mutex>

namespace media
{
class AudioBuffer;
class AudioFormat;

class AudioPartitionerPcm
{
public:
    // Called with every completed partition and the fill after it (0 unless
    // somebody resized the partition buffer).
    using PartitionCallback = std::function<void(const AudioBuffer&, const SampleCounter&)>;

    // The partition buffer holds `length` samples per channel of `format`;
    // it stays empty (every push does nothing) when the format is not valid
    // PCM or the memory cannot be had.
    AudioPartitionerPcm(const AudioFormat& format, SampleCounter length);
    virtual ~AudioPartitionerPcm();
    AudioPartitionerPcm(const AudioPartitionerPcm&) = delete;
    AudioPartitionerPcm& operator=(const AudioPartitionerPcm&) = delete;

    // Partitions all samples of `source`.
    void PushBuffer(const AudioBuffer& source);
    // Partitions `count` samples of each channel; one 32-bit float array per
    // channel of the partition format (a null entry leaves its channel of
    // the partition as it was).
    void PushChannels(const float* const* channels, const SampleCounter& count);

    // Samples per channel already in the current partition.
    SampleCounter GetFill() const;
    SampleCounter GetPartitionLength() const;

    // Assigned by the owner right after construction and never changed by
    // the partitioner; empty means completed partitions are dropped.
    PartitionCallback onPartition;

private:
    // The partition loop over `total` input samples, with the lock held.
    // `copy` (destination offset, source offset, count) copies up to count
    // input samples into the partition and returns the samples copied.
    template <typename CopyStep> void Partition(int64_t total, CopyStep&& copy);

    mutable std::mutex m_lock;
    SampleCounter m_fill;
    SampleCounter m_partitionLength;
    AudioBufferHandle m_partition;
};
} // namespace media
