// A remote panel moved into a window of its own as a person does it: the
// built program on a virtual screen, logged in to the test server, its saved
// profile holding the panel of a generated VX-612 whose abonent bears a
// plain word for a title. On "Manage" the panel's bar reads the device type
// and the title; a right click on the bar and a click on "Open on remote
// window" open a window titled after the abonent and the type, whose bar
// reads the line once more while the page shows the panel no longer. A right
// click on that window's bar and "Open on manage tab" bring the panel back:
// its line is read once again.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/StringConvert.h"
#include "gen_model/Configuration.h"
#include "support/LoopbackSetup.h"
#include "support/BottomPageScreen.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

namespace
{
using guitest::ScreenTextBox;
using guitest::ScreenTextShows;

const char kDetachedScreenPassword[] = "Detached-pw-42";
const char kDetachedScreenAbonent[] = "Walnut";

// How often `phrase` stands in `text`.
std::size_t DetachedScreenCount(const std::string& text, const std::string& phrase)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(phrase); at != std::string::npos; at = text.find(phrase, at + phrase.size()))
        ++count;
    return count;
}

// The third entry of an open panel menu, the one that moves the panel
// between the page and its window, one entry below "Go to device". Over the
// panel's black screens the text reader loses the menu's last line, which a
// person reads well, so the entry is found by the two above it.
void ClickThirdPanelMenuEntry(guitest::ScreenSession& screen, const std::string& name)
{
    std::vector<ScreenTextBox> remove;
    std::vector<ScreenTextBox> goTo;
    ASSERT_TRUE(screen.WaitForPlaces(name, "Remove", remove)) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces(name, "Go to device", goTo)) << screen.Error();
    // The menu's first line: the forgiving match may also take the word
    // "remote" of its last line, when the reader gets that line.
    const ScreenTextBox first =
        *std::min_element(remove.begin(), remove.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.Y() < b.Y(); });
    const ScreenTextBox second = guitest::LowestPlace(goTo);
    ASSERT_GT(second.Y(), first.Y()) << "\"Go to device\" is not read below \"Remove\"";
    ASSERT_TRUE(screen.Click(second.X(), second.Y() + (second.Y() - first.Y()))) << screen.Error();
}

TEST(DetachedPanelScreenTest, APersonOpensAPanelInItsOwnWindowAndBringsItBackToTheManagePage)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    std::string deviceId;
    testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
    options.devices = 11;
    options.abonents = 11;
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kDetachedScreenPassword,
        [&](testserver::gen::Configuration& config) {
            testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
            testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
            if (!devices || !abonents)
                return;
            for (const nlohmann::json& device : devices->records)
                if (device.value("Type", "") == "VX612")
                {
                    deviceId = device.value("Id", "");
                    break;
                }
            for (nlohmann::json& abonent : abonents->records)
                if (!deviceId.empty() && abonent.value("DeviceId", "") == deviceId)
                    abonent["Title"] = kDetachedScreenAbonent;
        },
        options);
    ASSERT_FALSE(login.empty());
    ASSERT_FALSE(deviceId.empty()) << "the generated configuration holds no VX-612";

    guitest::ProgramCopy program;
    OrvAdmin::ServerConnection profile = guitest::LoopbackProfile(server, L"LOOPBACK", L"Loopback", L"");
    profile.RemoteVx6xxPanels = {{Utf8ToWide(deviceId), false}};
    ASSERT_TRUE(program.SaveConnections({profile}, profile.Id));
    program.TrustRestCa(server.CaFile());
    guitest::PlaceWindowForTheBottomPage(program);

    guitest::ScreenSession screen(program);
    const std::string window =
        screen.StartAndLogIn("detached-screen-form", "Loopback", login, kDetachedScreenPassword);
    ASSERT_FALSE(window.empty()) << "read:\n" << screen.LastText() << "\n" << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("detached-screen-work", [](const std::string& text)
                                     { return !ScreenTextShows(text, "Password") && ScreenTextShows(text, "Manage"); }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    // "Manage", in the status bar at the bottom: the lowest place of it.
    std::vector<ScreenTextBox> manage;
    ASSERT_TRUE(screen.WaitForPlaces("detached-screen-manage-button", "Manage", manage)) << screen.Error();
    const ScreenTextBox manageButton = guitest::LowestPlace(manage);
    ASSERT_TRUE(screen.Click(manageButton.X(), manageButton.Y())) << screen.Error();
    const std::string barLine = std::string("VX-612 ") + kDetachedScreenAbonent;
    std::vector<ScreenTextBox> bar;
    ASSERT_TRUE(screen.WaitForPlaces("detached-screen-panel", barLine, bar))
        << "the panel's bar \"" << barLine << "\" was not read:\n"
        << screen.Error();

    // The panel's menu on its bar, and its entry "Open on remote window".
    ASSERT_TRUE(screen.RightClick(bar.front().X(), bar.front().Y())) << screen.Error();
    ASSERT_NO_FATAL_FAILURE(ClickThirdPanelMenuEntry(screen, "detached-screen-panel-menu"));

    const std::string detached = screen.WaitForWindow(std::string(kDetachedScreenAbonent) + " VX-612");
    ASSERT_FALSE(detached.empty()) << "no window titled \"" << kDetachedScreenAbonent << " VX-612\":\n"
                                   << screen.Error();
    // The window's bar has its lamps and names its device; the page has no
    // panel, so the bar's line is read once, in the window.
    std::vector<ScreenTextBox> lamps;
    ASSERT_TRUE(screen.WaitForPlaces("detached-screen-window", "A1", lamps)) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("detached-screen-window-text", [&](const std::string& text)
                                     { return DetachedScreenCount(text, barLine) == 1; }))
        << "the bar's line is not read once:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    // The window's menu on its bar, beside the first lamp's label.
    ASSERT_TRUE(screen.RightClick(lamps.front().X(), lamps.front().Y())) << screen.Error();
    // Its entry "Open on manage tab".
    ASSERT_NO_FATAL_FAILURE(ClickThirdPanelMenuEntry(screen, "detached-screen-window-menu"));
    ASSERT_TRUE(screen.WaitForScreen("detached-screen-back", [&](const std::string& text)
                                     { return DetachedScreenCount(text, barLine) == 1; }))
        << "the bar's line is not read once on the page:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
