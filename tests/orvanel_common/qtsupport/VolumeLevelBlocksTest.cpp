// The blocks of the vertical level controls on their own, beside a base
// control with no abonent: the cells a level lights in each band and their
// colours over the limits (read from the window's pixels), a band drawing
// only when its lit cells change and not while hidden, the tick lines per
// band, the canvases drawing only for tick settings and size (and the lines
// gone at once when switched off), the scale's labels and ticks by height,
// type and limits, the slider's gain scale (every 0.1 dB step of -20..+12 dB
// placed and read back as itself, the placements of `updateGain`, a dragged
// value snapping to its step), the gain field's text in the C and the
// Russian locale, the icon buttons' sizes and the Russian texts.

#include "LevelCellsPixels.h"
#include "QuickViewHarness.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QMetaObject>
#include <QtCore/QTranslator>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace volumelevelblockstest
{
const char kVolumeBlocksStyle[] = "Fusion";

// A base control without abonent (unlit cells grey, borders and tick lines
// blue) holding a bar, a scale, a slider, a gain field and a reset button.
const QString kVolumeBlocksHost = QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import orvanel_common.gui as OrvCommonUi

Item {
    width: 800
    height: 600
    OrvCommonUi.VolumeLevelsControlVerticalBase {
        id: levels
        objectName: "levels"
        anchors.fill: parent
        backgroundColor: "gray"
        borderColor: "blue"
        showTickmarks: false

        OrvCommonUi.AudioLevelIndicator {
            objectName: "bar"
            control: levels
            x: 20
            height: 300
            showTickmarks: levels.showTickmarks
        }
        OrvCommonUi.AudioLevelScale {
            objectName: "scale"
            control: levels
            x: 100
            height: 201
        }
        OrvCommonUi.AudioLevelVSlider {
            id: slider
            objectName: "slider"
            control: levels
            x: 200
            height: 300
        }
        OrvCommonUi.AudioLevelText {
            objectName: "field"
            audioSlider: slider
            x: 300
            width: 60
        }
        OrvCommonUi.ResetButton {
            objectName: "reset"
            x: 400
        }
        Item {
            id: tinted
            palette.button: "#123456"
            OrvCommonUi.PflControlIconButton {
                objectName: "pfl"
                control: tinted
                x: 450
                icon.source: "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/button_icons/12x12Reset.svg"
            }
        }
        OrvCommonUi.OrvCommon.IconButton {
            objectName: "iconButton"
            x: 500
            padding: 0
            icon.source: "qrc:/qt/qml/orvanel_common/gui/qml/resources/images/button_icons/12x12Reset.svg"
            icon.width: 30
            icon.height: 30
        }
    }
}
)");

