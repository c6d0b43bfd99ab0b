// The THD+N and level tests as the tests view runs them, over the
// recording client with this workstation's pauses set short: each test's
// set-up requests in order, the pauses, the reports that decide, the retry
// rule, the end of a run, what a test running when its object goes
// undoes (and keeps while another object of the view runs the test), and
// the typed numbers that are no level.

#include "DiagnosticManagerFixture.h"

#include "QmlWarningRecorder.h"
#include "QtTestApp.h"
#include "diagnostics/ExternalGenThdNTestObject.h"
#include "diagnostics/SelfGenThdNTestObject.h"
#include "diagnostics/TruePeakAndThdNForAbonentsTestObject.h"
#include "diagnostics/TruePeakAndThdNLeftRightTestObject.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsState.h"
#include "rest_api/QualityMeterResult.h"

#include <nlohmann/json.hpp>

#include <QtCore/QMetaProperty>
#include <QtCore/QPointer>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace diagnostictest
{
namespace
{
using nlohmann::json;
using S = ETestState;
using T = ETestType;
using Texts = std::vector<std::string>;

// A request in short: its name, then its body without what every body of
// its kind carries (the custom attributes, an empty abonent list) and with
// a panel's settings block cut to its headset switch.
std::string Short(const RestApi::testdouble::RecordingRequestClient::Request& request)
{
    json body = json::parse(WideToUtf8(request.args.empty() ? L"null" : request.args.back()), nullptr, false);
    const auto trim = [](json& record) {
        if (!record.is_object())
            return;
        record.erase("CustomAttributeValues");
        if (record.contains("Abonents") && record["Abonents"].empty())
            record.erase("Abonents");
        for (auto& [key, value] : record.items())
            if (key.size() > 8 && key.substr(key.size() - 8) == "Specific" && value.contains("UseHeadset"))
                value = json{{"UseHeadset", value["UseHeadset"]}};
    };
    trim(body);
    if (body.is_object() && body.contains("Abonents"))
        for (json& abonent : body["Abonents"])
            trim(abonent);
    return WideToUtf8(request.name) + " " + body.dump();
}

class ThdNTestObjectsTest : public DiagnosticManagerFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartBrain());
        LocalTestSettings settings;
        settings.pauseBeforeStartingQualityMetersMs = 1;
        settings.pauseAfterHeadsetSwitchingMs = 2;
        settings.vx6xxLineOutputLeftAbonentId = L"p612-a1";
        settings.vx6xxLineOutputRightAbonentId = L"p612-a2";
        StoreLocalTestSettings(settings);
        LoadDevices({DeviceMembers("p612", "VX612", 4), DeviceMembers("p601", "VX601", 4),
                     DeviceMembers("rack", "VX604", 4, {"AES", "None", "AES", "Analog"})});
        SetMode(true);
        ASSERT_TRUE(PumpUntil([&] { return manager->GetLocalTestSettings().pauseBeforeStartingQualityMetersMs == 1; }));
        Configure(0);
        engine.rootContext()->setContextProperty(QStringLiteral("_device_diagnostic_manager"), manager.get());
        client.Clear();
    }
    void TearDown() override
    {
        EXPECT_TRUE(warnings.Warnings().isEmpty()) << warnings.Warnings().join('\n').toStdString();
    }
    ~ThdNTestObjectsTest() override { engine.collectGarbage(); }

    // Limits of every level test: THD+N under 1 %, the level inside
    // (-30, -10) dBFS, the generator at -2.7 dBFS.
    void Configure(std::uint32_t restarts)
    {
        auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
        config->TestRestartAmount = restarts;
        for (RestApi::DiagnosticLevelTest* test :
             {&config->Vx6xxMicrophoneInputTestXLR, &config->Vx6xxHeadsetMicrophoneInputTest,
              &config->Vx6xxLineOutputTest, &config->Vx604AesThdNTest, &config->Vx604AesRelayTest,
              &config->Vx601ThdNTest})
        {
            test->SinGendBFS = -2.7f;
            test->ThdNPercentTolerance = 1.0f;
            test->TruePeakUpperTolerance = -10.0f;
            test->TruePeakLowerTolerance = -30.0f;
        }
        manager->ApplyTestsConfig(config);
    }

    template <class O> O* Make(const char* device, T type, const char* name = "test")
    {
        qttest::Evaluate(engine, nullptr,
                         QStringLiteral("this.%1 = _device_diagnostic_manager.getTestObject(\"%2\", %3)")
                             .arg(QString::fromLatin1(name), QString::fromLatin1(device))
                             .arg(static_cast<int>(type)));
        return qobject_cast<O*>(qttest::Evaluate(engine, nullptr, QString::fromLatin1(name)).value<QObject*>());
    }
    void Qml(const char* expression) { Qml(QString::fromLatin1(expression)); }
    void Qml(const QString& expression) { qttest::Evaluate(engine, nullptr, expression); }

    Texts Taken()
    {
        Texts texts;
        for (const auto& request : client.Requests())
            texts.push_back(Short(request));
        client.Clear();
        return texts;
    }
    // Waits until the object reaches `step` (the pauses are real timers).
    bool WaitStep(const CommonTestObject& object, TestStep step)
    {
        return PumpUntil([&] { return object.Step() == step; });
    }
    // A quality meter report; the level it carries is the abonent's (SetLevel).
    void Report(const char* device, const char* abonent, double thdn, bool networkError = false)
    {
        manager->OnTestsStateChanged([&] {
            RestApi::DeviceDiagnosticTestsState state;
            state.QualityMeterResults.emplace().emplace_back();
            RestApi::QualityMeterResult& result = state.QualityMeterResults->back();
            result.OrvDeviceId = Utf8ToWide(device);
            result.AbonentId = Utf8ToWide(abonent);
            result.Thdn.ValueAvg = thdn;
            result.NetWorkError = networkError;
            return state;
        }());
    }
    // The reported level is the abonent's input level below full scale.
    void SetLevel(const char* abonent, float level)
    {
        data->FindAbonent(QString::fromLatin1(abonent))->data.inVu = level + 12.0f;
    }

    qttest::QmlWarningRecorder warnings;
    QQmlEngine engine;
};

