#pragma once
// Reading a whole file in one go.

#include "core/ErrInfo.h"

#include <string>

namespace fs
{

// The file's bytes. On failure the error is a system error with the errno and
// one of the texts "open error: file \"<path>\"", "getsize error: ..." or
// "read error: ..."; after a read error the output keeps the file's size.
[[nodiscard]] ErrInfo ReadWholeFile(const std::wstring& path, std::string& out);
// The same, converted from UTF-8 (invalid UTF-8 byte by byte, see
// Utf8ToWide).
[[nodiscard]] ErrInfo ReadWholeFile(const std::wstring& path, std::wstring& out);

} // namespace fs
