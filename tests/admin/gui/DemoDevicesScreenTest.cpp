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
#include <array>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include <QtCore/QCoreApplication>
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
constexpr std::array<int, 2> kDemoDevicesScreenScales = {2, 3};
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

// The devices of the stand-in's configuration the person uses, by id, each
// with a title of words in Latin letters and a number that no other device
// or abonent bears (read back from the screen): a panel of those models;
// and a connected VX-604 with the abonents its headset microphone test
// needs (it measures on the seventeenth) that no one tests.
struct DemoDevicesChoice
{
    std::string panel;
    std::string panelTitle;
    std::string board;
    std::string boardTitle;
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
        if (!std::regex_match(title, plain) || titles[title] != 1)
            continue;
        if (choice.panel.empty() && kDemoDevicesPanelTypes.contains(device.value("Type", "")))
        {
            choice.panel = id;
            choice.panelTitle = title;
        }
        if (choice.board.empty() && device.value("Type", "") == "VX604" && connected.contains(id) &&
            abonentsOf[id] >= 20 && device.value("InDiagnostics", false) == false)
        {
            choice.board = id;
            choice.boardTitle = title;
        }
    }
    return choice;
}

// Where `phrase` stands in a part of a capture, read `scale` times as large
// (small text escapes the text reader) with a margin, and turned over when
// `turnOver` (light text on dark escapes it too); in screen pixels.
std::vector<ScreenTextBox> DemoDevicesPlacesEnlarged(const QImage& image, const QRect& part, bool turnOver,
                                                     const std::string& phrase, const QString& file, int scale = 3)
{
    constexpr int kMargin = 30;
    QImage enlarged = image.copy(part).scaled(part.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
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
        place = {part.x() + (place.left - kMargin) / scale, part.y() + (place.top - kMargin) / scale,
                 place.width / scale, place.height / scale};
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
    ASSERT_FALSE(choice.board.empty())
        << "the demo's configuration holds no connected VX-604 with 20 abonents and a plain title";

    // The part last read stays beside the captures, for people to look at.
    const QString scratch = QCoreApplication::applicationDirPath() + QStringLiteral("/demo-devices-read.png");

    // F2, and a device's id typed into the table's filter. The Connections
    // tab has filter fields of its own: the Devices tab's is looked for
    // once its buttons are read. The id is in the field when the field's
    // line reads it; the table is filtered when the device's title is read
    // once in the rows below (the reader takes titles that differ in a
    // digit or two for it, so the whole table's first rows may read it
    // several times; it reads the ids' zeros as "o" there).
    ASSERT_TRUE(screen.Key({"F2"})) << screen.Error();
    // The buttons and the field's grey placeholder are small: read on an
    // enlarged capture.
    screen.SetTextMagnification(2);
    ASSERT_TRUE(screen.WaitForScreen("demo-devices-table", [](const std::string& text)
                                     { return ScreenTextShows(text, "Replace") && ScreenTextShows(text, "Filter"); }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("demo-devices-table", "Filter", places)) << screen.Error();
    const ScreenTextBox filter = places.front();
    screen.SetTextMagnification(1);
    std::size_t readBelow = 0; // the title's places in the rows, last read
    // Reads a part of the screen as it is and twice as large until `enough`
    // holds of the number of places of `phrase` read in either.
    const auto readUntil = [&](const std::string& name, const std::function<QRect(const QImage&)>& part,
                               const std::string& phrase, const std::function<bool(std::size_t)>& enough)
    {
        return testsupport::WaitFor(
                   [&]
                   {
                       const QImage shot = DemoDevicesCapture(screen, name);
                       if (shot.isNull())
                           return screen.ProgramEnded();
                       for (const int scale : {1, 2})
                       {
                           places = DemoDevicesPlacesEnlarged(shot, part(shot), false, phrase, scratch, scale);
                           if (enough(places.size()))
                               return true;
                       }
                       return screen.ProgramEnded();
                   },
                   guitest::ScreenSession::kWait) &&
               !screen.ProgramEnded();
    };
    const auto rowOf = [&](const std::string& id, const std::string& title, ScreenTextBox& row)
    {
        // The click puts the cursor where it lands in an earlier id: End
        // first, so the BackSpaces take all of it.
        std::vector<std::string> clear(24, "BackSpace");
        clear.insert(clear.begin(), "End");
        if (!screen.Click(filter.X(), filter.Y()) || !screen.Key(clear) || !screen.Type(id) ||
            !readUntil(
                "demo-devices-filter",
                [&](const QImage& shot)
                { return QRect(0, filter.top - filter.height, shot.width(), 3 * filter.height); },
                id, [](std::size_t read) { return read >= 1; }))
            return false;
        const bool filtered = readUntil(
            "demo-devices-filtered",
            [&](const QImage& shot)
            { return QRect(0, filter.top + 2 * filter.height, shot.width(), 16 * filter.height); },
            title,
            [&](std::size_t read)
            {
                readBelow = read;
                return read == 1;
            });
        if (!filtered)
            return false;
        row = places.front();
        return true;
    };
    ScreenTextBox row;
    ASSERT_TRUE(rowOf(choice.panel, choice.panelTitle, row))
        << choice.panelTitle << " read " << readBelow << " times below the filter\n"
        << screen.Error();
    const std::string& title = choice.panelTitle;

    // Its menu puts its panel in the Manage area, which opens; the panel's
    // first screen shows the device's title. "Manage" closes the area.
    ASSERT_TRUE(screen.RightClick(row.X(), row.Y())) << screen.Error();
    // The menu opens below the row; its entries are read in its band.
    ASSERT_TRUE(
        screen.WaitForPlacesInBand("demo-devices-menu", row.top, 8 * row.height + 100, "Enable manage panel", places))
        << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();
    std::size_t screensSeen = 0;
    EXPECT_TRUE(testsupport::WaitFor(
        [&]
        {
            const QImage shot = DemoDevicesCapture(screen, "demo-devices-panel");
            const std::vector<QRect> screens = shot.isNull() ? std::vector<QRect>() : DemoDevicesScreens(shot);
            screensSeen = screens.size();
            return std::any_of(
                screens.begin(), screens.end(),
                [&](const QRect& box)
                {
                    // The panel's pixel font reads differently at each size
                    // ("8" as "3", "s" or "sé"): two sizes are tried.
                    return std::any_of(
                        kDemoDevicesScreenScales.begin(), kDemoDevicesScreenScales.end(),
                        [&](int scale)
                        { return !DemoDevicesPlacesEnlarged(shot, box, true, title, scratch, scale).empty(); });
                });
        },
        std::chrono::seconds(60)))
        << "none of the " << screensSeen << " screens of the panel showed \"" << title << "\"";
    ASSERT_TRUE(screen.Click(manage.X(), manage.Y())) << screen.Error();

    // The VX-604's Diagnostic page: its tests beside its properties, the
    // headset microphone test the second; the wheel over the tests brings it.
    ASSERT_TRUE(rowOf(choice.board, choice.boardTitle, row))
        << choice.boardTitle << " read " << readBelow << " times below the filter\n"
        << screen.Error();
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
    std::vector<ScreenTextBox> starts;
    const bool startRead = testsupport::WaitFor(
        [&]
        {
            const QImage shot = DemoDevicesCapture(screen, "demo-devices-start");
            if (!shot.isNull())
                starts = DemoDevicesPlacesEnlarged(
                    shot, QRect(0, test.front().top, shot.width(), 6 * test.front().height), false, "Start", scratch);
            return !starts.empty() || screen.ProgramEnded();
        },
        guitest::ScreenSession::kWait);
    ASSERT_TRUE(startRead && !starts.empty()) << "no Start read below the test's title\n" << screen.Error();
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
