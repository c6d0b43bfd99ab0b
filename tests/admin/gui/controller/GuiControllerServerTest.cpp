// End to end: the program's REST client against the loopback test server
// (servers A and B), the brain and its GUI controller feeding recording
// receivers on the GUI thread. A login loads a generated configuration,
// scripted notification batches follow, then a logout: every record and
// notification arrives once and in order, and the logout clears the models.

#include "GuiControllerFixture.h"

#include "../entries/ConfigEntries.h"
#include "../entries/GeneratedConfig.h"

#include "EnvTestDebugLog.h"
#include "brain/ControllerId.h"
#include "brain/ProgramRestClient.h"
#include "datamanager/IntercomDataManager.h"
#include "qtsupport/QtText.h"
#include "rest_api/LoginParams.h"
#include "rest_client/IRestClient.h"
#include "rest_client/ServerPoller.h"

#include "support/LoopbackSetup.h"

#include <nlohmann/json.hpp>

#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;
using Texts = std::vector<std::string>;

// Writes the controller's detail lines (its stream is not switched off).
class DetailLog : public envtest::RecordingDebugLog
{
public:
    // The level has to let through the "Processing notification of type" lines: Dispatched() reads
    // them back from this log, and without them the waits for the batches would time out.
    DetailLog() { SetLoggingLevel(9); }
};

// Adds a real server and a captured log to the fixture. SetUp starts the server and loads a
// configuration into it, StartWithTheServer points a brain at it, and LogInAndLoad brings the
// session to the loaded state the tests begin from.
class GuiControllerServerTest : public GuiControllerFixture
{
protected:
    // An upper bound for the network steps, longer than PumpUntil's default of 20 seconds; a wait
    // ends as soon as its condition holds.
    static constexpr std::chrono::seconds kWait{90};
    // The configuration the server generates and loads.
    // Seed, devices, abonents, slots, connections; the other lists derived.
    static inline const testserver::gen::GeneratorOptions kLoaded{7, 6, 24, 32, 10, {}, {}, {}, {}, {}, {}, {}, {}};

    // Leaves the server with one account and a generated configuration, and m_counts with the size
    // of each list as the server reported it. A failed start returns at once, and gtest then skips
    // the test body.
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        // LogInAndLoad logs in with exactly this name and password, so the two places must change
        // together.
        m_server.Control({{"cmd", "set_accounts"}, {"accounts", json::array({{{"Login", "op1"}, {"Password", "pw1"}}})}});
        // The same kLoaded values are used by the data manager test to generate the configuration
        // a second time on its own side; changing what is sent here without changing kLoaded would
        // make the two differ.
        const json loaded = m_server.Control({{"cmd", "load"},
                                              {"devices", kLoaded.devices},
                                              {"abonents", kLoaded.abonents},
                                              {"slots", kLoaded.slotCount},
                                              {"connections", kLoaded.connections},
                                              {"seed", kLoaded.seed}});
        for (const json& collection : loaded["collections"])
            m_counts[collection["listPath"].get<std::string>()] = collection["count"].get<std::size_t>();
    }
    // The brain must end here and not in the base destructor: m_server, m_scoped and m_log belong
    // to this class and are destroyed before the base destructor runs, while the brain's client
    // still uses the server. The destructor's own EndBrain then finds no brain and returns.
    void TearDown() override { EndBrain(); }

    void StartWithTheServer()
    {
        auto c1 = std::make_shared<ServerConnectionValue>();
        c1->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"Title of C1", L"");
        // The connection is stored under the id that the admin config selects, so the brain comes
        // up with C1 as its chosen server.
        StartBrain({{L"C1", c1}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
                   MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server)));
    }

    // Logs in as op1 and waits until the configuration has loaded.
    void LogInAndLoad()
    {
        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = L"op1";
        params->password = L"pw1";
        params->workstationId = L"ws-1";
        // Anything but -1 only means the request was issued; whether the login and the load
        // succeeded shows in the wait below.
        ASSERT_NE(brain->GetRestClient()->Login(params), -1);
        // The log is searched from its beginning, so this suits one login per test: after a second
        // login the first one's entry would end the wait immediately.
        ASSERT_TRUE(PumpUntil([&] { return recording.log->Contains("bridge.ApplyLoadingStatus(1,none)"); }, kWait))
            << "the configuration did not load";
    }

    // An unknown path gives 0 instead of failing, so a misspelt path can look like an empty list;
    // the first test therefore asserts that the device count is above 0.
    std::size_t Count(const std::string& listPath) const
    {
        const auto found = m_counts.find(listPath);
        return found == m_counts.end() ? 0 : found->second;
    }

    // Counts calls whose text starts with the prefix. Ending the prefix in "(" accepts any
    // arguments but keeps out longer method names.
    std::size_t Occurrences(const std::string& prefix) const
    {
        std::size_t count = 0;
        for (const std::string& text : recording.log->Texts())
            count += text.rfind(prefix, 0) == 0;
        return count;
    }

    // The type names the controller dispatched, in order.
    std::vector<std::string> Dispatched() const
    {
        // Matches the controller's log text word for word; if that wording changes, the result is
        // empty and the batch waits time out.
        static const std::wstring kPrefix = L"GuiController: Processing notification of type: ";
        std::vector<std::string> names;
        for (const auto& record : m_log->Records())
            if (record.text.rfind(kPrefix, 0) == 0)
                names.push_back(WideToUtf8(record.text.substr(kPrefix.size())));
        return names;
    }

    // Declared before m_scoped, which is built from it and must be destroyed first.
    std::shared_ptr<DetailLog> m_log = std::make_shared<DetailLog>();
    envtest::ScopedProcessDebugLog m_scoped{m_log};
    resttest::LoopbackServer m_server;
    std::map<std::string, std::size_t> m_counts;
};

