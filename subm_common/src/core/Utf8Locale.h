#pragma once
// The process's UTF-8 locale record: found once, kept only here (it is never
// installed as the global C++ locale).

#include <locale>
#include <string>

struct Utf8LocaleRecord
{
    bool success = false;
    std::locale locale;
    // What was tried and chosen, for the debug log.
    std::string report;
};

// The record, built on the first call (thread-safe).
const Utf8LocaleRecord& GetUtf8Locale();

// Builds the record if needed, copies its report into `report` when given,
// and returns whether a UTF-8 locale was found.
[[nodiscard]] bool InitUtf8Locale(std::string* report);
