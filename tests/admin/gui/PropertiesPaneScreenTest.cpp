// The Connections tab's Properties page as a person uses it: the built
// program on a virtual screen, logged in to the test server, whose group,
// a member's abonent and that abonent's device bear plain words for
// titles. In the left tree the person clicks the device and opens it with
// the Right key, does the same with the abonent, clicks the abonent's slot
// in the group (the row bears the group's name) and presses Alt+Return:
// the right side turns to its Properties page, read back as "Connection
// properties" with the group's name in its field.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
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

const char kPaneScreenPassword[] = "Properties-pw-42";
// Plain words a reader of the screen cannot mistake: the group's, its
// member's abonent and that abonent's device. The device sorts below the
// tree's first row, which the tree selects at first (a selected row's
// inverted text is not read back reliably).
const char kPaneScreenGroup[] = "Harbour";
const char kPaneScreenAbonent[] = "Marble";
const char kPaneScreenDevice[] = "Walnut";

// The first group made a plain one titled as above; its first member's
// abonent and that abonent's device titled too. False when the
// configuration holds no such member.
bool PaneScreenEdit(testserver::gen::Configuration& config)
{
    const std::string groupId = guitest::MakePlainIntercomGroup(config, kPaneScreenGroup);
    testserver::gen::Collection* connections = config.Find(testserver::gen::names::kConnections);
    testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
    testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
    if (groupId.empty() || !connections || !abonents || !devices)
        return false;
    std::string abonentId;
    for (const nlohmann::json& connection : connections->records)
        if (connection.value("Id", "") == groupId && !connection["Abonents"].empty())
            abonentId = connection["Abonents"][0].value("AbonentId", "");
    std::string deviceId;
    for (nlohmann::json& abonent : abonents->records)
        if (!abonentId.empty() && abonent.value("Id", "") == abonentId)
        {
            abonent["Title"] = kPaneScreenAbonent;
            deviceId = abonent.value("DeviceId", "");
        }
    for (nlohmann::json& device : devices->records)
        if (!deviceId.empty() && device.value("Id", "") == deviceId)
            device["Title"] = kPaneScreenDevice;
    return !deviceId.empty();
}

// The leftmost of `places`: the left side's, where the right side's tree
// may show the same title.
const ScreenTextBox& PaneScreenLeftmost(const std::vector<ScreenTextBox>& places)
{
    return *std::min_element(places.begin(), places.end(),
                             [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.X() < b.X(); });
}

TEST(PropertiesPaneScreenTest, APersonOpensAGroupMembersSlotWithAltReturnAndReadsItsConnectionAndName)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    bool edited = false;
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kPaneScreenPassword, [&](testserver::gen::Configuration& config) { edited = PaneScreenEdit(config); });
    ASSERT_FALSE(login.empty());
    ASSERT_TRUE(edited) << "the generated configuration holds no group with members";

    // Settings of an earlier run: large text, the right side wide enough for
    // the properties' labels and fields, and the connection's box of the
    // slot's properties left open.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteGeneralSetting("appScale", "2");
    program.WriteSetting("Connections", "leftAreaRatio", "0.45");
    program.WriteSetting("Connections", "rightAreaRatio", "0.55");
    program.WriteSetting("Slot_Channel_Properties", "expandedConnection", "true");

    guitest::ScreenSession screen(program);
    const std::string window = screen.StartAndLogIn("pane-screen-form", "Loopback", login, kPaneScreenPassword);
    ASSERT_FALSE(window.empty()) << "read:\n" << screen.LastText() << "\n" << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("pane-screen-connections", [](const std::string& text) {
        return !ScreenTextShows(text, "Password") && ScreenTextShows(text, kPaneScreenDevice);
    })) << "read:\n" << screen.LastText() << "\n" << screen.Error();

    // The device clicked and opened, then its abonent.
    std::vector<ScreenTextBox> places;
    ASSERT_TRUE(screen.WaitForPlaces("pane-screen-devices", kPaneScreenDevice, places)) << screen.Error();
    const ScreenTextBox device = PaneScreenLeftmost(places);
    ASSERT_TRUE(screen.Click(device.X(), device.Y())) << screen.Error();
    ASSERT_TRUE(screen.Key({"Right"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("pane-screen-abonents", kPaneScreenAbonent, places)) << screen.Error();
    const ScreenTextBox abonent = PaneScreenLeftmost(places);
    EXPECT_GT(abonent.top, device.top) << "the abonent is not read below its device";
    ASSERT_TRUE(screen.Click(abonent.X(), abonent.Y())) << screen.Error();
    ASSERT_TRUE(screen.Key({"Right"})) << screen.Error();

    // The slot in the group, below the abonent, while the right side shows
    // no properties yet; clicked, then Alt+Return.
    ASSERT_TRUE(screen.WaitForScreen("pane-screen-slots", [](const std::string& text) {
        return ScreenTextShows(text, kPaneScreenGroup) && !ScreenTextShows(text, "Connection properties");
    })) << "read:\n" << screen.LastText() << "\n" << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("pane-screen-slots", kPaneScreenGroup, places)) << screen.Error();
    const ScreenTextBox slot = PaneScreenLeftmost(places);
    EXPECT_GT(slot.top, abonent.top) << "the group's slot is not read below the abonent";
    ASSERT_TRUE(screen.Click(slot.X(), slot.Y())) << screen.Error();
    ASSERT_TRUE(screen.Key({"alt+Return"})) << screen.Error();

    // The right side's page: the connection's box, and the group's name
    // below its title, right of the tree (whose row of the slot, selected
    // now, shows the name too).
    std::vector<ScreenTextBox> boxes;
    ASSERT_TRUE(screen.WaitForPlaces("pane-screen-properties", "Connection properties", boxes))
        << "\"Connection properties\" was not read\n" << screen.Error();
    const ScreenTextBox& box = boxes.front();
    EXPECT_GT(box.left, slot.left + slot.width) << "the connection's box is not read right of the tree";
    const auto deadline = std::chrono::steady_clock::now() + guitest::ScreenSession::kWait;
    bool nameRead = false;
    while (!nameRead && std::chrono::steady_clock::now() < deadline)
    {
        ASSERT_TRUE(screen.WaitForPlaces("pane-screen-properties", kPaneScreenGroup, places)) << screen.Error();
        nameRead = std::any_of(places.begin(), places.end(), [&](const ScreenTextBox& name) {
            return name.left > box.left && name.top > box.top;
        });
    }
    EXPECT_TRUE(nameRead) << "the group's name was not read in the connection's box\n" << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
