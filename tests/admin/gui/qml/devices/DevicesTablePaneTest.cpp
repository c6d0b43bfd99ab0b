// A devices table pane over the real device proxy: its cells by visual
// type (a disabled device's text red, a search hit red on yellow), the
// connection-state and test-state colours, the Type, State, custom and
// clear filters and the stored choices (a damaged stored state choice is
// none), the Devices and Services panes' rows, the context menus by the
// clicked row and the selection, the column menu from a header and from
// the settings button, and the filter row's texts in Russian.

#include "DevicesTablePaneTest.h"

#include "../common/CommonItemsFixture.h"

#include <QtGui/QColor>

#include <algorithm>
#include <cmath>

namespace
{
using namespace devicestablepanetest;

class DevicesTablePaneTest : public DevicesTablePaneFixture
{
protected:
    // The shown columns: title, id and the A1 link's lamp.
    void ShowColumns()
    {
        Run("pane.deviceModel.columnsFilter = [Enums.Role.TreeTitleOrId, Enums.Role.DeviceId, "
            "Enums.Role.DeviceConnectionStateA1]");
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return Eval("cell(0, 0) !== null && cell(2, 0) !== null").toBool();
        }));
    }
    QQuickItem* CellOf(const char* id, int column)
    {
        const int row = Eval(QStringLiteral("rowOf('%1')").arg(QString::fromLatin1(id))).toInt();
        Run(QStringLiteral("pane.deviceTable.tableView.positionViewAtRow(%1, TableView.Contain)").arg(row));
        QQuickItem* cell = nullptr;
        EXPECT_TRUE(testsupport::WaitFor([&] {
            Settle();
            cell = qobject_cast<QQuickItem*>(Eval(QStringLiteral("cell(%1, %2)").arg(column).arg(row)).value<QObject*>());
            return cell != nullptr;
        }));
        return cell;
    }
    QColor Colour(QQuickItem* cell, const char* property)
    {
        return harness->Eval(cell, QString::fromLatin1(property)).value<QColor>();
    }
    QColor Style(const char* member) { return Eval(QStringLiteral("Style.%1").arg(QString::fromLatin1(member))).value<QColor>(); }
    // The context menu's entries: the texts of the device menu's built
    // entries ("-" a separator), or of the multiple menu's shown ones.
    std::string DeviceMenu()
    {
        return InMenus("default_context_menu.visible ? default_context_menu.menuItems.map("
                      "record => record.object.text === undefined ? '-' : record.object.text).join('|') : '<closed>'")
            .toString()
            .toStdString();
    }
    std::string MultipleMenu()
    {
        return InMenus("(() => { const m = multiple_context_menu; if (!m.visible) return '<closed>'; const t = []; "
                      "for (let i = 0; i < m.count; ++i) if (m.itemAt(i).visible) t.push(m.itemAt(i).text); "
                      "return t.join('|') })()")
            .toString()
            .toStdString();
    }
    void CloseMenus()
    {
        InMenus("default_context_menu.close(); multiple_context_menu.close()");
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return !InMenus("default_context_menu.visible || multiple_context_menu.visible").toBool();
        }));
        EXPECT_TRUE(Eval("pane.contextMenuObject === null && pane.contextDeviceObj === null").toBool());
        EXPECT_EQ(InMenus("default_context_menu.menuItems.length").toInt(), 0);
    }
    // An expression among the context menus' own ids (evaluated on one
    // of them: the file's root sees its user's ids).
    QVariant InMenus(const QString& expression)
    {
        return harness->Eval(root->findChild<QObject*>(QStringLiteral("deviceContextMenu")), expression);
    }
    QVariant InMenus(const char* expression) { return InMenus(QString::fromUtf8(expression)); }
    // A right click on the device's title cell.
    void RightClick(const char* id)
    {
        QQuickItem* cell = CellOf(id, 0);
        ASSERT_NE(cell, nullptr);
        harness->Click(cell, Qt::RightButton);
        Settle();
    }
};

