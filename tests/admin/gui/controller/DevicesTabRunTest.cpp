// The Devices tab of the program's own main window, run by the GUI
// controller against the loopback test server with a generated
// configuration. F2 shows the tab with the generated devices. A device made
// in the creation dialog reaches the server; once its notification has come
// back its row is there, selected, with its link lamps painted as the
// disconnected links of a disabled device (what a record naming neither
// reads as). A device the server's own changes take offline turns its
// row's link lamps to the disconnected colour, and back once it returns.
// Three VX-612 panels selected by Ctrl-clicks show the
// several-device panel, whose menu display time typed and applied reaches
// the server as one change per panel and is shown unmodified once the
// notifications are back. One panel clicked shows its properties with its
// level control, lit by the server's VU peer; a new title applied reaches
// the server and comes back unmodified. The device with the most abonents
// clicked shows their table; two rows picked show the several-abonent
// panel, whose "Mute In:" applied reaches the server as one change of the
// device carrying both abonents, and comes back unmodified. On a VX-604's
// I/O Layout page two plug clicks and Add make a row that Apply sends to
// the server; it is drawn as a row without an abonent until the server's
// notification of the new abonent, which the table then shows. In the
// devices diagnostic mode a VX-640's Diagnostic page lists its ten tests; a
// microphone test started with a partner typed in takes the device into
// diagnostics and asks for the connection, and the verdict "Passed" paints
// its row green; a disconnected device's page says so in red. The Sinus
// detector page lists the served detectors; a state change the server
// announces paints its State cell green, and the text-logged abonent's run
// has its log file under the program's folder. A right click on a row other
// than the current one opens that row's menu, whose first entry acts on its
// device, and makes it the current row; on a selected row, wherever it
// lands, it opens the selection's menu. A reload of the server's data keeps
// the selected VX-604 selected and asks about its unsaved layout, which OK
// then sends for it. A channel count announced with new boards shows the
// new boards on the I/O Layout page.

#include "MainWindowRunFixture.h"
#include "brain/ControllerId.h"
#include "core/Environment.h"

#include "qtsupport/UiEnums.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtCore/QUrl>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;

class DevicesTabRunTest : public MainWindowRunFixture
{
protected:
    // Logs in to the server loaded with `devices` generated devices, whose
    // ids are kept, and runs `scenario` with the Devices tab shown by F2.
    // `edit` changes the generated configuration before the server takes it.
    void RunInDevicesTab(int devices, const std::function<void(QQuickWindow&, QObject* tab)>& scenario,
                         const std::function<void(testserver::gen::Configuration&)>& edit = {})
    {
        testserver::gen::GeneratorOptions options = guitest::SmallConfigurationOptions();
        options.devices = devices;
        options.abonents = devices * 4;
        options.slotCount = devices * 5;
        ASSERT_TRUE(StartAs(
            Chief(), kChiefPassword,
            [&](testserver::gen::Configuration& config) {
                // The login types once the server's password policy is
                // known, so the policy applies whatever the larger
                // configuration drew.
                if (testserver::gen::Collection* shared = config.Find(testserver::gen::names::kSharedConfig))
                    for (const char* key : {"UsePasswordPolicy", "HideLiterals", "ShowLastLiteral"})
                        shared->records["PasswordPolicy"][key] = true;
                if (const testserver::gen::Collection* list = config.Find(testserver::gen::names::kDevices))
                    for (const json& device : list->records)
                        m_generated.push_back({device.value("Id", ""), device.value("Type", "")});
                if (edit)
                    edit(config);
            },
            false, options));
        ASSERT_FALSE(m_generated.empty()) << "the generated configuration holds no devices";
        const int result = RunScenario([&](QQuickWindow& window) {
            ASSERT_NO_FATAL_FAILURE(LogInAndLoad(window));
            QTest::keyClick(&window, Qt::Key_F2);
            QObject* tab = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                tab = Named(window, "devicesSplitView");
                return tab && qobject_cast<QQuickItem*>(tab)->isVisible() &&
                       InPane(window, tab, QStringLiteral("return view.rows > 0")).toBool();
            })) << "F2 did not show the Devices tab with rows";
            scenario(window, tab);
        });
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(m_warnings.Warnings().isEmpty()) << m_warnings.Warnings().join('\n').toStdString();
    }

    // `body` run in the tab's scope with `pane` the Devices pane, `view`
    // its table view, `model` its proxy, `objAt(r)` the object of row r and
    // `rowOf(id)` the row of a device id (-1 when not shown).
    static QVariant InPane(QQuickWindow& window, QObject* tab, const QString& body)
    {
        return Qml(window, tab,
                   QStringLiteral("(function() { const pane = ctx.devicesPane; if (!pane) return undefined;"
                                  " const view = pane.deviceTable.tableView; const model = pane.deviceModel;"
                                  " const objAt = r => _icom_data_manager.getObject(model.data(model.index(r, 0), Enums.Role.EntryPtr));"
                                  " const rowOf = id => { for (let r = 0; r < model.rowCount(); ++r) { const o = objAt(r);"
                                  " if (o && o.deviceId === id) return r } return -1 };"
                                  " %1 })()")
                       .arg(body));
    }
    static std::string Text(const QVariant& value) { return value.toString().toStdString(); }

    // The scene rectangles of the cells of the device's row whose visual
    // type is `visualType`, once the row is scrolled to the middle of the
    // view (the view moves on its next layout, and a row along its bottom
    // lies under the scroll bar); empty until then.
    static std::vector<QRectF> CellsOf(QQuickWindow& window, QObject* tab, const std::string& id, const char* visualType)
    {
        const QVariantList cells =
            InPane(window, tab,
                   QStringLiteral("const row = rowOf('%1'); if (row < 0) return [];"
                                  " view.positionViewAtRow(row, TableView.AlignVCenter); view.forceLayout(); const found = [];"
                                  " for (let c = 0; c < view.columns; ++c) {"
                                  " if (model.data(model.index(row, c), Enums.Role.VisualType) !== Enums.VisualType.%2) continue;"
                                  " const cell = view.itemAtCell(c, row); if (!cell) return [];"
                                  " const top = cell.mapToItem(view, 0, 0).y;"
                                  " if (top < 0 || top + cell.height > view.height - 20) return [];"
                                  " found.push(cell) }"
                                  " return found")
                       .arg(QString::fromStdString(id), QLatin1String(visualType)))
                .toList();
        std::vector<QRectF> rects;
        for (const QVariant& cell : cells)
            if (auto* item = qvariant_cast<QQuickItem*>(cell))
                rects.push_back(item->mapRectToScene(QRectF(0, 0, item->width(), item->height())));
        return rects;
    }
    // A click on the device's title cell, with `modifiers`.
    static void ClickRow(QQuickWindow& window, QObject* tab, const std::string& id, Qt::KeyboardModifiers modifiers)
    {
        std::vector<QRectF> cells;
        ASSERT_TRUE(PumpUntil([&] { return !(cells = CellsOf(window, tab, id, "Text")).empty(); }))
            << "the row of " << id << " shows no text cell";
        QTest::mouseClick(&window, Qt::LeftButton, modifiers, cells.front().center().toPoint());
        QCoreApplication::processEvents();
    }
    // The device's row clicked and the side's I/O Layout tab shown.
    static void ShowIoLayoutOf(QQuickWindow& window, QObject* tab, const std::string& id)
    {
        ASSERT_NO_FATAL_FAILURE(ClickRow(window, tab, id, Qt::NoModifier));
        QQuickItem* layoutTab = WaitForShown(window, "devicesIoLayoutTab");
        ASSERT_NE(layoutTab, nullptr) << "no I/O Layout tab for " << id;
        Click(window, layoutTab);
    }
    // The I/O Layout page once it shows the device's `rows` rows.
    static void IoLayoutPageWithRows(QQuickWindow& window, const std::string& id, int rows, QQuickItem*& page)
    {
        ASSERT_TRUE(PumpUntil([&] {
            page = Named(window, "devicesIoLayoutArea");
            return page && page->isVisible() &&
                   Text(Qml(window, page, QStringLiteral("device ? device.deviceId : ''"))) == id &&
                   Qml(window, page, QStringLiteral("getAudioIoLayout().length")).toInt() == rows;
        })) << "the I/O Layout page does not show the " << rows << " rows of " << id;
    }
    std::size_t MetricsRequests(const std::string& id)
    {
        return guitest::MetricsRequestsFor(m_server, QString::fromStdString(id));
    }
    static QQuickItem* NamedIn(QObject* root, const char* name)
    {
        return qobject_cast<QQuickItem*>(
            MainWindowRunFind(root, [name](QObject* o) { return o->objectName() == QLatin1String(name); }));
    }

    // The server's REST requests that wrote a device since its log was
    // cleared, by method: the ids their bodies name.
    std::vector<std::string> DeviceWrites(const std::string& method)
    {
        std::vector<std::string> ids;
        for (const json& body : RestWrites({method}, "evice"))
            if (body.is_object() && body.contains("Id") && body["Id"].is_string())
                ids.push_back(body["Id"].get<std::string>());
        return ids;
    }

    struct Generated
    {
        std::string id;
        std::string type;
    };
    std::vector<Generated> m_generated;
};

