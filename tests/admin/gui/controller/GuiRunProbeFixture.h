#pragma once
// The GUI controller's run of a probe view: each test writes the window of
// the probe module (which the tests' main view shows) to a temporary folder
// on QML_IMPORT_PATH, runs the controller's event loop and looks at the
// window once the loop runs.

#include "GuiControllerFixture.h"

#include "brain/ProgramRestClient.h"
#include "rest_api/LoginParams.h"
#include "rest_client/IRestClient.h"
#include "qtsupport/UiDebugLogSniffer.h"
#include "support/LoopbackSetup.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtQuick/QQuickWindow>

namespace OrvAdmin::testdouble
{
// The smallest probe window.
inline const char* const kProbeWindow =
    "import QtQuick\n"
    "Window { objectName: \"probeWindow\"; width: 64; height: 48; visible: true }\n";

// The shown probe window, or null.
inline QWindow* ProbeWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->objectName() == QStringLiteral("probeWindow"))
            return window;
    return nullptr;
}

class GuiRunProbeFixture : public GuiControllerFixture
{
protected:
    // The environment changes only while no brain thread runs.
    ~GuiRunProbeFixture() override
    {
        EndBrain();
        qunsetenv("QML_IMPORT_PATH");
        qunsetenv("QML_DISABLE_DISK_CACHE");
    }

    // The probe module with `windowQml` as its window, where the next
    // engine looks for modules (`windowQml` null: no module at all).
    void WriteProbe(const char* windowQml)
    {
        const std::filesystem::path module = m_probe.Path() / "GuiRunProbe";
        std::filesystem::remove_all(module);
        if (windowQml)
        {
            std::filesystem::create_directories(module);
            std::ofstream(module / "qmldir") << "module GuiRunProbe\nProbeWindow 1.0 ProbeWindow.qml\n";
            std::ofstream(module / "ProbeWindow.qml") << windowQml;
        }
        qputenv("QML_IMPORT_PATH", QByteArray::fromStdString(m_probe.Utf8()));
        qputenv("QML_DISABLE_DISK_CACHE", "1");
    }

    // Runs `inspect` with the probe window once the event loop runs, then
    // ends the loop; a window that never shows ends it too, after a while.
    int RunAndInspect(std::unique_ptr<QGuiApplication> application, const std::function<void(QWindow&)>& inspect)
    {
        QTimer inspector;
        inspector.setSingleShot(true);
        QObject::connect(&inspector, &QTimer::timeout, [&] {
            QWindow* window = ProbeWindow();
            if (window)
                inspect(*window);
            else
                ADD_FAILURE() << "the probe window is not shown";
            if (window)
                window->close();
            QCoreApplication::quit();
        });
        inspector.start(0);
        return controller->Run(std::move(application), nullptr);
    }

    // The same with the probe's Qt Quick window, under the controller's own
    // application.
    int RunAndInspect(const std::function<void(QQuickWindow&)>& inspect)
    {
        return RunAndInspect(nullptr, [&](QWindow& window) {
            if (auto* quick = qobject_cast<QQuickWindow*>(&window))
                inspect(*quick);
            else
                ADD_FAILURE() << "the probe window is no Qt Quick window";
        });
    }

    // Logs the brain's REST client in.
    void LogIn(const std::wstring& login, const std::wstring& password)
    {
        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = login;
        params->password = password;
        params->workstationId = L"ws-1";
        ASSERT_NE(brain->GetRestClient()->Login(params), -1);
    }

    // Logs in and waits until the configuration has loaded (the recording
    // receivers' log says so).
    void LogInAndLoad(const wchar_t* login, const wchar_t* password, std::chrono::seconds wait)
    {
        ASSERT_NO_FATAL_FAILURE(LogIn(login, password));
        ASSERT_TRUE(PumpUntil([&] { return recording.log->Contains("bridge.ApplyLoadingStatus(1,none)"); }, wait))
            << "the configuration did not load";
    }

    testsupport::TempDir m_probe;
};
} // namespace OrvAdmin::testdouble
