// The Administration page as a person uses it: the built program on a
// virtual screen, logged in to the test server as its administrator, whose
// other users bear plain words for names. The person presses F5, which
// shows the Settings tab on the entry chosen in an earlier run, and clicks
// the "Administration" entry: the users table shows the names. The sessions
// view stands beside the users page, right of the window's edge at this
// scale, so the person clicks into the page's sideways scroll bar and reads
// the view's title "Sessions management".

#include <gtest/gtest.h>

#include <algorithm>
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
using guitest::ScreenTextBox;
using guitest::ScreenTextShows;

const char kAdministrationScreenPassword[] = "Admin-pw-42";
// Plain words a reader of the screen cannot mistake, one per user after the
// administrator "Chief", whose row is the current one and drawn inverted,
// which the reader does not read.
const char* const kAdministrationScreenNames[] = {"Harbour", "Meadow", "Lantern"};
// The window covers the whole screen, whose right edge is this many pixels
// from the left; the page's sideways scroll bar ends a window margin (6
// pixels at scale 2) before it.
constexpr int kAdministrationScreenBarRight = 1600 - 12;
// The scroll bar lies right above the status bar: its middle this many
// pixels above the middle of the status bar's server state (at scale 2).
constexpr int kAdministrationScreenBarAboveState = 54;
// Where along the bar the click goes. The handle covers the bar's left half
// at first; a click beside it centres it there, which brings the sessions
// view's left edge into the page with its title whole (anywhere from about
// 0.4 to 0.7 of the bar does).
constexpr double kAdministrationScreenBarClick = 0.56;

// How many of the users' names the text shows.
std::size_t AdministrationScreenNamesShown(const std::string& text)
{
    return static_cast<std::size_t>(
        std::count_if(std::begin(kAdministrationScreenNames), std::end(kAdministrationScreenNames),
                      [&](const char* name) { return ScreenTextShows(text, name); }));
}

// The configuration's users after the first (the administrator) get those
// names.
void AdministrationScreenPlainNames(testserver::gen::Configuration& config)
{
    if (testserver::gen::Collection* users = config.Find(testserver::gen::names::kUsers))
        for (std::size_t i = 1; i < users->records.size(); ++i)
            users->records[i]["Name"] = kAdministrationScreenNames[(i - 1) % std::size(kAdministrationScreenNames)];
}

TEST(AdministrationScreenTest, APersonOpensTheAdministrationPageAndReadsTwoUsersAndTheSessionsTitle)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kAdministrationScreenPassword, AdministrationScreenPlainNames);
    ASSERT_FALSE(login.empty());

    // A profile of the test server, chosen last time, without a saved login;
    // the window of an earlier run over the whole screen, and its Settings
    // tab on the Connection profiles entry, so that only the click shows the
    // Administration page.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteWindowPlace(1600, 1000, "2");
    program.WriteSetting("SettingsTabArea", "currentAllEntriesIndex", "3");

    guitest::ScreenSession screen(program);
    const std::string window = screen.StartAndLogInToMainArea("administration-screen", "Loopback", login, kAdministrationScreenPassword);
    ASSERT_FALSE(window.empty()) << "the main area's Connections tab was not read after the login:\n"
                                 << screen.LastText() << "\n" << screen.Error();

    ASSERT_TRUE(screen.Key({"F5"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("administration-screen-settings", [](const std::string& text) {
        return ScreenTextShows(text, "Administration") && ScreenTextShows(text, "Edit connection");
    })) << "the Settings tab's entries and the connection profiles page were not read:\n"
        << screen.LastText() << "\n" << screen.Error();
    ASSERT_EQ(AdministrationScreenNamesShown(screen.LastText()), 0u)
        << "users' names are read before the Administration page is opened:\n" << screen.LastText();

    // The entry list is the leftmost column.
    std::vector<ScreenTextBox> entries;
    ASSERT_TRUE(screen.WaitForPlaces("administration-screen-entries", "Administration", entries)) << screen.Error();
    const ScreenTextBox entry = *std::min_element(
        entries.begin(), entries.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.left < b.left; });
    ASSERT_TRUE(screen.Click(entry.X(), entry.Y())) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("administration-screen-users", [](const std::string& text) {
        return ScreenTextShows(text, "Users") && AdministrationScreenNamesShown(text) >= 2;
    })) << AdministrationScreenNamesShown(screen.LastText()) << " of " << std::size(kAdministrationScreenNames)
        << " users' names read on the Administration page:\n" << screen.LastText() << "\n" << screen.Error();

    // The bar spans the page, from the users page's left edge (its title's)
    // to the window's right margin.
    std::vector<ScreenTextBox> titles;
    std::vector<ScreenTextBox> states;
    ASSERT_TRUE(screen.WaitForPlaces("administration-screen-bar", "Users", titles)) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("administration-screen-bar", "Active", states)) << screen.Error();
    const int barLeft = titles.front().left;
    const int x = barLeft + static_cast<int>(kAdministrationScreenBarClick * (kAdministrationScreenBarRight - barLeft));
    ASSERT_TRUE(screen.Click(x, states.back().Y() - kAdministrationScreenBarAboveState)) << screen.Error();
    EXPECT_TRUE(screen.WaitForScreen("administration-screen-sessions", [](const std::string& text) {
        return ScreenTextShows(text, "Sessions management");
    })) << "the sessions view's title was not read after the click into the scroll bar at (" << x << ", "
        << states.back().Y() - kAdministrationScreenBarAboveState << "):\n"
        << screen.LastText() << "\n" << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
