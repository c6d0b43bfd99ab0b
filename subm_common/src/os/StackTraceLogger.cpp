#include "os/StackTraceLogger.h"

#include "core/Environment.h"
#include "os/ExceptionNameTable.h"
#include "core/IDebugLog.h"
#include "core/OsUtils.h"
#include "core/StringConvert.h"

#include <execinfo.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

// How failures map to exception codes (the codes of ExceptionNameTable):
//   SIGSEGV                                  0xC0000005 ACCESS_VIOLATION
//   SIGSEGV at the interrupted stack pointer 0xC00000FD STACK_OVERFLOW
//   SIGBUS  BUS_ADRALN                       0x80000002 DATATYPE_MISALIGNMENT
//   SIGBUS  BUS_ADRERR, BUS_OBJERR           0xC0000006 IN_PAGE_ERROR (a mapped
//                                            page that cannot be read in)
//   SIGBUS  otherwise                        0xC0000005 ACCESS_VIOLATION
//   SIGFPE  FPE_INTDIV                       0xC0000094 INTEGER_DIVIDE_BY_ZERO
//   SIGFPE  FPE_INTOVF                       0xC0000095 INTEGER_OVERFLOW
//   SIGFPE  FPE_FLTDIV                       0xC000008E FLOAT_DIVIDE_BY_ZERO
//   SIGFPE  FPE_FLTOVF                       0xC0000091 FLOAT_OVERFLOW
//   SIGFPE  FPE_FLTUND                       0xC0000093 FLOAT_UNDERFLOW
//   SIGFPE  FPE_FLTRES                       0xC000008F FLOAT_INEXACT_RESULT
//   SIGFPE  FPE_FLTINV                       0xC0000090 FLOAT_INVALID_OPERATION
//   SIGFPE  FPE_FLTSUB                       0xC000008C ARRAY_BOUNDS_EXCEEDED
//   SIGILL  ILL_PRVOPC, ILL_PRVREG           0xC0000096 PRIVILEGED_INSTRUCTION
//   SIGILL  otherwise                        0xC000001D ILLEGAL_INSTRUCTION
// A signal with no such code, SIGABRT among them, and any of these signals
// sent by a process (kill, raise) rather than raised by a fault, is reported
// with its signal number as the code; no signal number is in the table, so
// the name reads "UNKNOWN" and the number tells which signal it was. A C++
// exception that nobody catches is reported as kCodeCppException ("UNKNOWN")
// with address 0. The address is the failing instruction's, taken from the
// interrupted context where the platform is known, else the signal's fault
// address.
//
// The signal path. A crash handler can rely on nothing, but the report has
// to go through the debug log's direct write, which is not async-signal-safe
// in general, and symbol names come from dladdr and the demangler, which
// allocate; so the handler does as little else as it can:
//   - the report line is formatted into a zero-filled 300-byte buffer on the
//     stack; the code's name is a lookup in the (already built) name table;
//   - only the first failing thread reports: a thread that fails while
//     another reports waits for the abort, and a failure inside the report
//     itself aborts at once;
//   - an alarm ends the process should the report block (a crash inside the
//     allocator, say, while its lock is held), so the process always ends;
//   - the handlers run on an alternate signal stack of the installing thread
//     (a thread's stack overflow can only be reported on such a stack; other
//     threads report their other failures on their own stacks);
//   - the unwinder is loaded at installation, not first inside a crash;
//   - the handler ends with abort() after restoring SIGABRT's default action;
//   - the notice on standard error, when the program asked for it, comes
//     after the report: it reads the log's file name, which takes a lock and
//     allocates, and the report is the part that must not be lost.

