#include "logs/LocalTimeConverter.h"

#include <ctime>
#include <limits>

namespace OrvAdmin::Ui
{
namespace
{
LocalDateTime FromToolkit(const QDateTime& time)
{
    const QDateTime local = time.toLocalTime();
    return {local.date().year(),  local.date().month(),  local.date().day(),
            local.time().hour(), local.time().minute(), local.time().second()};
}
} // namespace

LocalTimeConverter::LocalTimeConverter()
{
    tzset();
}

LocalDateTime LocalTimeConverter::Convert(const QDateTime& time) const
{
    // Times before 1970 and past 32-bit seconds the toolkit converts by
    // rules of its own.
    const qint64 seconds = time.toSecsSinceEpoch();
    if (seconds < 0 || seconds > std::numeric_limits<std::int32_t>::max())
        return FromToolkit(time);
    const auto at = static_cast<std::time_t>(seconds);
    std::tm local{};
    // A leap second of a zone that counts them makes no time of day.
    if (localtime_r(&at, &local) == nullptr || local.tm_sec > 59)
        return FromToolkit(time);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}
} // namespace OrvAdmin::Ui
