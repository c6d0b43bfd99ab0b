// The Automation tab's state machines page in the real main window, over
// the real state machine list wired to the real data manager as the GUI
// controller wires it, holding generated machines, with the requests it
// sends recorded and the server's notifications given to the list: several
// selected rows leave no current machine; Add and Cancel go back to the row
// current before, or to none; Create sends the composed machine and its row
// becomes current when the server reports it, while a row that comes
// without a creation pending changes no selection; a click on a row while
// a machine is composed asks about an edited one first; Add and another row
// ask about a machine's edits, and Escape stays with them; Remove asks for
// confirmation; Apply waits for a name; leaving the page with edits asks;
// the column order and the widths set by hand come back in a new window;
// an error cell shows the error background.

#include "StateMachinesAreaFixture.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

namespace smareatest
{
// Adds no state of its own; it gives the suite its name. GoogleTest builds a new fixture object
// for each test, so the data manager, the machine list and the window of one test do not reach the
// next, while the generated records are one constant set shared by the tests.
class StateMachinesAreaTest : public StateMachinesAreaFixture
{
};

// Runs four clicks on one page without resetting between them, since the Ctrl and Shift cases need
// the selection left by the case before.
TEST_F(StateMachinesAreaTest, SeveralSelectedRowsLeaveNoCurrentMachineButAddStaysEnabled)
{
    // A fatal assertion inside a helper returns from the helper alone. The wrapper stops the test
    // as well, which would otherwise go on with split and table still null.
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case
    {
        const char* name;
        int row;
        Qt::KeyboardModifiers mods;
        QStringList selected;
        bool current;
    };
    // The expected ids are read here, before the first click, so Open must have filled the table.
    // The cases chain: Ctrl adds row 3 to row 1, a plain click on row 2 replaces both, and Shift
    // then extends from row 2 to row 4, giving rows 2, 3 and 4.
    const Case cases[] = {
        {"one row", 1, {}, {IdAt(1)}, true},
        {"a second row by Ctrl", 3, Qt::ControlModifier, {IdAt(1), IdAt(3)}, false},
        {"one row again", 2, {}, {IdAt(2)}, true},
        {"a range by Shift", 4, Qt::ShiftModifier, {IdAt(2), IdAt(3), IdAt(4)}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClickRow(c.row, c.mods);
        EXPECT_EQ(SelectedIds(), c.selected);
        EXPECT_EQ(CurrentId(), c.current ? c.selected.front() : QStringLiteral("<none>"));
        EXPECT_EQ(PanelShown(), c.current);
        EXPECT_EQ(Enabled("smActivateButton"), c.current);
        EXPECT_EQ(Enabled("smRemoveButton"), c.current);
        EXPECT_TRUE(Enabled("smAddButton"));
        EXPECT_FALSE(InPage(QStringLiteral("root.modified")).toBool());
    }
    // Open empties the request record as its last step, so this covers the clicks of the whole
    // loop: selecting rows sends nothing.
    EXPECT_TRUE(SentNames().empty());
}

// Sets the filter on the data manager's GPIO part and follows it through two bindings, first to
// the page's root and then to the properties panel. Both are read for every filter, so a break
// between page and panel shows apart from one between manager and page.
TEST_F(StateMachinesAreaTest, TheTabsDeviceFilterReachesThePropertiesPanel)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const QVariantList devices = manager->Gpio().allDevices();
    ASSERT_GE(devices.size(), 2) << "the configuration needs devices with inputs or outputs";
    const QString first = devices[0].toMap().value(QStringLiteral("id")).toString();
    const QString second = devices[1].toMap().value(QStringLiteral("id")).toString();
    // A current machine is needed for the properties panel to be shown while its device list is
    // read.
    ClickRow(0);
    // The filters shrink from two devices to one to none, so each step changes the value and a
    // stale list from the step before fails. The last one checks that an empty filter arrives as
    // an empty list.
    const std::vector<std::vector<std::wstring>> filters = {
        {QtCommon::ToStdWString(first), QtCommon::ToStdWString(second)}, {QtCommon::ToStdWString(second)}, {}};
    for (const std::vector<std::wstring>& filter : filters)
    {
        SCOPED_TRACE(filter.size());
        manager->Gpio().ApplyAutomationDevicesFilter(filter);
        Frame();
        QStringList expected;
        for (const std::wstring& id : filter)
            expected.append(QtCommon::ToQString(id));
        // Expected and actual lists are sorted alike, so the test fixes which devices are included
        // and leaves their order open.
        expected.sort();
        QStringList page = InPage(QStringLiteral("Array.from(root.includedDeviceIds)")).toStringList();
        QStringList panel = InPage(QStringLiteral("Array.from(properties_panel.includedDeviceIds)")).toStringList();
        page.sort();
        panel.sort();
        EXPECT_EQ(page, expected);
        EXPECT_EQ(panel, expected);
    }
}

// Walks the whole table so that both directions of the switch are met, with the expectation for
// each row taken from the machine's own activated property.
TEST_F(StateMachinesAreaTest, ActivateSwitchesTheSelectedMachineAsItsStateSays)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Counts the rows tried by state: index 0 for inactive, 1 for active. Without the two checks
    // after the loop, a configuration with machines of one state would pass with half of the
    // behaviour untested.
    int tried[2] = {0, 0};
    for (int row = 0; row < Rows(); ++row)
    {
        ClickRow(row);
        ASSERT_EQ(CurrentId(), IdAt(row));
        const bool active = InPage(QStringLiteral("root.currentStateMachineObject.activated")).toBool();
        SCOPED_TRACE(active ? "active" : "inactive");
        EXPECT_EQ(InPage(QStringLiteral("root.currentStateMachineEnabled")).toBool(), active);
        EXPECT_EQ(Text("smActivateButton"), active ? QStringLiteral("Deactivate") : QStringLiteral("Activate"));
        ClickButton("smActivateButton");
        // Reading through OneSent also clears the record, so the next row again expects exactly
        // one request.
        const json sent = OneSent(L"ChangeAutomationStateMachine");
        EXPECT_EQ(sent.value("Id", ""), IdAt(row).toStdString());
        // The fallback is the present state, which is the wrong answer on purpose. For an active
        // machine the request must carry false; if the key were absent, value() would return true
        // and the check would fail.
        EXPECT_EQ(sent.value("Enabled", active), !active);
        ++tried[active ? 1 : 0];
    }
    EXPECT_GT(tried[0], 0) << "the configuration needs an inactive machine";
    EXPECT_GT(tried[1], 0) << "the configuration needs an active machine";
}

