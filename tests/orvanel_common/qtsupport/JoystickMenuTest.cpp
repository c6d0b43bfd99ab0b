// The menu block and the gain encoder of the emulated panels, worked with the
// real mouse and keys: the menu joystick's press and release pairs carry the
// joystick's id, the encoder's steps and knob pushes carry the encoder's id,
// an encoder used alone passes its knob's actions on unchanged; and the
// block's layout: a frame with no light top line filling its cell, the
// joystick centred in the upper cell above the encoder in the lower one.

#include "JoystickSegments.h"
#include "QuickViewHarness.h"
#include "SignalLogHost.h"

#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QUrl>
#include <QtGui/QColor>
#include <QtQml/QQmlComponent>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

namespace joystickmenutest
{
// The program's controls style.
const char kMenuStyle[] = "Fusion";
// The ids a panel gives the block.
const int kMenuJoystickId = 15;
const int kMenuEncoderId = 14;
const int kLoneEncoderId = 7;
// Where the pointer circles the knob's centre, inside the 60 x 60 knob.
const double kKnobPointerRadius = 20;

enum class Subject
{
    // A JoystickMenu in a panel cell.
    Menu,
    // An EncoderControl by itself.
    LoneEncoder,
};

enum class Act
{
    // On the menu joystick's segment `arg` (a direction code).
    SegmentLeftPress,
    SegmentLeftRelease,
    SegmentRightPress,
    SegmentRightRelease,
    // Keyboard focus to the joystick or to the knob.
    FocusJoystick,
    FocusKnob,
    // Key `arg` pressed or released.
    KeyPress,
    KeyRelease,
    // The knob: the right button at its centre; the left button at the
    // pointer angle `arg` (degrees, 0 at the top, clockwise).
    KnobRightPress,
    KnobRightRelease,
    KnobLeftPress,
    KnobMove,
    KnobLeftRelease,
};

// A user action and what the subject must report for it, in order.
struct MenuStep
{
    Act act;
    int arg;
    const char* log;
};

struct MenuCase
{
    const char* name;
    Subject subject;
    std::vector<MenuStep> steps;
};

// Nine pointer moves `step` degrees apart after a press at `from`: with the
// press, ten moves of the dial.
std::vector<MenuStep> TenMoves(int from, int step, const char* lastLog)
{
    std::vector<MenuStep> steps = {{Act::KnobLeftPress, from, ""}};
    for (int i = 1; i <= 9; ++i)
        steps.push_back({Act::KnobMove, from + step * i, i == 9 ? lastLog : ""});
    steps.push_back({Act::KnobLeftRelease, from + step * 9, ""});
    return steps;
}

class JoystickMenuTest : public ::testing::Test
{
protected:
    // The block in a panel cell of `width` x `height`, with the ids set and
    // `settings` added, its two signals logged as "menu id,d,a" and
    // "encoder id,d,a".
    void LoadMenu(int width = 120, int height = 200, const QString& settings = QString())
    {
        Load(QStringLiteral("    Item {\n"
                            "        objectName: \"panelCell\"\n"
                            "        x: 100; y: 50\n"
                            "        width: %1; height: %2\n"
                            "        OrvCommonUi.JoystickMenu {\n"
                            "            objectName: \"menu\"\n"
                            "            joystick_id: %3\n"
                            "            encoder_id: %4\n"
                            "            %5\n"
                            "            onMenuJoystickAction: (id, d, a) => host.log.push(\"menu \" + id + \",\" + d + \",\" + a)\n"
                            "            onEncoderAction: (id, d, a) => host.log.push(\"encoder \" + id + \",\" + d + \",\" + a)\n"
                            "        }\n"
                            "    }\n")
                 .arg(width)
                 .arg(height)
                 .arg(kMenuJoystickId)
                 .arg(kMenuEncoderId)
                 .arg(settings));
    }
    // The encoder alone at (200, 200), its signal logged as "gain d,a".
    void LoadLoneEncoder()
    {
        Load(QStringLiteral("    OrvCommonUi.EncoderControl {\n"
                            "        objectName: \"loneEncoder\"\n"
                            "        x: 200; y: 200\n"
                            "        controlId: %1\n"
                            "        onJoystickAction: (d, a) => host.log.push(\"gain \" + d + \",\" + a)\n"
                            "    }\n")
                 .arg(kLoneEncoderId));
    }
    void Load(const QString& body)
    {
        root = harness.Load(qttest::SignalLogHostQml(body));
        ASSERT_NE(root, nullptr);
        knob = harness.Find(QStringLiteral("encoderKnob"));
        ASSERT_NE(knob, nullptr);
        // Real geometry before the first pointer event.
        (void)harness.Grab();
    }
    QPoint InsideSegment(int direction) const { return qttest::InsideJoystickSegment(harness, direction); }
    QPointF KnobCentre() const { return knob->mapToScene(QPointF(knob->width() / 2, knob->height() / 2)); }
    QPoint OnKnob(double degrees) const
    {
        const double radians = degrees * std::numbers::pi / 180;
        const QPointF centre = KnobCentre();
        return QPointF(centre.x() + kKnobPointerRadius * std::sin(radians),
                       centre.y() - kKnobPointerRadius * std::cos(radians))
            .toPoint();
    }
    void Perform(const MenuStep& step)
    {
        QQuickView* const view = &harness.View();
        switch (step.act)
        {
        case Act::SegmentLeftPress:
        case Act::SegmentRightPress:
            QTest::mouseMove(view, InsideSegment(step.arg));
            harness.Settle();
            QTest::mousePress(view, step.act == Act::SegmentLeftPress ? Qt::LeftButton : Qt::RightButton, {},
                              InsideSegment(step.arg));
            break;
        case Act::SegmentLeftRelease:
        case Act::SegmentRightRelease:
            QTest::mouseRelease(view, step.act == Act::SegmentLeftRelease ? Qt::LeftButton : Qt::RightButton, {},
                                InsideSegment(step.arg));
            break;
        case Act::FocusJoystick:
            harness.Eval(harness.Find(QStringLiteral("joystickControl")), QStringLiteral("forceActiveFocus()"));
            ASSERT_TRUE(harness.Find(QStringLiteral("joystickControl"))->hasActiveFocus());
            break;
        case Act::FocusKnob:
            harness.Eval(knob, QStringLiteral("forceActiveFocus()"));
            ASSERT_TRUE(knob->hasActiveFocus());
            break;
        case Act::KeyPress:
            QTest::keyPress(view, Qt::Key(step.arg));
            break;
        case Act::KeyRelease:
            QTest::keyRelease(view, Qt::Key(step.arg));
            break;
        case Act::KnobRightPress:
            QTest::mousePress(view, Qt::RightButton, {}, KnobCentre().toPoint());
            break;
        case Act::KnobRightRelease:
            QTest::mouseRelease(view, Qt::RightButton, {}, KnobCentre().toPoint());
            break;
        case Act::KnobLeftPress:
            QTest::mousePress(view, Qt::LeftButton, {}, OnKnob(step.arg));
            break;
        case Act::KnobMove:
            QTest::mouseMove(view, OnKnob(step.arg));
            break;
        case Act::KnobLeftRelease:
            QTest::mouseRelease(view, Qt::LeftButton, {}, OnKnob(step.arg));
            break;
        }
        harness.Settle();
    }
    // The reports since the last call.
    std::string TakeLog()
    {
        const std::string log = qttest::SignalLog(harness, root);
        qttest::ClearSignalLog(harness, root);
        return log;
    }
    // An item's rectangle in the coordinates of `frame`.
    static QRectF RectIn(const QQuickItem* item, const QQuickItem* frame)
    {
        return QRectF(item->mapToItem(frame, QPointF(0, 0)), QSizeF(item->width(), item->height()));
    }
    std::string StyleColour(const char* member)
    {
        return harness.Eval(root, QStringLiteral("OrvCommonUi.Style.%1").arg(QLatin1String(member)))
            .value<QColor>()
            .name(QColor::HexArgb)
            .toStdString();
    }

