// A side of the Connections tab in the real main window: the first start
// writing the defaults, the pages offered by show setting and permission,
// the stored tab and its fallback to the first offered page, the reserved
// Proxy index, the next-tab wrap, the table settings read from and written
// to the settings file, the unsaved property edits resolved before a page
// switch and before the opposite selection arrives, and the commands the tab
// area and the shortcuts give the current page.

#include "ConnectionsSideAreaFixture.h"

#include <QtCore/QSettings>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
using namespace connectionssideareatest;

class ConnectionsSideAreaTest : public ConnectionsSideAreaFixture
{
protected:
    // The role names the settings file holds.
    std::string Name(Role role) { return bridge->roleToStr(SideRole(role)).toStdString(); }
    // A QML list of roles, sorted, as text.
    std::string Sorted(const QString& expression)
    {
        return SideText(QStringLiteral("Array.from(%1).sort((a, b) => a - b).join(',')").arg(expression));
    }
    std::string Roles(std::vector<Role> roles)
    {
        std::sort(roles.begin(), roles.end());
        std::string text;
        for (const Role role : roles)
            text += (text.empty() ? "" : ",") + std::to_string(SideRole(role));
        return text;
    }
    void SetTab(int tab) { InNamed("connSideTabBar", QStringLiteral("currentIndex = %1").arg(tab)); Settle(); }
    void RunInSide(const QString& statement)
    {
        InSide(statement);
        Settle();
    }
};

const QString kSideAllShown = QStringLiteral(
    "s.resetDefaults(); s.initialized = true; s.showAutogroupsTab = true; s.showSelectorTab = true; "
    "s.showSelectorDevicesTab = true; s.showProxyGroupsTab = true; s.showDynamicPartnersTab = true;");

TEST_F(ConnectionsSideAreaTest, TheFirstStartWritesTheDefaultsOnceAndOnlyTheRightSideShowsFreeAssignment)
{
    for (const bool right : {false, true})
    {
        SCOPED_TRACE(right ? "right" : "left");
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        const QString group = right ? QStringLiteral("Connections_Right_Area") : QStringLiteral("Connections_Left_Area");
        EXPECT_FALSE(Stored(group, QStringLiteral("initialized")).toBool());
        ASSERT_NO_FATAL_FAILURE(MakeSide(right));
        EXPECT_TRUE(InSide(QStringLiteral("settings.initialized")).toBool());
        EXPECT_EQ(InSide(QStringLiteral("settings.showDynamicPartnersTab")).toBool(), right);
        EXPECT_EQ(SideText(QStringLiteral("settings.storedAbonentsColumnRoles.join(',')")),
                  SideText(QStringLiteral("appWindow.columnRolesListToStringList("
                                          "appWindow.defaultConnectionsSideSettings.abonentsColumnRoles).join(',')")));
        EXPECT_EQ(ShownTab(), 0);
        EXPECT_EQ(InSide(QStringLiteral("currentAreaType")).toInt(), 0);
        EXPECT_TRUE(InSide(QStringLiteral("abonentsTabSelected")).toBool());
        EXPECT_NE(InSide(QStringLiteral("abonentsView")).value<QObject*>(), nullptr);
        EXPECT_NE(InSide(QStringLiteral("abonentsModel")).value<QObject*>(), nullptr);
        DropSide();
        Stop();
        EXPECT_TRUE(Stored(group, QStringLiteral("initialized")).toBool());
    }
}