TEST_F(DevicesTabRunTest, ADeviceMadeInTheCreationDialogComesBackSelectedWithItsLinksPaintedDisconnected)
{
    const std::string id = "NEW-7";
    const QString title = QStringLiteral("Newcomer");
    RunInDevicesTab(6, [&](QQuickWindow& window, QObject* tab) {
        // Every generated device is in the Devices table but the service
        // devices, which have a table of their own.
        std::set<std::string> expected;
        for (const Generated& device : m_generated)
            if (!InPane(window, tab, QStringLiteral("return _icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById('%1'))"
                                                    ".isServiceDevice === true")
                                         .arg(QString::fromStdString(device.id)))
                     .toBool())
                expected.insert(device.id);
        const QStringList shown =
            InPane(window, tab, QStringLiteral("const ids = []; for (let r = 0; r < model.rowCount(); ++r) ids.push(objAt(r).deviceId);"
                                               " return ids"))
                .toStringList();
        std::set<std::string> shownIds;
        for (const QString& shownId : shown)
            shownIds.insert(shownId.toStdString());
        EXPECT_EQ(shownIds, expected);
        EXPECT_EQ(static_cast<std::size_t>(shown.size()), expected.size());

        // "Add", an id, a title, Enter.
        QQuickItem* pane = qvariant_cast<QQuickItem*>(Qml(window, tab, QStringLiteral("ctx.devicesPane")));
        ASSERT_NE(pane, nullptr);
        QQuickItem* add = NamedIn(pane, "addDeviceButton");
        ASSERT_NE(add, nullptr);
        m_server.Control({{"cmd", "clear_log"}});
        Click(window, add);
        QObject* dialog = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            dialog = MainWindowRunFind(&window, [](QObject* o) {
                return o->objectName() == QLatin1String("deviceCreateDialog") && o->property("opened").toBool();
            });
            return dialog != nullptr;
        })) << "\"Add\" opened no creation dialog";
        QQuickItem* idField = NamedIn(dialog, "idField");
        QQuickItem* titleField = NamedIn(dialog, "titleField");
        ASSERT_TRUE(idField && titleField);
        ASSERT_TRUE(PumpUntil([&] {
            QQuickItem* focus = window.activeFocusItem();
            return focus && (focus == idField || idField->isAncestorOf(focus));
        }))
            << "the ID field has no focus in the opened dialog";
        Type(window, QString::fromStdString(id));
        Click(window, titleField);
        Type(window, title);
        QTest::keyClick(&window, Qt::Key_Return);
        ASSERT_TRUE(PumpUntil([&] { return DeviceWrites("POST") == std::vector<std::string>{id}; }))
            << "the server took no creation of " << id << ": " << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);
        EXPECT_FALSE(dialog->property("visible").toBool()) << "the dialog stayed open after Enter";

        // The server's notification brings the row, selected.
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return InPane(window, tab, QStringLiteral("return rowOf('%1') >= 0").arg(QString::fromStdString(id))).toBool();
        })) << "the notification did not bring the device's row";
        ASSERT_TRUE(PumpUntil([&] {
            return Text(InPane(window, tab,
                               QStringLiteral("return Array.from(pane.deviceTable.objectSelection.selectedObjects)"
                                              ".map(o => o.deviceId).join(',')"))) == id;
        })) << "the new device's row is not the selection: "
            << Text(InPane(window, tab, QStringLiteral("return Array.from(pane.deviceTable.objectSelection.selectedObjects)"
                                                       ".map(o => o.deviceId).join(',')")));
        EXPECT_EQ(Text(InPane(window, tab, QStringLiteral("return objAt(rowOf('%1')).title").arg(QString::fromStdString(id)))),
                  title.toStdString());

        // Its link lamps, grabbed. The record the server keeps names no
        // link state and no "Enabled": the links read as disconnected and
        // the device as disabled, painted as such.
        const QVariantList read =
            InPane(window, tab,
                   QStringLiteral("const o = objAt(rowOf('%1')); return [o.enabled, o.connectionStateA1, o.connectionStateA2,"
                                  " o.connectionStateB1, o.connectionStateB2]")
                       .arg(QString::fromStdString(id)))
                .toList();
        ASSERT_EQ(read.size(), 5);
        EXPECT_FALSE(read[0].toBool());
        for (int link = 1; link < 5; ++link)
            EXPECT_EQ(read[link].toInt(), static_cast<int>(OrvanelCommon::Ui::DeviceConnectionState::Disconnected))
                << "link " << link;
        const QColor lampColour = Qml(window, tab, QStringLiteral("Style.deviceDisabledDisconnectedColor")).value<QColor>();
        std::vector<QRectF> lamps;
        ASSERT_TRUE(PumpUntil([&] { return (lamps = CellsOf(window, tab, id, "ConnectionState")).size() >= 4; }))
            << "the new device's row shows " << lamps.size() << " link lamps";
        const QImage shot = window.grabWindow();
        const qreal ratio = shot.devicePixelRatio();
        for (const QRectF& lamp : lamps)
        {
            SCOPED_TRACE(testing::Message() << "lamp at " << lamp.x() << "," << lamp.y());
            const QPoint centre = (lamp.center() * ratio).toPoint();
            ASSERT_TRUE(shot.rect().contains(centre));
            EXPECT_EQ(QColor(shot.pixel(centre)).rgb(), lampColour.rgb());
        }
    });
}

// The server's own stream of changes takes a device offline and brings it
// back: the link lamps of its row in the Devices table (the colours of the
// cells shown) follow each announcement, as the tree's rows do.
TEST_F(DevicesTabRunTest, ADeviceTheServerTakesOfflineAndBringsBackChangesItsLinkLampsInTheTable)
{
    // Every device connected on every link, so that going offline changes
    // each lamp of the one the stream takes.
    const auto edit = [](testserver::gen::Configuration& config) {
        testserver::gen::Collection* states = config.Find(testserver::gen::names::kDeviceStates);
        ASSERT_NE(states, nullptr);
        for (json& state : states->records)
        {
            state["State"] = "Connected";
            for (const char* link :
                 {"ConnectionStateA1", "ConnectionStateA2", "ConnectionStateB1", "ConnectionStateB2"})
                state[link] = "Connected";
        }
    };
    RunInDevicesTab(
        12,
        [&](QQuickWindow& window, QObject* tab) {
            // The colours of the lamps of the device's row, once it is in view.
            const auto lamps = [&](const std::string& id) {
                return Text(InPane(
                    window, tab,
                    QStringLiteral("const row = rowOf('%1'); if (row < 0) return '';"
                                   " view.positionViewAtRow(row, TableView.Contain); view.forceLayout();"
                                   " const lamps = []; for (let c = 0; c < view.columns; ++c) {"
                                   " if (model.data(model.index(row, c), Enums.Role.VisualType)"
                                   " !== Enums.VisualType.ConnectionState) continue;"
                                   " const cell = view.itemAtCell(c, row); if (!cell) return '';"
                                   " lamps.push(String(cell.contentItem.color)) }"
                                   " return lamps.join(' ')")
                        .arg(QString::fromStdString(id))));
            };
            const auto allLamps = [&](const char* colour) {
                const QString one =
                    Qml(window, tab, QStringLiteral("String(Style.%1)").arg(QLatin1String(colour))).toString();
                return QStringList(4, one).join(' ').toStdString();
            };
            const std::string connected = allLamps("deviceEnabledConnectedColor");
            const std::string disconnected = allLamps("deviceEnabledDisconnectedColor");
            // The stream's next changes up to the one of `kind`; its device.
            const auto changeUpTo = [&](const std::string& kind) {
                for (int step = 0; step < 5; ++step)
                {
                    const json answer = m_server.Control({{"cmd", "change"}});
                    for (const json& change : answer.value("changes", json::array()))
                        if (change.value("change", "") == kind)
                            return change.value("id", "");
                }
                return std::string();
            };

            const std::string id = changeUpTo("device-offline");
            ASSERT_FALSE(id.empty()) << "the server took no device offline";
            std::string shown;
            EXPECT_TRUE(PumpUntil([&] {
                brain->PostEvent(kNotificationsReadyEventId);
                return (shown = lamps(id)) == disconnected;
            })) << id << " offline shows the lamps " << shown << ", not " << disconnected;

            ASSERT_EQ(changeUpTo("device-online"), id) << "the server did not bring " << id << " back";
            EXPECT_TRUE(PumpUntil([&] {
                brain->PostEvent(kNotificationsReadyEventId);
                return (shown = lamps(id)) == connected;
            })) << id << " back online shows the lamps " << shown << ", not " << connected;
        },
        edit);
}

