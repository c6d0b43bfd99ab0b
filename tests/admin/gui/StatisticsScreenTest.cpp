// The Logging tab as a person uses it: the built program on a virtual
// screen, logged in to the test server, whose configuration names the
// server's own event-log query service. The person presses F6, clicks
// Request where the screen shows it and reads the generated connections'
// ids in the table (the person chose the "Connection Id" column in an
// earlier run) and the time of the load under it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/LoggingScreenRun.h"

namespace
{
using guitest::ScreenTextShows;

const char kStatisticsScreenPassword[] = "Statistics-pw-42";

TEST(StatisticsScreenTest, APersonRequestsTheConnectionStatisticsOnF6AndReadsTheConnectionsIds)
{
    guitest::LoggingScreenRun run;
    const std::string prepared = run.Prepare(kStatisticsScreenPassword);
    ASSERT_TRUE(prepared.empty()) << prepared;
    // The Statistics page's columns an earlier run left: the connection's
    // id beside the two columns that always show (abonents, creation time).
    run.Program().WriteSetting("Statistics", "initialized", "true");
    run.Program().WriteSetting("Statistics", "storedColumnRoles", std::vector<std::string>{"257", "267", "260"});

    // F6: the Logging tab with its Statistics page and the Request button.
    const std::string opened = run.Open("statistics-screen", kStatisticsScreenPassword);
    ASSERT_TRUE(opened.empty()) << opened;
    guitest::ScreenSession& screen = run.Screen();
    ASSERT_TRUE(screen.Click(run.RequestPlaces().front().X(), run.RequestPlaces().front().Y())) << screen.Error();

    // The rows carry the generated connections' ids; the status line the
    // time of the load.
    ASSERT_TRUE(screen.WaitForScreen("statistics-screen-rows",
                                     [](const std::string& text)
                                     {
                                         return ScreenTextShows(text, "Connection Id") &&
                                                ScreenTextShows(text, "conn-0") && ScreenTextShows(text, "conn-1") &&
                                                ScreenTextShows(text, "Last loaded on");
                                     }))
        << "the connections' ids and the time of the load were not read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << run.Program().Errors();
    // No QML warning on the way.
    EXPECT_EQ(run.Program().Errors().find(".qml:"), std::string::npos) << run.Program().Errors();
}
} // namespace
