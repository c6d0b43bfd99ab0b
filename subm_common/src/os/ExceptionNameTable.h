#pragma once
// Names of the exception codes that crash reports print. The codes are the
// system's exception numbers; the crash handler maps the POSIX signals onto
// them (StackTraceLogger.cpp) so that reports read the same on every
// platform the system runs on.

#include <cstdint>
#include <map>
#include <string>

namespace os
{
// Exception code -> name; built at start-up, lives until exit.
extern const std::map<uint32_t, std::string> ExceptionNameTable;

// The name of `code`, or "UNKNOWN" for a code the table does not hold. The
// result points into the table (or a literal); it allocates nothing, so the
// crash handler may call it.
const char* GetExceptionName(uint32_t code);
} // namespace os
