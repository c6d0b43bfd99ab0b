// The window buttons as a user clicks them: the logout buttons ask the main
// window to log out, the full-screen button switches the window between full
// screen and a normal window and shows the state the window is in, however
// it got there; and the fixed widths of the connection form's fields.

#include "CommonItemsFixture.h"
#include "WaitFor.h"

#include <QtGui/QWindow>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <string>

namespace windowbuttonstest
{
class WindowButtonsTest : public commontest::CommonItemsFixture
{
protected:
    // Waits until the view's window reports `state` and the stand-in of the
    // main window shows it.
    bool WindowReaches(QWindow::Visibility state)
    {
        // Settling inside the condition lets pending events run before each look. Both sides have
        // to agree: the window may already report the state while `appWindow.visibility`, read
        // through QML, still holds the old one, and a picture read then could be stale.
        return testsupport::WaitFor(
            [&]
            {
                harness.Settle();
                return harness.View().visibility() == state &&
                       Number(QStringLiteral("appWindow.visibility")) == static_cast<double>(state);
            });
    }
    // Picture and tip are read anew at each call, so the same helper serves before and after a
    // click.
    std::string Picture() { return Text("button.icon.source.toString()"); }
    std::string Tip() { return Text("button.ToolTip.text"); }
};

TEST_F(WindowButtonsTest, LogoutButtonsAskTheMainWindowToLogOut)
{
    struct Case
    {
        const char* component;
        const char* picture;
        double pictureSize;
        const char* tip;
    };
    // `picture` is a QML expression, evaluated at the comparison, so the icon's path is not
    // repeated here. The empty tip states that the matrix variant shows none.
    const Case cases[] = {
        {"LogoutButton", "Icons.logoutIcon", 24, "Logout"},
        {"MatrixLogoutButton", "Icons.matrixLogoutIcon", 36, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.component);
        LoadItems(QStringLiteral("Common.%1 { id: button; objectName: \"button\" }").arg(QString::fromUtf8(c.component)));
        QQuickItem* const button = Item("button");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(Picture(), Text(c.picture));
        EXPECT_EQ(Number(QStringLiteral("button.icon.width")), c.pictureSize);
        EXPECT_EQ(Number(QStringLiteral("button.icon.height")), c.pictureSize);
        EXPECT_EQ(Tip(), c.tip);
        // The stand-in lives as long as the harness: its record only grows.
        QStringList expected = harness.AppWindowCalls();
        // The whole record is compared, so a click that logs out twice or makes another call fails
        // too. In the second case the copy taken before the click already holds the first case's
        // logOut().
        expected.append(QStringLiteral("logOut()"));
        harness.Click(button);
        EXPECT_EQ(harness.AppWindowCalls(), expected);
    }
}

TEST_F(WindowButtonsTest, MatrixLogoutButtonIsASquareMatrixButtonInTheMatrixColour)
{
    LoadItems(QStringLiteral("Common.MatrixLogoutButton { id: button; objectName: \"button\" }"));
    // The side is pinned to 54 once; width and height are then compared with the style's value,
    // which tells a changed style from a button that ignores it.
    const double side = Number(QStringLiteral("Style.managerMatrixButtonsHeight"));
    EXPECT_EQ(side, 54);
    EXPECT_EQ(Number(QStringLiteral("button.width")), side);
    EXPECT_EQ(Number(QStringLiteral("button.height")), side);
    EXPECT_EQ(Text("button.icon.color.toString()"), Text("Style.managerMatrixButtonsIconColor.toString()"));
    EXPECT_EQ(Text("button instanceof ManagerMatrixButton"), "true");
    EXPECT_TRUE(Picture().ends_with("_36dp.svg"));
}

TEST_F(WindowButtonsTest, FullscreenButtonSwitchesToFullScreenAndBackToANormalWindow)
{
    struct Case
    {
        const char* name;
        QWindow::Visibility start;
    };
    // Both starts end in a normal window: leaving full screen does not bring back the maximised
    // state.
    const Case cases[] = {
        {"normal window", QWindow::Windowed},
        {"maximised window", QWindow::Maximized},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadItems(QStringLiteral("Common.FullscreenButton { id: button; objectName: \"button\" }"));
        QQuickItem* const button = Item("button");
        ASSERT_NE(button, nullptr);
        harness.View().setVisibility(c.start);
        // A fatal check, because the picture and tip read next only mean something once the window
        // is in the starting state.
        ASSERT_TRUE(WindowReaches(c.start));
        EXPECT_EQ(Picture(), Text("Icons.fullscreenIcon"));
        EXPECT_EQ(Tip(), "Fullscreen");

        harness.Click(button);
        ASSERT_TRUE(WindowReaches(QWindow::FullScreen));
        EXPECT_EQ(Picture(), Text("Icons.fullscreenExitIcon"));
        EXPECT_EQ(Tip(), "Fullscreen exit");

        harness.Click(button);
        ASSERT_TRUE(WindowReaches(QWindow::Windowed));
        EXPECT_EQ(Picture(), Text("Icons.fullscreenIcon"));
        EXPECT_EQ(Tip(), "Fullscreen");
        // The button changes the window without any recorded call to the main window. The fixture
        // is new for each test, so no logOut() of another test is in the record.
        EXPECT_TRUE(harness.AppWindowCalls().isEmpty());
    }
}

TEST_F(WindowButtonsTest, FullscreenButtonFollowsAStateEnteredByOtherMeans)
{
    LoadItems(QStringLiteral("Common.FullscreenButton { id: button; objectName: \"button\" }"));
    // Each step starts from the state the one before left, so full screen is entered twice and
    // left once to a maximised and once to a normal window, with no click on the button.
    const struct
    {
        QWindow::Visibility state;
        const char* picture;
        const char* tip;
    } steps[] = {
        {QWindow::FullScreen, "Icons.fullscreenExitIcon", "Fullscreen exit"},
        {QWindow::Maximized, "Icons.fullscreenIcon", "Fullscreen"},
        {QWindow::FullScreen, "Icons.fullscreenExitIcon", "Fullscreen exit"},
        {QWindow::Windowed, "Icons.fullscreenIcon", "Fullscreen"},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.tip);
        harness.View().setVisibility(step.state);
        ASSERT_TRUE(WindowReaches(step.state));
        EXPECT_EQ(Picture(), Text(step.picture));
        EXPECT_EQ(Tip(), step.tip);
    }
}

