// The login as a person does it: the built program on a virtual screen, its
// window found by title, the form read from a capture of the screen, the
// saved server picked and the login and password typed on the keyboard, and
// Enter; the form then makes way for the operator's controller panel.
//
// A first start as a person meets it: no saved profile, so the login form
// offers only the "localhost" one the program makes, which reaches no test
// server. The person opens the settings from the form, creates a profile of
// the test server on the connection profiles page, goes back, picks that
// profile and logs in as an administrator, whose main area offers the tabs
// its settings switch on and opens on Connections, where the trees show the
// configuration's devices and abonents by their titles.

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "gen_model/Configuration.h"
#include "support/LoopbackSetup.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

namespace
{
using guitest::ScreenTextShows;

const char kLoginScreenPassword[] = "Screen-pw-42";
// One word: a blank typed into the server box would open its list.
const char kLoginScreenProfileTitle[] = "Loopback";

TEST(LoginScreenTest, APersonPicksTheSavedServerTypesLoginAndPasswordAndTheFormMakesWayForTheWork)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    const std::string login = guitest::LoadConfigurationWithOperator(server, kLoginScreenPassword);
    ASSERT_FALSE(login.empty());

    // A profile of the test server, chosen last time, without a saved login;
    // its controller mode gives the operator the controller panel.
    guitest::ProgramCopy program;
    OrvAdmin::ServerConnection profile = guitest::LoopbackProfile(server, L"LOOPBACK", L"Loopback", L"");
    profile.ControllerModeEnabled = true;
    ASSERT_TRUE(program.SaveConnections({profile}, profile.Id));
    program.TrustRestCa(server.CaFile());
    // Large enough text to read back.
    program.WriteGeneralSetting("appScale", "2");

    guitest::ScreenSession screen(program);
    const auto showsTheForm = [](const std::string& text) {
        return ScreenTextShows(text, "Server") && ScreenTextShows(text, "Login") &&
               ScreenTextShows(text, "Password") && ScreenTextShows(text, kLoginScreenProfileTitle);
    };
    const std::string window = screen.StartAndWaitForScreen("login-screen-form", showsTheForm);
    ASSERT_FALSE(window.empty()) << "read:\n" << screen.LastText() << "\n" << screen.Error();

    // The focus starts in the empty login field; the server box is above it,
    // the password field follows it.
    ASSERT_TRUE(screen.Focus(window)) << screen.Error();
    ASSERT_TRUE(screen.Key({"Up"})) << screen.Error();
    ASSERT_TRUE(screen.Type(kLoginScreenProfileTitle)) << screen.Error();
    ASSERT_TRUE(screen.Key({"Tab"})) << screen.Error();
    ASSERT_TRUE(screen.Type(login)) << screen.Error();
    ASSERT_TRUE(screen.Key({"Tab"})) << screen.Error();
    ASSERT_TRUE(screen.Type(kLoginScreenPassword)) << screen.Error();
    ASSERT_TRUE(screen.Key({"Return"})) << screen.Error();

    const auto showsTheControllerPanel = [](const std::string& text) {
        return !ScreenTextShows(text, "Password") && ScreenTextShows(text, "Push-to-talk");
    };
    EXPECT_TRUE(screen.WaitForScreen("login-screen-logged-in", showsTheControllerPanel))
        << "read:\n" << screen.LastText() << "\n" << screen.Error();
    // The server holds the operator's session.
    const nlohmann::json sessions = server.Control({{"cmd", "sessions"}})["sessions"];
    ASSERT_EQ(sessions.size(), 1u) << sessions.dump();
    EXPECT_EQ(sessions[0]["UserInfo"].value("Id", ""), login) << sessions.dump();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
}

const char kFirstStartPassword[] = "First-pw-42";
// One word, without a letter that starts "localhost": the box's key search
// would otherwise jump to that profile.
const char kFirstStartTitle[] = "Quartz";
// Below a field's label, in its field, and in from a button's or field's
// edge (the text at scale 2).
constexpr int kFirstStartLabelToField = 25;
constexpr int kFirstStartInsideButton = 20;
// The titles the generated configuration's devices and abonents get.
const char* const kFirstStartDeviceTitles[] = {"Harbour", "Meadow", "Granite", "Lantern", "Orchard", "Falcon"};
const char kFirstStartAbonentTitle[] = "Gateway";

