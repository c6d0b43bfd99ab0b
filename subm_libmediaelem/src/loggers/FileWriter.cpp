#include "loggers/FileWriter.h"

#include "fs/FileSystem.h"
#include "fs/IFile.h"

#include <algorithm>
#include <cstdint>

namespace media
{

namespace
{
// Write access, created or truncated; reading by others stays allowed.
constexpr uint32_t kOpenMode = fs::kOpenWrite | fs::kOpenCreateAlways;
// The largest count one file write takes.
constexpr size_t kMaxWriteChunk = UINT32_MAX;
} // namespace

FileWriter::FileWriter(const std::wstring& path)
{
    fs::FileSystemRef ref;
    m_file = fs::GetFileSystem()->Open(path, kOpenMode, 0);
}

FileWriter::~FileWriter()
{
    if (m_file)
        m_file->Close();
}

bool FileWriter::Write(const void* data, size_t size)
{
    if (!m_file)
        return false;
    return impl::WriteAllToFile(*m_file, data, size);
}

bool FileWriter::Flush()
{
    if (!m_file)
        return false;
    return m_file->Flush();
}

namespace impl
{
bool WriteAllToFile(fs::IFile& file, const void* data, size_t size)
{
    // A single write of a regular file may take fewer bytes than asked (a
    // signal, a file nearing a size limit or a full disk); the rest is written
    // again, so that the caller hears of a loss only when bytes really could
    // not be written, and a block never silently loses its tail.
    const auto* bytes = static_cast<const unsigned char*>(data);
    size_t left = size;
    while (left > 0)
    {
        const auto count = static_cast<uint32_t>(std::min(left, kMaxWriteChunk));
        uint32_t written = 0;
        if (!file.Write(bytes, count, written) || written == 0 || written > count)
            return false;
        bytes += written;
        left -= written;
    }
    return true;
}
} // namespace impl

} // namespace media
