// The panel joystick, shown in the program's controls style and worked with
// the real mouse and keys: which press and release reports the control's
// segments give for left presses, right-button latches and the arrow keys,
// how a segment is filled at rest, hovered, pressed and latched, and that
// only its outline takes the pointer; the joystick's one-direction rule over
// those reports, its number label and its colours by kind in both schemes.

#include "JoystickSegments.h"
#include "QuickViewHarness.h"
#include "WaitFor.h"
#include "qtsupport/ColorSchemeHint.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtGui/QKeyEvent>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace joysticktest
{
using OrvanelCommon::Ui::ColorSchemeHint;

// The program's controls style.
const char kJoystickStyle[] = "Fusion";
// Colours a host gives the control, distinct from each other and the style's.
const char kSegmentFill[] = "#336699";
// Also the fill a hovered or latched segment is expected to take, so it has to differ from
// kSegmentFill: were they equal, the checks for hover and latch would pass with no change of
// state.
const char kSegmentBorder[] = "#cc8844";

// The arrow key of each direction code.
const int kArrowKeys[] = {Qt::Key_Up, Qt::Key_Right, Qt::Key_Down, Qt::Key_Left};

// One user action on a segment (or its arrow key).
enum class Gesture
{
    // A press moves the pointer onto the segment first and leaves the button down, so a later step
    // has to release it.
    LeftPress,
    LeftRelease,
    RightPress,
    RightRelease,
    // A right press and its release, which reports nothing more.
    RightClick,
    // QTest sends two full presses and releases for this, so the control's table expects four
    // reports from the one step.
    DoubleClick,
    KeyPress,
    // One step gives a release and a press, so a repeat that the control follows shows up as two
    // reports, "released 0, pressed 0".
    KeyRepeat,
    KeyRelease,
};

// A gesture, the reports it must give (in order, joined by ", "), and, for
// the joystick, the direction engaged after it (-1: free).
struct Step
{
    Gesture gesture;
    // 0 up, 1 right, 2 down, 3 left. It indexes kArrowKeys for every gesture, mouse ones included,
    // so it has to stay within 0 to 3.
    int direction;
    // Empty when the gesture must give no report at all; a report that comes anyway fails the
    // step.
    const char* reports;
    // Read just when RunSteps is told to check it. A row that leaves it out expects the joystick
    // to be free after the step.
    int engaged = -1;
};

// Shared by the tables of the bare control and of the joystick. The steps of a case run in one
// scene, so each step starts from the latches and the engaged direction the earlier ones left.
struct GestureCase
{
    const char* name;
    // Passed to LoadControl alone. The joystick's test does not read it, since there holdable
    // follows from whether a direction is engaged.
    bool holdable;
    std::vector<Step> steps;
};

// Tests call LoadControl or LoadJoystick first, since these set the item pointers the helpers use.
// Reports gather in the host's `events` array inside the scene and are fetched through
// TakeReports. Key gestures also need Focus, as the window hands keys to the item with active
// focus.
class JoystickTest : public ::testing::Test
{
protected:
    // The control (holdable as given, in the host's colours) or the joystick
    // (with `settings`), named "subject", in a host that records what it
    // reports and any key that reaches it past the subject.
    void LoadControl(bool holdable, const QString& settings = {})
    {
        // The braces are left open on purpose: Load appends the name, the position and the closing
        // brace. The host's handlers turn each signal into a text such as "pressed 0", which the
        // tables compare literally.
        Load(QStringLiteral("JoystickControl {\n"
                            "        holdable: %1\n"
                            "        joystickColor: \"%2\"\n"
                            "        joystickBorderColor: \"%3\"\n"
                            "        onAction_pressed: d => host.events.push(\"pressed \" + d)\n"
                            "        onAction_released: d => host.events.push(\"released \" + d)\n"
                            "        %4\n")
                 .arg(holdable ? "true" : "false", QLatin1String(kSegmentFill), QLatin1String(kSegmentBorder),
                      settings));
        control = subject;
    }
    // The action's second number is 1 for a press and 2 for a release, so engaging up is logged as
    // "action 0 1" and freeing it as "action 0 2".
    void LoadJoystick(const QString& settings)
    {
        Load(QStringLiteral("Joystick {\n"
                            "        onAction: (d, a) => host.events.push(\"action \" + d + \" \" + a)\n"
                            "        %1\n")
                 .arg(settings));
        // The segments and the key handling sit in the inner control, so this is the item that
        // Focus must reach, while `subject` stays the joystick with its engaged state.
        control = harness.Find(QStringLiteral("joystickControl"));
    }
    // `subjectText` starts with the type name, which lands right after "OrvCommonUi.", and must
    // leave its brace open for the lines that follow. A key the subject does not accept travels up
    // to its parent, the host, and is logged there as "passed" with its code.
    void Load(const QString& subjectText)
    {
        root = harness.Load(QStringLiteral("import QtQuick\n"
                                           "import orvanel_common.gui as OrvCommonUi\n"
                                           "Item {\n"
                                           "    id: host\n"
                                           "    width: 800\n"
                                           "    height: 600\n"
                                           "    property var events: []\n"
                                           "    Keys.onPressed: event => host.events.push(\"passed \" + event.key)\n"
                                           "    OrvCommonUi.%1\n"
                                           "        objectName: \"subject\"\n"
                                           "        x: 100\n"
                                           "        y: 100\n"
                                           "    }\n"
                                           "}\n")
                                .arg(subjectText));
        ASSERT_NE(root, nullptr);
        subject = harness.Find(QStringLiteral("subject"));
        ASSERT_NE(subject, nullptr);
        // Real geometry before the first pointer event.
        (void)harness.Grab();
    }
    QQuickItem* Segment(int direction) const { return qttest::JoystickSegment(harness, direction); }
    QPoint Inside(int direction) const { return qttest::InsideJoystickSegment(harness, direction); }
    void PointAt(QPoint at)
    {
        // Settling after the move lets the hover state take effect before a press or a colour
        // check follows.
        QTest::mouseMove(&harness.View(), at);
        harness.Settle();
    }
    // An empty spot of the view, away from the subject.
    void PointAway() { PointAt(QPoint(700, 500)); }
    void Key(QEvent::Type type, int key, bool autoRepeat)
    {
        // The event is built by hand because QTest's key functions have no argument for
        // auto-repeat. Sent to the window, it goes on to the item with active focus and is handled
        // before sendEvent returns.
        QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
        QCoreApplication::sendEvent(&harness.View(), &event);
        harness.Settle();
    }
    // Performs one gesture and lets the scene settle, so that TakeReports right after it sees what
    // the gesture caused. Presses and releases are separate gestures, which lets a table check the
    // state while a button or key is still down.
    void Perform(const Step& step)
    {
        const int key = kArrowKeys[step.direction];
        switch (step.gesture)
        {
        case Gesture::LeftPress:
        case Gesture::RightPress:
            PointAt(Inside(step.direction));
            QTest::mousePress(&harness.View(), step.gesture == Gesture::LeftPress ? Qt::LeftButton : Qt::RightButton,
                              {}, Inside(step.direction));
            break;
        case Gesture::LeftRelease:
        case Gesture::RightRelease:
            // No pointer move here: the press already left the pointer on this spot, so a release
            // step is meant to name the direction of its press.
            QTest::mouseRelease(&harness.View(),
                                step.gesture == Gesture::LeftRelease ? Qt::LeftButton : Qt::RightButton, {},
                                Inside(step.direction));
            break;
        case Gesture::RightClick:
            PointAt(Inside(step.direction));
            QTest::mouseClick(&harness.View(), Qt::RightButton, {}, Inside(step.direction));
            break;
        case Gesture::DoubleClick:
            PointAt(Inside(step.direction));
            QTest::mouseDClick(&harness.View(), Qt::LeftButton, {}, Inside(step.direction));
            break;
        case Gesture::KeyPress:
            Key(QEvent::KeyPress, key, false);
            break;
        case Gesture::KeyRepeat:
            // A held key as the keyboard repeats it: release and press again.
            Key(QEvent::KeyRelease, key, true);
            Key(QEvent::KeyPress, key, true);
            break;
        case Gesture::KeyRelease:
            Key(QEvent::KeyRelease, key, false);
            break;
        }
        harness.Settle();
    }
    // The reports recorded since the last call.
    std::string TakeReports()
    {
        // An empty array joins to an empty string, which is what steps without reports expect. The
        // array is then replaced, so each call returns just what came since the one before.
        const std::string reports = harness.Eval(root, QStringLiteral("host.events.join(\", \")")).toString().toStdString();
        harness.Eval(root, QStringLiteral("host.events = []"));
        return reports;
    }
    // Plays the steps in order and checks the reports after each one. Nothing is cleared
    // beforehand, so reports left over from earlier actions would count towards the first step.
    void RunSteps(const std::vector<Step>& steps, bool checkEngaged)
    {
        for (size_t i = 0; i < steps.size(); ++i)
        {
            SCOPED_TRACE("step " + std::to_string(i));
            Perform(steps[i]);
            EXPECT_EQ(TakeReports(), steps[i].reports);
            if (checkEngaged)
            {
                // These properties belong to the joystick, so `checkEngaged` is for scenes made by
                // LoadJoystick. With up engaged they read 0, true and false; when free, -1, false
                // and true.
                EXPECT_EQ(subject->property("held_idx").toInt(), steps[i].engaged);
                EXPECT_EQ(subject->property("any_held").toBool(), steps[i].engaged != -1);
                // A control that is not holdable answers a right press with a release alone.
                // Turning holdable off while a direction is engaged is thus what keeps a right
                // press elsewhere from latching a second segment.
                EXPECT_EQ(subject->property("holdable").toBool(), steps[i].engaged == -1);
            }
        }
    }
    void Focus() { harness.Eval(control, QStringLiteral("forceActiveFocus()")); }
    static std::string ColorOf(const QObject* object, const char* property)
    {
        // The text form includes the alpha, so two colours that differ in transparency alone do
        // not compare equal, and a failure prints both values readably.
        return object->property(property).value<QColor>().name(QColor::HexArgb).toStdString();
    }
    std::string StyleColor(const char* member)
    {
        // Style is asked through QML at the moment of the call, so after a change of colour scheme
        // the answer is the new scheme's colour.
        return harness.Eval(root, QStringLiteral("OrvCommonUi.Style.%1").arg(QLatin1String(member)))
            .value<QColor>()
            .name(QColor::HexArgb)
            .toStdString();
    }
    // The outline a segment holds.
    static QObject* Outline(QQuickItem* segment)
    {
        // The outline is a path object and not an item, so the item tree does not hold it and the
        // object tree is searched instead. The class is matched by name because its C++ header is
        // private to Qt.
        for (QObject* child : segment->findChildren<QObject*>())
        {
            if (child->inherits("QQuickShapePath"))
                return child;
        }
        ADD_FAILURE() << "no outline in " << segment->objectName().toStdString();
        return nullptr;
    }
    // Waits until the segment shows the fill.
    bool Fills(QQuickItem* segment, const QColor& expected)
    {
        // Polls instead of comparing once, since a hover or press may take a few rounds of events
        // to reach the fill. False when the colour has not come by the end of the wait.
        return testsupport::WaitFor([&] {
            harness.Settle();
            return segment->property("backColor").value<QColor>() == expected;
        });
    }

    // Built anew for each test. The pointers below refer to items in its view, and each load
    // replaces them.
    qttest::QuickViewHarness harness{kJoystickStyle};
    QQuickItem* root = nullptr;
    QQuickItem* subject = nullptr;
    // The same item as `subject` after LoadControl, the one inside it after LoadJoystick.
    QQuickItem* control = nullptr;
};

TEST_F(JoystickTest, ControlReportsPressesReleasesAndLatchesPerSegment)
{
    using G = Gesture;
    // A latch belongs to one segment. In the case of the left press on a latched segment, the
    // right press latches right and reports "pressed 1", the left press finds it held and adds
    // nothing, and the left release reports "released 1" and unlatches it, so the next left click
    // reports normally. Keys bypass the latch: with down latched, its key still gives its own
    // press and release, and the latch stays until the second right click.
    const std::vector<GestureCase> cases = {
        {"left click up", true, {{G::LeftPress, 0, "pressed 0"}, {G::LeftRelease, 0, "released 0"}}},
        {"left click right", true, {{G::LeftPress, 1, "pressed 1"}, {G::LeftRelease, 1, "released 1"}}},
        {"left click down", true, {{G::LeftPress, 2, "pressed 2"}, {G::LeftRelease, 2, "released 2"}}},
        {"left click left", true, {{G::LeftPress, 3, "pressed 3"}, {G::LeftRelease, 3, "released 3"}}},
        {"two right presses latch and unlatch",
         true,
         {{G::RightPress, 0, "pressed 0"},
          {G::RightRelease, 0, ""},
          {G::RightPress, 0, "released 0"},
          {G::RightRelease, 0, ""}}},
        {"a left press on a latched segment adds nothing, its release unlatches",
         true,
         {{G::RightPress, 1, "pressed 1"},
          {G::RightRelease, 1, ""},
          {G::LeftPress, 1, ""},
          {G::LeftRelease, 1, "released 1"},
          {G::LeftPress, 1, "pressed 1"},
          {G::LeftRelease, 1, "released 1"}}},
        {"right presses when not holdable only release",
         false,
         {{G::RightPress, 2, "released 2"},
          {G::RightRelease, 2, ""},
          {G::RightPress, 2, "released 2"},
          {G::RightRelease, 2, ""}}},
        {"latches on two segments are independent",
         true,
         {{G::RightClick, 0, "pressed 0"},
          {G::RightClick, 3, "pressed 3"},
          {G::RightClick, 0, "released 0"},
          {G::RightClick, 3, "released 3"}}},
        {"a double click reports like two clicks",
         true,
         {{G::DoubleClick, 3, "pressed 3, released 3, pressed 3, released 3"}}},
        {"held up key, repeats included",
         true,
         {{G::KeyPress, 0, "pressed 0"},
          {G::KeyRepeat, 0, "released 0, pressed 0"},
          {G::KeyRepeat, 0, "released 0, pressed 0"},
          {G::KeyRelease, 0, "released 0"}}},
        {"right key", true, {{G::KeyPress, 1, "pressed 1"}, {G::KeyRelease, 1, "released 1"}}},
        {"down key", true, {{G::KeyPress, 2, "pressed 2"}, {G::KeyRelease, 2, "released 2"}}},
        {"left key", true, {{G::KeyPress, 3, "pressed 3"}, {G::KeyRelease, 3, "released 3"}}},
        {"keys ignore a latch", true,
         {{G::RightClick, 2, "pressed 2"}, {G::KeyPress, 2, "pressed 2"}, {G::KeyRelease, 2, "released 2"},
          {G::RightClick, 2, "released 2"}}},
    };
    for (const GestureCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        LoadControl(c.holdable);
        Focus();
        // A bare control has no engaged direction to compare, so just the reports are checked. The
        // check after it requires each case to end with its latches undone.
        RunSteps(c.steps, false);
        // Nothing is left latched behind.
        for (int direction = 0; direction < 4; ++direction)
            EXPECT_FALSE(Segment(direction)->property("held").toBool()) << direction;
    }
}

TEST_F(JoystickTest, OnlyTheFilledOutlinesTakeThePointerAndOtherKeysPassOn)
{
    LoadControl(true);
    Focus();
    // This key is 13 wide and 17 high, so (1, 17) is at the lower left of its box, outside the
    // outline that tapers there.
    QQuickItem* const up = Segment(0);
    // The corner of the up segment's box beside its blunt point, and the
    // empty centre of the control.
    const QPoint corner = up->mapToScene(QPointF(1, 17)).toPoint();
    // The control is 46 x 46, which puts its middle at (23, 23), between the four segments.
    const QPoint centre = control->mapToScene(QPointF(23, 23)).toPoint();
    for (const QPoint& at : {corner, centre})
    {
        PointAt(at);
        harness.Settle();
        // A hovered segment would show the border colour, so the plain fill proves the outline did
        // not take the pointer.
        EXPECT_EQ(up->property("backColor").value<QColor>(), QColor(kSegmentFill));
        // Both buttons are tried because they fail in different ways: a left click would leave
        // reports, a right one would also leave the segment latched.
        for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton})
        {
            QTest::mouseClick(&harness.View(), button, {}, at);
            harness.Settle();
        }
        EXPECT_EQ(TakeReports(), "");
        EXPECT_FALSE(up->property("held").toBool());
    }
    // A key the control does not use reaches its host.
    harness.Key(Qt::Key_A);
    // The host logs key presses and not releases, so the whole stroke gives one entry, "passed
    // 65".
    EXPECT_EQ(TakeReports(), "passed " + std::to_string(Qt::Key_A));
}

