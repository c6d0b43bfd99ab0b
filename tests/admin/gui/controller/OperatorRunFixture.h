#pragma once
// The GUI controller's run of a probe view against the loopback test
// server, for the operator "op1": the server generating the configuration a
// test names, the brain over its saved profile of that server with the
// program's own data manager, the test's probe window, the log-in and the
// load, and the items of the shown window found by name. Any Qt or QML
// warning fails the test.

#include "GuiRunProbeFixture.h"

#include "QmlWarningRecorder.h"

#include "brain/ProgramRestClient.h"
#include "rest_client/ServerPoller.h"

#include "support/LoopbackSetup.h"

#include <QtCore/QString>
#include <QtQuick/QQuickItem>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>

namespace OrvAdmin::testdouble
{
class OperatorRunFixture : public GuiRunProbeFixture
{
protected:
    static constexpr std::chrono::seconds kWait{90};

    // The server with the one account "op1" generating `load` (the options
    // of its "load" command), the brain over its saved profile of the
    // server, and `windowQml` as the probe's window; `beforeBrain` runs once
    // the server is up.
    void StartOperatorRun(const nlohmann::json& load, const char* windowQml,
                          const std::function<void()>& beforeBrain = {})
    {
        recording.receivers.dataManager = nullptr;
        recording.receivers.gpio = nullptr;
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_server.Control(
            {{"cmd", "set_accounts"}, {"accounts", nlohmann::json::array({{{"Login", "op1"}, {"Password", "pw1"}}})}});
        nlohmann::json command = load;
        command["cmd"] = "load";
        m_server.Control(command);
        if (beforeBrain)
            beforeBrain();
        auto profile = std::make_shared<ServerConnectionValue>();
        profile->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"Title of C1", L"");
        StartBrain({{L"C1", profile}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
                   MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server)));
        ASSERT_NE(controller->DataManager(), nullptr);
        WriteProbe(windowQml);
    }
    // The brain ends before the server goes.
    void TearDown() override { EndBrain(); }

    void LogInAndLoad() { GuiRunProbeFixture::LogInAndLoad(L"op1", L"pw1", kWait); }

    using GuiRunProbeFixture::RunAndInspect;

    // The first item below `under` (depth first) whose object name is
    // `name`; null when there is none.
    static QQuickItem* FindNamed(QQuickItem* under, const QString& name)
    {
        for (QQuickItem* child : under->childItems())
        {
            if (child->objectName() == name)
                return child;
            if (QQuickItem* found = FindNamed(child, name))
                return found;
        }
        return nullptr;
    }

    qttest::QmlWarningRecorder m_warnings;
    resttest::LoopbackServer m_server;
};
} // namespace OrvAdmin::testdouble