// The pages by show setting and permission; the Proxy page never, and a
// page without a component never either.
TEST_F(ConnectionsSideAreaTest, OffersThePagesWhoseSettingShowsThemAndWhosePermissionTheUserHolds)
{
    const struct
    {
        const char* name;
        bool coordinator;
        QList<int> permissions;
        QString settings;
        bool standIns;
        const char* offered;
    } cases[] = {
        {"every page shown", false, {}, kSideAllShown, true, "0,1,2,3,4,6,7"},
        {"the defaults of a first start", false, {}, QString(), true, "0,1,7"},
        {"the real pages: all but the Proxy page", false, {}, kSideAllShown, false,
         "0,1,2,3,4,6,7"},
        {"a coordinator sees what he is permitted", true, {1, 3, 6, 7}, kSideAllShown, true, "0,2,6,7"},
        {"no permission, no page", true, {0, 8}, kSideAllShown, true, ""},
        {"shown and permitted pages hidden by their settings", false, {},
         kSideAllShown + QStringLiteral("s.showAbonentsTab = false; s.showPropertiesTab = false; "
                                        "s.showSelectorTab = false;"),
         true, "1,2,4,6"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        bridge->setCurrentUserRole(c.coordinator ? OrvanelCommon::Ui::UserRole::Coordinator
                                                 : OrvanelCommon::Ui::UserRole::Admin);
        bridge->setCurrentUserPermissions(c.permissions);
        Prepare(false, c.settings.isEmpty() ? QStringLiteral("s.initialized = false") : c.settings);
        ASSERT_NO_FATAL_FAILURE(MakeSide(false, c.standIns ? AllStandIns() : std::map<std::string, std::string>{}));
        EXPECT_EQ(OfferedTabs(), c.offered);
        // The first offered page, or the empty frame without selection.
        const std::string offered = c.offered;
        EXPECT_EQ(ShownTab(), offered.empty() ? -1 : std::stoi(offered));
        if (offered.empty())
        {
            EXPECT_EQ(InSide(QStringLiteral("currentAreaType")).toInt(), 8);
            EXPECT_TRUE(InSide(QStringLiteral("objectSelection === null")).toBool());
        }
        DropSide();
    }
}

TEST_F(ConnectionsSideAreaTest, TheStoredTabOpensWhenOfferedElseTheFirstOfferedPageAndIndexFiveStaysReserved)
{
    const struct
    {
        const char* name;
        bool right;
        int stored;
        const char* settings;
        int shown;
    } cases[] = {
        {"Free assignment on the right side, after the reserved index", true, 6, "", 6},
        {"Free assignment is not offered on the left side", false, 6, "", 0},
        {"the Proxy index", false, 5, "s.showProxyGroupsTab = true", 0},
        {"Properties", false, 7, "", 7},
        {"a hidden page", false, 3, "", 0},
        {"an index beyond the tabs", false, 42, "", 0},
        {"the first offered page is not the first tab", false, 3, "s.showAbonentsTab = false", 1},
        {"a stored tab beside a hidden first one", false, 7, "s.showAbonentsTab = false", 7},
    };
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Prepare(c.right, QStringLiteral("s.resetDefaults(); s.initialized = true; s.currentTabIndex = %1; %2")
                             .arg(c.stored)
                             .arg(QString::fromUtf8(c.settings)));
        ASSERT_NO_FATAL_FAILURE(MakeSide(c.right, AllStandIns()));
        EXPECT_EQ(ShownTab(), c.shown);
        EXPECT_EQ(CurrentTab(), c.shown);
        EXPECT_EQ(InSide(QStringLiteral("currentAreaType")).toInt(), c.shown);
        DropSide();
        // The side stores the tab it ended on.
        EXPECT_EQ(EvalIn(window, QStringLiteral("appWindow.%1.currentTabIndex")
                                     .arg(c.right ? "connectionsRightAreaSettings" : "connectionsLeftAreaSettings"))
                      .toInt(),
                  c.shown);
    }
}

// Only the page on show is made when the side opens; every other offered
// page is made when the side first shows it (the two Groups pages alone took
// about 180 ms to make), and stays made after the side moves on.
TEST_F(ConnectionsSideAreaTest, AnOfferedPageIsMadeWhenTheSideFirstShowsIt)
{
    const char* const loaders[] = {"abonentsLoader",        "groupsLoader", "autogroupsLoader", "selectorLoader",
                                   "selectorDevicesLoader", nullptr,        "dynamicPartnersLoader",
                                   "propertiesLoader"};
    const auto made = [this](const char* loader) {
        return InNamed(loader, QStringLiteral("item")).value<QObject*>() != nullptr;
    };
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    Prepare(false, kSideAllShown + QStringLiteral("s.currentTabIndex = 2"));
    ASSERT_NO_FATAL_FAILURE(MakeSide(false));
    ASSERT_EQ(OfferedTabs(), "0,1,2,3,4,6,7");
    ASSERT_EQ(ShownTab(), 2) << "the stored tab";
    for (int tab = 0; tab < 8; ++tab)
    {
        if (loaders[tab])
        {
            EXPECT_EQ(made(loaders[tab]), tab == 2) << loaders[tab];
        }
    }

    for (const int tab : {0, 1, 3, 4, 6, 7})
    {
        SCOPED_TRACE(loaders[tab]);
        EXPECT_FALSE(made(loaders[tab]));
        SetTab(tab);
        ASSERT_EQ(ShownTab(), tab);
        EXPECT_TRUE(made(loaders[tab]));
        EXPECT_TRUE(made(loaders[2])) << "a page made stays";
    }
    // The views of the pages made reach the side.
    EXPECT_NE(InSide(QStringLiteral("abonentsView")).value<QObject*>(), nullptr);
    EXPECT_NE(InSide(QStringLiteral("groupsView")).value<QObject*>(), nullptr);
}

