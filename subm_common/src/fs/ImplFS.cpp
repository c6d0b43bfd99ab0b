#include "fs/ImplFS.h"

#include "core/StringConvert.h"
#include "fs/ImplFile.h"
#include "fs/ImplFileFinder.h"
#include "fs/StatInfo.h"
#include "os/OsErrors.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <new>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fs
{

namespace
{
// The last error belongs to the calling thread: a failing call and the
// caller's GetLastError right after it must not see another thread's result.
thread_local uint32_t t_lastError = 0;

void SetLastErr(int code)
{
    t_lastError = static_cast<uint32_t>(code);
}

std::string LastComponent(const std::string& path)
{
    size_t end = path.size();
    while (end > 1 && path[end - 1] == '/')
        --end;
    const size_t slash = end == 0 ? std::string::npos : path.rfind('/', end - 1);
    const size_t begin = slash == std::string::npos ? 0 : slash + 1;
    return begin < end ? path.substr(begin, end - begin) : std::string();
}

std::string ParentFolder(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

int SyncPath(const std::string& path, int extraFlags)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags);
    if (fd < 0)
        return errno;
    const int rc = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return rc;
}

// Renames without replacing an existing target. File systems without the
// no-replace rename get a hard link and the removal of the old name, which
// fails as well when the target exists.
int RenameNoReplace(const std::string& source, const std::string& target)
{
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    const int err = errno;
    if (err != EINVAL && err != ENOSYS && err != EOPNOTSUPP)
        return err;
    if (::link(source.c_str(), target.c_str()) != 0)
        return errno == EEXIST ? EEXIST : err;
    if (::unlink(source.c_str()) != 0)
    {
        const int unlinkErr = errno;
        ::unlink(target.c_str());
        return unlinkErr;
    }
    return 0;
}

// A move of a file to another file system: copy, then remove the source.
int MoveByCopy(const std::string& source, const std::string& target, bool replace)
{
    struct stat st {};
    if (::lstat(source.c_str(), &st) != 0)
        return errno;
    if (S_ISDIR(st.st_mode))
        return EXDEV; // folders are not copied across file systems
    std::error_code ec;
    try
    {
        std::filesystem::copy_file(source, target,
                                   replace ? std::filesystem::copy_options::overwrite_existing
                                           : std::filesystem::copy_options::none,
                                   ec);
    }
    catch (const std::bad_alloc&)
    {
        return ENOMEM;
    }
    if (ec)
        return ec.value();
    if (::unlink(source.c_str()) != 0)
        return errno;
    return 0;
}

enum class CreationRule
{
    OpenExisting,
    TruncateExisting,
    CreateNew,
    CreateAlways,
    OpenAlways,
};

CreationRule RuleOf(uint32_t mode)
{
    if ((mode & kOpenAccessMask) == kOpenRead)
        return CreationRule::OpenExisting;
    if (mode & kOpenExisting)
        return (mode & kOpenTruncate) ? CreationRule::TruncateExisting : CreationRule::OpenExisting;
    if (mode & kOpenCreateNew)
        return CreationRule::CreateNew;
    if (mode & kOpenCreateAlways)
        return CreationRule::CreateAlways;
    return CreationRule::OpenAlways;
}
} // namespace

implFS::implFS() = default;

implFS::~implFS()
{
    // Detach the remaining handles under the lock, then destroy them without
    // it: their destructors see no registry slot and do not come back here.
    std::vector<OsFileHandle*> remaining;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        remaining.swap(m_handles);
        m_count = 0;
        m_hint = 0;
        for (OsFileHandle* handle : remaining)
        {
            if (handle)
            {
                handle->m_slot = OsFileHandle::kNoSlot;
                handle->m_owner = nullptr;
            }
        }
    }
    for (OsFileHandle* handle : remaining)
        delete handle;
}

bool implFS::Fail(int code)
{
    SetLastErr(code);
    return false;
}

uint32_t implFS::GetLastError() const
{
    return t_lastError;
}

bool implFS::Register(OsFileHandle& handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_hint >= m_handles.size())
        m_hint = 0;
    size_t slot = m_hint;
    if (m_count < m_handles.size())
    {
        while (m_handles[slot] != nullptr)
            slot = (slot + 1) % m_handles.size();
        m_handles[slot] = &handle;
    }
    else
    {
        try
        {
            m_handles.push_back(&handle);
        }
        catch (const std::bad_alloc&)
        {
            return false;
        }
        slot = m_handles.size() - 1;
    }
    m_hint = slot;
    ++m_count;
    handle.m_slot = slot;
    return true;
}

