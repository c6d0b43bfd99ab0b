// The Devices tab in the real main window over the real data manager of a
// small configuration and its device tree, with the requests it would send
// recorded: the tables' first-start and stored layouts, the Services tab by
// its setting and the server's service devices, the hand-over of the
// selection to the side pages with the unsaved-edits rule (also when the
// tab is left), the property panel by the selection, the right tab bar by
// the device's audio I/O layout and the diagnostic modes, the Diagnostic
// page with the selected device while it is current, the settings
// written when the tab goes and read back at the next start, and the I/O
// Layout page: its edits counted, applied and reloaded as the tab's, kept
// on their device until the tab has resolved them, and kept unasked, with
// the device's selection, over the connections loaded anew.

#include "qml/MainWindowFixture.h"

#include "datamanager/DataManagerConnectionRecords.h"
#include "datamanager/DataManagerDeviceJson.h"
#include "datamanager/DataManagerDeviceRecords.h"
#include "datamanager/DataManagerQmlFixture.h"
#include "diagnostics/DeviceDiagnosticManager.h"
#include "entries/RoleNames.h"
#include "qtsupport/UiEnums.h"
#include "rest_api/ServerConfig.h"

#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
using datamanagertest::json;
using DevicesTabRole = OrvAdmin::Ui::Role;

inline QString DevicesTabRoleName(DevicesTabRole role) { return OrvAdmin::Ui::RoleToName(static_cast<int>(role)); }

inline RestApi::Device DevicesTabDevice(const char* id, const char* type, json abonents, json extra = json::object())
{
    if (!extra.contains("Enabled"))
        extra["Enabled"] = true;
    return datamanagertest::DeviceRecordFromJson(
        datamanagertest::JsonMembers(datamanagertest::DeviceJson(id, type, std::move(abonents), std::move(extra))));
}
inline json DevicesTabAbonents(std::initializer_list<const char*> ids)
{
    json list = json::array();
    for (const char* id : ids)
        list.push_back({{"Id", id}, {"Title", id}});
    return list;
}
// The one abonent of a VX-604, on channel `channel` as mono input and
// output.
inline json DevicesTabLayoutAbonent(const char* id, int channel)
{
    return json::array({{{"Id", id}, {"Title", id}, {"AudioIoNum", channel}, {"AudioIoMode", "MonoIo"}}});
}
// A Merivo logging service.
inline RestApi::Device DevicesTabService(const char* id, const char* abonent)
{
    return DevicesTabDevice(id, "MERIVO", DevicesTabAbonents({abonent}), {{"MerivoSpecific", {{"ServiceType", "Logging"}}}});
}

class DevicesTabAreaTest : public OrvAdmin::testdouble::MainWindowFixture
{
protected:
    void SetUp() override
    {
        manager->DevAboSlotTree().SetColumns(devabotest::DevAboTreeColumns());
        manager->DevAboSlotTree().SetRoleNames(devabotest::DevAboTreeRoleList());
        WorkOn(*manager);
    }
    // The window goes before the managers whose objects it holds.
    ~DevicesTabAreaTest() override
    {
        Stop();
        diagnostics.reset();
        manager.reset();
    }

    // A session of an administrator over panels p1 and p2 (each shown as
    // its one abonent), a VX-604 io (an audio I/O layout of 4 channels, a3
    // on channel 0) and a DECT base
    // d1 with two handsets, the default columns allowed in
    // device tables; `beforeLogIn` runs in the loaded
    // window before the tab is made.
    void Open(const std::function<void()>& beforeLogIn = {})
    {
        // The last session's end cleared the manager.
        std::vector<RestApi::Device> devices = {DevicesTabDevice("p1", "VX612", DevicesTabAbonents({"a1"})),
                                                DevicesTabDevice("p2", "VX612", DevicesTabAbonents({"a2"})),
                                                DevicesTabDevice("io", "VX604", DevicesTabLayoutAbonent("a3", 0),
                                                                 {{"AudioIoCount", 4}}),
                                                DevicesTabDevice("d1", "DECT", DevicesTabAbonents({"h1", "h2"}))};
        if (withService)
            devices.push_back(DevicesTabService("s1", "sa"));
        if (withSecondLayout)
            devices.push_back(DevicesTabDevice("io2", "VX604", DevicesTabLayoutAbonent("b0", 2), {{"AudioIoCount", 8}}));
        devices.insert(devices.end(), moreDevices.begin(), moreDevices.end());
        manager->LoadDevices(datamanagertest::SharedDevices(std::move(devices)));
        // The session opens on the Devices tab, or on the one `firstTab`
        // names.
        Store(QStringLiteral("MainArea"), QStringLiteral("currentIndex"), firstTab);
        ASSERT_NE(Start(), nullptr);
        // The test's device tree offers fewer columns than the program's:
        // the default ones are allowed.
        Eval(QStringLiteral("_icom_data_manager.devicesAvailableColumns = %1").arg(RoleList(DefaultColumns())));
        if (beforeLogIn)
            beforeLogIn();
        LogIn(OrvanelCommon::Ui::UserRole::Admin);
        tab = Named("devicesTabArea");
        ASSERT_NE(tab, nullptr);
        ASSERT_EQ(tab->property("isCurrent").toBool(), firstTab == 1);
        Settle();
        rest->Clear();
    }
    void Close()
    {
        Unload();
        Stop();
        tab = nullptr;
    }
    void General(const char* key, bool on)
    {
        Eval(QStringLiteral("appWindow.generalSettings.%1 = %2").arg(QLatin1String(key)).arg(on ? "true" : "false"));
        Settle();
    }

    // An expression among the tab's own ids (root, ctx, bar, dev_stack,
    // side_pages, left_panel_settings, devices_settings, ...).
    QVariant InTab(const QString& expression) { return EvalIn(Named("devicesSplitView"), expression); }
    QVariant InTab(const char* expression) { return InTab(QString::fromUtf8(expression)); }
    // Among the side pages' ids (tab_bar, dev_props_stack_layout, ...).
    QVariant InSide(const char* expression) { return EvalIn(Named("devicesSideTabBar"), QString::fromUtf8(expression)); }
    // Among the properties page's ids (props_stack, the children, ...).
    QVariant InProps(const char* expression)
    {
        return EvalIn(Named("devicesPropertiesStack"), QString::fromUtf8(expression));
    }

