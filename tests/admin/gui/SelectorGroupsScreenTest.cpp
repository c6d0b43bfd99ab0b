// The Connections tab's Groups and Selector groups pages as a person uses
// them: the built program on a virtual screen, whose settings from an earlier
// run offer the Selector groups page on the left side and keep the groups
// expanded, logged in to the test server. The person clicks the "Groups" tab
// where the screen shows it and reads a group's title with a member's below
// it, then clicks "Selector groups" and reads the group's title on its
// button.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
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

const char kSelectorScreenPassword[] = "Selector-pw-42";
// Plain words a reader of the screen cannot mistake: the groups of the kind
// the Selector groups page lists (the first in the configuration, and first
// by title, is the one the test reads with its members), the other
// connections, the first group's members' abonents and the other abonents.
// The page draws its current group's button inverted, which the reader
// does not read, and then misses the button beside it too: the title read
// there is the third one's.
const char* const kSelectorScreenGroups[] = {"Alder", "Birch", "Cedar"};
const char* const kSelectorScreenGroup = kSelectorScreenGroups[0];
const char* const kSelectorScreenReadButton = kSelectorScreenGroups[2];
const char* const kSelectorScreenOtherGroups[] = {"Bramble", "Cobalt", "Dune", "Ember", "Fjord",
                                                  "Garnet",  "Heron",  "Iris", "Juniper"};
const char kSelectorScreenMember[] = "Willow";
const char kSelectorScreenAbonent[] = "Gateway";
// How far right of its group's title a member's title may start (the tree's
// indentation at scale 2, well inside the left side).
constexpr int kSelectorScreenIndent = 300;

// The configuration with those titles.
void TitleThePlainWords(testserver::gen::Configuration& config)
{
    std::vector<std::string> selectorGroups;
    for (std::size_t i = 0; i < std::size(kSelectorScreenGroups); ++i)
        selectorGroups.push_back(guitest::MakePlainIntercomGroup(config, kSelectorScreenGroups[i], i));
    std::vector<std::string> members;
    if (testserver::gen::Collection* connections = config.Find(testserver::gen::names::kConnections))
    {
        std::size_t other = 0;
        for (nlohmann::json& connection : connections->records)
            if (const std::string id = connection.value("Id", ""); id == selectorGroups.front())
                for (const nlohmann::json& member : connection["Abonents"])
                    members.push_back(member.value("AbonentId", ""));
            else if (std::find(selectorGroups.begin(), selectorGroups.end(), id) == selectorGroups.end())
                connection["Name"] = kSelectorScreenOtherGroups[other++ % std::size(kSelectorScreenOtherGroups)];
    }
    if (testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents))
        for (nlohmann::json& abonent : abonents->records)
            abonent["Title"] = std::find(members.begin(), members.end(), abonent.value("Id", "")) != members.end()
                                   ? kSelectorScreenMember
                                   : kSelectorScreenAbonent;
}

TEST(SelectorGroupsScreenTest, APersonOpensTheGroupsAndTheSelectorGroupsPagesAndReadsTheGroupAndItsMember)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kSelectorScreenPassword, TitleThePlainWords);
    ASSERT_FALSE(login.empty());

    // A profile of the test server, chosen last time, without a saved login;
    // the left side's settings of an earlier run (taken as they are) offer
    // the Selector groups page and keep the groups expanded.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteGeneralSetting("appScale", "2");
    for (const char* key : {"initialized", "showSelectorTab", "expandedAllGroups"})
        program.WriteSetting("Connections_Left_Area", key, "true");

    guitest::ScreenSession screen(program);
    const std::string window = screen.StartAndLogIn("selector-screen-form", "Loopback", login, kSelectorScreenPassword);
    ASSERT_FALSE(window.empty()) << "read:\n" << screen.LastText() << "\n" << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("selector-screen-connections", [](const std::string& text) {
        return !ScreenTextShows(text, "Password") && ScreenTextShows(text, "Selector groups") &&
               ScreenTextShows(text, kSelectorScreenAbonent);
    })) << "read:\n" << screen.LastText() << "\n" << screen.Error();

    // "Groups" stands alone on the left side's tab and the right side's, and
    // in "Selector groups": the leftmost one alone is the left side's tab.
    std::vector<ScreenTextBox> groupsTabs;
    std::vector<ScreenTextBox> selectorTabs;
    ASSERT_TRUE(screen.WaitForPlaces("selector-screen-tabs", "Selector groups", selectorTabs)) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("selector-screen-tabs", "Groups", groupsTabs, 2)) << screen.Error();
    const ScreenTextBox* groupsTab = nullptr;
    for (const ScreenTextBox& place : groupsTabs)
    {
        const bool inSelector = std::any_of(selectorTabs.begin(), selectorTabs.end(), [&](const ScreenTextBox& s) {
            return place.X() >= s.left && place.X() <= s.left + s.width && std::abs(place.Y() - s.Y()) < s.height;
        });
        if (!inSelector && (!groupsTab || place.left < groupsTab->left))
            groupsTab = &place;
    }
    ASSERT_NE(groupsTab, nullptr) << "no \"Groups\" tab apart from \"Selector groups\"\n" << screen.Error();
    ASSERT_TRUE(screen.Click(groupsTab->X(), groupsTab->Y())) << screen.Error();

    // The group's title, and a member's below it in the expanded tree.
    const auto deadline = std::chrono::steady_clock::now() + guitest::ScreenSession::kWait;
    bool memberRead = false;
    std::vector<ScreenTextBox> groups;
    while (!memberRead && std::chrono::steady_clock::now() < deadline)
    {
        std::vector<ScreenTextBox> members;
        ASSERT_TRUE(screen.WaitForPlaces("selector-screen-groups", kSelectorScreenGroup, groups)) << screen.Error();
        ASSERT_TRUE(screen.WaitForPlaces("selector-screen-groups", kSelectorScreenMember, members)) << screen.Error();
        for (const ScreenTextBox& member : members)
            memberRead = memberRead || (member.top > groups.front().top && member.left >= groups.front().left &&
                                        member.left < groups.front().left + kSelectorScreenIndent);
    }
    EXPECT_TRUE(memberRead) << "no member's title read below the group's\n" << screen.Error();

    // The Selector groups page in the Groups page's place (whose tree alone
    // shows the subtype column): a group's title on its button.
    ASSERT_TRUE(screen.Click(selectorTabs.front().X(), selectorTabs.front().Y())) << screen.Error();
    EXPECT_TRUE(screen.WaitForScreen("selector-screen-selector", [](const std::string& text) {
        return ScreenTextShows(text, kSelectorScreenReadButton) && !ScreenTextShows(text, "Subtype");
    })) << "read:\n" << screen.LastText() << "\n" << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
}
} // namespace
