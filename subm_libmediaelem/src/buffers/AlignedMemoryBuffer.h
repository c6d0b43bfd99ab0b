#pragma once
// A growable byte block whose usable bytes start on a 32-byte boundary.
//
// An owned block is one aligned allocation: 32 zeroed guard bytes, the
// capacity, 32 zeroed guard bytes; the capacity is always a multiple of 32.
// Capacity only grows unless a caller asks for an exact reservation, and a
// smaller size never reallocates. A block that holds memory grows at least
// to twice its capacity (appending is linear); the first one is exact. A
// block attached with AttachExternal belongs to somebody else (device
// memory): it is never freed or reallocated here, so it cannot grow beyond
// what it was given.
//
// No lock: one thread uses a block at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace media
{
class AlignedMemoryBuffer
{
public:
    static constexpr uint64_t kAlignment = 32;
    static constexpr uint64_t kGuardBytes = 32;

    AlignedMemoryBuffer() = default;
    virtual ~AlignedMemoryBuffer();
    AlignedMemoryBuffer(const AlignedMemoryBuffer&) = delete;
    AlignedMemoryBuffer& operator=(const AlignedMemoryBuffer&) = delete;

    // Room for `bytes`. Not exact (or external): true when the capacity
    // suffices, otherwise an owned block is reallocated to `bytes`, or to
    // twice its capacity when that is more and it had any (an external one
    // fails). Exact on an owned block: reallocated to exactly `bytes`
    // rounded up to 32, also when that shrinks it (keeping the leading bytes
    // that fit); 0 frees it. A failure changes nothing.
    bool Reserve(uint64_t bytes, bool exact);
    // Size = `bytes`, growing the block when needed; false (size unchanged)
    // when it cannot grow.
    bool SetSize(uint64_t bytes)
    {
        // Inline while the block has room: appends call this once per frame.
        if (bytes > m_capacity)
            return GrowAndSetSize(bytes);
        m_size = bytes;
        return true;
    }
    // Truncates the contents to `offset` bytes (growing the block when it
    // is smaller) and appends `length` bytes from `source`.
    bool PutDataToBuffer(uint64_t offset, const void* source, uint64_t length)
    {
        if (source == nullptr || length == 0 || offset > m_capacity || length > m_capacity - offset)
            return GrowAndPutData(offset, source, length);
        std::memcpy(m_data + offset, source, static_cast<std::size_t>(length));
        m_size = offset + length;
        return true;
    }
    // Removes the first `bytes` bytes (everything when more are asked);
    // false when more were asked than the block held.
    bool DropFront(uint64_t bytes);
    // Frees the own block (unless it is external already) and takes the
    // caller's memory without copying. A size above the capacity is cut to
    // the capacity; null memory has no capacity.
    void AttachExternal(uint8_t* data, uint64_t capacity, uint64_t size);

    uint8_t* GetData() const { return m_data; }
    uint64_t GetCapacity() const { return m_capacity; }
    uint64_t GetSize() const { return m_size; }
    bool IsExternal() const { return m_external; }

private:
    // Allocates and installs a new owned block for `bytes`; the previous
    // block is left to the caller. False (nothing changed) on failure, with
    // one debug-log line per run of failures unless `quiet`.
    bool AllocateBufferMemory(uint64_t bytes, bool quiet);
    void FreeOwnBlock();
    // SetSize and PutDataToBuffer when the block may have to grow (or the
    // source is missing).
    bool GrowAndSetSize(uint64_t bytes);
    bool GrowAndPutData(uint64_t offset, const void* source, uint64_t length);

    uint8_t* m_data = nullptr;
    uint64_t m_capacity = 0;
    uint64_t m_size = 0;
    bool m_external = false;
};
} // namespace media