    static QString ObjectOf(const char* id)
    {
        return QStringLiteral("_icom_data_manager.getObject(_icom_data_manager.getDeviceEntryPtrById('%1'))")
            .arg(QLatin1String(id));
    }
    // The ids the side pages show, sorted, comma-separated.
    QString HandedOver()
    {
        return InTab("Array.from(side_pages.selectedObjects ?? []).map(o => o.deviceId ?? '?').sort().join(',')")
            .toString();
    }
    // Selects the devices in the pane's table as clicks would (the first
    // alone, the others added), no wait.
    void Click(const char* pane, const std::vector<const char*>& ids)
    {
        QString script = QStringLiteral("(() => { const p = ctx.%1; const v = p.deviceTable.tableView; "
                                        "const row = id => p.deviceModel.getDevicePersistentModelIndex(id).row; ")
                             .arg(QLatin1String(pane));
        if (ids.empty())
            script += QStringLiteral("v.selectionModel.clearSelection(); ");
        for (std::size_t i = 0; i < ids.size(); ++i)
            script += QString::fromLatin1(i == 0 ? "v.clearSelectionAndSetCurrentSelectedRow(row('%1')); "
                                                 : "v.toggleSelectionAndSetCurrentRow(row('%1')); ")
                          .arg(QLatin1String(ids[i]));
        InTab(script + QStringLiteral("})()"));
        Settle();
    }
    // Selects them and waits until the side pages show them.
    void Select(const char* pane, const std::vector<const char*>& ids)
    {
        Click(pane, ids);
        QStringList expected;
        for (const char* id : ids)
            expected.append(QString::fromLatin1(id));
        expected.sort();
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return HandedOver() == expected.join(',');
        })) << HandedOver().toStdString();
    }
    bool DialogOpen() { return Named("devicesApplyUnsavedDialog")->property("visible").toBool(); }
    std::vector<std::wstring> SentNames()
    {
        std::vector<std::wstring> names;
        for (const auto& request : datamanagertest::QmlRequests(*rest))
            names.push_back(request.name);
        rest->Clear();
        return names;
    }
    // The roles of the pane's shown columns, sorted.
    std::vector<int> Columns(const char* pane)
    {
        std::vector<int> roles;
        for (const QVariant& role :
             InTab(QStringLiteral("Array.from(ctx.%1.deviceModel.columnsFilter)").arg(QLatin1String(pane))).toList())
            roles.push_back(role.toInt());
        std::sort(roles.begin(), roles.end());
        return roles;
    }
    static std::vector<int> Roles(std::initializer_list<DevicesTabRole> list)
    {
        std::vector<int> roles;
        for (DevicesTabRole role : list)
            roles.push_back(static_cast<int>(role));
        std::sort(roles.begin(), roles.end());
        return roles;
    }
    static std::vector<int> DefaultColumns()
    {
        return Roles({DevicesTabRole::DeviceId, DevicesTabRole::TreeTitleOrId, DevicesTabRole::TreeType,
                      DevicesTabRole::DeviceConnectionStateA1, DevicesTabRole::DeviceConnectionStateA2,
                      DevicesTabRole::DeviceConnectionStateB1, DevicesTabRole::DeviceConnectionStateB2,
                      DevicesTabRole::DeviceConnectionState, DevicesTabRole::DeviceDiagTestState,
                      DevicesTabRole::RtpState});
    }
    static QStringList Names(std::initializer_list<DevicesTabRole> list)
    {
        QStringList names;
        for (DevicesTabRole role : list)
            names.append(DevicesTabRoleName(role));
        return names;
    }
    static QString RoleList(const std::vector<int>& roles)
    {
        QStringList list;
        for (int role : roles)
            list.append(QString::number(role));
        return QStringLiteral("[%1]").arg(list.join(','));
    }
    bool Visible(const char* name)
    {
        auto* item = qobject_cast<QQuickItem*>(Named(name));
        return item && item->isVisible() && item->width() > 0;
    }
    // The Services tab is offered; the tab shown on the left.
    bool ServicesOffered() { return Visible("servicesTabButton"); }
    // Shows the pane's table on the left.
    void ShowTable(const char* pane)
    {
        const int index = QLatin1String(pane) == QLatin1String("servicesPane") ? 1 : 0;
        InTab(QStringLiteral("bar.checkSetCurrentIndex(%1)").arg(index));
        Settle();
        ASSERT_EQ(InTab("bar.currentIndex").toInt(), index);
    }
    std::string ShownTable()
    {
        return InTab("dev_stack.currentItem ? dev_stack.currentItem.objectName : ''").toString().toStdString();
    }
    void SetDiagnosticMode(bool on)
    {
        auto record = std::make_shared<RestApi::ServerConfig>();
        record->devicesDiagnosticMode = on;
        OrvAdmin::Ui::IQmlBridgeCalls& calls = *bridge;
        calls.ApplyServerConfig(record, 0);
        Settle();
    }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
    // The real diagnostic manager, for a session that shows the Diagnostic
    // page (published in place of the stand-in when set before Open).
    std::unique_ptr<OrvAdmin::Ui::Diagnostic::DeviceDiagnosticManager> diagnostics;
    // The next session's configuration holds the service device s1.
    bool withService = false;
    // ... and a second VX-604, io2 (8 channels, b0 on channel 2).
    bool withSecondLayout = false;
    // ... and these.
    std::vector<RestApi::Device> moreDevices;
    // The main tab the session opens on (1: Devices; 0: Connections).
    int firstTab = 1;
    QObject* tab = nullptr;
};

TEST_F(DevicesTabAreaTest, AFirstStartShowsTheTenDefaultColumnsInBothTablesAndWritesThemOnce)
{
    Open([&] { General("showDevicesServicesTab", true); });
    EXPECT_EQ(ShownTable(), "devicesLoader");
    for (const char* pane : {"devicesPane", "servicesPane"})
    {
        SCOPED_TRACE(pane);
        EXPECT_EQ(Columns(pane), DefaultColumns());
        EXPECT_EQ(InTab(QStringLiteral("Object.keys(ctx.%1.deviceTable.tableHeader.manualColumnWidths).length")
                            .arg(QLatin1String(pane)))
                      .toInt(),
                  0);
        EXPECT_EQ(InTab(QStringLiteral("ctx.%1.filterText").arg(QLatin1String(pane))).toString().toStdString(), "");
    }
    Close();
    const QString group = QStringLiteral("Devices_Left_Panel");
    EXPECT_TRUE(Stored(group, QStringLiteral("initialized")).toBool());
    const QStringList defaults =
        Names({DevicesTabRole::DeviceId, DevicesTabRole::TreeTitleOrId, DevicesTabRole::TreeType,
               DevicesTabRole::DeviceConnectionStateA1, DevicesTabRole::DeviceConnectionStateA2,
               DevicesTabRole::DeviceConnectionStateB1, DevicesTabRole::DeviceConnectionStateB2,
               DevicesTabRole::DeviceConnectionState, DevicesTabRole::DeviceDiagTestState, DevicesTabRole::RtpState});
    QStringList stored = Stored(group, QStringLiteral("storedDeviceColumnRoles")).toStringList();
    stored.sort();
    QStringList expected = defaults;
    expected.sort();
    EXPECT_EQ(stored, expected);
}