TEST_F(StateMachinesAreaTest, AddThenCancelGoesBackToTheFormerRowOrToNone)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case
    {
        const char* name;
        int former; // -1: none selected
    };
    // Row 0 is a case of its own because it is a valid row next to the -1 that means none; code
    // that took 0 for "no row" would fail here.
    const Case cases[] = {{"a row was current", 2}, {"no row was current", -1}, {"the first row", 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.former >= 0)
            ClickRow(c.former);
        else
            InPage(QStringLiteral("sm_table.selectRow(-1)"));
        Frame();
        // CurrentRow answers -1 for an invalid index, the same value the table uses for "none
        // selected", so one comparison serves both kinds of case.
        ASSERT_EQ(CurrentRow(), c.former);

        ClickButton("smAddButton");
        ASSERT_TRUE(Creating());
        EXPECT_TRUE(SelectedIds().isEmpty());
        EXPECT_EQ(CurrentId(), QString()) << "a new machine has no id";
        EXPECT_TRUE(PanelShown());
        EXPECT_FALSE(Enabled("smAddButton"));
        EXPECT_FALSE(Enabled("smActivateButton"));
        EXPECT_FALSE(Enabled("smRemoveButton"));
        EXPECT_EQ(Text("smApplyButton"), QStringLiteral("Create"));
        EXPECT_EQ(Text("smResetButton"), QStringLiteral("Cancel"));
        // A new machine can be created without any edit, unlike an existing one, whose Apply
        // button stays disabled until something is changed.
        EXPECT_TRUE(Enabled("smApplyButton"));
        // Gives Cancel something to discard, so that the checks below show it drops an edited
        // machine without a request and still finds the former row.
        Edit("userName", QStringLiteral("Dropped"));

        ClickButton("smResetButton");
        EXPECT_FALSE(Creating());
        EXPECT_EQ(CurrentRow(), c.former);
        EXPECT_EQ(SelectedIds(), c.former >= 0 ? QStringList{IdAt(c.former)} : QStringList{});
        EXPECT_EQ(CurrentId(), c.former >= 0 ? IdAt(c.former) : QStringLiteral("<none>"));
        EXPECT_EQ(PanelShown(), c.former >= 0);
        EXPECT_EQ(Text("smApplyButton"), QStringLiteral("Apply"));
        EXPECT_EQ(Text("smResetButton"), QStringLiteral("Reset"));
        EXPECT_TRUE(Enabled("smAddButton"));
        EXPECT_TRUE(SentNames().empty());
    }
}

