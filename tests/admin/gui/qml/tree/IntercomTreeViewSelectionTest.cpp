// The tree table's own selection over the real device tree proxy: clicks
// with and without Shift and Ctrl; a table of key sequences and the selected
// rows, current row and last selected row they leave; closing and opening
// rows by keys; Ctrl+A over the shown rows building the selected objects
// once; keys kept from the parents; Delete; the window's shortcuts on the
// selected abonent, acting only with the key focus within the focused half,
// checked by the requests the data manager sends.

#include "IntercomTreeViewFixture.h"

#include "../../models/ConnectionTreeSource.h"

#include "models/IcomConnectionsSortFilterModel.h"
#include "rest_api/PflParams.h"

#include <QtCore/QRegularExpression>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace intercomtreeviewtest
{
// What the key-counting host adds: the keys that reach the view's parent,
// and the objects of every change of the selection, in order.
const char* const kSelectionHostExtra = R"(
    property var parentKeys: []
    property var selectionChanges: []
    property var disconnected: []
    property var followed: []
    property int connects: 0
    property var target: null
    property int properties: 0
    property var cellsOf: null
    Keys.onPressed: event => host.parentKeys.push(event.key)
    Connections {
        target: view.objectSelection
        function onSelectedObjectsChanged() { host.selectionChanges.push(view.objectSelection.selectedObjects.length) }
    }
    Connections {
        target: view
        function onDisconnectObjects(objects) { host.disconnected.push(objects.map(o => o.entryPtr).join(",")) }
        function onFollowIcomAbonent(obj) { host.followed.push(obj.entryPtr) }
    }
)";

class IntercomTreeViewSelectionTest : public IntercomTreeViewFixture
{
protected:
    void LoadSelectable()
    {
        LoadWithConnections(QString::fromUtf8(kSelectionHostExtra));
        if (HasFatalFailure())
            return;
        Focus();
    }
    void Focus() { Run(QStringLiteral("view.withinFocus = true; view.treeView.forceActiveFocus()")); }
    void Select(int row)
    {
        Run(QStringLiteral("view.clearSelectionAndSetCurrentSelectedIndex(view.treeView.modelIndex(0, %1))").arg(row));
    }
    std::string Selected() { return Text(QStringLiteral("selectedRows()")); }
    int Current() { return static_cast<int>(Number(QStringLiteral("rowOf(view.treeView.selectionModel.currentIndex)"))); }
    int LastSelected() { return static_cast<int>(Number(QStringLiteral("rowOf(view.lastSelectedIdx)"))); }
    int Rows() { return static_cast<int>(Number(QStringLiteral("view.treeView.rows"))); }
    void Press(int key, Qt::KeyboardModifiers mods = {})
    {
        harness->Key(key, mods);
        Settle();
    }
    QQuickItem* TitleCell(int row)
    {
        return qvariant_cast<QQuickItem*>(Eval(QStringLiteral("cell(%1, %2)").arg(R(Role::TreeTitleOrId)).arg(row)));
    }
    void ClickRow(int row, Qt::KeyboardModifiers mods = {})
    {
        QQuickItem* const cell = TitleCell(row);
        ASSERT_NE(cell, nullptr) << "row " << row;
        // Right of the expand indicator.
        harness->ClickAt(cell, QPointF(cell->width() * 0.7, cell->height() / 2), Qt::LeftButton, mods);
        Settle();
    }
    // The first shown row of a device with at least two abonents, opened.
    int OpenMultiAbonentDevice()
    {
        const int device = static_cast<int>(Number(QStringLiteral(
            "findRow(o => o.type === Enums.EntryType.Device && !o.alwaysOneAbonent && o.abonentsCount >= 2)")));
        EXPECT_GE(device, 0) << "the generated configuration has a device with several abonents";
        if (device >= 0)
            Run(QStringLiteral("view.treeView.expand(%1)").arg(device));
        return device;
    }
    std::vector<std::string> PflRequests()
    {
        std::vector<std::string> texts;
        for (const auto& request : client.Requests(L"SetPflParams"))
            texts.push_back(QString::fromStdWString(request.args.at(0)).toStdString());
        return texts;
    }
    static std::string Pfl(const std::string& abonentId, const char* type)
    {
        return "AbonentId=" + abonentId + " PflType=" + type;
    }
};

