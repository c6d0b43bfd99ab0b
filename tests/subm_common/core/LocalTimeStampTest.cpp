/*
 * Checks that a moment given in 100-nanosecond units prints as local time through a wide
 * strftime-style format, with milliseconds on request. The fixture switches the process time zone
 * through TZ for each case and restores it after the test. Further checks cover chaining on the
 * returned stream and the stream's fill and width settings.
 */
#include "core/LocalTimeStamp.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <string>

namespace
{
class DateLocalTimeStamp : public testing::Test
{
protected:
    void SetUp() override
    {
        // The flag is kept apart from the text because TZ may be set but empty, which is not the
        // same as unset. The text is copied since a later setenv can invalidate the pointer from
        // getenv.
        m_hadZone = std::getenv("TZ") != nullptr;
        if (m_hadZone)
            m_saved = std::getenv("TZ");
    }
    void TearDown() override
    {
        if (m_hadZone)
            setenv("TZ", m_saved.c_str(), 1);
        else
            unsetenv("TZ");
        // The C library takes up a changed TZ through tzset, so restoring the variable alone could
        // leave the test's zone active.
        tzset();
    }
    static void SetZone(const char* zone)
    {
        setenv("TZ", zone, 1);
        tzset();
    }
    static std::wstring Print(const LocalTimeStamp& stamp)
    {
        std::wostringstream out;
        stamp.Print(out);
        return out.str();
    }
    // 2025-03-07 14:05:09 UTC in 100-nanosecond units, plus `extra`.
    static int64_t Moment(int64_t extra)
    {
        // Months count from 0, so 2 is March. timegm reads the fields as UTC whatever TZ says, and
        // 420000 extra units are 42 ms.
        std::tm tm{};
        tm.tm_year = 2025 - 1900;
        tm.tm_mon = 2;
        tm.tm_mday = 7;
        tm.tm_hour = 14;
        tm.tm_min = 5;
        tm.tm_sec = 9;
        return static_cast<int64_t>(timegm(&tm)) * 10000000 + extra;
    }

private:
    std::string m_saved;
    bool m_hadZone = false;
};

TEST_F(DateLocalTimeStamp, PrintsLocalTime)
{
    const wchar_t* format = L"%Y/%m/%d %H:%M:%S";
    struct StampCase
    {
        const char* zone;
        int64_t time;
        bool withMilliseconds;
        std::wstring expected;
    };
    // POSIX zone signs run backwards: "UTC-3" is three hours ahead of UTC, so 14:05 becomes 17:05,
    // and "UTC+10" gives 04:05. Milliseconds are cut, not rounded: 9999999 units print as .999.
    const StampCase cases[] = {
        {"UTC", Moment(420000), false, L"2025/03/07 14:05:09"},
        {"UTC", Moment(420000), true, L"2025/03/07 14:05:09.042"},
        {"UTC", Moment(9999999), true, L"2025/03/07 14:05:09.999"},
        {"UTC", Moment(0), true, L"2025/03/07 14:05:09.000"},
        {"UTC-3", Moment(10000), true, L"2025/03/07 17:05:09.001"},
        {"UTC+10", Moment(0), false, L"2025/03/07 04:05:09"},
        // A time below one second prints nothing at all.
        {"UTC", 0, false, L""},
        {"UTC", 0, true, L""},
        {"UTC", 9999999, true, L""},
    };
    for (const auto& c : cases)
    {
        SetZone(c.zone);
        const LocalTimeStamp stamp = c.withMilliseconds
                                         ? LocalTimeStamp(c.time, format, LocalTimeStamp::kWithMilliseconds)
                                         : LocalTimeStamp(c.time, format);
        EXPECT_EQ(Print(stamp), c.expected) << c.zone << " " << c.time;
    }
}

TEST_F(DateLocalTimeStamp, ChainsAndLeavesStreamSettings)
{
    SetZone("UTC");
    std::wostringstream out;
    out << L"[";
    LocalTimeStamp(Moment(50000), L"%H:%M:%S", LocalTimeStamp::kWithMilliseconds).Print(out) << L"]";
    EXPECT_EQ(out.str(), L"[14:05:09.005]");

    std::wostringstream padded;
    // A width applies to the next item only, so the 7 comes out as "***7" just when printing the
    // stamp has put both the width of 4 and the fill back.
    padded << std::setfill(L'*') << std::setw(4);
    LocalTimeStamp(Moment(0), L"%M", LocalTimeStamp::kWithMilliseconds).Print(padded) << 7;
    EXPECT_EQ(padded.str().substr(padded.str().size() - 4), L"***7");
}
} // namespace