TEST_F(GuiControllerServerTest, LoginLoadNotificationsAndLogoutReachTheReceiversOnceAndInOrder)
{
    StartWithTheServer();
    // An ASSERT inside a helper leaves only the helper; this wrapper makes the test stop too.
    ASSERT_NO_FATAL_FAILURE(LogInAndLoad());
    EXPECT_EQ(recording.bridge->login, "op1");
    EXPECT_FALSE(recording.bridge->sessionId.isEmpty());

    // Every loaded list reached its keeper once, whole.
    ASSERT_GT(Count("/api/devices"), 0u);
    // The two checks work together: one call with any argument, and a call carrying the full
    // count, so the list came whole and not in pieces.
    EXPECT_EQ(Occurrences("dm.LoadDevices("), 1u);
    EXPECT_TRUE(recording.log->Contains("dm.LoadDevices(" + std::to_string(Count("/api/devices")) + ")"));
    EXPECT_EQ(Occurrences("dm.LoadConnections("), 1u);
    EXPECT_TRUE(recording.log->Contains("dm.LoadConnections(" + std::to_string(Count("/api/orv_intercom/connections")) +
                                        ")"));
    // Users arrive one call each, so the number of calls is compared with the list size.
    EXPECT_EQ(Occurrences("users.AddUser("), Count("/api/users"));
    EXPECT_EQ(Occurrences("dm.LoadMatrixGroups("), 1u);
    EXPECT_EQ(Occurrences("trunks.LoadTrunks("), 1u);
    EXPECT_EQ(Occurrences("machines.LoadStateMachines("), 1u);
    EXPECT_TRUE(recording.log->Contains("bridge.setCurrentUserId(" + recording.bridge->userId.toStdString() + ")"));
    EXPECT_FALSE(recording.bridge->userId.isEmpty());

    // Two scripted batches: every kind the server sends, the second batch in
    // reverse order. The kinds the controller does not keep are only logged.
    const std::vector<std::string> kinds = {
        "SessionDataNotify", "AbonentNotify", "GPICreateNotify", "GPIChangeNotify", "GPIDeleteNotify",
        "GPOCreateNotify", "GPOChangeNotify", "GPODeleteNotify", "DeviceCreateNotify", "DeviceChangeNotify",
        "DeviceDeletedNotify", "DeviceStateNotify", "ConnectionCreateNotify", "ErrorNotify", "GroupCreateNotify",
        "GroupChangeNotify", "GroupDeleteNotify", "UserCreateNotify", "UserChangeNotify", "UserDeleteNotify",
        "LayoutCreateNotify", "LayoutChangeNotify", "LayoutDeleteNotify", "MixerConfigChangeNotify",
        "DectConfigChangeNotify", "OrvIntercomConnectionCreateNotify", "OrvIntercomConnectionChangeNotify",
        "OrvIntercomConnectionDeleteNotify", "AutomationStateMachineCreateNotify", "AutomationStateMachineChangeNotify",
        "AutomationStateMachineDeleteNotify", "ServerIntercomConfigChangeNotify", "TrunkCreateNotify",
        "TrunkChangeNotify", "TrunkDeleteNotify", "MailConfigChangeNotify", "MailServerCreateNotify",
        "MailServerChangeNotify", "MailServerDeleteNotify", "ShowModalWindowNotify",
        "EventLogQueryServicesChangeNotify", "MatrixConfigChangeNotify", "InterchannelEchoCancellerConfigChangeNotify",
        "CustomAttributesConfigChangeNotify", "DeviceDiagnosticTestsStateChangeNotify",
        "SinusDetectorAbonentStateCreateNotify", "SinusDetectorAbonentStateChangeNotify",
        "SinusDetectorAbonentStateDeletedNotify", "MediaServicesChangeNotify", "ServerSharedConfigChangedNotify"};
    // The reverse order puts deletes ahead of creates, and shows that the dispatch order follows
    // the server's and not a fixed one.
    const std::vector<std::string> reversed(kinds.rbegin(), kinds.rend());
    std::vector<std::string> expected;
    const std::size_t callsBefore = recording.log->Size();
    for (const auto* batch : {&kinds, &reversed})
    {
        // The batch is queued before the event is posted, so it is already there when the brain
        // reacts.
        m_server.Control({{"cmd", "queue_notifications"}, {"kinds", *batch}});
        expected.insert(expected.end(), batch->begin(), batch->end());
        brain->PostEvent(kNotificationsReadyEventId);
        // Both sides accumulate: the wait ends at 50 names after the first batch and at 100 after
        // the second. Using >= lets a surplus end the wait, and the exact comparison below then
        // reports it.
        ASSERT_TRUE(PumpUntil([&] { return Dispatched().size() >= expected.size(); }, kWait))
            << Dispatched().size() << " of " << expected.size() << " dispatched";
    }
    EXPECT_EQ(Dispatched(), expected);
    EXPECT_TRUE(recording.log->Contains("dm.OnServerError"));
    // Each kind is in both batches, hence two calls.
    EXPECT_EQ(Occurrences("sinus.OnAbonentStateDeleted("), 2u);
    EXPECT_GT(recording.log->Size(), callsBefore);
    EXPECT_EQ(Occurrences("dm.OnDeviceChanged"), 2u);
    EXPECT_EQ(Occurrences("dm.OnConnectionCreated(true)"), 2u);
    EXPECT_EQ(Occurrences("diag.OnTestsStateChanged"), 2u);
    // Occurrences covers the whole log, so the call made during the load is counted as well.
    EXPECT_EQ(Occurrences("echo.LoadConfig("), 2u + 1u) << "two notifications after the load";

    // Logout: the bridge's user goes and the models are emptied, in order.
    const std::size_t beforeLogout = recording.log->Size();
    ASSERT_NE(brain->GetRestClient()->Logout(), -1);
    // This is the last call of the clearing sequence, so once it is logged the earlier ones are
    // too. It works as a signal only while nothing before the logout logs the same text.
    ASSERT_TRUE(PumpUntil([&] { return recording.log->Contains("gpio.ApplyAutomationDevicesFilter()"); }, kWait))
        << "no logout";
    const std::vector<Call> calls = recording.log->Calls();
    Texts afterLogout;
    for (std::size_t i = beforeLogout; i < calls.size(); ++i)
    {
        EXPECT_TRUE(calls[i].onGuiThread) << calls[i].text;
        afterLogout.push_back(calls[i].text);
    }
    const Texts clears = {"bridge.setDataLoaded(false)", "bridge.setCurrentUserId()", "bridge.setLoginUserName()",
                          "bridge.SetUserPermissions()", "bridge.setCurrentUserRole(1)", "bridge.setSessionId()",
                          "dm.ClearAllData", "users.Clear", "mail.Clear", "machines.LoadStateMachines(0)",
                          "trunks.LoadTrunks(0)", "stats.Clear", "logs.Clear", "echo.Clear",
                          "gpio.ApplyAutomationDevicesFilter()"};
    // Guards the iterator arithmetic below, which would reach before the beginning if fewer than
    // 15 calls were logged.
    ASSERT_GE(afterLogout.size(), clears.size());
    // Only the last 15 calls are compared: other calls may come between the logout request and the
    // clearing, but none within it or after it.
    EXPECT_EQ(Texts(afterLogout.end() - static_cast<std::ptrdiff_t>(clears.size()), afterLogout.end()), clears);
    EXPECT_TRUE(recording.bridge->login.isEmpty());
    EXPECT_EQ(recording.bridge->role, 1);
    EXPECT_TRUE(recording.bridge->permissions.isEmpty());
    for (const Call& call : recording.log->Calls())
        EXPECT_TRUE(call.onGuiThread) << call.text;
    EXPECT_TRUE(StoredConnection(L"C1")) << "saved connections stay";
}
} // namespace
} // namespace OrvAdmin::testdouble

