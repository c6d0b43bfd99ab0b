// The main area of administrators and coordinators in the real main window:
// which tabs are offered by setting, permission and page, the first tab, the
// shortcuts and navigation signals choosing tabs and calling pages, a tab
// switched off while shown, the last tab stored, the automation messages,
// the window's flags following the shown page, the tab row hidden in the
// operator's forced full screen, and the texts in Russian.
//
// The Logging tab is offered while the statistics model names an event-log
// query service (the window's model names one). Where a test needs more tabs
// it gives a slot a page of its own (a recording page) and offers it, as the
// page's own code will. The Connections and Devices pages run on the real
// data manager (of no configuration) and its device tree; their own tests
// are ConnectionsTabArea* and DevicesTabArea*.

#include "MainWindowFixture.h"

#include "datamanager/IntercomDataManager.h"
#include "intercom/UserRoleTexts.h"
#include "rest_api/EventLogQueryServiceConfig.h"
#include "support/LoggingModels.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
using OrvAdmin::testdouble::MainWindowFixture;
using MainAreaRole = OrvanelCommon::Ui::UserRole;
using MainAreaPermission = OrvanelCommon::UiPermission;

// The tabs in the order of the bar.
enum MainAreaTab
{
    kMainAreaConnections,
    kMainAreaDevices,
    kMainAreaTrunks,
    kMainAreaAutomation,
    kMainAreaLogging,
    kMainAreaAudioProcessing,
    kMainAreaOperator,
    kMainAreaServers,
    kMainAreaSettings,
    kMainAreaTabCount
};

const char* const kMainAreaTexts[kMainAreaTabCount] = {"Connections", "Devices",          "Trunks",
                                                       "Automation",  "Logging",          "Audio processing",
                                                       "Operator",    "Servers",          "Settings"};
// The general setting that shows each tab (Settings has none).
const char* const kMainAreaShowSettings[kMainAreaTabCount] = {
    "showConnectionsTab", "showDevicesTab", "showTrunksTab",      "showAutomationTab", "showStatisticsTab",
    "showAudioProcessingTab", "showOperatorTab", "showServerStateTab", nullptr};
const MainAreaPermission kMainAreaPermissions[kMainAreaTabCount] = {
    MainAreaPermission::Connections, MainAreaPermission::Devices,         MainAreaPermission::Trunks,
    MainAreaPermission::Automation,  MainAreaPermission::Logging,         MainAreaPermission::AudioProcessing,
    MainAreaPermission::Operator,    MainAreaPermission::Servers,         MainAreaPermission::Settings};

// A page a test puts into a slot: it records the calls the area makes.
const char kMainAreaRecordingPage[] = R"qml(
import QtQuick
QtObject {
    property Component page: Component {
        FocusScope {
            property list<string> calls: []
            function selectObject(obj) { calls.push("selectObject(" + obj + ")") }
            function navigateToIoLayout(what) { calls.push("navigateToIoLayout(" + what + ")") }
            function navigateToRequestedTrunk(id) { calls.push("navigateToRequestedTrunk(" + id + ")") }
        }
    }
}
)qml";

class MainAreaTest : public MainWindowFixture
{
protected:
    MainAreaTest()
    {
        WorkOn(*manager);
        SetServices(1);
    }
    // The statistics model names `count` event-log query services (on a
    // port nobody asks here).
    void SetServices(std::size_t count)
    {
        std::vector<RestApi::EventLogQueryServiceConfig> services(count);
        for (std::size_t i = 0; i < count; ++i)
            services[i].url = L"http://127.0.0.1:9/" + std::to_wstring(i);
        logging->statistics.onServicesChanged(services);
    }
    // The window goes before the manager whose objects it holds.
    ~MainAreaTest() override
    {
        Stop();
        manager.reset();
    }

    // The window with the show settings (all on unless listed off) and a
    // session of the role; a coordinator holds `permissions`.
    void Open(MainAreaRole role, const QList<int>& permissions = {}, const std::set<int>& hidden = {})
    {
        ASSERT_NE(Start(), nullptr);
        logging->PublishIn(*qmlEngine(window)->rootContext());
        // The recording page went with the last window.
        recordingPage = nullptr;
        for (int tab = 0; tab < kMainAreaTabCount; ++tab)
            if (kMainAreaShowSettings[tab])
                Eval(QStringLiteral("appWindow.generalSettings.%1 = %2")
                         .arg(QLatin1String(kMainAreaShowSettings[tab]))
                         .arg(hidden.count(tab) ? "false" : "true"));
        bridge->setCurrentUserPermissions(permissions);
        LogIn(role);
        ASSERT_EQ(Eval("main_stack.currentItem.objectName").toString(), "mainAreaPage");
        bar = Named("mainTabBar");
        ASSERT_NE(bar, nullptr);
    }

