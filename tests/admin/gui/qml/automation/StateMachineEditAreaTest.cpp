// The state machine field editor alone, over a real edit object of a
// generated configuration's machine (StateMachineEditAreaFixture.h): the
// capability list with its texts and colours, a row click composing once
// and the current row's click nothing, the result the edit object composes
// for a table of capabilities and choices, the mail action's JSON, the cell
// width, clearAll(); the parameter page's control, title and member per
// kind, the taps of a list, the connection state's number, the lists that
// follow a new device, the GPIO number's range, the two device lists of one
// capability and the message that allows adding; and the stored values a
// new control shows: a combo box's entry, the message, the modal window's
// verdict on its kept message.

#include "StateMachineEditAreaFixture.h"

#include "intercom/DeviceCapabilities.h"
#include "qtsupport/UiEnumTables.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace smeditareatest
{
// The id a list shows last, in brackets; a text without brackets is its
// own id.
QString IdShown(const QString& text)
{
    // A label such as "Hall (D7)" has its last bracket at index 5 of 9 characters, so mid(6, 2)
    // gives "D7". Searching from the end keeps brackets inside the name out of it. The closing
    // bracket must be the last character, as the length drops exactly one character behind the id.
    const qsizetype open = text.lastIndexOf(QLatin1Char('('));
    return open < 0 ? text : text.mid(open + 1, text.size() - open - 2);
}

// What a step of a case does: a tap on a list row, a pick of a combo box
// entry, the GPIO number raised by the Up key, text typed into the message.
enum class Op
{
    Tap,
    Pick,
    Up,
    Type,
};

// One action on the parameter page. `cell` is the index of the parameter cell, and `arg` depends
// on the action: the row for Tap, the entry for Pick, the number of key presses for Up. Type
// ignores it.
struct Step
{
    Op op;
    std::size_t cell;
    int arg = 0;
};

// Adds to the fixture a small interpreter for Step, so that the case tables can describe a user's
// choices as data, and readers for what the controls show.
class StateMachineEditAreaTest : public StateMachineEditAreaFixture
{
protected:
    // Does `step`; gives the text the chosen row or entry shows.
    QString Do(const Step& step)
    {
        // The text comes back so that a table can state its expected result in terms of whatever
        // the generated configuration offers. Callers treat an empty text as a failed step.
        switch (step.op)
        {
        case Op::Tap:
        {
            // The text is read before the tap, as the row stood when it was chosen. value() gives
            // an empty string for a row the list doesn't have, which the callers' checks for an
            // empty text then report.
            const QString shown = ListTexts(step.cell).value(step.arg);
            Tap(step.cell, step.arg);
            return shown;
        }
        case Op::Pick:
        {
            // Here the text is read after the pick, since it is the combo box's current text and
            // not that of a given entry.
            Pick(step.cell, step.arg);
            return ComboText(step.cell);
        }
        case Op::Up:
            // Key presses go to the item with the active focus, so the box must have it before the
            // first one. A box at 1 that gets one press gives "2".
            Focus(Spin(step.cell));
            for (int i = 0; i < step.arg; ++i)
                harness->Key(Qt::Key_Up);
            LayOut();
            return QString::number(Spin(step.cell)->property("value").toInt());
        case Op::Type:
            // The text is fixed; a case that uses this step expects "x" in the message.
            TypeInto(Named(Control(step.cell), "messageField"), QStringLiteral("x"));
            return QStringLiteral("x");
        }
        return {};
    }
    QQuickItem* Spin(std::size_t at) { return Named(Control(at), "gpioSpinBox"); }
    void Focus(QQuickItem* item)
    {
        // ASSERT macros return from the function they stand in, which must therefore be void. They
        // end Focus() only, and the caller goes on.
        ASSERT_NE(item, nullptr);
        item->forceActiveFocus();
        LayOut();
    }
    QString ComboText(std::size_t at)
    {
        return Named(Control(at), "parameterComboBox")->property("currentText").toString();
    }
    // Evaluates a QML expression with `scope` as its context, so "background.color" means the
    // background of the row passed in.
    QColor Colour(QObject* scope, const char* expression) { return Eval(scope, expression).value<QColor>(); }
    QColor Palette(const char* role) { return Colour(area, (std::string("palette.") + role).c_str()); }
    // Whether the machine's id list `property` holds `text` (a condition
    // text holds none: it may name a variable any number of times).
    bool MachineHolds(const char* property, const QString& text)
    {
        // The typeof test is needed because a JavaScript string has indexOf too: a condition that
        // merely contains the text would count as holding it. `text` is pasted between double
        // quotes, so it must not contain one itself. Both arguments go in with one arg() call, so
        // a percent sign in `text` is not taken for a place marker.
        return Eval(host, QStringLiteral("typeof machine.%1 !== \"string\" && machine.%1.indexOf(\"%2\") >= 0")
                              .arg(QLatin1String(property), text))
            .toBool();
    }
};

TEST_F(StateMachineEditAreaTest, TheCapabilityListShowsNamesAndDescriptionsInTheirColours)
{
    struct Case
    {
        Field field;
        const char* property;
    };
    const Case cases[] = {
        {Field::EventTypes, "eventsOnId"},
        {Field::ActionTypes, "actionsOff"},
        {Field::VariableTypes, "conditionOn"},
    };
    // The area is opened once, and each case then reopens it for its own field and property, the
    // first case included.
    ASSERT_NO_FATAL_FAILURE(Open(Field::EventTypes, "eventsOnId"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.property);
        ASSERT_NO_FATAL_FAILURE(Reopen(c.field, c.property));
        const QVariantList catalogue = Catalogue(c.field);
        // Row 1 is clicked below and rows 0 to 2 are looked at again afterwards, so a shorter
        // catalogue would leave the checks without rows.
        ASSERT_GE(catalogue.size(), 3);
        QQuickItem* list = CapabilityList();
        EXPECT_EQ(list->property("count").toInt(), catalogue.size());
        // No row is current after opening; this is what lets the first pass below expect the plain
        // colours for the whole list.
        EXPECT_EQ(list->property("currentIndex").toInt(), -1);
        // Checks one row against the catalogue entry of the same index, so the list must keep the
        // catalogue's order. It is a void lambda because of the ASSERT inside.
        const auto expectRow = [&](int index, bool current)
        {
            SCOPED_TRACE(index);
            QQuickItem* row = RowOf(list, index);
            ASSERT_NE(row, nullptr);
            const QVariantMap type = catalogue[index].toMap();
            QQuickItem* name = Named(row, "capabilityName");
            QQuickItem* description = Named(row, "capabilityDescription");
            EXPECT_EQ(Text(name), type.value(QStringLiteral("userName")).toString());
            EXPECT_EQ(Text(description), type.value(QStringLiteral("desc")).toString());
            EXPECT_EQ(name->property("color").value<QColor>(), Palette(current ? "light" : "text"));
            EXPECT_EQ(description->property("color").value<QColor>(), Palette(current ? "light" : "dark"));
            // Being current wins over the striping. Row 1 is "base" before the click and
            // "highlight" after it, while rows 0 and 2 stay "alternateBase".
            EXPECT_EQ(Colour(row, "background.color"), Palette(current          ? "highlight"
                                                               : index % 2 == 1 ? "base"
                                                                                : "alternateBase"));
            EXPECT_EQ(row->width(), 348);
            EXPECT_EQ(row->height(), 40);
        };
        for (int index = 0; index < catalogue.size(); ++index)
            expectRow(index, false);
        harness->Click(RowOf(list, 1));
        LayOut();
        EXPECT_EQ(area->property("currentId").toString(), catalogue[1].toMap().value(QStringLiteral("id")).toString());
        // The neighbours on both sides are checked with the clicked row, so a highlight that
        // spreads or lands one row off is noticed.
        for (int index = 0; index < 3; ++index)
            expectRow(index, index == 1);
    }
}

TEST_F(StateMachineEditAreaTest, ARowClickComposesOnceAndAClickOnTheCurrentRowNothing)
{
    ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOff"));
    for (const char* id : {"Gpo", "ActivateServer", "modalWindow", "SendMail", "Mute"})
    {
        SCOPED_TRACE(id);
        Choose(id);
        // Compositions() is read as the count since it was last read: 1 for the click that changed
        // the row, then 0 for the click that didn't. That is why other tests call it and drop the
        // value just before the action they measure.
        EXPECT_EQ(Compositions(), 1);
        const QString result = Result();
        EXPECT_FALSE(result.isEmpty());
        // The same row again. Both the count and the text are compared, since a second composition
        // with equal text would show in the count alone.
        Choose(id);
        EXPECT_EQ(Compositions(), 0);
        EXPECT_EQ(Result(), result);
        EXPECT_EQ(area->property("currentId").toString(), id);
    }
}

TEST_F(StateMachineEditAreaTest, TheResultIsTheEditObjectsTextOfTheChoicesMade)
{
    // The expected text with %1, %2, ... for the choices, each the text its
    // step chose or, for `ids`, the id that text ends with.
    struct Case
    {
        const char* name;
        Field field;
        const char* property;
        const char* id;
        // The steps run in this order, and the order matters where one list depends on another. An
        // empty table entry leaves the new controls at what they show first.
        std::vector<Step> steps;
        const char* expected;
        // One flag per step, in step order. It must be as long as `steps`, because it is indexed
        // without a check.
        std::vector<bool> ids;
        // The number of cells shown, which can exceed the number of parameters written: "Mute"
        // shows three and writes two.
        std::size_t cells;
        // Whether the choices leave no parameter open. An open one stands in the result as its
        // name in angle brackets, as in "DeviceConnected:<DeviceId>:Off".
        bool complete;
    };
    // The numbers in an expected text count steps, not cells. For "AbonentState" the steps tap
    // cell 2, then 1, then 0, so %1 is the automation id, %2 the abonent and %3 the state, and
    // "$AbonentState:%3:%2:%1" puts the state first. The state is tapped last because its list is
    // filled from the other two choices. A step whose number doesn't occur, such as %1 for "Mute",
    // is one that must leave no trace in the result.
    const Case cases[] = {
        {"the combo box's first entry",
         Field::ActionTypes,
         "actionsOff",
         "ActivateServer",
         {},
         "ActivateServer:A",
         {},
         1,
         true},
        {"another server role",
         Field::ActionTypes,
         "actionsOff",
         "ActivateServer",
         {{Op::Pick, 0, 1}},
         "ActivateServer:%1",
         {false},
         1,
         true},
        {"a parameter left open",
         Field::EventTypes,
         "eventsOffId",
         "DeviceConnected",
         {},
         "DeviceConnected:<DeviceId>:Off",
         {},
         2,
         false},
        {"a device",
         Field::EventTypes,
         "eventsOffId",
         "DeviceConnected",
         {{Op::Tap, 0, 2}},
         "DeviceConnected:%1:Off",
         {true},
         2,
         true},
        {"a GPIO output",
         Field::ActionTypes,
         "actionsOff",
         "Gpo",
         {{Op::Tap, 0, 1}, {Op::Up, 1, 2}, {Op::Pick, 2, 1}},
         "Gpo:%1:%2:%3",
         {true, false, false},
         3,
         true},
        {"an automation id and a switch operation",
         Field::ActionTypes,
         "actionsOff",
         "TelephoneHybridAir",
         {{Op::Tap, 0, 0}, {Op::Pick, 1, 2}},
         "TelephoneHybridAir:%1:%2",
         {false, false},
         2,
         true},
        {"the device that narrows the abonents is not written",
         Field::ActionTypes,
         "actionsOff",
         "Mute",
         {{Op::Tap, 0, 1}, {Op::Pick, 1, 1}, {Op::Tap, 2, 0}},
         "Mute:%2:%3",
         {true, false, true},
         3,
         true},
        {"a connection state of the automation's abonent",
         Field::VariableTypes,
         "conditionOn",
         "AbonentState",
         {{Op::Tap, 2, 0}, {Op::Tap, 1, 0}, {Op::Tap, 0, 1}},
         "$AbonentState:%3:%2:%1",
         {false, true, false},
         3,
         true},
        {"a variable", Field::VariableTypes, "conditionOn", "ServerActive", {}, "$ServerActive:A", {}, 1, true},
        {"no parameters", Field::EventTypes, "eventsOnId", "Heartbeat", {}, "Heartbeat", {}, 0, true},
        {"the second of two device lists",
         Field::EventTypes,
         "eventsOnId",
         "TwoDevices",
         {{Op::Tap, 1, 3}},
         "TwoDevices:%1",
         {true},
         2,
         true},
    };
    ASSERT_NO_FATAL_FAILURE(Open(Field::EventTypes, "eventsOnId"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Reopen(c.field, c.property));
        Choose(c.id);
        EXPECT_EQ(Cells().size(), c.cells);
        QStringList chosen;
        for (std::size_t i = 0; i < c.steps.size(); ++i)
        {
            chosen.push_back(Do(c.steps[i]));
            // Stops at the first step without a text; otherwise an empty choice would be put into
            // the expected text and could match a result that is just as empty there.
            ASSERT_FALSE(chosen.back().isEmpty()) << "step " << i;
        }
        QString expected = QString::fromUtf8(c.expected);
        // "%%1" with i = 3 becomes "%3", the marker to replace. Counting down keeps "%1" from
        // matching the start of a marker with two digits, should a case ever have ten steps. Lists
        // show name and id, but the result carries the id alone, hence IdShown() for the flagged
        // steps.
        for (qsizetype i = chosen.size(); i > 0; --i)
            expected.replace(QStringLiteral("%%1").arg(i), c.ids[i - 1] ? IdShown(chosen[i - 1]) : chosen[i - 1]);
        EXPECT_EQ(Result(), expected);
        // The generated machine may already hold the composed entry, and then a complete choice is
        // refused as well. Asking the machine keeps the table free of assumptions about its
        // contents.
        EXPECT_EQ(CanCreate(), c.complete && !MachineHolds(c.property, expected));
        // The area's verdict and the edit object's own must agree; the buttons and the composing
        // code would otherwise follow different rules.
        EXPECT_EQ(CanCreate(), edit->property("canCreateId").toBool());
    }
}

TEST_F(StateMachineEditAreaTest, AnEntryTheMachineHoldsAlreadyCannotBeAdded)
{
    ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOn"));
    const QStringList held = Eval(host, "machine.actionsOn").toStringList();
    // The precondition of the whole test: without this entry in the machine, the refusal below
    // would have no reason.
    ASSERT_TRUE(held.contains(QStringLiteral("ActivateServer:A")));
    Choose("ActivateServer");
    EXPECT_EQ(Result(), "ActivateServer:A");
    EXPECT_FALSE(CanCreate());
    // Only the role changes, from A to B, so the verdict turns on the entry's text and not on the
    // capability.
    Pick(0, 1);
    EXPECT_EQ(Result(), "ActivateServer:B");
    EXPECT_TRUE(CanCreate());
}

TEST_F(StateMachineEditAreaTest, TheMailActionIsTheMailObjectAsCompactJson)
{
    ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOn"));
    Choose("SendMail");
    // The texts are compared as they are, so the order of the members and the absence of spaces
    // count, not only the values.
    EXPECT_EQ(Result().toStdString(), R"({"action":"mailto","mailserver":"","addresses":[""],"subject":"","body":""})");
    EXPECT_TRUE(CanCreate());
    EXPECT_FALSE(area->property("oneEmptyAddress").toBool());

    // The only address removed: an empty array, and the action may still
    // be added.
    QQuickItem* addresses = Named(area, "mailAddresses");
    harness->Click(Named(addresses, "addressField"));
    harness->Click(Named(addresses, "removeAddressButton"));
    LayOut();
    EXPECT_EQ(Result().toStdString(), R"({"action":"mailto","mailserver":"","addresses":[],"subject":"","body":""})");
    // Note which state raises this flag: it is false with one empty address in the array and true
    // once the array has no element.
    EXPECT_TRUE(area->property("oneEmptyAddress").toBool());
    EXPECT_TRUE(CanCreate());
}

TEST_F(StateMachineEditAreaTest, TheCellWidthIsHalfWhatTheListLeavesTruncated)
{
    struct Case
    {
        int width;
        int cellWidth;
    };
    // All four fit (width - 358) / 2 with the fraction dropped: 1000 gives 642 / 2 = 321, 1001
    // gives 321.5 and so 321, 1003 gives 322.5 and so 322, and 700 gives 342 / 2 = 171. The odd
    // widths are there to tell truncating from rounding.
    const Case cases[] = {{1000, 321}, {1001, 321}, {1003, 322}, {700, 171}};
    ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOn"));
    // This capability has two parameters, so there are two cells whose distance can be measured.
    Choose("SetDeviceEnabled");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        host->setWidth(c.width);
        LayOut();
        EXPECT_EQ(area->property("gridCellWidth").toInt(), c.cellWidth);
        // Two cells side by side.
        const std::vector<QQuickItem*> cells = Cells();
        ASSERT_EQ(cells.size(), 2u);
        // The distance between the left edges is the width of a grid cell. The item inside is 8
        // narrower, which leaves the gap between neighbours.
        EXPECT_EQ(cells[1]->mapToScene(QPointF(0, 0)).x() - cells[0]->mapToScene(QPointF(0, 0)).x(), c.cellWidth);
        EXPECT_EQ(cells[0]->width(), c.cellWidth - 8);
    }
}