class VolumeLevelBlocksTest : public ::testing::Test
{
protected:
    void Load()
    {
        root = harness.Load(kVolumeBlocksHost);
        ASSERT_NE(root, nullptr);
        levels = harness.Find(QStringLiteral("levels"));
        bar = harness.Find(QStringLiteral("bar"));
        scale = harness.Find(QStringLiteral("scale"));
        slider = harness.Find(QStringLiteral("slider"));
        field = harness.Find(QStringLiteral("field"));
        ASSERT_TRUE(levels && bar && scale && slider && field);
    }
    QQuickItem* Part(QQuickItem* of, const char* name)
    {
        auto* found = of->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QVariant Eval(QObject* scope, const QString& expression) { return harness.Eval(scope, expression); }
    // A timer of the item fired as it would at its end.
    void Fire(QQuickItem* of, const char* name)
    {
        QObject* timer = of->findChild<QObject*>(QString::fromLatin1(name));
        ASSERT_NE(timer, nullptr) << name;
        ASSERT_TRUE(timer->property("running").toBool()) << name << " was not running";
        timer->setProperty("running", false);
        ASSERT_TRUE(QMetaObject::invokeMethod(timer, "triggered"));
        harness.Settle();
    }

    qttest::QuickViewHarness harness{kVolumeBlocksStyle};
    QQuickItem* root = nullptr;
    QQuickItem* levels = nullptr;
    QQuickItem* bar = nullptr;
    QQuickItem* scale = nullptr;
    QQuickItem* slider = nullptr;
    QQuickItem* field = nullptr;
};

// The items of that name in the visual tree below `item` (a repeater's items
// have no object parent).
std::vector<QQuickItem*> ItemsNamed(QQuickItem* item, const QString& name)
{
    std::vector<QQuickItem*> found;
    for (QQuickItem* child : item->childItems())
    {
        if (child->objectName() == name)
            found.push_back(child);
        for (QQuickItem* below : ItemsNamed(child, name))
            found.push_back(below);
    }
    return found;
}

// The colour names the host's bars use.
std::string VolumeBlocksColourName(const QColor& colour)
{
    for (const char* known : {"gray", "green", "yellow", "red"})
        if (colour == QColor(QString::fromLatin1(known)))
            return known;
    return colour.name().toStdString();
}

// The cells' item of a band.
QQuickItem* BandCells(QQuickItem* band)
{
    auto* cells = band->findChild<QQuickItem*>(QStringLiteral("levelCells"));
    EXPECT_NE(cells, nullptr) << band->objectName().toStdString();
    return cells;
}

// A band's cells from the top as runs of colour names, as the window shows
// them: "gray:12 yellow:6".
std::string CellRuns(const QImage& image, QQuickItem* band)
{
    return levelcellspixels::CellRuns(image, BandCells(band), VolumeBlocksColourName);
}

TEST_F(VolumeLevelBlocksTest, ALevelLightsTheCellsAtOrBelowItInTheColourOfTheirLevel)
{
    const struct
    {
        int top;
        int bottom;
        int level;
        const char* upper; // the top limit down to -19 dB
        const char* lower; // -20 dB down to the bottom limit
    } cases[] = {
        {12, -80, -100, "gray:32", "gray:60"},
        {12, -80, 0, "gray:12 green:20", "green:60"},
        {12, -80, 3, "gray:9 yellow:3 green:20", "green:60"},
        {12, -80, 6, "gray:6 yellow:6 green:20", "green:60"},
        {12, -80, 7, "gray:5 red:1 yellow:6 green:20", "green:60"},
        {12, -80, 12, "red:6 yellow:6 green:20", "green:60"},
        {12, -80, -59, "gray:32", "gray:39 green:21"},
        {12, -80, -60, "gray:32", "gray:40 green:20"},
        // -20..-59 dB: the last cell is -59 dB.
        {12, -60, -59, "gray:32", "gray:39 green:1"},
        {12, -60, -60, "gray:32", "gray:40"},
        {12, -62, -60, "gray:32", "gray:40 green:2"},
        {10, -80, 12, "red:4 yellow:6 green:20", "green:60"},
        {10, -80, 6, "gray:4 yellow:6 green:20", "green:60"},
        // A top limit of -20 leaves the upper band empty.
        {-20, -80, 0, "", "green:60"},
        {-20, -80, -30, "", "gray:10 green:50"},
    };
    Load();
    QQuickItem* upper = Part(bar, "upperBand");
    QQuickItem* lower = Part(bar, "lowerBand");
    // The border would cover the one-pixel cells at the bar's ends.
    bar->setProperty("borderWidth", 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "limits " << c.top << "/" << c.bottom << ", level " << c.level);
        bar->setProperty("topLimit", c.top);
        bar->setProperty("bottomLimit", c.bottom);
        bar->setProperty("audioLevel", c.level);
        const QImage image = harness.Grab();
        EXPECT_EQ(CellRuns(image, upper), c.upper);
        EXPECT_EQ(CellRuns(image, lower), c.lower);
    }
}

