/*
 * Tests a date and time split into fields: conversion to and from milliseconds since 1970, text
 * output, strict parsing, and reading the clock. The C library's calendar acts as the reference,
 * and small helpers build values and turn them into text for comparison. Conversions treat the
 * fields as UTC, so a local time reads as shifted by the zone offset. Tests that need a certain
 * time zone use a fixture that restores TZ, and clock tests bracket the tested call between two
 * readings of the system clock.
 */
#include "core/UnpackedValue.h"

#include "core/TimeUtils.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string>

namespace
{
// The day of week is not a parameter and keeps the value a new object has, so results compare
// equal when the tested call leaves it alone too.
UnpackedValue Make(uint16_t y, uint16_t mo, uint16_t d, uint16_t h = 0, uint16_t mi = 0, uint16_t s = 0,
                   uint16_t ms = 0)
{
    UnpackedValue v;
    v.year = y;
    v.month = mo;
    v.day = d;
    v.hour = h;
    v.minute = mi;
    v.second = s;
    v.milliseconds = ms;
    return v;
}

// Builds "2025-03-07 14:05:09.042" in place. The date writer returns a pointer to its closing NUL
// at index 10; the time starts one past it and ends at index 23.
std::string Describe(const UnpackedValue& v)
{
    char text[32];
    *v.FormatTime(v.WriteDateDigitsA(text, '-') + 1, ':') = 0;
    // This replaces the NUL between date and time with a blank; without it the text would stop
    // after the date.
    text[10] = ' ';
    return text;
}

// The text form leaves out the day of week, so that field is compared separately.
void ExpectSameFields(const UnpackedValue& a, const UnpackedValue& b)
{
    EXPECT_EQ(Describe(a), Describe(b));
    EXPECT_EQ(a.dayOfWeek, b.dayOfWeek);
}

// Every date from 1970-01-01 to 2099-12-31, with a different time of day for
// each, against the C library's calendar.
TEST(DateUnpacked, EveryDateRoundTrips)
{
    // 130 years of 365 days make 47450, and the leap years 1972 to 2096 add 32.
    const uint32_t daysTo2100 = 47482;  // 1970-01-01 .. 2100-01-01
    for (uint32_t days = 0; days < daysTo2100; ++days)
    {
        // The time moves on by 7919 seconds a day and wraps at 24 hours; day 1 gets 7919001 ms,
        // which is 02:11:59.001. The 64-bit cast is needed because the product outgrows 32 bits
        // within the range.
        const uint64_t timeOfDay = (uint64_t(days) * 7919 * 1000 + days % 1000) % 86400000;
        const uint64_t ms = uint64_t(days) * 86400000 + timeOfDay;

        UnpackedValue v;
        // 9 is no weekday, so any write to this field by the conversion would show up.
        v.dayOfWeek = 9;
        v.SetFromMilliseconds(ms);

        const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
        std::tm tm{};
        gmtime_r(&seconds, &tm);
        // The C library counts years from 1900 and months from 0, hence the two additions.
        const bool fieldsMatch = v.year == tm.tm_year + 1900 && v.month == tm.tm_mon + 1 && v.day == tm.tm_mday &&
                                 v.hour == tm.tm_hour && v.minute == tm.tm_min && v.second == tm.tm_sec &&
                                 v.milliseconds == ms % 1000;
        ASSERT_TRUE(fieldsMatch) << "day " << days << ": " << Describe(v);
        ASSERT_EQ(v.dayOfWeek, 9) << "day of week must stay";
        ASSERT_EQ(v.GetDateAsInteger(), days) << Describe(v);
        ASSERT_EQ(v.GetMilliseconds(), ms) << Describe(v);
        ASSERT_EQ(v.GetSeconds(), ms / 1000) << Describe(v);

        // With the time fields at zero, going through the day number and back must land on
        // midnight of the same date.
        UnpackedValue fromDate = Make(v.year, v.month, v.day);
        fromDate.SetFromMilliseconds(uint64_t(fromDate.GetDateAsInteger()) * 86400000);
        ASSERT_EQ(Describe(fromDate), Describe(Make(v.year, v.month, v.day))) << days;
    }
}

TEST(DateUnpacked, KnownDates)
{
    struct DateCase
    {
        uint64_t milliseconds;
        UnpackedValue expected;
    };
    // The years 1970 and 1971 take 730 days and January 1972 takes 31, so day 761 is 1 February
    // and day 789 is the 29th. One millisecond before day 790 must still fall on that leap day.
    const DateCase cases[] = {
        {0, Make(1970, 1, 1)},
        {789ull * 86400000, Make(1972, 2, 29)},
        {790ull * 86400000, Make(1972, 3, 1)},
        {790ull * 86400000 - 1, Make(1972, 2, 29, 23, 59, 59, 999)},
        {1741356309042ull, Make(2025, 3, 7, 14, 5, 9, 42)},
    };
    for (const auto& c : cases)
    {
        UnpackedValue v;
        v.SetFromMilliseconds(c.milliseconds);
        ExpectSameFields(v, c.expected);
        EXPECT_EQ(v.GetMilliseconds(), c.milliseconds);
    }
    EXPECT_EQ(Make(1970, 1, 1).GetDateAsInteger(), 0u);
    EXPECT_EQ(Make(1972, 3, 1).GetDateAsInteger(), 790u);
}

TEST(DateUnpacked, InvalidDatesThrow)
{
    // The exception is caught by hand because its message is checked as well as its type.
    try
    {
        (void)Make(1969, 12, 31).GetDateAsInteger();
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "UnpackedValue::GetDateAsInteger() : year must not be less 1970");
    }
    // The year check also has to reach the callers that go on to add the time of day.
    EXPECT_THROW((void)Make(1900, 1, 1).GetSeconds(), std::invalid_argument);
    EXPECT_THROW((void)Make(0, 1, 1).GetMilliseconds(), std::invalid_argument);
    // Parsed values are not range-checked; a bad month must not be used.
    EXPECT_THROW((void)Make(2025, 0, 1).GetDateAsInteger(), std::invalid_argument);
    EXPECT_THROW((void)Make(2025, 13, 1).GetDateAsInteger(), std::invalid_argument);
}