    QVariant InBar(const QString& expression) { return EvalIn(bar, expression); }
    QObject* Loader(int tab) { return InBar(QStringLiteral("itemAt(%1).loader").arg(tab)).value<QObject*>(); }
    QObject* Page(int tab) { return InBar(QStringLiteral("itemAt(%1).loader.item").arg(tab)).value<QObject*>(); }
    bool Offered(int tab)
    {
        const bool shown = InBar(QStringLiteral("itemAt(%1).visible").arg(tab)).toBool();
        // A tab that is not offered takes no room in the bar.
        EXPECT_EQ(InBar(QStringLiteral("itemAt(%1).width > 0").arg(tab)).toBool(), shown) << "tab " << tab;
        return shown;
    }
    std::set<int> OfferedTabs()
    {
        std::set<int> offered;
        for (int tab = 0; tab < kMainAreaTabCount; ++tab)
            if (Offered(tab))
                offered.insert(tab);
        return offered;
    }
    int CurrentTab() { return InBar(QStringLiteral("currentIndex")).toInt(); }
    // The tab whose page the stack shows; -1 for the empty page.
    int ShownTab()
    {
        return InBar(QStringLiteral("(() => { for (let i = 0; i < count; ++i) if (itemAt(i).loader === "
                                    "stack.currentItem) return i; return -1 })()"))
            .toInt();
    }
    // The tabs whose pages are built.
    bool HasOwnPage(int tab) const
    {
        return replacedPages.count(tab) == 0;
    }
    // Gives the slot the recording page and offers it; a tab with a page of
    // its own keeps it.
    void GivePage(int tab)
    {
        if (HasOwnPage(tab))
        {
            ASSERT_NE(Page(tab), nullptr) << "tab " << tab;
            return;
        }
        GiveRecordingPage(tab);
    }
    // Puts the recording page into the slot, also in place of a tab's own.
    void GiveRecordingPage(int tab)
    {
        if (!recordingPage)
            recordingPage = Eval(QStringLiteral("Qt.createQmlObject(`%1`, appWindow).page")
                                     .arg(QString::fromLatin1(kMainAreaRecordingPage)))
                                .value<QObject*>();
        ASSERT_NE(recordingPage, nullptr);
        QObject* loader = Loader(tab);
        ASSERT_NE(loader, nullptr);
        loader->setProperty("lazyComponent", QVariant::fromValue(recordingPage));
        loader->setProperty("isAvailable", true);
        Settle();
        ASSERT_NE(Page(tab), nullptr);
    }
    QStringList PageCalls(int tab)
    {
        QObject* page = Page(tab);
        if (!page)
            return {};
        const QStringList calls = page->property("calls").toStringList();
        page->setProperty("calls", QStringList());
        return calls;
    }
    void ClickTab(int tab)
    {
        // The window is as wide as the test's screen, narrower than the
        // bar's buttons: the bar is scrolled to the button first, as a
        // person flicks it.
        InBar(QStringLiteral("contentItem.positionViewAtIndex(%1, ListView.Contain)").arg(tab));
        // The bar places a newly offered button when it is drawn.
        window->grabWindow();
        Click(qobject_cast<QQuickItem*>(InBar(QStringLiteral("itemAt(%1)").arg(tab)).value<QObject*>()));
    }

    std::unique_ptr<OrvAdmin::Ui::IntercomDataManager> manager =
        std::make_unique<OrvAdmin::Ui::IntercomDataManager>(*rest, *bridge);
    std::unique_ptr<guitest::LoggingModels> logging = std::make_unique<guitest::LoggingModels>(bridge.get());
    QObject* bar = nullptr;
    QObject* recordingPage = nullptr;
    // Tabs whose own page a test replaces by the recording page.
    std::set<int> replacedPages;
};