void implFS::Unregister(OsFileHandle& handle)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const size_t slot = handle.m_slot;
    handle.m_slot = OsFileHandle::kNoSlot;
    const size_t size = m_handles.size();
    if (slot >= size || m_handles[slot] != &handle)
        return;
    m_handles[slot] = nullptr;
    --m_count;
    // Keep the hint when it already points at a free slot and the freed one
    // is not far ahead of it: the next registration finds it soon anyway.
    const bool hintIsFreeSlot = m_hint < size && m_handles[m_hint] == nullptr;
    const size_t ahead = (slot + size - m_hint % size) % size;
    if (m_hint != slot && !(hintIsFreeSlot && ahead <= size / 2))
        m_hint = slot;
}

size_t implFS::GetHandleCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_count;
}

bool implFS::Delete(const std::string& path)
{
    SetLastErr(0);
    if (::unlink(path.c_str()) != 0)
        return Fail(errno);
    return true;
}

bool implFS::Delete(const std::wstring& path)
{
    return Delete(WideToUtf8(path));
}

bool implFS::Copy(const std::wstring& source, const std::wstring& target, bool failIfExists)
{
    SetLastErr(0);
    std::error_code ec;
    try
    {
        // Paths from UTF-8 bytes: the native form, with no locale conversion.
        std::filesystem::copy_file(std::filesystem::path(WideToUtf8(source)),
                                   std::filesystem::path(WideToUtf8(target)),
                                   failIfExists ? std::filesystem::copy_options::none
                                                : std::filesystem::copy_options::overwrite_existing,
                                   ec);
    }
    catch (const std::bad_alloc&)
    {
        return Fail(os::kErrNotEnoughMemory);
    }
    if (ec)
        return Fail(ec.value());
    return true;
}

bool implFS::Move(const std::string& source, const std::string& target, uint32_t flags)
{
    SetLastErr(0);
    // A move that waits for the next system start has no meaning here.
    if (flags & kMoveDelayUntilReboot)
        return Fail(os::kErrInvalidParameter);
    int err = 0;
    if (flags & kMoveReplaceExisting)
        err = ::rename(source.c_str(), target.c_str()) == 0 ? 0 : errno;
    else
        err = RenameNoReplace(source, target);
    if (err == EXDEV && (flags & kMoveCopyAllowed))
        err = MoveByCopy(source, target, (flags & kMoveReplaceExisting) != 0);
    if (err == 0 && (flags & kMoveWriteThrough))
    {
        // The moved file and the folder entry that names it.
        err = SyncPath(target, 0);
        if (err == 0)
            err = SyncPath(ParentFolder(target), O_DIRECTORY);
    }
    if (err != 0)
        return Fail(err);
    return true;
}

bool implFS::Move(const std::wstring& source, const std::wstring& target, uint32_t flags)
{
    return Move(WideToUtf8(source), WideToUtf8(target), flags);
}

bool implFS::CreateDir(const std::string& path)
{
    SetLastErr(0);
    if (::mkdir(path.c_str(), 0777) != 0)
        return Fail(errno);
    return true;
}

bool implFS::CreateDir(const std::wstring& path)
{
    return CreateDir(WideToUtf8(path));
}

bool implFS::RemoveDir(const std::string& path)
{
    SetLastErr(0);
    if (::rmdir(path.c_str()) != 0)
        return Fail(errno);
    return true;
}

bool implFS::RemoveDir(const std::wstring& path)
{
    return RemoveDir(WideToUtf8(path));
}

bool implFS::SetAttributes(const std::string& path, uint32_t attributes)
{
    SetLastErr(0);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return Fail(errno);
    mode_t mode = st.st_mode & 07777;
    if (attributes & kAttrReadOnly)
        mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
    else
        mode |= S_IWUSR;
    if (::chmod(path.c_str(), mode) != 0)
        return Fail(errno);
    return true;
}

bool implFS::SetAttributes(const std::wstring& path, uint32_t attributes)
{
    return SetAttributes(WideToUtf8(path), attributes);
}

uint32_t implFS::GetAttributes(const std::string& path)
{
    SetLastErr(0);
    FileInfo info;
    if (const int err = detail::StatEntry(AT_FDCWD, path.c_str(), LastComponent(path), info); err != 0)
    {
        SetLastErr(err);
        return kInvalidAttributes;
    }
    return info.attributes;
}

uint32_t implFS::GetAttributes(const std::wstring& path)
{
    return GetAttributes(WideToUtf8(path));
}

