#include "GuiController.h"

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <QtCore/QSocketNotifier>
#include <QtGui/QGuiApplication>
#include <QtGui/QRasterWindow>
#include <QtGui/QWindow>

#include <QtQml/QQmlError>

#include "brain/AdminBrain.h"
#include "brain/AdminEvents.h"
#include "config/ServerConnection.h"
#include "controller/ConnectionStorage.h"
#include "controller/LoadedDataHandoff.h"
#include "controller/NotificationDispatcher.h"
#include "controller/RequestOutcomes.h"
#include "controller/UiPoster.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiDebugLogSniffer.h"
#include "rest_api/AutomationStateMachine.h"
#include "rest_api/TrunkState.h"
#include "rest_client/ClientEvents.h"
#include "tcp_client/JsonTcpBinaryClient.h"

namespace OrvAdmin
{
namespace
{
// The REST client's logged-out event (it carries nothing).
constexpr int32_t kLoggedOutEventId = 14;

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

// While it lives, SIGTERM and SIGINT end the event loop as closing the
// window does, so that the brain still stops and deinitialises.
class TerminationSignals
{
public:
    TerminationSignals()
    {
        if (::pipe2(m_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        g_signalPipe = m_pipe[1];
        m_notifier = std::make_unique<QSocketNotifier>(m_pipe[0], QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
            char byte = 0;
            while (::read(m_pipe[0], &byte, 1) > 0)
            {
            }
            for (QWindow* window : QGuiApplication::topLevelWindows())
                window->close();
            QGuiApplication::quit();
        });
        struct sigaction action = {};
        action.sa_handler = &OnTerminationSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(SIGTERM, &action, &m_oldTerm);
        ::sigaction(SIGINT, &action, &m_oldInt);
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
    int m_pipe[2] = {-1, -1};
    std::unique_ptr<QSocketNotifier> m_notifier;
    struct sigaction m_oldTerm = {};
    struct sigaction m_oldInt = {};
    bool m_installed = false;
};
} // namespace

GuiController::GuiController(AdminBrain& brain, int controllerId, Ui::GuiReceivers receivers)
    : IAdminGuiController(controllerId), m_brain(brain), m_restClient(brain.GetRestClient()),
      m_receivers(std::move(receivers)), m_poster(std::make_unique<Ui::UiPoster>()),
      m_handoff(std::make_unique<Ui::LoadedDataHandoff>(m_receivers, *m_poster, m_log)),
      m_dispatcher(std::make_unique<Ui::NotificationDispatcher>(m_receivers, m_log))
{
    using namespace OrvanelCommon::Event;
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
}

void GuiController::OnRestPollState(const Sync::Event& event) const
{
    const auto& state = static_cast<const OrvanelCommon::Event::RestPollStateEvent&>(event).m_data;
    m_poster->PostTo(m_receivers.bridge, [state](Ui::IQmlBridgeCalls& bridge) { bridge.ApplyPollState(state); });
}

void GuiController::OnMixerChannelVolumes(const Sync::Event& event) const
{
    const auto& volumes = static_cast<const MixerChannelVolumesEvent&>(event).m_data;
    m_log.Log(5, L"Mixer channel volumes: " + std::to_wstring(volumes.size()));
    m_poster->PostTo(m_receivers.dataManager,
                     [volumes](Ui::IDataManagerCalls& manager) { manager.ApplyMixerChannelVolumes(volumes); });
}

void GuiController::OnDeviceScreenData(const Sync::Event& event) const
{
    const DeviceScreenData& screen = static_cast<const DeviceScreenEvent&>(event).m_data;
    m_log.Log(5, L"Device screen data: " + screen.DeviceId);
    m_poster->PostTo(m_receivers.bridge, [screen](Ui::IQmlBridgeCalls& bridge) {
        bridge.setScreenRegionData(QtCommon::ToQString(screen.DeviceId), screen.ScreenId, screen.X, screen.Y,
                                   screen.Width, screen.Height, screen.Data);
    });
}

void GuiController::OnLoadingStatus(const OrvanelCommon::Event::RestClientLoadingStatus& event) const
{
    m_poster->PostTo(m_receivers.bridge, [this, status = event.Status, type = event.RequestType](
                                             Ui::IQmlBridgeCalls& bridge) {
        bridge.ApplyLoadingStatus(status, type);
        if (status == 1)
            ReloadCellsAndPanels();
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
}

void GuiController::OnRequestError(const OrvanelCommon::Event::RestClientRequestError& event) const
{
    m_poster->PostTo(m_receivers.bridge,
                     [this, copy = OrvanelCommon::Event::RestClientRequestError(event.RequestId, event.RequestType,
                                                                                event.Error)](
                         Ui::IQmlBridgeCalls& bridge) { Ui::ReportRequestError(bridge, copy, m_log); });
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
    m_receivers.bridge->stopMonitorDevice(deviceId);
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

void GuiController::StoreCell(std::size_t index, QString abonentId)
{
    OnBrainThread(m_brain, m_log, [index, id = QtCommon::ToStdWString(abonentId)](Ui::ConnectionStorage& storage) {
        storage.StoreCell(index, id);
    });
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

int GuiController::Run(std::unique_ptr<QGuiApplication>&& application,
                       std::unique_ptr<QtCommon::UiDebugLogSniffer>&& sniffer)
{
    std::unique_ptr<QGuiApplication> app = std::move(application);
    std::unique_ptr<QtCommon::UiDebugLogSniffer> logSniffer = std::move(sniffer);
    int result = 0;
    {
        TerminationSignals termination;
        QRasterWindow window;
        window.setTitle(QGuiApplication::applicationName());
        window.resize(1024, 700);
        window.show();
        result = QGuiApplication::exec();
    }
    app.reset();
    return result;
}

IAdminGuiController* CreateGuiController(AdminBrain& brain, int controllerId)
{
    return new GuiController(brain, controllerId);
}
} // namespace OrvAdmin
