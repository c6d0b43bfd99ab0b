// The key storage filer survives being killed at any moment: a child process
// writes generations of values through a key storage and a filer, exactly as
// the program does, and is killed with SIGKILL at random points. After every
// kill the storage folder is read back by a fresh storage and filer, and every
// key must hold either the last generation the child saw on disk or the one it
// was writing: never a lost key, a foreign value or a damaged payload.
//
// The children are forked from the test itself. The test process never starts
// a thread: the writer threads of the filers live in the children only, and
// the folder is checked by a child of its own too, since a fork with threads
// alive is unsafe. Under ThreadSanitizer each child starts the test program
// again instead (see `SpawnChild`).
//
// A second test kills the reading itself, halfway through its recovery of an
// interrupted transaction.

#include "storage/KvsFilerTestSupport.h"
#include "core/StringConvert.h"
#include "TestTempDir.h"
#include "storage/KeyStorageFiler.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace
{
namespace stdfs = std::filesystem;
using Clock = std::chrono::steady_clock;

#if defined(__SANITIZE_THREAD__)
// Under ThreadSanitizer every child is a new start of the program (see
// `SpawnChild`), which costs about half a second or more: fewer rounds there.
constexpr bool kExecChildren = true;
constexpr int kWantedKills = 30;
constexpr int kRecoveryRounds = 20;
#else
constexpr bool kExecChildren = false;
constexpr int kWantedKills = 200;
constexpr int kRecoveryRounds = 150;
#endif
// A child that reports nothing for this long is stuck, not slow.
constexpr int kProgressTimeoutMs = 20000;
constexpr int kMaxStepsBeforeKill = 2;
constexpr int64_t kMaxExtraMicroseconds = 3000;

// The child's ways of giving up; anything but death by SIGKILL fails the test.
enum ChildExit : int
{
    kChildAddFailed = 3,
    kChildReadFailed = 4,
    kChildQueueFailed = 5,
    kChildReportFailed = 6,
};

// The keys written in every generation. "s/lash" checks an escaped file name;
// "gone" is deleted in every third generation and created again in the next.
const std::vector<std::wstring>& Keys()
{
    static const std::vector<std::wstring> keys{L"alpha", L"s/lash", L"gamma", L"gone"};
    return keys;
}

bool DeletedIn(const std::wstring& key, uint64_t generation)
{
    return key == L"gone" && generation % 3 == 0;
}

uint32_t Fnv1a(const std::wstring& text)
{
    uint32_t hash = 2166136261u;
    for (const wchar_t c : text)
    {
        hash ^= static_cast<uint32_t>(c);
        hash *= 16777619u;
    }
    return hash;
}

// The payload of `key` in `generation`: its length varies from generation to
// generation (so that torn writes cut records at ever other places) and it
// holds multi-byte UTF-8 characters; it ends with a checksum of the rest.
std::wstring Payload(const std::wstring& key, uint64_t generation)
{
    std::wstring text = L"k=" + key + L";g=" + std::to_wstring(generation) + L";";
    std::mt19937 fill(static_cast<uint32_t>(generation * 7919u + Fnv1a(key)));
    static const wchar_t kAlphabet[] = L"abcdefghijklmnopqrstuvwxyz0123456789éß€\"\\";
    const size_t length = 10 + fill() % 2000;
    for (size_t i = 0; i < length; ++i)
        text += kAlphabet[fill() % (std::size(kAlphabet) - 1)];
    return text + L";sum=" + std::to_wstring(Fnv1a(text));
}

// What `key` holds after `generation` was written completely; nothing before
// the first generation.
std::optional<std::wstring> Expected(const std::wstring& key, uint64_t generation)
{
    if (generation == 0 || DeletedIn(key, generation))
        return std::nullopt;
    return Payload(key, generation);
}

// A readable description of a stored payload that is neither expected value.
std::string Describe(const std::wstring& stored)
{
    const size_t sum = stored.rfind(L";sum=");
    std::ostringstream out;
    out << "stored payload of " << stored.size() << " characters";
    if (sum == std::wstring::npos)
        out << " without a checksum";
    else
        out << (std::to_wstring(Fnv1a(stored.substr(0, sum))) == stored.substr(sum + 5) ? ", checksum good"
                                                                                        : ", checksum BAD");
    out << ", starting \"" << WideToUtf8(stored.substr(0, 40)) << "\"";
    return out.str();
}

struct Folders
{
    stdfs::path storage;
    stdfs::path backup;
    stdfs::path import; // never created: no import runs
};

// Where the children find their work: a child is this test program started
// again with the filter below and these variables set.
constexpr const char* kChildFilter = "--gtest_filter=KvsCrashChild.DISABLED_Run";
constexpr const char* kRoleVar = "KVS_CRASH_ROLE";     // "writer", "read" or "check"
constexpr const char* kFdVar = "KVS_CRASH_FD";         // the child's end of the pipe
constexpr const char* kFolderVar = "KVS_CRASH_FOLDER"; // the temporary folder of the test
constexpr const char* kGenerationVar = "KVS_CRASH_GENERATION";
// The first report of a writer or reader: it is about to add its storage.
constexpr uint64_t kReady = ~uint64_t{0};

Folders FoldersIn(const stdfs::path& temp)
{
    return Folders{temp / "store", temp / "backup", temp / "import"};
}

// The writer child: reads the storage back as the program does at start,
// then writes generation after generation and reports each one on the pipe
// once it is on disk. Never returns.
[[noreturn]] void RunWriter(const Folders& folders, uint64_t firstGeneration, int reportFd)
{
    if (write(reportFd, &kReady, sizeof kReady) != static_cast<ssize_t>(sizeof kReady))
        _exit(kChildReportFailed);
    const auto storage = Storage::CreateKeyStorage();
    const auto storage2 = std::make_shared<kvsfilertest::LockedStorage>();
    const auto filer = Storage::CreateKeyStorageFiler();
    const int64_t handle =
        filer->AddStorage(storage, folders.storage.wstring().c_str(), folders.backup.wstring().c_str(),
                          folders.import.wstring().c_str(), storage2);
    if (handle < 0)
        _exit(kChildAddFailed);
    if (!filer->ReadStorage(handle))
        _exit(kChildReadFailed);

    for (uint64_t generation = firstGeneration;; ++generation)
    {
        for (const std::wstring& key : Keys())
        {
            const std::optional<std::wstring> text = Expected(key, generation);
            storage->SetValue(key, text ? kvsfilertest::MakeText(*text) : nullptr, nullptr);
        }
        // Returns once the writer has finished the batch holding the changes.
        if (!filer->WaitWriteQueueEmpty())
            _exit(kChildQueueFailed);
        if (write(reportFd, &generation, sizeof generation) != static_cast<ssize_t>(sizeof generation))
            _exit(kChildReportFailed);
    }
}

[[noreturn]] void RunRole(const std::string& role, const stdfs::path& temp, uint64_t generation, int fd);

// Starts a child in `role`, writing to `childFd` (the write end of a pipe,
// closed on exec in this process). The test process itself never starts a
// thread, so a forked child may run the role at once. Under ThreadSanitizer
// that is not enough: the program's start-up had a thread, and the sanitizer
// lets no child of a once multi-threaded process start threads, so there the
// child starts this program again (between fork and exec nothing but system
// calls run).
pid_t SpawnChild(const std::string& role, const stdfs::path& temp, uint64_t generation, int childFd)
{
    std::vector<std::string> env;
    for (char** entry = environ; *entry != nullptr; ++entry)
        env.emplace_back(*entry);
    env.push_back(std::string(kRoleVar) + "=" + role);
    env.push_back(std::string(kFdVar) + "=" + std::to_string(childFd));
    env.push_back(std::string(kFolderVar) + "=" + temp.string());
    env.push_back(std::string(kGenerationVar) + "=" + std::to_string(generation));
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string exe = stdfs::read_symlink("/proc/self/exe").string();
    std::string filter = kChildFilter;
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {exe.data(), filter.data(), disabled.data(), nullptr};

    std::cout.flush();
    std::cerr.flush();
    const pid_t child = fork();
    if (child == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (!kExecChildren)
            RunRole(role, temp, generation, childFd);
        fcntl(childFd, F_SETFD, 0); // keep the pipe open across exec
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0)
            dup2(null, STDOUT_FILENO); // the child's test output is of no interest
        execve(exe.c_str(), argv, envp.data());
        _exit(127);
    }
    return child;
}

