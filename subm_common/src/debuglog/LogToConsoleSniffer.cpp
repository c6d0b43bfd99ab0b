/*
 * Converts the wide line to UTF-8 once, then writes it by length and flushes.
 */
#include "debuglog/LogToConsoleSniffer.h"

#include "core/StringConvert.h"

#include <cstdio>

void LogToConsoleSniffer::OnLine(const std::wstring& line)
{
    const std::string text = WideToUtf8(line);
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