    qttest::QuickViewHarness harness{kMenuStyle};
    QQuickItem* root = nullptr;
    QQuickItem* knob = nullptr;
};

TEST_F(JoystickMenuTest, GesturesReportWithTheirControlsIds)
{
    using A = Act;
    const Subject M = Subject::Menu;
    const Subject E = Subject::LoneEncoder;
    const std::vector<MenuCase> cases = {
        {"left click up", M, {{A::SegmentLeftPress, 0, "menu 15,0,1"}, {A::SegmentLeftRelease, 0, "menu 15,0,2"}}},
        {"left click right", M, {{A::SegmentLeftPress, 1, "menu 15,1,1"}, {A::SegmentLeftRelease, 1, "menu 15,1,2"}}},
        {"left click down", M, {{A::SegmentLeftPress, 2, "menu 15,2,1"}, {A::SegmentLeftRelease, 2, "menu 15,2,2"}}},
        {"left click left", M, {{A::SegmentLeftPress, 3, "menu 15,3,1"}, {A::SegmentLeftRelease, 3, "menu 15,3,2"}}},
        {"a right press latches left, the next unlatches",
         M,
         {{A::SegmentRightPress, 3, "menu 15,3,1"},
          {A::SegmentRightRelease, 3, ""},
          {A::SegmentLeftPress, 0, ""},
          {A::SegmentLeftRelease, 0, ""},
          {A::SegmentRightPress, 3, "menu 15,3,2"},
          {A::SegmentRightRelease, 3, ""}}},
        {"arrow keys on the focused joystick",
         M,
         {{A::FocusJoystick, 0, ""},
          {A::KeyPress, Qt::Key_Up, "menu 15,0,1"},
          {A::KeyRelease, Qt::Key_Up, "menu 15,0,2"},
          {A::KeyPress, Qt::Key_Right, "menu 15,1,1"},
          {A::KeyRelease, Qt::Key_Right, "menu 15,1,2"},
          {A::KeyPress, Qt::Key_Down, "menu 15,2,1"},
          {A::KeyRelease, Qt::Key_Down, "menu 15,2,2"},
          {A::KeyPress, Qt::Key_Left, "menu 15,3,1"},
          {A::KeyRelease, Qt::Key_Left, "menu 15,3,2"}}},
        {"knob pushed and released",
         M,
         {{A::KnobRightPress, 0, "encoder 14,4,1"}, {A::KnobRightRelease, 0, "encoder 14,4,2"}}},
        {"knob turned up", M, TenMoves(-120, 10, "encoder 14,0,0")},
        {"knob turned down", M, TenMoves(120, -10, "encoder 14,2,0")},
        {"keys on the focused knob step, with no release report",
         M,
         {{A::FocusKnob, 0, ""},
          {A::KeyPress, Qt::Key_Plus, "encoder 14,0,0"},
          {A::KeyRelease, Qt::Key_Plus, ""},
          {A::KeyPress, Qt::Key_Minus, "encoder 14,2,0"},
          {A::KeyRelease, Qt::Key_Minus, ""},
          {A::KeyPress, Qt::Key_VolumeUp, "encoder 14,0,0"},
          {A::KeyRelease, Qt::Key_VolumeUp, ""},
          {A::KeyPress, Qt::Key_VolumeDown, "encoder 14,2,0"},
          {A::KeyRelease, Qt::Key_VolumeDown, ""}}},
        {"arrow keys on the focused knob do not reach the joystick",
         M,
         {{A::FocusKnob, 0, ""}, {A::KeyPress, Qt::Key_Up, ""}, {A::KeyRelease, Qt::Key_Up, ""}}},
        {"lone encoder pushed and released",
         E,
         {{A::KnobRightPress, 0, "gain 4,1"}, {A::KnobRightRelease, 0, "gain 4,2"}}},
        {"lone encoder turned up", E, TenMoves(-120, 10, "gain 0,0")},
        {"lone encoder turned down", E, TenMoves(120, -10, "gain 2,0")},
        {"lone encoder keys",
         E,
         {{A::FocusKnob, 0, ""},
          {A::KeyPress, Qt::Key_Plus, "gain 0,0"},
          {A::KeyRelease, Qt::Key_Plus, ""},
          {A::KeyPress, Qt::Key_VolumeDown, "gain 2,0"},
          {A::KeyRelease, Qt::Key_VolumeDown, ""}}},
    };
    for (const MenuCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.subject == Subject::Menu)
            LoadMenu();
        else
            LoadLoneEncoder();
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i));
            Perform(c.steps[i]);
            EXPECT_EQ(TakeLog(), c.steps[i].log);
        }
    }
}

