// The common module's styled containers, shown in the program's controls
// style: the collapsible group box (its height, padding, title row and icon
// in each state, a tap on the title toggling it, its outline by border
// type), the internal frame (its padding and separator lines) and the tab
// button (its tab shape, checked or not).

#include "QuickViewHarness.h"

#include <QtGui/QColor>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>

#include <string>

namespace commoncontainerstest
{
// The program's controls style.
const char kCommonContainersStyle[] = "Fusion";
// The trailing slash matters, because the expected icon source is this text with the file name
// appended, compared as a string.
const char kCommonContainersImages[] = "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/";
// The content's own height, which a shown box adds to its title row.
const int kCommonContainersContentHeight = 40;

// A test first loads a scene with LoadItems, then finds items by objectName or evaluates
// expressions against root, where ids such as box and frame resolve. The tests that load a scene
// per case look their items up again after each load.
class CommonContainersTest : public ::testing::Test
{
protected:
    // `body` goes into a host item that imports the controls and the module
    // (as OrvCommonUi).
    void LoadItems(const QString& body)
    {
        // The host sets no size on the loaded body, so a control's height there is its own. Its
        // 400 pixels leave room for the 300-pixel-wide controls.
        root = harness.Load(QStringLiteral("import QtQuick\n"
                                           "import QtQuick.Controls\n"
                                           "import orvanel_common.gui as OrvCommonUi\n"
                                           "Item {\n"
                                           "    width: 400\n"
                                           "    height: 400\n"
                                           "%1\n"
                                           "}\n")
                                .arg(body));
        // A fatal failure returns from this method only, so the calling test runs on to its own
        // ASSERT on the items it looked up.
        ASSERT_NE(root, nullptr);
    }
    QVariant Eval(const QString& expression) { return harness.Eval(root, expression); }
    // An invalid variant converts to 0 here, so an expression has to name a property that exists
    // for a comparison with 0 to mean anything.
    double Number(const char* expression) { return Eval(QString::fromUtf8(expression)).toDouble(); }
    bool Bool(const char* expression) { return Eval(QString::fromUtf8(expression)).toBool(); }
    QColor Colour(const char* expression) { return Eval(QString::fromUtf8(expression)).value<QColor>(); }
    QQuickItem* Item(const char* objectName) { return harness.Find(QString::fromUtf8(objectName)); }

