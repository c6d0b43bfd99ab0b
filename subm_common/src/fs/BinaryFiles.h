#pragma once
// Writing a whole file in one go.

#include "core/ErrInfo.h"

#include <cstddef>
#include <string>

namespace fs
{

// Writes `size` bytes, replacing the file (`overwrite`) or appending to it,
// and with `flush` waits until they are on the disk. On failure the error is
// a system error with the errno and one of the texts
// "open error: file \"<path>\"", "SetPointer error: ...", "write error: ..."
// or "flush error: ...".
[[nodiscard]] ErrInfo WriteToFile(const std::wstring& path, const void* data, size_t size, bool overwrite, bool flush);

// The following replace the file and flush.
[[nodiscard]] ErrInfo WriteToFile(const std::wstring& path, const void* data, size_t size);
[[nodiscard]] ErrInfo WriteToFile(const std::wstring& path, const std::string& data);
// A NUL-terminated text.
[[nodiscard]] ErrInfo WriteToFile(const std::wstring& path, const char* text);
// Wide text is written as UTF-8, up to its first NUL.
[[nodiscard]] ErrInfo WriteToFile(const std::wstring& path, const wchar_t* text);
[[nodiscard]] ErrInfo WriteToFile(const std::wstring& path, const std::wstring& text);

} // namespace fs