// The requests' JSON texts, reduced to the two members that matter here.
std::string PflOf(const std::string& json)
{
    const auto member = [&](const std::string& key) {
        const std::string quoted = "\"" + key + "\":\"";
        const auto at = json.find(quoted);
        if (at == std::string::npos)
            return std::string("?");
        const auto from = at + quoted.size();
        return json.substr(from, json.find('"', from) - from);
    };
    return "AbonentId=" + member("AbonentId") + " PflType=" + member("PflType");
}

struct KeyPress
{
    int key;
    Qt::KeyboardModifiers mods;
};

TEST_F(IntercomTreeViewSelectionTest, KeySequencesMoveTheCurrentRowAndTheSelection)
{
    LoadSelectable();
    const int last = Rows() - 1;
    const std::string lastText = std::to_string(last);
    constexpr int kNoRow = -1;
    struct Case
    {
        const char* name;
        int start; // the row selected alone first; kNoRow: no current row
        std::vector<KeyPress> keys;
        std::string selected;
        int current;
        int lastSelected;
    };
    const Qt::KeyboardModifiers none;
    const Case cases[] = {
        {"down without a current row", kNoRow, {{Qt::Key_Down, none}}, "0", 0, 0},
        {"down on the last row", last, {{Qt::Key_Down, none}}, lastText, last, last},
        {"up on the first row", 0, {{Qt::Key_Up, none}}, "0", 0, 0},
        {"down", 3, {{Qt::Key_Down, none}}, "4", 4, 4},
        {"up", 3, {{Qt::Key_Up, none}}, "2", 2, 2},
        {"two shift+down", 3, {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}}, "3,4,5", 5, 5},
        {"two shift+down, shift+up",
         3,
         {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ShiftModifier}},
         "3,4,5",
         4,
         4},
        {"ctrl+down onto an unselected row", 3, {{Qt::Key_Down, Qt::ControlModifier}}, "3", 4, 4},
        {"ctrl+down, ctrl+space", 3, {{Qt::Key_Down, Qt::ControlModifier}, {Qt::Key_Space, Qt::ControlModifier}}, "3,4", 4, 4},
        {"ctrl+down, ctrl+space, insert",
         3,
         {{Qt::Key_Down, Qt::ControlModifier}, {Qt::Key_Space, Qt::ControlModifier}, {Qt::Key_Insert, none}},
         "3",
         4,
         4},
        {"ctrl+up onto a selected row", 3, {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_Up, Qt::ControlModifier}}, "3,4", 3, 3},
        {"insert on the current row", 3, {{Qt::Key_Insert, none}}, "", 3, 3},
        {"ctrl+d", 3, {{Qt::Key_Down, Qt::ShiftModifier}, {Qt::Key_D, Qt::ControlModifier}}, "", 4, 4},
        {"d alone", 3, {{Qt::Key_D, none}}, "3", 3, 3},
        {"home", 3, {{Qt::Key_Home, none}}, "0", 0, 0},
        {"end", 3, {{Qt::Key_End, none}}, lastText, last, last},
        {"left on a top-level row without shown children", 3, {{Qt::Key_Left, none}}, "3", 3, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.start == kNoRow)
            Run(QStringLiteral("view.treeView.selectionModel.clear(); view.lastSelectedIdx = null"));
        else
            Select(c.start);
        for (const KeyPress& press : c.keys)
            Press(press.key, press.mods);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(Current(), c.current);
        EXPECT_EQ(LastSelected(), c.lastSelected);
        EXPECT_EQ(Rows(), last + 1) << "no row opened or closed";
    }
    EXPECT_EQ(Text(QStringLiteral("host.parentKeys.length")), "0");
}

