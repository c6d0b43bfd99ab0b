// The column menu as a page drives it: its entries by the page's flags and
// the clicked column (never "Hide column" for a role that cannot be
// hidden), the optional submenus in their fixed order whichever flag comes
// first, the column popup opened at the entry, the hide request, the
// channel-slot choice reported also for the current value, the report
// entries opening the page's dialog with their entry type, and the clicked
// column forgotten on every closing beside the page's own closing handler.

#include "MenuHostFixture.h"

#include <QtCore/QPointF>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>

namespace treecolumnsmenutest
{
class TreeColumnsMenuTest : public menuhosttest::MenuHostFixture
{
protected:
    // `settings` is QML text pasted into the TreeColumnsMenu object in place of %1, so its
    // properties are set as the menu is created. Several settings are separated by semicolons, and
    // the empty default leaves the menu's own values.
    void Load(const char* settings = "")
    {
        ASSERT_NO_FATAL_FAILURE(LoadHost(QStringLiteral(R"(
    property alias menu: menu
    property alias columnsPopup: columnsPopup
    property alias xlsxDialog: xlsxDialog
    property int triggeredCount: 0
    property var hidden: []
    property int pageClosings: 0
    property int channelsChanges: 0

    // The page's save dialog: its entry type and every opening.
    QtObject {
        id: xlsxDialog
        property int entryType: -1
        property var openedWith: []
        function open() { openedWith = openedWith.concat([entryType]) }
    }
    ItemSelectPopup {
        id: columnsPopup
        allItems: [{name: "Title", role: Enums.Role.TreeTitleOrId}, {name: "Id", role: Enums.Role.TreeId}]
    }
    TreeColumnsMenu {
        id: menu
        columnsDialog: columnsPopup
        xlsxSaveDialog: xlsxDialog
        %1
        onTriggered: host.triggeredCount++
        onHideColumnRequired: column => host.hidden = host.hidden.concat([column])
        onClosed: host.pageClosings++
        onChannelSlotsFilterChanged: host.channelsChanges++
    }
    // The entries that show: texts, "menu:" and a submenu's title.
    function shown(): string {
        const out = []
        for (let i = 0; i < menu.count; ++i) {
            const sub = menu.menuAt(i)
            const item = menu.itemAt(i)
            if (sub)
                out.push("menu:" + sub.title)
            else if (item.visible)
                out.push(item.text)
        }
        return out.join(",")
    }
    // The index of the submenu titled `title`, -1 when there is none.
    function submenuIndex(title: string): int {
        for (let i = 0; i < menu.count; ++i)
            if (menu.menuAt(i) && menu.menuAt(i).title === title)
                return i
        return -1
    }
)")
                                             .arg(QString::fromUtf8(settings))));
    }
    // Entries come in menu order, joined by commas. A submenu is listed whenever it is in the
    // menu, while a plain item is listed only if visible, so a hidden "Hide column" is missing
    // from the text although it still has an index.
    std::string Shown() { return Run("shown()").toString().toStdString(); }
    // As from a settings button (column -1) or from a header's right click
    // on the column of `role` (a QML expression).
    void Open(const std::string& role = "-1")
    {
        // The column is set before the popup opens because the entries shown depend on it. It has
        // to be set for each opening, since closing the menu puts it back to -1.
        Run("menu.hideColumnMenuItem.column = " + role + "; menu.popup(120, 80)");
        (void)harness.Grab();
        // `opened` is stricter than `visible`: it is true only once the popup is fully open and no
        // enter or exit transition is running.
        ASSERT_TRUE(Run("menu.opened").toBool());
    }
    // `menu` is a QML expression, so the same helper reaches into submenus, as with
    // "menu.channels_menu". The index also counts hidden items: "Hide column" keeps index 1 and
    // the first submenu is at 2 either way.
    QQuickItem* Entry(const std::string& menu, int index)
    {
        return Run(menu + ".itemAt(" + std::to_string(index) + ")").value<QQuickItem*>();
    }
    // Opens the submenu titled `title` through its entry.
    void OpenSubmenu(const char* title)
    {
        // The index is looked up by title because it depends on the flags: "Export of reports" is
        // at 3 beside the channel submenu but at 2 alone. The title goes between single quotes, so
        // it must not contain one.
        const int index = Run(std::string("submenuIndex('") + title + "')").toInt();
        ASSERT_GE(index, 0);
        harness.Click(Entry("menu", index));
        (void)harness.Grab();
        ASSERT_TRUE(Run("menu.menuAt(" + std::to_string(index) + ").opened").toBool());
    }
};

TEST_F(TreeColumnsMenuTest, TheEntriesFollowTheFlagsAndTheClickedColumn)
{
    const struct
    {
        const char* name;
        const char* settings;
        // A QML expression evaluated in the page, which is why role names can be used here; -1
        // means no column was clicked.
        const char* column;
        const char* shown;
    } cases[] = {
        {"settings button", "", "-1", "Change columns..."},
        {"header", "", "Enums.Role.TreeId", "Change columns...,Hide column"},
        {"header of a column that cannot be hidden", "", "Enums.Role.TreeTitleOrId", "Change columns..."},
        {"settings button of the abonent tree", "showChannelsMenu: true; showXlsxSaveDialog: true", "-1",
         "Change columns...,menu:Show channel slots,menu:Export of reports"},
        {"reports only", "showXlsxSaveDialog: true", "-1", "Change columns...,menu:Export of reports"},
        {"channel slots only", "showChannelsMenu: true", "-1", "Change columns...,menu:Show channel slots"},
        {"no CSV entry", "showCsvSaveDialog: true; csvSaveDialog: xlsxDialog", "-1", "Change columns..."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Load(c.settings));
        ASSERT_NO_FATAL_FAILURE(Open(c.column));
        EXPECT_EQ(Shown(), c.shown);
        // A hidden entry takes no room.
        QQuickItem* hide = harness.Find(QStringLiteral("hideColumnItem"));
        // Checks both directions: a visible entry must have height, and a hidden one must have
        // none, or it would leave a gap in the menu.
        EXPECT_EQ(hide->height() > 0, hide->isVisible());
        QQuickItem* change = harness.Find(QStringLiteral("changeColumnsItem"));
        // The two plain items are counted even when hidden, so a count above 2 means there is at
        // least one submenu, and its entry is at index 2.
        if (Run("menu.count").toInt() > 2)
        {
            // The first submenu must start right below the plain items. With "Hide column" hidden
            // its height adds 0, so the submenu follows "Change columns..." directly.
            EXPECT_EQ(Entry("menu", 2)->y(), change->y() + change->height() + hide->height());
        }
    }
}

TEST_F(TreeColumnsMenuTest, TheSubmenusKeepTheirOrderWhicheverFlagComesFirst)
{
    const struct
    {
        // Assignments run in this order on a page loaded with the default flags, so submenus are
        // added and removed at run time rather than set at creation.
        const char* steps;
        const char* shown;
        bool channels;
        bool reports;
    } cases[] = {
        {"menu.showXlsxSaveDialog = true; menu.showChannelsMenu = true",
         "Change columns...,menu:Show channel slots,menu:Export of reports", true, true},
        {"menu.showChannelsMenu = true; menu.showXlsxSaveDialog = true",
         "Change columns...,menu:Show channel slots,menu:Export of reports", true, true},
        {"menu.showChannelsMenu = true; menu.showXlsxSaveDialog = true; menu.showCsvSaveDialog = true",
         "Change columns...,menu:Show channel slots,menu:Export of reports", true, true},
        {"menu.showXlsxSaveDialog = true; menu.showChannelsMenu = true; menu.showXlsxSaveDialog = false",
         "Change columns...,menu:Show channel slots", true, false},
        {"menu.showChannelsMenu = true; menu.showXlsxSaveDialog = true; menu.showChannelsMenu = false",
         "Change columns...,menu:Export of reports", false, true},
        {"menu.showXlsxSaveDialog = true; menu.showXlsxSaveDialog = false", "Change columns...", false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.steps);
        ASSERT_NO_FATAL_FAILURE(Load());
        Run(c.steps);
        harness.Settle();
        EXPECT_EQ(Run("menu.channels_menu !== null").toBool(), c.channels);
        EXPECT_EQ(Run("menu.exportXlsxMenu !== null").toBool(), c.reports);
        // Counts items rather than visible ones, so a submenu whose flag is switched off must
        // really leave the menu. With both flags on the count is 4, and after one is cleared it is
        // 3.
        EXPECT_EQ(Run("menu.count").toInt(), 2 + (c.channels ? 1 : 0) + (c.reports ? 1 : 0));
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(Shown(), c.shown);
    }
}

TEST_F(TreeColumnsMenuTest, ChangeColumnsOpensThePopupAtTheEntry)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(Open("Enums.Role.TreeId"));
    QQuickItem* change = harness.Find(QStringLiteral("changeColumnsItem"));
    // Taken while the menu is still open, since the click below closes it.
    const QPointF corner = change->mapToScene(QPointF(0, 0));
    harness.Click(change);
    (void)harness.Grab();
    EXPECT_FALSE(Run("menu.visible").toBool());
    EXPECT_TRUE(Run("columnsPopup.opened").toBool());
    // A popup's x and y are relative to its parent, so they are mapped to scene coordinates before
    // being compared with the entry's corner.
    EXPECT_EQ(Run("columnsPopup.parent.mapToItem(null, columnsPopup.x, columnsPopup.y)").toPointF(), corner);
    EXPECT_EQ(Run("hidden.length").toInt(), 0);
}

