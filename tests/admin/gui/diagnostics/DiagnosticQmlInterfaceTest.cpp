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
using T = ETestType;

// Server events are fed by calling the manager's own handlers, so a report or an announced
// connection has reached the object under test by the time the call returns and the row's
// expression is evaluated. The objects named manager, data, root and harness are not declared here
// but come from the base fixture. One view and one manager serve a whole test, so each row starts
// from the state the rows before it left.
class DiagnosticQmlInterfaceTest : public DiagnosticQmlFixture
{
protected:
    // A quality meter report of the server; the levels are those the data
    // manager holds for the abonent.
    void Report(const char* device, const char* abonent, double thdn, bool networkError = false)
    {
        RestApi::DeviceDiagnosticTestsState state;
        // The first emplace engages the optional with an empty list and the second adds one
        // default result to it. Both are needed: back() on the next line needs an engaged optional
        // and a list that is not empty.
        state.QualityMeterResults.emplace().emplace_back();
        // The reference stays valid because nothing more is added to the list. It lets the four
        // fields be filled in place, and fields not set here keep their defaults.
        RestApi::QualityMeterResult& result = state.QualityMeterResults->back();
        result.OrvDeviceId = Utf8ToWide(device);
        result.AbonentId = Utf8ToWide(abonent);
        result.Thdn.ValueAvg = thdn;
        result.NetWorkError = networkError;
        // The report carries no levels. The manager adds them from the data manager when it passes
        // the report on, so a row that cares about a level calls SetLevel before Report.
        manager->OnTestsStateChanged(state);
    }
    // The abonent's input level below full scale.
    void SetLevel(const char* abonent, float level)
    {
        // The stored value lies 12 above the level that is read back: a level of -15.5 is stored
        // as -3.5 and comes out as -15.5 in the qualityMetersReceived row. An abonent the data
        // manager does not know is skipped silently, so a mistyped id shows only as an unexpected
        // level in the row.
        if (AbonentEntry* entry = data->FindAbonent(QString::fromLatin1(abonent)))
            entry->data.inVu = level + 12.0f;
    }
    // The partner connection `id` of two abonents, as the server announces it.
    void Connect(const char* id, const char* first, const char* second)
    {
        RestApi::OrvIntercomConnection connection;
        connection.id = Utf8ToWide(id);
        connection.connectionType = OrvanelCommon::IntercomConnectionType::PartnerConnection;
        // The list is sized before it is indexed, since the two assignments that follow write into
        // existing elements. The order counts as well: the rows name the speaking abonent first
        // and the listening one second, as in the connection request the manager sends.
        connection.abonents.resize(2);
        connection.abonents[0].abonentId = Utf8ToWide(first);
        connection.abonents[1].abonentId = Utf8ToWide(second);
        // The announcement is passed on only when it matches what was asked for: the
        // connectionCreated row announces one connection to p608-a2 and one to p608-a1 after
        // asking for the latter, and expects a signal for that one alone.
        manager->OnConnectionCreated(connection);
    }
    // Runs `js` in the view as a step before a row, its signals and
    // requests left out of the row's.
    void Before(const QString& js)
    {
        // The expression must run before the two calls that follow, because they throw away what
        // has been recorded up to then. A step that should count for its row is therefore written
        // directly in the row's lambda and not through this helper.
        Eval(js);
        Taken();
        Sent();
    }
    // Gives a test object built by the test itself the same settings entry the manager's own
    // objects work from. The pointer refers into the configuration the manager currently has
    // applied, and it is null when none is applied.
    const TestEntry* EntryOf(T type) const
    {
        return manager->AppliedConfig() ? manager->AppliedConfig()->Entry(type) : nullptr;
    }
    // The manager's signals a held configuration shows itself with.
    static Texts ConfigShown()
    {
        // The six are expected together and in this order whenever a configuration is taken over,
        // whether or not the single values differ. In the resetTestsConfig row only the generator
        // frequency has moved away from the held settings, yet the whole list is expected after
        // it. The reset signal for the test objects comes last, when the manager's own values have
        // been announced.
        return {"manager.qualityMeterConfigChanged",   "manager.parallelQualityMetersAmountChanged",
                "manager.checkNetErrorsAmountChanged", "manager.sinusGeneratorFreqChanged",
                "manager.testRestartAmountChanged",    "manager.resetTestConfigsInObjects"};
    }
};

// Ends with the dot, so a member name can follow directly. Expressions that need the manager more
// than once insert it through the %1 place of QString::arg instead of calling M.
const char kM[] = "_device_diagnostic_manager.";

// Makes a QML expression of one manager member. For example, M("openedWaveFiles") gives
// _device_diagnostic_manager.openedWaveFiles. Only the start gets the prefix: a second manager
// call inside the same text has to be spelled out, as the log-out row does.
QString M(const char* call)
{
    return QString::fromLatin1(kM) + QString::fromUtf8(call);
}
// The same for the object under test, which the view holds as root.subject. It works only after
// the test has put an object there through HoldMade, HoldOwn or an assignment in QML. Before that
// the expression would ask a member of nothing.
QString O(const char* call)
{
    return QStringLiteral("root.subject.") + QString::fromUtf8(call);
}

// These texts are compared with what was sent, so spelling and key order count. Inside each object
// the keys stand in byte order, capitals before small letters: Id before InDiagnostics, and
// SineFreq before SinedBFS in the tone requests. A key added to an expected text has to go to its
// sorted place.
const std::string kRackIn = R"(ChangeDevice {"Id":"rack","InDiagnostics":true})";
const std::string kRackOut = R"(ChangeDevice {"Id":"rack","InDiagnostics":false})";
const std::string kP612In = R"(ChangeDevice {"Id":"p612","InDiagnostics":true})";
const std::string kP612Out = R"(ChangeDevice {"Id":"p612","InDiagnostics":false})";
const std::string kP601In = R"(ChangeDevice {"Id":"p601","InDiagnostics":true})";
const std::string kP601Out = R"(ChangeDevice {"Id":"p601","InDiagnostics":false})";
// A switch of a test abonent's diagnostics state; the rack's go through its
// device.
std::string AbonentState(const std::string& abonent, const std::string& state)
{
    // The device is the part of the id before the first dash: p612-a0 gives p612. An id without a
    // dash would be taken whole, because find then returns npos and substr runs to the end.
    const std::string device = abonent.substr(0, abonent.find('-'));
    // The state argument is inserted as raw JSON, so the caller passes a complete object with its
    // braces, such as {"EnableQualityMeter":false}. The plain string arguments go between quotes
    // that are already in the text.
    return R"(ChangeAbonent {"DeviceId":")" + device + R"(","DiagnosticsState":)" + state + R"(,"Id":")" + abonent +
           R"("})";
}
// The rack's abonents are changed through ChangeDevice, with the abonent as the single element of
// an Abonents list. The inner object has the same fields as the one AbonentState writes, but the
// device is fixed to rack instead of being cut from the id.
std::string RackState(const std::string& abonent, const std::string& state)
{
    return R"(ChangeDevice {"Abonents":[{"DeviceId":"rack","DiagnosticsState":)" + state + R"(,"Id":")" + abonent +
           R"("}],"Id":"rack"})";
}
// The quality meter switched on with the held settings.
const std::string kHeldMeterInfo =
    R"("QualityMeterInfo":{"AsyncMode":false,"SampleFreqHz":44100,"Steps":7,"WindowSize":4096,"WindowType":"Blackman"})";
// Switching the meter on sends its settings in the same request, while switching it off goes
// through AbonentState with the flag alone. The settings are those of the held configuration, so a
// test that changed the meter's steps or window would need another text here.
std::string MeterOn(const std::string& abonent)
{
    const std::string device = abonent.substr(0, abonent.find('-'));
    return R"(ChangeAbonent {"DeviceId":")" + device + R"(","DiagnosticsState":{"EnableQualityMeter":true},"Id":")" +
           abonent + R"(",)" + kHeldMeterInfo + "}";
}
// The rack's form of the same request: the settings sit inside the abonent's element of the list,
// beside its Id, and not at the level of the device.
std::string RackMeterOn(const std::string& abonent)
{
    return R"(ChangeDevice {"Abonents":[{"DeviceId":"rack","DiagnosticsState":{"EnableQualityMeter":true},"Id":")" +
           abonent + R"(",)" + kHeldMeterInfo + R"(}],"Id":"rack"})";
}
// The panel's headset switch (its settings cut to it).
std::string Headset612(bool on)
{
    return std::string(R"(ChangeDevice {"Id":"p612","Vx612Specific":{"UseHeadset":)") + (on ? "true" : "false") + "}}";
}
// Every output of the VX-601 switched.
std::string Gpos601(bool on)
{
    // Writes the four outputs in index order as one request. For true the first element is
    // {"Index":0,"Name":"","UserValue":"True","Value":true}: the user value is a capitalised
    // string, the value a JSON boolean.
    std::string text = "ChangeGpo p601 [";
    for (int i = 0; i < 4; ++i)
        text += std::string(i ? "," : "") + R"({"Index":)" + std::to_string(i) + R"(,"Name":"","UserValue":")" +
                (on ? "True" : "False") + R"(","Value":)" + (on ? "true" : "false") + "}";
    return text + "]";
}
// Both texts are built once, when the program starts, from the function defined above them. It
// uses no other constant of this kind, so the order of initialisation holds no trap here.
const std::string kGposOn = Gpos601(true);
const std::string kGposOff = Gpos601(false);
std::string Play(const std::string& file)
{
    return R"(ChangeAbonent {"DeviceId":"p612","Id":"p612-a0","TestAudioFileName":")" + file +
           R"(","TestMode":"PlayAudioFile"})";
}
// Stopping names no file, it only sets the mode to Off. One request therefore ends the playback
// whichever file was started, and the rows expect the same text after a.wav and after b.wav.
const std::string kStopPlaying = R"(ChangeAbonent {"DeviceId":"p612","Id":"p612-a0","TestMode":"Off"})";
// The partner connection from the panel's first abonent, speaking, to the
// output abonent, listening.
const std::string kMicConnection =
    R"(CreateOrvIntercomConnections [{"Abonents":[{"AbonentId":"p612-a0","ConnectionState":"Speak",)"
    R"("OperationMode":"ForcedSpeak","Type":"Abonent"},{"AbonentId":"p608-a1","ConnectionState":"Listen",)"
    R"("OperationMode":"ForcedListen","Type":"Abonent"}],"ConnectionType":"PartnerConnection","Id":""}])";
// The rack readied for measuring: every abonent named (their gains are 0
// already), the float codec and no sync.
const std::string kRackPrepared = []
{
    // The lambda is called on the spot, which lets the constant be built in a loop and still be
    // const. The loop names rack-a0 to rack-a19, with a comma before each element but the first.
    // The list holds the whole rack although the measuring rows use one abonent only.
    std::string text = R"(ChangeDevice {"Abonents":[)";
    for (int i = 0; i < 20; ++i)
        text += std::string(i ? "," : "") + R"({"DeviceId":"rack","Id":"rack-a)" + std::to_string(i) + R"("})";
    return text + R"(],"Id":"rack","RtpAudioCodec":"PCM32Float","SyncEnabled":false})";
}();
// Switching the sync alone belongs to the frequency response test, which leaves the codec as it
// is. The board channels test uses kRackPrepared and kRackRestored instead, which change the codec
// and the sync together. The two pairs cannot be exchanged in the rows.
const std::string kRackSyncOff = R"(ChangeDevice {"Id":"rack","SyncEnabled":false})";
const std::string kRackSyncOn = R"(ChangeDevice {"Id":"rack","SyncEnabled":true})";
const std::string kRackRestored = R"(ChangeDevice {"Id":"rack","RtpAudioCodec":"PCM16Fixed","SyncEnabled":true})";

