#pragma once
// Thin operating-system helpers.

#include <cstddef>
#include <cstdint>
#include <string>

// The system's text for an errno value, every control character (below 32)
// turned into a blank.
std::wstring GetWinErrorText(int code);

namespace os
{
// Aligned allocation; `alignment` must be a power of two. Null on failure.
// Release with AlignedFree.
void* AlignedAlloc(size_t size, size_t alignment);
void AlignedFree(void* memory);

// Scheduling of the calling thread: 0 normal, 1 highest, 2 time-critical (the
// last two use the real-time round-robin policy). Returns 0, or the errno
// value of the failure (EPERM without the privilege; the priority is then
// unchanged). Any other level changes nothing and returns EINVAL.
int SetCurrentThreadPriority(int level);

// The system's id of the calling thread.
uint32_t GetCurrentThreadId();

// Sleeps for `milliseconds`; returns true.
bool Sleep(uint32_t milliseconds);

// The calling thread's last system error (errno).
int GetLastError();

// The temporary folder ($TMPDIR, else "/tmp"), ending with '/'.
std::wstring GetTempFolder();

using WorkItemFunction = void (*)(void* context);
// Runs `function(context)` on a thread of its own, for work that may take
// long. True when started.
[[nodiscard]] bool QueueLongWorkItem(WorkItemFunction function, void* context);
} // namespace os
