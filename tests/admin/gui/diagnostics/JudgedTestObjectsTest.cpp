// The frequency response, GPIO, loudspeaker and microphone tests as the
// tests view runs them, over the recording client with short pauses: each
// sequence's requests, states and steps event by event, the verdicts, the
// retry rule, the end of a run, what an object going while its test runs
// undoes (and keeps while another object of the view runs the test, and
// sends nothing when the manager takes it along), and the readings that
// must not pass a device (a short GPIO answer, a missing level) and the
// connection id that must not be sent when there is none.

#include "DiagnosticManagerFixture.h"

#include "QmlWarningRecorder.h"
#include "QtTestApp.h"
#include "diagnostics/CommutationInOutTestObject.h"
#include "diagnostics/FilePlayTestObject.h"
#include "diagnostics/FrequencyResponseTestObject.h"
#include "diagnostics/GPIOTestObject.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/GpioData.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"

#include <nlohmann/json.hpp>

#include <QtCore/QPointer>
#include <QtCore/QVariantMap>
#include <QtQml/QJSValue>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace diagnostictest
{
namespace
{
using nlohmann::json;
using S = ETestState;
using T = ETestType;
using JudgedTexts = std::vector<std::string>;

constexpr std::chrono::milliseconds kJudgedPause{1};
// Where the test sets the levels for the tone the rack was just told to
// play, the pause leaves its event loop many turns to do so before the
// reading, also on a slow or loaded machine.
constexpr std::chrono::milliseconds kFollowedPause{200};

// A request in short: its name, then each argument (a record without the
// custom attributes every record carries and without an empty abonent
// list, a list without them in its elements).
std::string JudgedBrief(const RestApi::testdouble::RecordingRequestClient::Request& request)
{
    std::string text = WideToUtf8(request.name);
    for (const std::wstring& arg : request.args)
    {
        json value = json::parse(WideToUtf8(arg), nullptr, false);
        if (value.is_discarded())
        {
            text += " " + WideToUtf8(arg);
            continue;
        }
        const auto trim = [](json& record) {
            if (!record.is_object())
                return;
            record.erase("CustomAttributeValues");
            if (record.contains("Abonents") && record["Abonents"].empty())
                record.erase("Abonents");
            if (record.contains("Abonents"))
                for (json& abonent : record["Abonents"])
                    if (abonent.is_object())
                        abonent.erase("CustomAttributeValues");
        };
        trim(value);
        if (value.is_array())
            for (json& element : value)
                trim(element);
        text += " " + value.dump();
    }
    return text;
}

// One event of a sequence and what it leaves: the requests it sent, the
// state and the step.
struct JudgedEvent
{
    const char* event;
    std::function<void()> act;
    JudgedTexts requests;
    S state;
    TestStep step;
};

class JudgedTestObjectsTest : public DiagnosticManagerFixture
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartBrain());
        LocalTestSettings settings;
        settings.vx6xxIncludedMicrophoneOutAbonentId = L"p608-a1";
        StoreLocalTestSettings(settings);
        LoadDevices(Devices(true));
        ASSERT_NO_FATAL_FAILURE(Ready());
    }
    // The manager in the diagnostic mode with the stored test points read
    // and the limits held, published to the view; nothing sent yet.
    void Ready()
    {
        SetMode(true);
        ASSERT_TRUE(PumpUntil([&] { return manager->GetLocalAbonentId("Vx6xxIncludedMicrophoneOutAbonentId") == "p608-a1"; }));
        Configure(0);
        engine.rootContext()->setContextProperty(QStringLiteral("_device_diagnostic_manager"), manager.get());
        client.Clear();
    }
    void TearDown() override
    {
        EXPECT_TRUE(warnings.Warnings().isEmpty()) << warnings.Warnings().join('\n').toStdString();
    }
    ~JudgedTestObjectsTest() override
    {
        owned.clear();
        engine.collectGarbage();
    }

    // The panels p612 and p608, the VX-601 p601 with four inputs and
    // short601 with two, and the rack with line boards on its first and third
    // abonents (the third left out when `withThird` is false).
    static std::vector<std::string> Devices(bool withThird)
    {
        const std::string gpi4 =
            R"(,"GPI":[{"Index":0,"Value":false},{"Index":1,"Value":false},{"Index":2,"Value":false},{"Index":3,"Value":false}])";
        const std::string gpi2 = R"(,"GPI":[{"Index":0,"Value":false},{"Index":1,"Value":false}])";
        std::string rack = DeviceMembers("rack", "VX604", 4, {"Analog", "None", "MIC", "AES"});
        if (!withThird)
        {
            const std::string third = R"(,{"Id":"rack-a2","DeviceId":"rack","Vx604Specific":{"BoardType":"MIC"}})";
            rack.erase(rack.find(third), third.size());
        }
        return {DeviceMembers("p612", "VX612", 4), DeviceMembers("p608", "VX612", 4),
                DeviceMembers("p601", "VX601", 4, {}, gpi4), DeviceMembers("short601", "VX601", 4, {}, gpi2), rack};
    }

    // The frequency response between 100 Hz and 10 kHz within -3..+3 dB of
    // the reference, at -6 dBFS.
    void Configure(std::uint32_t restarts)
    {
        auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
        config->TestRestartAmount = restarts;
        config->Vx604LineFrequencyResponseTest.Description = L"Loop the line outputs";
        config->Vx604LineFrequencyResponseTest.SinGenFreqLow = 100;
        config->Vx604LineFrequencyResponseTest.SinGenFreqHigh = 10000;
        config->Vx604LineFrequencyResponseTest.SinGendBFS = -6.0f;
        config->Vx604LineFrequencyResponseTest.FrequencyResponseUpperTolerance = 3.0f;
        config->Vx604LineFrequencyResponseTest.FrequencyResponseLowerTolerance = -3.0f;
        manager->ApplyTestsConfig(config);
    }

    const TestEntry* EntryOf(T type) const
    {
        return manager->AppliedConfig() ? manager->AppliedConfig()->Entry(type) : nullptr;
    }
    // An object made here with a short pause, reached from QML as `name`.
    template <class O, class... Args> O* Own(const char* name, Args&&... args)
    {
        auto object = std::make_unique<O>(std::forward<Args>(args)...);
        O* raw = object.get();
        QJSEngine::setObjectOwnership(raw, QJSEngine::CppOwnership);
        engine.globalObject().setProperty(QString::fromLatin1(name), engine.newQObject(raw));
        owned.push_back(std::move(object));
        return raw;
    }
    FrequencyResponseTestObject* Frequency(std::chrono::milliseconds pause = kJudgedPause)
    {
        return Own<FrequencyResponseTestObject>("test", *manager, QStringLiteral("rack"), T::Vx604LineFrequencyResponse,
                                                EntryOf(T::Vx604LineFrequencyResponse), pause);
    }
    GPIOTestObject* Gpio(const char* device = "p601")
    {
        return Own<GPIOTestObject>("test", *manager, QString::fromLatin1(device), T::Vx601Gpio, EntryOf(T::Vx601Gpio),
                                   kJudgedPause);
    }
    // An object as the view gets it from the manager, held by the view as
    // `name`.
    template <class O> O* Made(const char* device, T type, const char* name = "test")
    {
        Qml(QStringLiteral("this.%1 = _device_diagnostic_manager.getTestObject(\"%2\", %3)")
                .arg(QString::fromLatin1(name), QString::fromLatin1(device))
                .arg(static_cast<int>(type)));
        return qobject_cast<O*>(Qml(QString::fromLatin1(name)).value<QObject*>());
    }
    QVariant Qml(const QString& expression) { return qttest::Evaluate(engine, nullptr, expression); }
    QVariant Qml(const char* expression) { return Qml(QString::fromLatin1(expression)); }
    bool LetGo(const char* name, const QPointer<CommonTestObject>& object, bool deleted)
    {
        return LetGoOfTestObject(engine, name, object, deleted);
    }

    JudgedTexts Taken()
    {
        FollowOutputs();
        m_gpoSeen = 0;
        JudgedTexts texts;
        for (const auto& request : client.Requests())
            texts.push_back(JudgedBrief(request));
        client.Clear();
        return texts;
    }

    void Run(const CommonTestObject& object, const std::vector<JudgedEvent>& events)
    {
        for (const JudgedEvent& e : events)
        {
            SCOPED_TRACE(e.event);
            e.act();
            EXPECT_EQ(Taken(), e.requests);
            EXPECT_EQ(object.state(), e.state);
            EXPECT_EQ(object.Step(), e.step);
        }
    }

    // The level the abonent's input reads, below full scale.
    void SetLevel(const QString& abonent, float level)
    {
        if (AbonentEntry* entry = data->FindAbonent(abonent))
            entry->data.inVu = level + 12.0f;
    }
    // The inputs of the device read `values`.
    void SetInputs(const char* device, const std::vector<bool>& values)
    {
        std::vector<RestApi::GPIData> inputs(values.size());
        for (std::size_t i = 0; i < values.size(); ++i)
        {
            inputs[i].index = i;
            inputs[i].value = values[i];
        }
        data->OnGpiChanged(QString::fromLatin1(device), inputs);
    }

    // The device's loop from outputs to inputs: from now on the inputs of
    // `device` follow the outputs the test switches as `wire` says (none:
    // they are left alone).
    using GpioWiring = std::function<std::vector<bool>(const std::array<bool, 4>& outputs)>;
    void Follow(const char* device, GpioWiring wire)
    {
        m_gpioDevice = device;
        m_wire = std::move(wire);
        m_outputs = {};
    }
    void FollowOutputs()
    {
        const auto requests = client.Requests();
        bool switched = false;
        for (; m_gpoSeen < requests.size(); ++m_gpoSeen)
        {
            if (requests[m_gpoSeen].name != L"ChangeGpo")
                continue;
            for (const json& item : json::parse(WideToUtf8(requests[m_gpoSeen].args.back()), nullptr, false))
                if (const std::size_t index = item.value("Index", std::size_t{4}); index < m_outputs.size())
                    m_outputs[index] = item.value("Value", false);
            switched = true;
        }
        if (switched && m_wire)
            SetInputs(m_gpioDevice, m_wire(m_outputs));
    }
    // Runs the GUI work with the inputs following the outputs.
    bool PumpGpio(const std::function<bool()>& condition)
    {
        return PumpUntil([&] {
            FollowOutputs();
            return condition();
        });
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

    qttest::QmlWarningRecorder warnings;
    QQmlEngine engine;
    std::vector<std::unique_ptr<QObject>> owned;

private:
    const char* m_gpioDevice = "";
    GpioWiring m_wire;
    std::array<bool, 4> m_outputs{};
    std::size_t m_gpoSeen = 0;
};

