#pragma once
// What the screen tests of the Logging tab share: a loopback server whose
// configuration names the server's own event-log query service and whose
// chief (an administrator) has the one account, the program's saved profile
// of that server, chosen last time without a saved login, and its window
// over the whole screen at the scale 2. `Open` starts the program as a
// person does, logs in by keys, presses F6 and waits for the Logging tab's
// "Request" button (found by reading the screen).

#include "gen_model/Configuration.h"
#include "support/LoopbackSetup.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

#include <optional>
#include <string>
#include <vector>

namespace guitest
{
class LoggingScreenRun
{
public:
    // Starts the server and stores the program's profile and a window place
    // filling a screen of `width` x `height`; empty when done, else what
    // failed. Settings of the pages and the server's seeded pages may follow
    // before `Open`.
    std::string Prepare(const std::string& password, int width = 1600, int height = 1000)
    {
        m_width = width;
        m_height = height;
        if (!m_server.Start())
            return "the test server did not start: " + m_server.Error();
        const int port = EventLogPort(m_server);
        if (port <= 0)
            return "the test server runs no event-log query service";
        m_login = LoadConfigurationWithUser(
            m_server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
            password, EventLogServicesAt({"http://127.0.0.1:" + std::to_string(port)}));
        if (m_login.empty())
            return "the configuration was not loaded";
        if (!ChooseLoopbackProfile(m_program, m_server))
            return "the profile was not saved";
        m_program.WriteWindowPlace(width, height, "2");
        return {};
    }

    // Empty when the Logging tab shows its "Request" button after the login
    // and F6 (its places in RequestPlaces()), else what failed. The screens
    // are captured under `name` ("<name>-page.png" the tab); `changes` go to
    // the program's environment.
    std::string Open(const std::string& name, const std::string& password,
                     const ProgramCopy::EnvironmentChanges& changes = {})
    {
        ScreenSession& screen = m_screen.emplace(m_program);
        screen.SetScreenSize(m_width, m_height);
        screen.SetProgramEnvironment(changes);
        if (screen.StartAndLogInToMainArea(name, "Loopback", m_login, password).empty())
            return "the main area's Connections tab was not read after the login:\n" + screen.LastText() + "\n" +
                   screen.Error();
        if (!screen.Key({"F6"}))
            return "F6 was not pressed: " + screen.Error();
        if (!screen.WaitForPlaces(name + "-page", "Request", m_request))
            return "no Request button was read after F6:\n" + screen.Error();
        return {};
    }

    resttest::LoopbackServer& Server() { return m_server; }
    ProgramCopy& Program() { return m_program; }
    // Only after `Open`.
    ScreenSession& Screen() { return *m_screen; }
    const std::vector<ScreenTextBox>& RequestPlaces() const { return m_request; }

private:
    resttest::LoopbackServer m_server;
    ProgramCopy m_program;
    std::string m_login;
    std::optional<ScreenSession> m_screen;
    std::vector<ScreenTextBox> m_request;
    int m_width = 1600;
    int m_height = 1000;
};
} // namespace guitest