TEST(DateUnpacked, TextWriters)
{
    const UnpackedValue v = Make(2025, 3, 7, 14, 5, 9, 42);
    wchar_t buffer[32];

    wchar_t* end = v.FormatDateTime(buffer, L'-', L':', L' ');
    EXPECT_EQ(std::wstring(buffer), L"2025-03-07 14:05:09.042");
    // Ten characters of date, one blank and twelve of time make 23; the returned pointer stands on
    // the closing NUL, not behind it.
    EXPECT_EQ(end, buffer + 23);
    EXPECT_EQ(*end, L'\0');

    // A zero separator gives the compact form, which drops the milliseconds as well as the colons.
    end = v.FormatTime(buffer, 0);
    EXPECT_EQ(std::wstring(buffer), L"140509");
    EXPECT_EQ(end, buffer + 6);

    end = v.WriteDateDigitsW(buffer, 0);
    EXPECT_EQ(std::wstring(buffer), L"20250307");
    end = v.FormatDateTime(buffer, 0, 0, L'_');
    EXPECT_EQ(std::wstring(buffer), L"20250307_140509");
    EXPECT_EQ(end, buffer + 15);

    // Chaining from the returned NUL.
    end = v.WriteDateDigitsW(buffer, L'/');
    *end++ = L'T';
    // The 'T' has overwritten the date's NUL, and this call writes a new one after the time.
    v.FormatTime(end, L'.');
    EXPECT_EQ(std::wstring(buffer), L"2025/03/07T14.05.09.042");

    char narrow[32];
    char* narrowEnd = v.WriteDateDigitsA(narrow, '/');
    *narrowEnd++ = ' ';
    narrowEnd = v.FormatTime(narrowEnd, ':');
    EXPECT_EQ(std::string(narrow), "2025/03/07 14:05:09.042");
    EXPECT_EQ(narrowEnd, narrow + 23);
    EXPECT_EQ(v.FormatTime(narrow, 0), narrow + 6);
    EXPECT_EQ(std::string(narrow), "140509");
}

TEST(DateUnpacked, ParsersAcceptExactForms)
{
    UnpackedValue v;
    ASSERT_TRUE(v.ParseDateTime(L"2025-03-07 14:05:09.042", L'-', L':'));
    ExpectSameFields(v, Make(2025, 3, 7, 14, 5, 9, 42));

    UnpackedValue c;
    ASSERT_TRUE(c.ParseCompactDate(L"19991231"));
    ExpectSameFields(c, Make(1999, 12, 31));

    UnpackedValue d;
    ASSERT_TRUE(d.ParseDate(L"2001/02/03", L'/'));
    ExpectSameFields(d, Make(2001, 2, 3));

    UnpackedValue t;
    ASSERT_TRUE(t.ParseTime(L"23.59.58.999", L'.'));
    // Parsing a time leaves the date fields as they were, which for a new object means zero.
    ExpectSameFields(t, Make(0, 0, 0, 23, 59, 58, 999));

    // Values are not range-checked.
    UnpackedValue r;
    ASSERT_TRUE(r.ParseTime(L"99:99:99.999", L':'));
    EXPECT_EQ(r.hour, 99);
}

