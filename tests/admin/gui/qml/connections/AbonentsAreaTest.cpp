// The Abonents page of a Connections side over the real device tree proxy:
// the Type and State filters setting the proxy's includes (none chosen, all
// offered), restored at creation and stored at destruction, a damaged
// stored state filter ignored; the column popup and menus; the spreadsheet
// reports; the Clear filter button beside the tab area's clear; the devices
// never shown; the filter field's colours.

#include "ConnectionsSideAreaFixture.h"

#include "TestTempDir.h"
#include "models/XlsxReadBack.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace connectionssideareatest;

class AbonentsAreaTest : public ConnectionsSideAreaFixture
{
protected:
    // The left side on its Abonents page.
    void Open()
    {
        ASSERT_NO_FATAL_FAILURE(OpenWindow());
        ASSERT_NO_FATAL_FAILURE(MakeSide(false));
        ASSERT_NO_FATAL_FAILURE(FindPage());
    }
    // An item inside the page: its context holds the page's ids.
    void FindPage()
    {
        page = SideNamed("abonentsToolbar");
        ASSERT_NE(page, nullptr);
    }
    // An expression among the page's ids (abo_ctx, toolbar, ...).
    QVariant InPage(const QString& expression) { return EvalIn(page, expression); }
    std::string PageText(const QString& expression) { return InPage(expression).toString().toStdString(); }
    void RunInPage(const QString& statement)
    {
        InPage(statement);
        Settle();
    }
    std::string SortedInPage(const QString& expression)
    {
        return PageText(QStringLiteral("Array.from(%1).sort((a, b) => a - b).join(',')").arg(expression));
    }
    // The devices the collapsed tree shows, by id.
    std::string ShownDeviceIds()
    {
        return PageText(QStringLiteral(
            "(() => { const ids = []; const m = abo_ctx.model; "
            "for (let r = 0; r < m.rowCount(); ++r) { "
            "const o = abo_ctx.dataManager.getObject(m.data(m.index(r, 0), Enums.Role.EntryPtr)); "
            "ids.push(o ? o.id : '<none>') } return ids.join(',') })()"));
    }
    std::string ShownDeviceTypes()
    {
        return PageText(QStringLiteral(
            "(() => { const types = new Set(); const m = abo_ctx.model; "
            "for (let r = 0; r < m.rowCount(); ++r) { "
            "const o = abo_ctx.dataManager.getObject(m.data(m.index(r, 0), Enums.Role.EntryPtr)); "
            "types.add(o ? o.deviceType : -1) } return Array.from(types).sort((a, b) => a - b).join(',') })()"));
    }
    // An enumerator's number, read where the window imports the enumerations.
    int Number(const char* expression) { return EvalIn(window, QString::fromUtf8(expression)).toInt(); }
    // The tree lays out its rows on a later frame.
    bool TreeShowsTheModelsRows()
    {
        return testsupport::WaitFor([this] {
            Settle();
            return InPage(QStringLiteral("abonents_view.treeView.rows === abo_ctx.model.rowCount()")).toBool();
        });
    }

    // The one shown item of the window that `pick` accepts, or null. The
    // file dialog builds its contents over several frames (later on a busy
    // machine), so the search is repeated until one shows or 5 s pass.
    QQuickItem* Shown(const std::function<bool(QQuickItem*)>& pick)
    {
        std::vector<QQuickItem*> found;
        const std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            if (!item || !item->isVisible())
                return;
            if (pick(item))
                found.push_back(item);
            for (QQuickItem* child : item->childItems())
                collect(child);
        };
        const QDeadlineTimer deadline(5000);
        do
        {
            Settle();
            (void)window->grabWindow();
            found.clear();
            collect(window->contentItem());
            if (found.size() == 1)
                return found.front();
            QTest::qWait(20);
        } while (!deadline.hasExpired());
        EXPECT_EQ(found.size(), 1u);
        return nullptr;
    }

    QObject* page = nullptr;
};

