// An emulated VX-604 front panel as a person sees it: the built program on a
// virtual screen, logged in to the test server, its saved profile holding
// the panel of the configuration's VX-604. A click on "Manage" shows the
// panel: its control bar reads the device type before the first link lamp
// (a VX-604 is not a one-abonent device, so the bar names no abonent), and
// its board slots offer their board types, an empty slot reading "None".

#include <gtest/gtest.h>

#include <string>

#include "support/PanelScreenRun.h"

namespace
{
using guitest::ScreenTextShows;

const char kVx604ScreenAbonent[] = "Hazel";

TEST(BoardPanelScreenTest, APersonOpensTheVx604PanelAndReadsItsBarAndAnEmptyBoardSlot)
{
    guitest::PanelScreenRun run;
    const std::string failed = run.Open("VX604", kVx604ScreenAbonent, "Board-pw-04", "board-screen");
    ASSERT_TRUE(failed.empty()) << failed;
    guitest::ScreenSession& screen = run.Screen();
    ASSERT_TRUE(screen.WaitForScreen("board-screen-panel", [](const std::string& text)
                                     { return ScreenTextShows(text, "VX-604 A1") && ScreenTextShows(text, "None"); }))
        << "the panel's bar \"VX-604 A1\" and a board selector's \"None\" were not read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << run.Program().Errors();
    // No QML warning on the way.
    EXPECT_EQ(run.Program().Errors().find(".qml:"), std::string::npos) << run.Program().Errors();
}
} // namespace