TEST_F(MainAreaTest, ATabIsOfferedWhileItsSettingPermissionAndPageAllowIt)
{
    QList<int> all;
    for (const MainAreaPermission permission : kMainAreaPermissions)
        all.append(static_cast<int>(permission));
    QList<int> allButOperator = all;
    allButOperator.removeAll(static_cast<int>(MainAreaPermission::Operator));
    const QList<int> onlyOperator{static_cast<int>(MainAreaPermission::Operator)};
    const QList<int> onlyConnections{static_cast<int>(MainAreaPermission::Connections)};
    const QList<int> onlyDevices{static_cast<int>(MainAreaPermission::Devices)};
    const QList<int> onlySettings{static_cast<int>(MainAreaPermission::Settings)};
    std::set<int> allHidden;
    for (int tab = 0; tab < kMainAreaTabCount; ++tab)
        allHidden.insert(tab);

    struct Case
    {
        const char* name;
        MainAreaRole role;
        QList<int> permissions;
        std::set<int> hidden;
        std::set<int> offered;
        // Event-log query services the configuration names.
        std::size_t services = 1;
    };
    const QList<int> onlyTrunks{static_cast<int>(MainAreaPermission::Trunks)};
    const QList<int> onlyAudioProcessing{static_cast<int>(MainAreaPermission::AudioProcessing)};
    const QList<int> onlyLogging{static_cast<int>(MainAreaPermission::Logging)};
    const QList<int> onlyAutomation{static_cast<int>(MainAreaPermission::Automation)};
    const std::set<int> everyBuilt{kMainAreaConnections, kMainAreaDevices,         kMainAreaTrunks,
                                   kMainAreaAutomation,  kMainAreaLogging,         kMainAreaAudioProcessing,
                                   kMainAreaOperator,    kMainAreaServers,         kMainAreaSettings};
    const auto without = [&](std::initializer_list<int> tabs) {
        std::set<int> rest = everyBuilt;
        for (const int tab : tabs)
            rest.erase(tab);
        return rest;
    };
    const Case cases[] = {
        {"administrator, every tab shown", MainAreaRole::Admin, {}, {}, everyBuilt},
        // The Settings tab has no setting of its own.
        {"administrator, every tab hidden", MainAreaRole::Admin, {}, allHidden, {kMainAreaSettings}},
        {"administrator, operator tab hidden", MainAreaRole::Admin, {}, {kMainAreaOperator}, without({kMainAreaOperator})},
        {"administrator, connections tab hidden", MainAreaRole::Admin, {}, {kMainAreaConnections},
         without({kMainAreaConnections})},
        {"administrator, devices tab hidden", MainAreaRole::Admin, {}, {kMainAreaDevices}, without({kMainAreaDevices})},
        {"administrator, trunks tab hidden", MainAreaRole::Admin, {}, {kMainAreaTrunks}, without({kMainAreaTrunks})},
        {"administrator, audio processing tab hidden", MainAreaRole::Admin, {}, {kMainAreaAudioProcessing},
         without({kMainAreaAudioProcessing})},
        {"administrator, servers tab hidden", MainAreaRole::Admin, {}, {kMainAreaServers}, without({kMainAreaServers})},
        {"administrator, automation tab hidden", MainAreaRole::Admin, {}, {kMainAreaAutomation},
         without({kMainAreaAutomation})},
        {"administrator, logging tab hidden", MainAreaRole::Admin, {}, {kMainAreaLogging}, without({kMainAreaLogging})},
        // Nothing to ask: no Logging tab.
        {"administrator, no event-log service", MainAreaRole::Admin, {}, {}, without({kMainAreaLogging}), 0},
        {"administrator, two event-log services", MainAreaRole::Admin, {}, {}, everyBuilt, 2},
        {"administrator, other tabs hidden", MainAreaRole::Admin, {}, {0, 1, 2, 3, 4, 5, 7},
         {kMainAreaOperator, kMainAreaSettings}},
        {"coordinator with every permission", MainAreaRole::Coordinator, all, {}, everyBuilt},
        {"coordinator without the operator's", MainAreaRole::Coordinator, allButOperator, {},
         without({kMainAreaOperator})},
        {"coordinator with only the settings'", MainAreaRole::Coordinator, onlySettings, {}, {kMainAreaSettings}},
        {"coordinator with only the operator's", MainAreaRole::Coordinator, onlyOperator, {}, {kMainAreaOperator}},
        {"coordinator with it, tab hidden", MainAreaRole::Coordinator, onlyOperator, {kMainAreaOperator}, {}},
        {"coordinator with only the connections'", MainAreaRole::Coordinator, onlyConnections, {},
         {kMainAreaConnections}},
        {"coordinator with it, connections tab hidden", MainAreaRole::Coordinator, onlyConnections,
         {kMainAreaConnections}, {}},
        {"coordinator with only the devices'", MainAreaRole::Coordinator, onlyDevices, {}, {kMainAreaDevices}},
        {"coordinator with it, devices tab hidden", MainAreaRole::Coordinator, onlyDevices, {kMainAreaDevices}, {}},
        {"coordinator with only the trunks'", MainAreaRole::Coordinator, onlyTrunks, {}, {kMainAreaTrunks}},
        {"coordinator with it, trunks tab hidden", MainAreaRole::Coordinator, onlyTrunks, {kMainAreaTrunks}, {}},
        {"coordinator with only the audio processing's", MainAreaRole::Coordinator, onlyAudioProcessing, {},
         {kMainAreaAudioProcessing}},
        {"coordinator with it, audio processing tab hidden", MainAreaRole::Coordinator, onlyAudioProcessing,
         {kMainAreaAudioProcessing}, {}},
        {"coordinator with only the logging's", MainAreaRole::Coordinator, onlyLogging, {}, {kMainAreaLogging}},
        {"coordinator with only the automation's", MainAreaRole::Coordinator, onlyAutomation, {},
         {kMainAreaAutomation}},
        {"coordinator with it, automation tab hidden", MainAreaRole::Coordinator, onlyAutomation,
         {kMainAreaAutomation}, {}},
        {"coordinator with it, no event-log service", MainAreaRole::Coordinator, onlyLogging, {}, {}, 0},
        {"coordinator without any", MainAreaRole::Coordinator, {}, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetServices(c.services);
        Open(c.role, c.permissions, c.hidden);
        Settle();
        EXPECT_EQ(OfferedTabs(), c.offered);
        for (int tab = 0; tab < kMainAreaTabCount; ++tab)
        {
            EXPECT_EQ(InBar(QStringLiteral("itemAt(%1).text").arg(tab)).toString(), kMainAreaTexts[tab]);
            // Every offered page exists at once; the others never.
            EXPECT_EQ(Page(tab) != nullptr, c.offered.count(tab) == 1) << "tab " << tab;
        }
        Unload();
        Stop();
        TakeSignals();
    }
}

// The tabs follow the user's rights within one run: a change that reaches
// the shown area (a load's current user replacing the session's) and a
// re-login as another role.
TEST_F(MainAreaTest, TheOfferedTabsFollowTheUsersRightsThroughoutTheRun)
{
    const QList<int> onlyOperator{static_cast<int>(MainAreaPermission::Operator)};
    const QList<int> onlyConnections{static_cast<int>(MainAreaPermission::Connections)};
    Open(MainAreaRole::Admin);
    ASSERT_EQ(OfferedTabs(), (std::set<int>{kMainAreaConnections, kMainAreaDevices, kMainAreaTrunks, kMainAreaAutomation,
                                            kMainAreaLogging, kMainAreaAudioProcessing, kMainAreaOperator,
                                            kMainAreaServers, kMainAreaSettings}));

    // The load's current user is a coordinator of the operator's tab.
    bridge->setCurrentUserRole(MainAreaRole::Coordinator);
    bridge->setCurrentUserPermissions(onlyOperator);
    Settle();
    EXPECT_EQ(OfferedTabs(), std::set<int>{kMainAreaOperator}) << "the shown area follows the new rights";
    bridge->setCurrentUserPermissions(onlyConnections);
    Settle();
    EXPECT_EQ(OfferedTabs(), std::set<int>{kMainAreaConnections});

    // Logged out, and in again as an administrator.
    Unload();
    bridge->setCurrentUserPermissions({});
    LogIn(MainAreaRole::Admin);
    bar = Named("mainTabBar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(OfferedTabs(), (std::set<int>{kMainAreaConnections, kMainAreaDevices, kMainAreaTrunks, kMainAreaAutomation,
                                            kMainAreaLogging, kMainAreaAudioProcessing, kMainAreaOperator,
                                            kMainAreaServers, kMainAreaSettings}));

    // The configuration's event-log services go, and come back.
    SetServices(0);
    Settle();
    EXPECT_EQ(OfferedTabs().count(kMainAreaLogging), 0u);
    SetServices(2);
    Settle();
    EXPECT_EQ(OfferedTabs().count(kMainAreaLogging), 1u);
}

