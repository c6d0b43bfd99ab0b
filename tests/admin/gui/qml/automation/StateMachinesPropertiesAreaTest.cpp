// The properties panel of one automation state machine, shown in a view of
// its own over the objects of the state machine model's entries (the
// machines of a generated configuration), their requests recorded: what a
// machine of each kind shows, the list boxes' current row and Delete, the
// operator menu and the adding functions, the Name field before its text is
// written, apply and reset, the trigger count and the server's errors, an
// object that is gone, the block heights kept in the settings across
// engines, and the texts in Russian.

#include "../../entries/GeneratedConfig.h"
#include "../../entryobjects/EntryObjectTestSupport.h"
#include "../../models/StateMachineWorld.h"
#include "../../objects/EditTestSupport.h"
#include "../common/CommonItemsFixture.h"
#include "support/QmlViewHarness.h"
#include "support/TempAppSettings.h"

#include "entries/AutomationStateMachineEntry.h"
#include "entryobjects/AutomationStateMachineObject.h"
#include "rest_api/AutomationStateMachine.h"

#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace OrvAdmin::Ui;
using OrvanelCommon::Ui::AutomatonType;

// The machines all tests run on. The seed is fixed, so the tests meet the same ones on each run. A
// changed option must still yield a machine of both kinds, a Full one with at least two on
// actions, one with variables in its startup condition, and one that has a positive trigger count
// together with a runtime error.
const std::string& PanelConfigText()
{
    // The text is generated on the first call and kept until the program ends, so the reference
    // stays valid for each fixture that builds its world from it.
    static const std::string text = [] {
        testserver::gen::GeneratorOptions options;
        options.seed = 11;
        options.devices = 10;
        options.abonents = 30;
        options.slotCount = 40;
        options.connections = 8;
        options.stateMachines = 12;
        return entrytest::GeneratedConfigJson(options).dump();
    }();
    return text;
}

// The panel as the state machines page holds it: its width given, its
// object the host's, which the host keeps alive as the page's selection
// does.
const char kPanelHost[] = R"(
import QtQuick
import admin.gui

Item {
    id: host
    width: 1000
    height: 1200
    property var machine: null

    StateMachinesPropertiesArea {
        objectName: "panel"
        width: host.width
        stateMachineObject: host.machine
    }
}
)";

// Turns a Qt list into plain UTF-8 strings, keeping order and duplicates, so that it compares
// directly with the rows read from a view and with literals.
std::vector<std::string> Strings(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& text : list)
        out.push_back(text.toStdString());
    return out;
}