// Reads the generation reports of the child from the (non-blocking) pipe.
class ReportReader
{
public:
    explicit ReportReader(int fd) : m_fd(fd) {}

    // Reads what is there. Returns the number of generations reported;
    // `ended` is set when the child's end of the pipe is closed.
    int Drain(uint64_t& acknowledged, bool& ended, std::string& error)
    {
        int count = 0;
        for (;;)
        {
            char buffer[512];
            const ssize_t got = read(m_fd, buffer, sizeof buffer);
            if (got > 0)
            {
                m_pending.append(buffer, static_cast<size_t>(got));
                while (m_pending.size() >= sizeof(uint64_t))
                {
                    uint64_t generation = 0;
                    m_pending.copy(reinterpret_cast<char*>(&generation), sizeof generation);
                    m_pending.erase(0, sizeof generation);
                    if (generation == kReady)
                    {
                        m_ready = true;
                        continue;
                    }
                    if (generation != acknowledged + 1 && error.empty())
                        error = "child reported generation " + std::to_string(generation) + " after " +
                                std::to_string(acknowledged);
                    acknowledged = generation;
                    ++count;
                }
                continue;
            }
            if (got == 0)
                ended = true;
            else if (errno == EINTR)
                continue;
            return count;
        }
    }

    // Waits until the pipe is readable or `timeout` has passed.
    bool WaitReadable(std::chrono::microseconds timeout)
    {
        pollfd entry{m_fd, POLLIN, 0};
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(timeout);
        const timespec limit{static_cast<time_t>(seconds.count()),
                             static_cast<long>((timeout - seconds).count() * 1000)};
        return ppoll(&entry, 1, &limit, nullptr) > 0;
    }

