// The tree table's context menus over the real device and group trees of a
// generated configuration: which menu a right click, the Menu key and
// Shift+F10 open by the row's kind and the selection; the entries the view
// adds and what they call; the assign and replace pop-ups and the requests
// their choices send; the pressed row while a menu is open; and nothing
// built left after a menu closes.

#include "IntercomTreeViewFixture.h"

#include "../../models/ConnectionTreeSource.h"
#include "../common/CommonItemsFixture.h"

#include "entryobjects/IcomConnectionObject.h"
#include "models/IcomConnectionsSortFilterModel.h"

#include <QtCore/QSet>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace intercomtreeviewtest
{
// What the menu-reading host adds: the view's signals recorded, the open
// menu and its entries ("-" for a separator), and row finders over the
// expanded tree.
const char* const kMenusHostExtra = R"(
    property var disconnected: []
    property var followed: []
    property int properties: 0
    property int connects: 0
    Connections {
        target: view
        function onDisconnectObjects(objects) { host.disconnected.push(objects.map(o => o.entryPtr).join(",")) }
        function onFollowIcomAbonent(obj) { host.followed.push(obj.entryPtr) }
        function onPropertiesRequested() { ++host.properties }
        function onCreateIcomConnection() { ++host.connects }
    }
    function openMenus(): var { return view.contextMenus.menus().filter(m => m.visible) }
    function openMenuName(): string { return openMenus().map(m => m.objectName).join("+") }
    function entriesOf(menu: var): string {
        const out = []
        for (let i = 0; i < menu.count; ++i) {
            const item = menu.itemAt(i)
            out.push(item.text === undefined ? "-" : item.text)
        }
        return out.join("|")
    }
    function openEntries(): string {
        const open = openMenus()
        return open.length === 1 ? entriesOf(open[0]) : ""
    }
    // The entry of the open menu whose text starts with `text`.
    function entry(text: string): var {
        const open = openMenus()
        if (open.length !== 1)
            return null
        for (let i = 0; i < open[0].count; ++i) {
            const item = open[0].itemAt(i)
            if (item.text !== undefined && item.text.startsWith(text))
                return item
        }
        return null
    }
    function closeMenus() { view.contextMenus.menus().forEach(m => m.close()) }
    // The first row of the expanded tree whose object passes `test`.
    function rowWhere(test: var): int {
        view.expandAll()
        return findRow(test)
    }
    function show(row: int) {
        view.forceLayout()
        // Qt 6.4 takes a row just above the shown ones, still loaded, for
        // contained and leaves it hidden: such a row is scrolled to, as the
        // view's keys do.
        const top = row * (view.rowHeight + view.treeView.rowSpacing)
        if (top < view.treeView.contentY)
            view.treeView.contentY = top
        else
            view.treeView.positionViewAtRow(row, TableView.Contain)
        view.forceLayout()
    }
    function selectOnly(row: int) {
        view.clearSelectionAndSetCurrentSelectedIndex(view.treeView.modelIndex(0, row))
    }
    function addToSelection(row: int) {
        view.treeView.selectionModel.select(view.treeView.modelIndex(0, row), ItemSelectionModel.Select)
    }
    function isSlot(o: var): bool { return o.type === Enums.EntryType.Slot }
    function occupiedSlot(o: var): bool {
        return isSlot(o) && !!o.getSelfIcomAbonentObject() && !o.isServiceConnection
    }
    function emptyChannelSlot(o: var): bool {
        return isSlot(o) && o.slotType === Enums.SlotType.Channel && !o.getSelfIcomAbonentObject()
    }
    // The menus of the builder's family, and what each holds when empty.
    function builtEntriesLeft(): int {
        const menus = [view.defaultMenu, view.deviceMenu, view.abonentMenu, view.contextMenus.emptySlotMenu,
                       view.contextMenus.icomAbonentMenu, view.contextMenus.multiIcomAbonentMenu,
                       view.contextMenus.groupMenu]
        return menus.reduce((sum, m) => sum + m.menuItems.length, 0)
    }
    // A slot of a kind the generated configuration lacks, standing in for
    // the slot object: a selector-layout slot, assigned or not.
    function selectorSlot(assigned: bool): var {
        return { type: Enums.EntryType.Slot, entryPtr: 1, getSelfIcomAbonentObject: () => null,
                 getParentSlotObject: () => null, checkGetSlotInConnectionObject: () => null,
                 isSelectorLayout: () => true, isSelectorLayoutAssigned: () => assigned }
    }
)";

