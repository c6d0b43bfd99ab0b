#include "fs/StatInfo.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace fs::detail
{

namespace
{
bool IsHiddenName(std::string_view name)
{
    return !name.empty() && name.front() == '.' && name != "." && name != "..";
}
} // namespace

int StatEntry(int dirFd, const char* path, std::string_view name, FileInfo& info)
{
    struct stat own {};
    if (fstatat(dirFd, path, &own, AT_SYMLINK_NOFOLLOW) != 0)
        return errno;

    uint32_t attributes = 0;
    struct stat target {};
    const struct stat* st = &own;
    if (S_ISLNK(own.st_mode))
    {
        attributes |= kAttrReparsePoint;
        if (fstatat(dirFd, path, &target, 0) == 0)
            st = &target;
    }
    if (S_ISDIR(st->st_mode))
        attributes |= kAttrDirectory;
    if (S_ISCHR(st->st_mode) || S_ISBLK(st->st_mode))
        attributes |= kAttrDevice;
    if ((st->st_mode & S_IWUSR) == 0 && !S_ISLNK(st->st_mode))
        attributes |= kAttrReadOnly;
    if (IsHiddenName(name))
        attributes |= kAttrHidden;

    info.size = S_ISREG(st->st_mode) ? static_cast<uint64_t>(st->st_size) : 0;
    // POSIX keeps no creation time in stat; the last status change is the
    // closest it offers.
    info.creationTime = FileTimeFromRaw(RawTimeFromTimespec(st->st_ctim));
    info.lastAccessTime = FileTimeFromRaw(RawTimeFromTimespec(st->st_atim));
    info.lastWriteTime = FileTimeFromRaw(RawTimeFromTimespec(st->st_mtim));
    info.attributes = attributes;
    return 0;
}

} // namespace fs::detail
