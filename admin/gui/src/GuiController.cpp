#include "GuiController.h"

#include "BuildInfo.h"

#include <csignal>
#include <pthread.h>
#include <fcntl.h>
#include <unistd.h>

#include <QtCore/QMetaEnum>
#include <QtCore/QSocketNotifier>
#include <QtCore/QUrl>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethod>
#include <QtGui/QWindow>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlError>
#include <QtQuickControls2/QQuickStyle>

#include "brain/AdminBrain.h"
#include "brain/AdminEvents.h"
#include "bridge/QmlBridge.h"
#include "config/ServerConnection.h"
#include "core/StringConvert.h"
#include "controller/ConnectionStorage.h"
#include "controller/GuardedNetworkAccessFactory.h"
#include "controller/LoadedDataHandoff.h"
#include "controller/NotificationDispatcher.h"
#include "controller/RequestOutcomes.h"
#include "controller/ScreenRegionBytes.h"
#include "controller/UiPoster.h"
#include "datamanager/IntercomDataManager.h"
#include "diagnostics/DeviceDiagnosticManager.h"
#include "diagnostics/SinusDetectorModel.h"
#include "logs/AuditModel.h"
#include "logs/DeviceMetricsSource.h"
#include "logs/LogsModel.h"
#include "logs/ServerMetricsSource.h"
#include "logs/StatisticsModel.h"
#include "logs/SystemLogModel.h"
#include "models/AutomationStateMachineModel.h"
#include "models/ControlListModel.h"
#include "models/InterchannelEchoCancellerConfigModel.h"
#include "models/RemoteVx6xxModel.h"
#include "models/MailServersModel.h"
#include "models/MailServersSortModel.h"
#include "models/MatrixGroupListSortModel.h"
#include "models/ServerConnectionsListModel.h"
#include "models/ServerConnectionsSortModel.h"
#include "models/TrunksModel.h"
#include "models/UsersModel.h"
#include "net/TlsSettings.h"
#include "os/HeapArenas.h"
#include "qtsupport/DesktopHelpers.h"
#include "qtsupport/PlainResourceUrlInterceptor.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiDebugLogSniffer.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/TrunkState.h"
#include "rest_client/ClientEvents.h"
#include "storage/TypedValueHelpers.h"
#include "tcp_client/JsonTcpBinaryClient.h"

namespace OrvAdmin
{
namespace
{
// The REST client's logged-out event (it carries nothing).
constexpr int32_t kLoggedOutEventId = 14;
// "MailServerSendTestRequest": its outcome goes to the mail servers model.
constexpr int32_t kSendTestMailRequestType = 74;

// The write end of the pipe that turns a termination signal into an event
// of the GUI thread; -1 while no loop runs.
volatile sig_atomic_t g_signalPipe = -1;

extern "C" void OnTerminationSignal(int)
{
    const int fd = g_signalPipe;
    if (fd >= 0)
    {
        const char byte = 1;
        (void)!::write(fd, &byte, 1);
    }
}

sigset_t TerminationSignalSet()
{
    sigset_t termination;
    sigemptyset(&termination);
    sigaddset(&termination, SIGTERM);
    sigaddset(&termination, SIGINT);
    return termination;
}

// While it lives, SIGTERM and SIGINT end the event loop as closing the
// window does, so that the brain still stops and deinitialises.
class TerminationSignals
{
public:
    TerminationSignals()
    {
        if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        {
            UnblockOnThisThread(); // their default action then
            return;
        }
        g_signalPipe = m_pipe[1];
        m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
            char byte = 0;
            while (::read(m_pipe[0], &byte, 1) > 0)
            {
            }
            for (QWindow* window : QGuiApplication::topLevelWindows())
                window->close();
            // Not quit(): it asks the windows again, and a window that
            // holds its close back for a question (test modes still on)
            // would keep the program running past the session's end.
            QCoreApplication::exit(0);
        });
        struct sigaction action = {};
        action.sa_handler = &OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, &m_oldTerm);
        ::sigaction(SIGINT, &action, &m_oldInt);
        UnblockOnThisThread();
        m_installed = true;
    }
    ~TerminationSignals()
    {
        if (m_installed)
        {
            ::sigaction(SIGTERM, &m_oldTerm, nullptr);
            ::sigaction(SIGINT, &m_oldInt, nullptr);
        }
        g_signalPipe = -1;
        m_notifier.reset();
        for (int fd : m_pipe)
            if (fd >= 0)
                ::close(fd);
    }
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    // The program blocks both before it starts any thread; this thread
    // takes them from now on (one that came in earlier arrives now).
    static void UnblockOnThisThread()
    {
        const sigset_t termination = TerminationSignalSet();
        ::pthread_sigmask(SIG_UNBLOCK, &termination, nullptr);
    }

    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_oldTerm = {};
    struct sigaction m_oldInt = {};
    bool m_installed = false;
};

