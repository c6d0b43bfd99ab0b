// The Trunks and Audio processing tabs as a person uses them: the built
// program on a virtual screen at the interface scale 2, logged in to the
// test server, whose trunks and abonents bear plain words for names. The
// person presses F3 and reads the trunks' ids beside the trunk panel, then
// clicks "Audio processing" and reads the echo canceller's table and the
// title of an abonent its rows name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <set>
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

const char kTrunksScreenPassword[] = "Trunks-pw-42";
// Words a reader of the screen cannot mistake for one another: the trunks'
// ids, and the titles of the abonents the echo canceller's rows name.
const char* const kTrunksScreenIds[] = {"Harbour", "Meadow", "Lantern", "Orchard"};
const char* const kTrunksScreenAbonents[] = {"Granite", "Willow", "Pebble", "Summit", "Kingdom", "Thistle"};

std::size_t TrunksScreenShown(const std::string& text, const std::vector<std::string>& words)
{
    return static_cast<std::size_t>(
        std::count_if(words.begin(), words.end(), [&](const std::string& word) { return ScreenTextShows(text, word); }));
}

// The words the echo canceller's rows show.
std::vector<std::string> g_trunksScreenRowTitles;

void TrunksScreenPlainNames(testserver::gen::Configuration& config)
{
    if (testserver::gen::Collection* trunks = config.Find(testserver::gen::names::kTrunks))
        for (std::size_t i = 0; i < trunks->records.size() && i < std::size(kTrunksScreenIds); ++i)
            trunks->records[i]["Config"]["UniqueId"] = kTrunksScreenIds[i];
    std::set<std::string> named;
    if (const testserver::gen::Collection* echo = config.Find(testserver::gen::names::kEchoCancellerConfig))
        for (const nlohmann::json& item : echo->records.value("EchoCancellerItems", nlohmann::json::array()))
            named.insert(item.value("AbonentId", ""));
    std::size_t next = 0;
    g_trunksScreenRowTitles.clear();
    if (testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents))
        for (nlohmann::json& abonent : abonents->records)
        {
            if (named.count(abonent.value("Id", "")) == 0)
                continue;
            const char* title = kTrunksScreenAbonents[next++ % std::size(kTrunksScreenAbonents)];
            abonent["Title"] = title;
            g_trunksScreenRowTitles.push_back(title);
        }
}

TEST(TrunksScreenTest, APersonReadsTheTrunksOnF3AndTheEchoCancellersRowsOnTheAudioProcessingTab)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kTrunksScreenPassword, TrunksScreenPlainNames);
    ASSERT_FALSE(login.empty());
    ASSERT_FALSE(g_trunksScreenRowTitles.empty()) << "the echo canceller names no abonent";
    const std::vector<std::string> ids(std::begin(kTrunksScreenIds), std::end(kTrunksScreenIds));

    // A profile of the test server, chosen last time, without a saved login;
    // the window over the whole screen at the scale 2.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteWindowPlace(1600, 1000, "2");

    guitest::ScreenSession screen(program);
    const std::string window = screen.StartAndLogInToMainArea("trunks-screen", "Loopback", login, kTrunksScreenPassword);
    ASSERT_FALSE(window.empty()) << "the main area's Connections tab was not read after the login:\n"
                                 << screen.LastText() << "\n" << screen.Error();

    // F3: the Trunks tab, its table with the trunks' ids beside the panel
    // (the selected row's inverted text aside).
    ASSERT_TRUE(screen.Key({"F3"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("trunks-screen-trunks", [&](const std::string& text) {
        return ScreenTextShows(text, "Trunk properties") && TrunksScreenShown(text, ids) >= 2;
    })) << TrunksScreenShown(screen.LastText(), ids) << " trunk ids and the panel's title read:\n"
        << screen.LastText() << "\n" << screen.Error();
    ASSERT_FALSE(ScreenTextShows(screen.LastText(), "Useful sig. Abonent")) << screen.LastText();

    // "Audio processing" on the main tab bar, which scrolls at this size:
    // the wheel over the bar's "Trunks".
    std::vector<ScreenTextBox> places;
    ASSERT_TRUE(screen.WaitForPlaces("trunks-screen-bar-start", "Trunks", places)) << screen.Error();
    const ScreenTextBox bar = places.front();
    ASSERT_TRUE(screen.WaitForTabOnScrollingBar("trunks-screen-bar", "Audio processing", bar.X(), bar.Y(), places))
        << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();
    // The page's column titles and a row's abonent (the reader does not read
    // the page's own tab, drawn in its highlighted frame).
    ASSERT_TRUE(screen.WaitForScreen("trunks-screen-audio", [](const std::string& text) {
        return ScreenTextShows(text, "Useful sig. Abonent") && ScreenTextShows(text, "Reference sig") &&
               TrunksScreenShown(text, g_trunksScreenRowTitles) >= 1;
    })) << "the echo canceller's page and an abonent of its rows were not read:\n"
        << screen.LastText() << "\n" << screen.Error();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
