#include "core/OsUtils.h"

#include "core/PathUtils.h"
#include "core/StringConvert.h"

#include <fcntl.h>
#include <pthread.h>
#include <pwd.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

std::wstring GetWinErrorText(int code)
{
    char buffer[512] = {};
    // The GNU strerror_r may return a static text instead of filling buffer.
    const char* text = strerror_r(code, buffer, sizeof(buffer));
    std::wstring result = text ? Utf8ToWide(text) : std::wstring();
    for (wchar_t& c : result)
    {
        if (c < 32)
            c = L' ';
    }
    return result;
}

namespace os
{
void* AlignedAlloc(size_t size, size_t alignment)
{
    if (alignment == 0 || (alignment & (alignment - 1)) != 0)
        return nullptr;
    // posix_memalign wants at least pointer alignment; a stricter one is still
    // a valid answer for a smaller request.
    if (alignment < sizeof(void*))
        alignment = sizeof(void*);
    void* memory = nullptr;
    if (posix_memalign(&memory, alignment, size) != 0)
        return nullptr;
    return memory;
}

void AlignedFree(void* memory)
{
    std::free(memory);
}

int SetCurrentThreadPriority(int level)
{
    int policy = SCHED_OTHER;
    sched_param param{};
    switch (level)
    {
    case 0:
        break;
    case 1:
    {
        policy = SCHED_RR;
        const int low = sched_get_priority_min(SCHED_RR);
        const int high = sched_get_priority_max(SCHED_RR);
        param.sched_priority = low + (high - low) / 2;
        break;
    }
    case 2:
        policy = SCHED_RR;
        param.sched_priority = sched_get_priority_max(SCHED_RR);
        break;
    default:
        return EINVAL;
    }
    return pthread_setschedparam(pthread_self(), policy, &param);
}

uint32_t GetCurrentThreadId()
{
    return static_cast<uint32_t>(gettid());
}

bool Sleep(uint32_t milliseconds)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return true;
}

int GetLastError()
{
    return errno;
}

std::wstring GetTempFolder()
{
    const char* folder = std::getenv("TMPDIR");
    if (!folder || folder[0] == '\0')
        folder = "/tmp";
    return WithTrailingPathSeparator(Utf8ToWide(folder));
}

std::wstring GetUserCacheFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative value is not valid there and is ignored.
    if (cache && cache[0] == '/')
        return WithTrailingPathSeparator(Utf8ToWide(cache));
    std::string home;
    if (const char* value = std::getenv("HOME"); value && value[0] == '/')
    {
        home = value;
    }
    else
    {
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
            found->pw_dir[0] == '/')
            home = found->pw_dir;
    }
    if (home.empty())
        return {};
    return WithTrailingPathSeparator(WithTrailingPathSeparator(Utf8ToWide(home)) + L".cache");
}

bool CreatePrivateFolder(const std::wstring& folder)
{
    std::string path = WideToUtf8(folder);
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    if (path.empty())
        return false;
    struct stat info{};
    if (::stat(path.c_str(), &info) == 0)
        return S_ISDIR(info.st_mode);
    // Parents first, each made the same way.
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash != 0 && !CreatePrivateFolder(Utf8ToWide(path.substr(0, slash))))
        return false;
    if (::mkdir(path.c_str(), 0700) == 0)
    {
        // The umask may have taken bits away; a failure here leaves the
        // folder stricter, never looser.
        (void)::chmod(path.c_str(), 0700);
        return true;
    }
    // Made by someone else meanwhile: fine when it is a folder.
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

int OpenOwnFileForWriting(const std::wstring& path, bool truncate, unsigned mode, std::wstring& refusal)
{
    refusal.clear();
    const std::string pathUtf8 = WideToUtf8(path);
    // Without O_TRUNC: a file of someone else's must not be emptied before
    // it is known to be one. O_NONBLOCK: a FIFO in the file's place fails at
    // once instead of waiting for a reader.
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (truncate ? 0 : O_APPEND);
    int fd;
    do
        fd = ::open(pathUtf8.c_str(), flags, static_cast<mode_t>(mode));
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
    {
        const int code = errno;
        struct stat info{};
        if (code == ELOOP || ((code == ENXIO || code == EISDIR) && ::lstat(pathUtf8.c_str(), &info) == 0))
            refusal = code == ELOOP ? L"it is a symbolic link" : L"it is not a regular file";
        return -1;
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0)
        refusal = L"its owner cannot be read: " + GetWinErrorText(errno);
    else if (!S_ISREG(info.st_mode))
        refusal = L"it is not a regular file";
    else if (info.st_uid != ::geteuid())
        refusal = L"it belongs to another user (uid " + std::to_wstring(info.st_uid) + L")";
    else if (truncate && ::ftruncate(fd, 0) != 0)
        refusal = L"it cannot be emptied: " + GetWinErrorText(errno);
    if (!refusal.empty())
    {
        ::close(fd);
        return -1;
    }
    // Writes block as usual; O_NONBLOCK only guarded the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool QueueLongWorkItem(WorkItemFunction function, void* context)
{
    if (!function)
        return false;
    try
    {
        std::thread([function, context] { function(context); }).detach();
        return true;
    }
    catch (const std::system_error&)
    {
        return false;
    }
}
} // namespace os
