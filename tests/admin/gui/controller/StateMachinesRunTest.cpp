// The Automation tab's state machines page of the program's own main
// window, run by the GUI controller against the loopback test server with a
// generated configuration of eight machines (every fourth reports a runtime
// error, none a validation error). F4 and the "State machines" tab list
// every machine by its name; a clicked row fills the properties panel with
// that machine; the grabbed window paints the error background in the
// runtime-error cells of the machines with one and nowhere else in the
// error columns. Add, a typed name and Create send the composed machine to
// the server; the table gains its row, current, only once the server's
// notification brings it. A machine's on-events popup lists the server's
// events, composes a chosen one, and "Add" and Apply bring it to the server.

#include "MainWindowRunFixture.h"
#include "brain/ControllerId.h"
#include "qtsupport/UiEnums.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;
using SmColumn = OrvAdmin::Ui::AutomationStateMachineRole;

constexpr int RoleNumber(SmColumn role) { return static_cast<int>(role); }

// A machine as the configuration holds it.
struct GeneratedMachine
{
    std::string name;
    std::string comment;
    std::string runtimeError;
    bool enabled = false;
    int triggerCounter = 0;
    bool full = false;
};

class StateMachinesRunTest : public MainWindowRunFixture
{
protected:
    // Enough machines that two report a runtime error.
    static testserver::gen::GeneratorOptions Options()
    {
        testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
        options.stateMachines = 8;
        return options;
    }

    bool Start()
    {
        return StartAs(Chief(), kChiefPassword, [&](testserver::gen::Configuration& config) {
            if (const testserver::gen::Collection* caps = config.Find(testserver::gen::names::kAutomationCapabilities))
                for (const json& event : caps->records.value("Events", json::array()))
                    m_events.push_back(event.value("Id", ""));
            if (const testserver::gen::Collection* machines = config.Find(testserver::gen::names::kStateMachines))
                for (const json& machine : machines->records)
                    m_generated[machine.value("Id", "")] = {machine.value("UserName", ""), machine.value("Comment", ""),
                                                            machine.value("ErrorStr", ""), machine.value("Enabled", false),
                                                            machine.value("TriggerCounter", 0),
                                                            machine.value("Type", "") == "Full"};
        }, false, Options());
    }