TEST_F(AbonentsAreaTest, DevicesWithoutAbonentsAndDevicesOfNoKnownTypeOrVx632AreNeverShown)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // The source holds them.
    EXPECT_NE(manager->DevAboSlotTree().getDevicePersistentModelIndex(QStringLiteral("side-vx632")).isValid(), false);
    EXPECT_NE(manager->DevAboSlotTree().getDevicePersistentModelIndex(QStringLiteral("side-empty")).isValid(), false);
    const std::string ids = ShownDeviceIds();
    EXPECT_FALSE(ids.empty());
    EXPECT_EQ(ids.find("side-vx632"), std::string::npos);
    EXPECT_EQ(ids.find("side-empty"), std::string::npos);
    EXPECT_EQ(ids.find("<none>"), std::string::npos);
    const std::string none = std::to_string(Number("OrvCommonUi.Enums.DeviceType.None"));
    const std::string vx632 = std::to_string(Number("OrvCommonUi.Enums.DeviceType.VX632"));
    for (const char* filters : {"", "toolbar.typeFilter.resetAll(); toolbar.stateFilter.resetAll()"})
    {
        SCOPED_TRACE(filters);
        RunInPage(QString::fromUtf8(filters));
        const std::string types = "," + ShownDeviceTypes() + ",";
        EXPECT_EQ(types.find("," + none + ","), std::string::npos);
        EXPECT_EQ(types.find("," + vx632 + ","), std::string::npos);
        EXPECT_EQ(ShownDeviceIds().find("side-vx632"), std::string::npos);
    }
    // Neither is offered in the Type box.
    EXPECT_FALSE(InPage(QStringLiteral("abo_ctx.typeItems.some(item => item.number === %1 || item.number === %2)")
                            .arg(QString::fromStdString(none), QString::fromStdString(vx632)))
                     .toBool());
}

// A chosen type limits the tree to it and selects its last row; no choice
// includes every offered type. The state box alike, without a selection.
TEST_F(AbonentsAreaTest, TheTypeAndStateChoicesBecomeTheProxysIncludesAndNoChoiceIncludesAllOffered)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::string allTypes = SortedInPage(QStringLiteral("abo_ctx.typeItems.map(item => item.number)"));
    const std::string allStates = SortedInPage(QStringLiteral("abo_ctx.stateItems.map(item => item.number)"));
    const std::string vx612 = std::to_string(Number("OrvCommonUi.Enums.DeviceType.VX612"));
    const std::string connected = std::to_string(Number("OrvCommonUi.Enums.DeviceConnectionState.Connected"));
    EXPECT_EQ(allStates.find(std::to_string(Number("OrvCommonUi.Enums.DeviceConnectionState.NotConfigured"))),
              std::string::npos);

    RunInPage(QStringLiteral("toolbar.typeFilter.selectedValues = [OrvCommonUi.Enums.DeviceType.VX612]"));
    EXPECT_EQ(SortedInPage(QStringLiteral("abo_ctx.model.includedDeviceTypes")), vx612);
    EXPECT_EQ(ShownDeviceTypes(), vx612);
    ASSERT_TRUE(TreeShowsTheModelsRows());
    // The last row of the tree is the one selected.
    EXPECT_TRUE(InPage(QStringLiteral(
                           "(() => { const v = abonents_view; const last = v.treeView.rows - 1; "
                           "const o = abo_ctx.dataManager.getObject(abo_ctx.model.data("
                           "v.treeView.modelIndex(0, last), Enums.Role.EntryPtr)); "
                           "const sel = v.objectSelection.selectedObjects; "
                           "return last >= 0 && sel.length === 1 && sel[0] === o })()"))
                    .toBool());
    RunInPage(QStringLiteral("toolbar.typeFilter.selectedValues = []"));
    EXPECT_EQ(SortedInPage(QStringLiteral("abo_ctx.model.includedDeviceTypes")), allTypes);

    RunInPage(
        QStringLiteral("toolbar.stateFilter.selectedValues = [OrvCommonUi.Enums.DeviceConnectionState.Connected]"));
    EXPECT_EQ(SortedInPage(QStringLiteral("abo_ctx.model.includedDeviceConnectionStates")), connected);
    RunInPage(QStringLiteral("toolbar.stateFilter.selectedValues = []"));
    EXPECT_EQ(SortedInPage(QStringLiteral("abo_ctx.model.includedDeviceConnectionStates")), allStates);
}