// Row finders, as JavaScript predicates over a row's object.
const char* const kMultiDevice = "o => o.type === Enums.EntryType.Device && !o.alwaysOneAbonent";
const char* const kOneDevice = "o => o.type === Enums.EntryType.Device && o.alwaysOneAbonent";
const char* const kAbonent = "o => o.type === Enums.EntryType.Abonent";
const char* const kEmptyChannelSlot = "o => emptyChannelSlot(o)";
const char* const kOccupiedSlot = "o => occupiedSlot(o)";
const char* const kServiceSlot = "o => isSlot(o) && !!o.getSelfIcomAbonentObject() && o.isServiceConnection";
const char* const kGroup = "o => o.type === Enums.EntryType.IcomConnection";
const char* const kPlainGroup = "o => o.type === Enums.EntryType.IcomConnection && o.subtype === 0"
                                " && o.connectionType === 1";
// A referenced multiabonent whose replication master can be replaced: a member of that role
// among the rows below it.
const char* const kReferencedGroupWithMaster =
    "(o, row) => o.type === Enums.EntryType.IcomConnection && o.connectionType === 1 && o.subtype === 2"
    " && (() => { for (let r = row + 1; r < view.treeView.rows; ++r) { const m = objectAt(r);"
    " if (!m || m.type !== Enums.EntryType.IcomAbonent) return false;"
    " if (m.role === OrvCommonUi.Enums.IntercomRole.ReplicationMaster) return true } return false })()";
const char* const kMember = "o => o.type === Enums.EntryType.IcomAbonent";

class IntercomTreeViewMenusTest : public IntercomTreeViewFixture
{
protected:
    void LoadMenus()
    {
        LoadWithConnections(QString::fromUtf8(kMenusHostExtra));
        if (HasFatalFailure())
            return;
        Run(QStringLiteral("view.withinFocus = true; view.treeView.forceActiveFocus()"));
    }
    // The groups tree in the view instead of the devices.
    void ShowGroups()
    {
        manager->IcomConnectionsTree().SetColumns(conntreetest::ConnectionTreeColumns());
        manager->IcomConnectionsTree().SetRoleNames(conntreetest::ConnectionTreeNamedRoles());
        groups.setSourceIcomConnectionsTreeModel(&manager->IcomConnectionsTree());
        harness->SetContextProperty(QStringLiteral("_test_groups"), &groups);
        Run(QStringLiteral("view.model = _test_groups"));
        ASSERT_TRUE(RowsBecome([](double rows) { return rows >= 3; }));
    }
    int RowWhere(const char* predicate)
    {
        const int row = static_cast<int>(Number(QStringLiteral("rowWhere(%1)").arg(QString::fromUtf8(predicate))));
        Settle();
        EXPECT_GE(row, 0) << "no row where " << predicate;
        return row;
    }
    // The n-th row (from 0) passing the predicate.
    int NthRowWhere(const char* predicate, int n)
    {
        const int row = static_cast<int>(Number(QStringLiteral("(() => { view.expandAll(); let seen = 0;"
                                                               " return findRow(o => (%1)(o) && seen++ === %2) })()")
                                                    .arg(QString::fromUtf8(predicate))
                                                    .arg(n)));
        Settle();
        EXPECT_GE(row, 0) << "no row " << n << " where " << predicate;
        return row;
    }
    QQuickItem* TitleCell(int row)
    {
        Run(QStringLiteral("show(%1)").arg(row));
        return qvariant_cast<QQuickItem*>(Eval(QStringLiteral("cell(%1, %2)").arg(R(Role::TreeTitleOrId)).arg(row)));
    }
    void RightClick(int row)
    {
        QQuickItem* const cell = TitleCell(row);
        ASSERT_NE(cell, nullptr) << "row " << row;
        harness->ClickAt(cell, QPointF(cell->width() * 0.7, cell->height() / 2), Qt::RightButton);
        Settle();
    }
    void SelectOnly(int row) { Run(QStringLiteral("selectOnly(%1)").arg(row)); }
    void AddToSelection(int row) { Run(QStringLiteral("addToSelection(%1)").arg(row)); }
    void CloseMenus() { Run(QStringLiteral("closeMenus()")); }
    std::string OpenMenu() { return Text(QStringLiteral("openMenuName()")); }
    std::string Entries() { return Text(QStringLiteral("openEntries()")); }
    bool HasEntry(const char* text) { return Eval(QStringLiteral("!!entry('%1')").arg(QString::fromUtf8(text))).toBool(); }
    void Choose(const char* text)
    {
        ASSERT_TRUE(HasEntry(text)) << text << " in " << Entries();
        Run(QStringLiteral("entry('%1').triggered()").arg(QString::fromUtf8(text)));
    }

    IcomConnectionsSortFilterModel groups;
};