TEST_F(DevicesTablePaneTest, CellsShowTheirTextsAndColoursByTheDevicesState)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(ShowColumns());
    // Ordinary devices' texts in the text colour, a disabled one's red; in
    // a selected row the selection's text colour, which reads on its blue
    // (red on it does not).
    QQuickItem* enabledText = CellOf("p2", 1);
    ASSERT_NE(enabledText, nullptr);
    EXPECT_EQ(harness->Eval(enabledText, "text").toString().toStdString(), "p2");
    EXPECT_EQ(Colour(enabledText, "contentItem.color"), Eval("pane.deviceTable.palette.text").value<QColor>());
    QQuickItem* disabledText = CellOf("p3", 1);
    EXPECT_EQ(Colour(disabledText, "contentItem.color"), Style("redText"));
    ASSERT_NO_FATAL_FAILURE(Select({"p3"}));
    const QColor selectedText = Colour(CellOf("p3", 1), "contentItem.color");
    const QColor selection = Colour(CellOf("p3", 1), "background.color");
    EXPECT_EQ(selection, Eval("pane.deviceTable.palette.highlight").value<QColor>());
    EXPECT_EQ(selectedText, Eval("pane.deviceTable.palette.light").value<QColor>());
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double lighter = std::max(luminance(selectedText), luminance(selection));
    const double darker = std::min(luminance(selectedText), luminance(selection));
    EXPECT_GE((lighter + 0.05) / (darker + 0.05), 3.0) << "the selected row's text reads on the selection";

    // The lamps by the link's state and enabling.
    EXPECT_EQ(Colour(CellOf("p1", 2), "contentItem.color"), Style("deviceEnabledConnectedColor"));
    EXPECT_EQ(Colour(CellOf("p2", 2), "contentItem.color"), Style("deviceEnabledDisconnectedColor"));
    EXPECT_EQ(Colour(CellOf("p3", 2), "contentItem.color"), Style("deviceDisabledDisconnectedColor"));

    // A search hit: red on yellow, in a selected row too.
    QObject* search = NamedObject("devicesSearchRow");
    ASSERT_NE(search, nullptr);
    search->setProperty("showSearchField", true);
    Settle();
    QObject* field = search->findChild<QObject*>(QStringLiteral("searchField"));
    ASSERT_NE(field, nullptr);
    field->setProperty("text", QStringLiteral("p3"));
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return search->property("searchText").toString() == QStringLiteral("p3");
    }));
    QQuickItem* hit = CellOf("p3", 1);
    EXPECT_EQ(Colour(hit, "contentItem.color"), Style("redText"));
    EXPECT_EQ(Colour(hit, "background.color"), QColor("yellow"));
    EXPECT_EQ(Colour(CellOf("p2", 1), "background.color"), Eval("pane.deviceTable.palette.light").value<QColor>());
}

struct ColourCase
{
    const char* state;
    bool enabled;
    const char* styleMember;
};

TEST_F(DevicesTablePaneTest, ConnectionAndTestStatesHaveTheirColours)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    const ColourCase cases[] = {
        {"Disconnected", true, "deviceEnabledDisconnectedColor"},
        {"Disconnected", false, "deviceDisabledDisconnectedColor"},
        {"Connected", true, "deviceEnabledConnectedColor"},
        {"Connected", false, "deviceDisabledConnectedColor"},
        {"NotConfigured", true, "deviceNotConfiguredColor"},
        {"NotConfigured", false, "deviceNotConfiguredColor"},
    };
    for (const ColourCase& c : cases)
    {
        SCOPED_TRACE(std::string(c.state) + (c.enabled ? " enabled" : " disabled"));
        EXPECT_EQ(Eval(QStringLiteral("pane.resolveConnectionStateColor(OrvCommonUi.Enums.DeviceConnectionState.%1, %2)")
                           .arg(QString::fromLatin1(c.state))
                           .arg(c.enabled ? "true" : "false"))
                      .value<QColor>(),
                  Style(c.styleMember));
    }
    const std::pair<const char*, QString> tests[] = {
        {"NotStarted", QStringLiteral("pane.palette.base")},
        {"Preparation", QStringLiteral("pane.palette.base")},
        {"PreparationError", QStringLiteral("pane.palette.base")},
        {"InProgress", QStringLiteral("Style.colorGroup.lampYellow")},
        {"Passed", QStringLiteral("Style.colorGroup.lampGreen")},
        {"Error", QStringLiteral("Style.colorGroup.lampRed")},
    };
    for (const auto& [state, colour] : tests)
    {
        SCOPED_TRACE(state);
        EXPECT_EQ(Eval(QStringLiteral("pane.resolveDiagnosticTestStateColor(DiagnosticEnums.ETestState.%1)").arg(QString::fromLatin1(state)))
                      .value<QColor>(),
                  Eval(colour).value<QColor>());
    }
}

