// The program's main window: its pages and bottom stack for each role, the
// unloading after a session, its shared helpers and text menu, the logout
// and close flows around test tones, push-to-talk, and where it opens.

#include "common/CommonItemsFixture.h"
#include "MainWindowFixture.h"
#include "TestModeRulesTable.h"

#include <QtCore/QSet>
#include <QtCore/QTranslator>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

namespace
{
using OrvAdmin::testdouble::MainWindowFixture;
using UserRole = OrvanelCommon::Ui::UserRole;

// Typed shorthands over the fixture's evaluation of QML expressions, so that a test names a
// property in QML and compares a C++ value. The results pass through QVariant, whose conversions
// give 0, false or an empty string for an invalid value, so expecting a value other than these
// tells more.
class MainWindowTest : public MainWindowFixture
{
protected:
    QString Text(const QString& expression) { return Eval(expression).toString(); }
    // An expression in the scope of the window's object of that name.
    QVariant In(const char* name, const QString& expression) { return EvalIn(Named(name), expression); }
    int Int(const QString& expression) { return Eval(expression).toInt(); }
    bool Bool(const QString& expression) { return Eval(expression).toBool(); }
};

TEST_F(MainWindowTest, ShowsTheLoginFormUnderTheProductTitleUntilASessionIsLoaded)
{
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(Int("main_stack.depth"), 1);
    EXPECT_FALSE(Bool("appWindow.dataLoaded"));
    // The bottom stack's indexes run through all the tests below: 0 is the empty area, 1 the error
    // list, 2 the control area and 3 the remote panels. With nothing loaded the empty area is
    // current and the stack is hidden.
    EXPECT_EQ(Int("bottom_stack.currentIndex"), 0);
    EXPECT_FALSE(Bool("bottom_stack.visible"));
    EXPECT_TRUE(window->title().contains(QStringLiteral(" Administrator v1.12.0.79"))) << window->title().toStdString();
    EXPECT_EQ(Text("appWindow.connTitle"), window->title());
    // Views reach the window and its shortcuts by name.
    EXPECT_EQ(Eval("appWindow").value<QObject*>(), window);
    EXPECT_EQ(Text("shortcuts_settings.openConnectionsTab"), "F1");
    EXPECT_TRUE(Bool("appWindow.contentItem === app_content_item.parent"));
    EXPECT_TRUE(Bool("appWindow.globalDragParentItem === app_content_item"));
}

TEST_F(MainWindowTest, ThePasswordPolicyFlagsFollowTheServersPolicyAndAreOffWhenAbsent)
{
    ASSERT_NE(Start(), nullptr);
    struct Case
    {
        QVariantMap policy;
        bool showLast;
        bool hide;
    };
    // The window stays up through the loop, so the rows also test the way back: "show last" turns
    // true in the second and must return to false in the third, while a key missing from the map
    // reads as false.
    const Case cases[] = {
        {{}, false, false},
        {{{"ShowLastLiteral", true}}, true, false},
        {{{"HideLiterals", true}, {"ShowLastLiteral", false}}, false, true},
    };
    for (const Case& c : cases)
    {
        bridge->setPasswordPolicyConfig(c.policy);
        Settle();
        EXPECT_EQ(Bool("appWindow.passwordPolicyShowLastLiteral"), c.showLast);
        EXPECT_EQ(Bool("appWindow.passwordPolicyHideLiterals"), c.hide);
    }
    EXPECT_EQ(Int("appWindow.passwordMaskDelay"), 250);
    EXPECT_EQ(Eval("appWindow.defaultTableTextWidths").toMap(), bridge->getDefaultTableTextWidths());
}

// One row of the role table. The first four fields set up the session, the others are what the
// window must show once it is loaded.
struct MainWindowRoleCase
{
    const char* name;
    UserRole role;
    // A controller is no role of its own: the session has the operator role with this flag set,
    // and the flag alone turns operatorAreaPage into controllerPanel.
    bool controller;
    bool debugCompact;
    const char* page;  // the main stack's page, "" for the login form
    bool fullScreen;
    bool controllerMode;
    bool inOperatorArea;
    int controlMode;
    // Mode 0 leaves the bottom stack to the user; 1 (operator area) and 2 (controller mode) fix it
    // on the control area, which is why bottomIndex is 2 in those rows.
    int bottomStackMode;
    int bottomIndex;
};

// Runs a whole cycle of start, login, checks, unloading and stop for each row. A new window is
// needed each time, since the compact flag is handed over at Start().
TEST_F(MainWindowTest, ALoadedSessionShowsThePageOfItsRole)
{
    const MainWindowRoleCase cases[] = {
        {"admin", UserRole::Admin, false, false, "mainAreaPage", false, false, false, 0, 0, 0},
        {"coordinator", UserRole::Coordinator, false, false, "mainAreaPage", false, false, false, 0, 0, 0},
        {"operator", UserRole::Operator, false, false, "operatorAreaPage", true, false, true, 0, 1, 2},
        {"controller", UserRole::Operator, true, false, "controllerPanel", true, true, false, 1, 2, 2},
        {"abonent", UserRole::Abonent, false, false, "", false, false, false, 0, 0, 0},
        {"compact", UserRole::Admin, false, true, "compactAreaPage", false, false, false, 0, 0, 0},
    };
    for (const MainWindowRoleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A controller-mode session leaves its control mode stored.
        Store("General_settings", "storedControlMode", "Default");
        // The compact area opens on its style sample, which asks nothing of
        // the data manager's stand-in (its own tests, CompactMainArea*, run
        // its pages over the real one).
        Store("CompactMainArea", "currentIndex", 3);
        ASSERT_NE(Start({true, true, c.debugCompact}), nullptr);
        // The bool reaches the script as 1 or 0, which the bool property takes as true or false.
        // It is set before the login, because the page is chosen when the session loads.
        Eval(QStringLiteral("appWindow.generalSettings.compactMode = %1").arg(c.debugCompact));
        LogIn(c.role, c.controller);
        EXPECT_TRUE(Bool("appWindow.dataLoaded"));
        // The login form stays at the bottom of the stack and a role's page is pushed over it, so
        // the depth is 2. The abonent's session does load its data but gets no page, which leaves
        // the depth at 1.
        EXPECT_EQ(Int("main_stack.depth"), *c.page ? 2 : 1);
        if (*c.page)
        {
            EXPECT_EQ(Text("main_stack.currentItem.objectName"), c.page);
        }
        EXPECT_EQ(window->visibility() == QWindow::FullScreen, c.fullScreen);
        EXPECT_EQ(Bool("appWindow.controllerMode"), c.controllerMode);
        EXPECT_EQ(Bool("appWindow.inOperatorArea"), c.inOperatorArea);
        EXPECT_EQ(Int("appWindow.controlMode"), c.controlMode);
        EXPECT_EQ(Int("appWindow.bottomStackMode"), c.bottomStackMode);
        EXPECT_EQ(Int("bottom_stack.currentIndex"), c.bottomIndex);
        EXPECT_EQ(Bool("bottom_stack.visible"), c.bottomIndex != 0);
        // The controller panel takes its own height; the control area the
        // rest.
        if (c.controllerMode)
        {
            EXPECT_GT(Int("main_stack.currentItem.implicitHeight"), 50);
            EXPECT_NEAR(Eval("main_stack.height").toDouble(), Eval("main_stack.currentItem.implicitHeight").toDouble(),
                        1.0);
            EXPECT_GT(Int("bottom_stack.height"), Int("main_stack.height"));
        }
        // The session is unloaded while the window still exists, and what the turn recorded is
        // taken last, after the stop, so that the next row does not count it as its own.
        Unload();
        Stop();
        TakeSignals();
    }
}

TEST_F(MainWindowTest, TheBottomStackModeFollowsTheControllerModeAndTheOperatorArea)
{
    struct Case
    {
        bool controllerMode;
        bool inOperatorArea;
        bool forcedControlArea;
        UserRole role;
        int mode;
    };
    // Controller mode comes first and gives 2 whatever the rest says. Otherwise the mode is 1 in
    // the operator area, provided the role is operator or the forced opening is set: an
    // administrator there gets 0 without the setting and 1 with it. Outside the operator area the
    // setting alone does nothing, as the second row shows.
    const Case cases[] = {
        {false, false, false, UserRole::Admin, 0},    {false, false, true, UserRole::Operator, 0},
        {false, true, false, UserRole::Admin, 0},     {false, true, true, UserRole::Admin, 1},
        {false, true, false, UserRole::Operator, 1},  {true, false, false, UserRole::Admin, 2},
        {true, true, true, UserRole::Operator, 2},
    };
    ASSERT_NE(Start(), nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.controllerMode << c.inOperatorArea << c.forcedControlArea);
        bridge->setCurrentUserRole(c.role);
        // arg() fills the lowest placeholder number first, not the first in the text, so the
        // controller mode goes to %1 although %3 stands ahead of it.
        Eval(QStringLiteral("appWindow.generalSettings.operatorForcedOpeningOfControlArea = %3; "
                            "appWindow.controllerMode = %1; appWindow.inOperatorArea = %2")
                 .arg(c.controllerMode)
                 .arg(c.inOperatorArea)
                 .arg(c.forcedControlArea));
        Settle();
        EXPECT_EQ(Int("appWindow.bottomStackMode"), c.mode);
        // A fixed mode shows the control area at once; its stack stays shown
        // also over the empty area.
        EXPECT_EQ(Int("bottom_stack.currentIndex"), c.mode != 0 ? 2 : 0);
        // Moves the stack to the empty area by hand, to tell the two grounds for its visibility
        // apart: with index 0 only a fixed mode can still keep it shown.
        Eval("bottom_stack.currentIndex = 0");
        EXPECT_EQ(Bool("bottom_stack.visible"), c.mode != 0);
        // Back to mode 0 before the next row, so that a fixed mode is entered anew each time.
        // Without this the mode would stay 1 from the fourth row to the fifth, and no change would
        // bring the index from 0 back to 2.
        Eval("appWindow.controllerMode = false; appWindow.inOperatorArea = false; "
             "appWindow.generalSettings.operatorForcedOpeningOfControlArea = false");
    }
}