const std::string kIn = R"(ChangeDevice {"Id":"p612","InDiagnostics":true})";
const std::string kOut = R"(ChangeDevice {"Id":"p612","InDiagnostics":false})";

TEST_F(ThdNTestObjectsTest, AnExternalGeneratorTestSetsUpMeasuresAndUndoesItsSetUp)
{
    auto* test = Make<ExternalGenThdNTestObject>("p612", T::Vx6xxMicrophoneInputXLR);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->thdNPercentTolerance(), 1.0f);
    Qml("test.startTest()");
    EXPECT_EQ(test->state(), S::Preparation);
    EXPECT_EQ(test->Step(), TestStep::PauseBeforeMeters);
    EXPECT_EQ(Taken(), (Texts{kIn, R"(ChangeAbonent {"DeviceId":"p612","DiagnosticsState":{"InputRtpStreamTest":true},"Id":"p612-a0"})"}))
        << "a panel whose gains are 0 needs no preparation";
    ASSERT_TRUE(WaitStep(*test, TestStep::Measuring));
    EXPECT_EQ(test->state(), S::InProgress);
    const Texts meter = Taken();
    ASSERT_EQ(meter.size(), 1u);
    EXPECT_NE(meter[0].find(R"("EnableQualityMeter":true)"), std::string::npos) << meter[0];

    // A report for another device changes nothing; this device's decides
    // (the level is that of the abonent it names).
    Report("p601", "p601-a0", 0.1);
    EXPECT_EQ(test->thdn(), "-1");
    SetLevel("p612-a0", -20.0f);
    QSignalSpy verdict(test, &ExternalGenThdNTestObject::thdnPassedChanged);
    Report("p612", "p612-a0", 0.25);
    EXPECT_EQ(test->state(), S::Passed);
    EXPECT_EQ(test->thdn(), "0.25");
    EXPECT_EQ(test->dbfs(), "-20");
    EXPECT_EQ(test->thdnPassed(), S::NotStarted) << "no verdict outside the measurement";
    EXPECT_GE(verdict.size(), 2);
    EXPECT_EQ(manager->GetTestState("p612", T::Vx6xxMicrophoneInputXLR), S::Passed);
    EXPECT_EQ(Taken(),
              (Texts{R"(ChangeAbonent {"DeviceId":"p612","DiagnosticsState":{"EnableQualityMeter":false},"Id":"p612-a0"})",
                     R"(ChangeAbonent {"DeviceId":"p612","DiagnosticsState":{"InputRtpStreamTest":false},"Id":"p612-a0"})",
                     kOut}));
}

