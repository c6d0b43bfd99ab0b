// The names one panel is shown by in the program's own main window, run by
// the GUI controller against the loopback test server: a VX-610 with its one
// abonent, whose id, title, abonent id and abonent title all differ. The
// abonents tree of the Connections tab and the Devices table title the
// panel's row as the two general options "Show device name" and "Show
// abonent name" say (the device's and the abonent's titles joined by " : ",
// the device's alone, or the abonent's alone), whether the options were set
// before the login or applied afterwards; the panel's properties and the
// GPIO table of the Automation tab name the device by its own title, whatever
// the options.

#include "MainWindowRunFixture.h"

#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <string>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

constexpr char kTitlesDeviceTitle[] = "Desk";
constexpr char kTitlesAbonentTitle[] = "Mic";

struct TitlesCase
{
    const char* name;
    bool showDeviceName;
    bool showAbonentName;
    // What the abonents tree and the Devices table show, and what the
    // properties and the GPIO table show.
    const char* rowTitle;
    const char* deviceTitle;
};

class DeviceTitlesRunTest : public MainWindowRunFixture
{
protected:
    // The text shown in the title cell of the panel's row of the left
    // abonents tree; empty while the row or its cell is not made.
    static std::string TreeTitle(QQuickWindow& window, const QString& id)
    {
        QObject* tab = ConnectionsTab(window);
        if (tab == nullptr)
            return {};
        return Qml(window, tab,
                   QStringLiteral("(function() { const view = left_area.abonentsView; const tree = view.treeView;"
                                  " const model = view.model;"
                                  " for (let r = 0; r < tree.rows; ++r) {"
                                  " const o = _icom_data_manager.getObject("
                                  "model.data(tree.modelIndex(0, r), Enums.Role.EntryPtr));"
                                  " if (!o || o.type !== Enums.EntryType.Device || o.deviceId !== '%1') continue;"
                                  " for (let c = 0; c < tree.columns; ++c)"
                                  " if (model.getColumnRole(c) === Enums.Role.TreeTitleOrId) {"
                                  " tree.positionViewAtCell(Qt.point(c, r), TableView.Contain); tree.forceLayout();"
                                  " const cell = tree.itemAtCell(c, r); return cell ? String(cell.displayText) : '' } }"
                                  " return '' })()")
                       .arg(id))
            .toString()
            .toStdString();
    }
    // The title cell of the panel's row in the Devices table, once the row
    // is in view; null until then.
    static QQuickItem* TableTitleCell(QQuickWindow& window, const QString& id)
    {
        QObject* tab = Named(window, "devicesSplitView");
        if (tab == nullptr || !qobject_cast<QQuickItem*>(tab)->isVisible())
            return nullptr;
        return qvariant_cast<QQuickItem*>(
            Qml(window, tab,
                QStringLiteral("(function() { const pane = ctx.devicesPane; if (!pane) return null;"
                               " const view = pane.deviceTable.tableView; const model = pane.deviceModel;"
                               " const row = model.getDevicePersistentModelIndex('%1').row; if (row < 0) return null;"
                               " view.positionViewAtRow(row, TableView.Contain); view.forceLayout();"
                               " for (let c = 0; c < view.columns; ++c)"
                               " if (model.getColumnRole(c) === Enums.Role.TreeTitleOrId)"
                               " return view.itemAtCell(c, row); return null })()")
                    .arg(id)));
    }
    // The text of the Title field of the Devices tab's properties while
    // they show the panel; empty otherwise.
    static std::string PropertiesTitle(QQuickWindow& window, const QString& id)
    {
        QQuickItem* area = Named(window, "devicesDeviceAndAbonentArea");
        if (area == nullptr || !area->isVisible() ||
            !Qml(window, area, QStringLiteral("!!device && device.deviceId === '%1'").arg(id)).toBool())
            return {};
        // Only the device's group open.
        Qml(window, area, QStringLiteral("expandDeviceProperties()"));
        QQuickItem* title = Inside(Inside(area, QStringLiteral("deviceGroup")), QStringLiteral("title"));
        if (title == nullptr || !title->isVisible())
            return {};
        return title->property("text").toString().toStdString();
    }
    // The text shown in the Name cell of the panel's row of the GPIO table;
    // empty while the row or its cell is not made.
    static std::string GpioName(QQuickWindow& window, const QString& id)
    {
        QQuickItem* tab = Named(window, "automationTabArea");
        QQuickItem* table = tab != nullptr && tab->isVisible() ? Inside(tab, QStringLiteral("gpioTable")) : nullptr;
        if (table == nullptr || !table->isVisible())
            return {};
        return Qml(window, table,
                   QStringLiteral("(function() { const view = table.tableView; const model = table.model;"
                                  " for (let r = 0; r < model.rowCount(); ++r) {"
                                  " let idColumn = -1; let nameColumn = -1;"
                                  " for (let c = 0; c < model.columnCount(); ++c) {"
                                  " if (model.getColumnRole(c) === Enums.GpioRole.Id) idColumn = c;"
                                  " if (model.getColumnRole(c) === Enums.GpioRole.Name) nameColumn = c }"
                                  " if (model.data(model.index(r, idColumn)) !== '%1') continue;"
                                  " view.positionViewAtCell(Qt.point(nameColumn, r), TableView.Contain);"
                                  " view.forceLayout(); const cell = view.itemAtCell(nameColumn, r);"
                                  " return cell ? String(cell.textItem.text) : '' }"
                                  " return '' })()")
                       .arg(id))
            .toString()
            .toStdString();
    }
};