// The segment's own click signal is counted apart from the reports: a double click gives two
// presses and two releases but must raise this signal once, not twice.
TEST_F(JoystickTest, OnlyASingleTapCountsAsAClick)
{
    struct Case
    {
        // Just DoubleClick is told apart from the rest; the other values stand for one full click
        // with `button`, not for a press alone.
        Gesture gesture;
        Qt::MouseButton button;
        int clicks;
    };
    const Case cases[] = {
        {Gesture::LeftPress, Qt::LeftButton, 1},
        {Gesture::RightPress, Qt::RightButton, 1},
        {Gesture::DoubleClick, Qt::LeftButton, 1},
        {Gesture::DoubleClick, Qt::RightButton, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(int(c.gesture)) + " button " + std::to_string(int(c.button)));
        LoadControl(true);
        QQuickItem* const right = Segment(1);
        // The signal is looked up by its text at run time, as the segment is known here as a plain
        // QQuickItem without that member. The spy is in place before the pointer moves, so no
        // click is missed.
        QSignalSpy clicked(right, SIGNAL(_clicked()));
        const QPoint at = Inside(1);
        PointAt(at);
        if (c.gesture == Gesture::DoubleClick)
            QTest::mouseDClick(&harness.View(), c.button, {}, at);
        else
            QTest::mouseClick(&harness.View(), c.button, {}, at);
        harness.Settle();
        EXPECT_EQ(clicked.count(), c.clicks);
    }
}

