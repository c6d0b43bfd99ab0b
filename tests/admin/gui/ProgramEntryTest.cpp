// Runs the built program as a user starts it: the options that end it at
// once, a whole run under Qt's offscreen platform that the session ends, and
// its window on a virtual screen, looked at from outside.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include <QtGui/QColor>
#include <QtGui/QImage>

#include "BuildInfo.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"
#include "WaitFor.h"
#include "core/StringConvert.h"

namespace
{
using guitest::ProgramCopy;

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
    guitest::ScreenSession screen(program);
    ASSERT_TRUE(screen.Start()) << screen.Error();
    const QColor window(0xEE, 0xEE, 0xEE);
    qsizetype windowPixels = 0;
    const bool seen = testsupport::WaitFor(
        [&] {
            const QString shot = screen.Capture("program-window-light");
            if (shot.isEmpty())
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
        guitest::ScreenSession::kWait);
    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    EXPECT_TRUE(seen) << "pixels of the window colour on the screen: " << windowPixels << "\n" << screen.Error();
}
} // namespace
