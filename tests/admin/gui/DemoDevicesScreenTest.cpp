// The demo's devices as a person uses them: the demo command as the README
// gives it, with the servers in the devices diagnostic mode. The person
// logs in with the printed password, presses F2 and types a panel's id
// (one of the stand-in's configuration) into the Devices table's filter;
// from the row's menu "Enable manage panel" puts its front panel in the
// Manage area, whose screens show the device's title, read back from the
// screen. Then the person filters a connected VX-604 likewise, opens its
// Diagnostic page, starts the headset microphone test and reads its
// verdict, which the stand-in's measured values decide.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <nlohmann/json.hpp>

#include "BuildPaths.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "support/DemoStandIn.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

namespace
{
using guitest::ScreenTextBox;
using guitest::ScreenTextShows;

// The panel models whose screens show 128 by 64 device pixels: the title
// is read back at the size a person sees it.
const std::set<std::string> kDemoDevicesPanelTypes = {"VX608", "VX612", "VX624"};
constexpr int kDemoDevicesWheelTurns = 6;
constexpr std::chrono::seconds kDemoDevicesReadAfterTurn{6};
// The test's preparation pauses, its reports come once a second.
constexpr std::chrono::seconds kDemoDevicesVerdictWait{90};

// The records of a collection of the stand-in's configuration.
nlohmann::json DemoDevicesRecords(const nlohmann::json& configuration, const std::string& name)
{
    for (const nlohmann::json& collection : configuration.value("collections", nlohmann::json::array()))
        if (collection.value("name", "") == name)
            return collection.value("records", nlohmann::json::array());
    return nlohmann::json::array();
}

// The devices of the stand-in's configuration the person uses, by id: a
// panel of those models whose title is words in Latin letters and a number
// that no other device or abonent bears; and a connected VX-604 with the
// abonents its headset microphone test needs (it measures on the
// seventeenth) that no one tests.
struct DemoDevicesChoice
{
    std::string panel;
    std::string panelTitle;
    std::string board;
};

DemoDevicesChoice DemoDevicesChoose(const nlohmann::json& configuration)
{
    std::map<std::string, int> titles;
    std::map<std::string, int> abonentsOf;
    for (const nlohmann::json& abonent : DemoDevicesRecords(configuration, "abonents"))
    {
        ++titles[abonent.value("Title", "")];
        ++abonentsOf[abonent.value("DeviceId", "")];
    }
    std::set<std::string> connected;
    for (const nlohmann::json& state : DemoDevicesRecords(configuration, "device_states"))
        if (state.value("State", "") == "Connected")
            connected.insert(state.value("DeviceId", ""));
    const nlohmann::json devices = DemoDevicesRecords(configuration, "devices");
    for (const nlohmann::json& device : devices)
        ++titles[device.value("Title", "")];
    // Latin letters, also those of Latin-1 (two bytes in UTF-8, the first 0xC3).
    const std::regex plain("(?:[A-Za-z]|\xC3[\x80-\xBF])+(?: (?:[A-Za-z]|\xC3[\x80-\xBF])+)? [0-9]+");
    DemoDevicesChoice choice;
    for (const nlohmann::json& device : devices)
    {
        const std::string id = device.value("Id", "");
        const std::string title = device.value("Title", "");
        if (choice.panel.empty() && kDemoDevicesPanelTypes.contains(device.value("Type", "")) &&
            std::regex_match(title, plain) && titles[title] == 1)
        {
            choice.panel = id;
            choice.panelTitle = title;
        }
        if (choice.board.empty() && device.value("Type", "") == "VX604" && connected.contains(id) &&
            abonentsOf[id] >= 20 && device.value("InDiagnostics", false) == false)
            choice.board = id;
    }
    return choice;
}

// Where `phrase` stands in a part of a capture, read three times as large
// (small text escapes the text reader) with a margin, and turned over when
// `turnOver` (light text on dark escapes it too); in screen pixels.
std::vector<ScreenTextBox> DemoDevicesPlacesEnlarged(const QImage& image, const QRect& part, bool turnOver,
                                                     const std::string& phrase, const QString& file)
{
    constexpr int kScale = 3;
    constexpr int kMargin = 30;
    QImage enlarged = image.copy(part).scaled(part.size() * kScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (turnOver)
        enlarged.invertPixels();
    QImage page(enlarged.width() + 2 * kMargin, enlarged.height() + 2 * kMargin, QImage::Format_RGB32);
    page.fill(turnOver ? QColor(Qt::white) : QColor(enlarged.pixel(0, 0)));
    QPainter(&page).drawImage(kMargin, kMargin, enlarged);
    QProcess reader;
    if (!page.save(file))
        return {};
    reader.start(QStringLiteral("tesseract"), {file, QStringLiteral("stdout"), QStringLiteral("--psm"),
                                               QStringLiteral("11"), QStringLiteral("tsv")});
    if (!reader.waitForFinished(30000) || reader.exitCode() != 0)
        return {};
    std::vector<ScreenTextBox> places = guitest::ScreenTextPlaces(reader.readAllStandardOutput().toStdString(), phrase);
    for (ScreenTextBox& place : places)
        place = {part.x() + (place.left - kMargin) / kScale, part.y() + (place.top - kMargin) / kScale,
                 place.width / kScale, place.height / kScale};
    return places;
}

// The panels' screens on a capture: black boxes (the top row black where
// the row above is not) at least 100 pixels wide and half as high as wide.
std::vector<QRect> DemoDevicesScreens(const QImage& image)
{
    const auto black = [&image](int x, int y) { return (image.pixel(x, y) & 0xFFFFFFu) == 0; };
    std::vector<QRect> boxes;
    for (int y = 1; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
        {
            if (!black(x, y) || black(x, y - 1) ||
                std::any_of(boxes.begin(), boxes.end(), [&](const QRect& box) { return box.contains(x, y); }))
                continue;
            int width = 0;
            while (x + width < image.width() && black(x + width, y) && !black(x + width, y - 1))
                ++width;
            if (width >= 100 && y + width / 2 <= image.height())
                boxes.emplace_back(x, y, width, width / 2);
            x += width;
        }
    return boxes;
}

// A capture of the screen as an image; a null one when it failed.
QImage DemoDevicesCapture(guitest::ScreenSession& screen, const std::string& name)
{
    const QString shot = screen.Capture(name);
    return shot.isEmpty() ? QImage() : QImage(shot).convertToFormat(QImage::Format_RGB32);
}

TEST(DemoDevicesScreenTest, APanelOfTheManageAreaShowsTheDevicesTitleAndAMicrophoneTestRunsToItsVerdict)
{
    testsupport::TempDir cache;
    const std::filesystem::path folder = cache.Path() / "orvanel-admin-demo";
    {
        // The settings a person would have chosen in an earlier run: the
        // window over the screen, the Devices page's table narrow, so that
        // the Diagnostic page shows its tests beside the properties.
        QSettings settings(QString::fromStdString((folder / "Velmora-Soft" / "Orvanel Administrator.ini").string()),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("General_settings/appScale"), QStringLiteral("1"));
        settings.setValue(QStringLiteral("Application_Window/x"), 0);
        settings.setValue(QStringLiteral("Application_Window/y"), 0);
        settings.setValue(QStringLiteral("Application_Window/width"), 1600);
        settings.setValue(QStringLiteral("Application_Window/height"), 1000);
        settings.setValue(QStringLiteral("Application_Window/mainStackRatio"), QStringLiteral("0.3"));
        settings.setValue(QStringLiteral("Devices/leftPanelRatio"), QStringLiteral("0.3"));
        settings.setValue(QStringLiteral("Devices/rightPanelRatio"), QStringLiteral("0.7"));
        settings.sync();
    }

    guitest::ProgramCopy output; // its folder takes the command's output
    guitest::ScreenSession screen(output);
    ASSERT_TRUE(
        screen.StartCommand({testsupport::DemoCommand(), "--demo", "--demo-diagnostics"},
                            {{"XDG_CACHE_HOME", cache.Path().string()}, {"ORV_BUILD_DIR", testsupport::BuildFolder()}}))
        << screen.Error();
    const std::string window = screen.WaitForWindow("Orvanel Administrator");
    ASSERT_FALSE(window.empty()) << "no window of that title\n" << output.Output() << screen.Error();
    std::smatch account;
    const std::string printed = output.Output();
    ASSERT_TRUE(std::regex_search(printed, account, std::regex(R"(administrator: +login (\S+) +password (\S+))")))
        << printed;
    EXPECT_NE(printed.find("diagnostic mode"), std::string::npos) << printed;

    ASSERT_TRUE(
        screen.WaitForScreen("demo-devices-form", [&](const std::string& text)
                             { return ScreenTextShows(text, "Demo") && ScreenTextShows(text, account[1].str()); }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();
    ASSERT_TRUE(screen.Focus(window)) << screen.Error();
    ASSERT_TRUE(screen.Type(account[2].str())) << screen.Error();
    ASSERT_TRUE(screen.Key({"Return"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("demo-devices-work", [](const std::string& text)
                                     { return !ScreenTextShows(text, "Password") && ScreenTextShows(text, "Manage"); }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();
    // "Manage", in the status bar at the bottom: the lowest place of it.
    std::vector<ScreenTextBox> places;
    ASSERT_TRUE(screen.WaitForPlaces("demo-devices-work", "Manage", places)) << screen.Error();
    const ScreenTextBox manage =
        *std::max_element(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.top < b.top; });

    // The panels the stand-in serves, from its own configuration.
    const nlohmann::json ready =
        nlohmann::json::parse(guitest::ReadWholeFile((folder / "stand-in.json").string()), nullptr, false);
    ASSERT_TRUE(ready.is_object()) << "no stand-in.json in " << folder;
    const nlohmann::json configuration = guitest::StandInControl(ready.value("control", 0), {{"cmd", "configuration"}})
                                             .value("configuration", nlohmann::json());
    const DemoDevicesChoice choice = DemoDevicesChoose(configuration);
    ASSERT_FALSE(choice.panel.empty())
        << "the demo's configuration holds no VX-608, VX-612 or VX-624 with a plain title";
    ASSERT_FALSE(choice.board.empty()) << "the demo's configuration holds no connected VX-604 with 20 abonents";

    // F2, and a device's id typed into the table's filter: its row shows
    // below the filter, its id read in both.
    ASSERT_TRUE(screen.Key({"F2"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("demo-devices-table", "Filter", places)) << screen.Error();
    const ScreenTextBox filter = places.front();
    const auto rowOf = [&](const std::string& id, ScreenTextBox& row)
    {
        if (!screen.Click(filter.X(), filter.Y()) || !screen.Key(std::vector<std::string>(24, "BackSpace")) ||
            !screen.Type(id) || !screen.WaitForPlaces("demo-devices-filtered", id, places, 2))
            return false;
        row =
            *std::max_element(places.begin(), places.end(), [](const auto& a, const auto& b) { return a.top < b.top; });
        return true;
    };
    ScreenTextBox row;
    ASSERT_TRUE(rowOf(choice.panel, row)) << screen.Error();
    const std::string& title = choice.panelTitle;

    // Its menu puts its panel in the Manage area, which opens; the panel's
    // first screen shows the device's title. "Manage" closes the area.
    ASSERT_TRUE(screen.RightClick(row.X(), row.Y())) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("demo-devices-menu", "Enable manage panel", places)) << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();
    const QString scratch = QString::fromStdString(cache.Path().string()) + QStringLiteral("/read.png");
    std::size_t screensSeen = 0;
    EXPECT_TRUE(testsupport::WaitFor(
        [&]
        {
            const QImage shot = DemoDevicesCapture(screen, "demo-devices-panel");
            const std::vector<QRect> screens = shot.isNull() ? std::vector<QRect>() : DemoDevicesScreens(shot);
            screensSeen = screens.size();
            return std::any_of(screens.begin(), screens.end(),
                               [&](const QRect& box)
                               { return !DemoDevicesPlacesEnlarged(shot, box, true, title, scratch).empty(); });
        },
        std::chrono::seconds(60)))
        << "none of the " << screensSeen << " screens of the panel showed \"" << title << "\"";
    ASSERT_TRUE(screen.Click(manage.X(), manage.Y())) << screen.Error();

    // The VX-604's Diagnostic page: its tests beside its properties, the
    // headset microphone test the second; the wheel over the tests brings it.
    ASSERT_TRUE(rowOf(choice.board, row)) << screen.Error();
    ASSERT_TRUE(screen.Click(row.X(), row.Y())) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("demo-devices-tabs", "Diagnostic", places)) << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();
    std::vector<ScreenTextBox> test;
    for (int turn = 0; turn < kDemoDevicesWheelTurns && !screen.ProgramEnded() &&
                       !screen.WaitForPlaces("demo-devices-tests", "Input headset microphone check", test, 1,
                                             kDemoDevicesReadAfterTurn);
         ++turn)
    {
        std::vector<ScreenTextBox> states;
        ASSERT_TRUE(screen.WaitForPlaces("demo-devices-tests", "Not started", states)) << screen.Error();
        ASSERT_TRUE(screen.Wheel(states.front().X(), states.front().Y(), 2)) << screen.Error();
    }
    ASSERT_FALSE(test.empty()) << "the microphone test was not read:\n" << screen.LastText() << "\n" << screen.Error();

    // Its Start button, in its row below its title.
    const QImage tests = DemoDevicesCapture(screen, "demo-devices-start");
    ASSERT_FALSE(tests.isNull()) << screen.Error();
    const std::vector<ScreenTextBox> starts = DemoDevicesPlacesEnlarged(
        tests, QRect(0, test.front().top, tests.width(), 6 * test.front().height), false, "Start", scratch);
    ASSERT_FALSE(starts.empty()) << "no Start read below the test's title";
    ASSERT_TRUE(screen.Click(starts.front().X(), starts.front().Y())) << screen.Error();

    // Its verdict, on its title's line: the state chip.
    EXPECT_TRUE(testsupport::WaitFor(
        [&]
        {
            const QImage shot = DemoDevicesCapture(screen, "demo-devices-verdict");
            return !shot.isNull() && !DemoDevicesPlacesEnlarged(shot,
                                                                QRect(0, test.front().top - test.front().height / 2,
                                                                      shot.width(), 2 * test.front().height),
                                                                false, "Passed", scratch)
                                          .empty();
        },
        kDemoDevicesVerdictWait))
        << "no verdict read on the test's line";

    EXPECT_EQ(screen.Stop(), 0) << output.Output() << output.Errors();
    EXPECT_EQ(output.Errors().find(".qml:"), std::string::npos) << output.Errors();
}
} // namespace
