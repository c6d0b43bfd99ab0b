// An emulated VX-624 front panel as a person sees it: the built program on a
// virtual screen, logged in to the test server, its saved profile holding
// the panel of the configuration's VX-624, whose abonent bears a plain word
// for a title. A click on "Manage" shows the panel: its control bar reads
// the device type and the abonent, and the joysticks under the first screen
// of the upper row read their numbers, which go on from the lower row's.

#include <gtest/gtest.h>

#include <string>

#include "core/StringConvert.h"
#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "support/BottomPageScreen.h"
#include "support/LoopbackSetup.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

namespace
{
using guitest::ScreenTextBox;
using guitest::ScreenTextShows;

const char kVx624ScreenPassword[] = "Panel-pw-24";
const char kVx624ScreenAbonent[] = "Walnut";

TEST(ControlScreenPanelScreenTest, APersonOpensTheVx624PanelAndReadsItsBarAndItsJoysticksNumbers)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    std::string deviceId;
    testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
    options.devices = testserver::gen::kDeviceTypeCount;
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kVx624ScreenPassword,
        [&](testserver::gen::Configuration& config) {
            testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
            testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
            if (!devices || !abonents)
                return;
            for (const nlohmann::json& device : devices->records)
                if (device.value("Type", "") == "VX624")
                {
                    deviceId = device.value("Id", "");
                    break;
                }
            for (nlohmann::json& abonent : abonents->records)
                if (!deviceId.empty() && abonent.value("DeviceId", "") == deviceId)
                {
                    abonent["Title"] = kVx624ScreenAbonent;
                    break;
                }
        },
        options);
    ASSERT_FALSE(login.empty());
    ASSERT_FALSE(deviceId.empty()) << "the generated configuration holds no VX-624";

    guitest::ProgramCopy program;
    OrvAdmin::ServerConnection profile = guitest::LoopbackProfile(server, L"LOOPBACK", L"Loopback", L"");
    profile.RemoteVx6xxPanels = {{Utf8ToWide(deviceId), false}};
    ASSERT_TRUE(program.SaveConnections({profile}, profile.Id));
    program.TrustRestCa(server.CaFile());
    // The window nearly as wide as the screen and its bottom page high
    // enough for the whole panel, which is wider than the bottom page's
    // usual place.
    program.WriteGeneralSetting("appScale", "1");
    program.WriteSetting("Application_Window", "x", "0");
    program.WriteSetting("Application_Window", "y", "0");
    program.WriteSetting("Application_Window", "width", "1580");
    program.WriteSetting("Application_Window", "height", "980");
    program.WriteSetting("Application_Window", "mainStackRatio", "0.3");

    guitest::ScreenSession screen(program);
    const std::string window = screen.StartAndLogIn("panel-screen-form", "Loopback", login, kVx624ScreenPassword);
    ASSERT_FALSE(window.empty()) << "read:\n" << screen.LastText() << "\n" << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("panel-screen-work", [](const std::string& text)
                                     { return !ScreenTextShows(text, "Password") && ScreenTextShows(text, "Manage"); }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    std::vector<ScreenTextBox> manage;
    ASSERT_TRUE(screen.WaitForPlaces("panel-screen-manage-button", "Manage", manage)) << screen.Error();
    const ScreenTextBox manageButton = guitest::LowestPlace(manage);
    ASSERT_TRUE(screen.Click(manageButton.X(), manageButton.Y())) << screen.Error();
    // The bar, and the numbers of the two joysticks under screen 7, the
    // first of the upper row, read as one line.
    ASSERT_TRUE(screen.WaitForScreen("panel-screen-panel", [](const std::string& text) {
        return ScreenTextShows(text, std::string("VX-624 ") + kVx624ScreenAbonent) && ScreenTextShows(text, "14 15");
    })) << "the panel's bar \"VX-624 "
        << kVx624ScreenAbonent << "\" and the joysticks' \"14 15\" were not read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