    bool Ready() const { return m_ready; }

private:
    int m_fd;
    std::string m_pending;
    bool m_ready = false;
};

// File names, sizes and (for small files) contents of the storage folder.
std::string DescribeFolder(const stdfs::path& folder)
{
    std::ostringstream out;
    for (const stdfs::path& dir : {folder, folder / "copy"})
    {
        for (const auto& entry : stdfs::directory_iterator(dir))
        {
            if (!entry.is_regular_file())
                continue;
            out << "  " << stdfs::relative(entry.path(), folder).string() << " (" << entry.file_size() << " bytes)";
            const std::string bytes = kvsfilertest::ReadFileBytes(entry.path());
            out << ": " << bytes.substr(0, 80) << (bytes.size() > 80 ? "..." : "") << "\n";
        }
    }
    return out.str();
}

// What the kills hit, so that a run shows it reached the interesting moments.
// Runs this program again as a child in `role` and returns what it wrote.
// A child that fails to deliver yields a text starting with "!".
std::string RunChild(const std::string& role, const stdfs::path& temp, uint64_t generation)
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        return "!pipe2 failed, errno " + std::to_string(errno);
    const pid_t child = SpawnChild(role, temp, generation, fds[1]);
    close(fds[1]);
    if (child < 0)
    {
        close(fds[0]);
        return "!fork failed, errno " + std::to_string(errno);
    }
    std::string out;
    for (;;)
    {
        char buffer[4096];
        const ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n > 0)
            out.append(buffer, static_cast<size_t>(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return "!the " + role + " child ended with status " + std::to_string(status) + ": " + out;
    return out;
}

struct Coverage
{
    int interrupted = 0;  // the state file said a transaction was running
    int stateDamaged = 0; // the state file was missing, empty or torn
    int newValues = 0;    // some key already held the generation being written
};

// Reads a copy of the storage folder (the original stays as the kill left it,
// for the next child to recover) and checks every key against the two
// generations it may hold. Runs in a child of its own: the filer starts a
// thread. Returns "N" or "-" (some key already held the new generation or
// not), followed by the problems found.
std::string CheckFolder(const Folders& folders, const stdfs::path& scratch, uint64_t acknowledged)
{
    stdfs::remove_all(scratch);
    stdfs::copy(folders.storage, scratch, stdfs::copy_options::recursive);

    const auto storage = Storage::CreateKeyStorage();
    const auto storage2 = std::make_shared<kvsfilertest::LockedStorage>();
    const auto filer = Storage::CreateKeyStorageFiler();
    const int64_t handle = filer->AddStorage(storage, scratch.wstring().c_str(), folders.backup.wstring().c_str(),
                                             folders.import.wstring().c_str(), storage2);
    if (handle < 0)
        return "AddStorage failed for the copy of the folder";
    const bool allRead = filer->ReadStorage(handle);
    filer->RemoveStorage(handle);

    std::ostringstream problems;
    if (!allRead)
        problems << "ReadStorage reported a file that could not be read from either copy\n";
    size_t present = 0;
    bool someNew = false;
    for (const std::wstring& key : Keys())
    {
        const std::optional<std::wstring> before = Expected(key, acknowledged);
        const std::optional<std::wstring> after = Expected(key, acknowledged + 1);
        const auto value = storage->GetValueAs<kvsfilertest::TextValue>(key);
        if (value)
            ++present;
        const std::optional<std::wstring> stored =
            value ? std::optional<std::wstring>(value->Payload().text) : std::nullopt;
        if (stored != before && stored == after)
            someNew = true;
        if (stored == before || stored == after)
            continue;
        problems << "key " << WideToUtf8(key) << ": " << (stored ? Describe(*stored) : std::string("missing"))
                 << "; expected generation " << acknowledged << (before ? "" : " (absent)") << " or "
                 << acknowledged + 1 << (after ? "" : " (absent)") << "\n";
    }
    if (storage->GetCount() != present)
        problems << "the storage holds " << storage->GetCount() << " values, " << present << " of them known\n";
    stdfs::remove_all(scratch);
    return (someNew ? "N" : "-") + problems.str();
}

uint64_t Seed()
{
    if (const char* text = std::getenv("KVS_CRASH_SEED"); text != nullptr && *text != '\0')
        return std::strtoull(text, nullptr, 10);
    return std::random_device{}();
}

TEST(KvsCrashLoop, EveryKeyHoldsItsOldOrNewValueAfterSigkill)
{
    const uint64_t seed = Seed();
    std::cout << "KvsCrash seed: " << seed << " (repeat with KVS_CRASH_SEED=" << seed << ")" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    std::mt19937_64 random(seed);

    const testsupport::TempDir temp;
    const Folders folders = FoldersIn(temp.Path());
    stdfs::create_directories(folders.storage); // the program's folder exists before its storage is added

    const Clock::time_point start = Clock::now();
    uint64_t acknowledged = 0; // the last generation the child reported on disk
    int kills = 0;
    Coverage coverage;
    std::string failure;
    // No wall-clock budget: a loaded machine only makes the rounds slower, and
    // a stuck child is caught by the progress time-out of each round.
    while (kills < kWantedKills && failure.empty())
    {
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0) << "pipe2: errno " << errno;
        const pid_t child = SpawnChild("writer", temp.Path(), acknowledged + 1, fds[1]);
        close(fds[1]);
        ASSERT_GE(child, 0) << "fork: errno " << errno;
        ASSERT_EQ(fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
        ReportReader reports(fds[0]);

        // Kill after a few completed generations and then a random number of
        // microseconds more: anywhere in reading, in a batch or between them.
        const int steps = static_cast<int>(random() % (kMaxStepsBeforeKill + 1));
        const auto extra = std::chrono::microseconds(static_cast<int64_t>(random() % (kMaxExtraMicroseconds + 1)));
        const uint64_t roundStart = acknowledged;
        bool ended = false;
        std::string error;
        while ((!reports.Ready() || acknowledged - roundStart < static_cast<uint64_t>(steps)) && !ended)
        {
            if (!reports.WaitReadable(std::chrono::milliseconds(kProgressTimeoutMs)))
            {
                error = "child made no progress for " + std::to_string(kProgressTimeoutMs) + " ms";
                break;
            }
            reports.Drain(acknowledged, ended, error);
        }
        const Clock::time_point killAt = Clock::now() + extra;
        while (!ended && error.empty())
        {
            const auto left = std::chrono::duration_cast<std::chrono::microseconds>(killAt - Clock::now());
            if (left.count() <= 0)
                break;
            if (reports.WaitReadable(left))
                reports.Drain(acknowledged, ended, error);
        }
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
        {
        }
        // Reports written before the kill are still in the pipe: they count.
        while (!ended)
        {
            reports.WaitReadable(std::chrono::milliseconds(kProgressTimeoutMs));
            reports.Drain(acknowledged, ended, error);
        }
        close(fds[0]);

        if (!error.empty())
        {
            failure = error;
            break;
        }
        if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL)
        {
            failure = "the writer child ended by itself, status " + std::to_string(status) +
                      (WIFEXITED(status) ? " (exit code " + std::to_string(WEXITSTATUS(status)) + ")" : "");
            break;
        }
        ++kills;

        const stdfs::path stateFile = folders.storage / "copy" / "_transaction.state";
        const std::string state = stdfs::exists(stateFile) ? kvsfilertest::ReadFileBytes(stateFile) : std::string();
        if (state == "{ \"transaction\": true }")
            ++coverage.interrupted;
        else if (state != "{ \"transaction\": false }")
            ++coverage.stateDamaged;
        std::string problems = RunChild("check", temp.Path(), acknowledged);
        if (!problems.empty() && problems[0] != '!')
        {
            coverage.newValues += problems[0] == 'N' ? 1 : 0;
            problems.erase(0, 1);
        }
        if (!problems.empty())
        {
            failure = "after kill " + std::to_string(kills) + " (seed " + std::to_string(seed) + ", " +
                      std::to_string(steps) + " steps + " + std::to_string(extra.count()) +
                      " us, last generation on disk " + std::to_string(acknowledged) + "):\n" + problems +
                      "folder as the kill left it:\n" + DescribeFolder(folders.storage);
        }
    }

    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    std::cout << "KvsCrash: " << kills << " kills, " << acknowledged << " generations on disk, " << elapsed.count()
              << " ms; kills inside a transaction " << coverage.interrupted << ", with a torn state file "
              << coverage.stateDamaged << ", with a key already holding the new generation " << coverage.newValues
              << std::endl;
    EXPECT_TRUE(failure.empty()) << failure;
    if (failure.empty())
    {
        EXPECT_EQ(kills, kWantedKills);
    }
    // The child must have got work done between the kills, or the kills only
    // ever hit the start-up.
    EXPECT_GT(acknowledged, static_cast<uint64_t>(kills) / 4);
    // And some kills must have landed inside a transaction (about half of
    // them do), or the loop never tested the recovery it is about.
    EXPECT_GT(coverage.interrupted, 0) << "no kill landed inside a transaction";
}