// One manager goes through all rows, so they lean on each other. The testStateChanged row sets the
// rack's Vx604Dect test to Passed, and much further down getTestStateForDevice answers 4 because
// of it. The setter rows leave 7, 8, 1200 and 1 behind, and the reading row after them checks
// three of these. Moving a row means checking what later rows expect.
TEST_F(DiagnosticQmlInterfaceTest, TheManagerAnswersEveryMemberAsDeclared)
{
    LoadView(nullptr);
    // The fatal form is needed, as everything that follows evaluates expressions in the loaded
    // view.
    ASSERT_NE(root, nullptr);
    // This local name hides the fixture's manager pointer for the rest of the test. That is why
    // the lambdas and calls below write this->manager when they mean the object.
    const QString manager = QStringLiteral("_device_diagnostic_manager");
    // A property row gives the name, the type as declared, the change signal or nullptr for none,
    // a suffix for reading, the value found first, the value written and the value read back. The
    // suffix helps where the value is an object: ".steps" reads one number of the settings instead
    // of printing a pointer. Empty last columns mark a property that is not written.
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
    // Constant to bindings, the list still reads afresh: the files the
    // server opened later.
    auto opened = std::make_shared<RestApi::DeviceDiagnosticTestsState>();
    // The new list replaces the earlier one: after b.wav and a.wav the answer is c.wav alone.
    opened->OpenedWaveFiles = std::vector<std::wstring>{L"c.wav"};
    this->manager->ApplyTestsState(opened);
    EXPECT_EQ(Eval(M("openedWaveFiles")).toStringList(), QStringList{"c.wav"});

    // A row gives the member, a step in C++, an expression in QML, its answer as text, the signals
    // and the requests. The step runs first, and what it causes counts for the row like the
    // effects of the expression. A member can have several rows, and later tables name several
    // signals in one row when a single call raises them together. Rows follow the order of
    // declaration.
    const std::vector<DiagQmlRow> rows = {
        {"inDiagnosticModeChanged()",
         [this]
         {
             // Switched off and on again, the mode signals twice. The two requests belong to
             // entering the mode: the log-out rows further down leave it and expect no request.
             SetMode(false);
             SetMode(true);
             Settle();
         },
         M("inDiagnosticMode"),
         "true",
         {"manager.inDiagnosticModeChanged", "manager.inDiagnosticModeChanged"},
         {"GetDeviceDiagnosticTestsConfig", "GetDeviceDiagnosticTestsState"}},
        {"qualityMeterConfigChanged()",
         [this] { this->manager->ApplyTestsConfig(HeldConfig()); },
         M("qualityMeterConfig.windowSize"),
         "4096",
         ConfigShown(),
         {}},
        {"parallelQualityMetersAmountChanged()",
         {},
         M("parallelQualityMetersAmount = 4"),
         "4",
         {"manager.parallelQualityMetersAmountChanged"},
         {}},
        {"checkNetErrorsAmountChanged()",
         {},
         M("checkNetErrorsAmount = 4"),
         "4",
         {"manager.checkNetErrorsAmountChanged"},
         {}},
        {"sinusGeneratorFreqChanged()",
         {},
         M("sinusGeneratorFreq = 800"),
         "800",
         {"manager.sinusGeneratorFreqChanged"},
         {}},
        {"testRestartAmountChanged()", {}, M("testRestartAmount = 3"), "3", {"manager.testRestartAmountChanged"}, {}},
        {"connectionCreated(QString)",
         [this]
         {
             // This makes p608-a1 the output the manager waits for, and the one request the row
             // expects comes from here. A failed ASSERT inside a lambda only leaves the lambda, so
             // the rest of the test would still run after it.
             ASSERT_TRUE(this->manager->CreateTestConnection(QStringLiteral("p612"), QStringLiteral("p608-a1")));
             // The connection that does not fit is announced first, on purpose of order: it must
             // neither raise a signal nor use up the waiting, or the fitting one after it would go
             // unnoticed.
             Connect("c-other", "p612-a0", "p608-a2");
             Connect("c-test", "p612-a0", "p608-a1");
         },
         "",
         "",
         {R"(manager.connectionCreated["c-test"])"},
         {kMicConnection}},
        {"qualityMetersReceived(QString,QString,double,float,float,bool)",
         [this]
         {
             // The level is set for the input only. In the expected signal -15.5 is therefore the
             // set input level, while -112 is what the output level gives when nothing has set it.
             // The numbers 0.25 and -15.5 are exact in binary, so they print without a tail.
             SetLevel("p612-a1", -15.5f);
             Report("p612", "p612-a1", 0.25, true);
             // A report for an abonent without an entry is still passed on, with -100 for both
             // levels. An unknown name is thus no reason for the manager to drop a result.
             Report("p612", "nobody", 3);
         },
         "",
         "",
         {R"(manager.qualityMetersReceived["p612","p612-a1",0.25,-15.5,-112,true])",
          R"(manager.qualityMetersReceived["p612","nobody",3,-100,-100,false])"},
         {}},
        // No server report tells it yet: the manager only passes it on.
        {"allConnectionsForDeviceDeleted(QString)",
         [this] { Q_EMIT this->manager->allConnectionsForDeviceDeleted(QStringLiteral("p612")); },
         "",
         "",
         {R"(manager.allConnectionsForDeviceDeleted["p612"])"},
         {}},
        {"resetTestConfigsInObjects()", {}, M("resetTestsConfig()"), "undefined", ConfigShown(), {}},
        {"applyTestConfigsInObjects()",
         {},
         M("applyTestsConfig()"),
         "undefined",
         {"manager.applyTestConfigsInObjects"},
         {"SetDeviceDiagnosticTestsConfig ..."}},
        {"testStarting(OrvAdmin::Ui::Diagnostic::ETestType)",
         {},
         M("startNewTest(\"p601\", DiagnosticEnums.ETestType.Vx601Gpio)"),
         "undefined",
         {"manager.testStarting[22]"},
         {kP601In}},
        {"testStateChanged()",
         {},
         M("getTestObject(\"rack\", DiagnosticEnums.ETestType.Vx604Dect).setTestState("
           "DiagnosticEnums.ETestState.Passed)"),
         "undefined",
         {"manager.testStateChanged"},
         {}},
        {"setParallelQualityMetersAmount(uint)",
         {},
         M("setParallelQualityMetersAmount(7)"),
         "undefined",
         {"manager.parallelQualityMetersAmountChanged"},
         {}},
        {"setParallelQualityMetersAmount(uint)", {}, M("setParallelQualityMetersAmount(7)"), "undefined", {}, {}},
        {"setCheckNetErrorsAmount(uint)",
         {},
         M("setCheckNetErrorsAmount(8)"),
         "undefined",
         {"manager.checkNetErrorsAmountChanged"},
         {}},
        {"setSinusGeneratorFreq(uint)",
         {},
         M("setSinusGeneratorFreq(1200)"),
         "undefined",
         {"manager.sinusGeneratorFreqChanged"},
         {}},
        {"setTestRestartAmount(uint)",
         {},
         M("setTestRestartAmount(1)"),
         "undefined",
         {"manager.testRestartAmountChanged"},
         {}},
        {"setTestRestartAmount(uint)",
         {},
         QStringLiteral("[%1testRestartAmount, %1parallelQualityMetersAmount, %1sinusGeneratorFreq]").arg(kM),
         "[1,7,1200]",
         {},
         {}},
        {"startNewTest(QString,OrvAdmin::Ui::Diagnostic::ETestType)",
         {},
         M("startNewTest(\"rack\", DiagnosticEnums.ETestType.Vx604Dect)"),
         "undefined",
         {"manager.testStarting[20]"},
         {kRackIn}},
        {"startNewTest(QString,OrvAdmin::Ui::Diagnostic::ETestType)",
         {},
         M("startNewTest(\"nobody\", DiagnosticEnums.ETestType.Vx604Dect)"),
         "undefined",
         {"manager.testStarting[20]"},
         {}},
        // Private: the bridge's log-out reaches it, QML does not.
        {"OnLoggedOut()",
         [this] { Q_EMIT bridge->loggedOut(); },
         M("OnLoggedOut === undefined && !_device_diagnostic_manager.inDiagnosticMode"),
         "true",
         {"manager.inDiagnosticModeChanged"},
         {}},
        {"OnLoggedOut()", [this] { Q_EMIT bridge->loggedOut(); }, "", "", {"manager.inDiagnosticModeChanged"}, {}},
        {"getTestTypesForDevice(QString)",
         {},
         M("getTestTypesForDevice(\"p601\")"),
         R"([{"type":21},{"type":22}])",
         {},
         {}},
        {"getTestTypesForDevice(QString)",
         {},
         M("getTestTypesForDevice(\"rack\").map(t => t.type)"),
         "[10,11,12,13,17,18,14,15,16,19,20]",
         {},
         {}},
        {"getTestTypesForDevice(QString)", {}, M("getTestTypesForDevice(\"nobody\")"), "[]", {}, {}},
        {"getTestObject(QString,OrvAdmin::Ui::Diagnostic::ETestType)",
         {},
         M("getTestObject(\"p601\", DiagnosticEnums.ETestType.Vx601ThdN).type"),
         "21",
         {},
         {}},
        {"getTestObject(QString,OrvAdmin::Ui::Diagnostic::ETestType)",
         {},
         M("getTestObject(\"rack\", DiagnosticEnums.ETestType.None)"),
         "null",
         {},
         {}},
        // Outside the diagnostic mode nothing goes out.
        {"applyTestsConfig()", {}, M("applyTestsConfig()"), "undefined", {}, {}},
        {"applyTestsConfig()",
         [this]
         {
             // The two log-out rows have left the mode off, and with it off applyTestsConfig sends
             // nothing, as the row before this one shows. The mode has to be on again before the
             // call in this row can reach the server.
             SetMode(true);
             Settle();
             // Brings back the held settings after the setter rows changed them. The expected
             // request starts with CheckNetErrorsAmount 3, whereas the setter row left 8. Without
             // this step the request would carry the changed numbers.
             this->manager->ApplyTestsConfig(HeldConfig());
         },
         M("applyTestsConfig()"),
         "undefined",
         []
         {
             // The expected list is put together in the order things happen: the mode switch from
             // the step, the six signals of the configuration taken over in the step, and last the
             // signal raised by the call in QML. The lambda is called at once, since a braced list
             // cannot take in another list's elements.
             Texts seen{"manager.inDiagnosticModeChanged"};
             for (const std::string& name : ConfigShown())
                 seen.push_back(name);
             seen.push_back("manager.applyTestConfigsInObjects");
             return seen;
         }(),
         {"GetDeviceDiagnosticTestsConfig", "GetDeviceDiagnosticTestsState",
          R"(SetDeviceDiagnosticTestsConfig {"AudioFiles":[],"CheckNetErrorsAmount":3,...)"}},
        {"resetTestsConfig()",
         {},
         QStringLiteral("(%1setSinusGeneratorFreq(5), %1resetTestsConfig(), %1sinusGeneratorFreq)").arg(kM),
         "440",
         []
         {
             // The JavaScript comma operator runs the three parts in order and answers with the
             // last. Setting 5 raises the first signal, the reset raises the six that follow, and
             // the frequency read at the end is 440 again.
             Texts seen{"manager.sinusGeneratorFreqChanged"};
             for (const std::string& name : ConfigShown())
                 seen.push_back(name);
             return seen;
         }(),
         {}},
        {"getAbonentsAmountForTest(QString,OrvAdmin::Ui::Diagnostic::ETestType)",
         {},
         M("getAbonentsAmountForTest(\"rack\", DiagnosticEnums.ETestType.Vx604LineThdN)"),
         "1",
         {},
         {}},
        {"getAbonentsAmountForTest(QString,OrvAdmin::Ui::Diagnostic::ETestType)",
         {},
         M("getAbonentsAmountForTest(\"p612\", DiagnosticEnums.ETestType.Vx604LineThdN)"),
         "0",
         {},
         {}},
        {"getTestStateForDevice(QString,OrvAdmin::Ui::Diagnostic::ETestType)",
         {},
         M("getTestStateForDevice(\"rack\", DiagnosticEnums.ETestType.Vx604Dect)"),
         "4",
         {},
         {}},
        {"getTestStateForDevice(QString,OrvAdmin::Ui::Diagnostic::ETestType)",
         {},
         M("getTestStateForDevice(\"nobody\", DiagnosticEnums.ETestType.Vx604Dect)"),
         "0",
         {},
         {}},
        {"forceStopTestOnAnotherAdmin(QString)",
         {},
         M("forceStopTestOnAnotherAdmin(\"p612\")"),
         "undefined",
         {},
         {kP612Out}},
        {"forceStopTestOnAnotherAdmin(QString)", {}, M("forceStopTestOnAnotherAdmin(\"nobody\")"), "undefined", {}, {}},
    };
    // The list of declared methods comes from the class's own meta-object, next to the table. A
    // signal, slot or invokable added to the manager therefore belongs in the table as well, at
    // its place in the declaration.
    RunRows(qmlcallorder::DeclaredMethods(DeviceDiagnosticManager::staticMetaObject), rows);
}

// The invokables every test object inherits, as the meta-object writes them.
const char kSetState2[] = "setTestState(OrvAdmin::Ui::Diagnostic::ETestState,bool)";
// moc lists a method with a default argument once for each way to call it, so the short form has a
// signature of its own. The rows need both: the form with false leaves the stored state alone, and
// the short form stores it like the form with true.
const char kSetState1[] = "setTestState(OrvAdmin::Ui::Diagnostic::ETestState)";
const char kStart[] = "startTest()";
const char kRestart[] = "restartTest()";
// The given state is the one the test is left in: stopping with Error ends at 5. The form without
// an argument ends at Not started, which is 0, and in the classes that hold measurements it also
// clears them.
const char kStop1[] = "stopTest(OrvAdmin::Ui::Diagnostic::ETestState)";
const char kStop0[] = "stopTest()";

// What a start of a test of `type` shows before its own set-up: the
// manager's start, the Preparation state (stored) and the end of the
// common preparation.
Texts Started(int type, bool fromNotStarted = true)
{
    // The type appears as its number, because the signal's argument is written as text:
    // Started(20) begins with manager.testStarting[20]. The manager's signal comes before any
    // change of state, which gives other tests the chance to stop first.
    Texts seen{"manager.testStarting[" + std::to_string(type) + "]"};
    // A restart of a test that is still preparing does not change its state, so the two state
    // signals are left out. The rows for restartTest pass false for this reason.
    if (fromNotStarted)
    {
        seen.push_back("stateChanged");
        seen.push_back("manager.testStateChanged");
    }
    // The list ends here because what follows differs between classes. It suits the hand-judged
    // test as it stands. Classes with their own set-up add signals of their own or, like the GPIO
    // test, do not raise this one, and their tables spell the list out.
    seen.push_back("commonPreparationFinished");
    return seen;
}

// A start from a stopped test, then a stop back to Not started.
Texts StartedAndStopped(int type)
{
    // The stop adds one more pair of state signals to those of the start. The object's own signal
    // comes before the manager's in both pairs.
    Texts seen = Started(type);
    seen.push_back("stateChanged");
    seen.push_back("manager.testStateChanged");
    return seen;
}

