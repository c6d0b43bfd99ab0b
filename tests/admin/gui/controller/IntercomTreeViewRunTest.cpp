// The tree table in the GUI controller's run against the loopback test
// server: after the login has loaded a generated configuration, a probe main
// view holds the tree over the published device tree through its proxy.
// What is painted is read back from the window: the header, the devices'
// link-state cells in the colours of the states the server reports, a
// searched title's cell in yellow, and a device's link state that a
// notification of the server changes. Its context menus in the same run: a
// right click on a connection member's slot opens the member's menu, a new
// Tap value reaches the server and comes back into the row, and the assign
// pop-up, typed into, lists a device and its abonents.

#include "GuiRunProbeFixture.h"

#include "QmlWarningRecorder.h"
#include "brain/ControllerId.h"
#include "brain/ProgramRestClient.h"
#include "gen_model/Configuration.h"
#include "rest_api/LoginParams.h"
#include "rest_client/IRestClient.h"
#include "rest_client/ServerPoller.h"
#include "support/LoopbackSetup.h"

#include "qtsupport/UiEnums.h"

#include <QtGui/QColor>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlExpression>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>
#include <QtTest/QTest>

#include <nlohmann/json.hpp>

#include <set>

#include <gtest/gtest.h>

namespace OrvAdmin::testdouble
{
namespace
{
using nlohmann::json;
using OrvAdmin::Ui::Role;

// The probe's main window: the tree over a proxy of the published device
// tree, and the window members the tree reads.
const char* const kTreeWindow = R"(
import QtQuick
import admin.gui

Window {
    id: appWindow
    objectName: "probeWindow"
    width: 1000
    height: 700
    visible: true
    color: "#ffffff"
    readonly property var defaultTableTextWidths: _qml_bridge.getDefaultTableTextWidths()
    readonly property QtObject proxy: proxy
    readonly property Item tree: view
    function getStatusRowWidth(icon_height: real): real { return icon_height * 10 }
    // Asked for the selected objects: the object's own answer.
    function canDisconnectObject(object: var): bool {
        return !!object && object.valid === true && typeof object.canBeDisconnected === "function"
            && object.canBeDisconnected()
    }
    // The window's answer for the menus: the multiabonent subtypes.
    function isMultiAboOrRefSubtype(subtype: int): bool { return subtype === 1 || subtype === 2 }
    function textFound(searched_in: string, searched_for: string, contains: bool, ignore_case: bool): bool {
        const fold = text => ignore_case ? text.toLowerCase() : text
        return searched_for !== ""
            && (contains ? fold(searched_in).includes(fold(searched_for)) : fold(searched_in) === fold(searched_for))
    }

    DevAboSlotSortFilterModel {
        id: proxy
        sourceDevAboSlotTreeModel: _dev_abo_slot_tree_model
    }
    IntercomTreeView {
        id: view
        anchors.fill: parent
        model: proxy
        globalDragParent: appWindow.contentItem
        globalDraggedObjects: []
        currentAreaType: 0
    }
}
)";

// Adds a loopback server to the probe fixture and lets the controller work with its own bridge and
// data manager, so that a test covers the whole path from the server through the REST client and
// the models to the painted cell.
class IntercomTreeViewRunTest : public GuiRunProbeFixture
{
protected:
    // The upper limit for a single wait, not for a whole test.
    static constexpr std::chrono::seconds kWait{90};

    // A fatal failure here makes GoogleTest skip the test body, so no test runs without its
    // server.
    void SetUp() override { ASSERT_TRUE(m_server.Start()) << m_server.Error(); }
    // Ends the brain while the server still exists. The base class destructor does so too, but it
    // runs only after `m_server` has been destroyed, which is too late for a client that is still
    // polling.
    void TearDown() override { EndBrain(); }

