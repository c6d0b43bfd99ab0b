#pragma once
// printf-style formatting into std::wstring / std::string.
//
// Wide formats follow the C library's wide rules: wide text is "%ls", "%s"
// means narrow text (converted with the current C locale). Values are passed
// as C variable arguments, so only numbers, pointers and enumerations are
// accepted; the format must match their widths (that is the caller's duty).
// A format the C library rejects (for example "%s" with bytes the locale
// cannot convert) yields an empty string.

#include <cstdarg>
#include <cstdint>
#include <string>
#include <type_traits>

namespace formatdetail
{
template <typename T>
inline constexpr bool kIsFormatArg =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_pointer_v<T> || std::is_null_pointer_v<T>;

template <typename T>
constexpr auto ToVarArg(T value)
{
    static_assert(kIsFormatArg<T>, "only numbers, pointers and enumerations can be formatted; "
                                   "pass text as .c_str()");
    if constexpr (std::is_enum_v<T>)
        return static_cast<std::underlying_type_t<T>>(value);
    else
        return value;
}

std::wstring FormatWide(const wchar_t* format, ...);
std::string FormatNarrow(const char* format, ...);
} // namespace formatdetail

// Formats with a wide printf-style format; empty on a format error.
template <typename... Args>
std::wstring FormatWString(const std::wstring& format, Args... args)
{
    return formatdetail::FormatWide(format.c_str(), formatdetail::ToVarArg(args)...);
}

// Named instances of the family, kept for the callers that use them; they
// differ only in the number of values.
inline std::wstring FormatWStringUInt(const std::wstring& format, uint32_t value)
{
    return FormatWString(format, value);
}

template <typename A1>
std::wstring FormatWString1(const std::wstring& format, A1 a1)
{
    return FormatWString(format, a1);
}

template <typename A1, typename A2>
std::wstring FormatWString2(const std::wstring& format, A1 a1, A2 a2)
{
    return FormatWString(format, a1, a2);
}

template <typename A1, typename A2, typename A3>
std::wstring FormatWideString2(const std::wstring& format, A1 a1, A2 a2, A3 a3)
{
    return FormatWString(format, a1, a2, a3);
}

template <typename A1, typename A2, typename A3>
std::wstring FormatWString3(const std::wstring& format, A1 a1, A2 a2, A3 a3)
{
    return FormatWString(format, a1, a2, a3);
}

template <typename A1, typename A2, typename A3, typename A4>
std::wstring FormatWideString(const std::wstring& format, A1 a1, A2 a2, A3 a3, A4 a4)
{
    return FormatWString(format, a1, a2, a3, a4);
}

// Narrow twin: a narrow printf-style format; empty on a format error.
template <typename... Args>
std::string FormatString(const std::string& format, Args... args)
{
    return formatdetail::FormatNarrow(format.c_str(), formatdetail::ToVarArg(args)...);
}

// Formats a C format with a variable argument list (for callers that take
// "..." themselves). Never fails: a format the C library rejects gives an
// empty string.
std::string FormatStringV(const char* format, va_list args);