// The settings object belongs to the manager and is reached through its property, so resetting or
// applying the configuration goes through the manager while the values are read on the object. The
// first row relies on the property run before it, and later rows on the values left by earlier
// ones.
TEST_F(DiagnosticQmlInterfaceTest, TheQualityMeterSettingsAnswerEveryMemberAsDeclared)
{
    LoadView(&QualityMeterConfig::staticMetaObject);
    ASSERT_NE(root, nullptr);
    // The comparison with null comes first and && stops there, so the assignment happens only with
    // an object at hand. The second half assigns and tests in one go. Run through Before, none of
    // this counts for the first row.
    Before(M("qualityMeterConfig !== null && (root.subject = _device_diagnostic_manager.qualityMeterConfig) !== null"));
    ASSERT_NE(Subject<QualityMeterConfig>(), nullptr);
    // The run leaves the five writable values changed: 9, 2048, 48000, 3 and true. The window type
    // is written by its enumeration's name and read as a number. The valid property has no change
    // signal and is only read.
    RunProperties(QualityMeterConfig::staticMetaObject, QStringLiteral("root.subject"),
                  {
                      {"steps", "qlonglong", "stepsChanged", "", "7", "9", "9"},
                      {"windowSize", "qlonglong", "windowSizeChanged", "", "4096", "2048", "2048"},
                      {"sampleFreqHz", "qlonglong", "sampleFreqHzChanged", "", "44100", "48000", "48000"},
                      {"windowType", "OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType", "windowTypeChanged", "", "5",
                       "OrvCommonUi.Enums.AudioSpectrumAnalyzerWindowType.Hanning", "3"},
                      {"asyncMode", "bool", "asyncModeChanged", "", "false", "true", "true"},
                      {"valid", "bool", nullptr, "", "true", "", ""},
                  });
    const std::vector<DiagQmlRow> rows = {
        // The held configuration comes back: each changed value signals,
        // then the manager.
        {"stepsChanged()",
         {},
         M("resetTestsConfig()"),
         "undefined",
         []
         {
             // The five signals appear because the property run left each of these values
             // different from the held ones: steps goes from 9 back to 7, the window size from
             // 2048 back to 4096, and so on. Unlike the manager's six, they depend on a real
             // change: setting 16 twice signals once.
             Texts seen{"stepsChanged", "windowSizeChanged", "sampleFreqHzChanged", "windowTypeChanged",
                        "asyncModeChanged"};
             for (const std::string& name : DiagnosticQmlInterfaceTest::ConfigShown())
                 seen.push_back(name);
             return seen;
         }(),
         {}},
        {"windowSizeChanged()", {}, O("windowSize = 512"), "512", {"windowSizeChanged"}, {}},
        {"sampleFreqHzChanged()", {}, O("sampleFreqHz = 8000"), "8000", {"sampleFreqHzChanged"}, {}},
        {"windowTypeChanged()",
         {},
         O("windowType = OrvCommonUi.Enums.AudioSpectrumAnalyzerWindowType.FlatTop"),
         "9",
         {"windowTypeChanged"},
         {}},
        {"asyncModeChanged()", {}, O("asyncMode = true"), "true", {"asyncModeChanged"}, {}},
        {"setSteps(qlonglong)", {}, O("setSteps(16)"), "undefined", {"stepsChanged"}, {}},
        {"setSteps(qlonglong)", {}, O("setSteps(16)"), "undefined", {}, {}},
        // Held whole: a value beyond the field is refused only when applied.
        {"setSteps(qlonglong)",
         {},
         QStringLiteral("(root.subject.setSteps(-5), %1applyTestsConfig(), root.subject.steps)").arg(kM),
         "-5",
         {"stepsChanged"},
         {}},
        {"setWindowSize(qlonglong)",
         {},
         QStringLiteral("(root.subject.setWindowSize(1024), root.subject.windowSize)"),
         "1024",
         {"windowSizeChanged"},
         {}},
        {"setSampleFreqHz(qlonglong)",
         {},
         QStringLiteral("(root.subject.setSampleFreqHz(4294967295), root.subject.sampleFreqHz)"),
         "4294967295",
         {"sampleFreqHzChanged"},
         {}},
        // The key only through its enumeration's name.
        {"setWindowType(OrvanelCommon::Ui::AudioSpectrumAnalyzerWindowType)",
         {},
         QStringLiteral("[OrvCommonUi.Enums.Hamming, (root.subject.setWindowType("
                        "OrvCommonUi.Enums.AudioSpectrumAnalyzerWindowType.Hamming), root.subject.windowType)]"),
         "[null,4]",
         {"windowTypeChanged"},
         {}},
        {"setAsyncMode(bool)",
         {},
         QStringLiteral("(root.subject.setAsyncMode(false), root.subject.asyncMode)"),
         "false",
         {"asyncModeChanged"},
         {}},
    };
    // The row with -5 expects the change of steps and nothing else: the refused configuration
    // raises no applyTestConfigsInObjects and sends no request, while the object keeps -5. The
    // sampling rate 4294967295 is the largest unsigned 32-bit number. It comes back unchanged only
    // because the property is a qlonglong, a signed 32-bit one could not hold it.
    RunRows(qmlcallorder::DeclaredMethods(QualityMeterConfig::staticMetaObject), rows);
}

// The base class is tested here on an object that adds nothing to it, so its rows show the plain
// behaviour: a start puts the device into the diagnostics, a stop takes it out. The tables of the
// subclasses repeat the inherited invokables to show what each class adds to this.
TEST_F(DiagnosticQmlInterfaceTest, TheHandJudgedTestAnswersEveryMemberAsDeclared)
{
    LoadView(&CommonTestObject::staticMetaObject);
    ASSERT_NE(root, nullptr);
    HoldMade("rack", T::Vx604Dect);
    ASSERT_NE(Subject<CommonTestObject>(), nullptr);
    // The cast in the line before would also accept a subclass. Comparing the class name makes
    // sure the object is exactly the base class, otherwise the rows would describe some other
    // behaviour.
    EXPECT_STREQ(Subject<CommonTestObject>()->metaObject()->className(), "OrvAdmin::Ui::Diagnostic::CommonTestObject");
    RunProperties(
        CommonTestObject::staticMetaObject, QStringLiteral("root.subject"),
        {
            {"type", "OrvAdmin::Ui::Diagnostic::ETestType", nullptr, "", "20", "", ""},
            {"state", "OrvAdmin::Ui::Diagnostic::ETestState", "stateChanged", "", "0", "", ""},
            {"description", "QString", "descriptionChanged", "", "\"Call the handset\"", "\"Ring\"", "\"Ring\""},
            {"failureReason", "QString", "failureReasonChanged", "", "\"\"", "", ""},
        });
    // The state exists twice: in the object and in the manager's store for the device and type.
    // This expression asks the store, without going through the object under test.
    const QString stored = M("getTestStateForDevice(\"rack\", DiagnosticEnums.ETestType.Vx604Dect)");
    // Reads both copies side by side. Setting InProgress with false gives [3,0], the object moved
    // and the store did not. Setting Passed with true then gives [4,4].
    const QString states = QStringLiteral("[root.subject.state, %1]").arg(stored);
    // The rows form one story. The test is started, survives the start of its own type and is
    // stopped by another type. A stop only works on a running test: stopTest on a stopped one
    // expects nothing, and after setTestState(Passed) it expects just the signals of the new
    // state, so the verdict is not reset. The start from Error signals like one from Not started,
    // a state left without a run does not block it.
    const std::vector<DiagQmlRow> rows = {
        {"descriptionChanged()", {}, O("setDescription(\"Edited\")"), "undefined", {"descriptionChanged"}, {}},
        {"stateChanged()",
         {},
         O("setTestState(DiagnosticEnums.ETestState.Error, false)"),
         "undefined",
         {"stateChanged"},
         {}},
        {"commonPreparationFinished()", {}, O("startTest()"), "undefined", Started(20), {kRackIn}},
        // The hand-judged test prepares nothing, so no preparation fails.
        {"failureReasonChanged()", {}, O("failureReason"), "\"\"", {}, {}},
        {"setDescription(QString)", {}, O("setDescription(\"Ring\")"), "undefined", {"descriptionChanged"}, {}},
        {"setDescription(QString)", {}, O("setDescription(\"Ring\")"), "undefined", {}, {}},
        {"resetConfig()",
         {},
         QStringLiteral("(root.subject.resetConfig(), root.subject.description)"),
         "\"Call the handset\"",
         {"descriptionChanged"},
         {}},
        // Read back through a new object of another device: one of the
        // running subject's device would take its run over.
        {"applyConfig()",
         {},
         QStringLiteral("(root.subject.setDescription(\"Applied\"), root.subject.applyConfig(), "
                        "%1getTestObject(\"elsewhere\", DiagnosticEnums.ETestType.Vx604Dect).description)")
             .arg(kM),
         "\"Applied\"",
         {"descriptionChanged"},
         {}},
        {"onOtherTestStarting(OrvAdmin::Ui::Diagnostic::ETestType)",
         {},
         O("onOtherTestStarting(DiagnosticEnums.ETestType.Vx604Dect)"),
         "undefined",
         {},
         {}},
        // Another type stops the run: the device leaves the diagnostics and
        // the test is Not started again.
        {"onOtherTestStarting(OrvAdmin::Ui::Diagnostic::ETestType)",
         {},
         QStringLiteral("(root.subject.onOtherTestStarting(DiagnosticEnums.ETestType.Vx604Gpio), root.subject.state)"),
         "0",
         {"stateChanged", "manager.testStateChanged"},
         {kRackOut}},
        // No preparation waits for the connections' removal yet.
        {"onAllConnectionsForDeviceDeleted(QString)",
         {},
         O("onAllConnectionsForDeviceDeleted(\"rack\")"),
         "undefined",
         {},
         {}},
        {kSetState2,
         {},
         QStringLiteral("(root.subject.setTestState(DiagnosticEnums.ETestState.InProgress, false), %1)").arg(states),
         "[3,0]",
         {"stateChanged"},
         {}},
        {kSetState2,
         {},
         QStringLiteral("(root.subject.setTestState(DiagnosticEnums.ETestState.Passed, true), %1)").arg(states),
         "[4,4]",
         {"stateChanged", "manager.testStateChanged"},
         {}},
        {kSetState2, {}, O("setTestState(DiagnosticEnums.ETestState.Passed, true)"), "undefined", {}, {}},
        // The state's key only through its enumeration's name.
        {kSetState1,
         {},
         QStringLiteral("[DiagnosticEnums.Error, (root.subject.setTestState(DiagnosticEnums.ETestState.Error), %1)]")
             .arg(states),
         "[null,[5,5]]",
         {"stateChanged", "manager.testStateChanged"},
         {}},
        {kStart, {}, O("startTest()"), "undefined", Started(20), {kRackIn}},
        {kRestart, {}, O("restartTest()"), "undefined", Started(20, false), {kRackIn}},
        {kStop1,
         {},
         QStringLiteral("(root.subject.stopTest(DiagnosticEnums.ETestState.Error), %1)").arg(states),
         "[5,5]",
         {"stateChanged", "manager.testStateChanged"},
         {kRackOut}},
        {kStop0,
         {},
         QStringLiteral("(root.subject.startTest(), root.subject.stopTest(), %1)").arg(states),
         "[0,0]",
         StartedAndStopped(20),
         {kRackIn, kRackOut}},
        {kStop0, {}, O("stopTest()"), "undefined", {}, {}},
        {kStop0,
         {},
         QStringLiteral("(root.subject.setTestState(DiagnosticEnums.ETestState.Passed), root.subject.stopTest())"),
         "undefined",
         {"stateChanged", "manager.testStateChanged"},
         {}},
    };
    // The rows have to leave the rack out of the diagnostics before the row that restarts things
    // can be read clearly: each kRackIn in the table has its kRackOut later, except for the
    // restart, which sends kRackIn a second time without leaving in between.
    RunRows(qmlcallorder::DeclaredMethods(CommonTestObject::staticMetaObject), rows);
}

TEST_F(DiagnosticQmlInterfaceTest, TheGpioTestAnswersEveryMemberAsDeclared)
{
    // The object is not taken from the manager here. The test builds its own, with the manager's
    // settings entry, because only then can it choose the pause. With the long pause the handler
    // runs when a row calls it and at no other time.
    LoadView(&GPIOTestObject::staticMetaObject);
    ASSERT_NE(root, nullptr);
    // The check pause is an hour: the rows call the timer's handler.
    HoldOwn<GPIOTestObject>(*manager, QStringLiteral("p601"), T::Vx601Gpio, EntryOf(T::Vx601Gpio),
                            std::chrono::hours(1));
    // Four entries, one for each output of the device, with 0 for not checked yet. The same text
    // comes back in the stopTest row, where the stop to Not started has cleared the checks.
    const QString fourOff = QStringLiteral(R"([{"gpioCheck":0},{"gpioCheck":0},{"gpioCheck":0},{"gpioCheck":0}])");
    RunProperties(
        GPIOTestObject::staticMetaObject, QStringLiteral("root.subject"),
        {
            {"gpioCheck", "QVariantList", "gpioCheckChanged", "", fourOff, "", ""},
            {"gpiValue", "QVariantList", "gpiValueChanged", "",
             QStringLiteral(R"([{"gpiValue":false},{"gpiValue":false},{"gpiValue":false},{"gpiValue":false}])"), "",
             ""},
        });
    // Starting switches the outputs on, and the handler then reads the inputs, switches the
    // outputs off and ends the run. The last row calls the handler once more on the finished test:
    // the inputs are read again, giving [false,true], but no state changes and no request goes
    // out. The start expects no commonPreparationFinished in this class.
    const std::vector<DiagQmlRow> own = {
        {"gpioCheckChanged()",
         {},
         O("startTest()"),
         "undefined",
         {"manager.testStarting[22]", "stateChanged", "manager.testStateChanged", "gpioCheckChanged"},
         {kP601In, kGposOn}},
        {"gpiValueChanged()",
         {},
         O("waitCheckGPOTimeout()"),
         "undefined",
         {"gpiValueChanged", "stateChanged", "manager.testStateChanged"},
         {kGposOff, kP601Out}},
        {"waitCheckGPOTimeout()",
         {},
         QStringLiteral("(root.subject.waitCheckGPOTimeout(), root.subject.gpiValue.map(v => v.gpiValue))"),
         "[false,true]",
         {"gpiValueChanged"},
         {}},
    };
    RunRows(qmlcallorder::DeclaredMethods(GPIOTestObject::staticMetaObject), own);
    // The two stops differ. With Error the checks stay as they are, so only the state signals are
    // expected. Without an argument the checks and the input values are cleared, and their signals
    // follow the state's. In both cases the outputs are switched off before the device leaves the
    // diagnostics.
    const std::vector<DiagQmlRow> inherited = {
        {kSetState2,
         {},
         O("setTestState(DiagnosticEnums.ETestState.InProgress, false)"),
         "undefined",
         {"stateChanged"},
         {}},
        {kSetState1,
         {},
         O("setTestState(DiagnosticEnums.ETestState.Passed)"),
         "undefined",
         {"stateChanged", "manager.testStateChanged"},
         {}},
        {kStart,
         {},
         O("startTest()"),
         "undefined",
         {"manager.testStarting[22]", "stateChanged", "manager.testStateChanged", "gpioCheckChanged"},
         {kP601In, kGposOn}},
        {kRestart,
         {},
         O("restartTest()"),
         "undefined",
         {"manager.testStarting[22]", "gpioCheckChanged"},
         {kP601In, kGposOn}},
        {kStop1,
         {},
         QStringLiteral("(root.subject.stopTest(DiagnosticEnums.ETestState.Error), root.subject.state)"),
         "5",
         {"stateChanged", "manager.testStateChanged"},
         {kGposOff, kP601Out}},
        {kStop0,
         {},
         QStringLiteral("(root.subject.startTest(), root.subject.stopTest(), root.subject.gpioCheck)"),
         R"([{"gpioCheck":0},{"gpioCheck":0},{"gpioCheck":0},{"gpioCheck":0}])",
         {"manager.testStarting[22]", "stateChanged", "manager.testStateChanged", "gpioCheckChanged", "stateChanged",
          "manager.testStateChanged", "gpioCheckChanged", "gpiValueChanged"},
         {kP601In, kGposOn, kGposOff, kP601Out}},
    };
    // The list of members is the base class's, while the object in the view is the GPIO test. The
    // rows thus cover the inherited calls as this class answers them.
    RunRows(DeclaredInvokables(CommonTestObject::staticMetaObject), inherited);
}