// With the meters of an installation on, the device's other abonents report
// too: a test measuring on the device's measuring abonent is judged by that
// abonent's report alone, whichever comes first.
TEST_F(ThdNTestObjectsTest, ASingleInputTestIsJudgedByItsMeasuringAbonentsReportNotAnotherOfTheDevice)
{
    const struct
    {
        const char* device;
        T type;
        const char* measuring;
        const char* other;
    } cases[] = {
        {"p612", T::Vx6xxHeadsetMicrophoneInput, "p612-a0", "p612-a1"},
        {"p612", T::Vx6xxMicrophoneInputXLR, "p612-a0", "p612-a3"},
        {"p601", T::Vx601ThdN, "p601-a0", "p601-a2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        auto* test = Make<ExternalGenThdNTestObject>(c.device, c.type);
        ASSERT_NE(test, nullptr);
        Qml("test.startTest()");
        ASSERT_TRUE(WaitStep(*test, TestStep::Measuring));
        SetLevel(c.other, -112.0f);
        SetLevel(c.measuring, -20.0f);
        Report(c.device, c.other, 7.5);
        EXPECT_EQ(test->state(), S::InProgress) << "another abonent's report decides nothing";
        EXPECT_EQ(test->thdn(), "-1");
        EXPECT_EQ(test->dbfs(), "-100");
        Report(c.device, c.measuring, 0.25);
        EXPECT_EQ(test->state(), S::Passed);
        EXPECT_EQ(test->thdn(), "0.25");
        EXPECT_EQ(test->dbfs(), "-20");
        EXPECT_EQ(manager->GetTestState(QString::fromLatin1(c.device), c.type), S::Passed);
        Taken();
    }
}

// A NaN or an infinity (what an emptied number field gives) is no level or
// tolerance: it is ignored, so no request and no stored test carries one.
TEST_F(ThdNTestObjectsTest, ANumberThatIsNotFiniteLeavesTheLevelAndTolerancesAsTheyWere)
{
    auto* test = Make<ExternalGenThdNTestObject>("p612", T::Vx6xxMicrophoneInputXLR);
    ASSERT_NE(test, nullptr);
    for (const char* name : {"sinGendBFS", "thdNPercentTolerance", "truePeakUpperTolerance", "truePeakLowerTolerance"})
    {
        SCOPED_TRACE(name);
        const QMetaProperty property =
            test->metaObject()->property(test->metaObject()->indexOfProperty(name));
        ASSERT_TRUE(property.isValid());
        QSignalSpy changed(test, property.notifySignal());
        const float before = property.read(test).toFloat();
        for (const char* typed : {"NaN", "Infinity", "-Infinity"})
            Qml(QStringLiteral("test.%1 = %2").arg(QLatin1String(name), QLatin1String(typed)));
        EXPECT_EQ(changed.size(), 0);
        EXPECT_EQ(property.read(test).toFloat(), before);
        Qml(QStringLiteral("test.%1 = 2.5").arg(QLatin1String(name)));
        EXPECT_EQ(changed.size(), 1);
        EXPECT_EQ(property.read(test).toFloat(), 2.5f);
    }
}

TEST_F(ThdNTestObjectsTest, TheHeadsetInputSwitchesToTheHeadsetAndBack)
{
    auto* test = Make<ExternalGenThdNTestObject>("p612", T::Vx6xxHeadsetMicrophoneInput);
    ASSERT_NE(test, nullptr);
    Qml("test.startTest()");
    EXPECT_EQ(test->Step(), TestStep::HeadsetSwitching);
    EXPECT_EQ(Taken(), (Texts{kIn, R"(ChangeDevice {"Id":"p612","Vx612Specific":{"UseHeadset":true}})"}));
    ASSERT_TRUE(WaitStep(*test, TestStep::Measuring));
    const Texts set = Taken();
    ASSERT_EQ(set.size(), 2u);
    EXPECT_NE(set[0].find("InputRtpStreamTest"), std::string::npos);
    EXPECT_NE(set[1].find("EnableQualityMeter"), std::string::npos);
    Qml("test.stopTest()");
    EXPECT_EQ(test->state(), S::NotStarted);
    const Texts undone = Taken();
    ASSERT_EQ(undone.size(), 4u);
    EXPECT_EQ(undone[2], R"(ChangeDevice {"Id":"p612","Vx612Specific":{"UseHeadset":false}})");
    EXPECT_EQ(undone[3], kOut);
    Qml("test.stopTest()");
    EXPECT_TRUE(Taken().empty()) << "a test that does not run sends nothing";
}

TEST_F(ThdNTestObjectsTest, AFailedMeasurementIsRepeatedUntilTheRestartsAreUsedUp)
{
    const struct
    {
        std::uint32_t restarts;
        int runs;
    } cases[] = {{0, 1}, {2, 3}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.restarts);
        Configure(c.restarts);
        auto* test = Make<ExternalGenThdNTestObject>("p612", T::Vx6xxMicrophoneInputXLR);
        ASSERT_NE(test, nullptr);
        Qml("test.startTest()");
        client.Clear();
        int runs = 0;
        while (test->state() != S::Error && runs <= c.runs)
        {
            ASSERT_TRUE(WaitStep(*test, TestStep::Measuring));
            ++runs;
            SetLevel("p612-a0", -20.0f);
            Report("p612", "p612-a0", 5.0); // THD+N above the limit
        }
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(test->state(), S::Error);
        const Texts sent = Taken();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), kIn), c.runs - 1) << "each restart enters diagnostics again";
    }
}