// Follows a creation through its two stages: the request, after which nothing is selected, and the
// server's report, which brings the row and makes it current.
TEST_F(StateMachinesAreaTest, CreateSendsTheComposedMachineAndItsRowBecomesCurrentWhenReported)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ClickRow(1);
    ClickButton("smAddButton");
    Edit("userName", QStringLiteral("Composed machine"));
    Edit("comment", QStringLiteral("made on the page"));
    ClickButton("smApplyButton");
    const json sent = OneSent(L"CreateAutomationStateMachine");
    EXPECT_EQ(sent.value("UserName", ""), "Composed machine");
    EXPECT_EQ(sent.value("Comment", ""), "made on the page");
    EXPECT_FALSE(Creating());
    EXPECT_EQ(CurrentId(), QStringLiteral("<none>")) << "nothing selected until the server reports";

    Notify(SmNotified(L"sm-composed", L"Composed machine"));
    // The request carried no id for the test to keep; the id is known from the report, so the row
    // is found by it rather than by a fixed position.
    const int row = RowOf(QStringLiteral("sm-composed"));
    ASSERT_GE(row, 0);
    EXPECT_EQ(CurrentRow(), row);
    EXPECT_EQ(SelectedIds(), QStringList{QStringLiteral("sm-composed")});
    EXPECT_EQ(CurrentId(), QStringLiteral("sm-composed"));
    EXPECT_TRUE(PanelShown());

    // The creation is over: the next row that comes is only listed.
    Notify(SmNotified(L"sm-later", L"Later machine"));
    // The row must be listed for the selection check after it to mean anything: a notification
    // that was lost would leave the selection unchanged too.
    EXPECT_GE(RowOf(QStringLiteral("sm-later")), 0);
    EXPECT_EQ(CurrentId(), QStringLiteral("sm-composed"));
    EXPECT_TRUE(SentNames().empty());
}

// Takes the selection, the current id and the current row before a notification and compares them
// after it, for one, several and no selected rows.
TEST_F(StateMachinesAreaTest, ARowThatComesWithoutACreationPendingKeepsTheSelection)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case
    {
        const char* name;
        std::vector<int> rows; // clicked, the later ones with Ctrl
    };
    const Case cases[] = {{"one row", {2}}, {"two rows", {0, 3}}, {"no row", {}}};
    int made = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        InPage(QStringLiteral("sm_table.selectRow(-1)"));
        // The first click is plain and the later ones carry Ctrl, so {0, 3} ends with both rows
        // selected. An empty list makes no click and keeps the cleared selection.
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            ClickRow(c.rows[i], i == 0 ? Qt::KeyboardModifiers{} : Qt::ControlModifier);
        Frame();
        const QStringList selected = SelectedIds();
        const QString current = CurrentId();
        const int currentRow = CurrentRow();
        // Confirms that the clicks built the intended selection; otherwise the comparisons below
        // could hold for the wrong starting point. The cast matches Qt's signed size to the
        // unsigned size of the vector.
        ASSERT_EQ(selected.size(), static_cast<qsizetype>(c.rows.size()));

        const int rows = Rows();
        // The counter gives each report an id of its own, sm-other-1 to sm-other-3, so that each
        // stands for a new machine and the row count must grow by one.
        Notify(SmNotified(L"sm-other-" + std::to_wstring(++made), L"Made elsewhere"));
        ASSERT_EQ(Rows(), rows + 1);
        EXPECT_EQ(SelectedIds(), selected);
        EXPECT_EQ(CurrentId(), current);
        EXPECT_EQ(CurrentRow(), currentRow) << "rows come at the end";
    }
}