// Holds the model with the machines, the editor that records requests, and the view with the
// panel. A test calls Open first and then Show. The other helpers look items up by object name in
// the current view, so they work only after Open.
class StateMachinesPropertiesAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        JSON::Value value;
        ASSERT_TRUE(entrytest::ParseConfigText(PanelConfigText(), value));
        entrytest::ConfigRecords records = entrytest::ReadConfigRecords(value);
        // Stops here when the configuration yields no machines, since the tests below would
        // otherwise fail later with a less direct message.
        ASSERT_FALSE(records.stateMachines.empty());
        // The records are moved into the shared list the model is given, so records.stateMachines
        // must not be read after this.
        world.model.LoadStateMachines(
            std::make_shared<const std::vector<RestApi::AutomationStateMachine>>(std::move(records.stateMachines)));
    }
    // The view goes before the entries its objects stand on.
    void TearDown() override { harness.reset(); }

    // A fresh engine and view with the panel, showing no machine.
    void Open()
    {
        // The old view is destroyed before the new one is built. Assigning the new pointer alone
        // would build the second engine while the first is still alive.
        harness.reset();
        harness = std::make_unique<guitest::QmlViewHarness>();
        harness->View().resize(1000, 1200);
        host = harness->Load(QString::fromUtf8(kPanelHost));
        // An assertion in a helper ends only the helper, which is why the tests wrap Open in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_NE(host, nullptr);
        panel = harness->Find(QStringLiteral("panel"));
        ASSERT_NE(panel, nullptr);
    }
    // The first machine of the kind, shown in the panel.
    AutomationStateMachineObject* Show(AutomatonType type)
    {
        // Takes the first match in row order, so repeated calls with one kind show the same
        // machine as long as the rows do not change. Tests that loop over cases rely on this and
        // reset the object's edits themselves.
        for (AutomationStateMachineEntry* entry : world.model.Rows())
            if (entry->data.automatonType == type)
                return Show(*entry);
        // The failure is recorded without ending the test, and null is returned. Callers assert on
        // the result before they use it.
        ADD_FAILURE() << "the configuration has no machine of kind " << static_cast<int>(type);
        return nullptr;
    }
    AutomationStateMachineObject* Show(AutomationStateMachineEntry& entry)
    {
        AutomationStateMachineObject& object =
            entryobjecttest::Own(harness->Engine(), AutomationStateMachineObject::ObjectOf(editor, entry));
        // The host's property is a var, so the object goes in as a plain QObject pointer. The
        // panel's stateMachineObject is bound to it and follows by itself.
        host->setProperty("machine", QVariant::fromValue(static_cast<QObject*>(&object)));
        LayOut();
        return &object;
    }

    // The layouts and views place their items when the window is next
    // painted: a paint now.
    void LayOut()
    {
        harness->Settle();
        harness->Grab();
    }
    QVariant Eval(QObject* scope, const QString& expression) { return harness->Eval(scope, expression); }
    QVariant Eval(QObject* scope, const char* expression) { return Eval(scope, QString::fromUtf8(expression)); }
    QVariant Panel(const char* expression) { return Eval(panel, expression); }
    // For statements whose value does not matter: evaluates in the scope of the given object, then
    // settles, so that the controls can be checked right after the call.
    void Run(QObject* scope, const QString& statement)
    {
        Eval(scope, statement);
        harness->Settle();
    }
    QQuickItem* Named(const char* name) { return harness->Find(QString::fromUtf8(name)); }
    // The first item named `name` below `holder`.
    QQuickItem* Below(QQuickItem* holder, const char* name)
    {
        // Names such as objectTextAreaInput or entryList occur once in each box, so the search
        // starts at the box and not at the window. A missing item is a recorded failure and a null
        // result.
        const std::vector<QQuickItem*> found = guitest::ItemsNamed(holder, QString::fromUtf8(name));
        EXPECT_FALSE(found.empty()) << name;
        return found.empty() ? nullptr : found.front();
    }
    bool Shown(const char* name)
    {
        // A missing item counts as not shown. isVisible also takes the parents into account, so an
        // item inside a hidden block is reported as hidden.
        QQuickItem* item = Named(name);
        return item != nullptr && item->isVisible();
    }
    // The text a condition box's area shows.
    std::string ConditionText(const char* box)
    {
        return Below(Named(box), "objectTextAreaInput")->property("text").toString().toStdString();
    }
    // A list box's view with its rows made.
    QQuickItem* LaidOut(const char* list)
    {
        // A list view makes its row items only when it is laid out, and itemAtIndex gives null for
        // a row not yet made. Hence the layout before each look at the rows.
        LayOut();
        return Below(Named(list), "entryList");
    }
    // A list box's rows in order, as they show.
    std::vector<std::string> Rows(const char* list)
    {
        QQuickItem* view = LaidOut(list);
        std::vector<std::string> rows;
        // The count comes from the view, but the texts come from the row items, so a comparison
        // covers what is displayed and not just the list behind it.
        const int count = view->property("count").toInt();
        for (int row = 0; row < count; ++row)
            rows.push_back(Eval(view, QStringLiteral("itemAtIndex(%1).modelData").arg(row)).toString().toStdString());
        return rows;
    }
    // Looks the row item up anew on each call. Callers do not keep the pointer across an edit,
    // because a changed list may replace its row items.
    QQuickItem* Row(const char* list, int row)
    {
        QQuickItem* view = LaidOut(list);
        return qobject_cast<QQuickItem*>(Eval(view, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
    }
    // The view's own current index, where -1 means that no row is chosen.
    int CurrentRow(const char* list) { return Below(Named(list), "entryList")->property("currentIndex").toInt(); }
    QQuickItem* DeleteButton(const char* list) { return Below(Named(list), "deleteEntryButton"); }

    // The "!=" menu of a condition box.
    QObject* Menu(const char* box)
    {
        QQuickItem* holder = Named(box);
        // Looked up with findChild because a menu is a popup object, not an item in the visual
        // tree that the item searches go through.
        QObject* menu = holder ? holder->findChild<QObject*>(QStringLiteral("operatorMenu")) : nullptr;
        EXPECT_NE(menu, nullptr) << box;
        return menu;
    }
    // Picks the item at `position` of the box's "!=" menu.
    void PickOperator(const char* box, int position)
    {
        // Goes the way a user does: click the button, then the menu item. Calling the menu's
        // action directly would skip the button's enabled state and the opening of the menu.
        QQuickItem* button = Below(Named(box), "operatorButton");
        ASSERT_NE(button, nullptr);
        ASSERT_TRUE(button->isEnabled());
        harness->Click(button);
        QObject* menu = Menu(box);
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(Eval(menu, "opened").toBool());
        // Paints once so that the menu's items have their places. The click below needs the item's
        // position in the window.
        harness->Grab();
        auto* item = qobject_cast<QQuickItem*>(Eval(menu, QStringLiteral("itemAt(%1)").arg(position)).value<QObject*>());
        ASSERT_NE(item, nullptr);
        harness->Click(item);
        harness->Settle();
    }

    // The recorded change requests for state machines, in the form the tests compare with their
    // expected JSON. An empty result means that edits have stayed in the object.
    std::vector<std::wstring> Sent() const { return editor.Sent(L"ChangeAutomationStateMachine"); }

    // Members are destroyed in reverse order, so the settings come first: they are in place before
    // the world, the editor and the view are built, and they outlast them all.
    guitest::TempAppSettings settings;
    smmodeltest::SmWorld world{PanelConfigText()};
    edittest::TestEditor editor;
    std::unique_ptr<guitest::QmlViewHarness> harness;
    // Both pointers belong to the view of the latest Open. They are replaced by the next Open and
    // must not be used once the harness is reset.
    QQuickItem* host = nullptr;
    QQuickItem* panel = nullptr;
};

// Shows both kinds one after the other in the same engine, so the second pass also covers the
// switch from one machine to another. After that the kind is changed inside one object.
TEST_F(StateMachinesPropertiesAreaTest, EachKindShowsItsBlocksAndTheMachinesValues)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    EXPECT_FALSE(panel->isVisible()) << "no machine, no panel";
    EXPECT_EQ(Named("triggerCounter")->property("text").toString(), "");

    struct Case
    {
        AutomatonType type;
        bool full;
        // The title depends on the kind: with an off condition beside it the box reads "On
        // condition", and alone it reads just "Condition".
        const char* conditionTitle;
    };
    const Case cases[] = {
        {AutomatonType::Full, true, "On condition"},
        {AutomatonType::ConditionOperated, false, "Condition"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.conditionTitle);
        AutomationStateMachineObject* object = Show(c.type);
        ASSERT_NE(object, nullptr);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(Panel("isFullAutomatonType").toBool(), c.full);
        EXPECT_EQ(Shown("eventsBlock"), c.full);
        EXPECT_EQ(Shown("conditionOffBox"), c.full);
        EXPECT_TRUE(Shown("conditionOnBox"));
        EXPECT_EQ(Below(Named("conditionOnBox"), "conditionTitle")->property("text").toString(), c.conditionTitle);
        EXPECT_TRUE(Shown("actionsOnList"));
        EXPECT_TRUE(Shown("actionsOffList"));
        EXPECT_TRUE(Shown("startConditionOnBox"));
        // The editor popups' buttons, one per field.
        for (QQuickItem* button : guitest::ItemsNamed(panel, QStringLiteral("variableButton")))
            EXPECT_TRUE(button->isEnabled());
        for (QQuickItem* button : guitest::ItemsNamed(panel, QStringLiteral("addEntryButton")))
            EXPECT_TRUE(button->isEnabled());
        // Three condition boxes (startup, on, off) and four lists (events on and off, actions on
        // and off). The numbers are the same for both kinds because hidden boxes are found too: a
        // condition operated machine hides the off box, yet three buttons are counted.
        EXPECT_EQ(guitest::ItemsNamed(panel, QStringLiteral("variableButton")).size(), 3u);
        EXPECT_EQ(guitest::ItemsNamed(panel, QStringLiteral("addEntryButton")).size(), 4u);

        // Every control shows the machine's values.
        EXPECT_EQ(Named("stateMachineName")->property("text").toString(), object->userName());
        EXPECT_EQ(Named("stateMachineComment")->property("text").toString(), object->comment());
        EXPECT_EQ(Named("stateMachineEnabled")->property("checked").toBool(), object->enabled());
        EXPECT_EQ(Named("startActionsEnabled")->property("checked").toBool(), object->startActionsEnabled());
        // The type box is compared by its value, the number of the enumerator, so the check
        // depends neither on the order of its items nor on their language.
        EXPECT_EQ(Named("stateMachineType")->property("currentValue").toInt(), static_cast<int>(c.type));
        EXPECT_EQ(ConditionText("startConditionOnBox"), object->startConditionOn().toStdString());
        EXPECT_EQ(ConditionText("conditionOnBox"), object->conditionOn().toStdString());
        EXPECT_EQ(Rows("actionsOnList"), Strings(object->actionsOn()));
        EXPECT_EQ(Rows("actionsOffList"), Strings(object->actionsOff()));
        // These boxes are hidden for a condition operated machine, so their contents are compared
        // only when they are shown.
        if (c.full)
        {
            EXPECT_EQ(ConditionText("conditionOffBox"), object->conditionOff().toStdString());
            EXPECT_EQ(Rows("eventsOnIdList"), Strings(object->eventsOnId()));
            EXPECT_EQ(Rows("eventsOffIdList"), Strings(object->eventsOffId()));
        }
        EXPECT_EQ(Named("triggerCounter")->property("text").toString(), QString::number(object->triggerCounter()));
        // Filling the controls must not write back into the object. A control that stored its
        // value on loading would mark the machine as modified.
        EXPECT_FALSE(Panel("modified").toBool());
    }

    // The kind changed in the object: the events and the off condition
    // come and go with it.
    AutomationStateMachineObject* object = Show(AutomatonType::ConditionOperated);
    ASSERT_NE(object, nullptr);
    // Only the object changes here, and the stored machine stays condition operated. That is why
    // the panel reports a modification now and none once the old kind is set again below.
    object->setAutomatonType(AutomatonType::Full);
    harness->Settle();
    EXPECT_TRUE(Shown("eventsBlock"));
    EXPECT_TRUE(Shown("conditionOffBox"));
    EXPECT_EQ(Below(Named("conditionOnBox"), "conditionTitle")->property("text").toString(), "On condition");
    EXPECT_TRUE(Panel("modified").toBool());
    object->setAutomatonType(AutomatonType::ConditionOperated);
    harness->Settle();
    EXPECT_FALSE(Shown("eventsBlock"));
    EXPECT_FALSE(Panel("modified").toBool());
}

