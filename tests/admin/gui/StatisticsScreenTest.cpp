// The Logging tab as a person uses it: the built program on a virtual
// screen, logged in to the test server, whose configuration names the
// server's own event-log query service. The person presses F6, clicks
// Request where the screen shows it and reads the generated connections'
// ids in the table (the person chose the "Connection Id" column in an
// earlier run) and the time of the load under it.

#include <gtest/gtest.h>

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

const char kStatisticsScreenPassword[] = "Statistics-pw-42";

TEST(StatisticsScreenTest, APersonRequestsTheConnectionStatisticsOnF6AndReadsTheConnectionsIds)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    const int port = guitest::EventLogPort(server);
    ASSERT_GT(port, 0);
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kStatisticsScreenPassword, guitest::EventLogServicesAt({"http://127.0.0.1:" + std::to_string(port)}));
    ASSERT_FALSE(login.empty());

    // A profile of the test server, chosen last time, without a saved login;
    // the window over the whole screen at the scale 2.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteWindowPlace(1600, 1000, "2");
    // The Statistics page's columns an earlier run left: the connection's
    // id beside the two columns that always show (abonents, creation time).
    program.WriteSetting("Statistics", "initialized", "true");
    program.WriteSetting("Statistics", "storedColumnRoles", std::vector<std::string>{"257", "267", "260"});

    guitest::ScreenSession screen(program);
    const std::string window =
        screen.StartAndLogInToMainArea("statistics-screen", "Loopback", login, kStatisticsScreenPassword);
    ASSERT_FALSE(window.empty()) << "the main area's Connections tab was not read after the login:\n"
                                 << screen.LastText() << "\n" << screen.Error();

    // F6: the Logging tab with its Statistics page and the Request button.
    ASSERT_TRUE(screen.Key({"F6"})) << screen.Error();
    std::vector<ScreenTextBox> places;
    ASSERT_TRUE(screen.WaitForPlaces("statistics-screen-page", "Request", places)) << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();

    // The rows carry the generated connections' ids; the status line the
    // time of the load.
    ASSERT_TRUE(screen.WaitForScreen("statistics-screen-rows", [](const std::string& text) {
        return ScreenTextShows(text, "Connection Id") && ScreenTextShows(text, "conn-0") &&
               ScreenTextShows(text, "conn-1") && ScreenTextShows(text, "Last loaded on");
    })) << "the connections' ids and the time of the load were not read:\n"
        << screen.LastText() << "\n" << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