// Walks one segment through its fills: plain at rest, the border colour when hovered or latched, a
// darker border colour while pressed. Hovered and latched look alike, so the pointer is moved away
// before each check of the latch.
TEST_F(JoystickTest, SegmentFillFollowsPointerPressAndLatch)
{
    LoadControl(true);
    Focus();
    QQuickItem* const down = Segment(2);
    const QColor fill(kSegmentFill);
    const QColor border(kSegmentBorder);
    QObject* const outline = Outline(down);
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(ColorOf(down, "fillColor"), ColorOf(control, "joystickColor"));
    EXPECT_EQ(ColorOf(down, "borderColor"), ColorOf(control, "joystickBorderColor"));

    PointAway();
    EXPECT_TRUE(Fills(down, fill));
    PointAt(Inside(2));
    EXPECT_TRUE(Fills(down, border));
    QTest::mousePress(&harness.View(), Qt::LeftButton, {}, Inside(2));
    // A factor of 165 divides the brightness by 1.65, which takes the border's red from 204 to
    // about 124.
    EXPECT_TRUE(Fills(down, border.darker(165)));
    // The outline draws the segment's current fill and always its border.
    EXPECT_EQ(ColorOf(outline, "fillColor"), ColorOf(down, "backColor"));
    EXPECT_EQ(ColorOf(outline, "strokeColor"), ColorOf(down, "borderColor"));
    QTest::mouseRelease(&harness.View(), Qt::LeftButton, {}, Inside(2));
    // Back to the hover fill and not the plain one, because the pointer is still over the segment
    // after the release.
    EXPECT_TRUE(Fills(down, border));

    // Latched, it keeps the border's fill with the pointer elsewhere.
    QTest::mouseClick(&harness.View(), Qt::RightButton, {}, Inside(2));
    PointAway();
    EXPECT_TRUE(down->property("held").toBool());
    EXPECT_TRUE(Fills(down, border));
    EXPECT_EQ(ColorOf(outline, "fillColor"), ColorOf(down, "backColor"));
    PointAt(Inside(2));
    QTest::mouseClick(&harness.View(), Qt::RightButton, {}, Inside(2));
    // Without this move the segment would keep the border colour through hover, and the end of the
    // latch could not be seen.
    PointAway();
    EXPECT_FALSE(down->property("held").toBool());
    EXPECT_TRUE(Fills(down, fill));

    // Keys neither latch nor recolour.
    EXPECT_EQ(TakeReports(), "pressed 2, released 2, pressed 2, released 2");
    // A full key stroke with the pointer away, so neither hover nor latch can hide a change of
    // fill caused by the key.
    harness.Key(Qt::Key_Down);
    EXPECT_EQ(TakeReports(), "pressed 2, released 2");
    EXPECT_FALSE(down->property("held").toBool());
    EXPECT_EQ(down->property("backColor").value<QColor>(), fill);
}