// Cells at fractional places leave pixel rows between them that no cell
// covers, which the software renderer then carries as separate areas through
// every item of a frame: the cells lie on whole pixels, touching, and fill
// their band, so every pixel row of a band shows the colour of its cell.
TEST_F(VolumeLevelBlocksTest, TheCellsTileTheirBandOnWholePixels)
{
    Load();
    bar->setProperty("borderWidth", 0);
    bar->setProperty("audioLevel", 3);
    for (const int height : {300, 257, 281})
    {
        bar->setHeight(height);
        const QImage image = harness.Grab();
        for (const char* bandName : {"upperBand", "lowerBand"})
        {
            SCOPED_TRACE(testing::Message() << "bar height " << height << ", " << bandName);
            QQuickItem* band = Part(bar, bandName);
            QQuickItem* cells = BandCells(band);
            const int count = cells->property("cellCount").toInt();
            ASSERT_GT(count, 0);
            EXPECT_EQ(cells->height(), band->height());
            EXPECT_EQ(levelcellspixels::CellSpan(cells, count - 1).second, int(band->height()));
            const int startLevel = band->property("startLevel").toInt();
            for (int k = 0; k < count; ++k)
            {
                const int level = startLevel - k;
                const char* expected = level > 3 ? "gray" : level > 0 ? "yellow" : "green";
                const auto [first, end] = levelcellspixels::CellSpan(cells, k);
                for (int row = first; row < end; ++row)
                {
                    const QPointF at = cells->mapToScene(QPointF(cells->width() / 2, row));
                    EXPECT_EQ(VolumeBlocksColourName(image.pixelColor(at.toPoint())), expected)
                        << "row " << row << " of the cell of " << level << " dB";
                }
            }
        }
    }
}

// A level frame changes most bars by a dB or two, or not at all where a band
// is wholly lit or unlit: a band draws again only when its lit count
// changes, and a hidden bar draws nothing (asking the window for no frame)
// until it is shown again.
TEST_F(VolumeLevelBlocksTest, ABandDrawsOnlyWhenItsLitCellsChangeAndNotWhileHidden)
{
    Load();
    QQuickItem* upper = BandCells(Part(bar, "upperBand"));
    QQuickItem* lower = BandCells(Part(bar, "lowerBand"));
    const auto draws = [](QQuickItem* cells) {
        int count = -1;
        EXPECT_TRUE(QMetaObject::invokeMethod(cells, "drawCount", Q_RETURN_ARG(int, count)));
        return count;
    };
    bar->setProperty("audioLevel", 5);
    (void)harness.Grab();
    const struct
    {
        int level;
        int upperDraws; // how many more times each band draws for it
        int lowerDraws;
    } steps[] = {
        {8, 1, 0},     // the lower band stays wholly lit
        {8, 0, 0},     // the same level again
        {-25, 1, 1},   // the upper band goes dark
        {-30, 0, 1},   // and stays so
        {-90, 0, 1},   // the lower band goes dark
        {-100, 0, 0},  // below every cell: still dark
        {-80, 0, 0},   // the bottom limit's cell stands for -79 dB
        {12, 1, 1},
        {20, 0, 0},    // above the top: all lit already
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.level);
        const int upperBefore = draws(upper);
        const int lowerBefore = draws(lower);
        bar->setProperty("audioLevel", step.level);
        (void)harness.Grab();
        EXPECT_EQ(draws(upper) - upperBefore, step.upperDraws);
        EXPECT_EQ(draws(lower) - lowerBefore, step.lowerDraws);
    }

    // Hidden, a new level draws nothing; shown again, the bar shows it.
    bar->setProperty("borderWidth", 0);
    (void)harness.Grab();
    bar->setVisible(false);
    const int hiddenBefore = draws(upper);
    for (const int level : {3, -5, 3})
    {
        bar->setProperty("audioLevel", level);
        (void)harness.Grab();
    }
    EXPECT_EQ(draws(upper), hiddenBefore);
    bar->setVisible(true);
    const QImage shown = harness.Grab();
    EXPECT_EQ(draws(upper), hiddenBefore + 1);
    EXPECT_EQ(CellRuns(shown, Part(bar, "upperBand")), "gray:9 yellow:3 green:20");
}

std::vector<int> IndexRange(int first, int step, int last)
{
    std::vector<int> indexes;
    for (int i = first; i <= last; i += step)
        indexes.push_back(i);
    return indexes;
}

std::vector<int> IntList(const QVariant& value)
{
    std::vector<int> list;
    for (const QVariant& item : value.toList())
        list.push_back(item.toInt());
    return list;
}