// Texts of the requests the sequences send.
const std::string kRackIn = R"(ChangeDevice {"Id":"rack","InDiagnostics":true})";
const std::string kRackOut = R"(ChangeDevice {"Id":"rack","InDiagnostics":false})";
const std::string kSyncOff = R"(ChangeDevice {"Id":"rack","SyncEnabled":false})";
const std::string kSyncOn = R"(ChangeDevice {"Id":"rack","SyncEnabled":true})";
const std::string k601In = R"(ChangeDevice {"Id":"p601","InDiagnostics":true})";
const std::string k601Out = R"(ChangeDevice {"Id":"p601","InDiagnostics":false})";
const std::string k612In = R"(ChangeDevice {"Id":"p612","InDiagnostics":true})";
const std::string k612Out = R"(ChangeDevice {"Id":"p612","InDiagnostics":false})";

// The tone request of the rack's two line abonents.
std::string RackTones(const std::string& state)
{
    const auto abonent = [&](const char* id) {
        return R"({"DeviceId":"rack","DiagnosticsState":)" + state + R"(,"Id":")" + id + R"("})";
    };
    return R"(ChangeDevice {"Abonents":[)" + abonent("rack-a0") + "," + abonent("rack-a2") + R"(],"Id":"rack"})";
}
std::string Tone(int freq)
{
    return RackTones(R"({"DiagnosticsTestMode":"Tone","SineFreq":)" + std::to_string(freq) + R"(,"SinedBFS":-6.0})");
}
// Level 1 leaves the generators as they are: no level goes out.
const std::string kTonesOff = RackTones(R"({"DiagnosticsTestMode":"Off","SineFreq":1000})");
// The outputs of p601 at `indices` switched.
std::string Gpos(const std::vector<int>& indices, bool on)
{
    std::string text = "ChangeGpo p601 [";
    for (std::size_t i = 0; i < indices.size(); ++i)
        text += std::string(i ? "," : "") + R"({"Index":)" + std::to_string(indices[i]) + R"(,"Name":"","UserValue":")" +
                (on ? "True" : "False") + R"(","Value":)" + (on ? "true" : "false") + "}";
    return text + "]";
}
std::string Play(const char* file)
{
    return R"(ChangeAbonent {"DeviceId":"p612","Id":"p612-a0","TestAudioFileName":")" + std::string(file) +
           R"(","TestMode":"PlayAudioFile"})";
}
const std::string kStopPlaying = R"(ChangeAbonent {"DeviceId":"p612","Id":"p612-a0","TestMode":"Off"})";
// The partner connection from the panel's first abonent, speaking, to the
// output abonent, listening.
const std::string kCreate =
    R"(CreateOrvIntercomConnections [{"Abonents":[{"AbonentId":"p612-a0","ConnectionState":"Speak",)"
    R"("OperationMode":"ForcedSpeak","Type":"Abonent"},{"AbonentId":"p608-a1","ConnectionState":"Listen",)"
    R"("OperationMode":"ForcedListen","Type":"Abonent"}],"ConnectionType":"PartnerConnection","Id":""}])";