    // The probe window over the tree, and the brain with one saved profile
    // of the loopback server for `login`, not yet logged in.
    void StartTreeRun(const std::string& login)
    {
        auto profile = std::make_shared<ServerConnectionValue>();
        profile->Payload() = guitest::LoopbackProfile(m_server, L"C1", L"Loopback", Utf8ToWide(login));
        // Comes before StartBrain, as it changes the environment.
        WriteProbe(kTreeWindow);
        // Without the two recording receivers the controller's own objects receive the data. The
        // window reads its text widths from that bridge, and its tree shows the device tree of
        // that data manager.
        recording.receivers.bridge = nullptr;
        recording.receivers.dataManager = nullptr;
        StartBrain({{L"C1", profile}, {kAdminConfigKey, ConfigSelecting(L"C1")}},
                   MakeRestClientFactory(resttest::LoopbackPollerOptions(m_server)));
    }

    resttest::LoopbackServer m_server;
};

// Evaluates a QML expression with the tree as its scope object, so that the text can name the
// tree's members as well as whatever its context holds. An expression that throws is reported as a
// test failure and gives an invalid value, which converts to 0, false or an empty string.
QVariant Read(QQuickItem& tree, const QString& expression)
{
    QQmlExpression read(qmlContext(&tree), &tree, expression);
    const QVariant value = read.evaluate();
    // This also counts inside a polling loop: an expression that throws once fails the test even
    // if a later try succeeds. Polled expressions therefore have to guard against a null cell
    // themselves.
    EXPECT_FALSE(read.hasError()) << read.error().toString().toStdString();
    return value;
}

// The scene rectangle of the cell of `role` in view row `row`.
QRectF CellRect(QQuickItem& tree, Role role, int row)
{
    // The column is looked up by its role, since its number depends on which columns the proxy
    // lets through. The answer is null when no column has the role or when the cell's item is not
    // created at the moment.
    const QVariant cell = Read(tree, QStringLiteral("(function() { for (let c = 0; c < treeView.columns; ++c) "
                                                    "if (model.getColumnRole(c) === %1) return treeView.itemAtCell(c, %2); "
                                                    "return null })()")
                                         .arg(static_cast<int>(role))
                                         .arg(row));
    auto* item = qvariant_cast<QQuickItem*>(cell);
    // The empty rectangle is not valid, so callers can wait for the cell with isValid().
    if (item == nullptr)
        return {};
    // Scene coordinates match positions in the window, whatever the scroll position of the table.
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// Grabs the whole window on each call, so it sees the present state.
QColor PixelAt(QQuickWindow& window, QPointF at)
{
    const QImage image = window.grabWindow();
    // The image is measured in device pixels: with a ratio of 2, the point (10, 5) is read at
    // pixel (20, 10).
    return image.pixelColor((at * image.devicePixelRatio()).toPoint());
}

// One device is set apart before the server's configuration is loaded: its link A1 is down while
// that of the others is up. The test finds its row by id, compares the painted colours, and then
// has the server report that link as connected too.
TEST_F(IntercomTreeViewRunTest, TheTreeShowsTheServersDevicesTheirLinksAndFoundCellsAndFollowsANotification)
{
    json firstState;
    const std::string login = guitest::LoadConfigurationWithUser(
        m_server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", json::array()}}, "pw-chief",
        [&firstState](testserver::gen::Configuration& config) {
            // Every device reachable on link A1 but the first.
            testserver::gen::Collection* states = config.Find(testserver::gen::names::kDeviceStates);
            // Returns from this lambda only; the check of `firstState` after the call stops the
            // test itself.
            ASSERT_NE(states, nullptr);
            bool first = true;
            for (json& state : states->records)
            {
                state["ConnectionStateA1"] = first ? "Disconnected" : "Connected";
                // Copied after the link state was set, so the copy says "Disconnected" and can
                // later serve as the base of the notification.
                if (first)
                    firstState = state;
                first = false;
            }
        });
    ASSERT_TRUE(firstState.is_object());
    StartTreeRun(login);
    // Created before Run, so that warnings from loading the view are caught as well as later ones.
    qttest::QmlWarningRecorder warnings;

    const int result = RunAndInspect(nullptr, [&](QWindow& shown) {
        auto& window = static_cast<QQuickWindow&>(shown);
        auto* tree = qvariant_cast<QQuickItem*>(window.property("tree"));
        auto* proxy = qvariant_cast<QObject*>(window.property("proxy"));
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(proxy, nullptr);
        // The filter takes role numbers as a set of int, hence the casts. The order in which the
        // columns come out does not matter, because cells are looked up by role.
        proxy->setProperty("columnsFilter", QVariant::fromValue(QSet<int>{static_cast<int>(Role::TreeTitleOrId),
                                                                          static_cast<int>(Role::DeviceConnectionStateA1),
                                                                          static_cast<int>(Role::TreeId)}));
        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = Utf8ToWide(login);
        params->password = L"pw-chief";
        params->workstationId = L"ws-1";
        // The login comes when the window is already shown, so the rows reach a live view through
        // its models.
        ASSERT_NE(brain->GetRestClient()->Login(params), -1);
        // A row in the model does not yet mean that its cell exists, so the wait also asks for the
        // laid-out link cell of row 1.
        const auto loaded = [&] {
            return Read(*tree, QStringLiteral("treeView.rows")).toInt() > 1 &&
                   CellRect(*tree, Role::DeviceConnectionStateA1, 1).isValid();
        };
        ASSERT_TRUE(PumpUntil(loaded, kWait)) << "the devices never reached the tree";

        // The header is painted: its row is not all window background.
        auto* header = qvariant_cast<QQuickItem*>(Read(*tree, QStringLiteral("tableHeader")));
        ASSERT_NE(header, nullptr);
        // A single grab serves all the pixels compared below.
        const QImage image = window.grabWindow();
        const QRectF headerRect = header->mapRectToScene(QRectF(0, 0, header->width(), header->height()));
        ASSERT_GT(headerRect.height(), 0);
        bool headerPainted = false;
        // Walks along the middle of the header and stops at the first pixel that differs from the
        // window's white.
        for (int x = 2; x < 200 && !headerPainted; ++x)
            headerPainted = image.pixelColor(x, static_cast<int>(headerRect.center().y())) != QColor(Qt::white);
        EXPECT_TRUE(headerPainted);

        // The link lamps: the first device disconnected, the next connected.
        const QColor disconnected = Read(*tree, QStringLiteral("Style.deviceEnabledDisconnectedColor")).value<QColor>();
        const QColor connected = Read(*tree, QStringLiteral("Style.deviceEnabledConnectedColor")).value<QColor>();
        // Looks the cell up again on each call and reads its centre, so a row that has been laid
        // out anew is still hit. The cell has to exist by then.
        const auto lamp = [&](int row) { return PixelAt(window, CellRect(*tree, Role::DeviceConnectionStateA1, row).center()); };
        const std::string firstId = firstState.value("DeviceId", "");
        int firstRow = -1;
        int otherRow = -1;
        const int rows = Read(*tree, QStringLiteral("treeView.rows")).toInt();
        // Searches for two rows in one pass and stops when both are found: the device that was set
        // apart, and the first other enabled one that has a link cell.
        for (int row = 0; row < rows && (firstRow < 0 || otherRow < 0); ++row)
        {
            const std::string id =
                Read(*tree, QStringLiteral("treeView.itemAtCell(0, %1).model.id").arg(row)).toString().toStdString();
            const bool enabled = Read(*tree, QStringLiteral("treeView.itemAtCell(0, %1).model.deviceEnabled").arg(row)).toBool();
            // A disabled device is painted in other colours, so only an enabled one qualifies as
            // the second row.
            if (id == firstId)
                firstRow = row;
            else if (enabled && otherRow < 0 && CellRect(*tree, Role::DeviceConnectionStateA1, row).isValid())
                otherRow = row;
        }
        ASSERT_GE(firstRow, 0) << "the first device's row is not shown";
        ASSERT_GE(otherRow, 0);
        // The generated configuration may have the first device disabled. Its expected colours are
        // then taken from the disabled pair, both before and after the notification.
        const bool firstEnabled =
            Read(*tree, QStringLiteral("treeView.itemAtCell(0, %1).model.deviceEnabled").arg(firstRow)).toBool();
        const QColor firstDisconnected =
            firstEnabled ? disconnected : Read(*tree, QStringLiteral("Style.deviceDisabledDisconnectedColor")).value<QColor>();
        const QColor firstConnected =
            firstEnabled ? connected : Read(*tree, QStringLiteral("Style.deviceDisabledConnectedColor")).value<QColor>();
        EXPECT_EQ(lamp(firstRow), firstDisconnected);
        EXPECT_EQ(lamp(otherRow), connected);

        // A searched title: its cell turns yellow, its neighbour's does not.
        const QString title =
            Read(*tree, QStringLiteral("treeView.itemAtCell(0, %1).model.display").arg(otherRow)).toString();
        // An empty search text never matches in the window's textFound, so the wait for yellow
        // could not succeed.
        ASSERT_FALSE(title.isEmpty());
        tree->setProperty("searchText", title);
        // Whole titles are compared, ignoring case. With a partial match, a title such as "Dev 1"
        // would also find "Dev 10" and could colour the wrong row.
        tree->setProperty("searchContains", false);
        tree->setProperty("searchIgnoreCase", true);
        const auto yellowAt = [&](int row) {
            // Reads near the top right corner, 2 units inside the cell, to hit its background and
            // not the title text.
            const QRectF cell = CellRect(*tree, Role::TreeTitleOrId, row);
            return PixelAt(window, QPointF(cell.right() - 2, cell.top() + 2)) == QColor(Qt::yellow);
        };
        EXPECT_TRUE(PumpUntil([&] { return yellowAt(otherRow); }, kWait));
        // Checked only after the other cell has turned yellow, when the search has demonstrably
        // reached the view.
        EXPECT_FALSE(yellowAt(firstRow));

        // The server reports the first device connected on A1.
        json changed = firstState;
        changed["ConnectionStateA1"] = "Connected";
        m_server.Control({{"cmd", "queue_notifications"},
                          {"notifications", json::array({{{"Type", "DeviceStateNotify"},
                                                          {"Id", firstId},
                                                          {"State", changed}}})}});
        // The server's announcement, as its notification channel brings it.
        brain->PostEvent(kNotificationsReadyEventId);
        // The device's row is looked up each time: a change may move it.
        const auto rowOf = [&](const std::string& id) {
            // The item is tested for null inside the expression, because rows without a created
            // cell can turn up while the view is being updated, and Read would report the error.
            const int count = Read(*tree, QStringLiteral("treeView.rows")).toInt();
            for (int row = 0; row < count; ++row)
                if (Read(*tree, QStringLiteral("treeView.itemAtCell(0, %1) ? treeView.itemAtCell(0, %1).model.id : ''")
                                  .arg(row))
                        .toString()
                        .toStdString() == id)
                    return row;
            return -1;
        };
        EXPECT_TRUE(PumpUntil(
            [&] {
                // Row -1 means that the device has no created cell at this moment; it must not be
                // passed on to the lamp, and the next try looks again.
                const int row = rowOf(firstId);
                return row >= 0 && lamp(row) == firstConnected;
            },
            kWait))
            << "the notification did not change the row";
    });
    EXPECT_EQ(result, 0);
    // Covers the whole run, from loading the view to its end.
    EXPECT_TRUE(warnings.Warnings().isEmpty()) << warnings.Warnings().join('\n').toStdString();
}
// The connection member's row and menus in the program's run.
TEST_F(IntercomTreeViewRunTest, AMembersMenuChangesItsTapAndTheAssignPopupFindsADevice)
{
    // No edit function is passed: this test looks for suitable slots in the configuration as it is
    // generated.
    const std::string login = guitest::LoadConfigurationWithUser(
        m_server, {{"Id", "chief"}, {"Name", "Chief"}, {"Role", "Admin"}, {"Permissions", json::array()}}, "pw-chief",
        nullptr);
    StartTreeRun(login);
    qttest::QmlWarningRecorder warnings;

    const int result = RunAndInspect(nullptr, [&](QWindow& shown) {
        auto& window = static_cast<QQuickWindow&>(shown);
        auto* tree = qvariant_cast<QQuickItem*>(window.property("tree"));
        ASSERT_NE(tree, nullptr);
        auto params = std::make_shared<RestApi::LoginParams>();
        params->login = Utf8ToWide(login);
        params->password = L"pw-chief";
        params->workstationId = L"ws-1";
        // Fatal inside the callback only: the fixture still ends the event loop afterwards.
        ASSERT_NE(brain->GetRestClient()->Login(params), -1);
        ASSERT_TRUE(PumpUntil([&] { return Read(*tree, QStringLiteral("treeView.rows")).toInt() > 1; }, kWait))
            << "the devices never reached the tree";

        // The first slot of a connection member, shown.
        const QString objectAt = QStringLiteral(
            "_icom_data_manager.getObject(model.data(treeView.modelIndex(0, %1), Enums.Role.EntryPtr))");
        // The connections arrive after the devices.
        int row = -1;
        ASSERT_TRUE(PumpUntil(
            [&] {
                // The tree is expanded on each try, since rows that arrive later may come in
                // collapsed. The slot must hold a connection member and must not belong to a
                // service connection. The inner text is filled with the loop variable `r` here and
                // with a fixed row number further down.
                row = Read(*tree, QStringLiteral("(function() { expandAll(); for (let r = 0; r < treeView.rows; ++r) {"
                                                 " const o = %1; if (o && o.type === Enums.EntryType.Slot"
                                                 " && o.getSelfIcomAbonentObject() && !o.isServiceConnection) return r }"
                                                 " return -1 })()")
                                      .arg(objectAt.arg(QStringLiteral("r"))))
                          .toInt();
                return row >= 0;
            },
            kWait))
            << "no slot of a connection member";
        // The table creates items only for cells in or near its visible part, so the row is
        // scrolled into view before its cell is waited for.
        Read(*tree, QStringLiteral("treeView.positionViewAtRow(%1, TableView.Contain)").arg(row));
        QRectF cell;
        ASSERT_TRUE(PumpUntil(
            [&] {
                cell = CellRect(*tree, Role::TreeTitleOrId, row);
                return cell.isValid();
            },
            kWait));
        // Clicked close to the right edge, so that the menu opens there and the left end of the
        // row stays uncovered for the pixel checks.
        QTest::mouseClick(&window, Qt::RightButton, {}, QPointF(cell.right() - 4, cell.center().y()).toPoint());
        // A popup reports `opened` only when its opening transition is over, so the grab below
        // shows the finished menu.
        ASSERT_TRUE(PumpUntil([&] { return Read(*tree, QStringLiteral("contextMenus.icomAbonentMenu.opened")).toBool(); },
                              kWait))
            << "the member's menu did not open";
        // The view remembers the row whose menu is open, which is what keeps that row drawn as
        // pressed.
        EXPECT_EQ(Read(*tree, QStringLiteral("treeView.contextMenuRow")).toInt(), row);
        // Drawn: the menu's entries on its background, and the row pressed.
        // Left of where the menu opens, right of the grid line.
        const QPointF inRow(cell.left() + 2, cell.center().y());
        // Gives the colour that the cell's background item claims to have; the pixel at `inRow` is
        // what was really painted. Both are compared with the highlight colour.
        const QString rowBackground =
            QStringLiteral("(function() { for (let c = 0; c < treeView.columns; ++c) "
                           "if (model.getColumnRole(c) === %1) return treeView.itemAtCell(c, %2).background.color; "
                           "return null })()")
                .arg(static_cast<int>(Role::TreeTitleOrId))
                .arg(row);
        {
            // The content item's rectangle in scene coordinates, since the popup lies outside the
            // tree's own items.
            const QRectF menu = Read(*tree, QStringLiteral("(function() { const i = contextMenus.icomAbonentMenu.contentItem;"
                                                           " const p = i.mapToItem(null, 0, 0);"
                                                           " return Qt.rect(p.x, p.y, i.width, i.height) })()"))
                                    .toRectF();
            ASSERT_TRUE(menu.isValid());
            const QImage shot = window.grabWindow();
            // Scaled to device pixels and cut to the image, so that no pixel outside it is read
            // when the menu reaches past the window's edge.
            const QRect pixels = QRectF(menu.topLeft() * shot.devicePixelRatio(), menu.size() * shot.devicePixelRatio())
                                     .toRect()
                                     .intersected(shot.rect());
            std::set<QRgb> colours;
            // Every second pixel in both directions is enough to meet the text. The limits are
            // inclusive, because QRect::bottom() and right() name the last pixel inside.
            for (int y = pixels.top(); y <= pixels.bottom(); y += 2)
                for (int x = pixels.left(); x <= pixels.right(); x += 2)
                    colours.insert(shot.pixel(x, y));
            // A bare background gives one colour and a frame may add a second, so more than two
            // means that something is drawn on it.
            EXPECT_GT(colours.size(), 2u) << "the open menu shows no entries";
            EXPECT_EQ(shot.pixelColor((inRow * shot.devicePixelRatio()).toPoint()).name().toStdString(),
                      Read(*tree, QStringLiteral("palette.disabled.highlight.toString()")).toString().toStdString())
                << "the row whose menu is open is not drawn pressed";
            EXPECT_EQ(Read(*tree, rowBackground + QStringLiteral(".toString()")).toString(),
                      Read(*tree, QStringLiteral("palette.disabled.highlight.toString()")).toString());
        }

        // Another value in its Tap submenu: the submenu over the tap modes.
        const QString member = objectAt.arg(row) + QStringLiteral(".getSelfIcomAbonentObject()");
        // Evaluated through the row on each use, so no object pointer is held while the server's
        // answer changes the data.
        const int tap = Read(*tree, member + QStringLiteral(".tapMode")).toInt();
        // Always differs from the present value: 0 becomes 1, and any other mode becomes 0.
        const int other = tap == 0 ? 1 : 0;
        // Empties the request log, so that a change found below can only come from the menu.
        m_server.Control({{"cmd", "clear_log"}});
        // The submenu is recognised by its contents and not by its title, which could be
        // translated: it has five items, one of them with the number 4, and its current value is
        // the member's tap mode. Its signal is then raised directly, as a choice of the new value
        // would do, and the whole menu is dismissed.
        ASSERT_TRUE(Read(*tree, QStringLiteral("(function() { const m = contextMenus.icomAbonentMenu;"
                                               " for (let i = 0; i < m.count; ++i) { const s = m.itemAt(i).subMenu;"
                                               " if (s && s.items && s.items.length === 5 && s.currentValue === %1"
                                               " && s.items.some(x => x.number === 4)) { s.itemTriggered(%2); m.dismiss();"
                                               " return true } } return false })()")
                                    .arg(tap)
                                    .arg(other))
                        .toBool())
            << "no Tap submenu";
        const auto connectionChange = [&] {
            for (const json& entry : m_server.Control({{"cmd", "log"}}).value("entries", json::array()))
                if (entry.value("source", std::string()) == "rest" && entry.value("method", std::string()) == "PUT" &&
                    entry.value("target", std::string()).find("onnection") != std::string::npos)
                    return true;
            return false;
        };
        ASSERT_TRUE(PumpUntil(connectionChange, kWait)) << "the server took no connection change";
        EXPECT_FALSE(Read(*tree, QStringLiteral("contextMenus.icomAbonentMenu.visible")).toBool());
        // No row counts as having an open menu once the menu is dismissed.
        EXPECT_EQ(Read(*tree, QStringLiteral("treeView.contextMenuRow")).toInt(), -1);
        // The server's notification brings the value into the row.
        brain->PostEvent(kNotificationsReadyEventId);
        EXPECT_TRUE(PumpUntil(
            [&] {
                // Announced again on each try, because an earlier announcement may have come
                // before the server had its notification ready.
                brain->PostEvent(kNotificationsReadyEventId);
                // The value has to arrive in two places: in the member's object and in the model
                // role that the row is drawn from.
                return Read(*tree, member + QStringLiteral(".tapMode")).toInt() == other &&
                       Read(*tree, QStringLiteral("String(model.data(treeView.modelIndex(0, %1), Enums.Role.IcomSelfTapMode))")
                                       .arg(row))
                               .toString() == QString::number(other);
            },
            kWait))
            << "the notification did not change the member's row";
        // The menu gone, the row is drawn as it is again, not pressed.
        EXPECT_TRUE(PumpUntil(
            [&] {
                // Polled, because the row is repainted some time after the menu has closed. It is
                // enough that the highlight colour is gone, as the normal colour may depend on the
                // row.
                return PixelAt(window, inRow).name() !=
                       Read(*tree, QStringLiteral("palette.disabled.highlight.toString()")).toString();
            },
            kWait))
            << "the row stays drawn pressed after its menu closed";

        // The assign pop-up of an empty slot, typed into: a device and its
        // abonents.
        const int empty = Read(*tree, QStringLiteral("(function() { for (let r = 0; r < treeView.rows; ++r) {"
                                                     " const o = %1; if (o && o.type === Enums.EntryType.Slot"
                                                     " && !o.occupied) return r } return -1 })()")
                                          .arg(objectAt.arg(QStringLiteral("r"))))
                              .toInt();
        // The tree is still expanded from the search above, so -1 would mean that no shown slot is
        // free.
        ASSERT_GE(empty, 0);
        // Opened by a direct call at a fixed point, as the mouse path to a menu has already been
        // covered by the member's menu.
        Read(*tree, QStringLiteral("showAssignMenu(%1, Qt.point(20, 20))").arg(objectAt.arg(empty)));
        ASSERT_TRUE(PumpUntil([&] { return Read(*tree, QStringLiteral("contextMenus.assignMenu.opened")).toBool(); },
                              kWait));
        // An opened pop-up may still be without entries; the name to type is taken from its first
        // one.
        ASSERT_TRUE(PumpUntil([&] { return Read(*tree, QStringLiteral("contextMenus.assignMenu.model.count")).toInt() > 0; },
                              kWait));
        // Read through the filter role, so the test types the same text that the list is filtered
        // by.
        const QString device = Read(*tree, QStringLiteral("(function() { const m = contextMenus.assignMenu.model;"
                                                          " return String(m.data(m.index(0, 0), _icom_data_manager.filterRole)) })()"))
                                   .toString();
        ASSERT_FALSE(device.isEmpty());
        // The keys go to the window and from there to the item with the focus, so this also shows
        // that the filter field has it without a click. keyClick takes a char, which limits the
        // name to Latin-1.
        for (const QChar typed : device)
            QTest::keyClick(&window, typed.toLatin1());
        EXPECT_TRUE(PumpUntil(
            [&] {
                // Waits for the complete text, since the list may still match after the first few
                // letters.
                return Read(*tree, QStringLiteral("contextMenus.assignMenu.filterField.text")).toString() == device &&
                       Read(*tree, QStringLiteral("contextMenus.assignMenu.model.count")).toInt() >= 1;
            },
            kWait))
            << "the typed device is not listed";
        // Selects the first device left by the filter, whose abonents then belong in the second
        // list.
        Read(*tree, QStringLiteral("contextMenus.assignMenu.deviceList.currentIndex = 0"));
        EXPECT_TRUE(PumpUntil(
            [&] {
                // A device may show its abonents in the second list or be marked as `oneAbonent`
                // on its own entry; either is accepted.
                return Read(*tree, QStringLiteral("contextMenus.assignMenu.subList.count")).toInt() > 0 ||
                       Read(*tree, QStringLiteral("contextMenus.assignMenu.deviceList.currentItem"
                                                  " && contextMenus.assignMenu.deviceList.currentItem.oneAbonent"))
                           .toBool();
            },
            kWait))
            << "the device's abonents are not listed";
        // Closed before the callback ends, because the fixture closes the window right afterwards.
        Read(*tree, QStringLiteral("contextMenus.assignMenu.close()"));
    });
    EXPECT_EQ(result, 0);
    // Includes warnings raised while the menus were opened, used and closed.
    EXPECT_TRUE(warnings.Warnings().isEmpty()) << warnings.Warnings().join('\n').toStdString();
}
} // namespace
} // namespace OrvAdmin::testdouble