// There is no measurement here: a file plays until the administrator gives a verdict or stops it.
// Playing goes straight to state 3, without the Preparation state a plain startTest shows.
TEST_F(DiagnosticQmlInterfaceTest, TheLoudspeakerTestAnswersEveryMemberAsDeclared)
{
    LoadView(&FilePlayTestObject::staticMetaObject);
    ASSERT_NE(root, nullptr);
    HoldMade("p612", T::Vx6xxSpeaker);
    ASSERT_NE(Subject<FilePlayTestObject>(), nullptr);
    // The empty list states that the class declares no property of its own.
    RunProperties(FilePlayTestObject::staticMetaObject, QStringLiteral("root.subject"), {});
    // The same call starts, changes and stops. With nothing playing, a.wav starts. While a.wav
    // plays, b.wav replaces it with no stop in between and no change of state. Calling b.wav again
    // while it plays stops it and ends at 0. An empty name with nothing playing still puts the
    // device into the diagnostics and sends the stop, but raises neither a state signal nor
    // fileCleared.
    const std::vector<DiagQmlRow> own = {
        {"fileCleared()",
         {},
         QStringLiteral(
             "(root.subject.playFile(\"a.wav\"), root.subject.setTestState(DiagnosticEnums.ETestState.Passed))"),
         "undefined",
         {"manager.testStarting[0]", "stateChanged", "manager.testStateChanged", "stateChanged",
          "manager.testStateChanged", "fileCleared"},
         {kP612In, Play("a.wav"), kStopPlaying, kP612Out}},
        {"playFile(QString)",
         {},
         QStringLiteral("(root.subject.playFile(\"a.wav\"), root.subject.state)"),
         "3",
         {"manager.testStarting[0]", "stateChanged", "manager.testStateChanged"},
         {kP612In, Play("a.wav")}},
        {"playFile(QString)",
         {},
         QStringLiteral("(root.subject.playFile(\"b.wav\"), root.subject.state)"),
         "3",
         {"manager.testStarting[0]"},
         {kP612In, Play("b.wav")}},
        {"playFile(QString)",
         {},
         QStringLiteral("(root.subject.playFile(\"b.wav\"), root.subject.state)"),
         "0",
         {"manager.testStarting[0]", "stateChanged", "manager.testStateChanged", "fileCleared"},
         {kP612In, kStopPlaying, kP612Out}},
        {"playFile(QString)",
         {},
         QStringLiteral("(root.subject.playFile(\"\"), root.subject.state)"),
         "0",
         {"manager.testStarting[0]"},
         {kP612In, kStopPlaying}},
    };
    RunRows(qmlcallorder::DeclaredMethods(FilePlayTestObject::staticMetaObject), own);
    // Setting a state that is stored ends the playback and takes the device out, while the form
    // with false changes the object alone and sends nothing. A start without a file ends with the
    // common preparation, so no play request is expected there. The rows for stopping therefore
    // start a file first, to have one that can be cleared.
    const std::vector<DiagQmlRow> inherited = {
        {kSetState2, {}, O("setTestState(DiagnosticEnums.ETestState.Error, false)"), "undefined", {"stateChanged"}, {}},
        {kSetState1,
         {},
         O("setTestState(DiagnosticEnums.ETestState.Passed)"),
         "undefined",
         {"stateChanged", "manager.testStateChanged", "fileCleared"},
         {kStopPlaying, kP612Out}},
        {kStart,
         {},
         O("startTest()"),
         "undefined",
         {"manager.testStarting[0]", "stateChanged", "manager.testStateChanged", "commonPreparationFinished"},
         {kP612In}},
        {kRestart,
         {},
         O("restartTest()"),
         "undefined",
         {"manager.testStarting[0]", "commonPreparationFinished"},
         {kP612In}},
        {kStop1,
         {},
         QStringLiteral("(root.subject.playFile(\"a.wav\"), root.subject.stopTest(DiagnosticEnums.ETestState.Error), "
                        "root.subject.state)"),
         "5",
         {"manager.testStarting[0]", "stateChanged", "manager.testStateChanged", "stateChanged",
          "manager.testStateChanged", "fileCleared"},
         {kP612In, Play("a.wav"), kStopPlaying, kP612Out}},
        {kStop0,
         {},
         QStringLiteral("(root.subject.playFile(\"a.wav\"), root.subject.stopTest(), root.subject.state)"),
         "0",
         {"manager.testStarting[0]", "stateChanged", "manager.testStateChanged", "stateChanged",
          "manager.testStateChanged", "fileCleared"},
         {kP612In, Play("a.wav"), kStopPlaying, kP612Out}},
    };
    RunRows(DeclaredInvokables(CommonTestObject::staticMetaObject), inherited);
}

// The test needs a connection between the microphone's abonent and an output abonent. It asks for
// one when the preparation ends and moves to state 3 only when the server announces it.
TEST_F(DiagnosticQmlInterfaceTest, TheMicrophoneTestAnswersEveryMemberAsDeclared)
{
    LoadView(&CommutationInOutTestObject::staticMetaObject);
    ASSERT_NE(root, nullptr);
    HoldMade("p612", T::Vx6xxIncludedMicrophone);
    ASSERT_NE(Subject<CommutationInOutTestObject>(), nullptr);
    RunProperties(
        CommutationInOutTestObject::staticMetaObject, QStringLiteral("root.subject"),
        {
            {"outAbonentId", "QString", "outAbonentIdChanged", "", "\"p608-a1\"", "\"p608-a3\"", "\"p608-a3\""},
        });
    // The run above wrote p608-a3 through the property. The key joins the name of the test type
    // with OutAbonentId, so each type keeps a test point of its own.
    EXPECT_EQ(manager->GetLocalAbonentId(QStringLiteral("Vx6xxIncludedMicrophoneOutAbonentId")), "p608-a3")
        << "a property write stores the test point";
    // Used by the lambdas further down, which capture by reference. That is fine as long as the
    // rows run inside this test, where the string is still alive.
    const QString key = QStringLiteral("Vx6xxIncludedMicrophoneOutAbonentId");
    // The checks inside the steps look at the row before, because a step runs ahead of its own
    // expression. After p608-a0 was set with false, the store still holds p608-a2. Calling
    // onCommonPreparationFinished by hand sends the connection request a second time. The repeated
    // notice for p608-a1 changes nothing once the state is 3.
    const std::vector<DiagQmlRow> own = {
        {"outAbonentIdChanged()", {}, O("setOutAbonentId(\"p608-a2\")"), "undefined", {"outAbonentIdChanged"}, {}},
        {"setOutAbonentId(QString,bool)",
         {},
         O("setOutAbonentId(\"p608-a0\", false)"),
         "undefined",
         {"outAbonentIdChanged"},
         {}},
        {"setOutAbonentId(QString,bool)",
         [&] { EXPECT_EQ(manager->GetLocalAbonentId(key), "p608-a2") << "not stored"; },
         O("setOutAbonentId(\"p608-a1\", true)"),
         "undefined",
         {"outAbonentIdChanged"},
         {}},
        {"setOutAbonentId(QString)",
         [&] { EXPECT_EQ(manager->GetLocalAbonentId(key), "p608-a1"); },
         O("setOutAbonentId(\"p608-a1\")"),
         "undefined",
         {},
         {}},
        {"onCommonPreparationFinished()",
         {},
         O("startTest()"),
         "undefined",
         {"manager.testStarting[1]", "stateChanged", "manager.testStateChanged", "commonPreparationFinished"},
         {kP612In, kMicConnection}},
        {"onCommonPreparationFinished()", {}, O("onCommonPreparationFinished()"), "undefined", {}, {kMicConnection}},
        {"onConnectionCreatedForAbonent(QString)",
         [this] { Connect("c1", "p612-a0", "p608-a1"); },
         QStringLiteral("(root.subject.onConnectionCreatedForAbonent(\"p608-a2\"), root.subject.state)"),
         "3",
         {R"(manager.connectionCreated["c1"])", "stateChanged", "manager.testStateChanged"},
         {}},
        {"onConnectionCreatedForAbonent(QString)",
         {},
         QStringLiteral("(root.subject.onConnectionCreatedForAbonent(\"p608-a1\"), root.subject.state)"),
         "3",
         {},
         {}},
    };
    RunRows(qmlcallorder::DeclaredMethods(CommutationInOutTestObject::staticMetaObject), own);
    // The connection c1 announced in the earlier table is still open here, so the first stored
    // verdict deletes it by its id before the device leaves. The later stops come before any
    // connection was announced, and so they expect no delete request, only the device leaving.
    const std::vector<DiagQmlRow> inherited = {
        {kSetState2, {}, O("setTestState(DiagnosticEnums.ETestState.Error, false)"), "undefined", {"stateChanged"}, {}},
        {kSetState1,
         {},
         O("setTestState(DiagnosticEnums.ETestState.Passed)"),
         "undefined",
         {"stateChanged", "manager.testStateChanged"},
         {R"(DeleteOrvIntercomConnections ["c1"])", kP612Out}},
        {kStart,
         {},
         O("startTest()"),
         "undefined",
         {"manager.testStarting[1]", "stateChanged", "manager.testStateChanged", "commonPreparationFinished"},
         {kP612In, kMicConnection}},
        {kRestart,
         {},
         O("restartTest()"),
         "undefined",
         {"manager.testStarting[1]", "commonPreparationFinished"},
         {kP612In, kMicConnection}},
        {kStop1,
         {},
         QStringLiteral("(root.subject.stopTest(DiagnosticEnums.ETestState.Error), root.subject.state)"),
         "5",
         {"stateChanged", "manager.testStateChanged"},
         {kP612Out}},
        {kStop0,
         {},
         QStringLiteral("(root.subject.startTest(), root.subject.stopTest(), root.subject.state)"),
         "0",
         {"manager.testStarting[1]", "stateChanged", "manager.testStateChanged", "commonPreparationFinished",
          "stateChanged", "manager.testStateChanged"},
         {kP612In, kMicConnection, kP612Out}},
    };
    RunRows(DeclaredInvokables(CommonTestObject::staticMetaObject), inherited);
}

// Shared by three classes below that take measuring results. The arguments are the device, the
// abonent, the THD+N value, the input level, the output level and the network error flag, in the
// order the manager's signal gives them. The rows put 0 for the output level, and the verdicts
// follow the input level.
const char kReport[] = "onQualityMetersReceived(QString,QString,double,float,float,bool)";