std::string Removal(const char* id)
{
    return R"(DeleteOrvIntercomConnections [")" + std::string(id) + R"("])";
}


// The rows of one check as the view reads them: "<dBFS> <state>" per
// abonent.
std::vector<std::string> CheckRowsText(const QVariantList& rows)
{
    std::vector<std::string> texts;
    for (const QVariant& row : rows)
    {
        const QVariantMap map = row.toMap();
        texts.push_back(map.value("dBFS").toString().toStdString() + " " +
                        std::to_string(map.value("dBFSPassed").toInt()));
    }
    return texts;
}

TEST_F(JudgedTestObjectsTest, TheManagerMakesEachTestsObjectWithItsStoredStateForTheView)
{
    const struct
    {
        const char* device;
        T type;
        const char* className;
        const char* property; // one of the class's own, as QML reads it
    } cases[] = {
        {"p612", T::Vx6xxSpeaker, "FilePlayTestObject", "typeof test.fileCleared"},
        {"rack", T::Vx604Speaker, "FilePlayTestObject", "typeof test.playFile"},
        {"p612", T::Vx6xxIncludedMicrophone, "CommutationInOutTestObject", "test.outAbonentId"},
        {"p612", T::Vx6xxGpio, "GPIOTestObject", "test.gpioCheck.length"},
        {"rack", T::Vx604Gpio, "GPIOTestObject", "test.gpiValue.length"},
        {"p601", T::Vx601Gpio, "GPIOTestObject", "test.gpioCheck[3].gpioCheck"},
        {"rack", T::Vx604LineFrequencyResponse, "FrequencyResponseTestObject", "test.abonentsCheck2.length"},
    };
    const char* const expected[] = {"function", "function", "p608-a1", "4", "4", "0", "2"};
    for (std::size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE(c.className);
        manager->StoreTestState(QString::fromLatin1(c.device), c.type, S::Error);
        CommonTestObject* object = Made<CommonTestObject>(c.device, c.type);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->metaObject()->className(), "OrvAdmin::Ui::Diagnostic::" + std::string(c.className));
        EXPECT_EQ(QJSEngine::objectOwnership(object), QJSEngine::JavaScriptOwnership);
        EXPECT_EQ(object->parent(), nullptr);
        EXPECT_EQ(object->state(), S::Error);
        EXPECT_EQ(Qml("test.type").toInt(), static_cast<int>(c.type));
        EXPECT_EQ(Qml(c.property).toString().toStdString(),
                  expected[i]);
    }
    EXPECT_TRUE(Taken().empty()) << "making an object sends nothing";
}

TEST_F(JudgedTestObjectsTest, TheFrequencyResponseReadsTheReferenceThenTheLowAndHighLevelsWithinTheTolerances)
{
    auto* test = Frequency();
    QSignalSpy read1(test, &FrequencyResponseTestObject::abonentsCheck1Changed);
    QSignalSpy read2(test, &FrequencyResponseTestObject::abonentsCheck2Changed);
    QSignalSpy read3(test, &FrequencyResponseTestObject::abonentsCheck3Changed);
    const auto levels = [this](float a0, float a2) {
        SetLevel("rack-a0", a0);
        SetLevel("rack-a2", a2);
    };
    Run(*test,
        {
            {"start",
             [&] {
                 levels(-20.0f, -21.0f);
                 Qml("test.startTest()");
             },
             {kRackIn, kSyncOff, Tone(1000)}, S::InProgress, TestStep::Measuring},
            {"the reference is read", [&] { ASSERT_TRUE(PumpUntil([&] { return read1.size() == 2; })); },
             {kTonesOff, Tone(100)}, S::InProgress, TestStep::Measuring},
            // Both bounds belong to the window.
            {"the low levels, one on the lower bound",
             [&] {
                 levels(-23.0f, -21.0f);
                 ASSERT_TRUE(PumpUntil([&] { return read2.size() == 2; }));
             },
             {kTonesOff, Tone(10000)}, S::InProgress, TestStep::Measuring},
            {"the high levels, one on the upper bound",
             [&] {
                 levels(-17.0f, -22.0f);
                 ASSERT_TRUE(PumpUntil([&] { return read3.size() == 2; }));
             },
             {kTonesOff, kSyncOn, kTonesOff, kRackOut}, S::Passed, TestStep::Idle},
        });
    EXPECT_EQ(CheckRowsText(test->abonentsCheck1()), (std::vector<std::string>{"-20 4", "-21 4"}));
    EXPECT_EQ(CheckRowsText(test->abonentsCheck2()), (std::vector<std::string>{"-3 4", "0 4"}));
    EXPECT_EQ(CheckRowsText(test->abonentsCheck3()), (std::vector<std::string>{"3 4", "-1 4"}));
    EXPECT_EQ(Qml("test.abonentsCheck3[1].abonentId").toString(), "rack-a2");
    EXPECT_EQ(manager->GetTestState("rack", T::Vx604LineFrequencyResponse), S::Passed);
    Qml("test.stopTest()");
    EXPECT_TRUE(Taken().empty()) << "a test that does not run sends nothing";
}