// The menus are made by the first that opens, not with the view: a fresh
// view exposes none; a right click makes them, opens the row's menu and
// exposes the object menus, which the next right click uses again.
TEST_F(IntercomTreeViewMenusTest, TheMenusAreMadeByTheFirstThatOpens)
{
    LoadMenus();
    EXPECT_FALSE(Eval(QStringLiteral("view.contextMenus !== null || view.deviceMenu !== null"
                                     " || view.abonentMenu !== null || view.defaultMenu !== null"))
                     .toBool());
    const int device = RowWhere(kMultiDevice);
    ASSERT_GE(device, 0);
    SelectOnly(device);
    RightClick(device);
    EXPECT_EQ(OpenMenu(), "deviceContextMenu");
    EXPECT_TRUE(Eval(QStringLiteral("view.deviceMenu === view.contextMenus.deviceMenu"
                                    " && view.abonentMenu === view.contextMenus.abonentMenu"
                                    " && view.defaultMenu === view.contextMenus.defaultMenu"
                                    " && view.deviceMenu.objectName === 'deviceContextMenu'"))
                    .toBool());
    QObject* const made = qvariant_cast<QObject*>(Eval(QStringLiteral("view.contextMenus")));
    CloseMenus();
    RightClick(device);
    EXPECT_EQ(OpenMenu(), "deviceContextMenu");
    EXPECT_EQ(qvariant_cast<QObject*>(Eval(QStringLiteral("view.contextMenus"))), made);
    CloseMenus();
}

// Which menu a right click opens, by the row's kind and by the selection it
// finds: a selected row of a multi-selection opens the selection's menu, an
// unselected row its own whatever else is selected.
TEST_F(IntercomTreeViewMenusTest, ARightClickOpensTheMenuOfTheRowOrOfTheSelection)
{
    LoadMenus();
    struct Case
    {
        const char* name;
        const char* clicked;       // the row clicked
        const char* alsoSelected;  // another row selected first, or null
        bool clickedSelected;      // the clicked row is part of the selection
        const char* menu;          // the menu that opens, "" for none
    };
    const std::vector<Case> devices = {
        {"device with several abonents", kMultiDevice, nullptr, true, "deviceContextMenu"},
        {"device with always one abonent", kOneDevice, nullptr, true, "abonentContextMenu"},
        {"abonent", kAbonent, nullptr, true, "abonentContextMenu"},
        {"empty channel slot", kEmptyChannelSlot, nullptr, true, "emptySlotMenu"},
        {"occupied slot", kOccupiedSlot, nullptr, true, "icomAbonentContextMenu"},
        {"slot of a service connection", kServiceSlot, nullptr, true, ""},
        {"unselected device among selected abonents", kMultiDevice, kAbonent, false, "deviceContextMenu"},
        {"unselected abonent beside a selected device", kAbonent, kMultiDevice, false, "abonentContextMenu"},
        {"two selected devices", kMultiDevice, kOneDevice, true, "multiDevAboContextMenu"},
        {"a device and a slot selected", kMultiDevice, kEmptyChannelSlot, true, ""},
    };
    const auto run = [&](const std::vector<Case>& cases) {
        for (const Case& test : cases)
        {
            SCOPED_TRACE(test.name);
            const int clicked = RowWhere(test.clicked);
            const int other = test.alsoSelected ? NthRowWhere(test.alsoSelected, 1) : -1;
            if (clicked < 0 || (test.alsoSelected && other < 0))
                continue;
            if (test.clickedSelected)
            {
                SelectOnly(clicked);
                if (other >= 0)
                    AddToSelection(other);
            }
            else
            {
                SelectOnly(other);
                AddToSelection(NthRowWhere(test.alsoSelected, 2));
            }
            ASSERT_EQ(Eval(QStringLiteral("view.treeView.selectionModel.isSelected(view.treeView.modelIndex(0, %1))")
                               .arg(clicked))
                          .toBool(),
                      test.clickedSelected);
            RightClick(clicked);
            EXPECT_EQ(OpenMenu(), test.menu);
            EXPECT_EQ(Number(QStringLiteral("view.treeView.contextMenuRow")), *test.menu ? clicked : -1);
            CloseMenus();
        }
    };
    run(devices);
    ShowGroups();
    run({
        {"group", kPlainGroup, nullptr, true, "groupContextMenu"},
        {"two plain groups", kPlainGroup, kPlainGroup, true, "multiGroupsContextMenu"},
        {"member", kMember, nullptr, true, "icomAbonentContextMenu"},
        {"unselected group beside two selected groups", kGroup, kPlainGroup, false, "groupContextMenu"},
    });
    // Two members of one connection: its first two member rows.
    const int group = RowWhere(kPlainGroup);
    ASSERT_GE(group, 0);
    SelectOnly(group + 1);
    AddToSelection(group + 2);
    ASSERT_EQ(Text(QStringLiteral("[%1, %2].map(r => objectAt(r).type).join(',')").arg(group + 1).arg(group + 2)),
              "6,6");
    RightClick(group + 1);
    EXPECT_EQ(OpenMenu(), "multiIcomAbonentContextMenu");
    EXPECT_NE(Entries().find("Properties..."), std::string::npos) << Entries();
}