// The folder of the recovery test: 24 keys whose files hold generation 2 and
// whose copies hold generation 1, and a key created by the transaction that
// has only an empty file.
const std::wstring kCreatedKey = L"created";

std::vector<std::wstring> RecoveryKeys()
{
    std::vector<std::wstring> keys;
    for (int i = 0; i < 24; ++i)
        keys.push_back(L"key" + std::to_wstring(i));
    return keys;
}

std::string RecordFileName(const std::wstring& key)
{
    return WideToUtf8(Storage::KeyStorageFiler::MakeFileName(kvsfilertest::TextTypeId, key));
}

void PrepareInterruptedTransaction(const Folders& folders)
{
    const stdfs::path copy = folders.storage / "copy";
    stdfs::remove_all(folders.storage);
    stdfs::create_directories(copy);
    for (const std::wstring& key : RecoveryKeys())
    {
        kvsfilertest::WriteFileBytes(folders.storage / RecordFileName(key),
                                     kvsfilertest::MakeText(Payload(key, 2))->ToRecordText(key));
        kvsfilertest::WriteFileBytes(copy / RecordFileName(key),
                                     kvsfilertest::MakeText(Payload(key, 1))->ToRecordText(key));
    }
    kvsfilertest::WriteFileBytes(folders.storage / RecordFileName(kCreatedKey), "");
    kvsfilertest::WriteFileBytes(copy / "_transaction.state", "{ \"transaction\": true }");
}