// Follows the bottom stack's index through an unloading and the next login, in three places: what
// is shown, what is stored, and what is opened again.
TEST_F(MainWindowTest, UnloadingPopsThePageClearsTheDataAndKeepsTheErrorList)
{
    struct Case
    {
        const char* name;
        UserRole role;
        bool saveState;
        int shown;        // the bottom stack's index before the unloading
        int after;        // and after it
        int stored;       // the stored index after it
        int reloaded;     // the index at the next loading of an administrator
    };
    // What was shown is stored before the stack is emptied: the remote panels go from 3 to 0 on
    // screen while 3 stays stored, and the next login opens 3 again. The error list needs no
    // session and remains shown. With saving off the stored value stays -1 and the next login
    // starts at 0.
    const Case cases[] = {
        {"remote panels kept", UserRole::Admin, true, 3, 0, 3, 3},
        {"error list kept", UserRole::Admin, true, 1, 1, 1, 1},
        {"not saved", UserRole::Admin, false, 3, 0, -1, 0},
        {"operator", UserRole::Operator, true, 2, 0, 2, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_NE(Start(), nullptr);
        Eval(QStringLiteral("appWindow.generalSettings.saveBottomStackState = %1").arg(c.saveState));
        LogIn(c.role);
        // Reading the recorded calls also empties the record. The calls of the login are dropped
        // here, so that the comparison after Unload() sees those of the unloading alone.
        DataManagerCalls();
        Eval(QStringLiteral("bottom_stack.currentIndex = %1").arg(c.shown));
        Unload();
        EXPECT_FALSE(Bool("appWindow.dataLoaded"));
        EXPECT_EQ(Int("main_stack.depth"), 1);
        EXPECT_EQ(DataManagerCalls(), QStringList{"clearAllData()"});
        // Matters for the operator row, whose login made the window full screen: the login form
        // must come back in an ordinary window.
        EXPECT_EQ(window->visibility(), QWindow::Windowed);
        EXPECT_FALSE(Bool("appWindow.inOperatorArea"));
        EXPECT_EQ(Int("bottom_stack.currentIndex"), c.after);
        EXPECT_EQ(Int("app_wnd_settings.bottomStackCurrentIndex"), c.stored);
        // An administrator logs in whatever role the row had, because an operator's fixed mode
        // would force index 2 and hide which index was stored.
        LogIn(UserRole::Admin);
        EXPECT_EQ(Int("bottom_stack.currentIndex"), c.reloaded);
        Unload();
        Stop();
        TakeSignals();
        // The settings outlive the window, so the index is put back to -1, the value for nothing
        // stored. Otherwise the 1 left by the error list row would meet the "not saved" row, which
        // expects -1. It is written after Stop(), when no window can store over it.
        Store("Application_Window", "bottomStackCurrentIndex", -1);
    }
}

TEST_F(MainWindowTest, AnOperatorNeverGetsTheStoredRemotePanelsArea)
{
    ASSERT_NE(Start(), nullptr);
    // The stored index is set before the login because it is read when the session loads. The
    // value 3 would reopen the remote panels for an administrator; the operator's fixed mode
    // overrules it with 2.
    Eval("appWindow.generalSettings.saveBottomStackState = true; app_wnd_settings.bottomStackCurrentIndex = 3");
    LogIn(UserRole::Operator);
    EXPECT_EQ(Int("bottom_stack.currentIndex"), 2);
}

TEST_F(MainWindowTest, ASecondLoadedReportChangesNothingAndAnUnloadWithoutDataClearsNothing)
{
    ASSERT_NE(Start(), nullptr);
    LogIn(UserRole::Admin);
    // The window reacts only to its own change of state.
    Q_EMIT bridge->dataLoadedChanged(true);
    Settle();
    // A second page pushed by the repeated report would make the depth 3.
    EXPECT_EQ(Int("main_stack.depth"), 2);
    Unload();
    // Drops the clearAllData() of the real unloading, so that the empty record further down speaks
    // for the repeated report alone.
    DataManagerCalls();
    Q_EMIT bridge->dataLoadedChanged(false);
    Settle();
    EXPECT_TRUE(DataManagerCalls().isEmpty());
    EXPECT_EQ(Int("main_stack.depth"), 1);
}

TEST_F(MainWindowTest, WithoutTheDataManagerAndTreeModelTheWindowStillWorks)
{
    // The first two flags withhold the data manager and the tree model, which the other tests
    // have; the third is the compact flag.
    ASSERT_NE(Start({false, false, false}), nullptr);
    // The Servers tab's metrics tables and the Trunks and Automation tabs
    // read the data manager, as the Connections and Devices tabs do, which
    // the fixture hides too.
    Eval("appWindow.generalSettings.showServerStateTab = false");
    Eval("appWindow.generalSettings.showTrunksTab = false");
    Eval("appWindow.generalSettings.showAutomationTab = false");
    LogIn(UserRole::Admin);
    EXPECT_FALSE(Bool("appWindow.canToggleMic"));
    // Logging out normally asks the data manager about test tones first. With none there, the
    // answer must count as no tones: one logout request, without a question.
    Eval("appWindow.logOut()");
    EXPECT_EQ(TakeLogouts(), 1);
    Unload();
    EXPECT_EQ(Int("main_stack.depth"), 1);
}

// Covers the window's text search: the first flag chooses between a part and the whole of the
// text, the second whether case is ignored.
TEST_F(MainWindowTest, TextFoundComparesWholeOrPartOfTheTextWithOrWithoutCase)
{
    struct Case
    {
        const char* in;
        const char* search;
        bool contains;
        bool ignoreCase;
        bool found;
    };
    // The less obvious rules: an empty search text finds nothing, not even in an empty text; a
    // longer search text is never part of a shorter one; a trailing space counts, so "pan " is not
    // in "Panel 12"; and * and ? stand for themselves, so "*" is found in "a*b" but "a?" is not
    // found in "ab".
    const Case cases[] = {
        {"Abonent 12", "", true, true, false},          {"", "", false, false, false},
        {"Abonent 12", "nent", true, false, true},      {"Abonent 12", "NENT", true, false, false},
        {"Abonent 12", "NENT", true, true, true},       {"Abonent 12", "Abonent", false, false, false},
        {"Abonent 12", "abonent 12", false, true, true}, {"Abonent 12", "abonent 12", false, false, false},
        {"Abonent 12", "Abonent 12", false, false, true}, {"Ab", "Abonent", true, false, false},
        {"Panel 12", "pan", true, true, true},          {"Companion", "pan", true, false, true},
        {"Panel 12", "pan", true, false, false},        {"PAN", "pan", false, true, true},
        {"PAN", "pan", false, false, false},            {"Panel 12", "pan ", true, true, false},
        {"a*b", "*", true, true, true},                 {"ab", "a?", true, true, false},
    };
    ASSERT_NE(Start(), nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.in << " / " << c.search << " " << c.contains << c.ignoreCase);
        // The texts are pasted between single quotes in the script, so a new row must not hold an
        // apostrophe or a backslash. Nor may it hold %3 or %4, which the later arg() calls would
        // replace.
        EXPECT_EQ(Bool(QStringLiteral("appWindow.textFound('%1', '%2', %3, %4)")
                           .arg(QLatin1String(c.in), QLatin1String(c.search))
                           .arg(c.contains)
                           .arg(c.ignoreCase)),
                  c.found);
    }
    EXPECT_TRUE(Bool("appWindow.isActiveOrStandby(1) && appWindow.isActiveOrStandby(2)"));
    EXPECT_FALSE(Bool("appWindow.isActiveOrStandby(0) || appWindow.isActiveOrStandby(3)"));
    EXPECT_EQ(Int("appWindow.getStatusRowWidth(17)"), 170);
}