TEST_F(VolumeLevelBlocksTest, TickLinesMarkTheCellsWhoseLevelIsAMultipleOfTheBandsStep)
{
    const struct
    {
        int top;
        int bottom;
        std::vector<int> upper; // cell indexes from the top
        std::vector<int> lower;
    } cases[] = {
        // +9, +6, ... -18 dB; -20, -25, ... -75 dB.
        {12, -80, IndexRange(3, 3, 30), IndexRange(0, 5, 55)},
        // +9, +6, +3 ... below the +10 dB top cell.
        {10, -80, IndexRange(1, 3, 28), IndexRange(0, 5, 55)},
        // -12, -15, -18 dB below a -10 dB top cell.
        {-10, -80, IndexRange(2, 3, 8), IndexRange(0, 5, 55)},
        {12, -60, IndexRange(3, 3, 30), IndexRange(0, 5, 35)},
        {12, -62, IndexRange(3, 3, 30), IndexRange(0, 5, 40)},
        {-20, -20, {}, {}},
    };
    Load();
    QQuickItem* upper = Part(bar, "upperBand");
    QQuickItem* lower = Part(bar, "lowerBand");
    levels->setProperty("showTickmarks", true);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "limits " << c.top << "/" << c.bottom);
        bar->setProperty("topLimit", c.top);
        bar->setProperty("bottomLimit", c.bottom);
        EXPECT_EQ(IntList(Eval(upper, QStringLiteral("tickIndexes()"))), c.upper);
        EXPECT_EQ(IntList(Eval(lower, QStringLiteral("tickIndexes()"))), c.lower);
    }
    levels->setProperty("showTickmarks", false);
    EXPECT_TRUE(IntList(Eval(upper, QStringLiteral("tickIndexes()"))).empty());
    EXPECT_TRUE(IntList(Eval(lower, QStringLiteral("tickIndexes()"))).empty());
}

// Pixels in the border colour down the middle of the bar, inside its border.
int BlueInsideTheBar(const QImage& image, QQuickItem* bar)
{
    const QPointF top = bar->mapToScene(QPointF(bar->width() / 2, 12));
    const int bottom = int(bar->mapToScene(QPointF(0, bar->height() - 12)).y());
    int blue = 0;
    for (int y = int(top.y()); y < bottom; ++y)
    {
        const QColor pixel = image.pixelColor(int(top.x()), y);
        if (pixel.blue() > 200 && pixel.red() < 60 && pixel.green() < 60)
            ++blue;
    }
    return blue;
}

TEST_F(VolumeLevelBlocksTest, TheTickCanvasesDrawForTheirSettingAndSizeButNotForLevels)
{
    Load();
    QObject* upperCanvas = Part(Part(bar, "upperBand"), "tickCanvas");
    QObject* lowerCanvas = Part(Part(bar, "lowerBand"), "tickCanvas");
    ASSERT_TRUE(upperCanvas && lowerCanvas);
    (void)harness.Grab();
    QSignalSpy upperPaints(upperCanvas, SIGNAL(painted()));
    QSignalSpy lowerPaints(lowerCanvas, SIGNAL(painted()));

    for (const int level : {-30, 0, 7, 12, -100})
    {
        bar->setProperty("audioLevel", level);
        (void)harness.Grab();
    }
    EXPECT_EQ(upperPaints.count(), 0) << "a level only recolours the cells";
    EXPECT_EQ(lowerPaints.count(), 0);

    levels->setProperty("showTickmarks", true);
    const int linesOn = BlueInsideTheBar(harness.Grab(), bar);
    EXPECT_GT(upperPaints.count(), 0);
    EXPECT_GT(lowerPaints.count(), 0);
    // 10 lines in the upper band, 12 in the lower.
    EXPECT_GE(linesOn, 22) << "the tick lines are drawn";

    levels->setProperty("showTickmarks", false);
    EXPECT_EQ(BlueInsideTheBar(harness.Grab(), bar), 0) << "switched off, the lines are gone at once";

    upperPaints.clear();
    lowerPaints.clear();
    bar->setHeight(320);
    (void)harness.Grab();
    EXPECT_GT(upperPaints.count(), 0) << "a new size draws anew";
    EXPECT_GT(lowerPaints.count(), 0);
}