TEST_F(DevicesTabAreaTest, StoredColumnsKeepOnlyTheAllowedOnesWithTheTitleAndNoneAllowedGivesTheDefaults)
{
    const std::vector<int> all = DefaultColumns();
    std::vector<int> withoutRtp;
    for (int role : all)
        if (role != static_cast<int>(DevicesTabRole::RtpState))
            withoutRtp.push_back(role);
    struct Case
    {
        const char* name;
        QStringList stored;
        std::vector<int> allowed;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {"a column no longer allowed is dropped, the title added",
         Names({DevicesTabRole::DeviceId, DevicesTabRole::TreeType, DevicesTabRole::RtpState}), withoutRtp,
         Roles({DevicesTabRole::DeviceId, DevicesTabRole::TreeType, DevicesTabRole::TreeTitleOrId})},
        {"allowed columns as stored", Names({DevicesTabRole::TreeTitleOrId, DevicesTabRole::RtpState}), all,
         Roles({DevicesTabRole::TreeTitleOrId, DevicesTabRole::RtpState})},
        {"only columns no longer allowed", Names({DevicesTabRole::RtpState}), withoutRtp, DefaultColumns()},
        {"names of no column", QStringList{QStringLiteral("NoSuchRole")}, all, DefaultColumns()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Store(QStringLiteral("Devices_Left_Panel"), QStringLiteral("initialized"), true);
        Store(QStringLiteral("Devices_Left_Panel"), QStringLiteral("storedDeviceColumnRoles"), c.stored);
        Open([&] {
            Eval(QStringLiteral("_icom_data_manager.devicesAvailableColumns = %1").arg(RoleList(c.allowed)));
        });
        EXPECT_EQ(Columns("devicesPane"), c.shown);
        Close();
    }
}

TEST_F(DevicesTabAreaTest, AStoredServicesTabWhileItsSettingIsOffOpensTheDevicesTab)
{
    withService = true;
    Store(QStringLiteral("Devices_Left_Panel"), QStringLiteral("initialized"), true);
    Store(QStringLiteral("Devices_Left_Panel"), QStringLiteral("currentTabIndex"), 1);
    Open();
    EXPECT_EQ(InTab("bar.currentIndex").toInt(), 0);
    EXPECT_EQ(ShownTable(), "devicesLoader");
    EXPECT_FALSE(ServicesOffered());
    // With the setting on the stored tab opens.
    Close();
    Store(QStringLiteral("Devices_Left_Panel"), QStringLiteral("currentTabIndex"), 1);
    Open([&] { General("showDevicesServicesTab", true); });
    EXPECT_TRUE(ServicesOffered());
    EXPECT_EQ(ShownTable(), "servicesLoader");
}

TEST_F(DevicesTabAreaTest, TheServicesTabIsOfferedWhileItsSettingIsOnAndTheServerHasServiceDevices)
{
    struct Case
    {
        const char* name;
        bool setting;
        bool service;
        bool offered;
    };
    const Case cases[] = {
        {"setting off, no service", false, false, false},
        {"setting off, a service", false, true, false},
        {"setting on, no service", true, false, false},
        {"setting on, a service", true, true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        withService = c.service;
        Open([&] { General("showDevicesServicesTab", c.setting); });
        EXPECT_EQ(ServicesOffered(), c.offered);
        // The setting switched over while the tab is shown.
        General("showDevicesServicesTab", !c.setting);
        EXPECT_EQ(ServicesOffered(), !c.setting && c.service);
        Close();
    }
    withService = false;

    // A service device added while the setting is on brings the tab; the
    // last one removed takes it away, and the Devices tab is shown.
    Open([&] { General("showDevicesServicesTab", true); });
    ASSERT_FALSE(ServicesOffered());
    manager->OnDeviceCreated(DevicesTabService("s1", "sa"), false);
    manager->OnDeviceCreated(DevicesTabService("s2", "sb"), false);
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return ServicesOffered();
    }));
    ASSERT_TRUE(InTab("bar.checkSetCurrentIndex(1)").toBool());
    Settle();
    ASSERT_EQ(ShownTable(), "servicesLoader");
    manager->OnDeviceDeleted(L"s1");
    Settle();
    EXPECT_TRUE(ServicesOffered()) << "one service is left";
    manager->OnDeviceDeleted(L"s2");
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return !ServicesOffered();
    }));
    EXPECT_EQ(InTab("bar.currentIndex").toInt(), 0);
    EXPECT_EQ(ShownTable(), "devicesLoader");
}

// An edit of p1's title is pending when p2 is selected.
TEST_F(DevicesTabAreaTest, ASelectionChangeWithEditsAppliesOrAsksAndThenShowsTheNewDevice)
{
    struct Case
    {
        const char* name;
        bool autoApply;
        const char* answer;  // the dialog's button, nullptr when none is asked
        bool applied;
    };
    const Case cases[] = {
        {"autoApplyChanges applies", true, nullptr, true},
        {"OK applies", false, "accept", true},
        {"Cancel discards", false, "reject", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open([&] { General("autoApplyChanges", c.autoApply); });
        Select("devicesPane", {"p1"});
        SentNames();
        Eval(ObjectOf("p1") + QStringLiteral(".title = 'Edited'"));
        Settle();
        // Applied as soon as made, or only once answered.
        EXPECT_EQ(SentNames().size(), c.autoApply ? 1u : 0u);
        Click("devicesPane", {"p2"});
        if (c.answer)
        {
            ASSERT_TRUE(testsupport::WaitFor([&] {
                Settle();
                return DialogOpen();
            }));
            EXPECT_EQ(HandedOver(), "p1") << "the pages wait for the answer";
            QMetaObject::invokeMethod(Named("devicesApplyUnsavedDialog"), c.answer);
        }
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return HandedOver() == "p2";
        })) << HandedOver().toStdString();
        // Without the server's notice the applied edit stays pending: the
        // automatic rule applies it again on leaving the device.
        if (!c.autoApply)
        {
            EXPECT_EQ(SentNames().size(), c.applied ? 1u : 0u);
        }
        EXPECT_EQ(Eval(ObjectOf("p1") + QStringLiteral(".title")).toString().toStdString(), c.applied ? "Edited" : "Device p1");
        EXPECT_EQ(InProps("props_stack.currentItem.objectName").toString().toStdString(), "devicesAlwaysOneAbonentProps");
        Close();
    }
}