TEST_F(DevicesTabRunTest, ThreePanelsSelectedShowTheirCommonPanelWhoseEditReachesTheServerAsThreeChanges)
{
    // Enough devices that the configuration holds several VX-612 panels.
    RunInDevicesTab(60, [&](QQuickWindow& window, QObject* tab) {
        std::vector<std::string> panels;
        for (const Generated& device : m_generated)
            if (device.type == "VX612" && panels.size() < 3)
                panels.push_back(device.id);
        ASSERT_EQ(panels.size(), 3u) << "the generated configuration has fewer than three VX-612 panels";

        // The panels clicked, the second and third with Ctrl.
        for (std::size_t i = 0; i < panels.size(); ++i)
            ASSERT_NO_FATAL_FAILURE(ClickRow(window, tab, panels[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier));
        QQuickItem* area = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            area = Named(window, "devicesMultiDevicePropertiesArea");
            return area && area->isVisible() && area->property("specificTitle").toString() == QStringLiteral("VX-612-like");
        })) << "the three panels did not show the several-device panel: selected "
            << Text(InPane(window, tab, QStringLiteral("return Array.from(pane.deviceTable.objectSelection.selectedObjects)"
                                                       ".map(o => o.deviceId).join(',')")));
        QQuickItem* group = NamedIn(area, "specificGroup");
        ASSERT_NE(group, nullptr);
        group->setProperty("expanded", true);
        QQuickItem* field = NamedIn(area, "channelMenuInactivityTime");
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return field->isVisible(); })) << "the panel shows no menu display time";
        QObject* aggregate = area->property("aggrObject").value<QObject*>();
        ASSERT_NE(aggregate, nullptr);
        const QString typed = QStringLiteral("2345");
        ASSERT_NE(aggregate->property("channelMenuInactivityTimeSec").toString(), typed);

        // A new value typed and "Apply" clicked.
        m_server.Control({{"cmd", "clear_log"}});
        field->forceActiveFocus();
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        Type(window, typed);
        QTest::keyClick(&window, Qt::Key_Return);
        ASSERT_TRUE(aggregate->property("modified").toBool()) << "the typed value left the panel unmodified";
        QQuickItem* apply = Named(window, "devicesApplyButton");
        ASSERT_TRUE(apply && apply->isVisible() && apply->isEnabled()) << "no enabled Apply";
        Click(window, apply);
        std::vector<std::string> changed;
        ASSERT_TRUE(PumpUntil([&] { return (changed = DeviceWrites("PUT")).size() >= panels.size(); }))
            << "the server took " << changed.size() << " device changes";
        std::sort(changed.begin(), changed.end());
        std::vector<std::string> expected = panels;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(changed, expected);

        // The notifications bring the value back as stored.
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            aggregate = area->property("aggrObject").value<QObject*>();
            return aggregate && !aggregate->property("modified").toBool() &&
                   aggregate->property("channelMenuInactivityTimeSec").toString() == typed;
        })) << "the panel did not come back unmodified with the new value";
        EXPECT_EQ(field->property("text").toString(), typed);
        EXPECT_FALSE(Qml(window, tab, QStringLiteral("root.modified")).toBool());
    });
}
TEST_F(DevicesTabRunTest, APanelClickedShowsItsPropertiesAndLevelsAndANewTitleAppliedComesBackUnmodified)
{
    RunInDevicesTab(60, [&](QQuickWindow& window, QObject* tab) {
        std::string panel;
        for (const Generated& device : m_generated)
            if (device.type == "VX612")
            {
                panel = device.id;
                break;
            }
        ASSERT_FALSE(panel.empty()) << "the generated configuration holds no VX-612";
        ASSERT_NO_FATAL_FAILURE(ClickRow(window, tab, panel, Qt::NoModifier));

        // The panel of one device with its abonent: its groups titled, the
        // device type's group by the type's name.
        QQuickItem* area = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            area = Named(window, "devicesDeviceAndAbonentArea");
            return area && area->isVisible() &&
                   Qml(window, area, QStringLiteral("device && device.deviceId === '%1' && !!abonent")
                                         .arg(QString::fromStdString(panel)))
                       .toBool();
        })) << "the click did not show the panel's properties";
        for (const auto& [group, title] : {std::pair{"deviceGroup", "Device properties"}, std::pair{"specificGroup", "VX-612"},
                                           std::pair{"levelsGroup", "Volume levels"}})
        {
            SCOPED_TRACE(group);
            QQuickItem* box = NamedIn(area, group);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->isVisible());
            EXPECT_EQ(box->property("title").toString().toStdString(), title);
        }

        // The server's VU peer lights the input bar of the level control.
        QQuickItem* levels = NamedIn(area, "volumeLevels");
        ASSERT_NE(levels, nullptr);
        // Only the levels open, near the top of the scrolled page.
        Qml(window, area, QStringLiteral("expandLevels()"));
        QQuickItem* inBar = NamedIn(levels, "inBar");
        ASSERT_NE(inBar, nullptr);
        const QColor lit = Qml(window, tab, QStringLiteral("Style.colorGroup.lampGreen")).value<QColor>();
        ASSERT_TRUE(PumpUntil([&] { return inBar->isVisible() && inBar->height() > 20; })) << "the level bar is not shown";
        EXPECT_EQ(PixelsOf(window.grabWindow(), inBar, lit), 0) << "the bar is lit before any level came";
        ASSERT_TRUE(PumpUntil([&] { return tcptest::BothPeersOn(m_server, "A"); }))
            << m_server.Control({{"cmd", "tcp.peers"}}).dump();
        const int channel = Qml(window, area, QStringLiteral("abonent.audioIoNum")).toInt();
        const json vu = {{"cmd", "tcp.send-binary"},
                         {"to", "vu"},
                         {"vu", {{{"name", panel}, {"channels", {{{"index", channel}, {"level1", 30}, {"level2", -100}}}}}}}};
        ASSERT_TRUE(PumpUntil([&] {
            m_server.Control(vu);
            return levels->property("inLevel").toInt() == 3;
        })) << "the level did not arrive";
        EXPECT_TRUE(PumpUntil([&] { return PixelsOf(window.grabWindow(), inBar, lit) > 0; }))
            << "the input bar is not lit";

        // A new title typed and "Apply" clicked.
        Qml(window, area, QStringLiteral("expandDeviceProperties()"));
        QQuickItem* title = NamedIn(NamedIn(area, "deviceGroup"), "title");
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return title->isVisible() && title->width() > 0; })) << "the title field is not shown";
        const QString typed = QStringLiteral("Renamed panel");
        m_server.Control({{"cmd", "clear_log"}});
        Click(window, title);
        QTest::keyClick(&window, Qt::Key_A, Qt::ControlModifier);
        Type(window, typed);
        ASSERT_TRUE(PumpUntil([&] { return Qml(window, area, QStringLiteral("modifiedByUser")).toBool(); }))
            << "the typed title left the panel unmodified";
        QQuickItem* apply = Named(window, "devicesApplyButton");
        ASSERT_TRUE(apply && apply->isEnabled()) << "no enabled Apply";
        Click(window, apply);
        ASSERT_TRUE(PumpUntil([&] { return DeviceWrites("PUT") == std::vector<std::string>{panel}; }))
            << "the server took no change of " << panel << ": " << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);

        // The notification brings the title back as stored.
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return Qml(window, area, QStringLiteral("device.title === '%1' && !device.modified").arg(typed)).toBool();
        })) << "the panel did not come back unmodified with the new title";
        EXPECT_EQ(title->property("text").toString(), typed);
        EXPECT_FALSE(Qml(window, area, QStringLiteral("modifiedByUser")).toBool());
    });
}
TEST_F(DevicesTabRunTest, TwoAbonentsOfADeviceMutedTogetherReachTheServerInOneApplicationOfTheDevice)
{
    RunInDevicesTab(60, [&](QQuickWindow& window, QObject* tab) {
        // The device with the most abonents of those shown with their table.
        const std::string device = Text(InPane(
            window, tab,
            QStringLiteral("let best = null; for (let r = 0; r < model.rowCount(); ++r) { const o = objAt(r);"
                           " if (o && !o.alwaysOneAbonent && !o.isServiceDevice"
                           " && (!best || o.abonentsCount > best.abonentsCount)) best = o }"
                           " return best && best.abonentsCount > 2 ? best.deviceId : ''")));
        ASSERT_FALSE(device.empty()) << "the generated configuration holds no device with several abonents";
        // The page's three panels beside the devices table need a wide
        // window.
        window.resize(1600, 900);
        ASSERT_TRUE(PumpUntil([&] { return window.width() == 1600; })) << "the window keeps its width";
        ASSERT_NO_FATAL_FAILURE(ClickRow(window, tab, device, Qt::NoModifier));

        // Its page: the heading and a row for each of its abonents.
        QQuickItem* area = nullptr;
        QQuickItem* view = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            area = Named(window, "devicesDeviceAndMultipleAbonentsArea");
            QQuickItem* table = area ? NamedIn(area, "abonentsTable") : nullptr;
            view = table ? table->property("tableView").value<QQuickItem*>() : nullptr;
            return area && area->isVisible() && view && view->property("rows").toInt() > 1;
        })) << "the click did not show the device's abonents";
        QQuickItem* heading = NamedIn(area, "abonentsLabel");
        ASSERT_NE(heading, nullptr);
        EXPECT_TRUE(heading->isVisible());
        EXPECT_EQ(heading->property("text").toString().toStdString(), "Abonents");
        const int abonents = Qml(window, area, QStringLiteral("device.abonentsCount")).toInt();
        EXPECT_EQ(view->property("rows").toInt(), abonents);
        // Rows of abonents at work in the text colour, the others dimmed.
        const QImage shown = window.grabWindow();
        EXPECT_GT(PixelsOf(shown, view, Qml(window, tab, QStringLiteral("palette.text")).value<QColor>()) +
                      PixelsOf(shown, view, Qml(window, tab, QStringLiteral("palette.dark")).value<QColor>()),
                  0)
            << "the table draws no text";

        const auto clickRow = [&](int row, Qt::KeyboardModifiers modifiers) {
            QQuickItem* cell = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                cell = qvariant_cast<QQuickItem*>(
                    Qml(window, view, QStringLiteral("itemAtCell(Qt.point(1, %1))").arg(row)));
                return cell && cell->isVisible() && cell->width() > 0;
            })) << "row " << row << " shows no cell";
            QTest::mouseClick(&window, Qt::LeftButton, modifiers,
                              cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2)).toPoint());
            QCoreApplication::processEvents();
        };
        // Two rows whose abonents are alike in "Mute In" (of three or more
        // abonents two always are), so that the box changes both: the one
        // clicked, the other Ctrl-clicked.
        const QVariantList pair = AbonentRowsAlikeInMuteIn(window, view);
        ASSERT_EQ(pair.size(), 2) << "no two abonents alike in their input mute";
        ASSERT_NO_FATAL_FAILURE(clickRow(pair[0].toInt(), Qt::NoModifier));
        ASSERT_NO_FATAL_FAILURE(clickRow(pair[1].toInt(), Qt::ControlModifier));
        QQuickItem* part = nullptr;
        QObject* aggregate = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            part = NamedIn(area, "deviceAbonentsMultiAbonentPart");
            aggregate = part ? part->property("aggrObject").value<QObject*>() : nullptr;
            return part && part->isVisible() && aggregate && aggregate->property("valid").toBool();
        })) << "two rows did not show the several-abonent panel: "
            << Text(Qml(window, area, QStringLiteral("abonents.length + ' selected'")));
        const QStringList chosen =
            Qml(window, area, QStringLiteral("abonents.map(a => a.id)")).toStringList();
        ASSERT_EQ(chosen.size(), 2);
        QQuickItem* group = NamedIn(part, "abonentGroup");
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->property("title").toString().toStdString(), "Abonent properties");
        group->setProperty("expanded", true);

        // "Mute In:" clicked, then "Apply": both abonents take the box's
        // new state.
        QQuickItem* mute = NamedIn(part, "muteInState");
        ASSERT_NE(mute, nullptr);
        ASSERT_TRUE(PumpUntil([&] { return mute->isVisible() && mute->width() > 0; })) << "no Mute In box shown";
        m_server.Control({{"cmd", "clear_log"}});
        Click(window, mute);
        QCoreApplication::processEvents();
        const int state = mute->property("checkState").toInt();
        ASSERT_NE(state, int(Qt::PartiallyChecked)) << "a click leaves the mixed state";
        const bool muted = state == int(Qt::Checked);
        const QString mutedText = muted ? QStringLiteral("true") : QStringLiteral("false");
        ASSERT_TRUE(PumpUntil([&] { return Qml(window, area, QStringLiteral("device.abonentsModified")).toBool(); }))
            << "the box left the device's abonents unmodified";
        QQuickItem* apply = Named(window, "devicesApplyButton");
        ASSERT_TRUE(apply && apply->isEnabled()) << "no enabled Apply";
        Click(window, apply);
        std::vector<json> writes;
        ASSERT_TRUE(PumpUntil([&] { return !(writes = RestWrites({"PUT"}, "evice")).empty(); }))
            << "the server took no device change";
        ASSERT_EQ(writes.size(), 1u) << "one application of the device";
        EXPECT_EQ(writes[0].value("Id", ""), device);
        ASSERT_TRUE(writes[0].contains("Abonents") && writes[0]["Abonents"].is_array());
        std::set<std::string> sent;
        for (const json& abonent : writes[0]["Abonents"])
        {
            sent.insert(abonent.value("Id", ""));
            EXPECT_EQ(abonent.value("MuteIn", !muted), muted) << abonent.dump();
        }
        const std::set<std::string> expected = {chosen[0].toStdString(), chosen[1].toStdString()};
        EXPECT_EQ(sent, expected);

        // The notification brings the abonents back as stored.
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return Qml(window, area,
                       QStringLiteral("!device.abonentsModified && abonents.length === 2"
                                      " && abonents.every(a => a.muteIn === %1 && !a.modified)")
                           .arg(mutedText))
                .toBool();
        })) << "the abonents did not come back unmodified with the new mute: "
            << Text(Qml(window, area,
                        QStringLiteral("device.abonentsModified + ' ' + abonents.map(a => a.id + ':' + a.muteIn + ':'"
                                       " + a.modified).join(',')")));
        EXPECT_EQ(mute->property("checkState").toInt(), state);
        EXPECT_FALSE(apply->isEnabled());
    });
}
// A VX-604's I/O Layout page: two clicks on the free plugs of a channel and
// Add make a new row, Apply sends the whole layout to the server, and the
// row is drawn as one without an abonent until the server's notification
// of the abonent it made arrives; then the table shows the abonent.
TEST_F(DevicesTabRunTest, ARowAddedOnTheIoLayoutPageIsAppliedAndShowsItsAbonentOnceTheServerMadeIt)
{
    std::string vx604;
    int rows = 0;
    json info;
    const auto edit = [&](testserver::gen::Configuration& config) {
        testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
        testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
        ASSERT_TRUE(devices && abonents);
        json* device = nullptr;
        for (json& record : devices->records)
            if (record.value("Type", "") == "VX604")
            {
                device = &record;
                break;
            }
        ASSERT_NE(device, nullptr) << "the generated configuration holds no VX-604";
        vx604 = device->value("Id", "");
        // Its abonents on the first channels, each mono in and out; four
        // channels more stay free.
        for (json& abonent : abonents->records)
            if (abonent.value("DeviceId", "") == vx604)
            {
                abonent["AudioIoNum"] = rows++;
                abonent["AudioIoMode"] = "MonoIo";
            }
        (*device)["AudioIoCount"] = rows + 4;
        info = *device;
    };
    RunInDevicesTab(24, [&](QQuickWindow& window, QObject* tab) {
        window.resize(1600, 900);
        ASSERT_TRUE(PumpUntil([&] { return window.width() == 1600; })) << "the window keeps its width";
        ASSERT_NO_FATAL_FAILURE(ShowIoLayoutOf(window, tab, vx604));
        QQuickItem* page = nullptr;
        ASSERT_NO_FATAL_FAILURE(IoLayoutPageWithRows(window, vx604, rows, page));

        // The input and the output of the first free channel, then Add.
        QQuickItem* grid = Inside(page, QStringLiteral("audioLayoutGridContent"));
        ASSERT_NE(grid, nullptr);
        for (const char* plugs : {"in_plugs", "out_plugs"})
        {
            QQuickItem* plug = qvariant_cast<QQuickItem*>(
                Qml(window, grid, QStringLiteral("%1.itemAt(%2)").arg(QLatin1String(plugs)).arg(rows)));
            ASSERT_NE(plug, nullptr) << plugs;
            Click(window, plug);
        }
        EXPECT_EQ(Text(Qml(window, Inside(page, QStringLiteral("audioLayoutChannelBox")),
                           QStringLiteral("JSON.stringify([priv.candidateChannel, priv.candidateMode])"))),
                  "[" + std::to_string(rows) + "," +
                      std::to_string(static_cast<int>(OrvanelCommon::Ui::AudioIoMode::MonoIo)) + "]")
            << "the two clicks make mono in and out the candidate";
        Click(window, Inside(page, QStringLiteral("audioLayoutAddButton")));
        ASSERT_EQ(Qml(window, page, QStringLiteral("getAudioIoLayout().length")).toInt(), rows + 1);
        ASSERT_TRUE(Qml(window, tab, QStringLiteral("root.modified")).toBool()) << "the tab counts the edit";

        m_server.Control({{"cmd", "clear_log"}});
        Click(window, Inside(page, QStringLiteral("audioLayoutApplyButton")));
        std::vector<json> sent;
        ASSERT_TRUE(PumpUntil([&] { return !(sent = RestWrites({"PUT"}, "/abonents_audio_io_layout")).empty(); }))
            << "the server took no layout: " << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);
        ASSERT_EQ(sent.size(), 1u);
        ASSERT_TRUE(sent[0].contains("AudioIoLayout")) << sent[0].dump();
        const json& layout = sent[0]["AudioIoLayout"];
        ASSERT_EQ(layout.size(), static_cast<std::size_t>(rows + 1)) << layout.dump();
        EXPECT_EQ(layout.back(), (json{{"AudioIoNum", rows}, {"AudioIoMode", "MonoIo"}}));
        // The server answered: nothing is left to apply.
        ASSERT_TRUE(PumpUntil([&] { return !Qml(window, page, QStringLiteral("modified")).toBool(); }))
            << "the completed apply left the page modified";

        // Until the server's notification the new row has no abonent: its
        // shape is drawn in the colour of a row without one.
        const auto topBorder = [&](const char* colour) {
            QQuickItem* shape =
                qvariant_cast<QQuickItem*>(Qml(window, grid, QStringLiteral("shapes.itemAt(%1)").arg(rows)));
            if (shape == nullptr)
                return false;
            const QColor wanted = Qml(window, page, QString::fromLatin1(colour)).value<QColor>();
            const QImage shot = window.grabWindow();
            const qreal ratio = shot.devicePixelRatio();
            const QRectF rect = SceneRect(shape);
            // The border's top line, one pixel high.
            const QPointF top = QPointF(rect.center().x(), rect.top()) * ratio;
            const QPoint pixel(static_cast<int>(top.x()), static_cast<int>(top.y()));
            return shot.rect().contains(pixel) && QColor(shot.pixel(pixel)).rgb() == wanted.rgb();
        };
        EXPECT_TRUE(topBorder("noIdBorderColor"));
        EXPECT_EQ(ItemWithText(page, QStringLiteral("Fresh-IO")), nullptr);

        json abonent = {{"Id", "Fresh-IO"}, {"DeviceId", vx604}, {"Title", "Fresh"}, {"AudioIoNum", rows},
                        {"AudioIoMode", "MonoIo"}};
        m_server.Control({{"cmd", "queue_notifications"},
                          {"notifications", json::array({{{"Type", "DeviceChangeNotify"},
                                                          {"Info", info},
                                                          {"AddedAbonents", json::array({abonent})}}})}});
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return Text(Qml(window, page, QStringLiteral("storedAudioIoLayout.map(r => r.id).indexOf('Fresh-IO')"))) ==
                   std::to_string(rows);
        })) << "the notification did not bring the abonent into the layout";
        QObject* cell = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            cell = ItemWithText(Inside(page, QStringLiteral("audioLayoutTable")), QStringLiteral("Fresh-IO"));
            return cell && qobject_cast<QQuickItem*>(cell)->isVisible();
        })) << "the table shows no row of the new abonent";
        EXPECT_FALSE(Qml(window, page, QStringLiteral("modified")).toBool());
        EXPECT_TRUE(PumpUntil([&] { return topBorder("hasIdBorderColor"); })) << "the row is drawn as the abonent's";
    }, edit);
}