// The visible labels of a scale band, from the top, joined by blanks.
std::string VisibleLabels(QQuickItem* part)
{
    std::vector<QQuickItem*> labels;
    for (QQuickItem* label : ItemsNamed(part, QStringLiteral("scaleLabel")))
        if (label->isVisible())
            labels.push_back(label);
    std::sort(labels.begin(), labels.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    std::string text;
    for (QQuickItem* label : labels)
        text += (text.empty() ? "" : " ") + label->property("text").toString().toStdString();
    return text;
}

TEST_F(VolumeLevelBlocksTest, TheScaleLabelsAndTicksTheValuesOfTheSetInForce)
{
    const struct
    {
        int height;
        int type; // Full 0, Compact 1
        int top;
        int bottom;
        const char* upperLabels;
        const char* lowerLabels;
        std::vector<int> upperTicks; // values in dB
        std::vector<int> lowerTicks;
    } cases[] = {
        {201, 0, 12, -80, "+12 +9 +6 +3 0 -3 -6 -9 -12 -15", "-20 -40 -60 -80",
         {12, 9, 6, 3, 0, -3, -6, -9, -12, -15}, {-20, -40, -60, -80}},
        // Too low for the full set.
        {200, 0, 12, -80, "+12 +6 0 -6 -12 -15", "-20 -40 -60 -80", {12, 6, 0, -6, -12, -15}, {-20, -40, -60, -80}},
        {201, 1, 12, -80, "+12 +6 0 -6 -12 -15", "-20 -40 -60 -80", {12, 6, 0, -6, -12, -15}, {-20, -40, -60, -80}},
        {201, 0, 12, -60, "+12 +9 +6 +3 0 -3 -6 -9 -12 -15", "-20 -40 -60",
         {12, 9, 6, 3, 0, -3, -6, -9, -12, -15}, {-20, -40, -60}},
        // The bottom limit is ticked without a label.
        {201, 0, 12, -62, "+12 +9 +6 +3 0 -3 -6 -9 -12 -15", "-20 -40 -60",
         {12, 9, 6, 3, 0, -3, -6, -9, -12, -15}, {-20, -40, -60, -62}},
        // The top limit is ticked without a label.
        {201, 0, 10, -80, "+9 +6 +3 0 -3 -6 -9 -12 -15", "-20 -40 -60 -80",
         {10, 9, 6, 3, 0, -3, -6, -9, -12, -15}, {-20, -40, -60, -80}},
    };
    Load();
    QQuickItem* upper = Part(scale, "upperScalePart");
    QQuickItem* lower = Part(scale, "lowerScalePart");
    const QString tickValues = QStringLiteral("tickPositions().map(k => textStartValue - k)");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "height " << c.height << ", type " << c.type << ", limits " << c.top << "/"
                                        << c.bottom);
        scale->setHeight(c.height);
        scale->setProperty("type", c.type);
        scale->setProperty("topLimit", c.top);
        scale->setProperty("bottomLimit", c.bottom);
        harness.Settle();
        EXPECT_EQ(VisibleLabels(upper), c.upperLabels);
        EXPECT_EQ(VisibleLabels(lower), c.lowerLabels);
        EXPECT_EQ(IntList(Eval(upper, tickValues)), c.upperTicks);
        EXPECT_EQ(IntList(Eval(lower, tickValues)), c.lowerTicks);
    }
}

TEST_F(VolumeLevelBlocksTest, EveryTenthOfADecibelIsPlacedAndReadBackAsItself)
{
    Load();
    // Through the slider's own path: the gain placed, the value it takes,
    // the gain read from that value.
    const QString strays = Eval(levels, QStringLiteral(R"(
(() => {
    const strays = []
    for (let tenth = -200; tenth <= 120; ++tenth) {
        const gain = tenth / 10
        slider.updateGain(gain)
        if (slider.gain !== gain)
            strays.push(gain + " -> " + slider.gain)
    }
    return strays.join(", ")
})()
)")).toString();
    EXPECT_EQ(strays.toStdString(), "");
}

TEST_F(VolumeLevelBlocksTest, UpdateGainPlacesTheSliderOnItsScaleWithinItsRange)
{
    const struct
    {
        const char* action;
        double value;
        double gain;
    } cases[] = {
        {"updateGain(0)", 61.0, 0.0},
        {"updateGain(12)", 109.4, 12.0},
        {"updateGain(13)", 109.4, 12.0},
        {"updateGain(-19.9)", -19.2, -19.9},
        {"updateGain(-20)", -20.0, -20.0},
        {"updateGain(-35.5)", -35.5, -35.5},
        {"updateGain(-95)", -80.0, -80.0},
        // A dragged value gives its gain's step, where the handle snaps.
        {"drag to 61.1", 61.4, 0.1},
    };
    Load();
    QQuickItem* inner = Part(slider, "gainSlider");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.action);
        Eval(slider, QStringLiteral("updateGain(-50)"));
        if (std::string(c.action) == "drag to 61.1")
            inner->setProperty("value", 61.1);
        else
            Eval(slider, QString::fromLatin1(c.action));
        EXPECT_NEAR(inner->property("value").toDouble(), c.value, 1e-9);
        EXPECT_NEAR(slider->property("gain").toDouble(), c.gain, 1e-9);
    }
}