    // Logs in, shows the Automation tab with F4 and its "State machines"
    // page with a click on the tab, and waits for the table to list the
    // configuration's machines.
    void OpenPage(QQuickWindow& window)
    {
        ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
        // Every row and the whole panel in view.
        window.resize(1600, 1000);
        QTest::keyClick(&window, Qt::Key_F4);
        QQuickItem* bar = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            bar = Named(window, "automationTabBar");
            return bar && bar->isVisible();
        })) << "F4 did not show the Automation tab";
        auto* tab = qobject_cast<QQuickItem*>(Qml(window, bar, QStringLiteral("itemAt(1)")).value<QObject*>());
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->property("text").toString(), QStringLiteral("State machines"));
        Click(window, tab);
        ASSERT_TRUE(PumpUntil([&] {
            m_page = Named(window, "stateMachinesSplitView");
            m_table = Named(window, "stateMachinesTable");
            return m_page && m_table && m_table->isVisible() && Rows(window) == static_cast<int>(m_generated.size());
        })) << "the page does not list the " << m_generated.size() << " machines";
    }

    QVariant InPage(QQuickWindow& window, const QString& expression) { return Qml(window, m_page, expression); }
    QVariant InTable(QQuickWindow& window, const QString& expression) { return Qml(window, m_table, expression); }

    int Rows(QQuickWindow& window) { return InTable(window, QStringLiteral("model.rowCount()")).toInt(); }
    QString At(QQuickWindow& window, int row, SmColumn role)
    {
        return InTable(window, QStringLiteral("model.data(model.index(%1, 0), %2)").arg(row).arg(RoleNumber(role)))
            .toString();
    }
    int ColumnOf(QQuickWindow& window, SmColumn role)
    {
        const int columns = InTable(window, QStringLiteral("model.columnCount()")).toInt();
        for (int column = 0; column < columns; ++column)
            if (InTable(window, QStringLiteral("model.getColumnRole(%1)").arg(column)).toInt() == RoleNumber(role))
                return column;
        return -1;
    }
    QQuickItem* Cell(QQuickWindow& window, int row, int column)
    {
        return qobject_cast<QQuickItem*>(
            InTable(window, QStringLiteral("tableView.itemAtCell(Qt.point(%1, %2))").arg(column).arg(row)).value<QObject*>());
    }
    // The text a cell shows; "<no cell>" for a cell not made.
    QString CellText(QQuickWindow& window, int row, int column)
    {
        QQuickItem* cell = Cell(window, row, column);
        auto* text = cell ? cell->property("textItem").value<QObject*>() : nullptr;
        return text ? text->property("text").toString() : QStringLiteral("<no cell>");
    }
    int RowOfName(QQuickWindow& window, const QString& name)
    {
        for (int row = 0; row < Rows(window); ++row)
            if (At(window, row, SmColumn::Name) == name)
                return row;
        return -1;
    }
    int CurrentRow(QQuickWindow& window)
    {
        return InPage(window, QStringLiteral("sm_table.currentStateMachineIndex && sm_table.currentStateMachineIndex.valid"
                                             " ? sm_table.currentStateMachineIndex.row : -1"))
            .toInt();
    }
    std::vector<int> SelectedRows(QQuickWindow& window)
    {
        std::vector<int> rows;
        for (int row = 0; row < Rows(window); ++row)
            if (InTable(window, QStringLiteral("tableView.selectionModel.isSelected(model.index(%1, 0))").arg(row)).toBool())
                rows.push_back(row);
        return rows;
    }
    QString Field(QQuickWindow& window, const char* name, const char* property = "text")
    {
        QQuickItem* item = Named(window, name);
        return item ? item->property(property).toString() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    }

    // How many pixels of `item`'s rectangle in `shot` are `colour`, its
    // border pixel left out.
    static int Painted(const QImage& shot, QQuickWindow& window, QQuickItem* item, const QColor& colour)
    {
        const qreal scale = shot.width() / static_cast<qreal>(window.width());
        const QRectF rect = SceneRect(item);
        const QRect pixels = QRectF(rect.topLeft() * scale, rect.size() * scale).toRect().adjusted(1, 1, -1, -1) & shot.rect();
        int count = 0;
        for (int y = pixels.top(); y <= pixels.bottom(); ++y)
            for (int x = pixels.left(); x <= pixels.right(); ++x)
                count += QColor(shot.pixel(x, y)).rgb() == colour.rgb();
        return count;
    }

    // The server's automation events, by their ids, in its order.
    std::vector<std::string> m_events;
    std::map<std::string, GeneratedMachine> m_generated;
    QQuickItem* m_page = nullptr;
    QQuickItem* m_table = nullptr;
};

