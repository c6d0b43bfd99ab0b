// The scrolling pages of Common (vertical and horizontal), which fit their
// one child to themselves beside the bar and keep the bar shown while the
// child does not fit; the item the user resizes with its corner grip; and
// the label of a property grid.

#include "CommonItemsFixture.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <string>

namespace commonscrollareastest
{
// Adds nothing to the fixture; it gives these tests a suite name of their own.
class CommonScrollAreasTest : public commontest::CommonItemsFixture
{
};

// One of the two scrolling pages: the names of its size along and across
// the scrolling.
struct ScrollAreaKind
{
    // The names are pasted into QML source and expressions, so they must match the QML spelling
    // exactly.
    const char* type;
    const char* bar;     // the attached bar
    const char* along;   // the scrolled size: height or width
    const char* across;  // the fitted size
    const char* content; // contentHeight or contentWidth
    // The implicit size across the scrolling, which has to leave room for the child, the gap and
    // the bar.
    const char* implicitAcross;
};

// Each row swaps the two axes of the other, so one test body checks both pages.
const ScrollAreaKind kScrollAreaKinds[] = {
    {"ScrollFlickable", "ScrollBar.vertical", "height", "width", "contentHeight", "implicitWidth"},
    {"ScrollFlickableHorizontal", "ScrollBar.horizontal", "width", "height", "contentWidth", "implicitHeight"},
};

TEST_F(CommonScrollAreasTest, AnEmptyPageIsAsWideAsItsBar)
{
    for (const ScrollAreaKind& kind : kScrollAreaKinds)
    {
        SCOPED_TRACE(kind.type);
        LoadItems(QStringLiteral("Common.%1 { id: flick; width: 300; height: 200 }").arg(QString::fromUtf8(kind.type)));
        // The bar's thickness is read from the running page instead of being written here, so the
        // expectations hold for whatever size the style gives it.
        const double bar =
            Number(QStringLiteral("flick.%1.%2").arg(QString::fromUtf8(kind.bar), QString::fromUtf8(kind.across)));
        EXPECT_GT(bar, 0);
        EXPECT_EQ(Text(QStringLiteral("flick.firstChild === null")), "true");
        // The 3 is the gap kept between the child and the bar; it is part of the size even when
        // there is no child.
        EXPECT_EQ(Number(QStringLiteral("flick.%1").arg(QString::fromUtf8(kind.implicitAcross))), bar + 3);
        EXPECT_EQ(Number(QStringLiteral("flick.%1").arg(QString::fromUtf8(kind.content))), 0);
        EXPECT_EQ(Text(QStringLiteral("flick.clip && flick.boundsBehavior === Flickable.StopAtBounds")), "true");
    }
}

// The vertical page keeps its bar's width beside the child whether the bar
// shows or not; the horizontal page gives the child its whole height while
// the child is no wider than the page, so that a page that fits loses no row
// under a bar it does not show.
TEST_F(CommonScrollAreasTest, ThePageFitsItsChildAndKeepsTheBarWhileTheChildIsLonger)
{
    for (const ScrollAreaKind& kind : kScrollAreaKinds)
    {
        SCOPED_TRACE(kind.type);
        // Comparing with a std::string compares the characters; two plain `const char*` would
        // compare addresses.
        const bool horizontal = kind.along == std::string("width");
        const QString along = QString::fromUtf8(kind.along);
        const QString across = QString::fromUtf8(kind.across);
        // The child's implicit size across is 120, its size along 1000.
        LoadItems(QStringLiteral("Common.%1 { id: flick; %2: 200; %3: 300\n"
                                 "    Rectangle { id: page; implicitWidth: 120; implicitHeight: 120; %2: 1000 } }")
                      .arg(QString::fromUtf8(kind.type), along, across));
        // The attached bar as a QML expression, "flick.ScrollBar.vertical" for the first kind.
        const QString bar = QStringLiteral("flick.") + QString::fromUtf8(kind.bar);
        const double barSize = Number(bar + QLatin1Char('.') + across);
        ASSERT_GT(barSize, 0);
        EXPECT_EQ(Text(QStringLiteral("flick.firstChild === page")), "true");
        // The page asks for enough room to show the child at its implicit size: with a bar 10
        // thick this would be 120 + 10 + 3 = 133.
        EXPECT_EQ(Number(QStringLiteral("flick.%1").arg(QString::fromUtf8(kind.implicitAcross))), 120 + barSize + 3);
        EXPECT_EQ(Number(QStringLiteral("page.") + across), 300 - barSize - 3) << "the child fits beside the bar";

        // The page is 200 long, so 200 still counts as fitting and 201 does not. The last case
        // lengthens the child again after two that fit, which checks that the bar comes back.
        const struct
        {
            const char* what;
            int childAlong;
            const char* policy;
            bool longer;
        } cases[] = {
            {"longer than the page", 1000, "ScrollBar.AlwaysOn", true},
            {"as long as the page", 200, "ScrollBar.AsNeeded", false},
            {"shorter", 50, "ScrollBar.AsNeeded", false},
            {"one pixel longer", 201, "ScrollBar.AlwaysOn", true},
        };
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.what);
            Run(QStringLiteral("page.%1 = %2").arg(along).arg(c.childAlong));
            EXPECT_EQ(Number(QStringLiteral("flick.%1").arg(QString::fromUtf8(kind.content))), c.childAlong);
            // The comparison is made inside QML, where the names of the policies can be resolved.
            EXPECT_EQ(Text(QStringLiteral("%1.policy === %2").arg(bar, QString::fromUtf8(c.policy))), "true");
            // For a child 50 long the vertical page still keeps the bar's strip free, while the
            // horizontal one gives the full 300.
            const bool besideTheBar = c.longer || !horizontal;
            EXPECT_EQ(Number(QStringLiteral("page.") + across), besideTheBar ? 300 - barSize - 3 : 300);
        }
        // The page is resized across: the child follows.
        Run(QStringLiteral("page.%1 = 1000").arg(along));
        Run(QStringLiteral("flick.%1 = 250").arg(across));
        // The child is longer than the page here, so the strip beside the bar is taken off for
        // both kinds. The test has never set the child's size across itself, so the new value
        // comes from the page.
        EXPECT_EQ(Number(QStringLiteral("page.") + across), 250 - barSize - 3);
    }
}

