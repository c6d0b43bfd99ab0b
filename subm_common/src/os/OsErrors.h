#pragma once
// System error codes that the code names explicitly. The values are the errno
// values the POSIX calls report for those conditions, so a code from a failing
// call can be compared with these constants directly.

#include <cerrno>

namespace os
{

inline constexpr int kErrFileNotFound = ENOENT;
inline constexpr int kErrPathNotFound = ENOENT;
// A folder listing that has no further entry.
inline constexpr int kErrNoMoreFiles = ENODATA;
inline constexpr int kErrFileExists = EEXIST;
inline constexpr int kErrNotEnoughMemory = ENOMEM;
inline constexpr int kErrInvalidParameter = EINVAL;
// Text that cannot be converted between encodings.
inline constexpr int kErrNoUnicodeTranslation = EILSEQ;

} // namespace os
