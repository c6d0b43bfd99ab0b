// Every view within reach on the screens the program's users have: the
// built program, started for the first time on a virtual screen of each
// size (at the interface scale that screen is used with) and logged in as
// the test server's administrator. The window opens within the screen; the
// person clicks each main tab by its title as read on the screen, turning
// the mouse wheel over the tab bar when a title lies beyond the bar's end,
// then each entry of the Settings tab by its title, reading each page as it
// comes; on the Logging tab requests the system log, whose times and lines
// are read whole (no value ends in an ellipsis); and on the Devices tab
// chooses a VX-604, whose Metrics page shows the server's figures whole,
// and then its I/O Layout page. One start of the program serves every check
// of a screen size; the pictures of every page stay beside the test program
// ("screen-fit-<size>-tab-<title>.png", "...-settings-<entry>.png") for a
// person to look at.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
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

const char kScreenFitPassword[] = "ScreenFit-pw-42";
constexpr std::chrono::seconds kScreenFitGlance{1};

// A tab or a settings entry, and words its page shows that the page clicked
// before it does not: once they are read, the page has come (the picture of
// it is the one kept for a person to look at).
struct ScreenFitPage
{
    const char* title;
    const char* shows;
};

// The main tabs an administrator is offered (the Operator tab switched on),
// in the order clicked: Connections, the tab shown after the login, once
// another is checked (the checked tab's title, in the highlight colour, the
// reader may miss at scale 1); Settings last, for its entries.
const ScreenFitPage kScreenFitMainTabs[] = {
    {"Devices", "Replace"},         {"Trunks", "Trunk properties"},        {"Automation", "State machines"},
    {"Logging", "Request"},         {"Audio processing", "Reference sig"}, {"Operator", "Groups"},
    {"Servers", "Operation state"}, {"Connections", "Abonents"},           {"Settings", "Restore defaults"}};
const ScreenFitPage kScreenFitSettingsEntries[] = {
    {"General", "Restore defaults"},      {"Complex parameters", "Test signal settings"},
    {"Administration", "Block reason"},   {"Connection profiles", "Edit connection"},
    {"Mail servers", "Edit mail server"}, {"Table columns", "Select all"},
    {"Shortcuts", "Open devices tab"},    {"Custom attributes", "Edit attribute"}};

// The VX-604 whose Metrics and I/O Layout pages are shown, by a title the
// reader cannot mistake that is not first in the table (the tab chooses its
// first row itself, and a chosen row's title, in the highlight colours, the
// reader may miss); its abonents mono input and output each, so that its
// layout holds.
const char kScreenFitDevice[] = "Windmill";
bool g_screenFitHasVx604 = false;
void ScreenFitPlainDevice(testserver::gen::Configuration& config)
{
    std::string vx604;
    if (testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices))
        for (nlohmann::json& device : devices->records)
            if (device.value("Type", "") == "VX604")
            {
                vx604 = device.value("Id", "");
                device["Title"] = kScreenFitDevice;
                break;
            }
    g_screenFitHasVx604 = !vx604.empty();
    if (testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents))
        for (nlohmann::json& abonent : abonents->records)
            if (abonent.value("DeviceId", "") == vx604)
                abonent["AudioIoMode"] = "MonoIo";
}

struct ScreenFitSize
{
    int width;
    int height;
    int scale;
};

// Whether the text reader read a value cut at its end: an ellipsis, or the
// three dots it may read one as.
bool ScreenFitCutValueRead(const std::string& text)
{
    return text.find("\u2026") != std::string::npos || text.find("...") != std::string::npos;
}

// Whether it read a figure cut at its end: a digit right before the
// ellipsis or the dots.
bool ScreenFitCutFigureRead(const std::string& text)
{
    for (const std::string_view cut : {std::string_view("\u2026"), std::string_view("...")})
        for (std::size_t at = text.find(cut); at != std::string::npos; at = text.find(cut, at + cut.size()))
            if (at > 0 && std::isdigit(static_cast<unsigned char>(text[at - 1])))
                return true;
    return false;
}

