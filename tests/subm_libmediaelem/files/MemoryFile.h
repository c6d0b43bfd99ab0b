/*
 * Imitates a disk file for code that works through fs::IFile, with its contents, position and
 * failure switches in a MemoryFileState that the test also holds. A test sets the switches before
 * or between calls and inspects the same state afterwards, even once the code under test has
 * closed the file. Data moves through Seek, Read and Write at one shared position; the positional
 * ReadAt and WriteAt fail with ENOSYS. Results pass through Ok and Fail, which keep the last error
 * in step with the return value, except in the time queries, which leave it alone.
 */
#pragma once
// An fs::IFile held in memory for the WAVE tests: it can refuse writes after
// a byte budget (a disk that fills up), fail its seeks, and keep only the
// first bytes of a huge file while counting the rest.

#include "fs/FileTypes.h"
#include "fs/IFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

namespace wavetest
{

struct MemoryFileState
{
    std::vector<uint8_t> bytes;   // the stored bytes (only a prefix when sparse)
    // May be larger than bytes.size(), in sparse mode or after SetEnd beyond the stored bytes; the
    // difference reads as zeros.
    uint64_t size = 0;            // the logical size
    uint64_t position = 0;
    uint64_t writeBudget = std::numeric_limits<uint64_t>::max(); // bytes still accepted
    bool failSeeks = false;
    // Keep only the first kSparsePrefix bytes; the rest is counted.
    bool sparse = false;
    static constexpr uint64_t kSparsePrefix = 64;
    int flushes = 0;
    bool closed = false;
};

class MemoryFile final : public fs::IFile
{
public:
    explicit MemoryFile(std::shared_ptr<MemoryFileState> state) : m_state(std::move(state)) {}

    uint32_t GetLastError() const override { return m_lastError; }
    void Close() override { m_state->closed = true; }

    bool Read(void* buffer, uint32_t count, uint32_t& countRead) override
    {
        MemoryFileState& s = *m_state;
        countRead = 0;
        // At or past the end the call still succeeds, with countRead 0. A short read succeeds too:
        // size 10, position 8 and count 4 give 2 bytes.
        if (s.position < s.size)
        {
            const uint64_t n = std::min<uint64_t>(count, s.size - s.position);
            for (uint64_t i = 0; i < n; ++i)
                static_cast<uint8_t*>(buffer)[i] = ByteAt(s.position + i);
            countRead = static_cast<uint32_t>(n);
            s.position += n;
        }
        return Ok();
    }
    bool ReadAt(uint64_t, void*, uint32_t, uint32_t& countRead, bool) override
    {
        countRead = 0;
        return Fail(ENOSYS);
    }
    bool Write(const void* buffer, uint32_t count, uint32_t& countWritten) override
    {
        MemoryFileState& s = *m_state;
        countWritten = 0;
        if (s.closed)
            return Fail(EBADF);
        if (s.writeBudget == 0 && count != 0)
            return Fail(ENOSPC);
        // A budget smaller than the request gives a short write that still returns true: with 10
        // bytes left, a write of 16 reports 10, and the next non-empty write fails with ENOSPC.
        // Callers must therefore compare countWritten with what they asked for.
        const uint64_t n = std::min<uint64_t>(count, s.writeBudget);
        s.writeBudget -= n;
        const uint64_t end = s.position + n;
        // Sparse example: 10 bytes written at position 60 make end 70 and stored 64, so four bytes
        // are copied while position and size both become 70. From position 64 on the copy loop
        // does not run at all.
        const uint64_t stored = s.sparse ? std::min(end, MemoryFileState::kSparsePrefix) : end;
        if (s.bytes.size() < stored)
            s.bytes.resize(stored);
        for (uint64_t i = s.position; i < stored; ++i)
            s.bytes[i] = static_cast<const uint8_t*>(buffer)[i - s.position];
        s.position = end;
        s.size = std::max(s.size, end);
        countWritten = static_cast<uint32_t>(n);
        return Ok();
    }
    bool WriteAt(uint64_t, const void*, uint32_t, uint32_t& countWritten, bool) override
    {
        countWritten = 0;
        return Fail(ENOSYS);
    }
    bool Flush() override
    {
        ++m_state->flushes;
        return Ok();
    }
    bool Seek(int64_t distance, uint32_t method, uint64_t& newPosition) override
    {
        MemoryFileState& s = *m_state;
        // Set before any check, so that a failed seek leaves an impossible position in the output
        // while the real one stays unchanged.
        newPosition = std::numeric_limits<uint64_t>::max();
        if (s.failSeeks)
            return Fail(EIO);
        // Any method other than begin or current counts from the logical size, not from the stored
        // bytes.
        const int64_t base = method == fs::kSeekBegin ? 0
                             : method == fs::kSeekCurrent ? static_cast<int64_t>(s.position)
                                                          : static_cast<int64_t>(s.size);
        if (base + distance < 0)
            return Fail(EINVAL);
        s.position = static_cast<uint64_t>(base + distance);
        newPosition = s.position;
        return Ok();
    }
    bool Seek(int64_t distance, uint32_t method) override
    {
        uint64_t ignored = 0;
        return Seek(distance, method, ignored);
    }
    bool GetPosition(uint64_t& position) override
    {
        position = m_state->position;
        return Ok();
    }
    bool GetSize(uint64_t& size) override
    {
        size = m_state->size;
        return Ok();
    }
    bool SetEnd() override
    {
        MemoryFileState& s = *m_state;
        // Works both ways: stored bytes behind the new end are dropped, while growing raises the
        // logical size without allocating anything.
        s.size = s.position;
        if (s.bytes.size() > s.size)
            s.bytes.resize(s.size);
        return Ok();
    }
    bool Lock(bool) override { return Ok(); }
    bool TryLock(bool) override { return Ok(); }
    bool Unlock() override { return Ok(); }
    bool GetWriteTime(fs::FileTime& writeTime) override
    {
        writeTime = {};
        return true;
    }
    uint64_t GetWriteTime() override { return 0; }
    bool GetTimes(fs::FileTime& a, fs::FileTime& b, fs::FileTime& c) override
    {
        a = b = c = {};
        return true;
    }
    bool GetTimes(uint64_t& a, uint64_t& b, uint64_t& c) override
    {
        a = b = c = 0;
        return true;
    }

private:
    uint8_t ByteAt(uint64_t offset) const
    {
        return offset < m_state->bytes.size() ? m_state->bytes[offset] : 0;
    }
    bool Ok()
    {
        m_lastError = 0;
        return true;
    }
    bool Fail(uint32_t code)
    {
        m_lastError = code;
        return false;
    }

    std::shared_ptr<MemoryFileState> m_state;
    uint32_t m_lastError = 0;
};

} // namespace wavetest
