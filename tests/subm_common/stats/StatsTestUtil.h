#pragma once
// Helpers of the statistics tests.

#include <cstdint>
#include <ctime>
#include <cwchar>
#include <string>

namespace statstest
{
// 2024-03-05 14:03:31.250 UTC in 100-nanosecond units since 1970.
constexpr int64_t kSomeTime = 17096474 * 1000000000LL + 112500000;

// " at hh:mm:ss" of `ticks` in local time, as the statistics lines print the
// time of their maximum.
inline std::wstring AtLocalTime(int64_t ticks)
{
    const std::time_t seconds = static_cast<std::time_t>(ticks / 10000000);
    std::tm local{};
    localtime_r(&seconds, &local);
    wchar_t text[32] = {};
    std::wcsftime(text, 32, L" at %H:%M:%S", &local);
    return text;
}
} // namespace statstest
