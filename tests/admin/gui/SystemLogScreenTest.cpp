// The System page of the Logging tab as a person uses it: the built program
// on a virtual screen, logged in as an administrator to the test server,
// whose configuration names the server's own event-log query service. The
// person presses F6, clicks the System tab and Request where the screen
// shows them, and reads the two panels' titles, server A's panel on the
// left of server B's, and in each panel a line that only its own server
// logged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "gen_model/LogPages.h"
#include "support/LoggingScreenRun.h"

namespace
{
using guitest::ScreenTextBox;
using guitest::ScreenTextShows;

const char kSystemLogScreenPassword[] = "SystemLog-pw-42";
// The stand-in's seeded system log: few enough lines for both panels to
// show them whole, of both servers.
constexpr std::uint64_t kSystemLogSeed = 46;
constexpr std::size_t kSystemLogRows = 6;

// A message with its numbers taken out: the kind of line it is.
std::string MessageKind(const std::string& message)
{
    std::string kind;
    for (const char c : message)
        if (std::isdigit(static_cast<unsigned char>(c)) == 0)
            kind += c;
    return kind;
}

bool IsAscii(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) > 127)
            return false;
    return true;
}

// The shortest message of `role`'s lines in `page` whose kind no line of the
// other role has (the text reader forgives a digit or two, so another
// number of the same kind would do for it) and that the English text reader
// can read; empty when there is none.
std::string MessageOnlyOf(const nlohmann::json& page, const std::string& role)
{
    std::set<std::string> othersKinds;
    for (const nlohmann::json& line : page["Logs"])
        if (line["ServerRole"] != role)
            othersKinds.insert(MessageKind(line["Message"].get<std::string>()));
    std::string found;
    for (const nlohmann::json& line : page["Logs"])
    {
        const std::string message = line["Message"].get<std::string>();
        // The shortest such line: it is read whole in a panel of half the
        // window beside its time.
        if (line["ServerRole"] == role && IsAscii(message) && othersKinds.count(MessageKind(message)) == 0 &&
            (found.empty() || message.size() < found.size()))
            found = message;
    }
    return found;
}

TEST(SystemLogScreenTest, APersonRequestsTheSystemLogOnF6AndReadsEachServersLineInItsOwnPanel)
{
    guitest::LoggingScreenRun run;
    // A wide screen: each panel, half the window, shows a line whole beside
    // its time (the message column grows to the longest line of the page).
    const std::string prepared = run.Prepare(kSystemLogScreenPassword, 2400, 1000);
    ASSERT_TRUE(prepared.empty()) << prepared;
    const nlohmann::json seeded =
        run.Server().Control({{"cmd", "event_log_pages"}, {"seed", kSystemLogSeed}, {"system", kSystemLogRows}});
    ASSERT_TRUE(seeded.value("ok", false)) << seeded.dump();
    // The same seed and size give the stand-in's page.
    const nlohmann::json page =
        nlohmann::json::parse(testserver::gen::MakeSystemLogPage(kSystemLogSeed, kSystemLogRows));
    const std::string lineOfA = MessageOnlyOf(page, "A");
    const std::string lineOfB = MessageOnlyOf(page, "B");
    ASSERT_FALSE(lineOfA.empty() || lineOfB.empty()) << "the seeded page has no line of its own for each server:\n"
                                                     << page.dump(1);

    const std::string opened = run.Open("system-log-screen", kSystemLogScreenPassword);
    ASSERT_TRUE(opened.empty()) << opened;
    guitest::ScreenSession& screen = run.Screen();

    // The System tab, then its page's own Request button (the Statistics
    // page's one is hidden with its page).
    std::vector<ScreenTextBox> places;
    ASSERT_TRUE(screen.WaitForPlaces("system-log-screen-tabs", "System", places)) << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();
    // The two titles differ in one letter, which the forgiving match
    // would let pass; they are read exactly.
    ASSERT_TRUE(screen.WaitForScreen("system-log-screen-system",
                                     [](const std::string& text)
                                     {
                                         return ScreenTextShows(text, "Pull new logs") &&
                                                text.find("Server A") != std::string::npos &&
                                                text.find("Server B") != std::string::npos;
                                     }))
        << "the System page and its two panels' titles were not read after the tab's click:\n"
        << screen.LastText() << "\n"
        << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("system-log-screen-page", "Request", places)) << screen.Error();
    ASSERT_TRUE(screen.Click(places.front().X(), places.front().Y())) << screen.Error();

    ASSERT_TRUE(screen.WaitForScreen("system-log-screen-rows", [&](const std::string& text)
                                     { return ScreenTextShows(text, lineOfA) && ScreenTextShows(text, lineOfB); }))
        << "the two panels' lines were not both read (\"" << lineOfA << "\", \"" << lineOfB << "\"):\n"
        << screen.LastText() << "\n"
        << screen.Error();

    // Each line stands under its own server's title: A's left of where B's
    // panel begins, B's right of the middle of A's panel. (Each title's
    // phrase is read at both titles, one letter apart.)
    std::vector<ScreenTextBox> titles;
    std::vector<ScreenTextBox> atA;
    std::vector<ScreenTextBox> atB;
    ASSERT_TRUE(screen.WaitForPlaces("system-log-screen-titles", "Server B", titles, 2)) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("system-log-screen-line-a", lineOfA, atA)) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("system-log-screen-line-b", lineOfB, atB)) << screen.Error();
    const auto [leftTitle, rightTitle] = std::minmax_element(
        titles.begin(), titles.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.left < b.left; });
    const int rightPanelLeft = rightTitle->left;
    ASSERT_LT(leftTitle->left, rightPanelLeft);
    const int leftPanelMiddle = (leftTitle->left + rightPanelLeft) / 2;
    for (const ScreenTextBox& place : atA)
        EXPECT_LT(place.left + place.width, rightPanelLeft) << lineOfA;
    for (const ScreenTextBox& place : atB)
        EXPECT_GT(place.left, leftPanelMiddle) << lineOfB;

    EXPECT_EQ(screen.Stop(), 0) << run.Program().Errors();
    // No QML warning on the way.
    EXPECT_EQ(run.Program().Errors().find(".qml:"), std::string::npos) << run.Program().Errors();
}
} // namespace
