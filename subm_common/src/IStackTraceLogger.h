#pragma once
// Writes stack traces of crashes and of explicit requests to the debug log.
// Handed out by the environment.

class IStackTraceLogger
{
public:
    virtual ~IStackTraceLogger() {}
};
