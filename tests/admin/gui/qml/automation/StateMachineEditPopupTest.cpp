// The state machine properties panel's editor popups, through the panel of
// the state machines page in the real main window, over the real data
// manager holding generated machines and the generated server's automation
// capabilities: a popup opens only for a machine, and every opening brings
// a new edit object and starts with no capability; "Add" hands over the
// result as it reads on its press, hand edits included, and closes, while
// Escape, "Cancel" and a press outside hand over nothing; an added event
// goes to the end of its list, a variable to the end of its condition, and
// Apply sends both; the title's source text and its Russian.

#include "StateMachinesAreaFixture.h"
#include "../../support/QmlViewHarness.h"

#include "qtsupport/UiEnums.h"
#include "support/QmlViewHarness.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>

#include <string>
#include <vector>

namespace smareatest
{
namespace
{
// Drives the popups by box name. A box is a list or a condition of the panel, and each lookup
// starts from it, because the same popup and control names recur in several boxes. A test makes a
// machine current, opens a popup with OpenPopup, picks a capability with Choose, presses a popup
// button and reads the machine back with Machine or MachineText. Edits stay in the page's current
// machine object until smApplyButton is clicked, which is why SentNames() is expected to be empty
// up to then.
class StateMachineEditPopupTest : public StateMachinesAreaFixture
{
protected:
    // The page opened and a machine with events (a full one) made current.
    void OpenOnFullMachine()
    {
        // An ASSERT inside a helper leaves only that helper. The wrapper makes the caller stop
        // too, so no row is searched on a page that failed to open.
        ASSERT_NO_FATAL_FAILURE(Open());
        ASSERT_NO_FATAL_FAILURE(SelectFullMachine());
    }
    void SelectFullMachine()
    {
        // The model's data() is called from a QML expression, where the role has to be given as
        // its number.
        const int type = SmRole(AutomationStateMachineRole::Type);
        // The machines are generated, so the row is found by its type and not by a fixed index.
        // The first full machine wins.
        for (int row = 0; row < Rows(); ++row)
            if (InTable(QStringLiteral("model.data(model.index(%1, 0), %2)").arg(row).arg(type)).toInt() ==
                static_cast<int>(OrvanelCommon::Ui::AutomatonType::Full))
            {
                ClickRow(row);
                ASSERT_TRUE(PanelShown());
                return;
            }
        FAIL() << "the configuration has no full machine";
    }

