// An emulated VX-624 front panel as a person sees it: the built program on a
// virtual screen, logged in to the test server, its saved profile holding
// the panel of the configuration's VX-624, whose abonent bears a plain word
// for a title. A click on "Manage" shows the panel: its control bar reads
// the device type and the abonent, and the joysticks under the first screen
// of the upper row read their numbers, which go on from the lower row's.

#include <gtest/gtest.h>

#include <string>

#include "support/PanelScreenRun.h"

namespace
{
using guitest::ScreenTextShows;

const char kVx624ScreenAbonent[] = "Walnut";

TEST(ControlScreenPanelScreenTest, APersonOpensTheVx624PanelAndReadsItsBarAndItsJoysticksNumbers)
{
    guitest::PanelScreenRun run;
    const std::string failed = run.Open("VX624", kVx624ScreenAbonent, "Panel-pw-24", "panel-screen");
    ASSERT_TRUE(failed.empty()) << failed;
    guitest::ScreenSession& screen = run.Screen();
    // The bar, and the numbers of the two joysticks under screen 7, the
    // first of the upper row, read as one line. The numbers are small: read
    // on an enlarged capture, as a person leans closer.
    screen.SetTextMagnification(2);
    ASSERT_TRUE(screen.WaitForScreen("panel-screen-panel", [](const std::string& text) {
        return ScreenTextShows(text, std::string("VX-624 ") + kVx624ScreenAbonent) && ScreenTextShows(text, "14 15");
    })) << "the panel's bar \"VX-624 "
        << kVx624ScreenAbonent << "\" and the joysticks' \"14 15\" were not read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << run.Program().Errors();
    // No QML warning on the way.
    EXPECT_EQ(run.Program().Errors().find(".qml:"), std::string::npos) << run.Program().Errors();
}
} // namespace