TEST_F(DevicesTablePaneTest, TheDevicesAndServicesPanesShowTheirOwnDevices)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    EXPECT_EQ(Eval("shownIds()").toString().toStdString(), "d0,d1,p1,p2,p3,p4,t1,t2,v1");
    EXPECT_TRUE(Named("deviceActionsRow")->isVisible());
    harness.reset();
    harness = std::make_unique<guitest::QmlViewHarness>();
    ASSERT_NO_FATAL_FAILURE(Load(1));
    EXPECT_EQ(Eval("shownIds()").toString().toStdString(), "s1,s2");
    EXPECT_FALSE(Named("deviceActionsRow")->isVisible());
    EXPECT_FALSE(Named("devicesTypeFilter")->isVisible());
}

// The Type and State choices become the proxy's includes (none chosen, all
// offered); the clear button empties the field and both boxes.
TEST_F(DevicesTablePaneTest, TheFiltersNarrowTheRowsAndClearFilterShowsAllAgain)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    Run("pane.typeFilterSelectedValues = [OrvCommonUi.Enums.DeviceType.DECT]");
    EXPECT_EQ(Eval("shownIds()").toString().toStdString(), "d0,d1");
    // A DECT base is never hidden by the state: its handsets are.
    Run("pane.stateFilterSelectedValues = [OrvCommonUi.Enums.DeviceConnectionState.Connected]");
    EXPECT_EQ(Eval("shownIds()").toString().toStdString(), "d0,d1");
    Run("pane.typeFilterSelectedValues = []");
    EXPECT_EQ(Eval("shownIds()").toString().toStdString(), "d0,d1,p1,p4,v1");
    Run("pane.filterText = 'p4'");
    EXPECT_EQ(Eval("shownIds()").toString().toStdString(), "p4");
    EXPECT_EQ(NamedObject("devicesFilterField")->property("bgColor").value<QColor>(), Style("filterFoundColor"));
    Run("pane.filterText = 'nowhere'");
    EXPECT_EQ(NamedObject("devicesFilterField")->property("bgColor").value<QColor>(), Style("filterNotFoundColor"));

    QObject* customFilter = NamedObject("devicesCustomFilter");
    ASSERT_NE(customFilter, nullptr);
    QSignalSpy customReset(customFilter, SIGNAL(resetFilter()));
    ASSERT_NO_FATAL_FAILURE(harness->Click(Named("devicesClearFilterButton")));
    Settle();
    EXPECT_EQ(Eval("pane.filterText").toString().toStdString(), "");
    // The boxes' reset checks every offered value: no partial choice.
    EXPECT_EQ(Eval("pane.typeFilterSelectedValues.length").toInt(), InPane("pane_ctx.typeItems.length").toInt());
    EXPECT_EQ(Eval("pane.stateFilterSelectedValues.length").toInt(), InPane("pane_ctx.stateItems.length").toInt());
    EXPECT_EQ(customReset.count(), 1);
    EXPECT_EQ(Eval("shownIds()").toString().toStdString(), "d0,d1,p1,p2,p3,p4,t1,t2,v1");
}

struct StoredCase
{
    std::string name;
    int paneType;
    const char* types;
    const char* states;
    const char* shown;
};

class DevicesTablePaneStored : public DevicesTablePaneTest, public ::testing::WithParamInterface<StoredCase>
{
};

