#include "os/StackTraceLogger.h"

#include "EnvTestDebugLog.h"
#include "os/ExceptionNameTable.h"
#include "TestTempDir.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// A debug log whose direct writes go to a file, as the real log's do.
class FileDirectLog : public envtest::RecordingDebugLog
{
public:
    explicit FileDirectLog(const std::string& path)
        : m_fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600)),
          m_path(path.begin(), path.end())
    {
    }
    ~FileDirectLog() override
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    void WriteDirect(const char* data, size_t length) override
    {
        while (length > 0)
        {
            const ssize_t written = ::write(m_fd, data, length);
            if (written <= 0)
                return;
            data += written;
            length -= static_cast<size_t>(written);
        }
    }
    void WriteDirect(const char* text) override { WriteDirect(text, std::strlen(text)); }
    std::wstring GetCurrentLogFileName() const override { return m_path; }

private:
    int m_fd;
    std::wstring m_path;
};

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

const std::regex kFrameLine(R"(\t(\d{2,}) 0x[0-9A-F]+ (.+))");

// Checks the frame lines of a trace: numbered down by one, the outermost
// (when the whole stack was captured) 0. Returns the frame names.
std::vector<std::string> CheckFrames(const std::vector<std::string>& lines, bool wholeStack)
{
    std::vector<std::string> names;
    long previous = -1;
    for (const std::string& line : lines)
    {
        std::smatch match;
        if (!std::regex_match(line, match, kFrameLine))
        {
            ADD_FAILURE() << "not a frame line: " << line;
            continue;
        }
        const long number = std::stol(match[1].str());
        if (previous >= 0)
        {
            EXPECT_EQ(number, previous - 1) << line;
        }
        previous = number;
        names.push_back(match[2].str());
    }
    if (wholeStack)
    {
        EXPECT_EQ(previous, 0);
    }
    return names;
}

// --- What the crashing child does -------------------------------------------

[[gnu::noinline]] uintptr_t BadAddress()
{
    static volatile uintptr_t address = 0x10;
    return address;
}

[[gnu::noinline]] void AccessViolation()
{
    *reinterpret_cast<volatile int*>(BadAddress()) = 1;
}

volatile int g_one = 1;
volatile int g_zero = 0;
volatile int g_sink = 0;
// Never reached by the recursion; volatile so that the compiler cannot tell.
volatile int g_recursionEnd = -1;

[[gnu::noinline]] void DivideByZero()
{
    g_sink = g_one / g_zero;
}

[[gnu::noinline]] void AbortCall()
{
    std::abort();
}

[[gnu::noinline]] void ThrowIt()
{
    throw std::runtime_error("nobody catches this");
}

[[gnu::noinline]] void UncaughtException() noexcept
{
    ThrowIt();
}

[[gnu::noinline]] int Recurse(int depth)
{
    if (depth == g_recursionEnd)
        return 0;
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    // Not a tail call: the frame must stay.
    return Recurse(depth + 1) + frame[0];
}

[[gnu::noinline]] void StackOverflow()
{
    g_sink = Recurse(0);
}

void SentSegv()
{
    ::raise(SIGSEGV);
}

using CrashFunction = void (*)();

// Runs in the child: the log goes to `logPath`, the handlers are installed,
// then `crash` fails.
void CrashWithReport(const std::string& logPath, CrashFunction crash)
{
    // No core file from the deliberate crash.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    auto log = std::make_shared<FileDirectLog>(logPath);
    envtest::ScopedProcessDebugLog scoped(log);
    static StackTraceLogger logger;
    logger.Install();
    StackTraceLogger::NoticeCrashesOnStandardError("crash-test");
    crash();
}

struct CrashCase
{
    const char* label;
    CrashFunction crash;
    const char* codeAndName;
    // What the notice on standard error says ended the program.
    const char* notice;
    // Whether the whole stack fits the trace (not so for an overflow).
    bool wholeStack;
};

class StackTraceCrashTest : public ::testing::TestWithParam<CrashCase>
{
};
} // namespace