TEST_F(DeviceTitlesRunTest, TheTreeAndTheDevicesTableTitleAPanelByTheOptionsItsPropertiesAndGpioRowByItsOwnTitle)
{
    // One abonent for each device: the VX-610 keeps exactly one.
    testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
    options.devices = 12;
    options.abonents = 12;
    options.slotCount = 12;
    options.connections = 3;
    std::string id;
    std::string abonentId;
    ASSERT_TRUE(StartAs(
        Chief(), kChiefPassword,
        [&](testserver::gen::Configuration& config) {
            // Every device with GPIOs has a row of the GPIO table.
            if (testserver::gen::Collection* filters = config.Find(testserver::gen::names::kUserFilters))
                filters->records["AutomationDevicesFilter"] = json::array();
            for (json& device : config.Find(testserver::gen::names::kDevices)->records)
                if (id.empty() && device.value("Type", "") == "VX610")
                {
                    id = device.value("Id", "");
                    device["Title"] = kTitlesDeviceTitle;
                    device["GPO"] = json::array({{{"Index", 0}, {"Name", "Door"}}});
                }
            int abonents = 0;
            for (json& abonent : config.Find(testserver::gen::names::kAbonents)->records)
                if (abonent.value("DeviceId", "") == id)
                {
                    abonent["Title"] = kTitlesAbonentTitle;
                    abonentId = abonent.value("Id", "");
                    ++abonents;
                }
            ASSERT_EQ(abonents, 1) << "the VX-610 " << id << " has " << abonents << " abonents";
        },
        false, options));
    ASSERT_FALSE(id.empty()) << "the generated configuration holds no VX-610";
    // Four different texts: a view that shows an id or the other entry's
    // title is told apart.
    ASSERT_NE(id, abonentId);
    for (const std::string& name : {id, abonentId})
        ASSERT_TRUE(name != kTitlesDeviceTitle && name != kTitlesAbonentTitle);

    const TitlesCase cases[] = {
        {"the abonent name alone, set before the login", false, true, "Mic", "Desk"},
        {"both names", true, true, "Desk : Mic", "Desk"},
        {"the device name alone", true, false, "Desk", "Desk"},
        {"the abonent name alone", false, true, "Mic", "Desk"},
    };
    const QString panel = QString::fromStdString(id);
    const int result = RunScenario([&](QQuickWindow& window) {
        window.resize(1400, 900);
        bool loggedIn = false;
        for (const TitlesCase& c : cases)
        {
            SCOPED_TRACE(c.name);
            // As the General settings page applies the two options: stored,
            // then the titles formatted again. Before the login the
            // abonents take the options as they are made.
            Qml(window, window.contentItem(),
                QStringLiteral("_qml_bridge.treeViewShowDeviceName = %1; _qml_bridge.treeViewShowAbonentName = %2")
                    .arg(c.showDeviceName)
                    .arg(c.showAbonentName));
            if (!loggedIn)
            {
                ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
                loggedIn = true;
            }
            else
                Qml(window, window.contentItem(), QStringLiteral("_icom_data_manager.updateAbonentsTitleFormatting()"));

            std::string shown;
            QTest::keyClick(&window, Qt::Key_F1);
            EXPECT_TRUE(PumpUntil([&] { return (shown = TreeTitle(window, panel)) == c.rowTitle; }))
                << "the abonents tree shows \"" << shown << "\"";

            QTest::keyClick(&window, Qt::Key_F2);
            QQuickItem* cell = nullptr;
            EXPECT_TRUE(PumpUntil([&] {
                cell = TableTitleCell(window, panel);
                shown = cell != nullptr ? cell->property("text").toString().toStdString() : std::string();
                return shown == c.rowTitle;
            })) << "the Devices table shows \"" << shown << "\"";

            // The row clicked: its properties.
            if (cell != nullptr)
                Click(window, cell);
            EXPECT_TRUE(PumpUntil([&] { return (shown = PropertiesTitle(window, panel)) == c.deviceTitle; }))
                << "the properties show \"" << shown << "\"";

            QTest::keyClick(&window, Qt::Key_F4);
            EXPECT_TRUE(PumpUntil([&] { return (shown = GpioName(window, panel)) == c.deviceTitle; }))
                << "the GPIO table shows \"" << shown << "\"";
        }
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
