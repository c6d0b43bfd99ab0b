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

// This user's cache folder, ending with '/': $XDG_CACHE_HOME when it is an
// absolute path, else ".cache" in the home folder ($HOME, else the user's
// entry in the password database). Empty when the user has no home folder.
// Nothing is created.
std::wstring GetUserCacheFolder();

// Creates `folder` with its missing parents, each new one with mode 0700
// (readable by this user only, whatever the umask). True when it is a
// folder afterwards; folders that exist keep their mode.
[[nodiscard]] bool CreatePrivateFolder(const std::wstring& folder);

// Opens `path` for writing, creating it with `mode` when it is missing, as
// a file of this user's own: a symbolic link in its place is not followed,
// and an existing file that is not a regular file owned by this user is not
// written to (nor emptied). With `truncate` an existing file is emptied
// once it has passed those checks, otherwise writes append to it. Returns
// the descriptor (close-on-exec), or -1; `refusal` then names why, and is
// left empty when the file could not be opened at all (a missing folder, no
// permission).
int OpenOwnFileForWriting(const std::wstring& path, bool truncate, unsigned mode, std::wstring& refusal);

using WorkItemFunction = void (*)(void* context);
// Runs `function(context)` on a thread of its own, for work that may take
// long. True when started.
[[nodiscard]] bool QueueLongWorkItem(WorkItemFunction function, void* context);
} // namespace os
