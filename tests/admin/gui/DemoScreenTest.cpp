// The demo command as the README gives it, used as a person uses it: the
// command starts the loopback stand-in and the program from a demo folder
// in the cache folder, prints the accounts; the person types the printed
// password into the form, which offers the profile "Demo" with its login,
// and the Connections tab shows the generated devices by their titles. A
// device on the screen that the stand-in takes offline and brings back is
// then followed by its row, drawn in the grey of a device that is not
// connected and again in the text colour. When the program ends, the
// stand-in ends with it. While a demo runs, neither a reset nor a second
// demo touches its folder, and a demo that crashed leaves nothing in the way.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "support/BottomPageScreen.h"
#include "support/DemoStandIn.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

namespace
{
using guitest::ScreenTextShows;

// Text pixels of a connected device's row: nearly black. The grey of a
// device that is not connected, the selection's blue and the background
// have none.
bool DemoDarkTextIn(const QString& shot, const guitest::ScreenTextBox& box)
{
    const QImage image(shot);
    for (int y = box.top; y < box.top + box.height && y < image.height(); ++y)
        for (int x = box.left; x < box.left + box.width && x < image.width(); ++x)
        {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) < 80 && qGreen(pixel) < 80 && qBlue(pixel) < 80)
                return true;
        }
    return false;
}

// A selected row keeps its text colour whatever its device's state; its
// background, left of the text, is the selection's blue.
bool DemoSelectedRow(const QString& shot, const guitest::ScreenTextBox& box)
{
    const QImage image(shot);
    const int x = std::max(0, box.left - 3);
    const int y = box.top + box.height / 2;
    if (x >= image.width() || y >= image.height())
        return false;
    const QRgb pixel = image.pixel(x, y);
    return qBlue(pixel) > qRed(pixel) + 30;
}

// Whether `text` read from the screen shows `title` ("Place 12") with its
// number exactly: a misread place name is forgiven, another number is not.
bool DemoShowsExactly(const std::string& text, const std::string& title)
{
    const std::size_t blank = title.rfind(' ');
    if (blank == std::string::npos)
        return false;
    const std::string place = title.substr(0, blank);
    const std::string number = title.substr(blank + 1);
    const std::regex pair(R"(([^\s]+(?: [^\s]+)?)\s+(\d+)(?![\d]))");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pair); it != std::sregex_iterator(); ++it)
        if ((*it)[2] == number && ScreenTextShows((*it)[1].str(), place))
            return true;
    return false;
}

// A demo run started as the README gives it, from the cache folder's demo
// folder, with large enough text to read back (the demo folder keeps the
// settings a person would have chosen in an earlier run), logged in with
// the administrator's printed password; what it printed.
struct DemoRun
{
    std::string window;
    std::string printed;
    testserver::gen::GeneratorOptions options;
};

::testing::AssertionResult DemoStartAndLogIn(guitest::ScreenSession& screen, guitest::ProgramCopy& output,
                                             const std::filesystem::path& cache, DemoRun& run)
{
    const std::filesystem::path folder = cache / "orvanel-admin-demo";
    {
        QSettings settings(QString::fromStdString((folder / "Velmora-Soft" / "Orvanel Administrator.ini").string()),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("General_settings/appScale"), QStringLiteral("2"));
        settings.sync();
    }
    if (!screen.StartCommand({testsupport::DemoCommand(), "--demo"},
                             {{"XDG_CACHE_HOME", cache.string()}, {"ORV_BUILD_DIR", testsupport::BuildFolder()}}))
        return ::testing::AssertionFailure() << screen.Error();
    run.window = screen.WaitForWindow("Orvanel Administrator");
    if (run.window.empty())
        return ::testing::AssertionFailure() << "no window of that title\n" << output.Output() << screen.Error();

    // What the command printed: the stand-in's sizes and the administrator's password.
    std::smatch sizes;
    std::smatch account;
    run.printed = output.Output();
    const std::regex sizesLine(R"(seed (\d+), (\d+) devices, (\d+) abonents, (\d+) slots, (\d+) connections)");
    if (!std::regex_search(run.printed, sizes, sizesLine) ||
        !std::regex_search(run.printed, account, std::regex(R"(administrator: +login (\S+) +password (\S+))")))
        return ::testing::AssertionFailure() << run.printed;
    // The demo's data is the generator's installation form.
    run.options.seed = std::stoull(sizes[1]);
    run.options.devices = std::stoul(sizes[2]);
    run.options.abonents = std::stoul(sizes[3]);
    run.options.slotCount = std::stoul(sizes[4]);
    run.options.connections = std::stoul(sizes[5]);
    run.options.installationLike = true;

    if (!screen.WaitForScreen("demo-form", [&](const std::string& text) {
            return ScreenTextShows(text, "Server") && ScreenTextShows(text, "Demo") &&
                   ScreenTextShows(text, account[1].str());
        }))
        return ::testing::AssertionFailure() << "read:\n" << screen.LastText() << "\n" << screen.Error();
    // The focus waits in the password field: the profile holds the login.
    if (!screen.Focus(run.window) || !screen.Type(account[2].str()) || !screen.Key({"Return"}))
        return ::testing::AssertionFailure() << screen.Error();
    return ::testing::AssertionSuccess();
}

