#include "core/FormatWString.h"

#include <cerrno>
#include <cstdio>
#include <cwchar>
#include <vector>

namespace
{
// Longest wide result accepted; beyond it the format is treated as failed
// rather than growing without end.
constexpr size_t kMaxWideChars = size_t(1) << 24;
constexpr size_t kFirstWideChars = 512;

// The C library's wide formatting cannot measure with a null buffer and
// returns -1 both when the buffer is too small and on a format error; only
// the error sets errno, so the buffer grows while errno stays clear.
std::wstring FormatWideV(const wchar_t* format, va_list args)
{
    wchar_t stackBuffer[kFirstWideChars];
    std::vector<wchar_t> heapBuffer;
    wchar_t* buffer = stackBuffer;
    size_t capacity = kFirstWideChars;
    while (true)
    {
        va_list copy;
        va_copy(copy, args);
        errno = 0;
        const int result = std::vswprintf(buffer, capacity, format, copy);
        const int error = errno;
        va_end(copy);
        if (result > 0)
            return std::wstring(buffer, static_cast<size_t>(result));
        if (result == 0 || error != 0 || capacity >= kMaxWideChars)
            return {};
        capacity *= 4;
        heapBuffer.assign(capacity, L'\0');
        buffer = heapBuffer.data();
    }
}

std::string FormatNarrowV(const char* format, va_list args)
{
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length <= 0)
        return {};
    std::string result(static_cast<size_t>(length), '\0');
    va_list copy;
    va_copy(copy, args);
    // The string's own terminator slot holds the NUL written by vsnprintf.
    const int written = std::vsnprintf(result.data(), result.size() + 1, format, copy);
    va_end(copy);
    if (written <= 0)
        return {};
    result.resize(static_cast<size_t>(written) < result.size() ? static_cast<size_t>(written) : result.size());
    return result;
}

// Largest buffer tried after errors: a negative result never means "buffer
// too small" for the C99 formatter, so doubling only bounds the retries.
constexpr size_t kMaxNarrowBytes = size_t(1) << 20;
} // namespace

namespace formatdetail
{
std::wstring FormatWide(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring result = FormatWideV(format, args);
    va_end(args);
    return result;
}

std::string FormatNarrow(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = FormatNarrowV(format, args);
    va_end(args);
    return result;
}
} // namespace formatdetail

std::string FormatStringV(const char* format, va_list args)
{
    std::vector<char> buffer(1024, '\0');
    while (true)
    {
        va_list copy;
        va_copy(copy, args);
        const int result = std::vsnprintf(buffer.data(), buffer.size(), format, copy);
        va_end(copy);
        if (result >= 0 && static_cast<size_t>(result) < buffer.size())
            return std::string(buffer.data());  // up to the first NUL
        if (result >= 0)
        {
            buffer.assign(static_cast<size_t>(result) + 1, '\0');
            continue;
        }
        if (buffer.size() >= kMaxNarrowBytes)
            return {};
        buffer.assign(buffer.size() * 2, '\0');
    }
}