TEST_F(MainWindowTest, TheMenuPredicatesAnswerTheMultiabonentSubtypesAndTheTestModeParts)
{
    ASSERT_NE(Start(), nullptr);
    // The rows, the expression to evaluate and the expected text all come from the shared header,
    // so a new test mode is added there and not in this loop.
    for (const testmoderules::Case& c : testmoderules::kCases)
    {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(Text(testmoderules::Expression(c.mode)).toStdString(), testmoderules::Expected(c));
    }
    EXPECT_TRUE(Bool("appWindow.isMultiAboOrRefSubtype(OrvCommonUi.Enums.IntercomConnectionSubtype.Multiabonent)"
                     " && appWindow.isMultiAboOrRefSubtype(OrvCommonUi.Enums.IntercomConnectionSubtype.MultiabonentReferenced)"));
    // Joined by "or", so that one subtype wrongly accepted is enough to make the whole expression
    // true.
    EXPECT_FALSE(Bool("appWindow.isMultiAboOrRefSubtype(OrvCommonUi.Enums.IntercomConnectionSubtype.None)"
                      " || appWindow.isMultiAboOrRefSubtype(OrvCommonUi.Enums.IntercomConnectionSubtype.Selector)"
                      " || appWindow.isMultiAboOrRefSubtype(OrvCommonUi.Enums.IntercomConnectionSubtype.Proxy)"));
}

// Opens the menu on a field made for the test, uses an entry by mouse, and checks what the menu
// leaves behind when it closes.
TEST_F(MainWindowTest, TheTextMenuActsOnItsTargetByItsFlagsAndForgetsItWhenClosed)
{
    ASSERT_NE(Start(), nullptr);
    // The second argument makes the content item the field's parent, which puts the field into the
    // window's scene.
    auto* field = qobject_cast<QQuickItem*>(
        Eval("Qt.createQmlObject('import QtQuick; TextInput { width: 100; height: 20; text: \"hello world\" }', "
             "app_content_item)")
            .value<QObject*>());
    ASSERT_NE(field, nullptr);
    QObject* menu = Eval("appWindow.globalTextContextMenu").value<QObject*>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(Text("globalTextContextMenu.itemAt(0).text + '|' + globalTextContextMenu.itemAt(1).text + '|' + "
                   "globalTextContextMenu.itemAt(2).text + '|' + globalTextContextMenu.itemAt(3).text"),
              "Select All|Cut|Copy|Paste");
    // The menu acts on whatever item is its target, so the target and the flags have to be set
    // before it pops up.
    menu->setProperty("target", QVariant::fromValue<QObject*>(field));
    menu->setProperty("enableCut", false);
    Eval("globalTextContextMenu.popup(10, 10)");
    Settle();
    // Grabbing renders a frame at once, so the entries are laid out before one of them is clicked
    // by its position.
    window->grabWindow();
    EXPECT_FALSE(Bool("globalTextContextMenu.itemAt(1).enabled"));
    EXPECT_TRUE(Bool("globalTextContextMenu.itemAt(0).enabled && globalTextContextMenu.itemAt(2).enabled"));
    auto* selectAll = qobject_cast<QQuickItem*>(Eval("globalTextContextMenu.itemAt(0)").value<QObject*>());
    Click(selectAll);
    EXPECT_EQ(field->property("selectedText").toString(), "hello world");
    EXPECT_FALSE(Bool("globalTextContextMenu.visible"));
    // Choosing an entry closes the menu, and closing clears the target. The menu therefore keeps
    // no pointer to a field that may be gone by the next time it opens.
    EXPECT_EQ(menu->property("target").value<QObject*>(), nullptr);
    // With no target an entry does nothing.
    Eval("globalTextContextMenu.itemAt(2).triggered()");
    menu->setProperty("enableCut", true);
}