// The signal comes from outside, so the test only opens the input, waits a set-up pause, switches
// the meter on and judges the one report it gets. Three tables are used: the limits from the
// header class, the class's own members and the inherited calls. The limits left by the first
// table decide the verdicts in the second.
TEST_F(DiagnosticQmlInterfaceTest, TheExternalGeneratorTestAnswersEveryMemberAsDeclared)
{
    LoadView(&ExternalGenThdNTestObject::staticMetaObject);
    ASSERT_NE(root, nullptr);
    HoldMade("p612", T::Vx6xxMicrophoneInputXLR);
    ASSERT_NE(Subject<ExternalGenThdNTestObject>(), nullptr);
    const QString s = QStringLiteral("root.subject");
    // The header class is checked through this object, because it is the base that holds the
    // limits. The level prints as -2.700000047683716 since -2.7 has no exact float form and the
    // widening to double shows the remainder. The values -10, -30 and 1 are exact and print short.
    RunProperties(TruePeakAndThdNTestHeaderObject::staticMetaObject, s,
                  {
                      {"sinGendBFS", "float", "sinGendBFSChanged", "", "-2.700000047683716", "-3.5", "-3.5"},
                      {"thdNPercentTolerance", "float", "thdNPercentToleranceChanged", "", "1", "2", "2"},
                      {"truePeakUpperTolerance", "float", "truePeakUpperToleranceChanged", "", "-10", "-8", "-8"},
                      {"truePeakLowerTolerance", "float", "truePeakLowerToleranceChanged", "", "-30", "-40", "-40"},
                  });
    // The texts start at -1 and -100, which stand for nothing measured yet. They are strings, so
    // the answers carry quotes.
    RunProperties(ExternalGenThdNTestObject::staticMetaObject, s,
                  {
                      {"thdn", "QString", "thdnChanged", "", "\"-1\"", "", ""},
                      {"dbfs", "QString", "dbfsChanged", "", "\"-100\"", "", ""},
                      {"thdnPassed", "OrvAdmin::Ui::Diagnostic::ETestState", "thdnPassedChanged", "", "0", "", ""},
                      {"dbfsPassed", "OrvAdmin::Ui::Diagnostic::ETestState", "dbfsPassedChanged", "", "0", "", ""},
                      {"networkError", "bool", "networkErrorChanged", "", "false", "", ""},
                  });
    // One read of the limits and the description together, used after the reset. The description
    // was not edited in this test, so it appears in the answer but has no signal in that row.
    const QString limits = QStringLiteral("[root.subject.sinGendBFS, root.subject.thdNPercentTolerance, "
                                          "root.subject.truePeakUpperTolerance, root.subject.truePeakLowerTolerance, "
                                          "root.subject.description]");
    // The reset brings back 1, -10 and -30, and the last row then sets the tolerance to 0.5 and
    // applies it. The following table therefore works with a THD+N limit of 0.5 and a level
    // between -30 and -10. Changing the last rows here changes which reports pass there.
    const std::vector<DiagQmlRow> header = {
        {"sinGendBFSChanged()", {}, O("setSinGendBFS(-4)"), "undefined", {"sinGendBFSChanged"}, {}},
        {"thdNPercentToleranceChanged()",
         {},
         O("thdNPercentTolerance = 1.5"),
         "1.5",
         {"thdNPercentToleranceChanged"},
         {}},
        {"truePeakUpperToleranceChanged()",
         {},
         O("truePeakUpperTolerance = -9"),
         "-9",
         {"truePeakUpperToleranceChanged"},
         {}},
        {"truePeakLowerToleranceChanged()",
         {},
         O("truePeakLowerTolerance = -31"),
         "-31",
         {"truePeakLowerToleranceChanged"},
         {}},
        // What an emptied number field gives is no level.
        {"setSinGendBFS(float)",
         {},
         QStringLiteral("(root.subject.setSinGendBFS(NaN), root.subject.sinGendBFS)"),
         "-4",
         {},
         {}},
        {"setSinGendBFS(float)",
         {},
         QStringLiteral("(root.subject.setSinGendBFS(-4.25), root.subject.sinGendBFS)"),
         "-4.25",
         {"sinGendBFSChanged"},
         {}},
        {"setThdNPercentTolerance(float)",
         {},
         QStringLiteral("(root.subject.setThdNPercentTolerance(1.25), root.subject.thdNPercentTolerance)"),
         "1.25",
         {"thdNPercentToleranceChanged"},
         {}},
        {"setTruePeakUpperTolerance(float)",
         {},
         QStringLiteral("(root.subject.setTruePeakUpperTolerance(-11), root.subject.truePeakUpperTolerance)"),
         "-11",
         {"truePeakUpperToleranceChanged"},
         {}},
        {"setTruePeakLowerTolerance(float)",
         {},
         QStringLiteral("(root.subject.setTruePeakLowerTolerance(-29), root.subject.truePeakLowerTolerance)"),
         "-29",
         {"truePeakLowerToleranceChanged"},
         {}},
        {"resetConfig()",
         {},
         QStringLiteral("(root.subject.resetConfig(), %1)").arg(limits),
         R"([-2.700000047683716,1,-10,-30,"Feed the input"])",
         {"sinGendBFSChanged", "thdNPercentToleranceChanged", "truePeakUpperToleranceChanged",
          "truePeakLowerToleranceChanged"},
         {}},
        {"applyConfig()",
         {},
         QStringLiteral(
             "(root.subject.setThdNPercentTolerance(0.5), root.subject.applyConfig(), "
             "%1getTestObject(\"p612\", DiagnosticEnums.ETestType.Vx6xxMicrophoneInputXLR).thdNPercentTolerance)")
             .arg(kM),
         "0.5",
         {"thdNPercentToleranceChanged"},
         {}},
    };
    RunRows(qmlcallorder::DeclaredMethods(TruePeakAndThdNTestHeaderObject::staticMetaObject), header);

    // The two verdicts are read together with the state because they depend on it. While
    // measuring, the unread values give 4 for -1, which is below the limit of 0.5, and 5 for -100,
    // which is below -30. Once the run has ended both read 0.
    const QString results = QStringLiteral("[root.subject.thdn, root.subject.dbfs, root.subject.thdnPassed, "
                                           "root.subject.dbfsPassed, root.subject.networkError, root.subject.state]");
    // Calling the timeout handler directly takes the place of the set-up pause, so the object is
    // measuring as soon as the expression returns. It is run through Before, which keeps its
    // signals and requests out of the row.
    const QString measuring = QStringLiteral("(root.subject.startTest(), root.subject.waitSetupTimeout())");
    // With 0.01234 and -12.3456789 both limits hold and the run ends at 4, showing 0.012 and
    // -12.3457. With 5 it ends at 5. A report from p601 is ignored and leaves the run going, which
    // is why the next row needs no new start. A report after the end changes nothing: the texts
    // still show 5 and -15.
    const std::vector<DiagQmlRow> own = {
        {"thdnChanged() dbfsChanged() thdnPassedChanged() dbfsPassedChanged()",
         {},
         O("startTest()"),
         "undefined",
         {"thdnChanged", "dbfsChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStarting[2]",
          "stateChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStateChanged",
          "commonPreparationFinished"},
         {kP612In, AbonentState("p612-a0", R"({"InputRtpStreamTest":true})")}},
        // A result of the test's device decides, whatever abonent it names;
        // the texts keep it (also after the Error it led to), the verdicts
        // show only while measuring.
        {"networkErrorChanged()",
         [this]
         {
             // The test was started by the row before and still waits out its set-up. The handler
             // moves it on to measuring, since a report before that would come too early for this
             // row.
             Before(QStringLiteral("root.subject.waitSetupTimeout()"));
             SetLevel("p612-a0", -20.0f);
             // The values themselves would pass, 0.25 is below 0.5 and -20 lies between -30 and
             // -10. The network error alone turns the result into Error, state 5.
             Report("p612", "p612-a0", 0.25, true);
         },
         results,
         R"(["0.25","-20",0,0,true,5])",
         {R"(manager.qualityMetersReceived["p612","p612-a0",0.25,-20,-112,true])", "networkErrorChanged", "thdnChanged",
          "dbfsChanged", "thdnPassedChanged", "dbfsPassedChanged", "stateChanged", "thdnPassedChanged",
          "dbfsPassedChanged", "manager.testStateChanged"},
         {AbonentState("p612-a0", R"({"EnableQualityMeter":false})"),
          AbonentState("p612-a0", R"({"InputRtpStreamTest":false})"), kP612Out}},
        {kReport,
         [&] { Before(measuring); },
         QStringLiteral(
             "(root.subject.onQualityMetersReceived(\"p612\", \"p612-a0\", 0.01234, -12.3456789, 0, false), %1)")
             .arg(results),
         R"(["0.012","-12.3457",0,0,false,4])",
         {"networkErrorChanged", "thdnChanged", "dbfsChanged", "thdnPassedChanged", "dbfsPassedChanged", "stateChanged",
          "thdnPassedChanged", "dbfsPassedChanged", "manager.testStateChanged"},
         {AbonentState("p612-a0", R"({"EnableQualityMeter":false})"),
          AbonentState("p612-a0", R"({"InputRtpStreamTest":false})"), kP612Out}},
        {kReport,
         [&] { Before(measuring); },
         QStringLiteral("(root.subject.onQualityMetersReceived(\"p601\", \"p601-a0\", 0.1, -15, 0, false), %1)")
             .arg(results),
         R"(["-1","-100",4,5,false,3])",
         {},
         {}},
        {kReport,
         {},
         QStringLiteral("(root.subject.onQualityMetersReceived(\"p612\", \"p612-a0\", 5, -15, 0, false), %1)")
             .arg(results),
         R"(["5","-15",0,0,false,5])",
         {"networkErrorChanged", "thdnChanged", "dbfsChanged", "thdnPassedChanged", "dbfsPassedChanged", "stateChanged",
          "thdnPassedChanged", "dbfsPassedChanged", "manager.testStateChanged"},
         {AbonentState("p612-a0", R"({"EnableQualityMeter":false})"),
          AbonentState("p612-a0", R"({"InputRtpStreamTest":false})"), kP612Out}},
        {kReport,
         {},
         QStringLiteral("(root.subject.onQualityMetersReceived(\"p612\", \"p612-a0\", 0.1, -15, 0, false), %1)")
             .arg(results),
         R"(["5","-15",0,0,false,5])",
         {},
         {}},
        {"onCommonPreparationFinished()",
         {},
         O("onCommonPreparationFinished()"),
         "undefined",
         {},
         {AbonentState("p612-a0", R"({"InputRtpStreamTest":true})")}},
        {"waitSetupTimeout()",
         {},
         QStringLiteral("(root.subject.waitSetupTimeout(), root.subject.state)"),
         "3",
         {"stateChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStateChanged"},
         {MeterOn("p612-a0")}},
        {"waitSetupTimeout()",
         {},
         QStringLiteral("(root.subject.waitSetupTimeout(), root.subject.state)"),
         "3",
         {},
         {}},
    };
    RunRows(qmlcallorder::DeclaredMethods(ExternalGenThdNTestObject::staticMetaObject), own);
    // The first row expects nothing because the last row above left the test measuring, and
    // InProgress is already its state. A stored verdict then ends the run like a report would:
    // meter off, input stream off, device out, in this order. The restart comes while the test
    // still prepares, so it repeats the requests but neither the state signals nor the clearing.
    const std::vector<DiagQmlRow> inherited = {
        {kSetState2, {}, O("setTestState(DiagnosticEnums.ETestState.InProgress, false)"), "undefined", {}, {}},
        {kSetState1,
         {},
         O("setTestState(DiagnosticEnums.ETestState.Passed)"),
         "undefined",
         {"stateChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStateChanged"},
         {AbonentState("p612-a0", R"({"EnableQualityMeter":false})"),
          AbonentState("p612-a0", R"({"InputRtpStreamTest":false})"), kP612Out}},
        {kStart,
         {},
         O("startTest()"),
         "undefined",
         {"thdnChanged", "dbfsChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStarting[2]",
          "stateChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStateChanged",
          "commonPreparationFinished"},
         {kP612In, AbonentState("p612-a0", R"({"InputRtpStreamTest":true})")}},
        {kRestart,
         {},
         O("restartTest()"),
         "undefined",
         {"manager.testStarting[2]", "commonPreparationFinished"},
         {kP612In, AbonentState("p612-a0", R"({"InputRtpStreamTest":true})")}},
        {kStop1,
         {},
         QStringLiteral("(root.subject.stopTest(DiagnosticEnums.ETestState.Error), root.subject.state)"),
         "5",
         {"stateChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStateChanged"},
         {AbonentState("p612-a0", R"({"EnableQualityMeter":false})"),
          AbonentState("p612-a0", R"({"InputRtpStreamTest":false})"), kP612Out}},
        {kStop0,
         {},
         QStringLiteral("(root.subject.startTest(), root.subject.stopTest(), %1)").arg(results),
         R"(["-1","-100",0,0,false,0])",
         {"thdnChanged", "dbfsChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStarting[2]",
          "stateChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStateChanged",
          "commonPreparationFinished", "stateChanged", "thdnPassedChanged", "dbfsPassedChanged",
          "manager.testStateChanged", "networkErrorChanged", "thdnChanged", "dbfsChanged", "thdnPassedChanged",
          "dbfsPassedChanged"},
         {kP612In, AbonentState("p612-a0", R"({"InputRtpStreamTest":true})"),
          AbonentState("p612-a0", R"({"EnableQualityMeter":false})"),
          AbonentState("p612-a0", R"({"InputRtpStreamTest":false})"), kP612Out}},
    };
    RunRows(DeclaredInvokables(CommonTestObject::staticMetaObject), inherited);
}

