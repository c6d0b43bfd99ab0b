/*
 * Each function wraps its text in a view whose character type selects the Log overload.
 */
#include "debuglog/DebugLogWrite.h"

#include <string_view>

void WriteDebugLogText(const std::shared_ptr<IDebugLog>& log, int level, const wchar_t* text)
{
    // Tested before the view is built, which would read through a null pointer.
    if (log && text)
        log->Log(std::wstring_view(text), level);
}

void WriteDebugLogUtf8(const std::shared_ptr<IDebugLog>& log, int level, std::string utf8Text)
{
    if (log)
        log->Log(std::string_view(utf8Text), level);
}

void WriteDebugLogString(const std::shared_ptr<IDebugLog>& log, int level, std::wstring text)
{
    if (log)
        log->Log(std::wstring_view(text), level);
}