// Whichever page stops being offered, the side goes to the first offered
// page; with none left it shows the empty frame, until a page is offered
// again. The pages stay made.
TEST_F(ConnectionsSideAreaTest, APageThatStopsBeingOfferedSendsTheSideToTheFirstOfferedPage)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    Prepare(false, kSideAllShown + QStringLiteral("s.currentTabIndex = 7"));
    ASSERT_NO_FATAL_FAILURE(MakeSide(false, AllStandIns()));
    ASSERT_EQ(ShownTab(), 7);
    const struct
    {
        const char* hide;
        int shown;
    } steps[] = {
        {"showSelectorDevicesTab", 0},
        {"showAbonentsTab", 1},
        {"showGroupsTab", 2},
        {"showAutogroupsTab", 3},
        {"showSelectorTab", 6},
        {"showDynamicPartnersTab", 7},
        {"showPropertiesTab", -1},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.hide);
        RunInSide(QStringLiteral("settings.%1 = false").arg(QString::fromUtf8(step.hide)));
        EXPECT_EQ(ShownTab(), step.shown);
    }
    EXPECT_EQ(InSide(QStringLiteral("currentAreaType")).toInt(), 8);
    EXPECT_TRUE(InSide(QStringLiteral("objectSelection === null")).toBool());
    EXPECT_NE(InNamed("abonentsLoader", QStringLiteral("item")).value<QObject*>(), nullptr);
    // A page offered again leaves the empty frame for it; the next one
    // offered leaves the side where it is.
    RunInSide(QStringLiteral("settings.showGroupsTab = true"));
    EXPECT_EQ(ShownTab(), 1);
    RunInSide(QStringLiteral("settings.showAbonentsTab = true"));
    EXPECT_EQ(ShownTab(), 1);
}

TEST_F(ConnectionsSideAreaTest, TheNextTabIsTheNextOfferedOneAndTheFirstAfterTheLast)
{
    const struct
    {
        bool right;
        std::vector<int> visits;
    } cases[] = {
        {false, {1, 7, 0, 1}},
        {true, {1, 6, 7, 0}},
    };
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.right ? "right" : "left");
        Prepare(c.right, QStringLiteral("s.initialized = false"));
        ASSERT_NO_FATAL_FAILURE(MakeSide(c.right, AllStandIns()));
        ASSERT_EQ(ShownTab(), 0);
        for (const int tab : c.visits)
        {
            RunInSide(QStringLiteral("selectNextTab()"));
            EXPECT_EQ(ShownTab(), tab);
        }
        DropSide();
    }
}

TEST_F(ConnectionsSideAreaTest, TheSelectCallsChooseOnlyOfferedTabs)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    Prepare(false, QStringLiteral("s.initialized = false"));
    ASSERT_NO_FATAL_FAILURE(MakeSide(false, AllStandIns()));
    const struct
    {
        const char* call;
        int shown;
    } steps[] = {
        {"selectPropertiesTab()", 7}, {"selectAutogroupsTab()", 7}, {"selectGroupsTab()", 1},
        {"selectAbonentsTab()", 0},   {"selectAbonentsTab()", 0},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.call);
        RunInSide(QString::fromUtf8(step.call));
        EXPECT_EQ(ShownTab(), step.shown);
        EXPECT_EQ(SideText(QStringLiteral("[abonentsTabSelected, groupsTabSelected].join(',')")),
                  std::string(step.shown == 0 ? "true,false" : step.shown == 1 ? "false,true" : "false,false"));
    }
}

