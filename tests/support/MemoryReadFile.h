/*
 * Serves a caller's byte span through the file interface with a single cursor: Read copies from it
 * and advances it, and Seek moves it. The span is viewed, not copied. Access is sequential, so a
 * reader seeks and then reads; ReadAt and the write operations return false with a zero count.
 * Locking, flushing and closing succeed without effect, and the times come back as zero or default
 * values.
 */
#pragma once
// A read-only fs::IFile over bytes the caller keeps alive for the file's
// lifetime (a fuzzer's input, a benchmark's generated file), optionally
// counting the bytes read. Used by the media-file fuzz targets and
// benchmarks, which do not link the test support library: header only.

#include "fs/FileTypes.h"
#include "fs/IFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>

namespace testsupport
{
class MemoryReadFile final : public fs::IFile
{
public:
    // `bytesRead`, when given, is increased by every byte a read delivers.
    explicit MemoryReadFile(std::span<const uint8_t> bytes, uint64_t* bytesRead = nullptr)
        : m_bytes(bytes), m_bytesRead(bytesRead)
    {
    }

    uint32_t GetLastError() const override { return 0; }
    void Close() override {}
    bool Read(void* buffer, uint32_t count, uint32_t& countRead) override
    {
        countRead = 0;
        if (m_position < m_bytes.size())
        {
            // The minimum is taken in 64 bits before the cast, so the result never exceeds count
            // and fits. With 10 bytes, position 8 and count 4, two bytes are copied and the
            // position becomes 10.
            countRead = static_cast<uint32_t>(std::min<uint64_t>(count, m_bytes.size() - m_position));
            std::memcpy(buffer, m_bytes.data() + m_position, countRead);
            m_position += countRead;
            if (m_bytesRead != nullptr)
                *m_bytesRead += countRead;
        }
        // Reaching the end is a success with countRead 0, so callers detect it by the count.
        return true;
    }
    bool ReadAt(uint64_t, void*, uint32_t, uint32_t& countRead, bool) override { return countRead = 0, false; }
    bool Write(const void*, uint32_t, uint32_t& written) override { return written = 0, false; }
    bool WriteAt(uint64_t, const void*, uint32_t, uint32_t& written, bool) override { return written = 0, false; }
    bool Flush() override { return true; }
    bool Seek(int64_t distance, uint32_t method, uint64_t& newPosition) override
    {
        // A method other than begin or current is measured from the end.
        const int64_t base = method == fs::kSeekBegin     ? 0
                             : method == fs::kSeekCurrent ? static_cast<int64_t>(m_position)
                                                          : static_cast<int64_t>(m_bytes.size());
        // A refused seek leaves this maximum in newPosition and keeps the old cursor.
        newPosition = std::numeric_limits<uint64_t>::max();
        if (distance < 0 && -distance > base)
            return false;
        // Targets past the end are accepted: with 10 bytes, end plus 5 gives 15, and the next Read
        // delivers nothing.
        m_position = static_cast<uint64_t>(base + distance);
        newPosition = m_position;
        return true;
    }
    bool Seek(int64_t distance, uint32_t method) override
    {
        uint64_t ignored = 0;
        return Seek(distance, method, ignored);
    }
    bool GetPosition(uint64_t& position) override { return position = m_position, true; }
    bool GetSize(uint64_t& size) override { return size = m_bytes.size(), true; }
    bool SetEnd() override { return false; }
    bool Lock(bool) override { return true; }
    bool TryLock(bool) override { return true; }
    bool Unlock() override { return true; }
    bool GetWriteTime(fs::FileTime& t) override { return t = {}, true; }
    uint64_t GetWriteTime() override { return 0; }
    bool GetTimes(fs::FileTime& a, fs::FileTime& b, fs::FileTime& c) override { return a = b = c = {}, true; }
    bool GetTimes(uint64_t& a, uint64_t& b, uint64_t& c) override { return a = b = c = 0, true; }

private:
    std::span<const uint8_t> m_bytes;
    uint64_t* m_bytesRead;
    uint64_t m_position = 0;
};
} // namespace testsupport