TEST_F(MainAreaTest, TheFirstTabIsTheStoredOneWhenOfferedElseSettingsElseNone)
{
    struct Case
    {
        const char* name;
        QVariant stored;  // invalid: nothing stored
        bool operatorPermission;
        int shown;  // the tab shown, -1 for none
        bool connectionsPermission = false;
        bool settingsPermission = true;
    };
    const Case cases[] = {
        {"stored operator tab", kMainAreaOperator, true, kMainAreaOperator},
        {"stored tab not permitted", kMainAreaOperator, false, kMainAreaSettings},
        {"stored automation tab not permitted", kMainAreaAutomation, true, kMainAreaSettings},
        {"stored settings tab", kMainAreaSettings, true, kMainAreaSettings},
        {"nothing stored", QVariant(), true, kMainAreaSettings},
        {"nothing stored, the first tab permitted", QVariant(), true, kMainAreaConnections, true},
        {"stored connections tab", kMainAreaConnections, true, kMainAreaConnections, true},
        {"beyond the tabs", 42, true, kMainAreaSettings},
        {"negative", -1, true, kMainAreaSettings},
        {"not a number", QStringLiteral("Operator"), true, kMainAreaSettings},
        {"stored tab not permitted, nor settings", kMainAreaOperator, false, -1, false, false},
        {"stored settings tab not permitted", kMainAreaSettings, true, -1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        {
            QSettings settings;
            settings.remove(QStringLiteral("MainArea"));
            if (c.stored.isValid())
                settings.setValue(QStringLiteral("MainArea/currentIndex"), c.stored);
        }
        QList<int> permissions;
        if (c.settingsPermission)
            permissions.append(static_cast<int>(MainAreaPermission::Settings));
        if (c.operatorPermission)
            permissions.append(static_cast<int>(MainAreaPermission::Operator));
        if (c.connectionsPermission)
            permissions.append(static_cast<int>(MainAreaPermission::Connections));
        Open(MainAreaRole::Coordinator, permissions);
        EXPECT_EQ(ShownTab(), c.shown);
        if (c.shown != -1)
        {
            EXPECT_EQ(CurrentTab(), c.shown);
        }
        // The operator's page exists whether shown or not.
        EXPECT_EQ(Page(kMainAreaOperator) != nullptr, c.operatorPermission);
        Unload();
        Stop();
        TakeSignals();
    }
}

TEST_F(MainAreaTest, WithNoTabToShowAtTheStartWhicheverTabIsPickedFirstIsShown)
{
    struct Case
    {
        const char* name;
        bool byKey;
    };
    for (const Case& c : {Case{"click", false}, Case{"key", true}})
    {
        SCOPED_TRACE(c.name);
        Store(QStringLiteral("MainArea"), QStringLiteral("currentIndex"), kMainAreaAutomation);
        // Without the Settings tab to fall back on.
        Open(MainAreaRole::Coordinator, {static_cast<int>(MainAreaPermission::Connections)});
        ASSERT_EQ(ShownTab(), -1);
        // The bar's first tab is no less a change.
        if (c.byKey)
            Key(Qt::Key_F1);
        else
            ClickTab(kMainAreaConnections);
        EXPECT_EQ(CurrentTab(), kMainAreaConnections);
        EXPECT_EQ(ShownTab(), kMainAreaConnections);
        Unload();
        Stop();
        TakeSignals();
    }
}

TEST_F(MainAreaTest, TheShownTabIsStoredWhenTheAreaGoes)
{
    Open(MainAreaRole::Admin);
    // Nothing stored yet: the first tab.
    ASSERT_EQ(ShownTab(), kMainAreaConnections);
    ClickTab(kMainAreaOperator);
    EXPECT_EQ(ShownTab(), kMainAreaOperator);
    Unload();
    EXPECT_EQ(Stored(QStringLiteral("MainArea"), QStringLiteral("currentIndex")).toInt(), kMainAreaOperator);
    // The next session starts there.
    LogIn(MainAreaRole::Admin);
    bar = Named("mainTabBar");
    EXPECT_EQ(ShownTab(), kMainAreaOperator);
}

struct MainAreaKeyCase
{
    Qt::Key key;
    int tab;
};

TEST_F(MainAreaTest, F1ToF7SelectTheirTabsWhenOffered)
{
    const MainAreaKeyCase cases[] = {
        {Qt::Key_F1, kMainAreaConnections}, {Qt::Key_F2, kMainAreaDevices},    {Qt::Key_F3, kMainAreaTrunks},
        {Qt::Key_F4, kMainAreaAutomation},  {Qt::Key_F5, kMainAreaSettings},   {Qt::Key_F6, kMainAreaLogging},
        {Qt::Key_F7, kMainAreaServers},
    };
    Open(MainAreaRole::Admin);
    // Each key shows its tab (a tab without a page of its own would stay on
    // the Operator tab).
    for (const MainAreaKeyCase& c : cases)
    {
        SCOPED_TRACE(c.tab);
        ClickTab(kMainAreaOperator);
        Key(c.key);
        const int shown = HasOwnPage(c.tab) ? c.tab : kMainAreaOperator;
        EXPECT_EQ(CurrentTab(), shown);
        EXPECT_EQ(ShownTab(), shown);
    }
    for (const MainAreaKeyCase& c : cases)
        GivePage(c.tab);
    for (const MainAreaKeyCase& c : cases)
    {
        SCOPED_TRACE(c.tab);
        Key(c.key);
        EXPECT_EQ(CurrentTab(), c.tab);
        EXPECT_EQ(ShownTab(), c.tab);
    }
}

// The Settings tab holds the settings entries, General first; its
// Administration entry (position 2 of the entry table) follows the main tab: its sessions view
// is current only while the Settings tab is shown.
TEST_F(MainAreaTest, F5ShowsTheSettingsTabWhoseAdministrationEntryFollowsTheMainTab)
{
    Open(MainAreaRole::Admin);
    ClickTab(kMainAreaOperator);
    Key(Qt::Key_F5);
    ASSERT_EQ(ShownTab(), kMainAreaSettings);
    QObject* tab = Page(kMainAreaSettings);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->objectName(), QStringLiteral("settingsTabArea"));
    QObject* entries = Named("settingsEntryList");
    ASSERT_NE(entries, nullptr);
    EXPECT_EQ(EvalIn(entries, QStringLiteral("model.get(0).position")).toInt(), 0) << "General comes first";
    EXPECT_EQ(EvalIn(entries, QStringLiteral("model.get(2).position")).toInt(), 2) << "Administration third";
    QObject* administration = Named("administrationEntry");
    ASSERT_NE(administration, nullptr);
    EXPECT_TRUE(administration->property("isAvailable").toBool());
    EXPECT_TRUE(EvalIn(tab, QStringLiteral("pageComponents[2] !== null")).toBool());
    QObject* sessions = Named("sessionManagementArea");
    ASSERT_NE(sessions, nullptr);
    EXPECT_FALSE(sessions->property("isCurrent").toBool()) << "the General page is shown first";
    Click(qobject_cast<QQuickItem*>(EvalIn(entries, QStringLiteral("itemAtIndex(2)")).value<QObject*>()));
    EXPECT_TRUE(sessions->property("isCurrent").toBool()) << "its entry chosen";
    Key(Qt::Key_F1);
    ASSERT_EQ(ShownTab(), kMainAreaConnections);
    EXPECT_FALSE(sessions->property("isCurrent").toBool());
    Key(Qt::Key_F5);
    EXPECT_TRUE(sessions->property("isCurrent").toBool());
}