TEST_F(TreeColumnsMenuTest, HideColumnReportsTheRoleAndEveryClosingForgetsTheColumn)
{
    ASSERT_NO_FATAL_FAILURE(Load());
    ASSERT_NO_FATAL_FAILURE(Open("Enums.Role.TreeId"));
    harness.Click(harness.Find(QStringLiteral("hideColumnItem")));
    harness.Settle();
    // Comparing the whole joined list also proves there was a single report. The role must arrive
    // intact even though closing resets the column to -1.
    EXPECT_EQ(Run("hidden.join(',')").toString(), Run("String(Enums.Role.TreeId)").toString());
    EXPECT_FALSE(Run("menu.visible").toBool());
    EXPECT_EQ(Run("menu.hideColumnMenuItem.column").toInt(), -1);
    EXPECT_EQ(Run("pageClosings").toInt(), 1) << "the page's closing handler runs as well";

    // Opened from a header, closed with Escape, then from the settings button.
    ASSERT_NO_FATAL_FAILURE(Open("Enums.Role.TreeId"));
    EXPECT_EQ(Shown(), "Change columns...,Hide column");
    harness.Key(Qt::Key_Escape);
    harness.Settle();
    EXPECT_FALSE(Run("menu.visible").toBool());
    EXPECT_EQ(Run("pageClosings").toInt(), 2);
    // Calls popup() directly instead of Open(), which would set the column to -1 itself and so
    // mask a column left over from the header.
    Run("menu.popup(120, 80)");
    (void)harness.Grab();
    EXPECT_EQ(Shown(), "Change columns...");
    // Still the one report from the click: closing with Escape hides nothing.
    EXPECT_EQ(Run("hidden.length").toInt(), 1);
}

