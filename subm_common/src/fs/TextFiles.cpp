#include "fs/TextFiles.h"

#include "core/StringConvert.h"
#include "fs/FileSystem.h"
#include "fs/IFile.h"

#include <algorithm>
#include <memory>

namespace fs
{

namespace
{
std::wstring Quoted(const wchar_t* what, const std::wstring& path)
{
    return std::wstring(what) + L" error: file \"" + path + L"\"";
}

// A single read(2) moves at most about 2 GiB, so large files take several.
constexpr uint64_t kMaxReadChunk = 1u << 30;
} // namespace

ErrInfo ReadWholeFile(const std::wstring& path, std::string& out)
{
    const FileSystemRef reference;
    out.clear();
    IFS* fileSystem = GetFileSystem();
    const std::unique_ptr<IFile> file(fileSystem->Open(path, kOpenRead, 0));
    if (!file)
    {
        ErrInfo err(ERR_HERE);
        err.SetSysError(static_cast<int>(fileSystem->GetLastError()), Quoted(L"open", path));
        return err;
    }
    uint64_t size = 0;
    if (!file->GetSize(size))
    {
        ErrInfo err(ERR_HERE);
        err.SetSysError(static_cast<int>(file->GetLastError()), Quoted(L"getsize", path));
        return err;
    }
    out.resize(size);
    uint64_t done = 0;
    while (done < size)
    {
        const auto chunk = static_cast<uint32_t>(std::min(size - done, kMaxReadChunk));
        uint32_t countRead = 0;
        if (!file->Read(out.data() + done, chunk, countRead) || countRead == 0)
        {
            // A failed read, or a file that became shorter meanwhile.
            ErrInfo err(ERR_HERE);
            err.SetSysError(static_cast<int>(file->GetLastError()), Quoted(L"read", path));
            return err;
        }
        done += countRead;
    }
    file->Close();
    return ErrInfo(ERR_HERE);
}

ErrInfo ReadWholeFile(const std::wstring& path, std::wstring& out)
{
    std::string bytes;
    ErrInfo err = ReadWholeFile(path, bytes);
    out = Utf8ToWide(bytes);
    return err;
}

} // namespace fs
