// The automation state machine object through QML: a new machine (no entry)
// and a machine over its entry, the values each writes into a request, the
// server state it reads, the activate and counter-reset commands, reset and
// refresh, and an entry that goes away while QML holds the object.

#include "../objects/EditTestSupport.h"
#include "EntryObjectTestSupport.h"

#include "entries/AutomationStateMachineEntry.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "rest_api/AutomationStateMachine.h"

#include "QtTestApp.h"

#include <QtCore/QCoreApplication>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
using namespace edittest;

// The default counter is nonzero because a reset is sent for such a counter alone. The record uses
// wide strings and vectors, while the entry built from it holds Qt types, so tests that change the
// entry assign QString lists.
RestApi::AutomationStateMachine MakeMachine(std::uint32_t triggerCounter = 3)
{
    RestApi::AutomationStateMachine record;
    record.id = L"SM1";
    record.enabled = true;
    record.userName = L"Night";
    // Differs from ConditionOperated, the type a new machine starts with, so choosing that one on
    // an existing machine counts as an edit.
    record.type = OrvanelCommon::AutomatonType::Full;
    record.startActionsEnabled = false;
    record.comment = L"lights";
    record.startConditionOn = L"a";
    record.conditionOn = L"b";
    record.conditionOff = L"c";
    record.eventsOnId = std::vector<std::wstring>{L"e1", L"e2"};
    record.eventsOffId = std::vector<std::wstring>{};
    record.actionsOnId = std::vector<std::wstring>{L"x1"};
    record.actionsOffId = std::vector<std::wstring>{L"y1"};
    record.errorStr = L"stalled";
    record.validationErrorStr = L"bad condition";
    record.triggerCounter = triggerCounter;
    return record;
}

// The member pointer names both the record type and its id field for the shared helper. `wrote`
// comes back through the reference and tells whether the object put anything into the request.
std::wstring Filled(AutomationStateMachineObject& object, bool& wrote)
{
    return entryobjecttest::Filled(object, &RestApi::AutomationStateMachine::id, wrote);
}

// Members are destroyed in reverse order: the engine first, then the entry, then the editor that
// the objects are built on. Keep the declarations in this order.
class AutomationStateMachineObjectTest : public ::testing::Test
{
protected:
    AutomationStateMachineObject& Own(AutomationStateMachineObject* object)
    {
        return entryobjecttest::Own(*engine, object);
    }
    // ObjectOf returns the same object for the same entry, so a test calls this once and keeps the
    // reference.
    AutomationStateMachineObject& Existing() { return Own(AutomationStateMachineObject::ObjectOf(editor, *entry)); }
    QVariant Run(AutomationStateMachineObject& object, const char* expression)
    {
        return qttest::Evaluate(*engine, &object, QString::fromUtf8(expression));
    }

    TestEditor editor;
    // Held by pointer so that a test can destroy the entry midway while the object lives on.
    std::unique_ptr<AutomationStateMachineEntry> entry =
        std::make_unique<AutomationStateMachineEntry>(MakeMachine(), 0);
    std::unique_ptr<QQmlEngine> engine = qttest::MakeEngine();
};

TEST_F(AutomationStateMachineObjectTest, ANewMachineIsModifiedFromItsFirstEditAndWritesEveryValue)
{
    // A null entry is what makes the machine new. Having no entry to ask, the test creates the
    // object itself instead of going through ObjectOf.
    AutomationStateMachineObject& object = Own(new AutomationStateMachineObject(editor, nullptr));
    EXPECT_FALSE(object.modified());
    EXPECT_EQ(Run(object, "automatonType").toInt(), static_cast<int>(UiEnums::AutomatonType::ConditionOperated));
    // The empty string keeps every + a concatenation. The id and both error texts are empty, so
    // what remains is 'false' for `activated` and '0' for the counter.
    EXPECT_EQ(Run(object, "'' + id + activated + errorStr + validationErrorStr + triggerCounter").toString(),
              QStringLiteral("false0"));
    Run(object, "userName = 'Morning'");
    EXPECT_TRUE(object.modified());
    EXPECT_EQ(Run(object, "getTitle()").toString(), QStringLiteral("Morning"));
    // Although modified, a machine without an entry has no record to change, so the apply gives
    // -1. The two commands below likewise send nothing.
    EXPECT_EQ(Run(object, "applyChanges(false)").toInt(), -1);
    Run(object, "setActivated(true); resetTriggerCounter()");
    EXPECT_TRUE(editor.client.Requests().empty());

    bool wrote = false;
    // Defaults are written along with the edited name, unlike for an existing machine. The error
    // texts and the trigger counter are left out, being server state and not part of the buffer.
    EXPECT_EQ(Filled(object, wrote), Canonical(LR"({"Id":"as-given","Enabled":false,"UserName":"Morning",
        "Type":"ConditionOperated","StartActionsEnabled":false,"Comment":"","StartConditionOn":"","ConditionOn":"",
        "ConditionOff":"","EventsOnId":[],"EventsOffId":[],"ActionsOnId":[],"ActionsOffId":[]})"));
    EXPECT_TRUE(wrote);
}