// The Metrics page, offered for a device with an audio I/O layout: for a
// connected VX-604 it asks the server for the device's metrics and shows
// them; for a disconnected one it reads "Device not connected", painted over
// the page, and asks nothing.
TEST_F(DevicesTabRunTest, TheMetricsPageFetchesAConnectedDevicesMetricsAndCoversADisconnectedOnesPage)
{
    std::string connected;
    std::string disconnected;
    const auto edit = [&](testserver::gen::Configuration& config) {
        const testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
        testserver::gen::Collection* states = config.Find(testserver::gen::names::kDeviceStates);
        if (devices == nullptr || states == nullptr)
            return;
        for (const json& device : devices->records)
        {
            if (device.value("Type", "") != "VX604")
                continue;
            if (connected.empty())
                connected = device.value("Id", "");
            else if (disconnected.empty())
                disconnected = device.value("Id", "");
        }
        for (json& state : states->records)
            if (state.value("DeviceId", "") == connected)
                state["State"] = "Connected";
            else if (state.value("DeviceId", "") == disconnected)
                state["State"] = "Disconnected";
    };
    RunInDevicesTab(
        60,
        [&](QQuickWindow& window, QObject* tab) {
            ASSERT_FALSE(connected.empty() || disconnected.empty()) << "the configuration holds no two VX-604 devices";
            m_server.Control({{"cmd", "log"}, {"clear", true}});
            ASSERT_NO_FATAL_FAILURE(ClickRow(window, tab, connected, Qt::NoModifier));
            QQuickItem* metricsTab = WaitForShown(window, "devicesMetricsTab");
            ASSERT_NE(metricsTab, nullptr) << "the selected VX-604 offers no Metrics tab";
            EXPECT_EQ(MetricsRequests(connected), 0u) << "metrics asked for before the page is shown";
            Click(window, metricsTab);

            QQuickItem* page = Named(window, "devicesMetricsArea");
            ASSERT_NE(page, nullptr);
            QQuickItem* notice = NamedIn(page, "metricsNotConnected");
            QQuickItem* tables = NamedIn(page, "metricsSplitView");
            ASSERT_TRUE(notice && tables);
            ASSERT_TRUE(PumpUntil([&] { return page->isVisible() && MetricsRequests(connected) >= 2; }))
                << "the page of a connected device did not keep asking for its metrics: "
                << MetricsRequests(connected);
            EXPECT_TRUE(tables->isVisible());
            EXPECT_FALSE(notice->isVisible());

            // The disconnected VX-604: the page stays, covered by the notice.
            m_server.Control({{"cmd", "log"}, {"clear", true}});
            ASSERT_NO_FATAL_FAILURE(ClickRow(window, tab, disconnected, Qt::NoModifier));
            ASSERT_TRUE(PumpUntil([&] {
                return Qml(window, page, QStringLiteral("!!device && device.deviceId === '%1'")
                                             .arg(QString::fromStdString(disconnected)))
                           .toBool();
            })) << "the Metrics page did not take the disconnected device";
            ASSERT_TRUE(PumpUntil([&] { return notice->isVisible() && !tables->isVisible(); }))
                << "the page of a disconnected device is not covered";
            EXPECT_EQ(notice->property("text").toString().toStdString(), "Device not connected");
            const QColor orange = notice->property("color").value<QColor>();
            EXPECT_TRUE(PumpUntil([&] { return PixelsOf(window.grabWindow(), notice, orange) > 0; }))
                << "the notice is not painted";
            EXPECT_EQ(MetricsRequests(disconnected), 0u) << "metrics asked for a disconnected device";
        },
        edit);
}

