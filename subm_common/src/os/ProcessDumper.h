#pragma once
// Stack traces of the calling thread from the C++ runtime: return addresses
// from backtrace(), names from the dynamic symbol tables (dladdr), demangled.
// Functions of the executable itself get names only when it exports its
// symbols (linked with -rdynamic); other frames read "unresolved".

#include "os/IProcessDumper.h"

#include <cstddef>
#include <string>

namespace os
{
class ProcessDumper : public IProcessDumper
{
public:
    // Frames captured at most.
    static constexpr int kMaxFrames = 128;
    // The innermost frames belong to the trace machinery (this call, the
    // logger, the crash handler) and are left out.
    static constexpr int kSkippedFrames = 4;
    // Characters of one frame line at most, without its line feed.
    static constexpr size_t kMaxLineLength = 259;

    // Captures the calling thread's frames and formats them with
    // FormatStackTrace.
    void GetStackTrace(std::string& trace) override;

    // One line per frame after the first kSkippedFrames, numbered so that the
    // outermost frame is 0: "\t%02u 0x%llX %s\n" with the symbol's start
    // address and its demangled name, or the frame's own address and
    // "unresolved" when no symbol covers it. Empty for kSkippedFrames frames
    // or fewer.
    static std::string FormatStackTrace(void* const* frames, int count);
};
} // namespace os