TEST_F(CommonScrollAreasTest, TheHorizontalPageScrollsOnlySideways)
{
    // A child 1000 wide in a page 200 wide can be scrolled by up to 800, so the position 300 used
    // below is within bounds.
    LoadItems(QStringLiteral("Common.ScrollFlickableHorizontal { id: flick; width: 200; height: 300\n"
                             "    Rectangle { id: page; width: 1000 } }"));
    EXPECT_EQ(Text(QStringLiteral("flick.flickableDirection === Flickable.HorizontalFlick")), "true");
    Run(QStringLiteral("flick.contentX = 300"));
    EXPECT_EQ(Number(QStringLiteral("flick.contentX")), 300);
    EXPECT_EQ(Number(QStringLiteral("page.x")), 0) << "the child moves with the content item";
    EXPECT_EQ(Number(QStringLiteral("flick.contentItem.x")), -300);
}

// Drags the grip of `item` from its middle by (dx, dy) in one move.
void ScrollAreasDragGrip(guitest::QmlViewHarness& harness, QQuickItem* grip, QPoint by)
{
    ASSERT_NE(grip, nullptr);
    // The events go to the window, so the middle of the grip is converted from the grip's own
    // coordinates to those of the scene.
    const QPoint from = grip->mapToScene(QPointF(grip->width() / 2, grip->height() / 2)).toPoint();
    QQuickView* view = &harness.View();
    QTest::mousePress(view, Qt::LeftButton, {}, from);
    QTest::mouseMove(view, from + by);
    QTest::mouseRelease(view, Qt::LeftButton, {}, from + by);
    // The sizes are read right after this returns, so the results of the drag have to be worked
    // off first.
    harness.Settle();
}

