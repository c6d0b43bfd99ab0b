// The panel keys and frames, driven with the real mouse: which of the keys'
// own signals each gesture emits, in order and at which step, for the text
// key and for the icon key in each of its click and latch settings; the
// latch rules; the colours of the key states, which follow a new base
// colour; the icon key's tool-tip settings; the look of a disabled key; the
// frame's top line; and the disc, whose radius follows the width alone.

#include "QuickViewHarness.h"
#include "SignalLogHost.h"
#include "WaitFor.h"

#include <QtCore/QPointF>
#include <QtGui/QColor>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QStyleHints>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace panelbuttonstest
{
// The program's controls style.
const char kPanelKeyStyle[] = "Fusion";
// Where the key sits, and a spot of the view far from it.
const int kKeyLeft = 100;
// The key covers x 100 to 180 and y 100 to 140 of its host, so its centre is (140, 120).
const int kKeyTop = 100;
const int kKeyWidth = 80;
const int kKeyHeight = 40;
// It lies 560 to the right of the key's centre and 380 below it, so one move there both ends the
// hover and goes far past a drag's threshold.
const QPoint kAwayFromKey(700, 500);
// Timestamp distance given to a release after a long press: past the icon
// key's 0.5 s, so the release is no tap.
const int kLongPressMs = 800;
// Long enough for the long-press timer on a loaded machine.
const std::chrono::seconds kLongPressDeadline{20};

// One step of a gesture.
enum class KeyStep
{
    // Presses at the key's centre and leaves the button down; a later step has to release it.
    LeftPress,
    LeftRelease,
    // A left release whose timestamp lies past the long-press threshold.
    LeftReleaseLate,
    // Waits until the icon key's left handler has reported its long press.
    WaitLongPress,
    // Moves the pressed pointer off the key, far beyond the drag threshold.
    DragAway,
    // Ends a drag at the same spot where DragAway left the pointer. The colour test also uses it
    // to let a button go between two keys.
    ReleaseAway,
    // Two left clicks of one quick series.
    LeftDoubleClick,
    RightPress,
    RightRelease,
};

// LoadKey fills the pointers, PointAtKey brings the pointer in, Run plays a gesture and returns
// the log, and Held tells the latch afterwards. A test that loops over cases loads a new key for
// each, so latch and log start afresh, while the view and the pointer's position carry over from
// the case before.
class PanelButtonsTest : public ::testing::Test
{
protected:
    // One key of a type ("CommonButton", "IconButton") named "key" with
    // `settings`, whose signals a host records in order in `log`.
    void LoadKey(const char* type, const QString& settings)
    {
        // The placeholders are filled in after the host's text has been wrapped around the key.
        // The settings go in last, so a percent sign within them is not taken for a placeholder by
        // a later `arg`.
        root = harness.Load(qttest::SignalLogHostQml(QStringLiteral("    OrvCommonUi.%1 {\n"
                                                                    "        objectName: \"key\"\n"
                                                                    "        x: %2; y: %3; width: %4; height: %5\n"
                                                                    "        text: \"Key\"\n"
                                                                    "        on_Clicked: host.log.push(\"_clicked\")\n"
                                                                    "        on_Pressed: host.log.push(\"_pressed\")\n"
                                                                    "        on_Released: host.log.push(\"_released\")\n"
                                                                    "        on_Held: host.log.push(\"_held\")\n"
                                                                    "        %6\n"
                                                                    "    }\n"))
                                .arg(QLatin1String(type))
                                .arg(kKeyLeft)
                                .arg(kKeyTop)
                                .arg(kKeyWidth)
                                .arg(kKeyHeight)
                                .arg(settings));
        ASSERT_NE(root, nullptr);
        key = harness.Find(QStringLiteral("key"));
        ASSERT_NE(key, nullptr);
        // The colour and opacity checks read this item, so each type of key has to give the name
        // "background" to the item it paints.
        background = key->findChild<QQuickItem*>(QStringLiteral("background"));
        ASSERT_NE(background, nullptr);
        // Real geometry before the first pointer event.
        harness.Grab();
    }
    // Taken from the loaded item's real geometry in the scene rather than from the constants, so
    // it holds wherever the host places the key.
    QPoint KeyCentre() const { return key->mapToScene(QPointF(key->width() / 2, key->height() / 2)).toPoint(); }
    void MoveTo(QPoint at)
    {
        QTest::mouseMove(&harness.View(), at);
        harness.Settle();
    }
    // A move onto a key just loaded: a move to where the pointer already is
    // reaches no item, so it comes from elsewhere.
    void PointAtKey()
    {
        MoveTo(kAwayFromKey);
        MoveTo(KeyCentre());
    }
    // Sends one event, or waits, and then settles, so that whatever the step causes is in the log
    // before the caller goes on. Run relies on this when it sets its mark. Called directly, a step
    // leaves no mark.
    void Step(KeyStep step)
    {
        QQuickView* const view = &harness.View();
        switch (step)
        {
        case KeyStep::LeftPress:
            QTest::mousePress(view, Qt::LeftButton, {}, KeyCentre());
            break;
        case KeyStep::LeftRelease:
            QTest::mouseRelease(view, Qt::LeftButton, {}, KeyCentre());
            break;
        case KeyStep::LeftReleaseLate:
            // The last argument sets the release 800 ms after the press, against a limit of 500
            // ms. LeftRelease passes no such delay and so still counts as a tap.
            QTest::mouseRelease(view, Qt::LeftButton, {}, KeyCentre(), kLongPressMs);
            break;
        case KeyStep::WaitLongPress:
        {
            // Run leaves the spy null for a key without a handler named "leftTap"; the step then
            // fails here instead of reaching through a null pointer.
            ASSERT_TRUE(longPresses != nullptr);
            // The long press comes from a timer running in real time, which the late timestamp of
            // the release can't replace. Each poll settles the harness so that the timer's event
            // gets handled. A timeout is recorded as a failure, and the gesture still goes on to
            // its release.
            EXPECT_TRUE(testsupport::WaitFor(
                [&] {
                    harness.Settle();
                    return longPresses->count() > 0;
                },
                kLongPressDeadline));
            break;
        }
        case KeyStep::DragAway:
            // No release has been sent yet, so the move arrives with the left button down and is a
            // drag, not a hover.
            QTest::mouseMove(view, kAwayFromKey);
            break;
        case KeyStep::ReleaseAway:
            QTest::mouseRelease(view, Qt::LeftButton, {}, kAwayFromKey);
            break;
        case KeyStep::LeftDoubleClick:
            // Both clicks are sent before the harness settles, so the signals of both stand in
            // front of a single mark, as in "_pressed _released _released |".
            QTest::mouseDClick(view, Qt::LeftButton, {}, KeyCentre());
            break;
        case KeyStep::RightPress:
            QTest::mousePress(view, Qt::RightButton, {}, KeyCentre());
            break;
        case KeyStep::RightRelease:
            QTest::mouseRelease(view, Qt::RightButton, {}, KeyCentre());
            break;
        }
        harness.Settle();
    }
    // The signals recorded so far, a "|" after each step.
    std::string Log() { return qttest::SignalLog(harness, root); }
    void ClearLog() { qttest::ClearSignalLog(harness, root); }
    // Runs the steps with the pointer over the key, marking the end of each.
    std::string Run(const std::vector<KeyStep>& steps)
    {
        // Looked up again on each run, because LoadKey has put another key in place since.
        QObject* const handler = key->findChild<QObject*>(QStringLiteral("leftTap"));
        // The spy is made before the first step, so no long press is missed, and a new one starts
        // from a count of zero. The handler is known here only as a QObject, which is why its
        // signal is given by its text.
        longPresses = handler ? std::make_unique<QSignalSpy>(handler, SIGNAL(longPressed())) : nullptr;
        for (KeyStep step : steps)
        {
            Step(step);
            // Each step adds one mark even when it emits nothing: "| _clicked |" means a silent
            // press and then a click at the release. The number of marks therefore equals the
            // number of steps.
            qttest::AddToSignalLog(harness, root, QStringLiteral("|"));
        }
        return Log();
    }
    bool Held() const { return key->property("held").toBool(); }
    // Evaluated from the root, whose QML imports the module under the name OrvCommonUi. The text
    // includes the alpha, as in Colour, so the two can be compared directly.
    std::string StyleColour(const char* name)
    {
        return harness.Eval(root, QStringLiteral("OrvCommonUi.Style.%1").arg(QLatin1String(name)))
            .value<QColor>()
            .name(QColor::HexArgb)
            .toStdString();
    }
    // Takes a plain QObject so that it also serves for a grouped property such as a frame's
    // `border`, which is no item.
    static std::string Colour(QObject* item, const char* property = "color")
    {
        return item->property(property).value<QColor>().name(QColor::HexArgb).toStdString();
    }

    // Declared first and so destroyed last: the spy goes while the harness still stands. The three
    // item pointers below own nothing; they point into the scene loaded last.
    qttest::QuickViewHarness harness{kPanelKeyStyle};
    QQuickItem* root = nullptr;
    QQuickItem* key = nullptr;
    QQuickItem* background = nullptr;
    // Made anew by each Run, and null when the key has no "leftTap" handler.
    std::unique_ptr<QSignalSpy> longPresses;
};

// The icon key's four settings, in the order of the gesture table's columns.
struct IconKeyColumn
{
    bool useClick;
    bool holdable;
};
// The index is the column in `log` and `heldAfter`, so a change of order here needs the same
// change in every row. Only column 1, with both settings on, is latched by a right click.
const IconKeyColumn kIconKeyColumns[4] = {{true, false}, {true, true}, {false, false}, {false, true}};

struct IconKeyGesture
{
    const char* name;
    // Latch the key first by a right click (where the setting allows it).
    bool latchedFirst;
    std::vector<KeyStep> steps;
    // Per column: the signals, a "|" after each step; and the latch after.
    const char* log[4];
    // The latch is read once the last step has settled; what it was in between shows only through
    // the signals.
    bool heldAfter[4];
};

TEST_F(PanelButtonsTest, IconKeyGesturesEmitTheirSignalsInOrderPerSetting)
{
    using S = KeyStep;
    // In a left click without useClick, `_pressed` and `_released` both come at the release, since
    // only then is the press known to be a tap. A long press splits them: `_pressed` when the
    // timer fires, `_released` when the button goes up. A right click with both settings on
    // changes the latch at its press and emits `_clicked` at its release.
    const IconKeyGesture gestures[] = {
        {"left click",
         false,
         {S::LeftPress, S::LeftRelease},
         {"| _clicked |", "| _clicked |", "| _pressed _released |", "| _pressed _released |"},
         {false, false, false, false}},
        {"long left press",
         false,
         {S::LeftPress, S::WaitLongPress, S::LeftReleaseLate},
         {"| | |", "| _pressed | _released |", "| | _released |", "| _pressed | _released |"},
         {false, false, false, false}},
        {"left press dragged away",
         false,
         {S::LeftPress, S::DragAway, S::ReleaseAway},
         {"| | |", "| _released | |", "| _released | |", "| _released | |"},
         {false, false, false, false}},
        {"quick series of two clicks",
         false,
         {S::LeftDoubleClick},
         {"_clicked |", "_clicked _released |", "_pressed _released _released |", "_pressed _released _released |"},
         {false, false, false, false}},
        {"right click",
         false,
         {S::RightPress, S::RightRelease},
         {"| _clicked |", "_pressed | _clicked |", "| |", "| |"},
         {false, true, false, false}},
        {"two right clicks",
         false,
         {S::RightPress, S::RightRelease, S::RightPress, S::RightRelease},
         {"| _clicked | | _clicked |", "_pressed | _clicked | _released | _clicked |", "| | | |", "| | | |"},
         {false, false, false, false}},
        // From a latched key: a single tap keeps the latch, every other end
        // of a left press clears it.
        {"left click on a latched key",
         true,
         {S::LeftPress, S::LeftRelease},
         {"| _clicked |", "| _clicked |", "| _pressed _released |", "| _pressed _released |"},
         {false, true, false, false}},
        {"long left press on a latched key",
         true,
         {S::LeftPress, S::WaitLongPress, S::LeftReleaseLate},
         {"| | |", "| | _released |", "| | _released |", "| _pressed | _released |"},
         {false, false, false, false}},
        {"left press dragged away from a latched key",
         true,
         {S::LeftPress, S::DragAway, S::ReleaseAway},
         {"| | |", "| _released | |", "| _released | |", "| _released | |"},
         {false, false, false, false}},
        {"quick series of two clicks on a latched key",
         true,
         {S::LeftDoubleClick},
         {"_clicked |", "_clicked _released |", "_pressed _released _released |", "_pressed _released _released |"},
         {false, false, false, false}},
        {"right click on a latched key",
         true,
         {S::RightPress, S::RightRelease},
         {"| _clicked |", "_released | _clicked |", "| |", "| |"},
         {false, false, false, false}},
    };
    // Eleven gestures in four settings make 44 keys, each loaded anew, so that no latch or log
    // passes from one case to the next.
    for (const IconKeyGesture& gesture : gestures)
    {
        for (int column = 0; column < 4; ++column)
        {
            const IconKeyColumn& setting = kIconKeyColumns[column];
            SCOPED_TRACE(std::string(gesture.name) + (setting.useClick ? ", useClick" : ", no useClick") +
                         (setting.holdable ? ", holdable" : ", not holdable"));
            LoadKey("IconButton", QStringLiteral("useClick: %1; holdable: %2")
                                      .arg(setting.useClick ? "true" : "false", setting.holdable ? "true" : "false"));
            PointAtKey();
            if (gesture.latchedFirst)
            {
                Step(KeyStep::RightPress);
                Step(KeyStep::RightRelease);
                // In the three columns that can't latch, the key is still unlatched here, so their
                // entries in the latched rows equal those of the plain rows. The check makes sure
                // that column 1 really starts latched.
                ASSERT_EQ(Held(), setting.useClick && setting.holdable);
                // Drops what the latching click emitted, so that the log begins with the gesture's
                // own first step.
                ClearLog();
            }
            EXPECT_EQ(Run(gesture.steps), gesture.log[column]);
            EXPECT_EQ(Held(), gesture.heldAfter[column]);
        }
    }
}

// The text key has no useClick setting in this table, so two columns are enough: index 0 is not
// holdable, index 1 is holdable.
struct TextKeyGesture
{
    const char* name;
    bool latchedFirst;
    std::vector<KeyStep> steps;
    // Not holdable, holdable.
    const char* log[2];
    bool heldAfter[2];
};

TEST_F(PanelButtonsTest, TextKeyGesturesEmitTheirSignalsInOrder)
{
    using S = KeyStep;
    // Unlike the icon key, the text key emits `_pressed` as soon as the left button goes down and
    // still clicks after a late release. A release away from the key gives `_released` without
    // `_clicked`. The right button acts at its press alone: a holdable key goes from `_pressed` to
    // `_released` with each click, any other emits `_released` each time.
    const TextKeyGesture gestures[] = {
        {"left click", false, {S::LeftPress, S::LeftRelease}, {"_pressed | _released _clicked |", "_pressed | _released _clicked |"}, {false, false}},
        {"long left press", false, {S::LeftPress, S::LeftReleaseLate}, {"_pressed | _released _clicked |", "_pressed | _released _clicked |"}, {false, false}},
        {"left press released away", false, {S::LeftPress, S::DragAway, S::ReleaseAway}, {"_pressed | | _released |", "_pressed | | _released |"}, {false, false}},
        {"right click", false, {S::RightPress, S::RightRelease}, {"_released | |", "_pressed | |"}, {false, true}},
        {"two right clicks", false, {S::RightPress, S::RightRelease, S::RightPress, S::RightRelease}, {"_released | | _released | |", "_pressed | | _released | |"}, {false, false}},
        // A latched key: nothing at the left press, the release unlatches.
        {"left click on a latched key", true, {S::LeftPress, S::LeftRelease}, {"_pressed | _released _clicked |", "| _released _clicked |"}, {false, false}},
        {"left press released away from a latched key", true, {S::LeftPress, S::DragAway, S::ReleaseAway}, {"_pressed | | _released |", "| | _released |"}, {false, false}},
    };
    for (const TextKeyGesture& gesture : gestures)
    {
        for (int column = 0; column < 2; ++column)
        {
            const bool holdable = column == 1;
            SCOPED_TRACE(std::string(gesture.name) + (holdable ? ", holdable" : ", not holdable"));
            LoadKey("CommonButton", QStringLiteral("holdable: %1").arg(holdable ? "true" : "false"));
            PointAtKey();
            if (gesture.latchedFirst)
            {
                Step(KeyStep::RightPress);
                Step(KeyStep::RightRelease);
                // Here a right click latches any holdable key. In column 0 the key stays
                // unlatched, and the latched rows expect there what the plain rows do.
                ASSERT_EQ(Held(), holdable);
                ClearLog();
            }
            EXPECT_EQ(Run(gesture.steps), gesture.log[column]);
            EXPECT_EQ(Held(), gesture.heldAfter[column]);
        }
    }
}

// Calls the functions directly, without the pointer, to show that the signals follow the call and
// not a change of state: a latched key told to latch again emits `_pressed` again.
TEST_F(PanelButtonsTest, LatchFunctionsEmitOnEveryCallAndLatchOnlyAHoldableKey)
{
    struct Case
    {
        const char* type;
        bool holdable;
        bool heldFirst;
        const char* call;
        const char* log;
        bool heldAfter;
    };
    // Wherever a signal is expected, it matches the latch after the call: `_pressed` when the key
    // ends latched, `_released` when it doesn't. So `setHeld(true)` on a key that isn't holdable
    // gives `_released` and leaves it unlatched.
    const Case cases[] = {
        {"CommonButton", false, false, "setHeld(true)", "_released", false},
        {"CommonButton", true, false, "setHeld(true)", "_pressed", true},
        {"CommonButton", true, true, "setHeld(true)", "_pressed", true},
        {"CommonButton", true, false, "setHeld(false)", "_released", false},
        {"CommonButton", false, false, "switchHeld()", "_released", false},
        {"CommonButton", true, true, "switchHeld()", "_released", false},
        {"IconButton", false, false, "setHeld(true)", "_released", false},
        {"IconButton", true, false, "setHeld(false)", "_released", false},
        {"IconButton", true, true, "setHeld(true)", "_pressed", true},
        // The icon key's switch does nothing unless the key is holdable.
        {"IconButton", false, false, "switchHeld()", "", false},
        {"IconButton", true, false, "switchHeld()", "_pressed", true},
        {"IconButton", true, true, "switchHeld()", "_released", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + (c.holdable ? " holdable " : " ") + (c.heldFirst ? "latched " : "") + c.call);
        LoadKey(c.type, QStringLiteral("holdable: %1").arg(c.holdable ? "true" : "false"));
        // The key is latched by its own function, and the signal this emits is dropped so that
        // only the call under test remains.
        if (c.heldFirst)
        {
            harness.Eval(key, QStringLiteral("setHeld(true)"));
            ClearLog();
        }
        harness.Eval(key, QString::fromLatin1(c.call));
        // Nothing went through Run, so the text holds bare signals without step marks.
        EXPECT_EQ(Log(), c.log);
        EXPECT_EQ(Held(), c.heldAfter);
        // The function and the `held` property are two ways to read the latch and have to agree.
        EXPECT_EQ(harness.Eval(key, QStringLiteral("isHeld()")).toBool(), c.heldAfter);
    }
}

TEST_F(PanelButtonsTest, TextKeyColoursFollowPointerPressAndLatch)
{
    // This key serves only to give StyleColour a loaded root; each case below loads its own.
    LoadKey("CommonButton", QStringLiteral("holdable: true"));
    const std::string font = StyleColour("commonButtonFontColor");
    const std::string fontPressed = StyleColour("commonButtonFontPressColor");
    // With equal colours the check of the pressed font could not tell the two states apart, so the
    // test stops here.
    ASSERT_NE(font, fontPressed);
    struct Case
    {
        const char* state;
        std::vector<KeyStep> steps;
        bool pointerAway;
        const char* background;
        bool pressedFont;
    };
    using S = KeyStep;
    // Background and font follow different rules. Dragging a pressed pointer away restores both,
    // while a latched key keeps the pressed font everywhere but shows the hover background under
    // the pointer and the pressed one only when the pointer is away.
    const Case cases[] = {
        {"away", {}, true, "commonButtonColor", false},
        {"under the pointer", {}, false, "commonButtonHoverColor", false},
        {"pressed under the pointer", {S::LeftPress}, false, "commonButtonPressColor", true},
        {"pressed, pointer dragged away", {S::LeftPress, S::DragAway}, true, "commonButtonColor", false},
        {"latched under the pointer", {S::RightPress, S::RightRelease}, false, "commonButtonHoverColor", true},
        {"latched, pointer away", {S::RightPress, S::RightRelease}, true, "commonButtonPressColor", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.state);
        LoadKey("CommonButton", QStringLiteral("holdable: true"));
        QQuickItem* const text = key->findChild<QQuickItem*>(QStringLiteral("content"));
        ASSERT_NE(text, nullptr);
        PointAtKey();
        for (KeyStep step : c.steps)
            Step(step);
        // After a drag the pointer is already away, so no further move is made. The check for an
        // empty list comes first because `back()` needs at least one element.
        if (c.pointerAway && (c.steps.empty() || c.steps.back() != KeyStep::DragAway))
            MoveTo(kAwayFromKey);
        EXPECT_EQ(Colour(background), StyleColour(c.background));
        EXPECT_EQ(Colour(text), c.pressedFont ? fontPressed : font);
        // The top line is a lighter shade of whatever the key shows.
        QQuickItem* const cover = background->findChild<QQuickItem*>(QStringLiteral("cover"));
        ASSERT_NE(cover, nullptr);
        // Worked out from the background's current colour, not from the style, so the line has to
        // change along with hover, press and latch. `lighter(150)` multiplies the brightness by
        // 1.5.
        EXPECT_EQ(Colour(cover), background->property("color").value<QColor>().lighter(150).name(QColor::HexArgb).toStdString());
        // Let a held button go before the next key.
        if (!c.steps.empty() && c.steps.back() != KeyStep::RightRelease)
            Step(KeyStep::ReleaseAway);
    }
}

TEST_F(PanelButtonsTest, IconKeyColoursFollowPointerPressLatchAndANewBaseColour)
{
    struct Case
    {
        const char* state;
        std::vector<KeyStep> steps;
        bool pointerAway;
        // 0 base, 1 hover, 2 press, 3 latched under the pointer.
        int colour;
    };
    using S = KeyStep;
    // The last number is an index into `expected`. Left and right presses share the pressed
    // colour, and a latched key takes it on too once the pointer has left.
    const Case cases[] = {
        {"away", {}, true, 0},
        {"under the pointer", {}, false, 1},
        {"left press under the pointer", {S::LeftPress}, false, 2},
        {"right press under the pointer", {S::RightPress}, false, 2},
        {"latched under the pointer", {S::RightPress, S::RightRelease}, false, 3},
        {"latched, pointer away", {S::RightPress, S::RightRelease}, true, 2},
    };
    for (const char* base : {"", "#406080"})
    {
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.state) + " base " + base);
            // useClick stays at its default, and the latched rows count on that default letting a
            // right click latch the key.
            LoadKey("IconButton", QStringLiteral("holdable: true"));
            // Set after loading, so the background and the shades derived from it have to follow a
            // change, not just a value given at creation.
            if (*base)
                key->setProperty("color", QColor(QLatin1String(base)));
            const QColor baseColour = *base ? QColor(QLatin1String(base)) : QColor(QString::fromStdString(StyleColour("commonButtonColor")));
            const QColor hover = baseColour.lighter(125);
            // The shades come from the base, except the last, which darkens the hover colour. For
            // #406080, hover is about #5078a0 and pressed about #70a8e0; darkening the hover by
            // 110 divides its brightness by 1.1, taking the blue from 160 to about 145.
            const QColor expected[4] = {baseColour, hover, baseColour.lighter(175), hover.darker(110)};
            PointAtKey();
            for (KeyStep step : c.steps)
                Step(step);
            if (c.pointerAway)
                MoveTo(kAwayFromKey);
            EXPECT_EQ(Colour(background), expected[c.colour].name(QColor::HexArgb).toStdString());
            // The button is let go only after the colour was read, since the release would change
            // it; left down, it would still be pressed when the next key loads.
            if (!c.steps.empty() && c.steps.back() == KeyStep::LeftPress)
                Step(KeyStep::LeftRelease);
            if (!c.steps.empty() && c.steps.back() == KeyStep::RightPress)
                Step(KeyStep::RightRelease);
        }
    }
}