// The state machine model over the data manager's connections, devices and
// trees; a device whose used-in-automation flag changed is announced with
// its abonents.
std::shared_ptr<Ui::AutomationStateMachineModel> MakeStateMachineModel(RestApi::IRestClient& restClient,
                                                                       Ui::QmlBridge& bridge,
                                                                       Ui::IntercomDataManager& manager)
{
    return std::make_shared<Ui::AutomationStateMachineModel>(Ui::AutomationStateMachineModel::Links{
        restClient, bridge, manager, manager, manager.DevAboSlotTree(), manager.IcomConnectionsTree(),
        [&manager](const Ui::DeviceEntry& device, const QList<int>& roles) {
            manager.NotifyDeviceChanged(device, roles, true);
        }});
}
} // namespace

void GuiController::BlockTerminationSignals()
{
    const sigset_t termination = TerminationSignalSet();
    ::pthread_sigmask(SIG_BLOCK, &termination, nullptr);
}

const char* const GuiController::kMainQmlUrl = "qrc:/qt/qml/admin/gui/qml/Main.qml";
const char* const GuiController::kQuickControlsStyle = "Fusion";

GuiController::GuiController(AdminBrain& brain, int controllerId, Ui::GuiReceivers receivers)
    : IAdminGuiController(controllerId), m_brain(brain), m_restClient(brain.GetRestClient()),
      m_receivers(std::move(receivers)), m_bridge(std::make_shared<Ui::QmlBridge>(brain, BuildText())),
      m_dataManager(m_restClient ? std::make_shared<Ui::IntercomDataManager>(*m_restClient, *m_bridge) : nullptr),
      m_matrixGroupsSorted(m_dataManager ? std::make_unique<Ui::MatrixGroupListSortModel>(m_dataManager->MatrixGroups())
                                         : nullptr),
      m_stateMachines(m_dataManager ? MakeStateMachineModel(*m_restClient, *m_bridge, *m_dataManager) : nullptr),
      m_diagnostics(m_dataManager ? std::make_shared<Ui::Diagnostic::DeviceDiagnosticManager>(&brain, *m_restClient,
                                                                                               *m_dataManager, *m_bridge)
                                  : nullptr),
      m_sinusDetector(m_diagnostics ? std::make_shared<Ui::SinusDetectorModel>(*m_restClient, *m_dataManager,
                                                                               *m_diagnostics)
                                    : nullptr),
      m_users(m_restClient ? std::make_shared<Ui::UsersModel>(*m_restClient) : nullptr),
      m_mailServers(m_restClient ? std::make_shared<Ui::MailServersModel>(*m_restClient) : nullptr),
      m_mailServersSorted(m_mailServers ? std::make_unique<Ui::MailServersSortModel>(m_mailServers.get()) : nullptr),
      m_serverConnections(std::make_shared<Ui::ServerConnectionsListModel>(this)),
      m_serverConnectionsSorted(std::make_unique<Ui::ServerConnectionsSortModel>(m_serverConnections.get())),
      m_trunks(m_dataManager ? std::make_shared<Ui::TrunksModel>(*m_restClient, *m_bridge, *m_dataManager) : nullptr),
      m_statistics(std::make_shared<Ui::StatisticsModel>()), m_logs(std::make_shared<Ui::LogsModel>()),
      m_audit(std::make_unique<Ui::AuditModel>()), m_systemLog(std::make_unique<Ui::SystemLogModel>(m_bridge.get())),
      m_deviceMetrics(m_restClient ? std::make_shared<Ui::DeviceMetricsSource>(*m_restClient) : nullptr),
      m_serverMetrics(m_restClient ? std::make_shared<Ui::ServerMetricsSource>(*m_restClient) : nullptr),
      m_poster(std::make_unique<Ui::UiPoster>()),
      m_handoff(std::make_unique<Ui::LoadedDataHandoff>(m_receivers, *m_poster, m_log)),
      m_dispatcher(std::make_unique<Ui::NotificationDispatcher>(m_receivers, m_log))
{
    using namespace OrvanelCommon::Event;
    // The bridge receives the bridge's share of the brain's events (unless
    // the caller gave a receiver), from before the first subscription.
    if (!m_receivers.bridge)
        m_receivers.bridge = m_bridge;
    if (!m_receivers.serverConnections)
        m_receivers.serverConnections = m_serverConnections;
    if (m_dataManager && !m_receivers.dataManager)
        m_receivers.dataManager = m_dataManager;
    // The GPIO model lives in the data manager and goes with it.
    if (m_dataManager && !m_receivers.gpio)
        m_receivers.gpio = std::shared_ptr<Ui::IGpioModelCalls>(m_dataManager, &m_dataManager->Gpio());
    if (m_diagnostics && !m_receivers.diagnostics)
        m_receivers.diagnostics = m_diagnostics;
    if (m_sinusDetector && !m_receivers.sinusDetector)
        m_receivers.sinusDetector = m_sinusDetector;
    if (m_users && !m_receivers.users)
        m_receivers.users = m_users;
    if (m_mailServers && !m_receivers.mailServers)
        m_receivers.mailServers = m_mailServers;
    if (m_trunks && !m_receivers.trunks)
        m_receivers.trunks = m_trunks;
    MakeOperatorModels();
    if (!m_receivers.statistics)
        m_receivers.statistics = m_statistics;
    if (!m_receivers.logs)
        m_receivers.logs = m_logs;
    if (m_deviceMetrics && !m_receivers.deviceMetrics)
        m_receivers.deviceMetrics = m_deviceMetrics;
    if (m_serverMetrics && !m_receivers.serverMetrics)
        m_receivers.serverMetrics = m_serverMetrics;
    if (m_stateMachines)
    {
        if (!m_receivers.stateMachines)
            m_receivers.stateMachines = m_stateMachines;
        m_dataManager->SetConnectionMadeHandler(
            [model = m_stateMachines.get()](Ui::IcomConnectionEntry& connection) { model->OnConnectionMade(connection); });
    }

    // The brain drops its event subscriptions before it destroys its
    // controllers, so these never outlive this object.
    (void)m_brain.Subscribe(RestClientDataReceived::kEventId, [this](const Sync::Event& event) {
        OnDataReceived(static_cast<const RestClientDataReceived&>(event));
    });
    (void)m_brain.Subscribe(RestClientNotificationsReceived::kEventId, [this](const Sync::Event& event) {
        OnNotificationsReceived(static_cast<const RestClientNotificationsReceived&>(event));
    });
    (void)m_brain.Subscribe(RestPollStateEvent::kEventId, [this](const Sync::Event& event) { OnRestPollState(event); });
    (void)m_brain.Subscribe(MixerChannelVolumesEvent::kEventId,
                            [this](const Sync::Event& event) { OnMixerChannelVolumes(event); });
    (void)m_brain.Subscribe(DeviceScreenEvent::kEventId, [this](const Sync::Event& event) { OnDeviceScreenData(event); });
    (void)m_brain.Subscribe(JsonTcpLinkEvent::kEventId, [this](const Sync::Event& event) { OnJsonTcpLink(event); });
    (void)m_brain.Subscribe(RestClientLoggedIn::kEventId, [this](const Sync::Event& event) {
        OnLoggedIn(static_cast<const RestClientLoggedIn&>(event));
    });
    (void)m_brain.Subscribe(kLoggedOutEventId, [this](const Sync::Event&) { OnLoggedOut(); });
    (void)m_brain.Subscribe(RestClientRequestError::kEventId, [this](const Sync::Event& event) {
        OnRequestError(static_cast<const RestClientRequestError&>(event));
    });
    (void)m_brain.Subscribe(RestClientLoadingStatus::kEventId, [this](const Sync::Event& event) {
        OnLoadingStatus(static_cast<const RestClientLoadingStatus&>(event));
    });
    (void)m_brain.Subscribe(RestClientRequestSuccess::kEventId, [this](const Sync::Event& event) {
        OnRequestSuccess(static_cast<const RestClientRequestSuccess&>(event));
    });
    if (const std::shared_ptr<Storage::IKeyStorage>& storage = m_brain.GetStorage())
    {
        m_connectionsSubscription = storage->SubscribeType(
            ServerConnectionTypeId,
            [this](const std::vector<Storage::NotifyStruct>& changes) { OnServerConnectionsChanged(changes); });
        m_subscribedToConnections = true;
    }
}

