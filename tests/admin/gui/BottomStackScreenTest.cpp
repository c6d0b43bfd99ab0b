// The bottom stack's work areas as a person uses them: the built program on
// a virtual screen, logged in to the test server, its saved profile holding
// three control cells and one remote panel of generated abonents and
// devices that bear plain words for titles. A click on "Control" shows the
// cells, each read back as "abonent (device)"; a click on "Manage" shows the
// panel, whose control bar reads the device type and the abonent's title.

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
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

const char kBottomScreenPassword[] = "Bottom-pw-42";
// Plain words a reader of the screen cannot mistake: the cells' abonents'
// and their devices' titles.
const char* const kBottomScreenAbonents[] = {"Walnut", "Pepper", "Marble"};
const char* const kBottomScreenDevices[] = {"Alder", "Harbour", "Meadow"};

struct BottomScreenCell
{
    std::string abonentId;
    std::string deviceId;
    std::string deviceType;
};

// One abonent per device; the first VX-612 and two more panels give the
// cells, titled as above.
void BottomScreenEdit(testserver::gen::Configuration& config, std::vector<BottomScreenCell>& cells)
{
    testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
    testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
    if (!devices || !abonents)
        return;
    std::vector<nlohmann::json*> chosen;
    for (nlohmann::json& device : devices->records)
        if (device.value("Type", "") == "VX612")
        {
            chosen.push_back(&device);
            break;
        }
    for (nlohmann::json& device : devices->records)
    {
        const std::string type = device.value("Type", "");
        if (chosen.size() < std::size(kBottomScreenDevices) && type != "VX612" && type.rfind("VX6", 0) == 0)
            chosen.push_back(&device);
    }
    if (chosen.empty() || (*chosen.front()).value("Type", "") != "VX612")
        return;
    for (nlohmann::json* device : chosen)
    {
        const std::string deviceId = device->value("Id", "");
        for (nlohmann::json& abonent : abonents->records)
            if (abonent.value("DeviceId", "") == deviceId)
            {
                (*device)["Title"] = kBottomScreenDevices[cells.size()];
                abonent["Title"] = kBottomScreenAbonents[cells.size()];
                cells.push_back({abonents->IdOf(abonent), deviceId, device->value("Type", "")});
                break;
            }
    }
}

TEST(BottomStackScreenTest, APersonOpensTheControlCellsAndTheRemotePanelAndReadsTheirTitles)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    std::vector<BottomScreenCell> cells;
    testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
    options.devices = 11;
    options.abonents = 11;
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kBottomScreenPassword, [&](testserver::gen::Configuration& config) { BottomScreenEdit(config, cells); },
        options);
    ASSERT_FALSE(login.empty());
    ASSERT_EQ(cells.size(), std::size(kBottomScreenAbonents)) << "the generated configuration holds too few panels";

    // The profile of the test server, chosen last time, with the three
    // cells and the VX-612's panel.
    guitest::ProgramCopy program;
    OrvAdmin::ServerConnection profile = guitest::LoopbackProfile(server, L"LOOPBACK", L"Loopback", L"");
    for (const BottomScreenCell& cell : cells)
        profile.ControlAreaCells.push_back(Utf8ToWide(cell.abonentId));
    profile.RemoteVx6xxPanels = {{Utf8ToWide(cells.front().deviceId), false}};
    ASSERT_TRUE(program.SaveConnections({profile}, profile.Id));
    program.TrustRestCa(server.CaFile());
    guitest::PlaceWindowForTheBottomPage(program);

    guitest::ScreenSession screen(program);
    const std::string window = screen.StartAndLogIn("bottom-screen-form", "Loopback", login, kBottomScreenPassword);
    ASSERT_FALSE(window.empty()) << "read:\n" << screen.LastText() << "\n" << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("bottom-screen-work", [](const std::string& text)
                                     { return !ScreenTextShows(text, "Password") && ScreenTextShows(text, "Manage"); }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    // "Control", in the status bar at the bottom: the lowest place of it.
    std::vector<ScreenTextBox> control;
    ASSERT_TRUE(screen.WaitForPlaces("bottom-screen-control-button", "Control", control)) << screen.Error();
    const ScreenTextBox controlButton = guitest::LowestPlace(control);
    ASSERT_TRUE(screen.Click(controlButton.X(), controlButton.Y())) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("bottom-screen-cells",
                                     [](const std::string& text)
                                     {
                                         for (std::size_t i = 0; i < std::size(kBottomScreenAbonents); ++i)
                                             if (!ScreenTextShows(text, std::string(kBottomScreenAbonents[i]) + " (" +
                                                                            kBottomScreenDevices[i] + ")"))
                                                 return false;
                                         return true;
                                     }))
        << "the cells' \"abonent (device)\" titles were not read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    // "Manage": the panel's control bar, its device type and its abonent.
    std::vector<ScreenTextBox> manage;
    ASSERT_TRUE(screen.WaitForPlaces("bottom-screen-manage-button", "Manage", manage)) << screen.Error();
    const ScreenTextBox manageButton = guitest::LowestPlace(manage);
    ASSERT_TRUE(screen.Click(manageButton.X(), manageButton.Y())) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("bottom-screen-panel", [](const std::string& text)
                                     { return ScreenTextShows(text, std::string("VX-612 ") + kBottomScreenAbonents[0]); }))
        << "the panel's bar \"VX-612 " << kBottomScreenAbonents[0] << "\" was not read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