// Runs the same steps over the four list boxes. The property name in each case leads to the
// object's list, so box and property are checked as a pair.
TEST_F(StateMachinesPropertiesAreaTest, DeleteRemovesExactlyTheCurrentEntry)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case
    {
        const char* list;
        const char* property;
    };
    const Case cases[] = {
        {"eventsOnIdList", "eventsOnId"},
        {"eventsOffIdList", "eventsOffId"},
        {"actionsOnList", "actionsOn"},
        {"actionsOffList", "actionsOff"},
    };
    // Five different texts, with the middle one to be deleted. Had the first, the last or a
    // neighbouring entry been removed instead, the remaining list would differ.
    const QStringList five = {"ServerActive:A:On", "DeviceConnected:d1:Off", "Gpo:d2:3:On", "ActivateServer:B",
                              "Mute:In:a7"};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.list);
        AutomationStateMachineObject* object = Show(AutomatonType::Full);
        ASSERT_NE(object, nullptr);
        // Each pass shows the same machine, so the edits of the pass before are dropped first.
        // Otherwise modified() could be true because of another list.
        object->resetChanges();
        object->setProperty(c.property, five);
        harness->Settle();
        ASSERT_EQ(Rows(c.list), Strings(five));
        // No row is current at first, and Delete has nothing to remove.
        EXPECT_EQ(CurrentRow(c.list), -1);
        EXPECT_FALSE(DeleteButton(c.list)->isEnabled());

        // A click with a modifier chooses nothing; a plain one chooses.
        harness->Click(Row(c.list, 1), Qt::LeftButton, Qt::ControlModifier);
        EXPECT_EQ(CurrentRow(c.list), -1);
        harness->Click(Row(c.list, 2));
        EXPECT_EQ(CurrentRow(c.list), 2);
        // The chosen row is painted in the palette's highlight colour. The next line makes sure
        // that this colour sets it apart from a row that is not chosen.
        EXPECT_EQ(Row(c.list, 2)->property("color").value<QColor>(), Eval(panel, "palette.highlight").value<QColor>());
        EXPECT_NE(Row(c.list, 1)->property("color").value<QColor>(), Row(c.list, 2)->property("color").value<QColor>());
        ASSERT_TRUE(DeleteButton(c.list)->isEnabled());

        harness->Click(DeleteButton(c.list));
        harness->Settle();
        // Row 2 held "Gpo:d2:3:On". The other four keep their order, and "ActivateServer:B" moves
        // up from row 3 to row 2.
        const std::vector<std::string> rest = {"ServerActive:A:On", "DeviceConnected:d1:Off", "ActivateServer:B",
                                               "Mute:In:a7"};
        EXPECT_EQ(Strings(object->property(c.property).toStringList()), rest) << "the object's unsaved value";
        EXPECT_EQ(Strings(object->editedList(QString::fromUtf8(c.property))), rest);
        EXPECT_EQ(Rows(c.list), rest);
        EXPECT_TRUE(object->modified());
        // Row 2 now holds a different entry. If it stayed current, a second click on Delete would
        // remove "ActivateServer:B", which nobody chose.
        EXPECT_EQ(CurrentRow(c.list), -1) << "the next Delete needs a row chosen again";
        EXPECT_FALSE(DeleteButton(c.list)->isEnabled());
    }
    EXPECT_TRUE(Sent().empty()) << "edits stay in the object";
}