GuiController::~GuiController()
{
    if (m_subscribedToConnections)
        (void)m_brain.GetStorage()->Unsubscribe(m_connectionsSubscription); // "not found" needs no action
    // Work still queued for the GUI thread goes with the poster.
    m_poster.reset();
    // A view that failed to load leaves both here: the engine's objects go
    // while the application still exists.
    m_engine.reset();
    m_application.reset();
    // The data manager and its models before the bridge they use; the state
    // machines and the diagnostics, which read the manager, before it; the
    // sine detectors before the diagnostic manager they follow.
    m_receivers.sinusDetector.reset();
    m_sinusDetector.reset();
    m_receivers.diagnostics.reset();
    m_diagnostics.reset();
    if (m_dataManager)
        m_dataManager->SetConnectionMadeHandler(nullptr);
    m_receivers.stateMachines.reset();
    m_stateMachines.reset();
    // The trunks edit through the manager and report through the bridge.
    m_receivers.trunks.reset();
    m_trunks.reset();
    // The echo canceller, cells and panels read the manager and its tree.
    m_receivers.echoCanceller.reset();
    m_echoCanceller.reset();
    m_receivers.controlCells.reset();
    m_controlCells.reset();
    m_receivers.remotePanels.reset();
    m_remotePanels.reset();
    m_matrixGroupsSorted.reset();
    m_receivers.gpio.reset();
    m_receivers.dataManager.reset();
    m_dataManager.reset();
}

