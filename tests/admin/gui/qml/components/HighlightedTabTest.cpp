// The highlighted tab button, bar and frame as they are painted: the checked
// tab's coloured strip and edges (highlight or dark by its bar), its face in
// the window colour reaching below the button, the text colour; a button in
// a plain tab bar or in none as not highlighted; the frame's border.

#include "support/QmlViewHarness.h"

#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>

#include <gtest/gtest.h>

#include <string>

namespace highlightedtabtest
{
// A host on a background of its own colour: a tab bar of the kind given
// (with `bar` as its id, and the settings given) holding the tab `tab` and
// a second tab `other`, and a frame `frame` with the settings given.
QString HighlightedTabHost(const QString& bar, const QString& barSettings, const QString& frameSettings)
{
    // The three-argument arg() fills %1, %2 and %3 in one pass, so a percent sign inside the given
    // settings is not expanded again. The tab is declared before the other one, which makes it
    // index 0 of the bar, and the gap between the bar at y 20 and the frame at y 200 leaves host
    // colour to be seen under the tab.
    return QStringLiteral(R"(
import QtQuick
import QtQuick.Controls.Basic as Basic
import admin.gui

Rectangle {
    id: host
    width: 800
    height: 600
    color: "#123456"
    %1 {
        id: bar
        y: 20
        width: 300
        %2
        HighlightedTabButton { id: tab; objectName: "tab"; text: "Tab" }
        HighlightedTabButton { id: other; text: "Other" }
    }
    HighlightedFrame {
        id: frame
        objectName: "frame"
        y: 200
        width: 200
        height: 100
        %3
    }
}
)")
        .arg(bar, barSettings, frameSettings);
}

// Expressions given to Run are evaluated against root, which is how they reach the ids of the
// loaded scene. A test may load several scenes in turn; items looked up and colours read belong to
// the scene loaded last.
class HighlightedTabTest : public ::testing::Test
{
protected:
    // A failed ASSERT here returns from this function only, so callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to end the test as well.
    void Load(const QString& bar, const QString& barSettings = {}, const QString& frameSettings = {})
    {
        root = harness.Load(HighlightedTabHost(bar, barSettings, frameSettings));
        ASSERT_NE(root, nullptr);
    }
    QVariant Run(const QString& expression) { return harness.Eval(root, expression); }
    QColor Color(const char* expression) { return Run(QString::fromUtf8(expression)).value<QColor>(); }
    // The colour painted at a point of an item (its coordinates).
    QColor PixelOf(const char* objectName, QPointF at)
    {
        QQuickItem* item = harness.Find(QString::fromUtf8(objectName));
        if (!item)
            return {};
        const QImage image = harness.Grab();
        // Item coordinates are logical while the grabbed image is in device pixels. At a ratio of
        // 2, the point (0, 50) of the frame at y 200 is (0, 250) in the scene and (0, 500) in the
        // image. The point may lie outside the item, which is how the rows under the tab are read.
        const QPointF scene = item->mapToScene(at) * image.devicePixelRatio();
        return image.pixelColor(scene.toPoint());
    }

