#pragma once
// The brain's GUI controller (id 1). It hands the brain's events (poll
// state, loading status, login and logout, loaded data, notifications,
// request outcomes) to the GUI-thread objects that QML sees, in the order
// the brain handled them, and keeps the saved connections, control cells
// and remote panels in the settings storage for the models that edit them.
// It also runs the user interface: the QML engine with the main view and the
// objects the views reach by name.

#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QtCore/QList>
#include <QtCore/QString>

#include "brain/IAdminGuiController.h"
#include "config/ServerConnection.h"
#include "core/ErrInfo.h"
#include "controller/ControllerLog.h"
#include "controller/GuiReceivers.h"
#include "controller/IControlListStorage.h"
#include "controller/IKeyboardLanguageSource.h"
#include "controller/IServerConnectionsStorage.h"
#include "controller/IVx6xxListStorage.h"
#include "events/SyncEvent.h"
#include "storage/IKeyStorage.h"

class QQmlApplicationEngine;
class QQmlContext;
class QQmlError;

namespace RestApi
{
class IRestClient;
}

namespace OrvanelCommon::Event
{
class RestClientRequestError;
class RestClientLoadingStatus;
class RestClientRequestSuccess;
class RestClientLoggedIn;
class RestClientDataReceived;
class RestClientNotificationsReceived;
} // namespace OrvanelCommon::Event