// The device makes its own tone, so there is no set-up pause. The whole way from the start through
// Preparation to measuring happens inside startTest, and the answer read right after it is already
// 3.
TEST_F(DiagnosticQmlInterfaceTest, TheOwnGeneratorTestAnswersEveryMemberAsDeclared)
{
    LoadView(&SelfGenThdNTestObject::staticMetaObject);
    ASSERT_NE(root, nullptr);
    HoldMade("p601", T::Vx601ThdN);
    ASSERT_NE(Subject<SelfGenThdNTestObject>(), nullptr);
    RunProperties(SelfGenThdNTestObject::staticMetaObject, QStringLiteral("root.subject"), {});
    // The meter is switched on before the tone. The second row calls the handler on a test that is
    // already measuring: both requests go out again, but the state is unchanged, so no signal is
    // expected.
    const std::vector<DiagQmlRow> own = {
        {"onCommonPreparationFinished()",
         {},
         QStringLiteral("(root.subject.startTest(), root.subject.state)"),
         "3",
         {"thdnChanged", "dbfsChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStarting[21]",
          "stateChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStateChanged",
          "commonPreparationFinished", "stateChanged", "thdnPassedChanged", "dbfsPassedChanged",
          "manager.testStateChanged"},
         {kP601In, MeterOn("p601-a0"),
          AbonentState("p601-a0", R"({"DiagnosticsTestMode":"Tone","SineFreq":440,"SinedBFS":-2.0})")}},
        {"onCommonPreparationFinished()",
         {},
         QStringLiteral("(root.subject.onCommonPreparationFinished(), root.subject.state)"),
         "3",
         {},
         {MeterOn("p601-a0"),
          AbonentState("p601-a0", R"({"DiagnosticsTestMode":"Tone","SineFreq":440,"SinedBFS":-2.0})")}},
    };
    RunRows(qmlcallorder::DeclaredMethods(SelfGenThdNTestObject::staticMetaObject), own);
    // The restart shows two changes of state, unlike in the external generator test. Here the test
    // was already measuring, so it goes back to Preparation and then forward again. On ending, the
    // tone goes off before the meter, the reverse of the start. After the silent Error in the
    // first row, the stored Passed still closes the run.
    const std::vector<DiagQmlRow> inherited = {
        {kSetState2,
         {},
         O("setTestState(DiagnosticEnums.ETestState.Error, false)"),
         "undefined",
         {"stateChanged", "thdnPassedChanged", "dbfsPassedChanged"},
         {}},
        {kSetState1,
         {},
         O("setTestState(DiagnosticEnums.ETestState.Passed)"),
         "undefined",
         {"stateChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStateChanged"},
         {AbonentState("p601-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"),
          AbonentState("p601-a0", R"({"EnableQualityMeter":false})"), kP601Out}},
        {kStart,
         {},
         O("startTest()"),
         "undefined",
         {"thdnChanged", "dbfsChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStarting[21]",
          "stateChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStateChanged",
          "commonPreparationFinished", "stateChanged", "thdnPassedChanged", "dbfsPassedChanged",
          "manager.testStateChanged"},
         {kP601In, MeterOn("p601-a0"),
          AbonentState("p601-a0", R"({"DiagnosticsTestMode":"Tone","SineFreq":440,"SinedBFS":-2.0})")}},
        {kRestart,
         {},
         O("restartTest()"),
         "undefined",
         {"manager.testStarting[21]", "stateChanged", "thdnPassedChanged", "dbfsPassedChanged",
          "manager.testStateChanged", "commonPreparationFinished", "stateChanged", "thdnPassedChanged",
          "dbfsPassedChanged", "manager.testStateChanged"},
         {kP601In, MeterOn("p601-a0"),
          AbonentState("p601-a0", R"({"DiagnosticsTestMode":"Tone","SineFreq":440,"SinedBFS":-2.0})")}},
        {kStop1,
         {},
         QStringLiteral("(root.subject.stopTest(DiagnosticEnums.ETestState.Error), root.subject.state)"),
         "5",
         {"stateChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStateChanged"},
         {AbonentState("p601-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"),
          AbonentState("p601-a0", R"({"EnableQualityMeter":false})"), kP601Out}},
        {kStop0,
         {},
         QStringLiteral("(root.subject.startTest(), root.subject.stopTest(), root.subject.state)"),
         "0",
         {"thdnChanged", "dbfsChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStarting[21]",
          "stateChanged", "thdnPassedChanged", "dbfsPassedChanged", "manager.testStateChanged",
          "commonPreparationFinished", "stateChanged", "thdnPassedChanged", "dbfsPassedChanged",
          "manager.testStateChanged", "stateChanged", "thdnPassedChanged", "dbfsPassedChanged",
          "manager.testStateChanged", "networkErrorChanged", "thdnChanged", "dbfsChanged", "thdnPassedChanged",
          "dbfsPassedChanged"},
         {kP601In, MeterOn("p601-a0"),
          AbonentState("p601-a0", R"({"DiagnosticsTestMode":"Tone","SineFreq":440,"SinedBFS":-2.0})"),
          AbonentState("p601-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"),
          AbonentState("p601-a0", R"({"EnableQualityMeter":false})"), kP601Out}},
    };
    RunRows(DeclaredInvokables(CommonTestObject::staticMetaObject), inherited);
}

// Two abonents are measured at once, one for each side, and the run ends only when both have
// reported. The headset of the panel is switched for the time of the test, and this adds a pause
// at the beginning and another at the end, which the rows step through by calling
// waitSetupTimeout.
TEST_F(DiagnosticQmlInterfaceTest, TheStereoOutputTestAnswersEveryMemberAsDeclared)
{
    LoadView(&TruePeakAndThdNLeftRightTestObject::staticMetaObject);
    ASSERT_NE(root, nullptr);
    HoldMade("p612", T::Vx6xxLineOutput);
    ASSERT_NE(Subject<TruePeakAndThdNLeftRightTestObject>(), nullptr);
    // The type name is repeated in four rows of the table, for the two verdicts of each side.
    const char* state = "OrvAdmin::Ui::Diagnostic::ETestState";
    RunProperties(
        TruePeakAndThdNLeftRightTestObject::staticMetaObject, QStringLiteral("root.subject"),
        {
            {"leftAbonentId", "QString", "leftAbonentIdChanged", "", "\"p608-a1\"", "\"p612-a1\"", "\"p612-a1\""},
            {"rightAbonentId", "QString", "rightAbonentIdChanged", "", "\"p608-a2\"", "\"p612-a2\"", "\"p612-a2\""},
            {"thdnLeft", "QString", "thdnLeftChanged", "", "\"-1\"", "", ""},
            {"thdnRight", "QString", "thdnRightChanged", "", "\"-1\"", "", ""},
            {"dbfsLeft", "QString", "dbfsLeftChanged", "", "\"-100\"", "", ""},
            {"dbfsRight", "QString", "dbfsRightChanged", "", "\"-100\"", "", ""},
            {"thdnPassedLeft", state, "thdnPassedLeftChanged", "", "0", "", ""},
            {"thdnPassedRight", state, "thdnPassedRightChanged", "", "0", "", ""},
            {"dbfsPassedLeft", state, "dbfsPassedLeftChanged", "", "0", "", ""},
            {"dbfsPassedRight", state, "dbfsPassedRightChanged", "", "0", "", ""},
            {"networkErrorLeft", "bool", "networkErrorLeftChanged", "", "false", "", ""},
            {"networkErrorRight", "bool", "networkErrorRightChanged", "", "false", "", ""},
        });
    // Left and right are kept under keys of their own, so storing one side leaves the other alone.
    // The checks in the rows below look at each key separately.
    const QString left = QStringLiteral("Vx6xxLineOutputLeftAbonentId");
    const QString right = QStringLiteral("Vx6xxLineOutputRightAbonentId");
    EXPECT_EQ(manager->GetLocalAbonentId(left), "p612-a1") << "a property write stores the test point";
    EXPECT_EQ(manager->GetLocalAbonentId(right), "p612-a2");
    const QString results = QStringLiteral(
        "[root.subject.thdnLeft, root.subject.dbfsLeft, root.subject.networkErrorLeft, root.subject.thdnRight, "
        "root.subject.dbfsRight, root.subject.networkErrorRight, root.subject.state]");
    // The timeout handler is called twice because the set-up has two stages. The first call
    // follows the headset switch and sends the tone, as the waitSetupTimeout row further down
    // shows. After the second the test stands at 3 and takes reports.
    const QString measuring = QStringLiteral("(root.subject.startTest(), root.subject.waitSetupTimeout(), "
                                             "root.subject.waitSetupTimeout(), root.subject.state)");
    // The first row moves the sides to p612-a3 and p612-a0, and the reports rely on it. The left
    // side keeps its first report: the second one, with 5 and a network error, changes nothing,
    // and p612-a1 belongs to neither side. The report of p612-a0 completes the pair and switches
    // tone and meters off, but the state stays 3 until the closing pause is over.
    const std::vector<DiagQmlRow> own = {
        {"leftAbonentIdChanged() rightAbonentIdChanged()",
         {},
         QStringLiteral("(root.subject.leftAbonentId = \"p612-a3\", root.subject.rightAbonentId = \"p612-a0\")"),
         "\"p612-a0\"",
         {"leftAbonentIdChanged", "rightAbonentIdChanged"},
         {}},
        {"thdnLeftChanged() thdnRightChanged() dbfsLeftChanged() dbfsRightChanged() thdnPassedLeftChanged() "
         "thdnPassedRightChanged() dbfsPassedLeftChanged() dbfsPassedRightChanged() networkErrorLeftChanged() "
         "networkErrorRightChanged()",
         {},
         O("startTest()"),
         "undefined",
         {"networkErrorLeftChanged", "thdnLeftChanged", "dbfsLeftChanged", "thdnPassedLeftChanged",
          "dbfsPassedLeftChanged", "networkErrorRightChanged", "thdnRightChanged", "dbfsRightChanged",
          "thdnPassedRightChanged", "dbfsPassedRightChanged", "manager.testStarting[8]", "stateChanged",
          "thdnPassedLeftChanged", "thdnPassedRightChanged", "dbfsPassedLeftChanged", "dbfsPassedRightChanged",
          "manager.testStateChanged", "commonPreparationFinished"},
         {kP612In, Headset612(true)}},
        {"setLeftAbonentId(QString,bool)",
         {},
         O("setLeftAbonentId(\"p612-a1\", false)"),
         "undefined",
         {"leftAbonentIdChanged"},
         {}},
        {"setLeftAbonentId(QString)",
         [&] { EXPECT_EQ(manager->GetLocalAbonentId(left), "p612-a3") << "not stored"; },
         O("setLeftAbonentId(\"p612-a3\")"),
         "undefined",
         {"leftAbonentIdChanged"},
         {}},
        {"setRightAbonentId(QString,bool)",
         [&] { EXPECT_EQ(manager->GetLocalAbonentId(left), "p612-a3"); },
         O("setRightAbonentId(\"p612-a2\", false)"),
         "undefined",
         {"rightAbonentIdChanged"},
         {}},
        {"setRightAbonentId(QString)",
         [&] { EXPECT_EQ(manager->GetLocalAbonentId(right), "p612-a0") << "not stored"; },
         O("setRightAbonentId(\"p612-a0\")"),
         "undefined",
         {"rightAbonentIdChanged"},
         {}},
        // Each side takes its first report; then both decide.
        {kReport,
         [&] { Before(measuring); },
         QStringLiteral("(root.subject.onQualityMetersReceived(\"p612\", \"p612-a3\", 0.25, -15, 0, false), %1)")
             .arg(results),
         R"(["0.25","-15",false,"-1","-100",false,3])",
         {"networkErrorLeftChanged", "thdnLeftChanged", "dbfsLeftChanged", "thdnPassedLeftChanged",
          "dbfsPassedLeftChanged"},
         {}},
        {kReport,
         {},
         QStringLiteral("(root.subject.onQualityMetersReceived(\"p612\", \"p612-a3\", 5, -15, 0, true), %1)")
             .arg(results),
         R"(["0.25","-15",false,"-1","-100",false,3])",
         {},
         {}},
        {kReport,
         {},
         QStringLiteral("(root.subject.onQualityMetersReceived(\"p612\", \"p612-a1\", 5, -15, 0, true), %1)")
             .arg(results),
         R"(["0.25","-15",false,"-1","-100",false,3])",
         {},
         {}},
        {kReport,
         {},
         QStringLiteral("(root.subject.onQualityMetersReceived(\"p612\", \"p612-a0\", 0.5, -5, 0, false), %1)")
             .arg(results),
         R"(["0.25","-15",false,"0.5","-5",false,3])",
         {"networkErrorRightChanged", "thdnRightChanged", "dbfsRightChanged", "thdnPassedRightChanged",
          "dbfsPassedRightChanged"},
         {AbonentState("p612-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"),
          AbonentState("p612-a3", R"({"EnableQualityMeter":false})"),
          AbonentState("p612-a0", R"({"EnableQualityMeter":false})")}},
        {"onCommonPreparationFinished()",
         {},
         QStringLiteral("(root.subject.onCommonPreparationFinished(), root.subject.state)"),
         "3",
         {},
         {Headset612(true)}},
        {"waitSetupTimeout()",
         {},
         QStringLiteral("(root.subject.waitSetupTimeout(), root.subject.state)"),
         "3",
         {},
         {AbonentState("p612-a0", R"({"DiagnosticsTestMode":"Tone","SineFreq":440,"SinedBFS":-2.0})")}},
    };
    RunRows(qmlcallorder::DeclaredMethods(TruePeakAndThdNLeftRightTestObject::staticMetaObject), own);
    // A verdict or a stop does not end this test at once. Setting Passed switches tone and meters
    // off and still reads 3. Only the next waitSetupTimeout gives 4, switches the headset off and
    // takes the device out. The stop rows therefore call the handler after stopTest, and without
    // that call the headset and device requests would be absent from the row.
    const std::vector<DiagQmlRow> inherited = {
        {kSetState2,
         {},
         QStringLiteral(
             "(root.subject.setTestState(DiagnosticEnums.ETestState.InProgress, false), root.subject.state)"),
         "3",
         {},
         {}},
        {kSetState1,
         {},
         QStringLiteral("(root.subject.setTestState(DiagnosticEnums.ETestState.Passed), root.subject.state)"),
         "3",
         {},
         {AbonentState("p612-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"),
          AbonentState("p612-a3", R"({"EnableQualityMeter":false})"),
          AbonentState("p612-a0", R"({"EnableQualityMeter":false})")}},
        {kSetState1,
         {},
         QStringLiteral("(root.subject.waitSetupTimeout(), root.subject.state)"),
         "4",
         {"stateChanged", "thdnPassedLeftChanged", "thdnPassedRightChanged", "dbfsPassedLeftChanged",
          "dbfsPassedRightChanged", "manager.testStateChanged"},
         {Headset612(false), kP612Out}},
        {kStart,
         {},
         O("startTest()"),
         "undefined",
         {"networkErrorLeftChanged", "thdnLeftChanged", "dbfsLeftChanged", "thdnPassedLeftChanged",
          "dbfsPassedLeftChanged", "networkErrorRightChanged", "thdnRightChanged", "dbfsRightChanged",
          "thdnPassedRightChanged", "dbfsPassedRightChanged", "manager.testStarting[8]", "stateChanged",
          "thdnPassedLeftChanged", "thdnPassedRightChanged", "dbfsPassedLeftChanged", "dbfsPassedRightChanged",
          "manager.testStateChanged", "commonPreparationFinished"},
         {kP612In, Headset612(true)}},
        {kRestart,
         {},
         O("restartTest()"),
         "undefined",
         {"manager.testStarting[8]", "commonPreparationFinished"},
         {kP612In, Headset612(true)}},
        {kStop1,
         {},
         QStringLiteral("(root.subject.stopTest(DiagnosticEnums.ETestState.Error), root.subject.waitSetupTimeout(), "
                        "root.subject.state)"),
         "5",
         {"stateChanged", "thdnPassedLeftChanged", "thdnPassedRightChanged", "dbfsPassedLeftChanged",
          "dbfsPassedRightChanged", "manager.testStateChanged"},
         {AbonentState("p612-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"),
          AbonentState("p612-a3", R"({"EnableQualityMeter":false})"),
          AbonentState("p612-a0", R"({"EnableQualityMeter":false})"), Headset612(false), kP612Out}},
        {kStop0,
         {},
         QStringLiteral("(root.subject.startTest(), root.subject.stopTest(), root.subject.waitSetupTimeout(), %1)")
             .arg(results),
         R"(["-1","-100",false,"-1","-100",false,0])",
         {"networkErrorLeftChanged",
          "thdnLeftChanged",
          "dbfsLeftChanged",
          "thdnPassedLeftChanged",
          "dbfsPassedLeftChanged",
          "networkErrorRightChanged",
          "thdnRightChanged",
          "dbfsRightChanged",
          "thdnPassedRightChanged",
          "dbfsPassedRightChanged",
          "manager.testStarting[8]",
          "stateChanged",
          "thdnPassedLeftChanged",
          "thdnPassedRightChanged",
          "dbfsPassedLeftChanged",
          "dbfsPassedRightChanged",
          "manager.testStateChanged",
          "commonPreparationFinished",
          // The stop clears both sides' measurements where the panel shows
          // them, then the headset pause ends the run.
          "networkErrorLeftChanged",
          "thdnLeftChanged",
          "dbfsLeftChanged",
          "thdnPassedLeftChanged",
          "dbfsPassedLeftChanged",
          "networkErrorRightChanged",
          "thdnRightChanged",
          "dbfsRightChanged",
          "thdnPassedRightChanged",
          "dbfsPassedRightChanged",
          "stateChanged",
          "thdnPassedLeftChanged",
          "thdnPassedRightChanged",
          "dbfsPassedLeftChanged",
          "dbfsPassedRightChanged",
          "manager.testStateChanged"},
         {kP612In, Headset612(true), AbonentState("p612-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"),
          AbonentState("p612-a3", R"({"EnableQualityMeter":false})"),
          AbonentState("p612-a0", R"({"EnableQualityMeter":false})"), Headset612(false), kP612Out}},
    };
    RunRows(DeclaredInvokables(CommonTestObject::staticMetaObject), inherited);
}

