// The Operator tab as a person uses it: the built program on a virtual
// screen at the interface scale 2, whose settings offer the Operator tab,
// logged in to the test server. The first matrix layout starts with three
// abonents of one matrix group, and the abonents and groups bear plain words
// for names. The person clicks "Operator" where the screen shows it and
// reads the abonents' titles on the layout's buttons, then clicks the tab's
// "Groups" and reads the groups' names in its list.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <functional>
#include <iterator>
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

const char kOperatorScreenPassword[] = "Operator-pw-42";
// Words a reader of the screen cannot mistake for one another: the titles
// of the abonents on the first layout's buttons (the first three in the
// first group), the title of every other abonent, and the groups' names.
// Only the first group has buttons on the layout; the list opens on it,
// first by name, drawn inverted, which the reader does not read. The reader
// misses many a title among the buttons' frames: two of them must be read.
const char* const kOperatorScreenAbonents[] = {"Harbour", "Meadow", "Lantern", "Orchard",
                                               "Granite", "Willow", "Pebble",  "Summit"};
constexpr std::size_t kOperatorScreenInGroup = 3;
const char kOperatorScreenOtherAbonent[] = "Gateway";
const char* const kOperatorScreenGroups[] = {"Alder", "Birch", "Cedar"};
// The layout's field: two rows of four buttons, one for each of those
// abonents.
constexpr std::size_t kOperatorScreenColumns = 4;
// The sideways wheel turns over the main tab bar, and how long the screen is
// read after each.
constexpr int kOperatorScreenSidewaysTurns = 8;
constexpr std::chrono::seconds kOperatorScreenReadAfterWheel{6};

std::size_t OperatorScreenShown(const std::string& text, const char* const* words, std::size_t count)
{
    return static_cast<std::size_t>(
        std::count_if(words, words + count, [&](const char* word) { return ScreenTextShows(text, word); }));
}
std::size_t OperatorScreenAbonentsShown(const std::string& text)
{
    return OperatorScreenShown(text, kOperatorScreenAbonents, std::size(kOperatorScreenAbonents));
}
// The groups without buttons on the layout.
std::size_t OperatorScreenListedGroupsShown(const std::string& text)
{
    return OperatorScreenShown(text, kOperatorScreenGroups + 1, std::size(kOperatorScreenGroups) - 1);
}

// The configuration with those names: the first eight abonents on the first
// layout's buttons, the first three of them in the first group, no other
// abonent in a group.
void OperatorScreenPlainNames(testserver::gen::Configuration& config)
{
    namespace names = testserver::gen::names;
    testserver::gen::Collection* groups = config.Find(names::kGroups);
    testserver::gen::Collection* layouts = config.Find(names::kLayouts);
    testserver::gen::Collection* abonents = config.Find(names::kAbonents);
    if (!groups || groups->records.size() < std::size(kOperatorScreenGroups) || !layouts ||
        layouts->records.empty() || !abonents || abonents->records.size() < std::size(kOperatorScreenAbonents))
    {
        ADD_FAILURE() << "the generated configuration has too few groups, layouts or abonents";
        return;
    }
    for (std::size_t i = 0; i < std::size(kOperatorScreenGroups); ++i)
        groups->records[i]["Name"] = kOperatorScreenGroups[i];
    const std::string groupId = groups->records.front().value("Id", "");
    nlohmann::json buttons = nlohmann::json::array();
    for (std::size_t i = 0; i < abonents->records.size(); ++i)
    {
        nlohmann::json& abonent = abonents->records[i];
        // The buttons show the titles.
        abonent.erase("Alias");
        abonent.erase("GroupId");
        abonent["Title"] = kOperatorScreenOtherAbonent;
        if (i < kOperatorScreenInGroup)
            abonent["GroupId"] = groupId;
        if (i < std::size(kOperatorScreenAbonents))
        {
            abonent["Title"] = kOperatorScreenAbonents[i];
            buttons.push_back({{"AbonentId", abonent.value("Id", "")}});
        }
    }
    nlohmann::json& layout = layouts->records.front();
    layout["Buttons"] = std::move(buttons);
    layout["BtnFieldColumns"] = kOperatorScreenColumns;
    layout["BtnFieldRows"] = std::size(kOperatorScreenAbonents) / kOperatorScreenColumns;
}

