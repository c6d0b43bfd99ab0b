// The operator's tab area in the real main window: its forced full screen
// by setting, change of being current and the window's own full screen; an
// area created current, the operator-only area, a tab change that waits for
// the page being left and then gives the new page the focus, the main area
// leaving its Operator tab only once the shown page has answered, and the
// texts in Russian.
//
// The operator's pages are not built yet: the tests give the area pages of
// their own, which hold their answer until the test releases it.

#include "MainWindowFixture.h"

#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>

#include <vector>

namespace
{
using OrvAdmin::testdouble::MainWindowFixture;
using OperatorAreaRole = OrvanelCommon::Ui::UserRole;

// Pages whose `resolveUnsavedChangesAndThen` keeps the callback until the
// test calls `answer()`.
const char kOperatorAreaPages[] = R"qml(
import QtQuick
QtObject {
    property Component page: Component {
        FocusScope {
            property var pending: null
            property int asked: 0
            function resolveUnsavedChangesAndThen(then_cb) {
                asked += 1
                pending = then_cb
            }
            function answer() {
                const then_cb = pending
                pending = null
                then_cb()
            }
        }
    }
}
)qml";

// Helpers shared by the tests below. They reach the QML side by evaluating expressions and finding
// children by object name, so the names used here have to match those in the QML. A test calls
// Start() before any of them.
class OperatorTabAreaTest : public MainWindowFixture
{
protected:
    // An area of the test's own over the window's content; `properties`
    // are its QML property lines.
    QObject* MakeArea(const QString& properties)
    {
        // The area is written as a JavaScript template literal, so the text put in for %1 must
        // hold no backtick or "${". For "isCurrent: false" the area gets that line after its
        // anchors, as an initial value rather than a later change, and the difference matters to
        // the full screen tests.
        QObject* made = Eval(QStringLiteral("Qt.createQmlObject(`import QtQuick; import admin.gui\n"
                                            "OperatorTabArea { anchors.fill: parent\n%1 }`, app_content_item)")
                                 .arg(properties))
                            .value<QObject*>();
        // An ASSERT cannot be used in a function that returns a value, so each caller checks the
        // result again with ASSERT_NE before using it.
        EXPECT_NE(made, nullptr);
        Settle();
        return made;
    }
    // Evaluates in the area's own scope, so an expression can name the area's properties and
    // functions without a prefix.
    QVariant In(QObject* area, const QString& expression) { return EvalIn(area, expression); }
    // The area's bar and stack, found below it.
    QObject* Bar(QObject* area) { return area->findChild<QObject*>(QStringLiteral("operatorTabBar")); }
    QObject* Stack(QObject* area) { return area->findChild<QObject*>(QStringLiteral("operatorPageStack")); }
    // The bar's index and the stack's index are read separately because they differ while a page
    // being left still holds its answer: the bar has moved, the stack has not.
    int BarIndex(QObject* area) { return Bar(area)->property("currentIndex").toInt(); }
    int StackIndex(QObject* area) { return Stack(area)->property("currentIndex").toInt(); }
    bool BarShown(QObject* area) { return Bar(area)->property("visible").toBool(); }
    // Gives the area the test's pages; answers their component.
    QObject* GivePages(QObject* area)
    {
        // The outer QtObject only carries the component, and ".page" takes it out. Both tabs get
        // the same component, but each loader makes its own item from it, so "asked" and "pending"
        // are kept apart for the two pages.
        QObject* pages =
            Eval(QStringLiteral("Qt.createQmlObject(`%1`, appWindow).page").arg(QString::fromLatin1(kOperatorAreaPages)))
                .value<QObject*>();
        area->setProperty("layoutsPage", QVariant::fromValue(pages));
        area->setProperty("groupsPage", QVariant::fromValue(pages));
        Settle();
        return pages;
    }
    // The layouts (0) or groups (1) page.
    QObject* Page(QObject* area, int index)
    {
        // Gives null when the loader is not found or holds no item, so a test that needs the pages
        // calls GivePages first.
        QObject* loader = area->findChild<QObject*>(index == 0 ? QStringLiteral("operatorLayoutsPage")
                                                               : QStringLiteral("operatorGroupsPage"));
        return loader ? loader->property("item").value<QObject*>() : nullptr;
    }
    void ClickTab(QObject* area, int index)
    {
        // Grabbing the window renders a frame, which brings the layout up to date, so the click
        // lands where the tab button really is.
        window->grabWindow();
        Click(qobject_cast<QQuickItem*>(In(Bar(area), QStringLiteral("itemAt(%1)").arg(index)).value<QObject*>()));
    }
    void Setting(bool on)
    {
        Eval(QStringLiteral("appWindow.generalSettings.operatorForcedFullScreenMode = %1").arg(on));
    }
};