TEST_F(AutomationStateMachineObjectTest, AnExistingMachineWritesOnlyWhatDiffers)
{
    // `sent` also serves as the expected flag: a null pointer means that the object must not be
    // modified.
    struct Case
    {
        const char* edit;
        const wchar_t* sent; // null: nothing sent
    };
    // An emptied value is a difference like any other and is sent as "" or [], not left out. The
    // action lists are `actionsOn` and `actionsOff` in QML but ActionsOnId and ActionsOffId in the
    // request, and a list's order is kept, as with x2 before x1.
    const Case cases[] = {
        {"", nullptr},
        {"eventsOnId = ['e1', 'e2']", nullptr}, // an equal list
        {"enabled = false", LR"({"Id":"SM1","Enabled":false})"},
        {"automatonType = 1; comment = ''", LR"({"Id":"SM1","Type":"ConditionOperated","Comment":""})"},
        {"conditionOff = 'd'; actionsOff = []; eventsOffId = ['z']",
         LR"({"Id":"SM1","ConditionOff":"d","EventsOffId":["z"],"ActionsOffId":[]})"},
        {"userName = 'N'; userName = 'Night'", nullptr}, // restored by hand
        {"startActionsEnabled = true; startConditionOn = 'a2'; conditionOn = 'b2'; actionsOn = ['x2', 'x1']",
         LR"({"Id":"SM1","StartActionsEnabled":true,"StartConditionOn":"a2","ConditionOn":"b2",
              "ActionsOnId":["x2","x1"]})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.edit);
        editor.client.Clear();
        // A fresh entry for each row keeps edits from piling up. It shadows nothing in the fixture
        // and is gone at the end of the row.
        AutomationStateMachineEntry machine(MakeMachine(), 1);
        AutomationStateMachineObject& object = Own(AutomationStateMachineObject::ObjectOf(editor, machine));
        Run(object, c.edit);
        EXPECT_EQ(object.modified(), c.sent != nullptr);
        const int id = Run(object, "applyChanges(false)").toInt();
        // A fatal failure inside a helper ends the helper alone; this macro makes it end the test
        // too.
        ASSERT_NO_FATAL_FAILURE(
            entryobjecttest::ExpectAppliedOnce(id, editor.Sent(L"ChangeAutomationStateMachine"), c.sent));
    }
}

TEST_F(AutomationStateMachineObjectTest, ServerStateAndCommandsLeaveTheBufferAlone)
{
    AutomationStateMachineObject& object = Existing();
    Run(object, "enabled = false");
    // `activated` reads the entry while `enabled` reads the buffer, so after the edit the two
    // disagree.
    EXPECT_TRUE(Run(object, "activated").toBool()) << "the server's state, not the edit";
    EXPECT_EQ(Run(object, "errorStr + '|' + validationErrorStr + '|' + triggerCounter").toString(),
              QStringLiteral("stalled|bad condition|3"));

    Run(object, "setActivated(false)");
    Run(object, "resetTriggerCounter()");
    // Each command sends its own request with the id and one field, in the order of the calls.
    // Neither takes along other buffered values.
    EXPECT_EQ(editor.Sent(L"ChangeAutomationStateMachine"),
              (std::vector<std::wstring>{Canonical(LR"({"Id":"SM1","Enabled":false})"),
                                         Canonical(LR"({"Id":"SM1","TriggerCounter":0})")}));
    // The command went out but the entry still says enabled, so the buffered false remains a
    // difference and the flag stays up.
    EXPECT_FALSE(Run(object, "enabled").toBool());
    EXPECT_TRUE(object.modified());

    // A counter already at 0 is not reset again.
    editor.client.Clear();
    // No refresh is needed, as the counter is read from the entry at the time of the call.
    entry->data.triggerCounter = 0;
    Run(object, "resetTriggerCounter()");
    EXPECT_TRUE(editor.client.Requests().empty());
}

