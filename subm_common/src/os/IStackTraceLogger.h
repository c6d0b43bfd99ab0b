#pragma once
// Writes stack traces of crashes and of explicit requests to the debug log.
// Handed out by the environment.

class IStackTraceLogger
{
public:
    virtual ~IStackTraceLogger() {}
    // Writes the calling thread's stack trace straight to the current log
    // file of the process debug log (nothing without a debug log).
    virtual void LogStackTrace() = 0;
    // Installs the process's crash handlers, which write a report line and
    // the trace of the failing thread to the debug log and then abort. They
    // stay installed for the life of the process.
    virtual void Install() = 0;
};