// The choices come back from the side's settings at creation and go there,
// as type names and as JSON text, when the page goes.
TEST_F(AbonentsAreaTest, TheFiltersRestoreFromTheSettingsAtCreationAndAreStoredAtDestruction)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    const QString vx612 = bridge->deviceTypeToStr(OrvanelCommon::Ui::DeviceType::VX612);
    const std::string connected = std::to_string(Number("OrvCommonUi.Enums.DeviceConnectionState.Connected"));
    const std::string disconnected = std::to_string(Number("OrvCommonUi.Enums.DeviceConnectionState.Disconnected"));
    Prepare(false, QStringLiteral("s.initialized = true; s.typeFilterSelectedValues = ['%1']; "
                                  "s.stateFilterSelectedValues = '[%2]'")
                       .arg(vx612, QString::fromStdString(connected)));
    ASSERT_NO_FATAL_FAILURE(MakeSide(false));
    ASSERT_NO_FATAL_FAILURE(FindPage());
    const std::string vx612Number = std::to_string(Number("OrvCommonUi.Enums.DeviceType.VX612"));
    EXPECT_EQ(SortedInPage(QStringLiteral("abo_ctx.model.includedDeviceTypes")), vx612Number);
    EXPECT_EQ(SortedInPage(QStringLiteral("toolbar.typeFilter.selectedValues")), vx612Number);
    EXPECT_EQ(SortedInPage(QStringLiteral("abo_ctx.model.includedDeviceConnectionStates")), connected);
    EXPECT_EQ(SortedInPage(QStringLiteral("toolbar.stateFilter.selectedValues")), connected);

    RunInPage(QStringLiteral(
        "toolbar.typeFilter.selectedValues = []; "
        "toolbar.stateFilter.selectedValues = [OrvCommonUi.Enums.DeviceConnectionState.Disconnected]"));
    const std::string allTypeNames =
        PageText(QStringLiteral("abo_ctx.typeItems.map(item => abo_ctx.bridge.deviceTypeToStr(item.number)).sort().join(',')"));
    DropSide();
    Stop();
    QStringList stored = Stored(QStringLiteral("Connections_Left_Area"), QStringLiteral("typeFilterSelectedValues"))
                             .toStringList();
    stored.sort();
    EXPECT_EQ(stored.join(',').toStdString(), allTypeNames);
    EXPECT_EQ(Stored(QStringLiteral("Connections_Left_Area"), QStringLiteral("stateFilterSelectedValues"))
                  .toString()
                  .toStdString(),
              "[" + disconnected + "]");
}

// A damaged settings file does not stop the page: a stored state filter
// that is not a JSON array of numbers is no filter, without a warning.
TEST_F(AbonentsAreaTest, AStoredStateFilterThatIsNotAJsonArrayOfNumbersIsIgnored)
{
    ASSERT_NO_FATAL_FAILURE(OpenWindow());
    const std::string connected = std::to_string(Number("OrvCommonUi.Enums.DeviceConnectionState.Connected"));
    Stop();
    const struct
    {
        std::string stored;
        bool restored;
    } cases[] = {
        {"not json", false}, {"{\"a\": 1}", false}, {"[1, \"x\"]", false}, {"5", false},
        {"[]", false},       {"[" + connected + "]", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        Store(QStringLiteral("Connections_Left_Area"), QStringLiteral("initialized"), true);
        Store(QStringLiteral("Connections_Left_Area"), QStringLiteral("stateFilterSelectedValues"),
              QString::fromStdString(c.stored));
        ASSERT_NO_FATAL_FAILURE(Open());
        // No filter: nothing chosen, every offered state included.
        const std::string offered = SortedInPage(QStringLiteral("abo_ctx.stateItems.map(item => item.number)"));
        EXPECT_EQ(SortedInPage(QStringLiteral("abo_ctx.model.includedDeviceConnectionStates")),
                  c.restored ? connected : offered);
        EXPECT_EQ(SortedInPage(QStringLiteral("toolbar.stateFilter.selectedValues")), c.restored ? connected : "");
        EXPECT_TRUE(InPage(QStringLiteral("abo_ctx.completed")).toBool());
        EXPECT_GT(InPage(QStringLiteral("abo_ctx.model.rowCount()")).toInt(), 0);
        DropSide();
        Stop();
    }
}

// The popup offers the tree's columns the server makes available and keeps
// the title column; its choice is the shown columns and follows them.
TEST_F(AbonentsAreaTest, TheColumnPopupKeepsTheTitleColumnAndFollowsTheAvailableColumnsAndTheStatusColumn)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const int title = SideRole(Role::TreeTitleOrId);
    const int status = SideRole(Role::Status);
    const int type = SideRole(Role::TreeType);
    EXPECT_TRUE(InPage(QStringLiteral("columns_popup.alwaysSelectedValues.includes(%1)").arg(title)).toBool());
    EXPECT_EQ(SortedInPage(QStringLiteral("columns_popup.selectedValues")),
              SortedInPage(QStringLiteral("abo_ctx.model.columnsFilter")));
    // Clear All leaves the title column alone.
    RunInPage(QStringLiteral("columns_popup.contentItem.children[0].contentItem.changeAllSelection(false)"));
    EXPECT_EQ(SortedInPage(QStringLiteral("abo_ctx.model.columnsFilter")), std::to_string(title));
    // A change of the model from elsewhere reaches the popup.
    RunInPage(QStringLiteral("abo_ctx.model.columnsFilter = [%1, %2, %3]").arg(title).arg(type).arg(status));
    EXPECT_EQ(SortedInPage(QStringLiteral("columns_popup.selectedValues")),
              SortedInPage(QStringLiteral("abo_ctx.model.columnsFilter")));

    // The server takes the status column away: gone from the table and the offer.
    QSet<int> available = manager->abonentsAvailableColumns();
    ASSERT_TRUE(available.contains(status));
    available.remove(status);
    manager->setAbonentsAvailableColumns(available);
    Settle();
    EXPECT_FALSE(InPage(QStringLiteral("Array.from(abo_ctx.model.columnsFilter).includes(%1)").arg(status)).toBool());
    EXPECT_FALSE(InPage(QStringLiteral("columns_popup.allItems.some(item => item.role === %1)").arg(status)).toBool());
    EXPECT_TRUE(InPage(QStringLiteral("Array.from(abo_ctx.model.columnsFilter).includes(%1)").arg(type)).toBool());
    // A status reported brings the column back.
    Q_EMIT manager->showStatusColumn();
    Settle();
    EXPECT_TRUE(InPage(QStringLiteral("Array.from(abo_ctx.model.columnsFilter).includes(%1)").arg(status)).toBool());
}