// The cases share one object and overwrite its conditions in turn. The cursor is put at the start,
// inside or at the end of the text, and the result must be the same append each time.
TEST_F(StateMachinesPropertiesAreaTest, OperatorsAreAppendedAtTheEndWhereverTheCursorIs)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    AutomationStateMachineObject* object = Show(AutomatonType::Full);
    ASSERT_NE(object, nullptr);
    struct Case
    {
        const char* box;
        const char* property;
        int item;
        const char* text;
        // The text before the pick and, below, the whole text after it. The operator's own text is
        // appended as it is: "a " with "and " gives "a and ", while "a or b" with "()" gives "a or
        // b()", with no space put between them.
        const char* before;
        int cursor;
        const char* after;
    };
    const Case cases[] = {
        {"conditionOnBox", "conditionOn", 0, "Insert EQUALS operator", "$Gpi:d1:1 ", 0, "$Gpi:d1:1 = "},
        {"conditionOnBox", "conditionOn", 1, "Insert NOT EQUALS operator", "$Gpi:d1:1 ", 3, "$Gpi:d1:1 != "},
        {"conditionOffBox", "conditionOff", 2, "Insert logical AND", "a ", 1, "a and "},
        {"conditionOffBox", "conditionOff", 3, "Insert logical OR", "a ", 2, "a or "},
        {"startConditionOnBox", "startConditionOn", 4, "Insert logical NOT", "", 0, "not "},
        // The brackets too go at the end, from the start, the middle and the
        // end of the text.
        {"startConditionOnBox", "startConditionOn", 5, "Insert brackets", "a or b", 0, "a or b()"},
        {"conditionOnBox", "conditionOn", 5, "Insert brackets", "a or b", 3, "a or b()"},
        {"conditionOffBox", "conditionOff", 5, "Insert brackets", "not ", 4, "not ()"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.box << " " << c.text << " at " << c.cursor);
        object->setProperty(c.property, QString::fromUtf8(c.before));
        harness->Settle();
        QQuickItem* input = Below(Named(c.box), "objectTextAreaInput");
        ASSERT_NE(input, nullptr);
        // The text must have reached the input before the cursor is set, because a cursor position
        // beyond the end of the text would not take effect.
        ASSERT_EQ(input->property("text").toString(), c.before);
        input->forceActiveFocus();
        input->setProperty("cursorPosition", c.cursor);
        QObject* menu = Menu(c.box);
        ASSERT_NE(menu, nullptr);
        // Checks that the position really is the operator meant, so a reordered menu fails here by
        // its label and not by a puzzling condition text.
        EXPECT_EQ(Eval(menu, QStringLiteral("itemAt(%1).text").arg(c.item)).toString(), c.text);
        ASSERT_NO_FATAL_FAILURE(PickOperator(c.box, c.item));
        EXPECT_EQ(object->property(c.property).toString(), c.after);
        EXPECT_EQ(ConditionText(c.box), c.after);
        EXPECT_FALSE(Eval(menu, "opened").toBool());
    }
    // The cases use positions 0 to 5. The count shows that the menu has no further entry left
    // untested.
    EXPECT_EQ(Eval(Menu("conditionOnBox"), "count").toInt(), 6);
}

