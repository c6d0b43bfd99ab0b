// Putting abonents and devices into control cells through the control
// area's functions and answering its dialogs in the real window: the target
// cell (the highest selected one, else the first free one, a new one when
// all are occupied), the replacement confirmation, the "Already assigned"
// question with its marked cells, the multi-channel warning, the test-mode
// questions before removing and clearing (the switch-off seen as the
// request the manager sends), the confirmations of clearing and deleting
// all cells, and the "Add cells" dialog with its number field.

#include "qml/ControlAreaFixture.h"

#include <QtCore/QString>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace controlareadialogstest
{
using controlareatest::ControlAreaFixture;
using datamanagertest::json;
using CellIds = std::vector<std::string>;

// The request that switches an abonent's test mode off.
datamanagertest::QmlExpected TestModeOff(const char* abonent)
{
    return {L"ChangeAbonentOperatorData", {json{{"Id", abonent}, {"TestMode", "Off"}}}};
}

// Cells are given by zero-based row, and entries by names such as "ab:a3" for an abonent or
// "dev:p3" for a device. Each table-driven test opens its own cells for a case and resets after
// it, so a case states its whole starting state.
class ControlAreaDialogsTest : public ControlAreaFixture
{
protected:
    // Passes no row, so the area has to choose the target cell itself from the selection and the
    // free cells.
    void Assign(const char* name)
    {
        Area(QStringLiteral("assignObject(%1)").arg(Object(name)));
        Layout();
    }
    // Names the target row, so the selection plays no part. The entry travels as a persistent
    // model index made from its address, where Assign hands over the object itself.
    void AssignTo(const char* name, int row)
    {
        Area(QStringLiteral("assignOrReplace(_dev_abo_slot_tree_model.getPersistentModelIndex(%1), %2)")
                 .arg(Address(name))
                 .arg(row));
        Layout();
    }
    // The dialog must have been opened before this is called: dialogs are made at their first
    // opening, and the pointer is used here without a check.
    QString Message(const char* dialog) { return Named(dialog)->property("message").toString(); }
};

TEST_F(ControlAreaDialogsTest, AssigningGoesToTheHighestSelectedCellOrTheFirstFreeOne)
{
    struct Case
    {
        const char* name;
        std::vector<std::wstring> stored;
        std::vector<int> selected;
        const char* object;
        CellIds after;
    };
    // In the third case rows 0 and 2 are selected and row 1 is free. Row 2 must win: taking row 0
    // would raise the replacement question, and taking row 1 would ignore the selection. In the
    // last case p3 has the single abonent a3, so the cell ends up with a3, in the selected row 1
    // and not in the free row 0.
    const Case cases[] = {
        {"no selection: the first free cell", {L"a1", L"", L""}, {}, "ab:a3", {"a1", "a3", ""}},
        {"every cell occupied: a new one", {L"a1", L"a3"}, {}, "ab:va", {"a1", "a3", "va"}},
        {"the highest selected cell", {L"a1", L"", L""}, {0, 2}, "ab:a3", {"a1", "", "a3"}},
        {"a device of one abonent", {L"", L""}, {1}, "dev:p3", {"", "a3"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open(c.stored);
        // The two-row case depends on the first row staying selected when the second one is added.
        for (int row : c.selected)
            cells->selectCell(row, true);
        Assign(c.object);
        EXPECT_EQ(Ids(), c.after);
        EXPECT_FALSE(Opened("controlReplaceDialog"));
        Reset();
    }
}

TEST_F(ControlAreaDialogsTest, AnOccupiedCellIsReplacedOnlyAsTheConfirmationAnswers)
{
    struct Case
    {
        const char* button;
        CellIds after;
    };
    // Row 0 is selected and a3 is assigned. Replacing changes row 0 alone, so the second a1 in row
    // 2 stays; the free-cell answer leaves row 0 as it was and fills row 1.
    const Case cases[] = {
        {"replaceButton", {"a3", "", "a1"}},
        {"useFreeCellButton", {"a1", "a3", "a1"}},
        {"cancelButton", {"a1", "", "a1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        // a3 is in no cell here, so the "Already assigned" question does not follow the
        // replacement.
        Open({L"a1", L"", L"a1"});
        cells->selectCell(0, true);
        Assign("ab:a3");
        ASSERT_TRUE(Opened("controlReplaceDialog"));
        EXPECT_EQ(Message("controlReplaceDialog").toStdString(),
                  "Selected cell is occupied. Would you like to replace abonent Alpha with abonent Charlie?");
        Answer("controlReplaceDialog", c.button);
        EXPECT_FALSE(Opened("controlReplaceDialog"));
        EXPECT_EQ(Ids(), c.after);
        // What the dialog held is gone once it has closed.
        QObject* dialog = Named("controlReplaceDialog");
        // The dialog object outlives its closing, so a title, index or row left in it would still
        // be there at the next opening.
        EXPECT_TRUE(dialog->property("newAbonentTitle").toString().isEmpty());
        EXPECT_TRUE(EvalIn(dialog, QStringLiteral("modelIdx === null && row === null")).toBool());
        Reset();
    }
}

TEST_F(ControlAreaDialogsTest, ReturnInTheReplacementConfirmationReplaces)
{
    Open({L"a1", L""});
    AssignTo("ab:a3", 0);
    ASSERT_TRUE(Opened("controlReplaceDialog"));
    // No button is clicked first, so this also requires that the open dialog has the keyboard and
    // takes Return as its replace answer.
    Key(Qt::Key_Return);
    Layout();
    EXPECT_EQ(Ids(), (CellIds{"a3", ""}));
}

TEST_F(ControlAreaDialogsTest, AnAbonentAlreadyInCellsIsAssignedAsTheQuestionAnswers)
{
    struct Case
    {
        const char* button;
        CellIds after;
    };
    // a1 is in rows 1 and 4 and goes to the empty row 2. Resetting the previous cells empties 1
    // and 4 but keeps them in the list, so there are still five cells; assigning anyway leaves a1
    // in all three.
    const Case cases[] = {
        {"resetPreviousButton", {"", "", "a1", "", ""}},
        {"assignAnywayButton", {"", "a1", "a1", "", "a1"}},
        {"cancelButton", {"", "a1", "", "", "a1"}},
    };
    // Low cells in one column, so that the first marked one is scrolled to.
    Eval(QStringLiteral("appWindow.generalSettings.controlDefaultModeCellHeight = 60"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        Open({L"", L"a1", L"", L"", L"a1"});
        window->resize(300, window->height());
        // Scrolling to the end first moves the view away from row 1, so finding that cell in view
        // later shows that the question scrolled back to it.
        EvalIn(Grid(), QStringLiteral("positionViewAtEnd()"));
        Layout();
        AssignTo("ab:a1", 2);
        ASSERT_TRUE(Opened("controlAlreadyAssignedDialog"));
        // The message counts cells from one, the model from zero: rows 1 and 4 are shown as [2,
        // 5].
        EXPECT_EQ(Message("controlAlreadyAssignedDialog").toStdString(),
                  "Abonent Alpha is already assigned to control cells [2, 5]");
        EXPECT_EQ(Highlighted(), (std::vector<int>{1, 4}));
        // A grid view keeps items for the rows in or near its view, so a missing item here would
        // mean that the view had not moved to the cell.
        QQuickItem* first = Cell(1);
        ASSERT_NE(first, nullptr);
        // Mapped to the grid itself and not to its scrolled content, so 0 to the grid's height is
        // the visible part. The half pixel below allows for fractional positions.
        const QRectF shown = first->mapRectToItem(Grid(), QRectF(0, 0, first->width(), first->height()));
        EXPECT_GE(shown.top(), -0.5) << "the first marked cell is in view";
        EXPECT_LE(shown.bottom(), Grid()->height() + 0.5);
        Answer("controlAlreadyAssignedDialog", c.button);
        EXPECT_FALSE(Opened("controlAlreadyAssignedDialog"));
        EXPECT_EQ(Ids(), c.after);
        EXPECT_TRUE(Highlighted().empty()) << "the marks go with the dialog";
        Reset();
    }
}

// Two questions in a row: row 0 is occupied by a3, and a1 is already in row 1. The second question
// appears once the first is answered with replace.
TEST_F(ControlAreaDialogsTest, ReplacingByAnAbonentThatIsElsewhereAsksAboutItToo)
{
    Open({L"a3", L"a1"});
    AssignTo("ab:a1", 0);
    Answer("controlReplaceDialog", "replaceButton");
    ASSERT_TRUE(Opened("controlAlreadyAssignedDialog"));
    // The target row 0 is not marked, just the other cell that holds a1.
    EXPECT_EQ(Highlighted(), std::vector<int>{1});
    Answer("controlAlreadyAssignedDialog", "resetPreviousButton");
    EXPECT_EQ(Ids(), (CellIds{"a1", ""}));
}

TEST_F(ControlAreaDialogsTest, ADeviceOfSeveralAbonentsGoesOnlyIntoAnEmptyCell)
{
    Open({L"a1", L"", L"", L"a3"});
    // Row 0 is occupied, and for a device of two abonents that brings the warning in place of the
    // replacement question.
    AssignTo("dev:v1", 0);
    ASSERT_TRUE(Opened("controlMultiChannelDialog"));
    EXPECT_EQ(Named("controlMultiChannelDialog")->property("title").toString().toStdString(),
              "Cannot assign multi-channel device to control");
    Answer("controlMultiChannelDialog", "Ok");
    EXPECT_EQ(Ids(), (CellIds{"a1", "", "", "a3"}));
    AssignTo("dev:v1", 2);
    EXPECT_FALSE(Opened("controlMultiChannelDialog"));
    // va takes the target row 2, row 3 is skipped because a3 is in it, and vb gets a new row 4.
    // Row 1 stays empty although it is free, since it lies before the target.
    EXPECT_EQ(Ids(), (CellIds{"a1", "", "va", "a3", "vb"})) << "its abonents fill the free cells from there on";
}

TEST_F(ControlAreaDialogsTest, RemovingOrClearingAnAbonentInATestModeAsksFirst)
{
    struct Case
    {
        const char* name;
        const char* call;
        const char* answer;
        CellIds after;
        bool switchedOff;
    };
    // Both calls act on every cell of a2. Removing takes rows 0 and 2 out, so one cell is left;
    // clearing empties them in place, so a3 stays in row 1.
    const Case cases[] = {
        {"remove, yes", "removeWithCheck", "Yes", {"a3"}, true},
        {"remove, cancel", "removeWithCheck", "Cancel", {"a2", "a3", "a2"}, false},
        {"clear, yes", "clearWithCheck", "Yes", {"", "a3", ""}, true},
        {"clear, cancel", "clearWithCheck", "Cancel", {"a2", "a3", "a2"}, false},
    };
    // a2 is in the tone test mode.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Open({L"a2", L"a3", L"a2"});
        Area(QStringLiteral("%1(%2)").arg(QLatin1String(c.call), Object("ab:a2")));
        Layout();
        ASSERT_TRUE(Opened("controlTestModeDialog"));
        EXPECT_EQ(Ids(), (CellIds{"a2", "a3", "a2"})) << "nothing before the answer";
        EXPECT_TRUE(Sent().empty());
        Answer("controlTestModeDialog", c.answer);
        // One request is expected although a2 was in two cells: the mode belongs to the abonent,
        // not to the cell.
        if (c.switchedOff)
            datamanagertest::ExpectQmlRequests(*rest, {TestModeOff("a2")});
        else
            EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(Ids(), c.after);
        EXPECT_TRUE(EvalIn(Named("controlTestModeDialog"), QStringLiteral("object === null")).toBool());
        Reset();
    }
}

TEST_F(ControlAreaDialogsTest, ADeviceWithAnAbonentInATestModeIsAskedAboutAsWell)
{
    Open({L"a2", L"a1"});
    // The test mode is set on the abonent a2, not on its device p2, so the check has to look
    // through the device's abonents. The request then names a2 as well.
    Area(QStringLiteral("removeWithCheck(%1)").arg(Object("dev:p2")));
    Layout();
    ASSERT_TRUE(Opened("controlTestModeDialog"));
    Answer("controlTestModeDialog", "Yes");
    datamanagertest::ExpectQmlRequests(*rest, {TestModeOff("a2")});
    EXPECT_EQ(Ids(), (CellIds{"a1"}));
    // Without a test mode nothing is asked.
    Area(QStringLiteral("removeWithCheck(%1)").arg(Object("dev:p1")));
    Layout();
    EXPECT_FALSE(Opened("controlTestModeDialog"));
    // The cell of a1 was the last one, so the list is now empty.
    EXPECT_TRUE(Ids().empty());
}

TEST_F(ControlAreaDialogsTest, TheSelectionsQuestionDecidesWhetherTestModesAreReset)
{
    struct Case
    {
        const char* entry;
        const char* answer;
        CellIds after;
        bool switchedOff;
    };
    // "No" still removes or clears the cells and leaves the test mode on; "Cancel" drops the whole
    // action. Of the two selected abonents a2 alone has a mode, so "Yes" sends a single request.
    const Case cases[] = {
        {"Remove", "Yes", {"a1"}, true},
        {"Remove", "No", {"a1"}, false},
        {"Remove", "Cancel", {"a2", "a3", "a1"}, false},
        {"Clear", "Yes", {"", "", "a1"}, true},
        {"Clear", "No", {"", "", "a1"}, false},
        {"Clear", "Cancel", {"a2", "a3", "a1"}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.entry) + " " + c.answer);
        Open({L"a2", L"a3", L"a1"});
        ClickCell(0);
        ClickCell(1, Qt::ControlModifier);
        // The right click lands on a cell of the selection, which must keep both rows selected for
        // the multiple selection menu to act on them.
        ClickCell(1, {}, Qt::RightButton);
        ChooseInMenu("controlMultipleSelectionMenu", QString::fromLatin1(c.entry));
        ASSERT_TRUE(Opened("controlSelectionTestModeDialog"));
        Answer("controlSelectionTestModeDialog", c.answer);
        if (c.switchedOff)
            datamanagertest::ExpectQmlRequests(*rest, {TestModeOff("a2")});
        else
            EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(Ids(), c.after);
        Reset();
    }
}

TEST_F(ControlAreaDialogsTest, ClearingOrDeletingAllCellsWaitsForTheConfirmation)
{
    struct Case
    {
        const char* call;
        const char* dialog;
        const char* answer;
        CellIds after;
        std::vector<std::string> storedCalls;
        bool switchedOff;
    };
    // "Ok" switches the mode of a2 off with no test-mode question in between. The change of the
    // whole list is expected in the storage as one call, not one for each cell.
    const Case cases[] = {
        {"clearAllAbonents", "controlClearAllDialog", "Ok", {"", "", ""}, {"ClearAllCells"}, true},
        {"clearAllAbonents", "controlClearAllDialog", "Cancel", {"a2", "", "a1"}, {}, false},
        {"deleteAllCells", "controlDeleteAllDialog", "Ok", {}, {"RemoveAllCells"}, true},
        {"deleteAllCells", "controlDeleteAllDialog", "Cancel", {"a2", "", "a1"}, {}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.call) + " " + c.answer);
        Open({L"a2", L"", L"a1"});
        Area(QStringLiteral("%1()").arg(QLatin1String(c.call)));
        Layout();
        ASSERT_TRUE(Opened(c.dialog));
        Answer(c.dialog, c.answer);
        EXPECT_EQ(Ids(), c.after);
        EXPECT_EQ(TakeStored(), c.storedCalls);
        if (c.switchedOff)
            datamanagertest::ExpectQmlRequests(*rest, {TestModeOff("a2")});
        else
            EXPECT_TRUE(Sent().empty());
        Reset();
    }
}

TEST_F(ControlAreaDialogsTest, EachDialogIsMadeWhenItFirstOpensAndKeptAfter)
{
    const char* const dialogs[] = {"controlMultiChannelDialog", "controlReplaceDialog",
                                   "controlAlreadyAssignedDialog", "controlTestModeDialog",
                                   "controlSelectionTestModeDialog", "controlClearAllDialog",
                                   "controlDeleteAllDialog", "controlAddCellsDialog"};
    // Searches the window's object tree without opening anything, so asking does not make the
    // dialog.
    const auto made = [this](const char* name) {
        return window->findChild<QObject*>(QString::fromLatin1(name)) != nullptr;
    };
    Open({L"a2", L"", L"a1"});
    for (const char* name : dialogs)
        EXPECT_FALSE(made(name)) << name << " made with the area";

    Area(QStringLiteral("deleteAllCells()"));
    Layout();
    ASSERT_TRUE(Opened("controlDeleteAllDialog"));
    // Kept to compare addresses after the second opening: an equal pointer shows that the dialog
    // was reused and not made anew.
    QObject* first = Named("controlDeleteAllDialog");
    for (const char* name : dialogs)
        EXPECT_EQ(made(name), std::string(name) == "controlDeleteAllDialog") << name;
    Answer("controlDeleteAllDialog", "Cancel");
    EXPECT_EQ(Ids(), (CellIds{"a2", "", "a1"}));

    // Opened again, the same dialog answers.
    Area(QStringLiteral("deleteAllCells()"));
    Layout();
    ASSERT_TRUE(Opened("controlDeleteAllDialog"));
    EXPECT_EQ(Named("controlDeleteAllDialog"), first);
    Answer("controlDeleteAllDialog", "Ok");
    EXPECT_EQ(Ids(), CellIds{});
    // The record covers both openings, so a single call also shows that the cancelled one stored
    // nothing and that the reused dialog acted once.
    EXPECT_EQ(TakeStored(), std::vector<std::string>{"RemoveAllCells"});
}

TEST_F(ControlAreaDialogsTest, AddCellsTakesAWholeNumberFromOneToNinetyNine)
{
    Open({L"a1"});
    Area(QStringLiteral("openAddCellsDialog()"));
    Layout();
    ASSERT_TRUE(Opened("controlAddCellsDialog"));
    QObject* field = Named("controlAddCellsField");
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("2"));
    ASSERT_TRUE(field->property("activeFocus").toBool());
    // Sends real key presses so that the field can refuse them, which setting its text directly
    // would bypass. The old text is selected and deleted first, so an empty string just clears the
    // field.
    const auto type = [this](const char* text) {
        QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(window, Qt::Key_Backspace);
        for (const char* key = text; *key != 0; ++key)
            QTest::keyClick(window, *key);
        Settle();
    };
    struct Case
    {
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {{"0", false}, {"100", false}, {"abc", false}, {"", false}, {"1", true}, {"99", true}};
    for (const Case& c : cases)
    {
        type(c.typed);
        // Both conditions are needed. A refused key can leave a shorter number that is acceptable
        // in itself, such as 10 after typing 100, while an empty field matches what was typed but
        // is not acceptable.
        const bool taken = field->property("acceptableInput").toBool()
                           && field->property("text").toString() == QString::fromLatin1(c.typed);
        EXPECT_EQ(taken, c.accepted) << c.typed << " shows " << field->property("text").toString().toStdString();
    }
    // A number the field does not take adds nothing.
    type("0");
    Answer("controlAddCellsDialog", "Ok");
    EXPECT_EQ(Ids().size(), 1u);
    Area(QStringLiteral("openAddCellsDialog()"));
    Layout();
    // The opening value 2 does not come back, so the next number must replace the old text and not
    // be added to it.
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("0")) << "the field keeps its text";
    type("7");
    Answer("controlAddCellsDialog", "Ok");
    // One cell was there and seven are added, which makes eight; the refused 0 added none.
    EXPECT_EQ(Ids().size(), 8u);
    EXPECT_FALSE(Opened("controlAddCellsDialog"));
}
} // namespace controlareadialogstest
