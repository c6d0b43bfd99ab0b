#pragma once
// Copies every written log line to the process's standard output (the
// program's "--verbose" mode installs it as the log's line sniffer).

#include "core/IDebugLogSniffer.h"

#include <string>

class LogToConsoleSniffer : public IDebugLogSniffer
{
public:
    // The line as UTF-8, then a line feed; the stream is flushed. Record
    // lines end in CR LF already, so each shows as CR LF and one more LF.
    void OnLine(const std::wstring& line) override;
};