// Esc (the window's) and Ctrl+D clear the drawn selection; the selected
// objects then hold the current row's object alone.
TEST_F(IntercomTreeViewSelectionTest, ClearingTheSelectionKeepsTheCurrentRowsObject)
{
    LoadSelectable();
    for (const char* clear : {"ctrl+d", "esc"})
    {
        SCOPED_TRACE(clear);
        Select(2);
        Press(Qt::Key_Down, Qt::ShiftModifier);
        ASSERT_EQ(Selected(), "2,3");
        if (std::string(clear) == "esc")
            Run(QStringLiteral("appWindow.resetSelection()"));
        else
            Press(Qt::Key_D, Qt::ControlModifier);
        EXPECT_EQ(Selected(), "");
        EXPECT_EQ(Current(), 3);
        EXPECT_EQ(Number(QStringLiteral("view.objectSelection.selectedObjects.length")), 1);
        EXPECT_TRUE(Eval(QStringLiteral("view.objectSelection.selectedObjects[0].entryPtr === objectAt(3).entryPtr")).toBool());
        // The frame of the current row stays.
        EXPECT_TRUE(harness->Find(QStringLiteral("currentRowFrame"))->isVisible());
    }
    // Outside the focused half the window's Esc leaves the selection.
    Select(2);
    Run(QStringLiteral("view.withinFocus = false; appWindow.resetSelection()"));
    EXPECT_EQ(Selected(), "2");
}

TEST_F(IntercomTreeViewSelectionTest, LeftAndRightCloseAndOpenRows)
{
    LoadSelectable();
    const int closedRows = Rows();
    const int device = OpenMultiAbonentDevice();
    ASSERT_GE(device, 0);
    ASSERT_TRUE(RowsBecome([&](double rows) { return rows > closedRows; }));
    // The first abonent opened too; the second one below its children.
    const int first = device + 1;
    Run(QStringLiteral("view.treeView.expand(%1)").arg(first));
    const int firstChildren =
        static_cast<int>(Number(QStringLiteral("view.model.rowCount(view.treeView.modelIndex(0, %1))").arg(first)));
    const int second = first + firstChildren + 1;
    ASSERT_TRUE(Eval(QStringLiteral("objectAt(%1).type === Enums.EntryType.Abonent && "
                                    "view.treeView.modelIndex(0, %1).parent.row === view.treeView.modelIndex(0, %2).row")
                         .arg(second)
                         .arg(device))
                    .toBool());

    // Left on the second abonent: to the device, which closes; the abonent
    // is no longer selected.
    Select(second);
    Press(Qt::Key_Left);
    EXPECT_TRUE(RowsBecome([&](double rows) { return rows == closedRows; }));
    EXPECT_EQ(Current(), device);
    EXPECT_EQ(LastSelected(), device);
    EXPECT_EQ(Selected(), std::to_string(device));

    // Right opens the current row; Left on it closes it again and deselects
    // what was selected inside.
    Press(Qt::Key_Right);
    EXPECT_TRUE(RowsBecome([&](double rows) { return rows > closedRows; }));
    EXPECT_TRUE(Eval(QStringLiteral("view.treeView.isExpanded(%1)").arg(device)).toBool());
    Press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), std::to_string(device) + "," + std::to_string(device + 1));
    Press(Qt::Key_Up, Qt::ControlModifier);
    Press(Qt::Key_Left);
    EXPECT_TRUE(RowsBecome([&](double rows) { return rows == closedRows; }));
    EXPECT_EQ(Selected(), std::to_string(device));
    EXPECT_EQ(Text(QStringLiteral("host.parentKeys.length")), "0");
}

