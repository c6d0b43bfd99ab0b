// Every view within reach on the screens the program's users have: the
// built program, started for the first time on a virtual screen of each
// size (at the interface scale that screen is used with) and logged in as
// the test server's administrator. The window opens within the screen; the
// person clicks each main tab by its title as read on the screen, turning
// the mouse wheel over the tab bar when a title lies beyond the bar's end,
// then each entry of the Settings tab by its title, and on the Logging tab
// requests the system log, whose times and lines are read whole (no value
// ends in an ellipsis). One start of the program serves every check of a
// screen size.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "support/LoopbackSetup.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

namespace
{
using guitest::ScreenTextBox;
using guitest::ScreenTextShows;

const char kScreenFitPassword[] = "ScreenFit-pw-42";
constexpr std::chrono::seconds kScreenFitGlance{1};

// The main tabs an administrator is offered (the Operator tab switched on),
// in the order clicked: Connections, the tab shown after the login, once
// another is checked (the checked tab's title, in the highlight colour, the
// reader may miss at scale 1); Settings last, for its entries.
const char* const kScreenFitMainTabs[] = {"Devices",  "Trunks",  "Automation", "Logging",    "Audio processing",
                                          "Operator", "Servers", "Connections", "Settings"};
const char* const kScreenFitSettingsEntries[] = {"General",      "Complex parameters", "Administration",
                                                 "Connection profiles", "Mail servers", "Table columns",
                                                 "Shortcuts",    "Custom attributes"};

struct ScreenFitSize
{
    int width;
    int height;
    int scale;
    // False where the text reader does not read the Settings list's small
    // rows reliably (1920 x 1080 at scale 1): its entries are not clicked
    // there.
    bool readsSettingsList = true;
};

// Whether the text reader read a value cut at its end: an ellipsis, or the
// three dots it may read one as.
bool ScreenFitCutValueRead(const std::string& text)
{
    return text.find("\u2026") != std::string::npos || text.find("...") != std::string::npos;
}

class ScreenFitRun
{
public:
    explicit ScreenFitRun(const ScreenFitSize& size) : m_size(size), m_name("screen-fit-" + std::to_string(size.width) + "x" + std::to_string(size.height)) {}

    void Run()
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        const int port = guitest::EventLogPort(m_server);
        ASSERT_GT(port, 0) << "the test server runs no event-log query service";
        m_login = guitest::LoadConfigurationWithUser(
            m_server,
            {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
            kScreenFitPassword, guitest::EventLogServicesAt({"http://127.0.0.1:" + std::to_string(port)}));
        ASSERT_FALSE(m_login.empty());
        const nlohmann::json seeded = m_server.Control({{"cmd", "event_log_pages"}, {"seed", 46}, {"system", 6}});
        ASSERT_TRUE(seeded.value("ok", false)) << seeded.dump();

        // A first start on this screen: no window place stored, only the
        // scale and the Operator tab switched on.
        ASSERT_TRUE(guitest::ChooseLoopbackProfile(m_program, m_server));
        m_program.WriteGeneralSetting("appScale", std::to_string(m_size.scale));
        m_program.WriteGeneralSetting("initialized", "true");
        m_program.WriteGeneralSetting("showOperatorTab", "true");

        m_screen.SetScreenSize(m_size.width, m_size.height);
        m_screen.SetTextMagnification(m_size.scale == 1 ? 2 : 1);
        const std::string window = m_screen.StartAndLogIn(m_name + "-form", "Loopback", m_login, kScreenFitPassword);
        ASSERT_FALSE(window.empty()) << m_screen.Error();
        // The main area in place of the form (the checked tab's title, in the
        // highlight colour, the reader may miss at scale 1; the others it
        // reads).
        ASSERT_TRUE(m_screen.WaitForScreen(m_name + "-main", [](const std::string& text) {
            return !ScreenTextShows(text, "Password") && ScreenTextShows(text, "Devices") &&
                   ScreenTextShows(text, "Trunks");
        })) << "the main area's tabs were not read after the login:\n"
            << m_screen.LastText() << "\n" << m_screen.Error();
        ASSERT_NO_FATAL_FAILURE(FindTabBar());
        ASSERT_NO_FATAL_FAILURE(ClickEveryMainTab());
        if (m_size.readsSettingsList)
        {
            ASSERT_NO_FATAL_FAILURE(ClickEverySettingsEntry());
        }
        ASSERT_NO_FATAL_FAILURE(ReadTheSystemLog());

        EXPECT_EQ(m_screen.Stop(), 0) << m_program.Errors();
        // No QML warning on the way.
        EXPECT_EQ(m_program.Errors().find(".qml:"), std::string::npos) << m_program.Errors();
    }

private:
    // The band of the screen the main tab bar takes: around the topmost
    // "Devices", the second tab.
    void FindTabBar()
    {
        std::vector<ScreenTextBox> places;
        ASSERT_TRUE(m_screen.WaitForPlaces(m_name + "-bar", "Devices", places)) << m_screen.Error();
        const ScreenTextBox bar = *std::min_element(places.begin(), places.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.top < b.top; });
        m_barTop = std::max(0, bar.top - bar.height);
        m_barHeight = bar.height * 3;
        m_barX = bar.X();
        m_barY = bar.Y();
        // The window opened within the screen: the bar's first tab is on it.
        EXPECT_LT(bar.left + bar.width, m_size.width);
        EXPECT_LT(bar.top, m_size.height / 4);
    }