TEST_F(DevicesTabAreaTest, LeavingTheTabWithEditsAsksFirstAndThenShowsTheOtherTab)
{
    struct Case
    {
        const char* name;
        const char* answer;
        bool applied;
    };
    for (const Case& c : {Case{"OK applies", "accept", true}, Case{"Cancel discards", "reject", false}})
    {
        SCOPED_TRACE(c.name);
        Open();
        Select("devicesPane", {"p1"});
        SentNames();
        Eval(ObjectOf("p1") + QStringLiteral(".title = 'Edited'"));
        Settle();
        QObject* mainBar = Named("mainTabBar");
        ASSERT_TRUE(EvalIn(mainBar, QStringLiteral("checkSetCurrentIndex(0)")).toBool());
        Settle();
        ASSERT_TRUE(DialogOpen());
        EXPECT_TRUE(EvalIn(mainBar, QStringLiteral("stack.currentItem === itemAt(1).loader")).toBool()) << "still shown";
        EXPECT_TRUE(tab->property("isCurrent").toBool());
        QMetaObject::invokeMethod(Named("devicesApplyUnsavedDialog"), c.answer);
        Settle();
        EXPECT_FALSE(tab->property("isCurrent").toBool());
        EXPECT_EQ(SentNames().size(), c.applied ? 1u : 0u);
        EXPECT_EQ(Eval(ObjectOf("p1") + QStringLiteral(".title")).toString().toStdString(), c.applied ? "Edited" : "Device p1");
        Close();
    }
}

TEST_F(DevicesTabAreaTest, ThePropertyPanelFollowsTheSelection)
{
    withService = true;
    Open([&] { General("showDevicesServicesTab", true); });
    struct Case
    {
        const char* name;
        const char* pane;
        std::vector<const char*> ids;
        const char* panel;
        bool pageShown;
        bool resetTitles;
    };
    const Case cases[] = {
        {"several devices", "devicesPane", {"p1", "d1"}, "devicesMultiDeviceProps", true, false},
        {"a device shown as its abonent", "devicesPane", {"p2"}, "devicesAlwaysOneAbonentProps", true, false},
        {"a device with abonents", "devicesPane", {"d1"}, "devicesDeviceAndAbonentsArea", true, true},
        {"a service device", "servicesPane", {"s1"}, "devicesAlwaysOneAbonentProps", true, false},
        {"nothing", "devicesPane", {}, "devicesPropertiesEmpty", false, false},
    };
    // The device-and-abonent panel is made when first shown, then kept.
    const auto areaMade = [&] { return InProps("always_one_abonent_props.area !== null").toBool(); };
    EXPECT_FALSE(areaMade()) << "opened";
    // The page of a device with abonents shows the selected device only
    // while it is current.
    const auto abonentsPage = [&](const char* expression) {
        return InProps((std::string("(a => ") + expression + ")(dev_and_abos_properties_area.area)").c_str());
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ShowTable(c.pane);
        Select(c.pane, c.ids);
        EXPECT_EQ(InProps("props_stack.currentItem.objectName").toString().toStdString(), c.panel);
        EXPECT_EQ(areaMade(), &c != &cases[0]) << "made by the second case, kept after";
        EXPECT_EQ(abonentsPage("a && a.device ? a.device.deviceId : ''").toString().toStdString(),
                  c.resetTitles ? "d1" : "");
        EXPECT_EQ(InSide("dev_props_stack_layout.currentIndex").toInt(), c.pageShown ? 0 : -1);
        EXPECT_EQ(Visible("devicesResetAbonentsTitlesButton"), c.resetTitles);
        // The multi-device panel edits the selection's aggregate only while
        // it is shown.
        EXPECT_EQ(Named("devicesMultiDevicePropertiesArea")->property("aggrObject").value<QObject*>() != nullptr,
                  c.ids.size() > 1);
    }
    // An object that is no device: no panel, though a page is shown.
    InTab(QStringLiteral("side_pages.handOver([%1.getAbonentObject()])").arg(ObjectOf("p1")));
    Settle();
    EXPECT_EQ(InProps("props_stack.currentItem.objectName").toString().toStdString(), "devicesPropertiesEmpty");
    EXPECT_EQ(InSide("dev_props_stack_layout.currentIndex").toInt(), 0);

    // "Reset all abonents' titles" asks for the device's mass rename.
    ShowTable("devicesPane");
    Select("devicesPane", {"d1"});
    // The page's rows are the device's handsets; an edit of one of them
    // enables the tab's Reset, which drops it.
    EXPECT_EQ(abonentsPage("a.parentSourceDeviceIndex.valid").toBool(), true);
    Eval(ObjectOf("d1") + QStringLiteral(".getAbonentObjects()[0].title = 'Edited'"));
    Settle();
    auto* reset = qobject_cast<QQuickItem*>(Named("devicesResetButton"));
    ASSERT_NE(reset, nullptr);
    EXPECT_TRUE(reset->isEnabled());
    window->grabWindow();
    MainWindowFixture::Click(reset);
    Settle();
    EXPECT_FALSE(reset->isEnabled());
    EXPECT_FALSE(Eval(ObjectOf("d1") + QStringLiteral(".abonentsModified")).toBool());
    // The window's shortcut opens the page's device part's levels group
    // alone.
    Eval(QStringLiteral("appWindow.expandLevelsAreaShortcut()"));
    Settle();
    QObject* devicePart = Named("deviceAbonentsDevicePart");
    ASSERT_NE(devicePart, nullptr);
    for (const char* group : {"deviceGroup", "levelsGroup"})
    {
        auto* box = devicePart->findChild<QQuickItem*>(QString::fromLatin1(group));
        ASSERT_NE(box, nullptr) << group;
        EXPECT_EQ(box->property("expanded").toBool(), std::string(group) == "levelsGroup") << group;
    }
    window->grabWindow();
    MainWindowFixture::Click(qobject_cast<QQuickItem*>(Named("devicesResetAbonentsTitlesButton")));
    QObject* dialog = Named("confirmMassRenameDialog");
    EXPECT_TRUE(dialog->property("visible").toBool());
    EXPECT_EQ(EvalIn(dialog, QStringLiteral("device ? device.deviceId : ''")).toString().toStdString(), "d1");
}

