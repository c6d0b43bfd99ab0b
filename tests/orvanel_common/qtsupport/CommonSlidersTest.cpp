// The common slider and gain slider, shown in the program's controls style:
// the value bubble and `valueApplied()` follow changes made with the pointer
// over the slider only, and the signal comes once after the last of them;
// the track is light from `from` to the value and dark beyond it in both
// orientations; the gain slider's wheel steps whole dB and its zero mark
// stands at the value 0, or at the end beyond which 0 lies.

#include "QuickViewHarness.h"
#include "WaitFor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QWheelEvent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>

namespace commonsliderstest
{
// The program's controls style.
const char kSliderStyle[] = "Fusion";
// The strip's thickness, as the sliders fix it.
const int kStrip = 4;
// The track's length in every geometry case, and the paddings around it.
const int kTrackLength = 300;
const int kAcross = 40;
const int kLeftPadding = 20;
const int kRightPadding = 10;
const int kTopPadding = 15;
const int kBottomPadding = 5;
// Track colours distinct from each other and from the window.
const char kLight[] = "#ff0000";
const char kDark[] = "#0000ff";
// Long enough for the bubble's 1500 ms on a loaded machine.
const std::chrono::seconds kSignalDeadline{20};

class CommonSlidersTest : public ::testing::Test
{
protected:
    // One slider of a type ("CommonSlider", "CommonGainSlider") named
    // "slider", with a track of kTrackLength along its orientation, and a
    // gain slider named "other" beside it; `settings` go into the first.
    void LoadSliders(const char* type, bool vertical, const QString& settings)
    {
        const int along = kTrackLength + (vertical ? kTopPadding + kBottomPadding : kLeftPadding + kRightPadding);
        const int across = kAcross + (vertical ? kLeftPadding + kRightPadding : kTopPadding + kBottomPadding);
        root = harness.Load(QStringLiteral("import QtQuick\n"
                                           "import orvanel_common.gui as OrvCommonUi\n"
                                           "Item {\n"
                                           "    width: 800\n"
                                           "    height: 600\n"
                                           "    OrvCommonUi.%1 {\n"
                                           "        objectName: \"slider\"\n"
                                           "        x: 100; y: 100; width: %2; height: %3\n"
                                           "        orientation: %4\n"
                                           "        leftPadding: %5; rightPadding: %6; topPadding: %7; bottomPadding: %8\n"
                                           "        lightBackgroundColor: \"%9\"\n"
                                           "        darkBackgroundColor: \"%10\"\n"
                                           "        %11\n"
                                           "    }\n"
                                           "    OrvCommonUi.CommonGainSlider {\n"
                                           "        objectName: \"other\"\n"
                                           "        x: 500; y: 100; width: 200; height: 40\n"
                                           "        from: -10; to: 10\n"
                                           "    }\n"
                                           "}\n")
                                .arg(QLatin1String(type))
                                .arg(vertical ? across : along)
                                .arg(vertical ? along : across)
                                .arg(vertical ? QStringLiteral("Qt.Vertical") : QStringLiteral("Qt.Horizontal"))
                                .arg(kLeftPadding)
                                .arg(kRightPadding)
                                .arg(kTopPadding)
                                .arg(kBottomPadding)
                                .arg(QLatin1String(kLight), QLatin1String(kDark), settings));
        ASSERT_NE(root, nullptr);
        slider = harness.Find(QStringLiteral("slider"));
        other = harness.Find(QStringLiteral("other"));
        ASSERT_TRUE(slider && other);
        track = Part(slider, "sliderTrack");
        handle = Part(slider, "sliderHandle");
        bubble = Part(slider, "valueBubble");
        timer = slider->findChild<QObject*>(QStringLiteral("tooltipTimer"));
        ASSERT_TRUE(track && handle && bubble && timer);
    }
    static QQuickItem* Part(QQuickItem* item, const char* name)
    {
        QQuickItem* const part = item->findChild<QQuickItem*>(QString::fromLatin1(name));
        EXPECT_NE(part, nullptr) << name;
        return part;
    }
    QPoint Centre(QQuickItem* item) const
    {
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // A real pointer move over the item (or to an empty spot of the view);
    // waits until the slider knows whether it is hovered.
    void PointAt(QQuickItem* item)
    {
        QTest::mouseMove(&harness.View(), item ? Centre(item) : QPoint(790, 590));
        harness.Settle();
        if (item)
        {
            EXPECT_TRUE(testsupport::WaitFor([&] {
                harness.Settle();
                return item->property("hovered").toBool();
            }));
        }
    }
    // One notch of the wheel up, over the item's middle.
    void Wheel(QQuickItem* item)
    {
        const QPointF at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QWheelEvent wheel(at, at, QPoint(0, 60), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(&harness.View(), &wheel);
        harness.Settle();
    }
    void FocusAndKey(QQuickItem* item, int key)
    {
        harness.Eval(item, QStringLiteral("forceActiveFocus()"));
        harness.Key(key);
    }
    // Waits, running the event loop, until the spied signal has come.
    static bool Arrives(const QSignalSpy& spy)
    {
        return testsupport::WaitFor(
            [&] {
                QCoreApplication::processEvents();
                return spy.count() > 0;
            },
            kSignalDeadline);
    }
    static double Value(QQuickItem* item) { return item->property("value").toDouble(); }
    static std::string Pixel(const QImage& image, QPointF scene)
    {
        const qreal ratio = image.devicePixelRatio();
        return image.pixelColor(int(std::floor(scene.x() * ratio)), int(std::floor(scene.y() * ratio))).name().toStdString();
    }

    qttest::QuickViewHarness harness{kSliderStyle};
    QQuickItem* root = nullptr;
    QQuickItem* slider = nullptr;
    QQuickItem* other = nullptr;
    QQuickItem* track = nullptr;
    QQuickItem* handle = nullptr;
    QQuickItem* bubble = nullptr;
    QObject* timer = nullptr;
};

TEST_F(CommonSlidersTest, HoveredChangesShowTheValueAndSignalOnceAfterTheLast)
{
    struct Case
    {
        const char* type;
        bool vertical;
        bool wheel;
        const char* settings;
        double step;
    };
    const Case cases[] = {
        // Keys with the pointer over the slider.
        {"CommonSlider", false, false, "from: 0; to: 10; stepSize: 1; value: 2", 1},
        {"CommonSlider", true, false, "from: 0; to: 10; stepSize: 1; value: 2", 1},
        // The gain slider's wheel moves it by 1 dB a notch.
        {"CommonGainSlider", true, true, "from: -20; to: 10; value: -3", 1},
        {"CommonGainSlider", false, true, "from: -20; to: 10; value: -3", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + (c.vertical ? " vertical" : " horizontal"));
        LoadSliders(c.type, c.vertical, QString::fromLatin1(c.settings));
        QSignalSpy applied(slider, SIGNAL(valueApplied()));
        EXPECT_FALSE(slider->property("visibleTooltip").toBool());
        EXPECT_FALSE(bubble->isVisible());
        PointAt(slider);

        double expected = Value(slider);
        for (int change = 0; change < 3; ++change)
        {
            SCOPED_TRACE(change);
            if (c.wheel)
                Wheel(slider);
            else
                FocusAndKey(slider, c.vertical ? Qt::Key_Up : Qt::Key_Right);
            expected += c.step;
            ASSERT_EQ(Value(slider), expected);
            // The bubble shows the value, 2 pixels above the handle and
            // centred on it, and the wait for the value to settle runs anew.
            EXPECT_TRUE(slider->property("visibleTooltip").toBool());
            EXPECT_TRUE(bubble->isVisible());
            EXPECT_TRUE(timer->property("running").toBool());
            EXPECT_EQ(applied.count(), 0);
            EXPECT_EQ(Part(bubble, "valueBubbleText")->property("text").toString(), QString::number(expected));
            EXPECT_EQ(bubble->width(), 5 * kStrip);
            EXPECT_EQ(bubble->height(), 5 * kStrip);
            const QPointF bubbleBottom = bubble->mapToScene(QPointF(bubble->width() / 2, bubble->height()));
            const QPointF handleTop = handle->mapToScene(QPointF(handle->width() / 2, 0));
            EXPECT_EQ(bubbleBottom.x(), handleTop.x());
            EXPECT_EQ(bubbleBottom.y(), handleTop.y() - 2);
        }
        ASSERT_TRUE(Arrives(applied));
        // One signal, with the bubble gone, and no wait left to bring another.
        EXPECT_EQ(applied.count(), 1);
        EXPECT_FALSE(slider->property("visibleTooltip").toBool());
        EXPECT_FALSE(bubble->isVisible());
        EXPECT_FALSE(timer->property("running").toBool());
        EXPECT_EQ(Value(slider), expected);
    }
}

TEST_F(CommonSlidersTest, ChangesWithoutThePointerOverItOrWithTheBubbleOffShowAndSignalNothing)
{
    enum class Change
    {
        KeyElsewhere,
        KeyHoveredBubbleOff,
        HostElsewhere
    };
    struct Case
    {
        const char* name;
        Change change;
        const char* settings;
    };
    const Case cases[] = {
        {"a key with the pointer elsewhere", Change::KeyElsewhere, ""},
        {"a key over the slider with the bubble off", Change::KeyHoveredBubbleOff, "showTooltip: false"},
        {"the host's change with the pointer elsewhere", Change::HostElsewhere, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadSliders("CommonSlider", false, QStringLiteral("from: 0; to: 10; stepSize: 1; value: 5; %1")
                                               .arg(QLatin1String(c.settings)));
        QSignalSpy applied(slider, SIGNAL(valueApplied()));
        QSignalSpy shown(slider, SIGNAL(visibleTooltipChanged()));
        QSignalSpy otherApplied(other, SIGNAL(valueApplied()));
        PointAt(c.change == Change::KeyHoveredBubbleOff ? slider : nullptr);
        ASSERT_EQ(slider->property("hovered").toBool(), c.change == Change::KeyHoveredBubbleOff);

        if (c.change == Change::HostElsewhere)
            slider->setProperty("value", 7);
        else
            FocusAndKey(slider, Qt::Key_Right);
        EXPECT_EQ(Value(slider), c.change == Change::HostElsewhere ? 7 : 6);
        EXPECT_FALSE(timer->property("running").toBool());

        // A hovered change of the other slider, made after this one, signals
        // only once this one's wait would have run out too.
        PointAt(other);
        Wheel(other);
        ASSERT_TRUE(Arrives(otherApplied));
        EXPECT_EQ(applied.count(), 0);
        EXPECT_EQ(shown.count(), 0);
        EXPECT_FALSE(bubble->isVisible());
    }
}

TEST_F(CommonSlidersTest, TrackIsLightFromTheStartToTheValueAndDarkBeyondIt)
{
    struct Case
    {
        const char* type;
        bool vertical;
        bool mirrored;
        double from;
        double to;
        double value;
    };
    const Case cases[] = {
        {"CommonSlider", false, false, 0, 100, 25},
        {"CommonSlider", false, false, -20, 10, 2.5},
        {"CommonSlider", true, false, 0, 100, 25},
        {"CommonSlider", true, false, -20, 10, 2.5},
        // A mirrored slider starts at the right, and its light stretch too.
        {"CommonSlider", false, true, 0, 100, 25},
        {"CommonGainSlider", false, false, -20, 10, -5},
        {"CommonGainSlider", true, false, -20, 10, -5},
        {"CommonGainSlider", true, false, -20, 10, 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + (c.vertical ? " vertical " : " horizontal ") +
                     (c.mirrored ? "mirrored " : "") + std::to_string(c.from) + ".." + std::to_string(c.to) + " at " +
                     std::to_string(c.value));
        LoadSliders(c.type, c.vertical,
                    QStringLiteral("from: %1; to: %2; value: %3; LayoutMirroring.enabled: %4")
                        .arg(c.from)
                        .arg(c.to)
                        .arg(c.value)
                        .arg(QLatin1String(c.mirrored ? "true" : "false")));
        const QImage image = harness.Grab();
        QQuickItem* const part = Part(track, "sliderTrackPart");
        ASSERT_NE(part, nullptr);
        const double fraction = (c.value - c.from) / (c.to - c.from);
        const double lightLength = fraction * kTrackLength;

        // The strip lies along the available length, centred across it (a
        // vertical one on the line x = left padding), and the handle across
        // the strip at the value.
        const QPointF trackAt = track->mapToItem(slider, QPointF(0, 0));
        const QPointF handleMiddle = handle->mapToItem(slider, QPointF(handle->width() / 2, handle->height() / 2));
        const double handleLength = c.vertical ? handle->height() : handle->width();
        const double handleTravel = (kTrackLength - handleLength) * (c.vertical || c.mirrored ? 1 - fraction : fraction);
        if (c.vertical)
        {
            EXPECT_EQ(track->width(), kStrip);
            EXPECT_EQ(track->height(), kTrackLength);
            EXPECT_EQ(trackAt, QPointF(kLeftPadding - kStrip / 2, kTopPadding));
            EXPECT_EQ(handle->width(), 3 * kStrip);
            EXPECT_EQ(handle->height(), kStrip);
            EXPECT_EQ(handleMiddle.x(), kLeftPadding);
            EXPECT_DOUBLE_EQ(handleMiddle.y(), kTopPadding + handleTravel + kStrip / 2.0);
        }
        else
        {
            EXPECT_EQ(track->width(), kTrackLength);
            EXPECT_EQ(track->height(), kStrip);
            EXPECT_EQ(trackAt, QPointF(kLeftPadding, kTopPadding + (kAcross - kStrip) / 2));
            EXPECT_EQ(handle->width(), kStrip);
            EXPECT_EQ(handle->height(), 3 * kStrip);
            EXPECT_DOUBLE_EQ(handleMiddle.x(), kLeftPadding + handleTravel + kStrip / 2.0);
            EXPECT_EQ(handleMiddle.y(), kTopPadding + kAcross / 2);
        }

        // The light stretch runs from the range's start to the value: the
        // strip's left part (right part when mirrored) horizontally, its
        // bottom part vertically, where the dark top part ends.
        double lightStart = 0;
        double lightEnd = 0;
        if (c.vertical)
        {
            EXPECT_EQ(part->x(), 0);
            EXPECT_EQ(part->y(), 0);
            EXPECT_EQ(part->width(), kStrip);
            EXPECT_DOUBLE_EQ(part->height(), kTrackLength - lightLength);
            EXPECT_EQ(part->property("color").value<QColor>(), QColor(QLatin1String(kDark)));
            EXPECT_EQ(track->property("color").value<QColor>(), QColor(QLatin1String(kLight)));
            lightStart = kTrackLength - lightLength;
            lightEnd = kTrackLength;
        }
        else
        {
            EXPECT_DOUBLE_EQ(part->x(), c.mirrored ? kTrackLength - lightLength : 0);
            EXPECT_EQ(part->y(), 0);
            EXPECT_DOUBLE_EQ(part->width(), lightLength);
            EXPECT_EQ(part->height(), kStrip);
            EXPECT_EQ(part->property("color").value<QColor>(), QColor(QLatin1String(kLight)));
            EXPECT_EQ(track->property("color").value<QColor>(), QColor(QLatin1String(kDark)));
            lightStart = c.mirrored ? kTrackLength - lightLength : 0;
            lightEnd = lightStart + lightLength;
        }
        // The window paints so in the middle of each stretch, away from the
        // handle and any zero mark.
        const double darkStart = lightStart > 0 ? 0 : lightEnd;
        const double darkEnd = lightStart > 0 ? lightStart : kTrackLength;
        const auto along = [&](double at) {
            const QPointF local = c.vertical ? QPointF(kStrip / 2.0, at) : QPointF(at, kStrip / 2.0);
            return track->mapToScene(local);
        };
        EXPECT_EQ(Pixel(image, along(lightStart + lightLength / 4)), kLight);
        EXPECT_EQ(Pixel(image, along(darkStart + (darkEnd - darkStart) * 3 / 4)), kDark);
    }
}

TEST_F(CommonSlidersTest, GainSliderZeroMarkStandsAtTheValueZeroOrAtTheEndBeyondWhichZeroLies)
{
    struct Case
    {
        const char* name;
        bool vertical;
        bool mirrored;
        int from;
        int to;
        int offset;
    };
    const Case cases[] = {
        // 300 / 30 * 10, half a strip above the value 0.
        {"vertical -20..10", true, false, -20, 10, 98},
        {"vertical 5..20", true, false, 5, 20, kTrackLength},
        {"vertical -20..-5", true, false, -20, -5, 0},
        {"vertical 0..10", true, false, 0, 10, kTrackLength - kStrip / 2},
        {"vertical -10..0", true, false, -10, 0, -kStrip / 2},
        // An empty range at 0 holds 0 at its start, where the handle stands.
        {"vertical 0..0", true, false, 0, 0, kTrackLength - kStrip / 2},
        // A reversed range has 0 where its values put it.
        {"vertical 10..-20", true, false, 10, -20, 198},
        // On a left-to-right track 0 lies at 300 * 20 / 30.
        {"horizontal -20..10", false, false, -20, 10, 200},
        {"horizontal 5..20", false, false, 5, 20, 0},
        {"horizontal -20..-5", false, false, -20, -5, kTrackLength},
        {"horizontal 0..10", false, false, 0, 10, 0},
        {"horizontal -20..10 mirrored", false, true, -20, 10, 100},
        {"horizontal 5..20 mirrored", false, true, 5, 20, kTrackLength},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadSliders("CommonGainSlider", c.vertical,
                    QStringLiteral("from: %1; to: %2; LayoutMirroring.enabled: %3")
                        .arg(c.from)
                        .arg(c.to)
                        .arg(QLatin1String(c.mirrored ? "true" : "false")));
        harness.Grab();
        QQuickItem* const mark = Part(track, "zeroMark");
        ASSERT_NE(mark, nullptr);
        EXPECT_EQ(mark->property("color").value<QColor>(), QColor(QLatin1String(kLight)));
        // A cross line of three strip widths, centred on the strip.
        if (c.vertical)
        {
            EXPECT_EQ(slider->property("zeroHeight").toInt(), c.offset);
            EXPECT_EQ(mark->y(), c.offset);
            EXPECT_EQ(mark->x(), -kStrip);
            EXPECT_EQ(mark->width(), 3 * kStrip);
            EXPECT_EQ(mark->height(), 1);
            EXPECT_EQ(mark->mapToItem(slider, QPointF(mark->width() / 2, 0)).x(), kLeftPadding);
        }
        else
        {
            EXPECT_EQ(slider->property("zeroWidth").toInt(), c.offset);
            EXPECT_EQ(mark->x(), c.offset);
            EXPECT_EQ(mark->y(), -kStrip);
            EXPECT_EQ(mark->width(), 1);
            EXPECT_EQ(mark->height(), 3 * kStrip);
            EXPECT_EQ(mark->mapToItem(slider, QPointF(0, mark->height() / 2)).y(), kTopPadding + kAcross / 2);
        }
    }
}

TEST_F(CommonSlidersTest, GainSliderIsAsLargeAsItsHandleUntilItsHostSizesIt)
{
    root = harness.Load(QStringLiteral("import QtQuick\n"
                                       "import orvanel_common.gui as OrvCommonUi\n"
                                       "Item {\n"
                                       "    width: 800\n"
                                       "    height: 600\n"
                                       "    OrvCommonUi.CommonGainSlider { objectName: \"horizontal\" }\n"
                                       "    OrvCommonUi.CommonGainSlider { objectName: \"vertical\"; y: 100; orientation: Qt.Vertical }\n"
                                       "}\n"));
    ASSERT_NE(root, nullptr);
    for (const bool vertical : {false, true})
    {
        SCOPED_TRACE(vertical ? "vertical" : "horizontal");
        QQuickItem* const gain = harness.Find(QLatin1String(vertical ? "vertical" : "horizontal"));
        ASSERT_NE(gain, nullptr);
        EXPECT_EQ(gain->implicitWidth(), vertical ? 3 * kStrip : kStrip);
        EXPECT_EQ(gain->implicitHeight(), vertical ? kStrip : 3 * kStrip);
        EXPECT_EQ(gain->width(), gain->implicitWidth());
        EXPECT_EQ(gain->height(), gain->implicitHeight());
        EXPECT_TRUE(gain->property("wheelEnabled").toBool());
        EXPECT_EQ(gain->property("stepSize").toDouble(), 1.0);
    }
}
} // namespace commonsliderstest
