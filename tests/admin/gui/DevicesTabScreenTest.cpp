// The Devices tab as a person uses it: the built program on a virtual
// screen, logged in to the test server, whose devices bear plain words for
// titles. The person presses F2 and reads device titles in the table, clicks
// "Add" in the row of actions above it, types an ID and a title into the
// creation form and presses Enter; the server creates the device, announces
// it, and the table shows the new title.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "WaitFor.h"
#include "gen_model/Configuration.h"
#include "support/LoopbackSetup.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

namespace
{
using guitest::ScreenTextBox;
using guitest::ScreenTextShows;

const char kDevicesScreenPassword[] = "Devices-pw-42";
// Plain words a reader of the screen cannot mistake, one per device; the new
// device's ID and title are none of them nor near one.
const char* const kDevicesScreenTitles[] = {"Harbour", "Meadow", "Granite", "Lantern", "Orchard", "Falcon"};
const char kDevicesScreenAbonent[] = "Gateway";
const char kDevicesScreenNewId[] = "kiosk";
const char kDevicesScreenNewTitle[] = "Willow";
// How long the person looks for the new title after a click.
constexpr std::chrono::seconds kDevicesScreenReadAfterClick{8};

// How many of `titles` the text shows.
std::size_t DevicesScreenTitlesShown(const std::string& text, const std::vector<std::string>& titles)
{
    return static_cast<std::size_t>(std::count_if(
        titles.begin(), titles.end(), [&](const std::string& title) { return ScreenTextShows(text, title); }));
}

// The configuration with those titles: a device's own, and its first
// abonent's, which the table shows in the device's place for the types of
// one abonent; the other abonents are "Gateway".
void DevicesScreenPlainTitles(testserver::gen::Configuration& config)
{
    std::map<std::string, std::string> titleOf;
    if (testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices))
        for (std::size_t i = 0; i < devices->records.size(); ++i)
        {
            nlohmann::json& device = devices->records[i];
            device["Title"] = kDevicesScreenTitles[i % std::size(kDevicesScreenTitles)];
            titleOf[device.value("Id", "")] = device["Title"].get<std::string>();
        }
    if (testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents))
        for (nlohmann::json& abonent : abonents->records)
            abonent["Title"] =
                abonent.value("AudioIoNum", -1) == 0 ? titleOf[abonent.value("DeviceId", "")] : kDevicesScreenAbonent;
}

// The server's record of device `id`, null while it holds none.
nlohmann::json DevicesScreenServerDevice(resttest::LoopbackServer& server, const std::string& id)
{
    const nlohmann::json answer = server.Control({{"cmd", "configuration"}});
    const nlohmann::json configuration = answer.value("configuration", nlohmann::json::object());
    for (const nlohmann::json& collection : configuration.value("collections", nlohmann::json::array()))
        if (collection.value("name", "") == testserver::gen::names::kDevices)
            for (const nlohmann::json& record : collection.value("records", nlohmann::json::array()))
                if (record.value("Id", "") == id)
                    return record;
    return nullptr;
}