    guitest::QmlViewHarness harness;
    QQuickItem* root = nullptr;
};

// Comparing names instead of QColor values makes the check one of 8 bits per channel, alpha
// included, and a failure prints as readable #AARRGGBB text.
std::string Name(const QColor& color)
{
    return color.name(QColor::HexArgb).toStdString();
}

// The table of cases names roles because the actual colours are known only once a scene is loaded
// and its palette can be read.
enum class Role
{
    Highlight,
    Dark,
    Window,
    WindowText,
    Background, // the host's own colour, under the bar
};

TEST_F(HighlightedTabTest, TheCheckedTabShowsStripEdgesAndFaceInTheColoursOfItsBar)
{
    // The edges take the strip's colour only with side margins on; without them they show the
    // face. The strip stays either way.
    const struct
    {
        bool checked;
        bool barHighlighted;
        bool sideMargins;
        // How many rows a checked tab's face reaches below the button: 0 leaves both rows under it
        // in the host's colour, 1 covers the first, 2 covers both. An unchecked tab reaches none,
        // even when this is 2.
        int bottomOverlap;
        Role strip;    // along the top, 1 px down
        Role edge;     // at the left and right edges, halfway down
        Role face;     // in the middle
        Role below;    // the row right under the button
        Role twoBelow; // the second row under it
        // Highlight only when the tab is checked and its bar highlighted, otherwise the window
        // text colour.
        Role text;
    } cases[] = {
        {true, true, true, 1, Role::Highlight, Role::Highlight, Role::Window, Role::Window, Role::Background,
         Role::Highlight},
        {true, false, true, 1, Role::Dark, Role::Dark, Role::Window, Role::Window, Role::Background, Role::WindowText},
        {true, true, false, 1, Role::Highlight, Role::Window, Role::Window, Role::Window, Role::Background,
         Role::Highlight},
        {true, false, false, 0, Role::Dark, Role::Window, Role::Window, Role::Background, Role::Background,
         Role::WindowText},
        {true, true, true, 0, Role::Highlight, Role::Highlight, Role::Window, Role::Background, Role::Background,
         Role::Highlight},
        {true, true, true, 2, Role::Highlight, Role::Highlight, Role::Window, Role::Window, Role::Window,
         Role::Highlight},
        {false, true, true, 1, Role::Window, Role::Window, Role::Window, Role::Background, Role::Background,
         Role::WindowText},
        {false, false, true, 1, Role::Window, Role::Window, Role::Window, Role::Background, Role::Background,
         Role::WindowText},
        {false, true, false, 2, Role::Window, Role::Window, Role::Window, Role::Background, Role::Background,
         Role::WindowText},
    };
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("HighlightedTabBar")));
    const QColor highlight = Color("tab.palette.highlight");
    const QColor dark = Color("tab.palette.dark");
    const QColor window = Color("tab.palette.window");
    const QColor windowText = Color("tab.palette.windowText");
    const QColor background = Color("host.color");
    // The roles the tabs use are told apart in the picture.
    ASSERT_NE(highlight, dark);
    ASSERT_NE(highlight, window);
    ASSERT_NE(dark, window);
    ASSERT_NE(windowText, highlight);
    // If these two were equal, a face reaching below the button could not be told from the host.
    ASSERT_NE(background, window);
    const auto colorOf = [&](Role role) {
        switch (role)
        {
        case Role::Highlight:
            return highlight;
        case Role::Dark:
            return dark;
        case Role::Window:
            return window;
        case Role::WindowText:
            return windowText;
        case Role::Background:
            return background;
        }
        return QColor();
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "checked " << c.checked << " bar highlighted " << c.barHighlighted
                                        << " side margins " << c.sideMargins << " overlap " << c.bottomOverlap);
        // Each case sets all four inputs, so nothing carries over from the case before in the
        // shared scene.
        Run(QStringLiteral("bar.highlighted = %1").arg(c.barHighlighted ? "true" : "false"));
        Run(QStringLiteral("tab.enableSideMargins = %1").arg(c.sideMargins ? "true" : "false"));
        Run(QStringLiteral("tab.bottomOverlap = %1").arg(c.bottomOverlap));
        // Checking goes through the bar: index 1 selects the other tab, which leaves this one
        // unchecked.
        Run(QStringLiteral("bar.currentIndex = %1").arg(c.checked ? 0 : 1));
        ASSERT_EQ(Run(QStringLiteral("tab.checked")).toBool(), c.checked);
        EXPECT_EQ(Run(QStringLiteral("tab.highlighted")).toBool(), c.barHighlighted);

        const double width = Run(QStringLiteral("tab.width")).toDouble();
        const double height = Run(QStringLiteral("tab.height")).toDouble();
        // Sizes above 10 keep the sampled points apart: halfway down is then past row 5, clear of
        // the strip's rows, and a quarter across is past column 2, clear of the edge.
        ASSERT_GT(width, 10.0);
        ASSERT_GT(height, 10.0);
        EXPECT_EQ(Name(PixelOf("tab", {width / 2, 1})), Name(colorOf(c.strip)));
        EXPECT_EQ(Name(PixelOf("tab", {width / 2, 2})), Name(colorOf(c.strip)));
        EXPECT_EQ(Name(PixelOf("tab", {0, height / 2})), Name(colorOf(c.edge)));
        EXPECT_EQ(Name(PixelOf("tab", {width - 1, height / 2})), Name(colorOf(c.edge)));
        // Column 1 already has the face's colour, so the edge is a single pixel wide; likewise row
        // 3 below bounds the strip, which is still seen in row 2.
        EXPECT_EQ(Name(PixelOf("tab", {1, height - 1})), Name(colorOf(c.face)));
        EXPECT_EQ(Name(PixelOf("tab", {width / 4, 3})), Name(colorOf(c.face)));
        // The button's own rows end at height - 1, so height is the first row under it.
        EXPECT_EQ(Name(PixelOf("tab", {width / 4, height})), Name(colorOf(c.below)));
        EXPECT_EQ(Name(PixelOf("tab", {width / 4, height + 1})), Name(colorOf(c.twoBelow)));
        // The text colour is read from the item, as smoothed glyph pixels need not hold the exact
        // colour.
        EXPECT_EQ(Name(Color("tab.contentItem.color")), Name(colorOf(c.text)));
        EXPECT_EQ(Run(QStringLiteral("tab.contentItem.text")).toString(), QStringLiteral("Tab"));
    }
}