TEST_F(JoystickMenuTest, IdsAreTheInnerControlsOwn)
{
    LoadMenu();
    QQuickItem* const menu = harness.Find(QStringLiteral("menu"));
    QQuickItem* const joystick = harness.Find(QStringLiteral("menuJoystick"));
    QQuickItem* const encoder = harness.Find(QStringLiteral("menuEncoder"));
    EXPECT_EQ(joystick->property("joystick_id").toInt(), kMenuJoystickId);
    EXPECT_EQ(encoder->property("controlId").toInt(), kMenuEncoderId);

    // A new id given to the block reaches the controls and their reports.
    menu->setProperty("joystick_id", 21);
    menu->setProperty("encoder_id", 22);
    harness.Settle();
    EXPECT_EQ(joystick->property("joystick_id").toInt(), 21);
    EXPECT_EQ(encoder->property("controlId").toInt(), 22);
    Perform({Act::SegmentLeftPress, 2, ""});
    Perform({Act::SegmentLeftRelease, 2, ""});
    Perform({Act::KnobRightPress, 0, ""});
    Perform({Act::KnobRightRelease, 0, ""});
    EXPECT_EQ(TakeLog(), "menu 21,2,1 menu 21,2,2 encoder 22,4,1 encoder 22,4,2");

    // And an id written into a control is the block's.
    joystick->setProperty("joystick_id", 31);
    encoder->setProperty("controlId", 32);
    EXPECT_EQ(menu->property("joystick_id").toInt(), 31);
    EXPECT_EQ(menu->property("encoder_id").toInt(), 32);
}

