// The control grid while it would be making a cell beyond the shown ones:
// a change of the control mode, and a logout that empties the cells, must
// leave nothing half made that the program's end would report ("items in
// the process of being created at engine destruction") and no cell index
// that the grid cancels after the cells have gone ("DelegateModel::cancel:
// index out range"); the grid then shows the new mode's cells, or the next
// session's cells.

#include "qml/ControlAreaFixture.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtQml/QQmlIncubationController>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace controlareacellmakingtest
{
using controlareatest::ControlAreaFixture;
using controlareatest::kControlDefault;
using controlareatest::kControlExtended;
using controlareatest::kControlSimplified;

// More cells than the page shows, so that there are cells beyond it.
constexpr int kCellMakingCells = 60;
// Frames that the window draws before a grid that makes cells in the
// background has begun one (it begins with the first frames after the
// shown cells are made).
constexpr int kCellMakingFrames = 10;

class ControlAreaCellMakingTest : public ControlAreaFixture
{
protected:
    // A session with more cells than the page shows, the control page
    // opened and its shown cells made, as a click on "Control" leaves it.
    void OpenManyCells()
    {
        storage.storedCells = std::vector<std::wstring>(kCellMakingCells, L"a1");
        LogInAndRestore();
        Click(ItemNamed("controlButton"));
        (void)window->grabWindow();
        ASSERT_EQ(GridValue("count").toInt(), kCellMakingCells);
    }
    // Lets the window draw as it does after the shown cells are made, up
    // to the moment it has a cell in the making beyond them, and then lets
    // it work on that cell for a moment (a cell is far too large to be made
    // in one), as it does between two frames.
    void DrawUntilACellIsInTheMaking()
    {
        QQmlIncubationController* controller = window->incubationController();
        ASSERT_NE(controller, nullptr);
        for (int frame = 0; frame < kCellMakingFrames && controller->incubatingObjectCount() == 0; ++frame)
        {
            QCoreApplication::processEvents();
            (void)window->grabWindow();
        }
        if (controller->incubatingObjectCount() > 0)
            controller->incubateFor(1);
    }
    // The class of the level control in the first cell.
    std::string FirstLevelControl()
    {
        QQuickItem* levels = InCell(0, "cellLevels");
        return levels ? levels->metaObject()->className() : std::string();
    }
};

TEST_F(ControlAreaCellMakingTest, ChangingTheControlModeWhileACellIsInTheMakingLeavesNothingHalfMade)
{
    struct Case
    {
        int mode;
        const char* control;
    };
    // Each mode's cell cut off by the next mode.
    const Case cases[] = {
        {kControlExtended, "VolumeLevelsControlVerticalExtended"},
        {kControlSimplified, "VolumeLevelsControlVerticalCompact"},
        {kControlDefault, "VolumeLevelsControlVerticalDefault"},
    };
    ASSERT_NO_FATAL_FAILURE(OpenManyCells());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.control);
        DrawUntilACellIsInTheMaking();
        Eval(QStringLiteral("appWindow.controlMode = %1").arg(c.mode));
        Settle();
        (void)window->grabWindow();
        EXPECT_EQ(FirstLevelControl().rfind(c.control, 0), 0u) << FirstLevelControl();
    }
    // The program's end: the engine goes.
    Stop();
    EXPECT_TRUE(warnings.Warnings().isEmpty()) << warnings.Warnings().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ControlAreaCellMakingTest, ALogoutWhileACellIsInTheMakingCancelsNoCellThatHasGone)
{
    ASSERT_NO_FATAL_FAILURE(OpenManyCells());
    DrawUntilACellIsInTheMaking();
    Unload();
    EXPECT_TRUE(warnings.Warnings().isEmpty()) << warnings.Warnings().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(GridValue("count").toInt(), 0);

    // The next session's cells are shown.
    Reset();
    storage.storedCells = std::vector<std::wstring>(kCellMakingCells, L"a1");
    LogInAndRestore();
    Click(ItemNamed("controlButton"));
    Layout();
    EXPECT_EQ(GridValue("count").toInt(), kCellMakingCells);
    EXPECT_TRUE(EvalIn(InCell(0, "cellLevels"), QStringLiteral("abonent === %1").arg(Object("ab:a1"))).toBool());
    Stop();
    EXPECT_TRUE(warnings.Warnings().isEmpty()) << warnings.Warnings().join(QLatin1Char('\n')).toStdString();
}
} // namespace controlareacellmakingtest