// One object checks a list of abonents of the rack, each with its own entry in abonentsCheck. For
// the line board of this rack the list has one entry, matching the 1 that getAbonentsAmountForTest
// answers in the manager's table.
TEST_F(DiagnosticQmlInterfaceTest, TheBoardChannelsTestAnswersEveryMemberAsDeclared)
{
    LoadView(&TruePeakAndThdNForAbonentsTestObject::staticMetaObject);
    ASSERT_NE(root, nullptr);
    HoldMade("rack", T::Vx604LineThdN);
    ASSERT_NE(Subject<TruePeakAndThdNForAbonentsTestObject>(), nullptr);
    // The entry is compared as text, with its keys in alphabetical order. The useStubs property
    // can be written for this type because visibleStubsRelaySwitch is true, and the loop at the
    // end shows types where it is not.
    RunProperties(TruePeakAndThdNForAbonentsTestObject::staticMetaObject, QStringLiteral("root.subject"),
                  {
                      {"abonentsCheck", "QVariantList", "abonentsCheckChanged", "",
                       R"([{"abonentId":"rack-a0","dBFS":"-100","dBFSPassed":0,"networkError":false,"startCount":0,)"
                       R"("thdn":"-1","thdnPassed":0}])",
                       "", ""},
                      {"useStubs", "bool", "useStubsChanged", "", "true", "false", "false"},
                      {"visibleStubsRelaySwitch", "bool", nullptr, "", "true", "", ""},
                  });
    // The list and the state are read in one expression, so a row shows whether a report was
    // entered and whether it ended the run.
    const QString checks = QStringLiteral("[root.subject.abonentsCheck, root.subject.state]");
    // The run is started in the first row and stays in its set-up through the three rows about the
    // stubs. A report of rack-a9 is ignored, as it is not in the list. When the only listed
    // abonent has passed, the run ends at 4. The verdicts stay in the entry afterwards, unlike the
    // single test's verdicts, which read 0 again when measuring is over.
    const std::vector<DiagQmlRow> own = {
        {"abonentsCheckChanged()",
         {},
         O("startTest()"),
         "undefined",
         {"abonentsCheckChanged", "manager.testStarting[15]", "stateChanged", "manager.testStateChanged",
          "commonPreparationFinished"},
         {kRackIn, kRackPrepared,
          RackState("rack-a0",
                    R"({"DiagnosticsTestMode":"LoopAndTone","SineFreq":440,"SinedBFS":-2.700000047683716})")}},
        {"useStubsChanged()", {}, O("useStubs = true"), "true", {"useStubsChanged"}, {}},
        {"setUseStubs(bool)", {}, O("setUseStubs(false)"), "undefined", {"useStubsChanged"}, {}},
        {"setUseStubs(bool)", {}, O("setUseStubs(false)"), "undefined", {}, {}},
        {kReport,
         [&] { Before(QStringLiteral("root.subject.waitSetupTimeout()")); },
         QStringLiteral("(root.subject.onQualityMetersReceived(\"rack\", \"rack-a9\", 0.25, -15, 0, false), %1)")
             .arg(checks),
         R"([[{"abonentId":"rack-a0","dBFS":"-100","dBFSPassed":0,"networkError":false,"startCount":0,"thdn":"-1","thdnPassed":0}],3])",
         {},
         {}},
        {kReport,
         [this]
         {
             // The level has to be in place before the report, since the report itself brings only
             // the THD+N value. The entry then shows -15 and 0.25, both passed, and its startCount
             // goes from 0 to 1.
             SetLevel("rack-a0", -15.0f);
             Report("rack", "rack-a0", 0.25);
         },
         checks,
         R"([[{"abonentId":"rack-a0","dBFS":"-15","dBFSPassed":4,"networkError":false,"startCount":1,"thdn":"0.25","thdnPassed":4}],4])",
         {R"(manager.qualityMetersReceived["rack","rack-a0",0.25,-15,-112,false])", "stateChanged",
          "manager.testStateChanged", "abonentsCheckChanged"},
         {RackState("rack-a0", R"({"EnableQualityMeter":false})"),
          RackState("rack-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"), kRackRestored, kRackOut}},
        {"onCommonPreparationFinished()",
         {},
         QStringLiteral("(root.subject.onCommonPreparationFinished(), root.subject.state)"),
         "4",
         {},
         {kRackPrepared,
          RackState("rack-a0",
                    R"({"DiagnosticsTestMode":"LoopAndTone","SineFreq":440,"SinedBFS":-2.700000047683716})")}},
        {"waitSetupTimeout()",
         {},
         QStringLiteral("(root.subject.waitSetupTimeout(), root.subject.state)"),
         "3",
         {"stateChanged", "manager.testStateChanged"},
         {RackMeterOn("rack-a0")}},
    };
    RunRows(qmlcallorder::DeclaredMethods(TruePeakAndThdNForAbonentsTestObject::staticMetaObject), own);
    // In this class the stored Passed expects signals but no request: the rack is left as it is by
    // setTestState. The requests for ending, meter off, tone off, codec and sync restored, device
    // out, appear in the rows that call stopTest. A stop with Error on the new run shows unread
    // values, because the start had cleared them.
    const std::vector<DiagQmlRow> inherited = {
        {kSetState2, {}, O("setTestState(DiagnosticEnums.ETestState.Error, false)"), "undefined", {"stateChanged"}, {}},
        {kSetState1,
         {},
         O("setTestState(DiagnosticEnums.ETestState.Passed)"),
         "undefined",
         {"stateChanged", "manager.testStateChanged"},
         {}},
        {kStart,
         {},
         O("startTest()"),
         "undefined",
         {"abonentsCheckChanged", "manager.testStarting[15]", "stateChanged", "manager.testStateChanged",
          "commonPreparationFinished"},
         {kRackIn, kRackPrepared,
          RackState("rack-a0",
                    R"({"DiagnosticsTestMode":"LoopAndTone","SineFreq":440,"SinedBFS":-2.700000047683716})")}},
        {kRestart,
         {},
         O("restartTest()"),
         "undefined",
         {"manager.testStarting[15]", "commonPreparationFinished"},
         {kRackIn, kRackPrepared,
          RackState("rack-a0",
                    R"({"DiagnosticsTestMode":"LoopAndTone","SineFreq":440,"SinedBFS":-2.700000047683716})")}},
        {kStop1,
         {},
         QStringLiteral("(root.subject.stopTest(DiagnosticEnums.ETestState.Error), %1)").arg(checks),
         R"([[{"abonentId":"rack-a0","dBFS":"-100","dBFSPassed":0,"networkError":false,"startCount":0,"thdn":"-1","thdnPassed":0}],5])",
         {"stateChanged", "manager.testStateChanged"},
         {RackState("rack-a0", R"({"EnableQualityMeter":false})"),
          RackState("rack-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"), kRackRestored, kRackOut}},
        {kStop0,
         {},
         QStringLiteral("(root.subject.startTest(), root.subject.stopTest(), %1)").arg(checks),
         R"([[{"abonentId":"rack-a0","dBFS":"-100","dBFSPassed":0,"networkError":false,"startCount":0,"thdn":"-1","thdnPassed":0}],0])",
         {"abonentsCheckChanged", "manager.testStarting[15]", "stateChanged", "manager.testStateChanged",
          "commonPreparationFinished", "stateChanged", "manager.testStateChanged", "abonentsCheckChanged"},
         {kRackIn, kRackPrepared,
          RackState("rack-a0", R"({"DiagnosticsTestMode":"LoopAndTone","SineFreq":440,"SinedBFS":-2.700000047683716})"),
          RackState("rack-a0", R"({"EnableQualityMeter":false})"),
          RackState("rack-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"), kRackRestored, kRackOut}},
    };
    RunRows(DeclaredInvokables(CommonTestObject::staticMetaObject), inherited);

    // The stubs are the administrator's choice in the THD+N mode only.
    const struct
    {
        // The types are chosen to give three different pairs of answers for the same call.
        T type;
        const char* answer;
    } modes[] = {
        {T::Vx604AesRelay, "[false,false]"},
        {T::Vx604DanteThdN, "[true,false]"},
        {T::Vx604AesThdN, "[false,true]"},
    };
    // The THD+N type takes the false and shows the switch. The Dante type answers true after the
    // call, so the write did not take effect there. For the relay type the value reads false and
    // the switch is hidden.
    for (const auto& mode : modes)
    {
        SCOPED_TRACE(static_cast<int>(mode.type));
        HoldMade("rack", mode.type);
        // The inner parentheses matter: they make the comma an operator, so JSON.stringify gets
        // one argument, the array, after the setter has run. Without them the array would be
        // passed as its second argument and the undefined result of the setter would be written
        // instead.
        EXPECT_EQ(Eval(QStringLiteral("String(JSON.stringify((root.subject.setUseStubs(false), "
                                      "[root.subject.useStubs, root.subject.visibleStubsRelaySwitch])))"))
                      .toString()
                      .toStdString(),
                  mode.answer);
        // Drops the signal a successful write raises, so that the next type starts with nothing
        // recorded.
        Taken();
    }
}

// A check of the rack's one line abonent not yet read.
const char kUnread[] = R"([{"abonentId":"rack-a0","dBFS":"-100","dBFSPassed":0}])";

