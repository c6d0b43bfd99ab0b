// The sine detector model as the view reaches it ("_sinus_detector_model"),
// member by member: one table in the order of its meta-object, each
// property read, written and read back from QML with its change signal
// seen by a QML handler, each slot and invokable called from QML with what
// it sent to the server, the test modes given only through their
// enumeration; and the type QML can name but not make.

#include "../logs/QmlMemberTable.h"
#include "support/QmlCreation.h"
#include "DiagnosticManagerFixture.h"

#include "diagnostics/SinusDetectorModel.h"
#include "rest_api/Abonent.h"
#include "rest_api/SinusDetectorAbonentState.h"
#include "rest_api/SinusDetectorCommonConfig.h"

#include <QtCore/QAbstractTableModel>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlError>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sinusqmltest
{
namespace
{
using namespace OrvAdmin::Ui;
using OrvanelCommon::Ui::ETestMode;
using qmlmembers::kMethod;
using qmlmembers::MemberRow;
using qmlmembers::Writable;
using Texts = std::vector<std::string>;

// The enum goes into the record as a plain 32-bit integer, so callers can name a check state while
// the record keeps the server's field type. A start of 0 together with Inactive describes a
// detector that is not running.
RestApi::SinusDetectorAbonentState SinusQmlState(const std::wstring& id, std::int64_t start,
                                                 Diagnostic::ESinusDetectorCheckState state)
{
    RestApi::SinusDetectorAbonentState record;
    record.AbonentId = id;
    record.State.StartTimeTotalMs = start;
    record.State.State = static_cast<std::int32_t>(state);
    return record;
}

// An abonent notification with the detector's on and log flags and its
// generator mode.
RestApi::Abonent SinusQmlNotify(const std::wstring& id, bool active, bool textLog, ETestMode mode)
{
    RestApi::Abonent record;
    record.id = id;
    // The device id is the text before the first dash: "gw-a0" gives "gw". An id without a dash
    // would be taken whole, because find then returns npos and substr runs to the end.
    record.deviceId = id.substr(0, id.find(L'-'));
    // The detector section is optional in the notification and has to be created before its fields
    // can be set. The reference stays valid while the record is filled.
    RestApi::AbonentSinDetectorConfig& config = record.sinDetectorConfig.emplace();
    config.Active = active;
    config.ActiveTextLog = textLog;
    // The cast between the two enumerations goes by number, so it relies on both giving a mode the
    // same value.
    config.GeneratorMode = static_cast<OrvanelCommon::ETestMode>(mode);
    return record;
}

// The abonent change sent for an abonent of "gw" or "p" with its one
// detector member.
std::string SinusQmlChange(const std::string& abonent, const std::string& member)
{
    // The device id is cut as in SinusQmlNotify, so for "p-a0" the text carries DeviceId "p" and
    // Id "p-a0".
    const std::string device = abonent.substr(0, abonent.find('-'));
    // The result is compared as text, so key order and the absence of spaces matter. The member is
    // pasted in unescaped and must already be a JSON pair with its quotes, such as "Active":false.
    return "{\"CustomAttributeValues\":{},\"DeviceId\":\"" + device + "\",\"Id\":\"" + abonent +
           "\",\"SinDetectorConfig\":{" + member + "}}";
}

// Sets up one model shared by the C++ side of a test and by a QML view that knows it under a
// context name. Requests are read from the base fixture's client and refusals from its bridge. The
// Refused and Sends helpers return checks that run later, after a table row has been evaluated, so
// they must not outlive the fixture.
class SinusDetectorModelQmlTest : public diagnostictest::DiagnosticManagerFixture
{
protected:
    // In diagnostic mode, the server's configuration 440 Hz, 0.75, -12.5
    // dBFS; "gw-a0" running since 1000 ms (on, logged, Tone) and "p-a0"
    // inactive (on, Loop); nothing sent yet.
    SinusDetectorModelQmlTest()
    {
        LoadDevices({diagnostictest::DeviceMembers("gw", "VX604", 3, {"Dante"}),
                     diagnostictest::DeviceMembers("p", "VX612", 2)});
        model = std::make_unique<SinusDetectorModel>(client, *data, *manager);
        // The unique_ptr owns the model, and the model has no QObject parent. Marking it as owned
        // by C++ keeps the QML engine's garbage collector from ever deleting it as well.
        QQmlEngine::setObjectOwnership(model.get(), QQmlEngine::CppOwnership);
        SetMode(true);
        using State = Diagnostic::ESinusDetectorCheckState;
        // The order of the records fixes the row numbers used by the tests: "gw-a0" is row 0 and
        // "p-a0" is row 1.
        model->LoadAbonentStates(std::make_shared<const std::vector<RestApi::SinusDetectorAbonentState>>(
            std::vector<RestApi::SinusDetectorAbonentState>{SinusQmlState(L"gw-a0", 1000, State::Dirty),
                                                            SinusQmlState(L"p-a0", 0, State::Inactive)}));
        // The flags given here decide what later calls send: asking for Tone again on "gw-a0"
        // resolves to Off, and asking for Loop resolves to LoopAndTone.
        model->OnAbonentChanged(SinusQmlNotify(L"gw-a0", true, true, ETestMode::Tone));
        model->OnAbonentChanged(SinusQmlNotify(L"p-a0", true, false, ETestMode::Loop));
        // The setup itself may have sent requests. They are dropped so that the counts in Sends
        // and the list of request names begin with the first table row.
        client.Clear();
        failures = std::make_unique<QSignalSpy>(bridge.get(), &QmlBridge::requestFailed);
        harness = std::make_unique<guitest::QmlViewHarness>();
        // The name has to be in the context before Load, since the view's expressions and signal
        // handlers refer to it as soon as they are created.
        harness->SetContextProperty(QStringLiteral("_sinus_detector_model"), model.get());
        root = harness->Load(qmlmembers::MemberView(SinusDetectorModel::staticMetaObject,
                                                    QAbstractTableModel::staticMetaObject,
                                                    QStringLiteral("_sinus_detector_model")));
    }
    ~SinusDetectorModelQmlTest() override
    {
        // The view goes first because its bindings and handlers still refer to the model. The
        // model follows while the base fixture's client, data and manager, from which it was
        // constructed, still exist.
        harness.reset();
        model.reset();
    }

    // A check that the bridge announced the refusal of `detail` as a failed
    // request, or none for an empty `detail`.
    std::function<void()> Refused(const char* detail)
    {
        // The expected text is copied into the closure, as the check runs long after this call has
        // returned.
        return [this, expected = std::string(detail)] {
            std::string seen;
            // The failures seen are joined without a separator, so two of them cannot pass for
            // one. A refused -1 reads "-1 Invalid value: sinusDetectorGenFreq must be from 0 to
            // 4294967295, not -1", where the leading -1 is the request code and not the value.
            // as_const keeps the loop from detaching the list.
            for (const QList<QVariant>& failure : std::as_const(*failures))
                seen += std::to_string(failure.at(0).toInt()) + " " + failure.at(1).toString().toStdString() + ": " +
                        failure.at(2).toString().toStdString();
            // Clearing here lets the next check start empty. A failure raised in a row without
            // this check stays in the spy and shows up in the next row that has one.
            failures->clear();
            EXPECT_EQ(seen, expected.empty() ? std::string() : "-1 Invalid value: " + expected);
        };
    }
    // A check that the row sent exactly these requests of one kind (their
    // argument texts), and nothing else.
    std::function<void()> Sends(const wchar_t* name, Texts texts)
    {
        // The first comparison looks at requests of the given name, the second at the total, which
        // catches a request of another kind. With no texts the total must be zero, so the name
        // then no longer matters.
        return [this, name, texts] {
            EXPECT_EQ(client.ArgumentTexts(name), texts);
            EXPECT_EQ(client.Requests().size(), texts.size());
            // Requests add up across rows until something clears them, so each check leaves the
            // client empty for the next one.
            client.Clear();
        };
    }

    std::unique_ptr<SinusDetectorModel> model;
    std::unique_ptr<QSignalSpy> failures;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    // Comes from the harness and is not deleted here; it must not be used once the harness has
    // been reset.
    QQuickItem* root = nullptr;
};

// The frequency is an unsigned 32-bit field, which is where the accepted range of 0 to 4294967295
// comes from. The values passed in this test, such as 0.75 and -12.5, are exact in binary, so they
// read back as the same text.
std::shared_ptr<const RestApi::SinusDetectorCommonConfig> SinusQmlConfig(std::uint32_t freq, double threshold,
                                                                         float level)
{
    auto config = std::make_shared<RestApi::SinusDetectorCommonConfig>();
    config->SinusDetectorGenFreq = freq;
    config->SinusDetectorThreshold = threshold;
    config->SinusGendBFS = level;
    return config;
}

// The rows run against one model and each starts from the values the previous one left, so moving
// or removing a row can change what later rows expect. A row gives the member, its kind, the QML
// expression, the expected text, the expected signals, a step before it and a check after it.
TEST_F(SinusDetectorModelQmlTest, EveryMemberAnswersFromQmlAsDeclared)
{
    const QString m = QStringLiteral("_sinus_detector_model.");
    const QString freqChanged = QStringLiteral("sinusDetectorGenFreqChanged");
    const QString thresholdChanged = QStringLiteral("sinusDetectorThresholdChanged");
    const QString levelChanged = QStringLiteral("sinusGendBFSChanged");
    const auto freq = Writable("sinusDetectorGenFreqChanged");
    const auto threshold = Writable("sinusDetectorThresholdChanged");
    const auto level = Writable("sinusGendBFSChanged");
    // Serves for every row that must send nothing, whatever the request kind, because an empty
    // list requires a total of zero.
    const auto none = Sends(L"ChangeAbonent", {});
    // The spy is made in the row's first step and read in its last, so both closures share this
    // holder. They are stored as copyable functions, which could not capture a unique_ptr
    // directly.
    auto refreshed = std::make_shared<std::unique_ptr<QSignalSpy>>();
    // An assignment in QML yields the assigned value, not the stored one, so the refusal rows use
    // a comma expression that reads the property again: after writing -1 it must still give 880.
    // The signal rows set 881, 0.5 and -1 from C++, so that the slot rows after them, writing 880,
    // 0.9 and -100, are real changes again. Applying sends the edited values but does not make
    // them the reset target: reset returns to 440, 0.75 and -12.5, the configuration last given to
    // ApplyCommonConfig.
    const std::vector<MemberRow> rows = {
        {"sinusDetectorGenFreq", freq, m + "sinusDetectorGenFreq", "1000"},
        {"sinusDetectorGenFreq", freq, m + "sinusDetectorGenFreq", "440", {freqChanged, thresholdChanged, levelChanged},
         [this] { model->ApplyCommonConfig(SinusQmlConfig(440, 0.75, -12.5f)); }},
        {"sinusDetectorGenFreq", freq, m + "sinusDetectorGenFreq = 880", "880", {freqChanged}},
        {"sinusDetectorGenFreq", freq, m + "sinusDetectorGenFreq = 880", "880"},
        {"sinusDetectorGenFreq", freq, m + "sinusDetectorGenFreq", "880"},
        // A number the server's unsigned field cannot hold is refused as a
        // failed request naming it, and the held one stays.
        {"sinusDetectorGenFreq", freq, "(" + m + "sinusDetectorGenFreq = -1, " + m + "sinusDetectorGenFreq)", "880",
         {}, {}, Refused("sinusDetectorGenFreq must be from 0 to 4294967295, not -1")},
        {"sinusDetectorGenFreq", freq, "(" + m + "sinusDetectorGenFreq = 4294967296, " + m + "sinusDetectorGenFreq)",
         "880", {}, {}, Refused("sinusDetectorGenFreq must be from 0 to 4294967295, not 4294967296")},
        {"sinusDetectorGenFreq", freq, m + "sinusDetectorGenFreq = 4294967295", "4294967295", {freqChanged}, {},
         Refused("")},
        {"sinusDetectorGenFreq", freq, m + "sinusDetectorGenFreq = 0", "0", {freqChanged}, {}, Refused("")},
        {"sinusDetectorGenFreq", freq, m + "sinusDetectorGenFreq = 880", "880", {freqChanged}},
        {"sinusDetectorThreshold", threshold, m + "sinusDetectorThreshold", "0.75"},
        {"sinusDetectorThreshold", threshold, m + "sinusDetectorThreshold = 0.9", "0.9", {thresholdChanged}},
        {"sinusDetectorThreshold", threshold, m + "sinusDetectorThreshold = 0.9", "0.9"},
        // A NaN never equals anything: each write of one is a change.
        {"sinusDetectorThreshold", threshold, "isNaN(" + m + "sinusDetectorThreshold = NaN)", "true",
         {thresholdChanged}},
        {"sinusDetectorThreshold", threshold, "isNaN(" + m + "sinusDetectorThreshold = NaN)", "true",
         {thresholdChanged}},
        {"sinusDetectorThreshold", threshold, "isNaN(" + m + "sinusDetectorThreshold)", "true"},
        {"sinusDetectorThreshold", threshold, m + "sinusDetectorThreshold = 0.9", "0.9", {thresholdChanged}},
        {"sinusGendBFS", level, m + "sinusGendBFS", "-12.5"},
        {"sinusGendBFS", level, m + "sinusGendBFS = -100", "-100", {levelChanged}},
        {"sinusGendBFS", level, m + "sinusGendBFS = -100", "-100"},
        {"sinusGendBFS", level, m + "sinusGendBFS", "-100"},
        {"sinusDetectorGenFreqChanged()", kMethod, "", "", {freqChanged},
         [this] { model->setSinusDetectorGenFreq(881); }},
        {"sinusDetectorThresholdChanged()", kMethod, "", "", {thresholdChanged},
         [this] { model->setSinusDetectorThreshold(0.5); }},
        {"sinusGendBFSChanged()", kMethod, "", "", {levelChanged}, [this] { model->setSinusGendBFS(-1.0f); }},
        {"setSinusDetectorGenFreq(qlonglong)", kMethod, m + "setSinusDetectorGenFreq(880)", "undefined", {freqChanged}},
        {"setSinusDetectorGenFreq(qlonglong)", kMethod, m + "setSinusDetectorGenFreq(880)", "undefined"},
        {"setSinusDetectorGenFreq(qlonglong)", kMethod, "(" + m + "setSinusDetectorGenFreq(-5), " + m +
         "sinusDetectorGenFreq)", "880", {}, {}, Refused("sinusDetectorGenFreq must be from 0 to 4294967295, not -5")},
        {"setSinusDetectorThreshold(double)", kMethod, m + "setSinusDetectorThreshold(0.9)", "undefined",
         {thresholdChanged}},
        {"setSinusGendBFS(float)", kMethod, m + "setSinusGendBFS(-100)", "undefined", {levelChanged}},
        // In diagnostic mode already: the logger stays; the configuration
        // and the states are asked again.
        {"onDiagnosticModeChanged()", kMethod, m + "onDiagnosticModeChanged()", "undefined", {},
         {}, [this] {
             // The logger and the hour timer must survive a repeated call while the mode is
             // unchanged.
             EXPECT_TRUE(model->HasLogger());
             EXPECT_TRUE(model->HourTimerActive());
             std::string names;
             for (const std::wstring& name : RequestNames())
                 names += WideToUtf8(name) + " ";
             // No earlier row in the table clears the client, so this exact list also shows that
             // editing the properties sent nothing by itself. The order counts: configuration
             // first, then states.
             EXPECT_EQ(names, "GetSinusDetectorCommonConfig GetSinusDetectorAbonentStates ");
             client.Clear();
         }},
        {"onHourLogFileTimeOut()", kMethod, m + "onHourLogFileTimeOut()", "undefined", {}, {}, none},
        {"applySinusDetectorCommonConfig()", kMethod, m + "applySinusDetectorCommonConfig()", "undefined", {}, {},
         Sends(L"SetSinusDetectorCommonConfig",
               {"{\"SinusDetectorGenFreq\":880,\"SinusDetectorThreshold\":0.9,\"SinusGendBFS\":-100.0}"})},
        {"resetSinusDetectorCommonConfig()", kMethod,
         "(" + m + "resetSinusDetectorCommonConfig(), [" + m + "sinusDetectorGenFreq, " + m +
             "sinusDetectorThreshold, " + m + "sinusGendBFS])",
         "[440,0.75,-12.5]", {freqChanged, thresholdChanged, levelChanged}, {}, none},
        {"getColumnRole(int)", kMethod, "[0, 1, 2, 3, 4, 5, 6, 7].map(c => " + m + "getColumnRole(c))",
         "[258,259,260,257,261,262,263,264]"},
        {"getColumnRole(int)", kMethod, m + "getColumnRole(8)", "-1"},
        {"getColumnRole(int)", kMethod, m + "getColumnRole(-1)", "-1"},
        {"findRowById(QString)", kMethod, m + "findRowById(\"p-a0\")", "1"},
        {"findRowById(QString)", kMethod, m + "findRowById(\"ghost\")", "-1"},
        {"createDetector(QString)", kMethod, m + "createDetector(\"gw-a1\")", "undefined", {}, {},
         Sends(L"ChangeAbonent", {SinusQmlChange("gw-a1", "\"ActiveTextLog\":true")})},
        {"createDetector(QString)", kMethod, m + "createDetector(\"gw-a0\")", "undefined", {}, {}, none},
        {"deleteDetector(QString)", kMethod, m + "deleteDetector(\"p-a0\")", "undefined", {}, {},
         Sends(L"ChangeAbonent", {SinusQmlChange("p-a0", "\"DeleteDetector\":true")})},
        {"activate(QString,int,bool)", kMethod, m + "activate(\"gw-a0\", 2, false)", "undefined", {}, {},
         Sends(L"ChangeAbonent", {SinusQmlChange("gw-a0", "\"Active\":false")})},
        {"activate(QString,int,bool)", kMethod, m + "activate(\"p-a0\", 6, true)", "undefined", {}, {},
         Sends(L"ChangeAbonent", {SinusQmlChange("p-a0", "\"ActiveTextLog\":true")})},
        {"activate(QString,int,bool)", kMethod, m + "activate(\"gw-a0\", 3, true)", "undefined", {}, {}, none},
        {"setAndResolveGeneratorMode(QString,OrvanelCommon::Ui::ETestMode)", kMethod,
         m + "setAndResolveGeneratorMode(\"gw-a0\", OrvCommonUi.Enums.ETestMode.Tone)", "undefined", {}, {},
         Sends(L"ChangeAbonent", {SinusQmlChange("gw-a0", "\"GeneratorMode\":\"Off\"")})},
        {"setAndResolveGeneratorMode(QString,OrvanelCommon::Ui::ETestMode)", kMethod,
         m + "setAndResolveGeneratorMode(\"gw-a0\", OrvCommonUi.Enums.ETestMode.Loop)", "undefined", {}, {},
         Sends(L"ChangeAbonent", {SinusQmlChange("gw-a0", "\"GeneratorMode\":\"LoopAndTone\"")})},
        {"setAndResolveGeneratorMode(QString,OrvanelCommon::Ui::ETestMode)", kMethod, "OrvCommonUi.Enums.Loop",
         "undefined"},
        {"listenAbonent(QString)", kMethod, m + "listenAbonent(\"gw-a0\")", "undefined", {}, {},
         Sends(L"SetPflParams", {"{\"AbonentId\":\"gw-a0\",\"PflType\":\"Listen\"}"})},
        // The rows of started detectors: their Time cells change.
        {"updateInWorkTime()", kMethod, m + "updateInWorkTime()", "undefined", {},
         [this, refreshed] {
             *refreshed = std::make_unique<QSignalSpy>(model.get(), &QAbstractItemModel::dataChanged);
         },
         [refreshed] {
             // An assertion that fails in here leaves only this closure. It still keeps the lines
             // below from using a missing spy or the front of an empty list.
             ASSERT_NE(*refreshed, nullptr);
             // The spy was made just before the call, so changes from earlier rows are not
             // counted. Only "gw-a0" has a start time, which gives one change, at row 0; "p-a0"
             // with start 0 gives none.
             ASSERT_EQ((*refreshed)->count(), 1);
             EXPECT_EQ((*refreshed)->front().front().toModelIndex().row(), 0);
         }},
    };
    // Takes the same pair of meta-objects as the view was built from, so the table and the view
    // speak of the same set of members.
    qmlmembers::RunMembers(*harness, root, SinusDetectorModel::staticMetaObject,
                           QAbstractTableModel::staticMetaObject, rows);
}

// QML names the type (for a typed property) but does not make one; the
// table proxy takes the model through its item-model interface.
TEST_F(SinusDetectorModelQmlTest, QmlNamesTheTypeButMakesNone)
{
    // The view is loaded in the fixture's constructor, where a fatal assertion cannot be used, so
    // the result is checked here.
    ASSERT_NE(root, nullptr);
    // An empty error marks a case that must succeed; any other text must match the reported error
    // exactly.
    const struct
    {
        const char* qml;
        const char* error;
    } cases[] = {
        {"SinusDetectorModel {}", "Type cannot be created in QML."},
        {"QtObject { property SinusDetectorModel held: _sinus_detector_model }", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.qml);
        // The harness's own engine is used because the second case needs the context property that
        // was set on it.
        const guitest::QmlCreation created = guitest::CreateQml(
            harness->Engine(), QByteArray("import QtQml\nimport admin.gui\n") + c.qml, QStringLiteral("SinusRefusal"));
        // Both sides are booleans: an object must be absent exactly when an error is expected. For
        // the typed property the error is empty, so both are false.
        EXPECT_EQ(created.object == nullptr, *c.error != '\0');
        EXPECT_EQ(created.ErrorText(), c.error);
    }
    // The cast to an interface works only if the class declares it to Qt's meta-object system;
    // plain C++ inheritance would not be enough. The next line asks for the same interface by its
    // identifier.
    EXPECT_NE(qobject_cast<IBaseItemModel*>(model.get()), nullptr);
    EXPECT_NE(model->qt_metacast(OrvAdmin_Ui_IBaseItemModel_iid), nullptr);
}
} // namespace
} // namespace sinusqmltest