TEST_F(PanelButtonsTest, IconKeyShowsItsToolTipWhileHoveredAfterThePressAndHoldInterval)
{
    for (const char* text : {"Microphone", ""})
    {
        SCOPED_TRACE(text);
        LoadKey("IconButton", QStringLiteral("ToolTip.text: \"%1\"").arg(QLatin1String(text)));
        EXPECT_EQ(harness.Eval(key, QStringLiteral("ToolTip.delay")).toInt(),
                  QGuiApplication::styleHints()->mousePressAndHoldInterval());
        // In milliseconds: an open tip lasts 900 ms at most, so the poll below has to catch it
        // within that time.
        EXPECT_EQ(harness.Eval(key, QStringLiteral("ToolTip.timeout")).toInt(), 900);
        // LoadKey gives every key the text "Key"; in this mode the button shows its icon alone.
        EXPECT_TRUE(harness.Eval(key, QStringLiteral("display === AbstractButton.IconOnly")).toBool());
        EXPECT_EQ(key->property("hoverEnabled").toBool(), true);
        // Checked before the pointer comes in, so that the later wait sees the tip open and not
        // one that was open from the start.
        EXPECT_FALSE(harness.Eval(key, QStringLiteral("ToolTip.visible")).toBool());
        PointAtKey();
        // Without a text the case ends with the settings and the hidden tip checked above.
        if (*text)
        {
            // The tip opens once its delay has passed under the pointer and
            // closes when the pointer leaves.
            EXPECT_TRUE(testsupport::WaitFor(
                [&] {
                    harness.Settle();
                    return harness.Eval(key, QStringLiteral("ToolTip.visible")).toBool();
                },
                kLongPressDeadline));
            MoveTo(kAwayFromKey);
            EXPECT_TRUE(testsupport::WaitFor(
                [&] {
                    harness.Settle();
                    return !harness.Eval(key, QStringLiteral("ToolTip.visible")).toBool();
                },
                kLongPressDeadline));
        }
    }
}