TEST_F(MainWindowTest, CommonFieldsOpenTheWindowsTextMenuAndGiveUpTheFocusOnEsc)
{
    ASSERT_NE(Start(), nullptr);
    LogIn(UserRole::Admin);
    auto* field = qobject_cast<QQuickItem*>(
        Eval("Qt.createQmlObject('import admin.gui; Common.DateTimePickerField { width: 200; height: 30 }', "
             "app_content_item)")
            .value<QObject*>());
    ASSERT_NE(field, nullptr);
    Settle();
    // The point lies inside the 200 by 30 field and is mapped to the scene, because the mouse
    // event goes to the window and has to find the field by position, as a user's click does.
    QTest::mouseClick(window, Qt::RightButton, {}, field->mapToScene(QPointF(20, 10)).toPoint());
    Settle();
    EXPECT_TRUE(Bool("globalTextContextMenu.visible"));
    EXPECT_EQ(Eval("globalTextContextMenu.target").value<QObject*>(), field);
    // Closed before the key is tried: an open popup by default takes Escape to close itself, and
    // the field would not get it.
    Eval("globalTextContextMenu.close()");
    Settle();
    field->forceActiveFocus();
    ASSERT_TRUE(field->hasActiveFocus());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(field->hasActiveFocus());
}

// Puts every test into a loaded administrator session with one panel window to close. The tests
// then vary whether test tones are on, how the question is answered and how the reset ends.
class MainWindowLogoutTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test's body, so the tests need not check
        // the window again.
        ASSERT_NE(Start(), nullptr);
        LogIn(UserRole::Admin);
        // A plain object plays a panel window and remembers that close() was called. The null
        // after it makes sure the window passes over empty entries of the list.
        Eval("appWindow.vx6xx_windows = [Qt.createQmlObject('import QtQml; QtObject { property bool closed: false; "
             "function close() { closed = true } }', appWindow), null]");
        DataManagerCalls();
        TakeLogouts();
    }
    bool PanelsClosed() { return Bool("appWindow.vx6xx_windows[0].closed"); }
    // The property the window looks at to decide whether a logout or a close must ask about the
    // test modes first.
    void TestTones(bool on) { dataManager->setProperty("enabledTestTones", on); }
};

TEST_F(MainWindowLogoutTest, WithoutTestTonesTheLogoutClosesThePanelWindowsAndLogsOut)
{
    Eval("appWindow.logOut()");
    EXPECT_EQ(TakeLogouts(), 1);
    EXPECT_TRUE(PanelsClosed());
    // No question appears, and the logout was requested within the logOut() call itself: nothing
    // was awaited in between.
    EXPECT_FALSE(In("logoutDialog", "visible").toBool());
}

// Yes splits the logout in two: the reset is sent first, and the logout follows when the data
// manager signals testModesReseted. The timer bounds the wait for that signal.
TEST_F(MainWindowLogoutTest, WithTestTonesYesResetsThemAndLogsOutOnceTheServerReportsIt)
{
    TestTones(true);
    Eval("appWindow.logOut()");
    EXPECT_TRUE(In("logoutDialog", "visible").toBool());
    EXPECT_EQ(TakeLogouts(), 0);
    // accept() is the dialog's Yes and reject() its No, here as in the closing dialog.
    In("logoutDialog", "accept()");
    EXPECT_EQ(DataManagerCalls(), QStringList{"resetAbonentTestModes()"});
    EXPECT_EQ(TakeLogouts(), 0);
    EXPECT_TRUE(In("testModesResetTimer", "running").toBool());
    // In milliseconds: without a report the logout follows after three seconds.
    EXPECT_EQ(In("testModesResetTimer", "interval").toInt(), 3000);
    EXPECT_FALSE(PanelsClosed()) << "still in the session";
    QMetaObject::invokeMethod(dataManager.get(), "testModesReseted");
    Settle();
    EXPECT_EQ(TakeLogouts(), 1);
    EXPECT_TRUE(PanelsClosed()) << "closed with the logout";
    // The timer must stop with the report. Left running, it would run out later and could ask for
    // a second logout.
    EXPECT_FALSE(In("testModesResetTimer", "running").toBool());
    // A later report of a reset is not a logout.
    QMetaObject::invokeMethod(dataManager.get(), "testModesReseted");
    Settle();
    EXPECT_EQ(TakeLogouts(), 0);
}

// A manager with no abonent left to confirm the reset reports it within the
// call: the logout follows at once instead of after the wait.
TEST_F(MainWindowLogoutTest, AResetReportedWithinTheCallLogsOutAtOnce)
{
    TestTones(true);
    // Makes the test's data manager signal the reset from inside resetAbonentTestModes(), before
    // that call returns to the window.
    dataManager->setProperty("resetReportedWithinTheCall", true);
    Eval("appWindow.logOut()");
    In("logoutDialog", "accept()");
    EXPECT_EQ(DataManagerCalls(), QStringList{"resetAbonentTestModes()"});
    // For this to hold the window must count itself as waiting before it makes the call. A report
    // that finds nobody waiting is ignored, and the logout would then come only when the timer
    // runs out.
    EXPECT_EQ(TakeLogouts(), 1);
    EXPECT_FALSE(In("testModesResetTimer", "running").toBool());
}

// The question at logout and at close is asked over the page: above the
// dialog the window still shows the page, dimmed, not a blank area.
TEST_F(MainWindowLogoutTest, ThePageStaysDrawnBehindTheTestModeQuestion)
{
    // The colours in `area` of `image`: one for a blank area.
    const auto colours = [](const QImage& image, const QRect& area) {
        // Collects the distinct colours pixel by pixel. QRect's bottom() and right() are the last
        // row and column inside the rectangle, hence the <= in both loops.
        QSet<QRgb> seen;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                seen.insert(image.pixel(x, y));
        return seen.size();
    };
    const struct
    {
        const char* name;
        const char* dialog;
        bool close;
    } cases[] = {{"logout", "logoutDialog", false}, {"close", "closingDialog", true}};
    TestTones(true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Taken before the question appears, as the picture to compare with. It also shows that
        // the band holds something to see in the first place.
        const QImage page = window->grabWindow();
        if (c.close)
            window->close();
        else
            Eval("appWindow.logOut()");
        Settle();
        ASSERT_TRUE(In(c.dialog, "visible").toBool());
        // A popup is visible from the start of its opening but counts as opened only when its
        // transition has ended; the picture has to wait for that, so that the dialog stands in its
        // final place.
        ASSERT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return In(c.dialog, "opened").toBool();
        }));
        const QImage asked = window->grabWindow();
        ASSERT_EQ(asked.size(), page.size());
        // The band above the dialog, in the image's pixels.
        const double ratio = asked.width() / static_cast<double>(window->width());
        // The dialog's y is in the window's units and the image may have more pixels. With a ratio
        // of 2 and a y of 100 the band is 199 rows high; the row taken off keeps the dialog's edge
        // out of it.
        const int above = static_cast<int>(In(c.dialog, "y").toDouble() * ratio) - 1;
        ASSERT_GT(above, 20);
        const QRect band(0, 0, asked.width(), above);
        ASSERT_GT(colours(page, band), 2) << "the page draws something there";
        EXPECT_GT(colours(asked, band), 2) << "the page is still drawn behind the question";
        // close() is neither Yes nor No: the question goes away, the session and the program stay,
        // and the second case can start from the same page. The two zero counts after the loop
        // rest on this.
        In(c.dialog, "close()");
        Settle();
    }
    EXPECT_EQ(TakeLogouts(), 0);
    EXPECT_EQ(quits, 0);
}

