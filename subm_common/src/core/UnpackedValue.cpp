/*
 * Fills, converts, prints and parses broken-down dates and times. The clock setters split one
 * clock reading into fields, while the day arithmetic maps fields to a day count and back by
 * counting from 1968, the start of a four-year cycle. Writers and parsers for the different
 * layouts share the digit helpers. The parsers check the form of the text and not the ranges, so
 * their fields may hold dates that do not exist.
 */
#include "core/UnpackedValue.h"

#include <chrono>
#include <ctime>
#include <stdexcept>

namespace
{
// For a year without a leap day; GetDateAsInteger corrects for leap years itself.
constexpr uint32_t kDaysBeforeMonth[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
// February stays at 28 because SetFromMilliseconds takes 29 February out before it walks this
// table.
constexpr uint32_t kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Fills from the right, so short values get leading zeros and long ones lose their leading digits:
// 12345 with a count of 4 gives "2345". No NUL is written here.
template <typename Char>
Char* WriteDigits(Char* out, unsigned value, int count)
{
    for (int i = count - 1; i >= 0; --i)
    {
        out[i] = static_cast<Char>('0' + value % 10);
        value /= 10;
    }
    return out + count;
}

// The returned pointer stands on the NUL, so whatever the caller writes next replaces it.
template <typename Char>
Char* WriteDate(const UnpackedValue& v, Char* out, Char separator)
{
    out = WriteDigits(out, v.year, 4);
    if (separator)
        *out++ = separator;
    out = WriteDigits(out, v.month, 2);
    if (separator)
        *out++ = separator;
    out = WriteDigits(out, v.day, 2);
    *out = 0;
    return out;
}

template <typename Char>
Char* WriteTime(const UnpackedValue& v, Char* out, Char separator)
{
    out = WriteDigits(out, v.hour, 2);
    if (separator)
        *out++ = separator;
    out = WriteDigits(out, v.minute, 2);
    if (separator)
        *out++ = separator;
    out = WriteDigits(out, v.second, 2);
    if (separator)
    {
        *out++ = '.';
        out = WriteDigits(out, v.milliseconds, 3);
    }
    *out = 0;
    return out;
}

// Reads `count` digits at `pos`; false on any other character.
bool ReadDigits(std::wstring_view text, size_t pos, int count, uint16_t& value)
{
    unsigned result = 0;
    for (int i = 0; i < count; ++i)
    {
        const wchar_t c = text[pos + static_cast<size_t>(i)];
        if (c < L'0' || c > L'9')
            return false;
        result = result * 10 + static_cast<unsigned>(c - L'0');
    }
    // The callers read at most four digits, so the largest result, 9999, fits.
    value = static_cast<uint16_t>(result);
    return true;
}

void SetFromTm(UnpackedValue& v, const std::tm& tm, unsigned milliseconds)
{
    v.year = static_cast<uint16_t>(tm.tm_year + 1900);
    v.month = static_cast<uint16_t>(tm.tm_mon + 1);
    v.dayOfWeek = static_cast<uint16_t>(tm.tm_wday);
    v.day = static_cast<uint16_t>(tm.tm_mday);
    v.hour = static_cast<uint16_t>(tm.tm_hour);
    v.minute = static_cast<uint16_t>(tm.tm_min);
    v.second = static_cast<uint16_t>(tm.tm_sec);
    v.milliseconds = static_cast<uint16_t>(milliseconds);
}

void SetNow(UnpackedValue& v, bool local)
{
    const auto now = std::chrono::system_clock::now();
    // Seconds and milliseconds come from the same reading; two readings could straddle a second
    // and disagree.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    if (local)
        localtime_r(&seconds, &tm);
    else
        gmtime_r(&seconds, &tm);
    SetFromTm(v, tm, static_cast<unsigned>(ms % 1000));
}
} // namespace

void UnpackedValue::SetLocalNow()
{
    SetNow(*this, true);
}

void UnpackedValue::SetSystemNow()
{
    SetNow(*this, false);
}

uint32_t UnpackedValue::GetDateAsInteger() const
{
    if (year < 1970)
        throw std::invalid_argument("UnpackedValue::GetDateAsInteger() : year must not be less 1970");
    // The parsers do not range-check, so a parsed month may be anything;
    // refuse it rather than read outside the month table.
    if (month < 1 || month > 12)
        throw std::invalid_argument("UnpackedValue::GetDateAsInteger() : month must be 1 to 12");
    // 1968 is a leap year, so y % 4 == 0 marks the leap years. 1970-01-01 gives y = 2 and 0 + 0 +
    // 1 + 730 = 731, which the final subtraction turns into day 0.
    const uint32_t y = year - 1968u;
    const uint32_t monthIndex = month - 1u;
    uint32_t days = (y / 4) * 1461 + kDaysBeforeMonth[monthIndex] + day + (y % 4) * 365;
    // The 1461 days of each finished cycle already include its leap day, and the sum treats the
    // current cycle's leap day as passed. In January and February of a leap year it is still to
    // come, so one day is taken off.
    if (y % 4 == 0 && monthIndex < 2)
        days -= 1;
    return days - 731;
}

uint64_t UnpackedValue::GetSeconds() const
{
    // Widened before multiplying, so the products are formed in 64 bits.
    return uint64_t(GetDateAsInteger()) * 86400 + uint64_t(hour) * 3600 + uint64_t(minute) * 60 + second;
}

uint64_t UnpackedValue::GetMilliseconds() const
{
    return GetSeconds() * 1000 + milliseconds;
}

void UnpackedValue::SetFromMilliseconds(uint64_t value)
{
    milliseconds = static_cast<uint16_t>(value % 1000);
    second = static_cast<uint16_t>(value / 1000 % 60);
    minute = static_cast<uint16_t>(value / 60000 % 60);
    hour = static_cast<uint16_t>(value / 3600000 % 24);

    const uint64_t d = value / 86400000 + 731;  // days since 1968-01-01
    uint64_t r = d % 1461;
    // 492 * 4 is 1968, so this is the leap year that opens the cycle.
    const uint64_t firstYear = (d / 1461 + 492) * 4;
    // Day 59 of a cycle, counted from 0, is 29 February (31 + 28 = 59). The month table has no
    // place for it, so it is settled here.
    if (r == 59)
    {
        year = static_cast<uint16_t>(firstYear);
        month = 2;
        day = 29;
        return;
    }
    // Closes the gap left by the leap day, after which the cycle is four equal years of 365 days.
    // For value 0, d and r are 731, r becomes 730, the year is 1968 + 2 = 1970 and the rest is 0:
    // 1 January.
    if (r > 58)
        r -= 1;
    year = static_cast<uint16_t>(firstYear + r / 365);
    r %= 365;
    unsigned m = 0;
    while (m < 11 && r >= kMonthLength[m])
        r -= kMonthLength[m++];
    month = static_cast<uint16_t>(m + 1);
    day = static_cast<uint16_t>(r + 1);
}

wchar_t* UnpackedValue::WriteDateDigitsW(wchar_t* buffer, wchar_t separator) const
{
    return WriteDate(*this, buffer, separator);
}

char* UnpackedValue::WriteDateDigitsA(char* buffer, char separator) const
{
    return WriteDate(*this, buffer, separator);
}

wchar_t* UnpackedValue::FormatTime(wchar_t* buffer, wchar_t separator) const
{
    return WriteTime(*this, buffer, separator);
}

char* UnpackedValue::FormatTime(char* buffer, char separator) const
{
    return WriteTime(*this, buffer, separator);
}

wchar_t* UnpackedValue::FormatDateTime(wchar_t* buffer, wchar_t dateSeparator, wchar_t timeSeparator,
                                       wchar_t middle) const
{
    // The returned pointer is the date's NUL; the middle character overwrites it and the time
    // follows directly.
    wchar_t* out = WriteDateDigitsW(buffer, dateSeparator);
    *out++ = middle;
    return FormatTime(out, timeSeparator);
}

bool UnpackedValue::ParseCompactDate(std::wstring_view text)
{
    // Parsed into locals first, so a failure in a later part leaves the fields untouched.
    uint16_t y, m, d;
    if (text.size() != 8 || !ReadDigits(text, 0, 4, y) || !ReadDigits(text, 4, 2, m) ||
        !ReadDigits(text, 6, 2, d))
        return false;
    year = y;
    month = m;
    day = d;
    return true;
}

bool UnpackedValue::ParseDate(std::wstring_view text, wchar_t separator)
{
    uint16_t y, m, d;
    if (text.size() != 10 || text[4] != separator || text[7] != separator || !ReadDigits(text, 0, 4, y) ||
        !ReadDigits(text, 5, 2, m) || !ReadDigits(text, 8, 2, d))
        return false;
    year = y;
    month = m;
    day = d;
    return true;
}

bool UnpackedValue::ParseTime(std::wstring_view text, wchar_t separator)
{
    uint16_t h, mi, s, ms;
    if (text.size() != 12 || text[2] != separator || text[5] != separator || text[8] != L'.' ||
        !ReadDigits(text, 0, 2, h) || !ReadDigits(text, 3, 2, mi) || !ReadDigits(text, 6, 2, s) ||
        !ReadDigits(text, 9, 3, ms))
        return false;
    hour = h;
    minute = mi;
    second = s;
    milliseconds = ms;
    return true;
}

bool UnpackedValue::ParseDateTime(std::wstring_view text, wchar_t dateSeparator, wchar_t timeSeparator)
{
    if (text.size() != 23 || text[10] != L' ')
        return false;
    // The date goes to a temporary because the time may still fail. ParseTime changes this object
    // only on success, and nothing after it can fail.
    UnpackedValue date;
    if (!date.ParseDate(text.substr(0, 10), dateSeparator))
        return false;
    if (!ParseTime(text.substr(11), timeSeparator))
        return false;
    year = date.year;
    month = date.month;
    day = date.day;
    return true;
}
