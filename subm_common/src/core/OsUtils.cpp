#include "core/OsUtils.h"

#include "core/PathUtils.h"
#include "core/StringConvert.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>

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