TEST_F(JoystickTest, FrameShowsOnHoverOrFocusAndFadesWhenDisabled)
{
    LoadControl(true);
    QObject* const frame = harness.Find(QStringLiteral("joystickFrame"));
    ASSERT_NE(frame, nullptr);
    // The colour sits in the grouped property `border`, which QObject::property cannot reach by a
    // dotted name, so it is read through QML.
    const auto frameColor = [&] { return harness.Eval(frame, QStringLiteral("border.color")).value<QColor>(); };
    PointAway();
    EXPECT_FALSE(control->property("selected").toBool());
    EXPECT_EQ(frameColor().alpha(), 0);
    // The pointer is still away, so the highlight that follows can come from focus alone.
    Focus();
    harness.Settle();
    EXPECT_TRUE(control->property("selected").toBool());
    EXPECT_TRUE(control->property("highlighted").toBool());
    EXPECT_EQ(frameColor(), QColor(kSegmentBorder));
    // Giving the focus to the host takes it from the control. Both causes of the highlight are
    // then off, and the hover check below starts from a hidden frame.
    harness.Eval(root, QStringLiteral("host.forceActiveFocus()"));
    harness.Settle();
    EXPECT_FALSE(control->property("selected").toBool());
    EXPECT_EQ(frameColor().alpha(), 0);
    PointAt(Inside(0));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        harness.Settle();
        return control->property("highlighted").toBool();
    }));
    EXPECT_EQ(frameColor(), QColor(kSegmentBorder));

    EXPECT_DOUBLE_EQ(frame->property("opacity").toDouble(), 1.0);
    control->setEnabled(false);
    harness.Settle();
    EXPECT_DOUBLE_EQ(frame->property("opacity").toDouble(), 0.3);
}