TEST_F(StateMachineEditAreaTest, ClearAllLeavesNoRowNewObjectsAndTheEmptyResult)
{
    ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOn"));
    // The state is made dirty first: a device and a switch value in the automation object, then a
    // text in the message object, so that the defaults found afterwards can't simply be the ones
    // from the opening.
    Choose("Gpo");
    Tap(0, 1);
    Pick(2, 1);
    Choose("modalWindow");
    TypeInto(Named(Control(0), "messageField"), QStringLiteral("kept"));
    ASSERT_FALSE(Result().isEmpty());
    // Keeps references to the three objects on the host, to be compared by identity after the
    // clearing.
    Run(host, QStringLiteral("kept = [area.automationObject, area.mailObject, area.messageObject]"));

    Run(area, QStringLiteral("clearAll()"));
    EXPECT_EQ(CapabilityList()->property("currentIndex").toInt(), -1);
    EXPECT_EQ(area->property("currentId").toString(), "");
    EXPECT_EQ(Result(), "");
    EXPECT_TRUE(Cells().empty());
    EXPECT_FALSE(CanCreate());
    // `===` on objects compares identity, so an object that was emptied in place would fail here
    // even with the right contents. One kept object that is still in use is enough to make the
    // expression true.
    EXPECT_FALSE(Eval(host, "kept[0] === area.automationObject || kept[1] === area.mailObject "
                            "|| kept[2] === area.messageObject")
                     .toBool());
    // The pin number is the string "1" in a new object, while the spin box stores a plain number.
    // There is no SipStatus member either: the list for it adds that member when it is created.
    EXPECT_EQ(Eval(area, "JSON.stringify(automationObject)").toString().toStdString(),
              R"({"DeviceId":"","GpioPinNum":"1","AbonentId":"","AutomationId":"","IntercomConnectionState":"",)"
              R"("ServerRole":"A","OnOff":"Off","SwitchOperation":"Off","Direction":"In"})");
    EXPECT_EQ(Eval(area, "JSON.stringify(mailObject)").toString().toStdString(),
              R"({"action":"mailto","mailserver":"","addresses":[""],"subject":"","body":""})");
    EXPECT_EQ(Eval(area, "JSON.stringify(messageObject)").toString().toStdString(),
              R"({"action":"modalWindow","message":""})");
}

