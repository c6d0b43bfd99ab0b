// The horizontal level meter (bar above scale), shown in the program's
// controls style: which cells light in which zone colour for a level and the
// limits, where the bar's tick lines lie, which scale labels and ticks show
// at a width and tick-row choice and that they meet the bar's cell
// boundaries, what the grabbed window paints there, and that the canvases
// paint on a size change or a changed setting only, never on a level change.

#include "LevelCellsPixels.h"
#include "QuickViewHarness.h"
#include "WaitFor.h"
#include "qtsupport/ColorSchemeHint.h"

#include <QtCore/QMetaObject>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace horizontallevelmetertest
{
// The program's controls style.
const char kHorizontalMeterStyle[] = "Fusion";
// Where the meter sits in the view.
const int kHorizontalMeterLeft = 20;
const int kHorizontalMeterTop = 20;

// The zone colour a cell shows, by name, for the tables.
enum class HorizontalCell
{
    // An unlit cell has the same colour in all three zones, so one value covers it and the tables
    // only have to say how many cells are lit.
    Unlit,
    Green,
    Yellow,
    Red
};

// Fixture for all the tests here. A test calls LoadMeter first, which fills the item pointers
// below; the helpers then read geometry and colours from those items. Each further LoadMeter call
// reassigns the pointers, so anything looked up from an earlier load (cells, labels, the scale)
// has to be looked up again.
class HorizontalLevelMeterTest : public ::testing::Test
{
protected:
    // The meter in a host whose `level` (a real, as a host may bind one)
    // feeds its `inLevel`; its height is the bar's and the scale's.
    void LoadMeter(int width, const QString& settings, bool showTop = false, bool showBottom = false)
    {
        // The bar takes 12 pixels, the label row 16 and each shown tick row 7 more. With both rows
        // that is 12 + 16 + 14 = 42, of which 30 belong to the scale; the scale test expects
        // exactly these 30, 23 or 16 pixels.
        const int height = 12 + 16 + (showTop ? 7 : 0) + (showBottom ? 7 : 0);
        // The level starts at -100, below the lowest limit the meter accepts, so no cell is lit
        // until a test raises it. The chained arg calls fill %1 to %4 one after the other; the
        // last call fills %5 to %7 in a single pass, so text inside `settings` is not searched for
        // markers again. Callers therefore resolve their own %1 and %2 beforehand. An empty
        // `settings` just leaves a blank line.
        root = harness.Load(QStringLiteral("import QtQuick\n"
                                           "import orvanel_common.gui as OrvCommonUi\n"
                                           "Item {\n"
                                           "    width: 800\n"
                                           "    height: 600\n"
                                           "    property real level: -100\n"
                                           "    OrvCommonUi.CommonVolumeControlHorizontal {\n"
                                           "        objectName: \"meter\"\n"
                                           "        x: %1\n"
                                           "        y: %2\n"
                                           "        width: %3\n"
                                           "        height: %4\n"
                                           "        inLevel: parent.level\n"
                                           "        showTopScaleTickmarks: %5\n"
                                           "        showBottomScaleTickmarks: %6\n"
                                           "        %7\n"
                                           "    }\n"
                                           "}\n")
                                .arg(kHorizontalMeterLeft)
                                .arg(kHorizontalMeterTop)
                                .arg(width)
                                .arg(height)
                                .arg(showTop ? "true" : "false", showBottom ? "true" : "false", settings));
        // The ASSERT macros return without a value, so they compile only in a void function. That
        // is why LoadMeter hands its results over through the members.
        ASSERT_NE(root, nullptr);
        meter = harness.Find(QStringLiteral("meter"));
        lower = harness.Find(QStringLiteral("lowerIndicatorPart"));
        upper = harness.Find(QStringLiteral("upperIndicatorPart"));
        lowerScale = harness.Find(QStringLiteral("lowerScalePart"));
        upperScale = harness.Find(QStringLiteral("upperScalePart"));
        ASSERT_TRUE(meter && lower && upper && lowerScale && upperScale);
    }
    // The scope decides which names the expression can use: root for the OrvCommonUi alias, which
    // its QML text imports, and a segment or the scale for their own functions and palette.
    QVariant Eval(QObject* scope, const QString& expression) { return harness.Eval(scope, expression); }
    QColor StyleColour(const char* role)
    {
        // Read afresh at each call and never kept, so after a colour scheme switch the same call
        // gives the new scheme's colour.
        return Eval(root, QStringLiteral("OrvCommonUi.Style.colorGroup.") + QLatin1String(role)).value<QColor>();
    }
    QColor Expected(HorizontalCell cell)
    {
        switch (cell)
        {
        case HorizontalCell::Unlit: return StyleColour("highlightBaseGreen");
        case HorizontalCell::Green: return StyleColour("lampGreen");
        case HorizontalCell::Yellow: return StyleColour("lampYellow");
        case HorizontalCell::Red: return StyleColour("lampRed");
        }
        // Reached only by a value outside the enum. The switch has no default, so a compiler that
        // checks enum switches can point out an enumerator added without a colour.
        return {};
    }
    // The item a segment's repeater made at `index` (its cells, its labels).
    static QQuickItem* Made(QQuickItem* part, const char* repeaterName, int index)
    {
        QObject* const repeater = part->findChild<QObject*>(QString::fromLatin1(repeaterName));
        EXPECT_NE(repeater, nullptr) << repeaterName;
        QQuickItem* item = nullptr;
        if (repeater)
        {
            // itemAt is a method of the QML Repeater, so it is called by name through the
            // meta-object. The return type has to be named as the repeater declares it, or the
            // call fails and the expectation reports it. An index outside the repeater's range
            // leaves a null item for the caller to check.
            EXPECT_TRUE(QMetaObject::invokeMethod(repeater, "itemAt", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index)));
        }
        return item;
    }
    static int MadeCount(QQuickItem* part, const char* repeaterName)
    {
        QObject* const repeater = part->findChild<QObject*>(QString::fromLatin1(repeaterName));
        // A missing repeater gives -1 rather than 0, which keeps it apart from an empty one. A
        // loop up to this count runs zero times in both cases.
        return repeater ? repeater->property("count").toInt() : -1;
    }
    // The item that draws a segment's cells.
    static QQuickItem* Cells(QQuickItem* part)
    {
        auto* cells = part->findChild<QQuickItem*>(QStringLiteral("indicatorCells"));
        EXPECT_NE(cells, nullptr) << part->objectName().toStdString();
        return cells;
    }
    static int CellCount(QQuickItem* part) { return Cells(part)->property("cellCount").toInt(); }
    static QQuickItem* Canvas(QQuickItem* part, const char* name)
    {
        // Gives null without reporting when there is no such canvas; the caller asserts on the
        // result.
        return part->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    std::vector<int> Ints(QObject* scope, const char* expression)
    {
        // The QML functions return a JavaScript array, which arrives as a variant list. An
        // expression that yields no list gives an empty vector, so a comparison with expected
        // values then fails instead of the read.
        std::vector<int> values;
        for (const QVariant& value : Eval(scope, QString::fromLatin1(expression)).toList())
            values.push_back(value.toInt());
        return values;
    }
    // The scene x of a level's place on the bar: the left edge of its cell,
    // or, for the top limit, the bar's right end.
    double BarX(int level)
    {
        // The start is read from the segment and not taken from the test's setting, because a
        // limit of -100 counts as -80. With a start of -80, level -62 is cell 18 of the lower
        // segment. Level -20 already belongs to the upper one as cell 0, level 0 is its cell 20,
        // and a top limit of 12 gives index 32, one past the last cell.
        const int bottom = lower->property("startLevel").toInt();
        QQuickItem* const part = level < -20 ? lower : upper;
        const int index = level < -20 ? level - bottom : level + 20;
        return part->mapToScene(QPointF(Eval(part, QStringLiteral("cellX(%1)").arg(index)).toInt(), 0)).x();
    }
    // A pixel of the grabbed window at scene coordinates, as an 8-bit
    // colour name ("#b8b8b8"), the precision the window paints in.
    static std::string Pixel(const QImage& image, double x, double y)
    {
        // Scene coordinates are logical and the grabbed image has device pixels. At a ratio of 2,
        // scene x 20.5 is image column 41; without the factor, the wrong pixel would be read on a
        // scaled display.
        const qreal ratio = image.devicePixelRatio();
        return Name(image.pixelColor(int(std::floor(x * ratio)), int(std::floor(y * ratio))));
    }
    // The name has the form #rrggbb and leaves alpha out. Comparing names rather than QColor
    // objects also ignores how a colour is stored and makes a failed check readable.
    static std::string Name(const QColor& colour) { return colour.name().toStdString(); }

    // Declared ahead of the item pointers and built anew for each test, since googletest makes a
    // new fixture object per test. The pointers below only refer to items in the loaded scene; the
    // fixture deletes none of them.
    qttest::QuickViewHarness harness{kHorizontalMeterStyle};
    QQuickItem* root = nullptr;
    QQuickItem* meter = nullptr;
    QQuickItem* lower = nullptr;
    QQuickItem* upper = nullptr;
    QQuickItem* lowerScale = nullptr;
    QQuickItem* upperScale = nullptr;
};

TEST_F(HorizontalLevelMeterTest, CellsLightUpToTheLevelInTheirZoneColours)
{
    struct Case
    {
        // Kept as text so that the trace shows the level as written in the table, such as 6.9; it
        // is turned into a number when it is set.
        const char* level;
        int bottom;
        int top;
        int lowerCells;
        int lowerGreen;
        int upperCells;
        int upperGreen;
        int upperYellow;
        int upperRed;
    };
    // A cell stands for the step that begins at its level and is lit when that level lies below
    // the shown one. Level 3 lights -20 to -1 in green (20 cells) and 0 to 2 in yellow (3); level
    // 7 fills the six yellow cells and lights the red cell of 6. For a bottom of -62, level -60
    // lights the cells of -62 and -61. The upper segment has top + 20 cells, so a top of 10 gives
    // 30 and level 12 can light only 4 red ones.
    const Case cases[] = {
        {"-100", -80, 12, 60, 0, 32, 0, 0, 0},
        {"0", -80, 12, 60, 60, 32, 20, 0, 0},
        {"3", -80, 12, 60, 60, 32, 20, 3, 0},
        {"6", -80, 12, 60, 60, 32, 20, 6, 0},
        {"7", -80, 12, 60, 60, 32, 20, 6, 1},
        {"12", -80, 12, 60, 60, 32, 20, 6, 6},
        {"-59", -80, 12, 60, 21, 32, 0, 0, 0},
        {"-60", -80, 12, 60, 20, 32, 0, 0, 0},
        // A bound fraction counts without it, dropped towards zero.
        {"6.9", -80, 12, 60, 60, 32, 20, 6, 0},
        {"-0.5", -80, 12, 60, 60, 32, 20, 0, 0},
        {"-100", -60, 12, 40, 0, 32, 0, 0, 0},
        {"-59", -60, 12, 40, 1, 32, 0, 0, 0},
        {"-60", -60, 12, 40, 0, 32, 0, 0, 0},
        {"0", -60, 12, 40, 40, 32, 20, 0, 0},
        {"-60", -62, 12, 42, 2, 32, 0, 0, 0},
        {"12", -62, 12, 42, 42, 32, 20, 6, 6},
        {"7", -80, 10, 60, 60, 30, 20, 6, 1},
        {"12", -80, 10, 60, 60, 30, 20, 6, 4},
        {"-100", -20, 12, 0, 0, 32, 0, 0, 0},
        {"3", -20, 12, 0, 0, 32, 20, 3, 0},
        // Limits outside their ranges count as the nearest end.
        {"0", -100, 20, 60, 60, 32, 20, 0, 0},
        {"0", 0, -30, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string("level ") + c.level + ", limits " + std::to_string(c.bottom) + ".." +
                     std::to_string(c.top));
        LoadMeter(600, QStringLiteral("bottomLimit: %1; topLimit: %2").arg(c.bottom).arg(c.top));
        // Set as a double on the host, so a fraction reaches the meter through the binding. Level
        // -0.5 becomes 0 and lights all 20 green cells; rounding down to -1 would light 19.
        root->setProperty("level", QString::fromLatin1(c.level).toDouble());
        harness.Settle();

        struct Segment
        {
            QQuickItem* part;
            int cells;
            std::vector<HorizontalCell> expected;
        };
        // Lit cells run from the left without gaps, so the expected row starts unlit and is
        // overwritten by green, then yellow, then red, each fill beginning where the last ended.
        // The counts of a table row must not add up to more than its cells, or the fills would run
        // past the vector.
        std::vector<HorizontalCell> lowerExpected(size_t(c.lowerCells), HorizontalCell::Unlit);
        std::fill_n(lowerExpected.begin(), c.lowerGreen, HorizontalCell::Green);
        std::vector<HorizontalCell> upperExpected(size_t(c.upperCells), HorizontalCell::Unlit);
        std::fill_n(upperExpected.begin(), c.upperGreen, HorizontalCell::Green);
        std::fill_n(upperExpected.begin() + c.upperGreen, c.upperYellow, HorizontalCell::Yellow);
        std::fill_n(upperExpected.begin() + c.upperGreen + c.upperYellow, c.upperRed, HorizontalCell::Red);
        const QImage image = harness.Grab();
        for (const Segment& s : {Segment{lower, c.lowerCells, lowerExpected}, Segment{upper, c.upperCells, upperExpected}})
        {
            SCOPED_TRACE(s.part->objectName().toStdString());
            QQuickItem* const cells = Cells(s.part);
            // Asserted, not just expected, because the loop below indexes the colours by this
            // count. For a segment without cells the loop does not run, and so the division by the
            // count is not reached either.
            ASSERT_EQ(CellCount(s.part), s.cells);
            EXPECT_EQ(cells->width(), s.part->width());
            EXPECT_EQ(cells->height(), s.part->height());
            const std::vector<QColor> shown = levelcellspixels::CellColours(image, cells);
            for (int k = 0; k < s.cells; ++k)
            {
                EXPECT_EQ(Name(shown[size_t(k)]), Name(Expected(s.expected[size_t(k)]))) << "cell " << k;
                // The cells fill the segment in a row of equal widths.
                const auto [first, end] = levelcellspixels::CellSpan(cells, k);
                // A segment's width need not divide evenly by its cells, so a cell may differ from
                // the average width by up to one pixel.
                EXPECT_NEAR(end - first, s.part->width() / s.cells, 1.0) << "cell " << k;
            }
            if (s.cells > 0)
            {
                // Checked without tolerance: small rounding differences in the cells must not add
                // up to a gap or an overhang at the segment's end.
                EXPECT_EQ(levelcellspixels::CellSpan(cells, s.cells - 1).second, s.part->width());
            }
        }
    }
}

TEST_F(HorizontalLevelMeterTest, TheBarPaintsTheZoneColoursWhereTheCellsLie)
{
    // A bottom limit of -20 leaves the lower segment with no cells, which gives the empty part
    // that the end of this test looks at.
    LoadMeter(600, QStringLiteral("bottomLimit: -20"));
    root->setProperty("level", 3);
    harness.Settle();
    const QImage image = harness.Grab();
    // The middle of the cell of a level, in the scene.
    const auto cellMiddle = [&](int level) {
        QQuickItem* const cells = Cells(upper);
        // The upper segment starts at -20, so level 3 is cell 23. The middle of the cell is taken
        // to keep clear of its edges, where a neighbour's colour could be read.
        const auto [first, end] = levelcellspixels::CellSpan(cells, level + 20);
        return cells->mapToScene(QPointF((first + end) / 2, cells->height() / 2));
    };
    struct Spot
    {
        int level;
        HorizontalCell shown;
    };
    // The spots lie on both sides of each change: -1 and 0 for green to yellow, 2 and 3 for lit to
    // unlit at level 3.
    for (const Spot& s : {Spot{-20, HorizontalCell::Green}, Spot{-1, HorizontalCell::Green},
                          Spot{0, HorizontalCell::Yellow}, Spot{2, HorizontalCell::Yellow},
                          Spot{3, HorizontalCell::Unlit}, Spot{11, HorizontalCell::Unlit}})
    {
        SCOPED_TRACE(s.level);
        const QPointF at = cellMiddle(s.level);
        EXPECT_EQ(Pixel(image, at.x(), at.y()), Name(Expected(s.shown)));
    }
    // A lower third without cells shows the segment's white fill inside the
    // border.
    const QPointF empty = lower->mapToScene(QPointF(lower->width() / 2, lower->height() / 2));
    EXPECT_EQ(Pixel(image, empty.x(), empty.y()), Name(QColor(Qt::white)));
}

TEST_F(HorizontalLevelMeterTest, TickLinesMarkEveryFifthDecibelBelowMinusTwentyAndEveryThirdAbove)
{
    struct Case
    {
        int bottom;
        int top;
        std::vector<int> lowerLevels;
        std::vector<int> upperLevels;
    };
    // The first entry is the segment's left edge, which gets a line although -20 is no multiple of
    // 3. The multiples of 3 follow from -18 on. The top limit 12 is missing because it is the
    // bar's right end and no cell begins there.
    const std::vector<int> upperDefault = {-20, -18, -15, -12, -9, -6, -3, 0, 3, 6, 9};
    const Case cases[] = {
        {-80, 12, {-80, -75, -70, -65, -60, -55, -50, -45, -40, -35, -30, -25}, upperDefault},
        {-60, 12, {-60, -55, -50, -45, -40, -35, -30, -25}, upperDefault},
        // The left edge, then the multiples of 5 all the same.
        {-62, 12, {-62, -60, -55, -50, -45, -40, -35, -30, -25}, upperDefault},
        {-80, 10, {-80, -75, -70, -65, -60, -55, -50, -45, -40, -35, -30, -25}, upperDefault},
        // Segments without cells keep only their left edge.
        {-20, -20, {-20}, {-20}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE("limits " + std::to_string(c.bottom) + ".." + std::to_string(c.top));
        LoadMeter(600, QStringLiteral("bottomLimit: %1; topLimit: %2; showIndicatorTickmarks: true").arg(c.bottom).arg(c.top));
        const QImage image = harness.Grab();
        // The lines share the colour of a lit green cell. The level therefore has to stay at its
        // initial -100 in this test: over unlit cells, this colour can only come from a line.
        const QColor line = StyleColour("lampGreen");
        const QColor unlit = StyleColour("highlightBaseGreen");
        for (const auto& [part, levels] : {std::pair{lower, c.lowerLevels}, std::pair{upper, c.upperLevels}})
        {
            SCOPED_TRACE(part->objectName().toStdString());
            // tickmarkIndexes counts cells from the segment's start, so the start is added to get
            // levels: for a bottom of -62, index 2 is level -60.
            const int start = part->property("startLevel").toInt();
            std::vector<int> shown;
            for (int index : Ints(part, "tickmarkIndexes()"))
                shown.push_back(start + index);
            EXPECT_EQ(shown, levels);
            // Painted at each cell's left edge over the full height, and only
            // there.
            if (part->width() <= 0 || CellCount(part) == 0)
                continue;
            for (int level : levels)
            {
                // The row 6 pixels down is about the middle of the 12 pixel bar, away from its top
                // and bottom border. The pixel at x must have the line's colour and the one at x +
                // 1 the unlit colour again, so a line is one pixel wide.
                const double x = BarX(level);
                EXPECT_EQ(Pixel(image, x, part->mapToScene(QPointF(0, 6)).y()), Name(line)) << level;
                EXPECT_EQ(Pixel(image, x + 1, part->mapToScene(QPointF(0, 6)).y()), Name(unlit)) << level;
            }
        }
    }
}

TEST_F(HorizontalLevelMeterTest, TickLinesGoAndComeBackWithTheSettingAndFollowTheColourScheme)
{
    LoadMeter(600, QStringLiteral("showIndicatorTickmarks: true"));
    // The position is worked out once, as the changes below touch colour and visibility but not
    // geometry. Level -18 is the upper segment's first line after its left edge, so the segment's
    // border cannot be mistaken for it.
    const double y = upper->mapToScene(QPointF(0, 6)).y();
    const double x = BarX(-18);
    EXPECT_EQ(Pixel(harness.Grab(), x, y), Name(StyleColour("lampGreen")));

    meter->setProperty("showIndicatorTickmarks", false);
    harness.Settle();
    EXPECT_EQ(Pixel(harness.Grab(), x, y), Name(StyleColour("highlightBaseGreen")));
    meter->setProperty("showIndicatorTickmarks", true);
    harness.Settle();
    EXPECT_EQ(Pixel(harness.Grab(), x, y), Name(StyleColour("lampGreen")));

    // A scheme switch redraws the lines in the new scheme's colour.
    OrvanelCommon::Ui::ColorSchemeHint::Application()->setColorScheme(OrvanelCommon::Ui::ColorSchemeHint::Dark);
    harness.Settle();
    // The fixed value proves that the scheme has really changed. Without it, the next check would
    // also pass if both the style and the painted line had kept the old colour.
    EXPECT_EQ(StyleColour("lampGreen"), QColor(QStringLiteral("#60A141")));
    EXPECT_EQ(Pixel(harness.Grab(), x, y), Name(StyleColour("lampGreen")));
    // Two pixels to the right there is no line, so this shows that the cells took the new scheme's
    // colour as well.
    EXPECT_EQ(Pixel(harness.Grab(), x + 2, y), Name(StyleColour("highlightBaseGreen")));
}

TEST_F(HorizontalLevelMeterTest, ScaleLabelsAndTicksFollowItsWidthAndTickRowsAndMeetTheCellBoundaries)
{
    // The texts are compared exactly, with their leading blanks and plus signs.
    const std::vector<const char*> wideLabels = {"-80", "-60", "-40", "-20", "-15", "-12", " -9", " -6",
                                                 " -3", "   0", " +3", " +6", " +9", "+12"};
    // The same values as the labels, but kept apart because ticks and labels can differ: with a
    // bottom of -62 or a top of 10, the limit gets a tick and no label.
    const std::vector<int> wideTicks = {-80, -60, -40, -20, -15, -12, -9, -6, -3, 0, 3, 6, 9, 12};
    const std::vector<const char*> narrowLabels = {"-80", "-60", "-40", "-20", "-12", " -6", "   0", " +6", "+12"};
    const std::vector<int> narrowTicks = {-80, -60, -40, -20, -12, -6, 0, 6, 12};
    // The widths 250 and 251 sit on both sides of the change between the two label sets: 250 still
    // shows the narrow one, 251 the wide one. A single tick row pushes the labels to the other
    // side (top row, aligned to the bottom); with both rows or none they are centred.
    struct Case
    {
        const char* name;
        int width;
        int bottom;
        int top;
        bool showTop;
        bool showBottom;
        int height;
        Qt::Alignment labelAlignment;
        std::vector<const char*> labels;
        std::vector<int> ticks;
    };
    const Case cases[] = {
        {"wide, both rows", 251, -80, 12, true, true, 30, Qt::AlignVCenter, wideLabels, wideTicks},
        {"narrow, both rows", 250, -80, 12, true, true, 30, Qt::AlignVCenter, narrowLabels, narrowTicks},
        {"wide, top row", 251, -80, 12, true, false, 23, Qt::AlignBottom, wideLabels, wideTicks},
        {"narrow, bottom row", 250, -80, 12, false, true, 23, Qt::AlignTop, narrowLabels, narrowTicks},
        {"wide, no rows", 400, -80, 12, false, false, 16, Qt::AlignVCenter, wideLabels, wideTicks},
        {"bottom -60", 400, -60, 12, true, true, 30, Qt::AlignVCenter,
         {"-60", "-40", "-20", "-15", "-12", " -9", " -6", " -3", "   0", " +3", " +6", " +9", "+12"},
         {-60, -40, -20, -15, -12, -9, -6, -3, 0, 3, 6, 9, 12}},
        {"bottom -62", 250, -62, 12, true, true, 30, Qt::AlignVCenter, {"-60", "-40", "-20", "-12", " -6", "   0", " +6", "+12"},
         {-62, -60, -40, -20, -12, -6, 0, 6, 12}},
        // +10 is in neither label set, yet its tick closes the scale.
        {"top 10", 400, -80, 10, true, true, 30, Qt::AlignVCenter,
         {"-80", "-60", "-40", "-20", "-15", "-12", " -9", " -6", " -3", "   0", " +3", " +6", " +9"},
         {-80, -60, -40, -20, -15, -12, -9, -6, -3, 0, 3, 6, 9, 10}},
        {"no cells", 400, -20, -20, true, true, 30, Qt::AlignVCenter, {"-20"}, {-20}},
        {"limits beyond their ranges", 400, -100, 20, true, true, 30, Qt::AlignVCenter, wideLabels, wideTicks},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadMeter(c.width, QStringLiteral("bottomLimit: %1; topLimit: %2").arg(c.bottom).arg(c.top), c.showTop,
                  c.showBottom);
        QQuickItem* const scale = harness.Find(QStringLiteral("horizontalLevelScale"));
        ASSERT_NE(scale, nullptr);
        EXPECT_EQ(scale->height(), c.height);
        EXPECT_EQ(scale->width(), c.width);
        const QImage image = harness.Grab();
        const QColor mid = Eval(scale, QStringLiteral("palette.mid")).value<QColor>();

        // Gathered over both segments, the lower one first, so the lists run from left to right
        // and can be compared with the table as a whole.
        std::vector<std::string> labels;
        std::vector<int> ticks;
        for (QQuickItem* part : {lowerScale, upperScale})
        {
            // The repeater holds one label per value, so label k belongs to start + k: from -80,
            // label 20 is -60. Labels that are not shown exist as invisible items and are skipped
            // below.
            const int start = part->property("textStartValue").toInt();
            for (int k = 0; k < MadeCount(part, "scaleLabels"); ++k)
            {
                QQuickItem* const label = Made(part, "scaleLabels", k);
                ASSERT_NE(label, nullptr);
                if (!label->isVisible())
                    continue;
                labels.push_back(label->property("text").toString().toStdString());
                EXPECT_EQ(label->property("verticalAlignment").toInt(), int(c.labelAlignment));
                EXPECT_EQ(label->height(), c.height);
                // The short text stands over its value's tick.
                const double middle = label->mapToScene(QPointF(label->property("contentWidth").toDouble() / 2, 0)).x();
                // The middle comes from the width of the drawn text, since the label item itself
                // may be wider. The tolerance of 7 pixels leaves room for labels that do not stand
                // exactly centred on their tick.
                EXPECT_NEAR(middle, BarX(start + k), 7.0) << labels.back();
            }
            for (int value : Ints(part, "tickmarkValues()"))
            {
                ticks.push_back(value);
                // Under the bar's boundary of that level, painted in the
                // shown rows only, in the mid colour without blending.
                const double x = part->mapToScene(QPointF(Eval(part, QStringLiteral("tickmarkX(%1)").arg(value)).toInt(), 0)).x();
                // Compared exactly: tick and cell boundary are both whole pixel positions within
                // their segments, and even one pixel of difference would show as a step between
                // bar and scale.
                EXPECT_EQ(x, BarX(value)) << value;
                const double top = part->mapToScene(QPointF(0, 0)).y();
                // The first and last pixel of each 7 pixel tick row. At a height of 30 these are
                // rows 0 and 6 at the top, 23 and 29 at the bottom. Without tick rows the list
                // stays empty and no pixel is checked.
                std::vector<int> rows;
                if (c.showTop)
                    rows.insert(rows.end(), {0, 6});
                if (c.showBottom)
                    rows.insert(rows.end(), {c.height - 7, c.height - 1});
                for (int row : rows)
                    EXPECT_EQ(Pixel(image, x, top + row), Name(mid)) << value << " at row " << row;
            }
        }
        // Converted to strings first, because comparing the table's char pointers would compare
        // addresses and not the text.
        std::vector<std::string> expectedLabels(c.labels.begin(), c.labels.end());
        EXPECT_EQ(labels, expectedLabels);
        EXPECT_EQ(ticks, c.ticks);
    }
}

TEST_F(HorizontalLevelMeterTest, ScaleFollowsItsPaletteAndTakesTheHighlightedTextColourWhenWhite)
{
    // Only the top tick row is shown. It covers rows 0 to 6 of the scale, so the pixel read at row
    // 3 further down lies inside a tick.
    LoadMeter(400, QString(), true, false);
    QQuickItem* const scale = harness.Find(QStringLiteral("horizontalLevelScale"));
    ASSERT_NE(scale, nullptr);
    QQuickItem* const label = Made(upperScale, "scaleLabels", 0);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("color").value<QColor>(), Eval(scale, QStringLiteral("palette.text")).value<QColor>());
    scale->setProperty("isWhite", true);
    harness.Settle();
    EXPECT_EQ(label->property("color").value<QColor>(),
              Eval(scale, QStringLiteral("palette.highlightedText")).value<QColor>());

    // A new palette (a scheme switch of the host) redraws the ticks in its
    // mid colour.
    const double x = upperScale->mapToScene(QPointF(Eval(upperScale, QStringLiteral("tickmarkX(0)")).toInt(), 0)).x();
    const double y = upperScale->mapToScene(QPointF(0, 3)).y();
    EXPECT_EQ(Pixel(harness.Grab(), x, y), Name(Eval(scale, QStringLiteral("palette.mid")).value<QColor>()));
    // The expression is evaluated for its effect: it assigns the palette colour from within QML,
    // and the result is not used.
    Eval(scale, QStringLiteral("palette.mid = \"#ff00ff\""));
    harness.Settle();
    EXPECT_EQ(Pixel(harness.Grab(), x, y), "#ff00ff");
}

TEST_F(HorizontalLevelMeterTest, CanvasesPaintOnSizeAndSettingChangesButNeverOnALevelChange)
{
    // Tick lines and both tick rows are switched on, so each of the four canvases has something to
    // draw from the start.
    LoadMeter(400, QStringLiteral("showIndicatorTickmarks: true"), true, true);
    // A QSignalSpy is a QObject and can be neither copied nor moved, so the vector holds pointers
    // to the spies.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    std::vector<QQuickItem*> canvases;
    // This order gives the canvases their index in the counts and in the flag lists passed below:
    // 0 and 1 are the bar's lower and upper segment, 2 and 3 the scale's.
    for (const auto& [part, name] : {std::pair{lower, "indicatorTickmarks"}, std::pair{upper, "indicatorTickmarks"},
                                     std::pair{lowerScale, "scaleTickmarks"}, std::pair{upperScale, "scaleTickmarks"}})
    {
        QQuickItem* const canvas = Canvas(part, name);
        ASSERT_NE(canvas, nullptr);
        canvases.push_back(canvas);
        spies.push_back(std::make_unique<QSignalSpy>(canvas, SIGNAL(painted())));
    }
    const auto counts = [&] {
        std::vector<qsizetype> painted;
        for (const auto& spy : spies)
            painted.push_back(spy->count());
        return painted;
    };
    // Waits, rendering frames, until each canvas that must paint has painted
    // again; then one more frame for any late paint.
    const auto paintedAgain = [&](const std::vector<qsizetype>& before, const std::vector<bool>& which) {
        // Any increase counts, since a canvas may paint more than once for one change. The result
        // is false if the wait ends before each flagged canvas has painted, and the caller checks
        // that.
        const bool painted = testsupport::WaitFor([&] {
            harness.Grab();
            const std::vector<qsizetype> now = counts();
            for (size_t i = 0; i < now.size(); ++i)
                if (which[i] && now[i] == before[i])
                    return false;
            return true;
        });
        harness.Grab();
        const std::vector<qsizetype> now = counts();
        for (size_t i = 0; i < now.size(); ++i)
            if (!which[i])
            {
                // Canvases that are not flagged must keep exactly their old count, so a needless
                // repaint fails the test too.
                EXPECT_EQ(now[i], before[i]) << "canvas " << i;
            }
        return painted;
    };
    // The first paints may come before the spies or after them, by the
    // machine's speed; the counts start from whatever has come by the first
    // frame. Every canvas is live: asked to paint, each paints.
    harness.Grab();
    std::vector<qsizetype> before = counts();
    for (QQuickItem* canvas : canvases)
        QMetaObject::invokeMethod(canvas, "requestPaint");
    EXPECT_TRUE(paintedAgain(before, {true, true, true, true}));
    // Taken again because the canvases have painted since; comparing with the older counts would
    // blame the level loop for those paints.
    before = counts();

    // Runs from below the lowest limit up to the top one, one level at a time. A frame is rendered
    // at the multiples of 10, from -100 to 10, so that a paint asked for on the way would be
    // carried out and counted.
    for (int level = -100; level <= 12; ++level)
    {
        root->setProperty("level", level);
        harness.Settle();
        if (level % 10 == 0)
            harness.Grab();
    }
    // Going back to -100 also leaves all cells unlit, which the pixel check after the resize
    // relies on. The frame gives a pending paint its last chance before the counts are compared.
    root->setProperty("level", -100);
    harness.Grab();
    EXPECT_EQ(counts(), before);

    // The counts in `before` still hold here, as the check above has just found them unchanged.
    meter->setProperty("width", 500);
    EXPECT_TRUE(paintedAgain(before, {true, true, true, true}));
    // The lines of the old size are gone: along the segment (short of the
    // border's right line) only the new lines show over the unlit cells.
    {
        const QImage image = harness.Grab();
        const double y = upper->mapToScene(QPointF(0, 6)).y();
        const double left = upper->mapToScene(QPointF(0, 0)).x();
        int lines = 0;
        for (int x = 0; x < int(upper->width()) - 1; ++x)
        {
            const std::string shown = Pixel(image, left + x, y);
            // Each line is one pixel wide, so the number of line-coloured pixels must equal the
            // number of tick indexes. A line left over from the old width would raise it.
            lines += shown == Name(StyleColour("lampGreen")) ? 1 : 0;
            EXPECT_TRUE(shown == Name(StyleColour("lampGreen")) || shown == Name(StyleColour("highlightBaseGreen")))
                << "at " << x << ": " << shown;
        }
        EXPECT_EQ(lines, int(Ints(upper, "tickmarkIndexes()").size()));
    }
    before = counts();
    meter->setProperty("showIndicatorTickmarks", false);
    // Hiding the lines needs a paint as well, to clear them from the bar's two canvases. The scale
    // does not depend on this setting and must stay untouched.
    EXPECT_TRUE(paintedAgain(before, {true, true, false, false}));
    before = counts();
    meter->setProperty("showTopScaleTickmarks", false);
    // The reverse case: a tick row setting concerns the two scale canvases only, so the bar's must
    // not paint.
    EXPECT_TRUE(paintedAgain(before, {false, false, true, true}));
}
} // namespace horizontallevelmetertest
