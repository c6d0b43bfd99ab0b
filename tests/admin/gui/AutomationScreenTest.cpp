// The Automation tab as a person uses it: the built program on a virtual
// screen at the interface scale 2, logged in to the test server, whose
// devices bear plain words for titles and whose user has no automation
// device filter. The tab is offered by default to an administrator. The
// person logs in by keys, presses F4 and reads, below the tab's "GPIO" and
// "State machines" pages, the titles of the devices with GPIOs in the GPIO
// table, and none of the devices without any.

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
using guitest::ScreenTextShows;

const char kAutomationScreenPassword[] = "Automation-pw-42";
// Words a reader of the screen cannot mistake for one another: the titles
// of the devices with GPIOs, and of those without.
const char* const kAutomationScreenGpioTitles[] = {"Harbour", "Meadow", "Lantern", "Orchard"};
const char* const kAutomationScreenOtherTitles[] = {"Kingdom", "Thistle"};

std::size_t AutomationScreenShown(const std::string& text, const std::vector<std::string>& words)
{
    return static_cast<std::size_t>(
        std::count_if(words.begin(), words.end(), [&](const std::string& word) { return ScreenTextShows(text, word); }));
}

// Titles the devices with inputs or outputs (theirs into `gpioTitles`) and
// those without (into `otherTitles`), and lifts the user's automation
// device filter, so that the table shows every device with GPIOs.
void AutomationScreenTitles(testserver::gen::Configuration& config, std::vector<std::string>& gpioTitles,
                            std::vector<std::string>& otherTitles)
{
    if (testserver::gen::Collection* filters = config.Find(testserver::gen::names::kUserFilters))
        filters->records["AutomationDevicesFilter"] = nlohmann::json::array();
    const testserver::gen::Collection* states = config.Find(testserver::gen::names::kDeviceStates);
    testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
    if (states == nullptr || devices == nullptr)
        return;
    for (nlohmann::json& device : devices->records)
    {
        const std::string id = device.value("Id", "");
        const auto state = std::find_if(states->records.begin(), states->records.end(),
                                        [&](const nlohmann::json& s) { return s.value("DeviceId", "") == id; });
        const bool withGpio = !device.value("GPO", nlohmann::json::array()).empty() ||
                              (state != states->records.end() && !state->value("GPI", nlohmann::json::array()).empty());
        std::vector<std::string>& titles = withGpio ? gpioTitles : otherTitles;
        const char* const* words = withGpio ? kAutomationScreenGpioTitles : kAutomationScreenOtherTitles;
        const std::size_t count = withGpio ? std::size(kAutomationScreenGpioTitles) : std::size(kAutomationScreenOtherTitles);
        if (titles.size() == count)
            continue; // more devices than words: this one keeps its title
        device["Title"] = words[titles.size()];
        titles.push_back(words[titles.size()]);
    }
}

TEST(AutomationScreenTest, APersonPressesF4AndReadsTheTitlesOfTheDevicesWithGpiosInTheGpioTable)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    std::vector<std::string> gpioTitles;
    std::vector<std::string> otherTitles;
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kAutomationScreenPassword,
        [&](testserver::gen::Configuration& config) { AutomationScreenTitles(config, gpioTitles, otherTitles); });
    ASSERT_FALSE(login.empty());
    ASSERT_GE(gpioTitles.size(), 2u) << "the generated configuration holds fewer than two devices with GPIOs";

    // A profile of the test server, chosen last time, without a saved login;
    // the window over the whole screen at the scale 2.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteWindowPlace(1600, 1000, "2");

    guitest::ScreenSession screen(program);
    const std::string window =
        screen.StartAndLogInToMainArea("automation-screen", "Loopback", login, kAutomationScreenPassword);
    ASSERT_FALSE(window.empty()) << "the main area's Connections tab was not read after the login:\n"
                                 << screen.LastText() << "\n" << screen.Error();

    // F4: the Automation tab, its GPIO table with the devices' titles.
    ASSERT_TRUE(screen.Key({"F4"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("automation-screen-gpio", [&](const std::string& text) {
        return ScreenTextShows(text, "State machines") && AutomationScreenShown(text, gpioTitles) >= 2;
    })) << AutomationScreenShown(screen.LastText(), gpioTitles) << " titles of devices with GPIOs read:\n"
        << screen.LastText() << "\n" << screen.Error();
    EXPECT_EQ(AutomationScreenShown(screen.LastText(), otherTitles), 0u)
        << "a device without GPIOs is read in the table:\n" << screen.LastText();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