// p1's abonent is a member of two connections: an edit of its channels in
// the panel's channels group counts as the page's edit, Apply sends it to
// both connections and Reset drops it.
TEST_F(DevicesTabAreaTest, TheOneAbonentPanelCountsAppliesAndResetsItsAbonentsChannelEdits)
{
    for (const bool apply : {true, false})
    {
        SCOPED_TRACE(apply ? "Apply" : "Reset");
        Open();
        manager->LoadConnections(datamanagertest::SharedConnections(
            {datamanagertest::ConnectionOf(L"c1", {datamanagertest::ConnectionMember(QStringLiteral("a1"), {1}),
                                                   datamanagertest::ConnectionMember(QStringLiteral("a2"), {1})}),
             datamanagertest::ConnectionOf(L"c2", {datamanagertest::ConnectionMember(QStringLiteral("a1"), {2})},
                                           OrvanelCommon::IntercomConnectionType::GroupConnection)}));
        Settle();
        Select("devicesPane", {"p1"});
        ASSERT_EQ(InProps("props_stack.currentItem.objectName").toString().toStdString(), "devicesAlwaysOneAbonentProps");
        ASSERT_EQ(InProps("always_one_abonent_props.channels.objects.length").toInt(), 2);
        SentNames();
        InProps("always_one_abonent_props.channels.inGain = 5");
        Settle();
        auto* button = qobject_cast<QQuickItem*>(Named(apply ? "devicesApplyButton" : "devicesResetButton"));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled()) << "the channel edit counts";
        window->grabWindow();
        MainWindowFixture::Click(button);
        Settle();
        const std::vector<std::wstring> sent =
            apply ? std::vector<std::wstring>(2, L"ChangeOrvIntercomConnections") : std::vector<std::wstring>();
        EXPECT_EQ(SentNames(), sent);
        if (!apply)
        {
            EXPECT_FALSE(InProps("always_one_abonent_props.channels.modified").toBool());
            EXPECT_FALSE(button->isEnabled());
        }
        Close();
    }
}

TEST_F(DevicesTabAreaTest, TheRightTabBarFollowsTheAudioLayoutAndTheDiagnosticModes)
{
    Open();
    struct Case
    {
        const char* name;
        const char* device;
        bool inDiagnosticMode;
        bool serverDiagnosticMode;
        bool bar;
        bool ioLayoutTab;
        bool diagnosticTabs;
    };
    const Case cases[] = {
        {"a device with an audio layout", "io", false, false, true, true, false},
        {"a device without", "p1", false, false, false, false, false},
        {"without, in diagnostic mode", "p1", true, false, true, false, false},
        {"with, in both diagnostic modes", "io", true, true, true, true, true},
        {"without, in the server's diagnostic mode only", "d1", false, true, false, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        diagnosticManager.insert(QStringLiteral("inDiagnosticMode"), c.inDiagnosticMode);
        SetDiagnosticMode(c.serverDiagnosticMode);
        Select("devicesPane", {c.device});
        EXPECT_EQ(Visible("devicesSideTabBar"), c.bar);
        if (c.bar)
        {
            EXPECT_TRUE(Visible("devicesPropertiesTab"));
            EXPECT_TRUE(Visible("devicesMetricsTab"));
            EXPECT_EQ(Visible("devicesIoLayoutTab"), c.ioLayoutTab);
            EXPECT_EQ(Visible("devicesDiagnosticTab"), c.diagnosticTabs);
            EXPECT_EQ(Visible("devicesSinusDetectorTab"), c.diagnosticTabs);
        }
    }

    // A device without a layout chosen on the I/O Layout page brings the
    // Properties page back; the bar then goes.
    diagnosticManager.insert(QStringLiteral("inDiagnosticMode"), false);
    SetDiagnosticMode(false);
    Select("devicesPane", {"io"});
    InSide("tab_bar.setCurrentIndex(1)");
    Settle();
    ASSERT_EQ(InSide("dev_props_stack_layout.currentIndex").toInt(), 1);
    Select("devicesPane", {"p2"});
    EXPECT_EQ(InSide("tab_bar.currentIndex").toInt(), 0);
    EXPECT_FALSE(Visible("devicesSideTabBar"));
    EXPECT_EQ(InSide("dev_props_stack_layout.currentIndex").toInt(), 0);

    // The main window's I/O layout request selects the device and the page.
    Eval(QStringLiteral("appWindow.ioLayoutRequested(%1)").arg(ObjectOf("io")));
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return HandedOver() == "io";
    }));
    EXPECT_EQ(InSide("dev_props_stack_layout.currentIndex").toInt(), 1);
}

// The items below `in` named `name`.
int DevicesTabNamedBelow(QQuickItem* in, const char* name)
{
    if (in == nullptr)
        return 0;
    int count = in->objectName() == QLatin1String(name) ? 1 : 0;
    for (QQuickItem* child : in->childItems())
        count += DevicesTabNamedBelow(child, name);
    return count;
}

TEST_F(DevicesTabAreaTest, TheDiagnosticPageShowsTheSelectedDeviceWhileItIsCurrent)
{
    diagnostics = std::make_unique<OrvAdmin::Ui::Diagnostic::DeviceDiagnosticManager>(nullptr, *rest, *manager, *bridge);
    contextObjects.emplace_back(QStringLiteral("_device_diagnostic_manager"), diagnostics.get());
    Open();
    auto config = std::make_shared<RestApi::ServerConfig>();
    config->devicesDiagnosticMode = true;
    diagnostics->ApplyServerConfig(config);
    SetDiagnosticMode(true);
    auto* page = qobject_cast<QQuickItem*>(Named("devicesDiagnosticArea"));
    ASSERT_NE(page, nullptr);
    const auto shown = [&]() -> std::string {
        QObject* area = qvariant_cast<QObject*>(page->property("item"));
        return area ? EvalIn(area, QStringLiteral("device ? device.deviceId : '-'")).toString().toStdString() : "";
    };
    const auto rows = [&] { return DevicesTabNamedBelow(qvariant_cast<QQuickItem*>(page->property("item")), "testRow"); };

    Select("devicesPane", {"p1"});
    EXPECT_EQ(shown(), "") << "made only when first shown";
    MainWindowFixture::Click(qobject_cast<QQuickItem*>(Named("devicesDiagnosticTab")));
    ASSERT_EQ(InSide("dev_props_stack_layout.currentIndex").toInt(), 3);
    EXPECT_EQ(shown(), "p1");
    EXPECT_EQ(rows(), 7) << "the tests of a VX-612 of an old board";
    Select("devicesPane", {"p2"});
    EXPECT_EQ(shown(), "p2");

    // Another page: the tests view keeps no device.
    MainWindowFixture::Click(qobject_cast<QQuickItem*>(Named("devicesPropertiesTab")));
    EXPECT_EQ(shown(), "-");
    EXPECT_EQ(rows(), 0);
    MainWindowFixture::Click(qobject_cast<QQuickItem*>(Named("devicesDiagnosticTab")));
    EXPECT_EQ(shown(), "p2");
    Select("devicesPane", {"p1", "p2"});
    EXPECT_EQ(shown(), "-") << "several devices";
    Select("devicesPane", {"d1"});
    EXPECT_EQ(shown(), "d1");
    EXPECT_EQ(rows(), 0) << "a DECT base offers no tests";
}