// The three table cases end with the clicked row current, whether the composed machine was
// untouched, created or dropped. Escape is handled after the loop because it ends differently,
// with the machine still being composed.
TEST_F(StateMachinesAreaTest, ARowClickWhileComposingAsksAboutAnEditedMachineFirst)
{
    struct Case
    {
        const char* name;
        bool edited;
        const char* button; // nullptr: no question
        bool created;
    };
    const Case cases[] = {
        {"nothing edited: no question", false, nullptr, false},
        {"Ok creates it", true, "Dialog.Ok", true},
        {"Cancel drops it", true, "Dialog.Cancel", false},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClickRow(0);
        ClickButton("smAddButton");
        ASSERT_TRUE(Creating());
        if (c.edited)
            Edit("userName", QStringLiteral("Composed before a click"));

        ClickRow(3);
        if (c.button)
        {
            ASSERT_TRUE(Opened("smApplyUnsavedDialog"));
            EXPECT_EQ(Named("smApplyUnsavedDialog")->property("message").toString(),
                      QStringLiteral("Apply unsaved changes?"));
            // The click has already happened, yet the page must stay in creation mode: were the
            // composed machine given up before the answer, Ok would have nothing left to create.
            EXPECT_TRUE(Creating()) << "the composed machine waits for the answer";
            EXPECT_EQ(CurrentId(), QString());
            EXPECT_TRUE(SentNames().empty());
            Answer("smApplyUnsavedDialog", c.button);
            EXPECT_FALSE(Opened("smApplyUnsavedDialog"));
        }
        // Stands outside the branch so that it also covers the case without a button, where the
        // click must not have opened the question at all.
        EXPECT_FALSE(Opened("smApplyUnsavedDialog"));
        EXPECT_FALSE(Creating());
        if (c.created)
            EXPECT_EQ(OneSent(L"CreateAutomationStateMachine").value("UserName", ""), "Composed before a click");
        else
            EXPECT_TRUE(SentNames().empty());
        EXPECT_EQ(CurrentRow(), 3);
        EXPECT_EQ(SelectedIds(), QStringList{IdAt(3)});
        EXPECT_EQ(CurrentId(), IdAt(3));
        EXPECT_FALSE(InPage(QStringLiteral("root.modified")).toBool());
        rest->Clear();
    }

    // Escape answers nothing: the composed machine stays, the clicked row
    // is let go.
    ClickButton("smAddButton");
    // The text differs from the one used in the loop, so finding it after Escape proves that this
    // machine was kept and not one from an earlier case.
    Edit("userName", QStringLiteral("Kept on Escape"));
    ClickRow(2);
    ASSERT_TRUE(Opened("smApplyUnsavedDialog"));
    Key(Qt::Key_Escape);
    Frame();
    EXPECT_FALSE(Opened("smApplyUnsavedDialog"));
    EXPECT_TRUE(Creating());
    // A machine being composed has no row, so after Escape the table must show no selection;
    // keeping row 2 selected would point to a machine the panel does not show.
    EXPECT_TRUE(SelectedIds().isEmpty());
    EXPECT_EQ(InPage(QStringLiteral("root.currentStateMachineObject.userName")).toString(),
              QStringLiteral("Kept on Escape"));
    EXPECT_TRUE(SentNames().empty());
}