// The shown columns from the settings file: names that map to no role are
// dropped, the title column is added when missing, and no role left gives
// the page's default set.
TEST_F(ConnectionsSideAreaTest, TheStoredColumnsAreReadByNameWithTheTitleColumnAndDefaultsWhenNoneRemain)
{
    const std::vector<Role> defaults = {Role::TreeTitleOrId,       Role::TreeType,
                                        Role::VuIndicator,         Role::Status,
                                        Role::IcomSelfOperationMode, Role::IcomSelfConnectState};
    const auto names = [this](std::vector<Role> roles, const char* unknown = nullptr) {
        QStringList list;
        if (unknown)
            list << QString::fromUtf8(unknown);
        for (const Role role : roles)
            list << QString::fromStdString(Name(role));
        return list;
    };
    const struct
    {
        const char* name;
        QStringList stored;
        std::vector<Role> shown;
    } cases[] = {
        {"without the title column", names({Role::TreeType, Role::Status}),
         {Role::TreeType, Role::Status, Role::TreeTitleOrId}},
        {"with it", names({Role::TreeTitleOrId, Role::Status}), {Role::Status, Role::TreeTitleOrId}},
        {"an unknown name beside a known one", names({Role::TreeType}, "NoSuchRole"),
         {Role::TreeType, Role::TreeTitleOrId}},
        {"only unknown names", names({}, "NoSuchRole"), defaults},
        {"none", {}, defaults},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString group = QStringLiteral("Connections_Left_Area");
        Store(group, QStringLiteral("initialized"), true);
        Store(group, QStringLiteral("storedAbonentsColumnRoles"), c.stored);
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        ASSERT_NO_FATAL_FAILURE(MakeSide(false));
        EXPECT_EQ(Sorted(QStringLiteral("abonentsModel.columnsFilter")), Roles(c.shown));
        DropSide();
        Stop();
    }
}

// What the side stores goes by role name and comes back as it was: the
// shown columns, the order, the manual widths, the filter text, the
// expanded state and the channel slots filter.
TEST_F(ConnectionsSideAreaTest, TheTableLayoutRoundTripsThroughTheSettingsFileByRoleName)
{
    const QString group = QStringLiteral("Connections_Left_Area");
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NO_FATAL_FAILURE(MakeSide(false));
    const QString layout = QStringLiteral(
        "abonentsModel.columnsFilter = [%1, %2, %3]; abonentsModel.columnsOrder = [%2, %1, %3]; "
        "abonentsView.tableHeader.manualColumnWidths = ({ %2: 120, %3: 64 }); "
        "abonentsModel.channelSlotsFilter = Enums.ChannelSlotsFilterType.All; "
        "abonentsView.parent.parent.filterText = 'abc'; abonentsView.parent.parent.expandedAll = true")
                               .arg(SideRole(Role::TreeTitleOrId))
                               .arg(SideRole(Role::TreeType))
                               .arg(SideRole(Role::Status));
    RunInSide(layout);
    DropSide();
    Stop();
    // The model's order names every role; the ones moved lead it.
    EXPECT_EQ(Stored(group, QStringLiteral("storedAbonentsColumnsOrder")).toStringList().mid(0, 3).join(',').toStdString(),
              Name(Role::TreeType) + "," + Name(Role::TreeTitleOrId) + "," + Name(Role::Status));
    const QVariantMap widths = Stored(group, QStringLiteral("storedAbonentsManualColumnWidths")).toMap();
    EXPECT_EQ(widths.value(QString::fromStdString(Name(Role::TreeType))).toInt(), 120);
    EXPECT_EQ(widths.value(QString::fromStdString(Name(Role::Status))).toInt(), 64);
    EXPECT_EQ(widths.size(), 2);
    QStringList shown = Stored(group, QStringLiteral("storedAbonentsColumnRoles")).toStringList();
    shown.sort();
    QStringList expected = {QString::fromStdString(Name(Role::TreeTitleOrId)),
                            QString::fromStdString(Name(Role::TreeType)), QString::fromStdString(Name(Role::Status))};
    expected.sort();
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Stored(group, QStringLiteral("abonentsFilter")).toString().toStdString(), "abc");
    EXPECT_TRUE(Stored(group, QStringLiteral("expandedAllAbonents")).toBool());

    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NO_FATAL_FAILURE(MakeSide(false));
    EXPECT_EQ(SideText(QStringLiteral("Array.from(abonentsModel.columnsOrder).slice(0, 3).join(',')")),
              std::to_string(SideRole(Role::TreeType)) + "," + std::to_string(SideRole(Role::TreeTitleOrId)) + "," +
                  std::to_string(SideRole(Role::Status)));
    EXPECT_EQ(SideText(QStringLiteral("JSON.stringify(abonentsView.tableHeader.manualColumnWidths)")),
              "{\"" + std::to_string(SideRole(Role::TreeType)) + "\":120,\"" + std::to_string(SideRole(Role::Status)) +
                  "\":64}");
    EXPECT_EQ(InSide(QStringLiteral("abonentsModel.channelSlotsFilter === Enums.ChannelSlotsFilterType.All")).toBool(),
              true);
    EXPECT_EQ(SideText(QStringLiteral("abonentsView.parent.parent.filterText")), "abc");
    EXPECT_TRUE(InSide(QStringLiteral("abonentsView.parent.parent.expandedAll")).toBool());
}