TEST_F(DevicesTabRunTest, AVx640sMicrophoneTestStartedAndPassedOnItsDiagnosticPageTurnsItsRowGreen)
{
    std::string panel;
    std::string partner;
    std::string disconnected;
    const auto edit = [&](testserver::gen::Configuration& config) {
        for (const std::string_view name :
             {testserver::gen::names::kServerConfigA, testserver::gen::names::kServerConfigB})
            if (testserver::gen::Collection* server = config.Find(name))
                server->records["DevicesDiagnosticMode"] = true;
        testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
        testserver::gen::Collection* states = config.Find(testserver::gen::names::kDeviceStates);
        testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
        if (devices == nullptr || states == nullptr || abonents == nullptr)
            return;
        std::string vx604;
        for (json& device : devices->records)
        {
            const std::string type = device.value("Type", "");
            const std::string id = device.value("Id", "");
            if (type == "VX640" && panel.empty())
                panel = id;
            else if (type == "VX604" && vx604.empty())
                vx604 = id;
            else if (type == "VX640" && disconnected.empty())
                disconnected = id;
            else
                continue;
            device.erase("InDiagnostics");
            device.erase("StartDiagnosticsSessionId");
        }
        // The VX-604's abonents on a line board and an AES board.
        int onBoards = 0;
        for (json& abonent : abonents->records)
            if (abonent.value("DeviceId", "") == vx604)
            {
                abonent["Vx604Specific"]["BoardType"] = onBoards++ % 2 == 0 ? "Analog" : "AES";
                if (partner.empty())
                    partner = abonent.value("Id", "");
            }
        for (json& state : states->records)
        {
            const std::string id = state.value("DeviceId", "");
            if (id == panel || id == vx604)
                state["State"] = "Connected";
            else if (id == disconnected)
                state["State"] = "Disconnected";
        }
    };
    RunInDevicesTab(
        60,
        [&](QQuickWindow& window, QObject* tab) {
            ASSERT_FALSE(panel.empty() || partner.empty() || disconnected.empty())
                << "the configuration holds no two VX-640 panels and a VX-604 with abonents";
            // Room for the properties beside the tests pane's least width.
            window.resize(2400, 1000);
            ASSERT_NO_FATAL_FAILURE(ClickRow(window, tab, panel, Qt::NoModifier));
            QQuickItem* diagnosticTab = WaitForShown(window, "devicesDiagnosticTab");
            ASSERT_NE(diagnosticTab, nullptr) << "the diagnostic mode offers no Diagnostic tab";
            Click(window, diagnosticTab);
            QQuickItem* area = nullptr;
            QQuickItem* rows = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                area = Named(window, "devicesDiagnosticTabArea");
                rows = area ? NamedIn(area, "testRows") : nullptr;
                return area && area->isVisible() && rows && rows->property("count").toInt() == 10;
            })) << "the VX-640's Diagnostic page does not list its ten tests";

            // The microphone test's row (the test type 1).
            QQuickItem* row = qobject_cast<QQuickItem*>(MainWindowRunFind(area, [](QObject* o) {
                return o->objectName() == QLatin1String("testRow") && o->property("testType").toInt() == 1;
            }));
            ASSERT_NE(row, nullptr);
            QQuickItem* field = NamedIn(row, "abonentIdField");
            QQuickItem* start = NamedIn(row, "startTestButton");
            QQuickItem* passed = NamedIn(row, "passedButton");
            ASSERT_TRUE(field && start && passed);
            EXPECT_FALSE(start->isEnabled()) << "Start before a partner is typed";
            // The second row lies in sight of the window without scrolling.
            ASSERT_LE(SceneRect(row).bottom(), window.height());
            ASSERT_LE(SceneRect(passed).right(), window.width());
            m_server.Control({{"cmd", "log"}, {"clear", true}});
            Click(window, field);
            Type(window, QString::fromStdString(partner));
            QTest::keyClick(&window, Qt::Key_Return);
            ASSERT_TRUE(PumpUntil([&] { return start->isEnabled(); })) << "the typed partner left Start off";
            Click(window, start);
            std::vector<json> diagnostics;
            std::vector<json> connections;
            ASSERT_TRUE(PumpUntil([&] {
                diagnostics = RestWrites({"PUT"}, "/api/device");
                connections = RestWrites({"POST"}, "/api/orv_intercom/connections");
                const bool inDiagnostics = std::any_of(diagnostics.begin(), diagnostics.end(), [&](const json& body) {
                    return body.value("Id", json()) == panel && body.value("InDiagnostics", json()) == true;
                });
                return inDiagnostics && !connections.empty();
            })) << "the start did not take the device into diagnostics and ask for the connection: "
                << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);
            ASSERT_TRUE(connections.back().is_array() && connections.back().size() == 1u) << connections.back().dump();
            const json& asked = connections.back()[0];
            ASSERT_EQ(asked["Abonents"].size(), 2u) << asked.dump();
            EXPECT_EQ(asked["Abonents"][1].value("AbonentId", json()), partner);

            // The verdict: stored, and the row painted green.
            ASSERT_TRUE(PumpUntil([&] { return passed->isEnabled(); }));
            Click(window, passed);
            const QColor green = Qml(window, row, QStringLiteral("Style.highlightBaseGreen")).value<QColor>();
            ASSERT_TRUE(PumpUntil([&] { return row->property("color").value<QColor>() == green; }))
                << "the row is not green: " << row->property("color").value<QColor>().name().toStdString();
            const QImage shot = window.grabWindow();
            EXPECT_GT(PixelsOf(shot, row, green), static_cast<int>(row->width()) * 10)
                << "the green row is not drawn";

            // A disconnected panel: its page says so in red.
            ASSERT_NO_FATAL_FAILURE(ClickRow(window, tab, disconnected, Qt::NoModifier));
            QQuickItem* state = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                state = NamedIn(area, "testStateValue");
                return state && state->property("text").toString() == QLatin1String("Device not connected");
            })) << "the disconnected device's page: " << (state ? state->property("text").toString().toStdString() : "");
            EXPECT_EQ(state->property("color").value<QColor>(), QColor("red"));
            EXPECT_TRUE(PumpUntil([&] { return PixelsOf(window.grabWindow(), state, QColor("red")) > 0; }))
                << "the red state text is not drawn";
        },
        edit);
}