// Crosses two ways of leaving an edited machine, Add and a click on another row, with three
// answers. Ok sends the edits and moves on, Cancel drops them and moves on, and Escape sends
// nothing and stays.
TEST_F(StateMachinesAreaTest, AddAndAnotherRowAskAboutTheEditsAndEscapeStaysWithThemAndTheirRow)
{
    struct Case
    {
        const char* name;
        bool add; // else a click on another row
        const char* button; // nullptr: Escape
    };
    const Case cases[] = {
        {"Add, Escape", true, nullptr},       {"Add, Ok", true, "Dialog.Ok"},
        {"Add, Cancel", true, "Dialog.Cancel"}, {"another row, Escape", false, nullptr},
        {"another row, Ok", false, "Dialog.Ok"}, {"another row, Cancel", false, "Dialog.Cancel"},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClickRow(1);
        const QString edited = IdAt(1);
        const QString other = IdAt(3);
        // The object itself is kept because the page may show another machine after the answer,
        // while the later checks and the clean-up still concern the edited one.
        QObject* machine = InPage(QStringLiteral("root.currentStateMachineObject")).value<QObject*>();
        ASSERT_NE(machine, nullptr);
        const QString comment = machine->property("comment").toString();
        Edit("comment", QStringLiteral("Edited before leaving"));
        rest->Clear();

        if (c.add)
            ClickButton("smAddButton");
        else
            ClickRow(3);
        ASSERT_TRUE(Opened("smApplyUnsavedDialog"));
        // While it asks, the panel and the table stay with the edited machine.
        EXPECT_FALSE(Creating());
        EXPECT_EQ(CurrentId(), edited);
        // In the cases that click row 3, the selection must already be back on the edited row
        // while the dialog is open, so that the table and the panel agree.
        EXPECT_EQ(SelectedIds(), QStringList{edited});
        EXPECT_TRUE(SentNames().empty());
        if (c.button)
        {
            Answer("smApplyUnsavedDialog", c.button);
        }
        else
        {
            Key(Qt::Key_Escape);
            Frame();
        }
        EXPECT_FALSE(Opened("smApplyUnsavedDialog"));

        // The null test comes first because building a std::string from a null pointer, as the
        // Escape cases would, is undefined behaviour.
        const bool ok = c.button && std::string(c.button) == "Dialog.Ok";
        if (ok)
        {
            const json sent = OneSent(L"ChangeAutomationStateMachine");
            EXPECT_EQ(sent.value("Id", ""), edited.toStdString());
            EXPECT_EQ(sent.value("Comment", ""), "Edited before leaving");
        }
        else
        {
            EXPECT_TRUE(SentNames().empty());
        }
        if (!c.button)
        {
            EXPECT_FALSE(Creating());
            EXPECT_EQ(CurrentId(), edited);
            EXPECT_EQ(CurrentRow(), 1);
            EXPECT_EQ(SelectedIds(), QStringList{edited});
            // Escape keeps the machine in its edited state, not just its text, so the edits can
            // still be applied or reset afterwards.
            EXPECT_TRUE(InPage(QStringLiteral("root.modified")).toBool());
            EXPECT_EQ(InPage(QStringLiteral("root.currentStateMachineObject.comment")).toString(),
                      QStringLiteral("Edited before leaving"));
        }
        else if (c.add)
        {
            EXPECT_TRUE(Creating());
            EXPECT_EQ(CurrentId(), QString());
        }
        else
        {
            EXPECT_EQ(CurrentId(), other);
            EXPECT_EQ(CurrentRow(), 3);
            EXPECT_EQ(SelectedIds(), QStringList{other});
        }
        // Cancel dropped the edits.
        if (c.button && !ok)
        {
            // Read from the kept object, since the page's current object is by now the new machine
            // or the one in row 3.
            EXPECT_EQ(machine->property("comment").toString(), comment);
        }

        // Back to a plain page for the next case.
        if (Creating())
            ClickButton("smResetButton");
        // Escape leaves the edits in the object, and applied ones may wait there for the server's
        // report. Without this reset, the case after "Add, Escape" would read "Edited before
        // leaving" as its original comment and compare against that. A machine still being
        // composed is cancelled first.
        QMetaObject::invokeMethod(machine, "resetChanges");
        Frame();
        rest->Clear();
    }
}

// Uses the same row for both answers, which works because neither takes the row out of the list:
// Cancel sends nothing, and after Ok the row waits for a notification that this test does not
// give.
TEST_F(StateMachinesAreaTest, RemoveSendsTheDeletionOnlyAfterOk)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case
    {
        const char* button;
        bool sent;
    };
    const Case cases[] = {{"Dialog.Cancel", false}, {"Dialog.Ok", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.button);
        ClickRow(2);
        const QString id = IdAt(2);
        ClickButton("smRemoveButton");
        ASSERT_TRUE(Opened("smRemoveDialog"));
        EXPECT_EQ(Named("smRemoveDialog")->property("title").toString(), QStringLiteral("Remove state machine"));
        EXPECT_EQ(Named("smRemoveDialog")->property("message").toString(),
                  QStringLiteral("Please confirm removing state machine"));
        EXPECT_TRUE(SentNames().empty());
        Answer("smRemoveDialog", c.button);
        EXPECT_FALSE(Opened("smRemoveDialog"));
        if (c.sent)
            EXPECT_EQ(OneSent(L"DeleteAutomationStateMachine"), json(id.toStdString()));
        else
            EXPECT_TRUE(SentNames().empty());
        // The dialog must forget its machine after either answer, so that no id from an earlier
        // question remains in it.
        EXPECT_EQ(InPage(QStringLiteral("remove_dialog.stateMachineId")).toString(), QString());
        // The position is checked, not just the presence: the row keeps its place after the
        // request.
        EXPECT_EQ(RowOf(id), 2) << "the row goes only with the server's notification";
    }
}