TEST_F(ThdNTestObjectsTest, TheSelfGeneratorTestSendsAWholeLevelAndMeasuresAtOnce)
{
    auto* test = Make<SelfGenThdNTestObject>("p601", T::Vx601ThdN);
    ASSERT_NE(test, nullptr);
    Qml("test.startTest()");
    EXPECT_EQ(test->state(), S::InProgress);
    EXPECT_EQ(test->Step(), TestStep::Measuring);
    const Texts sent = Taken();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NE(sent[1].find(R"("EnableQualityMeter":true)"), std::string::npos) << sent[1];
    EXPECT_NE(sent[2].find(R"("SinedBFS":-2.0)"), std::string::npos) << "-2.7 dBFS goes out whole: " << sent[2];
    EXPECT_NE(sent[2].find(R"("DiagnosticsTestMode":"Tone")"), std::string::npos) << sent[2];

    test->deleteLater();
    QCoreApplication::sendPostedEvents(test, QEvent::DeferredDelete);
    const Texts undone = Taken();
    ASSERT_EQ(undone.size(), 3u) << "its own clean-up, once";
    EXPECT_NE(undone[0].find(R"("DiagnosticsTestMode":"Off")"), std::string::npos) << undone[0];
    EXPECT_EQ(undone[0].find("SinedBFS"), std::string::npos) << "the level is left as it is";
    EXPECT_NE(undone[1].find(R"("EnableQualityMeter":false)"), std::string::npos);
    EXPECT_EQ(undone[2], R"(ChangeDevice {"Id":"p601","InDiagnostics":false})");
}

