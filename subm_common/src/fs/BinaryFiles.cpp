#include "fs/BinaryFiles.h"

#include "core/StringConvert.h"
#include "fs/FileSystem.h"
#include "fs/IFile.h"
#include "os/OsErrors.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace fs
{

namespace
{
std::wstring Quoted(const wchar_t* what, const std::wstring& path)
{
    return std::wstring(what) + L" error: file \"" + path + L"\"";
}

// A single write(2) moves at most about 2 GiB, so large data takes several.
constexpr size_t kMaxWriteChunk = size_t{1} << 30;

// Writes wide text as UTF-8 up to its first NUL. Text that has no UTF-8 form
// (a value above U+10FFFF) is refused instead of replacing the file with an
// empty one.
ErrInfo WriteWideText(const std::wstring& path, std::wstring_view text)
{
    const std::string utf8 = WideToUtf8(text);
    if (utf8.empty() && !text.empty() && text.front() != L'\0')
    {
        ErrInfo err(ERR_HERE);
        err.SetSysError(os::kErrNoUnicodeTranslation, L"convert error: file \"" + path + L"\"");
        return err;
    }
    return WriteToFile(path, utf8.data(), std::strlen(utf8.c_str()));
}
} // namespace

ErrInfo WriteToFile(const std::wstring& path, const void* data, size_t size, bool overwrite, bool flush)
{
    const FileSystemRef reference;
    IFS* fileSystem = GetFileSystem();
    const std::unique_ptr<IFile> file(
        fileSystem->Open(path, overwrite ? kOpenWrite | kOpenCreateAlways : kOpenWrite, 0));
    if (!file)
    {
        ErrInfo err(ERR_HERE);
        err.SetSysError(static_cast<int>(fileSystem->GetLastError()), Quoted(L"open", path));
        return err;
    }
    if (!overwrite && !file->Seek(0, kSeekEnd))
    {
        ErrInfo err(ERR_HERE);
        err.SetSysError(static_cast<int>(file->GetLastError()), Quoted(L"SetPointer", path));
        return err;
    }
    const auto* bytes = static_cast<const char*>(data);
    size_t done = 0;
    while (done < size)
    {
        const auto chunk = static_cast<uint32_t>(std::min(size - done, kMaxWriteChunk));
        uint32_t written = 0;
        if (!file->Write(bytes + done, chunk, written) || written == 0)
        {
            ErrInfo err(ERR_HERE);
            err.SetSysError(static_cast<int>(file->GetLastError()), Quoted(L"write", path));
            return err;
        }
        done += written;
    }
    if (flush && !file->Flush())
    {
        ErrInfo err(ERR_HERE);
        err.SetSysError(static_cast<int>(file->GetLastError()), Quoted(L"flush", path));
        return err;
    }
    file->Close();
    return ErrInfo(ERR_HERE);
}

ErrInfo WriteToFile(const std::wstring& path, const void* data, size_t size)
{
    return WriteToFile(path, data, size, true, true);
}

ErrInfo WriteToFile(const std::wstring& path, const std::string& data)
{
    return WriteToFile(path, data.data(), data.size());
}

ErrInfo WriteToFile(const std::wstring& path, const char* text)
{
    return WriteToFile(path, text, std::strlen(text));
}

ErrInfo WriteToFile(const std::wstring& path, const wchar_t* text)
{
    return WriteWideText(path, text);
}

ErrInfo WriteToFile(const std::wstring& path, const std::wstring& text)
{
    return WriteWideText(path, text);
}

} // namespace fs