// Three readings are made one after the other, at the reference, the low and the high frequency,
// and each has its own list. The first is the level itself, and the other two are differences from
// it, judged against the two tolerances. The tone is switched off and on again between readings,
// with the next frequency.
TEST_F(DiagnosticQmlInterfaceTest, TheFrequencyResponseTestAnswersEveryMemberAsDeclared)
{
    LoadView(&FrequencyResponseTestObject::staticMetaObject);
    ASSERT_NE(root, nullptr);
    // The pause before each reading is an hour: the rows call its handler.
    HoldOwn<FrequencyResponseTestObject>(*manager, QStringLiteral("rack"), T::Vx604LineFrequencyResponse,
                                         EntryOf(T::Vx604LineFrequencyResponse), std::chrono::hours(1));
    // The reference frequency has no change signal and is read only. The run leaves the other
    // values changed, at 200, 12000, -7, 4 and -4, which is why the first row of the next table
    // sees five signals from one reset.
    RunProperties(FrequencyResponseTestObject::staticMetaObject, QStringLiteral("root.subject"),
                  {
                      {"refSinGenFreq", "uint", nullptr, "", "1000", "", ""},
                      {"sinGenFreqLow", "uint", "sinGenFreqLowChanged", "", "100", "200", "200"},
                      {"sinGenFreqHigh", "uint", "sinGenFreqHighChanged", "", "10000", "12000", "12000"},
                      {"sinGendBFS", "float", "sinGendBFSChanged", "", "-6", "-7", "-7"},
                      {"freqUpperTolerance", "float", "freqUpperToleranceChanged", "", "3", "4", "4"},
                      {"freqLowerTolerance", "float", "freqLowerToleranceChanged", "", "-3", "-4", "-4"},
                      {"abonentsCheck1", "QVariantList", "abonentsCheck1Changed", "", kUnread, "", ""},
                      {"abonentsCheck2", "QVariantList", "abonentsCheck2Changed", "", kUnread, "", ""},
                      {"abonentsCheck3", "QVariantList", "abonentsCheck3Changed", "", kUnread, "", ""},
                      {"useStubs", "bool", "useStubsChanged", "", "true", "false", "false"},
                  });
    // The order is that of the answer in the reset row: low, high, level, the two tolerances, the
    // reference and the description. The stubs are not part of it, as the reset leaves them alone:
    // after the first reset the row that sets useStubs to true still signals a change.
    const QString limits =
        QStringLiteral("[root.subject.sinGenFreqLow, root.subject.sinGenFreqHigh, root.subject.sinGendBFS, "
                       "root.subject.freqUpperTolerance, root.subject.freqLowerTolerance, "
                       "root.subject.refSinGenFreq, root.subject.description]");
    const QString checks = QStringLiteral("[root.subject.abonentsCheck1, root.subject.abonentsCheck2, "
                                          "root.subject.abonentsCheck3, root.subject.state]");
    // In the three readings the level is set to -6, -5 and -20. The first is shown as -6. The
    // second gives -5 - (-6) = 1, within -3 and 3, and passes. The third gives -20 - (-6) = -14,
    // below -3, so it fails and the whole test ends at 5. The low tone is 120 because the
    // applyConfig row set it, not the 100 from the reset.
    const std::vector<DiagQmlRow> own = {
        {"sinGenFreqLowChanged() sinGenFreqHighChanged() sinGendBFSChanged() freqUpperToleranceChanged() "
         "freqLowerToleranceChanged()",
         {},
         O("resetConfig()"),
         "undefined",
         {"sinGenFreqLowChanged", "sinGenFreqHighChanged", "sinGendBFSChanged", "freqUpperToleranceChanged",
          "freqLowerToleranceChanged"},
         {}},
        {"abonentsCheck1Changed() abonentsCheck2Changed() abonentsCheck3Changed()",
         {},
         O("startTest()"),
         "undefined",
         {"abonentsCheck1Changed", "abonentsCheck2Changed", "abonentsCheck3Changed", "manager.testStarting[16]",
          "stateChanged", "manager.testStateChanged", "commonPreparationFinished", "stateChanged",
          "manager.testStateChanged"},
         {kRackIn, kRackSyncOff,
          RackState("rack-a0", R"({"DiagnosticsTestMode":"LoopAndTone","SineFreq":1000,"SinedBFS":-6.0})")}},
        {"useStubsChanged()", {}, O("useStubs = true"), "true", {"useStubsChanged"}, {}},
        {"setSinGenFreqLow(uint32_t)",
         {},
         QStringLiteral("(root.subject.setSinGenFreqLow(150), root.subject.sinGenFreqLow)"),
         "150",
         {"sinGenFreqLowChanged"},
         {}},
        {"setSinGenFreqHigh(uint32_t)",
         {},
         QStringLiteral("(root.subject.setSinGenFreqHigh(15000), root.subject.sinGenFreqHigh)"),
         "15000",
         {"sinGenFreqHighChanged"},
         {}},
        {"setSinGendBFS(float)",
         {},
         QStringLiteral("(root.subject.setSinGendBFS(NaN), root.subject.sinGendBFS)"),
         "-6",
         {},
         {}},
        {"setSinGendBFS(float)",
         {},
         QStringLiteral("(root.subject.setSinGendBFS(-5.5), root.subject.sinGendBFS)"),
         "-5.5",
         {"sinGendBFSChanged"},
         {}},
        {"setFreqUpperTolerance(float)",
         {},
         QStringLiteral("(root.subject.setFreqUpperTolerance(2.5), root.subject.freqUpperTolerance)"),
         "2.5",
         {"freqUpperToleranceChanged"},
         {}},
        {"setFreqLowerTolerance(float)",
         {},
         QStringLiteral("(root.subject.setFreqLowerTolerance(-2.5), root.subject.freqLowerTolerance)"),
         "-2.5",
         {"freqLowerToleranceChanged"},
         {}},
        {"setUseStubs(bool)",
         {},
         QStringLiteral("(root.subject.setUseStubs(false), root.subject.useStubs)"),
         "false",
         {"useStubsChanged"},
         {}},
        {"resetConfig()",
         {},
         QStringLiteral("(root.subject.resetConfig(), %1)").arg(limits),
         R"([100,10000,-6,3,-3,1000,"Loop the line outputs"])",
         {"sinGenFreqLowChanged", "sinGenFreqHighChanged", "sinGendBFSChanged", "freqUpperToleranceChanged",
          "freqLowerToleranceChanged"},
         {}},
        {"applyConfig()",
         {},
         QStringLiteral(
             "(root.subject.setSinGenFreqLow(120), root.subject.applyConfig(), "
             "%1getTestObject(\"elsewhere\", DiagnosticEnums.ETestType.Vx604LineFrequencyResponse).sinGenFreqLow)")
             .arg(kM),
         "120",
         {"sinGenFreqLowChanged"},
         {}},
        {"onCommonPreparationFinished()",
         {},
         QStringLiteral("(root.subject.onCommonPreparationFinished(), root.subject.state)"),
         "3",
         {},
         {kRackSyncOff,
          RackState("rack-a0", R"({"DiagnosticsTestMode":"LoopAndTone","SineFreq":1000,"SinedBFS":-6.0})")}},
        {"waitSetupTimeout()",
         [this] { SetLevel("rack-a0", -6.0f); },
         QStringLiteral("(root.subject.waitSetupTimeout(), %1)").arg(checks),
         R"([[{"abonentId":"rack-a0","dBFS":"-6","dBFSPassed":4}],[{"abonentId":"rack-a0","dBFS":"-100","dBFSPassed":0}],[{"abonentId":"rack-a0","dBFS":"-100","dBFSPassed":0}],3])",
         {"abonentsCheck1Changed"},
         {RackState("rack-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"),
          RackState("rack-a0", R"({"DiagnosticsTestMode":"LoopAndTone","SineFreq":120,"SinedBFS":-6.0})")}},
        {"waitSetupTimeout()",
         [this] { SetLevel("rack-a0", -5.0f); },
         QStringLiteral("(root.subject.waitSetupTimeout(), %1)").arg(checks),
         R"([[{"abonentId":"rack-a0","dBFS":"-6","dBFSPassed":4}],[{"abonentId":"rack-a0","dBFS":"1","dBFSPassed":4}],[{"abonentId":"rack-a0","dBFS":"-100","dBFSPassed":0}],3])",
         {"abonentsCheck2Changed"},
         {RackState("rack-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"),
          RackState("rack-a0", R"({"DiagnosticsTestMode":"LoopAndTone","SineFreq":10000,"SinedBFS":-6.0})")}},
        {"waitSetupTimeout()",
         [this] { SetLevel("rack-a0", -20.0f); },
         QStringLiteral("(root.subject.waitSetupTimeout(), %1)").arg(checks),
         R"([[{"abonentId":"rack-a0","dBFS":"-6","dBFSPassed":4}],[{"abonentId":"rack-a0","dBFS":"1","dBFSPassed":4}],[{"abonentId":"rack-a0","dBFS":"-14","dBFSPassed":5}],5])",
         {"abonentsCheck3Changed", "stateChanged", "manager.testStateChanged"},
         {RackState("rack-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"), kRackSyncOn,
          RackState("rack-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"), kRackOut}},
    };
    RunRows(qmlcallorder::DeclaredMethods(FrequencyResponseTestObject::staticMetaObject), own);
    // The start shows two changes of state, first Preparation and then InProgress, since measuring
    // begins without a separate set-up state. The restart goes through both again. As with the
    // board channels, the stored Passed sends nothing, and the sync is switched back on in the
    // rows that call stopTest, before the tone goes off and the rack leaves.
    const std::vector<DiagQmlRow> inherited = {
        {kSetState2,
         {},
         O("setTestState(DiagnosticEnums.ETestState.InProgress, false)"),
         "undefined",
         {"stateChanged"},
         {}},
        {kSetState1,
         {},
         O("setTestState(DiagnosticEnums.ETestState.Passed)"),
         "undefined",
         {"stateChanged", "manager.testStateChanged"},
         {}},
        {kStart,
         {},
         O("startTest()"),
         "undefined",
         {"abonentsCheck1Changed", "abonentsCheck2Changed", "abonentsCheck3Changed", "manager.testStarting[16]",
          "stateChanged", "manager.testStateChanged", "commonPreparationFinished", "stateChanged",
          "manager.testStateChanged"},
         {kRackIn, kRackSyncOff,
          RackState("rack-a0", R"({"DiagnosticsTestMode":"LoopAndTone","SineFreq":1000,"SinedBFS":-6.0})")}},
        {kRestart,
         {},
         O("restartTest()"),
         "undefined",
         {"manager.testStarting[16]", "stateChanged", "manager.testStateChanged", "commonPreparationFinished",
          "stateChanged", "manager.testStateChanged"},
         {kRackIn, kRackSyncOff,
          RackState("rack-a0", R"({"DiagnosticsTestMode":"LoopAndTone","SineFreq":1000,"SinedBFS":-6.0})")}},
        {kStop1,
         {},
         QStringLiteral("(root.subject.stopTest(DiagnosticEnums.ETestState.Error), root.subject.state)"),
         "5",
         {"stateChanged", "manager.testStateChanged"},
         {kRackSyncOn, RackState("rack-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"), kRackOut}},
        {kStop0,
         {},
         QStringLiteral("(root.subject.startTest(), root.subject.stopTest(), %1)").arg(checks),
         R"([[{"abonentId":"rack-a0","dBFS":"-100","dBFSPassed":0}],[{"abonentId":"rack-a0","dBFS":"-100","dBFSPassed":0}],[{"abonentId":"rack-a0","dBFS":"-100","dBFSPassed":0}],0])",
         {"abonentsCheck1Changed", "abonentsCheck2Changed", "abonentsCheck3Changed", "manager.testStarting[16]",
          "stateChanged", "manager.testStateChanged", "commonPreparationFinished", "stateChanged",
          "manager.testStateChanged", "stateChanged", "manager.testStateChanged", "abonentsCheck1Changed",
          "abonentsCheck2Changed", "abonentsCheck3Changed"},
         {kRackIn, kRackSyncOff,
          RackState("rack-a0", R"({"DiagnosticsTestMode":"LoopAndTone","SineFreq":1000,"SinedBFS":-6.0})"), kRackSyncOn,
          RackState("rack-a0", R"({"DiagnosticsTestMode":"Off","SineFreq":440})"), kRackOut}},
    };
    RunRows(DeclaredInvokables(CommonTestObject::staticMetaObject), inherited);
}

// Every class is a QML element that QML cannot make, with no enumeration
// of its own; the connection creator is no QML type.
TEST_F(DiagnosticQmlInterfaceTest, NoClassIsMadeFromQmlAndNoneDeclaresAnEnumeration)
{
    LoadView(nullptr);
    ASSERT_NE(root, nullptr);
    // The connection creator is in the list as the counterpart: the loop expects the opposite
    // registration and another error text for it. A new class of this kind that is registered for
    // QML only needs its line here.
    const QMetaObject* const classes[] = {
        &DeviceDiagnosticManager::staticMetaObject,
        &QualityMeterConfig::staticMetaObject,
        &CommonTestObject::staticMetaObject,
        &GPIOTestObject::staticMetaObject,
        &FilePlayTestObject::staticMetaObject,
        &CommutationInOutTestObject::staticMetaObject,
        &TruePeakAndThdNTestHeaderObject::staticMetaObject,
        &ExternalGenThdNTestObject::staticMetaObject,
        &SelfGenThdNTestObject::staticMetaObject,
        &TruePeakAndThdNLeftRightTestObject::staticMetaObject,
        &TruePeakAndThdNForAbonentsTestObject::staticMetaObject,
        &FrequencyResponseTestObject::staticMetaObject,
        &IcomConnectionCreator::staticMetaObject,
    };
    for (const QMetaObject* meta : classes)
    {
        // Takes the part after the last double colon, as QML knows elements without their
        // namespace: OrvAdmin::Ui::Diagnostic::CommonTestObject becomes CommonTestObject. This
        // name is used in the QML text and in the expected error.
        const QString name = QString::fromLatin1(meta->className()).section(QStringLiteral("::"), -1);
        SCOPED_TRACE(name.toStdString());
        // The count includes the enumerations of the base classes and the offset is the number of
        // those alone. When both are equal, the class itself declares none.
        EXPECT_EQ(meta->enumeratorCount(), meta->enumeratorOffset());
        const bool element = meta != &IcomConnectionCreator::staticMetaObject;
        // The registration as moc wrote it: an element named after the
        // class, with an empty reason.
        const int reason = meta->indexOfClassInfo("QML.UncreatableReason");
        // The search also goes through the base classes, so a found index alone does not prove
        // that the class has its own entry. An inherited one lies below the class's offset, and a
        // missing one is -1, so both count as not registered here.
        EXPECT_EQ(reason >= meta->classInfoOffset(), element);
        // The check before does not stop the test when it fails. The second condition keeps a
        // class without an entry from asking for entry -1.
        if (element && reason >= 0)
        {
            EXPECT_STREQ(meta->classInfo(reason).value(), "");
        }
        QQmlComponent component(&harness.Engine());
        // The smallest document that would create one object of the class. Each class gets its own
        // address, so an error names the class it belongs to, and both imports are there so that
        // only the type itself can be at fault.
        component.setData(QStringLiteral("import QtQuick\nimport admin.gui\n%1 {}\n").arg(name).toUtf8(),
                          QUrl(QStringLiteral("qrc:/diagnostic_qml_interface/Make%1.qml").arg(name)));
        // This must be the fatal form: without an error the list would be empty and front() on the
        // next check would read an element that does not exist.
        ASSERT_TRUE(component.isError());
        // Qt's own text stands for the empty reason.
        EXPECT_EQ(component.errors().front().description().toStdString(),
                  element ? "Type cannot be created in QML." : name.toStdString() + " is not a type");
    }
}
} // namespace
} // namespace diagqmlif
