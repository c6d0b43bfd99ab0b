/*
 * Keeps one segment file open through an atomic descriptor, where -1 means closed. The log forms a
 * path, opens it and appends record bytes until it closes the segment, while direct lines from
 * other threads use the same descriptor without a lock. Both kinds of write end in WriteAll, which
 * also advances the shared byte count. The count of direct writers ties those lines to Close, so
 * the descriptor stays valid until the last of them is done.
 */
#include "debuglog/DebugLogSegmentFile.h"

#include "core/OsUtils.h"
#include "core/StringConvert.h"
#include "core/UnpackedValue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace cmn
{
namespace
{
// Goes from the top four bits down, so leading zeros stay: 0x1A2B gives "00001A2B".
void AppendHex8Upper(std::string& out, uint32_t value)
{
    static const char kDigits[] = "0123456789ABCDEF";
    for (int shift = 28; shift >= 0; shift -= 4)
        out.push_back(kDigits[(value >> shift) & 0xF]);
}
} // namespace

DebugLogSegmentFile::~DebugLogSegmentFile()
{
    Close();
}

std::wstring DebugLogSegmentFile::FormPath(const std::wstring& folder, const std::wstring& logName, bool segmenting)
{
    std::wstring base;
    if (!folder.empty())
    {
        base = folder;
        if (base.back() != L'/')
            base += L'/';
    }
    base += logName;
    if (!segmenting)
    {
        m_lastPath = base + L".log";
        return m_lastPath;
    }
    // Repeats until the millisecond stamp changes: a second call within .005 yields and returns
    // once the clock shows another value, such as .006.
    for (;;)
    {
        UnpackedValue now;
        now.SetLocalNow();
        wchar_t stamp[32] = {};
        now.FormatDateTime(stamp, L'-', L'_', L' ');
        std::wstring path = base + L"-" + stamp + L".log";
        if (path != m_lastPath)
        {
            m_lastPath = path;
            return path;
        }
        std::this_thread::yield();
    }
}

bool DebugLogSegmentFile::Open(const std::wstring& path, bool segmenting, std::wstring& refusal)
{
    Close();
    m_bytes.store(0, std::memory_order_relaxed);
    const int fd = os::OpenOwnFileForWriting(path, segmenting, 0644, refusal);
    if (fd < 0)
        return false;
    struct stat info{};
    m_bytes.store(::fstat(fd, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0, std::memory_order_relaxed);
    // Published after the byte count is set, so that bytes of a direct line add to the count and
    // are not overwritten by it.
    m_fd.store(fd, std::memory_order_release);
    return true;
}

void DebugLogSegmentFile::Close()
{
    // Sequentially consistent with WriteDirectLine: either the direct line
    // sees the cleared descriptor, or this sees the direct line counted in.
    const int fd = m_fd.exchange(-1);
    // A second Close, such as the destructor's after an explicit one, gets -1 here and leaves.
    if (fd < 0)
        return;
    // A direct line that read the descriptor before it was cleared may still
    // be writing; the descriptor must not be closed (and reused) under it.
    while (m_directWriters.load() != 0)
        std::this_thread::yield();
    ::fdatasync(fd);
    ::close(fd);
}

void DebugLogSegmentFile::WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return;
        }
        if (written == 0)
            return;
        // A short write goes round again with the rest: 60 of 100 bytes written count as 60 and
        // leave 40.
        m_bytes.fetch_add(static_cast<uint64_t>(written), std::memory_order_relaxed);
        bytes.remove_prefix(static_cast<size_t>(written));
    }
}

void DebugLogSegmentFile::Append(std::string_view bytes)
{
    const int fd = m_fd.load(std::memory_order_acquire);
    if (fd >= 0)
        WriteAll(fd, bytes);
}

std::string DebugLogSegmentFile::BuildDirectLine(std::string_view text, bool timeLogging, bool threadIdLogging)
{
    std::string line;
    line.reserve(text.size() <= 800 ? 1000 : text.size() + 200);
    if (timeLogging)
    {
        UnpackedValue now;
        now.SetLocalNow();
        char stamp[32] = {};
        char* end = now.WriteDateDigitsA(stamp, '/');
        *end++ = ' ';
        end = now.FormatTime(end, ':');
        line.append(stamp, end);
        line += " @ ";
    }
    if (threadIdLogging)
    {
        AppendHex8Upper(line, os::GetCurrentThreadId());
        line += " @ ";
    }
    line.append(text);
    line += "\r\n";
    return line;
}

void DebugLogSegmentFile::WriteDirectLine(std::string_view text, bool timeLogging, bool threadIdLogging)
{
    const std::string line = BuildDirectLine(text, timeLogging, threadIdLogging);
    // Counted in before the descriptor is read. In the other order Close could find no writer
    // between the two steps and close the descriptor just before the write.
    m_directWriters.fetch_add(1);
    const int fd = m_fd.load();
    if (fd >= 0)
        WriteAll(fd, line);
    m_directWriters.fetch_sub(1);
}

void DebugLogSegmentFile::SetFileCompression(const std::wstring& /*path*/, bool /*compressed*/)
{
    // Nothing to switch: see the declaration.
}
} // namespace cmn
