// The login as a person does it: the built program on a virtual screen, its
// window found by title, the form read from a capture of the screen, the
// saved server picked and the login and password typed on the keyboard, and
// Enter; the form then makes way for the work page.

#include <gtest/gtest.h>

#include <string>

#include "support/LoopbackSetup.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

namespace
{
using guitest::ScreenTextShows;

const char kLoginScreenPassword[] = "Screen-pw-42";
// One word: a blank typed into the server box would open its list.
const char kLoginScreenProfileTitle[] = "Loopback";

TEST(LoginScreenTest, APersonPicksTheSavedServerTypesLoginAndPasswordAndTheFormMakesWayForTheWork)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    const std::string login = guitest::LoadConfigurationWithOperator(server, kLoginScreenPassword);
    ASSERT_FALSE(login.empty());

    // A profile of the test server, chosen last time, without a saved login;
    // its controller mode gives the operator the controller panel.
    guitest::ProgramCopy program;
    OrvAdmin::ServerConnection profile = guitest::LoopbackProfile(server, L"LOOPBACK", L"Loopback", L"");
    profile.ControllerModeEnabled = true;
    ASSERT_TRUE(program.SaveConnections({profile}, profile.Id));
    program.TrustRestCa(server.CaFile());
    // Large enough text to read back.
    program.WriteGeneralSetting("appScale", "2");

    guitest::ScreenSession screen(program);
    ASSERT_TRUE(screen.Start()) << screen.Error();
    const std::string window = screen.WaitForWindow("Orvanel Administrator");
    ASSERT_FALSE(window.empty()) << "no window of that title\n" << screen.Error();

    const auto showsTheForm = [](const std::string& text) {
        return ScreenTextShows(text, "Server") && ScreenTextShows(text, "Login") &&
               ScreenTextShows(text, "Password") && ScreenTextShows(text, kLoginScreenProfileTitle);
    };
    ASSERT_TRUE(screen.WaitForScreen("login-screen-form", showsTheForm))
        << "read:\n" << screen.LastText() << "\n" << screen.Error();

    // The focus starts in the empty login field; the server box is above it,
    // the password field follows it.
    ASSERT_TRUE(screen.Focus(window)) << screen.Error();
    ASSERT_TRUE(screen.Key({"Up"})) << screen.Error();
    ASSERT_TRUE(screen.Type(kLoginScreenProfileTitle)) << screen.Error();
    ASSERT_TRUE(screen.Key({"Tab"})) << screen.Error();
    ASSERT_TRUE(screen.Type(login)) << screen.Error();
    ASSERT_TRUE(screen.Key({"Tab"})) << screen.Error();
    ASSERT_TRUE(screen.Type(kLoginScreenPassword)) << screen.Error();
    ASSERT_TRUE(screen.Key({"Return"})) << screen.Error();

    const auto showsTheControllerPanel = [](const std::string& text) {
        return !ScreenTextShows(text, "Password") && ScreenTextShows(text, "Push-to-talk");
    };
    EXPECT_TRUE(screen.WaitForScreen("login-screen-logged-in", showsTheControllerPanel))
        << "read:\n" << screen.LastText() << "\n" << screen.Error();
    // The server holds the operator's session.
    const nlohmann::json sessions = server.Control({{"cmd", "sessions"}})["sessions"];
    ASSERT_EQ(sessions.size(), 1u) << sessions.dump();
    EXPECT_EQ(sessions[0]["UserInfo"].value("Id", ""), login) << sessions.dump();

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
}
} // namespace