// Calls the panel's functions directly, in three states: no object, a valid object, and an object
// whose machine has been deleted.
TEST_F(StateMachinesPropertiesAreaTest, AddingFunctionsAppendAndNeedAValidObject)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // Without an object nothing happens, and nothing fails.
    Run(panel, QStringLiteral("addStringInText('$x', 'conditionOn'); addStringInList('y', 'actionsOn');"
                              "applyChanges(); resetChanges()"));
    // The host's machine is still null at this point, so neither the adding functions nor
    // applyChanges may have produced a request.
    EXPECT_TRUE(Sent().empty());

    // Any machine with variables in its startup condition will do. The loop has no break, so the
    // last match is the one used.
    AutomationStateMachineEntry* entry = nullptr;
    for (AutomationStateMachineEntry* each : world.model.Rows())
        if (!each->startOnVarIds.empty())
            entry = each;
    ASSERT_NE(entry, nullptr);
    AutomationStateMachineObject* object = Show(*entry);
    // The loop took only machines whose set of variables is not empty, so there is a first element
    // to read.
    const QString reference = QStringLiteral("$") + QString::fromStdWString(*entry->startOnVarIds.begin());

    // A variable reference added to an empty condition is the condition.
    object->setStartConditionOn(QString());
    harness->Settle();
    Run(panel, QStringLiteral("addStringInText('%1', 'startConditionOn')").arg(reference));
    EXPECT_EQ(object->startConditionOn(), reference);
    EXPECT_EQ(ConditionText("startConditionOnBox"), reference.toStdString());
    // A second one follows it directly.
    Run(panel, QStringLiteral("addStringInText('= 1', 'startConditionOn')"));
    EXPECT_EQ(object->startConditionOn(), reference + "= 1");

    // A list entry goes after the last, into a copy of the list.
    const QStringList before = object->actionsOff();
    Run(panel, QStringLiteral("addStringInList('ActivateServer:A', 'actionsOff')"));
    EXPECT_EQ(object->actionsOff(), before + QStringList{"ActivateServer:A"});
    EXPECT_EQ(Rows("actionsOffList"), Strings(object->actionsOff()));

    // The machine gone from the server: its object is no longer valid, the
    // controls are disabled and the adding functions do nothing.
    const QString condition = object->startConditionOn();
    // The id is converted before the model deletes the machine, and the entry is not read again
    // after this call. The test goes on with the object alone, which still answers with its last
    // values.
    world.model.OnStateMachineDeleted(entry->data.id.toStdWString());
    harness->Settle();
    ASSERT_FALSE(object->valid());
    Run(panel, QStringLiteral("addStringInText('x', 'startConditionOn'); addStringInList('y', 'actionsOff')"));
    // Both values are those from before the deletion: the calls above neither changed the object
    // nor raised an error that ended the test.
    EXPECT_EQ(object->startConditionOn(), condition);
    EXPECT_EQ(object->actionsOff(), before + QStringList{"ActivateServer:A"});
    for (const char* name : {"stateMachineName", "stateMachineType", "stateMachineEnabled", "stateMachineComment",
                             "startActionsEnabled", "resetTriggerCounter"})
        EXPECT_FALSE(Named(name)->isEnabled()) << name;
    // One example of each sort of control inside the boxes: the operator menu, the variable
    // button, a list's add button and the text input.
    EXPECT_FALSE(Below(Named("conditionOnBox"), "operatorButton")->isEnabled());
    EXPECT_FALSE(Below(Named("conditionOnBox"), "variableButton")->isEnabled());
    EXPECT_FALSE(Below(Named("actionsOffList"), "addEntryButton")->isEnabled());
    EXPECT_FALSE(Below(Named("conditionOnBox"), "objectTextAreaInput")->isEnabled());
}