// The header's menu hides the clicked column and has no submenus; the
// settings button's menu has both, the channel slots writing the model's.
TEST_F(AbonentsAreaTest, TheHeaderMenuOffersHideColumnWithoutSubmenusAndTheSettingsMenuBothSubmenus)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const int type = SideRole(Role::TreeType);
    RunInPage(QStringLiteral("abonents_view.headerRightClicked(Qt.point(20, 5), %1)").arg(type));
    EXPECT_TRUE(InPage(QStringLiteral("columns_menu.opened")).toBool());
    EXPECT_TRUE(InPage(QStringLiteral("columns_menu.hideColumnMenuItem.visible")).toBool());
    EXPECT_TRUE(InPage(QStringLiteral("columns_menu.channels_menu === null && columns_menu.exportXlsxMenu === null"))
                    .toBool());
    RunInPage(QStringLiteral("columns_menu.hideColumnMenuItem.triggered()"));
    EXPECT_FALSE(InPage(QStringLiteral("Array.from(abo_ctx.model.columnsFilter).includes(%1)").arg(type)).toBool());
    RunInPage(QStringLiteral("columns_menu.close()"));

    QQuickItem* button = qobject_cast<QQuickItem*>(SideNamed("abonentsSettingsButton"));
    ASSERT_NE(button, nullptr);
    Click(button);
    EXPECT_TRUE(InPage(QStringLiteral("columns_menu.opened")).toBool());
    EXPECT_FALSE(InPage(QStringLiteral("columns_menu.hideColumnMenuItem.visible")).toBool());
    EXPECT_TRUE(InPage(QStringLiteral("columns_menu.channels_menu !== null && columns_menu.exportXlsxMenu !== null"))
                    .toBool());
    RunInPage(QStringLiteral("columns_menu.channels_menu.itemTriggered(Enums.ChannelSlotsFilterType.All)"));
    EXPECT_TRUE(InPage(QStringLiteral("abo_ctx.model.channelSlotsFilter === Enums.ChannelSlotsFilterType.All")).toBool());
    RunInPage(QStringLiteral("columns_menu.close()"));
}

