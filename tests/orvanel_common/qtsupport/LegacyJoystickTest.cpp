// The VX-604 arrow pad, worked with the real mouse: which actions each
// gesture on its five keys gives and when (a short click both at the
// release, a long left press its press once the long press is recognised,
// nothing for the second click of a quick series or for the right button),
// the one engaged direction in between, and where the keys and their
// pictures sit in the pad at both icon sizes.

#include "ItemTree.h"
#include "QuickViewHarness.h"
#include "SignalLogHost.h"
#include "WaitFor.h"

#include <QtCore/QPointF>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace legacyjoysticktest
{
// The program's controls style.
const char kPadStyle[] = "Fusion";
// Timestamp distance given to a release after a long press: past the
// keys' 0.5 s, so the release is no tap.
const int kPadLongPressMs = 800;
// Long enough for the long-press timer on a loaded machine.
const std::chrono::seconds kPadLongPressDeadline{20};

// Direction codes of the pad's keys.
const int kUp = 0x00;
const int kRight = 0x01;
const int kDown = 0x02;
const int kLeft = 0x03;
const int kCentre = 0x04;

enum class PadStep
{
    LeftPress,
    LeftRelease,
    // A left release whose timestamp lies past the long-press threshold.
    LeftReleaseLate,
    // Waits until the pressed key has recognised its long press.
    WaitLongPress,
    // Two left clicks of one quick series.
    LeftDoubleClick,
    RightPress,
    RightRelease,
};

// One step on the key of a direction, the actions it must give (joined by
// spaces) and the direction engaged after it (-1: free).
struct PadAction
{
    PadStep step;
    int key;
    const char* actions;
    int engaged;
};

struct PadGesture
{
    const char* name;
    bool holdable;
    std::vector<PadAction> actions;
};

class LegacyJoystickTest : public ::testing::Test
{
protected:
    // Two pads: "pad" (default icon size, `settings` added) logging its
    // actions, and "largePad" with the icon size the VX-604 screen gives it.
    void LoadPads(const QString& settings)
    {
        root = harness.Load(qttest::SignalLogHostQml(
            QStringLiteral("    OrvCommonUi.LegacyJoystick {\n"
                           "        objectName: \"pad\"\n"
                           "        x: 100; y: 100\n"
                           "        joystick_id: 7\n"
                           "        onAction: (d, a) => host.log.push('action ' + d + ' ' + a)\n"
                           "        %1\n"
                           "    }\n"
                           "    OrvCommonUi.LegacyJoystick {\n"
                           "        objectName: \"largePad\"\n"
                           "        x: 300; y: 100\n"
                           "        joystick_id: 0\n"
                           "        iconSize: 24\n"
                           "    }\n")
                .arg(settings)));
        ASSERT_NE(root, nullptr);
        pad = harness.Find(QStringLiteral("pad"));
        ASSERT_NE(pad, nullptr);
        // Real geometry before the first pointer event.
        (void)harness.Grab();
    }
    static QQuickItem* KeyOf(QQuickItem* pad, int direction)
    {
        return qttest::ItemNamed(pad, QStringLiteral("legacyJoystickButton%1").arg(direction));
    }
    QPoint KeyCentre(int direction) const
    {
        QQuickItem* const key = KeyOf(pad, direction);
        EXPECT_NE(key, nullptr) << "no key " << direction;
        if (!key)
            return {};
        return key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint();
    }
    void Perform(const PadAction& action)
    {
        QQuickView* const view = &harness.View();
        const QPoint at = KeyCentre(action.key);
        switch (action.step)
        {
        case PadStep::LeftPress:
            QTest::mouseMove(view, at);
            harness.Settle();
            longPresses = std::make_unique<QSignalSpy>(
                KeyOf(pad, action.key)->findChild<QObject*>(QStringLiteral("leftTap")), SIGNAL(longPressed()));
            QTest::mousePress(view, Qt::LeftButton, {}, at);
            break;
        case PadStep::LeftRelease:
            QTest::mouseRelease(view, Qt::LeftButton, {}, at);
            break;
        case PadStep::LeftReleaseLate:
            QTest::mouseRelease(view, Qt::LeftButton, {}, at, kPadLongPressMs);
            break;
        case PadStep::WaitLongPress:
            ASSERT_NE(longPresses, nullptr);
            EXPECT_TRUE(testsupport::WaitFor(
                [&] {
                    harness.Settle();
                    return longPresses->count() > 0;
                },
                kPadLongPressDeadline));
            break;
        case PadStep::LeftDoubleClick:
            QTest::mouseMove(view, at);
            harness.Settle();
            QTest::mouseDClick(view, Qt::LeftButton, {}, at);
            break;
        case PadStep::RightPress:
            QTest::mouseMove(view, at);
            harness.Settle();
            QTest::mousePress(view, Qt::RightButton, {}, at);
            break;
        case PadStep::RightRelease:
            QTest::mouseRelease(view, Qt::RightButton, {}, at);
            break;
        }
        harness.Settle();
    }
    // The actions logged since the last call.
    std::string TakeActions()
    {
        const std::string actions = qttest::SignalLog(harness, root);
        qttest::ClearSignalLog(harness, root);
        return actions;
    }

    qttest::QuickViewHarness harness{kPadStyle};
    QQuickItem* root = nullptr;
    QQuickItem* pad = nullptr;
    std::unique_ptr<QSignalSpy> longPresses;
};

TEST_F(LegacyJoystickTest, GesturesGiveTheirActionsAtTheirSteps)
{
    using S = PadStep;
    const std::vector<PadGesture> gestures = {
        {"short click on the centre: both at the release",
         true,
         {{S::LeftPress, kCentre, "", -1}, {S::LeftRelease, kCentre, "action 4 1 action 4 2", -1}}},
        {"short clicks on the four arrows",
         true,
         {{S::LeftPress, kUp, "", -1},
          {S::LeftRelease, kUp, "action 0 1 action 0 2", -1},
          {S::LeftPress, kRight, "", -1},
          {S::LeftRelease, kRight, "action 1 1 action 1 2", -1},
          {S::LeftPress, kDown, "", -1},
          {S::LeftRelease, kDown, "action 2 1 action 2 2", -1},
          {S::LeftPress, kLeft, "", -1},
          {S::LeftRelease, kLeft, "action 3 1 action 3 2", -1}}},
        {"long press on up: the press at 0.5 s, the release at the release, then free",
         true,
         {{S::LeftPress, kUp, "", -1},
          {S::WaitLongPress, kUp, "action 0 1", kUp},
          {S::LeftReleaseLate, kUp, "action 0 2", -1},
          {S::LeftPress, kCentre, "", -1},
          {S::LeftRelease, kCentre, "action 4 1 action 4 2", -1}}},
        // The second click reports only a release, which engages nothing.
        {"quick double click on right: only the first click counts",
         true,
         {{S::LeftDoubleClick, kRight, "action 1 1 action 1 2", -1}}},
        {"right click on left and on the centre",
         true,
         {{S::RightPress, kLeft, "", -1},
          {S::RightRelease, kLeft, "", -1},
          {S::RightPress, kCentre, "", -1},
          {S::RightRelease, kCentre, "", -1}}},
        {"not holdable: a long press on down gives nothing, a click still both",
         false,
         {{S::LeftPress, kDown, "", -1},
          {S::WaitLongPress, kDown, "", -1},
          {S::LeftReleaseLate, kDown, "", -1},
          {S::LeftPress, kDown, "", -1},
          {S::LeftRelease, kDown, "action 2 1 action 2 2", -1}}},
    };
    for (const PadGesture& gesture : gestures)
    {
        SCOPED_TRACE(gesture.name);
        LoadPads(QStringLiteral("holdable: %1").arg(gesture.holdable ? "true" : "false"));
        for (size_t i = 0; i < gesture.actions.size(); ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i));
            const PadAction& action = gesture.actions[i];
            Perform(action);
            EXPECT_EQ(TakeActions(), action.actions);
            EXPECT_EQ(pad->property("held_idx").toInt(), action.engaged);
            EXPECT_EQ(pad->property("any_held").toBool(), action.engaged != -1);
            // The pad never takes the latch away from its keys.
            EXPECT_EQ(pad->property("holdable").toBool(), gesture.holdable);
        }
    }
}

