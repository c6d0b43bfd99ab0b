// Inconsistency reports: each logs its text and asks the REST client to load
// the initial data again, one reload at a time with one more waiting;
// unknown ids only warn; end to end the server sees the initial-data
// requests again after a report.

#include "DataManagerDeviceRecords.h"

#include "../controller/GuiControllerFixture.h"

#include "brain/ProgramRestClient.h"
#include "config/AdminConfig.h"
#include "rest_api/LoginParams.h"
#include "rest_api/OrvIntercomConnection.h"
#include "rest_client/IRestClient.h"
#include "rest_client/ServerPoller.h"
#include "support/LoopbackSetup.h"

#include <nlohmann/json.hpp>

#include <string>

namespace datamanagertest
{
namespace
{
using ConsistencyTest = DeviceRecordsFixture;

const std::string kConsistencyPanel = R"("Id":"p1","Type":"VX612","Title":"Panel one")";
const std::string kConsistencyTypeChanged = R"("Id":"p1","Type":"VX616","Title":"Renamed")";
constexpr wchar_t kConsistencyReportPrefix[] = L"IntercomDataManager: Data inconsistency detected: ";

std::size_t ConsistencyLines(const envtest::RecordingDebugLog& log, const std::wstring& prefix, int level)
{
    std::size_t count = 0;
    for (const auto& record : log.Records())
        count += record.text.rfind(prefix, 0) == 0 && record.level == level;
    return count;
}

struct ConsistencyReloadCase
{
    const char* name;
    // 'r' a report, 'e' the last list of a load arrives.
    std::string steps;
    std::size_t reloads;
};

TEST_F(ConsistencyTest, OneReloadRunsOneWaitsAndFurtherReportsAreOnlyLogged)
{
    const ConsistencyReloadCase cases[] = {
        {"one report reloads once", "r", 1},
        {"a report during a reload waits for it", "rr", 1},
        {"the waiting reload starts when the running one ends", "rre", 2},
        {"a third report during a reload asks for nothing more", "rrr", 1},
        {"only the one waiting reload follows", "rrree", 2},
        {"a report after the reload ended reloads again", "rer", 2},
        {"a load that nobody asked for starts nothing", "e", 0},
        {"two reports in a row, each after its reload", "rere", 2},
    };
    for (const ConsistencyReloadCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        manager = std::make_unique<IntercomDataManager>(client, bridge);
        client.Clear();
        LoadDevices({kConsistencyPanel});
        const std::size_t linesBefore = ConsistencyLines(*log, kConsistencyReportPrefix, 0);
        std::size_t reports = 0;
        for (const char step : c.steps)
        {
            if (step == 'r')
            {
                manager->OnDeviceChanged(DeviceRecordFromJson(kConsistencyTypeChanged));
                ++reports;
            }
            else
                manager->LoadConnections(std::make_shared<const std::vector<RestApi::OrvIntercomConnection>>());
        }
        EXPECT_EQ(client.Requests(L"ReloadData").size(), c.reloads);
        EXPECT_EQ(ConsistencyLines(*log, kConsistencyReportPrefix, 0) - linesBefore, reports)
            << "every report writes its error line";
    }
}

TEST_F(ConsistencyTest, AReportLogsItsDetailAndLeavesTheModelAsItWas)
{
    LoadDevices({kConsistencyPanel});
    manager->OnDeviceChanged(DeviceRecordFromJson(kConsistencyTypeChanged));
    const std::wstring expected = std::wstring(kConsistencyReportPrefix) +
                                  L"Device p1 type changed from VX-612 to VX-616. Data model reconstruction initiated.";
    EXPECT_EQ(ConsistencyLines(*log, expected, 0), 1u);
    DeviceEntry* device = manager->FindDevice(QStringLiteral("p1"));
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->data.title, QStringLiteral("Panel one")) << "nothing of the record is applied";
    EXPECT_EQ(device->data.deviceType, OrvanelCommon::Ui::DeviceType::VX612);
}

struct ConsistencyUnknownCase
{
    const char* name;
    std::function<void(IntercomDataManager&)> notify;
    const wchar_t* warning;
};

TEST_F(ConsistencyTest, NotificationsAboutUnknownDevicesOnlyWarn)
{
    const ConsistencyUnknownCase cases[] = {
        {"changed", [](IntercomDataManager& m) { m.OnDeviceChanged(DeviceRecordFromJson(R"("Id":"ghost","Type":"VX612")")); },
         L"IntercomDataManager: Unknown device changed, ignoring: ghost"},
        {"state",
         [](IntercomDataManager& m) {
             // A state record without an id of its own: the warning names the one looked up.
             RestApi::DeviceState state;
             m.OnDeviceState(L"ghost", state);
         },
         L"IntercomDataManager: Unknown device changed, ignoring: ghost"},
        {"deleted", [](IntercomDataManager& m) { m.OnDeviceDeleted(L"ghost"); },
         L"IntercomDataManager: Unknown device deleted, ignoring: ghost"},
    };
    LoadDevices({kConsistencyPanel});
    for (const ConsistencyUnknownCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::size_t before = ConsistencyLines(*log, c.warning, 4);
        c.notify(*manager);
        EXPECT_EQ(ConsistencyLines(*log, c.warning, 4) - before, 1u);
    }
    EXPECT_TRUE(client.Requests(L"ReloadData").empty());
    EXPECT_EQ(ConsistencyLines(*log, kConsistencyReportPrefix, 0), 0u);
    EXPECT_EQ(manager->GetDevices().size(), 1u);
}
} // namespace
} // namespace datamanagertest

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class ConsistencyServerTest : public GuiControllerFixture
{
protected:
    static constexpr std::chrono::seconds kWait{90};

    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        m_server.Control({{"cmd", "set_accounts"}, {"accounts", json::array({{{"Login", "op1"}, {"Password", "pw1"}}})}});
        m_server.Control({{"cmd", "load"}, {"devices", 8}, {"abonents", 16}, {"slots", 8}, {"connections", 4},
                          {"seed", 11}});
    }
    void TearDown() override { EndBrain(); }

    // The device lists the server handed out since the last call.
    std::size_t DeviceListRequests()
    {
        std::size_t count = 0;
        const json log = m_server.Control({{"cmd", "log"}, {"clear", true}});
        for (const json& entry : log["entries"])
            count += entry.value("source", "") == "rest" && entry.value("method", "") == "GET" &&
                     entry.value("target", "").rfind("/api/devices", 0) == 0;
        return count;
    }

    resttest::LoopbackServer m_server;
};

