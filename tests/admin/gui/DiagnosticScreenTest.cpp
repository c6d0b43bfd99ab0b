// The Devices tab's Diagnostic page as a person uses it: the built program
// on a virtual screen, logged in as an administrator to the test server,
// whose servers run the devices diagnostic mode. The person presses F2,
// clicks a connected VX-640's generated id in the table, then "Diagnostic",
// and reads the device's id in the page's properties; at a large interface
// scale the tests lie beyond the side pane's edge: the person scrolls the
// page sideways, reading the test state and then the first of the tests, and
// turns the mouse wheel over the tests until the last one, the GPIO check,
// shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "support/LoopbackSetup.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

namespace
{
using guitest::ScreenTextBox;
using guitest::ScreenTextShows;

const char kDiagnosticScreenPassword[] = "Diagnostic-pw-42";
// The VX-640's title: a plain word no other title is near, which the table
// sorts among the others (not first, where the selection starts and the
// reader does not read a selected row's inverted text).
const char kDiagnosticScreenTitle[] = "Lighthouse";
// How often the person reads the table until it has settled.
constexpr int kDiagnosticScreenLooks = 5;
// How long the person looks for the GPIO check after a turn of the wheel.
constexpr std::chrono::seconds kDiagnosticScreenReadAfterWheel{6};
// The turns the person gives at most, each of a few notches.
constexpr int kDiagnosticScreenWheelTurns = 10;
constexpr int kDiagnosticScreenNotchesPerTurn = 3;
// The notches of the sideways wheel the person gives at most.
constexpr int kDiagnosticScreenSidewaysTurns = 20;

// The VX-640 the edit below chose; empty when the configuration holds none.
std::string g_diagnosticScreenDevice;

// Both servers in the devices diagnostic mode; the first VX-640 (and its
// abonents) titled kDiagnosticScreenTitle, enabled, connected and not in
// diagnostics.
void DiagnosticScreenConfiguration(testserver::gen::Configuration& config)
{
    g_diagnosticScreenDevice.clear();
    for (const std::string_view name : {testserver::gen::names::kServerConfigA, testserver::gen::names::kServerConfigB})
        if (testserver::gen::Collection* server = config.Find(name))
            server->records["DevicesDiagnosticMode"] = true;
    if (testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices))
        for (nlohmann::json& device : devices->records)
            if (device.value("Type", "") == "VX640")
            {
                g_diagnosticScreenDevice = device.value("Id", "");
                device["Title"] = kDiagnosticScreenTitle;
                device["Enabled"] = true;
                device["InDiagnostics"] = false;
                break;
            }
    // The table shows a device of one abonent by its abonent's title: the
    // VX-640's abonents bear the title too.
    if (testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents))
        for (nlohmann::json& abonent : abonents->records)
            if (abonent.value("DeviceId", "") == g_diagnosticScreenDevice)
                abonent["Title"] = kDiagnosticScreenTitle;
    if (testserver::gen::Collection* states = config.Find(testserver::gen::names::kDeviceStates))
        for (nlohmann::json& state : states->records)
            if (state.value("DeviceId", "") == g_diagnosticScreenDevice)
                state["State"] = "Connected";
}

// The small configuration's sizes, with as many devices as there are device
// types: only then does it hold a VX-640.
testserver::gen::GeneratorOptions DiagnosticScreenOptions()
{
    testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
    options.devices = testserver::gen::kDeviceTypeCount;
    options.abonents = 4 * options.devices;
    return options;
}

// The first of `places` on the line of `line` (their middles less than its
// height apart); none when none is.
const ScreenTextBox* DiagnosticScreenOnLineOf(const std::vector<ScreenTextBox>& places, const ScreenTextBox& line)
{
    for (const ScreenTextBox& place : places)
        if (std::abs(place.Y() - line.Y()) < line.height)
            return &place;
    return nullptr;
}