TEST_F(StateMachineEditAreaTest, WithoutAnEditObjectNothingIsOfferedOrComposed)
{
    ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOn"));
    Choose("Gpo");
    const QString result = Result();
    // Takes the edit object away while a capability is chosen, so the bindings must cope with the
    // loss and not merely with a start without one.
    Run(area, QStringLiteral("stateMachineEditObject = null"));
    EXPECT_EQ(CapabilityList()->property("count").toInt(), 0);
    EXPECT_TRUE(Cells().empty());
    EXPECT_FALSE(CanCreate());
    EXPECT_TRUE(Eval(area, "createStateMachineId() === undefined").toBool());
    // The last composed text stays; losing the edit object doesn't clear it.
    EXPECT_EQ(Result(), result);
    // The mail action needs none.
    Run(area, QStringLiteral("currentId = \"SendMail\""));
    EXPECT_TRUE(CanCreate());
}

// ---------------------------------------------------------------------------
// The parameter page

TEST_F(StateMachineEditAreaTest, EachKindGetsItsControlAndTitleAndWritesItsMember)
{
    // The value the member holds after `act`: the text the control shows,
    // the connection state's number, or a fixed one.
    enum class Holds
    {
        // The member holds the whole text of the row, name and bracketed id, as a JSON string.
        Shown,
        // The member holds the `value` of the tapped row in the list's model.
        StateNumber,
        // The member holds the JSON text given in `fixed`.
        Fixed,
    };
    struct Case
    {
        const char* kind;
        Field field;
        const char* id;
        // Choices the control depends on: the GPIO box needs a device before it can be raised, and
        // the connection states need an automation id and an abonent.
        std::vector<Step> before;
        std::size_t cell;
        const char* control; // empty: an empty cell
        const char* title;
        // Read with the area as scope. "UiDeviceId" has a name of its own but writes the same
        // DeviceId member as "DeviceId" does.
        const char* member;
        // Empty for the kinds that get no control and so can't be operated.
        std::optional<Step> act;
        Holds holds;
        // JSON text, hence the inner quotes of "\"B\"" and none around 2: the quotes tell a stored
        // string from a stored number.
        const char* fixed;
    };
    const Case cases[] = {
        {"DeviceId",
         Field::EventTypes,
         "DeviceConnected",
         {},
         0,
         "parameterListView",
         "Device Name",
         "automationObject.DeviceId",
         Step{Op::Tap, 0, 0},
         Holds::Shown,
         ""},
        {"GpioPinNum",
         Field::ActionTypes,
         "Gpo",
         {{Op::Tap, 0, 1}},
         1,
         "gpioSpinBox",
         "GPIO number",
         "automationObject.GpioPinNum",
         Step{Op::Up, 1, 1},
         Holds::Fixed,
         "2"},
        {"AbonentId",
         Field::ActionTypes,
         "SetAbonentEnabled",
         {{Op::Tap, 0, 1}},
         1,
         "parameterListView",
         "Abonent Name",
         "automationObject.AbonentId",
         Step{Op::Tap, 1, 2},
         Holds::Shown,
         ""},
        {"AutomationId",
         Field::ActionTypes,
         "TelephoneHybridAir",
         {},
         0,
         "parameterListView",
         "Automation ID",
         "automationObject.AutomationId",
         Step{Op::Tap, 0, 1},
         Holds::Shown,
         ""},
        {"IntercomConnectionState",
         Field::ActionTypes,
         "SetAbonentState",
         {{Op::Tap, 2, 0}, {Op::Tap, 1, 0}},
         0,
         "parameterListView",
         "Connection State",
         "automationObject.IntercomConnectionState",
         Step{Op::Tap, 0, 2},
         Holds::StateNumber,
         ""},
        {"SipStatus",
         Field::VariableTypes,
         "AbonentSipStatus",
         {},
         1,
         "parameterListView",
         "SIP status",
         "automationObject.SipStatus",
         Step{Op::Tap, 1, 3},
         Holds::Shown,
         ""},
        {"ServerRole",
         Field::ActionTypes,
         "ActivateServer",
         {},
         0,
         "parameterComboBox",
         "Server role",
         "automationObject.ServerRole",
         Step{Op::Pick, 0, 1},
         Holds::Fixed,
         "\"B\""},
        {"OnOff",
         Field::ActionTypes,
         "SetDeviceEnabled",
         {},
         1,
         "parameterComboBox",
         "ON / OFF",
         "automationObject.OnOff",
         Step{Op::Pick, 1, 1},
         Holds::Fixed,
         "\"On\""},
        {"SwitchOperation",
         Field::ActionTypes,
         "TelephoneHybridAir",
         {},
         1,
         "parameterComboBox",
         "Switch operation",
         "automationObject.SwitchOperation",
         Step{Op::Pick, 1, 2},
         Holds::Fixed,
         "\"Toggle\""},
        {"Direction",
         Field::ActionTypes,
         "Mute",
         {},
         1,
         "parameterComboBox",
         "Direction",
         "automationObject.Direction",
         Step{Op::Pick, 1, 1},
         Holds::Fixed,
         "\"Out\""},
        {"UiDeviceId",
         Field::ActionTypes,
         "Mute",
         {},
         0,
         "parameterListView",
         "Device Name",
         "automationObject.DeviceId",
         Step{Op::Tap, 0, 4},
         Holds::Shown,
         ""},
        {"Message",
         Field::ActionTypes,
         "modalWindow",
         {},
         0,
         "messageField",
         "Message",
         "messageObject.message",
         Step{Op::Type, 0},
         Holds::Fixed,
         "\"x\""},
        {"Undefined",
         Field::EventTypes,
         "Painted",
         {},
         1,
         "",
         "",
         "automationObject.OnOff",
         std::nullopt,
         Holds::Fixed,
         ""},
        {"past the enumeration",
         Field::EventTypes,
         "Beyond",
         {},
         0,
         "",
         "",
         "automationObject.ServerRole",
         std::nullopt,
         Holds::Fixed,
         ""},
    };
    ASSERT_NO_FATAL_FAILURE(Open(Field::EventTypes, "eventsOnId"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        // A field can be edited only through a property of the machine that belongs to it, so each
        // kind of field gets one to open with.
        const char* property = c.field == Field::EventTypes    ? "eventsOnId"
                               : c.field == Field::ActionTypes ? "actionsOff"
                                                               : "conditionOn";
        ASSERT_NO_FATAL_FAILURE(Reopen(c.field, property));
        Choose(c.id);
        for (const Step& step : c.before)
            ASSERT_FALSE(Do(step).isEmpty());
        if (*c.control == '\0')
        {
            EXPECT_EQ(Control(c.cell), nullptr) << "an empty cell";
            // The capability's other cell works as usual.
            const std::size_t other = 1 - c.cell;
            // Drops the count that choosing the capability left behind, so that the 1 below
            // belongs to the pick alone.
            Compositions();
            Pick(other, 1);
            EXPECT_EQ(Eval(area, QString::fromUtf8(c.member)).toString(), ComboText(other));
            EXPECT_EQ(Compositions(), 1);
            continue;
        }
        QQuickItem* control = Control(c.cell);
        ASSERT_NE(control, nullptr);
        // Looks for the named item anywhere inside the cell, as the control may be wrapped in
        // other items.
        EXPECT_FALSE(guitest::ItemsNamed(control, QString::fromUtf8(c.control)).empty()) << c.control;
        EXPECT_EQ(Title(c.cell), c.title);
        ASSERT_TRUE(c.act.has_value());
        // The preparing steps compose too; their count is dropped here so that only `act` is
        // measured.
        Compositions();
        const QString shown = Do(*c.act);
        ASSERT_FALSE(shown.isEmpty());
        // Stringifying keeps the type visible: a number 2 gives 2 and a string gives "2" with its
        // quotes, which a conversion to text would hide.
        const std::string held =
            Eval(area, QStringLiteral("JSON.stringify(%1)").arg(QLatin1String(c.member))).toString().toStdString();
        switch (c.holds)
        {
        case Holds::Shown:
            // Adding the quotes by hand is enough as long as the labels have no character that
            // JSON escapes.
            EXPECT_EQ(held, "\"" + shown.toStdString() + "\"");
            break;
        case Holds::StateNumber:
            // Read from the model of the same list at the tapped row, so the test needs no numbers
            // of its own for the states.
            EXPECT_EQ(held, Eval(ListView(c.cell), QStringLiteral("JSON.stringify(model[%1].value)").arg(c.act->arg))
                                .toString()
                                .toStdString());
            break;
        case Holds::Fixed:
            EXPECT_EQ(held, c.fixed);
            break;
        }
        EXPECT_EQ(Compositions(), 1) << "the change composes";
    }
}

TEST_F(StateMachineEditAreaTest, ATapStoresAndComposesAndCtrlABesideTapOrClearEmptiesTheChoice)
{
    // The SIP status list, whose few rows leave room below them.
    enum class How
    {
        Plain,
        Ctrl,
        Shift,
        BesidePlain,
        BesideCtrl,
        ClearButton,
    };
    struct Case
    {
        const char* name;
        How how;
        // Used by the three kinds of tap on a row; the taps beside the rows and the clear button
        // ignore it.
        int row;
        int current; // the row chosen after; -1 none
        int compositions;
    };
    // The cases form one sequence and must stay in order, as each starts from the choice the one
    // before left. The Shift tap on row 0 expects row 3 because the case before chose it, and the
    // Ctrl tap on row 0 then empties that choice instead of moving it.
    const Case cases[] = {
        {"a plain tap chooses", How::Plain, 1, 1, 1},
        {"a tap on the chosen row does nothing", How::Plain, 1, 1, 0},
        {"a tap on another row chooses it", How::Plain, 3, 3, 1},
        {"a tap with Shift does nothing", How::Shift, 0, 3, 0},
        {"a tap with Ctrl empties the choice", How::Ctrl, 0, -1, 1},
        {"a tap again", How::Plain, 4, 4, 1},
        {"a tap beside the rows empties it", How::BesidePlain, 0, -1, 1},
        {"and a tap", How::Plain, 2, 2, 1},
        {"a tap with Ctrl beside the rows empties it", How::BesideCtrl, 0, -1, 1},
        {"another tap", How::Plain, 0, 0, 1},
        {"the clear button empties it", How::ClearButton, 0, -1, 1},
    };
    ASSERT_NO_FATAL_FAILURE(Open(Field::VariableTypes, "conditionOn"));
    Choose("AbonentSipStatus");
    constexpr std::size_t kSip = 1;
    const QStringList texts = ListTexts(kSip);
    // The cases tap rows 0 to 4, so all five must exist.
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(Member("automationObject", "SipStatus"), "\"\"") << "the list adds its member, empty";
    Compositions();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        QQuickItem* list = ListView(kSip);
        ASSERT_NE(list, nullptr);
        // A point halfway across and 5 above the lower edge. The two checks below make sure that
        // there are rows and that they end above this point; with a longer list the click would
        // hit a row and choose it.
        const QPointF beside(list->width() / 2, list->height() - 5);
        ASSERT_GT(list->property("contentHeight").toReal(), 0);
        ASSERT_LT(list->property("contentHeight").toReal(), beside.y());
        switch (c.how)
        {
        case How::Plain:
            Tap(kSip, c.row);
            break;
        case How::Ctrl:
            Tap(kSip, c.row, Qt::ControlModifier);
            break;
        case How::Shift:
            Tap(kSip, c.row, Qt::ShiftModifier);
            break;
        case How::BesidePlain:
            harness->ClickAt(list, beside);
            break;
        case How::BesideCtrl:
            harness->ClickAt(list, beside, Qt::LeftButton, Qt::ControlModifier);
            break;
        case How::ClearButton:
            harness->Click(Named(Control(kSip), "clearParameterButton"));
            break;
        }
        LayOut();
        EXPECT_EQ(ListCurrent(kSip), c.current);
        const QString stored = c.current < 0 ? QString() : texts[c.current];
        EXPECT_EQ(Member("automationObject", "SipStatus"), "\"" + stored.toStdString() + "\"");
        EXPECT_EQ(Compositions(), c.compositions);
        // The section between the first and the second colon is the first parameter written. With
        // no choice it is the placeholder again, so an emptied choice is not written as an empty
        // parameter.
        EXPECT_EQ(Result().section(QLatin1Char(':'), 1, 1), c.current < 0 ? QStringLiteral("<SipStatus>") : stored);
    }

    // A combo box composes on a pick of another entry only.
    Choose("ServerActive");
    Compositions();
    Pick(0, 0);
    EXPECT_EQ(Compositions(), 0) << "the entry stored already";
    Pick(0, 1);
    EXPECT_EQ(Compositions(), 1);
    EXPECT_EQ(Result(), "$ServerActive:B");
}