namespace
{
// Bytes of the report line, with its terminating NUL.
constexpr size_t kReportLineSize = 300;
// Faults this close to the interrupted stack pointer hit the stack's guard.
constexpr uintptr_t kStackOverflowReach = 64 * 1024;
constexpr size_t kAltStackSize = 256 * 1024;
// Seconds the report may take before the process is ended without it.
constexpr unsigned kReportTimeLimitSeconds = 10;
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The logger that installed the handlers: the report falls back to it when
// the environment holds no stack-trace logger.
std::atomic<IStackTraceLogger*> g_installedLogger{nullptr};
// The thread that writes the crash report; 0 while none does.
std::atomic<long> g_reportingThread{0};
// The program named in the notice on standard error; empty while no notice
// is asked for. Written once at start-up, before any crash can read it.
constexpr size_t kNoticeProgramSize = 64;
char g_noticeProgram[kNoticeProgramSize] = {};
std::atomic<bool> g_noticeOn{false};
// Bytes of the notice, with room for a long log path.
constexpr size_t kNoticeSize = 1280;

[[noreturn]] void AbortProcess()
{
    struct sigaction defaultAction
    {
    };
    defaultAction.sa_handler = SIG_DFL;
    sigemptyset(&defaultAction.sa_mask);
    ::sigaction(SIGABRT, &defaultAction, nullptr);
    std::abort();
}

void EnterCrashReport()
{
    const long self = static_cast<long>(os::GetCurrentThreadId());
    long expected = 0;
    if (g_reportingThread.compare_exchange_strong(expected, self))
    {
        ::alarm(kReportTimeLimitSeconds);
        return;
    }
    if (expected == self)
        AbortProcess(); // failed while writing its own report
    for (;;)
        ::pause(); // another thread reports and then ends the process
}

uint32_t ExceptionCodeOf(int signal, const siginfo_t* info, uintptr_t stackPointer)
{
    if (info == nullptr || info->si_code <= 0)
        return static_cast<uint32_t>(signal);
    switch (signal)
    {
    case SIGSEGV:
    {
        const uintptr_t fault = reinterpret_cast<uintptr_t>(info->si_addr);
        const uintptr_t distance = fault > stackPointer ? fault - stackPointer : stackPointer - fault;
        return (stackPointer != 0 && distance <= kStackOverflowReach) ? 0xC00000FDu : 0xC0000005u;
    }
    case SIGBUS:
        switch (info->si_code)
        {
        case BUS_ADRALN:
            return 0x80000002u;
        case BUS_ADRERR:
        case BUS_OBJERR:
            return 0xC0000006u;
        default:
            return 0xC0000005u;
        }
    case SIGFPE:
        switch (info->si_code)
        {
        case FPE_INTDIV:
            return 0xC0000094u;
        case FPE_INTOVF:
            return 0xC0000095u;
        case FPE_FLTDIV:
            return 0xC000008Eu;
        case FPE_FLTOVF:
            return 0xC0000091u;
        case FPE_FLTUND:
            return 0xC0000093u;
        case FPE_FLTRES:
            return 0xC000008Fu;
        case FPE_FLTINV:
            return 0xC0000090u;
        case FPE_FLTSUB:
            return 0xC000008Cu;
        default:
            return static_cast<uint32_t>(signal);
        }
    case SIGILL:
        return (info->si_code == ILL_PRVOPC || info->si_code == ILL_PRVREG) ? 0xC0000096u : 0xC000001Du;
    default:
        return static_cast<uint32_t>(signal);
    }
}

void ReadContext(const void* context, uintptr_t& instruction, uintptr_t& stackPointer)
{
    instruction = 0;
    stackPointer = 0;
    if (context == nullptr)
        return;
    const auto* uc = static_cast<const ucontext_t*>(context);
#if defined(__x86_64__)
    instruction = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RIP]);
    stackPointer = static_cast<uintptr_t>(uc->uc_mcontext.gregs[REG_RSP]);
#elif defined(__aarch64__)
    instruction = static_cast<uintptr_t>(uc->uc_mcontext.pc);
    stackPointer = static_cast<uintptr_t>(uc->uc_mcontext.sp);
#else
    (void)uc;
#endif
}

void WriteAll(int fd, const char* data, size_t length)
{
    while (length > 0)
    {
        const ssize_t written = ::write(fd, data, length);
        if (written <= 0)
            return;
        data += written;
        length -= static_cast<size_t>(written);
    }
}

void WriteNotice(int signal, IDebugLog* log)
{
    if (!g_noticeOn.load())
        return;
    const std::string file = log != nullptr ? WideToUtf8(log->GetCurrentLogFileName()) : std::string();
    char notice[kNoticeSize] = {};
    const size_t length = StackTraceLogger::FormatNotice(notice, sizeof(notice), g_noticeProgram, signal, file.c_str());
    WriteAll(STDERR_FILENO, notice, length);
}

// Writes the report line and the trace, then aborts. Kept out of line: its
// frame is one of those the trace leaves out. `signal` is 0 for a C++
// exception nobody caught.
[[noreturn, gnu::noinline]] void ReportCrash(uint32_t code, uint64_t address, int signal)
{
    char line[kReportLineSize] = {};
    StackTraceLogger::FormatReportLine(line, sizeof(line), code, static_cast<long>(os::GetCurrentThreadId()), address);
    // The reference is never released: the process ends here, and releasing
    // it could tear the environment down inside the handler.
    AcquireEnvironmentRef();
    IEnvironment* environment = GetEnvironment();
    const std::shared_ptr<IDebugLog> log = environment->GetDebugLog();
    if (log != nullptr)
        log->WriteDirect(line, std::strlen(line));
    std::shared_ptr<IStackTraceLogger> logger = environment->GetStackTraceLogger();
    if (logger != nullptr)
        logger->LogStackTrace();
    else if (IStackTraceLogger* installed = g_installedLogger.load())
        installed->LogStackTrace();
    WriteNotice(signal, log.get());
    AbortProcess();
}