// The panel's userName follows the text in the field, while the object's userName is the value
// written so far. The two differ between typing and Return when autoApplyChanges is on, and a
// caller that needs the visible name must read the panel's.
TEST_F(StateMachinesPropertiesAreaTest, TheNameFieldsTextIsTheUserNameBeforeItIsWritten)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    struct Case
    {
        bool autoApply;
        const char* typed;
        // Whether the object has the typed text before Return is pressed. In the second case it
        // still holds the stored name while the panel already answers "Evening lights".
        bool writtenAtOnce;
    };
    const Case cases[] = {
        {false, "Night doors", true},
        // With every change sent at once the text goes into the object only
        // when editing finishes, and the page's Apply still sees it.
        {true, "Evening lights", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Set before anything is typed, since it decides when the field writes its text into the
        // object.
        Eval(harness->AppWindow(), QStringLiteral("generalSettings.autoApplyChanges = %1").arg(c.autoApply));
        AutomationStateMachineObject* object = Show(AutomatonType::Full);
        ASSERT_NE(object, nullptr);
        object->resetChanges();
        harness->Settle();
        // Read after the reset, so in the second case this is the machine's own name again and not
        // "Night doors" from the first.
        const QString stored = object->userName();
        QQuickItem* field = Named("stateMachineName");
        EXPECT_EQ(Panel("userName").toString(), stored);
        harness->ReplaceText(field, QString::fromUtf8(c.typed));
        EXPECT_EQ(Panel("userName").toString(), c.typed);
        EXPECT_EQ(object->userName(), c.writtenAtOnce ? QString::fromUtf8(c.typed) : stored);
        harness->Key(Qt::Key_Return);
        harness->Settle();
        EXPECT_EQ(object->userName(), c.typed);
        EXPECT_TRUE(Panel("modified").toBool());
    }
    // Holds for the second case as well: even with autoApplyChanges on, finishing the name in the
    // panel alone sends no request.
    EXPECT_TRUE(Sent().empty());
}

TEST_F(StateMachinesPropertiesAreaTest, ApplySendsTheEditsAndResetDropsThem)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    AutomationStateMachineObject* object = Show(AutomatonType::Full);
    ASSERT_NE(object, nullptr);
    const QString id = object->getId();
    // A copy of the data, not a reference to the entry, so that the comparisons below keep the
    // values from before the edits.
    const AutomationStateMachineData stored = world.model.FindEntry(id)->data;
    // One action is deleted below and the rest is expected in the request, so at least two are
    // needed for that list not to be empty.
    ASSERT_GE(stored.actionsOn.size(), 2);

    // Edits as the user makes them: the comment typed, the first on action
    // deleted, the machine switched.
    harness->ReplaceText(Named("stateMachineComment"), QStringLiteral("after hours"));
    // The click makes the first row current. Without it Delete would be disabled and the next
    // click would do nothing.
    harness->Click(Row("actionsOnList", 0));
    harness->Click(DeleteButton("actionsOnList"));
    harness->Click(Named("stateMachineEnabled"));
    harness->Settle();
    EXPECT_TRUE(Panel("modified").toBool());
    EXPECT_TRUE(Sent().empty());

    Run(panel, QStringLiteral("applyChanges()"));
    // The request carries the id and the three edited fields, nothing that was left alone. The
    // action list is sent whole as it now stands, without its first entry, and not as a
    // difference.
    nlohmann::json expected = {{"Id", id.toStdString()},
                               {"Enabled", !stored.enabled},
                               {"Comment", "after hours"},
                               {"ActionsOnId", Strings(stored.actionsOn.mid(1))}};
    const std::vector<std::wstring> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], edittest::Canonical(QString::fromStdString(expected.dump()).toStdWString()));

    // Reset puts every control back to the stored values.
    editor.client.Clear();
    harness->ReplaceText(Named("stateMachineComment"), QStringLiteral("other"));
    // Edits the condition in the object itself, without typing, so that the reset is tested on a
    // change made from either side.
    Run(object, QStringLiteral("conditionOn = 'edited'"));
    Run(panel, QStringLiteral("resetChanges()"));
    EXPECT_FALSE(object->modified());
    EXPECT_FALSE(Panel("modified").toBool());
    // No answer from the server has been passed to the model, so the stored values are still the
    // original ones. Reset goes back to those and not to the comment and switch position that were
    // just sent.
    EXPECT_EQ(Named("stateMachineComment")->property("text").toString(), stored.comment);
    EXPECT_EQ(Named("stateMachineEnabled")->property("checked").toBool(), stored.enabled);
    EXPECT_EQ(ConditionText("conditionOnBox"), stored.conditionOn.toStdString());
    EXPECT_EQ(Rows("actionsOnList"), Strings(stored.actionsOn));
    EXPECT_TRUE(Sent().empty());
}