// The stored choices come back at creation; a stored state text that is
// not an array of numbers is no choice, and the Services pane, whose type
// box is hidden, takes no stored type choice.
TEST_P(DevicesTablePaneStored, TheStoredChoicesRestoreAndADamagedOneIsNone)
{
    const StoredCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Load(c.paneType, QString::fromUtf8(c.types), QString::fromUtf8(c.states)));
    EXPECT_EQ(Eval("shownIds()").toString().toStdString(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, DevicesTablePaneStored,
    ::testing::Values(StoredCase{"none", 0, "[]", "\"\"", "d0,d1,p1,p2,p3,p4,t1,t2,v1"},
                      StoredCase{"types", 0, "['DECT']", "\"\"", "d0,d1"},
                      StoredCase{"one_type_as_text", 0, "'Virtual'", "\"\"", "v1"},
                      StoredCase{"states", 0, "[]", "JSON.stringify([OrvCommonUi.Enums.DeviceConnectionState.Connected])",
                                 "d0,d1,p1,p4,v1"},
                      StoredCase{"broken_json", 0, "[]", "'[1,'", "d0,d1,p1,p2,p3,p4,t1,t2,v1"},
                      StoredCase{"an_object", 0, "[]", "'{\"a\":1}'", "d0,d1,p1,p2,p3,p4,t1,t2,v1"},
                      StoredCase{"texts_in_the_array", 0, "[]", "'[\"x\"]'", "d0,d1,p1,p2,p3,p4,t1,t2,v1"},
                      StoredCase{"a_number", 0, "[]", "'7'", "d0,d1,p1,p2,p3,p4,t1,t2,v1"},
                      StoredCase{"not_a_text", 0, "[]", "[1]", "d0,d1,p1,p2,p3,p4,t1,t2,v1"},
                      StoredCase{"services_ignore_types", 1, "['DECT']", "\"\"", "s1,s2"}),
    datamanagertest::CaseName<StoredCase>);

struct MenuCase
{
    std::string name;
    int paneType;
    std::vector<std::string> selected;
    const char* clicked;
    const char* deviceMenu;
    const char* multipleMenu;
    // The selection after the click; null: as before it.
    const char* selectedAfter = nullptr;
};

class DevicesTablePaneMenus : public DevicesTablePaneTest, public ::testing::WithParamInterface<MenuCase>
{
};

// The menu a right click opens, by the clicked row, the selection and the
// devices in it; a click on the selection leaves it as it was, a click
// beside it makes the clicked row the only selected one.
TEST_P(DevicesTablePaneMenus, ARightClickOpensTheMenuTheRowAndSelectionAllow)
{
    const MenuCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Load(c.paneType));
    ASSERT_NO_FATAL_FAILURE(ShowColumns());
    ASSERT_NO_FATAL_FAILURE(Select(c.selected));
    const QString before = Eval("selectedIds()").toString();
    ASSERT_NO_FATAL_FAILURE(RightClick(c.clicked));
    EXPECT_EQ(DeviceMenu(), c.deviceMenu);
    EXPECT_EQ(MultipleMenu(), c.multipleMenu);
    EXPECT_EQ(Eval("selectedIds()").toString(), c.selectedAfter ? QString::fromLatin1(c.selectedAfter) : before);
    ASSERT_NO_FATAL_FAILURE(CloseMenus());
    EXPECT_TRUE(Sent().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Clicks, DevicesTablePaneMenus,
    ::testing::Values(
        MenuCase{"selected_disconnected_panel", 0, {"p2"}, "p2", "Control on|Enable manage panel|Enable identification|-|Disable|Remove", "<closed>"},
        MenuCase{"selected_connected_panel", 0, {"p1"}, "p1", "Control on|Enable manage panel|Enable identification|-|Disable", "<closed>"},
        MenuCase{"disabled_panel", 0, {"p3"}, "p3", "Control on|Enable manage panel|Enable identification|-|Enable|Remove", "<closed>"},
        MenuCase{"virtual_has_no_enable_entry", 0, {"v1"}, "v1", "Control on", "<closed>"},
        MenuCase{"master_trunk", 0, {"t1"}, "t1", "Control on|-|Disable|Go to trunk config|Remove", "<closed>"},
        MenuCase{"partner_trunk", 0, {"t2"}, "t2", "Control on|-|Disable|Remove", "<closed>"},
        MenuCase{"row_outside_the_selection", 0, {"p1", "p4"}, "p2", "Control on|Enable manage panel|Enable identification|-|Disable|Remove", "<closed>", "p2"},
        MenuCase{"several_disconnected", 0, {"p2", "p3"}, "p2", "<closed>", "Enable|Disable|Remove"},
        MenuCase{"several_one_connected", 0, {"p1", "p2"}, "p1", "<closed>", "Enable|Disable"},
        MenuCase{"several_with_a_virtual", 0, {"p2", "v1"}, "v1", "<closed>", ""},
        MenuCase{"connected_service", 1, {"s1"}, "s1", "<closed>", "<closed>"},
        MenuCase{"connected_service_outside_the_selection", 1, {"s2"}, "s1", "<closed>", "<closed>", "s1"},
        MenuCase{"services_with_a_connected_one", 1, {"s1", "s2"}, "s2", "<closed>", "<closed>"},
        MenuCase{"disconnected_service", 1, {"s2"}, "s2", "Remove", "<closed>"}),
    datamanagertest::CaseName<MenuCase>);

// The device menu's entries act: Disable asks, Remove asks, the trunk's
// configuration goes through the window.
TEST_F(DevicesTablePaneTest, TheDeviceMenusEntriesAskOrNavigate)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(ShowColumns());
    const auto choose = [&](const char* id, const char* text) {
        RightClick(id);
        InMenus(QStringLiteral("default_context_menu.menuItems.find(record => record.object.text === '%1').object.triggered()")
                   .arg(QString::fromLatin1(text)));
        Settle();
    };
    choose("p2", "Disable");
    EXPECT_EQ(Eval("dialogs.disableDialog.visible && dialogs.disableDialog.device.deviceId").toString().toStdString(), "p2");
    Run("dialogs.disableDialog.close()");
    choose("p3", "Remove");
    EXPECT_EQ(Eval("dialogs.deletionDialog.visible && dialogs.deletionDialog.device.deviceId").toString().toStdString(), "p3");
    Run("dialogs.deletionDialog.close()");
    choose("t1", "Go to trunk config");
    EXPECT_TRUE(harness->AppWindowCalls().contains(QStringLiteral("navigateToTrunksTabAreaRequested(t1)")))
        << harness->AppWindowCalls().join(';').toStdString();
    EXPECT_TRUE(Sent().empty());
}