// Reads the folder of the recovery test and returns the problems found.
std::string VerifyRecovered(const Folders& folders)
{
    const auto storage = Storage::CreateKeyStorage();
    const auto filer = Storage::CreateKeyStorageFiler();
    const int64_t handle =
        filer->AddStorage(storage, folders.storage.wstring().c_str(), folders.backup.wstring().c_str(),
                          folders.import.wstring().c_str(), std::make_shared<kvsfilertest::LockedStorage>());
    const bool allRead = filer->ReadStorage(handle);
    filer->RemoveStorage(handle);

    std::ostringstream problems;
    if (!allRead)
        problems << "ReadStorage reported a file that could not be read from either copy\n";
    if (storage->GetValue(kCreatedKey))
        problems << "the key created by the interrupted transaction was loaded\n";
    for (const std::wstring& key : RecoveryKeys())
    {
        const std::wstring stored = kvsfilertest::StoredText(*storage, key);
        if (stored == Payload(key, 2))
            problems << "key " << WideToUtf8(key) << " holds the generation of the interrupted transaction\n";
        else if (stored != Payload(key, 1))
            problems << "key " << WideToUtf8(key) << ": "
                     << (stored == L"<none>" ? std::string("missing") : Describe(stored)) << "\n";
    }
    return problems.str();
}

