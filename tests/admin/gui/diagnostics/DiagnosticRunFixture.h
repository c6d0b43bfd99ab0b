#pragma once
// The diagnostics in the program's run against the loopback test server: a
// generated configuration with an administrator and the devices diagnostic
// mode on, a probe window over the program's own diagnostics (the recording
// receivers step aside) and the log-in of that administrator.

#include "../controller/GuiRunProbeFixture.h"

#include "brain/ProgramRestClient.h"
#include "gen_model/Configuration.h"
#include "rest_client/ServerPoller.h"
#include "support/LoopbackSetup.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace OrvAdmin::testdouble
{
class DiagnosticRunFixture : public GuiRunProbeFixture
{
protected:
    static constexpr std::chrono::seconds kWait{90};
    static constexpr wchar_t kPassword[] = L"pw-chief";

    void SetUp() override { ASSERT_TRUE(m_server.Start()) << m_server.Error(); }
    void TearDown() override { EndBrain(); }

    // Serves the generated configuration with the administrator "chief" and
    // both servers in the devices diagnostic mode; `edit` changes it
    // further. The administrator's login.
    std::string LoadDiagnosticConfiguration(const guitest::ConfigurationEdit& edit = {})
    {
        return guitest::LoadConfigurationWithUser(
            m_server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", nlohmann::json::array()}},
            WideToUtf8(kPassword),
            [&edit](testserver::gen::Configuration& config)
            {
                for (const std::string_view name :
                     {testserver::gen::names::kServerConfigA, testserver::gen::names::kServerConfigB})
                    if (testserver::gen::Collection* server = config.Find(name))
                        server->records["DevicesDiagnosticMode"] = true;
                if (edit)
                    edit(config);
            });
    }

    // Starts the brain, its saved profile pointing at the server, with the
    // probe window holding `windowMembers` as the view (after the further
    // `imports`); the bridge, the data manager, the diagnostics and the sine
    // detectors are the program's own.
    void StartWithProbe(const std::string& login, const std::string& windowMembers, const std::string& imports = "")
    {
        auto profile = std::make_shared<ServerConnectionValue>();
        profile->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"Loopback", Utf8ToWide(login));
        const std::string window = "import QtQuick\n" + imports +
                                   "Window {\n"
                                   "    objectName: \"probeWindow\"\n"
                                   "    width: 64\n"
                                   "    height: 48\n"
                                   "    visible: true\n" +
                                   windowMembers + "}\n";
        WriteProbe(window.c_str());
        recording.receivers.bridge = nullptr;
        recording.receivers.dataManager = nullptr;
        recording.receivers.diagnostics = nullptr;
        recording.receivers.sinusDetector = nullptr;
        StartBrain({{L"C1", profile}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
                   MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server)));
    }

    resttest::LoopbackServer m_server;
};
} // namespace OrvAdmin::testdouble
