// The diagnostic manager in the program's run: the GUI controller logs in to
// the loopback test server, whose configuration has the devices diagnostic
// mode on; the manager enters it, asks the server once for the tests
// configuration and once for the tests' state, and a view reaches both
// through "_device_diagnostic_manager".

#include "DiagnosticRunFixture.h"

#include "QmlWarningRecorder.h"
#include "QtTestApp.h"
#include "brain/ProgramRestClient.h"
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
} // namespace
} // namespace OrvAdmin::testdouble