// The cells remember per row whether it is selected; whatever moves the
// rows under them or changes the selection, every loaded cell still shows
// what the selection model holds for its row.
TEST_F(IntercomTreeViewSelectionTest, EveryCellShowsTheSelectionOfItsRowWhereverTheRowsMove)
{
    LoadSelectable();
    Run(QStringLiteral(R"(
        host.cellsOf = function(wanted) {
            const found = []
            const tree = view.treeView
            for (let row = tree.topRow; row <= tree.bottomRow; ++row)
                for (let column = 0; column < tree.columns; ++column) {
                    const item = tree.itemAtCell(column, row)
                    if (item && wanted(item, tree.selectionModel.isSelected(tree.modelIndex(0, row))))
                        found.push(row + ":" + column)
                }
            return found.join(" ")
        })"));
    const auto wrong = [&]
    { return Text(QStringLiteral("host.cellsOf((item, selected) => item.isSelected !== selected)")); };
    const auto highlighted = [&] { return Text(QStringLiteral("host.cellsOf((item, selected) => item.isSelected)")); };
    const int device = static_cast<int>(Number(QStringLiteral("findRow((o, row) => o.type === Enums.EntryType.Device "
                                                              "&& view.model.rowCount(view.treeView.modelIndex(0, row)) > 0)")));
    ASSERT_GE(device, 0);
    // A device below the one that opens, so that its row moves.
    const int below = static_cast<int>(
        Number(QStringLiteral("findRow((o, row) => row > %1 && o.type === Enums.EntryType.Device)").arg(device)));
    ASSERT_GT(below, device);

    // Where the selected row is surely in sight, whether some cell shows it.
    enum Shown
    {
        Unknown,
        None,
        Some
    };
    const struct
    {
        const char* what;
        const char* statement; // %1: the lower device's row, %2: the upper one's
        bool ctrlA;
        Shown shown;
    } steps[] = {
        {"the lower device selected", "view.clearSelectionAndSetCurrentSelectedIndex(view.treeView.modelIndex(0, %1))",
         false, Some},
        {"the device above opened", "view.treeView.expand(%2)", false, Unknown},
        {"and closed again", "view.treeView.collapse(%2)", false, Some},
        {"the rows sorted the other way", "view.model.setSortParams(Enums.Role.TreeTitleOrId, Qt.DescendingOrder)",
         false, Unknown},
        {"and back", "view.model.setSortParams(Enums.Role.TreeTitleOrId, Qt.AscendingOrder)", false, Some},
        {"every shown row selected", "", true, Some},
        {"the selection cleared", "view.treeView.selectionModel.clearSelection()", false, None},
        {"the first row selected", "view.clearSelectionAndSetCurrentSelectedIndex(view.treeView.modelIndex(0, 0))",
         false, Some},
        {"a filter on a text no row has", "view.model.filterText = 'no row has this text'", false, Unknown},
        {"the filter cleared", "view.model.filterText = ''", false, Unknown},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        if (*step.statement != '\0')
            Run(QString::fromUtf8(step.statement)
                    .replace(QStringLiteral("%1"), QString::number(below))
                    .replace(QStringLiteral("%2"), QString::number(device)));
        if (step.ctrlA)
            Press(Qt::Key_A, Qt::ControlModifier);
        Settle();
        EXPECT_EQ(wrong(), "");
        if (step.shown != Unknown)
        {
            EXPECT_EQ(!highlighted().empty(), step.shown == Some) << highlighted();
        }
    }
}

// Ctrl+A selects the shown rows only, and the selected objects are built
// once for the whole burst.
TEST_F(IntercomTreeViewSelectionTest, CtrlASelectsTheShownRowsAndBuildsTheObjectsOnce)
{
    LoadSelectable();
    const int device = OpenMultiAbonentDevice();
    ASSERT_GE(device, 0);
    Run(QStringLiteral("view.expandAll()"));
    ASSERT_TRUE(RowsBecome([](double rows) { return rows > 100; }));
    const int expandedRows = Rows();
    Run(QStringLiteral("view.treeView.collapse(%1)").arg(device));
    ASSERT_TRUE(RowsBecome([&](double rows) { return rows < expandedRows; }));
    const int rows = Rows();
    ASSERT_GT(Number(QStringLiteral("view.model.rowCount(view.treeView.modelIndex(0, %1))").arg(device)), 0);
    Select(0);
    Run(QStringLiteral("host.selectionChanges = []"));
    Press(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Number(QStringLiteral("view.treeView.selectionModel.selectedIndexes.length")), rows);
    EXPECT_EQ(Text(QStringLiteral("host.selectionChanges.join(',')")), std::to_string(rows));
    // The closed device's abonents stay out.
    EXPECT_FALSE(Eval(QStringLiteral("view.treeView.selectionModel.isSelected(view.model.index(0, 0, "
                                     "view.treeView.modelIndex(0, %1)))")
                          .arg(device))
                     .toBool());
    EXPECT_EQ(Number(QStringLiteral("view.objectSelection.selectionState")),
              Number(QStringLiteral("ObjectSelection.State.MultipleInvalid")));
}

TEST_F(IntercomTreeViewSelectionTest, ClicksSelectWithShiftAndCtrl)
{
    LoadSelectable();
    struct Case
    {
        const char* name;
        int row;
        Qt::KeyboardModifiers mods;
        std::string selected;
        int current;
    };
    const Case cases[] = {
        {"click", 2, {}, "2", 2},
        {"shift+click below", 5, Qt::ShiftModifier, "2,3,4,5", 5},
        {"ctrl+click on another selected row", 3, Qt::ControlModifier, "2,3,4,5", 3},
        {"ctrl+click on the current row", 3, Qt::ControlModifier, "2,4,5", 3},
        {"click", 6, {}, "6", 6},
        {"shift+click above", 4, Qt::ShiftModifier, "4,5,6", 4},
        {"ctrl+click on an unselected row", 1, Qt::ControlModifier, "1,4,5,6", 1},
    };
    Run(QStringLiteral("view.treeView.focus = false"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClickRow(c.row, c.mods);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(Current(), c.current);
        EXPECT_TRUE(Eval(QStringLiteral("view.treeView.activeFocus")).toBool()) << "a click gives the tree the focus";
    }
    // The row already alone selected and current: nothing changes.
    ClickRow(6);
    Run(QStringLiteral("host.selectionChanges = []"));
    ClickRow(6);
    EXPECT_EQ(Selected(), "6");
    EXPECT_EQ(Text(QStringLiteral("host.selectionChanges.length")), "0");
    EXPECT_EQ(Text(QStringLiteral("view.objectSelection.singleObject.entryPtr === objectAt(6).entryPtr")), "true");
}

// Keys the tree does not handle stay in it; Enter asks to connect, Alt+Enter
// for the properties; Delete hands over the selection, or the current row.
TEST_F(IntercomTreeViewSelectionTest, KeysStayInTheTreeAndAskTheOwner)
{
    LoadSelectable();
    Run(QStringLiteral("host.connects = 0; host.properties = 0; "
                       "view.createIcomConnection.connect(() => ++host.connects); "
                       "view.propertiesRequested.connect(() => ++host.properties)"));
    Select(1);
    Press(Qt::Key_B);
    Press(Qt::Key_Return);
    Press(Qt::Key_Enter, Qt::AltModifier);
    EXPECT_EQ(Text(QStringLiteral("host.parentKeys.length")), "0");
    EXPECT_EQ(Number(QStringLiteral("host.connects")), 1);
    EXPECT_EQ(Number(QStringLiteral("host.properties")), 1);
    EXPECT_EQ(Selected(), "1");

    // Several rows: all of them.
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Delete);
    // Nothing selected: the current row's object.
    Press(Qt::Key_D, Qt::ControlModifier);
    Press(Qt::Key_Delete);
    EXPECT_EQ(Text(QStringLiteral("host.disconnected.join(';')")),
              Text(QStringLiteral("[1, 2, 3].map(r => objectAt(r).entryPtr).join(',') + ';' + objectAt(3).entryPtr")));
}

TEST_F(IntercomTreeViewSelectionTest, ShortcutsActOnTheSingleSelectedAbonentWithKeyFocusWithinFocus)
{
    LoadSelectable();
    const int device = OpenMultiAbonentDevice();
    ASSERT_GE(device, 0);
    const int abonent = device + 1;
    const int oneAbonentDevice = static_cast<int>(
        Number(QStringLiteral("findRow(o => o.type === Enums.EntryType.Device && o.alwaysOneAbonent && !!o.getAbonentObject())")));
    ASSERT_GE(oneAbonentDevice, 0) << "the generated configuration has a one-abonent device";
    const std::string abonentId = Text(QStringLiteral("objectAt(%1).abonentId").arg(abonent));
    const std::string oneAbonentId = Text(QStringLiteral("objectAt(%1).getAbonentObject().abonentId").arg(oneAbonentDevice));
    ASSERT_FALSE(abonentId.empty());
    ASSERT_FALSE(oneAbonentId.empty());

    const auto setPfl = [&](const std::string& id, OrvanelCommon::PflType type) {
        RestApi::PflParams params;
        params.AbonentId = QString::fromStdString(id).toStdWString();
        params.PflType = type;
        manager->ApplySessionData(params);
    };
    const auto testModes = [&] { return client.Requests(L"ChangeAbonentOperatorData").size(); };

    struct Case
    {
        const char* name;
        std::vector<int> rows; // selected; the first alone, the others added
        bool withinFocus;
        bool keyFocus;
        const char* signal;
        std::vector<std::string> pfl; // the PFL requests sent
        bool testMode;                // a test-mode request sent
    };
    const char* const listen = "onOffListenToSelectedAbonentShortcut";
    const Case cases[] = {
        {"alt+u", {abonent}, true, true, listen, {Pfl(abonentId, "Listen")}, false},
        {"alt+s", {abonent}, true, true, "onOffSpeakToSelectedAbonentShortcut", {Pfl(abonentId, "Speak")}, false},
        {"alt+i", {abonent}, true, true, "onOffDialogToSelectedAbonentShortcut", {Pfl(abonentId, "Dialog")}, false},
        {"alt+u on a one-abonent device", {oneAbonentDevice}, true, true, listen, {Pfl(oneAbonentId, "Listen")}, false},
        {"alt+u on a device of several abonents", {device}, true, true, listen, {}, false},
        {"alt+u with two abonents", {abonent, abonent + 1}, true, true, listen, {}, false},
        {"alt+u outside the focused half", {abonent}, false, true, listen, {}, false},
        {"alt+u without the key focus", {abonent}, true, false, listen, {}, false},
        {"alt+t on a device of several abonents", {device}, true, true, "onOffTone1OnSelectedAbonentShortcut", {}, false},
        {"alt+t on a one-abonent device", {oneAbonentDevice}, true, true, "onOffTone1OnSelectedAbonentShortcut", {}, true},
        {"alt+y", {abonent}, true, true, "onOffLoopOnSelectedAbonentShortcut", {}, true},
        {"alt+g without the key focus", {abonent}, true, false, "onOffLoopBackOnSelectedAbonentShortcut", {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        client.Clear();
        Focus();
        Select(c.rows.front());
        for (std::size_t i = 1; i < c.rows.size(); ++i)
            Run(QStringLiteral("view.treeView.selectionModel.select(view.treeView.modelIndex(0, %1), "
                               "ItemSelectionModel.Select)")
                    .arg(c.rows[i]));
        Run(QStringLiteral("view.withinFocus = %1").arg(c.withinFocus));
        if (!c.keyFocus)
            Run(QStringLiteral("view.treeView.focus = false; host.forceActiveFocus()"));
        Run(QStringLiteral("appWindow.%1()").arg(QString::fromUtf8(c.signal)));
        std::vector<std::string> sent;
        for (const std::string& text : PflRequests())
            sent.push_back(PflOf(text));
        EXPECT_EQ(sent, c.pfl);
        EXPECT_EQ(testModes() > 0, c.testMode);
    }

    // The same mode again switches PFL off; another mode replaces it.
    Focus();
    Select(abonent);
    setPfl(abonentId, OrvanelCommon::PflType::Listen);
    client.Clear();
    Run(QStringLiteral("appWindow.%1()").arg(QString::fromUtf8(listen)));
    Run(QStringLiteral("appWindow.onOffSpeakToSelectedAbonentShortcut()"));
    // Space on an abonent in any PFL switches it off; with none it listens.
    setPfl(abonentId, OrvanelCommon::PflType::Dialog);
    Press(Qt::Key_Space);
    setPfl("", OrvanelCommon::PflType::Off);
    Press(Qt::Key_Space);
    // Space on a device row: nothing.
    Select(device);
    Press(Qt::Key_Space);
    // Alt+O: test mode off, then PFL off.
    Select(abonent);
    Run(QStringLiteral("appWindow.disableAllInstalledTestModesShortcut()"));
    std::vector<std::string> sent;
    for (const std::string& text : PflRequests())
        sent.push_back(PflOf(text));
    const std::vector<std::string> expected = {Pfl("", "Off"), Pfl(abonentId, "Speak"), Pfl("", "Off"),
                                               Pfl(abonentId, "Listen"), Pfl(abonentId, "Off")};
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(Text(QStringLiteral("host.parentKeys.length")), "0");
}

// Alt+R puts the single selected abonent into the control field, or takes
// it out when it is controlled; F asks to follow the single object.
TEST_F(IntercomTreeViewSelectionTest, ControlAndFollowShortcutsUseTheSingleObject)
{
    LoadSelectable();
    const int device = OpenMultiAbonentDevice();
    ASSERT_GE(device, 0);
    const auto controlCalls = [&] {
        return harness->AppWindowCalls().filter(QRegularExpression(QStringLiteral("^(assignTo|removeFrom)Control")));
    };
    Select(device);
    Run(QStringLiteral("appWindow.assignAbonetSlotForControlShortcut()"));
    EXPECT_TRUE(controlCalls().isEmpty()) << "a device of several abonents";
    Select(device + 1);
    Run(QStringLiteral("appWindow.assignAbonetSlotForControlShortcut()"));
    ASSERT_EQ(controlCalls().size(), 1);
    EXPECT_EQ(controlCalls().front().toStdString(),
              "assignToControl(" + Text(QStringLiteral("String(objectAt(%1))").arg(device + 1)) + ")");

    Run(QStringLiteral("appWindow.followToAssignedAbonentShortcut()"));
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Run(QStringLiteral("appWindow.followToAssignedAbonentShortcut()"));
    EXPECT_EQ(Text(QStringLiteral("host.followed.join(',')")), Text(QStringLiteral("objectAt(%1).entryPtr").arg(device + 1)));
}
// An object chosen elsewhere (a followed one): selected at once, so that
// the position request that follows sees it, then shown with its branch
// opened.
TEST_F(IntercomTreeViewSelectionTest, AChosenObjectIsSelectedAtOnceAndShown)
{
    LoadSelectable();
    const int closedRows = Rows();
    Run(QStringLiteral("host.target = (function() { const proxy = view.model; "
                       "const device = proxy.index(proxy.rowCount() - 1, 0); "
                       "return _icom_data_manager.getObject(proxy.data(proxy.index(0, 0, device), Enums.Role.EntryPtr)) })()"));
    ASSERT_TRUE(Eval(QStringLiteral("!!host.target")).toBool());
    EXPECT_TRUE(Eval(QStringLiteral("(function() { view.clearSelectionAndSetCurrentSelectedObject(host.target); "
                                    "return view.objectSelection.singleObject === host.target })()"))
                    .toBool());
    Run(QStringLiteral("view.positionAtSelectedObject()"));
    EXPECT_TRUE(RowsBecome([&](double rows) { return rows > closedRows; }));
    Settle();
    const int row = Current();
    ASSERT_GT(row, 0);
    EXPECT_EQ(Selected(), std::to_string(row));
    EXPECT_TRUE(Eval(QStringLiteral("objectAt(%1) === host.target").arg(row)).toBool());
    EXPECT_GE(row, Number(QStringLiteral("view.treeView.topRow")));
    EXPECT_LE(row, Number(QStringLiteral("view.treeView.bottomRow")));
}
// A reset that leaves the rows (a column added) chooses again the rows
// chosen before it: the same objects selected, the same one current, its
// branch open and its row in view. A reload makes every row a new object:
// the first row is then the choice.
TEST_F(IntercomTreeViewSelectionTest, AResetKeepsTheChosenRowsWhileTheyStayAndAReloadChoosesTheFirstRow)
{
    LoadSelectable();
    // An abonent of the last device chosen, the first row added to the
    // choice.
    Run(QStringLiteral("host.target = (function() { const proxy = view.model; "
                       "const device = proxy.index(proxy.rowCount() - 1, 0); "
                       "return _icom_data_manager.getObject(proxy.data(proxy.index(0, 0, device), Enums.Role.EntryPtr)) })()"));
    ASSERT_TRUE(Eval(QStringLiteral("!!host.target")).toBool());
    Run(QStringLiteral("view.clearSelectionAndSetCurrentSelectedObject(host.target); view.positionAtSelectedObject()"));
    Run(QStringLiteral("view.treeView.selectionModel.select(view.treeView.modelIndex(0, 0), ItemSelectionModel.Select)"));
    const int row = Current();
    ASSERT_GT(row, 0);
    ASSERT_EQ(Selected(), "0," + std::to_string(row));
    Run(QStringLiteral("host.select = objectAt(0)"));

    manager->DevAboSlotTree().SetColumns(devabotest::DevAboTreeColumns({QStringLiteral("Room")}));
    Settle();
    EXPECT_EQ(Selected(), "0," + std::to_string(row));
    EXPECT_EQ(Current(), row);
    EXPECT_TRUE(Eval(QStringLiteral("objectAt(%1) === host.target").arg(row)).toBool());
    EXPECT_TRUE(Eval(QStringLiteral("objectAt(0) === host.select")).toBool());
    EXPECT_GE(row, Number(QStringLiteral("view.treeView.topRow")));
    EXPECT_LE(row, Number(QStringLiteral("view.treeView.bottomRow")));
    EXPECT_EQ(Number(QStringLiteral("view.objectSelection.selectedObjects.length")), 2);

    manager->LoadDevices(SharedDevices(GeneratedRecords().devices));
    ASSERT_TRUE(RowsBecome([](double rows) { return rows > 0; }));
    Settle();
    EXPECT_EQ(Selected(), "0");
    EXPECT_EQ(Current(), 0);
    EXPECT_FALSE(Eval(QStringLiteral("view.objectSelection.selectedObjects.includes(host.target)")).toBool());
}
// A double click on a row opens or closes it and leaves it selected alone.
TEST_F(IntercomTreeViewSelectionTest, ADoubleClickOpensAndClosesTheRow)
{
    LoadSelectable();
    const int closedRows = Rows();
    for (const bool opens : {true, false})
    {
        SCOPED_TRACE(opens ? "opens" : "closes");
        QQuickItem* const cell = TitleCell(0);
        ASSERT_NE(cell, nullptr);
        QTest::mouseDClick(&harness->View(), Qt::LeftButton, {},
                           cell->mapToScene(QPointF(cell->width() * 0.7, cell->height() / 2)).toPoint());
        Settle();
        EXPECT_TRUE(RowsBecome([&](double rows) { return opens ? rows > closedRows : rows == closedRows; }));
        EXPECT_EQ(Eval(QStringLiteral("view.treeView.isExpanded(0)")).toBool(), opens);
        EXPECT_EQ(Selected(), "0");
    }
}
// Delete over the groups tree: every selected group goes to the owner.
TEST_F(IntercomTreeViewSelectionTest, DeleteHandsOverEverySelectedGroup)
{
    IcomConnectionsSortFilterModel groups;
    manager->IcomConnectionsTree().SetColumns(conntreetest::ConnectionTreeColumns());
    manager->IcomConnectionsTree().SetRoleNames(conntreetest::ConnectionTreeNamedRoles());
    groups.setSourceIcomConnectionsTreeModel(&manager->IcomConnectionsTree());
    harness->SetContextProperty(QStringLiteral("_test_groups"), &groups);
    LoadSelectable();
    Run(QStringLiteral("view.model = _test_groups"));
    ASSERT_TRUE(RowsBecome([](double rows) { return rows >= 3; }));
    Focus();
    Select(0);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    Press(Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_EQ(Selected(), "0,1,2");
    ASSERT_TRUE(Eval(QStringLiteral("[0, 1, 2].every(r => objectAt(r).type === Enums.EntryType.IcomConnection)")).toBool());
    Run(QStringLiteral("host.disconnected = []"));
    Press(Qt::Key_Delete);
    EXPECT_EQ(Text(QStringLiteral("host.disconnected.join(';')")),
              Text(QStringLiteral("[0, 1, 2].map(r => objectAt(r).entryPtr).join(',')")));
}
} // namespace intercomtreeviewtest