// From a header: "Hide column" for that column and no reports; from the
// settings button: the reports and no "Hide column". Hiding takes the
// column out of the model's columns.
TEST_F(DevicesTablePaneTest, TheColumnMenuOffersHideFromAHeaderAndReportsFromTheSettingsButton)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(ShowColumns());
    Run("pane.deviceTable.headerRightClicked(Qt.point(20, 5), Enums.Role.DeviceId)");
    EXPECT_TRUE(InPane("column_context_menu.visible").toBool());
    EXPECT_TRUE(InPane("column_context_menu.hideColumnMenuItem.visible").toBool());
    EXPECT_TRUE(InPane("column_context_menu.exportXlsxMenu === null").toBool());
    InPane("column_context_menu.hideColumnMenuItem.triggered()");
    Settle();
    EXPECT_FALSE(Eval("Array.from(pane.deviceModel.columnsFilter).includes(Enums.Role.DeviceId)").toBool());
    InPane("column_context_menu.close()");
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return !InPane("column_context_menu.visible").toBool();
    }));

    ASSERT_NO_FATAL_FAILURE(harness->Click(Named("devicesSettingsButton")));
    Settle();
    EXPECT_TRUE(InPane("column_context_menu.visible").toBool());
    EXPECT_FALSE(InPane("column_context_menu.hideColumnMenuItem.visible").toBool());
    EXPECT_TRUE(InPane("column_context_menu.exportXlsxMenu !== null").toBool());
}

// A column hidden resets the table's proxy, not the devices: the device
// chosen stays the one chosen, current and shown by the side pages.
TEST_F(DevicesTablePaneTest, HidingAColumnKeepsTheChosenDevice)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(ShowColumns());
    ASSERT_GT(Eval("pane.deviceModel.rowCount()").toInt(), 2);
    Run("pane.deviceTable.tableView.clearSelectionAndSetCurrentSelectedRow(2)");
    const QString chosen = QStringLiteral(
        "(() => { const view = pane.deviceTable.tableView; const single = pane.deviceTable.objectSelection.singleObject;"
        " const current = view.selectionModel.currentIndex;"
        " return [single ? single.deviceId : '', current.valid ? current.row : -1,"
        " view.selectionModel.selectedIndexes.length].join(' ') })()");
    const std::string before = Eval(chosen).toString().toStdString();
    ASSERT_EQ(before.substr(before.find(' ')), " 2 1");

    Run("pane.deviceModel.columnsFilter = [Enums.Role.TreeTitleOrId, Enums.Role.DeviceConnectionStateA1]");
    ASSERT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return Eval("pane.deviceModel.columnCount() === 2").toBool();
    }));
    EXPECT_EQ(Eval(chosen).toString().toStdString(), before);
}

// With the administrator's catalogue every text of the filter row reads
// Russian, on the Devices pane as on the Services pane.
TEST_F(DevicesTablePaneTest, TheFilterRowReadsRussianWithTheAdministratorsCatalogue)
{
    commontest::InstalledCatalogue catalogue(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
    ASSERT_TRUE(catalogue.installed);
    struct Shown
    {
        const char* name;
        const char* expression;
        const char* russian;
    };
    const Shown texts[] = {
        {"devicesFilterField", "placeholderText", "Фильтр"},
        {"devicesTypeFilter", "displayText", "Тип"},
        {"devicesStateFilter", "displayText", "Состояние"},
        {"devicesClearFilterButton", "ToolTip.text", "Очистить фильтр"},
        {"devicesSettingsButton", "ToolTip.text", "Меню настроек"},
    };
    for (const int type : {0, 1})
    {
        SCOPED_TRACE(type == 0 ? "Devices" : "Services");
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        ASSERT_NO_FATAL_FAILURE(Load(type));
        for (const Shown& text : texts)
        {
            SCOPED_TRACE(text.name);
            QObject* const item = NamedObject(text.name);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(harness->Eval(item, QString::fromLatin1(text.expression)).toString().toStdString(),
                      text.russian);
        }
    }
}
} // namespace