class VolumeLevelTextTest : public VolumeLevelBlocksTest, public ::testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
        Load();
    }
    void TearDown() override { QLocale::setDefault(m_before); }

    // The field's text replaced by typing.
    void TypeOver(const QString& text)
    {
        Eval(field, QStringLiteral("forceActiveFocus(); selectAll()"));
        if (text.isEmpty())
            harness.Key(Qt::Key_Backspace);
        else
            harness.Type(text);
        harness.Settle();
    }

private:
    QLocale m_before;
};

TEST_P(VolumeLevelTextTest, ATypedGainMovesTheSliderInTheLocalesFormat)
{
    const bool russian = std::string(GetParam()) == "ru_RU";
    const struct
    {
        const char* typed;
        bool enter; // Enter, else the field's timer
        double gain;
        const char* shownC;
        const char* shownRu;
    } cases[] = {
        {"5", true, 5.0, "5.0", "5,0"},
        {"15", true, 12.0, "12.0", "12,0"},
        {"-95", true, -80.0, "-80.0", "-80,0"},
        {"", false, 0.0, "0.0", "0,0"},
        // No number: the slider stays at the start's gain.
        {"-", true, 3.0, "-", "-"},
        {"-", false, 3.0, "-", "-"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "\"" << c.typed << "\"" << (c.enter ? " and Enter" : " and the timer"));
        Eval(slider, QStringLiteral("updateGain(3)"));
        harness.Settle();
        TypeOver(QString::fromLatin1(c.typed));
        if (c.enter)
            harness.Key(Qt::Key_Return);
        else
            Fire(field, "applyTextTimer");
        EXPECT_NEAR(slider->property("gain").toDouble(), c.gain, 1e-9);
        EXPECT_EQ(field->property("text").toString().toStdString(), russian ? c.shownRu : c.shownC);
    }
}

TEST_F(VolumeLevelBlocksTest, TheHintAndTheResetToolTipReadInRussianFromTheCatalogue)
{
    Load();
    QQuickItem* reset = harness.Find(QStringLiteral("reset"));
    ASSERT_NE(reset, nullptr);
    QQuickItem* hintText = Part(Part(levels, "appliedHint"), "appliedHintText");
    const auto texts = [&] {
        return hintText->property("text").toString().toStdString() + " | " +
               Eval(reset, QStringLiteral("ToolTip.text")).toString().toStdString();
    };
    EXPECT_EQ(texts(), "Applied | Reset");
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/orvanel/common/translations/ru_RU.qm")));
    QCoreApplication::installTranslator(&translator);
    harness.Engine().retranslate();
    EXPECT_EQ(texts(), "Установлено | Сбросить");
    QCoreApplication::removeTranslator(&translator);
    harness.Engine().retranslate();
}

TEST_F(VolumeLevelBlocksTest, TheIconButtonsAreAsWideAsTheirIconsAndThePflButtonTakesItsHostsButtonColour)
{
    Load();
    QQuickItem* iconButton = harness.Find(QStringLiteral("iconButton"));
    QQuickItem* reset = harness.Find(QStringLiteral("reset"));
    QQuickItem* pfl = harness.Find(QStringLiteral("pfl"));
    ASSERT_TRUE(iconButton && reset && pfl);
    EXPECT_EQ(iconButton->width(), 30) << "the shared name serves outside the module";
    EXPECT_EQ(reset->width(), 12);
    EXPECT_TRUE(pfl->property("checkable").toBool());
    EXPECT_EQ(Eval(pfl, QStringLiteral("palette.button")).value<QColor>(), QColor(QStringLiteral("#123456")));
}

INSTANTIATE_TEST_SUITE_P(Locales, VolumeLevelTextTest, ::testing::Values("C", "ru_RU"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             return std::string(info.param) == "C" ? std::string("C") : std::string("Russian");
                         });
} // namespace volumelevelblockstest
