#pragma once
// A broken-down date and time for time stamps in file names, log lines,
// protocol messages and records.
//
// Day counts run from 1970-01-01 in four-year cycles of 1461 days in which
// every fourth year is a leap year (no century rule), so conversions are
// exact from 1970 to 2099.

#include <cstdint>
#include <string_view>

struct UnpackedValue
{
    uint16_t year = 0;
    uint16_t month = 0;      // 1..12
    uint16_t dayOfWeek = 0;  // 0 is Sunday; set only by SetLocalNow/SetSystemNow
    uint16_t day = 0;        // 1..31
    uint16_t hour = 0;
    uint16_t minute = 0;
    uint16_t second = 0;
    uint16_t milliseconds = 0;

    // Every field from the current local time / the current UTC time.
    void SetLocalNow();
    void SetSystemNow();

    // Days since 1970-01-01 of year, month and day. Throws
    // std::invalid_argument for a year before 1970 or a month outside 1..12.
    uint32_t GetDateAsInteger() const;
    // Seconds / milliseconds since 1970-01-01 00:00:00 (throw like
    // GetDateAsInteger).
    uint64_t GetSeconds() const;
    uint64_t GetMilliseconds() const;
    // Sets every field from year to milliseconds; dayOfWeek stays.
    void SetFromMilliseconds(uint64_t millisecondsSince1970);

    // Text writers. They write into the caller's buffer without a size check
    // (FormatDateTime needs 24 characters) and return the terminating NUL they
    // wrote, so calls can be chained.
    // YYYY<sep>MM<sep>DD; a separator of 0 is left out.
    wchar_t* WriteDateDigitsW(wchar_t* buffer, wchar_t separator) const;
    char* WriteDateDigitsA(char* buffer, char separator) const;
    // hh<sep>mm<sep>ss.mmm; with separator 0 only the six digits hhmmss.
    wchar_t* FormatTime(wchar_t* buffer, wchar_t separator) const;
    char* FormatTime(char* buffer, char separator) const;
    // Date, the middle character (always written), time.
    wchar_t* FormatDateTime(wchar_t* buffer, wchar_t dateSeparator, wchar_t timeSeparator,
                            wchar_t middle) const;

    // Parsers: exact lengths, digits '0'..'9' only, values not range-checked.
    // On failure nothing changes.
    // YYYYMMDD: year, month, day.
    [[nodiscard]] bool ParseCompactDate(std::wstring_view text);
    // YYYY<sep>MM<sep>DD: year, month, day.
    [[nodiscard]] bool ParseDate(std::wstring_view text, wchar_t separator);
    // hh<sep>mm<sep>ss.mmm (milliseconds required): hour to milliseconds.
    [[nodiscard]] bool ParseTime(std::wstring_view text, wchar_t separator);
    // A date, one blank, a time (23 characters).
    [[nodiscard]] bool ParseDateTime(std::wstring_view text, wchar_t dateSeparator, wchar_t timeSeparator);
};
