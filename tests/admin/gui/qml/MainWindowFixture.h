#pragma once
// The program's real main window for a test: Main.qml loaded by an
// application engine over the real bridge (the application's event filter,
// as in the program), a recording data manager (or one of the test's own)
// and tree model, the saved connections model and `_debug`, with the
// window's settings file in a temporary folder. Every Qt or QML warning
// fails the test.

#include "bridge/BridgeFixture.h"
#include "GuiController.h"
#include "QmlWarningRecorder.h"
#include "QtTestApp.h"
#include "QuickViewHarness.h"
#include "TestTempDir.h"
#include "WaitFor.h"
#include "config/ServerConnection.h"
#include "controller/IServerConnectionsStorage.h"
#include "../models/DevAboTreeSource.h"
#include "../objects/EditTestSupport.h"
#include "models/AutomationStateMachineModel.h"
#include "models/DevAboSlotTreeModel.h"
#include "models/GPIOModel.h"
#include "models/IcomConnectionsTreeModel.h"
#include "objects/IIcomConnDataSource.h"
#include "models/TrunksModel.h"
#include "logs/ServerMetricsSource.h"
#include "models/UsersModel.h"
#include "models/MailServersModel.h"
#include "models/MailServersSortModel.h"
#include "models/ServerConnectionsListModel.h"
#include "models/MatrixGroupListModel.h"
#include "models/MatrixGroupListSortModel.h"
#include "models/MatrixLayoutsListModel.h"
#include "objects/IMatrixGroupSource.h"
#include "objects/IMatrixLayoutsSource.h"
#include "models/ServerConnectionsSortModel.h"
#include "qtsupport/ColorSchemeHint.h"
#include "qtsupport/PlainResourceUrlInterceptor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtQml/QQmlApplicationEngine>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlPropertyMap>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtQuickControls2/QQuickStyle>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace OrvAdmin::testdouble
{
// What the window asks of the data manager, recorded: "name(arg)" per call.
inline constexpr char kMainWindowDataManagerQml[] = R"qml(
import QtQml
QtObject {
    property list<string> calls: []
    property bool enabledTestTones: false
    property int unansweredTestModeResets: 0
    property var pflParams: ({ "abonentId": "", "pflType": 0 })
    property var abonentsAvailableColumns: []
    property var devicesAvailableColumns: []
    property var selectorAvailableColumns: []
    property var selectorDevicesAvailableColumns: []
    // As the manager does when no abonent is left to confirm the reset.
    property bool resetReportedWithinTheCall: false
    signal testModesReseted()
    function clearAllData() { calls.push("clearAllData()") }
    function updateAbonentsTitleFormatting() { calls.push("updateAbonentsTitleFormatting()") }
    function resetAbonentTestModes() {
        calls.push("resetAbonentTestModes()")
        if (resetReportedWithinTheCall)
            testModesReseted()
    }
    function toggleAndApplySpeak(id) { calls.push("toggleAndApplySpeak(" + id + ")") }
    // The identifier rule of the forms' fields, as the manager gives it.
    function regexIdPattern() { return /^[A-Za-zА-Яа-я0-9_\-#\.]+$/ }
}
)qml";

// The tree model's answers which roles its tree and the devices table use:
// all but the listed ones.
inline constexpr char kMainWindowTreeModelQml[] = R"qml(
import QtQml
QtObject {
    property var notInTree: []
    property var notInDevicesTable: []
    function roleIsUsedInDevAboSlotTree(role) { return !notInTree.includes(role) }
    function roleIsUsedInDevicesTable(role) { return !notInDevicesTable.includes(role) }
}
)qml";

class MainWindowFixture : public BridgeFixture
{
    struct NoStorage : Ui::IServerConnectionsStorage
    {
        void StoreServerConnection(std::shared_ptr<Ui::ServerConnection>) override {}
        void StoreServerConnection(std::shared_ptr<ServerConnectionValue>) override {}
        void RemoveServerConnection(QString) override {}
    };

protected:
    struct Options
    {
        bool dataManager;
        bool treeModel;
        bool debug;
    };
    static constexpr Options kAllNames{true, true, false};

    MainWindowFixture()
    {
        if (QQuickStyle::name() != QLatin1String(GuiController::kQuickControlsStyle))
            QQuickStyle::setStyle(QString::fromLatin1(GuiController::kQuickControlsStyle));
        // The settings file the program entry would choose, in the test's
        // own folder.
        QCoreApplication::setOrganizationName(QStringLiteral("Velmora-Soft"));
        QCoreApplication::setApplicationName(QStringLiteral("Orvanel Administrator"));
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, QString::fromStdString(m_settingsDir.Utf8()));
    }

    ~MainWindowFixture() override
    {
        Stop();
        QCoreApplication::instance()->removeEventFilter(bridge.get());
        OrvanelCommon::Ui::ColorSchemeHint::Application()->setColorScheme(
            OrvanelCommon::Ui::ColorSchemeHint::Unknown);
    }

    // Loads the window (from its URL, or as the module's type from a QML
    // text `qml` of the test's) and waits until it is shown and active.
    QQuickWindow* Start(Options options = kAllNames, const QByteArray& qml = {})
    {
        m_engine = std::make_unique<QQmlApplicationEngine>();
        m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
        // The close flow's end of the program is recorded, not done.
        QObject::disconnect(m_engine.get(), &QQmlEngine::quit, nullptr, nullptr);
        QObject::connect(m_engine.get(), &QQmlEngine::quit, m_engine.get(), [this] { ++quits; });
        QQmlContext* context = m_engine->rootContext();
        context->setContextProperty(QStringLiteral("_qml_bridge"), bridge.get());
        context->setContextProperty(QStringLiteral("_server_conn_model"), &m_connectionsSorted);
        // The Settings tab's Administration page lists the users.
        context->setContextProperty(QStringLiteral("_users_model"), &m_users);
        // The Servers tab's Statistics page shows the servers' statistics.
        context->setContextProperty(QStringLiteral("_server_metrics_source"), &m_serverMetrics);
        // The Settings tab's Mail servers page lists the servers' mail servers.
        context->setContextProperty(QStringLiteral("_mail_server_model"), &m_mailServersSorted);
        // The Trunks tab lists the server's trunks (none unless a test loads some).
        context->setContextProperty(QStringLiteral("_trunks_model"), &m_trunks);
        // The Operator tab's Groups page lists the matrix groups (none
        // unless a test works on a data manager of its own).
        context->setContextProperty(QStringLiteral("_matrix_group_model"), &m_noMatrixGroups);
        context->setContextProperty(QStringLiteral("_matrix_group_sort_model"), &m_noMatrixGroupsSorted);
        // Its Layouts page lists the matrix layouts (likewise none).
        context->setContextProperty(QStringLiteral("_matrix_layouts_model"), &m_noMatrixLayouts);
        // The Automation tab's GPIO table and device filter (no devices
        // unless a test works on a data manager of its own).
        context->setContextProperty(QStringLiteral("_gpio_model"), &m_noGpio);
        // Its state machines page (none unless a test publishes a model of
        // its own).
        context->setContextProperty(QStringLiteral("_automation_state_machine_model"), &m_noStateMachines);
        context->setContextProperty(QStringLiteral("_debug"), options.debug);
        if (options.dataManager)
        {
            if (ownDataManager == nullptr)
                dataManager = Create(kMainWindowDataManagerQml, "DataManager");
            context->setContextProperty(QStringLiteral("_icom_data_manager"),
                                        ownDataManager != nullptr ? ownDataManager : dataManager.get());
        }
        if (options.treeModel && ownTreeModel != nullptr)
            context->setContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), ownTreeModel);
        else if (options.treeModel && notInTree.isEmpty() && notInDevicesTable.isEmpty())
        {
            // A real model where its type is asked for (the connection
            // profiles page of the Settings tab takes it typed).
            context->setContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), &m_emptyTree);
        }
        else if (options.treeModel)
        {
            treeModel = Create(kMainWindowTreeModelQml, "TreeModel");
            treeModel->setProperty("notInTree", notInTree);
            treeModel->setProperty("notInDevicesTable", notInDevicesTable);
            context->setContextProperty(QStringLiteral("_dev_abo_slot_tree_model"), treeModel.get());
        }
        for (const auto& [name, object] : contextObjects)
            context->setContextProperty(name, object);
        QCoreApplication::instance()->installEventFilter(bridge.get());
        if (qml.isEmpty())
            m_engine->load(QUrl(QString::fromLatin1(GuiController::kMainQmlUrl)));
        else
            m_engine->loadData(qml, QUrl(QStringLiteral("qrc:/admin_gui_tests/MainViewUser.qml")));
        if (m_engine->rootObjects().isEmpty())
        {
            ADD_FAILURE() << "the main window does not load";
            return nullptr;
        }
        // As the program does after its load.
        QtCommon::PlainResourceUrlInterceptor::Install(*m_engine);
        window = qobject_cast<QQuickWindow*>(m_engine->rootObjects().first());
        EXPECT_NE(window, nullptr);
        if (window)
        {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
            window->requestActivate();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        }
        Settle();
        return window;
    }

    // The next start publishes the real data manager `own` with its device
    // and intercom connections trees, its matrix and GPIO models and a
    // stand-in of the diagnostic manager (`diagnosticManager`), and its
    // sessions go with the Connections and Devices tabs, which work on them.
    template <class Manager>
    void WorkOn(Manager& own)
    {
        ownDataManager = &own;
        ownTreeModel = &own.DevAboSlotTree();
        withConnectionsTab = true;
        withDevicesTab = true;
        diagnosticManager.insert(QStringLiteral("inDiagnosticMode"), false);
        matrixGroupsSorted = std::make_unique<OrvAdmin::Ui::MatrixGroupListSortModel>(own.MatrixGroups());
        contextObjects = {{QStringLiteral("_icom_conns_tree_model"), &own.IcomConnectionsTree()},
                          {QStringLiteral("_device_diagnostic_manager"), &diagnosticManager},
                          {QStringLiteral("_matrix_group_model"), &own.MatrixGroups()},
                          {QStringLiteral("_matrix_group_sort_model"), matrixGroupsSorted.get()},
                          {QStringLiteral("_matrix_layouts_model"), &own.MatrixLayouts()},
                          {QStringLiteral("_gpio_model"), &own.Gpio()}};
    }

    // Destroys the window, so that its settings are written.
    void Stop()
    {
        window = nullptr;
        m_engine.reset();
        dataManager.reset();
        treeModel.reset();
    }

    // A session of the role: `controller` the chosen profile's controller
    // mode; the data then reported loaded.
    void LogIn(OrvanelCommon::Ui::UserRole role, bool controller = false)
    {
        auto connection = std::make_shared<ServerConnectionValue>();
        connection->Payload().SetDefaults();
        connection->Payload().ControllerModeEnabled = controller;
        bridge->setServerConnection(connection);
        bridge->setCurrentUserRole(role);
        if (!withConnectionsTab)
            Eval(QStringLiteral("appWindow.generalSettings.showConnectionsTab = false"));
        if (!withDevicesTab)
            Eval(QStringLiteral("appWindow.generalSettings.showDevicesTab = false"));
        bridge->setDataLoaded(true);
        Settle();
    }
    void Unload()
    {
        bridge->setDataLoaded(false);
        Settle();
    }

    QVariant Eval(const QString& expression) { return qttest::Evaluate(*m_engine, window, expression); }
    QVariant EvalIn(QObject* scope, const QString& expression)
    {
        return qttest::Evaluate(*m_engine, scope, expression);
    }
    // An object of the window by its objectName.
    QObject* Named(const char* name)
    {
        QObject* found = window ? window->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The data manager's calls since the last look.
    QStringList DataManagerCalls() { return dataManager ? TakeCalls() : QStringList(); }

    void Key(int key, Qt::KeyboardModifiers mods = {})
    {
        QTest::keyClick(window, static_cast<Qt::Key>(key), mods);
        Settle();
    }
    void Click(QQuickItem* item)
    {
        ASSERT_NO_FATAL_FAILURE(qttest::ClickAsShown(*window, item));
        Settle();
    }
    void Settle() { qttest::SettleShownWindows(); }

    // The window's settings file.
    QVariant Stored(const QString& group, const QString& key)
    {
        QSettings settings;
        return settings.value(group + '/' + key);
    }
    void Store(const QString& group, const QString& key, const QVariant& value)
    {
        QSettings settings;
        settings.setValue(group + '/' + key, value);
        settings.sync();
    }

    // How many times the bridge was asked to log out since the last call.
    int TakeLogouts()
    {
        int logouts = 0;
        for (const std::string& text : TakeSignals())
            logouts += text == "loggedOut()";
        return logouts;
    }

    qttest::QmlWarningRecorder warnings;
    QQuickWindow* window = nullptr;
    std::unique_ptr<QObject> dataManager;
    std::unique_ptr<QObject> treeModel;
    int quits = 0;
    // A data manager of the test's own (the real one over the bridge's
    // recording client) that the next start publishes instead of the
    // recording stand-in; the test keeps it beyond the window.
    QObject* ownDataManager = nullptr;
    // A device tree of the test's own (the real data manager's) that the
    // next start publishes instead of the recording stand-in.
    QObject* ownTreeModel = nullptr;
    // The Connections tab works on the real data manager and its trees:
    // unless a test sets this, its sessions go without that tab.
    bool withConnectionsTab = false;
    // The Devices tab works on the real data manager, its device tree and
    // the diagnostic manager: unless a test sets this, its sessions go
    // without that tab.
    bool withDevicesTab = false;
    // More root-context objects of the test's own (the real manager's tree
    // models, say) that the next start publishes, after the ones above.
    std::vector<std::pair<QString, QObject*>> contextObjects;
    // The sorted matrix groups of the data manager a session works on.
    std::unique_ptr<OrvAdmin::Ui::MatrixGroupListSortModel> matrixGroupsSorted;
    // The roles the tree model's tree and devices table do not use, given
    // to the tree model of the next start.
    // Set: the tree model is a stand-in answering that these roles are not
    // used; empty: an empty real tree model.
    QVariantList notInTree;
    QVariantList notInDevicesTable;
    // The diagnostic manager as the Devices tab reads it (`inDiagnosticMode`).
    QQmlPropertyMap diagnosticManager;

private:
    std::unique_ptr<QObject> Create(const char* qml, const char* name)
    {
        QQmlComponent component(m_engine.get());
        component.setData(qml, QUrl(QStringLiteral("qrc:/admin_gui_tests/MainWindow%1StandIn.qml").arg(QLatin1String(name))));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_NE(object, nullptr) << component.errorString().toStdString();
        return object;
    }
    QStringList TakeCalls()
    {
        const QStringList calls = dataManager->property("calls").toStringList();
        dataManager->setProperty("calls", QStringList());
        return calls;
    }

    testsupport::TempDir m_settingsDir;
    NoStorage m_storage;
    Ui::ServerConnectionsListModel m_connections{&m_storage};
    Ui::ServerConnectionsSortModel m_connectionsSorted{&m_connections};
    devabotest::DevAboTreeSource m_emptyTreeSource;
    Ui::DevAboSlotTreeModel m_emptyTree{m_emptyTreeSource};
    Ui::UsersModel m_users{*rest};
    // A group source that holds none and sends nothing.
    struct NoMatrixGroups : Ui::IMatrixGroupSource
    {
        const Groups& GetMatrixGroups() const override { return groups; }
        void CreateMatrixGroup(std::shared_ptr<RestApi::Group>) override {}
        void DeleteMatrixGroup(const QString&) override {}
        Groups groups;
    } m_noMatrixGroupSource;
    Ui::MatrixGroupListModel m_noMatrixGroups{m_noMatrixGroupSource};
    Ui::MatrixGroupListSortModel m_noMatrixGroupsSorted{m_noMatrixGroups};
    // A layout source that holds none.
    struct NoMatrixLayouts : Ui::IMatrixLayoutsSource
    {
        const Layouts& GetMatrixLayouts() const override { return layouts; }
        Ui::MatrixLayoutEntry* FindMatrixLayout(const QString&) const override { return nullptr; }
        Layouts layouts;
    } m_noMatrixLayoutSource;
    Ui::MatrixLayoutsListModel m_noMatrixLayouts{m_noMatrixLayoutSource};
    // A GPIO source that holds none and sends nothing.
    struct NoGpio : Ui::IGPIOInfoSource
    {
        int ChangeUserFilters(const QSet<QString>&) override { return -1; }
        const Entries& GetGPIOInfoEntries() const override { return entries; }
        void SendGpi(const QString&, const Ui::GpioValueItem&) override {}
        void SendGpoList(const QString&, const std::vector<Ui::GpioValueItem>&) override {}
        void SendGpo(const QString&, const Ui::GpioValueItem&) override {}
        Entries entries;
    } m_noGpioSource;
    Ui::GPIOModel m_noGpio{m_noGpioSource};
    // A state machine list over no devices and no connections.
    struct NoConnections : Ui::IIcomConnDataSource
    {
        const Connections& GetIcomConnectionsList() const override { return connections; }
        const CustomAttributes& GetGroupColumnCustomAttributes() const override { return attributes; }
        const CustomAttributes& GetGroupFilterCustomAttributes() const override { return attributes; }
        Connections connections;
        CustomAttributes attributes;
    } m_noConnections;
    Ui::IcomConnectionsTreeModel m_noConnectionsTree{m_noConnections};
    Ui::AutomationStateMachineModel m_noStateMachines{Ui::AutomationStateMachineModel::Links{
        *rest, *bridge, m_noConnections, m_emptyTreeSource, m_emptyTree, m_noConnectionsTree, {}}};
    Ui::ServerMetricsSource m_serverMetrics{*rest};
    Ui::MailServersModel m_mailServers{*rest};
    Ui::MailServersSortModel m_mailServersSorted{&m_mailServers};
    edittest::TestEditor m_trunkEditor;
    Ui::TrunksModel m_trunks{*rest, *bridge, m_trunkEditor};
    std::unique_ptr<QQmlApplicationEngine> m_engine;
};
} // namespace OrvAdmin::testdouble