// The readings of the rack's two line abonents: per check, one pair per
// reading (the last one repeats).
using FrequencyReadings = std::array<std::vector<std::pair<float, float>>, 3>;

TEST_F(JudgedTestObjectsTest, ALevelOutOfToleranceIsReadAgainUntilTheAbonentsRestartsAreUsedUp)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        std::uint32_t restarts;
        FrequencyReadings readings;
        S state;
        int lowReadings;
        std::vector<std::string> low;
        std::vector<std::string> high;
    } cases[] = {
        {"the reference always passes", 0, {{{{-90.0f, -1.0f}}, {{-90.0f, -1.0f}}, {{-90.0f, -1.0f}}}}, S::Passed, 1,
         {"0 4", "0 4"}, {"0 4", "0 4"}},
        {"without restarts one low reading out of tolerance fails", 0,
         {{{{-20.0f, -20.0f}}, {{-20.0f, -30.0f}}, {{-20.0f, -20.0f}}}}, S::Error, 1, {"0 4", "-10 5"},
         {"-100 0", "-100 0"}},
        {"a reading again within tolerance passes", 1,
         {{{{-20.0f, -20.0f}}, {{-20.0f, -30.0f}, {-20.0f, -21.0f}}, {{-20.0f, -20.0f}}}}, S::Passed, 2,
         {"0 4", "-1 4"}, {"0 4", "0 4"}},
        {"two restarts read three times", 2, {{{{-20.0f, -20.0f}}, {{-20.0f, -30.0f}}, {{-20.0f, -20.0f}}}}, S::Error,
         3, {"0 4", "-10 5"}, {"-100 0", "-100 0"}},
        // The abonent behind one read again waits for its reading.
        {"an abonent used up its restarts, the next one is read", 1,
         {{{{-20.0f, -20.0f}}, {{-30.0f, -20.0f}}, {{-20.0f, -20.0f}}}}, S::Error, 2, {"-10 5", "0 4"},
         {"-100 0", "-100 0"}},
        {"just above the upper bound", 0, {{{{-20.0f, -20.0f}}, {{-20.0f, -20.0f}}, {{-20.0f, -16.5f}}}}, S::Error, 1,
         {"0 4", "0 4"}, {"0 4", "3.5 5"}},
        {"a reading that is no number", 0, {{{{-20.0f, -20.0f}}, {{-20.0f, nan}}, {{-20.0f, -20.0f}}}}, S::Error, 1,
         {"0 4", "nan 5"}, {"-100 0", "-100 0"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Configure(c.restarts);
        auto* test = Frequency(kFollowedPause);
        QSignalSpy low(test, &FrequencyResponseTestObject::abonentsCheck2Changed);
        std::array<int, 3> reads{};
        // The levels follow the tone the rack plays last and the readings
        // taken at it.
        const auto follow = [&] {
            std::size_t check = 0;
            for (const auto& request : client.Requests(L"ChangeDevice"))
            {
                const json body = json::parse(WideToUtf8(request.args.back()), nullptr, false);
                const json state = body.value("Abonents", json::array()).empty()
                                       ? json()
                                       : body["Abonents"][0].value("DiagnosticsState", json());
                if (state.is_object() && state.value("DiagnosticsTestMode", "") == "Tone")
                {
                    const std::uint32_t freq = state.value("SineFreq", 0u);
                    check = freq == 1000 ? 0 : freq == 100 ? 1 : 2;
                }
            }
            const auto& list = c.readings[check];
            const auto& pair = list[std::min<std::size_t>(static_cast<std::size_t>(reads[check]), list.size() - 1)];
            SetLevel("rack-a0", pair.first);
            SetLevel("rack-a2", pair.second);
        };
        QObject context;
        QObject::connect(test, &FrequencyResponseTestObject::abonentsCheck1Changed, &context, [&] { ++reads[0]; });
        QObject::connect(test, &FrequencyResponseTestObject::abonentsCheck2Changed, &context, [&] { ++reads[1]; });
        QObject::connect(test, &FrequencyResponseTestObject::abonentsCheck3Changed, &context, [&] { ++reads[2]; });
        Qml("test.startTest()");
        reads = {};
        low.clear();
        ASSERT_TRUE(PumpUntil([&] {
            follow();
            return test->state() != S::InProgress;
        }));
        EXPECT_EQ(test->state(), c.state);
        EXPECT_EQ(low.size(), c.lowReadings);
        EXPECT_EQ(CheckRowsText(test->abonentsCheck2()), c.low);
        EXPECT_EQ(CheckRowsText(test->abonentsCheck3()), c.high);
        const JudgedTexts sent = Taken();
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent.back(), kRackOut) << "a verdict takes the rack out of diagnostics";
    }
}

// A reading the server does not give (the abonent went) fails its check,
// whatever the level at the reference was.
TEST_F(JudgedTestObjectsTest, AnAbonentWithoutAReadingFailsItsCheck)
{
    for (const int gone : {0, 1})
    {
        SCOPED_TRACE(gone);
        LoadDevices(Devices(true));
        auto* test = Frequency();
        QSignalSpy read1(test, &FrequencyResponseTestObject::abonentsCheck1Changed);
        // A missing level counted as 0 would lie within the tolerance of
        // this reference.
        SetLevel("rack-a0", -1.0f);
        SetLevel("rack-a2", -1.0f);
        Qml("test.startTest()");
        if (gone == 1)
        {
            ASSERT_TRUE(PumpUntil([&] { return read1.size() == 2; }));
        }
        LoadDevices(Devices(false));
        SetLevel("rack-a0", -1.0f);
        ASSERT_TRUE(PumpUntil([&] { return test->state() != S::InProgress; }));
        EXPECT_EQ(test->state(), S::Error);
        const std::vector<std::string> rows =
            CheckRowsText(gone == 0 ? test->abonentsCheck1() : test->abonentsCheck2());
        EXPECT_EQ(rows, (std::vector<std::string>{gone == 0 ? "-1 4" : "0 4", "-100 5"}));
        client.Clear();
    }
}