TEST(StackTraceExceptionNames, TableHoldsItsRowsAndUnknownCodesAreNamedUnknown)
{
    EXPECT_EQ(os::ExceptionNameTable.size(), 21u);
    struct Case
    {
        uint32_t code;
        const char* name;
    };
    const Case cases[] = {
        {0x40000005u, "SEGMENT_NOTIFICATION"},
        {0xC0000005u, "ACCESS_VIOLATION"},
        {0xC0000093u, "FLOAT_UNDERFLOW  "},
        {0xC00000FDu, "STACK_OVERFLOW"},
        {0xC000013Au, "CONTROL_C_EXIT"},
        {0x00000000u, "UNKNOWN"},
        {0xE06D7363u, "UNKNOWN"},
        {0xFFFFFFFFu, "UNKNOWN"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(os::GetExceptionName(c.code), c.name) << std::hex << c.code;
}

TEST(StackTraceReportLine, FormatsCodeNameThreadAndAddress)
{
    struct Case
    {
        uint32_t code;
        long thread;
        uint64_t address;
        const char* expected;
    };
    const Case cases[] = {
        {0xC0000005u, 1234, 0x7FF612340000ull,
         "\tEXCEPTION code: 0xC0000005 ACCESS_VIOLATION on thread 00001234 address: 0x7FF612340000\n"},
        {0x12345678u, 123456789, 0, "\tEXCEPTION code: 0x12345678 UNKNOWN on thread 123456789 address: 0x0\n"},
        {0xC0000093u, 1, 0xABC, "\tEXCEPTION code: 0xC0000093 FLOAT_UNDERFLOW   on thread 00000001 address: 0xABC\n"},
    };
    for (const Case& c : cases)
    {
        char line[300];
        const size_t length = StackTraceLogger::FormatReportLine(line, sizeof(line), c.code, c.thread, c.address);
        EXPECT_EQ(std::string(line, length), c.expected);
    }
    // A short buffer cuts the line and stays terminated.
    char small[16];
    EXPECT_EQ(StackTraceLogger::FormatReportLine(small, sizeof(small), 0xC0000005u, 1, 1), 15u);
    EXPECT_STREQ(small, "\tEXCEPTION code");
}

TEST(StackTraceNotice, NamesTheSignalAndTheLogFileAndAlwaysEndsItsLine)
{
    struct Case
    {
        int signal;
        const char* logFile;
        const char* expected;
    };
    const Case cases[] = {
        {SIGSEGV, "/home/u/.logs/admin.log",
         "prog: fatal signal SIGSEGV (Segmentation fault); the crash report is in the debug log /home/u/.logs/admin.log\n"},
        {0, "/l.log", "prog: an uncaught C++ exception; the crash report is in the debug log /l.log\n"},
        {SIGABRT, "", "prog: fatal signal SIGABRT (Aborted); no debug log file holds the crash report\n"},
        {SIGBUS, nullptr, "prog: fatal signal SIGBUS (Bus error); no debug log file holds the crash report\n"},
        // A number that names no signal.
        {1000, "/l.log", "prog: fatal signal 1000; the crash report is in the debug log /l.log\n"},
    };
    for (const Case& c : cases)
    {
        char notice[400];
        const size_t length = StackTraceLogger::FormatNotice(notice, sizeof(notice), "prog", c.signal, c.logFile);
        EXPECT_EQ(std::string(notice, length), c.expected) << c.signal;
    }
    char small[20];
    EXPECT_EQ(StackTraceLogger::FormatNotice(small, sizeof(small), "prog", SIGSEGV, "/l.log"), 19u);
    EXPECT_STREQ(small, "prog: fatal signal\n");
}

TEST(StackTraceFormat, SkipsTheMachineryFramesAndNumbersOutermostZero)
{
    // A symbol of a shared library, looked up independently of the trace.
    void* terminate = ::dlsym(RTLD_DEFAULT, "_ZSt9terminatev");
    ASSERT_NE(terminate, nullptr);
    void* insideTerminate = static_cast<char*>(terminate) + 1;
    void* nowhere = reinterpret_cast<void*>(0x10);
    std::ostringstream terminateAddress;
    terminateAddress << std::uppercase << std::hex << reinterpret_cast<uintptr_t>(terminate);

    void* frames[] = {nowhere, nowhere, nowhere, nowhere, insideTerminate, nowhere, insideTerminate};
    EXPECT_EQ(os::ProcessDumper::FormatStackTrace(frames, 0), "");
    EXPECT_EQ(os::ProcessDumper::FormatStackTrace(frames, 4), "");
    EXPECT_EQ(os::ProcessDumper::FormatStackTrace(frames, 7), "\t02 0x" + terminateAddress.str() + " std::terminate()\n" +
                                                              "\t01 0x10 unresolved\n" + "\t00 0x" +
                                                              terminateAddress.str() + " std::terminate()\n");
}

TEST(StackTraceLog, ExplicitTraceGoesToTheDirectOutput)
{
    testsupport::TempDir dir;
    const auto path = dir / "trace.log";
    {
        auto log = std::make_shared<FileDirectLog>(path.string());
        envtest::ScopedProcessDebugLog scoped(log);
        StackTraceLogger logger;
        logger.LogStackTrace();
    }
    const std::string text = ReadWholeFile(path);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    const std::vector<std::string> names = CheckFrames(SplitLines(text), true);
    // Frames in the C library resolve without the executable exporting its
    // symbols.
    EXPECT_NE(std::find(names.begin(), names.end(), "__libc_start_main"), names.end()) << text;
}

TEST_P(StackTraceCrashTest, ReportAndTraceReachTheLogBeforeTheAbort)
{
    const CrashCase& c = GetParam();
    // The child runs in a fresh copy of this program (the thread-safe death
    // test style, so that no lock of another thread's can be inherited held)
    // and runs this test again up to the crash: it finds the parent's log
    // path in the environment instead of making a folder of its own.
    static const char kPathVariable[] = "ORV_TEST_CRASH_LOG";
    std::unique_ptr<testsupport::TempDir> dir;
    std::string path;
    if (const char* inherited = std::getenv(kPathVariable))
    {
        path = inherited;
    }
    else
    {
        dir = std::make_unique<testsupport::TempDir>();
        path = (*dir / "crash.log").string();
        ::setenv(kPathVariable, path.c_str(), 1);
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The person who started the program reads why it ended and where the
    // report is.
    EXPECT_EXIT(CrashWithReport(path, c.crash), ::testing::KilledBySignal(SIGABRT),
                ::testing::HasSubstr(std::string("crash-test: ") + c.notice +
                                     "; the crash report is in the debug log " + path + "\n"));
    ::unsetenv(kPathVariable);

    const std::vector<std::string> lines = SplitLines(ReadWholeFile(path));
    ASSERT_GE(lines.size(), 2u) << c.label;
    const std::regex report(std::string(R"(\tEXCEPTION code: )") + c.codeAndName +
                            R"( on thread \d{8,} address: 0x[0-9A-F]+)");
    EXPECT_TRUE(std::regex_match(lines[0], report)) << c.label << ": " << lines[0];
    const std::vector<std::string> names =
        CheckFrames(std::vector<std::string>(lines.begin() + 1, lines.end()), c.wholeStack);
    if (c.wholeStack)
    {
        // The C library's frames resolve even when the executable does not
        // export its own symbols.
        EXPECT_NE(std::find(names.begin(), names.end(), "__libc_start_main"), names.end()) << c.label;
    }
    else
    {
        // The innermost frames of the overflowing recursion, as many as are
        // captured.
        EXPECT_EQ(names.size(), static_cast<size_t>(os::ProcessDumper::kMaxFrames - os::ProcessDumper::kSkippedFrames));
    }
}

namespace
{
const CrashCase kCrashCases[] = {
    {"access violation", AccessViolation, "0xC0000005 ACCESS_VIOLATION", "fatal signal SIGSEGV (Segmentation fault)",
     true},
#if defined(__x86_64__) || defined(__i386__)
    // Only these processors trap on an integer division by zero.
    {"divide by zero", DivideByZero, "0xC0000094 INTEGER_DIVIDE_BY_ZERO",
     "fatal signal SIGFPE (Floating point exception)", true},
#endif
    {"abort", AbortCall, "0x6 UNKNOWN", "fatal signal SIGABRT (Aborted)", true},
    {"sent signal", SentSegv, "0xB UNKNOWN", "fatal signal SIGSEGV (Segmentation fault)", true},
    {"uncaught exception", UncaughtException, "0xE06D7363 UNKNOWN", "an uncaught C++ exception", true},
    {"stack overflow", StackOverflow, "0xC00000FD STACK_OVERFLOW", "fatal signal SIGSEGV (Segmentation fault)", false},
};
} // namespace

INSTANTIATE_TEST_SUITE_P(StackTraceCrash, StackTraceCrashTest, ::testing::ValuesIn(kCrashCases),
                         [](const ::testing::TestParamInfo<CrashCase>& info)
                         {
                             std::string name = info.param.label;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });
