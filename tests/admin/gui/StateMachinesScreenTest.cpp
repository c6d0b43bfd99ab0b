// The Automation tab's state machines page as a person uses it: the built
// program on a virtual screen at the interface scale 2, logged in to the
// test server, whose state machines bear plain words for names. The person
// logs in by keys, presses F4, where the GPIO page shows none of the
// machines, clicks "State machines" where it is read on the tab's bar and
// reads the machines' names in the page's table. Then, on a machine's
// panel, the person opens a condition's variable popup with "VAR", reads
// the server's variables in it, clicks one and reads the entry composed.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

const char kStateMachinesScreenPassword[] = "Machines-pw-42";
// How often the person turns the wheel sideways at most, and how long the
// screen is read after each turn.
constexpr int kStateMachinesScreenSidewaysTurns = 8;
constexpr std::chrono::seconds kStateMachinesScreenReadAfterWheel{6};
// Names a reader of the screen cannot mistake for one another, nor for
// anything else the tab shows.
const char* const kStateMachinesScreenNames[] = {"Sparrow", "Granite", "Willow"};

std::size_t StateMachinesScreenNamesShown(const std::string& text, const std::vector<std::string>& names)
{
    return static_cast<std::size_t>(
        std::count_if(names.begin(), names.end(), [&](const std::string& name) { return ScreenTextShows(text, name); }));
}

// Names the configuration's machines (as many as there are words; the
// names given into `names`).
void StateMachinesScreenNames(testserver::gen::Configuration& config, std::vector<std::string>& names)
{
    testserver::gen::Collection* machines = config.Find(testserver::gen::names::kStateMachines);
    if (machines == nullptr)
        return;
    for (nlohmann::json& machine : machines->records)
    {
        if (names.size() == std::size(kStateMachinesScreenNames))
            break;
        machine["UserName"] = kStateMachinesScreenNames[names.size()];
        names.push_back(kStateMachinesScreenNames[names.size()]);
    }
}

class StateMachinesScreenTest : public ::testing::Test
{
protected:
    // The test server with the named machines and an administrator; a
    // profile of it, chosen last time, without a saved login; the window
    // over the whole screen at the scale 2.
    void SetUp() override
    {
        ASSERT_TRUE(server.Start()) << server.Error();
        login = guitest::LoadConfigurationWithUser(
            server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
            kStateMachinesScreenPassword,
            [&](testserver::gen::Configuration& config) { StateMachinesScreenNames(config, names); });
        ASSERT_FALSE(login.empty());
        ASSERT_GE(names.size(), 2u) << "the generated configuration holds fewer than two state machines";
        ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
        program.WriteWindowPlace(1600, 1000, "2");
    }

    // The person logs in by keys and presses F4: the Automation tab on its
    // GPIO page, "State machines" read on its bar (its places into
    // `places`). The screens are named after `name`.
    void LogInAndPressF4(guitest::ScreenSession& screen, const std::string& name, std::vector<ScreenTextBox>& places)
    {
        const std::string window = screen.StartAndLogInToMainArea(name, "Loopback", login, kStateMachinesScreenPassword);
        ASSERT_FALSE(window.empty()) << "the main area's Connections tab was not read after the login:\n"
                                     << screen.LastText() << "\n" << screen.Error();
        ASSERT_TRUE(screen.Key({"F4"})) << screen.Error();
        ASSERT_TRUE(screen.WaitForPlaces(name + "-gpio", "State machines", places))
            << "\"State machines\" was not read after F4:\n" << screen.LastText() << "\n" << screen.Error();
    }

    resttest::LoopbackServer server;
    std::vector<std::string> names;
    std::string login;
    guitest::ProgramCopy program;
};

TEST_F(StateMachinesScreenTest, APersonPressesF4ClicksStateMachinesAndReadsTheMachinesNamesInTheTable)
{
    guitest::ScreenSession screen(program);
    std::vector<ScreenTextBox> places;
    ASSERT_NO_FATAL_FAILURE(LogInAndPressF4(screen, "state-machines-screen", places));
    EXPECT_EQ(StateMachinesScreenNamesShown(screen.LastText(), names), 0u)
        << "a machine's name is read on the GPIO page:\n" << screen.LastText();

    // A click on it: the page's table with the machines' names.
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();
    EXPECT_TRUE(screen.WaitForScreen("state-machines-screen-page", [&](const std::string& text) {
        return StateMachinesScreenNamesShown(text, names) >= 2;
    })) << StateMachinesScreenNamesShown(screen.LastText(), names) << " of the machines' names read:\n"
        << screen.LastText() << "\n" << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}

TEST_F(StateMachinesScreenTest, APersonOpensAConditionsVariablePopupReadsTheServersVariablesAndComposesOne)
{
    guitest::ScreenSession screen(program);
    std::vector<ScreenTextBox> places;
    ASSERT_NO_FATAL_FAILURE(LogInAndPressF4(screen, "state-machines-popup", places));
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();

    // The first machine's name clicked: its panel, with the conditions'
    // "VAR" buttons.
    ASSERT_TRUE(screen.WaitForPlaces("state-machines-popup-page", names.front(), places))
        << "\"" << names.front() << "\" was not read in the table:\n" << screen.LastText() << "\n" << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();
    // At this scale the panel's buttons may lie past the window's right
    // edge: the person turns the wheel sideways over the startup condition's
    // title, a notch at a time, until its "VAR" is read.
    ASSERT_TRUE(screen.WaitForPlaces("state-machines-popup-panel", "Startup condition", places))
        << "the machine's panel was not read:\n" << screen.LastText() << "\n" << screen.Error();
    const ScreenTextBox title = places.front();
    places.clear();
    for (int turn = 0; turn <= kStateMachinesScreenSidewaysTurns && places.empty() && !screen.ProgramEnded(); ++turn)
    {
        if (turn > 0)
        {
            ASSERT_TRUE(screen.WheelSideways(title.X(), title.Y(), 1)) << screen.Error();
        }
        // Read in the title's row alone: the reader misses the button's
        // text on the whole screen.
        (void)screen.WaitForPlacesInBand("state-machines-popup-panel", title.top - title.height, 3 * title.height, "VAR",
                                         places, 1, kStateMachinesScreenReadAfterWheel);
    }
    ASSERT_FALSE(places.empty()) << "no \"VAR\" was read on the machine's panel:\n"
                                 << screen.LastText() << "\n" << screen.Error();
    // The page may still be gliding after the last turn: the button is
    // clicked where two readings in a row place it.
    for (int reading = 0; reading < kStateMachinesScreenSidewaysTurns; ++reading)
    {
        const ScreenTextBox seen = places.front();
        ASSERT_TRUE(screen.WaitForPlacesInBand("state-machines-popup-panel", title.top - title.height, 3 * title.height,
                                               "VAR", places))
            << screen.Error();
        if (std::abs(places.front().X() - seen.X()) <= 2)
            break;
    }
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();

    // The popup lists the server's variables by their names.
    ASSERT_TRUE(screen.WaitForScreen("state-machines-popup-open", [](const std::string& text) {
        return ScreenTextShows(text, "ServerActive") && ScreenTextShows(text, "DeviceConnected");
    })) << "the server's variables were not read in the popup:\n" << screen.LastText() << "\n" << screen.Error();

    // "ServerActive" clicked: its entry, composed with the server role the
    // popup starts with.
    ASSERT_TRUE(screen.WaitForPlaces("state-machines-popup-list", "ServerActive", places))
        << screen.LastText() << "\n" << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();
    EXPECT_TRUE(screen.WaitForScreen("state-machines-popup-result", [](const std::string& text) {
        return ScreenTextShows(text, "$ServerActive:A");
    })) << "the composed entry was not read:\n" << screen.LastText() << "\n" << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
