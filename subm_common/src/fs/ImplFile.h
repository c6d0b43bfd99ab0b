#pragma once
// fs::IFile on a POSIX file descriptor.

#include "fs/IFile.h"
#include "fs/OsFileHandle.h"

namespace fs
{

class implFile final : public OsFileHandle, public IFile
{
public:
    // Takes over the open descriptor `fd`.
    implFile(implFS& owner, int fd);
    ~implFile() override;

    uint32_t GetLastError() const override { return m_lastError; }
    void Close() override;

    [[nodiscard]] bool Read(void* buffer, uint32_t count, uint32_t& countRead) override;
    [[nodiscard]] bool ReadAt(uint64_t offset, void* buffer, uint32_t count, uint32_t& countRead,
                              bool restore) override;
    [[nodiscard]] bool Write(const void* buffer, uint32_t count, uint32_t& countWritten) override;
    [[nodiscard]] bool WriteAt(uint64_t offset, const void* buffer, uint32_t count, uint32_t& countWritten,
                               bool restore) override;
    [[nodiscard]] bool Flush() override;
    [[nodiscard]] bool Seek(int64_t distance, uint32_t method, uint64_t& newPosition) override;
    [[nodiscard]] bool Seek(int64_t distance, uint32_t method) override;
    [[nodiscard]] bool GetPosition(uint64_t& position) override;
    [[nodiscard]] bool GetSize(uint64_t& size) override;
    [[nodiscard]] bool SetEnd() override;
    [[nodiscard]] bool Lock(bool exclusive) override;
    [[nodiscard]] bool TryLock(bool exclusive) override;
    [[nodiscard]] bool Unlock() override;

    [[nodiscard]] bool GetWriteTime(FileTime& writeTime) override;
    [[nodiscard]] uint64_t GetWriteTime() override;
    [[nodiscard]] bool GetTimes(FileTime& creation, FileTime& lastAccess, FileTime& lastWrite) override;
    [[nodiscard]] bool GetTimes(uint64_t& creation, uint64_t& lastAccess, uint64_t& lastWrite) override;

    // The last error that Open leaves for the caller (os::kErrFileExists).
    void SetLastError(uint32_t code) { m_lastError = code; }

private:
    // Positions at `offset`, runs `transfer`, and moves back when `restore`.
    template <typename Transfer> bool TransferAt(uint64_t offset, bool restore, Transfer transfer);
    [[nodiscard]] bool SetLock(short type, bool wait);
};

} // namespace fs
