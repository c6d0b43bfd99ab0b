/*
 * Wraps one POSIX descriptor as a file object. Transfers, seeks, size changes and locks share one
 * pattern: clear the last error, refuse a closed handle with EBADF, make the system call and pass
 * a failing errno to Fail. Positioned transfers run the plain Read or Write between seeks, so they
 * use the descriptor's single file position and must not overlap on one object. The lock calls
 * meet in SetLock, and the time getters end in the raw GetTimes, which leaves the last error
 * untouched.
 */
#include "fs/ImplFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs
{

namespace
{
constexpr uint64_t kAllOnes = ~uint64_t{0};
} // namespace

implFile::implFile(implFS& owner, int fd)
    : OsFileHandle(owner, fd)
{
}

implFile::~implFile()
{
    Close();
}

void implFile::Close()
{
    if (IsOpen())
    {
        ::close(m_handle);
        // Marking the handle invalid makes a second Close harmless; otherwise it could close an
        // unrelated file that has since received the same descriptor number.
        m_handle = kInvalidHandle;
    }
    m_lastError = 0;
}

bool implFile::Read(void* buffer, uint32_t count, uint32_t& countRead)
{
    countRead = 0;
    m_lastError = 0;
    if (!IsOpen())
        return Fail(EBADF);
    ssize_t n;
    // A signal that arrives before any byte is transferred gives EINTR, so the call is simply
    // repeated. A short count is not retried and counts as success.
    do
        n = ::read(m_handle, buffer, count);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return Fail(errno);
    // The cast loses nothing, since n is never negative here and never exceeds the 32-bit count.
    countRead = static_cast<uint32_t>(n);
    return true;
}

bool implFile::Write(const void* buffer, uint32_t count, uint32_t& countWritten)
{
    countWritten = 0;
    m_lastError = 0;
    if (!IsOpen())
        return Fail(EBADF);
    ssize_t n;
    do
        n = ::write(m_handle, buffer, count);
    while (n < 0 && errno == EINTR);
    if (n < 0)
        return Fail(errno);
    countWritten = static_cast<uint32_t>(n);
    return true;
}

// Seeks to the offset, runs the transfer and optionally seeks back. From position 100, reading 512
// bytes at 4096 ends at 100 with restore and at 4608 without. If only the seek back fails, the
// result is false although the bytes were transferred and counted.
template <typename Transfer>
bool implFile::TransferAt(uint64_t offset, bool restore, Transfer transfer)
{
    m_lastError = 0;
    if (!IsOpen())
        return Fail(EBADF);
    off_t saved = 0;
    if (restore)
    {
        saved = ::lseek(m_handle, 0, SEEK_CUR);
        if (saved < 0)
            return Fail(errno);
    }
    // off_t is signed, so a larger offset would turn negative in the cast below.
    if (offset > static_cast<uint64_t>(INT64_MAX))
        return Fail(EINVAL);
    if (::lseek(m_handle, static_cast<off_t>(offset), SEEK_SET) < 0)
        return Fail(errno);
    const bool ok = transfer();
    // The position goes back even when the transfer failed; its error wins.
    if (restore && ::lseek(m_handle, saved, SEEK_SET) < 0 && ok)
        return Fail(errno);
    return ok;
}

bool implFile::ReadAt(uint64_t offset, void* buffer, uint32_t count, uint32_t& countRead, bool restore)
{
    countRead = 0;
    return TransferAt(offset, restore, [&] { return Read(buffer, count, countRead); });
}

bool implFile::WriteAt(uint64_t offset, const void* buffer, uint32_t count, uint32_t& countWritten,
                       bool restore)
{
    countWritten = 0;
    return TransferAt(offset, restore, [&] { return Write(buffer, count, countWritten); });
}

bool implFile::Flush()
{
    m_lastError = 0;
    if (!IsOpen())
        return Fail(EBADF);
    if (::fsync(m_handle) != 0)
        return Fail(errno);
    return true;
}

bool implFile::Seek(int64_t distance, uint32_t method, uint64_t& newPosition)
{
    // Set before any check, so every failing path leaves all ones; a seek to before the start of
    // the file is one of them.
    newPosition = kAllOnes;
    m_lastError = 0;
    if (!IsOpen())
        return Fail(EBADF);
    int whence;
    switch (method)
    {
    case kSeekBegin: whence = SEEK_SET; break;
    case kSeekCurrent: whence = SEEK_CUR; break;
    case kSeekEnd: whence = SEEK_END; break;
    default: return Fail(EINVAL);
    }
    const off_t position = ::lseek(m_handle, static_cast<off_t>(distance), whence);
    if (position < 0)
        return Fail(errno);
    newPosition = static_cast<uint64_t>(position);
    return true;
}

bool implFile::Seek(int64_t distance, uint32_t method)
{
    uint64_t position;
    return Seek(distance, method, position);
}

bool implFile::GetPosition(uint64_t& position)
{
    return Seek(0, kSeekCurrent, position);
}

bool implFile::GetSize(uint64_t& size)
{
    size = kAllOnes;
    m_lastError = 0;
    if (!IsOpen())
        return Fail(EBADF);
    struct stat st {};
    if (::fstat(m_handle, &st) != 0)
        return Fail(errno);
    size = static_cast<uint64_t>(st.st_size);
    return true;
}

// The current position becomes the file size: at position 10 a 100-byte file shrinks to 10 bytes,
// at 200 it grows and the gap reads as zeros. The position itself does not move.
bool implFile::SetEnd()
{
    m_lastError = 0;
    if (!IsOpen())
        return Fail(EBADF);
    const off_t position = ::lseek(m_handle, 0, SEEK_CUR);
    if (position < 0)
        return Fail(errno);
    int rc;
    do
        rc = ::ftruncate(m_handle, position);
    while (rc != 0 && errno == EINTR);
    if (rc != 0)
        return Fail(errno);
    return true;
}

bool implFile::SetLock(short type, bool wait)
{
    m_lastError = 0;
    if (!IsOpen())
        return Fail(EBADF);
    // Open-file-description locks belong to this descriptor, not to the
    // process, so two objects of one file conflict as they should; a length
    // of 0 covers the whole file however far it grows.
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    // Open-file-description locks require a zero l_pid; the system rejects the request with EINVAL
    // otherwise.
    lock.l_pid = 0;
    int rc;
    // Only a waiting request is repeated after a signal; a conflict in the non-waiting form
    // returns at once as an error.
    do
        rc = ::fcntl(m_handle, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
    while (rc != 0 && errno == EINTR && wait);
    if (rc != 0)
        return Fail(errno);
    return true;
}

bool implFile::Lock(bool exclusive)
{
    return SetLock(exclusive ? F_WRLCK : F_RDLCK, true);
}

bool implFile::TryLock(bool exclusive)
{
    return SetLock(exclusive ? F_WRLCK : F_RDLCK, false);
}

bool implFile::Unlock()
{
    return SetLock(F_UNLCK, false);
}

bool implFile::GetWriteTime(FileTime& writeTime)
{
    const uint64_t raw = GetWriteTime();
    writeTime = FileTimeFromRaw(raw);
    // Raw 0 doubles as the failure mark, so the record is still filled, with the conversion of 0.
    return raw != 0;
}

uint64_t implFile::GetWriteTime()
{
    uint64_t creation, access, write;
    return GetTimes(creation, access, write) ? write : 0;
}

bool implFile::GetTimes(FileTime& creation, FileTime& lastAccess, FileTime& lastWrite)
{
    uint64_t rawCreation = 0, rawAccess = 0, rawWrite = 0;
    const bool ok = GetTimes(rawCreation, rawAccess, rawWrite);
    creation = FileTimeFromRaw(rawCreation);
    lastAccess = FileTimeFromRaw(rawAccess);
    lastWrite = FileTimeFromRaw(rawWrite);
    return ok;
}

bool implFile::GetTimes(uint64_t& creation, uint64_t& lastAccess, uint64_t& lastWrite)
{
    // Zeroed first so that callers get defined values even when the handle is closed or fstat
    // fails.
    creation = lastAccess = lastWrite = 0;
    struct stat st {};
    if (!IsOpen() || ::fstat(m_handle, &st) != 0)
        return false;
    // No creation time in stat; the last status change is the closest.
    creation = RawTimeFromTimespec(st.st_ctim);
    lastAccess = RawTimeFromTimespec(st.st_atim);
    lastWrite = RawTimeFromTimespec(st.st_mtim);
    return true;
}

} // namespace fs
