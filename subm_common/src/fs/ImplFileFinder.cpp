#include "fs/ImplFileFinder.h"

#include "core/StringConvert.h"
#include "fs/StatInfo.h"
#include "os/OsErrors.h"

#include <cerrno>
#include <dirent.h>

namespace fs
{

implFileFinder::implFileFinder(implFS& owner, DIR* dir, std::string folder)
    : OsFileHandle(owner, ::dirfd(dir))
    , m_dir(dir)
    , m_folder(std::move(folder))
{
}

implFileFinder::~implFileFinder()
{
    Close();
}

void implFileFinder::Close()
{
    if (m_dir)
    {
        ::closedir(m_dir);
        m_dir = nullptr;
        m_handle = kInvalidHandle;
    }
}

int implFileFinder::NextEntry(std::string& name, FileInfo& info)
{
    if (!m_dir)
        return EBADF;
    errno = 0;
    const dirent* entry = ::readdir(m_dir);
    if (!entry)
        return errno != 0 ? errno : os::kErrNoMoreFiles;
    name = entry->d_name;
    info = FileInfo{};
    if (detail::StatEntry(::dirfd(m_dir), entry->d_name, name, info) != 0)
    {
        // The entry went away (or cannot be examined) between reading the
        // folder and asking for its details: it is still reported, by name
        // and kind only.
        info = FileInfo{};
        if (entry->d_type == DT_DIR)
            info.attributes = kAttrDirectory;
    }
    return 0;
}

bool implFileFinder::FindNext(FindDataUtf8& data)
{
    m_lastError = 0;
    std::string name;
    FileInfo info;
    if (const int err = NextEntry(name, info); err != 0)
        return Fail(err);
    FillFindData(data, name, info);
    return true;
}

bool implFileFinder::FindNext(FindData& data)
{
    m_lastError = 0;
    std::string name;
    FileInfo info;
    if (const int err = NextEntry(name, info); err != 0)
        return Fail(err);
    if (!FillFindData(data, name, info))
        return Fail(os::kErrNoUnicodeTranslation);
    return true;
}

void FillFindData(FindDataUtf8& data, const std::string& name, const FileInfo& info)
{
    static_cast<FileInfo&>(data) = info;
    SetFindDataName(data, name);
}

bool FillFindData(FindData& data, const std::string& name, const FileInfo& info)
{
    static_cast<FileInfo&>(data) = info;
    std::wstring wide;
    const bool valid = AppendUtf8ToWide(name, wide);
    SetFindDataName(data, wide);
    return valid;
}

} // namespace fs