// A title as part of a picture's file name: its words run together.
std::string ScreenFitPictureName(std::string title)
{
    title.erase(std::remove(title.begin(), title.end(), ' '), title.end());
    return title;
}

class ScreenFitRun
{
public:
    explicit ScreenFitRun(const ScreenFitSize& size)
        : m_size(size), m_name("screen-fit-" + std::to_string(size.width) + "x" + std::to_string(size.height))
    {
    }

    void Run()
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        const int port = guitest::EventLogPort(m_server);
        ASSERT_GT(port, 0) << "the test server runs no event-log query service";
        m_login = guitest::LoadConfigurationWithUser(
            m_server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
            kScreenFitPassword,
            [logs = guitest::EventLogServicesAt({"http://127.0.0.1:" + std::to_string(port)})](
                testserver::gen::Configuration& config)
            {
                logs(config);
                ScreenFitPlainDevice(config);
            });
        ASSERT_FALSE(m_login.empty());
        ASSERT_TRUE(g_screenFitHasVx604) << "the small configuration holds no VX-604 device";
        const nlohmann::json seeded = m_server.Control({{"cmd", "event_log_pages"}, {"seed", 46}, {"system", 6}});
        ASSERT_TRUE(seeded.value("ok", false)) << seeded.dump();

        // A first start on this screen: no window place stored, only the
        // scale and the Operator tab switched on.
        ASSERT_TRUE(guitest::ChooseLoopbackProfile(m_program, m_server));
        m_program.WriteGeneralSetting("appScale", std::to_string(m_size.scale));
        m_program.WriteGeneralSetting("initialized", "true");
        m_program.WriteGeneralSetting("showOperatorTab", "true");

        m_screen.SetScreenSize(m_size.width, m_size.height);
        m_screen.SetTextMagnification(ScreenMagnification());
        const std::string window = m_screen.StartAndLogIn(m_name + "-form", "Loopback", m_login, kScreenFitPassword);
        ASSERT_FALSE(window.empty()) << m_screen.Error();
        // The main area in place of the form (the checked tab's title, in the
        // highlight colour, the reader may miss at scale 1; the others it
        // reads).
        ASSERT_TRUE(m_screen.WaitForScreen(m_name + "-main",
                                           [](const std::string& text) {
                                               return !ScreenTextShows(text, "Password") &&
                                                      ScreenTextShows(text, "Devices") &&
                                                      ScreenTextShows(text, "Trunks");
                                           }))
            << "the main area's tabs were not read after the login:\n"
            << m_screen.LastText() << "\n"
            << m_screen.Error();
        ASSERT_NO_FATAL_FAILURE(FindTabBar());
        ASSERT_NO_FATAL_FAILURE(ClickEveryMainTab());
        ASSERT_NO_FATAL_FAILURE(ClickEverySettingsEntry());
        ASSERT_NO_FATAL_FAILURE(ReadTheSystemLog());
        ASSERT_NO_FATAL_FAILURE(ReadTheDeviceMetrics());

        EXPECT_EQ(m_screen.Stop(), 0) << m_program.Errors();
        // No QML warning on the way.
        EXPECT_EQ(m_program.Errors().find(".qml:"), std::string::npos) << m_program.Errors();
    }

