#include "os/ProcessDumper.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>

namespace os
{
namespace
{
// Appends one frame line. The demangler allocates; the crash handler accepts
// that (see StackTraceLogger.cpp).
void AppendFrame(std::string& trace, unsigned number, void* address)
{
    Dl_info info{};
    const char* name = "unresolved";
    unsigned long long start = reinterpret_cast<uintptr_t>(address);
    char* demangled = nullptr;
    if (::dladdr(address, &info) != 0 && info.dli_sname != nullptr)
    {
        int status = 0;
        demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
        name = (status == 0 && demangled != nullptr) ? demangled : info.dli_sname;
        start = reinterpret_cast<uintptr_t>(info.dli_saddr);
    }
    char line[ProcessDumper::kMaxLineLength + 1];
    // Longer lines are cut.
    std::snprintf(line, sizeof(line), "\t%02u 0x%llX %s", number, start, name);
    std::free(demangled);
    trace += line;
    trace += '\n';
}
} // namespace

// Not inlined: its own frame is one of the skipped ones.
[[gnu::noinline]] void ProcessDumper::GetStackTrace(std::string& trace)
{
    void* frames[kMaxFrames];
    const int count = ::backtrace(frames, kMaxFrames);
    trace = FormatStackTrace(frames, count);
}

std::string ProcessDumper::FormatStackTrace(void* const* frames, int count)
{
    std::string trace;
    for (int i = kSkippedFrames; i < count; ++i)
        AppendFrame(trace, static_cast<unsigned>(count - i - 1), frames[i]);
    return trace;
}
} // namespace os