TEST_F(ThdNTestObjectsTest, TheLeftAndRightTestTakesOneReportASideAndSwitchesTheHeadsetBackAfterAPause)
{
    auto* test = Make<TruePeakAndThdNLeftRightTestObject>("p612", T::Vx6xxLineOutput);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->leftAbonentId(), "p612-a1");
    Qml("test.rightAbonentId = \"p612-a1\""); // one abonent on both sides
    Qml("test.startTest()");
    ASSERT_TRUE(WaitStep(*test, TestStep::Measuring));
    const Texts set = Taken();
    ASSERT_EQ(set.size(), 5u);
    EXPECT_EQ(set[1], R"(ChangeDevice {"Id":"p612","Vx612Specific":{"UseHeadset":true}})");
    EXPECT_NE(set[2].find(R"("SinedBFS":-2.0)"), std::string::npos) << set[2];

    SetLevel("p612-a1", -20.0f);
    Report("p612", "p612-a1", 0.5);
    EXPECT_EQ(test->thdnLeft(), "0.5");
    EXPECT_EQ(test->thdnRight(), "-1") << "the first report is the left's";
    Report("p612", "p612-a1", 0.75);
    EXPECT_EQ(test->thdnRight(), "0.75");
    // Passed: the set-up goes, the headset after a pause, then the verdict.
    EXPECT_EQ(test->Step(), TestStep::HeadsetSwitchingBack);
    EXPECT_EQ(test->state(), S::InProgress);
    ASSERT_TRUE(PumpUntil([&] { return test->state() == S::Passed; }));
    const Texts undone = Taken();
    ASSERT_FALSE(undone.empty());
    EXPECT_EQ(undone[undone.size() - 2], R"(ChangeDevice {"Id":"p612","Vx612Specific":{"UseHeadset":false}})");
    EXPECT_EQ(undone.back(), kOut);
    EXPECT_EQ(manager->GetTestState("p612", T::Vx6xxLineOutput), S::Passed);
    EXPECT_EQ(manager->GetLocalAbonentId("Vx6xxLineOutputRightAbonentId"), "p612-a1") << "the test point is kept";
}

TEST_F(ThdNTestObjectsTest, EachBoardAbonentIsMeasuredAgainUntilItPassesOrItsRestartsAreUsedUp)
{
    Configure(1);
    auto* test = Make<TruePeakAndThdNForAbonentsTestObject>("rack", T::Vx604AesThdN);
    ASSERT_NE(test, nullptr);
    EXPECT_TRUE(test->visibleStubsRelaySwitch());
    EXPECT_EQ(test->abonentsCheck().size(), 2);
    Qml("test.startTest()");
    ASSERT_TRUE(WaitStep(*test, TestStep::Measuring));
    client.Clear();

    SetLevel("rack-a0", -20.0f);
    SetLevel("rack-a2", -20.0f);
    Report("rack", "rack-a0", 0.5);
    Report("rack", "rack-a0", 9.0); // after passing: kept
    QVariantMap first = test->abonentsCheck().at(0).toMap();
    EXPECT_EQ(first.value("thdn").toString(), "0.5");
    EXPECT_EQ(first.value("startCount").toUInt(), 1u);

    Report("rack", "rack-a2", 0.0); // no distortion at all: nothing came through
    const Texts again = Taken();
    ASSERT_EQ(again.size(), 2u) << "measured again";
    EXPECT_EQ(again[0], R"(ChangeAbonent {"DeviceId":"rack","DiagnosticsState":{"EnableQualityMeter":false},"Id":"rack-a2"})");
    EXPECT_EQ(again[1].rfind(R"(ChangeAbonent {"DeviceId":"rack","DiagnosticsState":{"EnableQualityMeter":true},"Id":"rack-a2")", 0), 0u)
        << again[1];
    EXPECT_EQ(test->state(), S::InProgress);
    Report("rack", "rack-a2", 0.0);
    EXPECT_EQ(test->state(), S::Error) << "its restarts used up";
    EXPECT_EQ(test->Step(), TestStep::Idle);
}