TEST_F(DevicesTabRunTest, TheSinusDetectorPageListsTheDetectorsAndAnAnnouncedPureStatePaintsItsCellGreen)
{
    std::string logged;
    std::size_t served = 0;
    json pureState;
    const auto edit = [&](testserver::gen::Configuration& config) {
        for (const std::string_view name :
             {testserver::gen::names::kServerConfigA, testserver::gen::names::kServerConfigB})
            if (testserver::gen::Collection* server = config.Find(name))
                server->records["DevicesDiagnosticMode"] = true;
        testserver::gen::Collection* states = config.Find(testserver::gen::names::kSinusStates);
        testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
        if (states == nullptr || abonents == nullptr || states->records.empty())
            return;
        // No detector runs clean yet; one abonent keeps a text log.
        for (json& state : states->records)
        {
            state["State"]["State"] = "Dirty";
            state["State"]["StartTimeTotalMs"] = 1700000000123;
        }
        served = states->records.size();
        // An id that names its log file as it stands.
        for (const json& state : states->records)
        {
            const std::string id = state.value("AbonentId", "");
            if (logged.empty() && !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) {
                    return std::isalnum(c) != 0 || c == '-' || c == '_';
                }))
            {
                logged = id;
                pureState = state;
            }
        }
        pureState["State"]["State"] = "Pure";
        pureState["State"]["StateChangedTimeTotalMs"] = 1700000060000;
        for (json& abonent : abonents->records)
            if (abonent.value("Id", "") == logged)
                abonent["SinDetectorConfig"] = {
                    {"Active", true}, {"ActiveTextLog", true}, {"GeneratorMode", "Off"}, {"DeleteDetector", false}};
    };
    RunInDevicesTab(
        60,
        [&](QQuickWindow& window, QObject*) {
            ASSERT_FALSE(logged.empty()) << "the configuration serves no sine detector";
            window.resize(2000, 1000);
            QQuickItem* sinusTab = WaitForShown(window, "devicesSinusDetectorTab");
            ASSERT_NE(sinusTab, nullptr) << "the diagnostic mode offers no Sinus detector tab";
            Click(window, sinusTab);
            QQuickItem* table = nullptr;
            ASSERT_TRUE(PumpUntil([&] {
                table = Named(window, "sinusDetectorTable");
                return table && table->isVisible() && table->property("rows").toInt() == static_cast<int>(served);
            })) << "the page does not list the " << served << " served detectors: "
                << (table ? table->property("rows").toInt() : -1);
            const auto greenCells = [&] {
                std::vector<QQuickItem*> cells;
                MainWindowRunFind(table, [&](QObject* o) {
                    auto* item = qobject_cast<QQuickItem*>(o);
                    if (item && item->objectName() == QLatin1String("sinusDetectorStateCell") && item->isVisible() &&
                        item->property("color").value<QColor>() == QColor("green"))
                        cells.push_back(item);
                    return false;
                });
                return cells;
            };
            EXPECT_TRUE(greenCells().empty()) << "a detector runs clean before the announcement";

            m_server.Control({{"cmd", "queue_notifications"},
                              {"notifications", json::array({{{"Type", "SinusDetectorAbonentStateChangeNotify"},
                                                              {"Info", pureState}}})}});
            std::vector<QQuickItem*> green;
            ASSERT_TRUE(PumpUntil([&] {
                brain->PostEvent(kNotificationsReadyEventId);
                green = greenCells();
                return green.size() == 1;
            })) << "the announced Pure state did not paint one State cell green";
            EXPECT_GT(PixelsOf(window.grabWindow(), green.front(), QColor("green")), 20)
                << "the green cell is not drawn";

            // The run's log: a file named after its start and the abonent,
            // its last line the clean state.
            const std::filesystem::path file = std::filesystem::path(GetEnvironment()->GetBaseFolder()) /
                                               "sinus_detector_logs" / ("2023-11-14_22_13_20_" + logged + ".txt");
            std::string text;
            ASSERT_TRUE(PumpUntil([&] {
                std::ifstream in(file);
                text.assign(std::istreambuf_iterator<char>(in), {});
                return text.find("2023/11/14 22:14:20.000 | Sinus  | ") != std::string::npos;
            })) << "no log of the text-logged abonent's run in " << file << ": " << text;
        },
        edit);
}

