#pragma once
// What the screen tests of the emulated panels share: a loopback server
// holding a generated configuration with every device type, in which the
// first device of one type has an abonent with a plain word for a title,
// and a chief who logs in; the program's saved profile holding that
// device's panel, its window nearly as wide as the screen and its bottom
// page high enough for a whole panel. `Open` starts the program as a person
// does, logs in by keys and clicks "Manage" (found by reading the screen).

#include "core/StringConvert.h"
#include "gen_model/Configuration.h"
#include "gen_model/Generator.h"
#include "support/BottomPageScreen.h"
#include "support/LoopbackSetup.h"
#include "support/ProgramCopy.h"
#include "support/ScreenSession.h"

#include <optional>
#include <string>
#include <vector>

namespace guitest
{
class PanelScreenRun
{
public:
    // Empty when the program shows the Manage page, else what failed.
    std::string Open(const std::string& type, const std::string& abonentTitle, const std::string& password,
                     const std::string& name)
    {
        if (!m_server.Start())
            return "the test server did not start: " + m_server.Error();
        testserver::gen::GeneratorOptions options = SmallConfigurationOptions();
        options.devices = testserver::gen::kDeviceTypeCount;
        const std::string login = LoadConfigurationWithUser(
            m_server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
            password,
            [&](testserver::gen::Configuration& config)
            {
                testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
                testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
                if (!devices || !abonents)
                    return;
                // The first device of the type that has an abonent; each of
                // its abonents gets the title, the bar shows one of them.
                for (const nlohmann::json& device : devices->records)
                {
                    if (device.value("Type", "") != type)
                        continue;
                    for (nlohmann::json& abonent : abonents->records)
                        if (abonent.value("DeviceId", "") == device.value("Id", ""))
                        {
                            abonent["Title"] = abonentTitle;
                            m_deviceId = device.value("Id", "");
                        }
                    if (!m_deviceId.empty())
                        return;
                }
            },
            options);
        if (login.empty())
            return "the configuration was not loaded";
        if (m_deviceId.empty())
            return "the generated configuration holds no " + type + " with an abonent";

        OrvAdmin::ServerConnection profile = LoopbackProfile(m_server, L"LOOPBACK", L"Loopback", L"");
        profile.RemoteVx6xxPanels = {{Utf8ToWide(m_deviceId), false}};
        if (!m_program.SaveConnections({profile}, profile.Id))
            return "the profile was not saved";
        m_program.TrustRestCa(m_server.CaFile());
        m_program.WriteWindowPlace(1580, 980, "1");
        m_program.WriteSetting("Application_Window", "mainStackRatio", "0.3");

        ScreenSession& screen = m_screen.emplace(m_program);
        if (screen.StartAndLogIn(name + "-form", "Loopback", login, password).empty())
            return "no login: read:\n" + screen.LastText() + "\n" + screen.Error();
        if (!screen.WaitForScreen(name + "-work", [](const std::string& text)
                                  { return !ScreenTextShows(text, "Password") && ScreenTextShows(text, "Manage"); }))
            return "no work page: read:\n" + screen.LastText() + "\n" + screen.Error();
        std::vector<ScreenTextBox> manage;
        if (!screen.WaitForPlaces(name + "-manage-button", "Manage", manage))
            return "no \"Manage\": " + screen.Error();
        const ScreenTextBox manageButton = LowestPlace(manage);
        if (!screen.Click(manageButton.X(), manageButton.Y()))
            return "no click on \"Manage\": " + screen.Error();
        return {};
    }

    // Only after a successful `Open`.
    ScreenSession& Screen() { return *m_screen; }
    ProgramCopy& Program() { return m_program; }

private:
    resttest::LoopbackServer m_server;
    ProgramCopy m_program;
    std::string m_deviceId;
    std::optional<ScreenSession> m_screen;
};
} // namespace guitest