TEST(DateUnpacked, ParsersRejectMalformedTextAndChangeNothing)
{
    // No field here is zero or equal to its counterpart in the nearly valid texts, so even a
    // partial write would be noticed. A good date followed by a bad time must not leave the new
    // date behind.
    const UnpackedValue original = Make(2011, 11, 11, 11, 11, 11, 111);
    const std::wstring badDateTimes[] = {
        L"2025-03-07 14:05:09",          // milliseconds missing
        L"2025-03-07 14:05:09.04",       // truncated
        L"2025-03-07 14:05:09.0421",     // too long
        L"2025-03-07  14:05:09.042",     // two blanks
        L"2025-03-07T14:05:09.042",      // no blank
        L"2025/03/07 14:05:09.042",      // wrong date separator
        L"2025-03-07 14-05-09.042",      // wrong time separator
        L"2025-03-07 14:05:09,042",      // no dot
        L"2025-0a-07 14:05:09.042",      // bad date digit
        L"2025-03-07 14:05:x9.042",      // bad time digit
        L"2025-03-07 14:05:09.\u0661\u0662\u0663",  // non-ASCII digits
        L"+025-03-07 14:05:09.042",
        L"",
        std::wstring(23, L'\0'),
    };
    for (const auto& text : badDateTimes)
    {
        UnpackedValue v = original;
        EXPECT_FALSE(v.ParseDateTime(text, L'-', L':')) << testing::PrintToString(text);
        ExpectSameFields(v, original);
    }

    // The third and fourth texts have the required eight characters, so they must fail on the
    // non-digit and not on the length.
    const std::wstring badCompact[] = {L"2025030", L"202503070", L"2025-307", L"2025 307", L""};
    for (const auto& text : badCompact)
    {
        UnpackedValue v = original;
        EXPECT_FALSE(v.ParseCompactDate(text)) << testing::PrintToString(text);
        ExpectSameFields(v, original);
    }

    // The same object goes through four failed calls, and the single comparison at the end catches
    // a change made by any of them.
    UnpackedValue v = original;
    EXPECT_FALSE(v.ParseDate(L"2025-03-07", L'/'));
    EXPECT_FALSE(v.ParseDate(L"2025-03-7", L'-'));
    EXPECT_FALSE(v.ParseTime(L"14:05:09", L':'));
    EXPECT_FALSE(v.ParseTime(L"14:05:09.42", L':'));
    ExpectSameFields(v, original);
}

// Sets TZ for the test and restores it.
class DateLocalZone : public testing::Test
{
protected:
    void SetZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        // The C library may keep using the earlier zone until tzset reads the variable again.
        tzset();
    }
    void SetUp() override
    {
        // The text is copied because the pointer from getenv may stop being valid once setenv
        // changes the variable.
        if (const char* tz = std::getenv("TZ"))
            m_saved = tz;
        // Kept apart from the text because an empty TZ and a missing TZ both leave the saved
        // string empty.
        m_hadZone = std::getenv("TZ") != nullptr;
    }
    void TearDown() override
    {
        if (m_hadZone)
            setenv("TZ", m_saved.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string m_saved;
    bool m_hadZone = false;
};

uint64_t NowMs()
{
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::system_clock::now().time_since_epoch())
                                     .count());
}

TEST_F(DateLocalZone, NowFromClock)
{
    // POSIX zone strings count the offset westwards, so the minus sign puts local time ahead.
    SetZone("UTC-3");  // three hours ahead of UTC
    for (bool local : {false, true})
    {
        UnpackedValue v;
        const uint64_t before = NowMs();
        local ? v.SetLocalNow() : v.SetSystemNow();
        const uint64_t after = NowMs();
        // GetMilliseconds reads local fields as if they were UTC, giving a result 10800000 ms too
        // high; subtracting that makes it comparable with the clock.
        const uint64_t offset = local ? 3 * 3600000 : 0;
        const uint64_t got = v.GetMilliseconds() - offset;
        EXPECT_GE(got, before) << local;
        EXPECT_LE(got, after) << local;

        // The day of week agrees with the calendar.
        const std::time_t seconds = static_cast<std::time_t>(v.GetSeconds());
        std::tm tm{};
        gmtime_r(&seconds, &tm);
        EXPECT_EQ(v.dayOfWeek, tm.tm_wday) << local;
    }
}

TEST(DateClock, TicksAndFileTime)
{
    // One tick is 100 nanoseconds, so a microsecond counts as ten.
    const auto toTicks = [](std::chrono::system_clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::microseconds>(t.time_since_epoch()).count() * 10;
    };
    const int64_t before = toTicks(std::chrono::system_clock::now());
    const int64_t ticks = GetTimeTicks();
    uint64_t fileTime = 0;
    EXPECT_TRUE(GetSystemFileTime(fileTime));
    // The reading is cut to whole microseconds, so ten ticks are added. A clock at 57 ticks would
    // be read as 50, below a finer value taken just before it; with the addition the limit is 60.
    const int64_t after = toTicks(std::chrono::system_clock::now()) + 10;
    EXPECT_GE(ticks, before);
    EXPECT_LE(ticks, after);

    // 1601-01-01 lies 134774 days before 1970-01-01.
    const int64_t epochDifference = 134774ll * 86400 * 10000000;
    const int64_t fileTimeSince1970 = static_cast<int64_t>(fileTime) - epochDifference;
    // The file time was read after the ticks, so on the common 1970 scale it may not be smaller.
    EXPECT_GE(fileTimeSince1970, ticks);
    EXPECT_LE(fileTimeSince1970, after);
}
} // namespace
