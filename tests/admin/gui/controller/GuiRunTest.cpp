// The GUI controller's run of the user interface: the saved connections read
// before the engine exists, the main view loaded with the objects it reaches
// by name (one table of every published name and its class), the failure of a view that does not load, and the shutdown order
// (the data marked not loaded, then the engine, then the application).

#include "GuiRunProbeFixture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QWindow>
#include <QtQml/QQmlEngine>

#include "EnvTestDebugLog.h"
#include "QtTestApp.h"
#include "brain/ProgramRestClient.h"
#include "bridge/QmlBridge.h"
#include "datamanager/IntercomDataManager.h"
#include "models/AutomationStateMachineModel.h"
#include "rest_client/ServerPoller.h"
#include "qtsupport/QtText.h"
#include "qtsupport/UiDebugLogSniffer.h"

namespace OrvAdmin::testdouble
{
namespace
{
using Texts = std::vector<std::string>;

using GuiRunTest = GuiRunProbeFixture;

// The values a view sees are copied into locals while the loop runs and compared after Run has
// returned, when neither the window nor its engine exists any more.
TEST_F(GuiRunTest, TheMainViewLoadsWithTheObjectsItReachesByNameAndEndsWithItsWindow)
{
    // Written before StartBrain, because it changes the process environment, which must not happen
    // beside a running brain thread.
    WriteProbe(kProbeWindow);
    StartBrain({{L"C1", Connection(L"C1", L"op1")},
                {L"C2", Connection(L"C2", L"op2")},
                {kAdminConfigKey, ConfigSelecting(L"C1")}});
    // Set to true first, so that the drop to false at shutdown is a real change the test can
    // observe. The log is cleared only afterwards, which keeps this call out of the list of calls
    // compared at the end.
    recording.bridge->setDataLoaded(true);
    recording.log->Clear();
    EXPECT_TRUE(controller->GetCurrentKeyboardLanguage().isEmpty()) << "no application held before Run";

    QVariantMap seen;
    bool dataUnloadedBeforeTheViews = false;
    // The null application picks the overload that hands out a plain QWindow and leaves Run
    // without an application from outside.
    const int result = RunAndInspect(nullptr, [&](QWindow& window) {
        QQmlEngine* engine = qmlEngine(&window);
        // A fatal assertion in here returns from the lambda only. The fixture's timer function
        // then still closes the window and quits the loop, so Run returns and the checks below are
        // reached.
        ASSERT_NE(engine, nullptr);
        // The typeof form is used for names that may be missing: in JavaScript it yields
        // "undefined" for an undeclared name, where reading the name itself would raise a
        // ReferenceError.
        for (const char* expression : {"typeof _qml_bridge", "_qml_bridge.boolToString(true)", "_debug",
                                       "typeof _icom_data_manager", "typeof _server_metrics_source"})
            seen.insert(QString::fromLatin1(expression),
                        qttest::Evaluate(*engine, &window, QString::fromLatin1(expression)));
        // The cast has to happen here, while the engine and the bridge it publishes are alive. It
        // checks the class as well as the presence of the object.
        EXPECT_NE(qobject_cast<Ui::QmlBridge*>(qttest::Evaluate(*engine, &window, "_qml_bridge").value<QObject*>()),
                  nullptr);
        // The handler runs from the window's destructor and reads the flag at that moment. Its
        // result starts as false, so a window that is never destroyed fails the check below just
        // as a wrong order does.
        QObject::connect(&window, &QObject::destroyed,
                         [&] { dataUnloadedBeforeTheViews = !recording.bridge->dataLoaded; });
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(seen.value("typeof _qml_bridge").toString(), "object");
    EXPECT_EQ(seen.value("_qml_bridge.boolToString(true)").toString(), "Yes");
    EXPECT_EQ(seen.value("_debug"), QVariant(false));
    // Objects that are not built are not published: without a REST client
    // there is no data manager.
    EXPECT_EQ(seen.value("typeof _icom_data_manager").toString(), "undefined");
    EXPECT_EQ(seen.value("typeof _server_metrics_source").toString(), "undefined");
    EXPECT_TRUE(dataUnloadedBeforeTheViews) << "dataLoaded is false before the engine deletes the views";
    EXPECT_EQ(ProbeWindow(), nullptr) << "the engine is gone with its window";
    // The saved connections reach the connection list and the bridge before
    // the views load, in the storage's order.
    EXPECT_EQ(recording.log->Texts(),
              (Texts{"connections.AppendConnection(C1)", "connections.AppendConnection(C2)",
                     "bridge.SetConnectionLogins(C1=op1,C2=op2)", "bridge.setDataLoaded(false)"}));
    EXPECT_TRUE(controller->GetCurrentKeyboardLanguage().isEmpty()) << "no application held after Run";
}

// The root context: every name the views read and the class of what it
// holds, in publishing order (`_debug` holds a flag, not an object).
struct PublishedName
{
    // Pasted unchanged into the QML source of the probe window, so it has to be a valid QML
    // identifier.
    const char* name;
    // The full name with its namespaces, as QMetaObject::className() reports it; null marks an
    // entry that holds no object.
    const char* className;
};
// The position in this table links everything in the test below: entry i is read by the window's
// property `published` plus i, and its value and ownership are kept at index i. For example,
// `_qml_bridge` is at index 3 and is read through `published3`. A new name needs just a new row.
const PublishedName kPublishedNames[] = {
    {"_icom_data_manager", "OrvAdmin::Ui::IntercomDataManager"},
    {"_dev_abo_slot_tree_model", "OrvAdmin::Ui::DevAboSlotTreeModel"},
    {"_icom_conns_tree_model", "OrvAdmin::Ui::IcomConnectionsTreeModel"},
    {"_qml_bridge", "OrvAdmin::Ui::QmlBridge"},
    {"_server_conn_model", "OrvAdmin::Ui::ServerConnectionsSortModel"},
    {"_users_model", "OrvAdmin::Ui::UsersModel"},
    {"_mail_server_model", "OrvAdmin::Ui::MailServersSortModel"},
    {"_trunks_model", "OrvAdmin::Ui::TrunksModel"},
    {"_statistics_model", "OrvAdmin::Ui::StatisticsModel"},
    {"_logs_model", "OrvAdmin::Ui::LogsModel"},
    {"_audit_model", "OrvAdmin::Ui::AuditModel"},
    {"_system_log_model", "OrvAdmin::Ui::SystemLogModel"},
    {"_gpio_model", "OrvAdmin::Ui::GPIOModel"},
    {"_automation_state_machine_model", "OrvAdmin::Ui::AutomationStateMachineModel"},
    {"_control_model", "OrvAdmin::Ui::ControlListModel"},
    {"_remote_vx6xx_model", "OrvAdmin::Ui::RemoteVx6xxModel"},
    {"_matrix_group_model", "OrvAdmin::Ui::MatrixGroupListModel"},
    {"_matrix_group_sort_model", "OrvAdmin::Ui::MatrixGroupListSortModel"},
    {"_matrix_layouts_model", "OrvAdmin::Ui::MatrixLayoutsListModel"},
    {"_interchannel_echo_canceller_config_model", "OrvAdmin::Ui::InterchannelEchoCancellerConfigModel"},
    {"_device_diagnostic_manager", "OrvAdmin::Ui::Diagnostic::DeviceDiagnosticManager"},
    {"_sinus_detector_model", "OrvAdmin::Ui::SinusDetectorModel"},
    {"_device_metrics_source", "OrvAdmin::Ui::DeviceMetricsSource"},
    {"_server_metrics_source", "OrvAdmin::Ui::ServerMetricsSource"},
    {"_debug", nullptr},
};

// A probe window that reads every published name, as the views do, into
// `published0`, `published1`, ... in the table's order.
std::string WindowReadingThePublishedNames()
{
    // The Window's brace stays open here; the return statement closes it after the properties have
    // been added.
    std::string window = "import QtQuick\n"
                         "Window {\n"
                         "    objectName: \"probeWindow\"; width: 64; height: 48; visible: true\n";
    int index = 0;
    // Each entry adds one binding, such as `readonly property var published3: _qml_bridge`. A name
    // that is not published makes its own binding fail with a ReferenceError and leaves that
    // property undefined. The window still loads, so the test can tell which name is missing.
    for (const PublishedName& published : kPublishedNames)
        window += "    readonly property var published" + std::to_string(index++) + ": " + published.name + "\n";
    return window + "}\n";
}

// With a REST client to send its edits through, every name is published:
// the data manager and its models, the controller's own models and sources,
// and the debug flag, each object kept by the controller.
TEST_F(GuiRunTest, EveryNameTheViewsReadIsPublishedWithItsObjectWhenTheBrainHasARestClient)
{
    const std::string window = WindowReadingThePublishedNames();
    WriteProbe(window.c_str());
    // The factory passed as second argument is what gives the brain its REST client. Without one
    // the data manager is not built, as the first test shows.
    StartBrain({{kAdminConfigKey, ConfigSelecting(L"C1")}},
               MakeRestClientFactory(OrvanelCommon::ServerPollerOptions()));
    // Fatal, because the comparisons at the end dereference the data manager.
    ASSERT_NE(controller->DataManager(), nullptr);
    // The variants hold bare object pointers, which are followed after Run has returned. That
    // works because the objects belong to the controller and outlive the engine.
    QVariantList read;
    // Ownership is noted while the engine still runs and judged later, together with the class
    // name.
    std::vector<bool> keptByTheController;
    QVariantMap seen;
    const int result =
        RunAndInspect(nullptr,
                      [&](QWindow& probe)
                      {
                          QQmlEngine* engine = qmlEngine(&probe);
                          ASSERT_NE(engine, nullptr);
                          for (std::size_t i = 0; i < std::size(kPublishedNames); ++i)
                          {
                              const QVariant value = probe.property(("published" + std::to_string(i)).c_str());
                              read.push_back(value);
                              QObject* object = value.value<QObject*>();
                              // An entry without an object adds false instead of being skipped, so
                              // that the indexes stay in step with the table. For `_debug` this
                              // value is not looked at.
                              keptByTheController.push_back(object && QQmlEngine::objectOwnership(object) ==
                                                                          QQmlEngine::CppOwnership);
                          }
                          // Calls into some of the objects from QML, which shows that their
                          // properties and methods can be reached there and not just that the
                          // names exist. Each result is stored under the text of its expression,
                          // and the checks below must repeat that text exactly.
                          for (const char* expression :
                               {"_icom_data_manager.filterRole", "_icom_data_manager.enabledTestTones",
                                "_dev_abo_slot_tree_model.rowCount()", "_matrix_layouts_model.findRowById(\"L\")",
                                "_gpio_model.getAllDevices().length", "_matrix_group_sort_model.rowCount()",
                                "_automation_state_machine_model.getColumnRole(1)",
                                "_automation_state_machine_model.getSwitchToCreatedIdPtr()"})
                              seen.insert(QString::fromLatin1(expression),
                                          qttest::Evaluate(*engine, &probe, QString::fromLatin1(expression)));
                      });
    EXPECT_EQ(result, 0);
    // Fatal, because `read` stays empty when the window was not shown or had no engine, and the
    // loop below would then index past its end.
    ASSERT_EQ(read.size(), static_cast<qsizetype>(std::size(kPublishedNames)));
    for (std::size_t i = 0; i < std::size(kPublishedNames); ++i)
    {
        const PublishedName& published = kPublishedNames[i];
        SCOPED_TRACE(published.name);
        if (!published.className)
        {
            EXPECT_EQ(read[i], QVariant(false)) << "the views show no debugging aids";
            continue;
        }
        // An undefined value converts to a null pointer here, which is how a name that is not
        // published shows up.
        QObject* object = read[i].value<QObject*>();
        if (!object)
        {
            // Not fatal, so one missing name does not hide the state of the names after it.
            ADD_FAILURE() << "not published";
            continue;
        }
        // metaObject() is virtual, so this compares the object's actual class; a pointer to some
        // base class in the table would not match.
        EXPECT_STREQ(object->metaObject()->className(), published.className);
        EXPECT_TRUE(keptByTheController[i]) << "the engine would delete it";
    }
    // The objects are the controller's own.
    const auto objectOf = [&read](std::string_view name) -> QObject*
    {
        // The string_view on the right makes this a comparison of characters; two const char
        // pointers would be compared by address.
        for (std::size_t i = 0; i < std::size(kPublishedNames); ++i)
            if (kPublishedNames[i].name == name)
                return read[i].value<QObject*>();
        return nullptr;
    };
    // Compares addresses: an equal class name alone would also fit a second instance that the
    // controller does not use.
    EXPECT_EQ(objectOf("_icom_data_manager"), controller->DataManager());
    EXPECT_EQ(objectOf("_dev_abo_slot_tree_model"), &controller->DataManager()->DevAboSlotTree());
    EXPECT_EQ(objectOf("_icom_conns_tree_model"), &controller->DataManager()->IcomConnectionsTree());
    EXPECT_EQ(objectOf("_automation_state_machine_model"), controller->StateMachines());
    EXPECT_EQ(seen.value("_icom_data_manager.filterRole"), QVariant(0));
    EXPECT_EQ(seen.value("_icom_data_manager.enabledTestTones"), QVariant(false));
    // Nobody has logged in during this test, so the tree and the lists below are expected to be
    // empty.
    EXPECT_EQ(seen.value("_dev_abo_slot_tree_model.rowCount()"), QVariant(0));
    // No row has the id "L", and -1 is the answer for an id that is not found.
    EXPECT_EQ(seen.value("_matrix_layouts_model.findRowById(\"L\")"), QVariant(-1));
    EXPECT_EQ(seen.value("_gpio_model.getAllDevices().length"), QVariant(0));
    EXPECT_EQ(seen.value("_matrix_group_sort_model.rowCount()"), QVariant(0));
    EXPECT_EQ(seen.value("_automation_state_machine_model.getColumnRole(1)").toInt(),
              static_cast<int>(Ui::AutomationStateMachineRole::Name));
    EXPECT_EQ(seen.value("_automation_state_machine_model.getSwitchToCreatedIdPtr()").toULongLong(), 0u);
}

// The controller's own data manager takes the configured level fade when a
// stored connection changes.
TEST_F(GuiRunTest, TheControllersDataManagerTakesTheConfiguredFade)
{
    // Takes the recording receiver away before the brain starts, so that the controller's own data
    // manager gets the data.
    recording.receivers.dataManager = nullptr;
    auto config = ConfigSelecting(L"C1");
    // Any value other than the initial 0 would do: the wait at the end cannot be met before the
    // fade has really been taken over.
    config->Payload().SignalLevelFadePerSecond = 7;
    StartBrain({{L"C1", Connection(L"C1", L"op1")}, {kAdminConfigKey, config}},
               MakeRestClientFactory(OrvanelCommon::ServerPollerOptions()));
    ASSERT_NE(controller->DataManager(), nullptr);
    // The configuration already holds 7 at this point, yet the start alone has not carried it
    // over. The stored connection change below has to do that.
    EXPECT_EQ(controller->DataManager()->SignalLevelFadePerSecond(), 0);
    // Stores the connection again with the login op2 in place of op1, on the brain's thread. Run
    // is not called in this test; pumping events is enough for the change to arrive.
    OnBrainThread([&] { Storage::StoreValue(Store(), L"C1", Connection(L"C1", L"op2"), nullptr); });
    EXPECT_TRUE(PumpUntil([&] { return controller->DataManager()->SignalLevelFadePerSecond() == 7; }))
        << controller->DataManager()->SignalLevelFadePerSecond();
}

// The login map is handed to the bridge even when it is empty, while the connection list gets no
// call at all.
TEST_F(GuiRunTest, WithoutSavedConnectionsTheListAndTheLoginMapStayEmpty)
{
    WriteProbe(kProbeWindow);
    StartBrain({{kAdminConfigKey, ConfigSelecting(L"C1")}});
    // No connection is passed to StartBrain, but the test does not rely on that: whatever
    // connections the store holds after the start are removed.
    OnBrainThread([&] {
        Storage::KeyValuePairs connections;
        (void)Store().GetKeyValuesByType(ServerConnectionTypeId, connections);
        // Storing null under a key removes the entry. The loop walks the local collection filled
        // above, not the store, so removing entries does not disturb it.
        for (const Storage::KeyValuePair& pair : connections)
            Store().SetValue(pair.first, nullptr, nullptr);
    });
    // What the removals posted has arrived before the run starts.
    OnBrainThread([] {});
    // Several rounds, because handling one event may post another one. What arrived is then
    // cleared from the log, so that only the calls of the run itself remain.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    recording.log->Clear();
    EXPECT_EQ(RunAndInspect(nullptr, [](QWindow&) {}), 0);
    EXPECT_EQ(recording.log->Texts(), (Texts{"bridge.SetConnectionLogins()", "bridge.setDataLoaded(false)"}));
}

// A login form's list: rows of the published connections, each reading the
// roles a view reads.
const char* const kConnectionListWindow =
    "import QtQuick\n"
    "Window {\n"
    "    objectName: \"probeWindow\"; width: 64; height: 48; visible: true\n"
    "    property alias rows: list.count\n"
    "    function titleAt(row) { return list.itemAt(row).title }\n"
    "    function idAt(row) { return list.itemAt(row).connectionId }\n"
    "    Repeater {\n"
    "        id: list\n"
    "        model: _server_conn_model\n"
    "        delegate: Item {\n"
    "            required property var model\n"
    "            required property string serverTitle\n"
    "            readonly property string title: serverTitle\n"
    "            readonly property string connectionId: model.id\n"
    "        }\n"
    "    }\n"
    "}\n";

TEST_F(GuiRunTest, TheViewsListTheSavedConnectionsSortedByTitle)
{
    // Takes the place of the process log before the brain starts, so that the QML warnings of the
    // whole run can be searched at the end.
    auto log = std::make_shared<envtest::RecordingDebugLog>();
    envtest::ScopedProcessDebugLog scoped(log);
    WriteProbe(kConnectionListWindow);
    // The controller's own connection list receives the saved connections.
    recording.receivers.serverConnections = nullptr;
    // The order of the ids is set against the order of the titles below: C1 becomes Zulu and C2
    // becomes Alpha. A list in storage order would therefore show C1 first, and the sorted one
    // shows C2 first.
    StartBrain({{L"C1", Connection(L"C1")}, {L"C2", Connection(L"C2")}, {kAdminConfigKey, ConfigSelecting(L"C1")}});
    OnBrainThread([&] {
        for (const auto& [id, title] : {std::pair{L"C1", L"Zulu"}, std::pair{L"C2", L"Alpha"}})
        {
            // The stored value is not edited in place: a clone gets the new title and is stored
            // under the same id.
            auto copy = Storage::CloneValue(*Storage::GetTypedValue<ServerConnectionValue>(Store(), id));
            copy->Payload().Title = title;
            Storage::StoreValue(Store(), id, copy, nullptr);
        }
    });

    QVariantMap seen;
    QString added;
    const int result = RunAndInspect(nullptr, [&](QWindow& window) {
        QQmlEngine* engine = qmlEngine(&window);
        ASSERT_NE(engine, nullptr);
        const auto evaluate = [&](const char* expression) {
            return qttest::Evaluate(*engine, &window, QString::fromLatin1(expression));
        };
        // With two rows, get(5) lies past the end and has to give an object without a title
        // instead of failing.
        for (const char* expression : {"rows", "titleAt(0)", "idAt(0)", "titleAt(1)", "idAt(1)",
                                       "_server_conn_model.findRowById('C1')", "_server_conn_model.get(0).serverTitle",
                                       "_server_conn_model.get(5).serverTitle === undefined"})
            seen.insert(QString::fromLatin1(expression), evaluate(expression));
        // An edit from the form takes its sorted place in the rows.
        added = evaluate("_server_conn_model.append({title: 'Mike', serverIpAddrA1: '127.0.0.9'})").toString();
        // The suffix keeps the second reading apart from the first: "rows" stays 2 and "rows
        // after" is 3.
        for (const char* expression : {"rows", "titleAt(1)", "idAt(1)"})
            seen.insert(QString::fromLatin1(expression) + " after", evaluate(expression));
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(seen.value("rows").toInt(), 2);
    EXPECT_EQ(seen.value("titleAt(0)").toString(), "Alpha");
    EXPECT_EQ(seen.value("idAt(0)").toString(), "C2");
    EXPECT_EQ(seen.value("titleAt(1)").toString(), "Zulu");
    EXPECT_EQ(seen.value("idAt(1)").toString(), "C1");
    // The row is counted in the sorted order: C1 is the first connection by id, but its title Zulu
    // puts it in row 1.
    EXPECT_EQ(seen.value("_server_conn_model.findRowById('C1')").toInt(), 1);
    EXPECT_EQ(seen.value("_server_conn_model.get(0).serverTitle").toString(), "Alpha");
    EXPECT_EQ(seen.value("_server_conn_model.get(5).serverTitle === undefined"), QVariant(true));
    EXPECT_EQ(seen.value("rows after").toInt(), 3);
    // Mike sorts between Alpha and Zulu, so the new connection takes row 1 and Zulu moves down to
    // row 2.
    EXPECT_EQ(seen.value("titleAt(1) after").toString(), "Mike");
    EXPECT_EQ(seen.value("idAt(1) after").toString(), added);
    const auto stored = StoredConnection(QtCommon::ToStdWString(added));
    ASSERT_NE(stored, nullptr) << "the new connection is stored";
    EXPECT_EQ(stored->Payload().ServerIpAddrA1, L"127.0.0.9");
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the record begins with the prefix of a QML warning.
    for (const auto& record : log->Records())
        EXPECT_EQ(record.text.rfind(L"GuiController: QML warning: ", 0), std::wstring::npos)
            << QtCommon::ToQString(record.text).toStdString();
}

// Both ways to fail are run: a window file whose braces are not closed, and a module that is not
// there at all.
TEST_F(GuiRunTest, AMainViewThatDoesNotLoadIsLoggedAndRunReturnsOne)
{
    struct Case
    {
        const char* name;
        // Null makes WriteProbe remove the module and write nothing in its place.
        const char* window;
    };
    for (const Case& c : {Case{"broken", "import QtQuick\nWindow {\n"}, Case{"missing", nullptr}})
    {
        SCOPED_TRACE(c.name);
        // A new log for each case, so that the counts below cover one run only.
        auto log = std::make_shared<envtest::RecordingDebugLog>();
        envtest::ScopedProcessDebugLog scoped(log);
        WriteProbe(c.window);
        StartBrain();
        recording.log->Clear();
        // Run is called directly, because RunAndInspect would report the missing window as a
        // failure of its own.
        EXPECT_EQ(controller->Run(nullptr, nullptr), 1);
        int failures = 0;
        int warnings = 0;
        for (const auto& record : log->Records())
        {
            // Each match adds 1, as true converts to 1. The failure must be logged exactly once,
            // while the number of warnings with the reason may vary.
            failures += record.text == L"GuiController: Failed to load QML engine" && record.level == 0;
            warnings += record.text.rfind(L"GuiController: QML warning: ", 0) == 0 && record.level == 0;
        }
        EXPECT_EQ(failures, 1);
        EXPECT_GE(warnings, 1) << "the reason is logged too";
        EXPECT_FALSE(recording.log->Contains("bridge.setDataLoaded(false)")) << "no event loop ran";
        EXPECT_EQ(ProbeWindow(), nullptr);
        EndBrain(); // the engine goes with the controller
    }
}

// In a child process: the process's application is handed to Run as the
// entry hands over its own. The child ends right after Run, before anything
// else could delete that application again.
void RunOwningTheApplication(RecordingBridge& bridge, GuiController& controller)
{
    // Takes over the application that the test process otherwise owns. This is acceptable only
    // because the child process leaves through _Exit below and no other owner gets to delete it.
    std::unique_ptr<QGuiApplication> application(qGuiApp);
    std::string order;
    QObject::connect(application.get(), &QObject::destroyed, [&] { order += " application"; });
    // Queued before Run, which blocks until the loop ends; the timer fires once that loop is
    // running.
    QTimer::singleShot(0, [&] {
        if (QWindow* window = ProbeWindow())
        {
            QObject::connect(window, &QObject::destroyed, [&] {
                // Runs while the engine deletes the window. Each handler appends its word with a
                // leading space, so the finished text gives the order of destruction.
                order += bridge.dataLoaded ? " dataLoaded=true" : " dataLoaded=false";
                // QCoreApplication::instance() is null once the application has been destroyed,
                // which would reveal that the engine went too late.
                order += QCoreApplication::instance() ? " engine" : " engine-after-application";
            });
            window->close();
        }
        QCoreApplication::quit();
    });
    bridge.dataLoaded = true;
    const int result = controller.Run(std::move(application), nullptr);
    // Written to stderr, because that is the stream a death test compares with its pattern. The
    // handle prints as empty when Run has really taken the pointer.
    std::fprintf(stderr, "result %d order:%s; handle %s\n", result, order.c_str(), application ? "kept" : "empty");
    std::fflush(stderr);
    // Ends the process without running destructors or exit handlers, hence the explicit flush
    // before it.
    std::_Exit(0);
}

TEST_F(GuiRunTest, AnApplicationHandedToRunIsDeletedAfterTheEngine)
{
    WriteProbe(kProbeWindow);
    StartBrain();
    // The brain's thread is already running, and a plain fork would copy only the calling thread.
    // In this style the child starts the test program anew and runs this test up to the statement
    // below, with a brain of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunOwningTheApplication(*recording.bridge, *controller), ::testing::ExitedWithCode(0),
                "result 0 order: dataLoaded=false engine application; handle empty");
}

TEST(KeyboardLanguageTest, TheLanguageIsThePartBeforeTheTerritory)
{
    struct Case
    {
        const char* locale;
        const char* language;
    };
    // A name without an underscore is returned whole, and an empty name stays empty.
    for (const Case& c : {Case{"de_CH", "de"}, Case{"en_US", "en"}, Case{"ru", "ru"}, Case{"C", "C"}, Case{"", ""}})
        EXPECT_EQ(Ui::LanguageOfLocaleName(QString::fromLatin1(c.locale)), QString::fromLatin1(c.language)) << c.locale;
}
} // namespace
} // namespace OrvAdmin::testdouble
