// The GUI controller's brain events: each reaches its receiver on the GUI
// thread, in the order the brain handled them, with the loaded records
// shared rather than copied; the loading status, login and logout hand-offs;
// the controller's log stream.

#include "EnvTestDebugLog.h"
#include "GuiControllerFixture.h"
#include "brain/AdminEvents.h"
#include "controller/ControllerLog.h"
#include "controller/ScreenRegionBytes.h"
#include "rest_api/AutomationCapabilities.h"
#include "rest_api/CustomAttribute.h"
#include "rest_api/DectConfig.h"
#include "rest_api/Device.h"
#include "rest_api/DeviceDiagnosticTestsConfig.h"
#include "rest_api/DeviceGpioData.h"
#include "rest_api/DeviceMetrics.h"
#include "rest_api/DeviceState.h"
#include "rest_api/Group.h"
#include "rest_api/Layout.h"
#include "rest_api/MixerConfig.h"
#include "rest_api/PasswordPolicyConfig.h"
#include "rest_api/PflParams.h"
#include "rest_api/ReduParams.h"
#include "rest_api/ServerConfig.h"
#include "rest_api/ServerIntercomConfig.h"
#include "rest_api/SinusDetectorCommonConfig.h"
#include "rest_api/UserFilters.h"
#include "rest_api/UserNotify.h"
#include "rest_client/ClientEvents.h"

#include <QtQml/QQmlError>

#include <limits>
#include <set>