TEST_F(JudgedTestObjectsTest, TheFrequencyResponseTakesItsLimitsFromTheHeldConfigurationAndWritesThemBack)
{
    // Made while no configuration is held: nothing configured yet.
    MakeManager();
    engine.rootContext()->setContextProperty(QStringLiteral("_device_diagnostic_manager"), manager.get());
    auto* test = Own<FrequencyResponseTestObject>("test", *manager, QStringLiteral("rack"),
                                                  T::Vx604LineFrequencyResponse, nullptr, kJudgedPause);
    EXPECT_EQ(test->description(), "");
    EXPECT_EQ(test->freqUpperTolerance(), 0.0f);
    EXPECT_EQ(test->sinGenFreqLow(), 0u);
    EXPECT_EQ(Qml("test.refSinGenFreq").toUInt(), 1000u);
    QSignalSpy low(test, &FrequencyResponseTestObject::sinGenFreqLowChanged);
    QSignalSpy upper(test, &FrequencyResponseTestObject::freqUpperToleranceChanged);
    SetMode(true);
    Configure(0);
    Qml("test.resetConfig()");
    EXPECT_EQ(test->description(), "Loop the line outputs");
    EXPECT_EQ(test->sinGenFreqLow(), 100u);
    EXPECT_EQ(test->sinGenFreqHigh(), 10000u);
    EXPECT_EQ(test->sinGendBFS(), -6.0f);
    EXPECT_EQ(test->freqLowerTolerance(), -3.0f);
    EXPECT_EQ(low.size(), 1);
    EXPECT_EQ(upper.size(), 1);
    Qml("test.resetConfig()");
    EXPECT_EQ(low.size(), 1) << "nothing changed";

    // The edits reach the held configuration, the reference with them.
    Qml("test.sinGenFreqLow = 200; test.description = \"Edited\"; test.applyConfig()");
    const FrequencyResponseTestEntry* held = manager->GetFrequencyResponseConfig(T::Vx604LineFrequencyResponse);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->sinGenFreqLow, 200u);
    EXPECT_EQ(held->description, "Edited");
    EXPECT_EQ(held->refSinGenFreq, 1000u);

    // The reference the object was made with stays through a reset and
    // goes back with the configuration.
    FrequencyResponseTestEntry madeWith;
    madeWith.refSinGenFreq = 500;
    const TestEntry entry = madeWith;
    auto* other = Own<FrequencyResponseTestObject>("other", *manager, QStringLiteral("rack"),
                                                   T::Vx604LineFrequencyResponse, &entry, kJudgedPause);
    Qml("other.resetConfig()");
    EXPECT_EQ(other->refSinGenFreq(), 500u);
    EXPECT_EQ(other->sinGenFreqLow(), 200u) << "the rest as configured";
    Qml("other.applyConfig()");
    EXPECT_EQ(manager->GetFrequencyResponseConfig(T::Vx604LineFrequencyResponse)->refSinGenFreq, 500u);

    // An equal value is no change. A NaN or an infinity (an emptied field)
    // is ignored: the level and tolerances keep their values, and the test
    // starts with the level held instead of failing to write its request.
    QSignalSpy level(test, &FrequencyResponseTestObject::sinGendBFSChanged);
    QSignalSpy lower(test, &FrequencyResponseTestObject::freqLowerToleranceChanged);
    const float tolerances[] = {test->freqUpperTolerance(), test->freqLowerTolerance()};
    Qml("test.sinGendBFS = -6; test.sinGenFreqLow = 200; test.useStubs = true");
    for (const char* typed : {"NaN", "Infinity", "-Infinity"})
        Qml(QStringLiteral("test.sinGendBFS = %1; test.freqUpperTolerance = %1; test.freqLowerTolerance = %1")
                .arg(QLatin1String(typed)));
    EXPECT_EQ(level.size(), 0);
    EXPECT_EQ(lower.size(), 0);
    EXPECT_EQ(upper.size(), 1) << "only the reset's";
    EXPECT_EQ(low.size(), 2);
    EXPECT_EQ(test->sinGendBFS(), -6.0f);
    EXPECT_EQ(test->freqUpperTolerance(), tolerances[0]);
    EXPECT_EQ(test->freqLowerTolerance(), tolerances[1]);
    client.Clear();
    Qml("test.sinGendBFS = NaN; test.useStubs = false; test.startTest()");
    const JudgedTexts sent = Taken();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_NE(sent[2].find(R"("DiagnosticsTestMode":"LoopAndTone")"), std::string::npos) << sent[2];
    EXPECT_NE(sent[2].find(R"("SinedBFS":-6.0)"), std::string::npos) << sent[2];
}

// The device's loop: the inputs it reports for the outputs switched on.
std::vector<bool> GpioLoop(const std::array<bool, 4>& outputs)
{
    return std::vector<bool>(outputs.begin(), outputs.end());
}

TEST_F(JudgedTestObjectsTest, TheGpioTestChecksAllInputsOnAndOffThenEachOutputInTurn)
{
    auto* test = Gpio();
    Follow("p601", GpioLoop);
    QSignalSpy read(test, &GPIOTestObject::gpiValueChanged);
    const auto reading = [&](int n) {
        return [&, n] { ASSERT_TRUE(PumpGpio([&] { return read.size() >= n; })); };
    };
    Run(*test, {
                   {"start", [&] { Qml("test.startTest()"); }, {k601In, Gpos({0, 1, 2, 3}, true)}, S::Preparation,
                    TestStep::Idle},
                   {"every input on", reading(1), {Gpos({0, 1, 2, 3}, false)}, S::Preparation, TestStep::Idle},
                   {"every input off", reading(2), {Gpos({0}, true)}, S::InProgress, TestStep::Idle},
                   {"output 0 drives input 0", reading(3), {Gpos({0}, false), Gpos({1}, true)}, S::InProgress,
                    TestStep::Idle},
                   {"output 1", reading(4), {Gpos({1}, false), Gpos({2}, true)}, S::InProgress, TestStep::Idle},
                   {"output 2", reading(5), {Gpos({2}, false), Gpos({3}, true)}, S::InProgress, TestStep::Idle},
                   {"output 3 ends the test", reading(6), {Gpos({0, 1, 2, 3}, false), k601Out}, S::Passed,
                    TestStep::Idle},
                   {"the inputs are read once more", reading(7), {}, S::Passed, TestStep::Idle},
               });
    EXPECT_EQ(Qml("test.gpioCheck.map(c => c.gpioCheck).join()").toString(), "4,4,4,4");
    EXPECT_EQ(Qml("test.gpiValue.map(v => v.gpiValue).join()").toString(), "false,false,false,false");
    EXPECT_EQ(manager->GetTestState("p601", T::Vx601Gpio), S::Passed);
}