// The I/O Layout and Metrics pages and the several-device panel are made
// when first shown, and then serve the selection.
TEST_F(DevicesTabAreaTest, TheLayoutAndMetricsPagesAndTheSeveralDevicePanelAreMadeWhenFirstShown)
{
    Open();
    const auto made = [this](const char* name) {
        return window->findChild<QObject*>(QString::fromLatin1(name)) != nullptr;
    };
    const auto deviceOf = [this](const char* name) {
        return EvalIn(Named(name), QStringLiteral("device ? device.deviceId : ''")).toString().toStdString();
    };
    Select("devicesPane", {"io"});
    for (const char* name : {"devicesIoLayoutArea", "devicesMetricsArea", "devicesMultiDevicePropertiesArea"})
        EXPECT_FALSE(made(name)) << name << " made before it was shown";

    MainWindowFixture::Click(qobject_cast<QQuickItem*>(Named("devicesIoLayoutTab")));
    ASSERT_EQ(InSide("dev_props_stack_layout.currentIndex").toInt(), 1);
    EXPECT_EQ(deviceOf("devicesIoLayoutArea"), "io") << "made with the selected device";
    EXPECT_EQ(EvalIn(Named("devicesIoLayoutArea"), QStringLiteral("storedAudioIoLayout.map(r => r.id + '@' + r.ioNum)"
                                                                  ".join(',')"))
                  .toString()
                  .toStdString(),
              "a3@0");
    EXPECT_FALSE(made("devicesMetricsArea"));

    MainWindowFixture::Click(qobject_cast<QQuickItem*>(Named("devicesMetricsTab")));
    ASSERT_EQ(InSide("dev_props_stack_layout.currentIndex").toInt(), 2);
    EXPECT_EQ(deviceOf("devicesMetricsArea"), "io");
    EXPECT_FALSE(made("devicesMultiDevicePropertiesArea"));

    Select("devicesPane", {"p1", "d1"});
    EXPECT_EQ(InProps("props_stack.currentItem.objectName").toString().toStdString(), "devicesMultiDeviceProps");
    EXPECT_NE(Named("devicesMultiDevicePropertiesArea")->property("aggrObject").value<QObject*>(), nullptr);
}

