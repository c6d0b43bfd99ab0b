// The diagnostic manager, its quality meter settings and every kind of test
// object as the tests view reaches them, one table per class in the order
// its meta-object declares the members: each property read from QML (a
// writable one written and read back, its change seen once), each signal
// seen by a QML handler with its arguments, each slot and invokable called
// from QML in its full and short forms, with the answer QML read, the
// signals that followed and the requests sent. A subclass's own members
// come first, then the invokables it inherits as it answers them. The
// classes declare no enumerations of their own; the test types and states
// are reached only through their enumeration's name; no class is made from
// QML, and the connection creator is no QML type at all.

#include "DiagnosticQmlFixture.h"

#include "diagnostics/CommutationInOutTestObject.h"
#include "diagnostics/ExternalGenThdNTestObject.h"
#include "diagnostics/FilePlayTestObject.h"
#include "diagnostics/FrequencyResponseTestObject.h"
#include "diagnostics/GPIOTestObject.h"
#include "diagnostics/IcomConnectionCreator.h"
#include "diagnostics/SelfGenThdNTestObject.h"
#include "diagnostics/TruePeakAndThdNForAbonentsTestObject.h"
#include "diagnostics/TruePeakAndThdNLeftRightTestObject.h"
#include "entries/AbonentEntry.h"

#include <QtQml/QQmlComponent>

#include <chrono>