TEST(DevicesTabScreenTest, APersonOpensTheDevicesTabAddsADeviceAndReadsItsTitleInTheTable)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    const std::vector<std::string> titles(std::begin(kDevicesScreenTitles), std::end(kDevicesScreenTitles));
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kDevicesScreenPassword, DevicesScreenPlainTitles);
    ASSERT_FALSE(login.empty());
    ASSERT_TRUE(DevicesScreenServerDevice(server, kDevicesScreenNewId).is_null())
        << "the configuration holds the new id already";

    // A profile of the test server, chosen last time, without a saved login.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteGeneralSetting("appScale", "2");

    guitest::ScreenSession screen(program);
    const std::string window = screen.StartAndLogIn("devices-screen-form", "Loopback", login, kDevicesScreenPassword);
    ASSERT_FALSE(window.empty()) << "read:\n" << screen.LastText() << "\n" << screen.Error();
    // The Connections tab comes first, its abonents' trees with the titles.
    ASSERT_TRUE(screen.WaitForScreen(
        "devices-screen-connections", [](const std::string& text)
        { return !ScreenTextShows(text, "Password") && ScreenTextShows(text, kDevicesScreenTitles[0]); }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();

    // F2 opens the Devices tab: its table shows the devices by their titles
    // (all rows fit on the screen), but for the selected first row, whose
    // inverted text the reader does not read.
    ASSERT_TRUE(screen.Key({"F2"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen(
        "devices-screen-table", [&](const std::string& text)
        { return DevicesScreenTitlesShown(text, titles) + 1 >= titles.size() && ScreenTextShows(text, "Remove"); }))
        << DevicesScreenTitlesShown(screen.LastText(), titles) << " of " << titles.size() << " device titles read:\n"
        << screen.LastText() << "\n"
        << screen.Error();
    ASSERT_FALSE(ScreenTextShows(screen.LastText(), kDevicesScreenNewTitle))
        << "the new title is read before the device is made:\n"
        << screen.LastText();

    // "Add" on the row of actions, beside "Remove".
    std::vector<ScreenTextBox> adds;
    std::vector<ScreenTextBox> removes;
    ASSERT_TRUE(screen.WaitForPlaces("devices-screen-actions", "Remove", removes)) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("devices-screen-actions", "Add", adds)) << screen.Error();
    const auto add = std::find_if(adds.begin(), adds.end(),
                                  [&](const ScreenTextBox& place) {
                                      return place.left < removes.front().left &&
                                             std::abs(place.Y() - removes.front().Y()) < removes.front().height;
                                  });
    ASSERT_NE(add, adds.end()) << "no \"Add\" left of \"Remove\" on the action row\n" << screen.Error();
    ASSERT_TRUE(screen.Click(add->X(), add->Y())) << screen.Error();

    // The creation form opens with the keyboard in its ID field; the title
    // field follows; Enter applies.
    ASSERT_TRUE(
        screen.WaitForScreen("devices-screen-create", [](const std::string& text)
                             { return ScreenTextShows(text, "Create device") && ScreenTextShows(text, "Title"); }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();
    ASSERT_TRUE(screen.Type(kDevicesScreenNewId)) << screen.Error();
    ASSERT_TRUE(screen.Key({"Tab"})) << screen.Error();
    ASSERT_TRUE(screen.Type(kDevicesScreenNewTitle)) << screen.Error();
    ASSERT_TRUE(screen.Key({"Return"})) << screen.Error();

    // The server holds the device once it made it, which it announces to the
    // program at once.
    nlohmann::json created;
    (void)testsupport::WaitFor(
        [&]
        {
            created = DevicesScreenServerDevice(server, kDevicesScreenNewId);
            return !created.is_null() || screen.ProgramEnded();
        },
        guitest::ScreenSession::kWait);
    ASSERT_FALSE(created.is_null()) << "the server made no device \"" << kDevicesScreenNewId << "\"\n"
                                    << screen.Error();
    EXPECT_EQ(created.value("Title", ""), kDevicesScreenNewTitle) << created.dump();

    // The table selects the new device once its row comes, and the reader
    // does not read a selected row's inverted text: the person selects
    // another device and reads the new title beside the others. Until the
    // row comes, the click is made again (the row would take the selection
    // back), each time with a short wait for the title.
    std::vector<ScreenTextBox> others;
    ASSERT_TRUE(screen.WaitForPlaces("devices-screen-other", titles.front(), others)) << screen.Error();
    const auto deadline = std::chrono::steady_clock::now() + guitest::ScreenSession::kWait;
    bool newTitleRead = false;
    while (!newTitleRead && std::chrono::steady_clock::now() < deadline && !screen.ProgramEnded())
    {
        ASSERT_TRUE(screen.Click(others.front().X(), others.front().Y())) << screen.Error();
        newTitleRead = screen.WaitForScreen(
            "devices-screen-created",
            [&](const std::string& text)
            {
                return ScreenTextShows(text, kDevicesScreenNewTitle) && !ScreenTextShows(text, "Create device") &&
                       DevicesScreenTitlesShown(text, titles) + 1 >= titles.size();
            },
            kDevicesScreenReadAfterClick);
    }
    EXPECT_TRUE(newTitleRead) << "the new title was not read in the table:\n"
                              << screen.LastText() << "\n"
                              << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