TEST_F(StateMachinesPropertiesAreaTest, TriggerCountAndTheServersErrors)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    AutomationStateMachineEntry* entry = nullptr;
    // Both conditions must hold for one machine, as the count and the error are checked on the
    // same panel.
    for (AutomationStateMachineEntry* each : world.model.Rows())
        if (each->data.triggerCounter > 0 && !each->data.errorStr.isEmpty())
            entry = each;
    ASSERT_NE(entry, nullptr) << "the configuration needs a counted machine with a runtime error";
    AutomationStateMachineObject* object = Show(*entry);
    EXPECT_EQ(Named("triggerCounter")->property("text").toString(), QString::number(entry->data.triggerCounter));

    // Looks the input up on each call, so the same helper can be used before and after the
    // server's change.
    const auto input = [&](const char* area) { return Below(Named(area), "objectTextAreaInput"); };
    const auto background = [&](const char* area) {
        return Eval(input(area), "background.color").value<QColor>();
    };
    const QColor error = Eval(panel, "Style.errorTextBkgColor").value<QColor>();
    EXPECT_EQ(input("runtimeErrorsBlock")->property("text").toString(), entry->data.errorStr);
    EXPECT_EQ(background("runtimeErrorsBlock"), error);
    // The counterpart of the runtime error: without a text the area is empty and does not have the
    // error colour.
    EXPECT_EQ(input("validationErrorsBlock")->property("text").toString(), "");
    EXPECT_NE(background("validationErrorsBlock"), error);
    EXPECT_TRUE(input("runtimeErrorsBlock")->property("readOnly").toBool());

    // The server's verdict on a change shows at once.
    RestApi::AutomationStateMachine change;
    change.id = entry->data.id.toStdWString();
    change.validationErrorStr = L"Unknown variable";
    // The runtime error is set to an empty text on purpose, so that a single change makes one
    // error appear and the other go away.
    change.errorStr = L"";
    world.model.OnStateMachineChanged(change);
    harness->Settle();
    EXPECT_EQ(input("validationErrorsBlock")->property("text").toString(), "Unknown variable");
    EXPECT_EQ(background("validationErrorsBlock"), error);
    EXPECT_EQ(input("runtimeErrorsBlock")->property("text").toString(), "");
    EXPECT_NE(background("runtimeErrorsBlock"), error);

    // Reset sends the counter's reset.
    harness->Click(Named("resetTriggerCounter"));
    // The click sends this at once, with no applyChanges, and the request holds only the id and
    // the zero. The object is therefore not modified afterwards.
    const nlohmann::json expected = {{"Id", entry->data.id.toStdString()}, {"TriggerCounter", 0}};
    EXPECT_EQ(Sent(), std::vector<std::wstring>{
                          edittest::Canonical(QString::fromStdString(expected.dump()).toStdWString())});
    EXPECT_FALSE(object->modified());
}