TEST(DemoScreenTest, TheDemoCommandShowsTheStandInsDevicesAndTheirChangesAndEndsTheStandInWithTheProgram)
{
    testsupport::TempDir cache;
    const std::filesystem::path folder = cache.Path() / "orvanel-admin-demo";
    guitest::ProgramCopy output; // its folder takes the command's output
    guitest::ScreenSession screen(output);
    DemoRun run;
    ASSERT_TRUE(DemoStartAndLogIn(screen, output, cache.Path(), run));
    const testserver::gen::GeneratorOptions& options = run.options;
    const testserver::gen::Configuration config = testserver::gen::Generate(options);

    // The device tree's rows show the generated titles (those in Latin
    // letters are read back, their numbers exactly): a device's own, and
    // abonents' where the tree folds them into the level above. The first
    // rows, sorted by title, hold devices' titles and abonents'.
    std::map<std::string, std::size_t> abonentsOf;
    std::set<std::string> deviceTitles;
    std::set<std::string> abonentTitles;
    const std::regex latin("[A-Za-z]+( [A-Za-z]+)? [0-9]+");
    for (const nlohmann::json& abonent : config.Find(testserver::gen::names::kAbonents)->records)
    {
        ++abonentsOf[abonent.value("DeviceId", "")];
        if (std::regex_match(abonent.value("Title", ""), latin))
            abonentTitles.insert(abonent.value("Title", ""));
    }
    for (const nlohmann::json& device : config.Find(testserver::gen::names::kDevices)->records)
        if (std::regex_match(device.value("Title", ""), latin))
            deviceTitles.insert(device.value("Title", ""));
    std::size_t devicesShown = 0;
    std::size_t abonentsShown = 0;
    EXPECT_TRUE(screen.WaitForScreen("demo-connections", [&](const std::string& text) {
        devicesShown = abonentsShown = 0;
        for (const std::string& title : deviceTitles)
            devicesShown += DemoShowsExactly(text, title) ? 1 : 0;
        for (const std::string& title : abonentTitles)
            abonentsShown += DemoShowsExactly(text, title) ? 1 : 0;
        return ScreenTextShows(text, "Connections") && ScreenTextShows(text, "Abonents") && devicesShown >= 1 &&
               devicesShown + abonentsShown >= 4;
    })) << devicesShown << " device and " << abonentsShown << " abonent titles read:\n"
        << screen.LastText() << "\n" << screen.Error();

    // The devices whose own rows the screen shows in the text colour, each
    // with the number of such places (a title may also be read at a row
    // whose title differs by a character or two, which does not change).
    const std::string firstScreen = screen.LastText();
    std::map<std::string, std::size_t> darkRows;
    const auto countDark = [&](const std::string& title) -> std::optional<std::size_t> {
        std::vector<guitest::ScreenTextBox> places;
        if (!screen.WaitForPlaces("demo-change", title, places, 1, std::chrono::seconds(10)))
            return std::nullopt;
        const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/demo-change.png");
        std::size_t dark = 0;
        for (const guitest::ScreenTextBox& place : places)
            dark += !DemoSelectedRow(shot, place) && DemoDarkTextIn(shot, place) ? 1 : 0;
        return dark;
    };
    for (const nlohmann::json& device : config.Find(testserver::gen::names::kDevices)->records)
    {
        const std::string title = device.value("Title", "");
        if (abonentsOf[device.value("Id", "")] != 1 && DemoShowsExactly(firstScreen, title))
            if (const std::optional<std::size_t> dark = countDark(title); dark && *dark > 0)
                darkRows[title] = *dark;
    }
    ASSERT_FALSE(darkRows.empty()) << "no device's own row read:\n" << firstScreen;

    // The stand-in's changes one by one, until it takes one of those devices
    // offline (it goes through them in its own order).
    const nlohmann::json ready = nlohmann::json::parse(guitest::ReadWholeFile((folder / "stand-in.json").string()),
                                                       nullptr, false);
    ASSERT_TRUE(ready.is_object()) << "no stand-in.json in " << folder;
    const int control = ready.value("control", 0);
    const auto stepUntil = [&](const std::string& kind) {
        for (int step = 0; step < 5; ++step)
        {
            const nlohmann::json reply = guitest::StandInControl(control, {{"cmd", "change"}});
            if (!reply.is_object() || reply.value("changes", nlohmann::json::array()).empty())
                return nlohmann::json();
            if (reply["changes"][0].value("change", "") == kind)
                return reply["changes"][0];
        }
        return nlohmann::json();
    };
    std::string title;
    for (std::size_t cycle = 0; cycle < 2 * options.devices && title.empty(); ++cycle)
    {
        const nlohmann::json offline = stepUntil("device-offline");
        ASSERT_TRUE(offline.is_object()) << "the stand-in took no device offline";
        if (darkRows.contains(offline.value("title", "")))
            title = offline.value("title", "");
        else
            ASSERT_TRUE(stepUntil("device-online").is_object()) << "the stand-in brought no device back";
    }
    ASSERT_FALSE(title.empty()) << "the stand-in took none of the devices shown offline";
    const std::size_t before = darkRows[title];
    // Both trees show the device: its rows turn grey, then back.
    const auto darkBecomes = [&](bool fewer) {
        std::optional<std::size_t> dark;
        const bool held = testsupport::WaitFor(
            [&] {
                dark = countDark(title);
                return dark && (fewer ? *dark < before : *dark == before);
            },
            std::chrono::seconds(90));
        return ::testing::AssertionResult(held) << title << ": " << (dark ? std::to_string(*dark) : "none")
                                                << " rows in the text colour, " << before << " before";
    };
    EXPECT_TRUE(darkBecomes(true)) << "read:\n" << screen.LastText();
    (void)screen.Capture("demo-change-offline");
    ASSERT_TRUE(stepUntil("device-online").is_object()) << "the stand-in brought no device back";
    EXPECT_TRUE(darkBecomes(false)) << "read:\n" << screen.LastText();
    (void)screen.Capture("demo-change-online");

    EXPECT_EQ(screen.Stop(), 0) << output.Output() << output.Errors();
    // Nothing of the run lies outside the demo folder (a real installation
    // keeps its debug log in the same cache folder).
    for (const auto& entry : std::filesystem::directory_iterator(cache.Path()))
        EXPECT_EQ(entry.path(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "logs"));
    // A warning of the views names its file.
    EXPECT_EQ(output.Errors().find(".qml:"), std::string::npos) << output.Errors();
    // The stand-in ended with the program: its control port takes no command.
    EXPECT_FALSE(guitest::StandInControl(control, {{"cmd", "ping"}}).is_object());
}