TEST_F(MainAreaTest, TheNavigationSignalsSelectTheirTabAndCallThePageWheneverItExists)
{
    struct Case
    {
        const char* signal;
        int tab;
        const char* call;  // the page's call, "" for none
    };
    const Case cases[] = {
        {"navigateToConnectionsAreaRequested('abo7')", kMainAreaConnections, "selectObject(abo7)"},
        {"ioLayoutRequested('dev3')", kMainAreaDevices, "navigateToIoLayout(dev3)"},
        {"navigateToTrunksTabAreaRequested('trunk2')", kMainAreaTrunks, "navigateToIoLayout(trunk2)"},
        {"navigateToDeviceTabAreaRequested('dev9')", kMainAreaDevices, "navigateToRequestedTrunk(dev9)"},
        {"openConnectionsTabShortcut()", kMainAreaConnections, ""},
        {"openDevicesTabShortcut()", kMainAreaDevices, ""},
        {"openTrunkTabShortcut()", kMainAreaTrunks, ""},
        {"openAutomationTabShortcut()", kMainAreaAutomation, ""},
        {"openStatisticsTabShortcut()", kMainAreaLogging, ""},
        {"openStateTabShortcut()", kMainAreaServers, ""},
        {"openSettingsTabShortcut()", kMainAreaSettings, ""},
    };
    // The Trunks tab's slot starts without a page and not offered, as a slot
    // not built yet, and then records the calls in place of its own page.
    replacedPages = {kMainAreaTrunks};
    Open(MainAreaRole::Admin);
    InBar(QStringLiteral("itemAt(%1).loader.lazyComponent = null").arg(kMainAreaTrunks));
    InBar(QStringLiteral("itemAt(%1).loader.sourceComponent = null").arg(kMainAreaTrunks));
    InBar(QStringLiteral("itemAt(%1).loader.isAvailable = false").arg(kMainAreaTrunks));
    Settle();
    ASSERT_EQ(Page(kMainAreaTrunks), nullptr);
    // Slots without pages: nothing is selected or called.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.signal);
        ClickTab(kMainAreaOperator);
        Eval(QStringLiteral("appWindow.%1").arg(QLatin1String(c.signal)));
        const int shown = HasOwnPage(c.tab) ? c.tab : kMainAreaOperator;
        EXPECT_EQ(CurrentTab(), shown);
        EXPECT_EQ(ShownTab(), shown);
    }
    for (const int tab : {kMainAreaConnections, kMainAreaDevices, kMainAreaTrunks, kMainAreaAutomation,
                          kMainAreaLogging, kMainAreaServers, kMainAreaSettings})
        GivePage(tab);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.signal);
        ClickTab(kMainAreaOperator);
        Eval(QStringLiteral("appWindow.%1").arg(QLatin1String(c.signal)));
        EXPECT_EQ(CurrentTab(), c.tab);
        EXPECT_EQ(ShownTab(), c.tab);
        // The Connections and Devices pages' own selections are their
        // tests' business.
        if (HasOwnPage(c.tab))
            continue;
        EXPECT_EQ(PageCalls(c.tab), *c.call ? QStringList{QString::fromLatin1(c.call)} : QStringList());
        // Asked again while shown, the page is called again.
        Eval(QStringLiteral("appWindow.%1").arg(QLatin1String(c.signal)));
        EXPECT_EQ(PageCalls(c.tab), *c.call ? QStringList{QString::fromLatin1(c.call)} : QStringList());
    }
    // A page whose tab is no longer offered still takes the call; its tab is
    // not selected.
    // The Operator tab chosen as the area's shortcuts choose a tab.
    InBar(QStringLiteral("checkSetCurrentIndex(%1)").arg(kMainAreaOperator));
    Loader(kMainAreaTrunks)->setProperty("isAvailable", false);
    Settle();
    ASSERT_EQ(CurrentTab(), kMainAreaOperator);
    Eval("appWindow.navigateToTrunksTabAreaRequested('trunk8')");
    EXPECT_EQ(CurrentTab(), kMainAreaOperator);
    EXPECT_EQ(ShownTab(), kMainAreaOperator);
    EXPECT_EQ(PageCalls(kMainAreaTrunks), QStringList{"navigateToIoLayout(trunk8)"});
}