    // The style is handed over at construction, before any test loads a scene that imports the
    // controls.
    qttest::QuickViewHarness harness{kCommonContainersStyle};
    QQuickItem* root = nullptr;
};

// A group box holding one content item of a known implicit height.
QString CommonContainersGroupBox(const QString& settings)
{
    // The settings are QML property assignments separated by semicolons and pasted in as one line.
    // They must not contain a percent sign followed by a digit, since the second arg call also
    // scans the text the first one inserted. No height is set, so the tests can measure the one
    // the box takes.
    return QStringLiteral("    OrvCommonUi.OrvCommonGroupBox {\n"
                          "        id: box\n"
                          "        objectName: \"box\"\n"
                          "        width: 300\n"
                          "        %1\n"
                          "        Rectangle { objectName: \"content\"; width: 300; implicitHeight: %2 }\n"
                          "    }\n")
        .arg(settings)
        .arg(kCommonContainersContentHeight);
}

TEST_F(CommonContainersTest, GroupBoxShowsItsContentAndPaddingOnlyWhileExpandedOrAlwaysExpanded)
{
    struct Case
    {
        const char* name;
        bool expanded;
        bool alwaysExpanded;
        bool titled;
        bool hostPadsNothing; // the host sets bottomPadding: 0
        int borderType;
        // In each row this equals expanded or alwaysExpanded; the title, the border type and the
        // host's padding have no say in it.
        bool shown;
        const char* icon; // the picture of a titled row, or "" for none
    };
    // The icon pictures what a tap would do: a collapsed box offers the expand picture and an
    // expanded one the collapse picture. With alwaysExpanded there is none, even while expanded is
    // true.
    const Case cases[] = {
        {"collapsed", false, false, true, false, 1, false, "expand_11x11.svg"},
        {"expanded", true, false, true, false, 1, true, "collapse_11x11.svg"},
        {"always expanded, not expanded", false, true, true, false, 1, true, ""},
        {"always expanded and expanded", true, true, true, false, 1, true, ""},
        {"collapsed, host pads nothing", false, false, true, true, 1, false, "expand_11x11.svg"},
        {"expanded, host pads nothing", true, false, true, true, 1, true, "collapse_11x11.svg"},
        {"untitled, collapsed", false, false, false, false, 1, false, ""},
        {"untitled, expanded", true, false, false, false, 1, true, ""},
        {"untitled, always expanded", false, true, false, false, 0, true, ""},
        {"no outline, expanded", true, false, true, false, 0, true, "collapse_11x11.svg"},
        {"top line, collapsed", false, false, true, false, 2, false, "expand_11x11.svg"},
        {"top line, expanded, host pads nothing", true, false, true, true, 2, true, "collapse_11x11.svg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // When the host sets no padding, %5 is empty and leaves just a trailing semicolon, so
        // bottomPadding keeps the value the box itself gives it.
        LoadItems(CommonContainersGroupBox(
            QStringLiteral("title: \"%1\"; expanded: %2; alwaysExpanded: %3; borderType: %4; %5")
                .arg(c.titled ? QStringLiteral("Group") : QString(), c.expanded ? "true" : "false",
                     c.alwaysExpanded ? "true" : "false")
                .arg(c.borderType)
                .arg(c.hostPadsNothing ? QStringLiteral("bottomPadding: 0") : QString())));
        QQuickItem* const box = Item("box");
        QQuickItem* const content = Item("content");
        QQuickItem* const title = Item("groupBoxTitleRow");
        ASSERT_TRUE(box && content && title);

        EXPECT_EQ(title->isVisible(), c.titled);
        // The row exists even without a title but is hidden, and must then add nothing to the
        // box's height.
        const double titleHeight = c.titled ? title->implicitHeight() : 0;
        if (c.titled)
        {
            EXPECT_GT(titleHeight, 0);
            EXPECT_EQ(title->width(), box->width());
            EXPECT_EQ(Eval(QStringLiteral("box.label.text")).toString(), QStringLiteral("Group"));
        }
        // The 8 pixels belong to the shown content, so a collapsed box drops them, and a host's
        // own bottomPadding of 0 wins in both states.
        const double padding = c.shown && !c.hostPadsNothing ? 8 : 0;
        EXPECT_EQ(box->property("bottomPadding").toDouble(), padding);
        EXPECT_EQ(box->property("padding").toDouble(), 0);
        EXPECT_EQ(box->property("spacing").toDouble(), 0);
        EXPECT_EQ(box->property("contentHeight").toDouble(), c.shown ? kCommonContainersContentHeight : 0);
        // An expanded titled box is its title row plus 40 plus 8, or plus 40 alone when the host
        // pads nothing. A collapsed box is just its title row, and an untitled collapsed one has
        // height 0.
        EXPECT_EQ(box->height(), titleHeight + (c.shown ? kCommonContainersContentHeight + padding : 0));
        EXPECT_EQ(content->isVisible(), c.shown);
        if (c.shown)
        {
            // The content starts directly under the title row, or at the very top of an untitled
            // box, with no gap between them.
            EXPECT_EQ(content->mapToItem(box, QPointF(0, 0)).y(), titleHeight);
        }

        // An untitled box shows no row, whatever its icon.
        if (c.titled)
        {
            const QString icon = Eval(QStringLiteral("box.label.icon.source.toString()")).toString();
            // For an empty name the first character is the terminator, so the expected source is
            // an empty string and not the bare image directory.
            EXPECT_EQ(icon, *c.icon ? QString::fromLatin1(kCommonContainersImages) + QLatin1String(c.icon) : QString());
        }
        // The label can be read in untitled cases too, because its row is hidden rather than
        // absent. The size is 16 although the pictures are named 11x11.
        EXPECT_EQ(Number("box.label.icon.width"), 16);
        EXPECT_EQ(Number("box.label.icon.height"), 16);
        EXPECT_EQ(Colour("box.label.icon.color"), Colour("box.palette.windowText"));
        EXPECT_EQ(Colour("box.label.palette.text"), Colour("box.palette.windowText"));
        EXPECT_TRUE(Bool("box.label.background === null"));
    }
}

TEST_F(CommonContainersTest, TappingTheTitleRowTogglesExpandedAndHostsWriteItFreely)
{
    LoadItems(CommonContainersGroupBox(QStringLiteral("title: \"Group\"")));
    QQuickItem* const box = Item("box");
    QQuickItem* const content = Item("content");
    QQuickItem* const title = Item("groupBoxTitleRow");
    ASSERT_TRUE(box && content && title);
    // Only the title is set, so this also relies on the box starting collapsed; its height here is
    // the baseline for the sums below.
    const double collapsed = box->height();
    EXPECT_FALSE(content->isVisible());

    // A tap anywhere on the row: near its left and right ends too.
    const QPointF places[] = {{title->width() / 2, title->height() / 2},
                              {2, title->height() / 2},
                              {title->width() - 2, title->height() / 2}};
    // Two clicks at each place bring the box back to collapsed, so every place starts from the
    // same state.
    for (const QPointF& at : places)
    {
        harness.ClickAt(title, at);
        EXPECT_TRUE(box->property("expanded").toBool());
        EXPECT_TRUE(content->isVisible());
        // The growth is 48 pixels: 40 of content and 8 of bottom padding.
        EXPECT_EQ(box->height(), collapsed + kCommonContainersContentHeight + 8);
        harness.ClickAt(title, at);
        EXPECT_FALSE(box->property("expanded").toBool());
        EXPECT_FALSE(content->isVisible());
        EXPECT_EQ(box->height(), collapsed);
    }

    // A click on the shown content does not toggle.
    box->setProperty("expanded", true);
    // The content takes its place in the scene only once the box has expanded, so the scene
    // settles before the click that aims at it.
    harness.Settle();
    harness.Click(content);
    EXPECT_TRUE(box->property("expanded").toBool());
    EXPECT_EQ(Eval(QStringLiteral("box.label.icon.source.toString()")).toString(),
              QString::fromLatin1(kCommonContainersImages) + QLatin1String("collapse_11x11.svg"));

    // With alwaysExpanded a tap still toggles `expanded`, and the content
    // stays shown.
    box->setProperty("alwaysExpanded", true);
    harness.Settle();
    harness.Click(title);
    // The property was still true from the step above, so one tap makes it false, while
    // alwaysExpanded alone now keeps the content visible.
    EXPECT_FALSE(box->property("expanded").toBool());
    EXPECT_TRUE(content->isVisible());
}

TEST_F(CommonContainersTest, TitleIconIsPaintedInTheWindowTextColourAndDiffersByState)
{
    // Pure blue ink has no red or green, which lets the pixel test below tell it from a white or
    // grey background.
    LoadItems(CommonContainersGroupBox(QStringLiteral("title: \"Group\"; palette.windowText: \"#0000ff\"")));
    QQuickItem* const box = Item("box");
    QQuickItem* const title = Item("groupBoxTitleRow");
    ASSERT_TRUE(box && title);
    // The icon's square at the row's start, in the window's pixels.
    const auto iconPixels = [&] {
        const QImage image = harness.Grab();
        // The icon sits after the row's left padding and is centred vertically, so a row 24 high
        // would put its top at 4.
        const QPointF corner = title->mapToScene(QPointF(title->property("leftPadding").toDouble(),
                                                          (title->height() - 16) / 2));
        // Item coordinates are logical while the grabbed image is in device pixels; at a ratio of
        // 2 the 16-pixel square is 32 pixels wide in the image.
        const qreal ratio = image.devicePixelRatio();
        return image.copy(QRect(int(corner.x() * ratio), int(corner.y() * ratio), int(16 * ratio), int(16 * ratio)));
    };
    // The marks are thin strokes: their pixels blend the ink with the
    // background, so a pixel counts where the ink's blue clearly dominates.
    const auto inkedPixels = [&](const QImage& icon) {
        int inked = 0;
        for (int y = 0; y < icon.height(); ++y)
            for (int x = 0; x < icon.width(); ++x)
            {
                const QColor pixel = icon.pixelColor(x, y);
                // White or grey gives a difference of 0 and full ink 255. Ink blended half and
                // half with white is about (127, 127, 255), a difference of 128, and counts; a
                // quarter of ink gives about 64 and does not.
                inked += pixel.blue() - std::max(pixel.red(), pixel.green()) > 96 ? 1 : 0;
            }
        return inked;
    };
    const QImage collapsed = iconPixels();
    EXPECT_GT(inkedPixels(collapsed), 0);
    harness.Click(title);
    // If the click did not toggle the box, comparing the two pictures would say nothing, so the
    // test stops here.
    ASSERT_TRUE(box->property("expanded").toBool());
    const QImage expanded = iconPixels();
    EXPECT_GT(inkedPixels(expanded), 0);
    EXPECT_NE(collapsed, expanded);
}

TEST_F(CommonContainersTest, UntitledGroupBoxIsNotToggledByAClickAtItsTop)
{
    LoadItems(CommonContainersGroupBox(QStringLiteral("title: \"\"; expanded: true")));
    QQuickItem* const box = Item("box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->property("topPadding").toDouble(), 0);
    // Two pixels from the top is where a title row would take the tap; here that spot belongs to
    // the content, and expanded must stay true.
    harness.ClickAt(box, QPointF(box->width() / 2, 2));
    EXPECT_TRUE(box->property("expanded").toBool());
}

TEST_F(CommonContainersTest, GroupBoxOutlineFollowsTheBorderType)
{
    struct Case
    {
        int borderType;
        int borderWidth;
        double radius;
        bool topLine;
    };
    // Type 1 is a rounded border on the background itself. Type 2 has no border and shows the
    // separate top line item instead.
    const Case cases[] = {{0, 0, 0, false}, {1, 1, 2, false}, {2, 0, 0, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.borderType);
        LoadItems(CommonContainersGroupBox(QStringLiteral("title: \"Group\"; expanded: true; borderType: %1").arg(c.borderType)));
        QQuickItem* const box = Item("box");
        QQuickItem* const background = Item("groupBoxBackground");
        QQuickItem* const topLine = Item("groupBoxTopLine");
        ASSERT_TRUE(box && background && topLine);
        // The whole box, title row included.
        EXPECT_EQ(background->mapToItem(box, QPointF(0, 0)), QPointF(0, 0));
        EXPECT_EQ(background->width(), box->width());
        EXPECT_EQ(background->height(), box->height());
        EXPECT_EQ(Number("box.background.border.width"), c.borderWidth);
        EXPECT_EQ(Number("box.background.radius"), c.radius);

        const QColor shadow = Colour("box.palette.shadow");
        const QColor fill = Colour("box.background.color");
        // QColor::rgb() reports an opaque colour, so this compares the hue alone and the alpha is
        // checked separately. The tolerance allows for rounding: 0.02 held in eight bits is 5/255,
        // about 0.0196.
        EXPECT_EQ(fill.rgb(), shadow.rgb());
        EXPECT_NEAR(fill.alphaF(), 0.02, 0.005);
        const QColor border = Colour("box.background.border.color");
        EXPECT_EQ(border.rgb(), shadow.rgb());
        EXPECT_NEAR(border.alphaF(), 0.2, 0.005);

        EXPECT_EQ(topLine->isVisible(), c.topLine);
        // The line's place, size and colour are checked for every border type, also while it is
        // hidden, so only its visibility may depend on the type.
        EXPECT_EQ(topLine->mapToItem(box, QPointF(0, 0)), QPointF(0, 0));
        EXPECT_EQ(topLine->width(), box->width());
        EXPECT_EQ(topLine->height(), 1);
        EXPECT_EQ(topLine->property("color").value<QColor>(), Colour("box.palette.midlight"));
    }
}

TEST_F(CommonContainersTest, InternalFramePadsItsContentAndDrawsTheLinesOfItsBorderType)
{
    struct Case
    {
        int borderType;
        bool top;
        bool bottom;
    };
    // The numbers mean something else than for the group box: 1 is a top line alone, and 2 adds a
    // bottom line.
    const Case cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.borderType);
        LoadItems(QStringLiteral("    OrvCommonUi.OrvCommonInternalFrame {\n"
                                 "        id: frame\n"
                                 "        objectName: \"frame\"\n"
                                 "        width: 300\n"
                                 "        borderType: %1\n"
                                 "        Rectangle { objectName: \"content\"; width: 300; implicitHeight: %2 }\n"
                                 "    }\n")
                      .arg(c.borderType)
                      .arg(kCommonContainersContentHeight));
        QQuickItem* const frame = Item("frame");
        QQuickItem* const content = Item("content");
        QQuickItem* const top = Item("internalFrameTopLine");
        QQuickItem* const bottom = Item("internalFrameBottomLine");
        ASSERT_TRUE(frame && content && top && bottom);

        // Padding of 8 above and below the content gives 40 + 16 = 56, while the sides have none,
        // so the available width is the full 300.
        EXPECT_EQ(frame->height(), kCommonContainersContentHeight + 16);
        EXPECT_EQ(content->mapToItem(frame, QPointF(0, 0)), QPointF(0, 8));
        EXPECT_EQ(Number("frame.leftPadding"), 0);
        EXPECT_EQ(Number("frame.rightPadding"), 0);
        EXPECT_EQ(Number("frame.availableWidth"), frame->width());

        // The separators are items of their own, so the background must not draw a border as well.
        EXPECT_EQ(Number("frame.background.border.width"), 0);
        const QColor fill = Colour("frame.background.color");
        EXPECT_EQ(fill.rgb(), Colour("frame.palette.shadow").rgb());
        EXPECT_NEAR(fill.alphaF(), 0.02, 0.005);

        EXPECT_EQ(top->isVisible(), c.top);
        EXPECT_EQ(bottom->isVisible(), c.bottom);
        // Inset by one pixel at each end.
        EXPECT_EQ(top->mapToItem(frame, QPointF(0, 0)), QPointF(1, 0));
        // In a frame 56 high the bottom line lies at y 55, its last pixel row, and each line is
        // 300 - 2 = 298 wide.
        EXPECT_EQ(bottom->mapToItem(frame, QPointF(0, 0)), QPointF(1, frame->height() - 1));
        for (QQuickItem* line : {top, bottom})
        {
            EXPECT_EQ(line->width(), frame->width() - 2);
            EXPECT_EQ(line->height(), 1);
            EXPECT_EQ(line->property("color").value<QColor>(), Colour("frame.palette.midlight"));
        }
    }
}

TEST_F(CommonContainersTest, CheckedTabStandsTallerAndOpenAtTheBottom)
{
    // No currentIndex is set, so the TabBar makes its first tab the checked one.
    LoadItems(QStringLiteral("    TabBar {\n"
                             "        id: bar\n"
                             "        width: 300\n"
                             "        OrvCommonUi.OrvCommonTabButton { objectName: \"first\"; text: \"First\" }\n"
                             "        OrvCommonUi.OrvCommonTabButton { objectName: \"second\"; text: \"Second\" }\n"
                             "    }\n"));
    QQuickItem* const first = Item("first");
    QQuickItem* const second = Item("second");
    ASSERT_TRUE(first && second);
    const double barHeight = Number("bar.contentHeight");
    EXPECT_GT(barHeight, 0);

    // Each tab by whether it is the checked one, before and after a click on
    // the second.
    const auto expectTab = [&](QQuickItem* tab, bool checked) {
        SCOPED_TRACE(tab->objectName().toStdString());
        EXPECT_EQ(tab->property("checked").toBool(), checked);
        // Both tabs contain parts with the same object names, so the search starts from the tab
        // instead of the whole scene.
        auto* outline = tab->findChild<QQuickItem*>(QStringLiteral("tabButtonOutline"));
        auto* face = tab->findChild<QQuickItem*>(QStringLiteral("tabButtonFace"));
        ASSERT_TRUE(outline && face);
        // An unchecked tab's outline starts 2 pixels lower and is 2 pixels shorter, so both kinds
        // end at the same bottom edge.
        const double top = checked ? 0 : 2;
        EXPECT_EQ(outline->mapToItem(tab, QPointF(0, 0)), QPointF(0, top));
        EXPECT_EQ(outline->width(), tab->width());
        EXPECT_EQ(outline->height(), barHeight - top);
        EXPECT_EQ(outline->property("color").value<QColor>(),
                  harness.Eval(tab, QStringLiteral("palette.mid")).value<QColor>());
        EXPECT_EQ(face->mapToItem(outline, QPointF(0, 0)), QPointF(1, 1));
        EXPECT_EQ(face->width(), outline->width() - 2);
        // The face starts 1 pixel inside the outline. Taking off just 1 in height brings a checked
        // tab's face down to the bottom edge, leaving no line there; taking off 2 leaves an
        // unchecked tab a 1-pixel line below.
        EXPECT_EQ(face->height(), outline->height() - (checked ? 1 : 2));
        EXPECT_EQ(face->property("color").value<QColor>(),
                  harness.Eval(tab, QString::fromLatin1(checked ? "palette.window" : "palette.midlight")).value<QColor>());
    };
    expectTab(first, true);
    expectTab(second, false);
    // Checking the second tab must also uncheck the first, so both are examined again, each with
    // the other's former shape and colours.
    harness.Click(second);
    expectTab(first, false);
    expectTab(second, true);
}
} // namespace commoncontainerstest