// Each case starts from 200 x 150 and adds the drag to the sides that may be resized: (30, 40)
// gives 230 x 190. A drag by (-400, -300) would give negative sizes, so it shows the minimum of
// each side, while a side that is switched off keeps its size.
TEST_F(CommonScrollAreasTest, TheGripResizesTheItemDownToItsMinimums)
{
    const struct
    {
        const char* what;
        bool xResize;
        bool yResize;
        QPoint by;
        double width;
        double height;
    } cases[] = {
        {"grown", true, true, {30, 40}, 230, 190},
        {"shrunk", true, true, {-50, -30}, 150, 120},
        {"past the top-left", true, true, {-400, -300}, 20, 20},
        {"past the top-left, minimums of its own", true, true, {-400, -300}, 35, 45},
        {"only the height", false, true, {30, 40}, 200, 190},
        {"only the width", true, false, {30, 40}, 230, 150},
        {"neither", false, false, {-400, -300}, 200, 150},
        {"only the height, past the top", false, true, {-400, -300}, 200, 20},
    };
    // The item is loaded once and shared by all the cases. Placed at (300, 200), it leaves room
    // inside the host for the longest drag, which ends near (93, 43).
    LoadItems(QStringLiteral("Common.ResizableItem { id: resizable; x: 300; y: 200; width: 200; height: 150\n"
                             "    Rectangle { anchors.fill: parent; color: 'steelblue' } }"));
    QQuickItem* grip = harness.Find(QStringLiteral("resizeGrip"));
    ASSERT_NE(grip, nullptr);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The text of the case picks its minimums: one containing "own" runs with 35 x 45, which
        // includes "grown", and the others with 20 x 20. Rewording a case can therefore change the
        // limits it runs with.
        const bool ownMinimums = std::string(c.what).find("own") != std::string::npos;
        // Everything a previous case may have changed is set again, the minimums too, so the order
        // of the cases does not matter.
        Run(QStringLiteral("resizable.width = 200; resizable.height = 150; resizable.xResize = %1; "
                           "resizable.yResize = %2; resizable.minimumWidth = %3; resizable.minimumHeight = %4")
                .arg(c.xResize ? QStringLiteral("true") : QStringLiteral("false"),
                     c.yResize ? QStringLiteral("true") : QStringLiteral("false"))
                .arg(ownMinimums ? 35 : 20)
                .arg(ownMinimums ? 45 : 20));
        EXPECT_EQ(grip->width(), 14);
        EXPECT_EQ(grip->height(), 14);
        // The grip's far corner at (14, 14) has to meet the item's, at 300 + 200 and 200 + 150. It
        // is checked before each drag, so it also shows that the grip follows the item back after
        // the previous case.
        EXPECT_EQ(grip->mapToItem(root, QPointF(14, 14)), QPointF(500, 350)) << "at the bottom-right corner";
        ScrollAreasDragGrip(harness, grip, c.by);
        EXPECT_EQ(Number(QStringLiteral("resizable.width")), c.width);
        EXPECT_EQ(Number(QStringLiteral("resizable.height")), c.height);
        // Layouts go by the implicit size, so it has to follow the drag along with the actual one.
        EXPECT_EQ(Number(QStringLiteral("resizable.implicitWidth")), c.width) << "a layout keeps the size";
        EXPECT_EQ(Number(QStringLiteral("resizable.implicitHeight")), c.height);
        EXPECT_EQ(Number(QStringLiteral("resizable.x")), 300) << "the top-left stays";
        EXPECT_EQ(Number(QStringLiteral("resizable.y")), 200);
    }
}

TEST_F(CommonScrollAreasTest, TheGripIsAFilledTriangleAboveTheContent)
{
    LoadItems(QStringLiteral("Common.ResizableItem { objectName: 'resizable'; width: 100; height: 100\n"
                             "    triangleColor: '#ff0000'\n"
                             "    Rectangle { anchors.fill: parent; color: '#0000ff' } }"));
    QQuickItem* resizable = harness.Find(QStringLiteral("resizable"));
    ASSERT_NE(resizable, nullptr);
    // The colours are read from the rendered picture, which shows the stacking as well: the blue
    // content fills the whole item, so red can appear only if the grip is drawn above it.
    const QImage image = harness.Grab();
    const auto colourAt = [&](double x, double y)
    { return image.pixelColor(resizable->mapToScene(QPointF(x, y)).toPoint()); };
    // The grip's lower-right half is the triangle, its upper-left the content.
    EXPECT_EQ(colourAt(97, 97), QColor(0xff, 0, 0));
    // The grip covers 86 to 100 on both axes. This point is 2 and 2 into it, short of the diagonal
    // where the two offsets add up to 14, while (97, 97) is 11 and 11 into it and lies beyond.
    EXPECT_EQ(colourAt(88, 88), QColor(0, 0, 0xff));
    // The middle of the item is outside the grip altogether.
    EXPECT_EQ(colourAt(50, 50), QColor(0, 0, 0xff));
}

// Two columns without spacing share 200, and the plain items ask for 100 in the second, which
// leaves 100 for the labels.
TEST_F(CommonScrollAreasTest, AGridLabelWrapsAndKeepsTheControlHeight)
{
    LoadItems(QStringLiteral(R"(
    GridLayout {
        width: 200
        columns: 2
        columnSpacing: 0
        Common.GridLabel { id: shortLabel; text: "Name" }
        Item { implicitWidth: 100 }
        Common.GridLabel { id: longLabel; text: "A label of a property grid that is far too long for its column" }
        Item { implicitWidth: 100 }
    })"));
    // The control height acts as a minimum: one line of text is stretched to it, so that a label
    // lines up with the control beside it, and a wrapped text may grow past it.
    EXPECT_EQ(Number(QStringLiteral("shortLabel.height")), Number(QStringLiteral("Style.defaultControlHeight")));
    EXPECT_EQ(Number(QStringLiteral("longLabel.width")), 100);
    // Together with the width of 100, this shows that the text is broken into lines instead of
    // widening the column.
    EXPECT_GT(Number(QStringLiteral("longLabel.lineCount")), 1);
    EXPECT_GT(Number(QStringLiteral("longLabel.height")), Number(QStringLiteral("Style.defaultControlHeight")));
    EXPECT_EQ(Text(QStringLiteral("shortLabel.verticalAlignment === Text.AlignVCenter")), "true");
}
} // namespace commonscrollareastest