TEST_F(PanelButtonsTest, DisabledKeysAreFaintAndEmitNothing)
{
    using S = KeyStep;
    struct Case
    {
        const char* type;
        // What a left and a right click emit while the key is enabled.
        const char* enabledLog;
    };
    // Each log joins the holdable key's left click and right click from the gesture tests: for the
    // icon key a silent press, `_clicked`, `_pressed` for the latch, then `_clicked` again.
    const Case cases[] = {{"CommonButton", "_pressed | _released _clicked | _pressed | |"},
                          {"IconButton", "| _clicked | _pressed | _clicked |"}};
    for (const Case& c : cases)
    {
        // The enabled pass shows that these very steps do reach the key and latch it, which gives
        // the silence of the disabled pass its meaning.
        for (bool enabled : {true, false})
        {
            SCOPED_TRACE(std::string(c.type) + (enabled ? " enabled" : " disabled"));
            LoadKey(c.type, QStringLiteral("holdable: true; enabled: %1").arg(enabled ? "true" : "false"));
            const double opacity = enabled ? 1.0 : 0.3;
            EXPECT_DOUBLE_EQ(background->opacity(), opacity);
            // A key without an item of this name is checked by its background alone.
            if (QQuickItem* const content = key->findChild<QQuickItem*>(QStringLiteral("content")))
            {
                EXPECT_DOUBLE_EQ(content->opacity(), opacity);
            }
            PointAtKey();
            const std::string log = Run({S::LeftPress, S::LeftRelease, S::RightPress, S::RightRelease});
            // The four marks come from Run itself, one for each step, and not from the key.
            EXPECT_EQ(log, enabled ? c.enabledLog : "| | | |");
            // The right click at the end latches an enabled key; a disabled one must stay
            // unlatched.
            EXPECT_EQ(Held(), enabled);
        }
    }
}

