#pragma once
// A side of the Connections tab in the real main window, over the real data
// manager of the generated configuration (with a VX-632 device and a device
// without abonents added) and its real device tree; requests are recorded
// by the bridge's REST client. The side is made in the window's context, as
// the tab area makes it, from a host that records the side's signals; the
// pages not built yet get stand-ins of the test's own before the side
// completes, so that the side's start sees them.

#include "qml/MainWindowFixture.h"

#include "datamanager/DataManagerDeviceJson.h"
#include "datamanager/DataManagerDeviceRecords.h"
#include "datamanager/DataManagerFixture.h"
#include "models/DevAboTreeSource.h"

#include <QtQml/QQmlComponent>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickWindow>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace connectionssideareatest
{
using OrvAdmin::Ui::Role;

inline int SideRole(Role role)
{
    return static_cast<int>(role);
}

// The stand-in pages, one Component each under its name: a page that only
// exists; a Properties page with unsaved edits to apply or drop and the
// selection it edits; a Selector groups page with its model order, table
// widths and their defaults.
inline constexpr char kSideStandInPages[] = R"qml(
import QtQuick
QtObject {
    property Component plain: Component { FocusScope {} }
    property Component freeAssignment: Component {
        FocusScope { property var oppositeConnectRequestHandler: () => {} }
    }
    property Component properties: Component {
        FocusScope {
            property bool modifiedByUser: false
            property list<string> calls: []
            property QtObject objectSelection: QtObject { property var selectedObjects: [] }
            function applyChanges() { calls.push("apply"); modifiedByUser = false }
            function resetChanges() { calls.push("reset"); modifiedByUser = false }
        }
    }
    property Component selector: Component {
        FocusScope {
            property QtObject model: QtObject { property var columnsOrder: [] }
            property QtObject tableView: QtObject {
                property QtObject tableHeader: QtObject { property var manualColumnWidths: ({}) }
            }
            property QtObject objectSelectionForProperties: QtObject { property var selectedObjects: [] }
            property QtObject objectSelectionForCheckConnect: QtObject { property var selectedObjects: [] }
            function getDefaultColumnsOrder() { return [258, 277] }
            function getDefaultColumnWidths() { return ({ 277: 99 }) }
        }
    }
}
)qml";

// The host of the side: %1 the side's settings object, and what the side's
// signals brought, in order.
inline constexpr char kSideHostQml[] = R"qml(
import QtQuick
import admin.gui
Item {
    id: host
    objectName: "sideHost"
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    z: 100
    property var opposite: []
    property list<string> emitted: []
    property alias side: side
    ConnectionsSideArea {
        id: side
        objectName: "side"
        anchors.fill: parent
        isCurrent: true
        settings: %1
        oppositeAreaType: ConnectionsSideArea.AreaType.Empty
        toolbarMinHeight: 30
        oppositeSelectedObjects: host.opposite
        onDisconnectRequested: objects => host.emitted.push("disconnect " + objects.length)
        onPropertiesRequested: host.emitted.push("properties")
        onFollowRequested: obj => host.emitted.push("follow")
        onConnectRequested: host.emitted.push("connect")
        onCreateGroupRequested: is_selector => host.emitted.push("createGroup " + is_selector)
    }
}
)qml";

class ConnectionsSideAreaFixture : public OrvAdmin::testdouble::MainWindowFixture
{
protected:
    ConnectionsSideAreaFixture()
    {
        using namespace datamanagertest;
        manager->LoadCustomAttributes(std::make_shared<const std::vector<OrvanelCommon::CustomAttribute>>(
            GeneratedRecords().customAttributes));
        manager->DevAboSlotTree().SetColumns(devabotest::DevAboTreeColumns());
        manager->DevAboSlotTree().SetRoleNames(devabotest::DevAboTreeRoleList());
        std::vector<RestApi::Device> devices = GeneratedRecords().devices;
        const auto device = [](const char* id, const char* type, nlohmann::json abonents) {
            return DeviceRecordFromJson(JsonMembers(DeviceJson(id, type, std::move(abonents))));
        };
        devices.push_back(device("side-vx632", "VX632", nlohmann::json::array({{{"Id", "side-vx632-a"}}})));
        devices.push_back(device("side-empty", "VX612", nlohmann::json::array()));
        manager->LoadDevices(SharedDevices(std::move(devices)));
        manager->LoadMatrixLayouts(SharedLayouts(GeneratedRecords().layouts));
        ownDataManager = manager.get();
        ownTreeModel = &manager->DevAboSlotTree();
        // The Groups pages' tree; the matrix groups the Properties page's
        // abonent panel offers.
        matrixGroupsSorted = std::make_unique<OrvAdmin::Ui::MatrixGroupListSortModel>(manager->MatrixGroups());
        contextObjects = {{QStringLiteral("_icom_conns_tree_model"), &manager->IcomConnectionsTree()},
                          {QStringLiteral("_matrix_group_sort_model"), matrixGroupsSorted.get()}};
    }
    // The window goes before the manager whose objects it holds.
    ~ConnectionsSideAreaFixture() override
    {
        side = nullptr;
        Stop();
        matrixGroupsSorted.reset();
        manager.reset();
    }