TEST_F(MainWindowLogoutTest, AResetReportNobodyWaitsForIsNoLogout)
{
    // Raises the signal with no logout or close under way. A reset made for another reason must
    // not throw the user out of the session.
    QMetaObject::invokeMethod(dataManager.get(), "testModesReseted");
    Settle();
    EXPECT_EQ(TakeLogouts(), 0);
}

TEST_F(MainWindowLogoutTest, WithoutTheServersReportTheWaitRunsOutAndLogsOut)
{
    TestTones(true);
    Eval("appWindow.logOut()");
    In("logoutDialog", "accept()");
    EXPECT_EQ(TakeLogouts(), 0);
    QObject* timer = Named("testModesResetTimer");
    ASSERT_NE(timer, nullptr);
    // Shortened while the timer is already running, so the test sees the wait run out without
    // sitting through the real three seconds.
    timer->setProperty("interval", 1);
    int logouts = 0;
    EXPECT_TRUE(testsupport::WaitFor(
        [&]
        {
            Settle();
            // Summed up because TakeLogouts() empties its count: each pass adds what came since
            // the one before, and the total must be exactly one.
            logouts += TakeLogouts();
            return logouts > 0;
        }));
    EXPECT_EQ(logouts, 1);
    EXPECT_TRUE(PanelsClosed());
    EXPECT_FALSE(timer->property("running").toBool());
}

TEST_F(MainWindowLogoutTest, WithTestTonesNoLogsOutAtOnceWithoutAReset)
{
    TestTones(true);
    Eval("appWindow.logOut()");
    In("logoutDialog", "reject()");
    // No means leaving the test tones as they are: no reset is sent, so there is nothing to wait
    // for and the logout is requested at once.
    EXPECT_EQ(TakeLogouts(), 1);
    EXPECT_TRUE(PanelsClosed());
    EXPECT_TRUE(DataManagerCalls().isEmpty());
    EXPECT_FALSE(In("testModesResetTimer", "running").toBool());
}

TEST_F(MainWindowLogoutTest, TheServerWarningsRequestClosesThePanelWindows)
{
    // The request concerns the panel windows alone; the session goes on, as the missing logout
    // shows.
    Eval("server_warnings.closeRemotePanelWindowsRequested()");
    EXPECT_TRUE(PanelsClosed());
    EXPECT_EQ(TakeLogouts(), 0);
}

TEST_F(MainWindowLogoutTest, ClosingWithoutTestTonesClosesTheWindowAndThePanels)
{
    window->close();
    Settle();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(PanelsClosed());
    // The window closes by itself here. An explicit end of the program is needed only on the way
    // through the question.
    EXPECT_EQ(quits, 0);
}

// Yes resets the test modes and ends the program once the server reports
// the reset or the wait runs out: ending at once would drop the reset
// requests on their way. No ends it at once.
TEST_F(MainWindowLogoutTest, ClosingWithTestTonesAsksFirstAndThenEndsTheProgramWindowed)
{
    enum class Then
    {
        Nothing,
        Reported,
        WaitRunsOut,
    };
    struct Case
    {
        const char* name;
        const char* answer;
        Then then;
        QStringList calls;
    };
    // The reset call is expected after both kinds of Yes and not after No. The two Yes rows differ
    // in what ends the wait: the report or the timer.
    const Case cases[] = {{"no", "reject", Then::Nothing, {}},
                          {"yes, reported", "accept", Then::Reported, {"resetAbonentTestModes()"}},
                          {"yes, unreported", "accept", Then::WaitRunsOut, {"resetAbonentTestModes()"}}};
    QObject* timer = Named("testModesResetTimer");
    ASSERT_NE(timer, nullptr);
    // Remembered because the last row cuts the interval down to 1; each turn starts by setting the
    // real one again.
    const int interval = timer->property("interval").toInt();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestTones(true);
        // An answered question leaves forceClose true, and the next close would then go through
        // without asking. Full screen is set so that the windowed state expected at the end is a
        // change made by the closing.
        Eval("appWindow.forceClose = false; appWindow.visibility = Window.FullScreen");
        timer->setProperty("interval", interval);
        quits = 0;
        window->close();
        Settle();
        // The close was refused for now: the window stays up to ask.
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(In("closingDialog", "visible").toBool());
        // Unlike at a logout, where they stay open until the logout itself, the panel windows are
        // closed already when the question is asked.
        EXPECT_TRUE(PanelsClosed());
        EXPECT_EQ(quits, 0);
        In("closingDialog", QStringLiteral("%1()").arg(QLatin1String(c.answer)));
        Settle();
        EXPECT_EQ(DataManagerCalls(), c.calls);
        if (c.then != Then::Nothing)
        {
            // Ending is held back exactly as the logout is, with the same signal and the same
            // timer.
            EXPECT_EQ(quits, 0) << "the reset is waited for";
            EXPECT_TRUE(timer->property("running").toBool());
            if (c.then == Then::Reported)
            {
                QMetaObject::invokeMethod(dataManager.get(), "testModesReseted");
                Settle();
            }
            else
            {
                timer->setProperty("interval", 1);
                EXPECT_TRUE(testsupport::WaitFor([&] {
                    Settle();
                    return quits > 0;
                }));
            }
        }
        EXPECT_FALSE(timer->property("running").toBool());
        // The flag must be set before the program ends, since it is what lets the next close pass
        // without a question.
        EXPECT_TRUE(Bool("appWindow.forceClose"));
        EXPECT_EQ(window->visibility(), QWindow::Windowed);
        EXPECT_EQ(quits, 1);
        EXPECT_EQ(TakeLogouts(), 0) << "the program ends, the session is not logged out first";
    }
    // Once forced, the close goes through.
    window->close();
    Settle();
    EXPECT_FALSE(window->isVisible());
}