// Goes through the button states of one machine in order: unedited, edited, edited without a name,
// and named again. The edits add up on the way, so the one request must carry both the comment and
// the new name.
TEST_F(StateMachinesAreaTest, ApplyWaitsForANameAndSendsTheEdits)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ClickRow(1);
    const QString id = IdAt(1);
    const QString name = InPage(QStringLiteral("root.currentStateMachineObject.userName")).toString();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_FALSE(Enabled("smApplyButton")) << "nothing edited";
    EXPECT_FALSE(Enabled("smResetButton"));

    Edit("comment", QStringLiteral("Edited comment"));
    EXPECT_TRUE(Enabled("smApplyButton"));
    EXPECT_TRUE(Enabled("smResetButton"));
    Edit("userName", QString());
    EXPECT_FALSE(Enabled("smApplyButton")) << "no name";
    // Reset stays available without a name, which leaves a way out of an edit that cannot be
    // applied.
    EXPECT_TRUE(Enabled("smResetButton"));
    Edit("userName", QStringLiteral("Renamed"));
    ClickButton("smApplyButton");
    const json sent = OneSent(L"ChangeAutomationStateMachine");
    EXPECT_EQ(sent.value("Id", ""), id.toStdString());
    EXPECT_EQ(sent.value("Comment", ""), "Edited comment");
    EXPECT_EQ(sent.value("UserName", ""), "Renamed");

    // Reset drops the edits without a request.
    Edit("comment", QStringLiteral("Dropped comment"));
    ClickButton("smResetButton");
    EXPECT_TRUE(SentNames().empty());
    // Compared by inequality because the test fixes just that the dropped text is gone, not which
    // earlier comment the object shows while the server has not reported the applied one.
    EXPECT_NE(InPage(QStringLiteral("root.currentStateMachineObject.comment")).toString(),
              QStringLiteral("Dropped comment"));
}

// Tries two ways out, another page of the same tab and another main tab, with Ok and Cancel for
// each. In all four cases the move waits for the answer and then goes through.
TEST_F(StateMachinesAreaTest, LeavingThePageWithEditsAsksAndLeavesOnEitherAnswer)
{
    struct Case
    {
        const char* name;
        const char* button;
        bool applied;
        bool otherMainTab; // else the GPIO page
    };
    const Case cases[] = {
        {"Ok applies, to the GPIO page", "Dialog.Ok", true, false},
        {"Cancel resets, to the GPIO page", "Dialog.Cancel", false, false},
        {"Ok applies, to another main tab", "Dialog.Ok", true, true},
        {"Cancel resets, to another main tab", "Dialog.Cancel", false, true},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case ends away from the page, so the next one must come back first. After the GPIO
        // cases the main tab is still the right one and a click on the page tab is enough; after
        // the third case F4 has to bring the Automation tab back before its page can be checked.
        if (MainTabShown() != "automationTabArea")
            Key(Qt::Key_F4);
        if (PageShown() != kStateMachinesPage)
            ClickPageTab(kStateMachinesPage);
        ASSERT_EQ(PageShown(), kStateMachinesPage);
        ClickRow(2);
        const QString id = IdAt(2);
        QObject* machine = InPage(QStringLiteral("root.currentStateMachineObject")).value<QObject*>();
        ASSERT_NE(machine, nullptr);
        const QString comment = machine->property("comment").toString();
        Edit("comment", QStringLiteral("Edited before leaving"));
        ASSERT_TRUE(InPage(QStringLiteral("root.modified")).toBool());

        if (c.otherMainTab)
            Key(Qt::Key_F1);
        else
            ClickPageTab(kGpioPage);
        ASSERT_TRUE(Opened("smApplyUnsavedDialog"));
        EXPECT_EQ(Named("smApplyUnsavedDialog")->property("message").toString(),
                  QStringLiteral("Apply unsaved changes?"));
        // Both levels are checked before the answer, as either the page or the main tab could have
        // switched too early while the dialog was opening.
        EXPECT_EQ(PageShown(), kStateMachinesPage) << "the page waits for the answer";
        EXPECT_EQ(MainTabShown(), "automationTabArea");
        Answer("smApplyUnsavedDialog", c.button);

        if (c.otherMainTab)
            EXPECT_EQ(MainTabShown(), "connectionsTabArea");
        else
            EXPECT_EQ(PageShown(), kGpioPage);
        if (c.applied)
        {
            const json sent = OneSent(L"ChangeAutomationStateMachine");
            EXPECT_EQ(sent.value("Id", ""), id.toStdString());
            EXPECT_EQ(sent.value("Comment", ""), "Edited before leaving");
            // The server's verdict comes later; the edits go as it reports.
            InPage(QStringLiteral("root.currentStateMachineObject.resetChanges()"));
        }
        else
        {
            EXPECT_TRUE(SentNames().empty());
            // The page's objects can still be asked after it has been left, so the restored
            // comment is read from the machine that is still current there.
            EXPECT_EQ(InPage(QStringLiteral("root.currentStateMachineObject.comment")).toString(), comment);
        }
        EXPECT_FALSE(InPage(QStringLiteral("root.modified")).toBool());
    }
}

