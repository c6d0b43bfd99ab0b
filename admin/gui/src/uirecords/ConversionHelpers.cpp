/*
 * Sends conversion problems to the process debug log; without a log the line is dropped silently,
 * so callers need no check of their own.
 */
#include "uirecords/ConversionHelpers.h"

#include "core/Environment.h"
#include "core/IDebugLog.h"

namespace OrvAdmin::Ui
{
void LogConversionProblem(std::wstring line)
{
    if (const std::shared_ptr<IDebugLog> log = GetProcessDebugLog())
        log->Log(std::move(line), 0);
}

void LogValuelessVariant(const wchar_t* where)
{
    std::wstring line(where);
    line += L": a variant without a value is taken as absent";
    LogConversionProblem(std::move(line));
}
} // namespace OrvAdmin::Ui