TEST_F(StateMachineEditAreaTest, TheConnectionStateListStoresTheStatesNumber)
{
    ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOff"));
    Choose("SetAbonentState");
    EXPECT_TRUE(ListTexts(0).isEmpty()) << "no automation id and abonent yet";
    // The automation id and the abonent are chosen first, since the state list has no rows until
    // then.
    Tap(2, 0);
    Tap(1, 0);
    const QVariantList states = Eval(ListView(0), "model").toList();
    // With a single state, a stored number couldn't be told from a constant.
    ASSERT_GE(states.size(), 2);
    for (int row = 0; row < states.size(); ++row)
    {
        SCOPED_TRACE(row);
        const QVariantMap state = states[row].toMap();
        Tap(0, row);
        EXPECT_EQ(Eval(area, "automationObject.IntercomConnectionState").toInt(),
                  state.value(QStringLiteral("value")).toInt());
        // toInt() above would also accept the string "3", so the type is checked separately.
        EXPECT_EQ(Eval(area, "typeof automationObject.IntercomConnectionState").toString(), "number");
        // The member and the result differ on purpose of the model: the object holds the state's
        // `value`, the composed text its `data`.
        EXPECT_EQ(Result().section(QLatin1Char(':'), 1, 1), state.value(QStringLiteral("data")).toString());
    }
}