// Drags each block's corner, looks at the keys in the settings, changes one of them by hand and
// opens a second engine, which has to show all of these heights.
TEST_F(StateMachinesPropertiesAreaTest, BlockHeightsAreKeptAcrossEngines)
{
    struct Block
    {
        const char* name;
        const char* key;
        // The height with nothing stored yet: 136 for the startup block, 114 for events,
        // conditions and actions, 84 for the two error blocks. After the drag of 30 they are 166,
        // 144 and 114.
        int initial;
    };
    // 84 for the text, a control's height for the header, a margin above and
    // below; the startup block adds its footer and the borders.
    const Block blocks[] = {
        {"startupConditionBlock", "startupConditionHeight", 84 + 24 + 6 + 3 + 19},
        {"eventsBlock", "eventsHeight", 84 + 24 + 6},
        {"conditionsBlock", "conditionsHeight", 84 + 24 + 6},
        {"actionsBlock", "actionsHeight", 84 + 24 + 6},
        {"validationErrorsBlock", "validationErrorsHeight", 84},
        {"runtimeErrorsBlock", "runtimeErrorsHeight", 84},
    };
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NE(Show(AutomatonType::Full), nullptr);
    // The column lays itself out when the window is painted.
    harness->Grab();
    const int contentHeight = Panel("contentHeight").toInt();
    // The panel reports the height of its content as its implicit height, so whatever holds the
    // panel can size itself to it.
    EXPECT_EQ(panel->implicitHeight(), contentHeight);
    int grown = 0;
    for (const Block& block : blocks)
    {
        SCOPED_TRACE(block.name);
        QQuickItem* item = Named(block.name);
        EXPECT_EQ(item->height(), block.initial);
        // The corner dragged down by 30, vertically only.
        QQuickItem* grip = Below(item, "resizeGrip");
        ASSERT_NE(grip, nullptr);
        // A point inside the grip, in window coordinates. It is taken anew for each block, because
        // the blocks dragged before it have grown and pushed the later ones down.
        const QPoint start = grip->mapToScene(QPointF(7, 7)).toPoint();
        const double width = item->width();
        QTest::mousePress(&harness->View(), Qt::LeftButton, {}, start);
        // The pointer also moves 40 to the left, which the width must ignore. The height follows
        // the distance from the start: after moves to 15 and then 30 the block is 30 higher, not
        // 45.
        QTest::mouseMove(&harness->View(), start + QPoint(-40, 15));
        QTest::mouseMove(&harness->View(), start + QPoint(-40, 30));
        QTest::mouseRelease(&harness->View(), Qt::LeftButton, {}, start + QPoint(-40, 30));
        harness->Grab();
        EXPECT_EQ(item->height(), block.initial + 30);
        EXPECT_EQ(item->width(), width);
        grown += 30;
    }
    // Six blocks grew by 30 each, so the content has to be 180 higher: the blocks push each other
    // down and do not overlap.
    EXPECT_EQ(Panel("contentHeight").toInt(), contentHeight + grown);
    // Not below its minimum.
    Eval(Named("conditionsBlock"), "height = 90");
    harness->Grab();
    {
        QQuickItem* grip = Below(Named("conditionsBlock"), "resizeGrip");
        const QPoint start = grip->mapToScene(QPointF(7, 7)).toPoint();
        QTest::mousePress(&harness->View(), Qt::LeftButton, {}, start);
        // From 90 the drag asks for 60, which is under the minimum, so the block stops at 84.
        QTest::mouseMove(&harness->View(), start + QPoint(0, -30));
        QTest::mouseRelease(&harness->View(), Qt::LeftButton, {}, start + QPoint(0, -30));
        harness->Grab();
    }
    EXPECT_EQ(Named("conditionsBlock")->height(), 84);

    // A fresh engine reads what the last one stored.
    harness.reset();
    // Reads the keys directly. Going only through a second panel would not notice a renamed key,
    // as long as it was written and read under the same new name.
    QSettings stored;
    stored.beginGroup(QStringLiteral("StateMachinesProperties"));
    for (const Block& block : blocks)
        EXPECT_EQ(stored.value(QString::fromUtf8(block.key)).toInt(),
                  std::string(block.name) == "conditionsBlock" ? 84 : block.initial + 30)
            << block.key;
    stored.endGroup();
    // Written after endGroup because the key has its full path here; inside the group the prefix
    // would be added twice. 200 differs from the 144 left by the drag, so the new panel can only
    // have it from the settings.
    stored.setValue(QStringLiteral("StateMachinesProperties/actionsHeight"), 200);
    // Writes the value out now, so that the settings object of the next engine finds it.
    stored.sync();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NE(Show(AutomatonType::Full), nullptr);
    for (const Block& block : blocks)
    {
        const std::string name = block.name;
        // The conditions block keeps the minimum it was dragged to, the actions block has the
        // value written by hand, and the others have their initial height plus 30.
        const int expected = name == "conditionsBlock" ? 84 : name == "actionsBlock" ? 200 : block.initial + 30;
        EXPECT_EQ(Named(block.name)->height(), expected) << block.name;
    }
}

// Reads the same five texts three times: in English, with the Russian catalogue installed, and
// again after it is gone.
TEST_F(StateMachinesPropertiesAreaTest, TheTextsReadRussianWithTheAdministratorsCatalogue)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_NE(Show(AutomatonType::ConditionOperated), nullptr);
    // Reads the texts from the items on each call. Their order is that of the expected lists: two
    // condition titles, a list title, the last menu item and the button.
    const auto texts = [&] {
        QObject* menu = Menu("conditionOnBox");
        return std::vector<std::string>{
            Below(Named("startConditionOnBox"), "conditionTitle")->property("text").toString().toStdString(),
            Below(Named("conditionOnBox"), "conditionTitle")->property("text").toString().toStdString(),
            Below(Named("actionsOnList"), "fieldsTitle")->property("text").toString().toStdString(),
            Eval(menu, "itemAt(5).text").toString().toStdString(),
            Eval(Named("resetTriggerCounter"), "text").toString().toStdString(),
        };
    };
    const std::vector<std::string> english = {"Startup condition", "Condition", "On actions", "Insert brackets",
                                              "Reset"};
    EXPECT_EQ(texts(), english);
    {
        // The catalogue is installed only for this block. The check after the block depends on it
        // being gone by then.
        commontest::InstalledCatalogue catalogue(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
        ASSERT_TRUE(catalogue.installed);
        // Installing a translator does not change texts already shown. The engine has to evaluate
        // the translated bindings again.
        harness->Engine().retranslate();
        harness->Settle();
        EXPECT_EQ(texts(), (std::vector<std::string>{"Условие запуска", "Условие", "Действия включения",
                                                     "Вставить скобки", "Сбросить"}));
    }
    // The same is needed after the catalogue is removed, or the panel would go on showing the
    // Russian texts.
    harness->Engine().retranslate();
    harness->Settle();
    EXPECT_EQ(texts(), english);
}
} // namespace