TEST_F(HighlightedTabTest, AButtonFollowsOnlyABarThatHasHighlighted)
{
    // What counts is a property called highlighted on the bar, not the bar's type: a plain TabBar
    // given one is followed, while one without it, or a Column, leaves the button not highlighted.
    const struct
    {
        const char* bar;
        const char* settings;
        bool highlighted;
    } cases[] = {
        {"HighlightedTabBar", "", true},
        {"HighlightedTabBar", "highlighted: false", false},
        {"Basic.TabBar", "", false},
        {"Basic.TabBar", "property bool highlighted: true", true},
        {"Column", "", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.bar << " " << c.settings);
        ASSERT_NO_FATAL_FAILURE(Load(QString::fromUtf8(c.bar), QString::fromUtf8(c.settings)));
        QQuickItem* tab = harness.Find(QStringLiteral("tab"));
        ASSERT_NE(tab, nullptr);
        // Set on the tab itself because a Column has no currentIndex to choose it by.
        Run(QStringLiteral("tab.checked = true"));
        EXPECT_EQ(tab->property("highlighted").toBool(), c.highlighted);
        const QColor expected = c.highlighted ? Color("tab.palette.highlight") : Color("tab.palette.dark");
        EXPECT_EQ(Name(PixelOf("tab", {tab->width() / 2, 1})), Name(expected));
        EXPECT_EQ(Name(Color("tab.contentItem.color")),
                  Name(c.highlighted ? Color("tab.palette.highlight") : Color("tab.palette.windowText")));
    }
}

TEST_F(HighlightedTabTest, TheBarHighlightsAndUsesFourteenPixelTextUnlessTold)
{
    ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("HighlightedTabBar")));
    EXPECT_TRUE(Run(QStringLiteral("bar.highlighted")).toBool());
    EXPECT_EQ(Run(QStringLiteral("bar.font.pixelSize")).toInt(), 14);
    EXPECT_EQ(Run(QStringLiteral("tab.contentItem.font.pixelSize")).toInt(), 14);

    // Here the bar is the root object, so its properties are read without an id and its tab
    // through contentChildren. The size set on the bar replaces the default of 14 and reaches the
    // tab's text.
    root = harness.Load(QStringLiteral(R"(
import QtQuick
import admin.gui
HighlightedTabBar {
    font.pixelSize: 20
    HighlightedTabButton { objectName: "tab"; text: "Tab" }
}
)"));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(Run(QStringLiteral("font.pixelSize")).toInt(), 20);
    EXPECT_EQ(Run(QStringLiteral("contentChildren[0].contentItem.font.pixelSize")).toInt(), 20);
}

TEST_F(HighlightedTabTest, TheFrameBorderIsHighlightUnlessTheFrameIsNotHighlighted)
{
    const struct
    {
        const char* settings;
        bool highlighted;
    } cases[] = {
        {"", true},
        {"highlighted: true", true},
        {"highlighted: false", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.settings);
        ASSERT_NO_FATAL_FAILURE(Load(QStringLiteral("HighlightedTabBar"), {}, QString::fromUtf8(c.settings)));
        const QColor border = c.highlighted ? Color("frame.palette.highlight") : Color("frame.palette.mid");
        // Were both colours equal, the border checks would pass whichever one the frame used.
        ASSERT_NE(Color("frame.palette.highlight"), Color("frame.palette.mid"));
        EXPECT_EQ(Name(PixelOf("frame", {0, 50})), Name(border));
        EXPECT_EQ(Name(PixelOf("frame", {100, 0})), Name(border));
        // The frame is 200 wide, so 199 is its last column.
        EXPECT_EQ(Name(PixelOf("frame", {199, 50})), Name(border));
        // Inside, the host shows through.
        EXPECT_EQ(Name(PixelOf("frame", {100, 50})), Name(Color("host.color")));
    }
}
} // namespace highlightedtabtest