enum class Pick
{
    Click,
    Key,
};

TEST_F(TreeColumnsMenuTest, EveryChannelSlotPickIsReportedAndOnlyAChangeIsStored)
{
    const struct
    {
        const char* name;
        int current;
        // The row index is also the filter value here: in every case the stored value equals the
        // row picked.
        int row; // Occupied, No empty page, All
        Pick how;
        int stored;
    } cases[] = {
        {"another value", 0, 2, Pick::Click, 2},
        {"another value by key", 2, 1, Pick::Key, 1},
        {"the current value", 1, 1, Pick::Click, 1},
        {"the current value by key", 0, 0, Pick::Key, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(
            Load(("showChannelsMenu: true; channelSlotsFilter: " + std::to_string(c.current)).c_str()));
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NO_FATAL_FAILURE(OpenSubmenu("Show channel slots"));
        // Pins the order of the texts, on which the row numbers in the table rely.
        EXPECT_EQ(Run("menu.channels_menu.itemAt(0).text + ',' + menu.channels_menu.itemAt(1).text + ',' + "
                      "menu.channels_menu.itemAt(2).text")
                      .toString(),
                  QStringLiteral("Occupied,No empty page,All"));
        EXPECT_EQ(Run("menu.channels_menu.currentValue").toInt(), c.current);
        // Cleared just before the pick, so that only changes caused by the pick are counted.
        Run("channelsChanges = 0");
        if (c.how == Pick::Click)
            harness.Click(Entry("menu.channels_menu", c.row));
        else
        {
            // Presses Down until the wanted row is current, wherever the highlight starts. The
            // limit of 6 keeps a menu that ignores the key from looping forever, and the assertion
            // after it then stops the test.
            for (int step = 0; step < 6 && Run("menu.channels_menu.currentIndex").toInt() != c.row; ++step)
                harness.Key(Qt::Key_Down);
            ASSERT_EQ(Run("menu.channels_menu.currentIndex").toInt(), c.row);
            harness.Key(Qt::Key_Return);
        }
        harness.Settle();
        EXPECT_EQ(Run("triggeredCount").toInt(), 1);
        EXPECT_EQ(Run("menu.channelSlotsFilter").toInt(), c.stored);
        // Picking row 1 while the value is 1 gives one triggered signal and no change; picking row
        // 2 while it is 0 gives one of each.
        EXPECT_EQ(Run("channelsChanges").toInt(), c.stored == c.current ? 0 : 1);
        EXPECT_FALSE(Run("menu.visible").toBool());
        // The submenu shows the stored value next time.
        ASSERT_NO_FATAL_FAILURE(Open());
        EXPECT_EQ(Run("menu.channels_menu.currentValue").toInt(), c.stored);
    }
}

TEST_F(TreeColumnsMenuTest, EachReportEntryOpensTheDialogForItsEntryType)
{
    const struct
    {
        int row;
        const char* text;
        const char* type;
    } cases[] = {
        {0, "Devices ...", "Enums.EntryType.Device"},
        {1, "Abonents ...", "Enums.EntryType.Abonent"},
        {2, "Slots ...", "Enums.EntryType.Slot"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        ASSERT_NO_FATAL_FAILURE(Load("showXlsxSaveDialog: true"));
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NO_FATAL_FAILURE(OpenSubmenu("Export of reports"));
        QQuickItem* entry = Entry("menu.exportXlsxMenu", c.row);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->property("text").toString(), QString::fromUtf8(c.text));
        harness.Click(entry);
        harness.Settle();
        // The dialog records its entry type at the moment open() is called, so the type must be
        // set before opening; otherwise the list would hold the initial -1. A second opening would
        // add another element and fail too.
        EXPECT_EQ(Run("xlsxDialog.openedWith.join(',')").toString(), Run(std::string("String(") + c.type + ")").toString());
        EXPECT_FALSE(Run("menu.visible").toBool());
        // The page's triggered handler counts channel slot picks, and a report entry must not
        // raise it.
        EXPECT_EQ(Run("triggeredCount").toInt(), 0);
    }
}
} // namespace treecolumnsmenutest