    // The box (a list or a condition) of the panel, and its popup.
    QQuickItem* Box(const char* box) { return Item(box); }
    // A Qt Quick popup is a plain QObject and not an item, so it is found through the object tree
    // below the box and not among the visual items.
    QObject* Popup(const char* box)
    {
        QObject* popup = Box(box)->findChild<QObject*>(QStringLiteral("stateMachineEditPopup"));
        EXPECT_NE(popup, nullptr) << box;
        return popup;
    }
    // Starts at the popup's contentItem, since Qt shows a popup's content in the window's overlay
    // and not below the box in the scene. With several items of one name the first is taken; a
    // name not found records a failure and gives null.
    QQuickItem* InPopup(const char* box, const char* name)
    {
        auto* content = qobject_cast<QQuickItem*>(Popup(box)->property("contentItem").value<QObject*>());
        const std::vector<QQuickItem*> found = guitest::ItemsNamed(content, QString::fromUtf8(name));
        EXPECT_FALSE(found.empty()) << name;
        return found.empty() ? nullptr : found.front();
    }
    QQuickItem* Area(const char* box) { return InPopup(box, "stateMachineEditArea"); }
    // Qt sets "opened" only when the popup is visible and no enter or exit transition is running,
    // so a Frame() has to come between the click and this check.
    bool PopupOpen(const char* box) { return Popup(box)->property("opened").toBool(); }
    // The box's add control ("Add" of a list, "VAR" of a condition)
    // clicked: its popup opens.
    void OpenPopup(const char* box, const char* control)
    {
        std::vector<QQuickItem*> found = guitest::ItemsNamed(Box(box), QString::fromUtf8(control));
        ASSERT_FALSE(found.empty()) << control;
        // A click on a disabled control would do nothing and show up only as a popup that stayed
        // closed. Checked first, the failure names the control.
        ASSERT_TRUE(found.front()->isEnabled()) << control;
        Click(found.front());
        Frame();
        ASSERT_TRUE(PopupOpen(box)) << box;
    }
    // The capability `id` clicked in the open popup's list.
    void Choose(const char* box, const QString& id)
    {
        QQuickItem* list = InPopup(box, "capabilityList");
        ASSERT_NE(list, nullptr);
        const int count = list->property("count").toInt();
        for (int row = 0; row < count; ++row)
        {
            // A ListView creates delegates only for rows in or near its visible part, so
            // itemAtIndex gives null for a row further down.
            auto* item = qobject_cast<QQuickItem*>(EvalIn(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
            if (item == nullptr)
            {
                // Scrolls the row into view, and the frame after it lets the list create the
                // delegate. Only then can the second itemAtIndex find it.
                EvalIn(list, QStringLiteral("positionViewAtIndex(%1, ListView.Contain)").arg(row));
                Frame();
                item = qobject_cast<QQuickItem*>(EvalIn(list, QStringLiteral("itemAtIndex(%1)").arg(row)).value<QObject*>());
            }
            ASSERT_NE(item, nullptr) << "row " << row;
            if (EvalIn(item, QStringLiteral("modelData.id")).toString() == id)
            {
                Click(item);
                Frame();
                // Proves that the click reached the editor, so that a later check of the result
                // cannot fail merely because nothing was chosen.
                ASSERT_EQ(Area(box)->property("currentId").toString(), id);
                return;
            }
        }
        FAIL() << "no capability " << id.toStdString() << " in the popup";
    }
    QString Result(const char* box) { return InPopup(box, "resultField")->property("text").toString(); }
    QQuickItem* PopupButton(const char* box, const char* name) { return InPopup(box, name); }
    // QTest's mouse calls take window coordinates, and in a QQuickWindow these are the scene's. An
    // item 80 by 30 at scene position (100, 200) gives (140, 215).
    QPoint Centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

    // Evaluates the property afresh on each call, so a list taken before an edit stays a snapshot
    // to compare with. This one is for list properties such as actionsOn; MachineText reads the
    // conditions, which are single strings.
    QStringList Machine(const char* property)
    {
        return InPage(QStringLiteral("root.currentStateMachineObject.%1").arg(QLatin1String(property))).toStringList();
    }
    QString MachineText(const char* property)
    {
        return InPage(QStringLiteral("root.currentStateMachineObject.%1").arg(QLatin1String(property))).toString();
    }
};

TEST_F(StateMachineEditPopupTest, APopupOpensOnlyForAMachineAndEachOpeningStartsAfreshWithANewEditObject)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    // No machine current: the popup's initOpen does nothing.
    QObject* popup = Popup("eventsOnIdList");
    ASSERT_NE(popup, nullptr);
    // Called on the popup itself, so that its own check for a current machine is tested and not
    // the state of the add control.
    EvalIn(popup, QStringLiteral("initOpen('')"));
    Frame();
    EXPECT_FALSE(PopupOpen("eventsOnIdList"));
    // The refused opening must not leave an edit object behind either.
    EXPECT_EQ(popup->property("stateMachineEditObject").value<QObject*>(), nullptr);

    ASSERT_NO_FATAL_FAILURE(SelectFullMachine());
    const int events = static_cast<int>(SmAreaCapabilities()->events.size());
    // The list needs rows, or "nothing chosen" below would say nothing about how an opening
    // starts.
    ASSERT_GT(events, 1);
    // The first pass leaves traces behind: a named edit object, a chosen capability and a composed
    // result. The second pass must find none of them.
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE(opening);
        ASSERT_NO_FATAL_FAILURE(OpenPopup("eventsOnIdList", "addEntryButton"));
        QObject* edit = popup->property("stateMachineEditObject").value<QObject*>();
        ASSERT_NE(edit, nullptr);
        // The popup and the editing area inside it have to work on the same object, or choices in
        // the area would not reach what the popup hands over.
        EXPECT_EQ(Area("eventsOnIdList")->property("stateMachineEditObject").value<QObject*>(), edit);
        if (opening == 1)
        {
            EXPECT_NE(edit->objectName(), QStringLiteral("first edit object")) << "the opening kept the earlier edit object";
        }
        // No capability chosen, the result composed for none.
        EXPECT_EQ(InPopup("eventsOnIdList", "capabilityList")->property("count").toInt(), events);
        EXPECT_EQ(InPopup("eventsOnIdList", "capabilityList")->property("currentIndex").toInt(), -1);
        EXPECT_EQ(Area("eventsOnIdList")->property("currentId").toString(), QString());
        EXPECT_EQ(Result("eventsOnIdList"), QString());

        // Marks the object for the next pass. Comparing addresses would not do, since a new object
        // may be allocated where a deleted one was.
        edit->setObjectName(QStringLiteral("first edit object"));
        ASSERT_NO_FATAL_FAILURE(Choose("eventsOnIdList", QStringLiteral("ServerActive")));
        EXPECT_FALSE(Result("eventsOnIdList").isEmpty());
        Click(PopupButton("eventsOnIdList", "editPopupCancel"));
        Frame();
        EXPECT_FALSE(PopupOpen("eventsOnIdList"));
    }
    EXPECT_TRUE(SentNames().empty());
}

TEST_F(StateMachineEditPopupTest, AddHandsOverTheResultAsItReadsOnThePressAndCloses)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFullMachine());
    // Taken before the popup opens, so that the comparison below covers whatever opening, choosing
    // and adding do to the list.
    const QStringList before = Machine("actionsOn");
    ASSERT_NO_FATAL_FAILURE(OpenPopup("actionsOnList", "addEntryButton"));
    // The client's mail action may be added whatever it holds.
    ASSERT_NO_FATAL_FAILURE(Choose("actionsOnList", QStringLiteral("SendMail")));
    const QString composed = Result("actionsOnList");
    ASSERT_FALSE(composed.isEmpty());
    ASSERT_TRUE(PopupButton("actionsOnList", "editPopupAdd")->isEnabled()) << composed.toStdString() << " in " << before.join(',').toStdString();