TEST_F(StateMachinesRunTest, ThePageListsTheMachinesAClickedOneFillsThePanelAndRuntimeErrorsArePaintedAsErrors)
{
    ASSERT_TRUE(Start());
    ASSERT_EQ(m_generated.size(), 8u);
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(OpenPage(window));
        const int nameColumn = ColumnOf(window, SmColumn::Name);
        const int runtimeColumn = ColumnOf(window, SmColumn::ErrorRuntime);
        const int validationColumn = ColumnOf(window, SmColumn::ErrorValidation);
        ASSERT_TRUE(nameColumn >= 0 && runtimeColumn >= 0 && validationColumn >= 0);

        // Each machine in its row, its name shown in the Name column.
        std::map<std::string, int> rowOf;
        (void)window.grabWindow();
        for (int row = 0; row < Rows(window); ++row)
        {
            const std::string id = At(window, row, SmColumn::Id).toStdString();
            ASSERT_EQ(m_generated.count(id), 1u) << "row " << row << " holds an unknown machine " << id;
            EXPECT_TRUE(rowOf.emplace(id, row).second) << id << " listed twice";
            EXPECT_EQ(CellText(window, row, nameColumn).toStdString(), m_generated[id].name) << id;
        }
        EXPECT_EQ(rowOf.size(), m_generated.size());

        // The error background in a runtime-error cell that holds a text, in
        // no other error cell; the text itself is shown.
        const QColor error = InPage(window, QStringLiteral("Style.errorTextBkgColor")).value<QColor>();
        ASSERT_TRUE(error.isValid());
        (void)window.grabWindow();
        const QImage shot = window.grabWindow();
        int withError = 0;
        for (const auto& [id, machine] : m_generated)
        {
            SCOPED_TRACE(id);
            const int row = rowOf[id];
            QQuickItem* runtime = Cell(window, row, runtimeColumn);
            QQuickItem* validation = Cell(window, row, validationColumn);
            ASSERT_TRUE(runtime && validation);
            ASSERT_LE(SceneRect(runtime).bottom(), window.height()) << "the row lies below the window";
            EXPECT_EQ(CellText(window, row, runtimeColumn).toStdString(), machine.runtimeError);
            EXPECT_EQ(CellText(window, row, validationColumn), QString());
            const int runtimeArea = static_cast<int>(runtime->width() * runtime->height());
            if (machine.runtimeError.empty())
                EXPECT_EQ(Painted(shot, window, runtime, error), 0) << "an empty runtime-error cell painted as an error";
            else
            {
                ++withError;
                EXPECT_GT(Painted(shot, window, runtime, error), runtimeArea / 4)
                    << "the runtime-error cell is not painted in the error colour";
            }
            EXPECT_EQ(Painted(shot, window, validation, error), 0) << "an empty validation-error cell painted as an error";
        }
        EXPECT_EQ(withError, 2) << "the configuration should give every fourth machine a runtime error";

        // A click on a machine's name: its row alone selected, its values in
        // the panel. Two machines, so the panel follows the selection.
        for (const auto& [id, machine] : std::map<std::string, GeneratedMachine>{*m_generated.begin(), *m_generated.rbegin()})
        {
            SCOPED_TRACE(id);
            const int row = rowOf[id];
            Click(window, Cell(window, row, nameColumn));
            ASSERT_TRUE(PumpUntil([&] { return Field(window, "stateMachineName").toStdString() == machine.name; }))
                << "the panel's Name shows \"" << Field(window, "stateMachineName").toStdString() << "\"";
            EXPECT_EQ(SelectedRows(window), std::vector<int>{row});
            EXPECT_EQ(CurrentRow(window), row);
            EXPECT_EQ(Field(window, "stateMachineComment").toStdString(), machine.comment);
            EXPECT_EQ(Named(window, "stateMachineEnabled")->property("checked").toBool(), machine.enabled);
            EXPECT_EQ(Field(window, "triggerCounter").toStdString(), std::to_string(machine.triggerCounter));
            EXPECT_EQ(InPage(window, QStringLiteral("root.currentStateMachineObject.id")).toString().toStdString(), id);
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}

TEST_F(StateMachinesRunTest, CreateSendsTheTypedMachineAndItsRowBecomesCurrentOnceTheServerNotifiesIt)
{
    ASSERT_TRUE(Start());
    const QString typed = QStringLiteral("Nightly relay");
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(OpenPage(window));
        const int before = Rows(window);
        const int nameColumn = ColumnOf(window, SmColumn::Name);
        ASSERT_GE(nameColumn, 0);
        // A machine selected first: Add leaves its row.
        Click(window, Cell(window, 2, nameColumn));
        ASSERT_TRUE(PumpUntil([&] { return CurrentRow(window) == 2; }));

        Click(window, Named(window, "smAddButton"));
        ASSERT_TRUE(PumpUntil([&] { return InPage(window, QStringLiteral("root.inSMCreationMode")).toBool(); }))
            << "Add began no creation";
        EXPECT_EQ(SelectedRows(window), std::vector<int>{});
        EXPECT_EQ(Field(window, "stateMachineName"), QString());
        EXPECT_EQ(Field(window, "smApplyButton"), QStringLiteral("Create"));
        Click(window, Named(window, "stateMachineName"));
        Type(window, typed);
        ASSERT_TRUE(PumpUntil([&] { return Field(window, "stateMachineName") == typed; }))
            << "the Name field holds \"" << Field(window, "stateMachineName").toStdString() << "\"";

        // The server holds back its notifications, so that what Create
        // alone shows can be seen.
        const json hold = m_server.Control({{"cmd", "set_fault"}, {"kind", "hold"}, {"path", "/api/notify"}, {"method", "GET"}});
        ASSERT_TRUE(hold.value("ok", false)) << hold.dump();
        m_server.Control({{"cmd", "clear_log"}});
        Click(window, Named(window, "smApplyButton"));

        std::vector<json> posts;
        ASSERT_TRUE(PumpUntil([&] {
            posts = RestWrites({"POST"}, "/api/automation/state_machine");
            return !posts.empty();
        })) << "the server took no creation: " << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts.front().value("UserName", ""), typed.toStdString()) << posts.front().dump();
        EXPECT_TRUE(RestWrites({"PUT", "DELETE"}, "/api/automation/state_machine").empty())
            << "Create sent more than the creation";
        // Creation over, the table as it was and without a current row until
        // the server tells of the new machine.
        ASSERT_TRUE(PumpUntil([&] { return !RestWrites({"GET"}, "/api/notify").empty(); }))
            << "the program never asked for the server's notifications";
        EXPECT_FALSE(InPage(window, QStringLiteral("root.inSMCreationMode")).toBool());
        EXPECT_EQ(Rows(window), before);
        EXPECT_EQ(RowOfName(window, typed), -1);
        EXPECT_EQ(CurrentRow(window), -1);

        // The server's notification: the new row, current and alone selected,
        // its machine in the panel.
        m_server.Control({{"cmd", "clear_faults"}});
        m_server.Control({{"cmd", "release_held"}});
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return Rows(window) == before + 1;
        })) << "the server's notification brought no row";
        const int row = RowOfName(window, typed);
        ASSERT_GE(row, 0) << "the new row does not hold the typed name";
        // The selected object follows the selection a turn later.
        ASSERT_TRUE(PumpUntil([&] { return CurrentRow(window) == row && Field(window, "stateMachineName") == typed; }))
            << "the new row did not become current with its machine in the panel; the current row is "
            << CurrentRow(window) << ", the Name field holds \"" << Field(window, "stateMachineName").toStdString() << "\"";
        EXPECT_EQ(SelectedRows(window), std::vector<int>{row});
        EXPECT_EQ(Field(window, "smApplyButton"), QStringLiteral("Apply"));
        EXPECT_EQ(InPage(window, QStringLiteral("root.currentStateMachineObject.id")).toString().toStdString(),
                  At(window, row, SmColumn::Id).toStdString());
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}

