// A live change of the interface language as a person makes it: the built
// program on a virtual screen, logged in to the test server (a generated
// configuration whose custom attributes are titled in both languages). The
// person presses F2, where the Devices tab shows the first device's
// properties, then F5 and the "General" entry; in the page's language box
// they choose Russian and press Apply, and close the notice that a restart
// completes the change. The program is still running, and the Settings tab
// and the page read in Russian. The same way back to English: they read in
// English again.
// One program start walks both directions.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "support/LoopbackSetup.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

namespace
{
using guitest::ScreenTextBox;
using guitest::ScreenTextShows;

const char kLanguageScreenPassword[] = "Language-pw-42";
// How long one look for a text may take before the person looks again.
constexpr std::chrono::seconds kLanguageScreenLook{5};

// One direction of the switch: the language box's text before it, the key
// that moves its list to the other language, and what the screen reads
// before and after (the Apply button, the Settings tab's title, the label
// of the language box).
struct LanguageScreenStep
{
    const char* name;
    const char* boxText;
    const char* listKey;
    const char* applyBefore;
    const char* settingsAfter;
    const char* labelAfter;
    const char* settingsBefore;
};
const LanguageScreenStep kLanguageScreenSteps[] = {
    {"russian", "English", "Down", "Apply", "Настройки", "Язык", "Settings"},
    // The box's entries follow the switch: the languages' names in the
    // language shown.
    {"english", "Русский", "Up", "Применить", "Settings", "Language", "Настройки"},
};

TEST(LanguageSwitchScreenTest, APersonSwitchesToRussianAndBackWithADevicesPropertiesOpenAndTheProgramGoesOn)
{
    resttest::LoopbackServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    const std::string login = guitest::LoadConfigurationWithUser(
        server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
        kLanguageScreenPassword);
    ASSERT_FALSE(login.empty());

    // A profile of the test server, chosen last time; the window of an
    // earlier run over the whole screen, at scale 2.
    guitest::ProgramCopy program;
    ASSERT_TRUE(guitest::ChooseLoopbackProfile(program, server));
    program.WriteWindowPlace(1600, 1000, "2");
    program.WriteGeneralSetting("initialized", "true");

    guitest::ScreenSession screen(program);
    screen.SetTextLanguages("eng+rus");
    const std::string window =
        screen.StartAndLogInToMainArea("language-screen", "Loopback", login, kLanguageScreenPassword);
    ASSERT_FALSE(window.empty()) << "the main area's Connections tab was not read after the login:\n"
                                 << screen.LastText() << "\n" << screen.Error();

    // F2: the Devices tab, its first device selected and its properties
    // shown beside the table.
    ASSERT_TRUE(screen.Key({"F2"})) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("language-screen-devices", [](const std::string& text) {
        return ScreenTextShows(text, "Device properties");
    })) << "the Devices tab showed no device's properties:\n" << screen.LastText() << "\n" << screen.Error();

    // F5 and the "General" entry, the leftmost one of that name.
    ASSERT_TRUE(screen.Key({"F5"})) << screen.Error();
    std::vector<ScreenTextBox> entries;
    ASSERT_TRUE(screen.WaitForPlaces("language-screen-entries", "General", entries)) << screen.Error();
    const ScreenTextBox entry = *std::min_element(
        entries.begin(), entries.end(), [](const ScreenTextBox& a, const ScreenTextBox& b) { return a.left < b.left; });
    ASSERT_TRUE(screen.Click(entry.X(), entry.Y())) << screen.Error();
    ASSERT_TRUE(screen.WaitForScreen("language-screen-general", [](const std::string& text) {
        return ScreenTextShows(text, "Language") && ScreenTextShows(text, "Build release");
    })) << "the General page was not read after the click on its entry:\n" << screen.LastText() << "\n"
        << screen.Error();

    for (const LanguageScreenStep& step : kLanguageScreenSteps)
    {
        SCOPED_TRACE(step.name);
        const std::string name = std::string("language-screen-") + step.name;
        // The box opened by a click on its text, the other language taken
        // from its list with the keys.
        std::vector<ScreenTextBox> box;
        ASSERT_TRUE(screen.WaitForPlaces(name + "-box", step.boxText, box)) << screen.Error();
        ASSERT_TRUE(screen.Click(box.front().X(), box.front().Y())) << screen.Error();
        ASSERT_TRUE(screen.Key({step.listKey, "Return"})) << screen.Error();

        std::vector<ScreenTextBox> apply;
        ASSERT_TRUE(screen.WaitForPlaces(name + "-apply", step.applyBefore, apply)) << screen.Error();
        ASSERT_TRUE(screen.Click(apply.front().X(), apply.front().Y())) << screen.Error();

        // The notice of the restart, in the new language, closed with its
        // button (the framework's "OK", in Latin or Cyrillic letters).
        const auto deadline = std::chrono::steady_clock::now() + guitest::ScreenSession::kWait;
        std::vector<ScreenTextBox> ok;
        while (ok.empty() && std::chrono::steady_clock::now() < deadline && !screen.ProgramEnded())
            for (const char* text : {"OK", "ОК"})
                if (ok.empty())
                    (void)screen.WaitForPlaces(name + "-notice", text, ok, 1, kLanguageScreenLook);
        ASSERT_FALSE(screen.ProgramEnded()) << "the program ended after the switch:\n" << program.Errors();
        ASSERT_FALSE(ok.empty()) << "the restart notice's button was not read:\n" << screen.Error();
        ASSERT_TRUE(screen.Click(ok.back().X(), ok.back().Y())) << screen.Error();

        // Still running, the Settings tab and the page in the other language.
        ASSERT_TRUE(screen.WaitForScreen(name + "-tabs", [&](const std::string& text) {
            return ScreenTextShows(text, step.settingsAfter) && ScreenTextShows(text, step.labelAfter) &&
                   !ScreenTextShows(text, step.settingsBefore);
        })) << "the tab and the page do not read \"" << step.settingsAfter << "\" and \"" << step.labelAfter << "\":\n"
            << screen.LastText() << "\n" << screen.Error();
        ASSERT_FALSE(screen.ProgramEnded()) << program.Errors();
    }

    EXPECT_EQ(screen.Stop(), 0) << program.Errors();
    // No QML warning on the way.
    EXPECT_EQ(program.Errors().find(".qml:"), std::string::npos) << program.Errors();
}
} // namespace