// Opens three windows over the same settings. The first sets an order and a width, the second must
// show both again, and the third starts from a stored order that is partly unknown.
TEST_F(StateMachinesAreaTest, ColumnOrderAndHandSetWidthsComeBackInANewWindow)
{
    using R = AutomationStateMachineRole;
    ASSERT_NO_FATAL_FAILURE(Open());
    const QList<int> moved{SmRole(R::Comment), SmRole(R::Name), SmRole(R::State), SmRole(R::TriggerCounter),
                           SmRole(R::Type), SmRole(R::ErrorValidation), SmRole(R::ErrorRuntime)};
    QStringList roles;
    for (const int role : moved)
        roles.append(QString::number(role));
    InTable(QStringLiteral("model.columnsOrder = [%1]").arg(roles.join(',')));
    // The width is keyed by role number, not by column position, so it stays with the Name column
    // wherever that is moved. The parentheses make the braces an object literal rather than a
    // block.
    InTable(QStringLiteral("tableHeader.manualColumnWidths = ({ %1: 175 })").arg(SmRole(R::Name)));
    Frame();
    ASSERT_EQ(Order(), moved);
    // Fitted to its values when the rows first showed.
    const int commentWidth = ColumnWidth(ColumnOf(R::Comment));
    ASSERT_GT(commentWidth, 0);
    ASSERT_EQ(ColumnWidth(ColumnOf(R::Name)), 175);
    // The names are taken through the window's own conversion, and before Restart, since there is
    // no window to evaluate in afterwards.
    const QStringList names =
        Eval(QStringLiteral("appWindow.columnRolesListToStringList([%1])").arg(roles.join(','))).toStringList();
    ASSERT_EQ(names.size(), moved.size());

    Restart();
    EXPECT_EQ(Stored(QStringLiteral("StateMachinesTableView"), QStringLiteral("storedSMColumnsOrder")).toStringList(),
              names);
    EXPECT_EQ(Stored(QStringLiteral("StateMachinesTableView"), QStringLiteral("manualColumnWidths"))
                  .toMap()
                  .value(QString::number(SmRole(R::Name)))
                  .toInt(),
              175);

    // The manager and the list outlive the window and still hold the machines, so nothing is
    // loaded again. Open is still needed in full because split and table point to objects of the
    // window that is gone.
    ASSERT_NO_FATAL_FAILURE(Open(false));
    EXPECT_EQ(Order(), moved);
    EXPECT_EQ(ColumnWidth(ColumnOf(R::Name)), 175);
    EXPECT_EQ(ColumnWidth(ColumnOf(R::Comment)), commentWidth) << "a column not set by hand is fitted as before";

    // A stored name that no longer names a role is dropped; the named
    // column comes first, the others after it in their order.
    Restart();
    // Written after Restart and before the next Open: the closing window stores its own order,
    // which would overwrite this one, and the new window reads the settings as it starts.
    Store(QStringLiteral("StateMachinesTableView"), QStringLiteral("storedSMColumnsOrder"),
          QStringList{QStringLiteral("noSuchRole"), names.at(0)});
    ASSERT_NO_FATAL_FAILURE(Open(false));
    // Comment is the one usable stored name and comes first. The rest follow in the list's own
    // order and not in that of the last session: State stands before Name here, while the moved
    // order had Name before State.
    EXPECT_EQ(Order(), (QList<int>{SmRole(R::Comment), SmRole(R::State), SmRole(R::Name), SmRole(R::Type),
                                   SmRole(R::ErrorValidation), SmRole(R::ErrorRuntime), SmRole(R::TriggerCounter)}));
}