// The events a row of the table can play, in any order: two change the area's isCurrent, two
// change the window itself.
enum class OperatorAreaStep
{
    BecomeCurrent,
    StopBeingCurrent,
    WindowFullScreen,
    WindowWindowed,
};

// One row: the setting, the steps played in order, and the state expected after the last one.
struct OperatorAreaFullScreenCase
{
    const char* name;
    bool setting;
    std::vector<OperatorAreaStep> steps;
    // Expected forcedOperatorFullscreen. The bar must be shown exactly when this is false, so it
    // has no column of its own.
    bool forced;
    // Kept apart from "forced" because the two can differ: an area that stops being current is no
    // longer forced, yet the window stays in full screen.
    QWindow::Visibility visibility;
    int tab;  // the bar's and the stack's tab
};

TEST_F(OperatorTabAreaTest, TheForcedFullScreenFollowsTheSettingBeingCurrentAndTheWindow)
{
    using S = OperatorAreaStep;
    // Two things to read from the rows. Forced needs both a current area and a full screen window,
    // whatever the setting. The tab goes to 0 only when the area becomes current with the setting
    // on; full screen reached by other means leaves it at 1.
    const OperatorAreaFullScreenCase cases[] = {
        {"setting on, becomes current", true, {S::BecomeCurrent}, true, QWindow::FullScreen, 0},
        {"setting off, becomes current", false, {S::BecomeCurrent}, false, QWindow::Windowed, 1},
        {"setting on, window leaves full screen", true, {S::BecomeCurrent, S::WindowWindowed}, false,
         QWindow::Windowed, 0},
        {"setting on, stops being current", true, {S::BecomeCurrent, S::StopBeingCurrent}, false,
         QWindow::FullScreen, 0},
        {"setting on, current again", true,
         {S::BecomeCurrent, S::WindowWindowed, S::StopBeingCurrent, S::BecomeCurrent}, true, QWindow::FullScreen, 0},
        {"setting off, full screen by other means", false, {S::BecomeCurrent, S::WindowFullScreen}, true,
         QWindow::FullScreen, 1},
        {"setting off, windowed again", false, {S::BecomeCurrent, S::WindowFullScreen, S::WindowWindowed}, false,
         QWindow::Windowed, 1},
        {"not current, full screen", true, {S::WindowFullScreen}, false, QWindow::FullScreen, 1},
        {"not current, stays so", true, {S::BecomeCurrent, S::StopBeingCurrent, S::WindowWindowed,
                                          S::WindowFullScreen}, false, QWindow::FullScreen, 0},
    };
    for (const OperatorAreaFullScreenCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each row runs in a window of its own, ended by Stop(), so neither the tab nor the full
        // screen state of one row leaks into the next.
        ASSERT_NE(Start(), nullptr);
        Setting(c.setting);
        QObject* area = MakeArea(QStringLiteral("isCurrent: false"));
        ASSERT_NE(area, nullptr);
        // The groups page is shown before.
        ClickTab(area, 1);
        // Starting from tab 1 gives the tab column its meaning: a final 0 can then only come from
        // the steps, not from the area's initial tab.
        ASSERT_EQ(StackIndex(area), 1);
        for (const OperatorAreaStep step : c.steps)
        {
            switch (step)
            {
            case S::BecomeCurrent: area->setProperty("isCurrent", true); break;
            case S::StopBeingCurrent: area->setProperty("isCurrent", false); break;
            case S::WindowFullScreen: window->showFullScreen(); break;
            case S::WindowWindowed: window->showNormal(); break;
            }
            // Settling after each step lets the area react to it before the next one. In the
            // "current again" row the window must have left full screen before the area stops
            // being current.
            Settle();
        }
        EXPECT_EQ(area->property("forcedOperatorFullscreen").toBool(), c.forced);
        EXPECT_EQ(BarShown(area), !c.forced);
        EXPECT_EQ(window->visibility(), c.visibility);
        EXPECT_EQ(BarIndex(area), c.tab);
        EXPECT_EQ(StackIndex(area), c.tab);
        Stop();
    }
}