TEST_F(ConsistencyServerTest, AReportHasTheServerHandOutTheInitialDataAgain)
{
    recording.receivers.dataManager = nullptr;
    recording.receivers.gpio = nullptr;
    auto c1 = std::make_shared<ServerConnectionValue>();
    c1->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"Title of C1", L"");
    StartBrain({{L"C1", c1}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
               MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server)));
    Ui::IntercomDataManager* manager = controller->DataManager();
    ASSERT_NE(manager, nullptr);

    auto params = std::make_shared<RestApi::LoginParams>();
    params->login = L"op1";
    params->password = L"pw1";
    params->workstationId = L"ws-1";
    ASSERT_NE(brain->GetRestClient()->Login(params), -1);
    ASSERT_TRUE(PumpUntil([&] { return recording.log->Contains("bridge.ApplyLoadingStatus(1,none)"); }, kWait));
    ASSERT_FALSE(manager->GetDevices().empty());
    EXPECT_EQ(DeviceListRequests(), 1u) << "the login's load";

    // A change of a loaded device's type cannot be applied: the manager
    // reports it and the client loads everything again.
    const Ui::DeviceEntry& device = *manager->GetDevices().front();
    RestApi::DeviceInfo changed;
    changed.id = QtCommon::ToStdWString(device.data.deviceId);
    changed.type = device.data.deviceType == OrvanelCommon::Ui::DeviceType::Trunk ? OrvanelCommon::DeviceType(22)
                                                                                  : OrvanelCommon::DeviceType(23);
    const auto loads = [this] {
        std::size_t count = 0;
        for (const std::string& text : recording.log->Texts())
            count += text == "bridge.ApplyLoadingStatus(1,none)";
        return count;
    };
    ASSERT_EQ(loads(), 1u);
    manager->OnDeviceChanged(changed);
    std::size_t deviceLists = 0;
    ASSERT_TRUE(PumpUntil(
        [&] {
            deviceLists += DeviceListRequests();
            return loads() >= 2;
        },
        kWait))
        << "no reload";
    deviceLists += DeviceListRequests();
    EXPECT_EQ(deviceLists, 1u);
    EXPECT_FALSE(manager->GetDevices().empty()) << "the reload rebuilt the devices";
}
} // namespace
} // namespace OrvAdmin::testdouble
