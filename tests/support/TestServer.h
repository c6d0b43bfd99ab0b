#pragma once
// Starts the loopback test server program for one test and ends it again.
// The program is a child process: its standard input is a pipe that only
// this helper holds, so the program ends by itself when the test process
// ends, however it ends. Stop (and the destructor) closes that pipe, waits a
// bounded time for the program to exit and kills it when it does not.

#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport
{
struct TestServerOptions
{
    std::uint64_t seed = 1;
    std::size_t devices = 4;
    std::size_t abonents = 16;
    std::size_t slotCount = 32;
    std::size_t connections = 8;
    // Folder for the program's files (certificates); empty: the program makes one.
    std::string tempFolder;
    // Further arguments, passed as they stand after the ones above.
    std::vector<std::string> extraArgs;
    // Bound for the ready line and for each control reply.
    std::chrono::milliseconds timeout{20000};
};

struct TestServerExit
{
    bool exitedByItself = false; // false: it had to be killed, or was never started
    bool signalled = false;
    int code = -1;               // exit code, or the signal number when signalled
};

class TestServer
{
public:
    explicit TestServer(std::string program);
    ~TestServer();
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Starts the program and reads its ready line. False (with the reason in
    // Error()) when it could not be started or printed no ready line in time;
    // the process is gone again then.
    [[nodiscard]] bool Start(const TestServerOptions& options = {});
    // Starts with exactly these arguments (for tests of the argument checks).
    [[nodiscard]] bool StartWithArgs(const std::vector<std::string>& args,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(20));

    const std::string& ReadyLine() const { return m_readyLine; }
    const std::string& Error() const { return m_error; }
    pid_t Pid() const { return m_pid; }
    bool Running() const { return m_pid > 0; }

    // Sends one control command (one JSON object, no line break) and returns
    // the reply line without its line break; empty when there was no reply in
    // time or the connection failed (see Error()).
    std::string Control(const std::string& command);

    // Closes the program's standard input and waits (bounded) for it to end;
    // kills it when it does not. Safe to call more than once.
    TestServerExit Stop();
    // Sends a signal and waits (bounded) for the program to end by itself.
    TestServerExit Signal(int signalNumber);
    // Waits (bounded) for the program to end without closing its input.
    TestServerExit WaitExit();

private:
    bool Launch(const std::vector<std::string>& args, std::chrono::milliseconds timeout);
    bool ReadReadyLine(std::chrono::milliseconds timeout);
    TestServerExit Reap(bool killWhenLate);
    void CloseControl();

    std::string m_program;
    pid_t m_pid = -1;
    int m_stdin = -1;
    int m_stdout = -1;
    int m_control = -1;
    std::uint16_t m_controlPort = 0;
    std::chrono::milliseconds m_timeout{20000};
    std::string m_readyLine;
    std::string m_error;
    std::string m_pending; // control bytes read past the last reply
};
} // namespace testsupport