TEST_F(MainAreaTest, SwitchingTheShownTabsSettingOffRemovesItsButtonAndKeepsItsPage)
{
    Open(MainAreaRole::Admin);
    GivePage(kMainAreaConnections);
    ClickTab(kMainAreaOperator);
    QObject* page = Page(kMainAreaOperator);
    ASSERT_NE(page, nullptr);
    Eval("appWindow.generalSettings.showOperatorTab = false");
    Settle();
    EXPECT_FALSE(Offered(kMainAreaOperator));
    EXPECT_EQ(ShownTab(), kMainAreaOperator);
    EXPECT_EQ(Page(kMainAreaOperator), page);
    // Until another tab is chosen; it cannot be chosen again.
    Key(Qt::Key_F1);
    EXPECT_EQ(ShownTab(), kMainAreaConnections);
    EXPECT_FALSE(InBar(QStringLiteral("checkSetCurrentIndex(%1)").arg(kMainAreaOperator)).toBool());
    EXPECT_EQ(ShownTab(), kMainAreaConnections);
    EXPECT_EQ(Page(kMainAreaOperator), page);
}

TEST_F(MainAreaTest, AnAutomationMessageOpensTheInfoDialogWithItsNameAndText)
{
    Open(MainAreaRole::Admin);
    QObject* dialog = Named("automationMessageDialog");
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->property("visible").toBool());
    struct Case
    {
        const char* name;
        const char* message;
    };
    for (const Case& c : {Case{"Door control", "The door is open"}, Case{"Night mode", "Switched on at 22:00"}})
    {
        SCOPED_TRACE(c.name);
        bridge->EmitShowAutomationMessage(QString::fromUtf8(c.name), QString::fromUtf8(c.message));
        Settle();
        EXPECT_TRUE(dialog->property("visible").toBool());
        EXPECT_EQ(dialog->property("title").toString(), c.name);
        EXPECT_EQ(dialog->property("message").toString(), c.message);
    }
    EvalIn(dialog, QStringLiteral("close()"));
    Settle();
    EXPECT_FALSE(dialog->property("visible").toBool());
}