TEST_F(StateMachineEditAreaTest, ANewDeviceReloadsTheAbonentsAndEmptiesTheirChoice)
{
    ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOff"));
    Choose("SetAbonentEnabled");
    EXPECT_TRUE(ListTexts(1).isEmpty()) << "no device yet";
    // The abonents a list shows, by id: those of the device chosen.
    const auto expectAbonentsOf = [&](const QString& label)
    {
        const DeviceEntry* device = manager->FindDevice(IdShown(label));
        ASSERT_NE(device, nullptr);
        QStringList ids;
        for (const AbonentEntry& abonent : device->abonents)
            ids.push_back(abonent.data.abonentId);
        QStringList shown;
        for (const QString& text : ListTexts(1))
            shown.push_back(IdShown(text));
        ids.sort();
        shown.sort();
        EXPECT_EQ(shown, ids);
        EXPECT_EQ(ListCurrent(1), -1);
    };
    // The labels are read once before the taps and serve for both devices.
    const QStringList devices = ListTexts(0);
    Tap(0, 1);
    expectAbonentsOf(devices[1]);
    Tap(1, 0);
    EXPECT_EQ(ListCurrent(1), 0);
    // Makes sure an abonent was really stored; the empty member after the next device would
    // otherwise prove nothing.
    EXPECT_NE(Member("automationObject", "AbonentId"), "\"\"");

    Tap(0, 3);
    expectAbonentsOf(devices[3]);
    EXPECT_EQ(Member("automationObject", "AbonentId"), "\"\"");
    // The result names no abonent of the device before.
    EXPECT_EQ(Result(), "SetAbonentEnabled:<AbonentId>:Off");
    EXPECT_FALSE(CanCreate());
}