// The joystick passes on a press when it is free and a release when it is of the engaged
// direction, and drops the rest. `engaged` follows this rule after each step.
TEST_F(JoystickTest, JoystickEngagesOneDirectionAtATime)
{
    using G = Gesture;
    // The joystick's engaged direction and a segment's latch can part. In the case that ends in
    // two left clicks, the right click latches up and engages 0; the key's press is dropped, and
    // its release gives "action 0 2" and frees the joystick. The segment is still latched, so the
    // left press adds nothing and the left release merely unlatches it, which the free joystick
    // drops. The second left click then reports normally.
    const std::vector<GestureCase> cases = {
        {"left click up", true, {{G::LeftPress, 0, "action 0 1", 0}, {G::LeftRelease, 0, "action 0 2"}}},
        {"a click elsewhere while up is latched gives nothing",
         true,
         {{G::RightPress, 0, "action 0 1", 0},
          {G::RightRelease, 0, "", 0},
          {G::LeftPress, 1, "", 0},
          {G::LeftRelease, 1, "", 0},
          {G::RightClick, 0, "action 0 2"}}},
        {"the key frees a latched direction, the segment's unlatch then gives nothing",
         true,
         {{G::RightClick, 0, "action 0 1", 0},
          {G::KeyPress, 0, "", 0},
          {G::KeyRelease, 0, "action 0 2"},
          {G::RightClick, 0, ""}}},
        {"the key frees a latched direction, a left press and release then give nothing",
         true,
         {{G::RightClick, 0, "action 0 1", 0},
          {G::KeyPress, 0, "", 0},
          {G::KeyRelease, 0, "action 0 2"},
          {G::LeftPress, 0, ""},
          {G::LeftRelease, 0, ""},
          {G::LeftPress, 0, "action 0 1", 0},
          {G::LeftRelease, 0, "action 0 2"}}},
        {"a held key while another direction is engaged gives nothing",
         true,
         {{G::RightClick, 2, "action 2 1", 2},
          {G::KeyPress, 3, "", 2},
          {G::KeyRepeat, 3, "", 2},
          {G::KeyRepeat, 3, "", 2},
          {G::KeyRelease, 3, "", 2},
          {G::RightClick, 2, "action 2 2"}}},
        {"a held key engages once",
         true,
         {{G::KeyPress, 1, "action 1 1", 1},
          {G::KeyRepeat, 1, "action 1 2, action 1 1", 1},
          {G::KeyRelease, 1, "action 1 2"}}},
        {"a key while a left press holds a direction gives nothing",
         true,
         {{G::LeftPress, 3, "action 3 1", 3},
          {G::KeyPress, 2, "", 3},
          {G::KeyRelease, 2, "", 3},
          {G::LeftRelease, 3, "action 3 2"}}},
        {"a right press elsewhere while latched does not latch",
         true,
         {{G::RightClick, 0, "action 0 1", 0},
          {G::RightClick, 1, "", 0},
          {G::RightClick, 0, "action 0 2"},
          {G::RightClick, 1, "action 1 1", 1},
          {G::RightClick, 1, "action 1 2"}}},
    };
    for (const GestureCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The id has no part in the reports, as the action signal carries just the direction and
        // the kind of action.
        LoadJoystick(QStringLiteral("joystick_id: 3"));
        Focus();
        RunSteps(c.steps, true);
        for (int direction = 0; direction < 4; ++direction)
            EXPECT_FALSE(Segment(direction)->property("held").toBool()) << direction;
    }
}