    // The place of `title` on the tab bar; the wheel turned over the bar,
    // first on towards the bar's end and then back, until it is read.
    bool FindTab(const std::string& title, ScreenTextBox& place)
    {
        std::vector<ScreenTextBox> places;
        for (int turn = 0; turn < 12; ++turn)
        {
            if (m_screen.WaitForPlacesInBand(m_name + "-tab", m_barTop, m_barHeight, title, places, 1,
                                             kScreenFitGlance))
            {
                place = places.front();
                return true;
            }
            if (!m_screen.Wheel(m_barX, m_barY, turn < 6 ? 1 : -1))
                return false;
        }
        return false;
    }

    void ClickEveryMainTab()
    {
        for (const char* title : kScreenFitMainTabs)
        {
            SCOPED_TRACE(title);
            ScreenTextBox place;
            ASSERT_TRUE(FindTab(title, place)) << "the tab was not read on the bar, the wheel turned both ways:\n"
                                               << m_screen.Error();
            ASSERT_TRUE(m_screen.Click(place.X(), place.Y())) << m_screen.Error();
        }
    }

    // The Settings tab is the last one clicked: each entry of its list is
    // clicked by its title, the leftmost place read (a page's own title of
    // the same words stands right of the list).
    void ClickEverySettingsEntry()
    {
        // The list's rows from its first, "General", down: read in that
        // band, small text is read more surely than on the whole screen.
        std::vector<ScreenTextBox> first;
        ASSERT_TRUE(m_screen.WaitForPlaces(m_name + "-settings", "General", first)) << m_screen.Error();
        const ScreenTextBox general = *std::min_element(first.begin(), first.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.left < b.left; });
        const int listTop = std::max(0, general.top - general.height);
        // Eight rows of the text's height with their padding, and room.
        const int listHeight = general.height * 4 * static_cast<int>(std::size(kScreenFitSettingsEntries));
        for (const char* entry : kScreenFitSettingsEntries)
        {
            SCOPED_TRACE(entry);
            std::vector<ScreenTextBox> places;
            ASSERT_TRUE(m_screen.WaitForPlacesInBand(m_name + "-settings-list", listTop, listHeight, entry, places))
                << m_screen.Error();
            const ScreenTextBox place = *std::min_element(places.begin(), places.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.left < b.left; });
            EXPECT_LT(place.left, m_size.width / 3) << "the entry was read only right of the list";
            ASSERT_TRUE(m_screen.Click(place.X(), place.Y())) << m_screen.Error();
        }
    }

    // F6 shows the Logging tab; its System page's Request shows the seeded
    // lines, and while the table has room no value is cut.
    void ReadTheSystemLog()
    {
        ASSERT_TRUE(m_screen.Key({"F6"})) << m_screen.Error();
        std::vector<ScreenTextBox> places;
        ASSERT_TRUE(m_screen.WaitForPlaces(m_name + "-logging", "System", places)) << m_screen.Error();
        const ScreenTextBox system = *std::min_element(places.begin(), places.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.top < b.top; });
        ASSERT_TRUE(m_screen.Click(system.X(), system.Y())) << m_screen.Error();
        ASSERT_TRUE(m_screen.WaitForScreen(m_name + "-system", [](const std::string& text) { return ScreenTextShows(text, "Pull new logs"); }))
            << m_screen.LastText() << "\n" << m_screen.Error();
        ASSERT_TRUE(m_screen.WaitForPlaces(m_name + "-system-request", "Request", places)) << m_screen.Error();
        ASSERT_TRUE(m_screen.Click(places.front().X(), places.front().Y())) << m_screen.Error();
        // The seeded lines carry their year; once read, none is cut.
        ASSERT_TRUE(m_screen.WaitForScreen(m_name + "-system-rows", [](const std::string& text) { return text.find("20") != std::string::npos && text.find(":") != std::string::npos; }))
            << m_screen.LastText() << "\n" << m_screen.Error();
        EXPECT_FALSE(ScreenFitCutValueRead(m_screen.LastText())) << m_screen.LastText();
    }

    ScreenFitSize m_size;
    std::string m_name;
    resttest::LoopbackServer m_server;
    guitest::ProgramCopy m_program;
    guitest::ScreenSession m_screen{m_program};
    std::string m_login;
    int m_barTop = 0;
    int m_barHeight = 0;
    int m_barX = 0;
    int m_barY = 0;
};

TEST(ScreenFitScreenTest, OnALaptopOf1366x768AtScale1EveryTabAndSettingsPageIsReachedAndTheLogIsReadWhole)
{
    ScreenFitRun({1366, 768, 1}).Run();
}

TEST(ScreenFitScreenTest, OnADesktopOf1920x1080AtScale1EveryTabIsReachedAndTheLogIsReadWhole)
{
    ScreenFitRun({1920, 1080, 1, false}).Run();
}

TEST(ScreenFitScreenTest, OnALaptopOf1920x1200AtScale2EveryTabAndSettingsPageIsReachedAndTheLogIsReadWhole)
{
    ScreenFitRun({1920, 1200, 2}).Run();
}

TEST(ScreenFitScreenTest, OnAMonitorOf2560x1440AtScale2EveryTabAndSettingsPageIsReachedAndTheLogIsReadWhole)
{
    ScreenFitRun({2560, 1440, 2}).Run();
}
} // namespace