// Each report entry opens the save dialog for its kind; accepting writes
// the proxy's rows of that kind into the chosen spreadsheet file.
TEST_F(AbonentsAreaTest, AReportWritesTheChosenEntryKindIntoTheChosenXlsxFile)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    testsupport::TempDir folder;
    std::vector<std::filesystem::path> workbooks;
    const struct
    {
        int item;
        const char* kind;
        const char* sheet;
    } cases[] = {{0, "Device", "Devices"}, {1, "Abonent", "Abonents"}, {2, "Slot", "Slots"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.kind);
        QQuickItem* button = qobject_cast<QQuickItem*>(SideNamed("abonentsSettingsButton"));
        ASSERT_NE(button, nullptr);
        Click(button);
        RunInPage(QStringLiteral("columns_menu.exportXlsxMenu.itemAt(%1).triggered()").arg(c.item));
        EXPECT_TRUE(InPage(QStringLiteral("xlsx_dialog.visible")).toBool());
        EXPECT_TRUE(InPage(QStringLiteral("xlsx_dialog.entryType === Enums.EntryType.%1").arg(QLatin1String(c.kind)))
                        .toBool());
        const QString name = QStringLiteral("report-%1").arg(c.item);
        const QString path = QString::fromStdWString(folder.Wide()) + QLatin1Char('/') + name + QStringLiteral(".xlsx");
        // The user names the file in the folder shown and saves.
        RunInPage(QStringLiteral("xlsx_dialog.currentFolder = '%1'")
                      .arg(QUrl::fromLocalFile(QString::fromStdWString(folder.Wide())).toString()));
        QQuickItem* field = Shown([](QQuickItem* item) { return item->objectName() == QLatin1String("fileNameTextField"); });
        ASSERT_NE(field, nullptr);
        Click(field);
        Key(Qt::Key_A, Qt::ControlModifier);
        for (const QChar ch : name)
            QTest::keyClick(window, ch.toLatin1());
        Key(Qt::Key_Return);
        QQuickItem* save = Shown([](QQuickItem* item) {
            return item->inherits("QQuickAbstractButton") && item->property("text").toString() == QLatin1String("Save");
        });
        ASSERT_NE(save, nullptr);
        Click(save);
        EXPECT_FALSE(InPage(QStringLiteral("xlsx_dialog.visible")).toBool());
        ASSERT_TRUE(QFileInfo::exists(path));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // A spreadsheet file is a zip archive.
        EXPECT_EQ(file.read(2), QByteArray("PK"));
        EXPECT_GT(file.size(), 100);
        RunInPage(QStringLiteral("columns_menu.close()"));
        workbooks.push_back(path.toStdString());
    }
    // Each file holds its kind's sheet, whose title is its first cell.
    const std::filesystem::path dir = folder.Path();
    const std::string failure = xlsxtest::ConvertToCsv(workbooks, dir / "csv", dir / "profile");
    ASSERT_EQ(failure, "");
    for (const auto& c : cases)
    {
        QFile csv(QString::fromStdString((dir / "csv" / ("report-" + std::to_string(c.item) + ".csv")).string()));
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        EXPECT_EQ(xlsxtest::CsvCells(QString::fromUtf8(csv.readLine()).trimmed()).at(0).toStdString(), c.sheet);
    }
}

// The Clear filter button also drops the custom attribute filter; the tab
// area's clear (to reach a hidden object) leaves it.
TEST_F(AbonentsAreaTest, ClearFilterDropsTheCustomAttributeFilterTooWhileTheSidesClearLeavesIt)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const QString box =
        QStringLiteral("Array.from(toolbar.customFilter.children).filter(c => c instanceof FilterComboBox)[0]");
    ASSERT_TRUE(InPage(QStringLiteral("toolbar.customFilter.visible && !!%1").arg(box)).toBool());
    const QString filterAll = QStringLiteral(
        "toolbar.field.text = 'x'; toolbar.typeFilter.selectedValues = [OrvCommonUi.Enums.DeviceType.VX612]; "
        "const b = %1; b.rebuildItems(); b.selectedValues = [b.attributeItems[0].value]")
                                  .arg(box);
    for (const bool button : {false, true})
    {
        SCOPED_TRACE(button ? "the button" : "the side's clear");
        RunInPage(filterAll);
        ASSERT_TRUE(InPage(box + QStringLiteral(".filtered")).toBool());
        if (button)
            Click(qobject_cast<QQuickItem*>(SideNamed("abonentsClearFilterButton")));
        else
        {
            InSide(QStringLiteral("clearAbonentsFilter()"));
            Settle();
        }
        EXPECT_EQ(PageText(QStringLiteral("toolbar.field.text")), "");
        EXPECT_EQ(InPage(QStringLiteral("toolbar.typeFilter.checkState")).toInt(), static_cast<int>(Qt::Checked));
        EXPECT_EQ(InPage(box + QStringLiteral(".filtered")).toBool(), !button);
    }
}