// Follows the latch and the engaged direction side by side: freeing up by its key leaves the
// segment latched and filled, and the next right click unlatches it without a report.
TEST_F(JoystickTest, SegmentLatchesUnderTheJoystick)
{
    LoadJoystick(QStringLiteral("joystick_id: 0"));
    Focus();
    QQuickItem* const up = Segment(0);
    RunSteps({{Gesture::RightClick, 0, "action 0 1", 0}, {Gesture::KeyPress, 0, "", 0},
              {Gesture::KeyRelease, 0, "action 0 2"}},
             true);
    PointAway();
    EXPECT_TRUE(up->property("held").toBool());
    // Colours are read from the segment itself, because LoadJoystick does not set the host's
    // colours that LoadControl gives.
    EXPECT_TRUE(Fills(up, up->property("borderColor").value<QColor>()));
    // The joystick is already free, so this unlatch is silent. It also returns both states to
    // rest, which the steps below rely on for their first press to engage.
    RunSteps({{Gesture::RightClick, 0, ""}}, true);
    PointAway();
    EXPECT_FALSE(up->property("held").toBool());
    EXPECT_TRUE(Fills(up, up->property("fillColor").value<QColor>()));

    // While up is engaged another segment's right press neither latches it
    // nor reports.
    RunSteps({{Gesture::RightClick, 0, "action 0 1", 0}, {Gesture::RightClick, 1, "", 0}}, true);
    EXPECT_TRUE(up->property("held").toBool());
    EXPECT_FALSE(Segment(1)->property("held").toBool());
}