extern "C" void CrashSignalHandler(int signal, siginfo_t* info, void* context)
{
    EnterCrashReport();
    uintptr_t instruction = 0;
    uintptr_t stackPointer = 0;
    ReadContext(context, instruction, stackPointer);
    if (instruction == 0 && info != nullptr)
        instruction = reinterpret_cast<uintptr_t>(info->si_addr);
    ReportCrash(ExceptionCodeOf(signal, info, stackPointer), instruction, signal);
}

void TerminateHandler()
{
    EnterCrashReport();
    ReportCrash(StackTraceLogger::kCodeCppException, 0, 0);
}

// The handlers need a stack of their own to report an overflow of the
// thread's stack; one is set up per installing thread and kept for the life
// of the process.
void EnsureAlternateStack()
{
    stack_t current{};
    if (::sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE) == 0)
        return;
    const size_t size = kAltStackSize + static_cast<size_t>(SIGSTKSZ);
    stack_t stack{};
    stack.ss_sp = new char[size];
    stack.ss_size = size;
    stack.ss_flags = 0;
    if (::sigaltstack(&stack, nullptr) != 0)
        delete[] static_cast<char*>(stack.ss_sp);
}
} // namespace

StackTraceLogger::~StackTraceLogger()
{
    IStackTraceLogger* self = this;
    g_installedLogger.compare_exchange_strong(self, nullptr);
}

void StackTraceLogger::LogStackTrace()
{
    std::shared_ptr<IDebugLog> log = GetProcessDebugLog();
    if (log == nullptr)
        return;
    std::string trace;
    m_dumper.GetStackTrace(trace);
    log->WriteDirect(trace.data(), trace.size());
}

void StackTraceLogger::Install()
{
    g_installedLogger.store(this);
    // The unwinder is loaded on its first use; do that now rather than first
    // inside a crash.
    void* frames[2];
    ::backtrace(frames, 2);
    EnsureAlternateStack();

    struct sigaction action
    {
    };
    action.sa_sigaction = CrashSignalHandler;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const int signal : kCrashSignals)
        ::sigaction(signal, &action, nullptr);
    std::set_terminate(TerminateHandler);
}

size_t StackTraceLogger::FormatReportLine(char* buffer, size_t size, uint32_t code, long threadId, uint64_t address)
{
    if (buffer == nullptr || size == 0)
        return 0;
    std::snprintf(buffer, size, "\tEXCEPTION code: 0x%X %s on thread %.8ld address: 0x%llX\n", code,
                  os::GetExceptionName(code), threadId, static_cast<unsigned long long>(address));
    return std::strlen(buffer);
}

void StackTraceLogger::NoticeCrashesOnStandardError(const char* program)
{
    std::snprintf(g_noticeProgram, sizeof(g_noticeProgram), "%s", program != nullptr ? program : "");
    g_noticeOn.store(true);
}

size_t StackTraceLogger::FormatNotice(char* buffer, size_t size, const char* program, int signal, const char* logFile)
{
    if (buffer == nullptr || size == 0)
        return 0;
    char what[96];
    if (signal == 0)
    {
        std::snprintf(what, sizeof(what), "an uncaught C++ exception");
    }
    else
    {
        const char* abbreviation = ::sigabbrev_np(signal);
        const char* description = ::sigdescr_np(signal);
        if (abbreviation != nullptr)
            std::snprintf(what, sizeof(what), "fatal signal SIG%s (%s)", abbreviation,
                          description != nullptr ? description : "no description");
        else
            std::snprintf(what, sizeof(what), "fatal signal %d", signal);
    }
    if (logFile != nullptr && *logFile != '\0')
        std::snprintf(buffer, size, "%s: %s; the crash report is in the debug log %s\n", program, what, logFile);
    else
        std::snprintf(buffer, size, "%s: %s; no debug log file holds the crash report\n", program, what);
    // A cut notice still ends its line.
    const size_t length = std::strlen(buffer);
    if (length > 0)
        buffer[length - 1] = '\n';
    return length;
}