TEST_F(JudgedTestObjectsTest, AWrongInputStartsTheGpioTestAgainUntilTheRestartsAreUsedUp)
{
    const struct
    {
        const char* name;
        const char* device;
        std::function<std::vector<bool>(const std::array<bool, 4>&)> wire;
        std::uint32_t restarts;
        long runs;
        std::string checks;
    } cases[] = {
        {"an input stuck off", "p601",
         [](const std::array<bool, 4>& outputs) {
             std::vector<bool> inputs = GpioLoop(outputs);
             inputs[2] = false;
             return inputs;
         },
         0, 1, "0,0,0,0"},
        {"two inputs crossed", "p601",
         [](const std::array<bool, 4>& outputs) {
             std::vector<bool> inputs = GpioLoop(outputs);
             const bool first = inputs[1];
             inputs[1] = inputs[2];
             inputs[2] = first;
             return inputs;
         },
         2, 3, "4,5,0,0"},
        // A device that shows fewer inputs than it has outputs has not shown
        // that they follow.
        {"fewer inputs than outputs", "short601",
         [](const std::array<bool, 4>& outputs) { return std::vector<bool>{outputs[0], outputs[1]}; }, 0, 1,
         "0,0,0,0"},
        {"no inputs at all", "p612", nullptr, 1, 2, "0,0,0,0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Configure(c.restarts);
        auto* test = Gpio(c.device);
        Follow(c.device, c.wire);
        Qml("test.startTest()");
        JudgedTexts sent = Taken();
        ASSERT_TRUE(PumpGpio([&] { return test->state() == S::Error; }));
        const JudgedTexts rest = Taken();
        sent.insert(sent.end(), rest.begin(), rest.end());
        const std::string in = R"(ChangeDevice {"Id":")" + std::string(c.device) + R"(","InDiagnostics":true})";
        EXPECT_EQ(std::count(sent.begin(), sent.end(), in), c.runs) << "each run enters diagnostics";
        EXPECT_EQ(Qml("test.gpioCheck.map(c => c.gpioCheck).join()").toString().toStdString(), c.checks);
        test->stopTest();
        Follow(c.device, nullptr);
    }
}

TEST_F(JudgedTestObjectsTest, TheGpioTestKeepsItsRestartCountOverItsRuns)
{
    Configure(1);
    auto* test = Gpio();
    Follow("p601", [](const std::array<bool, 4>&) { return std::vector<bool>(4, false); });
    const auto runs = [&] {
        Qml("test.restartTest()");
        JudgedTexts sent = Taken();
        EXPECT_TRUE(PumpGpio([&] { return test->state() == S::Error; }));
        const JudgedTexts rest = Taken();
        sent.insert(sent.end(), rest.begin(), rest.end());
        return std::count(sent.begin(), sent.end(), k601In);
    };
    EXPECT_EQ(runs(), 2);
    EXPECT_EQ(test->RestartCount(), 1u);
    EXPECT_EQ(runs(), 1) << "the restart used before is not given back";
}

TEST_F(JudgedTestObjectsTest, TheLoudspeakerTestPlaysSwitchesAndStopsFiles)
{
    auto* test = Made<FilePlayTestObject>("p612", T::Vx6xxSpeaker);
    ASSERT_NE(test, nullptr);
    QSignalSpy changed(test, &CommonTestObject::stateChanged);
    QSignalSpy cleared(test, &FilePlayTestObject::fileCleared);
    Run(*test, {
                   {"a file", [&] { Qml("test.playFile(\"a.wav\")"); }, {k612In, Play("a.wav")}, S::InProgress,
                    TestStep::Idle},
                   {"another file", [&] { Qml("test.playFile(\"b.wav\")"); }, {k612In, Play("b.wav")},
                    S::InProgress, TestStep::Idle},
                   {"the file that plays", [&] { Qml("test.playFile(\"b.wav\")"); }, {k612In, kStopPlaying, k612Out},
                    S::NotStarted, TestStep::Idle},
                   {"no file while nothing plays", [&] { Qml("test.playFile(\"\")"); }, {k612In, kStopPlaying},
                    S::NotStarted, TestStep::Idle},
                   {"a stop while nothing plays", [&] { Qml("test.stopTest()"); }, {}, S::NotStarted,
                    TestStep::Idle},
                   {"a file again", [&] { Qml("test.playFile(\"a.wav\")"); }, {k612In, Play("a.wav")},
                    S::InProgress, TestStep::Idle},
                   {"the verdict", [&] { Qml(QStringLiteral("test.setTestState(%1)").arg(static_cast<int>(S::Passed))); },
                    {kStopPlaying, k612Out}, S::Passed, TestStep::Idle},
               });
    EXPECT_EQ(changed.size(), 4) << "another file plays without a second change";
    EXPECT_EQ(cleared.size(), 2);
    EXPECT_TRUE(test->CurrentFile().isEmpty());
    EXPECT_EQ(manager->GetTestState("p612", T::Vx6xxSpeaker), S::Passed);
}

TEST_F(JudgedTestObjectsTest, TheMicrophoneTestTakesOnlyItsOwnConnectionWhileItWaitsForIt)
{
    auto* test = Made<CommutationInOutTestObject>("p612", T::Vx6xxIncludedMicrophone);
    ASSERT_NE(test, nullptr);
    EXPECT_EQ(test->outAbonentId(), "p608-a1") << "the test point stored";
    Run(*test, {
                   {"the test connection before a start", [&] { Connect("early", "p612-a0", "p608-a1"); }, {},
                    S::NotStarted, TestStep::Idle},
                   {"start", [&] { Qml("test.startTest()"); }, {k612In, kCreate}, S::Preparation,
                    TestStep::AwaitingConnection},
                   {"a connection of other abonents", [&] { Connect("other", "p612-a0", "p608-a2"); }, {},
                    S::Preparation, TestStep::AwaitingConnection},
                   {"the test connection", [&] { Connect("c1", "p612-a0", "p608-a1"); }, {}, S::InProgress,
                    TestStep::Measuring},
                   {"the verdict", [&] { Qml(QStringLiteral("test.setTestState(%1)").arg(static_cast<int>(S::Passed))); },
                    {Removal("c1"), k612Out}, S::Passed, TestStep::Idle},
                   {"a stop after the verdict", [&] { Qml("test.stopTest()"); }, {}, S::Passed, TestStep::Idle},
                   // Stopped before the server made it: no id, no removal.
                   {"a start again", [&] { Qml("test.startTest()"); }, {k612In, kCreate}, S::Preparation,
                    TestStep::AwaitingConnection},
                   {"a stop while waiting", [&] { Qml("test.stopTest()"); }, {k612Out}, S::NotStarted,
                    TestStep::Idle},
                   {"the connection after the stop", [&] { Connect("late", "p612-a0", "p608-a1"); }, {},
                    S::NotStarted, TestStep::Idle},
               });
    EXPECT_EQ(manager->GetTestState("p612", T::Vx6xxIncludedMicrophone), S::NotStarted);
    // The connection that came late goes with the object.
    delete test;
    EXPECT_EQ(Taken(), (JudgedTexts{Removal("late")}));
}

TEST_F(JudgedTestObjectsTest, AMicrophoneTestWhoseConnectionCannotBeAskedForFailsItsPreparation)
{
    auto* test = Made<CommutationInOutTestObject>("p612", T::Vx6xxIncludedMicrophone);
    ASSERT_NE(test, nullptr);
    Qml("test.setOutAbonentId(\"nobody\", false)");
    Run(*test, {{"start", [&] { Qml("test.startTest()"); }, {k612In, k612Out}, S::PreparationError, TestStep::Idle}});
    EXPECT_EQ(manager->GetLocalAbonentId("Vx6xxIncludedMicrophoneOutAbonentId"), "p608-a1") << "not stored";
    delete test;
    EXPECT_TRUE(Taken().empty()) << "no connection, no removal";
}

TEST_F(JudgedTestObjectsTest, TheOutputAbonentIsStoredAsTheTestPointWhenItChanges)
{
    auto* test = Made<CommutationInOutTestObject>("p612", T::Vx6xxIncludedMicrophone);
    ASSERT_NE(test, nullptr);
    QSignalSpy changed(test, &CommutationInOutTestObject::outAbonentIdChanged);
    const char* const key = "Vx6xxIncludedMicrophoneOutAbonentId";
    Qml("test.outAbonentId = \"p608-a2\"");
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(manager->GetLocalAbonentId(key), "p608-a2");
    EXPECT_EQ(test->Creator().AbonentId(), "p608-a2");
    Qml("test.setOutAbonentId(\"p608-a3\", false)");
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(manager->GetLocalAbonentId(key), "p608-a2") << "not stored";
    manager->StoreLocalAbonentId(key, "elsewhere");
    Qml("test.setOutAbonentId(\"p608-a3\")");
    EXPECT_EQ(changed.size(), 2);
    EXPECT_EQ(manager->GetLocalAbonentId(key), "elsewhere") << "the same id stores nothing";
}

// A running test of each kind, as the view's `test` starts it, and what
// undoing its set-up sends.
struct RunningCase
{
    const char* device;
    T type;
    const char* start;
    std::function<void()> then;
    JudgedTexts undone;
};

std::vector<RunningCase> RunningCases(const std::function<void()>& connect)
{
    return {
        {"rack", T::Vx604LineFrequencyResponse, "test.startTest()", {}, {kSyncOn, kTonesOff, kRackOut}},
        {"p601", T::Vx601Gpio, "test.startTest()", {}, {Gpos({0, 1, 2, 3}, false), k601Out}},
        {"p612", T::Vx6xxSpeaker, "test.playFile(\"a.wav\")", {}, {kStopPlaying, k612Out}},
        {"p612", T::Vx6xxIncludedMicrophone, "test.startTest()", connect, {Removal("c1"), k612Out}},
    };
}

// A test running when its object goes undoes its set-up, once, takes the
// device out of diagnostics and stores that it no longer runs: a test
// asked for afterwards starts from Not started, not from a run nobody
// carries on.
TEST_F(JudgedTestObjectsTest, AnObjectGoneWhileItsTestRunsUndoesItsSetUpAndStoresThatItNoLongerRuns)
{
    for (const RunningCase& c : RunningCases([this] { Connect("c1", "p612-a0", "p608-a1"); }))
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        CommonTestObject* test = Made<CommonTestObject>(c.device, c.type);
        ASSERT_NE(test, nullptr);
        Qml(c.start);
        if (c.then)
            c.then();
        client.Clear();
        delete test;
        EXPECT_EQ(Taken(), c.undone);
        EXPECT_EQ(manager->GetTestState(QString::fromLatin1(c.device), c.type), S::NotStarted);
    }
}

