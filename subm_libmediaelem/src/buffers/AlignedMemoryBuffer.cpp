#include "buffers/AlignedMemoryBuffer.h"

#include "core/Environment.h"
#include "core/FormatWString.h"
#include "core/IDebugLog.h"
#include "core/StringConvert.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstring>
#include <limits>
#include <new>
#include <string>

namespace media
{
namespace
{
// Failures since the last successful allocation; only the first of a run is
// logged, so a process that runs out of memory does not flood its log.
std::atomic<uint64_t> s_allocationFailures{0};

// Larger requests cannot be served by any allocator, and the rounding and
// guard arithmetic below would overflow for them.
constexpr uint64_t kLargestRequest = uint64_t(std::numeric_limits<std::ptrdiff_t>::max()) -
                                     2 * AlignedMemoryBuffer::kGuardBytes - AlignedMemoryBuffer::kAlignment;

uint8_t* AllocateAligned(uint64_t totalBytes)
{
    return static_cast<uint8_t*>(::operator new(static_cast<std::size_t>(totalBytes),
                                                std::align_val_t(AlignedMemoryBuffer::kAlignment), std::nothrow));
}

void FreeAligned(uint8_t* block)
{
    ::operator delete(block, std::align_val_t(AlignedMemoryBuffer::kAlignment));
}

void LogLine(const std::string& utf8Text)
{
    if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
        log->Log(Utf8ToWide(utf8Text));
}
} // namespace

AlignedMemoryBuffer::~AlignedMemoryBuffer()
{
    FreeOwnBlock();
}

void AlignedMemoryBuffer::FreeOwnBlock()
{
    if (!m_external && m_data != nullptr)
        FreeAligned(m_data - kGuardBytes);
}

bool AlignedMemoryBuffer::AllocateBufferMemory(uint64_t bytes, bool quiet)
{
    uint8_t* block = nullptr;
    uint64_t capacity = 0;
    if (bytes <= kLargestRequest)
    {
        capacity = (bytes + kAlignment - 1) & ~(kAlignment - 1);
        block = AllocateAligned(capacity + 2 * kGuardBytes);
    }
    if (block == nullptr)
    {
        if (quiet)
            return false;
        if (s_allocationFailures.fetch_add(1) == 0)
            LogLine(FormatString("AlignedMemoryBuffer::_AllocateBufferMemory - aligned_malloc() has failed to "
                                 "allocate %llu (0x%llX) bytes",
                                 static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(bytes)));
        return false;
    }
    s_allocationFailures.exchange(0);
    std::memset(block, 0, kGuardBytes);
    std::memset(block + kGuardBytes + capacity, 0, kGuardBytes);
    m_data = block + kGuardBytes;
    m_capacity = capacity;
    m_external = false;
    return true;
}

bool AlignedMemoryBuffer::Reserve(uint64_t bytes, bool exact)
{
    if (!exact || m_external)
    {
        if (m_capacity >= bytes)
            return true;
        if (m_external)
            return false;
    }
    if (bytes == 0)
    {
        FreeOwnBlock();
        m_data = nullptr;
        m_capacity = 0;
        m_size = 0;
        m_external = false;
        return true;
    }
    uint8_t* const oldData = m_data;
    const uint64_t oldSize = oldData != nullptr ? m_size : 0;
    // A block that grows (not exactly) takes at least twice its capacity, so
    // a buffer appended to in small steps copies each byte a bounded number
    // of times, as std::vector does; its first block is exact. Should the
    // larger block not be had, the exact one may still be.
    const uint64_t grown = !exact && m_capacity != 0
                               ? std::max(bytes, m_capacity > kLargestRequest / 2 ? kLargestRequest : 2 * m_capacity)
                               : bytes;
    if (!(grown != bytes && AllocateBufferMemory(grown, true)) && !AllocateBufferMemory(bytes, false))
        return false;
    const uint64_t kept = std::min(m_capacity, oldSize);
    if (kept != 0)
        std::memcpy(m_data, oldData, static_cast<std::size_t>(kept));
    m_size = kept;
    if (oldData != nullptr)
        FreeAligned(oldData - kGuardBytes);
    return true;
}

bool AlignedMemoryBuffer::GrowAndSetSize(uint64_t bytes)
{
    if (m_capacity < bytes && !Reserve(bytes, false))
        return false;
    m_size = bytes;
    return true;
}

bool AlignedMemoryBuffer::GrowAndPutData(uint64_t offset, const void* source, uint64_t length)
{
    if (m_capacity < offset && !Reserve(offset, false))
        return false;
    m_size = offset;
    if (length == 0)
        return true;
    if (source == nullptr)
    {
        LogLine("AlignedMemoryBuffer::PutDataToBuffer(): !pt_data");
        return false;
    }
    if (length > std::numeric_limits<uint64_t>::max() - offset || !Reserve(offset + length, false))
        return false;
    const uint64_t copied = std::min(length, m_capacity - offset);
    std::memcpy(m_data + offset, source, static_cast<std::size_t>(copied));
    m_size = offset + copied;
    return true;
}

bool AlignedMemoryBuffer::DropFront(uint64_t bytes)
{
    if (bytes == 0)
        return true;
    const uint64_t oldSize = m_size;
    if (bytes < oldSize)
    {
        std::memmove(m_data, m_data + bytes, static_cast<std::size_t>(oldSize - bytes));
        m_size = oldSize - bytes;
    }
    else
        m_size = 0;
    return bytes <= oldSize;
}

void AlignedMemoryBuffer::AttachExternal(uint8_t* data, uint64_t capacity, uint64_t size)
{
    FreeOwnBlock();
    m_data = data;
    // No memory means no room, whatever the caller claims.
    m_capacity = data != nullptr ? capacity : 0;
    m_size = std::min(size, m_capacity);
    m_external = true;
}
} // namespace media