// The Menu key and Shift+F10 open the current row's menu beside it; neither
// opens another while a menu of the view is open, and Shift+F10 acts only
// with the key focus within the focused half.
TEST_F(IntercomTreeViewMenusTest, TheMenuKeyAndShiftF10OpenTheCurrentRowsMenu)
{
    LoadMenus();
    const int device = RowWhere(kMultiDevice);
    const int abonent = RowWhere(kAbonent);
    ASSERT_GE(device, 0);
    ASSERT_GE(abonent, 0);
    struct Case
    {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"Menu key", [&] { harness->Key(Qt::Key_Menu); }},
        {"Shift+F10", [&] { Eval(QStringLiteral("appWindow.shiftF10Shortcut()")); }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Run(QStringLiteral("show(%1)").arg(device));
        SelectOnly(device);
        Run(QStringLiteral("view.treeView.forceActiveFocus()"));
        test.open();
        Settle();
        EXPECT_EQ(OpenMenu(), "deviceContextMenu");
        EXPECT_EQ(Number(QStringLiteral("view.treeView.contextMenuRow")), device);
        // Another current row while the menu is open: still the one menu.
        SelectOnly(abonent);
        test.open();
        Settle();
        EXPECT_EQ(OpenMenu(), "deviceContextMenu");
        CloseMenus();
        EXPECT_EQ(Number(QStringLiteral("view.treeView.contextMenuRow")), -1);
    }
    // Shift+F10 outside the focused half does nothing.
    Run(QStringLiteral("view.withinFocus = false"));
    Eval(QStringLiteral("appWindow.shiftF10Shortcut()"));
    Settle();
    EXPECT_EQ(OpenMenu(), "");
}

// The slot kinds the generated configuration lacks, by stand-in objects:
// an unassigned selector-layout slot has no menu, an assigned one Delete
// only, which hands the slot to the owner.
TEST_F(IntercomTreeViewMenusTest, SelectorLayoutSlotsOfferDeleteOnlyWhenAssigned)
{
    LoadMenus();
    for (const bool assigned : {false, true})
    {
        SCOPED_TRACE(assigned ? "assigned" : "unassigned");
        Run(QStringLiteral("view.treeView.openContextMenu(Qt.point(10, 10), false, selectorSlot(%1), 2)").arg(assigned));
        EXPECT_EQ(OpenMenu(), assigned ? "selectorLayoutContextMenu" : "");
        EXPECT_EQ(Entries(), assigned ? "Delete" : "");
        if (assigned)
        {
            Choose("Delete");
            EXPECT_EQ(Text(QStringLiteral("host.disconnected.join(';')")), "1");
            EXPECT_EQ(OpenMenu(), "");
        }
    }
}