TEST_F(JoystickTest, LabelShowsTheNumberWithinTheRowOrTheMark)
{
    struct Case
    {
        const char* settings;
        const char* text;
        bool visible;
        bool bold;
    };
    // Without a row the number is the id plus one, so id 4 shows "5 "; id 11 in row 1 shows "11 "
    // and not "12 ". Kinds other than the numbered and free channel ones show the mark, hidden for
    // Menu and bold for Control. A type of 7, outside the named kinds, still shows the mark, but
    // not bold.
    const Case cases[] = {
        {"joystick_id: 11; screenRow: 1", "11 ", true, false},
        {"joystick_id: 4", "5 ", true, false},
        {"joystick_id: 2; joystickType: OrvCommonUi.Joystick.JoystickType.FreeChannel", "3 ", true, false},
        {"joystick_id: 9; screenRow: 2; joystickType: OrvCommonUi.Joystick.JoystickType.Control", "≡", true, true},
        {"joystick_id: 9; joystickType: OrvCommonUi.Joystick.JoystickType.Menu", "≡", false, false},
        {"joystick_id: 9; joystickType: 7", "≡", true, false},
        {"joystick_id: 5; showLabel: false", "6 ", false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.settings);
        LoadJoystick(QString::fromLatin1(c.settings));
        QQuickItem* const label = harness.Find(QStringLiteral("joystickLabelText"));
        QQuickItem* const row = harness.Find(QStringLiteral("joystickLabelRow"));
        ASSERT_TRUE(label && row);
        // Decoded as UTF-8 because the mark is not a Latin-1 character.
        EXPECT_EQ(label->property("text").toString(), QString::fromUtf8(c.text));
        EXPECT_EQ(label->isVisible(), c.visible);
        EXPECT_EQ(harness.Eval(label, QStringLiteral("font.bold")).toBool(), c.bold);
        // A hidden label keeps its row, under the control at its natural size.
        EXPECT_GT(row->height(), 0);
        // The implicit height depends on the text and font and not on visibility, which is why a
        // hidden label still holds its row open.
        EXPECT_EQ(row->height(), label->implicitHeight());
        EXPECT_EQ(control->width(), 46);
        EXPECT_EQ(control->height(), 46);
        // The row starts at least 2 below the control's height of 46.
        EXPECT_GE(row->mapToItem(subject, QPointF(0, 0)).y(), 46 + 2);
    }
}

