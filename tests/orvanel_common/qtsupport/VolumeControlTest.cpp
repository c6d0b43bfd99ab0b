// The encoder knob, turned and pushed with the real mouse and stepped with
// keys: one step action per ten moves by the sign of the tenth, over the
// whole circle and also where the tenth crosses the top and the value wraps;
// the knob's push and
// release by the right button only; the plus, minus and volume keys step at
// once without touching the move count; the ring points at the dial's angle;
// a disabled knob is faint.

#include "QuickViewHarness.h"
#include "SignalLogHost.h"

#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace volumecontroltest
{
// The program's controls style.
const char kKnobStyle[] = "Fusion";
const int kKnobLeft = 100;
const int kKnobTop = 100;
// Where the pointer circles the knob's centre.
const double kPointerRadius = 60;

class VolumeControlTest : public ::testing::Test
{
protected:
    // A knob named "knob" of `size` with `settings`, whose actions a host
    // records in order in `log` as "direction,action".
    void LoadKnob(int size, const QString& settings = QString())
    {
        root = harness.Load(qttest::SignalLogHostQml(QStringLiteral(
                                "    OrvCommonUi.VolumeControl {\n"
                                "        objectName: \"knob\"\n"
                                "        x: %1; y: %2\n"
                                "        size: %3\n"
                                "        onAction: (btn_direction, btn_action) => host.log.push(btn_direction + \",\" + btn_action)\n"
                                "        %4\n"
                                "    }\n"))
                                .arg(kKnobLeft)
                                .arg(kKnobTop)
                                .arg(size)
                                .arg(settings));
        ASSERT_NE(root, nullptr);
        knob = harness.Find(QStringLiteral("knob"));
        ASSERT_NE(knob, nullptr);
        background = knob->findChild<QQuickItem*>(QStringLiteral("background"));
        handle = knob->findChild<QQuickItem*>(QStringLiteral("handle"));
        ASSERT_TRUE(background && handle);
        // Real geometry before the first pointer event.
        harness.Grab();
    }
    QPointF Centre() const { return knob->mapToScene(QPointF(knob->width() / 2, knob->height() / 2)); }
    // The pointer at an angle around the centre: 0 at the top, clockwise.
    QPoint At(double degrees) const
    {
        const double radians = degrees * std::numbers::pi / 180;
        const QPointF centre = Centre();
        return QPointF(centre.x() + kPointerRadius * std::sin(radians), centre.y() - kPointerRadius * std::cos(radians))
            .toPoint();
    }
    std::string Log() { return qttest::SignalLog(harness, root); }
    // Real pointer events, each followed by the work they queue.
    void MousePress(Qt::MouseButton button, QPoint at)
    {
        QTest::mousePress(&harness.View(), button, {}, at);
        harness.Settle();
    }
    void MouseRelease(Qt::MouseButton button, QPoint at)
    {
        QTest::mouseRelease(&harness.View(), button, {}, at);
        harness.Settle();
    }
    void MouseClick(Qt::MouseButton button, QPoint at)
    {
        QTest::mouseClick(&harness.View(), button, {}, at);
        harness.Settle();
    }
    void MouseMove(QPoint at)
    {
        QTest::mouseMove(&harness.View(), at);
        harness.Settle();
    }
    std::string Palette(const char* role)
    {
        return harness.Eval(knob, QStringLiteral("palette.%1").arg(QLatin1String(role)))
            .value<QColor>()
            .name()
            .toStdString();
    }
    static std::string BorderColour(QQuickItem* item)
    {
        return item->property("border").value<QObject*>()->property("color").value<QColor>().name().toStdString();
    }

    qttest::QuickViewHarness harness{kKnobStyle};
    QQuickItem* root = nullptr;
    QQuickItem* knob = nullptr;
    QQuickItem* background = nullptr;
    QQuickItem* handle = nullptr;
};

// `count` angles from `from + step` on, `step` apart.
std::vector<double> TurnBy(double from, double step, int count)
{
    std::vector<double> angles;
    for (int i = 1; i <= count; ++i)
        angles.push_back(from + step * i);
    return angles;
}
// The steps followed by more: angles of moves, or keys.
template <typename T>
std::vector<T> Then(std::vector<T> steps, const std::vector<T>& more)
{
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

TEST_F(VolumeControlTest, EveryTenthMoveStepsByItsOwnSign)
{
    struct Case
    {
        const char* name;
        double pressAt;
        std::vector<double> moves;
        const char* log;
    };
    // The press turns the dial to the pointer, from the value 0: it is the
    // first move. The value is the pointer's angle over the whole circle
    // (0 at the top, clockwise), with no gap at the bottom; across the top
    // it jumps between 1 and 0.
    const Case cases[] = {
        {"nine moves clockwise", 30, TurnBy(30, 10, 8), ""},
        {"ten moves clockwise", 30, TurnBy(30, 10, 9), "0,0"},
        {"twenty moves clockwise, over the bottom", 30, TurnBy(30, 10, 19), "0,0 0,0"},
        {"nineteen moves clockwise", 30, TurnBy(30, 10, 18), "0,0"},
        {"ten moves anticlockwise", 330, TurnBy(330, -10, 9), "2,0"},
        {"a whole turn and a little more", 5, TurnBy(5, 10, 36), "0,0 0,0 0,0"},
        {"nine clockwise, the tenth back", 30, Then(TurnBy(30, 10, 8), {100}), "2,0"},
        {"nine anticlockwise, the tenth back", 330, Then(TurnBy(330, -10, 8), {260}), "0,0"},
        {"clockwise over the top on the tenth", 250, Then(TurnBy(250, 10, 8), {370}), "2,0"},
        {"anticlockwise over the top on the tenth", 110, Then(TurnBy(110, -10, 8), {-10}), "0,0"},
        {"clockwise over the top on the sixth", 290, Then(Then(TurnBy(290, 10, 4), {370}), TurnBy(370, 10, 4)), "0,0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadKnob(200);
        MousePress(Qt::LeftButton, At(c.pressAt));
        EXPECT_EQ(Log(), "");
        EXPECT_NEAR(knob->property("value").toDouble(), std::fmod(c.pressAt + 360, 360) / 360, 0.01);
        for (double angle : c.moves)
        {
            MouseMove(At(angle));
        }
        MouseRelease(Qt::LeftButton, At(c.moves.back()));
        EXPECT_EQ(Log(), c.log);
        // Turning is no push.
        EXPECT_FALSE(knob->property("held").toBool());
    }
}

TEST_F(VolumeControlTest, KeysStepAtOnceAndArrowKeysCountAsMoves)
{
    struct Case
    {
        const char* name;
        std::vector<int> keys;
        const char* log;
    };
    const int right = Qt::Key_Right;
    const int left = Qt::Key_Left;
    const std::vector<int> nineRight(9, right);
    const Case cases[] = {
        {"plus", {Qt::Key_Plus, Qt::Key_Plus}, "0,0 0,0"},
        {"minus", {Qt::Key_Minus, Qt::Key_Minus}, "2,0 2,0"},
        {"volume up", {Qt::Key_VolumeUp, Qt::Key_VolumeUp}, "0,0 0,0"},
        {"volume down", {Qt::Key_VolumeDown, Qt::Key_VolumeDown}, "2,0 2,0"},
        {"nine arrow moves", nineRight, ""},
        {"ten arrow moves", std::vector<int>(10, right), "0,0"},
        {"five up and five down by arrows", {right, right, right, right, right, left, left, left, left, left}, "2,0"},
        // A key step neither counts towards nor resets the move count.
        {"plus after nine moves, then the tenth", Then(nineRight, {Qt::Key_Plus, right}), "0,0 0,0"},
        {"minus after nine moves, then the tenth", Then(nineRight, {Qt::Key_Minus, right}), "2,0 0,0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadKnob(200);
        harness.Eval(knob, QStringLiteral("forceActiveFocus()"));
        ASSERT_TRUE(knob->hasActiveFocus());
        for (int key : c.keys)
            harness.Key(key);
        EXPECT_EQ(Log(), c.log);
    }
}

TEST_F(VolumeControlTest, RightButtonPushesAndReleasesTheKnob)
{
    LoadKnob(200);
    const QPoint centre = Centre().toPoint();
    const std::string mid = Palette("mid");
    const std::string pushed = Palette("buttonText");
    ASSERT_NE(mid, pushed);
    EXPECT_EQ(BorderColour(background), mid);

    MousePress(Qt::RightButton, centre);
    EXPECT_EQ(Log(), "4,1");
    EXPECT_TRUE(knob->property("held").toBool());
    EXPECT_TRUE(harness.Eval(knob, QStringLiteral("isHeld()")).toBool());
    EXPECT_EQ(BorderColour(background), pushed);

    MouseRelease(Qt::RightButton, centre);
    EXPECT_EQ(Log(), "4,1 4,2");
    EXPECT_FALSE(knob->property("held").toBool());
    EXPECT_EQ(BorderColour(background), mid);

    // The left button turns the dial and never pushes the knob; while it is
    // down both rings show the pressed colour.
    MousePress(Qt::LeftButton, centre);
    EXPECT_EQ(BorderColour(background), pushed);
    EXPECT_EQ(BorderColour(handle), pushed);
    MouseRelease(Qt::LeftButton, centre);
    EXPECT_EQ(Log(), "4,1 4,2");
    EXPECT_FALSE(knob->property("held").toBool());
    EXPECT_EQ(BorderColour(handle), mid);

    // The functions behind the push.
    harness.Eval(knob, QStringLiteral("switchHeld()"));
    harness.Eval(knob, QStringLiteral("switchHeld()"));
    EXPECT_EQ(Log(), "4,1 4,2 4,1 4,2");
}

TEST_F(VolumeControlTest, RingCirclesTheCentreAtTheDialsAngle)
{
    LoadKnob(60);
    EXPECT_EQ(knob->width(), 60.0);
    EXPECT_EQ(knob->height(), 60.0);
    // The ring turns the whole circle over the value range, from the top;
    // its middle stays 0.4 x 60 - 14 / 2 = 17 pixels from the centre.
    const double distance = 17;
    for (double value : {0.0, 0.25, 0.5, 0.75, 1.0})
    {
        SCOPED_TRACE(value);
        knob->setProperty("value", value);
        harness.Settle();
        const double radians = 360 * value * std::numbers::pi / 180;
        const QPointF ring = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
        const QPointF centre = Centre();
        EXPECT_NEAR(ring.x(), centre.x() + distance * std::sin(radians), 0.01);
        EXPECT_NEAR(ring.y(), centre.y() - distance * std::cos(radians), 0.01);
    }
}

TEST_F(VolumeControlTest, DisabledKnobIsFaintAndIgnoresThePointer)
{
    for (bool enabled : {true, false})
    {
        SCOPED_TRACE(enabled);
        LoadKnob(200, QStringLiteral("enabled: %1").arg(enabled ? "true" : "false"));
        const double opacity = enabled ? 1.0 : 0.3;
        EXPECT_DOUBLE_EQ(background->opacity(), opacity);
        EXPECT_DOUBLE_EQ(handle->opacity(), opacity);
        MouseClick(Qt::RightButton, Centre().toPoint());
        EXPECT_EQ(Log(), enabled ? "4,1 4,2" : "");
    }
}
} // namespace volumecontroltest