TEST(LoginScreenTest, AtAFirstStartAPersonCreatesTheFirstProfileBeforeLoginAndLogsInWithIt)
{
    resttest::LoopbackServer testServer;
    ASSERT_TRUE(testServer.Start()) << testServer.Error();
    // Device and abonent titles a reader of the screen cannot mistake: one
    // plain word per device, every abonent "Gateway".
    const std::string login = guitest::LoadConfigurationWithUser(
        testServer, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kFirstStartPassword, [](testserver::gen::Configuration& config) {
            if (testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices))
                for (std::size_t i = 0; i < devices->records.size(); ++i)
                    devices->records[i]["Title"] = kFirstStartDeviceTitles[i % std::size(kFirstStartDeviceTitles)];
            if (testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents))
                for (nlohmann::json& abonent : abonents->records)
                    abonent["Title"] = kFirstStartAbonentTitle;
        });
    ASSERT_FALSE(login.empty());

    // No profile saved; the general settings of an earlier start (taken as
    // they are, not reset to the defaults) with the scale, the Operator tab
    // offered and the Automation tab not (so that the Operator tab stays
    // within the window at this scale).
    guitest::ProgramCopy program;
    program.TrustRestCa(testServer.CaFile());
    program.WriteGeneralSetting("initialized", "true");
    program.WriteGeneralSetting("appScale", "2");
    program.WriteGeneralSetting("showOperatorTab", "true");
    program.WriteGeneralSetting("showAutomationTab", "false");

    guitest::ScreenSession screen(program);
    const std::string window = screen.StartAndWaitForScreen("first-start-form", [](const std::string& text) {
        return ScreenTextShows(text, "Server") && ScreenTextShows(text, "localhost");
    });
    ASSERT_FALSE(window.empty()) << "read:\n" << screen.LastText() << "\n" << screen.Error();

    // "..." takes no keyboard focus: it is clicked at the right end of the
    // profile box's row, whose left end is the label "Server" and whose
    // middle the middle of the "Login" button below the fields.
    std::vector<guitest::ScreenTextBox> serverLabels;
    std::vector<guitest::ScreenTextBox> logins;
    ASSERT_TRUE(screen.WaitForPlaces("first-start-server", "Server", serverLabels)) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("first-start-login", "Login", logins, 2)) << screen.Error();
    const int rowRight = 2 * logins.back().X() - serverLabels.front().left;
    ASSERT_TRUE(screen.Click(rowRight - kFirstStartInsideButton, serverLabels.front().Y())) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("first-start-settings", [](const std::string& text) {
        return ScreenTextShows(text, "Connection profiles") && ScreenTextShows(text, "Edit connection") &&
               ScreenTextShows(text, "localhost");
    })) << "read:\n" << screen.LastText() << "\n" << screen.Error();

    const auto clickOn = [&](const std::string& shot, const std::string& phrase, int below) {
        std::vector<guitest::ScreenTextBox> places;
        if (!screen.WaitForPlaces(shot, phrase, places))
            return false;
        const guitest::ScreenTextBox& place = places.front();
        return below == 0 ? screen.Click(place.X(), place.Y())
                          : screen.Click(place.left + kFirstStartInsideButton, place.top + place.height + below);
    };
    ASSERT_TRUE(clickOn("first-start-add", "Add", 0)) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("first-start-create", [](const std::string& text) {
        return ScreenTextShows(text, "Create connection");
    })) << "read:\n" << screen.LastText() << "\n" << screen.Error();

    // Each field below its label: the title, server A's first address and
    // its HTTPS REST port (the default port cleared first).
    const struct
    {
        const char* label;
        std::string text;
    } fields[] = {
        {"Title", kFirstStartTitle},
        {"Server A IP 1", QString::fromStdWString(testServer.Address("A", 0)).toStdString()},
        {"Server A port", std::to_string(testServer.Port("A"))},
    };
    for (const auto& field : fields)
    {
        SCOPED_TRACE(field.label);
        ASSERT_TRUE(clickOn("first-start-field", field.label, kFirstStartLabelToField)) << screen.Error();
        ASSERT_TRUE(screen.Key({"ctrl+a", "BackSpace"})) << screen.Error();
        ASSERT_TRUE(screen.Type(field.text)) << screen.Error();
    }
    // "Apply" lies right of the screen's edge at this scale: the keys go back
    // to it from the port field (server A's second and first address, the
    // title-bar choice, the title, "Reset").
    ASSERT_TRUE(screen.Key({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space"}))
        << screen.Error();
    // The new profile is listed and shown for editing.
    ASSERT_TRUE(screen.WaitForScreen("first-start-applied", [](const std::string& text) {
        return ScreenTextShows(text, "Edit connection") && ScreenTextShows(text, kFirstStartTitle);
    })) << "read:\n" << screen.LastText() << "\n" << screen.Error();

    // Back to the form, whose box offers the new profile.
    ASSERT_TRUE(clickOn("first-start-back", "Back", 0)) << screen.Error();
    ASSERT_TRUE(clickOn("first-start-box", "localhost", 0)) << screen.Error();
    // The open list draws its current row inverted, which the reader does
    // not read: the key search picks the new profile, Return takes it.
    ASSERT_TRUE(screen.Key({"q", "Return"})) << screen.Error();
    // Down from the box to the login (the default profile's stays), then the
    // password, and Enter.
    ASSERT_TRUE(screen.Key({"Down", "ctrl+a", "BackSpace"})) << screen.Error();
    ASSERT_TRUE(screen.Type(login)) << screen.Error();
    ASSERT_TRUE(screen.Key({"Tab"})) << screen.Error();
    ASSERT_TRUE(screen.Type(kFirstStartPassword)) << screen.Error();
    ASSERT_TRUE(screen.Key({"Return"})) << screen.Error();
    // The main area with the tab the settings offer, the form gone (its
    // "Login" is not looked for: the reader takes the "Logging" tab for it).
    EXPECT_TRUE(screen.WaitForScreen("first-start-logged-in", [](const std::string& text) {
        return !ScreenTextShows(text, "Password") && ScreenTextShows(text, "Operator") &&
               !ScreenTextShows(text, "Automation");
    })) << "read:\n" << screen.LastText() << "\n" << screen.Error();
    const nlohmann::json sessions = testServer.Control({{"cmd", "sessions"}})["sessions"];
    ASSERT_EQ(sessions.size(), 1u) << sessions.dump();
    EXPECT_EQ(sessions[0]["UserInfo"].value("Id", ""), login) << sessions.dump();

    // The first tab, Connections, shows both trees: a device's title and an
    // abonent's (a device of one abonent is shown by its abonent's row).
    const auto showsTheTrees = [](const std::string& text) {
        for (const char* title : kFirstStartDeviceTitles)
            if (ScreenTextShows(text, title))
                return ScreenTextShows(text, "Connections") && ScreenTextShows(text, "Abonents") &&
                       ScreenTextShows(text, kFirstStartAbonentTitle);
        return false;
    };
    EXPECT_TRUE(screen.WaitForScreen("first-start-connections", showsTheTrees))
        << "read:\n" << screen.LastText() << "\n" << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
}
} // namespace