TEST_F(JoystickTest, ColoursFollowTheKindInBothSchemes)
{
    struct Case
    {
        // A member name of JoystickType, or a bare number for a value outside the named kinds,
        // which must fall back to the Numbered colours.
        const char* type;
        const char* fill;
        const char* border;
    };
    const Case cases[] = {
        {"Menu", "joystickMenuColor", "joystickMenuBorderColor"},
        {"Control", "joystickControlColor", "joystickControlBorderColor"},
        {"FreeChannel", "joystickFreeChannelColor", "joystickFreeChannelBorderColor"},
        {"Numbered", "commonButtonColor", "commonButtonReleaseColor"},
        {"7", "commonButtonColor", "commonButtonReleaseColor"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.type);
        const QString type = QString::fromLatin1(c.type);
        // A leading digit marks a raw value, which goes into the QML as it is; a name gets the
        // enum's full path in front.
        LoadJoystick(QStringLiteral("joystick_id: 1; joystickType: %1")
                         .arg(type.front().isDigit() ? type : QStringLiteral("OrvCommonUi.Joystick.JoystickType.") + type));
        // Filled in the first pass of the loop and compared in the second, so Light has to stay
        // ahead of Dark in the list.
        std::string lightFill;
        for (ColorSchemeHint::Scheme scheme : {ColorSchemeHint::Light, ColorSchemeHint::Dark})
        {
            SCOPED_TRACE(int(scheme));
            // The scheme changes under a scene that is already loaded, so the colours must follow
            // while it is shown and not just when it is created.
            ColorSchemeHint::Application()->setColorScheme(scheme);
            harness.Settle();
            EXPECT_EQ(ColorOf(subject, "joystick_color"), StyleColor(c.fill));
            EXPECT_EQ(ColorOf(subject, "joystick_border_color"), StyleColor(c.border));
            EXPECT_EQ(ColorOf(control, "joystickColor"), StyleColor(c.fill));
            EXPECT_EQ(ColorOf(control, "joystickBorderColor"), StyleColor(c.border));
            // The colour passes from the joystick to its control and on to the four segments.
            // Checking each level shows where the chain breaks.
            for (int direction = 0; direction < 4; ++direction)
            {
                EXPECT_EQ(ColorOf(Segment(direction), "fillColor"), StyleColor(c.fill));
                EXPECT_EQ(ColorOf(Segment(direction), "borderColor"), StyleColor(c.border));
            }
            if (scheme == ColorSchemeHint::Light)
                lightFill = StyleColor(c.fill);
            else
                EXPECT_NE(StyleColor(c.fill), lightFill);
        }
    }
}

// Here the joystick is disabled and not its control: an item under a disabled parent counts as
// disabled too, so the control's frame has to fade with it and return when the joystick is
// enabled.
TEST_F(JoystickTest, DisabledJoystickFadesItsFrame)
{
    LoadJoystick(QStringLiteral("joystick_id: 0; enabled: false"));
    QObject* const frame = harness.Find(QStringLiteral("joystickFrame"));
    ASSERT_NE(frame, nullptr);
    EXPECT_FALSE(control->isEnabled());
    EXPECT_DOUBLE_EQ(frame->property("opacity").toDouble(), 0.3);
    subject->setEnabled(true);
    harness.Settle();
    EXPECT_DOUBLE_EQ(frame->property("opacity").toDouble(), 1.0);
}
} // namespace joysticktest