TEST_F(StateMachineEditAreaTest, TheGpioNumberFollowsThePinsOfTheChosenDevice)
{
    ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOff"));
    Choose("Gpo");
    // The same spin box is used to the end of the test, through all changes of the device: they
    // alter its range and number but must not replace it.
    QQuickItem* spin = Spin(1);
    ASSERT_NE(spin, nullptr);
    EXPECT_FALSE(spin->isEnabled()) << "no device chosen";
    EXPECT_EQ(spin->property("pinAmount").toInt(), 0);
    EXPECT_EQ(spin->width(), 150);
    // It shows the pin that is composed, never a number that is no pin.
    EXPECT_EQ(spin->property("value").toInt(), 1);
    EXPECT_EQ(Result(), "Gpo:<DeviceId>:1:Off");

    // The outputs of each device the list offers.
    const QStringList devices = ListTexts(0);
    // Finds the row with the most outputs and the one with the fewest above zero; -1 means none
    // yet. With counts 0, 4, 8, 4 this gives many = 2 and few = 1: the device without outputs is
    // skipped for both, and of equal counts the first row stays.
    int many = -1;
    int few = -1;
    int manyPins = 0;
    int fewPins = 0;
    for (int row = 0; row < devices.size(); ++row)
    {
        const DeviceEntry* device = manager->FindDevice(IdShown(devices[row]));
        ASSERT_NE(device, nullptr);
        // The same count the editor has to arrive at, worked out from the device's type: the table
        // turns the stored type into the enumeration's value, which the lookup takes as a number.
        const int pins = static_cast<int>(OrvanelCommon::GetDeviceGpoCount(
            static_cast<std::int32_t>(UiEnums::DeviceTypeTable().Find(device->data.deviceType))));
        // The comma joins both assignments into the one statement the condition governs; a
        // semicolon there would set the pin count for each row.
        if (pins > manyPins)
            many = row, manyPins = pins;
        if (pins > 0 && (few < 0 || pins < fewPins))
            few = row, fewPins = pins;
    }
    // Any device that sets `many` has outputs and so has set `few` as well, which makes this check
    // enough for both.
    ASSERT_GE(many, 0);
    ASSERT_LT(fewPins, manyPins) << "the configuration needs devices of different output counts";

    Tap(0, many);
    EXPECT_TRUE(spin->isEnabled());
    EXPECT_EQ(spin->property("pinAmount").toInt(), manyPins);
    EXPECT_EQ(spin->property("to").toInt(), manyPins);
    Focus(spin);
    // Starting at 1, this many presses would end three past the last pin. With 8 pins, 10 presses
    // would reach 11, and the box must stop at 8.
    for (int i = 0; i < manyPins + 2; ++i)
        harness->Key(Qt::Key_Up);
    LayOut();
    EXPECT_EQ(spin->property("value").toInt(), manyPins) << "the number stays within the pins";
    EXPECT_EQ(Member("automationObject", "GpioPinNum"), std::to_string(manyPins));
    EXPECT_EQ(Result(), QStringLiteral("Gpo:%1:%2:Off").arg(IdShown(devices[many])).arg(manyPins));

    // Fewer pins lower the number, which is stored and composed.
    Tap(0, few);
    EXPECT_EQ(spin->property("pinAmount").toInt(), fewPins);
    EXPECT_EQ(spin->property("value").toInt(), fewPins);
    EXPECT_EQ(Member("automationObject", "GpioPinNum"), std::to_string(fewPins));
    EXPECT_EQ(Result(), QStringLiteral("Gpo:%1:%2:Off").arg(IdShown(devices[few])).arg(fewPins));

    // No device again: no pins, the box off, its number pin 1, not 0.
    Tap(0, few, Qt::ControlModifier);
    EXPECT_EQ(spin->property("pinAmount").toInt(), 0);
    EXPECT_FALSE(spin->isEnabled());
    EXPECT_EQ(spin->property("value").toInt(), 1);
    EXPECT_EQ(Member("automationObject", "GpioPinNum"), "1");
}