void GuiController::MakeOperatorModels()
{
    if (!m_dataManager)
        return;
    Ui::IntercomDataManager& manager = *m_dataManager;
    Ui::DevAboSlotTreeModel& tree = manager.DevAboSlotTree();
    const Ui::IDeviceDataSource& devices = static_cast<const Ui::IAutomationStateMachineEditDataSource&>(manager);

    // Its refused configurations come from OnRequestError.
    m_echoCanceller = std::make_shared<Ui::InterchannelEchoCancellerConfigModel>(*m_restClient, devices);
    if (!m_receivers.echoCanceller)
        m_receivers.echoCanceller = m_echoCanceller;

    m_controlCells = std::make_shared<Ui::ControlListModel>(tree, manager, devices, *this);
    LinkControlCells(*m_controlCells, manager);
    if (!m_receivers.controlCells)
        m_receivers.controlCells = m_controlCells;

    m_remotePanels = std::make_shared<Ui::RemoteVx6xxModel>(tree, manager, *this);
    Ui::RemoteVx6xxModel* const panels = m_remotePanels.get();
    LinkRemotePanels(*panels, manager);
    QObject::connect(panels, &Ui::RemoteVx6xxModel::startingRemoteManagement, panels,
                     [this](const QString& id) { OnStartingRemoteManagement(id); });
    QObject::connect(panels, &Ui::RemoteVx6xxModel::stoppingRemoteManagement, panels,
                     [this](const QString& id) { OnStoppingRemoteManagement(id); });
    if (!m_receivers.remotePanels)
        m_receivers.remotePanels = m_remotePanels;
}

void GuiController::LinkControlCells(Ui::ControlListModel& cells, Ui::IntercomDataManager& manager)
{
    QObject::connect(&cells, &Ui::ControlListModel::controlledAbonentsReset, &manager,
                     [&manager](const std::set<std::wstring>& ids) { manager.OnControlledAbonentsReset(ids); });
    QObject::connect(&cells, &Ui::ControlListModel::abonentAssignedToControlCell, &manager,
                     [&manager](const std::wstring& id) { manager.OnAbonentAssignedToControlCell(id); });
    QObject::connect(&cells, &Ui::ControlListModel::abonentRemovedFromAllControlCells, &manager,
                     [&manager](const std::wstring& id) { manager.OnAbonentRemovedFromAllControlCells(id); });
    QObject::connect(&cells, &Ui::ControlListModel::abonentRemovedDeviceNotify, &manager,
                     [&manager](const std::wstring& id) { manager.OnAbonentRemovedDeviceNotify(id); });
    QObject::connect(&manager, &Ui::IntercomDataManager::controlModelDataChanged, &cells,
                     [&cells](const QString& id, const QList<int>& roles) { cells.OnControlModelDataChanged(id, roles); });
}

void GuiController::LinkRemotePanels(Ui::RemoteVx6xxModel& panels, Ui::IntercomDataManager& manager)
{
    QObject::connect(&panels, &Ui::RemoteVx6xxModel::remoteControlledDevicesReset, &manager,
                     [&manager](const std::set<std::wstring>& ids) { manager.OnRemoteControlledDevicesReset(ids); });
    QObject::connect(&panels, &Ui::RemoteVx6xxModel::deviceAssignedToRemote, &manager,
                     [&manager](const std::wstring& id) { manager.OnDeviceAssignedToRemote(id); });
    QObject::connect(&panels, &Ui::RemoteVx6xxModel::deviceRemovedFromRemote, &manager,
                     [&manager](const std::wstring& id) { manager.OnDeviceRemovedFromRemote(id); });
    QObject::connect(&manager, &Ui::IntercomDataManager::deviceRemoved, &panels,
                     [&panels](const QString& id) { panels.OnDeviceRemoved(id); });
}

void GuiController::OnRestPollState(const Sync::Event& event) const
{
    const auto& state = static_cast<const OrvanelCommon::Event::RestPollStateEvent&>(event).m_data;
    m_poster->PostTo(m_receivers.bridge, [state](Ui::IQmlBridgeCalls& bridge) { bridge.ApplyPollState(state); });
}

void GuiController::OnMixerChannelVolumes(const Sync::Event& event) const
{
    const auto& volumes = static_cast<const MixerChannelVolumesEvent&>(event).m_data;
    if (!volumes.empty() && m_log.Detailed())
    {
        std::size_t count = 0;
        for (const OrvanelCommon::RtpMixerChanVolumeInfo& entry : volumes)
            count += entry.Levels.size();
        m_log.Log(5, L"Got volume indicators count: " + std::to_wstring(count));
    }
    m_poster->PostTo(m_receivers.dataManager,
                     [volumes](Ui::IDataManagerCalls& manager) { manager.ApplyMixerChannelVolumes(volumes); });
}