// The demo's second run continues where the first ended: an abonent the
// person renamed in the first is read under its new name in the second,
// and neither run has anything in the error list after the login.
TEST(DemoScreenTest, AnAbonentRenamedInOneRunIsReadInTheNextAndTheErrorListIsEmptyAfterLogin)
{
    testsupport::TempDir cache;
    const std::filesystem::path folder = cache.Path() / "orvanel-admin-demo";
    const auto errorListEmpty = [](guitest::ScreenSession& screen, const std::string& name) {
        // The status bar's "Errors" is two buttons left of its "Manage" (a
        // red button is not read back as the word).
        std::vector<guitest::ScreenTextBox> places;
        if (!screen.WaitForPlaces(name + "-button", "Manage", places))
            return ::testing::AssertionFailure() << "no \"Manage\" read\n" << screen.LastText() << screen.Error();
        const guitest::ScreenTextBox manage = guitest::LowestPlace(places);
        if (!screen.Click(manage.left - manage.width * 2, manage.Y()))
            return ::testing::AssertionFailure() << screen.Error();
        // A row of the list begins with its time; the list stands below the
        // tabs, so a time read there is a row.
        const std::regex row(R"([0-9]{2}[.][0-9]{2}[.][0-9]{4} [0-9]{2}:[0-9]{2})");
        std::string text;
        const bool shown = screen.WaitForScreen(name, [&](const std::string& read) {
            text = read;
            return ScreenTextShows(read, "Connections");
        });
        if (!shown)
            return ::testing::AssertionFailure() << "nothing read\n" << screen.LastText();
        if (std::regex_search(text, row))
            return ::testing::AssertionFailure() << "the error list holds rows:\n" << text;
        return ::testing::AssertionSuccess();
    };

    const std::string renamed = "Lantern 42";
    const std::regex latin("[A-Za-z]+( [A-Za-z]+)? [0-9]+");
    std::string deviceTitle;
    std::string abonentId;
    // Opens the tree's device row and gives the abonent row it reads below
    // it (the first of `titles` read there).
    const auto openDevice = [&](guitest::ScreenSession& screen, const std::string& name,
                                const std::vector<std::string>& titles, guitest::ScreenTextBox& row) {
        std::vector<guitest::ScreenTextBox> places;
        if (!screen.WaitForPlaces(name + "-device", deviceTitle, places))
            return ::testing::AssertionFailure() << deviceTitle << " not read\n" << screen.LastText();
        const guitest::ScreenTextBox device = *std::min_element(
            places.begin(), places.end(), [](const auto& a, const auto& b) { return a.X() < b.X(); });
        if (!screen.Click(device.X(), device.Y()) || !screen.Key({"Right"}))
            return ::testing::AssertionFailure() << screen.Error();
        std::string found;
        if (!screen.WaitForScreen(name + "-abonents", [&](const std::string& text) {
                for (const std::string& title : titles)
                    if (DemoShowsExactly(text, title))
                    {
                        found = title;
                        return true;
                    }
                return false;
            }))
            return ::testing::AssertionFailure() << "no abonent of " << deviceTitle << " read\n" << screen.LastText();
        if (!screen.WaitForPlaces(name + "-abonent", found, places))
            return ::testing::AssertionFailure() << found << " not placed\n" << screen.LastText();
        row = *std::min_element(places.begin(), places.end(),
                                [](const auto& a, const auto& b) { return a.X() < b.X(); });
        if (row.top <= device.top)
            return ::testing::AssertionFailure() << found << " not read below " << deviceTitle;
        return ::testing::AssertionSuccess() << found;
    };

    int control = 0;
    {
        guitest::ProgramCopy output;
        guitest::ScreenSession screen(output);
        DemoRun run;
        ASSERT_TRUE(DemoStartAndLogIn(screen, output, cache.Path(), run));
        const testserver::gen::Configuration config = testserver::gen::Generate(run.options);
        // A device of several abonents read on the first screen, with a
        // title in Latin letters, and those of its abonents.
        std::map<std::string, std::vector<const nlohmann::json*>> abonentsOf;
        for (const nlohmann::json& abonent : config.Find(testserver::gen::names::kAbonents)->records)
            abonentsOf[abonent.value("DeviceId", "")].push_back(&abonent);
        std::map<std::string, std::string> candidates; // title: id
        for (const nlohmann::json& device : config.Find(testserver::gen::names::kDevices)->records)
            if (abonentsOf[device.value("Id", "")].size() > 1 && std::regex_match(device.value("Title", ""), latin))
                candidates[device.value("Title", "")] = device.value("Id", "");
        EXPECT_TRUE(screen.WaitForScreen("demo-again-tree", [&](const std::string& text) {
            // The first in the order of titles: the highest row, still read
            // when the error list takes the lower part of the window.
            for (const auto& [title, id] : candidates)
                if (deviceTitle.empty() && DemoShowsExactly(text, title))
                    deviceTitle = title;
            return ScreenTextShows(text, "Connections") && !deviceTitle.empty();
        })) << screen.LastText();
        ASSERT_FALSE(deviceTitle.empty());
        std::vector<std::string> titles;
        for (const nlohmann::json* abonent : abonentsOf[candidates[deviceTitle]])
            if (std::regex_match(abonent->value("Title", ""), latin))
                titles.push_back(abonent->value("Title", ""));
        ASSERT_FALSE(titles.empty());
        EXPECT_TRUE(errorListEmpty(screen, "demo-again-errors"));

        // The abonent selected, its properties on the left side's
        // "Properties", its title typed over and applied.
        guitest::ScreenTextBox row;
        const ::testing::AssertionResult opened = openDevice(screen, "demo-again-first", titles, row);
        ASSERT_TRUE(opened);
        const std::string oldTitle = opened.message();
        for (const auto& [device, abonents] : abonentsOf)
            for (const nlohmann::json* abonent : abonents)
                if (abonent->value("Title", "") == oldTitle)
                    abonentId = abonent->value("Id", "");
        ASSERT_TRUE(screen.Click(row.X(), row.Y())) << screen.Error();
        ASSERT_TRUE(screen.Key({"alt+Return"})) << screen.Error();
        std::vector<guitest::ScreenTextBox> places;
        ASSERT_TRUE(screen.WaitForPlaces("demo-again-properties", "Apply", places)) << screen.LastText();
        const guitest::ScreenTextBox apply = places.front();
        ASSERT_TRUE(screen.WaitForPlaces("demo-again-properties", "Abonent properties", places)) << screen.LastText();
        ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();
        // The title's field: right of the tree, below "Apply".
        ASSERT_TRUE(screen.WaitForPlaces("demo-again-properties", oldTitle, places)) << screen.LastText();
        std::erase_if(places, [&](const guitest::ScreenTextBox& place) {
            return place.left < row.left + row.width || place.top <= apply.top;
        });
        ASSERT_FALSE(places.empty()) << screen.LastText();
        const guitest::ScreenTextBox field = places.front();
        ASSERT_TRUE(screen.Click(field.X(), field.Y())) << screen.Error();
        ASSERT_TRUE(screen.Key({"ctrl+a"})) << screen.Error();
        ASSERT_TRUE(screen.Type(renamed)) << screen.Error();
        ASSERT_TRUE(screen.Key({"Tab"})) << screen.Error();
        ASSERT_TRUE(screen.Click(apply.X(), apply.Y())) << screen.Error();

        // The stand-in holds the new title.
        const nlohmann::json ready =
            nlohmann::json::parse(guitest::ReadWholeFile((folder / "stand-in.json").string()), nullptr, false);
        control = ready.value("control", 0);
        const auto titleAtStandIn = [&] {
            const nlohmann::json reply = guitest::StandInControl(control, {{"cmd", "configuration"}});
            if (!reply.is_object())
                return std::string();
            for (const nlohmann::json& collection : reply["configuration"]["collections"])
                if (collection.value("name", "") == "abonents")
                    for (const nlohmann::json& abonent : collection["records"])
                        if (abonent.value("Id", "") == abonentId)
                            return abonent.value("Title", "");
            return std::string();
        };
        EXPECT_TRUE(testsupport::WaitFor([&] { return titleAtStandIn() == renamed; }, std::chrono::seconds(60)))
            << abonentId << ": " << titleAtStandIn();
        (void)screen.Capture("demo-again-renamed");
        EXPECT_EQ(screen.Stop(), 0) << output.Output() << output.Errors();
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "stand-in-data.json"));

    // Started again: the abonent shows its new name, and the error list is
    // still empty.
    {
        guitest::ProgramCopy output;
        guitest::ScreenSession screen(output);
        DemoRun run;
        ASSERT_TRUE(DemoStartAndLogIn(screen, output, cache.Path(), run));
        EXPECT_NE(run.printed.find("the last run's"), std::string::npos) << run.printed;
        EXPECT_TRUE(screen.WaitForScreen("demo-again-second-tree", [&](const std::string& text) {
            return ScreenTextShows(text, "Connections") && DemoShowsExactly(text, deviceTitle);
        })) << screen.LastText();
        EXPECT_TRUE(errorListEmpty(screen, "demo-again-second-errors"));
        guitest::ScreenTextBox row;
        EXPECT_TRUE(openDevice(screen, "demo-again-second", {renamed}, row));
        EXPECT_EQ(screen.Stop(), 0) << output.Output() << output.Errors();
    }
}