// Row A is current; a right click on row B opens B's own menu and makes B
// the current and only selected row. The menu's first entry, "Control on",
// puts B's abonents into the control cells, none of A's. With A and B both
// selected, a right click on B's last cell (not the row's first column,
// which alone the selection marks) opens the menu of the two and keeps
// them selected.
TEST_F(DevicesTabRunTest, ARightClickOnAnotherRowOpensThatRowsMenuMakesItCurrentAndActsOnIt)
{
    RunInDevicesTab(8, [&](QQuickWindow& window, QObject* tab) {
        // Two devices of the table that are no services and have abonents.
        std::vector<std::string> ids;
        for (const Generated& device : m_generated)
            if (ids.size() < 2 &&
                InPane(window, tab,
                       QStringLiteral("const r = rowOf('%1'); return r >= 0 && !objAt(r).isServiceDevice"
                                      " && objAt(r).abonentsCount > 0")
                           .arg(QString::fromStdString(device.id)))
                    .toBool())
                ids.push_back(device.id);
        ASSERT_EQ(ids.size(), 2u) << "the table holds fewer than two devices with abonents";
        const std::string& a = ids[0];
        const std::string& b = ids[1];
        const auto selected = [&] {
            return Text(InPane(window, tab,
                               QStringLiteral("return Array.from(pane.deviceTable.objectSelection.selectedObjects)"
                                              ".map(o => o.deviceId).sort().join(',')")));
        };
        const auto current = [&] {
            return Text(
                InPane(window, tab, QStringLiteral("return view.currentRow < 0 ? '' : objAt(view.currentRow).deviceId")));
        };
        const auto openMenu = [&](const char* name) -> QObject* {
            QObject* menu = nullptr;
            if (!PumpUntil([&] {
                    menu = NamedObject(window, name);
                    return menu && menu->property("opened").toBool();
                }))
                return nullptr;
            return menu;
        };
        const auto rightClick = [&](const std::string& id, bool lastCell) {
            std::vector<QRectF> cells;
            ASSERT_TRUE(PumpUntil([&] { return (cells = CellsOf(window, tab, id, "Text")).size() >= 2; }))
                << "the row of " << id << " shows fewer than two text cells";
            QTest::mouseClick(&window, Qt::RightButton, {},
                              (lastCell ? cells.back() : cells.front()).center().toPoint());
            QCoreApplication::processEvents();
        };

        ASSERT_NO_FATAL_FAILURE(ClickRow(window, tab, a, Qt::NoModifier));
        ASSERT_TRUE(PumpUntil([&] { return selected() == a && current() == a; }))
            << "the click on " << a << " left " << selected() << " selected";

        ASSERT_NO_FATAL_FAILURE(rightClick(b, false));
        QObject* menu = openMenu("deviceContextMenu");
        ASSERT_NE(menu, nullptr) << "the right click on " << b << " opened no device menu";
        QObject* menus = NamedObject(window, "devicesTableMenus");
        ASSERT_NE(menus, nullptr);
        EXPECT_EQ(Text(Qml(window, menus, QStringLiteral("contextMenuObject ? contextMenuObject.deviceId : ''"))), b)
            << "the menu is not the clicked row's";
        EXPECT_TRUE(PumpUntil([&] { return selected() == b && current() == b; }))
            << "after the right click on " << b << " the selection is " << selected() << ", the current row "
            << current();

        // The first entry, chosen as a person does.
        QQuickItem* first = qvariant_cast<QQuickItem*>(Qml(window, menu, QStringLiteral("itemAt(0)")));
        ASSERT_NE(first, nullptr);
        ASSERT_EQ(first->property("text").toString(), QStringLiteral("Control on"));
        Click(window, first);
        const auto controlled = [&] {
            return Text(InPane(window, tab,
                               QStringLiteral("const ids = new Set(); for (let r = 0; r < _control_model.rowCount(); ++r) {"
                                              " const o = _control_model.getAbonentObject(r); if (o) ids.add(o.deviceId) }"
                                              " return Array.from(ids).sort().join(',')")));
        };
        EXPECT_TRUE(PumpUntil([&] { return controlled() == b; }))
            << "the control cells hold the abonents of " << controlled() << ", not of " << b;
        ASSERT_TRUE(PumpUntil([&] { return !menu->property("opened").toBool(); }));

        // Both rows selected: a right click on the selection is the
        // selection's, wherever in the row it lands.
        ASSERT_NO_FATAL_FAILURE(ClickRow(window, tab, a, Qt::ControlModifier));
        const std::string both = std::min(a, b) + "," + std::max(a, b);
        ASSERT_TRUE(PumpUntil([&] { return selected() == both; })) << "Ctrl+click left " << selected() << " selected";
        ASSERT_NO_FATAL_FAILURE(rightClick(b, true));
        EXPECT_NE(openMenu("multipleDevicesContextMenu"), nullptr)
            << "a right click on a selected row's last cell opened no menu of the selection";
        EXPECT_EQ(selected(), both) << "the right click on the selection changed it";
    });
}

// The generated configuration's first VX-604 with its abonents mono in and
// out on its first channels, `free` channels more and the boards `boards`
// (types); its id, abonent count and record go to the arguments. Another
// device's record goes to `other` when asked for.
void DevicesTabVx604Layout(testserver::gen::Configuration& config, int free, const std::vector<std::string>& boards,
                           std::string& id, int& rows, json& record, json* other = nullptr)
{
    testserver::gen::Collection* devices = config.Find(testserver::gen::names::kDevices);
    testserver::gen::Collection* abonents = config.Find(testserver::gen::names::kAbonents);
    ASSERT_TRUE(devices && abonents);
    json* device = nullptr;
    for (json& candidate : devices->records)
        if (candidate.value("Type", "") == "VX604" && device == nullptr)
            device = &candidate;
        else if (other != nullptr && other->is_null() && candidate.value("Type", "") == "VX612")
            *other = candidate;
    ASSERT_NE(device, nullptr) << "the generated configuration holds no VX-604";
    ASSERT_TRUE(other == nullptr || !other->is_null()) << "the generated configuration holds no VX-612";
    id = device->value("Id", "");
    rows = 0;
    for (json& abonent : abonents->records)
        if (abonent.value("DeviceId", "") == id)
        {
            abonent["AudioIoNum"] = rows++;
            abonent["AudioIoMode"] = "MonoIo";
        }
    (*device)["AudioIoCount"] = rows + free;
    json extended = json::array();
    for (const std::string& type : boards)
        extended.push_back({{"Serial", "SN-" + type}, {"Type", type}, {"Presence", true}});
    (*device)["Vx604Specific"]["BoardInfoExtended"] = extended;
    record = *device;
}