// The entries the view adds to a slot's menu by the slot: Remove slot
// assignment only without copies, Divide or Unite on every channel slot,
// page names where the device has them; and what they do.
TEST_F(IntercomTreeViewMenusTest, SlotMenusOfferTheirEntriesByTheSlot)
{
    LoadMenus();
    struct Case
    {
        const char* name;
        const char* row;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    const std::vector<Case> cases = {
        {"channel slot with a copy",
         "o => occupiedSlot(o) && o.slotType === Enums.SlotType.Channel && o.getSlotsCount() > 1",
         {"Properties..."},
         {"Remove slot assignment", "Free channel slot type"}},
        {"channel slot alone", "o => occupiedSlot(o) && o.getSlotsCount() === 1", {"Remove slot assignment"}, {}},
        {"free slot of a VX-612-like device", "o => occupiedSlot(o) && o.slotType === 1 && o.isVx612Like",
         {"Free channel slot type", "Properties..."}, {"Remove slot assignment", "Divide", "Unite"}},
        {"empty channel slot with pages", "o => emptyChannelSlot(o) && o.canSetPageNames",
         {"Page names", "Assign..."}, {"Properties..."}},
        {"empty channel slot without pages", "o => emptyChannelSlot(o) && !o.canSetPageNames",
         {"Assign..."}, {"Page names"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        const int row = RowWhere(test.row);
        if (row < 0)
            continue;
        SelectOnly(row);
        RightClick(row);
        const std::string entries = Entries();
        const bool channel = Eval(QStringLiteral("objectAt(%1).slotType === Enums.SlotType.Channel").arg(row)).toBool();
        const bool collapsed = Eval(QStringLiteral("objectAt(%1).collapsed").arg(row)).toBool();
        if (channel)
        {
            EXPECT_TRUE(HasEntry(collapsed ? "Divide" : "Unite")) << entries;
        }
        for (const char* text : test.present)
        {
            EXPECT_TRUE(HasEntry(text)) << text << " in " << entries;
        }
        for (const char* text : test.absent)
        {
            EXPECT_FALSE(HasEntry(text)) << text << " in " << entries;
        }
        // No separator at either end nor two together.
        EXPECT_NE(entries.front(), '-') << entries;
        EXPECT_NE(entries.back(), '-') << entries;
        EXPECT_EQ(entries.find("-|-"), std::string::npos) << entries;
        if (channel)
        {
            Choose(collapsed ? "Divide" : "Unite");
            EXPECT_EQ(Eval(QStringLiteral("objectAt(%1).collapsed").arg(row)).toBool(), !collapsed);
            Run(QStringLiteral("objectAt(%1).collapsed = %2").arg(row).arg(collapsed));
        }
        CloseMenus();
    }
    // Page names opens the dialog for the slot.
    const int paged = RowWhere("o => emptyChannelSlot(o) && o.canSetPageNames");
    ASSERT_GE(paged, 0);
    RightClick(paged);
    Choose("Page names");
    EXPECT_TRUE(Eval(QStringLiteral("view.contextMenus.pageNameDialog.opened"
                                    " && view.contextMenus.pageNameDialog.slotObject.entryPtr === objectAt(%1).entryPtr")
                         .arg(paged))
                    .toBool());
    Run(QStringLiteral("view.contextMenus.pageNameDialog.close()"));
    // Remove slot assignment asks the slot.
    const int alone = RowWhere("o => occupiedSlot(o) && o.getSlotsCount() === 1");
    ASSERT_GE(alone, 0);
    client.Clear();
    RightClick(alone);
    Choose("Remove slot assignment");
    EXPECT_FALSE(client.Requests().empty()) << "the removal is sent";
}

// With the properties page in the other half, the device, abonent and
// group menus have no Open properties; otherwise it selects the object and
// asks the owner for the properties.
TEST_F(IntercomTreeViewMenusTest, OpenPropertiesOnlyWhileTheOtherHalfShowsNone)
{
    LoadMenus();
    struct Case
    {
        const char* name;
        const char* row;
    };
    const std::vector<Case> cases = {
        {"device", kMultiDevice}, {"one-abonent device", kOneDevice}, {"abonent", kAbonent}};
    const auto check = [&](const std::vector<Case>& rows) {
        for (const int opposite : {8, 7})
        {
            Run(QStringLiteral("view.oppositeAreaType = %1").arg(opposite));
            for (const Case& test : rows)
            {
                SCOPED_TRACE(std::string(test.name) + (opposite == 7 ? " beside properties" : ""));
                const int row = RowWhere(test.row);
                if (row < 0)
                    continue;
                SelectOnly(0);
                RightClick(row);
                ASSERT_NE(OpenMenu(), "");
                EXPECT_EQ(HasEntry("Open properties"), opposite != 7) << Entries();
                if (opposite == 7)
                {
                    CloseMenus();
                    continue;
                }
                const int before = static_cast<int>(Number(QStringLiteral("host.properties")));
                Choose("Open properties");
                EXPECT_EQ(Number(QStringLiteral("host.properties")), before + 1);
                EXPECT_EQ(Text(QStringLiteral("selectedRows()")), std::to_string(row));
            }
        }
    };
    check(cases);
    ShowGroups();
    check({{"group", kPlainGroup}});
}

// Follow names the partner by its title, or by its abonent id when the
// title is empty, and asks the owner to go to the partner.
TEST_F(IntercomTreeViewMenusTest, FollowNamesThePartnerAndGoesToIt)
{
    LoadMenus();
    const int row = RowWhere("o => occupiedSlot(o) && !!o.getSelfIcomAbonentObject().getPartnerIcomAbonentObject()");
    ASSERT_GE(row, 0);
    const QString partner = QStringLiteral("objectAt(%1).getSelfIcomAbonentObject().getPartnerIcomAbonentObject()").arg(row);
    const std::string title = Text(partner + QStringLiteral(".getTitle()"));
    const std::string id = Text(partner + QStringLiteral(".abonentId"));
    ASSERT_FALSE(id.empty());
    SelectOnly(row);
    RightClick(row);
    const std::string shown = title.empty() ? id : title;
    EXPECT_TRUE(HasEntry(("Follow " + shown).c_str())) << Entries();
    EXPECT_NE(Entries().find("|" + shown + "|"), std::string::npos) << "the partner's submenu: " << Entries();
    Choose("Follow");
    EXPECT_EQ(Text(QStringLiteral("host.followed.join(',')")), Text(partner + QStringLiteral(".entryPtr")));
    // The title as the partner's name reads it; an empty one gives the id.
    Run(QStringLiteral("view.contextMenus.icomAbonentMenu.icomAbonentObject = null"));
    for (const bool emptyTitle : {false, true})
    {
        SCOPED_TRACE(emptyTitle ? "empty title" : "title");
        const std::string expected = Text(QStringLiteral(
            "(() => { const p = { getTitle: () => %1, abonentId: 'P-7' };"
            " const member = { getPartnerIcomAbonentObject: () => p };"
            " const m = view.contextMenus.icomAbonentMenu; m.icomAbonentObjectChangeHandler = () => {};"
            " m.icomAbonentObject = member; const t = m.partnerTitle; m.icomAbonentObject = null;"
            " m.icomAbonentObjectChangeHandler = m.build; return t })()")
                                              .arg(emptyTitle ? QStringLiteral("''") : QStringLiteral("'Gate'")));
        EXPECT_EQ(expected, emptyTitle ? "P-7" : "Gate");
    }
}

// Delete in one group's menu deletes that group, whatever else is
// selected; Delete in the menu of several groups deletes them all.
TEST_F(IntercomTreeViewMenusTest, DeleteInAGroupMenuDeletesThatGroup)
{
    LoadMenus();
    ShowGroups();
    const int first = NthRowWhere(kPlainGroup, 0);
    const int second = NthRowWhere(kPlainGroup, 1);
    const int third = NthRowWhere(kPlainGroup, 2);
    ASSERT_GE(third, 0);
    SelectOnly(first);
    AddToSelection(second);
    RightClick(third);
    ASSERT_EQ(OpenMenu(), "groupContextMenu");
    Run(QStringLiteral("appWindow.calls = []"));
    Choose("Delete");
    EXPECT_EQ(Text(QStringLiteral("appWindow.calls.join(';')")),
              Text(QStringLiteral("'deleteGroupsWithConfirm(' + String([objectAt(%1)]) + ')'").arg(third)));
    EXPECT_EQ(OpenMenu(), "");
    RightClick(second);
    ASSERT_EQ(OpenMenu(), "multiGroupsContextMenu");
    Run(QStringLiteral("appWindow.calls = []"));
    Choose("Delete");
    EXPECT_EQ(Text(QStringLiteral("appWindow.calls.join(';')")),
              Text(QStringLiteral("'deleteGroupsWithConfirm(' + String(view.objectSelection.selectedObjects) + ')'")));
    EXPECT_EQ(Number(QStringLiteral("view.objectSelection.selectedObjects.length")), 2);
}

// The group menu of a referenced multiabonent: Replace RM, then Open
// properties when offered, then Delete, with no separator heading or ending
// it; Replace RM opens the pop-up that leaves out the members and sends the
// replacement.
TEST_F(IntercomTreeViewMenusTest, TheReplaceRmPopupLeavesOutTheMembersAndSendsTheReplacement)
{
    LoadMenus();
    ShowGroups();
    const int row = RowWhere(kReferencedGroupWithMaster);
    ASSERT_GE(row, 0);
    for (const int opposite : {7, 8})
    {
        SCOPED_TRACE(opposite == 7 ? "beside properties" : "alone");
        Run(QStringLiteral("view.oppositeAreaType = %1").arg(opposite));
        RightClick(row);
        EXPECT_EQ(Entries(), opposite == 7 ? "Replace RM|-|Delete" : "Replace RM|-|Open properties|Delete");
        CloseMenus();
    }
    RightClick(row);
    Choose("Replace RM");
    EXPECT_EQ(OpenMenu(), "replaceRmMenu");
    // The members are left out of the pop-up's list.
    auto* group = qobject_cast<IcomConnectionObject*>(qvariant_cast<QObject*>(Eval(QStringLiteral("objectAt(%1)").arg(row))));
    ASSERT_NE(group, nullptr);
    auto* offered = qobject_cast<DevAboSlotSortFilterModel*>(
        qvariant_cast<QObject*>(Eval(QStringLiteral("view.contextMenus.replaceRmMenu.model"))));
    ASSERT_NE(offered, nullptr);
    const QSet<QString> members = group->getAbonentIds();
    ASSERT_FALSE(members.isEmpty());
    EXPECT_EQ(offered->excludedAbonentIds(), members);
    QString chosen;
    quint64 chosenPtr = 0;
    for (int device = 0; device < offered->rowCount(); ++device)
    {
        const QModelIndex parent = offered->index(device, 0);
        for (int child = 0; child < offered->rowCount(parent); ++child)
        {
            const QModelIndex abonent = offered->index(child, 0, parent);
            if (offered->data(abonent, R(Role::Type)).toInt() != static_cast<int>(OrvAdmin::Ui::EntryType::Abonent))
                continue;
            const QString id = offered->data(abonent, R(Role::AbonentId)).toString();
            EXPECT_FALSE(members.contains(id)) << id.toStdString();
            if (chosen.isEmpty() && !id.isEmpty())
            {
                chosen = id;
                chosenPtr = offered->data(abonent, R(Role::EntryPtr)).toULongLong();
            }
        }
    }
    ASSERT_FALSE(chosen.isEmpty());
    client.Clear();
    Run(QStringLiteral("view.contextMenus.replaceRmMenu.choose(%1)").arg(chosenPtr));
    const auto changes = client.Requests(L"ChangeOrvIntercomConnections");
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NE(changes[0].args.at(0).find(chosen.toStdWString()), std::wstring::npos);
    EXPECT_EQ(OpenMenu(), "");
    EXPECT_FALSE(Eval(QStringLiteral("!!view.contextMenus.replaceRmMenu.multiAboObj")).toBool());
}

// Assign... on an empty slot and the A key open the assign pop-up for that
// slot; a chosen row is connected to it and the pop-up closes.
TEST_F(IntercomTreeViewMenusTest, TheAssignPopupConnectsTheChosenRowToItsSlot)
{
    LoadMenus();
    const int slot = RowWhere(kEmptyChannelSlot);
    ASSERT_GE(slot, 0);
    const std::string slotPtr = Text(QStringLiteral("String(objectAt(%1).entryPtr)").arg(slot));
    struct Case
    {
        const char* name;
        std::function<void()> open;
    };
    const std::vector<Case> cases = {
        {"Assign...", [&] { RightClick(slot); Choose("Assign..."); }},
        {"A key",
         [&] {
             Run(QStringLiteral("show(%1); view.treeView.forceActiveFocus()").arg(slot));
             SelectOnly(slot);
             harness->Key(Qt::Key_A);
             Settle();
         }},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        test.open();
        ASSERT_EQ(OpenMenu(), "abonentAssignMenu");
        EXPECT_EQ(Text(QStringLiteral("String(view.contextMenus.assignMenu.model.sourceModelIdxForCheckCanConnect.internalId)")),
                  slotPtr);
        // The first abonent offered.
        auto* offered = qobject_cast<DevAboSlotSortFilterModel*>(
            qvariant_cast<QObject*>(Eval(QStringLiteral("view.contextMenus.assignMenu.model"))));
        ASSERT_NE(offered, nullptr);
        quint64 chosen = 0;
        for (int device = 0; device < offered->rowCount() && chosen == 0; ++device)
        {
            const QModelIndex parent = offered->index(device, 0);
            if (offered->rowCount(parent) > 0)
                chosen = offered->data(offered->index(0, 0, parent), R(Role::EntryPtr)).toULongLong();
        }
        ASSERT_NE(chosen, 0u);
        client.Clear();
        Run(QStringLiteral("view.contextMenus.assignMenu.choose(%1)").arg(chosen));
        EXPECT_EQ(OpenMenu(), "");
        // One new connection of the chosen abonent with the slot's.
        const auto created = client.Requests(L"CreateOrvIntercomConnections");
        ASSERT_EQ(created.size(), 1u) << "the connection is sent for " << chosen;
        const std::wstring sent = created[0].args.at(0);
        for (const std::string& id : {Text(QStringLiteral("_icom_data_manager.getObject(%1).abonentId").arg(chosen)),
                                  Text(QStringLiteral("objectAt(%1).abonentId").arg(slot))})
        {
            EXPECT_NE(sent.find(QString::fromStdString(id).toStdWString()), std::wstring::npos)
                << id << " in " << QString::fromStdWString(sent).toStdString();
        }
        EXPECT_FALSE(Eval(QStringLiteral("view.contextMenus.assignMenu.model.sourceModelIdxForCheckCanConnect.valid")).toBool());
        EXPECT_EQ(Number(QStringLiteral("view.treeView.contextMenuRow")), -1);
    }
}

// While a menu is open its row is drawn pressed; closing clears that and
// leaves none of the built entries.
TEST_F(IntercomTreeViewMenusTest, TheRowIsPressedWhileItsMenuIsOpenAndNothingBuiltStays)
{
    LoadMenus();
    for (const char* predicate : {kMultiDevice, kAbonent, kOccupiedSlot, kEmptyChannelSlot})
    {
        SCOPED_TRACE(predicate);
        const int row = RowWhere(predicate);
        if (row < 0)
            continue;
        SelectOnly(row);
        RightClick(row);
        ASSERT_NE(OpenMenu(), "");
        EXPECT_TRUE(Eval(QStringLiteral("cell(%1, %2).rowDown").arg(R(Role::TreeTitleOrId)).arg(row)).toBool());
        EXPECT_GT(Number(QStringLiteral("builtEntriesLeft()")), 0);
        CloseMenus();
        EXPECT_FALSE(Eval(QStringLiteral("cell(%1, %2).rowDown").arg(R(Role::TreeTitleOrId)).arg(row)).toBool());
        EXPECT_EQ(Number(QStringLiteral("builtEntriesLeft()")), 0);
        EXPECT_EQ(Number(QStringLiteral("view.contextMenus.icomAbonentMenu.count")), 0);
    }
}

// The right button never drags: a press and a move over the rows leave
// nothing dragged.
TEST_F(IntercomTreeViewMenusTest, TheRightButtonDoesNotDrag)
{
    LoadMenus();
    const int row = RowWhere(kMultiDevice);
    ASSERT_GE(row, 0);
    QQuickItem* const cell = TitleCell(row);
    ASSERT_NE(cell, nullptr);
    const QPoint from = cell->mapToScene(QPointF(cell->width() * 0.7, cell->height() / 2)).toPoint();
    QTest::mousePress(&harness->View(), Qt::RightButton, {}, from);
    bool dragged = false;
    for (int step = 1; step <= 4; ++step)
    {
        QTest::mouseMove(&harness->View(), from + QPoint(0, 8 * step));
        harness->Settle();
        dragged = dragged || Eval(QStringLiteral("view.draggedObjects.length > 0")).toBool();
    }
    QTest::mouseRelease(&harness->View(), Qt::RightButton, {}, from + QPoint(0, 32));
    Settle();
    EXPECT_FALSE(dragged);
    EXPECT_EQ(Number(QStringLiteral("host.dragged.length")), 0);
}
// With the administrator's catalogue the entries the view adds read
// Russian.
TEST_F(IntercomTreeViewMenusTest, TheEntriesReadRussianWithTheAdministratorsCatalogue)
{
    LoadMenus();
    commontest::InstalledCatalogue catalogue(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
    ASSERT_TRUE(catalogue.installed);
    harness->Engine().retranslate();
    Settle();
    struct Case
    {
        const char* name;
        const char* row;
        std::vector<const char*> russian;
    };
    const auto check = [&](const std::vector<Case>& cases) {
        for (const Case& test : cases)
        {
            SCOPED_TRACE(test.name);
            const int row = RowWhere(test.row);
            if (row < 0)
                continue;
            SelectOnly(row);
            RightClick(row);
            for (const char* text : test.russian)
            {
                EXPECT_TRUE(HasEntry(text)) << text << " in " << Entries();
            }
            CloseMenus();
        }
    };
    check({
        {"empty channel slot", "o => emptyChannelSlot(o) && o.canSetPageNames && o.collapsed",
         {"Разделить", "Имена страниц", "Назначить..."}},
        {"channel slot alone", "o => occupiedSlot(o) && o.getSlotsCount() === 1",
         {"Снять назначение на слот", "Свойства..."}},
        {"free slot of a VX-612-like device", "o => occupiedSlot(o) && o.slotType === 1 && o.isVx612Like",
         {"Тип назначения на свободный канал"}},
        {"partner", "o => occupiedSlot(o) && !!o.getSelfIcomAbonentObject().getPartnerIcomAbonentObject()",
         {"Следовать"}},
        {"device", kMultiDevice, {"Открыть свойства"}},
    });
    ShowGroups();
    check({{"referenced multiabonent", kReferencedGroupWithMaster, {"Заменить МР", "Открыть свойства", "Удалить"}}});
}
// The free channel slot type of a member on a free slot: the current value
// chosen sends nothing, another value sends the member's change.
TEST_F(IntercomTreeViewMenusTest, TheFreeChannelSlotTypeSendsOnlyAnotherValue)
{
    LoadMenus();
    const int row = RowWhere("o => occupiedSlot(o) && o.slotType === 1 && o.isVx612Like");
    ASSERT_GE(row, 0);
    const QString pick = QStringLiteral(
        "(v => { const m = view.contextMenus.icomAbonentMenu; for (let i = 0; i < m.count; ++i) {"
        " const s = m.itemAt(i).subMenu; if (s && s.title === 'Free channel slot type') {"
        " const value = v === 'current' ? s.currentValue : s.items.map(x => x.number).find(x => x !== s.currentValue);"
        " s.itemTriggered(value); m.dismiss(); return true } } return false })('%1')");
    for (const char* value : {"current", "other"})
    {
        SCOPED_TRACE(value);
        SelectOnly(row);
        RightClick(row);
        client.Clear();
        ASSERT_TRUE(Eval(pick.arg(QString::fromUtf8(value))).toBool()) << Entries();
        Settle();
        EXPECT_EQ(client.Requests(L"ChangeOrvIntercomConnections").size(), std::string(value) == "other" ? 1u : 0u);
        EXPECT_EQ(OpenMenu(), "");
    }
}
} // namespace intercomtreeviewtest