// Killed again while it recovers: the folder as a kill inside a transaction
// leaves it (the state says a transaction runs, the files of the folder hold
// the new generation, one key created by the transaction has only an empty
// file and no copy yet), then a reader child is killed at a random moment of
// its recovery. Whatever moment it dies, the next reading must report every
// file read and find the state before the interrupted transaction: none of
// its half-written files may count as complete.
TEST(KvsCrashLoop, RecoveryKilledHalfwayIsRecoveredAgain)
{
    const uint64_t seed = Seed();
    std::cout << "KvsCrash seed: " << seed << " (repeat with KVS_CRASH_SEED=" << seed << ")" << std::endl;
    RecordProperty("seed", std::to_string(seed));
    std::mt19937_64 random(seed);

    const testsupport::TempDir temp;
    const Folders folders = FoldersIn(temp.Path());

    std::string failure;
    for (int round = 0; round < kRecoveryRounds && failure.empty(); ++round)
    {
        PrepareInterruptedTransaction(folders);
        const auto killAfter = std::chrono::microseconds(static_cast<int64_t>(random() % 3000));
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0) << "pipe2: errno " << errno;
        const pid_t child = SpawnChild("read", temp.Path(), 0, fds[1]);
        close(fds[1]);
        ASSERT_GE(child, 0) << "fork: errno " << errno;
        ASSERT_EQ(fcntl(fds[0], F_SETFL, O_NONBLOCK), 0);
        ReportReader reports(fds[0]);
        uint64_t none = 0;
        bool ended = false;
        std::string error;
        while (!reports.Ready() && !ended)
        {
            if (!reports.WaitReadable(std::chrono::milliseconds(kProgressTimeoutMs)))
            {
                error = "the reading child did not start";
                break;
            }
            reports.Drain(none, ended, error);
        }
        // Kill at the chosen moment, unless the reading ended before.
        if (!ended)
            reports.WaitReadable(killAfter);
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR)
        {
        }
        close(fds[0]);
        if (!error.empty())
        {
            failure = error;
            break;
        }
        const std::string before = DescribeFolder(folders.storage);
        const std::string problems = RunChild("verify", temp.Path(), 0);
        if (!problems.empty())
            failure = "round " + std::to_string(round) + " (seed " + std::to_string(seed) + ", killed after " +
                      std::to_string(killAfter.count()) + " us, child status " + std::to_string(status) + "):\n" +
                      problems + "folder as the kill left it:\n" + before;
    }
    EXPECT_TRUE(failure.empty()) << failure;
}

[[noreturn]] void RunRole(const std::string& which, const stdfs::path& temp, uint64_t generation, int fd)
{
    const Folders folders = FoldersIn(temp);
    std::string out;
    if (which == "writer")
        RunWriter(folders, generation, fd);
    if (which == "read")
    {
        if (write(fd, &kReady, sizeof kReady) != static_cast<ssize_t>(sizeof kReady))
            _exit(kChildReportFailed);
        const auto storage = Storage::CreateKeyStorage();
        const auto filer = Storage::CreateKeyStorageFiler();
        const int64_t handle =
            filer->AddStorage(storage, folders.storage.wstring().c_str(), folders.backup.wstring().c_str(),
                              folders.import.wstring().c_str(), std::make_shared<kvsfilertest::LockedStorage>());
        // The reader only has to survive the writer's crash; whether this
        // read found a complete file is the parent's to judge.
        (void)filer->ReadStorage(handle);
        filer->RemoveStorage(handle);
    }
    else if (which == "check")
    {
        try
        {
            out = CheckFolder(folders, temp / "check", generation);
        }
        catch (const std::exception& e)
        {
            out = std::string("!exception: ") + e.what();
        }
    }
    else if (which == "verify")
    {
        out = VerifyRecovered(folders);
    }
    else
    {
        out = "!unknown role " + which;
    }
    for (size_t done = 0; done < out.size();)
    {
        const ssize_t n = write(fd, out.data() + done, out.size() - done);
        if (n <= 0)
            _exit(kChildReportFailed);
        done += static_cast<size_t>(n);
    }
    _exit(0); // nothing of the test program's own ending is needed
}

// The children of the tests above when the program is started again (see
// `SpawnChild`). Disabled, so that it runs only on request.
TEST(KvsCrashChild, DISABLED_Run)
{
    const char* role = std::getenv(kRoleVar);
    const char* fdText = std::getenv(kFdVar);
    const char* folder = std::getenv(kFolderVar);
    const char* generationText = std::getenv(kGenerationVar);
    if (role == nullptr || fdText == nullptr || folder == nullptr || generationText == nullptr)
        GTEST_SKIP() << "runs only as a child of the KvsCrashLoop tests";
    RunRole(role, folder, std::strtoull(generationText, nullptr, 10), std::atoi(fdText));
}
} // namespace