// The long press the pad waits for is the keys' half second.
TEST_F(LegacyJoystickTest, TheKeysRecogniseALongPressAfterHalfASecond)
{
    LoadPads({});
    for (int direction : {kUp, kRight, kDown, kLeft, kCentre})
    {
        QObject* const tap = KeyOf(pad, direction)->findChild<QObject*>(QStringLiteral("leftTap"));
        ASSERT_NE(tap, nullptr) << direction;
        EXPECT_DOUBLE_EQ(tap->property("longPressThreshold").toDouble(), 0.5) << direction;
    }
}

struct KeyPlace
{
    int direction;
    int column;
    // Row 0 top, 2 bottom.
    int row;
    const char* picture;
};

// A pad four icons wide and high, its keys in the cross of a 3 x 3 grid of
// equal columns, each with the picture of its direction at the icon size.
TEST_F(LegacyJoystickTest, KeysSitInTheCrossOfTheirPadWithTheirPictures)
{
    const KeyPlace places[] = {
        // The centre first: the keys beside it are measured against it.
        {kCentre, 1, 1, "baseline_radio_button_checked_black_18dp"},
        {kUp, 1, 0, "baseline_arrow_drop_up_black_18dp"},
        {kLeft, 0, 1, "baseline_arrow_left_black_18dp"},
        {kRight, 2, 1, "baseline_arrow_right_black_18dp"},
        {kDown, 1, 2, "baseline_arrow_drop_down_black_18dp"},
    };
    LoadPads({});
    struct PadSize
    {
        const char* name;
        int iconSize;
    };
    for (const PadSize& size : {PadSize{"pad", 12}, PadSize{"largePad", 24}})
    {
        SCOPED_TRACE(size.name);
        QQuickItem* const subject = harness.Find(QString::fromLatin1(size.name));
        ASSERT_NE(subject, nullptr);
        EXPECT_EQ(subject->width(), 4 * size.iconSize);
        EXPECT_EQ(subject->height(), 4 * size.iconSize);
        double rowCentre[3] = {0, 0, 0};
        for (const KeyPlace& place : places)
        {
            SCOPED_TRACE("direction " + std::to_string(place.direction));
            QQuickItem* const key = KeyOf(subject, place.direction);
            ASSERT_NE(key, nullptr);
            const QPointF centre = key->mapToItem(subject, QPointF(key->width() / 2, key->height() / 2));
            EXPECT_EQ(int(centre.x() * 3 / subject->width()), place.column);
            EXPECT_GE(key->mapToItem(subject, QPointF(0, 0)).y(), 0);
            EXPECT_LE(key->mapToItem(subject, QPointF(0, key->height())).y(), subject->height());
            EXPECT_EQ(harness.Eval(key, QStringLiteral("icon.width")).toInt(), size.iconSize);
            EXPECT_EQ(harness.Eval(key, QStringLiteral("icon.height")).toInt(), size.iconSize);
            const std::string picture =
                harness.Eval(key, QStringLiteral("icon.source.toString()")).toString().toStdString();
            EXPECT_NE(picture.find(std::string("/") + place.picture + "."), std::string::npos) << picture;
            if (place.column == 1)
                rowCentre[place.row] = centre.y();
            else
                EXPECT_DOUBLE_EQ(centre.y(), rowCentre[1]) << "beside the centre";
        }
        EXPECT_LT(rowCentre[0], rowCentre[1]);
        EXPECT_LT(rowCentre[1], rowCentre[2]);
    }
}
} // namespace legacyjoysticktest
