#pragma once
// A growable ring of 32-bit float samples: produced in one place, consumed in
// another (the echo canceller's far-end reference, the stretch buffers'
// sample stores). Counts and positions are in samples, so n frames of c
// interleaved channels take n x c.
//
// No lock of its own: every user guards it with its own mutex. Once the
// storage and the scratch area have reached their working sizes no operation
// allocates.

#include <cstdint>
#include <functional>
#include <vector>

namespace media
{
class SampleRingBuffer
{
public:
    // Copies up to `n` samples, starting `offset` samples after the oldest,
    // without removing them; returns the number copied (0 when `offset` is at
    // or past the end).
    std::uint64_t Read(float* destination, std::uint64_t offset, std::uint64_t n) const;
    // Appends `n` samples, growing the storage when they do not fit.
    void Write(const float* source, std::uint64_t n);
    // The storage holds at least `n` samples afterwards, contents kept; it
    // never shrinks. Contents that wrap are straightened (read position 0).
    void Reserve(std::uint64_t n);
    // The oldest `n` samples in one run: a pointer into the storage when they
    // do not wrap, otherwise a copy in the scratch area (valid until the next
    // change). Null when `n` is 0 or more than the ring holds.
    const float* Front(std::uint64_t n);
    // Copies up to `n` of the oldest samples to `destination` and removes
    // them; returns the number taken.
    std::uint64_t Take(float* destination, std::uint64_t n);
    // Appends `n` samples that `writer` puts in place, growing the storage
    // when they do not fit: one call per contiguous part (at most two),
    // each with the part's start, its length and its offset within the n.
    using PartWriter = std::function<void(float* part, std::uint64_t length, std::uint64_t offset)>;
    void WriteWith(const PartWriter& writer, std::uint64_t n);
    // Removes the oldest `n` samples (all of them when `n` is larger).
    void DropFront(std::uint64_t n);
    // Empties the ring; the allocated memory stays.
    void Clear();

    std::uint64_t GetCount() const { return m_count; }
    std::uint64_t GetCapacity() const { return m_storage.size(); }
    std::uint64_t GetReadPos() const { return m_readPos; }

private:
    std::vector<float> m_storage;
    std::vector<float> m_scratch;
    std::uint64_t m_readPos = 0;
    std::uint64_t m_count = 0;
};
} // namespace media
