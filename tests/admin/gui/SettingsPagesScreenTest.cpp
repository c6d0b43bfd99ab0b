// The Mail servers and Custom attributes pages as a person uses them: the
// built program on a virtual screen, logged in to the test server as its
// administrator, whose mail servers and custom attributes bear plain words
// for names. The person presses F5, which shows the Settings tab on the
// entry chosen in an earlier run, clicks the "Mail servers" entry and reads
// the servers' names in the page's list, then clicks the "Custom
// attributes" entry and reads the attributes' titles in that page's list.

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

const char kSettingsPagesScreenPassword[] = "Settings-pw-42";
// Plain words a reader of the screen cannot mistake, for the mail servers
// and for the attributes. Each list's current row (its first: the servers
// are sorted by name, the attributes by id) is drawn inverted, which the
// reader may not read; two of the names must be read.
const char* const kSettingsPagesScreenMailNames[] = {"Harbour", "Meadow", "Lantern", "Orchard"};
const char* const kSettingsPagesScreenAttributeTitles[] = {"Warehouse", "Kingdom", "Summit", "Pebble"};

// How many of `words` the text shows.
template <std::size_t N>
std::size_t SettingsPagesScreenShown(const std::string& text, const char* const (&words)[N])
{
    return static_cast<std::size_t>(std::count_if(std::begin(words), std::end(words),
                                                  [&](const char* word) { return ScreenTextShows(text, word); }));
}

// The configuration's mail servers and custom attributes get those names.
void SettingsPagesScreenPlainNames(testserver::gen::Configuration& config)
{
    testserver::gen::Collection* servers = config.Find(testserver::gen::names::kMailServers);
    testserver::gen::Collection* attributes = config.Find(testserver::gen::names::kCustomAttributes);
    if (servers == nullptr || attributes == nullptr)
    {
        ADD_FAILURE() << "the generated configuration has no mail server or custom attribute list";
        return;
    }
    for (std::size_t i = 0; i < servers->records.size(); ++i)
        servers->records[i]["UserAssignedName"] =
            kSettingsPagesScreenMailNames[i % std::size(kSettingsPagesScreenMailNames)];
    for (std::size_t i = 0; i < attributes->records.size(); ++i)
    {
        const char* title = kSettingsPagesScreenAttributeTitles[i % std::size(kSettingsPagesScreenAttributeTitles)];
        attributes->records[i]["Titles"] = {{"en", title}, {"ru", title}};
    }
}

// The leftmost of the places of `phrase` read on the screen: the entry in
// the Settings tab's list, left of any page title of the same words.
bool SettingsPagesScreenEntry(guitest::ScreenSession& screen, const std::string& name, const std::string& phrase,
                              ScreenTextBox& entry)
{
    std::vector<ScreenTextBox> places;
    if (!screen.WaitForPlaces(name, phrase, places))
        return false;
    entry = *std::min_element(places.begin(), places.end(),
                              [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.left < b.left; });
    return true;
}

TEST(SettingsPagesScreenTest, APersonOpensTheMailServersAndTheCustomAttributesPagesAndReadsTheirNames)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
    options.mailServers = std::size(kSettingsPagesScreenMailNames);
    options.customAttributes = std::size(kSettingsPagesScreenAttributeTitles);
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kSettingsPagesScreenPassword, SettingsPagesScreenPlainNames, options);
    ASSERT_FALSE(login.empty());

    // A profile of the test server, chosen last time, without a saved login;
    // the window of an earlier run over the whole screen, and its Settings
    // tab on the Connection profiles entry, so that only the clicks show the
    // two pages.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteWindowPlace(1600, 1000, "2");
    program.WriteSetting("SettingsTabArea", "currentAllEntriesIndex", "3");

    guitest::ScreenSession screen(program);
    const std::string window = screen.StartAndLogInToMainArea("settings-pages-screen", "Loopback", login, kSettingsPagesScreenPassword);
    ASSERT_FALSE(window.empty()) << "the main area's Connections tab was not read after the login:\n"
                                 << screen.LastText() << "\n" << screen.Error();

    ASSERT_TRUE(screen.Key({"F5"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("settings-pages-screen-settings", [](const std::string& text) {
        return ScreenTextShows(text, "Mail servers") && ScreenTextShows(text, "Custom attributes") &&
               ScreenTextShows(text, "Edit connection");
    })) << "the Settings tab's entries and the connection profiles page were not read:\n"
        << screen.LastText() << "\n" << screen.Error();
    ASSERT_EQ(SettingsPagesScreenShown(screen.LastText(), kSettingsPagesScreenMailNames), 0u)
        << "mail servers' names are read before the Mail servers page is opened:\n" << screen.LastText();

    ScreenTextBox mailEntry;
    ASSERT_TRUE(SettingsPagesScreenEntry(screen, "settings-pages-screen-entries", "Mail servers", mailEntry))
        << screen.Error();
    ASSERT_TRUE(screen.Click(mailEntry.X(), mailEntry.Y())) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("settings-pages-screen-mail", [](const std::string& text) {
        // The form's first label stands whole left of the window's edge.
        return ScreenTextShows(text, "User assigned") &&
               SettingsPagesScreenShown(text, kSettingsPagesScreenMailNames) >= 2;
    })) << SettingsPagesScreenShown(screen.LastText(), kSettingsPagesScreenMailNames) << " of "
        << std::size(kSettingsPagesScreenMailNames) << " mail servers' names read on the Mail servers page:\n"
        << screen.LastText() << "\n" << screen.Error();
    ASSERT_EQ(SettingsPagesScreenShown(screen.LastText(), kSettingsPagesScreenAttributeTitles), 0u)
        << "attributes' titles are read before the Custom attributes page is opened:\n" << screen.LastText();

    ScreenTextBox attributesEntry;
    ASSERT_TRUE(
        SettingsPagesScreenEntry(screen, "settings-pages-screen-entries-2", "Custom attributes", attributesEntry))
        << screen.Error();
    ASSERT_LT(attributesEntry.left, mailEntry.left + mailEntry.width)
        << "the \"Custom attributes\" entry was not read in the entry list";
    ASSERT_TRUE(screen.Click(attributesEntry.X(), attributesEntry.Y())) << screen.Error();
    EXPECT_TRUE(screen.WaitForScreen("settings-pages-screen-attributes", [](const std::string& text) {
        return ScreenTextShows(text, "Edit attribute") &&
               SettingsPagesScreenShown(text, kSettingsPagesScreenAttributeTitles) >= 2 &&
               SettingsPagesScreenShown(text, kSettingsPagesScreenMailNames) == 0;
    })) << SettingsPagesScreenShown(screen.LastText(), kSettingsPagesScreenAttributeTitles) << " of "
        << std::size(kSettingsPagesScreenAttributeTitles) << " attributes' titles read on the Custom attributes page:\n"
        << screen.LastText() << "\n" << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