TEST_F(StateMachinesAreaTest, ARuntimeErrorCellShowsTheErrorBackground)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const int column = ColumnOf(AutomationStateMachineRole::ErrorRuntime);
    ASSERT_GE(column, 0);
    // The expected colours are read from the running page, so the test does not depend on the
    // theme or palette in use.
    const QColor error = InPage(QStringLiteral("Style.errorTextBkgColor")).value<QColor>();
    const QColor light = InPage(QStringLiteral("root.palette.light")).value<QColor>();
    const QColor highlight = InPage(QStringLiteral("root.palette.highlight")).value<QColor>();
    int withError = -1;
    int withoutError = -1;
    // The conditional expression selects which of the two variables is assigned, so each ends with
    // the last row of its kind and stays -1 if there is none, which the assertions after the loop
    // catch.
    for (int row = 0; row < Rows(); ++row)
    {
        const QString text =
            InTable(QStringLiteral("model.data(model.index(%1, 0), %2)").arg(row).arg(SmRole(AutomationStateMachineRole::ErrorRuntime)))
                .toString();
        (text.isEmpty() ? withoutError : withError) = row;
    }
    ASSERT_GE(withError, 0) << "the configuration needs a machine with a runtime error";
    ASSERT_GE(withoutError, 0);

    struct Case
    {
        const char* name;
        int row;
        bool selected;
        QColor background;
    };
    // The error colour must win over the selection highlight, while a cell without an error
    // follows the selection. That is why the first two cases expect the same background and the
    // last two differ.
    const Case cases[] = {
        {"an error", withError, false, error},
        {"an error, selected", withError, true, error},
        {"no error", withoutError, false, light},
        {"no error, selected", withoutError, true, highlight},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        InPage(QStringLiteral("sm_table.selectRow(%1)").arg(c.selected ? c.row : -1));
        Frame();
        QQuickItem* cell = Cell(c.row, column);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->objectName(), QStringLiteral("stateMachineErrorCell"));
        EXPECT_EQ(cell->property("backgroundColor").value<QColor>(), c.background);
        EXPECT_EQ(cell->property("textItem").value<QObject*>()->property("color").value<QColor>(),
                  InPage(QStringLiteral("root.palette.text")).value<QColor>());

        // Painted: the cell's rectangle holds the colour.
        const QImage image = window->grabWindow();
        const QRectF rect = cell->mapRectToScene(QRectF(0, 0, cell->width(), cell->height()));
        // The grabbed image is in device pixels and the cell's rectangle in window units. With a
        // window 1600 wide and an image 3200 wide the scale is 2, so a cell from 100 to 200 is
        // searched from x = 201 to 398, one pixel inside its edges.
        const qreal scale = image.width() / static_cast<qreal>(window->width());
        int painted = 0;
        for (int y = static_cast<int>(rect.top() * scale) + 1; y < static_cast<int>(rect.bottom() * scale) - 1; ++y)
            for (int x = static_cast<int>(rect.left() * scale) + 1; x < static_cast<int>(rect.right() * scale) - 1; ++x)
                painted += QColor(image.pixel(x, y)).rgb() == c.background.rgb();
        // One matching pixel is enough, since text and its smoothed edges cover part of the cell
        // in other colours. The comparison uses rgb(), so transparency takes no part in it.
        EXPECT_GT(painted, 0);
    }
}
TEST_F(StateMachinesAreaTest, APageNarrowerThanItsPanelsScrollsSidewaysToThePropertiesButtons)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    auto* scroll = qobject_cast<QQuickItem*>(Named("stateMachinesPageScroll"));
    ASSERT_NE(scroll, nullptr);
    // Wide enough: the panels share the page.
    EXPECT_EQ(scroll->property("contentWidth").toReal(), scroll->width());
    EXPECT_EQ(split->property("width").toReal(), scroll->width());

    window->resize(700, 900);
    Frame();
    // Confirms that the resize has made the view narrower than the 960 the panels need together;
    // otherwise there would be nothing to scroll and the checks below would prove nothing.
    ASSERT_LT(scroll->width(), 960);
    // The panels keep their minimums side by side; the page scrolls.
    EXPECT_GE(split->property("width").toReal(), 960);
    EXPECT_EQ(scroll->property("contentWidth").toReal(), split->property("width").toReal());
    auto* apply = qobject_cast<QQuickItem*>(Named("smApplyButton"));
    ASSERT_NE(apply, nullptr);
    // Maps the button into the view's coordinates on every call, so the result follows the scroll
    // position. For example, in a view 700 wide a button at 850 to 930 is outside; scrolled by 260
    // it lies at 590 to 670 and is inside.
    const auto inView = [&] {
        const QRectF shown = scroll->mapRectFromItem(apply, QRectF(0, 0, apply->width(), apply->height()));
        return shown.left() >= 0 && shown.right() <= scroll->width();
    };
    // The button must start out of view, or finding it in view after scrolling would say nothing
    // about the scrolling.
    EXPECT_FALSE(inView());
    // Content width less view width is the furthest scroll position, where the right edges meet:
    // 960 of content in a view of 700 gives 260.
    scroll->setProperty("contentX", scroll->property("contentWidth").toReal() - scroll->width());
    Frame();
    EXPECT_TRUE(inView());
}
} // namespace smareatest