// Puts every test into a controller session with push-to-talk allowed and audio assigned to
// abonent "a7" but not speaking. From there the tests play two sides: the user's key or button,
// and the data manager's report of the microphone's state.
class MainWindowPushToTalkTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        ASSERT_NE(Start(), nullptr);
        Eval("appWindow.pushToTalkAllowed = true");
        LogIn(UserRole::Operator, true);
        // Any type but 0 in these tests means assigned audio. With 1 the microphone can be toggled
        // but is off; 7 reports it as on.
        Pfl(1);
        DataManagerCalls();
    }
    // The client's own audio on abonent "a7" in that mode (7: speaking).
    void Pfl(int type)
    {
        EvalIn(dataManager.get(), QStringLiteral("pflParams = { \"abonentId\": \"a7\", \"pflType\": %1 }").arg(type));
        Settle();
    }
    // Press and release are sent separately so that a test can hold the key and let a report
    // arrive in between.
    void Space(bool press)
    {
        if (press)
            QTest::keyPress(window, Qt::Key_Space);
        else
            QTest::keyRelease(window, Qt::Key_Space);
        Settle();
    }
    // Switching on and switching off are the same request. Which of the two it means depends on
    // the state last reported, so a request too many would turn the microphone the wrong way.
    const QStringList toggled{"toggleAndApplySpeak(a7)"};
};

TEST_F(MainWindowPushToTalkTest, SpaceHeldInControllerModeKeepsTheMicrophoneOn)
{
    EXPECT_TRUE(bridge->interceptSpace());
    EXPECT_TRUE(Bool("appWindow.canToggleMic"));
    EXPECT_FALSE(Bool("appWindow.micEnabled"));
    Space(true);
    EXPECT_EQ(DataManagerCalls(), toggled);
    EXPECT_TRUE(Bool("appWindow.pushToTalkInProgress"));
    // Repeats of the held key reach nobody.
    QTest::sendKeyEvent(QTest::Press, window, Qt::Key_Space, QStringLiteral(" "), Qt::NoModifier);
    Settle();
    EXPECT_TRUE(DataManagerCalls().isEmpty());
    Pfl(7);
    EXPECT_TRUE(Bool("appWindow.micEnabled"));
    Space(false);
    // The microphone was reported on, so the release can send its request at once and the talk is
    // over.
    EXPECT_EQ(DataManagerCalls(), toggled);
    EXPECT_FALSE(Bool("appWindow.pushToTalkInProgress"));
}

TEST_F(MainWindowPushToTalkTest, AReleaseBeforeTheMicrophoneIsReportedOnSwitchesItOffOnceItIs)
{
    Space(true);
    EXPECT_EQ(DataManagerCalls(), toggled);
    Space(false);
    // The request to switch on is still unanswered, so the release sends nothing yet and is
    // remembered. Push-to-talk stays in progress until the report arrives, and the report then
    // triggers the second request.
    EXPECT_TRUE(DataManagerCalls().isEmpty());
    EXPECT_TRUE(Bool("appWindow.pushToTalkInProgress"));
    Pfl(7);
    EXPECT_EQ(DataManagerCalls(), toggled);
    EXPECT_FALSE(Bool("appWindow.pushToTalkInProgress"));
}

// The second press takes back the switch-off that the early release left pending.
TEST_F(MainWindowPushToTalkTest, AKeyPressedAgainBeforeTheMicrophoneComesOnKeepsItOn)
{
    Space(true);
    Space(false);
    Space(true);
    // One request for three key events: the first press sent it, the release was put off, and the
    // second press found the microphone already on its way.
    EXPECT_EQ(DataManagerCalls(), toggled);
    Pfl(7);
    // With the key down again the report leads to no request; the microphone stays on until the
    // last release.
    EXPECT_TRUE(DataManagerCalls().isEmpty());
    Space(false);
    EXPECT_EQ(DataManagerCalls(), toggled);
}

TEST_F(MainWindowPushToTalkTest, APressASessionEndsWithDoesNotHoldTheNextSessionsKeyBack)
{
    Space(true);
    EXPECT_EQ(DataManagerCalls(), toggled);
    // Ends the session with the key still held and the microphone never reported on, so the state
    // to be cleared is an unfinished press.
    Unload();
    DataManagerCalls();
    EXPECT_FALSE(Bool("appWindow.pushToTalkInProgress"));
    LogIn(UserRole::Operator, true);
    // The release of the old session's press arrives in the new one. It must send nothing, and the
    // press after it must count as new: one request in total.
    Space(false);
    Space(true);
    EXPECT_EQ(DataManagerCalls(), toggled);
}

