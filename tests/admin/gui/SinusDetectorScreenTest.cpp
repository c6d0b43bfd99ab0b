// The Devices tab's Sinus detector page as a person uses it: the built
// program on a virtual screen, logged in as an administrator to the test
// server, whose servers run the devices diagnostic mode and serve a few
// sine detector states. The person presses F2, clicks "Sinus detector" in
// the side pane's tab bar and reads the page's common configuration,
// "Detector/generator freq", and below it, in the detector table, the ids
// of two of the served detectors' abonents.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gen_model/Configuration.h"
#include "support/LoopbackSetup.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

namespace
{
using guitest::ScreenTextBox;
using guitest::ScreenTextShows;

const char kSinusScreenPassword[] = "Sinus-pw-42";
// The detectors served: few enough that the table shows them all at the
// large scale.
constexpr std::size_t kSinusScreenDetectors = 6;
// The abonents of two detectors, away from the first row, take plain words
// for ids: the generated ids differ in a digit or two, which the reader's
// forgiveness cannot tell apart.
struct SinusScreenRename
{
    std::size_t detector;
    const char* id;
};
constexpr SinusScreenRename kSinusScreenRenames[] = {{2, "Kestrel"}, {4, "Saffron"}};

// Every text of `node` equal to `from`, as a value or as a key, becomes
// `to`: the abonent's id stays consistent in every record that names it.
void SinusScreenRenameIn(nlohmann::json& node, const std::string& from, const std::string& to)
{
    if (node.is_string())
    {
        if (node.get_ref<const std::string&>() == from)
            node = to;
        return;
    }
    if (node.is_array())
    {
        for (nlohmann::json& item : node)
            SinusScreenRenameIn(item, from, to);
        return;
    }
    if (!node.is_object())
        return;
    if (node.contains(from))
    {
        nlohmann::json moved = std::move(node[from]);
        node.erase(from);
        node[to] = std::move(moved);
    }
    for (auto& [key, value] : node.items())
        SinusScreenRenameIn(value, from, to);
}

// Both servers in the devices diagnostic mode; the first detectors served,
// two of them renamed as above. False when the configuration serves too
// few detectors.
bool SinusScreenConfiguration(testserver::gen::Configuration& config)
{
    for (const std::string_view name : {testserver::gen::names::kServerConfigA, testserver::gen::names::kServerConfigB})
        if (testserver::gen::Collection* server = config.Find(name))
            server->records["DevicesDiagnosticMode"] = true;
    testserver::gen::Collection* states = config.Find(testserver::gen::names::kSinusStates);
    if (states == nullptr || states->records.size() < kSinusScreenDetectors)
        return false;
    states->records.erase(states->records.begin() + static_cast<std::ptrdiff_t>(kSinusScreenDetectors),
                          states->records.end());
    for (const SinusScreenRename& rename : kSinusScreenRenames)
    {
        const std::string from = states->records[rename.detector].value("AbonentId", "");
        if (from.empty())
            return false;
        for (testserver::gen::Collection& collection : config.collections)
            SinusScreenRenameIn(collection.records, from, rename.id);
    }
    return true;
}

TEST(SinusDetectorScreenTest, APersonOpensTheSinusDetectorPageAndReadsTheFrequencyFieldAndTwoDetectorsAbonentIds)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    bool served = false;
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kSinusScreenPassword,
        [&served](testserver::gen::Configuration& config) { served = SinusScreenConfiguration(config); });
    ASSERT_FALSE(login.empty());
    ASSERT_TRUE(served) << "the configuration serves fewer than " << kSinusScreenDetectors << " sine detectors";

    // A profile of the test server, chosen last time, without a saved login;
    // the window over the whole screen at the scale 2, the side pane given
    // most of its width, as the person left it.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    // Wide enough at scale 2 that the side's bar shows its last tab.
    program.WriteWindowPlace(3000, 1000, "2");
    program.WriteSetting("Devices", "leftPanelRatio", "0.3");
    program.WriteSetting("Devices", "rightPanelRatio", "0.7");

    guitest::ScreenSession screen(program);
    screen.SetScreenSize(3000, 1000);
    const std::string window = screen.StartAndLogInToMainArea("sinus-screen", "Loopback", login, kSinusScreenPassword);
    ASSERT_FALSE(window.empty()) << "the main area's Connections tab was not read after the login:\n"
                                 << screen.LastText() << "\n"
                                 << screen.Error();

    // F2: the Devices tab, whose side pane offers the Sinus detector page in
    // diagnostic mode.
    ASSERT_TRUE(screen.Key({"F2"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("sinus-screen-tabs",
                                     [](const std::string& text) { return ScreenTextShows(text, "Sinus detector"); }))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();
    // The detectors' abonents are not read before the page shows them.
    for (const SinusScreenRename& rename : kSinusScreenRenames)
        ASSERT_FALSE(ScreenTextShows(screen.LastText(), rename.id)) << screen.LastText();
    std::vector<ScreenTextBox> places;
    ASSERT_TRUE(screen.WaitForPlaces("sinus-screen-tabs", "Sinus detector", places)) << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();

    // The page: the common configuration over the detector table, which
    // lists the renamed abonents by their ids.
    std::vector<ScreenTextBox> frequency;
    ASSERT_TRUE(screen.WaitForPlaces("sinus-screen-page", "Detector/generator freq", frequency))
        << "read:\n"
        << screen.LastText() << "\n"
        << screen.Error();
    const ScreenTextBox label = frequency.front();
    for (const SinusScreenRename& rename : kSinusScreenRenames)
    {
        ASSERT_TRUE(screen.WaitForPlaces("sinus-screen-page", rename.id, places))
            << "the detector of \"" << rename.id << "\" was not read:\n"
            << screen.LastText() << "\n"
            << screen.Error();
        EXPECT_TRUE(std::any_of(places.begin(), places.end(),
                                [&label](const ScreenTextBox& place) { return place.top > label.top + label.height; }))
            << "\"" << rename.id << "\" was not read below the common configuration";
    }

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
