/*
 * Both overloads allocate the log and its reference count together through make_shared; the first
 * argument's type picks the CDebugLog constructor.
 */
#include "debuglog/DebugLogFactory.h"

std::shared_ptr<CDebugLog> CreateDebugLog(const wchar_t* logName, const wchar_t* appFolder)
{
    return std::make_shared<CDebugLog>(logName, appFolder);
}

std::shared_ptr<CDebugLog> CreateDebugLog(const DebugLogParams& params, const wchar_t* appFolder)
{
    return std::make_shared<CDebugLog>(params, appFolder);
}