TEST_F(MainWindowPushToTalkTest, WithoutPushToTalkSpaceIsAnOrdinaryKeyAndTheButtonToggles)
{
    auto* button = qobject_cast<QQuickItem*>(Named("microphoneButton"));
    auto* box = qobject_cast<QQuickItem*>(Named("pushToTalkCheckBox"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(box, nullptr);
    // Unticking the box changes the window's setting and also stops the bridge from intercepting
    // Space.
    Click(box);
    EXPECT_FALSE(Bool("appWindow.pushToTalkAllowed"));
    EXPECT_FALSE(bridge->interceptSpace());
    Space(true);
    Space(false);
    EXPECT_TRUE(DataManagerCalls().isEmpty());
    // Space does not switch the box back.
    box->forceActiveFocus();
    Space(true);
    Space(false);
    EXPECT_FALSE(Bool("appWindow.pushToTalkAllowed"));
    Click(button);
    EXPECT_EQ(DataManagerCalls(), toggled);
    // The button shows the reported state and not the click: it stays unchecked after the request
    // and becomes checked with the report.
    EXPECT_FALSE(button->property("checked").toBool());
    Pfl(7);
    EXPECT_TRUE(button->property("checked").toBool());
}

TEST_F(MainWindowPushToTalkTest, WithPushToTalkTheButtonIsAKey)
{
    auto* button = qobject_cast<QQuickItem*>(Named("microphoneButton"));
    ASSERT_NE(button, nullptr);
    // Press and release go to the same point, and as separate events, because with push-to-talk
    // the button works for as long as it is held.
    const QPoint middle = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mousePress(window, Qt::LeftButton, {}, middle);
    Settle();
    EXPECT_EQ(DataManagerCalls(), toggled);
    Pfl(7);
    QTest::mouseRelease(window, Qt::LeftButton, {}, middle);
    Settle();
    EXPECT_EQ(DataManagerCalls(), toggled);
    EXPECT_FALSE(Bool("appWindow.pushToTalkInProgress"));
}

TEST_F(MainWindowPushToTalkTest, NothingIsToggledWithoutAssignedAudioOrOutsideControllerMode)
{
    Pfl(0);
    EXPECT_FALSE(Bool("appWindow.canToggleMic"));
    Space(true);
    Space(false);
    EXPECT_TRUE(DataManagerCalls().isEmpty());
    // Assigns the audio again before the unloading, so that the missing session is what holds the
    // toggling back, and not missing audio.
    Pfl(1);
    Unload();
    EXPECT_EQ(DataManagerCalls(), QStringList{"clearAllData()"});
    EXPECT_FALSE(bridge->interceptSpace());
    // Called directly, since Space no longer leads there: the function has to check for itself
    // whether the microphone can be toggled.
    Eval("appWindow.pushToTalkBegin()");
    EXPECT_TRUE(DataManagerCalls().isEmpty());
}

// One row of the geometry table: what the settings hold before the start and what the window must
// make of it.
struct MainWindowGeometryCase
{
    const char* name;
    QRect stored;
    // Used in place of the stored rectangle only if none of its four values is 0.
    QRect windowed;
    double ratio;
    QRect expected;  // x or y -1: centred on that axis
    // A stored ratio of 0 or 1 would leave one of the two stacks without height; both come back as
    // the default of two thirds.
    double expectedRatio;
};

TEST_F(MainWindowTest, TheStoredGeometryIsRestoredWithinTheDesktop)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableVirtualGeometry();
    // In the second row a y of 0 is enough to drop the whole windowed rectangle in favour of the
    // stored one. A place beyond the desktop is centred on that axis alone: x 5000 is replaced
    // while y 20 stays. Negative places are kept, and a size too large is cut to the available
    // area.
    const MainWindowGeometryCase cases[] = {
        {"windowed", {10, 20, 300, 200}, {50, 60, 400, 300}, 0.5, {50, 60, 400, 300}, 0.5},
        {"one windowed value 0", {10, 20, 300, 200}, {50, 0, 400, 300}, 0.5, {10, 20, 300, 200}, 0.5},
        {"x beyond", {5000, 20, 300, 200}, {0, 0, 0, 0}, 0.5, {-1, 20, 300, 200}, 0.5},
        {"y beyond", {10, 5000, 300, 200}, {0, 0, 0, 0}, 0.5, {10, -1, 300, 200}, 0.5},
        {"negative kept", {-100, -50, 300, 200}, {0, 0, 0, 0}, 0, {-100, -50, 300, 200}, 2.0 / 3},
        {"size cut", {0, 0, 5000, 4000}, {0, 0, 0, 0}, 1, {0, 0, available.width(), available.height()}, 2.0 / 3},
    };
    for (const MainWindowGeometryCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const QString group = QStringLiteral("Application_Window");
        Store(group, "x", c.stored.x());
        Store(group, "y", c.stored.y());
        Store(group, "width", c.stored.width());
        Store(group, "height", c.stored.height());
        Store(group, "windowedX", c.windowed.x());
        Store(group, "windowedY", c.windowed.y());
        Store(group, "windowedWidth", c.windowed.width());
        Store(group, "windowedHeight", c.windowed.height());
        Store(group, "mainStackRatio", c.ratio);
        // None in screen pixels: the window's own values are restored
        // (those the window stored in the case before are dropped).
        for (const char* key : {"windowedScreenX", "windowedScreenY", "windowedScreenWidth", "windowedScreenHeight"})
            Store(group, QString::fromLatin1(key), 0);
        ASSERT_NE(Start(), nullptr);
        const QRect shown = window->geometry();
        // The centre is worked out from the size the window really got: on a screen 800 wide at x
        // 0, a window of 300 belongs at 400 - 150 = 250.
        const int x = c.expected.x() == -1 ? screen->geometry().x() + screen->size().width() / 2 - shown.width() / 2
                                           : c.expected.x();
        const int y = c.expected.y() == -1 ? screen->geometry().y() + screen->size().height() / 2 - shown.height() / 2
                                           : c.expected.y();
        // The offscreen platform moves a window by its 2-pixel frame margin
        // where it would lie off its screen's top or left edge.
        EXPECT_NEAR(shown.x(), x, 2);
        EXPECT_NEAR(shown.y(), y, 2);
        EXPECT_EQ(shown.size(), c.expected.size());
        EXPECT_DOUBLE_EQ(Eval("main_stack.ratio").toDouble(), c.expectedRatio);
        EXPECT_EQ(window->visibility(), QWindow::Windowed);
        Stop();
    }
}

// The windowed geometry is kept in the screens' pixels too, and the window
// opens from those first: at interface scale 2 at half their numbers, at
// scale 1 as stored, and a stored place off every screen comes back onto the
// primary one. Settings without them (an earlier version's) are taken as
// they are. The interface scale is what the program hands the toolkit.
TEST_F(MainWindowTest, TheWindowOpensFromItsGeometryInScreenPixelsAtEveryInterfaceScale)
{
    // The process's own value back however the test ends.
    const struct ScaleRestore
    {
        QByteArray value = qgetenv("QT_SCALE_FACTOR");
        // qgetenv() gives an empty value both for a variable that is empty and for one that is not
        // set, so the difference is kept apart, and the destructor can remove the variable instead
        // of setting it empty.
        bool set = qEnvironmentVariableIsSet("QT_SCALE_FACTOR");
        ~ScaleRestore()
        {
            if (set)
                qputenv("QT_SCALE_FACTOR", value);
            else
                qunsetenv("QT_SCALE_FACTOR");
        }
    } scaleRestore;
    const struct
    {
        const char* name;
        const char* scale; // "": none set
        // The scale as a whole number, for working out the stored screen pixels at the end of each
        // turn.
        int factor;
        QRect inScreenPixels;
        QRect expected; // x -1: centred
    } cases[] = {
        {"scale 2", "2.000000", 2, {100, 80, 400, 300}, {50, 40, 200, 150}},
        {"scale 1", "", 1, {100, 80, 400, 300}, {100, 80, 400, 300}},
        {"scale 2, off every screen", "2.000000", 2, {20000, 80, 400, 300}, {-1, 40, 200, 150}},
        {"scale 2, none in screen pixels", "2.000000", 2, {0, 0, 0, 0}, {50, 60, 300, 200}},
    };
    const QString group = QStringLiteral("Application_Window");
    // Each turn goes both ways: it opens the window from stored values, then moves it and checks
    // what is stored on stopping. The variable is set before Start() because the window has to
    // open under that scale.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (*c.scale)
            qputenv("QT_SCALE_FACTOR", c.scale);
        else
            qunsetenv("QT_SCALE_FACTOR");
        // The window's own values of an earlier version, and the same
        // window in screen pixels (no width or height: none).
        Store(group, "windowedX", 50);
        Store(group, "windowedY", 60);
        Store(group, "windowedWidth", 300);
        Store(group, "windowedHeight", 200);
        Store(group, "windowedScreenX", c.inScreenPixels.x());
        Store(group, "windowedScreenY", c.inScreenPixels.y());
        Store(group, "windowedScreenWidth", c.inScreenPixels.width());
        Store(group, "windowedScreenHeight", c.inScreenPixels.height());
        ASSERT_NE(Start(), nullptr);
        const QRect available = window->screen()->availableGeometry();
        const QRect shown = window->geometry();
        // In the third row 20000 halves to 10000, still off the screen, so x is centred using the
        // halved width of 200; y halves from 80 to 40 and is kept.
        const int x = c.expected.x() == -1 ? available.x() + available.width() / 2 - c.expected.width() / 2
                                           : c.expected.x();
        EXPECT_NEAR(shown.x(), x, 2);
        EXPECT_NEAR(shown.y(), c.expected.y(), 2);
        EXPECT_EQ(shown.width(), c.expected.width());
        EXPECT_EQ(shown.height(), c.expected.height());
        // What the window keeps of a new windowed geometry.
        window->setGeometry(30, 40, 250, 220);
        Settle();
        Stop();
        // The window's own values are stored as the window sees them, the same at either scale.
        EXPECT_EQ(Stored(group, "windowedX").toInt(), 30);
        EXPECT_EQ(Stored(group, "windowedWidth").toInt(), 250);
        const QStringList inScreenPixels = {Stored(group, "windowedScreenX").toString(),
                                            Stored(group, "windowedScreenY").toString(),
                                            Stored(group, "windowedScreenWidth").toString(),
                                            Stored(group, "windowedScreenHeight").toString()};
        // For the new geometry 30, 40, 250, 220 this is "60 80 500 440" at scale 2 and the
        // unchanged numbers at scale 1. Joining the four into one text shows them together when
        // the comparison fails.
        EXPECT_EQ(inScreenPixels.join(' ').toStdString(),
                  QStringLiteral("%1 %2 %3 %4").arg(30 * c.factor).arg(40 * c.factor).arg(250 * c.factor)
                      .arg(220 * c.factor).toStdString());
    }
}

