// The control area used with the mouse and keys in the real window:
// selecting cells by clicks (Ctrl, Shift, plain), clearing the selection
// with a tap on free space, emptying the selected cells with Delete,
// dragging a cell onto another, dropping objects of the trees onto cells
// and free space, and the three menus: their rows by control mode, role and
// controller mode, and what each row does.

#include "qml/ControlAreaFixture.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace controlareamousetest
{
using controlareatest::ControlAreaFixture;
using controlareatest::kControlDefault;
using controlareatest::kControlExtended;
using controlareatest::kControlSimplified;
using controlareatest::UserRole;
using CellIds = std::vector<std::string>;

// The fixture supplies the window, the cells and the helpers used below; this class adds one
// expression builder. GoogleTest makes a new fixture object for each TEST_F, but the cases looped
// over inside one test share it. Such a loop therefore has to undo what a case did, with Reset()
// or by hand, before the next case starts.
class ControlAreaMouseTest : public ControlAreaFixture
{
protected:
    // Gives the text of a QML expression, not an index: it has to be spliced into an expression
    // and evaluated, as the Assign test does with EvalIn.
    QString TreeIndex(const char* name)
    {
        return QStringLiteral("_dev_abo_slot_tree_model.getPersistentModelIndex(%1)").arg(Address(name));
    }
};

// The cells are opened once and shared by all the cases, as clicks alone change the selection and
// not the cells.
TEST_F(ControlAreaMouseTest, ClicksSelectCellsByTheirModifiers)
{
    struct Click
    {
        int row;
        Qt::KeyboardModifiers mods;
    };
    struct Case
    {
        const char* name;
        std::vector<Click> clicks;
        // Rows in ascending order, whatever the order of the clicks.
        std::vector<int> selected;
        // The grid's lastSelectedRow after the last click, -1 for none. A Shift click selects the
        // range between it and the clicked row.
        int anchor;
    };
    // The anchor follows the last click that had an effect, even one that takes a cell out: 1,
    // Ctrl 3, Ctrl 1 leaves {3} with the anchor at 1. In the last case the click on 0 gives {0},
    // Ctrl on 4 gives {0, 4} with the anchor at 4, and Shift on 2 adds 2 to 4, so {0, 2, 3, 4}
    // with the anchor at 2.
    const Case cases[] = {
        {"a plain click selects its cell alone", {{1, {}}, {3, {}}}, {3}, 3},
        {"Ctrl adds a cell", {{1, {}}, {3, Qt::ControlModifier}}, {1, 3}, 3},
        {"Ctrl takes a selected cell out", {{1, {}}, {3, Qt::ControlModifier}, {1, Qt::ControlModifier}}, {3}, 1},
        {"Shift without an anchor does nothing", {{2, Qt::ShiftModifier}}, {}, -1},
        {"Shift selects back to the anchor", {{3, {}}, {1, Qt::ShiftModifier}}, {1, 2, 3}, 1},
        {"Shift keeps the cells selected before",
         {{0, {}}, {4, Qt::ControlModifier}, {2, Qt::ShiftModifier}},
         {0, 2, 3, 4},
         2},
    };
    // Five rows, as the cases click up to row 4. Rows 1 and 3 are empty, so the cases also show
    // that an empty cell is selected like an occupied one.
    Open({L"a1", L"", L"a3", L"", L"va"});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The selection belongs to the cells and the anchor to the grid, so both are put back. The
        // case before the one without an anchor ends with the anchor at 1; if that stayed, Shift
        // on 2 would have a range to select.
        cells->clearSelection();
        Grid()->setProperty("lastSelectedRow", -1);
        // Takes the focus off the cell clicked last. The first two cases both end on cell 3, so a
        // focus left over from the first could satisfy the check of the second.
        Grid()->forceActiveFocus();
        Layout();
        for (const Click& click : c.clicks)
            ClickCell(click.row, click.mods);
        EXPECT_EQ(Selected(), c.selected);
        EXPECT_EQ(GridValue("lastSelectedRow").toInt(), c.anchor);
        // back() needs at least one click in a case. The click without an anchor is expected to
        // leave the focus alone as well as the selection.
        const int focused = c.clicks.back().row;
        EXPECT_EQ(Cell(focused)->hasActiveFocus(), c.anchor != -1) << "the clicked cell takes the focus";
    }
}

