// The diagnostic manager in the program's run: the GUI controller logs in to
// the loopback test server, whose configuration has the devices diagnostic
// mode on; the manager enters it, asks the server once for the tests
// configuration and once for the tests' state, and a view reaches both
// through "_device_diagnostic_manager"; the tests view of a device the
// server deletes says so.

#include "DiagnosticRunFixture.h"

#include "QmlWarningRecorder.h"
#include "QtTestApp.h"
#include "brain/ControllerId.h"
#include "brain/ProgramRestClient.h"
#include "datamanager/IntercomDataManager.h"
#include "diagnostics/DeviceDiagnosticManager.h"
#include "gen_model/Configuration.h"
#include "rest_api/LoginParams.h"
#include "rest_client/IRestClient.h"
#include "rest_client/ServerPoller.h"
#include "support/LoopbackSetup.h"

#include <QtQml/QQmlEngine>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class DiagnosticManagerRunTest : public DiagnosticRunFixture
{
};

TEST_F(DiagnosticManagerRunTest, TheModeOfTheServerReachesTheViewWithTheServersTestsConfiguration)
{
    json served;
    const std::string login = LoadDiagnosticConfiguration([&served](testserver::gen::Configuration& config) {
        if (const testserver::gen::Collection* tests = config.Find(testserver::gen::names::kDiagnosticTestsConfig))
            served = tests->records;
    });
    ASSERT_TRUE(served.is_object()) << "the generator serves a tests configuration";
    StartWithProbe(login,
                   "    readonly property bool inMode: _device_diagnostic_manager.inDiagnosticMode\n"
                   "    readonly property int restarts: _device_diagnostic_manager.testRestartAmount\n"
                   "    readonly property int parallel: _device_diagnostic_manager.parallelQualityMetersAmount\n"
                   "    readonly property int frequency: _device_diagnostic_manager.sinusGeneratorFreq\n"
                   "    readonly property int steps: _device_diagnostic_manager.qualityMeterConfig ? "
                   "_device_diagnostic_manager.qualityMeterConfig.steps : -1\n");
    qttest::QmlWarningRecorder warnings;
    (void)m_server.TakeRequests();

    // The manager's two requests as the server logged them; both are sent
    // together, the answers may come in either order.
    std::size_t configs = 0;
    std::size_t states = 0;
    const auto countRequests = [&] {
        for (const json& request : m_server.TakeRequests())
        {
            if (request.value("method", "") != "GET")
                continue;
            const std::string target = request.value("target", "");
            configs += target == "/api/diagnostic_ui/tests_config";
            states += target == "/api/diagnostic_ui/tests_state";
        }
        return configs >= 1 && states >= 1;
    };
    QVariantMap seen;
    const int result = RunAndInspect(nullptr, [&](QWindow& window) {
        ASSERT_NO_FATAL_FAILURE(LogIn(Utf8ToWide(login), kPassword));
        ASSERT_TRUE(PumpUntil([&] { return window.property("inMode").toBool() && window.property("steps").toInt() >= 0; },
                              kWait))
            << "the diagnostic mode or the tests configuration never reached the view";
        for (const char* name : {"inMode", "restarts", "parallel", "frequency", "steps"})
            seen.insert(QString::fromLatin1(name), window.property(name));
        EXPECT_TRUE(PumpUntil(countRequests, kWait)) << "the server never logged both requests";
    });
    (void)countRequests();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(seen.value("inMode"), QVariant(true));
    EXPECT_EQ(seen.value("restarts").toInt(), served.value("TestRestartAmount", -2));
    EXPECT_EQ(seen.value("parallel").toInt(), served.value("ParallelQualityMetersAmount", -2));
    EXPECT_EQ(seen.value("frequency").toInt(), served.value("SinusGeneratorFreq", -2));
    EXPECT_EQ(seen.value("steps").toInt(), served["QualityMeterInfo"].value("Steps", -2));

    EXPECT_EQ(configs, 1u);
    EXPECT_EQ(states, 1u);
    EXPECT_TRUE(warnings.Warnings().isEmpty()) << warnings.Warnings().join('\n').toStdString();
}

// A device whose tests are shown is deleted on the server (by this
// administrator's own request): the server's announcement reaches the
// view, whose header says the device is gone instead of "not connected",
// with no test left to act on.
TEST_F(DiagnosticManagerRunTest, ADeviceDeletedOnTheServerWhileItsTestsAreShownSaysItIsDeleted)
{
    std::string deviceId;
    const std::string login = LoadDiagnosticConfiguration([&deviceId](testserver::gen::Configuration& config) {
        if (const testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices))
            if (!devices->records.empty())
                deviceId = devices->records.front().value("Id", "");
    });
    ASSERT_FALSE(deviceId.empty()) << "the generator serves a device";
    StartWithProbe(login,
                   // What the view's fields read of the main window.
                   "    id: appWindow\n"
                   "    readonly property QtObject generalSettings: QtObject { "
                   "readonly property bool autoApplyChanges: false }\n"
                   "    property string deviceId: \"\"\n"
                   "    function show() { area.device = _icom_data_manager.getObject("
                   "_icom_data_manager.getDeviceEntryPtrById(deviceId)) }\n"
                   "    function removeShown() { _icom_data_manager.removeDevices([deviceId]) }\n"
                   "    TestsArea { id: area; objectName: \"area\"; width: 1300 }\n",
                   "import admin.gui\n");
    qttest::QmlWarningRecorder warnings;
    const QString id = QString::fromStdString(deviceId);
    std::string before;
    std::string after;
    bool testing = true;
    const int result = RunAndInspect(nullptr, [&](QWindow& window) {
        Ui::IntercomDataManager* data = controller->DataManager();
        ASSERT_NE(data, nullptr);
        window.setProperty("deviceId", id);
        ASSERT_NO_FATAL_FAILURE(LogIn(Utf8ToWide(login), kPassword));
        ASSERT_TRUE(PumpUntil([&] { return data->FindDevice(id) != nullptr; }, kWait)) << "the device never came";
        ASSERT_TRUE(QMetaObject::invokeMethod(&window, "show"));
        const QObject* value = window.findChild<QObject*>(QStringLiteral("testStateValue"));
        const QObject* area = window.findChild<QObject*>(QStringLiteral("area"));
        ASSERT_TRUE(value && area);
        before = value->property("text").toString().toStdString();
        (void)m_server.TakeRequests();
        ASSERT_TRUE(QMetaObject::invokeMethod(&window, "removeShown"));
        ASSERT_TRUE(PumpUntil(
            [&] {
                for (const json& request : m_server.TakeRequests())
                    if (request.value("method", "") == "DELETE" && request.value("target", "") == "/api/device/" + deviceId)
                        return true;
                return false;
            },
            kWait))
            << "the deletion was never asked for";
        // The server's announcement of it is read.
        brain->PostEvent(kNotificationsReadyEventId);
        ASSERT_TRUE(PumpUntil([&] { return data->FindDevice(id) == nullptr; }, kWait)) << "the deletion never came";
        QCoreApplication::processEvents();
        after = value->property("text").toString().toStdString();
        testing = area->property("enableTesting").toBool();
    });
    EXPECT_EQ(result, 0);
    EXPECT_NE(before, "Device deleted");
    EXPECT_EQ(after, "Device deleted");
    EXPECT_FALSE(testing);
    EXPECT_TRUE(warnings.Warnings().isEmpty()) << warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