TEST_F(MainWindowTest, TheWindowedGeometryFollowsTheWindowOnlyWhileWindowed)
{
    ASSERT_NE(Start(), nullptr);
    window->setGeometry(30, 40, 500, 400);
    Settle();
    EXPECT_EQ(Int("appWindow.windowedX"), 30);
    EXPECT_EQ(Int("appWindow.windowedHeight"), 400);
    window->showFullScreen();
    Settle();
    // Moves the window while it is full screen. The remembered x must stay 30, or leaving full
    // screen would put the window in the wrong place.
    window->setX(70);
    Settle();
    EXPECT_EQ(Int("appWindow.windowedX"), 30);
    // Full screen does not count as maximized; the two states are kept apart.
    EXPECT_FALSE(Bool("appWindow.isMaximized"));
    window->showMaximized();
    Settle();
    EXPECT_TRUE(Bool("appWindow.isMaximized"));
}

TEST_F(MainWindowTest, DraggingTheSplitHandleSetsTheMainStacksShareOfTheHeight)
{
    ASSERT_NE(Start(), nullptr);
    // The handle lies between two visible stacks, and without a session the bottom one is hidden,
    // so the error list is opened first.
    Eval("bottom_stack.currentIndex = 1");
    Settle();
    window->grabWindow();
    const int height = Int("split_view.height");
    const int top = Int("main_stack.height");
    ASSERT_GT(height, 100);
    // The default share: two thirds of the height, so 400 of 600. The whole-number division and
    // rounding in the layout account for the tolerance of 2.
    EXPECT_NEAR(top, height * 2 / 3, 2);
    // The style's handle is two pixels high, right below the main stack.
    const QPoint handle(window->width() / 2, top + 1);
    QTest::mousePress(window, Qt::LeftButton, {}, handle);
    // The mouse moves upwards with the button held, so the main stack gets smaller and its share
    // falls below two thirds.
    QTest::mouseMove(window, handle + QPoint(0, -20));
    QTest::mouseMove(window, handle + QPoint(0, -40));
    QTest::mouseRelease(window, Qt::LeftButton, {}, handle + QPoint(0, -40));
    Settle();
    const double ratio = Eval("main_stack.ratio").toDouble();
    EXPECT_LT(ratio, 2.0 / 3);
    // The share is taken from the height the drag really led to, not from the distance the mouse
    // moved.
    EXPECT_DOUBLE_EQ(ratio, Eval("main_stack.height / split_view.height").toDouble());
    // The main stack keeps that share when the window's height changes.
    window->resize(window->width(), window->height() - 100);
    Settle();
    // The split view takes the whole change of 100. With a ratio of 0.6 and a height of 600
    // before, the main stack would go from 360 to 300.
    EXPECT_EQ(Int("split_view.height"), height - 100);
    EXPECT_NEAR(Eval("main_stack.height").toDouble(), (height - 100) * ratio, 1.0);
    Stop();
    // Read after the stop, and equal to the ratio from before the resize: changing the window's
    // height must not alter the user's choice.
    EXPECT_DOUBLE_EQ(Stored("Application_Window", "mainStackRatio").toDouble(), ratio);
}

TEST_F(MainWindowTest, ASceneGraphErrorResetsTheStoredGraphicsInterface)
{
    ASSERT_NE(Start(), nullptr);
    // A value other than 0 has to be stored first, so that the 0 at the end can come only from the
    // error.
    Eval("appWindow.generalSettings.graphicsAPI = 2");
    // Raises the window's own signal by name, which runs the handler without a real graphics
    // failure.
    QMetaObject::invokeMethod(window, "sceneGraphError", Q_ARG(QQuickWindow::SceneGraphError,
                                                               QQuickWindow::ContextNotAvailable),
                              Q_ARG(QString, QStringLiteral("no context")));
    Settle();
    EXPECT_EQ(Int("appWindow.generalSettings.graphicsAPI"), 0);
}

TEST_F(MainWindowTest, TheBottomStackAreasTakeCallsOnlyOnceTheyOfferThem)
{
    ASSERT_NE(Start(), nullptr);
    LogIn(UserRole::Admin);
    Eval("appWindow.navigateToAbonentControlCell('a1')");
    // Going to a cell opens the control area by itself, and assigning on a remote panel then
    // switches to the panels' area; the user need not have opened either one.
    EXPECT_EQ(Int("bottom_stack.currentIndex"), 2);
    Eval("appWindow.assignOnRemotePanel({ id: 'd4' })");
    EXPECT_EQ(Int("bottom_stack.currentIndex"), 3);
    Eval("appWindow.assignToControl(null); appWindow.removeFromControl(null); appWindow.assignOffRemotePanel(null)");
}
TEST_F(MainWindowTest, TheWindowsTextsAreTranslatedInItsOwnContext)
{
    // Installed before the window starts, so that its texts are already Russian when they are
    // first made, and held in a local that lives until the test ends.
    const commontest::InstalledCatalogue russian(QStringLiteral(":/orvanel/admin/translations/ru_RU.qm"));
    ASSERT_TRUE(russian.installed);
    ASSERT_NE(Start(), nullptr);
    EXPECT_TRUE(window->title().contains(QStringLiteral(" Администратор v1.12.0.79"))) << window->title().toStdString();
    EXPECT_EQ(Text("globalTextContextMenu.itemAt(0).text + '|' + globalTextContextMenu.itemAt(3).text"),
              QStringLiteral("Выделить всё|Вставить"));
    // Joining the names checks their order and number along with the translation: default,
    // extended, simplified.
    EXPECT_EQ(Text("appWindow.getAllControlModes().map(m => m.string).join('|')"),
              QStringLiteral("По умолчанию|Расширенный|Упрощённый"));
    // The microphone button belongs to controller mode, so its text is checked in a controller's
    // session.
    LogIn(UserRole::Operator, true);
    QObject* button = Named("microphoneButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->property("text").toString(), QStringLiteral("Микрофон"));
}
} // namespace