// The selector groups' widths: the side's reset, an empty list an older
// file holds, an empty map and a missing key all mean "the page's default
// widths" once the file is read again; a stored map is taken as it is.
TEST_F(ConnectionsSideAreaTest, SelectorWidthsOfAResetAnEmptyListOrMapOrNoneReadBackAsThePageDefaults)
{
    const QString group = QStringLiteral("Connections_Left_Area");
    const QString title = QString::fromStdString(Name(Role::TreeTitleOrId));
    const struct
    {
        const char* name;
        bool reset;       // written by a first start of the side
        QVariant stored;  // else this value, when valid
        const char* widths;
    } cases[] = {
        {"after the side's reset", true, QVariant(), "{\"277\":99}"},
        {"an empty list", false, QVariant(QVariantList()), "{\"277\":99}"},
        {"an empty map", false, QVariant(QVariantMap()), "{\"277\":99}"},
        {"no key", false, QVariant(), "{\"277\":99}"},
        {"a stored map", false, QVariant(QVariantMap{{title, 50}}), "{\"277\":50}"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.reset)
        {
            ASSERT_NO_FATAL_FAILURE(OpenWindow());
            Prepare(false, QStringLiteral("s.initialized = false"));
            ASSERT_NO_FATAL_FAILURE(MakeSide(false));
            DropSide();
            Stop();
        }
        else
        {
            QSettings settings;
            settings.remove(group);
            settings.setValue(group + QStringLiteral("/initialized"), true);
            if (c.stored.isValid())
                settings.setValue(group + QStringLiteral("/storedSelectorManualColumnWidths"), c.stored);
            settings.sync();
        }
        // A new window reads the file with new settings objects.
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        Prepare(false, QStringLiteral("s.showSelectorTab = true"));
        ASSERT_NO_FATAL_FAILURE(MakeSide(false, AllStandIns()));
        // The page is made, and takes its layout, when first shown.
        SetTab(3);
        ASSERT_EQ(ShownTab(), 3);
        EXPECT_EQ(InNamed("selectorLoader", QStringLiteral("JSON.stringify(item.tableView.tableHeader.manualColumnWidths)"))
                      .toString()
                      .toStdString(),
                  c.widths);
        EXPECT_EQ(InNamed("selectorLoader", QStringLiteral("Array.from(item.model.columnsOrder).join(',')"))
                      .toString()
                      .toStdString(),
                  "258,277");
        // What the page ends with goes back by name.
        InNamed("selectorLoader", QStringLiteral("item.tableView.tableHeader.manualColumnWidths = ({ 277: 61 })"));
        DropSide();
        Stop();
        EXPECT_EQ(Stored(group, QStringLiteral("storedSelectorManualColumnWidths")).toMap().value(title).toInt(), 61);
    }
}