TEST_F(ThdNTestObjectsTest, TheStubSwitchBelongsToTheSwitchableTestsOnly)
{
    auto* relay = Make<TruePeakAndThdNForAbonentsTestObject>("rack", T::Vx604AesRelay, "relay");
    auto* switchable = Make<TruePeakAndThdNForAbonentsTestObject>("rack", T::Vx604AesThdN, "switchable");
    ASSERT_TRUE(relay && switchable);
    QSignalSpy relayChanged(relay, &TruePeakAndThdNForAbonentsTestObject::useStubsChanged);
    Qml("relay.useStubs = true");
    EXPECT_FALSE(relay->useStubs());
    EXPECT_EQ(relayChanged.size(), 0);
    EXPECT_FALSE(relay->visibleStubsRelaySwitch());
    Qml("switchable.useStubs = false");
    EXPECT_FALSE(switchable->useStubs());
    Qml("switchable.startTest()");
    const Texts sent = Taken();
    ASSERT_GE(sent.size(), 2u);
    EXPECT_NE(sent.back().find(R"("DiagnosticsTestMode":"LoopAndTone")"), std::string::npos) << sent.back();
}

// A test running when the view lets go of it undoes its set-up.
// A measuring test of each kind, and the last request of undoing its set-up.
struct ThdNRunningCase
{
    const char* device;
    T type;
    std::string last;
};

const ThdNRunningCase kThdNRunningCases[] = {
    {"p612", T::Vx6xxMicrophoneInputXLR, kOut},
    {"p612", T::Vx6xxLineOutput, kOut},
    {"rack", T::Vx604AesThdN, R"(ChangeDevice {"Id":"rack","InDiagnostics":false})"},
    {"p601", T::Vx601ThdN, R"(ChangeDevice {"Id":"p601","InDiagnostics":false})"},
};

TEST_F(ThdNTestObjectsTest, AnObjectGoneWhileRunningUndoesItsSetUp)
{
    for (const ThdNRunningCase& c : kThdNRunningCases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        CommonTestObject* test = Make<CommonTestObject>(c.device, c.type);
        ASSERT_NE(test, nullptr);
        Qml("test.startTest()");
        ASSERT_TRUE(WaitStep(*test, TestStep::Measuring));
        client.Clear();
        delete test;
        const Texts undone = Taken();
        ASSERT_FALSE(undone.empty());
        EXPECT_EQ(undone.back(), c.last);
        EXPECT_EQ(std::count(undone.begin(), undone.end(), c.last), 1) << "once";
    }
}

// The view asks again for the object of a measuring test before its engine
// collects the one it let go of: the set-up stays while the object asked
// again runs the test, and the last of them undoes it, once.
TEST_F(ThdNTestObjectsTest, TheSetUpStaysWhileAnotherObjectOfThePairRunsTheTest)
{
    for (const ThdNRunningCase& c : kThdNRunningCases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        const QPointer<CommonTestObject> first = Make<CommonTestObject>(c.device, c.type);
        ASSERT_FALSE(first.isNull());
        Qml("test.startTest()");
        ASSERT_TRUE(WaitStep(*first, TestStep::Measuring));
        auto* again = Make<CommonTestObject>(c.device, c.type, "again");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->state(), S::InProgress);
        client.Clear();
        ASSERT_TRUE(LetGoOfTestObject(engine, "test", first, true)) << "the engine keeps the first object";
        EXPECT_EQ(Taken(), Texts{}) << "the first object gone";
        delete again;
        const Texts undone = Taken();
        ASSERT_FALSE(undone.empty()) << "the last object gone";
        EXPECT_EQ(undone.back(), c.last);
        EXPECT_EQ(std::count(undone.begin(), undone.end(), c.last), 1) << "once";
    }
}