    // A hand edit at the end of the result.
    QQuickItem* result = InPopup("actionsOnList", "resultField");
    Click(result);
    // The click puts the cursor wherever it hits the text. End moves it behind the last character,
    // so the two keys that follow extend the result instead of splitting it.
    QTest::keyClick(window, Qt::Key_End);
    QTest::keyClick(window, Qt::Key_Minus);
    QTest::keyClick(window, Qt::Key_X);
    Frame();
    ASSERT_EQ(Result("actionsOnList"), composed + QStringLiteral("-x"));

    // The press alone adds and closes.
    QQuickItem* add = PopupButton("actionsOnList", "editPopupAdd");
    ASSERT_TRUE(add->isEnabled());
    // Worked out before the press, because the popup closes on it and the release still has to go
    // to the same point.
    const QPoint at = Centre(add);
    // Press and release are sent apart, with the checks between them. A single mouseClick could
    // not show which of the two hands over the result.
    QTest::mousePress(window, Qt::LeftButton, {}, at);
    Frame();
    EXPECT_FALSE(PopupOpen("actionsOnList"));
    // The edited text arrives as one new entry behind the old ones: a list of two becomes a list
    // of three whose last entry ends in "-x".
    QStringList expected = before;
    expected.append(composed + QStringLiteral("-x"));
    EXPECT_EQ(Machine("actionsOn"), expected);
    QTest::mouseRelease(window, Qt::LeftButton, {}, at);
    Frame();
    EXPECT_EQ(Machine("actionsOn"), expected) << "the release added again";
}

TEST_F(StateMachineEditPopupTest, EscapeCancelAndAPressOutsideCloseWithoutHandingOver)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFullMachine());
    enum class Way
    {
        Escape,
        Cancel,
        PressOutside,
    };
    const struct Case
    {
        const char* name;
        Way way;
    } cases[] = {{"Escape", Way::Escape}, {"Cancel", Way::Cancel}, {"a press outside", Way::PressOutside}};
    // One snapshot serves all three ways, since none of them may change the list.
    const QStringList before = Machine("eventsOffId");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(OpenPopup("eventsOffIdList", "addEntryButton"));
        ASSERT_NO_FATAL_FAILURE(Choose("eventsOffIdList", QStringLiteral("ServerActive")));
        // The result could have been added at this point, so an unchanged list afterwards is due
        // to the way of closing and not to a result that was refused.
        ASSERT_TRUE(PopupButton("eventsOffIdList", "editPopupAdd")->isEnabled());
        switch (c.way)
        {
        case Way::Escape:
            QTest::keyClick(window, Qt::Key_Escape);
            break;
        case Way::Cancel:
            Click(PopupButton("eventsOffIdList", "editPopupCancel"));
            break;
        case Way::PressOutside:
            // A point near the window's bottom left corner, outside the popup; in a window 600
            // high it is (4, 596).
            QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(4, window->height() - 4));
            break;
        }
        Frame();
        EXPECT_FALSE(PopupOpen("eventsOffIdList"));
        EXPECT_EQ(Machine("eventsOffId"), before);
        // Apart from the list being equal, the page must not count the machine as changed.
        EXPECT_FALSE(InPage(QStringLiteral("root.modified")).toBool());
    }
    EXPECT_TRUE(SentNames().empty());
}