// A VX-604 shown on the I/O Layout page with a row added and not applied;
// the server's data is then loaded anew (a notification the client cannot
// place makes it reload everything, connections last). The VX-604 stays the
// selected device; since its objects are new, the unsaved layout is asked
// about as on a change of selection, and OK sends the edited layout for the
// VX-604.
TEST_F(DevicesTabRunTest, AFullReloadKeepsTheSelectedDeviceAndAsksAboutItsUnsavedLayout)
{
    std::string vx604;
    int rows = 0;
    json info;
    json other;
    const auto edit = [&](testserver::gen::Configuration& config) {
        DevicesTabVx604Layout(config, 4, {"Analog", "Analog"}, vx604, rows, info, &other);
    };
    RunInDevicesTab(24, [&](QQuickWindow& window, QObject* tab) {
        window.resize(1600, 900);
        ASSERT_TRUE(PumpUntil([&] { return window.width() == 1600; })) << "the window keeps its width";
        // A reload that fell back to the first row would pass unnoticed.
        ASSERT_GT(InPane(window, tab, QStringLiteral("return rowOf('%1')").arg(QString::fromStdString(vx604))).toInt(), 0)
            << "the VX-604 is the table's first row";
        ASSERT_NO_FATAL_FAILURE(ShowIoLayoutOf(window, tab, vx604));
        QQuickItem* page = nullptr;
        ASSERT_NO_FATAL_FAILURE(IoLayoutPageWithRows(window, vx604, rows, page));
        QQuickItem* grid = Inside(page, QStringLiteral("audioLayoutGridContent"));
        ASSERT_NE(grid, nullptr);
        for (const char* plugs : {"in_plugs", "out_plugs"})
        {
            QQuickItem* plug = qvariant_cast<QQuickItem*>(
                Qml(window, grid, QStringLiteral("%1.itemAt(%2)").arg(QLatin1String(plugs)).arg(rows)));
            ASSERT_NE(plug, nullptr) << plugs;
            Click(window, plug);
        }
        Click(window, Inside(page, QStringLiteral("audioLayoutAddButton")));
        ASSERT_EQ(Qml(window, page, QStringLiteral("getAudioIoLayout().length")).toInt(), rows + 1);
        ASSERT_TRUE(Qml(window, tab, QStringLiteral("root.modified")).toBool()) << "the tab counts the edit";

        // A VX-612 announced as a VX-604: the client reloads everything.
        m_server.Control({{"cmd", "clear_log"}});
        m_server.Control(
            {{"cmd", "queue_notifications"},
             {"notifications",
              json::array({{{"Type", "DeviceChangeNotify"}, {"Info", {{"Id", other["Id"]}, {"Type", "VX604"}}}}})}});
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return !RestWrites({"GET"}, "/api/orv_intercom/connections").empty();
        })) << "the client did not load the connections again";
        const auto selected = [&] {
            return Text(InPane(window, tab,
                               QStringLiteral("return Array.from(pane.deviceTable.objectSelection.selectedObjects)"
                                              ".map(o => o.deviceId).join(',')")));
        };
        QObject* dialog = nullptr;
        ASSERT_TRUE(PumpUntil([&] {
            dialog = NamedObject(window, "devicesApplyUnsavedDialog");
            return selected() == vx604 && InPane(window, tab, QStringLiteral("return model.rowCount() > 0")).toBool() &&
                   dialog && dialog->property("opened").toBool();
        })) << "after the reload the selection is \"" << selected() << "\" and the unsaved layout was "
            << (dialog && dialog->property("opened").toBool() ? "" : "not ") << "asked about";
        EXPECT_EQ(Qml(window, page, QStringLiteral("getAudioIoLayout().length")).toInt(), rows + 1)
            << "the edit is gone while it is asked about";

        QQuickItem* ok = qobject_cast<QQuickItem*>(ItemWithText(dialog, QStringLiteral("OK")));
        ASSERT_NE(ok, nullptr) << "the question has no OK";
        Click(window, ok);
        // The device's id goes percent-encoded into the request's path.
        const std::string path = "/api/device/" +
                                 QUrl::toPercentEncoding(QString::fromStdString(vx604)).toStdString() +
                                 "/abonents_audio_io_layout";
        std::vector<json> sent;
        ASSERT_TRUE(PumpUntil([&] { return !(sent = RestWrites({"PUT"}, "/abonents_audio_io_layout")).empty(); }))
            << "OK sent no layout: " << m_server.Control({{"cmd", "log"}}).dump().substr(0, 2000);
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(RestWrites({"PUT"}, path).size(), 1u) << "the layout went to another device than " << vx604;
        ASSERT_TRUE(sent[0].contains("AudioIoLayout")) << sent[0].dump();
        EXPECT_EQ(sent[0]["AudioIoLayout"].size(), static_cast<std::size_t>(rows + 1)) << sent[0].dump();
        EXPECT_TRUE(PumpUntil([&] {
            return selected() == vx604 &&
                   Text(Qml(window, page, QStringLiteral("device && device.valid ? device.deviceId : ''"))) == vx604;
        })) << "the page does not show the reloaded VX-604: the selection is \"" << selected() << "\", the page's device "
            << Text(Qml(window, page, QStringLiteral("device ? device.valid + ' ' + device.deviceId : 'none'")));
    }, edit);
}

// The server announces more channels for a VX-604 shown on the I/O Layout
// page, and new boards with them: the page, reloaded by the count, draws the
// new boards.
TEST_F(DevicesTabRunTest, AChannelCountAnnouncedWithNewBoardsShowsTheNewBoardsOnTheIoLayoutPage)
{
    std::string vx604;
    int rows = 0;
    json info;
    const auto edit = [&](testserver::gen::Configuration& config) {
        DevicesTabVx604Layout(config, 4, {"Analog", "Analog"}, vx604, rows, info);
    };
    RunInDevicesTab(24, [&](QQuickWindow& window, QObject* tab) {
        ASSERT_NO_FATAL_FAILURE(ShowIoLayoutOf(window, tab, vx604));
        QQuickItem* page = nullptr;
        const auto boards = [&] {
            return Text(Qml(window, page,
                            QStringLiteral("storedAudioIoBoardsLayout.map(b => b.boardName + '@' + b.boardFirstSlot"
                                           " + '+' + b.boardSlotsNum).join(' ')")));
        };
        ASSERT_TRUE(PumpUntil([&] {
            page = Named(window, "devicesIoLayoutArea");
            return page && page->isVisible() &&
                   Text(Qml(window, page, QStringLiteral("device ? device.deviceId : ''"))) == vx604 &&
                   boards() == "Analog@0+4 Analog@4+4";
        })) << "the I/O Layout page does not show the VX-604's two analogue boards: "
            << (page ? boards() : std::string());

        json changed = info;
        changed["AudioIoCount"] = rows + 12;
        changed["Vx604Specific"]["BoardInfoExtended"][1]["Type"] = "Dante";
        m_server.Control({{"cmd", "queue_notifications"},
                          {"notifications", json::array({{{"Type", "DeviceChangeNotify"}, {"Info", changed}}})}});
        ASSERT_TRUE(PumpUntil([&] {
            brain->PostEvent(kNotificationsReadyEventId);
            return Qml(window, page, QStringLiteral("device.audioIoCount")).toInt() == rows + 12;
        })) << "the notification did not bring the new channel count";
        EXPECT_EQ(boards(), "Analog@0+4 Dante@4+8") << "the page drew the boards of before the change";
        EXPECT_EQ(Qml(window, page, QStringLiteral("getAudioIoLayout().length")).toInt(), rows);
    }, edit);
}
} // namespace
} // namespace OrvAdmin::testdouble
