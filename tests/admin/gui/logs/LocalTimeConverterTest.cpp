// The exports' local times are the toolkit's local times: under zones with
// and without daylight saving, at its changes (the hour skipped, the hour
// repeated, a half-hour change), before 1970 and past 32-bit seconds.

#include "logs/LocalTimeConverter.h"

#include "LogTimeZone.h"

#include <QtCore/QDateTime>

#include <gtest/gtest.h>

#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
Ui::LocalDateTime ToolkitLocalTime(const QDateTime& utc)
{
    const QDateTime local = utc.toLocalTime();
    return {local.date().year(),  local.date().month(),  local.date().day(),
            local.time().hour(), local.time().minute(), local.time().second()};
}

TEST(LocalTimeConverterTest, GivesTheToolkitsLocalTimes)
{
    const std::vector<const char*> zones{"UTC", "Asia/Tokyo", "Europe/Berlin", "America/New_York",
                                         "Australia/Lord_Howe"};
    const std::vector<QDateTime> times{
        QDateTime(QDate(1969, 12, 31), QTime(23, 59, 59), Qt::UTC),
        QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0), Qt::UTC),
        QDateTime(QDate(2024, 3, 5), QTime(7, 8, 9), Qt::UTC),
        // Europe's change to summer time, before and at it.
        QDateTime(QDate(2024, 3, 31), QTime(0, 59, 59), Qt::UTC),
        QDateTime(QDate(2024, 3, 31), QTime(1, 0, 0), Qt::UTC),
        // The repeated hour of Europe's change to winter time.
        QDateTime(QDate(2024, 10, 27), QTime(0, 30, 0), Qt::UTC),
        QDateTime(QDate(2024, 10, 27), QTime(1, 10, 0), Qt::UTC),
        // New York's and Lord Howe Island's changes.
        QDateTime(QDate(2024, 11, 3), QTime(6, 30, 0), Qt::UTC),
        QDateTime(QDate(2024, 4, 6), QTime(14, 45, 0), Qt::UTC),
        QDateTime(QDate(2038, 1, 19), QTime(3, 14, 7), Qt::UTC),
        QDateTime(QDate(2038, 1, 19), QTime(3, 14, 8), Qt::UTC),
        QDateTime(QDate(2100, 7, 1), QTime(12, 0, 0), Qt::UTC),
    };
    for (const char* zone : zones)
    {
        SCOPED_TRACE(zone);
        const LogTimeZone local(zone);
        const Ui::LocalTimeConverter converter;
        for (const QDateTime& time : times)
        {
            SCOPED_TRACE(time.toString(Qt::ISODate).toStdString());
            const Ui::LocalDateTime expected = ToolkitLocalTime(time);
            const Ui::LocalDateTime converted = converter.Convert(time);
            EXPECT_EQ(converted, expected) << converted.year << '-' << converted.month << '-' << converted.day << ' '
                                           << converted.hour << ':' << converted.minute << ':' << converted.second;
        }
    }
    // The zones differ where they should: the test compares real conversions.
    const QDateTime summer(QDate(2024, 7, 1), QTime(12, 0, 0), Qt::UTC);
    const LogTimeZone berlin("Europe/Berlin");
    EXPECT_EQ(Ui::LocalTimeConverter().Convert(summer).hour, 14);
}
} // namespace
} // namespace OrvAdmin::testdouble