// A running demo holds its folder as demo.py does: a lock on the folder
// itself, which ends with its process. The holder is a process of its own,
// so that its end can be a crash.
const char* const kDemoHolder = R"(
import fcntl, os, signal, sys
fd = os.open(sys.argv[1], os.O_RDONLY | os.O_DIRECTORY)
fcntl.flock(fd, fcntl.LOCK_EX | fcntl.LOCK_NB)
print("held", flush=True)
while True:
    signal.pause()
)";

// The holder's process, which waits to be ended: ended by its id when the
// test leaves it running.
struct DemoHolderProcess
{
    pid_t pid = -1;
    // Ends it as a crash would.
    bool Kill()
    {
        const bool ended = pid > 0 && kill(pid, SIGKILL) == 0 && waitpid(pid, nullptr, 0) == pid;
        pid = -1;
        return ended;
    }
    ~DemoHolderProcess() { (void)Kill(); } // already ended: nothing to do
};

// demo.py beside the demo command, run with the cache folder and build
// folder given; its exit code and error output.
struct DemoScriptRun
{
    int code = -1;
    std::string errors;
};

DemoScriptRun RunDemoScript(const std::vector<std::string>& args, const std::filesystem::path& cache,
                            const std::string& build)
{
    const std::filesystem::path script = std::filesystem::path(testsupport::DemoCommand()).parent_path() / "demo.py";
    std::vector<std::string> command{"/usr/bin/env", "python3", script.string()};
    command.insert(command.end(), args.begin(), args.end());
    guitest::ProgramCopy run;
    const pid_t pid = run.StartCommand(command, {{"XDG_CACHE_HOME", cache.string()}, {"ORV_BUILD_DIR", build}});
    DemoScriptRun result;
    result.code = guitest::ProgramCopy::Wait(pid);
    result.errors = run.Errors();
    return result;
}