TEST_F(JoystickMenuTest, MenuJoystickIsOfTheMenuKindWithAHiddenLabel)
{
    LoadMenu();
    QQuickItem* const joystick = harness.Find(QStringLiteral("menuJoystick"));
    EXPECT_EQ(harness.Eval(joystick, QStringLiteral("joystickType === OrvCommonUi.Joystick.JoystickType.Menu")).toBool(),
              true);
    QQuickItem* const control = harness.Find(QStringLiteral("joystickControl"));
    EXPECT_EQ(control->property("joystickColor").value<QColor>().name(QColor::HexArgb).toStdString(),
              StyleColour("joystickMenuColor"));
    EXPECT_EQ(control->property("joystickBorderColor").value<QColor>().name(QColor::HexArgb).toStdString(),
              StyleColour("joystickMenuBorderColor"));
    EXPECT_FALSE(harness.Find(QStringLiteral("joystickLabelText"))->isVisible());
}

TEST_F(JoystickMenuTest, FrameHoldsTheJoystickAboveTheEncoder)
{
    struct Case
    {
        int width;
        int height;
        // Empty: the default height of the two cells, 50.
        const char* settings;
        double cellHeight;
    };
    const Case cases[] = {
        {120, 200, "", 50},
        {160, 300, "joystickHeight: 70", 70},
        {90, 180, "joystickHeight: 60", 60},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " " + c.settings);
        LoadMenu(c.width, c.height, QString::fromLatin1(c.settings));
        QQuickItem* const cell = harness.Find(QStringLiteral("panelCell"));
        QQuickItem* const menu = harness.Find(QStringLiteral("menu"));
        QQuickItem* const joystickCell = harness.Find(QStringLiteral("joystickCell"));
        QQuickItem* const encoderCell = harness.Find(QStringLiteral("encoderCell"));
        QQuickItem* const joystick = harness.Find(QStringLiteral("menuJoystick"));
        QQuickItem* const control = harness.Find(QStringLiteral("joystickControl"));
        QQuickItem* const labelRow = harness.Find(QStringLiteral("joystickLabelRow"));
        QQuickItem* const encoder = harness.Find(QStringLiteral("menuEncoder"));

        // The frame fills the panel's cell, in the panel colours, with no
        // light line along its top.
        EXPECT_EQ(RectIn(menu, cell), QRectF(0, 0, c.width, c.height));
        EXPECT_EQ(menu->property("coverHeight").toDouble(), 0.0);
        EXPECT_EQ(harness.Find(QStringLiteral("cover"))->height(), 0.0);
        EXPECT_EQ(menu->property("color").value<QColor>().name(QColor::HexArgb).toStdString(),
                  StyleColour("commonRectColor"));

        // Two rows share the grid (the frame less 20 above and below, less
        // the spacing of 2) equally; each cell sits in the middle of its row
        // less its margin of 5, on the row's top for the upper cell and its
        // bottom for the lower one.
        const double row = (c.height - 40 - 2) / 2.0;
        const QRectF upper = RectIn(joystickCell, menu);
        EXPECT_EQ(upper.width(), c.width);
        EXPECT_EQ(upper.height(), c.cellHeight);
        EXPECT_EQ(upper.left(), 0.0);
        EXPECT_DOUBLE_EQ(upper.center().y(), 20 + 5 + (row - 5) / 2);
        // The lower cell is centred and of no width.
        const QRectF lower = RectIn(encoderCell, menu);
        EXPECT_EQ(lower.height(), c.cellHeight);
        EXPECT_EQ(lower.width(), 0.0);
        EXPECT_DOUBLE_EQ(lower.center().x(), c.width / 2.0);
        EXPECT_DOUBLE_EQ(lower.center().y(), 20 + row + 2 + (row - 5) / 2);
        EXPECT_GE(upper.top(), 25.0);
        EXPECT_GE(lower.top(), upper.bottom() + 2);
        EXPECT_LE(lower.bottom(), c.height - 25.0);

        // The joystick is centred in the upper cell; its hidden label row
        // keeps its height below the 46 x 46 control.
        const QRectF stick = RectIn(joystick, menu);
        EXPECT_DOUBLE_EQ(stick.center().x(), upper.center().x());
        EXPECT_DOUBLE_EQ(stick.center().y(), upper.center().y());
        EXPECT_GT(labelRow->height(), 0.0);
        EXPECT_EQ(joystick->height(), 46 + 2 + labelRow->height());
        const QRectF controlRect = RectIn(control, menu);
        EXPECT_EQ(controlRect.size(), QSizeF(46, 46));
        EXPECT_LT(controlRect.center().y(), upper.center().y());

        // The encoder, of no size, sits in the middle of the lower cell; its
        // 60 x 60 knob is centred on it, below the joystick's control.
        EXPECT_EQ(encoder->width(), 0.0);
        EXPECT_EQ(encoder->height(), 0.0);
        EXPECT_EQ(RectIn(encoder, menu).topLeft(), lower.center());
        const QRectF knobRect = RectIn(knob, menu);
        EXPECT_EQ(knobRect.size(), QSizeF(60, 60));
        EXPECT_EQ(knobRect.center(), lower.center());
        EXPECT_LE(controlRect.bottom(), knobRect.top());
        EXPECT_DOUBLE_EQ(controlRect.center().x(), knobRect.center().x());

        // Both are painted where they stand: the knob's face differs from
        // the frame around it.
        const QImage shot = harness.Grab();
        const QPointF knobFace = knob->mapToScene(QPointF(30, 45));
        const QPointF frameBeside = menu->mapToScene(QPointF(3, lower.center().y()));
        EXPECT_NE(shot.pixelColor(knobFace.toPoint()), shot.pixelColor(frameBeside.toPoint()));
    }
}

