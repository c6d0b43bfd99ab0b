// The device properties panel of the Devices tab as a person uses it: the
// built program on a virtual screen, logged in to the test server, whose
// devices bear plain words for titles and hold one abonent each. The person
// presses F2, clicks a VX-612 panel's title in the table, and the panel
// beside it shows that device's groups, all closed; a click on "Device
// properties" opens the device's group, whose title field shows the
// device's title, and a click on "Volume levels" opens the level control,
// whose input row shows "In:" and the abonent's input gain.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "gen_model/Configuration.h"
#include "support/LoopbackSetup.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

namespace
{
using guitest::ScreenTextBox;
using guitest::ScreenTextShows;

const char kPanelScreenPassword[] = "Panel-pw-42";
// Plain words a reader of the screen cannot mistake, one per device but the
// VX-612, which has its own.
const char* const kPanelScreenTitles[] = {"Harbour", "Meadow", "Granite", "Lantern", "Orchard",
                                          "Falcon",  "Pebble", "Thistle", "Copper",  "Saddle"};
const char kPanelScreenPanelTitle[] = "Juniper";
// The VX-612's abonent's input gain and the text its gain field shows, a
// value no other field of the open groups shows, short enough for the
// narrow field to show whole.
constexpr double kPanelScreenInGain = -7.5;
const char kPanelScreenInGainText[] = "-7.5";
// How long the person looks for what a click opens before clicking again.
constexpr std::chrono::seconds kPanelScreenReadAfterClick{8};

// The generated configuration's device types follow one another from its
// first device on; this many devices reach the first VX-612, and one
// abonent each makes every device one abonent.
testserver::gen::GeneratorOptions PanelScreenOptions()
{
    testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
    options.devices = 11;
    options.abonents = 11;
    return options;
}

// Gives the devices those titles, the first VX-612 its own, each abonent its
// device's title (the table shows it in the device's place for a device of
// one abonent) and the VX-612's abonent both directions and that input
// gain; the VX-612's id into `panelId`, left empty when the configuration
// holds no VX-612.
void PanelScreenEdit(testserver::gen::Configuration& config, std::string& panelId)
{
    std::vector<std::pair<std::string, std::string>> titleOf;
    if (testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices))
        for (std::size_t i = 0, other = 0; i < devices->records.size(); ++i)
        {
            nlohmann::json& device = devices->records[i];
            const std::string id = device.value("Id", "");
            if (panelId.empty() && device.value("Type", "") == "VX612")
            {
                panelId = id;
                device["Title"] = kPanelScreenPanelTitle;
            }
            else
                device["Title"] = kPanelScreenTitles[other++ % std::size(kPanelScreenTitles)];
            titleOf.emplace_back(id, device["Title"].get<std::string>());
        }
    if (testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents))
        for (nlohmann::json& abonent : abonents->records)
        {
            const std::string deviceId = abonent.value("DeviceId", "");
            const auto owner = std::find_if(titleOf.begin(), titleOf.end(),
                                            [&](const auto& entry) { return entry.first == deviceId; });
            if (owner != titleOf.end())
                abonent["Title"] = owner->second;
            if (!panelId.empty() && deviceId == panelId)
            {
                // Both directions, so the level control shows its input row.
                abonent["AudioIoMode"] = "MonoIo";
                abonent["InGain"] = kPanelScreenInGain;
            }
        }
}

// The first of `places` that stands below `title` and not left of it: a
// text inside the panel's group under that title.
const ScreenTextBox* PanelScreenBelow(const std::vector<ScreenTextBox>& places, const ScreenTextBox& title)
{
    const auto found = std::find_if(places.begin(), places.end(), [&](const ScreenTextBox& place)
                                    { return place.top > title.top + title.height / 2 && place.X() >= title.left; });
    return found == places.end() ? nullptr : &*found;
}