// The field's background: the base colour while empty, the found colour
// while its text matches rows, the not-found colour while it matches none
// (then the Type box finds none either).
TEST_F(AbonentsAreaTest, TheFilterFieldShowsWhetherItsTextFoundRows)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::string title = PageText(QStringLiteral(
        "abo_ctx.dataManager.getObject(abo_ctx.model.data(abo_ctx.model.index(0, 0), Enums.Role.EntryPtr)).title"));
    ASSERT_FALSE(title.empty());
    const struct
    {
        std::string text;
        const char* colour;
        bool found;
    } cases[] = {
        {"", "toolbar.field.palette.base", true},
        {title, "Style.filterFoundColor", true},
        {"no-such-device-title-zz", "Style.filterNotFoundColor", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        RunInPage(QStringLiteral("toolbar.field.text = '%1'").arg(QString::fromStdString(c.text)));
        EXPECT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return InPage(QStringLiteral("Qt.colorEqual(toolbar.field.background.color, %1)").arg(QLatin1String(c.colour)))
                .toBool();
        }));
        EXPECT_EQ(InPage(QStringLiteral("toolbar.typeFilter.foundSome")).toBool(), c.found);
    }
}

// A side narrower than the page's tools clips the tools: the tree keeps to
// the side's width, so its last columns stay within reach of its scrolling.
TEST_F(AbonentsAreaTest, OnANarrowSideTheTreeKeepsWithinTheSideAndTheToolsAreClipped)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_TRUE(TreeShowsTheModelsRows());
    const double tools = InPage(QStringLiteral("toolbar.implicitWidth")).toDouble();
    ASSERT_GT(tools, 200);
    for (const double width : {tools + 300, tools / 2})
    {
        SCOPED_TRACE(width);
        host->setWidth(width);
        Settle();
        const double sideRight = side->mapToScene(QPointF(side->width(), 0)).x();
        EXPECT_LE(InPage(QStringLiteral("abonents_view.mapToItem(null, abonents_view.width, 0).x")).toDouble(),
                  sideRight + 0.5);
        EXPECT_LE(InPage(QStringLiteral("page.width")).toDouble(), width);
    }
}

// The window's focus shortcuts move the focus between the filter field and
// the tree only while the page is within focus; Return in the field hands
// it to the tree.
TEST_F(AbonentsAreaTest, TheFocusShortcutsAndReturnMoveBetweenFieldAndTreeOnlyWithinFocus)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    RunInPage(QStringLiteral("abonents_view.forceActiveFocus()"));
    const auto focused = [this] {
        return PageText(QStringLiteral("toolbar.field.activeFocus ? 'field' : abonents_view.treeView.activeFocus ? 'tree' : ''"));
    };
    ASSERT_EQ(focused(), "tree");
    Eval(QStringLiteral("appWindow.setFocusToFilterTextFieldShortcut()"));
    Settle();
    EXPECT_EQ(focused(), "tree") << "the side is not within focus";
    InSide(QStringLiteral("withinFocus = true"));
    Settle();
    const struct
    {
        const char* step;
        const char* focus;
    } steps[] = {
        {"appWindow.setFocusToFilterTextFieldShortcut()", "field"},
        {"Return", "tree"},
        {"appWindow.switchingBetweenAbonentsGroupsFiltersShortcut()", "field"},
        {"appWindow.switchingBetweenAbonentsGroupsFiltersShortcut()", "tree"},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.step);
        if (std::string(step.step) == "Return")
            Key(Qt::Key_Return);
        else
        {
            Eval(QString::fromUtf8(step.step));
            Settle();
        }
        EXPECT_EQ(focused(), step.focus);
    }
}

// The tree's requests leave through the side's signals; its dragged
// objects become the window's.
TEST_F(AbonentsAreaTest, TheTreesRequestsBecomeTheSidesSignals)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    RunInPage(QStringLiteral("abonents_view.propertiesRequested(); abonents_view.followIcomAbonent(null); "
                             "abonents_view.createIcomConnection(); abonents_view.disconnectObjects([1, 2, 3])"));
    EXPECT_EQ(Emitted(), "properties,follow,connect,disconnect 3");
    RunInPage(QStringLiteral("abonents_view.draggedObjects = [abo_ctx.window]"));
    EXPECT_TRUE(Eval(QStringLiteral("appWindow.globalDraggedObjects.length === 1 && "
                                    "appWindow.globalDraggedObjects[0] === appWindow"))
                    .toBool());
    RunInPage(QStringLiteral("abonents_view.draggedObjects = []"));
}
} // namespace