private:
    // How many times a picture of the whole screen is enlarged before it is
    // read: the reader misses much of the text of scale 1 as it stands.
    int ScreenMagnification() const { return m_size.scale == 1 ? 2 : 1; }

    // The band of the screen the main tab bar takes: around the topmost
    // "Devices", the second tab.
    void FindTabBar()
    {
        std::vector<ScreenTextBox> places;
        ASSERT_TRUE(m_screen.WaitForPlaces(m_name + "-bar", "Devices", places)) << m_screen.Error();
        const ScreenTextBox bar = *std::min_element(
            places.begin(), places.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.top < b.top; });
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
        for (const ScreenFitPage& tab : kScreenFitMainTabs)
        {
            SCOPED_TRACE(tab.title);
            ScreenTextBox place;
            ASSERT_TRUE(FindTab(tab.title, place)) << "the tab was not read on the bar, the wheel turned both ways:\n"
                                                   << m_screen.Error();
            ASSERT_TRUE(m_screen.Click(place.X(), place.Y())) << m_screen.Error();
            ASSERT_NO_FATAL_FAILURE(WaitForPage("-tab-", tab));
        }
    }

    // The page of `page`, clicked, read on the screen (into
    // "<m_name><kind><title without blanks>.png").
    void WaitForPage(const std::string& kind, const ScreenFitPage& page)
    {
        const std::string shows = page.shows;
        ASSERT_TRUE(m_screen.WaitForScreen(m_name + kind + ScreenFitPictureName(page.title),
                                           [&](const std::string& text) { return ScreenTextShows(text, shows); }))
            << "the page's \"" << shows << "\" was not read:\n"
            << m_screen.LastText() << "\n"
            << m_screen.Error();
    }

    // The Settings tab is the last one clicked: each entry of its list is
    // clicked by its title as read in the list (a page's own title of the
    // same words, or an entry's title on the General page, stands right of
    // it).
    void ClickEverySettingsEntry()
    {
        std::vector<ScreenTextBox> first;
        ASSERT_TRUE(m_screen.WaitForPlaces(m_name + "-settings", "General", first)) << m_screen.Error();
        const ScreenTextBox general = *std::min_element(
            first.begin(), first.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.left < b.left; });
        // The list's rows from its first, "General", down: eight rows of the
        // text's height with their padding, and room.
        const int listTop = std::max(0, general.top - general.height);
        const int listHeight = general.height * 4 * static_cast<int>(std::size(kScreenFitSettingsEntries));
        for (const ScreenFitPage& page : kScreenFitSettingsEntries)
        {
            const char* const entry = page.title;
            SCOPED_TRACE(entry);
            // At scale 1 the rows' small text is read whole only enlarged
            // three times (twice, a title splits in two), which is too slow
            // for the whole screen but not for the list's band.
            m_screen.SetTextMagnification(m_size.scale == 1 ? 3 : 1);
            ScreenTextBox place;
            // A read may miss the row while it finds the same words on the
            // page beside the list: read again until the row is found.
            const bool found = testsupport::WaitFor(
                [&]
                {
                    std::vector<ScreenTextBox> places;
                    if (!m_screen.WaitForPlacesInBand(m_name + "-settings-list", listTop, listHeight, entry, places, 1,
                                                      kScreenFitGlance))
                        return false;
                    const auto inList = std::find_if(places.begin(), places.end(),
                                                     [&](const ScreenTextBox& p) { return p.left < m_size.width / 3; });
                    if (inList == places.end())
                        return false;
                    place = *inList;
                    return true;
                },
                guitest::ScreenSession::kWait);
            ASSERT_TRUE(found) << "the entry was not read in the list:\n" << m_screen.Error();
            ASSERT_TRUE(m_screen.Click(place.X(), place.Y())) << m_screen.Error();
            m_screen.SetTextMagnification(ScreenMagnification());
            ASSERT_NO_FATAL_FAILURE(WaitForPage("-settings-", page));
        }
    }

    // F6 shows the Logging tab; its System page's Request shows the seeded
    // lines, and while the table has room no value is cut.
    void ReadTheSystemLog()
    {
        ASSERT_TRUE(m_screen.Key({"F6"})) << m_screen.Error();
        std::vector<ScreenTextBox> places;
        ASSERT_TRUE(m_screen.WaitForPlaces(m_name + "-logging", "System", places)) << m_screen.Error();
        const ScreenTextBox system = *std::min_element(
            places.begin(), places.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.top < b.top; });
        ASSERT_TRUE(m_screen.Click(system.X(), system.Y())) << m_screen.Error();
        ASSERT_TRUE(m_screen.WaitForScreen(m_name + "-system", [](const std::string& text)
                                           { return ScreenTextShows(text, "Pull new logs"); }))
            << m_screen.LastText() << "\n"
            << m_screen.Error();
        ASSERT_TRUE(m_screen.WaitForPlaces(m_name + "-system-request", "Request", places)) << m_screen.Error();
        ASSERT_TRUE(m_screen.Click(places.front().X(), places.front().Y())) << m_screen.Error();
        // The seeded lines carry their year; once read, none is cut.
        ASSERT_TRUE(m_screen.WaitForScreen(
            m_name + "-system-rows", [](const std::string& text)
            { return text.find("20") != std::string::npos && text.find(":") != std::string::npos; }))
            << m_screen.LastText() << "\n"
            << m_screen.Error();
        EXPECT_FALSE(ScreenFitCutValueRead(m_screen.LastText())) << m_screen.LastText();
    }

    // F2 shows the Devices tab; the VX-604 chosen by its title, its Metrics
    // page shows the server's figures for it, none of them cut while the
    // tables have room; then its I/O Layout page, for a person to look at.
    void ReadTheDeviceMetrics()
    {
        ASSERT_TRUE(m_screen.Key({"F2"})) << m_screen.Error();
        std::vector<ScreenTextBox> places;
        ASSERT_TRUE(m_screen.WaitForPlaces(m_name + "-devices", kScreenFitDevice, places)) << m_screen.Error();
        ASSERT_TRUE(m_screen.Click(places.front().X(), places.front().Y())) << m_screen.Error();
        ASSERT_TRUE(m_screen.WaitForPlaces(m_name + "-device-pages", "Metrics", places)) << m_screen.Error();
        const ScreenTextBox metrics = places.front();
        ASSERT_TRUE(m_screen.Click(metrics.X(), metrics.Y())) << m_screen.Error();
        // The page from its first table's label (at its left edge) to the
        // screen's right and bottom edges: the devices table beside it is
        // not read with it.
        ASSERT_TRUE(m_screen.WaitForPlaces(m_name + "-metrics", "Statistics for the period", places))
            << m_screen.Error();
        const ScreenTextBox label = places.front();
        const int left = std::max(0, label.left - label.height);
        const int top = metrics.top + metrics.height;
        // The first table's first and last rows: the server's answer has
        // come (the tables below may lie below the page's fold). A long
        // name gives way to the figures in a table too narrow for both, so
        // only the first name's start is sure to be read.
        ASSERT_TRUE(m_screen.WaitForArea(m_name + "-tab-Devices-Metrics", left, top, m_size.width - left,
                                         m_size.height - top,
                                         [](const std::string& text) {
                                             return ScreenTextShows(text, "Total receiver") &&
                                                    ScreenTextShows(text, "Waiting time in sender");
                                         }))
            << m_screen.LastText() << "\n"
            << m_screen.Error();
        EXPECT_FALSE(ScreenFitCutFigureRead(m_screen.LastText())) << m_screen.LastText();
        // A figure pushed past the table's edge is not cut by an ellipsis
        // but not read either: the last column's heading is read, so every
        // column lies within the table (the names give way, not the figures).
        EXPECT_TRUE(ScreenTextShows(m_screen.LastText(), "Steps"))
            << "the statistics table's last column lies beyond its edge:\n"
            << m_screen.LastText();

        ASSERT_TRUE(m_screen.WaitForPlaces(m_name + "-device-pages", "I/O Layout", places)) << m_screen.Error();
        ASSERT_TRUE(m_screen.Click(places.front().X(), places.front().Y())) << m_screen.Error();
        ASSERT_TRUE(m_screen.WaitForScreen(m_name + "-tab-Devices-IoLayout", [](const std::string& text)
                                           { return ScreenTextShows(text, "Mono In/Out"); }))
            << m_screen.LastText() << "\n"
            << m_screen.Error();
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

TEST(ScreenFitScreenTest, OnADesktopOf1920x1080AtScale1EveryTabAndSettingsPageIsReachedAndTheLogIsReadWhole)
{
    ScreenFitRun({1920, 1080, 1}).Run();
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