namespace diagqmlif
{
namespace
{
using S = ETestState;
using T = ETestType;

class DiagnosticQmlInterfaceTest : public DiagnosticQmlFixture
{
protected:
    // A quality meter report of the server; the levels are those the data
    // manager holds for the abonent.
    void Report(const char* device, const char* abonent, double thdn, bool networkError = false)
    {
        RestApi::DeviceDiagnosticTestsState state;
        state.QualityMeterResults.emplace().emplace_back();
        RestApi::QualityMeterResult& result = state.QualityMeterResults->back();
        result.OrvDeviceId = Utf8ToWide(device);
        result.AbonentId = Utf8ToWide(abonent);
        result.Thdn.ValueAvg = thdn;
        result.NetWorkError = networkError;
        manager->OnTestsStateChanged(state);
    }
    // The abonent's input level below full scale.
    void SetLevel(const char* abonent, float level)
    {
        if (AbonentEntry* entry = data->FindAbonent(QString::fromLatin1(abonent)))
            entry->data.inVu = level + 12.0f;
    }
    // The partner connection `id` of two abonents, as the server announces it.
    void Connect(const char* id, const char* first, const char* second)
    {
        RestApi::OrvIntercomConnection connection;
        connection.id = Utf8ToWide(id);
        connection.connectionType = OrvanelCommon::IntercomConnectionType::PartnerConnection;
        connection.abonents.resize(2);
        connection.abonents[0].abonentId = Utf8ToWide(first);
        connection.abonents[1].abonentId = Utf8ToWide(second);
        manager->OnConnectionCreated(connection);
    }
    // The manager's signals a held configuration shows itself with.
    static Texts ConfigShown()
    {
        return {"manager.qualityMeterConfigChanged", "manager.parallelQualityMetersAmountChanged",
                "manager.checkNetErrorsAmountChanged", "manager.sinusGeneratorFreqChanged",
                "manager.testRestartAmountChanged", "manager.resetTestConfigsInObjects"};
    }
};

const char kM[] = "_device_diagnostic_manager.";

QString M(const char* call)
{
    return QString::fromLatin1(kM) + QString::fromUtf8(call);
}
[[maybe_unused]] QString O(const char* call)
{
    return QStringLiteral("root.subject.") + QString::fromUtf8(call);
}

const std::string kRackIn = R"(ChangeDevice {"Id":"rack","InDiagnostics":true})";
const std::string kRackOut = R"(ChangeDevice {"Id":"rack","InDiagnostics":false})";
const std::string kP612In = R"(ChangeDevice {"Id":"p612","InDiagnostics":true})";
const std::string kP612Out = R"(ChangeDevice {"Id":"p612","InDiagnostics":false})";
const std::string kP601In = R"(ChangeDevice {"Id":"p601","InDiagnostics":true})";
const std::string kP601Out = R"(ChangeDevice {"Id":"p601","InDiagnostics":false})";

TEST_F(DiagnosticQmlInterfaceTest, TheManagerAnswersEveryMemberAsDeclared)
{
    LoadView(nullptr);
    ASSERT_NE(root, nullptr);
    const QString manager = QStringLiteral("_device_diagnostic_manager");
    RunProperties(DeviceDiagnosticManager::staticMetaObject, manager,
                  {
                      {"inDiagnosticMode", "bool", "inDiagnosticModeChanged", "", "true", "", ""},
                      {"openedWaveFiles", "QStringList", nullptr, "", R"(["b.wav","a.wav"])", "", ""},
                      {"qualityMeterConfig", "OrvAdmin::Ui::Diagnostic::QualityMeterConfig*",
                       "qualityMeterConfigChanged", ".steps", "7", "", ""},
                      {"parallelQualityMetersAmount", "uint", "parallelQualityMetersAmountChanged", "", "2", "5", "5"},
                      {"checkNetErrorsAmount", "uint", "checkNetErrorsAmountChanged", "", "3", "6", "6"},
                      {"sinusGeneratorFreq", "uint", "sinusGeneratorFreqChanged", "", "440", "1000", "1000"},
                      {"testRestartAmount", "uint", "testRestartAmountChanged", "", "0", "2", "2"},
                  },
                  "manager.");
    // The list is read once: its later changes reach no binding.
    auto opened = std::make_shared<RestApi::DeviceDiagnosticTestsState>();
    opened->OpenedWaveFiles = std::vector<std::wstring>{L"c.wav"};
    this->manager->ApplyTestsState(opened);
    EXPECT_EQ(Eval(M("openedWaveFiles")).toStringList(), QStringList{"c.wav"});

    const std::vector<DiagQmlRow> rows = {
        {"inDiagnosticModeChanged()",
         [this] {
             SetMode(false);
             SetMode(true);
             Settle();
         },
         M("inDiagnosticMode"), "true", {"manager.inDiagnosticModeChanged", "manager.inDiagnosticModeChanged"},
         {"GetDeviceDiagnosticTestsConfig", "GetDeviceDiagnosticTestsState"}},
        {"qualityMeterConfigChanged()", [this] { this->manager->ApplyTestsConfig(HeldConfig()); },
         M("qualityMeterConfig.windowSize"), "4096", ConfigShown(), {}},
        {"parallelQualityMetersAmountChanged()", {}, M("parallelQualityMetersAmount = 4"), "4",
         {"manager.parallelQualityMetersAmountChanged"}, {}},
        {"checkNetErrorsAmountChanged()", {}, M("checkNetErrorsAmount = 4"), "4",
         {"manager.checkNetErrorsAmountChanged"}, {}},
        {"sinusGeneratorFreqChanged()", {}, M("sinusGeneratorFreq = 800"), "800",
         {"manager.sinusGeneratorFreqChanged"}, {}},
        {"testRestartAmountChanged()", {}, M("testRestartAmount = 3"), "3", {"manager.testRestartAmountChanged"},
         {}},
        {"connectionCreated(QString)",
         [this] {
             ASSERT_TRUE(this->manager->CreateTestConnection(QStringLiteral("p612"), QStringLiteral("p608-a1")));
             Connect("c-other", "p612-a0", "p608-a2");
             Connect("c-test", "p612-a0", "p608-a1");
         },
         "", "", {R"(manager.connectionCreated["c-test"])"}, {"CreateOrvIntercomConnections ..."}},
        {"qualityMetersReceived(QString,QString,double,float,float,bool)",
         [this] {
             SetLevel("p612-a1", -15.5f);
             Report("p612", "p612-a1", 0.25, true);
             Report("p612", "nobody", 3);
         },
         "", "",
         {R"(manager.qualityMetersReceived["p612","p612-a1",0.25,-15.5,-112,true])",
          R"(manager.qualityMetersReceived["p612","nobody",3,-100,-100,false])"},
         {}},
        // No server report tells it yet: the manager only passes it on.
        {"allConnectionsForDeviceDeleted(QString)",
         [this] { Q_EMIT this->manager->allConnectionsForDeviceDeleted(QStringLiteral("p612")); }, "", "",
         {R"(manager.allConnectionsForDeviceDeleted["p612"])"}, {}},
        {"resetTestConfigsInObjects()", {}, M("resetTestsConfig()"), "undefined", ConfigShown(), {}},
        {"applyTestConfigsInObjects()", {}, M("applyTestsConfig()"), "undefined",
         {"manager.applyTestConfigsInObjects"}, {"SetDeviceDiagnosticTestsConfig ..."}},
        {"testStarting(OrvAdmin::Ui::Diagnostic::ETestType)", {},
         M("startNewTest(\"p601\", DiagnosticEnums.ETestType.Vx601Gpio)"), "undefined",
         {"manager.testStarting[22]"}, {kP601In}},
        {"testStateChanged()", {},
         M("getTestObject(\"rack\", DiagnosticEnums.ETestType.Vx604Dect).setTestState("
           "DiagnosticEnums.ETestState.Passed)"),
         "undefined", {"manager.testStateChanged"}, {}},
        {"setParallelQualityMetersAmount(uint)", {}, M("setParallelQualityMetersAmount(7)"), "undefined",
         {"manager.parallelQualityMetersAmountChanged"}, {}},
        {"setParallelQualityMetersAmount(uint)", {}, M("setParallelQualityMetersAmount(7)"), "undefined", {}, {}},
        {"setCheckNetErrorsAmount(uint)", {}, M("setCheckNetErrorsAmount(8)"), "undefined",
         {"manager.checkNetErrorsAmountChanged"}, {}},
        {"setSinusGeneratorFreq(uint)", {}, M("setSinusGeneratorFreq(1200)"), "undefined",
         {"manager.sinusGeneratorFreqChanged"}, {}},
        {"setTestRestartAmount(uint)", {}, M("setTestRestartAmount(1)"), "undefined",
         {"manager.testRestartAmountChanged"}, {}},
        {"setTestRestartAmount(uint)", {}, QStringLiteral("[%1testRestartAmount, %1parallelQualityMetersAmount, %1sinusGeneratorFreq]").arg(kM),
         "[1,7,1200]", {}, {}},
        {"startNewTest(QString,OrvAdmin::Ui::Diagnostic::ETestType)", {},
         M("startNewTest(\"rack\", DiagnosticEnums.ETestType.Vx604Dect)"), "undefined", {"manager.testStarting[20]"},
         {kRackIn}},
        {"startNewTest(QString,OrvAdmin::Ui::Diagnostic::ETestType)", {},
         M("startNewTest(\"nobody\", DiagnosticEnums.ETestType.Vx604Dect)"), "undefined",
         {"manager.testStarting[20]"}, {}},
        // Private: the bridge's log-out reaches it, QML does not.
        {"OnLoggedOut()", [this] { Q_EMIT bridge->loggedOut(); }, M("OnLoggedOut === undefined && !_device_diagnostic_manager.inDiagnosticMode"),
         "true", {"manager.inDiagnosticModeChanged"}, {}},
        {"OnLoggedOut()", [this] { Q_EMIT bridge->loggedOut(); }, "", "", {"manager.inDiagnosticModeChanged"}, {}},
        {"getTestTypesForDevice(QString)", {}, M("getTestTypesForDevice(\"p601\")"), R"([{"type":21},{"type":22}])",
         {}, {}},
        {"getTestTypesForDevice(QString)", {}, M("getTestTypesForDevice(\"rack\").map(t => t.type)"),
         "[10,11,12,13,17,18,14,15,16,19,20]", {}, {}},
        {"getTestTypesForDevice(QString)", {}, M("getTestTypesForDevice(\"nobody\")"), "[]", {}, {}},
        {"getTestObject(QString,OrvAdmin::Ui::Diagnostic::ETestType)", {},
         M("getTestObject(\"p601\", DiagnosticEnums.ETestType.Vx601ThdN).type"), "21", {}, {}},
        {"getTestObject(QString,OrvAdmin::Ui::Diagnostic::ETestType)", {},
         M("getTestObject(\"rack\", DiagnosticEnums.ETestType.None)"), "null", {}, {}},
        // Outside the diagnostic mode nothing goes out.
        {"applyTestsConfig()", {}, M("applyTestsConfig()"), "undefined", {}, {}},
        {"applyTestsConfig()",
         [this] {
             SetMode(true);
             Settle();
             this->manager->ApplyTestsConfig(HeldConfig());
         },
         M("applyTestsConfig()"), "undefined",
         [] {
             Texts seen{"manager.inDiagnosticModeChanged"};
             for (const std::string& name : ConfigShown())
                 seen.push_back(name);
             seen.push_back("manager.applyTestConfigsInObjects");
             return seen;
         }(),
         {"GetDeviceDiagnosticTestsConfig", "GetDeviceDiagnosticTestsState",
          R"(SetDeviceDiagnosticTestsConfig {"AudioFiles":[],"CheckNetErrorsAmount":3,...)"}},
        {"resetTestsConfig()", {}, QStringLiteral("(%1setSinusGeneratorFreq(5), %1resetTestsConfig(), %1sinusGeneratorFreq)").arg(kM), "440",
         [] {
             Texts seen{"manager.sinusGeneratorFreqChanged"};
             for (const std::string& name : ConfigShown())
                 seen.push_back(name);
             return seen;
         }(),
         {}},
        {"getAbonentsAmountForTest(QString,OrvAdmin::Ui::Diagnostic::ETestType)", {},
         M("getAbonentsAmountForTest(\"rack\", DiagnosticEnums.ETestType.Vx604LineThdN)"), "1", {}, {}},
        {"getAbonentsAmountForTest(QString,OrvAdmin::Ui::Diagnostic::ETestType)", {},
         M("getAbonentsAmountForTest(\"p612\", DiagnosticEnums.ETestType.Vx604LineThdN)"), "0", {}, {}},
        {"getTestStateForDevice(QString,OrvAdmin::Ui::Diagnostic::ETestType)", {},
         M("getTestStateForDevice(\"rack\", DiagnosticEnums.ETestType.Vx604Dect)"), "4", {}, {}},
        {"getTestStateForDevice(QString,OrvAdmin::Ui::Diagnostic::ETestType)", {},
         M("getTestStateForDevice(\"nobody\", DiagnosticEnums.ETestType.Vx604Dect)"), "0", {}, {}},
        {"forceStopTestOnAnotherAdmin(QString)", {}, M("forceStopTestOnAnotherAdmin(\"p612\")"), "undefined", {},
         {kP612Out}},
        {"forceStopTestOnAnotherAdmin(QString)", {}, M("forceStopTestOnAnotherAdmin(\"nobody\")"), "undefined", {},
         {}},
    };
    RunRows(qmlcallorder::DeclaredMethods(DeviceDiagnosticManager::staticMetaObject), rows);
}
} // namespace
} // namespace diagqmlif