// Unsaved property edits before a page switch and before the opposite
// selection reaches the Properties page: applied silently with
// "autoApplyChanges", else asked about; Ok applies, Cancel and Escape drop
// them, and the switch or the new selection follows in every case.
TEST_F(ConnectionsSideAreaTest, UnsavedPropertyEditsAreAppliedOrAskedAboutBeforeASwitchOrANewOppositeSelection)
{
    enum Answer
    {
        kNone,
        kOk,
        kCancel,
        kEscape
    };
    const struct
    {
        const char* name;
        bool modified;
        bool autoApply;
        Answer answer;
        const char* calls;
    } cases[] = {
        {"no edits", false, false, kNone, ""},
        {"applied silently", true, true, kNone, "apply"},
        {"Ok applies", true, false, kOk, "apply"},
        {"Cancel drops", true, false, kCancel, "reset"},
        {"Escape drops", true, false, kEscape, "reset"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    for (const bool opposite : {false, true})
        for (const auto& c : cases)
        {
            SCOPED_TRACE(testing::Message() << (opposite ? "opposite selection: " : "page switch: ") << c.name);
            Prepare(false, QStringLiteral("s.resetDefaults(); s.initialized = true; s.currentTabIndex = 7"));
            ASSERT_NO_FATAL_FAILURE(MakeSide(false, AllStandIns()));
            ASSERT_EQ(ShownTab(), 7);
            Eval(QStringLiteral("appWindow.generalSettings.autoApplyChanges = %1").arg(c.autoApply));
            InNamed("propertiesLoader", QStringLiteral("item.modifiedByUser = %1").arg(c.modified));
            EXPECT_EQ(InSide(QStringLiteral("hasUnsavedChanges")).toBool(), c.modified);
            if (opposite)
            {
                host->setProperty("opposite", QVariantList{1, 2});
                Settle();
            }
            else
                SetTab(0);
            // The dialog is made when first wanted.
            QObject* dialog = side->findChild<QObject*>(QStringLiteral("connSideUnsavedDialog"));
            EXPECT_EQ(dialog != nullptr && dialog->property("visible").toBool(), c.answer != kNone);
            if (c.answer != kNone)
            {
                ASSERT_NE(dialog, nullptr);
                // Nothing goes on before the answer.
                EXPECT_EQ(ShownTab(), 7);
                if (c.answer == kOk)
                    QMetaObject::invokeMethod(dialog, "accept");
                else if (c.answer == kCancel)
                    QMetaObject::invokeMethod(dialog, "reject");
                else
                    Key(Qt::Key_Escape);
                Settle();
                EXPECT_FALSE(dialog->property("visible").toBool());
            }
            EXPECT_EQ(InNamed("propertiesLoader", QStringLiteral("item.calls.join(',')")).toString().toStdString(),
                      c.calls);
            if (opposite)
            {
                EXPECT_EQ(ShownTab(), 7);
                EXPECT_EQ(InNamed("propertiesLoader", QStringLiteral("item.objectSelection.selectedObjects.join(',')"))
                              .toString()
                              .toStdString(),
                          "1,2");
            }
            else
                EXPECT_EQ(ShownTab(), 0);
            host->setProperty("opposite", QVariantList{});
            DropSide();
        }
    Eval(QStringLiteral("appWindow.generalSettings.autoApplyChanges = false"));
}

// What the side publishes for the current page: its selection, the
// selection for the connect check and the handler of the opposite side's
// connect request.
TEST_F(ConnectionsSideAreaTest, TheCurrentPageDecidesTheSelectionsAndTheConnectHandlerPublished)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    Prepare(true, kSideAllShown);
    ASSERT_NO_FATAL_FAILURE(MakeSide(true, AllStandIns()));
    // Pages are made when first shown.
    SetTab(3);
    SetTab(0);
    QObject* selectorPage = InNamed("selectorLoader", QStringLiteral("item")).value<QObject*>();
    ASSERT_NE(selectorPage, nullptr);
    QObject* abonentsSelection = InSide(QStringLiteral("abonentsView.objectSelection")).value<QObject*>();
    ASSERT_NE(abonentsSelection, nullptr);
    QObject* selectorSelection = selectorPage->property("objectSelectionForProperties").value<QObject*>();
    QObject* selectorGroup = selectorPage->property("objectSelectionForCheckConnect").value<QObject*>();
    const struct
    {
        int tab;
        QObject* selection;
        QObject* checkConnect;
        bool handler;
    } cases[] = {
        {0, abonentsSelection, abonentsSelection, false},
        {3, selectorSelection, selectorGroup, false},
        {6, nullptr, nullptr, true},
        {7, nullptr, nullptr, false},
        {0, abonentsSelection, abonentsSelection, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.tab);
        SetTab(c.tab);
        ASSERT_EQ(ShownTab(), c.tab);
        EXPECT_EQ(InSide(QStringLiteral("objectSelection")).value<QObject*>(), c.selection);
        EXPECT_EQ(InSide(QStringLiteral("objectSelectionForCheckConnect")).value<QObject*>(), c.checkConnect);
        EXPECT_EQ(InSide(QStringLiteral("oppositeConnectRequestHandler !== null")).toBool(), c.handler);
        EXPECT_FALSE(InSide(QStringLiteral("withCtrlModifier")).toBool());
    }
}

// The tab area's and the shortcut's commands reach the current page's table.
TEST_F(ConnectionsSideAreaTest, TheTableCommandsReachTheCurrentTreePageAndTheShortcutOnlyWithinFocus)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NO_FATAL_FAILURE(MakeSide(false, AllStandIns()));
    RunInSide(QStringLiteral("forceFocusOnCurrentTable()"));
    EXPECT_TRUE(InSide(QStringLiteral("abonentsView.treeView.activeFocus")).toBool());
    QObject* search = SideNamed("abonentsSearchRow");
    ASSERT_NE(search, nullptr);
    RunInSide(QStringLiteral("toggleSearchBar()"));
    EXPECT_TRUE(search->property("showSearchField").toBool());
    RunInSide(QStringLiteral("toggleSearchBar()"));
    EXPECT_FALSE(search->property("showSearchField").toBool());
    // Hiding the search field gives the focus back to the table.
    EXPECT_TRUE(InSide(QStringLiteral("abonentsView.treeView.activeFocus")).toBool());

    const QString expanded = QStringLiteral("abonentsView.parent.parent.expandedAll");
    EXPECT_FALSE(InSide(expanded).toBool());
    Eval(QStringLiteral("appWindow.collapseExpandAllTableRowsShortcut()"));
    Settle();
    EXPECT_FALSE(InSide(expanded).toBool()) << "the side is not within focus";
    RunInSide(QStringLiteral("withinFocus = true"));
    Eval(QStringLiteral("appWindow.collapseExpandAllTableRowsShortcut()"));
    Settle();
    EXPECT_TRUE(InSide(expanded).toBool());
    Eval(QStringLiteral("appWindow.collapseExpandAllTableRowsShortcut()"));
    Settle();
    EXPECT_FALSE(InSide(expanded).toBool());
    // On a page without a tree nothing happens.
    SetTab(7);
    RunInSide(QStringLiteral("toggleSearchBar(); forceFocusOnCurrentTable()"));
    EXPECT_FALSE(search->property("showSearchField").toBool());
}