TEST_F(StateMachineEditAreaTest, TwoDeviceListsOfOneCapabilityWriteOneMember)
{
    ASSERT_NO_FATAL_FAILURE(Open(Field::EventTypes, "eventsOnId"));
    Choose("TwoDevices");
    ASSERT_EQ(Cells().size(), 2u);
    EXPECT_EQ(Title(0), "Device Name");
    EXPECT_EQ(Title(1), "Device Name");
    EXPECT_EQ(ListTexts(0), ListTexts(1));
    const QStringList devices = ListTexts(0);
    // Row 3 is tapped below.
    ASSERT_GE(devices.size(), 4);
    // The second list goes first, with row 2, then the first list with row 3. The rows differ, so
    // each tap must write a new device, and the result must name the one tapped last whichever
    // list it came from.
    for (const auto& [cell, row] : {std::pair<std::size_t, int>{1, 2}, {0, 3}})
    {
        SCOPED_TRACE(cell);
        Tap(cell, row);
        EXPECT_EQ(Member("automationObject", "DeviceId"), "\"" + devices[row].toStdString() + "\"");
        EXPECT_EQ(Result(), QStringLiteral("TwoDevices:%1").arg(IdShown(devices[row])));
    }
}

TEST_F(StateMachineEditAreaTest, AnEmptyMessageIsRefusedAndOneCharacterAllowed)
{
    ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOn"));
    Choose("modalWindow");
    QQuickItem* field = Named(Control(0), "messageField");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(Text(field), "");
    struct Case
    {
        int key; // 0: type "a"
        const char* result;
        bool canCreate;
    };
    // One run of keys in the same field: "a" is typed, deleted and typed again, so the verdict has
    // to change in both directions and not only from its first state.
    const Case cases[] = {
        {0, R"({"action":"modalWindow","message":"a"})", true},
        {Qt::Key_Backspace, R"({"action":"modalWindow","message":""})", false},
        {0, R"({"action":"modalWindow","message":"a"})", true},
    };
    // Once is enough, as long as composing leaves the field in place; a field that was made anew
    // on each change would lose the focus and the next key.
    Focus(field);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.result);
        if (c.key == 0)
            harness->Type(QStringLiteral("a"));
        else
            harness->Key(c.key);
        LayOut();
        EXPECT_EQ(Result().toStdString(), c.result);
        EXPECT_EQ(CanCreate(), c.canCreate);
    }
}