void GuiController::OnDeviceScreenData(const Sync::Event& event) const
{
    const DeviceScreenData& screen = static_cast<const DeviceScreenEvent&>(event).m_data;
    if (m_log.Detailed())
        m_log.Log(5, L"Got device screen update received for device: " + screen.DeviceId);
    // The views get no more bytes than the message counted, carried and a
    // region of its size holds.
    const auto end = screen.Data.begin() + static_cast<std::ptrdiff_t>(Ui::ScreenRegionByteCount(
                                               screen.Width, screen.Height, screen.AttachmentSize, screen.Data.size()));
    std::vector<std::uint8_t> bytes(screen.Data.begin(), end);
    m_poster->PostTo(m_receivers.bridge, [id = QtCommon::ToQString(screen.DeviceId), screenId = screen.ScreenId,
                                          x = screen.X, y = screen.Y, w = screen.Width, h = screen.Height,
                                          bytes = std::move(bytes)](Ui::IQmlBridgeCalls& bridge) {
        bridge.setScreenRegionData(id, screenId, x, y, w, h, bytes);
    });
}

void GuiController::OnJsonTcpLink(const Sync::Event& event) const
{
    const OrvanelCommon::JsonTcpLinkReport& report = static_cast<const JsonTcpLinkEvent&>(event).m_data;
    m_poster->PostTo(m_receivers.bridge, [text = QtCommon::ToQString(report.Text), up = report.Up](
                                             Ui::IQmlBridgeCalls& bridge) {
        bridge.logError(text, up ? Ui::ErrorType::Notification : Ui::ErrorType::Error);
    });
}

void GuiController::OnLoadingStatus(const OrvanelCommon::Event::RestClientLoadingStatus& event) const
{
    m_poster->PostTo(m_receivers.bridge, [this, status = event.Status, type = event.RequestType](
                                             Ui::IQmlBridgeCalls& bridge) {
        bridge.ApplyLoadingStatus(status, type);
        if (status == 1)
        {
            ReloadCellsAndPanels();
            // The load's answers and records have been handed over and freed.
            (void)os::ReturnFreeHeap();
        }
    });
}

void GuiController::ReloadCellsAndPanels() const
{
    if (m_receivers.controlCells)
    {
        m_receivers.controlCells->ReloadCells();
        if (m_receivers.bridge && m_receivers.bridge->controllerModeEnabled())
            m_receivers.controlCells->setDeviceAbonentsCells(m_receivers.bridge->controllerModeDeviceId());
    }
    if (m_receivers.remotePanels)
        m_receivers.remotePanels->ReloadPanels();
}

void GuiController::OnLoggedIn(const OrvanelCommon::Event::RestClientLoggedIn& event) const
{
    m_poster->PostTo(m_receivers.bridge, [login = QtCommon::ToQString(event.Login),
                                          session = QtCommon::ToQString(event.SessionId)](Ui::IQmlBridgeCalls& bridge) {
        bridge.setLoginUserName(login);
        bridge.setSessionId(session);
    });
}

void GuiController::OnLoggedOut() const
{
    constexpr int kOperatorRole = 1;
    m_poster->PostTo(m_receivers.bridge, [](Ui::IQmlBridgeCalls& bridge) {
        bridge.setDataLoaded(false);
        bridge.setCurrentUserId(QString());
        bridge.setLoginUserName(QString());
        bridge.SetUserPermissions({});
        bridge.setCurrentUserRole(kOperatorRole);
        bridge.setSessionId(QString());
    });
    m_poster->PostTo(m_receivers.dataManager, [](Ui::IDataManagerCalls& to) { to.ClearAllData(); });
    m_poster->PostTo(m_receivers.users, [](Ui::IUsersModelCalls& to) { to.Clear(); });
    m_poster->PostTo(m_receivers.mailServers, [](Ui::IMailServersModelCalls& to) { to.Clear(); });
    m_poster->PostTo(m_receivers.stateMachines, [](Ui::IStateMachineModelCalls& to) {
        to.LoadStateMachines(std::make_shared<const std::vector<RestApi::AutomationStateMachine>>());
    });
    m_poster->PostTo(m_receivers.trunks, [](Ui::ITrunksModelCalls& to) {
        to.LoadTrunks(std::make_shared<const std::vector<RestApi::TrunkState>>());
    });
    m_poster->PostTo(m_receivers.statistics, [](Ui::IQueryServicesModelCalls& to) { to.Clear(); });
    m_poster->PostTo(m_receivers.logs, [](Ui::IQueryServicesModelCalls& to) { to.Clear(); });
    m_poster->PostTo(m_receivers.echoCanceller, [](Ui::IEchoCancellerModelCalls& to) { to.Clear(); });
    // The ended session's automation device filter is its user's: the next
    // user, whose record may hold none, starts with every device.
    m_poster->PostTo(m_receivers.gpio, [](Ui::IGpioModelCalls& to) { to.ApplyAutomationDevicesFilter({}); });
    // After the clearing above: the ended session's data is free.
    m_poster->Post([] { (void)os::ReturnFreeHeap(); });
}

void GuiController::OnDataReceived(const OrvanelCommon::Event::RestClientDataReceived& event) const
{
    m_handoff->OnDataReceived(event.RequestType, event.Data);
}