TEST_F(JudgedTestObjectsTest, AnObjectTheViewLetsGoOfRemovesItsConnectionOnce)
{
    QPointer<CommutationInOutTestObject> test = Made<CommutationInOutTestObject>("p612", T::Vx6xxIncludedMicrophone);
    ASSERT_FALSE(test.isNull());
    Qml("test.startTest()");
    Connect("c1", "p612-a0", "p608-a1");
    ASSERT_EQ(test->state(), S::InProgress);
    client.Clear();
    Qml("this.test = null");
    ASSERT_TRUE(PumpUntil([&] {
        engine.collectGarbage();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return test.isNull();
    })) << "the engine keeps the object";
    EXPECT_EQ(Taken(), (JudgedTexts{Removal("c1"), k612Out}));
}

// The view asks again for the object of a running test (its device shown
// again) before its engine collects the one it let go of: the object asked
// again runs the test on (the microphone test's connection passes to it),
// so the set-up stays when the first goes, and goes with the last, once. An
// object asked for before the start runs nothing: the first one's going
// undoes the set-up at once.
TEST_F(JudgedTestObjectsTest, TheSetUpStaysWhileAnotherObjectOfThePairRunsTheTest)
{
    for (const RunningCase& c : RunningCases([this] { Connect("c1", "p612-a0", "p608-a1"); }))
        for (const bool askedBeforeStart : {false, true})
        {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.type)) +
                         (askedBeforeStart ? ", asked for before the start" : ", asked again while it runs"));
            const QString device = QString::fromLatin1(c.device);
            manager->StoreTestState(device, c.type, S::NotStarted);
            if (askedBeforeStart)
            {
                ASSERT_NE(Made<CommonTestObject>(c.device, c.type, "again"), nullptr);
            }
            const QPointer<CommonTestObject> first = Made<CommonTestObject>(c.device, c.type);
            ASSERT_FALSE(first.isNull());
            Qml(c.start);
            if (c.then)
                c.then();
            if (!askedBeforeStart)
            {
                ASSERT_NE(Made<CommonTestObject>(c.device, c.type, "again"), nullptr);
            }
            auto* again = qobject_cast<CommonTestObject*>(Qml("again").value<QObject*>());
            ASSERT_NE(again, nullptr);
            client.Clear();

            ASSERT_TRUE(LetGo("test", first, true)) << "the engine keeps the first object";
            EXPECT_EQ(Taken(), askedBeforeStart ? c.undone : JudgedTexts{}) << "the first object gone";
            delete again;
            EXPECT_EQ(Taken(), askedBeforeStart ? JudgedTexts{} : c.undone) << "the last object gone";
            EXPECT_EQ(manager->GetTestState(device, c.type), S::NotStarted);
        }
}