TEST(OperatorScreenTest, APersonOpensTheOperatorTabAndReadsTheLayoutsAbonentsAndThenTheGroups)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kOperatorScreenPassword, OperatorScreenPlainNames);
    ASSERT_FALSE(login.empty());

    // A profile of the test server, chosen last time, without a saved login;
    // the window over the whole screen at the scale 2; the general settings
    // of an earlier run (taken as they are) offer the Operator tab.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteWindowPlace(1600, 1000, "2");
    program.WriteGeneralSetting("initialized", "true");
    program.WriteGeneralSetting("showOperatorTab", "true");

    guitest::ScreenSession screen(program);
    const std::string window =
        screen.StartAndLogInToMainArea("operator-screen", "Loopback", login, kOperatorScreenPassword);
    ASSERT_FALSE(window.empty()) << "the main area's Connections tab was not read after the login:\n"
                                 << screen.LastText() << "\n" << screen.Error();
    ASSERT_EQ(OperatorScreenAbonentsShown(screen.LastText()), 0u)
        << "the layout's abonents are read before the Operator tab is shown:\n" << screen.LastText();

    // "Operator" on the main tab bar, which runs past the window's edge at
    // this scale: while it is not read, the person turns the wheel sideways
    // over the bar, a notch at a time, and then clicks it. The layout's
    // buttons' titles show.
    std::vector<ScreenTextBox> places;
    ASSERT_TRUE(screen.WaitForPlaces("operator-screen-bar", "Logging", places)) << screen.Error();
    const ScreenTextBox bar = places.front();
    places.clear();
    for (int turn = 0; turn <= kOperatorScreenSidewaysTurns && places.empty() && !screen.ProgramEnded(); ++turn)
    {
        if (turn > 0)
        {
            ASSERT_TRUE(screen.WheelSideways(bar.X(), bar.Y(), 1)) << screen.Error();
        }
        (void)screen.WaitForPlaces("operator-screen-bar", "Operator", places, 1, kOperatorScreenReadAfterWheel);
    }
    ASSERT_FALSE(places.empty()) << "\"Operator\" was not read on the main tab bar\n" << screen.Error();
    const ScreenTextBox operatorTab = places.front();
    ASSERT_TRUE(screen.Click(operatorTab.X(), operatorTab.Y())) << screen.Error();
    // The field, below the tab's own tabs and the toolbar, read alone.
    const int fieldTop = operatorTab.top + 8 * operatorTab.height;
    ASSERT_TRUE(screen.WaitForBand("operator-screen-layout", fieldTop, 40 * operatorTab.height,
                                   [](const std::string& text) { return OperatorScreenAbonentsShown(text) >= 2; }))
        << OperatorScreenAbonentsShown(screen.LastText()) << " of the layout's abonents read:\n"
        << screen.LastText() << "\n" << screen.Error();
    const std::string field = screen.LastText();
    ASSERT_EQ(OperatorScreenListedGroupsShown(field), 0u) << "groups without buttons are read on the layout:\n" << field;

    // The tab's own "Groups", in the row below the main tab bar: the list of
    // groups.
    ASSERT_TRUE(screen.WaitForPlacesInBand("operator-screen-tabs", operatorTab.top + operatorTab.height,
                                           4 * operatorTab.height, "Groups", places))
        << "\"Groups\" was not read below the main tab bar\n" << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();
    EXPECT_TRUE(screen.WaitForScreen("operator-screen-groups", [](const std::string& text) {
        return OperatorScreenListedGroupsShown(text) == std::size(kOperatorScreenGroups) - 1 &&
               OperatorScreenAbonentsShown(text) == 0;
    })) << OperatorScreenListedGroupsShown(screen.LastText()) << " groups' names read on the Groups page:\n"
        << screen.LastText() << "\n" << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