// The setting acts on the change to being current, not on the value. Here isCurrent is true from
// creation, so no change happens and the window stays windowed, unlike the first row of the table
// above.
TEST_F(OperatorTabAreaTest, AnAreaCreatedCurrentDoesNotEnterTheForcedFullScreenByItself)
{
    ASSERT_NE(Start(), nullptr);
    Setting(true);
    QObject* area = MakeArea(QStringLiteral("isCurrent: true"));
    ASSERT_NE(area, nullptr);
    EXPECT_FALSE(area->property("forcedOperatorFullscreen").toBool());
    EXPECT_TRUE(BarShown(area));
    EXPECT_EQ(window->visibility(), QWindow::Windowed);
    // The window's full screen still hides the bar.
    window->showFullScreen();
    Settle();
    EXPECT_TRUE(area->property("forcedOperatorFullscreen").toBool());
    EXPECT_FALSE(BarShown(area));
}

// The test never touches the setting: logging in as an operator is enough to reach full screen
// with the bar hidden. The area is then the main stack's current item itself, not a tab's content.
TEST_F(OperatorTabAreaTest, TheOperatorOnlyAreaStartsWithTheBarHiddenUntilTheWindowLeavesFullScreen)
{
    ASSERT_NE(Start(), nullptr);
    LogIn(OperatorAreaRole::Operator);
    ASSERT_EQ(Eval("main_stack.currentItem.objectName").toString(), "operatorAreaPage");
    QObject* area = Eval("main_stack.currentItem").value<QObject*>();
    EXPECT_TRUE(area->property("onlyOperatorMode").toBool());
    EXPECT_TRUE(area->property("isCurrent").toBool());
    EXPECT_TRUE(area->property("forcedOperatorFullscreen").toBool());
    EXPECT_FALSE(BarShown(area));
    EXPECT_EQ(BarIndex(area), 0);
    EXPECT_EQ(window->visibility(), QWindow::FullScreen);
    window->showNormal();
    Settle();
    EXPECT_FALSE(area->property("forcedOperatorFullscreen").toBool());
    EXPECT_TRUE(BarShown(area));
    // A plain area starts with it shown.
    QObject* plain = MakeArea(QStringLiteral("isCurrent: false"));
    // The plain area is made in the same window once that is windowed again, beside the operator's
    // own area.
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->property("forcedOperatorFullscreen").toBool());
    EXPECT_TRUE(BarShown(plain));
}