TEST(DemoCommandTest, WhileADemoRunsAResetAndASecondDemoAreRefusedAndItsFolderStays)
{
    testsupport::TempDir cache;
    const std::filesystem::path folder = cache.Path() / "orvanel-admin-demo";
    std::filesystem::create_directories(folder / "storage");
    std::ofstream(folder / "demo-folder.txt") << "made by the demo command\n";
    std::ofstream(folder / "storage" / "kept.json") << "{}\n";

    guitest::ProgramCopy holder;
    DemoHolderProcess held{holder.StartCommand({"/usr/bin/env", "python3", "-c", kDemoHolder, folder.string()})};
    ASSERT_GT(held.pid, 0);
    ASSERT_TRUE(testsupport::WaitFor([&] { return holder.Output().find("held") != std::string::npos; },
                                     std::chrono::seconds(30)))
        << holder.Errors();

    // The program asked only for its version: a demo that went ahead would
    // end at once instead of showing a window.
    const struct
    {
        const char* name;
        std::vector<std::string> args;
        const char* said;
    } cases[] = {
        {"a reset", {"--demo", "--demo-reset", "--version"}, "a demo is running from"},
        {"a second demo", {"--demo", "--version"}, "a demo is already running from"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const DemoScriptRun run = RunDemoScript(c.args, cache.Path(), testsupport::BuildFolder());
        EXPECT_NE(run.code, 0);
        EXPECT_NE(run.errors.find(c.said), std::string::npos) << run.errors;
        EXPECT_NE(run.errors.find(folder.string()), std::string::npos) << run.errors;
        EXPECT_TRUE(std::filesystem::exists(folder / "storage" / "kept.json"))
            << "the running demo's folder was touched";
        EXPECT_FALSE(std::filesystem::exists(folder / "stand-in.json")) << "a second stand-in was started";
    }

    // The holder crashes: nothing of it stands in the way. A reset with no
    // program built goes as far as the build check.
    ASSERT_TRUE(held.Kill());
    testsupport::TempDir unbuilt;
    const DemoScriptRun after = RunDemoScript({"--demo", "--demo-reset"}, cache.Path(), unbuilt.Path().string());
    EXPECT_NE(after.code, 0);
    EXPECT_NE(after.errors.find("is not built"), std::string::npos) << after.errors;
    EXPECT_EQ(after.errors.find("running"), std::string::npos) << after.errors;
}
} // namespace