TEST_F(JoystickMenuTest, LoneEncoderCentresItsKnobOnItself)
{
    LoadLoneEncoder();
    QQuickItem* const encoder = harness.Find(QStringLiteral("loneEncoder"));
    EXPECT_EQ(encoder->width(), 0.0);
    EXPECT_EQ(encoder->height(), 0.0);
    EXPECT_EQ(encoder->property("controlId").toInt(), kLoneEncoderId);
    EXPECT_EQ(knob->width(), 60.0);
    EXPECT_EQ(knob->height(), 60.0);
    EXPECT_EQ(KnobCentre(), QPointF(200, 200));
}

// A block or an encoder made without its ids is refused, naming the id.
TEST_F(JoystickMenuTest, MissingIdsAreRefusedByName)
{
    struct Case
    {
        const char* body;
        const char* missing;
    };
    const Case cases[] = {
        {"JoystickMenu { encoder_id: 1 }", "joystick_id"},
        {"JoystickMenu { joystick_id: 1 }", "controlId"},
        {"EncoderControl {}", "controlId"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        QQmlComponent component(&harness.Engine());
        component.setData(QStringLiteral("import QtQuick\nimport orvanel_common.gui as OrvCommonUi\n"
                                         "Item { OrvCommonUi.%1 }\n")
                              .arg(QLatin1String(c.body))
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> made(component.create());
        EXPECT_EQ(made, nullptr);
        EXPECT_TRUE(component.errorString().contains(QLatin1String(c.missing))) << component.errorString().toStdString();
    }
}
} // namespace joystickmenutest