void GuiController::OnNotificationsReceived(const OrvanelCommon::Event::RestClientNotificationsReceived& event) const
{
    std::shared_ptr<const OrvanelCommon::Event::NotifyList> batch = event.Notifications;
    if (!batch)
        return;
    m_poster->Post([this, batch] { m_dispatcher->Dispatch(batch); });
}

void GuiController::OnRequestSuccess(const OrvanelCommon::Event::RestClientRequestSuccess& event) const
{
    m_poster->PostTo(m_receivers.bridge, [id = event.RequestId, type = event.RequestType](Ui::IQmlBridgeCalls& bridge) {
        Ui::ReportRequestSuccess(bridge, id, type);
    });
    // A test mail changes nothing on the server: its page hears of the
    // outcome from here, as no notification will follow.
    if (m_mailServers && event.RequestType == kSendTestMailRequestType)
        m_poster->Post([model = std::weak_ptr<Ui::MailServersModel>(m_mailServers), id = event.RequestId] {
            if (const auto mail = model.lock())
                mail->OnRequestSucceeded(id);
        });
}

void GuiController::OnRequestError(const OrvanelCommon::Event::RestClientRequestError& event) const
{
    m_poster->PostTo(m_receivers.bridge,
                     [this, copy = OrvanelCommon::Event::RestClientRequestError(event.RequestId, event.RequestType,
                                                                                event.Error)](
                         Ui::IQmlBridgeCalls& bridge) { Ui::ReportRequestError(bridge, copy, m_log); });
    // The echo canceller table shows an edit at once: a refused one goes
    // back to what the server holds.
    if (m_echoCanceller)
        m_poster->Post([model = std::weak_ptr<Ui::InterchannelEchoCancellerConfigModel>(m_echoCanceller),
                        id = event.RequestId] {
            if (const auto echo = model.lock())
                echo->OnRequestFailed(id);
        });
    if (m_mailServers && event.RequestType == kSendTestMailRequestType)
        m_poster->Post([model = std::weak_ptr<Ui::MailServersModel>(m_mailServers), id = event.RequestId,
                        text = QtCommon::ToQString(Ui::RequestFailureText(event))] {
            if (const auto mail = model.lock())
                mail->OnRequestFailed(id, text);
        });
}

void GuiController::OnQmlWarnings(const QList<QQmlError>& warnings) const
{
    for (const QQmlError& warning : warnings)
        m_log.Log(0, L"QML warning: " + QtCommon::ToStdWString(warning.toString()));
}

void GuiController::OnStartingRemoteManagement(const QString& deviceId) const
{
    if (m_receivers.bridge)
        m_receivers.bridge->EmitManagementEnabled(deviceId, true);
}

void GuiController::OnStoppingRemoteManagement(const QString& deviceId) const
{
    if (!m_receivers.bridge)
        return;
    (void)m_receivers.bridge->stopMonitorDevice(deviceId); // nothing waits for the outcome
    m_receivers.bridge->EmitScreenCleared(deviceId, -1);
}

void GuiController::OnServerConnectionsChanged(const std::vector<Storage::NotifyStruct>& changes) const
{
    Ui::ConnectionStorage storage(*m_brain.GetStorage(), m_log);
    const Ui::ConnectionChanges seen = storage.ExamineChanges(changes);
    if (!seen.configured)
        return;
    if (m_receivers.dataManager)
        m_receivers.dataManager->SetSignalLevelFade(seen.signalLevelFade);
    if (seen.loginsChanged)
        m_poster->PostTo(m_receivers.bridge, [logins = storage.BuildConnectionLogins()](Ui::IQmlBridgeCalls& bridge) {
            bridge.SetConnectionLogins(logins);
        });
    if (seen.current)
        m_poster->PostTo(m_receivers.bridge, [current = seen.current](Ui::IQmlBridgeCalls& bridge) {
            bridge.SetCurrentServerConnection(current);
        });
}

// The storage writes: each copies its arguments and runs later on the brain
// thread, one after another in call order.
namespace
{
template <class F> void OnBrainThread(AdminBrain& brain, const Ui::ControllerLog& log, F&& work)
{
    brain.DoVoidFunc([&brain, &log, work = std::forward<F>(work)] {
        Ui::ConnectionStorage storage(*brain.GetStorage(), log);
        work(storage);
    });
}
} // namespace

void GuiController::StoreServerConnection(std::shared_ptr<Ui::ServerConnection> connection)
{
    if (!connection)
        return;
    OnBrainThread(m_brain, m_log, [copy = *connection](Ui::ConnectionStorage& storage) {
        storage.StoreServerConnection(copy);
    });
}

void GuiController::StoreServerConnection(std::shared_ptr<ServerConnectionValue> value)
{
    if (!value)
        return;
    // A copy: the caller's value may change after this returns, while the
    // stored one must not.
    OnBrainThread(m_brain, m_log, [copy = Storage::CloneValue(*value)](Ui::ConnectionStorage& storage) {
        storage.StoreServerConnection(copy);
    });
}

