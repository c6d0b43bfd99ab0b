#pragma once
// Receives every line the debug log writes.

#include <string>

class IDebugLogSniffer
{
public:
    virtual ~IDebugLogSniffer() {}
    // One written record line, ending in CR LF.
    virtual void OnLine(const std::wstring& line) = 0;
};
