// The sine detector table in the program's run: the GUI controller makes
// it beside the diagnostic manager, hands it the server's answers and
// publishes it as "_sinus_detector_model"; logged in to a server in the
// devices diagnostic mode, a view sees the served common configuration and
// the table holds the served detectors.

#include "DiagnosticRunFixture.h"

#include "QmlWarningRecorder.h"
#include "diagnostics/SinusDetectorModel.h"
#include "gen_model/Configuration.h"

#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class SinusDetectorModelRunTest : public DiagnosticRunFixture
{
};

// The expected values are read from the configuration the test server serves, not written here, so
// the test follows whatever the generator produces.
TEST_F(SinusDetectorModelRunTest, TheServedDetectorsAndConfigurationReachThePublishedModel)
{
    json config;
    std::vector<std::string> detectors;
    const std::string login = LoadDiagnosticConfiguration(
        [&](testserver::gen::Configuration& served)
        {
            // A missing collection leaves the value null, and the assertion on its frequency key
            // below then stops the test.
            if (const testserver::gen::Collection* common = served.Find(testserver::gen::names::kSinusConfig))
                config = common->records;
            if (const testserver::gen::Collection* states = served.Find(testserver::gen::names::kSinusStates))
                for (const json& state : states->records)
                    detectors.push_back(state.value("AbonentId", ""));
        });
    ASSERT_TRUE(config.contains("SinusDetectorGenFreq")) << "the generator serves a common configuration";
    ASSERT_FALSE(detectors.empty()) << "the generator serves detectors";
    // The probe gives -1 while no model is published, and the lookups below fall back to -2, so
    // two missing values can never count as equal.
    StartWithProbe(login, "    readonly property int freq: _sinus_detector_model ? "
                          "_sinus_detector_model.sinusDetectorGenFreq : -1\n");
    qttest::QmlWarningRecorder warnings;

    // These hold copies for the checks after the run, when the window and the model may be gone.
    // Their starting values fail those checks if the inspection ends early.
    int freq = -1;
    std::vector<std::string> rows;
    const int result =
        RunAndInspect(nullptr,
                      [&](QWindow& window)
                      {
                          auto* model = qobject_cast<Ui::SinusDetectorModel*>(
                              qmlEngine(&window)
                                  ->rootContext()
                                  ->contextProperty(QStringLiteral("_sinus_detector_model"))
                                  .value<QObject*>());
                          ASSERT_NE(model, nullptr) << "no sine detector table is published";
                          // A failed login ends the inspection here instead of letting the wait
                          // below run to its limit.
                          ASSERT_NO_FATAL_FAILURE(LogIn(Utf8ToWide(login), kPassword));
                          // Configuration and states are separate answers, so the wait goes on
                          // until both have arrived, with events processed meanwhile.
                          EXPECT_TRUE(PumpUntil(
                              [&]
                              {
                                  return model->rowCount() == static_cast<int>(detectors.size()) &&
                                         window.property("freq").toInt() == config.value("SinusDetectorGenFreq", -2);
                              },
                              kWait))
                              << "the served detectors or configuration never reached the table";
                          freq = window.property("freq").toInt();
                          for (const Ui::SinusDetectorAbonentState& row : model->Rows())
                              rows.push_back(row.abonentId.toStdString());
                      });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(freq, config.value("SinusDetectorGenFreq", -2));
    // Compares the ids in order as well as in number: the rows must stand as the server lists
    // them.
    EXPECT_EQ(rows, detectors);
    // The recorder exists before the run begins, so a QML warning raised at any point of it fails
    // the test and is printed.
    EXPECT_TRUE(warnings.Warnings().isEmpty()) << warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