namespace OrvAdmin::testdouble
{
namespace
{
// With the controller's own data manager in place of the recording one: the
// loaded devices reach its tree, and the logout empties it.
TEST_F(GuiControllerServerTest, TheDataManagerShowsTheServersDevicesAfterLoginAndNoneAfterLogout)
{
    // Must be set before the brain starts, because the controller is handed the receivers when
    // Init creates it. The bridge stays a recording one, since LogInAndLoad waits for its call.
    recording.receivers.dataManager = nullptr;
    recording.receivers.gpio = nullptr;
    StartWithTheServer();
    Ui::IntercomDataManager* manager = controller->DataManager();
    ASSERT_NE(manager, nullptr);

    // The devices of types this client knows, in the server's order.
    JSON::Value generated;
    // The expected list is generated locally from kLoaded, not taken from the server's reply, so
    // the comparison covers the whole way from server to tree.
    ASSERT_TRUE(entrytest::ParseConfigText(entrytest::GeneratedConfigJson(kLoaded).dump(), generated));
    QStringList expected;
    for (const RestApi::Device& record : entrytest::ReadConfigRecords(generated).devices)
        if (Ui::DeviceData(record).deviceType != OrvanelCommon::Ui::DeviceType::None)
            expected.append(QtCommon::ToQString(record.id));
    // Without this, an empty expectation would match an empty tree and prove nothing.
    ASSERT_FALSE(expected.isEmpty());

    ASSERT_NO_FATAL_FAILURE(LogInAndLoad());
    QStringList shown;
    for (const Ui::DeviceEntry* device : manager->GetDevices())
        shown.append(device->data.deviceId);
    // List equality also checks the order, and the row count below shows one top-level row per
    // device.
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(manager->DevAboSlotTree().rowCount(), expected.size());

    ASSERT_NE(brain->GetRestClient()->Logout(), -1);
    // The gpio call that ends the logout in the other test is not available here, as that receiver
    // was removed, so the wait watches the manager itself.
    ASSERT_TRUE(PumpUntil([&] { return manager->GetDevices().empty(); }, kWait)) << "the logout kept the devices";
    EXPECT_EQ(manager->DevAboSlotTree().rowCount(), 0);
}
} // namespace
} // namespace OrvAdmin::testdouble