TEST_F(DevicesTabAreaTest, TheTablesLayoutsFiltersAndRatiosAreStoredWhenTheTabGoesAndRestoredAtTheNextStart)
{
    Open([&] { General("showDevicesServicesTab", true); });
    const std::vector<int> devicesColumns =
        Roles({DevicesTabRole::TreeTitleOrId, DevicesTabRole::DeviceId, DevicesTabRole::TreeType});
    const std::vector<int> servicesColumns = Roles({DevicesTabRole::TreeTitleOrId, DevicesTabRole::RtpState});
    const int id = static_cast<int>(DevicesTabRole::DeviceId);
    const int title = static_cast<int>(DevicesTabRole::TreeTitleOrId);
    const int rtp = static_cast<int>(DevicesTabRole::RtpState);
    InTab(QStringLiteral("ctx.devicesPane.deviceModel.columnsFilter = %1").arg(RoleList(devicesColumns)));
    InTab(QStringLiteral("ctx.devicesPane.deviceModel.columnsOrder = [%1, %2]").arg(id).arg(title));
    InTab(QStringLiteral("ctx.devicesPane.deviceTable.tableHeader.manualColumnWidths = ({ %1: 111 })").arg(id));
    InTab("ctx.devicesPane.filterText = 'dev'");
    const int dect = Eval("OrvCommonUi.Enums.DeviceType.DECT").toInt();
    InTab(QStringLiteral("ctx.devicesPane.typeFilterSelectedValues = [%1]").arg(dect));
    const int connected = Eval("OrvCommonUi.Enums.DeviceConnectionState.Connected").toInt();
    InTab(QStringLiteral("ctx.devicesPane.stateFilterSelectedValues = [%1]").arg(connected));
    InTab(QStringLiteral("ctx.servicesPane.deviceModel.columnsFilter = %1").arg(RoleList(servicesColumns)));
    InTab(QStringLiteral("ctx.servicesPane.deviceModel.columnsOrder = [%1, %2]").arg(rtp).arg(title));
    InTab(QStringLiteral("ctx.servicesPane.deviceTable.tableHeader.manualColumnWidths = ({ %1: 77 })").arg(rtp));
    InTab("ctx.servicesPane.filterText = 'srv'");
    // The split handle dragged to the right: once the drag ends the ratios
    // follow the widths.
    {
        window->grabWindow();
        auto* leftPanel = qobject_cast<QQuickItem*>(Named("devicesLeftPanel"));
        auto* rightPanel = qobject_cast<QQuickItem*>(Named("devicesRightPanel"));
        ASSERT_TRUE(leftPanel && rightPanel);
        const double before = InTab("left_panel.width / split_view.width").toDouble();
        const QPoint handle = leftPanel
                                  ->mapToScene(QPointF((leftPanel->width() + rightPanel->x() - leftPanel->x()) / 2,
                                                       leftPanel->height() / 2))
                                  .toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, handle);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, handle + QPoint(15 * step, 0));
        QTest::mouseRelease(window, Qt::LeftButton, {}, handle + QPoint(150, 0));
        Settle();
        ASSERT_GT(InTab("left_panel.width / split_view.width").toDouble(), before + 0.05);
    }
    const double left = InTab("left_panel.width / split_view.width").toDouble();
    Close();

    EXPECT_NEAR(Stored(QStringLiteral("Devices"), QStringLiteral("leftPanelRatio")).toDouble(), left, 1e-6);
    EXPECT_NEAR(Stored(QStringLiteral("Devices"), QStringLiteral("rightPanelRatio")).toDouble(), 1 - left, 0.05);
    const QString group = QStringLiteral("Devices_Left_Panel");
    EXPECT_EQ(Stored(group, QStringLiteral("devicesFilter")).toString().toStdString(), "dev");
    EXPECT_EQ(Stored(group, QStringLiteral("servicesFilter")).toString().toStdString(), "srv");
    EXPECT_EQ(Stored(group, QStringLiteral("typeFilterSelectedValues")).toStringList(), QStringList{"DECT"});
    EXPECT_EQ(Stored(group, QStringLiteral("stateFilterSelectedValues")).toString(),
              QStringLiteral("[%1]").arg(connected));
    // The model keeps every column in its order, the chosen ones first.
    EXPECT_EQ(Stored(group, QStringLiteral("storedDeviceColumnsOrder")).toStringList().mid(0, 2),
              (QStringList{DevicesTabRoleName(DevicesTabRole::DeviceId), DevicesTabRoleName(DevicesTabRole::TreeTitleOrId)}));

    Open([&] { General("showDevicesServicesTab", true); });
    EXPECT_NEAR(InTab("left_panel.ratio").toDouble(), left, 1e-6);
    EXPECT_EQ(Columns("devicesPane"), devicesColumns);
    EXPECT_EQ(Columns("servicesPane"), servicesColumns);
    EXPECT_EQ(InTab("Array.from(ctx.devicesPane.deviceModel.columnsOrder).slice(0, 2).join(',')").toString(),
              QStringLiteral("%1,%2").arg(id).arg(title));
    EXPECT_EQ(InTab("Array.from(ctx.servicesPane.deviceModel.columnsOrder).slice(0, 2).join(',')").toString(),
              QStringLiteral("%1,%2").arg(rtp).arg(title));
    EXPECT_EQ(InTab(QStringLiteral("ctx.devicesPane.deviceTable.tableHeader.manualColumnWidths[%1]").arg(id)).toInt(),
              111);
    EXPECT_EQ(InTab(QStringLiteral("ctx.servicesPane.deviceTable.tableHeader.manualColumnWidths[%1]").arg(rtp)).toInt(),
              77);
    EXPECT_EQ(InTab("ctx.devicesPane.filterText").toString().toStdString(), "dev");
    EXPECT_EQ(InTab("ctx.servicesPane.filterText").toString().toStdString(), "srv");
    EXPECT_EQ(InTab("Array.from(ctx.devicesPane.typeFilterSelectedValues).join(',')").toString(), QString::number(dect));
    EXPECT_EQ(InTab("Array.from(ctx.devicesPane.stateFilterSelectedValues).join(',')").toString(),
              QString::number(connected));
}
// The I/O Layout page edits the selected VX-604's layout: its edits count
// as the tab's, its Apply sends them, and a change of the device's
// connections reloads it only while it holds none.
TEST_F(DevicesTabAreaTest, TheIoLayoutPageEditsTheDevicesLayoutAndCountsItsEdits)
{
    Open();
    // Wide enough for the page's buttons beside the devices table.
    window->resize(1400, 720);
    Select("devicesPane", {"io"});
    InSide("tab_bar.setCurrentIndex(1)");
    Settle();
    ASSERT_EQ(InSide("dev_props_stack_layout.currentIndex").toInt(), 1);
    QObject* page = Named("devicesIoLayoutArea");
    const auto inPage = [&](const char* expression) { return EvalIn(page, QString::fromUtf8(expression)); };
    EXPECT_EQ(inPage("device.deviceId").toString().toStdString(), "io");
    EXPECT_EQ(inPage("storedAudioIoLayout.map(r => r.id + '@' + r.ioNum).join(',')").toString().toStdString(), "a3@0");
    EXPECT_FALSE(tab->property("modified").toBool());

    // A connection of a3 made on the server shows at once while nothing is
    // edited.
    manager->OnConnectionCreated(datamanagertest::ConnectionOf(L"c1", {datamanagertest::ConnectionMember(QStringLiteral("a3")),
                                                                      datamanagertest::ConnectionMember(QStringLiteral("a1"), {1})}),
                                 true);
    Settle();
    EXPECT_TRUE(inPage("anyAbonentHasConnections").toBool());

    inPage("tryAddAbonent(1, 2); addAbonent()"); // mono in at 1
    Settle();
    EXPECT_TRUE(tab->property("modified").toBool()) << "the page's edit is the tab's";
    // With an edit the rows stay as they are.
    manager->OnConnectionDeleted(L"c1");
    Settle();
    EXPECT_EQ(inPage("getAudioIoLayout().length").toInt(), 2);
    EXPECT_TRUE(inPage("anyAbonentHasConnections").toBool()) << "not reloaded";

    SentNames();
    MainWindowFixture::Click(qobject_cast<QQuickItem*>(Named("audioLayoutApplyButton")));
    const std::vector<datamanagertest::QmlSentRequest> sent = datamanagertest::QmlRequests(*rest);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, L"ChangeDeviceAudioIoLayout");
    ASSERT_EQ(sent[0].args.size(), 2u);
    EXPECT_EQ(sent[0].args[0], json("io"));
    EXPECT_EQ(sent[0].args[1]["AudioIoLayout"],
              json::parse(R"([{"AudioIoNum":0,"AudioIoMode":"MonoIo"},{"AudioIoNum":1,"AudioIoMode":"MonoIn"}])"));
    // The tab's reset drops the edit.
    InTab("root.resetChanges()");
    Settle();
    EXPECT_FALSE(tab->property("modified").toBool());
    EXPECT_EQ(inPage("getAudioIoLayout().length").toInt(), 1);
    EXPECT_FALSE(inPage("anyAbonentHasConnections").toBool()) << "reloaded";
}

