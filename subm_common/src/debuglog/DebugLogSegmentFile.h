#pragma once
// The open segment file of a debug log: opening, closing, appending record
// lines and writing direct lines.
//
// Opening, closing and appending run on one thread at a time (the log's
// writer, or the logging thread under the log's queue lock in synchronous
// mode). Direct lines may come from any thread at any moment and take no
// lock: they count themselves in while they use the file, and closing waits
// until none is in flight before it releases the descriptor.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace cmn
{
class DebugLogSegmentFile
{
public:
    DebugLogSegmentFile() = default;
    ~DebugLogSegmentFile();
    DebugLogSegmentFile(const DebugLogSegmentFile&) = delete;
    DebugLogSegmentFile& operator=(const DebugLogSegmentFile&) = delete;

    // The path of a new segment: folder and separator (left out for an empty
    // folder), the log name, with segmenting "-" and the local time as
    // "YYYY-MM-DD HH_MM_SS.mmm", then ".log". Two segments opened within the
    // same millisecond would share a name, and the second would replace the
    // first; the name is therefore formed again until it differs from the
    // previous segment's.
    std::wstring FormPath(const std::wstring& folder, const std::wstring& logName, bool segmenting);

    // Opens for writing: with segmenting a new file (an existing one is
    // emptied), without it appends to the file. The byte count starts at the
    // file's size. False when it cannot be opened; the byte count is then 0,
    // so that a failed segment is not rotated again by size. An existing
    // file that is a symbolic link or not a regular file of this user's own
    // is never written through: `refusal` then says why (it is empty after
    // any other failure).
    [[nodiscard]] bool Open(const std::wstring& path, bool segmenting, std::wstring& refusal);
    bool IsOpen() const { return m_fd.load(std::memory_order_acquire) >= 0; }
    // Flushes and closes; nothing when no file is open.
    void Close();

    // Writes bytes to the open file (nothing when none is open); the byte
    // count grows by what was written. Write errors are ignored.
    void Append(std::string_view bytes);
    // A direct line: with time logging the current local time as
    // "YYYY/MM/DD HH:MM:SS.mmm @ ", with thread-id logging the calling
    // thread's id as eight upper-case hexadecimal digits and " @ ", then the
    // text and CR LF, written at once.
    void WriteDirectLine(std::string_view text, bool timeLogging, bool threadIdLogging);
    static std::string BuildDirectLine(std::string_view text, bool timeLogging, bool threadIdLogging);

    uint64_t GetByteCount() const { return m_bytes.load(std::memory_order_relaxed); }

    // The file system's compression of a segment file. Closed segments were
    // compressed by the file system where it offers that per file; the file
    // systems used here have no such switch, so the file stays exactly as it
    // was written and readable by any tool.
    static void SetFileCompression(const std::wstring& path, bool compressed);

private:
    void WriteAll(int fd, std::string_view bytes);

    std::atomic<int> m_fd{-1};
    // Direct lines currently writing to m_fd.
    std::atomic<int> m_directWriters{0};
    std::atomic<uint64_t> m_bytes{0};
    std::wstring m_lastPath;
};
} // namespace cmn