TEST_F(OperatorTabAreaTest, ATabChangeWaitsForThePageBeingLeftThenFocusesTheNewPage)
{
    ASSERT_NE(Start(), nullptr);
    QObject* area = MakeArea(QStringLiteral("isCurrent: true"));
    ASSERT_NE(area, nullptr);
    QObject* pages = GivePages(area);
    ASSERT_NE(pages, nullptr);
    QObject* layouts = Page(area, 0);
    QObject* groups = Page(area, 1);
    ASSERT_NE(layouts, nullptr);
    ASSERT_NE(groups, nullptr);
    // Puts the focus inside the area first; the bar is then expected to be highlighted, and the
    // checks below can follow the focus to the entered page.
    qobject_cast<QQuickItem*>(area)->forceActiveFocus();
    Settle();
    EXPECT_TRUE(Bar(area)->property("highlighted").toBool());

    struct Step
    {
        int tab;
        QObject* left;
        QObject* entered;
    };
    // The area starts on layouts, so the first step leaves it for groups and the second comes
    // back. With two tabs, 1 - step.tab is the page being left: for tab 1 the stack must still be
    // at 0 until layouts answers.
    for (const Step& step : {Step{1, layouts, groups}, Step{0, groups, layouts}})
    {
        SCOPED_TRACE(step.tab);
        ClickTab(area, step.tab);
        // The bar shows the new tab at once; the stack waits for the answer.
        EXPECT_EQ(BarIndex(area), step.tab);
        EXPECT_EQ(StackIndex(area), 1 - step.tab);
        EXPECT_EQ(step.left->property("asked").toInt(), 1);
        EXPECT_FALSE(step.entered->property("activeFocus").toBool());
        // Runs the callback the page kept, which is what lets the stack move on. Until then the
        // entered page must not have the focus.
        EvalIn(step.left, QStringLiteral("answer()"));
        Settle();
        EXPECT_EQ(StackIndex(area), step.tab);
        EXPECT_TRUE(step.entered->property("activeFocus").toBool());
        // Clears the count so that it stands for one change only; the check for exactly 1 would
        // otherwise add up if a page were left again.
        step.left->setProperty("asked", 0);
    }
    // A container's question goes to the page on show, and its answer back.
    layouts->setProperty("asked", 0);
    groups->setProperty("asked", 0);
    // The callback renames the area, which serves as a visible mark that it has run. The loop
    // ended on tab 0, so layouts is the page to be asked and groups must not be.
    EvalIn(area, QStringLiteral("resolveUnsavedChangesAndThen(() => objectName = 'resolved')"));
    EXPECT_EQ(layouts->property("asked").toInt(), 1);
    EXPECT_EQ(groups->property("asked").toInt(), 0);
    EXPECT_NE(area->objectName(), "resolved");
    EvalIn(layouts, QStringLiteral("answer()"));
    // No settling is needed here: answer() calls the kept callback directly, and the name is set
    // before it returns.
    EXPECT_EQ(area->objectName(), "resolved");
}

TEST_F(OperatorTabAreaTest, WithoutPagesAResolveRunsAtOnceAndTabsSwitchAtOnce)
{
    ASSERT_NE(Start(), nullptr);
    QObject* area = MakeArea(QStringLiteral("isCurrent: true"));
    ASSERT_NE(area, nullptr);
    // The function returns "done" straight after the call, so it is true only if the callback ran
    // within the call itself. A callback run later would give false.
    EXPECT_TRUE(In(area, QStringLiteral("(() => { let done = false; resolveUnsavedChangesAndThen(() => done = true); "
                                        "return done })()"))
                    .toBool());
    ClickTab(area, 1);
    EXPECT_EQ(StackIndex(area), 1);
    // Asked again from tab 1, since the first check covered only the tab shown at the start.
    EXPECT_TRUE(In(area, QStringLiteral("(() => { let done = false; resolveUnsavedChangesAndThen(() => done = true); "
                                        "return done })()"))
                    .toBool());
}