TEST_F(PanelButtonsTest, FrameHasALighterTopLineThatCoverHeightHides)
{
    // -1 stands for leaving coverHeight out, so that the default applies; 0 is written into the
    // QML.
    for (int coverHeight : {-1, 0})
    {
        SCOPED_TRACE(coverHeight);
        root = harness.Load(QStringLiteral("import QtQuick\n"
                                           "import orvanel_common.gui as OrvCommonUi\n"
                                           "Item {\n"
                                           "    width: 800\n"
                                           "    height: 600\n"
                                           "    OrvCommonUi.CommonRect {\n"
                                           "        objectName: \"frame\"\n"
                                           "        x: 100; y: 100; width: 200; height: 60\n"
                                           "        %1\n"
                                           "    }\n"
                                           "}\n")
                                .arg(coverHeight < 0 ? QString() : QStringLiteral("coverHeight: %1").arg(coverHeight)));
        ASSERT_NE(root, nullptr);
        QQuickItem* const frame = harness.Find(QStringLiteral("frame"));
        QQuickItem* const cover = frame->findChild<QQuickItem*>(QStringLiteral("cover"));
        ASSERT_NE(cover, nullptr);
        EXPECT_EQ(Colour(frame), StyleColour("commonRectColor"));
        // A rectangle's border is a grouped property, an object of its own whose `color` is read
        // like an item's.
        EXPECT_EQ(Colour(frame->property("border").value<QObject*>()), StyleColour("separatorLineColor"));
        EXPECT_EQ(frame->property("radius").toDouble(), 3.0);
        // Four less than the frame's width of 200, so the line stops short of the rounded corners.
        EXPECT_EQ(cover->width(), 196.0);
        EXPECT_EQ(cover->height(), coverHeight < 0 ? 1.0 : 0.0);
        const QColor line = QColor(QString::fromStdString(StyleColour("commonRectColor"))).lighter(150);
        EXPECT_EQ(Colour(cover), line.name(QColor::HexArgb).toStdString());
        // What shows along the top edge: the line, or the frame's border.
        const QImage image = harness.Grab();
        const qreal ratio = image.devicePixelRatio();
        // The point is the middle of the top edge, x from 100 to 300, in its first row and clear
        // of the corners. The image is in device pixels, so both coordinates are scaled: at a
        // ratio of 2 the pixel read is (400, 200).
        const QColor top = image.pixelColor(int(200 * ratio), int(100 * ratio));
        // Compared without alpha, since a pixel of the finished picture shows only the blended
        // colour.
        EXPECT_EQ(top.name().toStdString(), coverHeight < 0 ? line.name().toStdString()
                                                            : QColor(QString::fromStdString(StyleColour("separatorLineColor"))).name().toStdString());
    }
}