void GuiController::RemoveServerConnection(QString id)
{
    OnBrainThread(m_brain, m_log, [id = QtCommon::ToStdWString(id)](Ui::ConnectionStorage& storage) {
        storage.RemoveServerConnection(id);
    });
}

void GuiController::StoreCell(std::size_t index, QString abonentId)
{
    OnBrainThread(m_brain, m_log, [index, id = QtCommon::ToStdWString(abonentId)](Ui::ConnectionStorage& storage) {
        storage.StoreCell(index, id);
    });
}

// The reads go through the brain's storage proxy: it waits for the brain
// thread (behind the writes posted before), and a wait that gives up leaves
// the late read nothing of the caller's to touch.
std::vector<std::wstring> GuiController::GetCells()
{
    const std::shared_ptr<Storage::IKeyStorage>& proxy = m_brain.GetStorageProxy();
    return proxy ? Ui::ConnectionStorage(*proxy, m_log).ReadCells() : std::vector<std::wstring>();
}

std::vector<RemoteVx6xxPanel> GuiController::GetPanels()
{
    const std::shared_ptr<Storage::IKeyStorage>& proxy = m_brain.GetStorageProxy();
    return proxy ? Ui::ConnectionStorage(*proxy, m_log).ReadPanels() : std::vector<RemoteVx6xxPanel>();
}

void GuiController::RemoveCell(std::size_t index)
{
    OnBrainThread(m_brain, m_log, [index](Ui::ConnectionStorage& storage) { storage.RemoveCell(index); });
}

void GuiController::RemoveAllCells()
{
    OnBrainThread(m_brain, m_log, [](Ui::ConnectionStorage& storage) { storage.RemoveAllCells(); });
}

void GuiController::ClearAllCells()
{
    OnBrainThread(m_brain, m_log, [](Ui::ConnectionStorage& storage) { storage.ClearAllCells(); });
}

void GuiController::StorePanel(std::size_t index, QString deviceId, bool detached)
{
    OnBrainThread(m_brain, m_log,
                  [index, id = QtCommon::ToStdWString(deviceId), detached](Ui::ConnectionStorage& storage) {
                      storage.StorePanel(index, id, detached);
                  });
}

void GuiController::DetachPanel(QString deviceId, bool detached)
{
    OnBrainThread(m_brain, m_log, [id = QtCommon::ToStdWString(deviceId), detached](Ui::ConnectionStorage& storage) {
        storage.DetachPanel(id, detached);
    });
}

void GuiController::RemovePanel(std::size_t index)
{
    OnBrainThread(m_brain, m_log, [index](Ui::ConnectionStorage& storage) { storage.RemovePanel(index); });
}

void GuiController::RemoveAllPanels()
{
    OnBrainThread(m_brain, m_log, [](Ui::ConnectionStorage& storage) { storage.RemoveAllPanels(); });
}

ErrInfo GuiController::InitInUiThread()
{
    ErrInfo err(ERR_HERE);
    // Through the storage proxy, which waits for the brain thread.
    Storage::KeyValuePairs connections;
    if (const std::shared_ptr<Storage::IKeyStorage>& proxy = m_brain.GetStorageProxy())
        connections = Ui::ConnectionStorage(*proxy, m_log).ReadConnections();
    if (m_receivers.serverConnections)
        for (const Storage::KeyValuePair& pair : connections)
            if (auto connection = Storage::CastValue<ServerConnectionValue>(pair.second))
                m_receivers.serverConnections->AppendConnection(std::move(connection));
    if (m_receivers.bridge)
        m_receivers.bridge->SetConnectionLogins(Ui::ConnectionLoginsOf(connections));
    return err;
}

void GuiController::PublishRootContext(QQmlContext& context) const
{
    // The names the views use, in publishing order. An object that is not
    // built yet leaves its name unpublished.
    Ui::IntercomDataManager* const manager = m_dataManager.get();
    const std::pair<const char*, QObject*> objects[] = {
        {"_icom_data_manager", manager},
        {"_dev_abo_slot_tree_model", manager ? &manager->DevAboSlotTree() : nullptr},
        {"_icom_conns_tree_model", manager ? &manager->IcomConnectionsTree() : nullptr},
        {"_qml_bridge", m_bridge.get()},
        {"_server_conn_model", m_serverConnectionsSorted.get()},
        {"_users_model", m_users.get()},
        {"_mail_server_model", m_mailServersSorted.get()},
        {"_trunks_model", m_trunks.get()},
        {"_statistics_model", m_statistics.get()},
        {"_logs_model", m_logs.get()},
        {"_audit_model", m_audit.get()},
        {"_system_log_model", m_systemLog.get()},
        {"_gpio_model", manager ? &manager->Gpio() : nullptr},
        {"_automation_state_machine_model", m_stateMachines.get()},
        {"_control_model", m_controlCells.get()},
        {"_remote_vx6xx_model", m_remotePanels.get()},
        {"_matrix_group_model", manager ? &manager->MatrixGroups() : nullptr},
        {"_matrix_group_sort_model", m_matrixGroupsSorted.get()},
        {"_matrix_layouts_model", manager ? &manager->MatrixLayouts() : nullptr},
        {"_interchannel_echo_canceller_config_model", m_echoCanceller.get()},
        {"_device_diagnostic_manager", m_diagnostics.get()},
        {"_sinus_detector_model", m_sinusDetector.get()},
        {"_device_metrics_source", m_deviceMetrics.get()},
        {"_server_metrics_source", m_serverMetrics.get()},
    };
    for (const auto& [name, object] : objects)
    {
        if (!object)
            continue;
        // The controller owns them; the engine never deletes them.
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        context.setContextProperty(QString::fromLatin1(name), object);
    }
    // The views show their debugging aids only when this is true.
    context.setContextProperty(QStringLiteral("_debug"), false);
}