TEST_F(MainAreaTest, TheWindowsAreaFlagsFollowTheShownPage)
{
    Open(MainAreaRole::Admin);
    GivePage(kMainAreaConnections);
    struct Step
    {
        int tab;
        bool inConnections;
        bool inOperator;
    };
    for (const Step& step : {Step{kMainAreaConnections, true, false}, Step{kMainAreaOperator, false, true},
                             Step{kMainAreaConnections, true, false}})
    {
        SCOPED_TRACE(step.tab);
        ClickTab(step.tab);
        EXPECT_EQ(ShownTab(), step.tab);
        EXPECT_EQ(Eval("appWindow.inConnectionsArea").toBool(), step.inConnections);
        EXPECT_EQ(Eval("appWindow.inOperatorArea").toBool(), step.inOperator);
    }
    // The Connections shortcuts follow.
    EXPECT_TRUE(Eval("appWindow.inConnectionsArea && appWindow.dataLoaded").toBool());
    ClickTab(kMainAreaOperator);
    EXPECT_TRUE(Eval("appWindow.inOperatorArea").toBool());
    // Gone with the area.
    Unload();
    EXPECT_FALSE(Eval("appWindow.inConnectionsArea").toBool());
    EXPECT_FALSE(Eval("appWindow.inOperatorArea").toBool());
}