namespace OrvAdmin::testdouble
{
namespace
{
using namespace OrvanelCommon::Event;
using Texts = std::vector<std::string>;

template <class T> SharedList<T> ListOf(std::size_t count)
{
    return std::make_shared<std::vector<T>>(count);
}

std::shared_ptr<RestClientDataReceived> Data(std::int32_t requestType, RestData data)
{
    return std::make_shared<RestClientDataReceived>(requestType, data, 1);
}

RestApi::User UserWith(const std::wstring& id)
{
    RestApi::User user;
    user.id = id;
    return user;
}

class GuiControllerEventsTest : public GuiControllerFixture
{
};

TEST_F(GuiControllerEventsTest, BrainEventsReachTheirReceiversOnTheGuiThreadInPostingOrder)
{
    StartBrain({{L"C1", Connection(L"C1")}, {kAdminConfigKey, ConfigSelecting(L"C1")}});
    recording.bridge->controllerMode = true;
    recording.bridge->controllerDevice = "dev-7";

    OrvanelCommon::RestPollState poll;
    poll.ServerStateA = 2;
    poll.ServerStateB = 3;
    RestApi::ServiceException failure;
    failure.Status = 400;
    failure.Title = L"Bad";
    failure.Detail = L"no such device";
    auto batch = std::make_shared<NotifyList>();
    auto deleted = std::make_unique<RestApi::UserDeleteNotify>();
    deleted->userId = L"u-9";
    batch->push_back(std::move(deleted));
    auto users = ListOf<RestApi::User>(0);
    users->push_back(UserWith(L"u-1"));

    const Texts caused = [&] {
        brain->PostEvent(std::make_shared<RestPollStateEvent>(poll));
        brain->PostEvent(std::make_shared<RestClientLoggedIn>(std::wstring(L"op1"), std::wstring(L"s-1")));
        brain->PostEvent(std::make_shared<RestClientLoadingStatus>(0, 12));
        brain->PostEvent(std::make_shared<RestClientLoadingStatus>(1, std::nullopt));
        brain->PostEvent(std::make_shared<RestClientRequestSuccess>(5, 39));
        brain->PostEvent(std::make_shared<RestClientRequestError>(6, 18, failure));
        brain->PostEvent(std::make_shared<RestClientNotificationsReceived>(batch));
        brain->PostEvent(Data(3, users));
        return Deliver(std::make_shared<Sync::EventBase<14>>());
    }();
    // Once the login arrives, the JSON-over-TCP link tries the stored
    // server, which is not there: whether its failure is reported before
    // the last event depends on the machine's load, not on the order under
    // test.
    Texts ordered;
    for (const std::string& text : caused)
        if (text.rfind("bridge.logError(No JSON-over-TCP connection", 0) != 0)
            ordered.push_back(text);

    EXPECT_EQ(ordered, (Texts{"bridge.ApplyPollState(2,3)",
                             // The REST controller keeps the login in the
                             // connection in use: the login map follows.
                             "bridge.SetConnectionLogins(C1=op1)",
                             "bridge.setLoginUserName(op1)",
                             "bridge.setSessionId(s-1)",
                             "bridge.ApplyLoadingStatus(0,12)",
                             "bridge.ApplyLoadingStatus(1,none)",
                             "cells.ReloadCells",
                             "cells.setDeviceAbonentsCells(dev-7)",
                             "panels.ReloadPanels",
                             "bridge.requestCompleted(5)",
                             "bridge.changePassRequestCompleted()",
                             "bridge.requestFailed(6,Bad,no such device)",
                             "bridge.changePassExceptReturned(no such device,Bad)",
                             "bridge.logError(DeviceChangeRequest returned status code 400: Bad: no such device,2)",
                             "users.OnUserDeleted(u-9)",
                             "users.Clear",
                             "users.AddUser(u-1)",
                             "bridge.setDataLoaded(false)",
                             "bridge.setCurrentUserId()",
                             "bridge.setLoginUserName()",
                             "bridge.SetUserPermissions()",
                             "bridge.setCurrentUserRole(1)",
                             "bridge.setSessionId()",
                             "dm.ClearAllData",
                             "users.Clear",
                             "mail.Clear",
                             "machines.LoadStateMachines(0)",
                             "trunks.LoadTrunks(0)",
                             "stats.Clear",
                             "logs.Clear",
                             "echo.Clear",
                             "gpio.ApplyAutomationDevicesFilter()"}));
    EXPECT_TRUE(recording.bridge->login.isEmpty());
    EXPECT_TRUE(recording.bridge->sessionId.isEmpty());
    EXPECT_EQ(recording.bridge->role, 1);
}

TEST_F(GuiControllerEventsTest, VuFramesAndScreenRegionsFromTheServerReachTheGuiThreadInOrder)
{
    StartBrain({{L"C1", Connection(L"C1")}, {kAdminConfigKey, ConfigSelecting(L"C1")}});
    std::vector<OrvanelCommon::RtpMixerChanVolumeInfo> volumes(2);
    volumes[0].Name = L"ab-1";
    volumes[0].Levels.resize(2);
    volumes[1].Name = L"ab-2";
    DeviceScreenData screen;
    screen.DeviceId = L"dev-3";
    screen.ScreenId = 1;
    screen.X = 8;
    screen.Y = 16;
    screen.Width = 2;
    screen.Height = 8;
    screen.AttachmentSize = 2;
    screen.Data = {0x0f, 0xf0};

    const Texts caused = [&] {
        brain->PostEvent(std::make_shared<MixerChannelVolumesEvent>(volumes));
        brain->PostEvent(std::make_shared<DeviceScreenEvent>(screen));
        // An empty frame is handed over too: the indicators learn that
        // nothing is heard.
        return Deliver(std::make_shared<MixerChannelVolumesEvent>(std::vector<OrvanelCommon::RtpMixerChanVolumeInfo>{}));
    }();
    EXPECT_EQ(caused, (Texts{"dm.ApplyMixerChannelVolumes(ab-1/2,ab-2/0)",
                             "bridge.setScreenRegionData(dev-3,1,8,16,2x8:15 240)",
                             "dm.ApplyMixerChannelVolumes()"}));
}

TEST(ScreenRegionBytesTest, NoMoreThanCountedCarriedOrARegionOfItsSizeHolds)
{
    struct Case
    {
        std::int32_t width;
        std::int32_t height;
        std::int64_t count;
        std::size_t carried;
        std::size_t expected;
    };
    constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
    const Case cases[] = {
        {2, 8, 2, 2, 2},
        {2, 8, 1, 2, 1},     // counted fewer than carried
        {2, 8, 2, 1, 1},     // carried fewer than counted
        {2, 8, 9, 9, 2},     // one band of eight rows
        {2, 9, 9, 9, 4},     // a ninth row starts a second band
        {3, 16, 100, 100, 6},
        {0, 8, 2, 2, 0},
        {2, 0, 2, 2, 0},
        {-1, 8, 2, 2, 0},
        {2, -8, 2, 2, 0},
        {2, 8, 0, 2, 0},
        {2, 8, -5, 2, 0},
        {kMax32, kMax32, std::numeric_limits<std::int64_t>::max(), 7, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ui::ScreenRegionByteCount(c.width, c.height, c.count, c.carried), c.expected)
            << c.width << "x" << c.height << " counted " << c.count << " carried " << c.carried;
}

TEST_F(GuiControllerEventsTest, AScreenRegionReachesTheBridgeWithNoMoreBytesThanItMayHold)
{
    StartBrain();
    DeviceScreenData screen;
    screen.DeviceId = L"dev-4";
    screen.Width = 2;
    screen.Height = 16;
    const auto region = [&](std::int64_t count, std::vector<std::uint8_t> bytes) {
        DeviceScreenData copy = screen;
        copy.AttachmentSize = count;
        copy.Data = std::move(bytes);
        return std::make_shared<DeviceScreenEvent>(copy);
    };
    EXPECT_EQ(Deliver(region(9, {1, 2, 3, 4, 5, 6})), (Texts{"bridge.setScreenRegionData(dev-4,0,0,0,2x16:1 2 3 4)"}));
    EXPECT_EQ(Deliver(region(9, {1, 2, 3})), (Texts{"bridge.setScreenRegionData(dev-4,0,0,0,2x16:1 2 3)"}));
    EXPECT_EQ(Deliver(region(2, {1, 2, 3})), (Texts{"bridge.setScreenRegionData(dev-4,0,0,0,2x16:1 2)"}));
    EXPECT_EQ(Deliver(region(9, {})), (Texts{"bridge.setScreenRegionData(dev-4,0,0,0,2x16:)"}));
}

TEST_F(GuiControllerEventsTest, LoadedDataWithoutAPayloadIsLoggedAndDroppedAndTheBrainGoesOn)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    StartBrain();
    EXPECT_EQ(Deliver(Data(5, RestData())), Texts{});
    EXPECT_EQ(Deliver(Data(8, ListOf<RestApi::User>(1))), (Texts{"users.Clear", "users.AddUser()"}));
    int dropped = 0;
    for (const auto& record : log->Records())
        dropped += record.level == 0 &&
                   record.text == L"GuiController: Loaded data without a payload for request type 5 dropped";
    EXPECT_EQ(dropped, 1);
}

TEST_F(GuiControllerEventsTest, DetailedLinesOfVolumesAndScreensAreWrittenOnlyAtLevelFive)
{
    for (const int level : {4, 5})
    {
        SCOPED_TRACE(level);
        auto log = std::make_shared<envtest::RecordingDebugLog>();
        (void)log->SetLoggingLevel(level);
        envtest::ScopedProcessDebugLog scoped(log);
        StartBrain();
        std::vector<OrvanelCommon::RtpMixerChanVolumeInfo> volumes(2);
        volumes[0].Levels.resize(3);
        volumes[1].Levels.resize(2);
        DeviceScreenData screen;
        screen.DeviceId = L"dev-5";
        brain->PostEvent(std::make_shared<MixerChannelVolumesEvent>(volumes));
        brain->PostEvent(std::make_shared<MixerChannelVolumesEvent>(std::vector<OrvanelCommon::RtpMixerChanVolumeInfo>{}));
        (void)Deliver(std::make_shared<DeviceScreenEvent>(screen));
        std::vector<std::wstring> lines;
        for (const auto& record : log->Records())
            if (record.text.rfind(L"GuiController: Got ", 0) == 0)
            {
                EXPECT_EQ(record.level, 5);
                lines.push_back(record.text);
            }
        EXPECT_EQ(lines, level == 5 ? (std::vector<std::wstring>{L"GuiController: Got volume indicators count: 5",
                                                                  L"GuiController: Got device screen update received "
                                                                  L"for device: dev-5"})
                                    : std::vector<std::wstring>{});
        EndBrain();
    }
}

TEST_F(GuiControllerEventsTest, OnlyLoadingStatusOneReloadsCellsAndPanelsAndControllerModeAddsTheDeviceCells)
{
    StartBrain();
    EXPECT_EQ(Deliver(std::make_shared<RestClientLoadingStatus>(2, std::nullopt)),
              (Texts{"bridge.ApplyLoadingStatus(2,none)"}));
    EXPECT_EQ(Deliver(std::make_shared<RestClientLoadingStatus>(3, std::nullopt)),
              (Texts{"bridge.ApplyLoadingStatus(3,none)"}));
    EXPECT_EQ(Deliver(std::make_shared<RestClientLoadingStatus>(1, std::nullopt)),
              (Texts{"bridge.ApplyLoadingStatus(1,none)", "cells.ReloadCells", "panels.ReloadPanels"}))
        << "controller mode off: no device cells";
}

struct HandoffRow
{
    const char* kind;
    std::int32_t requestType;
    RestData data;
    Texts expected;
};

// The record the payload shares, or null.
const void* RecordOf(const RestData& data)
{
    return std::visit(
        [](const auto& payload) -> const void* {
            using P = std::decay_t<decltype(payload)>;
            if constexpr (std::is_same_v<P, std::monostate> || std::is_same_v<P, std::wstring>)
                return nullptr;
            else
                return payload.get();
        },
        data);
}

std::vector<HandoffRow> HandoffRows()
{
    auto mail = std::make_shared<RestApi::MailConfigData>();
    mail->mailServers.emplace(2);
    (*mail->mailServers)[0].id = L"m1";
    (*mail->mailServers)[1].id = L"m2";
    mail->defaultSrvId = L"m2";
    auto policy = [](std::optional<bool> use, std::optional<bool> hide, std::optional<bool> last) {
        auto record = std::make_shared<RestApi::PasswordPolicyConfig>();
        record->usePasswordPolicy = use;
        record->hideLiterals = hide;
        record->showLastLiteral = last;
        return record;
    };
    auto filters = std::make_shared<RestApi::UserFilters>();
    filters->automationDevicesFilter = std::vector<std::wstring>{L"d1", L"d2"};
    auto admin = std::make_shared<RestApi::User>(UserWith(L"u-1"));
    admin->role = OrvanelCommon::UserRole::Admin;
    admin->permissions = std::vector<OrvanelCommon::UiPermission>{OrvanelCommon::UiPermission::Devices,
                                                                  OrvanelCommon::UiPermission::Trunks};
    auto users = ListOf<RestApi::User>(0);
    users->push_back(UserWith(L"u-1"));
    users->push_back(UserWith(L"u-2"));
    auto echo = std::make_shared<RestApi::InterchannelEchoCancellerConfig>();
    echo->echoCancellerItems.resize(2);

    return {
        {"devices", 5, ListOf<RestApi::Device>(2), {"dm.LoadDevices(2)"}},
        {"devices null", 5, SharedList<RestApi::Device>(), {}},
        {"device states", 6, ListOf<RestApi::DeviceState>(2), {}},
        {"metrics", 7, std::make_shared<RestApi::DeviceMetrics>(), {"devmetrics.ApplyDeviceMetrics"}},
        {"metrics null", 7, Shared<RestApi::DeviceMetrics>(), {}},
        {"users", 8, users, {"users.Clear", "users.AddUser(u-1)", "users.AddUser(u-2)"}},
        {"users null", 8, SharedList<RestApi::User>(), {"users.Clear"}},
        {"current user", 9, admin, {"bridge.setCurrentUserId(u-1)", "bridge.setCurrentUserRole(3)",
                                    "bridge.SetUserPermissions(8,11)"}},
        {"current user null", 9, Shared<RestApi::User>(),
         {"bridge.setCurrentUserId()", "bridge.setCurrentUserRole(1)", "bridge.SetUserPermissions()"}},
        {"connections", 10, ListOf<RestApi::OrvIntercomConnection>(1), {"dm.LoadConnections(1)"}},
        {"connections null", 10, SharedList<RestApi::OrvIntercomConnection>(), {}},
        {"server A config", 34, std::make_shared<RestApi::ServerConfig>(),
         {"bridge.ApplyServerConfig(0)", "diag.ApplyServerConfig"}},
        {"server B config", 35, std::make_shared<RestApi::ServerConfig>(),
         {"bridge.ApplyServerConfig(1)", "diag.ApplyServerConfig"}},
        {"server config of another request", 33, std::make_shared<RestApi::ServerConfig>(), {}},
        {"server config null", 34, Shared<RestApi::ServerConfig>(),
         {"bridge.ApplyServerConfig(0)", "diag.ApplyServerConfig(null)"}},
        {"dect", 11, std::make_shared<RestApi::DectConfig>(), {"bridge.ApplyDectConfig"}},
        {"dect null", 11, Shared<RestApi::DectConfig>(), {}},
        {"redundancy", 12, std::make_shared<RestApi::ReduParams>(), {}},
        {"custom attributes", 13, ListOf<OrvanelCommon::CustomAttribute>(1), {"dm.LoadCustomAttributes(1)"}},
        {"custom attributes null", 13, SharedList<OrvanelCommon::CustomAttribute>(), {}},
        {"groups", 14, ListOf<RestApi::Group>(3), {"dm.LoadMatrixGroups(3)"}},
        {"groups null", 14, SharedList<RestApi::Group>(), {}},
        {"layouts", 15, ListOf<RestApi::Layout>(2), {"dm.LoadMatrixLayouts(2)"}},
        {"layouts null", 15, SharedList<RestApi::Layout>(), {}},
        {"statistics A", 59, std::wstring(L"{}"), {"srvmetrics.ApplyServerStatistics({},A)"}},
        {"statistics B", 60, std::wstring(L"{}"), {"srvmetrics.ApplyServerStatistics({},B)"}},
        {"statistics of another request", 58, std::wstring(L"{}"), {}},
        {"pfl", 16, std::make_shared<RestApi::PflParams>(), {"dm.ApplySessionData"}},
        {"pfl null", 16, Shared<RestApi::PflParams>(), {}},
        {"mixer", 17, std::make_shared<RestApi::MixerConfig>(), {"bridge.ApplyMixerConfig"}},
        {"mixer null", 17, Shared<RestApi::MixerConfig>(), {"bridge.ApplyMixerConfig(null)"}},
        {"server intercom", 18, std::make_shared<RestApi::ServerIntercomConfig>(),
         {"bridge.ApplyServerIntercomConfig"}},
        {"server intercom null", 18, Shared<RestApi::ServerIntercomConfig>(),
         {"bridge.ApplyServerIntercomConfig(null)"}},
        {"trunks", 19, ListOf<RestApi::TrunkState>(3), {"trunks.LoadTrunks(3)"}},
        {"trunks null", 19, SharedList<RestApi::TrunkState>(), {}},
        {"query services", 20, ListOf<RestApi::EventLogQueryServiceConfig>(2),
         {"stats.Clear", "logs.Clear", "stats.SetQueryServices(2)", "logs.SetQueryServices(2)"}},
        {"query services null", 20, SharedList<RestApi::EventLogQueryServiceConfig>(), {"stats.Clear", "logs.Clear"}},
        {"mail", 21, mail,
         {"mail.Clear", "mail.AddMailServer(m1)", "mail.AddMailServer(m2)", "mail.SetDefaultServer(m2)"}},
        {"mail without servers or default", 21, std::make_shared<RestApi::MailConfigData>(), {"mail.Clear"}},
        {"mail null", 21, Shared<RestApi::MailConfigData>(), {"mail.Clear"}},
        {"state machines", 22, ListOf<RestApi::AutomationStateMachine>(1), {"machines.LoadStateMachines(1)"}},
        {"state machines null", 22, SharedList<RestApi::AutomationStateMachine>(), {}},
        {"capabilities", 23, std::make_shared<OrvanelCommon::Automation::AutomationCapabilities>(),
         {"dm.LoadAutomationCapabilities"}},
        {"capabilities null", 23, Shared<OrvanelCommon::Automation::AutomationCapabilities>(), {}},
        {"echo canceller", 24, echo, {"echo.LoadConfig(2)"}},
        {"echo canceller null", 24, Shared<RestApi::InterchannelEchoCancellerConfig>(), {}},
        {"tests config", 25, std::make_shared<RestApi::DeviceDiagnosticTestsConfig>(), {"diag.ApplyTestsConfig"}},
        {"tests config null", 25, Shared<RestApi::DeviceDiagnosticTestsConfig>(), {}},
        {"tests state", 26, std::make_shared<RestApi::DeviceDiagnosticTestsState>(), {"diag.ApplyTestsState"}},
        {"tests state null", 26, Shared<RestApi::DeviceDiagnosticTestsState>(), {}},
        {"gpi", 27, std::make_shared<RestApi::DeviceGPIData>(), {}},
        {"gpo", 28, std::make_shared<RestApi::DeviceGPOData>(), {}},
        {"sessions", 29, ListOf<RestApi::SessionInfo>(2), {"bridge.ApplySessionsInfo(2)"}},
        {"sessions null", 29, SharedList<RestApi::SessionInfo>(), {"bridge.ApplySessionsInfo(null)"}},
        {"sine common", 30, std::make_shared<RestApi::SinusDetectorCommonConfig>(), {"sinus.ApplyCommonConfig"}},
        {"sine common null", 30, Shared<RestApi::SinusDetectorCommonConfig>(), {}},
        {"sine states", 31, ListOf<RestApi::SinusDetectorAbonentState>(4), {"sinus.LoadAbonentStates(4)"}},
        {"sine states null", 31, SharedList<RestApi::SinusDetectorAbonentState>(), {}},
        {"policy in use", 32, policy(true, true, false), {"bridge.setPasswordPolicyConfig(hide,nolast)"}},
        {"policy not in use", 32, policy(false, true, true), {}},
        {"policy without HideLiterals", 32, policy(true, std::nullopt, true), {}},
        {"policy without ShowLastLiteral", 32, policy(true, true, std::nullopt), {}},
        {"policy null", 32, Shared<RestApi::PasswordPolicyConfig>(), {}},
        {"user filters", 33, filters, {"gpio.ApplyAutomationDevicesFilter(d1,d2)"}},
        {"user filters without the device filter", 33, std::make_shared<RestApi::UserFilters>(), {}},
        {"user filters null", 33, Shared<RestApi::UserFilters>(), {}},
        {"no payload", 5, RestData(), {}},
    };
}

TEST_F(GuiControllerEventsTest, EveryLoadedPayloadKindReachesItsReceiverSharedNotCopied)
{
    envtest::ScopedProcessDebugLog scoped(std::make_shared<envtest::RecordingDebugLog>());
    StartBrain();
    std::set<std::size_t> kinds;
    for (const HandoffRow& row : HandoffRows())
    {
        SCOPED_TRACE(row.kind);
        kinds.insert(row.data.index());
        const std::size_t before = recording.log->Size();
        EXPECT_EQ(Deliver(Data(row.requestType, row.data)), row.expected);
        const void* shared = RecordOf(row.data);
        const std::vector<Call> calls = recording.log->Calls();
        for (std::size_t i = before; i < calls.size(); ++i)
        {
            // Element by element adders get the list's elements.
            if (calls[i].record != nullptr && shared != nullptr && calls[i].text.find(".Add") == std::string::npos)
            {
                EXPECT_EQ(calls[i].record, shared) << calls[i].text << " got a copy";
            }
        }
    }
    EXPECT_EQ(kinds.size(), std::variant_size_v<RestData>) << "every alternative has a row";
}

TEST_F(GuiControllerEventsTest, CurrentUserRoleIsOneWithoutARoleAndZeroForOneTheTableLacks)
{
    StartBrain();
    EXPECT_EQ(Deliver(Data(9, std::make_shared<RestApi::User>(UserWith(L"u-3")))),
              (Texts{"bridge.setCurrentUserId(u-3)", "bridge.setCurrentUserRole(1)", "bridge.SetUserPermissions()"}));
    auto odd = std::make_shared<RestApi::User>(UserWith(L"u-4"));
    odd->role = static_cast<OrvanelCommon::UserRole>(9);
    EXPECT_EQ(Deliver(Data(9, odd)),
              (Texts{"bridge.setCurrentUserId(u-4)", "bridge.setCurrentUserRole(0)", "bridge.SetUserPermissions()"}));
}

TEST_F(GuiControllerEventsTest, ReceiversThatAreMissingOrGoneAreSkipped)
{
    recording.receivers.users.reset();
    StartBrain();
    auto users = ListOf<RestApi::User>(1);
    EXPECT_EQ(Deliver(Data(8, users)), Texts{});
    recording.receivers.trunks.reset(); // the controller still holds its own
    EXPECT_EQ(Deliver(Data(19, ListOf<RestApi::TrunkState>(1))), (Texts{"trunks.LoadTrunks(1)"}));
}

TEST_F(GuiControllerEventsTest, RemoteManagementStartAndStopReachTheBridge)
{
    StartBrain();
    controller->OnStartingRemoteManagement("dev-1");
    controller->OnStoppingRemoteManagement("dev-1");
    EXPECT_EQ(recording.log->Texts(), (Texts{"bridge.managementEnabled(dev-1,true)", "bridge.stopMonitorDevice(dev-1)",
                                             "bridge.screenCleared(dev-1,-1)"}));
}

TEST_F(GuiControllerEventsTest, QmlWarningsAreLoggedAtLevelZeroInListOrder)
{
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    StartBrain();
    QQmlError first;
    first.setDescription(QStringLiteral("first problem"));
    QQmlError second;
    second.setDescription(QStringLiteral("second problem"));
    controller->OnQmlWarnings({first, second});
    std::vector<std::wstring> lines;
    for (const auto& record : log->Records())
        if (record.text.find(L"QML warning: ") != std::wstring::npos)
        {
            EXPECT_EQ(record.level, 0);
            lines.push_back(record.text);
        }
    EXPECT_EQ(lines, (std::vector<std::wstring>{L"GuiController: QML warning: " + QtCommon::ToStdWString(first.toString()),
                                                L"GuiController: QML warning: " + QtCommon::ToStdWString(second.toString())}));
}

// A debug log whose settings answer `state` for the "GuiController" stream.
class StreamStateLog : public envtest::RecordingDebugLog
{
public:
    explicit StreamStateLog(int state) : m_state(state) {}
    int GetLogStreamState(const std::wstring& id) const override { return id == L"GuiController" ? m_state : 0; }

private:
    int m_state;
};

TEST(GuiControllerLogTest, DetailLinesFollowTheStreamSettingAndFailuresAreAlwaysWritten)
{
    struct Case
    {
        int streamState;
        bool detailWritten;
    };
    for (const Case& c : {Case{0, true}, Case{1, false}, Case{2, true}})
    {
        SCOPED_TRACE(c.streamState);
        auto log = std::make_shared<StreamStateLog>(c.streamState);
        const Ui::ControllerLog controllerLog(log);
        controllerLog.Log(4, L"detail");
        controllerLog.Log(0, L"failure");
        controllerLog.LogAlways(2, L"title");
        std::vector<std::wstring> texts;
        for (const auto& record : log->Records())
            texts.push_back(record.text + L"@" + std::to_wstring(record.level));
        std::vector<std::wstring> expected;
        if (c.detailWritten)
            expected.push_back(L"GuiController: detail@4");
        expected.push_back(L"GuiController: failure@0");
        expected.push_back(L"GuiController: title@2");
        EXPECT_EQ(texts, expected);
    }
    const Ui::ControllerLog silent(nullptr);
    silent.Log(0, L"nowhere"); // no debug log: nothing, and no crash
}
} // namespace
} // namespace OrvAdmin::testdouble
