#pragma once
// Directory-entry information from the POSIX stat calls, shared by the file
// system object and its searches.

#include "fs/FileTypes.h"

#include <string_view>

namespace fs::detail
{

// Fills `info` for `path` (relative to the directory `dirFd`, or AT_FDCWD).
// `name` is the last component of the path, which decides the hidden bit.
// A symbolic link is described by its target when that resolves, and gets
// kAttrReparsePoint. Returns 0 or the errno of the failing call.
int StatEntry(int dirFd, const char* path, std::string_view name, FileInfo& info);

} // namespace fs::detail
