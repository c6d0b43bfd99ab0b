#pragma once
// Receives every record the debug log writes, before it is formatted.

#include "core/IDebugLog.h"

class IDebugLogCallbackSniffer
{
public:
    virtual ~IDebugLogCallbackSniffer() {}
    virtual void OnLogItem(const IDebugLog::LogItem& item) = 0;
};
