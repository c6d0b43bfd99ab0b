// The Devices tab's I/O layout as a person uses it: the built program on a
// virtual screen, logged in to the test server, whose VX-604 device and its
// abonents bear plain words for titles. The person presses F2, clicks the
// device's title in the table, then "I/O Layout", and reads the device's
// abonents and their mode in the layout's table.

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

const char kIoLayoutScreenPassword[] = "Layout-pw-42";
const char kIoLayoutScreenDevice[] = "Lighthouse";
// The other devices' titles, and the VX-604's abonents': words a reader of
// the screen cannot mistake for one another.
const char* const kIoLayoutScreenOtherDevices[] = {"Harbour", "Meadow", "Lantern", "Orchard", "Falcon"};
const char* const kIoLayoutScreenAbonents[] = {"Granite", "Willow", "Pebble", "Summit", "Kingdom", "Thistle"};

std::size_t IoLayoutScreenAbonentsShown(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(std::begin(kIoLayoutScreenAbonents), std::end(kIoLayoutScreenAbonents),
                                                  [&](const char* title) { return ScreenTextShows(text, title); }));
}

// Whether the configuration has a VX-604 device; the first one is titled
// kIoLayoutScreenDevice, its abonents (mono input and output each, so that
// the layout holds) the words above; the other devices and abonents take
// the other words.
bool g_ioLayoutScreenHasVx604 = false;
void IoLayoutScreenPlainTitles(testserver::gen::Configuration& config)
{
    std::string vx604;
    if (testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices))
        for (std::size_t i = 0; i < devices->records.size(); ++i)
        {
            nlohmann::json& device = devices->records[i];
            if (vx604.empty() && device.value("Type", "") == "VX604")
            {
                vx604 = device.value("Id", "");
                device["Title"] = kIoLayoutScreenDevice;
            }
            else
                device["Title"] = kIoLayoutScreenOtherDevices[i % std::size(kIoLayoutScreenOtherDevices)];
        }
    g_ioLayoutScreenHasVx604 = !vx604.empty();
    std::size_t next = 0;
    if (testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents))
        for (nlohmann::json& abonent : abonents->records)
        {
            if (abonent.value("DeviceId", "") != vx604)
            {
                abonent["Title"] = "Gateway";
                continue;
            }
            abonent["Title"] = kIoLayoutScreenAbonents[next++ % std::size(kIoLayoutScreenAbonents)];
            abonent["AudioIoMode"] = "MonoIo";
        }
}

TEST(IoLayoutScreenTest, APersonOpensAVx604sIoLayoutAndReadsItsAbonentsAndTheirMode)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kIoLayoutScreenPassword, IoLayoutScreenPlainTitles);
    ASSERT_FALSE(login.empty());
    ASSERT_TRUE(g_ioLayoutScreenHasVx604) << "the small configuration holds no VX-604 device";

    // A profile of the test server, chosen last time, without a saved login;
    // the window over the whole screen at the scale 1.5: the tab texts large
    // enough for the reader, the layout table's title column still beside
    // the devices.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteWindowPlace(1600, 1000, "1.5");

    guitest::ScreenSession screen(program);
    const std::string window =
        screen.StartAndLogInToMainArea("io-layout-screen", "Loopback", login, kIoLayoutScreenPassword);
    ASSERT_FALSE(window.empty()) << "the main area's Connections tab was not read after the login:\n"
                                 << screen.LastText() << "\n" << screen.Error();

    // F2: the Devices tab's table shows the device by its title; nothing
    // shows its abonents yet.
    ASSERT_TRUE(screen.Key({"F2"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("io-layout-screen-devices", [](const std::string& text) {
        return ScreenTextShows(text, kIoLayoutScreenDevice) && ScreenTextShows(text, "Remove");
    })) << "the device's title was not read in the Devices tab:\n" << screen.LastText() << "\n" << screen.Error();
    ASSERT_FALSE(ScreenTextShows(screen.LastText(), "Mono In/Out")) << screen.LastText();

    std::vector<ScreenTextBox> places;
    ASSERT_TRUE(screen.WaitForPlaces("io-layout-screen-device", kIoLayoutScreenDevice, places)) << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();

    // The device selected: its pages' tab bar offers "I/O Layout".
    ASSERT_TRUE(screen.WaitForPlaces("io-layout-screen-tabs", "I/O Layout", places)) << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();

    ASSERT_TRUE(screen.WaitForScreen("io-layout-screen-layout", [](const std::string& text) {
        return ScreenTextShows(text, "Mono In/Out") && IoLayoutScreenAbonentsShown(text) >= 2;
    })) << IoLayoutScreenAbonentsShown(screen.LastText()) << " abonent titles and the mode read:\n"
        << screen.LastText() << "\n" << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