// What a panel binds of a level test's measurement is the object's own at
// every step: cleared where it shows when a failed run stops for its
// retry, and kept (the values that failed) once the retries are used up
// and the test ends with Error.
TEST_F(ThdNTestObjectsTest, APanelsBindingShowsTheMeasurementThroughTheRetryAndTheError)
{
    Configure(1);
    const struct
    {
        T type;
        const char* property;
        std::vector<const char*> abonents;
    } cases[] = {
        {T::Vx6xxMicrophoneInputXLR, "thdn", {"p612-a0"}},
        {T::Vx6xxLineOutput, "thdnRight", {"p612-a1", "p612-a2"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.property);
        CommonTestObject* test = Make<CommonTestObject>("p612", c.type);
        ASSERT_NE(test, nullptr);
        std::unique_ptr<QObject> panel = qttest::CreateFromQml(
            engine, QStringLiteral("import QtQml\nQtObject { property QtObject testObj; "
                                   "property string shown: testObj ? testObj.%1 : \"\" }")
                        .arg(QLatin1String(c.property)));
        ASSERT_NE(panel, nullptr);
        panel->setProperty("testObj", QVariant::fromValue<QObject*>(test));
        const auto shown = [&] { return panel->property("shown").toString().toStdString(); };
        const auto held = [&] { return test->property(c.property).toString().toStdString(); };
        Qml("test.startTest()");
        for (const char* run : {"the first run, retried", "the last run"})
        {
            SCOPED_TRACE(run);
            ASSERT_TRUE(WaitStep(*test, TestStep::Measuring));
            for (const char* abonent : c.abonents)
            {
                SetLevel(abonent, -20.0f);
                Report("p612", abonent, 5.0); // THD+N above the limit
            }
            EXPECT_EQ(shown(), held());
        }
        ASSERT_TRUE(PumpUntil([&] { return test->state() == S::Error; }));
        EXPECT_EQ(held(), "5") << "the failed measurement stays";
        EXPECT_EQ(shown(), held());
        panel.reset();
        Taken();
    }
}

// The view asks again for the object of a test in one of its pauses (its
// device shown again) and lets go of the first: the object asked again
// carries the run on when the pause ends, into the measurement.
TEST_F(ThdNTestObjectsTest, AnObjectAskedForDuringAPauseCarriesTheRunIntoTheMeasurement)
{
    for (const ThdNRunningCase& c : kThdNRunningCases)
    {
        if (c.type == T::Vx601ThdN)
            continue; // its own tone needs no pause
        SCOPED_TRACE(static_cast<int>(c.type));
        const QPointer<CommonTestObject> first = Make<CommonTestObject>(c.device, c.type);
        ASSERT_FALSE(first.isNull());
        Qml("test.startTest()");
        ASSERT_EQ(first->state(), S::Preparation);
        ASSERT_NE(first->Step(), TestStep::Idle) << "in a pause";
        auto* again = Make<CommonTestObject>(c.device, c.type, "again");
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->state(), S::Preparation);
        ASSERT_TRUE(LetGoOfTestObject(engine, "test", first, true)) << "the engine keeps the first object";
        client.Clear();
        ASSERT_TRUE(WaitStep(*again, TestStep::Measuring)) << "the pause never ended";
        EXPECT_EQ(again->state(), S::InProgress);
        const Texts meters = Taken();
        ASSERT_FALSE(meters.empty());
        EXPECT_NE(meters.back().find(R"("EnableQualityMeter":true)"), std::string::npos) << meters.back();
        delete again;
        Taken();
    }
}
} // namespace
} // namespace diagnostictest
