// The Servers tab as a person uses it: the built program on a virtual
// screen, logged in to the test server as its administrator. The person
// presses F7, which shows the Servers tab on its State page: the two
// servers' groups stand side by side under their titles "Server A" and
// "Server B" (server B of the loopback pair on standby or unavailable,
// either way under its title), and server A's group shows the build version
// of server A's configuration beside the label "Build version".

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdlib>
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

const char kServerStateScreenPassword[] = "Servers-pw-42";

// Server A's build version in the configuration `config` the server loads,
// empty when it holds none.
std::string ServerStateScreenBuildVersion(const testserver::gen::Configuration& config)
{
    // Server A's configuration is one document.
    const testserver::gen::Collection* a = config.Find(testserver::gen::names::kServerConfigA);
    if (a == nullptr || !a->records.is_object() || !a->records.contains("Version"))
        return {};
    return a->records["Version"].value("BuildVersion", "");
}

// The window covers the screen, 1600 pixels wide, and each group prefers
// half of it: server A's group lies left of this, server B's right of it.
constexpr int kServerStateScreenMiddle = 1600 / 2;

// Whether the text shows the title "Server <letter>" with that very letter.
// The reader's forgiveness of a misread character would take "Server B" for
// "Server A"; the blank between the words may be lost ("ServerA").
bool ServerStateScreenShowsServer(const std::string& text, char letter)
{
    std::string lower;
    for (const char c : text)
        lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    for (std::size_t at = lower.find("server"); at != std::string::npos; at = lower.find("server", at + 1))
    {
        std::size_t next = at + 6;
        while (next < lower.size() && lower[next] == ' ')
            ++next;
        if (next < lower.size() && lower[next] == letter &&
            (next + 1 == lower.size() || !std::isalnum(static_cast<unsigned char>(lower[next + 1]))))
            return true;
    }
    return false;
}

// Whether the two boxes stand on one line of the screen.
bool ServerStateScreenOneLine(const ScreenTextBox& a, const ScreenTextBox& b)
{
    return std::abs(a.Y() - b.Y()) < std::max(a.height, b.height);
}

// The boxes as "(left, top)" for a failure message.
std::string ServerStateScreenBoxes(const std::vector<ScreenTextBox>& boxes)
{
    std::string out;
    for (const ScreenTextBox& box : boxes)
        out += " (" + std::to_string(box.left) + ", " + std::to_string(box.top) + ")";
    return out.empty() ? " none" : out;
}

TEST(ServerStateScreenTest, APersonPressesF7AndReadsBothServersAndServerAsBuildVersion)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    std::string buildVersion;
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kServerStateScreenPassword,
        [&](testserver::gen::Configuration& config) { buildVersion = ServerStateScreenBuildVersion(config); });
    ASSERT_FALSE(login.empty());
    ASSERT_FALSE(buildVersion.empty()) << "the generated configuration has no build version of server A";

    // A profile of the test server, chosen last time, without a saved login;
    // the window of an earlier run over the whole screen, so that server A's
    // group takes the screen's left half.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteWindowPlace(1600, 1000, "2");

    guitest::ScreenSession screen(program);
    const std::string window = screen.StartAndLogInToMainArea("server-state-screen", "Loopback", login, kServerStateScreenPassword);
    ASSERT_FALSE(window.empty()) << "the main area's Connections tab was not read after the login:\n"
                                 << screen.LastText() << "\n" << screen.Error();
    // Neither the servers' titles nor the version are what the reader makes
    // of any screen of the program: the Connections tab shows none of them.
    ASSERT_FALSE(ServerStateScreenShowsServer(screen.LastText(), 'a') ||
                 ServerStateScreenShowsServer(screen.LastText(), 'b') ||
                 ScreenTextShows(screen.LastText(), buildVersion))
        << "a server's title or server A's build version " << buildVersion
        << " is read before the Servers tab is shown:\n" << screen.LastText();

    ASSERT_TRUE(screen.Key({"F7"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("server-state-screen-state", [&](const std::string& text) {
        return ServerStateScreenShowsServer(text, 'a') && ServerStateScreenShowsServer(text, 'b') &&
               ScreenTextShows(text, "Build version") && ScreenTextShows(text, buildVersion);
    })) << "the State page with \"Server A\", \"Server B\" and server A's build version " << buildVersion
        << " was not read:\n" << screen.LastText() << "\n" << screen.Error();

    // The version read is server A's, not server B's that it may resemble:
    // in the left group, right of that group's label "Build version" on
    // its line.
    std::vector<ScreenTextBox> labels;
    std::vector<ScreenTextBox> versions;
    ASSERT_TRUE(screen.WaitForPlaces("server-state-screen-version", "Build version", labels)) << screen.Error();
    ASSERT_TRUE(screen.WaitForPlaces("server-state-screen-version", buildVersion, versions)) << screen.Error();
    const bool besideLabel = std::any_of(versions.begin(), versions.end(), [&](const ScreenTextBox& version) {
        return version.left + version.width < kServerStateScreenMiddle &&
               std::any_of(labels.begin(), labels.end(), [&](const ScreenTextBox& label) {
                   return label.left + label.width < version.left && ServerStateScreenOneLine(label, version);
               });
    });
    EXPECT_TRUE(besideLabel) << "server A's build version " << buildVersion
                             << " is not read beside server A's \"Build version\" left of x "
                             << kServerStateScreenMiddle << "; the version at" << ServerStateScreenBoxes(versions)
                             << ", the label at" << ServerStateScreenBoxes(labels) << ":\n" << screen.LastText();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