TEST_F(WindowButtonsTest, FieldVariantsHaveTheConnectionFormsWidths)
{
    struct Case
    {
        const char* component;
        const char* base;
        double width;
    };
    const Case cases[] = {
        {"IpTextFieldExt", "CommonIpTextField", 199},
        {"PortTextFieldExt", "CommonPortTextField", 99},
        {"OrvTextFieldExt", "CommonOrvTextField", 99},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.component);
        LoadItems(QStringLiteral("Common.%1 { id: field; objectName: \"field\" }").arg(QString::fromUtf8(c.component)));
        // Nothing in the loaded text sets a width, so the implicit width must also become the
        // actual one.
        EXPECT_EQ(Number(QStringLiteral("field.implicitWidth")), c.width);
        EXPECT_EQ(Number(QStringLiteral("field.width")), c.width);
        EXPECT_EQ(Text(QStringLiteral("field instanceof %1").arg(QString::fromUtf8(c.base))), "true");
    }
}

TEST_F(WindowButtonsTest, NarrowTextFieldSelectsWithTheMouse)
{
    LoadItems(QStringLiteral("Common.OrvTextFieldExt { id: field; objectName: \"field\"; text: \"abcdef\" }"));
    EXPECT_EQ(Text("field.selectByMouse"), "true");
    QQuickItem* const field = Item("field");
    ASSERT_NE(field, nullptr);
    // A double click on the word selects it.
    const QPointF middle = field->mapToScene(QPointF(field->width() / 2, field->height() / 2));
    // The event goes to the window, hence the mapping to scene coordinates. "abcdef" has no word
    // break, so selecting the word selects the whole text.
    QTest::mouseDClick(&harness.View(), Qt::LeftButton, {}, middle.toPoint());
    harness.Settle();
    EXPECT_EQ(Text("field.selectedText"), "abcdef");
}
} // namespace windowbuttonstest