TEST_F(OperatorTabAreaTest, TheMainAreaLeavesTheOperatorTabOnlyOnceTheShownPageHasAnswered)
{
    ASSERT_NE(Start(), nullptr);
    Eval("appWindow.generalSettings.showOperatorTab = true");
    LogIn(OperatorAreaRole::Admin);
    QObject* mainBar = Named("mainTabBar");
    ASSERT_NE(mainBar, nullptr);
    Click(qobject_cast<QQuickItem*>(EvalIn(mainBar, QStringLiteral("itemAt(6)")).value<QObject*>()));
    QObject* area = EvalIn(mainBar, QStringLiteral("itemAt(6).loader.item")).value<QObject*>();
    ASSERT_NE(area, nullptr);
    QObject* pages = GivePages(area);
    ASSERT_NE(pages, nullptr);
    // Another tab of the main area, offered as its page's code will.
    QObject* connections = EvalIn(mainBar, QStringLiteral("itemAt(0).loader")).value<QObject*>();
    ASSERT_NE(connections, nullptr);
    // The connections tab gets the same kind of page, so it too holds its answer when it is left,
    // and the test has to release it on the way back.
    connections->setProperty("lazyComponent", QVariant::fromValue(pages));
    connections->setProperty("isAvailable", true);
    Settle();
    struct Case
    {
        int operatorTab;  // the operator area's page on show when leaving
    };
    for (const Case c : {Case{0}, Case{1}})
    {
        SCOPED_TRACE(c.operatorTab);
        // Only changes tab when needed. For case 1 the area is still on layouts, so page 1 - 1 = 0
        // is the one asked, and it must answer before the stack shows groups.
        if (BarIndex(area) != c.operatorTab)
        {
            ClickTab(area, c.operatorTab);
            EvalIn(Page(area, 1 - c.operatorTab), QStringLiteral("answer()"));
            Settle();
        }
        ASSERT_EQ(StackIndex(area), c.operatorTab);
        QObject* shown = Page(area, c.operatorTab);
        QObject* other = Page(area, 1 - c.operatorTab);
        // The tab change above may already have asked a page, so both counts restart at 0 and
        // measure only the attempt to leave the main area's tab.
        shown->setProperty("asked", 0);
        other->setProperty("asked", 0);
        // The key selects the main bar's tab 0. As inside the area, the bar moves at once while
        // the stack stays on the operator's loader until the shown page answers.
        Key(Qt::Key_F1);
        EXPECT_EQ(EvalIn(mainBar, QStringLiteral("currentIndex")).toInt(), 0);
        EXPECT_TRUE(EvalIn(mainBar, QStringLiteral("stack.currentItem === itemAt(6).loader")).toBool());
        EXPECT_EQ(shown->property("asked").toInt(), 1);
        EXPECT_EQ(other->property("asked").toInt(), 0);
        // inOperatorArea follows the page on show and not the bar: it stays true here although the
        // bar is at 0, and turns false only after the answer.
        EXPECT_TRUE(Eval("appWindow.inOperatorArea").toBool());
        EvalIn(shown, QStringLiteral("answer()"));
        Settle();
        EXPECT_TRUE(EvalIn(mainBar, QStringLiteral("stack.currentItem === itemAt(0).loader")).toBool());
        EXPECT_FALSE(Eval("appWindow.inOperatorArea").toBool());
        // Back to the operator tab; the connections page answers at once.
        QObject* connectionsPage = connections->property("item").value<QObject*>();
        window->grabWindow();
        Click(qobject_cast<QQuickItem*>(EvalIn(mainBar, QStringLiteral("itemAt(6)")).value<QObject*>()));
        EvalIn(connectionsPage, QStringLiteral("answer()"));
        Settle();
        // The next case starts from the operator tab on show, so a failed return ends the test
        // here instead of confusing that case.
        ASSERT_TRUE(EvalIn(mainBar, QStringLiteral("stack.currentItem === itemAt(6).loader")).toBool());
    }
}

TEST_F(OperatorTabAreaTest, WithRussianChosenTheTabTextsChangeAtOnce)
{
    ASSERT_NE(Start(), nullptr);
    // Retranslating makes the engine evaluate its translated bindings again, so an area that
    // already exists changes its texts without being rebuilt. With the engine as receiver, the
    // connection ends when the engine is destroyed.
    QObject::connect(bridge.get(), &OrvAdmin::Ui::QmlBridge::uiLanguageChanged, qmlEngine(window),
                     &QQmlEngine::retranslate);
    QObject* area = MakeArea(QStringLiteral("isCurrent: false"));
    ASSERT_NE(area, nullptr);
    // Reads both tab texts afresh on each call and joins them with "|", so one comparison covers
    // the pair.
    auto texts = [&] { return In(Bar(area), QStringLiteral("itemAt(0).text + '|' + itemAt(1).text")).toString(); };
    EXPECT_EQ(texts(), "Layouts|Groups");
    bridge->setUiLanguage(OrvanelCommon::Ui::UiLanguage::ru_RU);
    Settle();
    EXPECT_EQ(texts(), QStringLiteral("Раскладки|Группы"));
    // Going back checks that the change works in both directions on the same area.
    bridge->setUiLanguage(OrvanelCommon::Ui::UiLanguage::en_US);
    Settle();
    EXPECT_EQ(texts(), "Layouts|Groups");
}
} // namespace