std::unique_ptr<IFile> implFS::Open(const std::string& path, uint32_t mode, uint32_t attributes)
{
    const uint32_t access = mode & kOpenAccessMask;
    if (access == 0)
        return nullptr;
    SetLastErr(0);

    int flags = O_CLOEXEC | (access == kOpenRead ? O_RDONLY : access == kOpenWrite ? O_WRONLY : O_RDWR);
    // Sharing requests (kOpenShareWrite, kOpenDenyRead) have no POSIX
    // counterpart: files are always shared. The read-only attribute is the
    // only creation attribute with a meaning here.
    const mode_t permissions = (attributes & kAttrReadOnly) ? 0444 : 0666;
    const CreationRule rule = RuleOf(mode);
    int fd = -1;
    int fileError = 0;
    switch (rule)
    {
    case CreationRule::OpenExisting: fd = ::open(path.c_str(), flags); break;
    case CreationRule::TruncateExisting: fd = ::open(path.c_str(), flags | O_TRUNC); break;
    case CreationRule::CreateNew: fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, permissions); break;
    case CreationRule::CreateAlways:
    case CreationRule::OpenAlways:
        // Create first, so that "it existed before" is known for certain; an
        // existing file is then opened (and truncated for create always). When
        // it disappears in between, try again.
        for (int attempt = 0; attempt < 8; ++attempt)
        {
            fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, permissions);
            if (fd >= 0 || errno != EEXIST)
                break;
            fd = ::open(path.c_str(), flags | (rule == CreationRule::CreateAlways ? O_TRUNC : 0));
            if (fd >= 0)
            {
                fileError = os::kErrFileExists;
                break;
            }
            if (errno != ENOENT)
                break;
        }
        break;
    }
    if (fd < 0)
    {
        Fail(errno);
        return nullptr;
    }
    // A folder is not a file: opening one for reading would succeed here.
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode))
    {
        ::close(fd);
        Fail(EISDIR);
        return nullptr;
    }

    std::unique_ptr<implFile> file;
    try
    {
        file = std::make_unique<implFile>(*this, fd);
    }
    catch (const std::bad_alloc&)
    {
        ::close(fd);
        Fail(os::kErrNotEnoughMemory);
        return nullptr;
    }
    if (!Register(*file))
    {
        file.reset(); // closes the descriptor
        Fail(os::kErrNotEnoughMemory);
        return nullptr;
    }
    file->SetLastError(static_cast<uint32_t>(fileError));
    return file;
}

std::unique_ptr<IFile> implFS::Open(const std::wstring& path, uint32_t mode, uint32_t attributes)
{
    return Open(WideToUtf8(path), mode, attributes);
}

std::unique_ptr<implFileFinder> implFS::StartSearch(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
    {
        Fail(errno);
        return nullptr;
    }
    std::unique_ptr<implFileFinder> finder;
    try
    {
        finder = std::make_unique<implFileFinder>(*this, dir, folder);
    }
    catch (const std::bad_alloc&)
    {
        ::closedir(dir);
        Fail(os::kErrNotEnoughMemory);
        return nullptr;
    }
    if (!Register(*finder))
    {
        finder.reset(); // ends the search
        Fail(os::kErrNotEnoughMemory);
        return nullptr;
    }
    return finder;
}

std::unique_ptr<IFileFinder> implFS::FindFirst(const std::string& folder, FindDataUtf8& data)
{
    SetLastErr(0);
    std::unique_ptr<implFileFinder> finder = StartSearch(folder);
    if (!finder)
        return nullptr;
    std::string name;
    FileInfo info;
    if (const int err = finder->NextEntry(name, info); err != 0)
    {
        finder.reset();
        Fail(err);
        return nullptr;
    }
    FillFindData(data, name, info);
    return finder;
}

std::unique_ptr<IFileFinder> implFS::FindFirst(const std::wstring& folder, FindData& data)
{
    SetLastErr(0);
    std::unique_ptr<implFileFinder> finder = StartSearch(WideToUtf8(folder));
    if (!finder)
        return nullptr;
    // The search starts on the first entry with a name that has a wide form;
    // one without is reported by FindNext only, which can fail and go on.
    for (;;)
    {
        std::string name;
        FileInfo info;
        if (const int err = finder->NextEntry(name, info); err != 0)
        {
            finder.reset();
            Fail(err);
            return nullptr;
        }
        if (FillFindData(data, name, info))
            return finder;
    }
}

} // namespace fs
