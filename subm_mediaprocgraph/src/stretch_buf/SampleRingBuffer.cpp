/*
 * Keeps float samples in a circular vector described by a read position and a count; the write
 * position is derived from the two. Writers make room through Reserve before computing that
 * position, since growing may move the contents to the start. Read, Write and WriteWith split a
 * run at the end of the storage into at most two parts. Front and DropFront use the scratch vector
 * when samples must be laid out in one run.
 */
#include "stretch_buf/SampleRingBuffer.h"

#include <algorithm>
#include <cstring>

namespace
{
// The test keeps memcpy from being called with the null pointer an empty vector may give, which is
// undefined even for zero bytes.
void CopySamples(float* to, const float* from, std::uint64_t n)
{
    if (n != 0)
        std::memcpy(to, from, n * sizeof(float));
}
} // namespace

namespace media
{
std::uint64_t SampleRingBuffer::Read(float* destination, std::uint64_t offset, std::uint64_t n) const
{
    if (destination == nullptr || m_count == 0 || offset >= m_count)
        return 0;
    n = std::min(n, m_count - offset);
    if (n == 0)
        return 0;
    const std::uint64_t size = m_storage.size();
    const std::uint64_t start = m_readPos + offset;
    // With size 8 and read position 6, four samples from offset 0 come from 6 and 7, then 0 and 1.
    // Offset 3 starts at 9, past the end, and so reads from index 1.
    if (start + n <= size)
    {
        CopySamples(destination, m_storage.data() + start, n);
    }
    else if (start < size)
    {
        const std::uint64_t first = size - start;
        CopySamples(destination, m_storage.data() + start, first);
        CopySamples(destination + first, m_storage.data(), n - first);
    }
    else
    {
        CopySamples(destination, m_storage.data() + (start - size), n);
    }
    return n;
}

void SampleRingBuffer::Write(const float* source, std::uint64_t n)
{
    // The source must not point into this ring's storage, because Reserve may reallocate it before
    // the copy.
    if (source == nullptr || n == 0)
        return;
    if (m_storage.size() < m_count + n)
        Reserve(m_count + n);
    const std::uint64_t size = m_storage.size();
    std::uint64_t pos = m_readPos + m_count;
    if (pos >= size)
        pos -= size;
    const std::uint64_t first = std::min(n, size - pos);
    CopySamples(m_storage.data() + pos, source, first);
    CopySamples(m_storage.data(), source + first, n - first);
    m_count += n;
}

std::uint64_t SampleRingBuffer::Take(float* destination, std::uint64_t n)
{
    const std::uint64_t taken = Read(destination, 0, n);
    if (taken == 0)
        return 0;
    // The modulo cannot divide by zero, since samples were taken and the storage is therefore not
    // empty.
    m_readPos = (m_readPos + taken) % m_storage.size();
    m_count -= taken;
    // Restarting at 0 lets the next samples lie in one run for as long as possible.
    if (m_count == 0)
        m_readPos = 0;
    return taken;
}

void SampleRingBuffer::WriteWith(const PartWriter& writer, std::uint64_t n)
{
    if (!writer || n == 0)
        return;
    if (m_storage.size() < m_count + n)
        Reserve(m_count + n);
    const std::uint64_t size = m_storage.size();
    std::uint64_t pos = m_readPos + m_count;
    if (pos >= size)
        pos -= size;
    const std::uint64_t first = std::min(n, size - pos);
    // With size 8, write position 6 and n 5, the writer gets length 2 at offset 0, then length 3
    // at offset 2. The count rises only afterwards, so a writer that throws adds no samples.
    writer(m_storage.data() + pos, first, 0);
    if (n > first)
        writer(m_storage.data(), n - first, first);
    m_count += n;
}

void SampleRingBuffer::Reserve(std::uint64_t n)
{
    const std::uint64_t size = m_storage.size();
    if (size >= n)
        return;
    // Unwrapped contents keep their indexes when the vector grows at its end. Wrapped contents
    // would get a gap in the middle, so they are copied out in order below.
    if (m_readPos + m_count <= size)
    {
        m_storage.resize(n, 0.0f);
        return;
    }
    std::vector<float> grown(n, 0.0f);
    const std::uint64_t first = size - m_readPos;
    CopySamples(grown.data(), m_storage.data() + m_readPos, first);
    CopySamples(grown.data() + first, m_storage.data(), m_count - first);
    m_storage.swap(grown);
    m_readPos = 0;
}

const float* SampleRingBuffer::Front(std::uint64_t n)
{
    if (n == 0 || n > m_count)
        return nullptr;
    const std::uint64_t size = m_storage.size();
    if (size - m_readPos >= n)
        return m_storage.data() + m_readPos;
    m_scratch.resize(n);
    const std::uint64_t first = size - m_readPos;
    CopySamples(m_scratch.data(), m_storage.data() + m_readPos, first);
    CopySamples(m_scratch.data() + first, m_storage.data(), n - first);
    return m_scratch.data();
}

void SampleRingBuffer::DropFront(std::uint64_t n)
{
    const std::uint64_t k = std::min(n, m_count);
    if (k == 0)
        return;
    // Scratch gets the full storage size, not just the remaining count, so the swap leaves the
    // capacity unchanged.
    m_scratch.resize(m_storage.size());
    Read(m_scratch.data(), k, m_count - k);
    m_storage.swap(m_scratch);
    m_count -= k;
    m_readPos = 0;
}

void SampleRingBuffer::Clear()
{
    // The size, and so GetCapacity, drops to 0, but the vectors keep their memory and the next
    // Write grows back into it.
    m_storage.clear();
    m_scratch.clear();
    m_readPos = 0;
    m_count = 0;
}
} // namespace media