namespace OrvAdmin
{
class AdminBrain;

namespace Ui
{
namespace Diagnostic
{
class DeviceDiagnosticManager;
}
class UiPoster;
class SinusDetectorModel;
class AutomationStateMachineModel;
class IntercomDataManager;
class LoadedDataHandoff;
class MatrixGroupListSortModel;
class NotificationDispatcher;
class QmlBridge;
class ServerConnectionsListModel;
class ServerConnectionsSortModel;
class UsersModel;
class MailServersModel;
class MailServersSortModel;
class TrunksModel;
class InterchannelEchoCancellerConfigModel;
class ControlListModel;
class RemoteVx6xxModel;
class StatisticsModel;
class LogsModel;
class AuditModel;
class SystemLogModel;
class DeviceMetricsSource;
class ServerMetricsSource;
class GuardedNetworkAccessFactory;
} // namespace Ui

class GuiController final : public IAdminGuiController,
                            public Ui::IServerConnectionsStorage,
                            public Ui::IControlListStorage,
                            public Ui::IVx6xxListStorage,
                            public Ui::IKeyboardLanguageSource
{
public:
    // On the GUI thread, during the brain's Init. What would go to a
    // receiver that `receivers` lacks is dropped; the saved connections go
    // to the controller's own connection list unless `receivers` names one.
    GuiController(AdminBrain& brain, int controllerId, Ui::GuiReceivers receivers = {});
    ~GuiController() override;

    // The main view: "qrc:/qt/qml/admin/gui/qml/Main.qml".
    static const char* const kMainQmlUrl;
    // The Qt Quick Controls style the views are drawn in.
    static const char* const kQuickControlsStyle;

    // The view Run loads in place of kMainQmlUrl (a test's own main view);
    // called before Run.
    void SetMainViewUrl(QString url) { m_mainViewUrl = std::move(url); }

    // Blocks SIGTERM and SIGINT on the calling thread and every thread it
    // starts afterwards; the program calls it first thing, and the GUI run
    // takes both on its own thread only.
    static void BlockTerminationSignals();

    // The links between the data manager and the control cells and remote
    // panels models that the program makes: which abonents are in cells and
    // which devices are remote-controlled, and their changes. Tests that
    // host the models over a manager of their own make the same links.
    static void LinkControlCells(Ui::ControlListModel& cells, Ui::IntercomDataManager& manager);
    static void LinkRemotePanels(Ui::RemoteVx6xxModel& panels, Ui::IntercomDataManager& manager);

    // Reads the saved connections, loads the main view and runs the event
    // loop until its window is closed, or until the session asks the program
    // to end (SIGTERM, SIGINT), which closes it the same way. Takes the
    // application over (a null one leaves the running one to its owner) and
    // deletes it after the QML engine; returns the loop's result, or 1 when
    // the view could not be loaded (the engine and the application then go
    // with the controller).
    int Run(std::unique_ptr<QGuiApplication>&& application,
            std::unique_ptr<QtCommon::UiDebugLogSniffer>&& sniffer) override;

    // GUI thread: the two-letter language of the keyboard's input method
    // while Run holds the application; empty otherwise.
    QString GetCurrentKeyboardLanguage() const override;
    // The system's Caps Lock toggle (the keyboard's indicator); false where
    // the platform shows none.
    bool IsCapsLockOn() const override;

    // Storage interfaces (GUI thread). Writes run later on the brain thread,
    // in call order; reads wait for the brain thread.
    void StoreServerConnection(std::shared_ptr<Ui::ServerConnection> connection) override;
    void StoreServerConnection(std::shared_ptr<ServerConnectionValue> value) override;
    void RemoveServerConnection(QString id) override;
    void StoreCell(std::size_t index, QString abonentId) override;
    void RemoveCell(std::size_t index) override;
    void RemoveAllCells() override;
    void ClearAllCells() override;
    std::vector<std::wstring> GetCells() override;
    void StorePanel(std::size_t index, QString deviceId, bool detached) override;
    void DetachPanel(QString deviceId, bool detached) override;
    void RemovePanel(std::size_t index) override;
    void RemoveAllPanels() override;
    std::vector<RemoteVx6xxPanel> GetPanels() override;

    // GUI thread: each QML engine warning, in order, as a level-0 line.
    void OnQmlWarnings(const QList<QQmlError>& warnings) const;
    // GUI thread: the remote-panel model starts or stops managing a device.
    void OnStartingRemoteManagement(const QString& deviceId) const;
    void OnStoppingRemoteManagement(const QString& deviceId) const;

    void Log(int level, const std::wstring& text) const { m_log.Log(level, text); }

    // The data manager the views see (GUI thread); null without a REST
    // client.
    Ui::IntercomDataManager* DataManager() const { return m_dataManager.get(); }
    // The automation state machines the views see (GUI thread); null
    // without a data manager.
    Ui::AutomationStateMachineModel* StateMachines() const { return m_stateMachines.get(); }
    // The settings models the views see (GUI thread); null without a REST
    // client (the trunks: without a data manager).
    Ui::UsersModel* Users() const { return m_users.get(); }
    Ui::MailServersModel* MailServers() const { return m_mailServers.get(); }
    Ui::MailServersSortModel* MailServersSorted() const { return m_mailServersSorted.get(); }
    Ui::TrunksModel* Trunks() const { return m_trunks.get(); }
    // The echo canceller pairs, the control cells and the remote panels the
    // views see (GUI thread); null without a data manager.
    Ui::InterchannelEchoCancellerConfigModel* EchoCanceller() const { return m_echoCanceller.get(); }
    Ui::ControlListModel* ControlCells() const { return m_controlCells.get(); }
    Ui::RemoteVx6xxModel* RemotePanels() const { return m_remotePanels.get(); }
    // The log table models the logging views fetch their pages into (GUI
    // thread); always made.
    Ui::StatisticsModel* Statistics() const { return m_statistics.get(); }
    Ui::LogsModel* Logs() const { return m_logs.get(); }
    Ui::AuditModel* Audit() const { return m_audit.get(); }
    Ui::SystemLogModel* SystemLog() const { return m_systemLog.get(); }
    // The metrics the device metrics view and the server statistics view
    // ask for (GUI thread); null without a REST client.
    Ui::DeviceMetricsSource* DeviceMetrics() const { return m_deviceMetrics.get(); }
    Ui::ServerMetricsSource* ServerMetrics() const { return m_serverMetrics.get(); }

private:
    // GUI thread, before the engine exists: the saved connections to the
    // connection list and their logins to the bridge.
    [[nodiscard]] ErrInfo InitInUiThread();
    void PublishRootContext(QQmlContext& context) const;

    // Brain thread.
    void OnRestPollState(const Sync::Event& event) const;
    void OnMixerChannelVolumes(const Sync::Event& event) const;
    void OnDeviceScreenData(const Sync::Event& event) const;
    // The JSON-over-TCP link went down (an error in the list) or came up
    // again (a notification).
    void OnJsonTcpLink(const Sync::Event& event) const;
    void OnRequestError(const OrvanelCommon::Event::RestClientRequestError& event) const;
    void OnLoadingStatus(const OrvanelCommon::Event::RestClientLoadingStatus& event) const;
    void OnRequestSuccess(const OrvanelCommon::Event::RestClientRequestSuccess& event) const;
    void OnLoggedIn(const OrvanelCommon::Event::RestClientLoggedIn& event) const;
    void OnLoggedOut() const;
    void OnDataReceived(const OrvanelCommon::Event::RestClientDataReceived& event) const;
    void OnNotificationsReceived(const OrvanelCommon::Event::RestClientNotificationsReceived& event) const;
    // On the thread that changed the storage.
    void OnServerConnectionsChanged(const std::vector<Storage::NotifyStruct>& changes) const;

    // GUI thread, after the loading status 1.
    void ReloadCellsAndPanels() const;
    // GUI thread: the echo canceller, cell and panel models, made over the
    // data manager, their receivers and their links to the manager and the
    // bridge.
    void MakeOperatorModels();

    AdminBrain& m_brain;
    RestApi::IRestClient* m_restClient = nullptr;
    Ui::ControllerLog m_log;
    Ui::GuiReceivers m_receivers;
    // The facade the views reach as "_qml_bridge".
    std::shared_ptr<Ui::QmlBridge> m_bridge;
    // The loaded configuration and its models ("_icom_data_manager" and the
    // models' names), made when the brain has a REST client for its edits;
    // the matrix groups also sorted by name ("_matrix_group_sort_model").
    // Both go before the bridge.
    std::shared_ptr<Ui::IntercomDataManager> m_dataManager;
    std::unique_ptr<Ui::MatrixGroupListSortModel> m_matrixGroupsSorted;
    // The automation state machines over the data manager
    // ("_automation_state_machine_model"); told of every connection the
    // manager makes, so that its members show the machines that name them.
    std::shared_ptr<Ui::AutomationStateMachineModel> m_stateMachines;
    // The device diagnostics ("_device_diagnostic_manager") over the data
    // manager and the bridge, made after both and gone before them.
    std::shared_ptr<Ui::Diagnostic::DeviceDiagnosticManager> m_diagnostics;
    // The sine detectors ("_sinus_detector_model"), which follow the
    // diagnostic mode of the manager above: made after it and gone before.
    std::shared_ptr<Ui::SinusDetectorModel> m_sinusDetector;
    // The server's users ("_users_model") and mail servers, the latter
    // sorted by name and address for the views ("_mail_server_model").
    std::shared_ptr<Ui::UsersModel> m_users;
    std::shared_ptr<Ui::MailServersModel> m_mailServers;
    std::unique_ptr<Ui::MailServersSortModel> m_mailServersSorted;
    // The saved connections the login form lists, over this controller's
    // storage; the views reach them sorted by title as "_server_conn_model".
    std::shared_ptr<Ui::ServerConnectionsListModel> m_serverConnections;
    std::unique_ptr<Ui::ServerConnectionsSortModel> m_serverConnectionsSorted;
    // The trunks ("_trunks_model"), whose objects edit through the data
    // manager.
    std::shared_ptr<Ui::TrunksModel> m_trunks;
    // The echo canceller pairs ("_interchannel_echo_canceller_config_model"),
    // the control cells ("_control_model") and the remote panels
    // ("_remote_vx6xx_model"), over the data manager; the cells and panels
    // are kept through this controller's storage.
    std::shared_ptr<Ui::InterchannelEchoCancellerConfigModel> m_echoCanceller;
    std::shared_ptr<Ui::ControlListModel> m_controlCells;
    std::shared_ptr<Ui::RemoteVx6xxModel> m_remotePanels;
    // The log table models ("_statistics_model", "_logs_model",
    // "_audit_model", "_system_log_model"); the first two also hold the
    // event-log query services of the configuration. The system log
    // reports to the bridge and goes before it.
    std::shared_ptr<Ui::StatisticsModel> m_statistics;
    std::shared_ptr<Ui::LogsModel> m_logs;
    std::unique_ptr<Ui::AuditModel> m_audit;
    std::unique_ptr<Ui::SystemLogModel> m_systemLog;
    // A device's metrics ("_device_metrics_source") and the servers'
    // statistics ("_server_metrics_source"), asked through the REST client.
    std::shared_ptr<Ui::DeviceMetricsSource> m_deviceMetrics;
    std::shared_ptr<Ui::ServerMetricsSource> m_serverMetrics;
    std::unique_ptr<Ui::UiPoster> m_poster;
    std::unique_ptr<Ui::LoadedDataHandoff> m_handoff;
    std::unique_ptr<Ui::NotificationDispatcher> m_dispatcher;
    Storage::SubscriptionId m_connectionsSubscription = 0;
    bool m_subscribedToConnections = false;
    QString m_mainViewUrl = QString::fromLatin1(kMainQmlUrl);
    // Held from Run on; the engine always goes first.
    std::unique_ptr<QGuiApplication> m_application;
    // The network access of the engine's own requests; outlives the engine.
    std::unique_ptr<Ui::GuardedNetworkAccessFactory> m_networkAccess;
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};

namespace Ui
{
// The language part of a locale name ("de_CH" gives "de"); a name of two
// characters or fewer is returned as it is.
QString LanguageOfLocaleName(QString name);
} // namespace Ui

// The factory the entry installs in the brain.
IAdminGuiController* CreateGuiController(AdminBrain& brain, int controllerId);
} // namespace OrvAdmin