TEST(DevicePanelScreenTest, APersonSelectsAPanelOpensItsGroupsAndReadsItsTitleAndInputGain)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    std::string panelId;
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kPanelScreenPassword, [&](testserver::gen::Configuration& config) { PanelScreenEdit(config, panelId); },
        PanelScreenOptions());
    ASSERT_FALSE(login.empty());
    ASSERT_FALSE(panelId.empty()) << "the generated configuration holds no VX-612";

    // A profile of the test server, chosen last time, without a saved login;
    // the program's settings folder is fresh, so every group starts closed.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteGeneralSetting("appScale", "2");

    guitest::ScreenSession screen(program);
    const std::string window = screen.StartAndLogIn("panel-screen-form", "Loopback", login, kPanelScreenPassword);
    ASSERT_FALSE(window.empty()) << "read:\n" << screen.LastText() << "\n" << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("panel-screen-connections",
                                     [](const std::string& text)
                                     {
                                         return !ScreenTextShows(text, "Password") &&
                                                ScreenTextShows(text, kPanelScreenTitles[0]);
                                     }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    // F2 opens the Devices tab, whose table shows the VX-612 by its title;
    // the panel beside it shows the first row's device, selected at first.
    ASSERT_TRUE(screen.Key({"F2"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("panel-screen-table", [](const std::string& text)
                                     { return ScreenTextShows(text, "Remove"); }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();
    std::vector<ScreenTextBox> rows;
    ASSERT_TRUE(screen.WaitForPlaces("panel-screen-table", kPanelScreenPanelTitle, rows))
        << "the VX-612's title was not read in the table\n"
        << screen.Error();
    ASSERT_TRUE(screen.Click(rows.front().X(), rows.front().Y())) << screen.Error();

    // The panel shows the VX-612's groups by their titles, all closed (the
    // reader's forgiveness takes "VX-612" for the first row's "VX-608" as
    // well: the title field below tells the devices apart).
    ASSERT_TRUE(screen.WaitForScreen("panel-screen-groups",
                                     [](const std::string& text)
                                     {
                                         return ScreenTextShows(text, "Device properties") &&
                                                ScreenTextShows(text, "VX-612") &&
                                                ScreenTextShows(text, "Volume levels");
                                     }))
        << "the VX-612's groups were not read:\n"
        << screen.LastText() << "\n"
        << screen.Error();
    ASSERT_FALSE(ScreenTextShows(screen.LastText(), "Out:"))
        << "the level control shows while its group is closed:\n"
        << screen.LastText();

    // "Device properties" opens the device's group: its title field, below
    // the group's title, shows the VX-612's title.
    std::vector<ScreenTextBox> deviceGroup;
    ASSERT_TRUE(screen.WaitForPlaces("panel-screen-device-group", "Device properties", deviceGroup))
        << screen.Error();
    ASSERT_TRUE(screen.Click(deviceGroup.front().X(), deviceGroup.front().Y())) << screen.Error();
    std::vector<ScreenTextBox> titles;
    const auto titleDeadline = std::chrono::steady_clock::now() + guitest::ScreenSession::kWait;
    const ScreenTextBox* titleField = nullptr;
    while (titleField == nullptr && std::chrono::steady_clock::now() < titleDeadline && !screen.ProgramEnded())
        if (screen.WaitForPlaces("panel-screen-device-title", kPanelScreenPanelTitle, titles, 1,
                                 kPanelScreenReadAfterClick))
            titleField = PanelScreenBelow(titles, deviceGroup.front());
    ASSERT_NE(titleField, nullptr) << "the VX-612's title was not read below \"Device properties\" ("
                                   << titles.size() << " places of it read)\n"
                                   << screen.Error();

    // The open device group pushes the groups after it below the panel's
    // fold: a second click on its title closes it again. "Volume levels"
    // then opens the level control: "In:" over its input row and the
    // abonent's input gain in the row's gain field.
    ASSERT_TRUE(screen.Click(deviceGroup.front().X(), deviceGroup.front().Y())) << screen.Error();
    std::vector<ScreenTextBox> levelsGroup;
    ASSERT_TRUE(screen.WaitForPlaces("panel-screen-levels-group", "Volume levels", levelsGroup)) << screen.Error();
    ASSERT_TRUE(screen.Click(levelsGroup.front().X(), levelsGroup.front().Y())) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("panel-screen-levels",
                                     [](const std::string& text)
                                     {
                                         return ScreenTextShows(text, "In:") && ScreenTextShows(text, "Out:") &&
                                                ScreenTextShows(text, kPanelScreenInGainText);
                                     }))
        << "the level control's \"In:\", \"Out:\" and input gain " << kPanelScreenInGainText << " were not read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
