// Runs the built program as a user starts it: the options that end it at
// once, a whole run under Qt's offscreen platform that the session ends, and
// its window on a virtual screen, looked at from outside.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include "BuildInfo.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "core/StringConvert.h"

extern char** environ;

namespace
{
// A copy of the program in a folder of its own, which it takes as its
// settings folder (writable), so each run starts from empty settings.
class ProgramCopy
{
public:
    explicit ProgramCopy(const char* name = "orvanel-admin")
    {
        m_program = m_dir.Path() / name;
        std::filesystem::copy_file(ORV_ADMIN_PROGRAM, m_program);
    }

    // Starts the program with `args`, its standard output into a file; with
    // a `runner`, the runner's command line with the program after it.
    pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& runner = {})
    {
        std::vector<std::string> all = runner;
        all.push_back(m_program.string());
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, OutputPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, ErrorsPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        pid_t pid = -1;
        const int error = posix_spawnp(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        return error == 0 ? pid : -1;
    }

    // Runs to the end; the exit code, or -1.
    int Run(const std::vector<std::string>& args)
    {
        return Wait(Start(args));
    }

    // The exit code; -1 when it did not exit normally, -2 when it had not
    // ended after `limit` (it is killed then, so no test waits for good).
    static int Wait(pid_t pid, std::chrono::seconds limit = std::chrono::seconds(60))
    {
        if (pid < 0)
            return -1;
        int status = 0;
        pid_t ended = 0;
        const bool done = testsupport::WaitFor(
            [&] {
                ended = waitpid(pid, &status, WNOHANG);
                return ended != 0;
            },
            limit);
        if (!done)
        {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -2;
        }
        if (ended != pid || !WIFEXITED(status))
            return -1;
        return WEXITSTATUS(status);
    }

    // The output so far, without the debug log's carriage returns.
    std::string Output() const
    {
        std::ifstream file(OutputPath());
        std::stringstream text;
        text << file.rdbuf();
        std::string out = text.str();
        std::erase(out, '\r');
        return out;
    }

    // The error output (sanitizer reports land here).
    std::string Errors() const
    {
        std::ifstream file(ErrorsPath());
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::string OutputPath() const { return (m_dir.Path() / "stdout.txt").string(); }
    std::string ErrorsPath() const { return (m_dir.Path() / "stderr.txt").string(); }
    const testsupport::TempDir& Dir() const { return m_dir; }

private:
    testsupport::TempDir m_dir;
    std::filesystem::path m_program;
};

// The usage text names the program as it is installed (the copy's name).
const char* const kUsage = "Usage: orvanel-admin [OPTIONS]...\n"
                           "Allowed options:\n"
                           "    -h, --help\n"
                           "        print this message and exit\n"
                           "    --verbose\n"
                           "        print diagnostic messages to console\n"
                           "    --version\n"
                           "        print version info and exit\n";

TEST(ProgramEntryTest, OptionsThatEndTheProgramAtOnce)
{
    // The date the program's own build information carries: the test's
    // compile date differs from it when the two were compiled on different
    // days (a build across midnight, an object reused from the compiler
    // cache).
    const std::string version = std::string("BuildVersion: v") + ORV_VERSION +
                                "\nBuildDate:" + WideToUtf8(OrvAdmin::GetBuildInfo().buildDate) + "\n";
    struct Case
    {
        std::vector<std::string> args;
        std::string output;
    };
    const Case cases[] = {
        {{"-h"}, kUsage},
        {{"--help"}, kUsage},
        {{"--bogus", "--help", "--version"}, kUsage},
        {{"--version"}, version},
        {{"--verbose", "--version"}, version},
        // Only the exact options count.
        {{"-hx", "--helpme", "--version"}, version},
    };
    ProgramCopy program;
    for (const Case& c : cases)
    {
        EXPECT_EQ(program.Run(c.args), 0) << c.args.front();
        EXPECT_EQ(program.Output(), c.output) << c.args.front();
    }
    EXPECT_FALSE(std::filesystem::exists(program.Dir().Path() / "storage")) << "nothing starts before the options";

    // Installed under another name, the usage text names that.
    ProgramCopy renamed("orvanel-admin-2");
    EXPECT_EQ(renamed.Run({"--help"}), 0);
    EXPECT_EQ(renamed.Output().substr(0, renamed.Output().find('\n')), "Usage: orvanel-admin-2 [OPTIONS]...");
}

TEST(ProgramEntryTest, ARunStartsTheBrainAndStopsItWhenTheSessionEnds)
{
    ASSERT_EQ(setenv("QT_QPA_PLATFORM", "offscreen", 1), 0);
    ProgramCopy program;
    const pid_t pid = program.Start({"--verbose", "--bogus"});
    ASSERT_GT(pid, 0);
    const bool started = testsupport::WaitFor(
        [&] { return program.Output().find("AdminBrain: Started") != std::string::npos; }, std::chrono::seconds(60));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    EXPECT_EQ(ProgramCopy::Wait(pid), 0) << program.Errors();
    ASSERT_TRUE(started) << program.Output();

    const std::string output = program.Output();
    std::size_t at = 0;
    for (const std::string& line :
         {"User application settings path: " + program.Dir().Utf8(), std::string("Creating AdminBrain"),
          std::string("AdminBrain: Created"), std::string("AdminBrain: Initialized"),
          std::string("AdminBrain: Started"), std::string("GUI returned  OK"), std::string("Stopping AdminBrain"),
          std::string("AdminBrain: Stopped"), std::string("Deinitializing AdminBrain"),
          std::string("AdminBrain: Deinitialized")})
    {
        const std::size_t found = output.find(line, at);
        ASSERT_NE(found, std::string::npos) << "missing or out of order: " << line << "\n" << output;
        at = found + line.size();
    }
    EXPECT_TRUE(std::filesystem::exists(program.Dir().Path() / "storage" / "AdminConfig-AdminConfig.json"));
}

// The program on a virtual X screen, as a person starts it: its window shows
// the light theme's window colour, seen in a capture of the whole screen.
TEST(ProgramEntryTest, OnAScreenTheWindowShowsTheLightThemesWindowColour)
{
    ProgramCopy program;
    const std::filesystem::path displayFile = program.Dir().Path() / "display.txt";
    // The shell tells the test which display and authority xvfb-run chose,
    // and its own id, which the program keeps (exec).
    const std::string announce = "printf '%s\\n%s\\n%s\\n' \"$DISPLAY\" \"$XAUTHORITY\" $$ > '" +
                                 displayFile.string() + ".part' && mv '" + displayFile.string() + ".part' '" +
                                 displayFile.string() + "' && exec \"$0\" \"$@\"";
    std::vector<std::string> runner{"xvfb-run", "-a", "-s", "-screen 0 1600x1000x24", "sh", "-c", announce};
    // The program picks the X platform itself, as on a desktop.
    ASSERT_EQ(unsetenv("QT_QPA_PLATFORM"), 0);
    const pid_t runnerPid = program.Start({}, runner);
    ASSERT_EQ(setenv("QT_QPA_PLATFORM", "offscreen", 1), 0);
    ASSERT_GT(runnerPid, 0);

    std::string display;
    std::string authority;
    pid_t programPid = -1;
    ASSERT_TRUE(testsupport::WaitFor([&] { return std::filesystem::exists(displayFile); }, std::chrono::seconds(60)))
        << program.Errors();
    {
        std::ifstream file(displayFile);
        std::getline(file, display);
        std::getline(file, authority);
        file >> programPid;
    }
    ASSERT_GT(programPid, 0);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(display));
    environment.insert(QStringLiteral("XAUTHORITY"), QString::fromStdString(authority));
    // The screenshot stays in the build folder (beside the test program,
    // wherever it is started from) for people to look at.
    const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/program-window-light.png");
    const QColor window(0xEE, 0xEE, 0xEE);
    qsizetype windowPixels = 0;
    const bool seen = testsupport::WaitFor(
        [&] {
            QProcess capture;
            capture.setProcessEnvironment(environment);
            capture.start(QStringLiteral("import"), {QStringLiteral("-window"), QStringLiteral("root"), shot});
            if (!capture.waitForFinished(30000) || capture.exitCode() != 0)
                return false;
            const QImage image = QImage(shot).convertToFormat(QImage::Format_RGB32);
            windowPixels = 0;
            for (int y = 0; y < image.height(); ++y)
            {
                const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
                for (int x = 0; x < image.width(); ++x)
                    windowPixels += line[x] == window.rgb() ? 1 : 0;
            }
            // The empty window is 1024 x 700, all window colour.
            return windowPixels >= 1024 * 700;
        },
        std::chrono::seconds(60));
    ASSERT_EQ(kill(programPid, SIGTERM), 0);
    EXPECT_EQ(ProgramCopy::Wait(runnerPid), 0) << program.Errors();
    EXPECT_TRUE(seen) << "pixels of the window colour on the screen: " << windowPixels << "\n" << program.Errors();
}
} // namespace