// The view asks again for the object of a test whose pause runs (its
// device shown again) and lets go of the first: the object asked again
// carries the run on when the pause ends, as the first would have (the
// GPIO test reads the inputs, which do not follow here; the frequency
// response test reads the reference level), and the first one's going
// undoes nothing.
TEST_F(JudgedTestObjectsTest, AnObjectAskedForWhileATestWaitsCarriesThePauseOn)
{
    const struct
    {
        const char* device;
        T type;
        std::function<bool(const CommonTestObject&)> carriedOn;
    } cases[] = {
        {"p601", T::Vx601Gpio, [](const CommonTestObject& test) { return test.state() == S::Error; }},
        {"rack", T::Vx604LineFrequencyResponse,
         [](const CommonTestObject& test) {
             const QVariantList reference = static_cast<const FrequencyResponseTestObject&>(test).abonentsCheck1();
             return !reference.empty() && reference.front().toMap().value("dBFSPassed").toInt() == int(S::Passed);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.type));
        const QPointer<CommonTestObject> first = Made<CommonTestObject>(c.device, c.type);
        ASSERT_FALSE(first.isNull());
        Qml("test.startTest()");
        const S running = first->state();
        ASSERT_TRUE(running == S::Preparation || running == S::InProgress);
        const QPointer<CommonTestObject> again = Made<CommonTestObject>(c.device, c.type, "again");
        ASSERT_FALSE(again.isNull());
        EXPECT_EQ(again->state(), running);
        client.Clear();
        ASSERT_TRUE(LetGo("test", first, true)) << "the engine keeps the first object";
        EXPECT_EQ(Taken(), JudgedTexts{}) << "the first object gone";
        EXPECT_TRUE(PumpUntil([&] { return c.carriedOn(*again); })) << "the pause never ended";
        delete again.data();
        Taken();
    }
}

// The GUI controller ends the engine before the manager, and the engine
// deletes the objects it still holds; one it let go of waits for a deferred
// deletion, which may come after the manager (or, once the event loop has
// ended, never). The manager takes the objects it made with it: they send
// nothing (the manager's services are going), the view's typed properties
// read null, and no later event finds anything of them.
TEST_F(JudgedTestObjectsTest, TheObjectsTheManagerMadeGoWithItAndSendNothing)
{
    const struct
    {
        const char* device;
        T type;
        bool connected; // the microphone test holds its connection
    } kinds[] = {
        {"p601", T::Vx601Gpio, false},
        {"p612", T::Vx6xxIncludedMicrophone, true},
    };
    for (const auto& kind : kinds)
        for (const bool letGo : {false, true})
        {
            SCOPED_TRACE(std::to_string(static_cast<int>(kind.type)) + (letGo ? ", let go" : ", held by the view"));
            const QPointer<CommonTestObject> test = Made<CommonTestObject>(kind.device, kind.type);
            ASSERT_FALSE(test.isNull());
            // A typed property of the view (a test row's) holds it too.
            std::unique_ptr<QObject> row =
                qttest::CreateFromQml(engine, QStringLiteral("import QtQml\nQtObject { property QtObject testObj }"));
            ASSERT_NE(row, nullptr);
            if (!letGo)
                row->setProperty("testObj", QVariant::fromValue<QObject*>(test.data()));
            Qml("test.startTest()");
            if (kind.connected)
                Connect("c1", "p612-a0", "p608-a1");
            ASSERT_TRUE(test->state() == S::Preparation || test->state() == S::InProgress);
            if (letGo)
            {
                ASSERT_TRUE(LetGo("test", test, false)) << "the engine keeps the object";
            }
            ASSERT_FALSE(test.isNull()) << "alive until the manager goes";
            client.Clear();

            manager.reset();
            EXPECT_TRUE(test.isNull());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCoreApplication::processEvents();
            EXPECT_TRUE(client.Requests().empty());
            if (!letGo)
            {
                EXPECT_TRUE(qttest::Evaluate(engine, row.get(), QStringLiteral("testObj === null")).toBool());
            }

            MakeManager();
            ASSERT_NO_FATAL_FAILURE(Ready());
        }
}
} // namespace
} // namespace diagnostictest
