/*
 * Runs a server program as a child process and talks to it over a loopback control connection.
 * Launch spawns it with pipes on its standard input and output and waits for a JSON line naming
 * the control port. Control then exchanges one line for one line, connecting when first needed.
 * Stop, Signal and WaitExit all finish in Reap, which collects the exit status and resets the
 * state so that the object can start again.
 */
#include "TestServer.h"

#include <nlohmann/json.hpp>

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport
{
namespace
{
using Clock = std::chrono::steady_clock;

// Clamped at zero because a negative poll timeout means waiting without limit.
int RemainingMs(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Waits until `fd` is readable or the deadline passes; false on time-out.
bool WaitReadable(int fd, Clock::time_point deadline)
{
    for (;;)
    {
        pollfd p{fd, POLLIN, 0};
        const int n = poll(&p, 1, RemainingMs(deadline));
        // Also true on hang-up or error; the read that follows then reports it as end of file or a
        // failure.
        if (n > 0)
            return true;
        if (n == 0)
            return false;
        // After an interruption the loop recomputes the remaining time, so signals do not prolong
        // the wait.
        if (errno != EINTR)
            return false;
    }
}

void CloseFd(int& fd)
{
    if (fd >= 0)
        close(fd);
    // Marking it closed makes a second call harmless and keeps a reused descriptor number from
    // being closed.
    fd = -1;
}
} // namespace

TestServer::TestServer(std::string program) : m_program(std::move(program)) {}

TestServer::~TestServer() { (void)Stop(); }

bool TestServer::Start(const TestServerOptions& options)
{
    std::vector<std::string> args{"--seed",        std::to_string(options.seed),
                                  "--devices",     std::to_string(options.devices),
                                  "--abonents",    std::to_string(options.abonents),
                                  "--slots",       std::to_string(options.slotCount),
                                  "--connections", std::to_string(options.connections)};
    if (!options.tempFolder.empty())
    {
        args.push_back("--temp");
        args.push_back(options.tempFolder);
    }
    // Extra arguments go last, after the generated ones.
    args.insert(args.end(), options.extraArgs.begin(), options.extraArgs.end());
    return Launch(args, options.timeout);
}

bool TestServer::StartWithArgs(const std::vector<std::string>& args, std::chrono::milliseconds timeout)
{
    return Launch(args, timeout);
}

bool TestServer::Launch(const std::vector<std::string>& args, std::chrono::milliseconds timeout)
{
    if (m_pid > 0)
    {
        m_error = "already running";
        return false;
    }
    m_timeout = timeout;
    m_readyLine.clear();
    m_error.clear();
    m_pending.clear();

    int in[2];
    int out[2];
    // Close-on-exec keeps the parent's pipe ends out of the child; the dup2 copies below do
    // survive the exec. If the child held the write end of its own input, it would never see end
    // of file there.
    if (pipe2(in, O_CLOEXEC) != 0)
    {
        m_error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    if (pipe2(out, O_CLOEXEC) != 0)
    {
        m_error = std::string("pipe: ") + std::strerror(errno);
        close(in[0]);
        close(in[1]);
        return false;
    }

    std::vector<std::string> argvText{m_program};
    argvText.insert(argvText.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers refer into argvText, which must not change until the spawn is done.
    for (auto& a : argvText)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, m_program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(in[0]);
    // The parent must drop its copy of the write end, or m_stdout would never reach end of file
    // and Reap would wait for the full timeout.
    close(out[1]);
    if (rc != 0)
    {
        // posix_spawn returns the error number itself, so errno is not used here.
        m_error = std::string("posix_spawn: ") + std::strerror(rc);
        close(in[1]);
        close(out[0]);
        return false;
    }
    m_pid = pid;
    m_stdin = in[1];
    m_stdout = out[0];

    if (!ReadReadyLine(timeout))
    {
        const std::string why = m_error;
        (void)Stop();
        m_error = why;
        return false;
    }
    return true;
}

bool TestServer::ReadReadyLine(std::chrono::milliseconds timeout)
{
    const Clock::time_point deadline = Clock::now() + timeout;
    std::string line;
    for (;;)
    {
        if (!WaitReadable(m_stdout, deadline))
        {
            m_error = "no ready line in time";
            return false;
        }
        char c;
        // Reading one byte at a time takes nothing beyond the newline.
        const ssize_t n = read(m_stdout, &c, 1);
        if (n == 0)
        {
            m_error = "the program ended before its ready line";
            return false;
        }
        if (n < 0)
        {
            if (errno == EINTR)
                continue;
            m_error = std::string("read: ") + std::strerror(errno);
            return false;
        }
        if (c == '\n')
            break;
        line.push_back(c);
    }
    // With exceptions off, bad JSON gives a discarded value, which fails the is_object test below.
    const nlohmann::json ready = nlohmann::json::parse(line, nullptr, false);
    if (!ready.is_object() || !ready.contains("control") || !ready["control"].is_number_unsigned())
    {
        m_error = "unreadable ready line: " + line;
        return false;
    }
    m_controlPort = ready["control"].get<std::uint16_t>();
    m_readyLine = line;
    return true;
}

std::string TestServer::Control(const std::string& command)
{
    if (m_pid <= 0)
    {
        m_error = "not running";
        return {};
    }
    const Clock::time_point deadline = Clock::now() + m_timeout;
    // The connection is kept between commands and reopened after a failure has closed it.
    if (m_control < 0)
    {
        m_control = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(m_controlPort);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (m_control < 0 || connect(m_control, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        {
            // The message is built before CloseControl, whose close call could change errno.
            m_error = std::string("control connect: ") + std::strerror(errno);
            CloseControl();
            return {};
        }
    }
    const std::string line = command + "\n";
    std::size_t sent = 0;
    while (sent < line.size())
    {
        // MSG_NOSIGNAL turns a broken connection into an error return instead of a SIGPIPE that
        // would end the test process. A send may take only part of the line, hence the loop.
        const ssize_t n = send(m_control, line.data() + sent, line.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            m_error = std::string("control send: ") + std::strerror(errno);
            CloseControl();
            return {};
        }
        sent += static_cast<std::size_t>(n);
    }
    for (;;)
    {
        const std::size_t end = m_pending.find('\n');
        if (end != std::string::npos)
        {
            std::string reply = m_pending.substr(0, end);
            // Bytes after the newline stay for the next call: "ok\nne" returns "ok" and keeps
            // "ne".
            m_pending.erase(0, end + 1);
            return reply;
        }
        if (!WaitReadable(m_control, deadline))
        {
            m_error = "no control reply in time";
            // Closing here prevents a late reply from being taken as the answer to the next
            // command.
            CloseControl();
            return {};
        }
        char buffer[65536];
        const ssize_t n = recv(m_control, buffer, sizeof buffer, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            m_error = "control connection closed";
            CloseControl();
            return {};
        }
        m_pending.append(buffer, static_cast<std::size_t>(n));
    }
}

void TestServer::CloseControl()
{
    CloseFd(m_control);
    m_pending.clear();
}

TestServerExit TestServer::Stop()
{
    CloseControl();
    // Gives the program end of file on its standard input; Reap then waits for it to end.
    CloseFd(m_stdin);
    return Reap(true);
}

TestServerExit TestServer::Signal(int signalNumber)
{
    // The check matters because kill with pid -1 would signal every process the user may signal.
    if (m_pid > 0)
        kill(m_pid, signalNumber);
    return Reap(true);
}

TestServerExit TestServer::WaitExit() { return Reap(true); }

TestServerExit TestServer::Reap(bool killWhenLate)
{
    TestServerExit result;
    if (m_pid <= 0)
        return result;
    // The program's standard output closes when it exits: wait for its end
    // of file, bounded, discarding anything it still printed.
    const Clock::time_point deadline = Clock::now() + m_timeout;
    bool ended = false;
    // Draining also keeps the program from blocking on a full pipe while it shuts down.
    while (m_stdout >= 0 && WaitReadable(m_stdout, deadline))
    {
        char buffer[4096];
        const ssize_t n = read(m_stdout, buffer, sizeof buffer);
        if (n == 0)
        {
            ended = true;
            break;
        }
        if (n < 0 && errno != EINTR)
            break;
    }
    result.exitedByItself = ended;
    // SIGKILL cannot be caught, so the unbounded waitpid below does not hang on a stuck program.
    if (!ended && killWhenLate)
        kill(m_pid, SIGKILL);
    int status = 0;
    while (waitpid(m_pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (WIFEXITED(status))
        result.code = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
    {
        // The code now holds a signal number, not an exit status: a SIGKILL on Linux gives
        // signalled with code 9.
        result.signalled = true;
        result.code = WTERMSIG(status);
    }
    // Once reaped, the pid may be reused by the system, so it is forgotten; this also lets Launch
    // run again.
    m_pid = -1;
    CloseFd(m_stdout);
    CloseFd(m_stdin);
    CloseControl();
    return result;
}
} // namespace testsupport
