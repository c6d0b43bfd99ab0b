#include "core/Utf8Locale.h"

#include <clocale>
#include <stdexcept>

namespace
{
Utf8LocaleRecord BuildRecord()
{
    Utf8LocaleRecord record;
    record.locale = std::locale();
    std::string tried;
    // "C.UTF-8" is the locale every glibc system ships; the named ones are
    // tried after it.
    for (const char* name : {"C.UTF-8", "en_US.utf8", "ru_RU.utf8"})
    {
        try
        {
            record.locale = std::locale(name);
            record.success = true;
            break;
        }
        catch (const std::runtime_error&)
        {
            tried += std::string(" '") + name + "' locale not found.";
        }
    }
    if (record.success)
    {
        record.report = "Init UTF-8 locale OK :" + tried;
    }
    else
    {
        // No UTF-8 locale: fall back to the user's environment. This is the
        // only lasting change to the process (the C runtime's locale).
        const char* current = std::setlocale(LC_ALL, "");
        try
        {
            record.locale = std::locale(current ? current : "C");
        }
        catch (const std::runtime_error&)
        {
            record.locale = std::locale::classic();
        }
        record.report = "Init UTF-8 locale FAIL :" + tried + " Select current locale.";
    }
    record.report += " Selected Locale: " + record.locale.name();
    return record;
}
} // namespace

const Utf8LocaleRecord& GetUtf8Locale()
{
    static const Utf8LocaleRecord record = BuildRecord();
    return record;
}

bool InitUtf8Locale(std::string* report)
{
    const Utf8LocaleRecord& record = GetUtf8Locale();
    if (report)
        *report = record.report;
    return record.success;
}