TEST_F(MainAreaTest, LoggingOutFromTheConnectionsTabLeavesNoConnectionsFlagForTheNextSession)
{
    Open(MainAreaRole::Admin);
    GivePage(kMainAreaConnections);
    ClickTab(kMainAreaConnections);
    ASSERT_TRUE(Eval("appWindow.inConnectionsArea").toBool());
    Unload();
    EXPECT_FALSE(Eval("appWindow.inConnectionsArea").toBool());
    LogIn(MainAreaRole::Operator);
    EXPECT_FALSE(Eval("appWindow.inConnectionsArea").toBool());
    EXPECT_TRUE(Eval("appWindow.inOperatorArea").toBool());
}

TEST_F(MainAreaTest, TheOperatorsForcedFullScreenHidesTheTabRowUntilTheWindowLeavesIt)
{
    Open(MainAreaRole::Admin);
    GivePage(kMainAreaConnections);
    QObject* row = Named("mainTabRow");
    ASSERT_NE(row, nullptr);
    Eval("appWindow.generalSettings.operatorForcedFullScreenMode = true");
    ClickTab(kMainAreaOperator);
    QObject* area = Page(kMainAreaOperator);
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->property("forcedOperatorFullscreen").toBool());
    EXPECT_FALSE(row->property("visible").toBool());
    EXPECT_EQ(window->visibility(), QWindow::FullScreen);
    // Leaving full screen brings both rows back.
    window->showNormal();
    Settle();
    EXPECT_FALSE(area->property("forcedOperatorFullscreen").toBool());
    EXPECT_TRUE(row->property("visible").toBool());
    // Another main tab and back enters it again.
    Key(Qt::Key_F1);
    EXPECT_EQ(ShownTab(), kMainAreaConnections);
    ClickTab(kMainAreaOperator);
    EXPECT_TRUE(area->property("forcedOperatorFullscreen").toBool());
    EXPECT_FALSE(row->property("visible").toBool());
    EXPECT_EQ(window->visibility(), QWindow::FullScreen);
    // The shortcut still leads elsewhere, which ends the forced full screen.
    Key(Qt::Key_F1);
    EXPECT_EQ(ShownTab(), kMainAreaConnections);
    EXPECT_FALSE(area->property("forcedOperatorFullscreen").toBool());
    EXPECT_TRUE(row->property("visible").toBool());
}

TEST_F(MainAreaTest, WithRussianChosenTheTabTextsChangeAtOnce)
{
    Open(MainAreaRole::Admin);
    QObject::connect(bridge.get(), &OrvAdmin::Ui::QmlBridge::uiLanguageChanged, qmlEngine(window),
                     &QQmlEngine::retranslate);
    auto texts = [this]
    {
        QStringList shown;
        for (int tab = 0; tab < kMainAreaTabCount; ++tab)
            shown.append(InBar(QStringLiteral("itemAt(%1).text").arg(tab)).toString());
        return shown;
    };
    bridge->setUiLanguage(OrvanelCommon::Ui::UiLanguage::ru_RU);
    Settle();
    EXPECT_EQ(texts(), QStringList({QStringLiteral("Подключения"), QStringLiteral("Устройства"),
                                    QStringLiteral("Транки"), QStringLiteral("Автоматизация"),
                                    QStringLiteral("Журналы"), QStringLiteral("Обработка звука"),
                                    QStringLiteral("Оператор"), QStringLiteral("Серверы"),
                                    QStringLiteral("Настройки")}));
    bridge->setUiLanguage(OrvanelCommon::Ui::UiLanguage::en_US);
    Settle();
    QStringList english;
    for (const char* text : kMainAreaTexts)
        english.append(QString::fromLatin1(text));
    EXPECT_EQ(texts(), english);
}
} // namespace

TEST_F(MainAreaTest, TheTabRowsButtonsSwitchFullScreenAndLogOut)
{
    Open(MainAreaRole::Admin);
    window->grabWindow();
    QQuickItem* fullscreen = qobject_cast<QQuickItem*>(Named("mainFullscreenButton"));
    QQuickItem* logout = qobject_cast<QQuickItem*>(Named("mainLogoutButton"));
    ASSERT_TRUE(fullscreen && logout);
    EXPECT_TRUE(fullscreen->isVisible() && fullscreen->width() > 0);
    EXPECT_TRUE(logout->isVisible() && logout->width() > 0);
    Click(fullscreen);
    EXPECT_EQ(window->visibility(), QWindow::FullScreen);
    Click(fullscreen);
    EXPECT_NE(window->visibility(), QWindow::FullScreen);
    Click(logout);
    EXPECT_EQ(TakeLogouts(), 1);
}
