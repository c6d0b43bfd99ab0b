#pragma once
// The local date and time of many UTC times, as QDateTime::toLocalTime gives
// them, for the exports of the log tables. The toolkit asks the C library to
// read the zone again for every time it converts (a look at the zone file
// each time while no TZ is set); the converter reads it once, when made, and
// converts the times from 1970 to early 2038 with the C library's
// `localtime_r`, as the toolkit does; any other time goes through the
// toolkit. A converter made before a change of the zone keeps the old zone.

#include <QtCore/QDateTime>

namespace OrvAdmin::Ui
{
struct LocalDateTime
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class LocalTimeConverter
{
public:
    LocalTimeConverter();

    // The local time of a valid time, to the second.
    LocalDateTime Convert(const QDateTime& time) const;
};
} // namespace OrvAdmin::Ui
