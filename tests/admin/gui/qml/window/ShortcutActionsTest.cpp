// The main window's stored shortcuts: each key's sequence emits the window's
// signal of its name while its condition holds; a changed sequence acts at
// once; the full-screen and control area keys act on the window itself.

#include "qml/MainWindowFixture.h"

#include <QtGui/QKeySequence>
#include <QtTest/QSignalSpy>

namespace
{
using OrvAdmin::testdouble::MainWindowFixture;
using ShortcutsUserRole = OrvanelCommon::Ui::UserRole;

enum class ShortcutWhen
{
    Always,
    Loaded,
    InConnections,
};

struct ShortcutCase
{
    const char* key;
    const char* sequence;
    ShortcutWhen when;
};

const ShortcutCase kShortcutCases[] = {
    {"openConnectionsTab", "F1", ShortcutWhen::Loaded},
    {"openDevicesTab", "F2", ShortcutWhen::Loaded},
    {"openTrunkTab", "F3", ShortcutWhen::Loaded},
    {"openAutomationTab", "F4", ShortcutWhen::Loaded},
    {"openSettingsTab", "F5", ShortcutWhen::Loaded},
    {"openStatisticsTab", "F6", ShortcutWhen::Loaded},
    {"openStateTab", "F7", ShortcutWhen::Loaded},
    {"enableFullscreenMode", "F11", ShortcutWhen::Always},
    {"openCloseControlTab", "Ctrl+W", ShortcutWhen::Always},
    {"setFocusToFilterTextField", "Home", ShortcutWhen::Loaded},
    {"resetFilters", "Ctrl+R", ShortcutWhen::Loaded},
    {"openSettingsMenu", "Ctrl+S", ShortcutWhen::Loaded},
    {"switchingBetweenWorkspaceHalves", "Tab", ShortcutWhen::InConnections},
    {"switchingBetweenAbonentsGroupsProperties", "Shift+Tab", ShortcutWhen::InConnections},
    {"switchingBetweenAbonentsGroupsFilters", "Ctrl+Tab", ShortcutWhen::InConnections},
    {"followToAssignedAbonent", "F", ShortcutWhen::InConnections},
    {"collapseExpandAllTableRows", "Alt+Q", ShortcutWhen::InConnections},
    {"assignAbonetSlotForControl", "Alt+R", ShortcutWhen::Loaded},
    {"collapseExpandAllPropertiesAreas", "Alt+\\", ShortcutWhen::Loaded},
    {"expandDevicePropertiesArea", "Alt+1", ShortcutWhen::Loaded},
    {"expandLevelsArea", "Alt+2", ShortcutWhen::Loaded},
    {"expandVx6xxSpecificPropertiesArea", "Alt+3", ShortcutWhen::Loaded},
    {"onOffListenToSelectedAbonent", "Alt+U", ShortcutWhen::Loaded},
    {"onOffSpeakToSelectedAbonent", "Alt+S", ShortcutWhen::Loaded},
    {"onOffDialogToSelectedAbonent", "Alt+I", ShortcutWhen::Loaded},
    {"onOffTone1OnSelectedAbonent", "Alt+T", ShortcutWhen::Loaded},
    {"onOffLoopOnSelectedAbonent", "Alt+Y", ShortcutWhen::Loaded},
    {"onOffLoopBackOnSelectedAbonent", "Alt+G", ShortcutWhen::Loaded},
    {"disableAllInstalledTestModes", "Alt+O", ShortcutWhen::Loaded},
    {"createGroup", "Alt+N", ShortcutWhen::InConnections},
    {"resetSelection", "Esc", ShortcutWhen::Loaded},
    {"toggleSearchBar", "Ctrl+F", ShortcutWhen::Loaded},
};

class ShortcutActionsTest : public MainWindowFixture
{
protected:
    // How often the sequence emitted the window's signal of that name.
    int Fired(const QString& signal, const QKeySequence& sequence)
    {
        QSignalSpy spy(window, QByteArray("2" + signal.toLatin1() + "()").constData());
        EXPECT_TRUE(spy.isValid()) << signal.toStdString();
        QTest::keySequence(window, sequence);
        Settle();
        return static_cast<int>(spy.count());
    }
    int Fired(const ShortcutCase& c)
    {
        return Fired(QString::fromLatin1(c.key) + "Shortcut", QKeySequence(QString::fromLatin1(c.sequence)));
    }
};

TEST_F(ShortcutActionsTest, EveryStoredKeyEmitsItsSignalWhileItsConditionHolds)
{
    ASSERT_NE(Start(), nullptr);
    EXPECT_EQ(std::size(kShortcutCases), 32u);
    struct Phase
    {
        const char* name;
        bool loaded;
        bool inConnections;
    };
    for (const Phase phase : {Phase{"connections tab", true, true}, Phase{"other tab", true, false},
                              Phase{"logged out", false, true}})
    {
        SCOPED_TRACE(phase.name);
        if (phase.loaded)
            LogIn(ShortcutsUserRole::Admin);
        for (const ShortcutCase& c : kShortcutCases)
        {
            SCOPED_TRACE(c.key);
            // Set anew each time: a tab key of a tab with a page shows that
            // tab, which ends the Connections tab's being current.
            Eval(QStringLiteral("appWindow.inConnectionsArea = %1").arg(phase.inConnections));
            EXPECT_EQ(Eval(QStringLiteral("shortcuts_settings.%1").arg(QLatin1String(c.key))).toString(), c.sequence);
            const bool active = c.when == ShortcutWhen::Always
                                || (phase.loaded && (c.when == ShortcutWhen::Loaded || phase.inConnections));
            EXPECT_EQ(Fired(c), active ? 1 : 0);
        }
        if (phase.loaded)
            Unload();
    }
}

TEST_F(ShortcutActionsTest, EscAlsoAsksTheViewsToResetTheirSelection)
{
    ASSERT_NE(Start(), nullptr);
    LogIn(ShortcutsUserRole::Admin);
    EXPECT_EQ(Fired(QStringLiteral("resetSelection"), QKeySequence(Qt::Key_Escape)), 1);
}

TEST_F(ShortcutActionsTest, AChangedSequenceActsAtOnceAndAStoredOneFromTheStart)
{
    Store(QStringLiteral("Shortcuts"), QStringLiteral("openDevicesTab"), QStringLiteral("Ctrl+D"));
    ASSERT_NE(Start(), nullptr);
    LogIn(ShortcutsUserRole::Admin);
    EXPECT_EQ(Fired(QStringLiteral("openDevicesTabShortcut"), QKeySequence(QStringLiteral("Ctrl+D"))), 1);
    EXPECT_EQ(Fired(QStringLiteral("openDevicesTabShortcut"), QKeySequence(QStringLiteral("F2"))), 0);
    Eval("shortcuts_settings.openConnectionsTab = 'Ctrl+K'");
    EXPECT_EQ(Fired(QStringLiteral("openConnectionsTabShortcut"), QKeySequence(QStringLiteral("F1"))), 0);
    EXPECT_EQ(Fired(QStringLiteral("openConnectionsTabShortcut"), QKeySequence(QStringLiteral("Ctrl+K"))), 1);
}

TEST_F(ShortcutActionsTest, F11SwitchesFullScreenForAllButAnOperator)
{
    ASSERT_NE(Start(), nullptr);
    // A new bridge gives the operator's rights until a login.
    Key(Qt::Key_F11);
    EXPECT_EQ(window->visibility(), QWindow::Windowed);
    bridge->setCurrentUserRole(ShortcutsUserRole::Admin);
    Key(Qt::Key_F11);
    EXPECT_EQ(window->visibility(), QWindow::FullScreen);
    Key(Qt::Key_F11);
    EXPECT_EQ(window->visibility(), QWindow::Windowed);
    LogIn(ShortcutsUserRole::Operator);
    ASSERT_EQ(window->visibility(), QWindow::FullScreen);
    Key(Qt::Key_F11);
    EXPECT_EQ(window->visibility(), QWindow::FullScreen);
}

TEST_F(ShortcutActionsTest, CtrlWTogglesTheControlAreaAlsoInAFixedMode)
{
    ASSERT_NE(Start(), nullptr);
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(Eval("bottom_stack.currentIndex").toInt(), 2);
    EXPECT_TRUE(Eval("bottom_stack.visible").toBool());
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(Eval("bottom_stack.currentIndex").toInt(), 0);
    EXPECT_FALSE(Eval("bottom_stack.visible").toBool());
    Eval("bottom_stack.currentIndex = 3");
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(Eval("bottom_stack.currentIndex").toInt(), 2);

    LogIn(ShortcutsUserRole::Operator);
    ASSERT_EQ(Eval("appWindow.bottomStackMode").toInt(), 1);
    EXPECT_EQ(Eval("bottom_stack.currentIndex").toInt(), 2);
    Key(Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(Eval("bottom_stack.currentIndex").toInt(), 0);
    EXPECT_TRUE(Eval("bottom_stack.visible").toBool());
}

TEST_F(ShortcutActionsTest, ShiftF10OpensTheTreeMenuOnlyInTheLoadedConnectionsTab)
{
    ASSERT_NE(Start(), nullptr);
    const QKeySequence shiftF10(QStringLiteral("Shift+F10"));
    Eval("appWindow.inConnectionsArea = true");
    EXPECT_EQ(Fired(QStringLiteral("shiftF10Shortcut"), shiftF10), 0);
    LogIn(ShortcutsUserRole::Admin);
    // The main area tells the window its Connections tab is not shown.
    EXPECT_EQ(Fired(QStringLiteral("shiftF10Shortcut"), shiftF10), 0);
    Eval("appWindow.inConnectionsArea = true");
    EXPECT_EQ(Fired(QStringLiteral("shiftF10Shortcut"), shiftF10), 1);
    Eval("appWindow.inConnectionsArea = false");
    EXPECT_EQ(Fired(QStringLiteral("shiftF10Shortcut"), shiftF10), 0);
}
} // namespace
