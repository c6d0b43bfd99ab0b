// The device diagnostic manager against the recording REST client: the
// diagnostic mode and what entering it asks of the server, the tests
// configuration held, shown, edited, applied and discarded, the counters,
// the quality meter reports, the files the server opened, and the device
// switches a test start makes.

#include "DiagnosticManagerFixture.h"

#include "ParsedJson.h"
#include "entries/AbonentEntry.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceDiagnosticTestsState.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_api/QualityMeterResult.h"

#include <nlohmann/json.hpp>

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

namespace diagnostictest
{
namespace
{
using nlohmann::json;
using Names = std::vector<std::string>;
using Requests = std::vector<std::wstring>;

const Requests kEntryRequests{L"GetDeviceDiagnosticTestsConfig", L"GetDeviceDiagnosticTestsState"};

// A received configuration whose counters and quality meter settings are
// all set apart from the defaults.
std::shared_ptr<const RestApi::DeviceDiagnosticTestsConfig> ReceivedConfig(std::uint32_t restarts = 4)
{
    auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
    config->QualityMeterInfo = media::AudioQualityMeterInfo(7, 4096, 44100, 5, false);
    config->ParallelQualityMetersAmount = 2;
    config->CheckNetErrorsAmount = 3;
    config->SinusGeneratorFreq = 440;
    config->TestRestartAmount = restarts;
    config->AudioFiles = {L"a.wav"};
    config->Vx604DectTest.Description = L"Call the handset";
    return config;
}

json SentConfig(const RestApi::testdouble::RecordingRequestClient& client)
{
    const auto sent = client.Requests(L"SetDeviceDiagnosticTestsConfig");
    EXPECT_EQ(sent.size(), 1u);
    return sent.empty() ? json() : json::parse(WideToUtf8(sent.front().args.at(0)));
}

using DiagnosticModeTest = DiagnosticManagerFixture;

// Each server configuration in turn, and what the manager did: the signals
// of the mode and the requests it sent.
TEST_F(DiagnosticModeTest, EnteringAsksForTheConfigurationAndTheStateOnceAndAnUnchangedModeDoesNothing)
{
    const struct
    {
        const char* name;
        std::vector<int> modes; // -1: a configuration that is not there
        int signals;
        Requests requests;
        bool inMode;
    } cases[] = {
        {"off stays off", {0}, 0, {}, false},
        {"nothing given", {-1}, 0, {}, false},
        {"entered", {1}, 1, kEntryRequests, true},
        {"entered, then the same again", {1, 1}, 1, kEntryRequests, true},
        {"entered and left", {1, 0}, 2, kEntryRequests, false},
        {"server B repeats server A", {1, -1, 1}, 1, kEntryRequests, true},
        {"entered twice over", {1, 0, 1},
         3,
         {L"GetDeviceDiagnosticTestsConfig", L"GetDeviceDiagnosticTestsState", L"GetDeviceDiagnosticTestsConfig",
          L"GetDeviceDiagnosticTestsState"},
         true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        client.Clear();
        MakeManager();
        QSignalSpy changed(manager.get(), &DeviceDiagnosticManager::inDiagnosticModeChanged);
        for (const int mode : c.modes)
            manager->ApplyServerConfig(mode < 0 ? nullptr : ServerConfigWithMode(mode == 1));
        EXPECT_EQ(changed.size(), c.signals);
        EXPECT_EQ(RequestNames(), c.requests);
        EXPECT_EQ(manager->inDiagnosticMode(), c.inMode);
    }
}

TEST_F(DiagnosticModeTest, ALogOutLeavesTheModeAndAlwaysSignals)
{
    QSignalSpy changed(manager.get(), &DeviceDiagnosticManager::inDiagnosticModeChanged);
    Q_EMIT bridge->loggedOut();
    EXPECT_EQ(changed.size(), 1) << "signalled also when the mode was off";
    SetMode(true);
    Q_EMIT bridge->loggedOut();
    EXPECT_FALSE(manager->inDiagnosticMode());
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(RequestNames(), kEntryRequests) << "a log-out asks nothing";
}

TEST_F(DiagnosticModeTest, AConfigurationOutsideTheModeIsHeldSilently)
{
    ManagerSignals heard(*manager);
    manager->ApplyTestsConfig(ReceivedConfig());
    ASSERT_TRUE(manager->AppliedConfig().has_value());
    EXPECT_EQ(manager->AppliedConfig()->testRestartAmount, 4u);
    EXPECT_TRUE(heard.names.empty());
    EXPECT_EQ(manager->qualityMeterConfig(), nullptr);
    EXPECT_EQ(manager->testRestartAmount(), 0u);
    EXPECT_EQ(manager->parallelQualityMetersAmount(), 1u);
    manager->applyTestsConfig();
    manager->resetTestsConfig();
    EXPECT_TRUE(heard.names.empty());
    EXPECT_TRUE(client.Requests().empty());
}

// A configuration held from before the mode (or kept across a log-out) is
// dropped on entry and both are asked for again, so that Apply works as
// soon as the fresh one arrives.
TEST_F(DiagnosticModeTest, EnteringTheModeAlwaysStartsAfresh)
{
    manager->ApplyTestsConfig(ReceivedConfig());
    SetMode(true);
    EXPECT_FALSE(manager->AppliedConfig().has_value());
    EXPECT_EQ(RequestNames(), kEntryRequests);
    manager->applyTestsConfig();
    EXPECT_TRUE(client.Requests(L"SetDeviceDiagnosticTestsConfig").empty()) << "nothing to apply yet";

    manager->ApplyTestsConfig(ReceivedConfig());
    Q_EMIT bridge->loggedOut();
    client.Clear();
    SetMode(true);
    EXPECT_EQ(RequestNames(), kEntryRequests) << "the configuration kept across the log-out is not reused";
    manager->ApplyTestsConfig(ReceivedConfig(6));
    manager->applyTestsConfig();
    EXPECT_EQ(SentConfig(client).value("TestRestartAmount", 0), 6);
}

TEST_F(DiagnosticModeTest, AConfigurationInTheModeShowsItselfWithItsSignalsInOrder)
{
    SetMode(true);
    ManagerSignals heard(*manager);
    manager->ApplyTestsConfig(ReceivedConfig());
    const Names order{"qualityMeterConfigChanged",   "parallelQualityMetersAmountChanged",
                      "checkNetErrorsAmountChanged", "sinusGeneratorFreqChanged",
                      "testRestartAmountChanged",    "resetTestConfigsInObjects"};
    EXPECT_EQ(heard.names, order);
    EXPECT_EQ(manager->parallelQualityMetersAmount(), 2u);
    EXPECT_EQ(manager->checkNetErrorsAmount(), 3u);
    EXPECT_EQ(manager->sinusGeneratorFreq(), 440u);
    EXPECT_EQ(manager->testRestartAmount(), 4u);
    QualityMeterConfig* const meter = manager->qualityMeterConfig();
    ASSERT_NE(meter, nullptr);
    EXPECT_EQ(meter->steps(), 7);
    EXPECT_EQ(meter->windowSize(), 4096);
    EXPECT_EQ(meter->sampleFreqHz(), 44100);
    EXPECT_FALSE(meter->asyncMode());

    // The next one reuses the object, which signals what changed; the
    // counters signal whether or not they changed.
    QSignalSpy steps(meter, &QualityMeterConfig::stepsChanged);
    QSignalSpy window(meter, &QualityMeterConfig::windowSizeChanged);
    heard.names.clear();
    auto next = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>(*ReceivedConfig());
    next->QualityMeterInfo.Steps = 9;
    manager->ApplyTestsConfig(next);
    EXPECT_EQ(manager->qualityMeterConfig(), meter);
    EXPECT_EQ(steps.size(), 1);
    EXPECT_EQ(window.size(), 0);
    EXPECT_EQ(heard.names, order);
}

// The edits go out with everything the held configuration holds, the audio
// files the server listed included: applying must not wipe its list.
TEST_F(DiagnosticModeTest, ApplySendsTheEditsWithTheHeldAudioFiles)
{
    SetMode(true);
    manager->ApplyTestsConfig(ReceivedConfig());
    manager->setParallelQualityMetersAmount(5);
    manager->setCheckNetErrorsAmount(6);
    manager->setSinusGeneratorFreq(1000);
    manager->setTestRestartAmount(8);
    manager->qualityMeterConfig()->setSteps(32);
    manager->qualityMeterConfig()->setAsyncMode(true);
    ManagerSignals heard(*manager);
    manager->applyTestsConfig();
    EXPECT_EQ(heard.names, Names{"applyTestConfigsInObjects"});
    const json sent = SentConfig(client);
    EXPECT_EQ(sent.value("ParallelQualityMetersAmount", 0), 5);
    EXPECT_EQ(sent.value("CheckNetErrorsAmount", 0), 6);
    EXPECT_EQ(sent.value("SinusGeneratorFreq", 0), 1000);
    EXPECT_EQ(sent.value("TestRestartAmount", 0), 8);
    EXPECT_EQ(sent["AudioFiles"], json::array({"a.wav"}));
    EXPECT_EQ(sent["QualityMeterInfo"]["Steps"], 32);
    EXPECT_EQ(sent["QualityMeterInfo"]["WindowSize"], 4096);
    EXPECT_EQ(sent["QualityMeterInfo"]["AsyncMode"], true);
    EXPECT_EQ(sent["Vx604DectTest"]["Description"], "Call the handset");
    ASSERT_TRUE(manager->AppliedConfig().has_value());
    EXPECT_EQ(manager->AppliedConfig()->testRestartAmount, 8u) << "the held configuration is the edited one";
    EXPECT_EQ(manager->AppliedConfig()->qualityMeter.steps, 32u);
}

TEST_F(DiagnosticModeTest, ApplyIsRefusedWithoutAConfigurationOrWithAValueOutOfRange)
{
    manager->applyTestsConfig();
    SetMode(true);
    manager->applyTestsConfig();
    EXPECT_TRUE(client.Requests(L"SetDeviceDiagnosticTestsConfig").empty());

    manager->ApplyTestsConfig(ReceivedConfig());
    manager->qualityMeterConfig()->setWindowSize(-5);
    ManagerSignals heard(*manager);
    const qsizetype errors = bridge->ErrorLines().size();
    manager->applyTestsConfig();
    EXPECT_TRUE(client.Requests(L"SetDeviceDiagnosticTestsConfig").empty()) << "a wrapped count is never sent";
    EXPECT_TRUE(heard.names.empty()) << "the test objects keep their edits";
    ASSERT_EQ(bridge->ErrorLines().size(), errors + 1);
    EXPECT_TRUE(bridge->ErrorLines().back().contains(QStringLiteral("out of range")))
        << bridge->ErrorLines().back().toStdString();
    EXPECT_EQ(manager->AppliedConfig()->qualityMeter.windowSize, 4096u) << "nothing taken over";
}

TEST_F(DiagnosticModeTest, ResetTakesTheHeldValuesBack)
{
    SetMode(true);
    manager->resetTestsConfig(); // nothing held: nothing to go back to
    EXPECT_EQ(manager->qualityMeterConfig(), nullptr);

    manager->ApplyTestsConfig(ReceivedConfig());
    manager->setTestRestartAmount(9);
    manager->setSinusGeneratorFreq(2000);
    manager->qualityMeterConfig()->setSteps(64);
    ManagerSignals heard(*manager);
    manager->resetTestsConfig();
    EXPECT_EQ(heard.names, (Names{"qualityMeterConfigChanged", "parallelQualityMetersAmountChanged",
                                  "checkNetErrorsAmountChanged", "sinusGeneratorFreqChanged",
                                  "testRestartAmountChanged", "resetTestConfigsInObjects"}));
    EXPECT_EQ(manager->testRestartAmount(), 4u);
    EXPECT_EQ(manager->sinusGeneratorFreq(), 440u);
    EXPECT_EQ(manager->qualityMeterConfig()->steps(), 7);
    EXPECT_TRUE(client.Requests(L"SetDeviceDiagnosticTestsConfig").empty());

    SetMode(false);
    heard.names.clear();
    manager->resetTestsConfig();
    EXPECT_TRUE(heard.names.empty()) << "outside the mode nothing is reset";
}

TEST_F(DiagnosticModeTest, EachCounterSignalsOnlyAChange)
{
    using M = DeviceDiagnosticManager;
    const struct
    {
        const char* name;
        void (M::*set)(uint);
        uint (M::*get)() const;
        void (M::*changed)();
    } counters[] = {
        {"parallelQualityMetersAmount", &M::setParallelQualityMetersAmount, &M::parallelQualityMetersAmount,
         &M::parallelQualityMetersAmountChanged},
        {"checkNetErrorsAmount", &M::setCheckNetErrorsAmount, &M::checkNetErrorsAmount, &M::checkNetErrorsAmountChanged},
        {"sinusGeneratorFreq", &M::setSinusGeneratorFreq, &M::sinusGeneratorFreq, &M::sinusGeneratorFreqChanged},
        {"testRestartAmount", &M::setTestRestartAmount, &M::testRestartAmount, &M::testRestartAmountChanged},
    };
    for (const auto& counter : counters)
    {
        SCOPED_TRACE(counter.name);
        QSignalSpy changed(manager.get(), counter.changed);
        (manager.get()->*counter.set)(3);
        (manager.get()->*counter.set)(3);
        EXPECT_EQ(changed.size(), 1);
        EXPECT_EQ((manager.get()->*counter.get)(), 3u);
    }
    EXPECT_TRUE(client.Requests().empty());
}

TEST_F(DiagnosticModeTest, QualityMeterReportsCarryTheAbonentsLevelsBelowFullScale)
{
    LoadDevices({DeviceMembers("d1", "VX612", 1)});
    AbonentEntry* abonent = data->FindAbonent(QStringLiteral("d1-a0"));
    ASSERT_NE(abonent, nullptr);
    abonent->data.inVu = -20.0f;
    abonent->data.outVu = -30.0f;
    QSignalSpy reports(manager.get(), &DeviceDiagnosticManager::qualityMetersReceived);

    RestApi::DeviceDiagnosticTestsState state;
    manager->OnTestsStateChanged(state);
    EXPECT_EQ(reports.size(), 0) << "a report without results";

    state.QualityMeterResults.emplace();
    RestApi::QualityMeterResult known;
    known.OrvDeviceId = L"d1";
    known.AbonentId = L"d1-a0";
    known.Thdn.ValueAvg = 0.25;
    RestApi::QualityMeterResult unknown;
    unknown.OrvDeviceId = L"d9";
    unknown.AbonentId = L"nobody";
    unknown.Thdn.ValueAvg = 3.5;
    unknown.NetWorkError = true;
    state.QualityMeterResults->push_back(known);
    state.QualityMeterResults->push_back(unknown);
    state.OpenedWaveFiles = std::vector<std::wstring>{L"ignored.wav"};
    manager->OnTestsStateChanged(state);
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reports[0], (QVariantList{"d1", "d1-a0", 0.25, -32.0f, -42.0f, false}));
    EXPECT_EQ(reports[1], (QVariantList{"d9", "nobody", 3.5, -100.0f, -100.0f, true}));
    EXPECT_TRUE(manager->openedWaveFiles().isEmpty()) << "a report's files are not taken";
}

TEST_F(DiagnosticModeTest, TheOpenedFilesFollowTheStateOnlyWhenItNamesThem)
{
    const auto stateWith = [](std::optional<std::vector<std::wstring>> files) {
        auto state = std::make_shared<RestApi::DeviceDiagnosticTestsState>();
        state->OpenedWaveFiles = std::move(files);
        return state;
    };
    ManagerSignals heard(*manager);
    manager->ApplyTestsState(stateWith(std::vector<std::wstring>{L"one.wav", L"two.wav"}));
    EXPECT_EQ(manager->openedWaveFiles(), (QStringList{"one.wav", "two.wav"}));
    manager->ApplyTestsState(stateWith(std::nullopt));
    EXPECT_EQ(manager->openedWaveFiles(), (QStringList{"one.wav", "two.wav"})) << "a state without files";
    manager->ApplyTestsState(stateWith(std::vector<std::wstring>{}));
    EXPECT_TRUE(manager->openedWaveFiles().isEmpty()) << "an empty list differs";
    manager->ApplyTestsState(nullptr);
    EXPECT_TRUE(heard.names.empty());
}

TEST_F(DiagnosticModeTest, StartingATestPutsTheDeviceIntoDiagnosticsAndStopsTheOthers)
{
    LoadDevices({DeviceMembers("d1", "VX612", 1)});
    QSignalSpy starting(manager.get(), &DeviceDiagnosticManager::testStarting);
    manager->startNewTest(QStringLiteral("d1"), ETestType::Vx6xxGpio);
    manager->forceStopTestOnAnotherAdmin(QStringLiteral("d1"));
    manager->startNewTest(QStringLiteral("unknown"), ETestType::Vx604Dect);
    manager->forceStopTestOnAnotherAdmin(QStringLiteral("unknown"));
    const auto sent = client.Requests(L"ChangeDevice");
    ASSERT_EQ(sent.size(), 2u) << "nothing for a device the client does not know";
    EXPECT_EQ(json::parse(WideToUtf8(sent[0].args.at(0))),
              json::parse(R"({"Id":"d1","InDiagnostics":true,"CustomAttributeValues":{},"Abonents":[]})"));
    EXPECT_EQ(json::parse(WideToUtf8(sent[1].args.at(0))),
              json::parse(R"({"Id":"d1","InDiagnostics":false,"CustomAttributeValues":{},"Abonents":[]})"));
    ASSERT_EQ(starting.size(), 2) << "the other tests stop whatever the device";
    EXPECT_EQ(starting[0].at(0).value<ETestType>(), ETestType::Vx6xxGpio);
    EXPECT_EQ(starting[1].at(0).value<ETestType>(), ETestType::Vx604Dect);

    client.SetRefusing(true);
    EXPECT_FALSE(manager->SetDeviceInDiagnostics(QStringLiteral("d1"), true)) << "a refused request";
}

TEST_F(DiagnosticModeTest, AConnectionWithoutAPendingTestPairChangesNothing)
{
    QSignalSpy created(manager.get(), &DeviceDiagnosticManager::connectionCreated);
    RestApi::OrvIntercomConnection connection;
    connection.id = L"c1";
    connection.abonents.resize(2);
    connection.abonents[0].abonentId = L"a";
    connection.abonents[1].abonentId = L"b";
    manager->OnConnectionCreated(connection);
    manager->OnConnectionDeleted(L"c1");
    EXPECT_EQ(created.size(), 0);
}
} // namespace
} // namespace diagnostictest