    // The window with an administrator's session (a coordinator's holding
    // `permissions` when given).
    void OpenWindow(const QList<int>* permissions = nullptr)
    {
        // The stand-ins and the side went with the last window.
        standIns = nullptr;
        host = nullptr;
        side = nullptr;
        ASSERT_NE(Start(), nullptr);
        if (permissions)
            bridge->setCurrentUserPermissions(*permissions);
        // With the Connections and Devices tabs off the main area under the
        // side shows the Settings tab; without its Administration entry no
        // page there talks to the server while the side is tested.
        Eval(QStringLiteral("appWindow.generalSettings.showSettingsUsersTab = false"));
        LogIn(permissions ? OrvanelCommon::Ui::UserRole::Coordinator : OrvanelCommon::Ui::UserRole::Admin);
    }

    // Makes the side on the window's content, with the named stand-in pages
    // (of kSideStandInPages) in the named loaders before it completes.
    void MakeSide(bool right, const std::map<std::string, std::string>& pages = {})
    {
        ASSERT_NE(window, nullptr);
        QQmlEngine* qml = qmlEngine(window);
        ASSERT_NE(qml, nullptr);
        if (!standIns)
            standIns = Eval(QStringLiteral("Qt.createQmlObject(`%1`, appWindow)")
                                .arg(QString::fromLatin1(kSideStandInPages)))
                           .value<QObject*>();
        ASSERT_NE(standIns, nullptr);
        QQmlComponent component(qml);
        component.setData(QString::fromLatin1(kSideHostQml)
                              .arg(right ? QStringLiteral("appWindow.connectionsRightAreaSettings")
                                         : QStringLiteral("appWindow.connectionsLeftAreaSettings"))
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/admin_gui_tests/ConnectionsSideHost.qml")));
        QObject* made = component.beginCreate(QQmlEngine::contextForObject(window));
        ASSERT_NE(made, nullptr) << component.errorString().toStdString();
        for (const auto& [loader, page] : pages)
        {
            QObject* found = made->findChild<QObject*>(QString::fromStdString(loader));
            ASSERT_NE(found, nullptr) << loader;
            found->setProperty("lazyComponent", standIns->property(page.c_str()));
        }
        host = qobject_cast<QQuickItem*>(made);
        ASSERT_NE(host, nullptr);
        host->setParentItem(window->contentItem());
        component.completeCreate();
        side = made->findChild<QQuickItem*>(QStringLiteral("side"));
        ASSERT_NE(side, nullptr);
        Settle();
    }
    // Destroys the side, so that it stores its settings.
    void DropSide()
    {
        delete host;
        host = nullptr;
        side = nullptr;
        Settle();
    }

    // Statements on the side's settings object (`s`), before the side is made.
    void Prepare(bool right, const QString& statements)
    {
        Eval(QStringLiteral("(s => { %1 })(appWindow.%2)")
                 .arg(statements, right ? QStringLiteral("connectionsRightAreaSettings")
                                        : QStringLiteral("connectionsLeftAreaSettings")));
    }
    // Every page not built yet gets a stand-in.
    static std::map<std::string, std::string> AllStandIns()
    {
        return {{"groupsLoader", "plain"},          {"autogroupsLoader", "plain"},
                {"selectorLoader", "selector"},     {"selectorDevicesLoader", "plain"},
                {"proxyGroupsLoader", "plain"},     {"dynamicPartnersLoader", "freeAssignment"},
                {"propertiesLoader", "properties"}};
    }
    // The tabs the bar offers; an offered tab takes room, a hidden one none.
    std::string OfferedTabs()
    {
        std::string offered;
        for (int tab = 0; tab < 8; ++tab)
        {
            const QString button = QStringLiteral("itemAt(%1)").arg(tab);
            const bool shown = InNamed("connSideTabBar", button + QStringLiteral(".visible")).toBool();
            EXPECT_EQ(InNamed("connSideTabBar", button + QStringLiteral(".width > 0")).toBool(), shown) << tab;
            if (shown)
                offered += (offered.empty() ? "" : ",") + std::to_string(tab);
        }
        return offered;
    }
    QVariant InSide(const QString& expression) { return EvalIn(side, expression); }
    std::string SideText(const QString& expression) { return InSide(expression).toString().toStdString(); }
    // An object of the side by its objectName.
    QObject* SideNamed(const char* name)
    {
        QObject* found = side ? side->findChild<QObject*>(QString::fromLatin1(name)) : nullptr;
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QVariant InNamed(const char* name, const QString& expression) { return EvalIn(SideNamed(name), expression); }
    // The tab the stack shows, -1 for the empty placeholder.
    int ShownTab()
    {
        return InNamed("connSideTabBar", QStringLiteral("(() => { for (let i = 0; i < count; ++i) "
                                                        "if (itemAt(i).loader === stack.currentItem) return i; "
                                                        "return -1 })()"))
            .toInt();
    }
    int CurrentTab() { return InNamed("connSideTabBar", QStringLiteral("currentIndex")).toInt(); }
    std::string Emitted()
    {
        const QStringList emitted = host ? host->property("emitted").toStringList() : QStringList();
        if (host)
            host->setProperty("emitted", QStringList());
        return emitted.join(QLatin1Char(',')).toStdString();
    }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
    QObject* standIns = nullptr;
    QQuickItem* host = nullptr;
    QQuickItem* side = nullptr;
};
} // namespace connectionssideareatest