TEST_F(PanelButtonsTest, DiscRadiusFollowsTheWidthAndItsColourShowsAtOnce)
{
    // The white ground makes a pixel outside the disc recognisable. The second disc is given
    // neither size nor colour and so shows the defaults.
    root = harness.Load(QStringLiteral("import QtQuick\n"
                                       "import orvanel_common.gui as OrvCommonUi\n"
                                       "Rectangle {\n"
                                       "    width: 800\n"
                                       "    height: 600\n"
                                       "    color: \"white\"\n"
                                       "    OrvCommonUi.Circle {\n"
                                       "        objectName: \"circle\"\n"
                                       "        x: 100; y: 200; width: 120; height: 40\n"
                                       "    }\n"
                                       "    OrvCommonUi.Circle {\n"
                                       "        objectName: \"plain\"\n"
                                       "        x: 400; y: 200\n"
                                       "    }\n"
                                       "}\n"));
    ASSERT_NE(root, nullptr);
    QQuickItem* const circle = harness.Find(QStringLiteral("circle"));
    QQuickItem* const plain = harness.Find(QStringLiteral("plain"));
    EXPECT_EQ(plain->width(), 40.0);
    EXPECT_EQ(plain->height(), 40.0);
    EXPECT_EQ(plain->property("color").value<QColor>(), QColor::fromRgbF(0.5, 0.5, 0.5, 1.0));
    // Centre (160, 220), radius 60: the disc reaches 60 pixels above and
    // below the middle of an item 40 high, and no further.
    struct Spot
    {
        int x;
        int y;
        bool inDisc;
    };
    // Points 55 from the centre are inside and points 65 away are outside, which keeps them clear
    // of the smoothed edge at 60. (160, 165) lies 35 above the item's own top and is still
    // painted. (110, 170) is 50 off both ways, about 71 from the centre, and so tells a disc from
    // a square of the same width.
    const Spot spots[] = {{160, 220, true}, {160, 165, true}, {160, 275, true}, {105, 220, true},
                          {215, 220, true}, {160, 155, false}, {160, 285, false}, {110, 170, false}};
    // Both passes use the same item: the first sees its default grey, the second a colour set
    // while it is already shown.
    for (const char* colour : {"", "#ff0000"})
    {
        SCOPED_TRACE(colour);
        if (*colour)
            circle->setProperty("color", QColor(QLatin1String(colour)));
        const QColor expected = *colour ? QColor(QLatin1String(colour)) : QColor::fromRgbF(0.5, 0.5, 0.5, 1.0);
        // Grabbed straight after the change, with no settling or waiting between, so a colour that
        // faded in would not match yet.
        const QImage image = harness.Grab();
        const qreal ratio = image.devicePixelRatio();
        for (const Spot& spot : spots)
        {
            SCOPED_TRACE(std::to_string(spot.x) + "," + std::to_string(spot.y));
            const QColor pixel = image.pixelColor(int(spot.x * ratio), int(spot.y * ratio));
            EXPECT_EQ(pixel.name().toStdString(), (spot.inDisc ? expected : QColor(Qt::white)).name().toStdString());
        }
    }
}
} // namespace panelbuttonstest