TEST_F(ControlAreaMouseTest, ALeftTapOnFreeSpaceClearsTheSelection)
{
    Open({L"a1", L"a3"});
    ClickCell(0);
    ClickCell(1, Qt::ControlModifier);
    // Set by hand, so that the -1 expected after the tap shows a real change.
    Grid()->setProperty("currentIndex", 1);
    ASSERT_EQ(Selected(), (std::vector<int>{0, 1}));
    QTest::mouseClick(window, Qt::LeftButton, {}, FreePoint());
    Layout();
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(GridValue("lastSelectedRow").toInt(), -1);
    EXPECT_EQ(GridValue("currentIndex").toInt(), -1);
}

TEST_F(ControlAreaMouseTest, DeleteEmptiesTheSelectedCellsWithoutAskingAboutTestModes)
{
    // a2 is in the tone test mode.
    Open({L"a1", L"a2", L"a3"});
    ClickCell(0);
    ClickCell(1, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    Layout();
    // The list keeps its three rows: Delete empties the cells and does not remove them.
    EXPECT_EQ(Ids(), (CellIds{"", "", "a3"}));
    EXPECT_FALSE(Opened("controlSelectionTestModeDialog"));
    EXPECT_TRUE(Sent().empty()) << "the test mode stays";
    // One record for each emptied cell, in row order. The space at the end belongs to the expected
    // text: nothing follows the row number, since the cell is now empty.
    EXPECT_EQ(TakeStored(), (CellIds{"StoreCell 0 ", "StoreCell 1 "}));
}

TEST_F(ControlAreaMouseTest, DraggingACellOntoAnotherMovesTheAbonentsFirstCellThere)
{
    struct Case
    {
        const char* name;
        std::vector<std::wstring> stored;
        int from;
        int to;
        // The whole list of ids after the drop, in order, with "" for an empty cell.
        CellIds after;
    };
    // A drop moves a cell and does not swap two. Forwards, a1 leaves row 0, the rest becomes a3,
    // "", va, and a1 goes in at row 3. In the case of the later cell, the a1 at row 0 moves to row
    // 1, giving a3, a1, a1; moving the dragged cell itself would have given a1, a1, a3.
    const Case cases[] = {
        {"forwards", {L"a1", L"a3", L"", L"va"}, 0, 3, {"a3", "", "va", "a1"}},
        {"backwards", {L"a1", L"a3", L"", L"va"}, 3, 1, {"a1", "va", "a3", ""}},
        {"onto a cell of the same abonent: refused", {L"a1", L"a3", L"a1"}, 0, 2, {"a1", "a3", "a1"}},
        // The model moves the abonent's first cell, whichever was dragged.
        {"a later cell of an abonent", {L"a1", L"a3", L"a1"}, 2, 1, {"a3", "a1", "a1"}},
        {"an empty cell: no drop", {L"a1", L"", L"a3"}, 1, 2, {"a1", "", "a3"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(c.stored);
        DragMouse(CellPoint(c.from), CellPoint(c.to));
        EXPECT_EQ(Ids(), c.after);
        // Checked for refused drops and for the empty cell too: the drag state must not outlast
        // the mouse button, whatever became of the drop.
        EXPECT_FALSE(GridValue("inDrag").toBool());
        EXPECT_FALSE(Named("controlDragProxy")->property("visible").toBool()) << "the label goes with the drag";
        Reset();
    }
}

TEST_F(ControlAreaMouseTest, TheDraggedCellsLabelShowsItsAbonentWhileTheDragLasts)
{
    Open({L"a1", L"", L"a3"});
    // Leaves the left button held, so that the label can be looked at in the middle of the drag.
    // The mouseRelease below ends it.
    StartDrag(CellPoint(0));
    QObject* label = Named("controlDragProxy");
    EXPECT_TRUE(label->property("visible").toBool());
    // The label shows the abonent's title, not its id a1.
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("Alpha"));
    EXPECT_TRUE(GridValue("inDrag").toBool());
    QTest::mouseRelease(window, Qt::LeftButton, {}, FreePoint());
    Layout();
    EXPECT_FALSE(label->property("visible").toBool());
    EXPECT_EQ(Ids(), (CellIds{"a1", "", "a3"})) << "a cell dropped on free space stays where it was";
}

TEST_F(ControlAreaMouseTest, DropsFromTheTreesGoByTheObjectsKind)
{
    struct Case
    {
        const char* name;
        // The dragged objects' entry names, "none" for a null object.
        std::vector<const char*> objects;
        // The cell dropped on, -1 the free space.
        int target;
        CellIds after;
    };
    // The cases start from a1 and two empty cells, and a refused drop leaves exactly that. A
    // device of several abonents fills cells from the target on: dev:v1 dropped on row 1 puts va
    // there and vb in row 2. Two objects are refused as a whole; the first is not taken alone.
    const Case cases[] = {
        {"an abonent onto an empty cell", {"ab:a3"}, 1, {"a1", "a3", ""}},
        {"the cell's own abonent: refused", {"ab:a1"}, 0, {"a1", "", ""}},
        {"a device of one abonent onto an empty cell", {"dev:p3"}, 2, {"a1", "", "a3"}},
        {"a device of one abonent onto its abonent's cell: refused", {"dev:p1"}, 0, {"a1", "", ""}},
        {"a device of several abonents onto an empty cell", {"dev:v1"}, 1, {"a1", "va", "vb"}},
        {"a device of several abonents onto an occupied cell: refused", {"dev:v1"}, 0, {"a1", "", ""}},
        {"nothing: refused", {"none"}, 1, {"a1", "", ""}},
        {"two objects: refused", {"ab:a3", "ab:va"}, 1, {"a1", "", ""}},
        {"an abonent onto free space: the first free cell", {"ab:a3"}, -1, {"a1", "a3", ""}},
        {"nothing onto free space", {"none"}, -1, {"a1", "", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open({L"a1", L"", L""});
        // Collects QML expressions that are joined into the text of an array, such as [null] for
        // "none", or two object expressions with a comma between them.
        QStringList objects;
        for (const char* name : c.objects)
            objects.push_back(std::string(name) == "none" ? QStringLiteral("null") : Object(name));
        DropObjects(QLatin1Char('[') + objects.join(QLatin1Char(',')) + QLatin1Char(']'),
                    c.target >= 0 ? CellPoint(c.target) : FreePoint());
        EXPECT_EQ(Ids(), c.after);
        // A refusal is silent, and so is a successful drop here: neither may leave one of these
        // questions open.
        for (const char* dialog : {"controlReplaceDialog", "controlMultiChannelDialog", "controlAlreadyAssignedDialog"})
            EXPECT_FALSE(Opened(dialog)) << dialog;
        Reset();
    }
}

TEST_F(ControlAreaMouseTest, TheCellMenuOffersItsRowsByModeRoleAndControllerMode)
{
    struct Case
    {
        const char* name;
        int mode;
        UserRole role;
        // The name of the controlled device, or nullptr for a window without controller mode. The
        // pointer also decides the flag passed to Open, which then gets an empty name.
        const char* controlled;
        std::vector<std::wstring> stored;
        int row;
        // The texts in menu order, with "-" for a separator.
        QStringList rows;
        // The left padding expected of the Remove row: 3 in the default mode, 23 in the modes
        // whose menus have the tone, listen, speak and dialog rows.
        int padding;
    };
    const QStringList extended = {
        QStringLiteral("Tone#1 AB"),  QStringLiteral("Tone#2 AB"),  QStringLiteral("Tone#1 SRV"),
        QStringLiteral("Tone#2 SRV"), QStringLiteral("-"),          QStringLiteral("Listen AB"),
        QStringLiteral("Listen SRV"), QStringLiteral("Listen"),     QStringLiteral("-"),
        QStringLiteral("Speak AB"),   QStringLiteral("Speak SRV"),  QStringLiteral("Speak"),
        QStringLiteral("-"),          QStringLiteral("Dialog AB"),  QStringLiteral("Dialog SRV"),
        QStringLiteral("Dialog"),     QStringLiteral("-"),          QStringLiteral("Remove"),
        QStringLiteral("Clear"),      QStringLiteral("Go to abonent")};
    // Go to abonent is missing for the operator, and Assign... is missing in controller mode. The
    // simplified menu of an empty cell loses its control rows but keeps the separator after them,
    // so it begins with "-".
    const Case cases[] = {
        {"default, occupied", kControlDefault, UserRole::Admin, nullptr, {L"a3", L""}, 0,
         {QStringLiteral("Remove"), QStringLiteral("Clear"), QStringLiteral("Go to abonent")}, 3},
        {"default, occupied, operator", kControlDefault, UserRole::Operator, nullptr, {L"a3", L""}, 0,
         {QStringLiteral("Remove"), QStringLiteral("Clear")}, 3},
        {"default, empty", kControlDefault, UserRole::Admin, nullptr, {L"a3", L""}, 1,
         {QStringLiteral("Remove"), QStringLiteral("Assign...")}, 3},
        {"default, empty, controller mode", kControlDefault, UserRole::Admin, "v1", {L"", L"", L""}, 2,
         {QStringLiteral("Remove")}, 3},
        {"extended, occupied", kControlExtended, UserRole::Admin, nullptr, {L"a3", L""}, 0, extended, 23},
        {"simplified, occupied", kControlSimplified, UserRole::Admin, nullptr, {L"a3", L""}, 0,
         {QStringLiteral("Tone#1"), QStringLiteral("Tone#2"), QStringLiteral("Listen"), QStringLiteral("Speak"),
          QStringLiteral("Dialog"), QStringLiteral("-"), QStringLiteral("Remove"), QStringLiteral("Clear"),
          QStringLiteral("Go to abonent")},
         23},
        {"simplified, empty", kControlSimplified, UserRole::Admin, nullptr, {L"a3", L""}, 1,
         {QStringLiteral("-"), QStringLiteral("Remove"), QStringLiteral("Assign...")}, 23},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set for each case, so that none depends on the mode of the one before.
        Eval(QStringLiteral("appWindow.controlMode = %1").arg(c.mode));
        Open(c.stored, c.role, c.controlled != nullptr, QString::fromLatin1(c.controlled ? c.controlled : ""));
        ClickCell(c.row, {}, Qt::RightButton);
        ASSERT_TRUE(Opened("controlCellMenu"));
        EXPECT_EQ(MenuTexts("controlCellMenu"), c.rows);
        EXPECT_EQ(EvalIn(Named("controlCellMenu"), QStringLiteral("row")).toInt(), c.row);
        // Separators are items of the menu too, so a position in the expected list is also the
        // position for itemAt: 17 in the extended menu, 1 in the simplified menu of an empty cell.
        // Each case needs a Remove row, or the index would be -1.
        const int remove = static_cast<int>(c.rows.indexOf(QStringLiteral("Remove")));
        EXPECT_EQ(EvalIn(Named("controlCellMenu"), QStringLiteral("itemAt(%1).leftPadding").arg(remove)).toInt(),
                  c.padding);
        EvalIn(Named("controlCellMenu"), QStringLiteral("close()"));
        Layout();
        EXPECT_FALSE(Opened("controlCellMenu"));
        // The menu holds its cell's row only while it is open.
        EXPECT_EQ(EvalIn(Named("controlCellMenu"), QStringLiteral("row")).toInt(), -1);
        Reset();
    }
}

TEST_F(ControlAreaMouseTest, TheSelectionAndFreeSpaceMenusOfferTheirRows)
{
    Open({L"a1", L"a3"});
    QTest::mouseClick(window, Qt::RightButton, {}, FreePoint());
    Layout();
    ASSERT_TRUE(Opened("controlFreeSpaceMenu"));
    EXPECT_EQ(MenuTexts("controlFreeSpaceMenu"), (QStringList{QStringLiteral("Add cell"), QStringLiteral("Add cells..."),
                                                              QStringLiteral("Clear all"),
                                                              QStringLiteral("Delete all cells")}));
    // Closed first, as the clicks that follow are meant for the cells and not for an open menu.
    EvalIn(Named("controlFreeSpaceMenu"), QStringLiteral("close()"));
    ClickCell(0);
    ClickCell(1, Qt::ControlModifier);
    // The clicked cell is one of the two selected, so the menu of the selection opens in place of
    // the cell's own.
    ClickCell(1, {}, Qt::RightButton);
    ASSERT_TRUE(Opened("controlMultipleSelectionMenu"));
    EXPECT_FALSE(Opened("controlCellMenu"));
    EXPECT_EQ(MenuTexts("controlMultipleSelectionMenu"), (QStringList{QStringLiteral("Remove"), QStringLiteral("Clear")}));
    EvalIn(Named("controlMultipleSelectionMenu"), QStringLiteral("close()"));
    Layout();
    // A selected cell alone has the cell's menu.
    ClickCell(0);
    // The plain click before this one replaced the selection of both cells with cell 0 alone,
    // which is what brings the cell's menu back.
    ClickCell(0, {}, Qt::RightButton);
    EXPECT_TRUE(Opened("controlCellMenu"));
    EXPECT_FALSE(Opened("controlMultipleSelectionMenu"));
}

TEST_F(ControlAreaMouseTest, TheCellMenusRowsActOnTheCell)
{
    struct Case
    {
        const char* name;
        std::vector<std::wstring> stored;
        int row;
        const char* entry;
        CellIds after;
        std::vector<std::string> storedCalls;
    };
    // The row numbers in the records are those at the moment of each call. Removing a1 from a1,
    // a3, a1 takes row 0 first; the other a1 then moves from row 2 to row 1, hence RemoveCell 1.
    // Clear shifts nothing, so its records name rows 0 and 2.
    const Case cases[] = {
        {"Remove on an empty cell deletes it", {L"a1", L"", L"a1"}, 1, "Remove", {"a1", "a1"}, {"RemoveCell 1"}},
        {"Remove deletes every cell of the abonent", {L"a1", L"a3", L"a1"}, 2, "Remove", {"a3"},
         {"RemoveCell 0", "RemoveCell 1"}},
        {"Clear empties every cell of the abonent", {L"a1", L"a3", L"a1"}, 0, "Clear", {"", "a3", ""},
         {"StoreCell 0 ", "StoreCell 2 "}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(c.stored);
        ClickCell(c.row, {}, Qt::RightButton);
        ChooseInMenu("controlCellMenu", QString::fromLatin1(c.entry));
        EXPECT_EQ(Ids(), c.after);
        EXPECT_EQ(TakeStored(), c.storedCalls);
        Reset();
    }
}

TEST_F(ControlAreaMouseTest, GoToAbonentAsksTheWindowToShowTheAbonent)
{
    Open({L"a3"});
    // Made before the menu is used, since a spy records only what is emitted after it exists. The
    // signal is found by its text at run time: a changed name or parameter type would still
    // compile, but the count would stay 0.
    QSignalSpy navigated(window, SIGNAL(navigateToConnectionsAreaRequested(QVariant)));
    ClickCell(0, {}, Qt::RightButton);
    ChooseInMenu("controlCellMenu", QStringLiteral("Go to abonent"));
    // Has to stop the test on failure, because at(0) below needs a recorded signal.
    ASSERT_EQ(navigated.count(), 1);
    // Compares object pointers: the signal must carry the very object QML has for a3, not merely
    // an equal id.
    EXPECT_EQ(navigated.at(0).at(0).value<QObject*>(), Eval(Object("ab:a3")).value<QObject*>());
}

TEST_F(ControlAreaMouseTest, AssignOpensTheSearchForTheCellAndPutsTheChoiceThere)
{
    Open({L"a1", L"", L""});
    // Row 2 is clicked although row 1 is empty too, so the result tells the clicked cell from the
    // first free one.
    ClickCell(2, {}, Qt::RightButton);
    ChooseInMenu("controlCellMenu", QStringLiteral("Assign..."));
    QObject* search = Named("controlAbonentSearchMenu");
    ASSERT_TRUE(search->property("opened").toBool());
    EXPECT_EQ(search->property("row").toInt(), 2);
    EXPECT_EQ(search->property("parent").value<QObject*>(), Eval(QStringLiteral("appWindow.globalDragParentItem")).value<QObject*>());
    // Stands in for picking a3 in the search: the selection is reported directly, with the
    // abonent's index in the tree model.
    EvalIn(search, QStringLiteral("sourceModelIdxSelected(%1)").arg(TreeIndex("ab:a3")));
    // Hides the menu by its property; the row it was opened for is then expected to be forgotten.
    search->setProperty("visible", false);
    Layout();
    EXPECT_EQ(Ids(), (CellIds{"a1", "", "a3"}));
    EXPECT_EQ(search->property("row").toInt(), -1);
}

TEST_F(ControlAreaMouseTest, TheFreeSpaceMenusRowsAddCellsAndOpenTheirDialogs)
{
    Open({L"a1"});
    QTest::mouseClick(window, Qt::RightButton, {}, FreePoint());
    ChooseInMenu("controlFreeSpaceMenu", QStringLiteral("Add cell"));
    EXPECT_EQ(Ids(), (CellIds{"a1", ""}));
    // Also empties the record, so the check at the end of the test sees only what the dialogs
    // stored.
    EXPECT_EQ(TakeStored(), (CellIds{"StoreCell 1 "}));
    const std::pair<const char*, const char*> dialogs[] = {{"Add cells...", "controlAddCellsDialog"},
                                                           {"Clear all", "controlClearAllDialog"},
                                                           {"Delete all cells", "controlDeleteAllDialog"}};
    // Cancelling has to leave both the cells and the store as they were after Add cell, so the
    // three rounds share one final check.
    for (const auto& [entry, dialog] : dialogs)
    {
        QTest::mouseClick(window, Qt::RightButton, {}, FreePoint());
        ChooseInMenu("controlFreeSpaceMenu", QString::fromLatin1(entry));
        EXPECT_TRUE(Opened(dialog)) << entry;
        Answer(dialog, "Cancel");
        EXPECT_FALSE(Opened(dialog));
    }
    EXPECT_EQ(Ids(), (CellIds{"a1", ""}));
    EXPECT_TRUE(TakeStored().empty());
}

TEST_F(ControlAreaMouseTest, TheSelectionMenuRemovesOrClearsTheSelectedCells)
{
    struct Case
    {
        const char* entry;
        CellIds after;
    };
    // Both start from a1, a3, va with rows 1 and 2 selected. Remove shortens the list to a1, while
    // Clear keeps three rows and empties the last two.
    const Case cases[] = {{"Remove", {"a1"}}, {"Clear", {"a1", "", ""}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        Open({L"a1", L"a3", L"va"});
        ClickCell(1);
        ClickCell(2, Qt::ControlModifier);
        // The right click must land on a selected cell and keep the selection, or the menu of the
        // selection would not open.
        ClickCell(2, {}, Qt::RightButton);
        ChooseInMenu("controlMultipleSelectionMenu", QString::fromLatin1(c.entry));
        EXPECT_EQ(Ids(), c.after);
        EXPECT_FALSE(Opened("controlSelectionTestModeDialog")) << "no abonent of them is in a test mode";
        Reset();
    }
}
} // namespace controlareamousetest
