// The page of a device with several abonents as a person uses it: the built
// program on a virtual screen, logged in to the test server, whose devices
// and abonents bear plain words for titles. The person presses F2 and clicks
// the title of the device with the most abonents in the table; the page
// beside it shows the heading "Abonents" over a table of that device's
// abonents, read back by their titles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <map>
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

const char kAbonentsScreenPassword[] = "Abonents-pw-42";
// Plain words a reader of the screen cannot mistake: the devices'; the
// device with the most abonents its own...
const char* const kAbonentsScreenDeviceTitles[] = {"Alder", "Harbour", "Meadow", "Lantern"};
// Below the Alders, inside the first screen of rows and off the first row,
// which the table selects at first (a selected row's inverted text is not
// read back reliably).
const char kAbonentsScreenDeviceTitle[] = "Birch";
// ... and its first abonents' (the others' abonents keep theirs).
const char* const kAbonentsScreenAbonentTitles[] = {"Walnut", "Pepper", "Marble", "Willow"};

// Every device type once; the abonents dealt out over them.
testserver::gen::GeneratorOptions AbonentsScreenOptions()
{
    testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
    options.devices = 27;
    options.abonents = 108;
    options.slotCount = 135;
    return options;
}

// The titles above, the device with the most abonents of those shown with
// their table (no panel, no desktop) its own; its title into `deviceTitle`
// and the titles of its first abonents into `abonentTitles`.
void AbonentsScreenEdit(testserver::gen::Configuration& config, std::string& deviceTitle,
                        std::vector<std::string>& abonentTitles)
{
    std::map<std::string, std::string> titleOf;
    std::map<std::string, bool> withTable;
    if (testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices))
        for (std::size_t i = 0; i < devices->records.size(); ++i)
        {
            nlohmann::json& device = devices->records[i];
            device["Title"] = kAbonentsScreenDeviceTitles[i % std::size(kAbonentsScreenDeviceTitles)];
            const std::string id = device.value("Id", "");
            const std::string type = device.value("Type", "");
            titleOf[id] = device["Title"].get<std::string>();
            withTable[id] = type == "Virtual" || type == "DECT" || type == "SipProxy" || type == "Trunk";
        }
    testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
    if (abonents == nullptr)
        return;
    std::map<std::string, std::size_t> counts;
    for (const nlohmann::json& abonent : abonents->records)
        if (const std::string deviceId = abonent.value("DeviceId", ""); withTable[deviceId])
            ++counts[deviceId];
    const auto most = std::max_element(counts.begin(), counts.end(),
                                       [](const auto& a, const auto& b) { return a.second < b.second; });
    if (most == counts.end() || most->second < 2)
        return;
    titleOf[most->first] = kAbonentsScreenDeviceTitle;
    for (nlohmann::json& device : config.Find(testserver::gen::names::kDevices)->records)
        if (device.value("Id", "") == most->first)
            device["Title"] = kAbonentsScreenDeviceTitle;
    deviceTitle = titleOf[most->first];
    for (nlohmann::json& abonent : abonents->records)
        if (abonent.value("DeviceId", "") == most->first &&
            abonentTitles.size() < std::size(kAbonentsScreenAbonentTitles))
        {
            abonent["Title"] = kAbonentsScreenAbonentTitles[abonentTitles.size()];
            abonentTitles.push_back(abonent["Title"].get<std::string>());
        }
}

TEST(DeviceAbonentsScreenTest, APersonSelectsTheDeviceWithTheMostAbonentsAndReadsTheirTitlesInItsTable)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    std::string deviceTitle;
    std::vector<std::string> abonentTitles;
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kAbonentsScreenPassword,
        [&](testserver::gen::Configuration& config) { AbonentsScreenEdit(config, deviceTitle, abonentTitles); },
        AbonentsScreenOptions());
    ASSERT_FALSE(login.empty());
    ASSERT_FALSE(deviceTitle.empty()) << "the generated configuration holds no device with several abonents";
    ASSERT_GE(abonentTitles.size(), 3u) << "the device has fewer than three abonents";

    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    // The devices table keeps a width of its own and the page three panels
    // of theirs: at twice the scale the page's table shows hardly a column,
    // at one and a half its ids and titles, once the person has widened the
    // side pages and the abonents table as far as the splitters let them.
    program.WriteGeneralSetting("appScale", "1.5");
    program.WriteSetting("Devices", "leftPanelRatio", "0.3");
    program.WriteSetting("Devices", "rightPanelRatio", "0.7");
    program.WriteSetting("DeviceAndMultipleAbonentsArea", "leftPanelRatio", "0.15");
    program.WriteSetting("DeviceAndMultipleAbonentsArea", "middlePanelRatio", "0.7");
    program.WriteSetting("DeviceAndMultipleAbonentsArea", "rightPanelRatio", "0.15");

    guitest::ScreenSession screen(program);
    const std::string window =
        screen.StartAndLogIn("abonents-screen-form", "Loopback", login, kAbonentsScreenPassword);
    ASSERT_FALSE(window.empty()) << "read:\n" << screen.LastText() << "\n" << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("abonents-screen-connections",
                                     [&](const std::string& text)
                                     { return !ScreenTextShows(text, "Password") && ScreenTextShows(text, deviceTitle); }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    // F2 opens the Devices tab; the device's title is clicked in its table.
    ASSERT_TRUE(screen.Key({"F2"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("abonents-screen-table", [](const std::string& text)
                                     { return ScreenTextShows(text, "Remove"); }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();
    std::vector<ScreenTextBox> rows;
    ASSERT_TRUE(screen.WaitForPlaces("abonents-screen-table", deviceTitle, rows))
        << "the device's title was not read in the table\n"
        << screen.Error();
    // The leftmost place: the devices table lies left of the page, where
    // the device part may show the title too.
    const auto row = std::min_element(rows.begin(), rows.end(),
                                      [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.X() < b.X(); });
    ASSERT_TRUE(screen.Click(row->X(), row->Y())) << screen.Error();

    // The page: "Abonents" over the device's abonents, read by their titles
    // (but the first row's, which the table selects at first: its inverted
    // text is not read back reliably).
    ASSERT_TRUE(screen.WaitForScreen("abonents-screen-page",
                                     [&](const std::string& text)
                                     {
                                         return ScreenTextShows(text, "Abonents") &&
                                                std::all_of(abonentTitles.begin() + 1, abonentTitles.end(),
                                                            [&](const std::string& title)
                                                            { return ScreenTextShows(text, title); });
                                     }))
        << "\"Abonents\" and the abonents' titles were not read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
