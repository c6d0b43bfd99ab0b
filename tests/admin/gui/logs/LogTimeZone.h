#pragma once
// Runs a test body under a time zone and gives the old one back.

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <ctime>

namespace OrvAdmin::testdouble
{
class LogTimeZone
{
public:
    explicit LogTimeZone(const char* zone) : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LogTimeZone()
    {
        if (m_old.isEmpty())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_old);
        tzset();
    }
    LogTimeZone(const LogTimeZone&) = delete;
    LogTimeZone& operator=(const LogTimeZone&) = delete;

private:
    QByteArray m_old;
};
} // namespace OrvAdmin::testdouble
