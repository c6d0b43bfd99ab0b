// The device and abonent changes the test objects make through the
// diagnostic manager: each service over a small set of devices, its answer
// and the requests the REST client was handed, read as JSON.

#include "DiagnosticManagerFixture.h"

#include "entries/AbonentEntry.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/IntercomConnectionAbonentInfo.h"
#include "rest_api/OrvIntercomConnection.h"

#include <nlohmann/json.hpp>

#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace diagnostictest
{
namespace
{
using nlohmann::json;
using M = DeviceDiagnosticManager;
using Mode = OrvanelCommon::Ui::ETestMode;

// One request as the client took it: its name and its body.
struct Sent
{
    std::string name;
    json body;

    bool operator==(const Sent&) const = default;
};

void PrintTo(const Sent& sent, std::ostream* out)
{
    *out << sent.name << " " << sent.body.dump();
}

class DiagnosticServicesTest : public DiagnosticManagerFixture
{
protected:
    void SetUp() override
    {
        LoadDevices({
            DeviceMembers("p612", "VX612", 4),
            DeviceMembers("gains", "VX616", 4),
            DeviceMembers("small", "VX612", 3),
            DeviceMembers("rack19", "VX604", 19),
            DeviceMembers("rack20", "VX604", 20),
            DeviceMembers("virtual", "Virtual", 4),
        });
        AbonentEntry* loud = data->FindAbonent(QStringLiteral("gains-a1"));
        ASSERT_NE(loud, nullptr);
        loud->data.inGain = 3.0f;
        loud->data.outGain = std::numeric_limits<float>::quiet_NaN();
        AbonentEntry* level = data->FindAbonent(QStringLiteral("p612-a0"));
        level->data.inVu = -20.0f;
        level->data.outVu = -30.0f;
        manager->setSinusGeneratorFreq(800);
    }

    void HoldConfiguration()
    {
        auto config = std::make_shared<RestApi::DeviceDiagnosticTestsConfig>();
        config->QualityMeterInfo = media::AudioQualityMeterInfo(7, 4096, 44100, 5, false);
        config->TestRestartAmount = 3;
        manager->ApplyTestsConfig(config);
    }

    std::vector<Sent> SentRequests() const
    {
        std::vector<Sent> sent;
        for (const auto& request : client.Requests())
            sent.push_back({WideToUtf8(request.name),
                            request.args.empty() ? json() : json::parse(WideToUtf8(request.args.back()), nullptr, false)});
        return sent;
    }
};

const json kQualityMeter = {{"Steps", 7}, {"WindowSize", 4096}, {"SampleFreqHz", 44100}, {"WindowType", "Blackman"},
                            {"AsyncMode", false}};

json Device(const std::string& id, json members)
{
    members["Id"] = id;
    if (!members.contains("Abonents"))
        members["Abonents"] = json::array();
    members["CustomAttributeValues"] = json::object();
    return members;
}

json Abonent(const std::string& id, const std::string& device, json members = json::object())
{
    members["Id"] = id;
    members["DeviceId"] = device;
    members["CustomAttributeValues"] = json::object();
    return members;
}

TEST_F(DiagnosticServicesTest, EachServiceSendsOnlyWhatItChanges)
{
    const struct
    {
        const char* name;
        bool configured;
        std::function<bool(M&)> call;
        bool answer;
        std::vector<Sent> requests;
    } cases[] = {
        {"in diagnostics", false, [](M& m) { return m.SetDeviceInDiagnostics("p612", true); }, true,
         {{"ChangeDevice", Device("p612", {{"InDiagnostics", true}})}}},
        {"in diagnostics, unknown device", false, [](M& m) { return m.SetDeviceInDiagnostics("none", true); }, false, {}},
        {"prepare a panel whose gains are 0", false, [](M& m) { return m.PrepareDeviceForMeasurement("p612", true); },
         true, {}},
        {"prepare back a panel", false, [](M& m) { return m.PrepareDeviceForMeasurement("gains", false); }, true, {}},
        {"prepare a panel with gains", false, [](M& m) { return m.PrepareDeviceForMeasurement("gains", true); }, true,
         {{"ChangeDevice",
           Device("gains", {{"Abonents", json::array({Abonent("gains-a0", "gains"),
                                                      Abonent("gains-a1", "gains", {{"InGain", 0.0}, {"OutGain", 0.0}}),
                                                      Abonent("gains-a2", "gains"), Abonent("gains-a3", "gains")})}})}}},
        {"prepare a rack", false, [](M& m) { return m.PrepareDeviceForMeasurement("rack19", true); }, true,
         {{"ChangeDevice", [] {
               json abonents = json::array();
               for (int i = 0; i < 19; ++i)
                   abonents.push_back(Abonent("rack19-a" + std::to_string(i), "rack19"));
               return Device("rack19",
                             {{"SyncEnabled", false}, {"RtpAudioCodec", "PCM32Float"}, {"Abonents", abonents}});
           }()}}},
        {"prepare back a rack", false, [](M& m) { return m.PrepareDeviceForMeasurement("rack19", false); }, true,
         {{"ChangeDevice", Device("rack19", {{"SyncEnabled", true}, {"RtpAudioCodec", "PCM16Fixed"}})}}},
        {"sync, unknown device sent all the same", false, [](M& m) { return m.SetDeviceSyncEnabled("none", false); },
         true, {{"ChangeDevice", Device("none", {{"SyncEnabled", false}})}}},
        {"headset of a rack", false, [](M& m) { return m.SetDeviceUseHeadset("rack20", true); }, false, {}},
        {"input stream test", false, [](M& m) { return m.SetInputRtpStreamTest("p612", true); }, true,
         {{"ChangeAbonent", Abonent("p612-a0", "p612", {{"DiagnosticsState", {{"InputRtpStreamTest", true}}}})}}},
        {"input stream test, three abonents", false, [](M& m) { return m.SetInputRtpStreamTest("small", true); }, false,
         {}},
        {"quality meter on", true, [](M& m) { return m.SetAbonentQualityMeter("p612-a2", true); }, true,
         {{"ChangeAbonent", Abonent("p612-a2", "p612",
                                    {{"DiagnosticsState", {{"EnableQualityMeter", true}}},
                                     {"QualityMeterInfo", kQualityMeter}})}}},
        {"quality meter off", true, [](M& m) { return m.SetAbonentQualityMeter("p612-a2", false); }, true,
         {{"ChangeAbonent", Abonent("p612-a2", "p612", {{"DiagnosticsState", {{"EnableQualityMeter", false}}}})}}},
        {"quality meter off without configuration", false,
         [](M& m) { return m.SetAbonentQualityMeter("p612-a2", false); }, false, {}},
        {"device quality meter of a rack", true, [](M& m) { return m.SetDeviceQualityMeter("rack20", false); }, true,
         {{"ChangeAbonent", Abonent("rack20-a16", "rack20", {{"DiagnosticsState", {{"EnableQualityMeter", false}}}})}}},
        {"device quality meter of a short rack", true, [](M& m) { return m.SetDeviceQualityMeter("rack19", false); },
         false, {}},
        {"quality meters of two abonents", true,
         [](M& m) { return m.SetAbonentsQualityMeters("rack20", {"rack20-a1", "rack20-a3"}, true); }, true,
         {{"ChangeDevice",
           Device("rack20", {{"Abonents", json::array({Abonent("rack20-a1", "rack20",
                                                               {{"DiagnosticsState", {{"EnableQualityMeter", true}}},
                                                                {"QualityMeterInfo", kQualityMeter}}),
                                                       Abonent("rack20-a3", "rack20",
                                                               {{"DiagnosticsState", {{"EnableQualityMeter", true}}},
                                                                {"QualityMeterInfo", kQualityMeter}})})}})}}},
        {"quality meters with a foreign abonent", true,
         [](M& m) { return m.SetAbonentsQualityMeters("rack20", {"rack20-a1", "p612-a0"}, true); }, false, {}},
        {"quality meters of no abonent", true, [](M& m) { return m.SetAbonentsQualityMeters("rack20", {}, true); },
         false, {}},
        {"quality meters on without configuration", false,
         [](M& m) { return m.SetAbonentsQualityMeters("rack20", {"rack20-a1"}, true); }, false, {}},
        {"tone without a level", false, [](M& m) { return m.SetAbonentTestMode("p612-a1", Mode::Tone, 1, 0); }, true,
         {{"ChangeAbonent", Abonent("p612-a1", "p612",
                                    {{"DiagnosticsState", {{"DiagnosticsTestMode", "Tone"}, {"SineFreq", 800}}}})}}},
        {"tone at -20", false, [](M& m) { return m.SetAbonentTestMode("p612-a1", Mode::Tone, -20, 440); }, true,
         {{"ChangeAbonent",
           Abonent("p612-a1", "p612",
                   {{"DiagnosticsState", {{"DiagnosticsTestMode", "Tone"}, {"SineFreq", 440}, {"SinedBFS", -20.0}}}})}}},
        {"a mode beyond the list", false,
         [](M& m) { return m.SetAbonentTestMode("p612-a1", static_cast<Mode>(13), 1, 0); }, true,
         {{"ChangeAbonent", Abonent("p612-a1", "p612",
                                    {{"DiagnosticsState", {{"DiagnosticsTestMode", "Off"}, {"SineFreq", 800}}}})}}},
        {"test mode of an unknown abonent", false, [](M& m) { return m.SetAbonentTestMode("x", Mode::Tone, 1, 0); },
         false, {}},
        {"device test mode of a panel", false, [](M& m) { return m.SetDeviceTestMode("p612", Mode::Loop, 1, 0); },
         true,
         {{"ChangeAbonent", Abonent("p612-a0", "p612",
                                    {{"DiagnosticsState", {{"DiagnosticsTestMode", "Loop"}, {"SineFreq", 800}}}})}}},
        {"test mode of two abonents", false,
         [](M& m) { return m.SetAbonentsTestMode("rack20", {"rack20-a2", "rack20-a5"}, Mode::Tone, -2.5f, 1000); },
         true,
         {{"ChangeDevice",
           Device("rack20",
                  {{"Abonents",
                    json::array({Abonent("rack20-a2", "rack20",
                                         {{"DiagnosticsState",
                                           {{"DiagnosticsTestMode", "Tone"}, {"SineFreq", 1000}, {"SinedBFS", -2.5}}}}),
                                 Abonent("rack20-a5", "rack20",
                                         {{"DiagnosticsState",
                                           {{"DiagnosticsTestMode", "Tone"}, {"SineFreq", 1000}, {"SinedBFS", -2.5}}}})})}})}}},
        {"test mode of abonents without a level", false,
         [](M& m) { return m.SetAbonentsTestMode("rack20", {"rack20-a2"}, Mode::Off, 1.0f, 0); }, true,
         {{"ChangeDevice",
           Device("rack20", {{"Abonents", json::array({Abonent("rack20-a2", "rack20",
                                                               {{"DiagnosticsState", {{"DiagnosticsTestMode", "Off"},
                                                                                      {"SineFreq", 800}}}})})}})}}},
        {"test mode with a foreign abonent", false,
         [](M& m) { return m.SetAbonentsTestMode("rack20", {"p612-a1"}, Mode::Tone, 1.0f, 0); }, false, {}},
        {"play on a panel", false,
         [](M& m) {
             m.PlayFileOnDevice("p612", "beep.wav");
             return true;
         },
         true,
         {{"ChangeAbonent",
           Abonent("p612-a0", "p612", {{"TestMode", "PlayAudioFile"}, {"TestAudioFileName", "beep.wav"}})}}},
        {"stop playing on a rack", false,
         [](M& m) {
             m.PlayFileOnDevice("rack20", "");
             return true;
         },
         true, {{"ChangeAbonent", Abonent("rack20-a16", "rack20", {{"TestMode", "Off"}})}}},
        {"play on a short rack", false,
         [](M& m) {
             m.PlayFileOnDevice("rack19", "beep.wav");
             return true;
         },
         true, {}},
        {"play on another device", false,
         [](M& m) {
             m.PlayFileOnDevice("virtual", "beep.wav");
             return true;
         },
         true, {}},
        {"remove no connection", false, [](M& m) { return m.RemoveConnection("") != -1; }, false, {}},
        {"remove a connection", false, [](M& m) { return m.RemoveConnection("c7") > 0; }, true,
         {{"DeleteOrvIntercomConnections", json::array({"c7"})}}},
        {"connection of a short device", false, [](M& m) { return m.CreateTestConnection("small", "p612-a1"); }, false,
         {}},
        {"connection to an unknown abonent", false, [](M& m) { return m.CreateTestConnection("p612", "nobody"); },
         false, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        client.Clear();
        if (c.configured)
            HoldConfiguration();
        else
            MakeManager();
        manager->setSinusGeneratorFreq(800);
        EXPECT_EQ(c.call(*manager), c.answer);
        EXPECT_EQ(SentRequests(), c.requests);
    }
}

TEST_F(DiagnosticServicesTest, TheGeneralPurposeOutputsGoOutAsItems)
{
    EXPECT_TRUE(manager->SetGpo(QStringLiteral("p612"), 2, true));
    EXPECT_TRUE(manager->SetAllGpos(QStringLiteral("p612"), false, 3));
    const std::vector<Sent> sent = SentRequests();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "ChangeGpo");
    EXPECT_EQ(sent[1].name, "ChangeGpo");
    const json on = json::array({{{"Index", 2}, {"Name", ""}, {"Value", true}, {"UserValue", "True"}}});
    json off = json::array();
    for (int index = 0; index < 3; ++index)
        off.push_back({{"Index", index}, {"Name", ""}, {"Value", false}, {"UserValue", "False"}});
    EXPECT_EQ(sent[0].body, on);
    EXPECT_EQ(sent[1].body, off);
}

TEST_F(DiagnosticServicesTest, TheLevelsLeaveUnknownAbonentsOut)
{
    const auto levels = manager->GetAbonentLevels({"p612-a0", "nobody", "p612-a1"});
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels.at("p612-a0"), std::make_pair(-32.0f, -42.0f));
    EXPECT_EQ(levels.count("nobody"), 0u);
    EXPECT_EQ(levels.begin()->first, "p612-a0") << "ordered by id";
}

TEST_F(DiagnosticServicesTest, TheConfigurationEntriesAreThereOnlyWhileOneIsHeld)
{
    EXPECT_EQ(manager->GetAppliedTestRestartAmount(), 0u);
    EXPECT_EQ(manager->GetConfigDescription(ETestType::Vx604Dect), nullptr);
    EXPECT_EQ(manager->GetThdNConfig(ETestType::Vx601ThdN), nullptr);
    manager->SetConfigDescription("ignored", ETestType::Vx604Dect);
    HoldConfiguration();
    manager->setTestRestartAmount(9);
    EXPECT_EQ(manager->GetAppliedTestRestartAmount(), 3u) << "the held count, not the edited one";

    manager->SetConfigDescription("Call it", ETestType::Vx604Dect);
    ASSERT_NE(manager->GetConfigDescription(ETestType::Vx604Dect), nullptr);
    EXPECT_EQ(*manager->GetConfigDescription(ETestType::Vx604Dect), "Call it");
    EXPECT_EQ(manager->GetConfigDescription(ETestType::Vx601ThdN), nullptr) << "a test of another kind";
    manager->SetConfigDescription("wrong kind", ETestType::Vx601ThdN);

    ThdNTestEntry thdn;
    thdn.description = "THD+N";
    thdn.thdNPercentTolerance = 0.5f;
    manager->SetThdNConfig(thdn, ETestType::Vx601ThdN);
    ASSERT_NE(manager->GetThdNConfig(ETestType::Vx601ThdN), nullptr);
    EXPECT_EQ(*manager->GetThdNConfig(ETestType::Vx601ThdN), thdn);
    EXPECT_EQ(manager->GetThdNConfig(ETestType::Vx604LineFrequencyResponse), nullptr);

    FrequencyResponseTestEntry response;
    response.sinGenFreqLow = 20;
    manager->SetFrequencyResponseConfig(response, ETestType::Vx604LineFrequencyResponse);
    ASSERT_NE(manager->GetFrequencyResponseConfig(ETestType::Vx604LineFrequencyResponse), nullptr);
    EXPECT_EQ(manager->GetFrequencyResponseConfig(ETestType::Vx604LineFrequencyResponse)->sinGenFreqLow, 20u);
    EXPECT_EQ(manager->GetFrequencyResponseConfig(ETestType::None), nullptr);
    EXPECT_TRUE(client.Requests().empty());
}

// The test connection is announced once the server reports a partner
// connection of both abonents; a group holding both is not it.
TEST_F(DiagnosticServicesTest, TheTestConnectionIsAnnouncedByItsPartnerConnection)
{
    QSignalSpy created(manager.get(), &DeviceDiagnosticManager::connectionCreated);
    EXPECT_TRUE(manager->CreateTestConnection(QStringLiteral("p612"), QStringLiteral("gains-a2")));
    EXPECT_EQ(client.Requests(L"CreateOrvIntercomConnections").size(), 1u);

    RestApi::OrvIntercomConnection connection;
    connection.abonents.resize(3);
    connection.abonents[0].abonentId = L"gains-a2";
    connection.abonents[1].abonentId = L"other";
    connection.abonents[2].abonentId = L"p612-a0";
    connection.id = L"group";
    connection.connectionType = OrvanelCommon::IntercomConnectionType::GroupConnection;
    manager->OnConnectionCreated(connection);
    connection.id = L"partner-of-others";
    connection.connectionType = OrvanelCommon::IntercomConnectionType::PartnerConnection;
    connection.abonents.resize(2);
    manager->OnConnectionCreated(connection);
    EXPECT_EQ(created.size(), 0);

    connection.id = L"test";
    connection.abonents[1].abonentId = L"p612-a0";
    manager->OnConnectionCreated(connection);
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0].at(0).toString(), "test");
    manager->OnConnectionCreated(connection);
    EXPECT_EQ(created.size(), 1) << "announced once";
}
} // namespace
} // namespace diagnostictest