int GuiController::Run(std::unique_ptr<QGuiApplication>&& application,
                       std::unique_ptr<QtCommon::UiDebugLogSniffer>&& sniffer)
{
    // From here on an end asked for by the session (SIGTERM, SIGINT) waits
    // for the event loop, which then closes the window.
    TerminationSignals termination;
    // The debug-log view takes the sniffer with the lines buffered since the
    // start.
    if (sniffer)
        m_bridge->debugLogger()->init(std::move(sniffer));
    // The style is the process's and can be set only before the first QML
    // that imports the controls; a process that has already chosen it (a
    // second run in one process) keeps it.
    if (QQuickStyle::name() != QLatin1String(kQuickControlsStyle))
        QQuickStyle::setStyle(QString::fromLatin1(kQuickControlsStyle));
    if (!InitInUiThread().IsOk())
    {
        application.reset();
        return 1;
    }
    m_application = std::move(application);
    if (QCoreApplication* running = QCoreApplication::instance())
        running->installEventFilter(m_bridge.get());

    m_engine = std::make_unique<QQmlApplicationEngine>();
    // The views' own requests (the logging pages fetch from the event-log
    // services) follow the REST client's rules: its time-out, deadline and
    // body cap, no redirect, and its trust, the CA file that the process's
    // TLS connections to the installation's servers trust.
    Web::HttpClientOptions networkOptions;
    networkOptions.caFile = WideToUtf8(Network::GetTlsSettings().CaFile);
    m_networkAccess = std::make_unique<Ui::GuardedNetworkAccessFactory>(networkOptions);
    m_networkAccess->InstallOn(*m_engine);
    // Qt 6.4 does not look for modules under the resource prefix by itself.
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // A new language retranslates every binding. The engine's language
    // (`Qt.uiLanguage`) changes first: retranslation re-runs only the bindings
    // that call qsTr, and a binding whose text comes from a C++ converter
    // passes `Qt.uiLanguage` to it so that it is evaluated again as well.
    const auto followLanguage = [engine = m_engine.get(), bridge = m_bridge.get()]
    {
        engine->setUiLanguage(QString::fromLatin1(
            QMetaEnum::fromType<OrvanelCommon::Ui::UiLanguage>().valueToKey(static_cast<int>(bridge->uiLanguage()))));
    };
    followLanguage();
    QObject::connect(m_bridge.get(), &Ui::QmlBridge::uiLanguageChanged, m_engine.get(),
                     [engine = m_engine.get(), followLanguage]
                     {
                         followLanguage();
                         engine->retranslate();
                     });
    PublishRootContext(*m_engine->rootContext());
    QObject::connect(
        m_engine.get(), &QQmlEngine::warnings, m_engine.get(),
        [this](const QList<QQmlError>& warnings) { OnQmlWarnings(warnings); }, Qt::DirectConnection);
    m_engine->load(QUrl(m_mainViewUrl));
    if (m_engine->rootObjects().isEmpty())
    {
        m_log.Log(0, L"Failed to load QML engine");
        return 1;
    }
    // The engine has made its file selector with the load; from now on the
    // views' files and pictures skip it where it has nothing to choose.
    QtCommon::PlainResourceUrlInterceptor::Install(*m_engine);

    const int result = QGuiApplication::exec();
    // The views see the data go before they go themselves, and they go
    // while the application still exists.
    if (m_receivers.bridge)
        m_receivers.bridge->setDataLoaded(false);
    m_engine.reset();
    m_application.reset();
    return result;
}

QString GuiController::GetCurrentKeyboardLanguage() const
{
    if (!m_application)
        return QString();
    return Ui::LanguageOfLocaleName(QGuiApplication::inputMethod()->locale().name());
}

bool GuiController::IsCapsLockOn() const
{
    return QtCommon::IsCapsLockOn();
}

IAdminGuiController* CreateGuiController(AdminBrain& brain, int controllerId)
{
    return new GuiController(brain, controllerId);
}

QString Ui::LanguageOfLocaleName(QString name)
{
    // "de_CH": the three characters from index 2 on go.
    return name.remove(2, 3);
}
} // namespace OrvAdmin