TEST_F(AutomationStateMachineObjectTest, ResetAndRefreshSignalWhatDiffersAndAlwaysActivated)
{
    AutomationStateMachineObject& object = Existing();
    QSignalSpy enabled(&object, &AutomationStateMachineObject::enabledChanged);
    QSignalSpy activated(&object, &AutomationStateMachineObject::activatedChanged);
    QSignalSpy comment(&object, &AutomationStateMachineObject::commentChanged);
    QSignalSpy eventsOn(&object, &AutomationStateMachineObject::eventsOnIdChanged);

    Run(object, "comment = 'edited'; eventsOnId = ['e1', 'e2']");
    EXPECT_EQ(eventsOn.count(), 0) << "an equal list emits nothing";
    Run(object, "resetChanges()");
    EXPECT_FALSE(object.modified());
    // One signal for the edit and one for the reset back to 'lights'.
    EXPECT_EQ(comment.count(), 2);
    EXPECT_EQ(enabled.count(), 0);
    // The reset signals `activated` even though nothing about it changed, whereas `enabled` keeps
    // quiet because its value is the same.
    EXPECT_EQ(activated.count(), 1);

    entry->data.enabled = false;
    entry->data.eventsOnId = QStringList{QStringLiteral("e3")};
    // This one call signals both properties: `enabled` because the buffer changes from true to
    // false, and `activated` for the second time, after the reset's signal. refreshComment finds
    // an equal text and adds nothing.
    object.refreshEnabled();
    object.refreshEventsOnId();
    object.refreshComment();
    EXPECT_EQ(enabled.count(), 1);
    EXPECT_EQ(activated.count(), 2);
    EXPECT_EQ(eventsOn.count(), 1);
    EXPECT_EQ(comment.count(), 2);
    EXPECT_FALSE(Run(object, "activated").toBool());
    object.checkModified();
    EXPECT_FALSE(object.modified());
}

TEST_F(AutomationStateMachineObjectTest, TheEditedListsByName)
{
    AutomationStateMachineObject& object = Existing();
    // The stored list is empty, so getting 'o1' back by name proves that the buffer is read and
    // not the entry.
    Run(object, "eventsOffId = ['o1']");
    struct Case
    {
        const char* name;
        QStringList expected;
    };
    // Names must match exactly, case included, and they are the QML property names: 'actionsOn'
    // works, 'actionsOnId' does not. An unknown or empty name gives an empty list.
    const Case cases[] = {
        {"eventsOnId", {QStringLiteral("e1"), QStringLiteral("e2")}},
        {"eventsOffId", {QStringLiteral("o1")}},
        {"actionsOn", {QStringLiteral("x1")}},
        {"actionsOff", {QStringLiteral("y1")}},
        {"ActionsOff", {}},
        {"actionsOnId", {}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(object.editedList(QString::fromUtf8(c.name)), c.expected) << c.name;
}

// The automation list drops its entries at every reload and logout while
// the views may still hold the objects.
TEST_F(AutomationStateMachineObjectTest, AMachineWhoseEntryIsGoneReadsDefaultsAndSendsNothing)
{
    // Stands in for a panel. The binding is evaluated again when `target` changes or `valid` is
    // notified, so `shownValid` shows what a view knows, not what the object would answer right
    // now.
    const QString kView = QStringLiteral(R"(
import QtQml
QtObject {
    property QtObject target
    property bool shownValid: target ? target.valid : false
}
)");
    AutomationStateMachineObject& object = Existing();
    // The entry keeps a pointer to its object, which is how ObjectOf finds it again instead of
    // making a second one.
    EXPECT_EQ(entry->object, &object);
    EXPECT_EQ(AutomationStateMachineObject::ObjectOf(editor, *entry), &object);
    auto view = qttest::CreateFromQml(*engine, kView);
    view->setProperty("target", QVariant::fromValue(static_cast<QObject*>(&object)));
    Run(object, "userName = 'Day'");
    QSignalSpy validChanged(&object, &OrvBaseObject::validChanged);

    // The object outlives its entry from here on and must stop reading it at once, before any
    // signal is delivered.
    entry.reset();
    // `modified` reads false although the name edit is still in the buffer, since there is no
    // entry left to differ from. The second numeric row is a sum, so 0 stands for both the counter
    // and the pointer value.
    const entryobjecttest::Read reads[] = {
        {"valid", false},
        {"modified", false},
        {"id + errorStr + validationErrorStr", QString()},
        {"triggerCounter + entryPtr", 0},
        {"activated", false},
        {"applyChanges(true)", -1},
        {"userName", QStringLiteral("Day")}, // the buffer still answers
    };
    entryobjecttest::ExpectReads(*engine, &object, reads);
    // With the entry gone, commands, reset and refreshes must all return without sending anything
    // or touching the destroyed record.
    Run(object, "setActivated(true); resetTriggerCounter(); resetChanges()");
    object.refreshEnabled();
    object.refreshUserName();
    // Starts as true, so the false expected below shows that the call really set it.
    bool wrote = true;
    Filled(object, wrote);
    EXPECT_FALSE(wrote);
    EXPECT_TRUE(editor.client.Requests().empty());

    // The object itself already answers false, as read above; the binding keeps its old value
    // until it is notified.
    EXPECT_TRUE(view->property("shownValid").toBool()) << "the signal comes from the event loop";
    // Delivers the queued notification, which must arrive exactly once and bring the binding up to
    // date.
    QCoreApplication::processEvents();
    EXPECT_EQ(validChanged.count(), 1);
    EXPECT_FALSE(view->property("shownValid").toBool());
}
} // namespace