// The side's and its Abonents page's texts in Russian, back in English.
TEST_F(ConnectionsSideAreaTest, WithRussianChosenTheTabAndToolbarTextsChangeAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    ASSERT_NO_FATAL_FAILURE(MakeSide(false));
    QObject::connect(bridge.get(), &OrvAdmin::Ui::QmlBridge::uiLanguageChanged, qmlEngine(window),
                     &QQmlEngine::retranslate);
    const auto texts = [this] {
        QStringList shown;
        for (int tab = 0; tab < 8; ++tab)
            shown << InNamed("connSideTabBar", QStringLiteral("itemAt(%1).text").arg(tab)).toString();
        shown << SideNamed("abonentsFilterField")->property("placeholderText").toString()
              << SideNamed("abonentsTypeFilter")->property("displayText").toString()
              << SideNamed("abonentsStateFilter")->property("displayText").toString();
        for (const char* button : {"abonentsExpandButton", "abonentsClearFilterButton", "abonentsSettingsButton"})
            shown << EvalIn(SideNamed(button), QStringLiteral("ToolTip.text")).toString();
        return shown.join(QLatin1Char('|')).toStdString();
    };
    bridge->setUiLanguage(OrvanelCommon::Ui::UiLanguage::ru_RU);
    Settle();
    EXPECT_EQ(texts(), "Абоненты|Группы|Автогруппы|Группы селектора|Устройства селектора|Прокси|Свободное назначение|"
                       "Свойства|Фильтр|Тип|Состояние|Развернуть строки|Очистить фильтр|Меню настроек");
    RunInSide(QStringLiteral("abonentsView.parent.parent.collapseExpandAll()"));
    EXPECT_EQ(EvalIn(SideNamed("abonentsExpandButton"), QStringLiteral("ToolTip.text")).toString().toStdString(),
              "Свернуть строки");
    bridge->setUiLanguage(OrvanelCommon::Ui::UiLanguage::en_US);
    Settle();
    EXPECT_EQ(texts(), "Abonents|Groups|Autogroups|Selector groups|Selector devices|Proxy|Free assignment|"
                       "Properties|Filter|Type|State|Collapse rows|Clear filter|Settings menu");
}
} // namespace