// ---------------------------------------------------------------------------
// What a new control shows of the objects kept within one opening

TEST_F(StateMachineEditAreaTest, ANewComboBoxShowsTheStoredValue)
{
    struct Case
    {
        const char* name;
        const char* set; // a statement before the capability comes back
        int pick;        // -1: none
        const char* shown;
        const char* result;
    };
    // In the first case "B" is picked, the capability left and chosen again, and the new box must
    // show "B". In the second the stored "Z" matches no entry, so the box shows its first, "A",
    // and must also write it back; otherwise the box would show one role and the result carry
    // another.
    const Case cases[] = {
        {"a value picked for an earlier capability", "", 1, "B", "ActivateServer:B"},
        {"a value the entries lack: the first, stored", "automationObject.ServerRole = \"Z\"", -1, "A",
         "ActivateServer:A"},
    };
    ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOff"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Reopen(Field::ActionTypes, "actionsOff"));
        Choose("ActivateServer");
        if (c.pick >= 0)
            Pick(0, c.pick);
        // Moving to another capability takes the combo box away, so that the return creates a new
        // one; a click on the current row would do nothing. The statement in `set` runs in
        // between, when no box for the role exists that could react to it.
        Choose("Gpo");
        if (*c.set != '\0')
            Run(area, QString::fromUtf8(c.set));
        Choose("ActivateServer");
        EXPECT_EQ(ComboText(0), c.shown);
        EXPECT_EQ(Member("automationObject", "ServerRole"), std::string("\"") + c.shown + "\"");
        EXPECT_EQ(Result(), c.result);
    }
}

TEST_F(StateMachineEditAreaTest, TheMessageFieldShowsTheTextKeptInTheOpening)
{
    ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOn"));
    Choose("modalWindow");
    TypeInto(Named(Control(0), "messageField"), QStringLiteral("Gate open"));
    // The detour through another capability ends the first message field; the text can then only
    // come from the message object.
    Choose("Gpo");
    Choose("modalWindow");
    EXPECT_EQ(Text(Named(Control(0), "messageField")), "Gate open");
    EXPECT_EQ(Result().toStdString(), R"({"action":"modalWindow","message":"Gate open"})");
    EXPECT_TRUE(CanCreate());
}

TEST_F(StateMachineEditAreaTest, ChoosingTheModalWindowJudgesTheKeptMessage)
{
    struct Case
    {
        const char* name;
        const char* message; // typed for the modal window first; empty: none
        const char* before;  // the capability chosen before
        bool canCreateBefore;
        bool canCreate;
    };
    // The verdict must flip in both cases, so one left over from the capability before can't pass.
    // "ActivateServer" is complete from the start and may be added, but the empty message may not.
    // "Gpo" without a device is refused, but "Doors" typed earlier makes the modal window's action
    // valid at once, with no further typing.
    const Case cases[] = {
        {"an empty message after an entry that may be added", "", "ActivateServer", true, false},
        {"a message after an entry that may not", "Doors", "Gpo", false, true},
    };
    ASSERT_NO_FATAL_FAILURE(Open(Field::ActionTypes, "actionsOff"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Reopen(Field::ActionTypes, "actionsOff"));
        if (*c.message != '\0')
        {
            Choose("modalWindow");
            TypeInto(Named(Control(0), "messageField"), QString::fromUtf8(c.message));
        }
        Choose(c.before);
        // Without the expected verdict beforehand, the change below would not be tested, so the
        // case stops here.
        ASSERT_EQ(CanCreate(), c.canCreateBefore);
        Choose("modalWindow");
        EXPECT_EQ(CanCreate(), c.canCreate);
    }
}
} // namespace smeditareatest
