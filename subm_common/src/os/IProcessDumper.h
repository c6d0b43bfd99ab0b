#pragma once
// Describes the state of the running process for crash reports.

#include <string>

class IProcessDumper
{
public:
    // The calling thread's stack trace as text, one line per frame.
    virtual void GetStackTrace(std::string& trace) = 0;
    virtual ~IProcessDumper() {}
};
