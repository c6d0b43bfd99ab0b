#pragma once
// The files around the device views' export tests: whole files read and
// written as bytes, the contents of a file an export must keep, a run of
// an export in a process whose files cannot grow past a few bytes (for a
// death test's child: writes fail once the file is open), and the count of
// a model's reads made while an export holds a lock.

#include <QtCore/QReadWriteLock>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

namespace exporttest
{
namespace fs = std::filesystem;

inline const std::string kOldContents = "old contents\n";

inline std::string FileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteFileBytes(const fs::path& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Puts the old contents at `path`, limits the size of every file this
// process writes, and runs `exportTo` (each export it makes must answer
// false). 0 when all did and the old contents are still there; 1 when an
// export answered true, 2 when the file changed, 3 when no limit was set.
inline int ExportUnderFileSizeLimit(const fs::path& path, const std::function<bool()>& exportTo)
{
    WriteFileBytes(path, kOldContents);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{kOldContents.size() + 3, kOldContents.size() + 3};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 3;
    if (exportTo())
        return 1;
    return FileBytes(path) == kOldContents ? 0 : 2;
}

// Counts reads (of a model's cells, say) made while `lock` is held for
// writing elsewhere and those made while it is free.
struct LockedReads
{
    void Count(QReadWriteLock& lock) const
    {
        if (!lock.tryLockForRead())
            ++locked;
        else
        {
            lock.unlock();
            ++unlocked;
        }
    }

    mutable int locked = 0;
    mutable int unlocked = 0;
};
} // namespace exporttest