// Fault mended: the tab handed the page the new device at once while it
// still asked what to do with the old device's layout edits; the page
// reloaded on the change and dropped them, so OK applied nothing. The page
// now keeps its device until the edits are applied or discarded.
TEST_F(DevicesTabAreaTest, LayoutEditsAreAppliedToTheirDeviceOrDiscardedBeforeThePageShowsTheNextOne)
{
    withSecondLayout = true;
    struct Case
    {
        const char* name;
        bool autoApply;
        const char* answer; // the dialog's button, nullptr when none is asked
        const char* next;   // the device selected next
        bool applied;
        int tab;           // the right tab bar's index afterwards
        const char* shown; // the page's device afterwards, "" for none
    };
    const Case cases[] = {
        {"OK applies to the old device", false, "accept", "io2", true, 1, "io2"},
        {"Cancel discards", false, "reject", "io2", false, 1, "io2"},
        {"autoApplyChanges applies to the old device", true, nullptr, "io2", true, 1, "io2"},
        {"OK, then a device without a layout", false, "accept", "p1", true, 0, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open([&] { General("autoApplyChanges", c.autoApply); });
        Select("devicesPane", {"io"});
        InSide("tab_bar.setCurrentIndex(1)");
        Settle();
        QObject* page = Named("devicesIoLayoutArea");
        const auto inPage = [&](const char* expression) { return EvalIn(page, QString::fromUtf8(expression)); };
        inPage("tryAddAbonent(2, 6); addAbonent()"); // stereo out at 2
        Settle();
        ASSERT_TRUE(tab->property("modified").toBool());
        SentNames();

        Click("devicesPane", {c.next});
        if (c.answer)
        {
            ASSERT_TRUE(testsupport::WaitFor([&] {
                Settle();
                return DialogOpen();
            }));
            EXPECT_EQ(inPage("device ? device.deviceId : ''").toString().toStdString(), "io")
                << "the page waits for the answer";
            EXPECT_EQ(inPage("getAudioIoLayout().length").toInt(), 2) << "with its edit";
            EXPECT_TRUE(SentNames().empty());
            QMetaObject::invokeMethod(Named("devicesApplyUnsavedDialog"), c.answer);
        }
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return HandedOver() == c.next;
        })) << HandedOver().toStdString();
        const std::vector<datamanagertest::QmlSentRequest> sent = datamanagertest::QmlRequests(*rest);
        rest->Clear();
        ASSERT_EQ(sent.size(), c.applied ? 1u : 0u);
        if (c.applied)
        {
            EXPECT_EQ(sent[0].name, L"ChangeDeviceAudioIoLayout");
            EXPECT_EQ(sent[0].args[0], json("io"));
            EXPECT_EQ(sent[0].args[1]["AudioIoLayout"],
                      json::parse(R"([{"AudioIoNum":0,"AudioIoMode":"MonoIo"},{"AudioIoNum":2,"AudioIoMode":"StereoOut"}])"));
        }
        EXPECT_EQ(inPage("device ? device.deviceId : ''").toString().toStdString(), c.shown);
        EXPECT_FALSE(inPage("modified").toBool()) << "the next device's layout as stored";
        EXPECT_EQ(inPage("getAudioIoLayout().map(r => r.ioNum).join(',')").toString().toStdString(),
                  std::string(c.shown) == "io2" ? "2" : "");
        EXPECT_EQ(InSide("tab_bar.currentIndex").toInt(), c.tab);
        EXPECT_FALSE(tab->property("modified").toBool());
        Close();
    }
}

// The connections loaded anew reset the device tree under the same device
// objects: the table selects the VX-604 again, and its page keeps its device
// and its unsaved edit without asking about it.
TEST_F(DevicesTabAreaTest, ConnectionsLoadedAnewKeepTheSelectedDeviceAndItsLayoutEditsUnasked)
{
    Open();
    Select("devicesPane", {"io"});
    InSide("tab_bar.setCurrentIndex(1)");
    Settle();
    QObject* page = Named("devicesIoLayoutArea");
    const auto inPage = [&](const char* expression) { return EvalIn(page, QString::fromUtf8(expression)); };
    inPage("tryAddAbonent(1, 2); addAbonent()"); // mono in at 1
    Settle();
    ASSERT_TRUE(tab->property("modified").toBool());
    const QString selected = QStringLiteral("Array.from(ctx.devicesPane.deviceTable.objectSelection.selectedObjects)"
                                            ".map(o => o.deviceId).join(',')");

    QObject* objects = qvariant_cast<QObject*>(InTab("ctx.devicesPane.deviceTable.objectSelection"));
    ASSERT_NE(objects, nullptr);
    QSignalSpy rebuilt(objects, SIGNAL(selectedObjectsChanged()));
    manager->LoadConnections(datamanagertest::SharedConnections({}));
    // The table's rows chosen again after the reset and their objects
    // listed anew; the tab has then seen them.
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return rebuilt.count() > 0;
    }));
    Settle();
    EXPECT_EQ(InTab(selected).toString().toStdString(), "io");
    EXPECT_EQ(HandedOver().toStdString(), "io");
    EXPECT_FALSE(DialogOpen()) << "an edit of the device still selected is asked about";
    EXPECT_EQ(inPage("device ? device.deviceId : ''").toString().toStdString(), "io");
    EXPECT_EQ(inPage("getAudioIoLayout().length").toInt(), 2) << "the edit is gone";
    EXPECT_TRUE(tab->property("modified").toBool());
}

// A table made behind another tab (every tab is made at once) fits its
// columns once it shows, to every row then in view: no id is cut while the
// title column has room to spare.
TEST_F(DevicesTabAreaTest, ATableMadeBehindAnotherTabFitsItsIdsWhenItShows)
{
    for (const char* id : {"dev%0005-panel-left", "dev#0004-desk", "dev 0001-hall"})
        moreDevices.push_back(DevicesTabDevice(id, "VX612", DevicesTabAbonents({"x"})));
    Store(QStringLiteral("Devices_Left_Panel"), QStringLiteral("initialized"), true);
    Store(QStringLiteral("Devices_Left_Panel"), QStringLiteral("storedDeviceColumnRoles"),
          Names({DevicesTabRole::TreeTitleOrId, DevicesTabRole::TreeType, DevicesTabRole::DeviceId,
                 DevicesTabRole::DeviceConnectionStateA1}));
    firstTab = 0;
    ASSERT_NO_FATAL_FAILURE(Open());
    EvalIn(Named("mainTabBar"), QStringLiteral("checkSetCurrentIndex(1)"));
    const QString table = QStringLiteral("ctx.devicesPane.deviceTable.tableView");
    const int rows = InTab(table + QStringLiteral(".rows")).toInt();
    ASSERT_EQ(rows, 7);
    const int idColumn = InTab(QStringLiteral("Array.from({length: %1.columns}, (_, c) => c)"
                                              ".find(c => ctx.devicesPane.deviceModel.getColumnRole(c) === "
                                              "Enums.Role.DeviceId)")
                                   .arg(table))
                             .toInt();
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return tab->property("isCurrent").toBool() &&
               InTab(QStringLiteral("%1.bottomRow === %2 && %1.itemAtCell(Qt.point(%3, %2)) !== null")
                         .arg(table)
                         .arg(rows - 1)
                         .arg(idColumn))
                   .toBool();
    }));
    // The title column takes the table's spare width: the columns span it.
    EXPECT_NEAR(InTab(table + QStringLiteral(".contentWidth")).toDouble(),
                InTab(table + QStringLiteral(".width - ") + table + QStringLiteral(".rightMargin")).toDouble(), 1.0);
    for (int row = 0; row < rows; ++row)
    {
        const QString cell = QStringLiteral("%1.itemAtCell(Qt.point(%2, %3))").arg(table).arg(idColumn).arg(row);
        SCOPED_TRACE(InTab(cell + QStringLiteral(".text")).toString().toStdString());
        EXPECT_FALSE(InTab(cell + QStringLiteral(".contentItem.truncated")).toBool())
            << "in " << InTab(cell + QStringLiteral(".width")).toDouble() << " pixels";
    }
}
} // namespace