TEST_F(StateMachinesRunTest, TheOnEventsPopupListsTheServersEventsComposesOneAndAddAndApplyBringItToTheServer)
{
    ASSERT_TRUE(Start());
    ASSERT_GT(m_events.size(), 1u);
    const int result = RunScenario([&](QQuickWindow& window) {
        ASSERT_NO_FATAL_FAILURE(OpenPage(window));
        // A machine with events.
        std::string id;
        for (const auto& [machineId, machine] : m_generated)
            if (machine.full)
            {
                id = machineId;
                break;
            }
        ASSERT_FALSE(id.empty()) << "no generated machine has events";
        int row = -1;
        for (int at = 0; at < Rows(window) && row < 0; ++at)
            if (At(window, at, SmColumn::Id).toStdString() == id)
                row = at;
        ASSERT_GE(row, 0);
        Click(window, Cell(window, row, ColumnOf(window, SmColumn::Name)));
        ASSERT_TRUE(PumpUntil([&] { return Field(window, "stateMachineName").toStdString() == m_generated[id].name; }));
        QQuickItem* events = Named(window, "eventsOnIdList");
        ASSERT_TRUE(events && events->isVisible());
        const QStringList before = InPage(window, QStringLiteral("root.currentStateMachineObject.eventsOnId")).toStringList();

        // The popup, opened by the list's button, lists the server's events.
        Click(window, Inside(events, QStringLiteral("addEntryButton")));
        QObject* popup = events->findChild<QObject*>(QStringLiteral("stateMachineEditPopup"));
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return popup->property("opened").toBool(); })) << "the popup did not open";
        auto* content = qobject_cast<QQuickItem*>(popup->property("contentItem").value<QObject*>());
        QQuickItem* list = Inside(content, QStringLiteral("capabilityList"));
        QQuickItem* resultField = Inside(content, QStringLiteral("resultField"));
        ASSERT_TRUE(list && resultField);
        const QImage shot = window.grabWindow();
        ASSERT_EQ(list->property("count").toInt(), static_cast<int>(m_events.size()));
        QQuickItem* serverActive = nullptr;
        for (int at = 0; at < static_cast<int>(m_events.size()); ++at)
        {
            auto* item = qobject_cast<QQuickItem*>(Qml(window, list, QStringLiteral("itemAtIndex(%1)").arg(at)).value<QObject*>());
            ASSERT_NE(item, nullptr) << "row " << at << " is not made";
            QQuickItem* name = Inside(item, QStringLiteral("capabilityName"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->property("text").toString().toStdString(), m_events[at]);
            if (m_events[at] == "ServerActive")
                serverActive = item;
        }
        ASSERT_NE(serverActive, nullptr) << "the server offers no ServerActive event";
        // The rows are drawn: the list's place in the grab holds more than
        // its background.
        const qreal scale = shot.width() / static_cast<qreal>(window.width());
        const QRectF rect = SceneRect(list);
        const QRect pixels = QRectF(rect.topLeft() * scale, rect.size() * scale).toRect() & shot.rect();
        ASSERT_FALSE(pixels.isEmpty()) << "the list lies outside the window";
        std::set<QRgb> colours;
        for (int y = pixels.top(); y <= pixels.bottom(); y += 2)
            for (int x = pixels.left(); x <= pixels.right(); x += 2)
                colours.insert(shot.pixel(x, y));
        EXPECT_GT(colours.size(), 4u) << "the capability list shows nothing";
        EXPECT_EQ(resultField->property("text").toString(), QString());

        // A choice composes its entry.
        Click(window, serverActive);
        ASSERT_TRUE(PumpUntil([&] { return resultField->property("text").toString() == QStringLiteral("ServerActive:A:Off"); }))
            << "the result reads \"" << resultField->property("text").toString().toStdString() << "\"";
        (void)window.grabWindow();

        // "Add" and Apply: the server takes the machine with the event last.
        Click(window, Inside(content, QStringLiteral("editPopupAdd")));
        ASSERT_TRUE(PumpUntil([&] { return !popup->property("opened").toBool(); }));
        m_server.Control({{"cmd", "clear_log"}});
        Click(window, Named(window, "smApplyButton"));
        std::vector<json> puts;
        ASSERT_TRUE(PumpUntil([&] {
            puts = RestWrites({"PUT"}, "/api/automation/state_machine");
            return !puts.empty();
        })) << "the server took no change: " << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);
        json expected = json::array();
        for (const QString& entry : before)
            expected.push_back(entry.toStdString());
        expected.push_back("ServerActive:A:Off");
        EXPECT_EQ(puts.front().value("Id", ""), id);
        EXPECT_EQ(puts.front().value("EventsOnId", json::array()), expected) << puts.front().dump();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