TEST(DiagnosticScreenTest, APersonOpensAConnectedVx640sDiagnosticPageAndReadsItsIdStateAndFirstAndLastTests)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kDiagnosticScreenPassword, DiagnosticScreenConfiguration, DiagnosticScreenOptions());
    ASSERT_FALSE(login.empty());
    ASSERT_FALSE(g_diagnosticScreenDevice.empty()) << "the configuration holds no VX-640 device";

    // A profile of the test server, chosen last time, without a saved login;
    // the window over the whole screen at the scale 2. The tests view is wide
    // (its rows centre their titles over more than 860 points) and sits right
    // of the devices table (at least 474 points) and the device's
    // properties: at this scale the side pane shows the properties only, and
    // the person scrolls the page sideways to the tests. The device's
    // properties group was left open by an earlier run, so the page shows the
    // device's id.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteWindowPlace(1600, 1000, "2");
    program.WriteSetting("Devices", "leftPanelRatio", "0.3");
    program.WriteSetting("Devices", "rightPanelRatio", "0.7");
    program.WriteSetting("DevicePropertiesArea", "deviceExpanded", "true");

    guitest::ScreenSession screen(program);
    const std::string window =
        screen.StartAndLogInToMainArea("diagnostic-screen", "Loopback", login, kDiagnosticScreenPassword);
    ASSERT_FALSE(window.empty()) << "the main area's Connections tab was not read after the login:\n"
                                 << screen.LastText() << "\n"
                                 << screen.Error();

    // F2: the Devices tab's table shows the VX-640 by its title, its
    // generated id beside it (the reader takes other generated ids for it
    // too: the one on the title's line is the device's). The table settles
    // into its place after it shows: the title is read again after the ids,
    // and the ids are taken only when it has not moved.
    ASSERT_TRUE(screen.Key({"F2"})) << screen.Error();
    std::vector<ScreenTextBox> titles;
    std::vector<ScreenTextBox> ids;
    const ScreenTextBox* id = nullptr;
    for (int look = 0; look < kDiagnosticScreenLooks && id == nullptr; ++look)
    {
        ASSERT_TRUE(screen.WaitForPlaces("diagnostic-screen-devices", kDiagnosticScreenTitle, titles))
            << screen.Error();
        const ScreenTextBox title = titles.front();
        ASSERT_TRUE(screen.WaitForPlaces("diagnostic-screen-devices", g_diagnosticScreenDevice, ids)) << screen.Error();
        ASSERT_TRUE(screen.WaitForPlaces("diagnostic-screen-devices", kDiagnosticScreenTitle, titles))
            << screen.Error();
        if (std::abs(titles.front().Y() - title.Y()) < title.height / 2)
            id = DiagnosticScreenOnLineOf(ids, title);
    }
    ASSERT_NE(id, nullptr) << "no \"" << g_diagnosticScreenDevice << "\" read on the line of \""
                           << kDiagnosticScreenTitle << "\" in a settled table";
    ASSERT_TRUE(screen.Click(id->X(), id->Y())) << screen.Error();

    // The device selected: its pages' tab bar offers "Diagnostic".
    std::vector<ScreenTextBox> places;
    ASSERT_TRUE(screen.WaitForPlaces("diagnostic-screen-tabs", "Diagnostic", places)) << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();

    // The page: the device's properties, its id and title, fill the side
    // pane; the tests view lies right of them, beyond the page's edge.
    ASSERT_TRUE(screen.WaitForScreen(
        "diagnostic-screen-properties", [](const std::string& text)
        { return ScreenTextShows(text, "Device properties") && ScreenTextShows(text, "Device ID"); }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();
    ASSERT_FALSE(ScreenTextShows(screen.LastText(), "Speaker check"))
        << "the first test is read before the page is scrolled sideways:\n"
        << screen.LastText();
    std::vector<ScreenTextBox> groups;
    ASSERT_TRUE(screen.WaitForPlaces("diagnostic-screen-properties", "Device properties", groups)) << screen.Error();
    const ScreenTextBox group = groups.front();
    const auto inGroup = [&](const ScreenTextBox& place)
    { return place.left >= group.left - group.height && place.top > group.top; };
    ASSERT_TRUE(screen.WaitForPlaces("diagnostic-screen-properties", g_diagnosticScreenDevice, ids)) << screen.Error();
    EXPECT_TRUE(std::any_of(ids.begin(), ids.end(), inGroup))
        << "the device's id was not read in its properties on the page";
    ASSERT_TRUE(screen.WaitForPlaces("diagnostic-screen-properties", kDiagnosticScreenTitle, titles)) << screen.Error();
    EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), inGroup))
        << "the page shows another device than the one clicked";

    // The person turns the wheel sideways over the page, a notch at a time,
    // and reads the tests view's header (the state of a connected device no
    // one tests) as it passes, until the first test's title shows.
    bool stateRead = false;
    bool notStartedRead = false;
    bool speakerRead = false;
    // Its place, once the whole title is in sight (a title cut at the
    // pane's edge may already pass for it in the text).
    std::vector<ScreenTextBox> speaker;
    for (int turn = 0; turn < kDiagnosticScreenSidewaysTurns && !speakerRead && !screen.ProgramEnded(); ++turn)
    {
        ASSERT_TRUE(screen.WheelSideways(group.X(), group.Y() + 4 * group.height, 1)) << screen.Error();
        // The page has settled when two reads agree.
        std::string before;
        screen.WaitForScreen(
            "diagnostic-screen-sideways",
            [&before](const std::string& text)
            {
                const bool settled = text == before;
                before = text;
                return settled;
            },
            kDiagnosticScreenReadAfterWheel);
        const std::string& text = screen.LastText();
        ASSERT_FALSE(ScreenTextShows(text, "Device not connected")) << text;
        stateRead = stateRead || ScreenTextShows(text, "Test state");
        notStartedRead = notStartedRead || ScreenTextShows(text, "Not started");
        speakerRead = ScreenTextShows(text, "Speaker check") &&
                      screen.WaitForPlaces("diagnostic-screen-speaker", "Speaker check", speaker, 1,
                                           kDiagnosticScreenReadAfterWheel);
    }
    EXPECT_TRUE(stateRead) << "the tests view's header was not read while the page scrolled sideways";
    EXPECT_TRUE(notStartedRead) << "the test state was not read while the page scrolled sideways";
    ASSERT_TRUE(speakerRead) << "the first test was not read right of the properties:\n"
                             << screen.LastText() << "\n"
                             << screen.Error();
    ASSERT_FALSE(ScreenTextShows(screen.LastText(), "GPIO check"))
        << "the last test is read before the tests are scrolled:\n"
        << screen.LastText();

    // The GPIO check, the VX-640's last test, lies below the window: the
    // person turns the wheel over the tests view until it shows.
    ASSERT_FALSE(speaker.empty());
    bool gpioRead = false;
    for (int turn = 0; turn < kDiagnosticScreenWheelTurns && !gpioRead && !screen.ProgramEnded(); ++turn)
    {
        ASSERT_TRUE(screen.Wheel(speaker.front().X(), speaker.front().Y() + 2 * speaker.front().height,
                                 kDiagnosticScreenNotchesPerTurn))
            << screen.Error();
        gpioRead = screen.WaitForScreen(
            "diagnostic-screen-gpio", [](const std::string& text) { return ScreenTextShows(text, "GPIO check"); },
            kDiagnosticScreenReadAfterWheel);
    }
    EXPECT_TRUE(gpioRead) << "the GPIO check was not read below the other tests:\n"
                          << screen.LastText() << "\n"
                          << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
