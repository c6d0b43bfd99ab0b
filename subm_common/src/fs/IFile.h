#pragma once
// An open file of the file-system layer (fs::IFS::Open). Operations report
// failure as false and leave the errno of the failing call in GetLastError;
// their results are [[nodiscard]]. One object is used by one thread at a time.

#include "fs/FileTypes.h"

#include <cstdint>

namespace fs
{

class IFile
{
public:
    // Closes the file if it is still open.
    virtual ~IFile() = default;

    // Error of the latest operation from Read to Unlock (0 after success), or
    // of Open for a file that Open created always or opened always: then
    // os::kErrFileExists tells that the file existed before.
    virtual uint32_t GetLastError() const = 0;
    // Closes the file; a second call does nothing. Clears the last error.
    virtual void Close() = 0;

    // One system read of up to `count` bytes; `countRead` 0 at the end.
    [[nodiscard]] virtual bool Read(void* buffer, uint32_t count, uint32_t& countRead) = 0;
    // Reads at `offset` from the start. With `restore` the position is the
    // same afterwards as before; without, it stands after the bytes read.
    [[nodiscard]] virtual bool ReadAt(uint64_t offset, void* buffer, uint32_t count, uint32_t& countRead,
                                      bool restore) = 0;
    // One system write.
    [[nodiscard]] virtual bool Write(const void* buffer, uint32_t count, uint32_t& countWritten) = 0;
    [[nodiscard]] virtual bool WriteAt(uint64_t offset, const void* buffer, uint32_t count, uint32_t& countWritten,
                                       bool restore) = 0;
    // Writes the system buffers of the file to the disk.
    [[nodiscard]] virtual bool Flush() = 0;
    // Moves the position by `distance` from the start, the current position or
    // the end (kSeekBegin, kSeekCurrent, kSeekEnd). On failure `newPosition`
    // is all ones.
    [[nodiscard]] virtual bool Seek(int64_t distance, uint32_t method, uint64_t& newPosition) = 0;
    [[nodiscard]] virtual bool Seek(int64_t distance, uint32_t method) = 0;
    // All ones on failure.
    [[nodiscard]] virtual bool GetPosition(uint64_t& position) = 0;
    [[nodiscard]] virtual bool GetSize(uint64_t& size) = 0;
    // Truncates or extends the file at the current position.
    [[nodiscard]] virtual bool SetEnd() = 0;
    // Locks the whole file, shared or exclusive, waiting until granted. Locks
    // belong to this object: another object of the same file conflicts, also
    // in the same process.
    [[nodiscard]] virtual bool Lock(bool exclusive) = 0;
    // The same without waiting: fails at once while the lock is held elsewhere.
    [[nodiscard]] virtual bool TryLock(bool exclusive) = 0;
    [[nodiscard]] virtual bool Unlock() = 0;

    // The time operations leave the last error alone.
    // Last write time; the conversion of a raw 0 when it cannot be read.
    [[nodiscard]] virtual bool GetWriteTime(FileTime& writeTime) = 0;
    // Last write time as a raw 100-nanosecond count since 1601; 0 on failure
    // or when closed.
    [[nodiscard]] virtual uint64_t GetWriteTime() = 0;
    // Creation (the last status change here), last access and last write time.
    [[nodiscard]] virtual bool GetTimes(FileTime& creation, FileTime& lastAccess, FileTime& lastWrite) = 0;
    [[nodiscard]] virtual bool GetTimes(uint64_t& creation, uint64_t& lastAccess, uint64_t& lastWrite) = 0;
};

} // namespace fs
