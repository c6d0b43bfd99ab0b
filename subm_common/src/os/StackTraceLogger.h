#pragma once
// Crash reports: when the process fails fatally (a fatal signal or a C++
// exception nobody catches), one report line naming the failure and the
// failing thread's stack trace go straight to the current debug-log file,
// and the process aborts.
//
// The report line reads
//     "\tEXCEPTION code: 0x%X %s on thread %.8ld address: 0x%llX\n"
// with the failure's exception code, its name from ExceptionNameTable
// ("UNKNOWN" for a code the table does not hold), the thread id and the
// address of the failing instruction. How signals map to codes is described
// in StackTraceLogger.cpp.
//
// A program that has a terminal can ask for one more line, on standard
// error, so that a person who started it sees why it ended and where the
// report is:
//     "<program>: fatal signal SIGSEGV (Segmentation fault); the crash report
//      is in the debug log <current log file>"

#include "os/IStackTraceLogger.h"
#include "os/ProcessDumper.h"

#include <cstddef>
#include <cstdint>

class StackTraceLogger : public IStackTraceLogger
{
public:
    StackTraceLogger() = default;
    ~StackTraceLogger() override;
    StackTraceLogger(const StackTraceLogger&) = delete;
    StackTraceLogger& operator=(const StackTraceLogger&) = delete;

    void LogStackTrace() override;
    // Installs handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT on an
    // alternate signal stack of the calling thread (so that a stack overflow
    // of that thread can still be reported), and the terminate handler.
    void Install() override;

    // Exception codes used where no system exception code fits (neither is
    // in the name table, so both are reported as "UNKNOWN").
    // A C++ exception that nobody catches: the code the system's C++ runtime
    // has always used for C++ exceptions.
    static constexpr uint32_t kCodeCppException = 0xE06D7363u;

    // The report line, formatted into `buffer` (cut to `size` - 1 bytes);
    // returns its length.
    static size_t FormatReportLine(char* buffer, size_t size, uint32_t code, long threadId, uint64_t address);

    // From now on a crash also writes its notice to standard error, naming
    // `program` (cut to 63 bytes). Libraries never print: only the program
    // asks for this.
    static void NoticeCrashesOnStandardError(const char* program);
    // The notice, formatted into `buffer` (cut to `size` - 1 bytes): the
    // signal's name and description (signal 0: an uncaught C++ exception)
    // and the debug log's file (empty: none). Returns its length.
    static size_t FormatNotice(char* buffer, size_t size, const char* program, int signal, const char* logFile);

private:
    os::ProcessDumper m_dumper;
};