TEST_F(StateMachineEditPopupTest, AnAddedEventEndsItsListAVariableEndsItsConditionAndApplySendsBoth)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFullMachine());
    const QString id = CurrentId();
    // List and condition are both read before the first popup opens, as the two additions build on
    // the same unsent machine.
    const QStringList events = Machine("eventsOnId");
    const QString condition = MachineText("conditionOn");

    ASSERT_NO_FATAL_FAILURE(OpenPopup("eventsOnIdList", "addEntryButton"));
    ASSERT_NO_FATAL_FAILURE(Choose("eventsOnIdList", QStringLiteral("ServerActive")));
    const QString event = Result("eventsOnIdList");
    ASSERT_FALSE(event.isEmpty());
    Click(PopupButton("eventsOnIdList", "editPopupAdd"));
    Frame();
    QStringList expectedEvents = events;
    expectedEvents.append(event);
    EXPECT_EQ(Machine("eventsOnId"), expectedEvents);

    ASSERT_NO_FATAL_FAILURE(OpenPopup("conditionOnBox", "variableButton"));
    ASSERT_NO_FATAL_FAILURE(Choose("conditionOnBox", QStringLiteral("ServerActive")));
    const QString variable = Result("conditionOnBox");
    // In a condition the capability is composed as a variable, which begins with "$"; the same
    // capability chosen for the event list above is only required to give some text.
    ASSERT_TRUE(variable.startsWith(QLatin1Char('$'))) << variable.toStdString();
    Click(PopupButton("conditionOnBox", "editPopupAdd"));
    Frame();
    // The variable is joined on with no separator: a condition "A" and a variable "$B" would read
    // "A$B".
    EXPECT_EQ(MachineText("conditionOn"), condition + variable);
    // The condition's text area shows it.
    EXPECT_EQ(guitest::ItemsNamed(Box("conditionOnBox"), QStringLiteral("objectTextAreaInput")).front()->property("text").toString(),
              condition + variable);
    EXPECT_TRUE(SentNames().empty()) << "the popups only edit";

    ClickButton("smApplyButton");
    // Both edits travel in one command, so the event list and the condition are checked in the
    // same message.
    const json sent = OneSent(L"ChangeAutomationStateMachine");
    EXPECT_EQ(sent.value("Id", ""), id.toStdString());
    std::vector<std::string> sentEvents;
    for (const QString& entry : expectedEvents)
        sentEvents.push_back(entry.toStdString());
    // A key absent from the message gives the default, an empty array, which differs from the
    // expected list of at least one event. The check then fails instead of throwing.
    EXPECT_EQ(sent.value("EventsOnId", json::array()), json(sentEvents));
    EXPECT_EQ(sent.value("ConditionOn", ""), (condition + variable).toStdString());
}

TEST_F(StateMachineEditPopupTest, TheTitleBeginsWithACyrillicLetterAndReadsRussianWithTheFieldsName)
{
    ASSERT_NO_FATAL_FAILURE(OpenOnFullMachine());
    ASSERT_NO_FATAL_FAILURE(OpenPopup("eventsOnIdList", "addEntryButton"));
    const QString title = InPopup("eventsOnIdList", "editPopupTitle")->property("text").toString();
    // The first letter is the Cyrillic capital A, written as an escape because it looks just like
    // the Latin one (0x0041). Qt finds a translation by the exact source text, so the two letters
    // are not interchangeable.
    EXPECT_EQ(title, QStringLiteral("\u0410dd on event"));
    EXPECT_EQ(title.front().unicode(), 0x0410);
    QTest::keyClick(window, Qt::Key_Escape);
    Frame();

    // The window follows the language as the GUI controller makes it.
    QObject::connect(bridge.get(), &OrvAdmin::Ui::QmlBridge::uiLanguageChanged, qmlEngine(window),
                     &QQmlEngine::retranslate);
    // The connection has to exist before the language is set, since retranslate runs on the change
    // signal and makes the engine evaluate its translated texts again.
    bridge->setUiLanguage(OrvanelCommon::Ui::UiLanguage::ru_RU);
    Frame();
    ASSERT_NO_FATAL_FAILURE(OpenPopup("actionsOffList", "addEntryButton"));
    EXPECT_EQ(InPopup("actionsOffList", "editPopupTitle")->property("text").toString(),
              QStringLiteral("Добавить действие при выключении"));
    EXPECT_EQ(PopupButton("actionsOffList", "editPopupAdd")->property("text").toString(), QStringLiteral("Добавить"));
    EXPECT_EQ(PopupButton("actionsOffList", "editPopupCancel")->property("text").toString(), QStringLiteral("Отмена"));
    // The editor's texts: a device and an on/off cell's titles.
    ASSERT_NO_FATAL_FAILURE(Choose("actionsOffList", QStringLiteral("SetDeviceEnabled")));
    QStringList titles;
    // The area can hold titles that are not on show for this capability, so only visible ones are
    // collected, and their order is checked as well.
    for (QQuickItem* title : guitest::ItemsNamed(Area("actionsOffList"), QStringLiteral("parameterTitle")))
        if (title->isVisible())
            titles.append(title->property("text").toString());
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Название устройства"), QStringLiteral("ON / OFF")}));
    QTest::keyClick(window, Qt::Key_Escape);
    Frame();
    bridge->setUiLanguage(OrvanelCommon::Ui::UiLanguage::en_US);
    Frame();
}
} // namespace
} // namespace smareatest
