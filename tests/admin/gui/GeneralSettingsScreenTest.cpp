// The General settings page as a person uses it: the built program on a
// virtual screen, logged in to the test server as its administrator, with
// cell sizes of the Default control mode that an earlier run left in its
// settings file. The person presses F5, which shows the Settings tab on the
// entry chosen in an earlier run, and clicks the "General" entry. The page's
// sections stand side by side, in columns from the left, and at this scale
// only the first column fits the window: the person clicks into the page's
// sideways scroll bar and reads the program's build release beside its label
// in the Info section, then clicks further right along the bar and reads the
// two cell sizes in the Control section, under its heading, the width above
// the height.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/LoopbackSetup.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

namespace
{
using guitest::ScreenTextBox;
using guitest::ScreenTextShows;

const char kGeneralScreenPassword[] = "General-pw-42";
// The program's build release: "v" and the project's version.
const std::string kGeneralScreenRelease = std::string("v") + ORV_VERSION;
// The Default mode's cell sizes in the settings file: in the fields' range
// (150 to 2000), far from the defaults (150 x 300) and from each other.
const char kGeneralScreenCellWidth[] = "437";
const char kGeneralScreenCellHeight[] = "861";

// The window covers the whole screen, whose right edge is this many pixels
// from the left; the page's sideways scroll bar ends a window margin (6
// pixels at scale 2) before it.
constexpr int kGeneralScreenBarRight = 1600 - 12;
// The scroll bar lies right above the status bar: its middle this many
// pixels above the middle of the status bar's server state (at scale 2).
constexpr int kGeneralScreenBarAboveState = 54;
// Where along the bar the clicks go, left to right: a click beside the
// handle centres it there. The page holds several columns of sections and
// the window shows about a quarter of them, so the person clicks further
// along until the section sought is read.
const std::vector<double> kGeneralScreenBarSteps = {0.15, 0.25, 0.35, 0.45, 0.55, 0.65, 0.75, 0.85, 0.95};
// How long each step may take to show the section sought.
constexpr std::chrono::seconds kGeneralScreenStepWait{4};

// Whether the two boxes stand on one line of the screen.
bool GeneralScreenOneLine(const ScreenTextBox& a, const ScreenTextBox& b)
{
    return std::abs(a.Y() - b.Y()) < std::max(a.height, b.height);
}

// The boxes as "(left, top)" for a failure message.
std::string GeneralScreenBoxes(const std::vector<ScreenTextBox>& boxes)
{
    std::string out;
    for (const ScreenTextBox& box : boxes)
        out += " (" + std::to_string(box.left) + ", " + std::to_string(box.top) + ")";
    return out.empty() ? " none" : out;
}

TEST(GeneralSettingsScreenTest, APersonOpensTheGeneralPageAndReadsTheBuildReleaseAndTheControlCellSizes)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kGeneralScreenPassword);
    ASSERT_FALSE(login.empty());

    // A profile of the test server, chosen last time, without a saved login;
    // the window of an earlier run over the whole screen, its Settings tab
    // on the Connection profiles entry, so that only the click shows the
    // General page, and the Default mode's cell sizes. The settings are
    // those of an earlier run: a first start would put the defaults over
    // every general setting, the cell sizes and the scale too.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteWindowPlace(1600, 1000, "2");
    program.WriteSetting("SettingsTabArea", "currentAllEntriesIndex", "3");
    program.WriteGeneralSetting("initialized", "true");
    program.WriteGeneralSetting("storedControlMode", "Default");
    program.WriteGeneralSetting("controlDefaultModeCellWidth", kGeneralScreenCellWidth);
    program.WriteGeneralSetting("controlDefaultModeCellHeight", kGeneralScreenCellHeight);

    guitest::ScreenSession screen(program);
    const std::string window = screen.StartAndLogInToMainArea("general-screen", "Loopback", login, kGeneralScreenPassword);
    ASSERT_FALSE(window.empty()) << "the main area's Connections tab was not read after the login:\n"
                                 << screen.LastText() << "\n" << screen.Error();

    ASSERT_TRUE(screen.Key({"F5"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("general-screen-settings", [](const std::string& text) {
        return ScreenTextShows(text, "General") && ScreenTextShows(text, "Edit connection");
    })) << "the Settings tab's entries and the connection profiles page were not read:\n"
        << screen.LastText() << "\n" << screen.Error();
    ASSERT_FALSE(ScreenTextShows(screen.LastText(), "Build release"))
        << "the General page is read before its entry is clicked:\n" << screen.LastText();

    // The entry list is the leftmost column.
    std::vector<ScreenTextBox> entries;
    ASSERT_TRUE(screen.WaitForPlaces("general-screen-entries", "General", entries)) << screen.Error();
    const ScreenTextBox entry = *std::min_element(
        entries.begin(), entries.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.left < b.left; });
    ASSERT_TRUE(screen.Click(entry.X(), entry.Y())) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("general-screen-general", [](const std::string& text) {
        return ScreenTextShows(text, "Build release") && ScreenTextShows(text, "Language");
    })) << "the General page was not read after the click on its entry:\n" << screen.LastText() << "\n"
        << screen.Error();

    // The bar spans the page, from the page's left edge (its title's, right
    // of the entry list, whose current row the reader may not read) to the
    // window's right margin.
    std::vector<ScreenTextBox> titles;
    std::vector<ScreenTextBox> states;
    ASSERT_TRUE(screen.WaitForPlaces("general-screen-bar", "General", titles)) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("general-screen-bar", "Active", states)) << screen.Error();
    const auto title = std::find_if(titles.begin(), titles.end(),
                                    [&](const ScreenTextBox& box) { return box.left > entry.left + entry.width; });
    ASSERT_NE(title, titles.end()) << "the page's title was not read right of the entry list; \"General\" at"
                                   << GeneralScreenBoxes(titles);
    const int barLeft = title->left;
    const int barY = states.back().Y() - kGeneralScreenBarAboveState;
    const auto along = [&](double fraction) {
        return barLeft + static_cast<int>(fraction * (kGeneralScreenBarRight - barLeft));
    };

    // Clicks along the bar, left to right from `from`, until the screen
    // holds all of `phrases`; the fraction of the bar that shows them, or a
    // negative one.
    const auto scrollUntil = [&](const std::string& name, const std::vector<std::string>& phrases, double from) {
        for (const double step : kGeneralScreenBarSteps)
        {
            if (step < from)
                continue;
            if (!screen.Click(along(step), barY))
                return -1.0;
            const bool shown = screen.WaitForScreen(
                name,
                [&](const std::string& text) {
                    return std::all_of(phrases.begin(), phrases.end(),
                                       [&](const std::string& phrase) { return ScreenTextShows(text, phrase); });
                },
                kGeneralScreenStepWait);
            if (shown)
                return step;
        }
        return -1.0;
    };

    // The Info section: the release right of its label, on its line.
    const double infoAt = scrollUntil("general-screen-info", {kGeneralScreenRelease, "Build release"}, 0.0);
    ASSERT_GE(infoAt, 0.0)
        << "the Info section was not read along the bar:\n" << screen.LastText() << "\n" << screen.Error();
    std::vector<ScreenTextBox> labels;
    std::vector<ScreenTextBox> releases;
    ASSERT_TRUE(screen.WaitForPlaces("general-screen-info", kGeneralScreenRelease, releases)) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("general-screen-info", "Build release", labels)) << screen.Error();
    const bool besideLabel = std::any_of(releases.begin(), releases.end(), [&](const ScreenTextBox& release) {
        return std::any_of(labels.begin(), labels.end(), [&](const ScreenTextBox& label) {
            return label.left + label.width < release.left && GeneralScreenOneLine(label, release);
        });
    });
    EXPECT_TRUE(besideLabel) << "the build release " << kGeneralScreenRelease
                             << " is not read right of \"Build release\"; the release at"
                             << GeneralScreenBoxes(releases) << ", the label at" << GeneralScreenBoxes(labels);

    // The Control section: its heading, below it the width, below that the
    // height, the two fields one above the other.
    const double controlAt = scrollUntil("general-screen-control-scroll",
                                         {"Control", kGeneralScreenCellWidth, kGeneralScreenCellHeight}, infoAt);
    ASSERT_GE(controlAt, 0.0) << "the Control section was not read along the bar:\n"
                              << screen.LastText() << "\n" << screen.Error();
    std::vector<ScreenTextBox> widths;
    std::vector<ScreenTextBox> heights;
    std::vector<ScreenTextBox> headings;
    ASSERT_TRUE(screen.WaitForPlaces("general-screen-control", kGeneralScreenCellWidth, widths))
        << "the cell width " << kGeneralScreenCellWidth << " was not read after the click into the scroll bar at ("
        << along(controlAt) << ", " << barY << ")\n" << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("general-screen-control", kGeneralScreenCellHeight, heights))
        << "the cell height " << kGeneralScreenCellHeight << " was not read\n" << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("general-screen-control", "Control", headings)) << screen.Error();
    const bool inSection = std::any_of(headings.begin(), headings.end(), [&](const ScreenTextBox& heading) {
        return std::any_of(widths.begin(), widths.end(), [&](const ScreenTextBox& width) {
            return std::any_of(heights.begin(), heights.end(), [&](const ScreenTextBox& height) {
                return heading.top + heading.height <= width.top && width.top + width.height <= height.top &&
                       std::abs(width.left - height.left) < 2 * width.height && heading.left <= width.left;
            });
        });
    });
    EXPECT_TRUE(inSection) << "the cell sizes are not read under the Control heading, the width above the height; "
                           << kGeneralScreenCellWidth << " at" << GeneralScreenBoxes(widths) << ", "
                           << kGeneralScreenCellHeight << " at" << GeneralScreenBoxes(heights)
                           << ", \"Control\" at" << GeneralScreenBoxes(headings);

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
